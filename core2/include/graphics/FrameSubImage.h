#pragma once
// One image inside an atlas frame: its pixel rectangle, its texture coordinates and four
// ready-made vertices. Made and released through the image manager; the GUI draws it with
// the frame's texture and calls Flush first, which uploads pending frame changes and follows
// the image when a reorganisation has moved it.
#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "resources/ResourceBase.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iTexture;
    class cFrameTexture;
    class cFrameBitmap;
    class cFBitmapImage;

    class cFrameSubImage : public iResourceBase
    {
        friend class cFrameBitmap;
        friend class cFBitmapImage;

    public:
        // apFrameBitmap and apBitmapImage are null for images of custom frames. The record,
        // when given, is linked back to this image.
        cFrameSubImage(const tString& asName, const tWString& asFullPath,
                       cFrameTexture* apFrameTexture, cFrameBitmap* apFrameBitmap,
                       const cRect2l& aRect, const cVector2l& avFrameSize, int alFrameHandle,
                       cFBitmapImage* apBitmapImage);
        // Marks the frame for reorganisation: the image's space comes back at the next repack.
        virtual ~cFrameSubImage();

        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

        // The frame's texture; null once the image has lost its frame.
        iTexture* GetTexture() const;
        cFrameTexture* GetFrameTexture() const { return mpFrameTexture; }
        cFrameBitmap* GetFrameBitmap() const { return mpFrameBitmap; }
        cFBitmapImage* GetBitmapImage() const { return mpBitmapImage; }

        // Position and size in the frame, in pixels, without the border.
        const cRect2l& GetRect() const { return mRect; }
        cVector2l GetSize() const { return cVector2l(mRect.w, mRect.h); }
        const cVector2l& GetFrameSize() const { return mvFrameSize; }
        int GetFrameHandle() const { return mlFrameHandle; }

        // Positions (0,0) (w,0) (w,h) (0,h) with the texture coordinates of the image's
        // corners, opaque white.
        const tVertexVec& GetVertexVec() const { return mvVtx; }
        // The vertices resized to avSize ((-1,-1): the image's own size) and moved by avPos.
        tVertexVec GetVertexVecCopy(const cVector2f& avPos, const cVector2f& avSize) const;

        // Uploads pending changes of the frame and takes new texture coordinates when the
        // image has moved. Call before drawing.
        void Flush();
        void SetNeedUpdateUvs() { mbNeedUpdateUvs = true; }
        bool GetNeedUpdateUvs() const { return mbNeedUpdateUvs; }
        // Texture coordinates from where the frame's record says the image is now.
        void UpdateUvs();
        // Goes up with every UpdateUvs; users copy the coordinates again when it changes.
        int GetUvUpdateCount() const { return mlUvUpdateCount; }

    private:
        void SetUvs(const cRect2l& aRect);

        cFrameTexture* mpFrameTexture;
        cFrameBitmap* mpFrameBitmap;
        cFBitmapImage* mpBitmapImage;
        cVector2l mvFrameSize;
        cRect2l mRect;
        tVertexVec mvVtx;
        int mlFrameHandle;
        bool mbNeedUpdateUvs;
        int mlUvUpdateCount;
    };
} // namespace vyr
