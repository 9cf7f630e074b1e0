#pragma once
// The resource manager of GUI images. An image is a cFrameSubImage packed into a shared atlas
// frame; images are shared by file, frames are made when no frame has room and freed with
// their last image. Custom frames wrap the page textures of bitmap fonts.
#include <map>

#include "graphics/FrameBitmap.h"
#include "math/MathTypes.h"
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBitmap;
    class cBitmapLoaderHandler;
    class cFrameSubImage;
    class cFrameTexture;
    class cResources;
    class iLowLevelGraphics;
    class iTexture;

    typedef std::map<int, cFrameTexture*> tFrameTextureMap;
    typedef tFrameTextureMap::iterator tFrameTextureMapIt;

    class cImageManager : public iResourceManager
    {
    public:
        // Takes the file searcher, the low-level resources and the bitmap loader handler from
        // the resources module.
        cImageManager(cResources* apResources, iLowLevelGraphics* apLowLevelGraphics,
                      iLowLevelSystem* apLowLevelSystem);
        // apLowLevelGraphics makes the frame textures, apBitmapLoaderHandler loads the image
        // files (its extension order is the order names without extension are tried in).
        // None of the pointers is owned.
        cImageManager(iLowLevelGraphics* apLowLevelGraphics,
                      cBitmapLoaderHandler* apBitmapLoaderHandler, cFileSearcher* apFileSearcher,
                      iLowLevelResources* apLowLevelResources, iLowLevelSystem* apLowLevelSystem);
        // Releases every image, then every frame left.
        ~cImageManager();

        // The image of the file asName with one more user, packed into frame alFrameHandle,
        // or into any frame with room for -1. Null with an error line on failure.
        cFrameSubImage* CreateImage(const tString& asName, int alFrameHandle = -1);
        cFrameSubImage* CreateInFrame(const tString& asName, int alFrameHandle);
        // Packs a bitmap made in memory (a rendered glyph) as a new image with one user. The
        // caller keeps the bitmap. The image is named after the bitmap's file name; asName is
        // not used.
        cFrameSubImage* CreateFromBitmap(const tString& asName, cBitmap* apBitmap,
                                         int alFrameHandle = -1);

        // The loaded image for asName, or null with asFullPath set to the file to load (empty
        // when there is none). A name without extension tries every image extension and takes
        // the file with the best searcher score.
        cFrameSubImage* FindImage(const tString& asName, tWString& asFullPath);

        // Packs the bitmap into the frame alFrameHandle, or with -1 into the first frame with
        // room, repacking a frame once when that may help, else into a new frame. The image
        // has no users and is not registered yet.
        cFrameSubImage* AddToFrame(cBitmap* apBitmap, const tWString& asFullPath,
                                   int alFrameHandle);

        // An empty packed frame of that size; returns its handle.
        int CreateFrame(const cVector2l& avSize);
        // Takes ownership of apTexture; the frame hands out images through CreateCustomImage.
        cFrameTexture* CreateCustomFrame(iTexture* apTexture);
        // Null for an unknown handle.
        cFrameTexture* GetFrameTexture(int alHandle);
        // A locked frame gets no new image unless it is asked for by handle.
        void SetFrameLocked(int alHandle, bool abLocked);

        // Uploads every changed frame; returns how many uploaded.
        int FlushAll();
        void ReorganizeAll();

        // Takes one user away; at none the image is deleted, and its frame with it when it
        // was the frame's last image.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }

        // Size of the frames made on demand.
        const cVector2l& GetFrameSize() const { return mvFrameSize; }
        // The packed frames in creation order.
        const tFrameBitmapList& GetFrameBitmapList() const { return mlstBitmapFrames; }

    private:
        cFrameBitmap* CreateBitmapFrame(const cVector2l& avSize);
        void DestroyFrame(cFrameTexture* apFrameTexture);

        iLowLevelGraphics* mpLowLevelGraphics;
        cBitmapLoaderHandler* mpBitmapLoaderHandler;
        tFrameBitmapList mlstBitmapFrames;
        tFrameTextureMap m_mapTextureFrames;
        cVector2l mvFrameSize;
        int mlFrameHandle;
    };
} // namespace vyr
