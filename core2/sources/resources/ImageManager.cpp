/*
 * Packs many small images into large shared frames. A file or bitmap is copied into a frame's
 * pixels, and the caller gets a sub-image that is counted by users; FlushAll later passes changed
 * frames on to their textures. A bitmap frame and its frame texture share one handle and are held
 * in two containers, which must be changed together. When the last image of a frame is released,
 * the frame goes too.
 */
#include "resources/ImageManager.h"

#include "graphics/Bitmap.h"
#include "graphics/FrameSubImage.h"
#include "graphics/FrameTexture.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Texture.h"
#include "resources/BitmapLoader.h"
#include "resources/BitmapLoaderHandler.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    // Takes the three services out of apResources and hands them to the other constructor. A null
    // apResources gives null services instead of a crash.
    cImageManager::cImageManager(cResources* apResources, iLowLevelGraphics* apLowLevelGraphics,
                                 iLowLevelSystem* apLowLevelSystem)
        : cImageManager(apLowLevelGraphics,
                        apResources != nullptr ? apResources->GetBitmapLoaderHandler() : nullptr,
                        apResources != nullptr ? apResources->GetFileSearcher() : nullptr,
                        apResources != nullptr ? apResources->GetLowLevel() : nullptr,
                        apLowLevelSystem)
    {
    }

    // Frames made on demand are 512 by 512. Handles count up from 0, which leaves negative values
    // free to mean "any frame" in AddToFrame.
    cImageManager::cImageManager(iLowLevelGraphics* apLowLevelGraphics,
                                 cBitmapLoaderHandler* apBitmapLoaderHandler,
                                 cFileSearcher* apFileSearcher,
                                 iLowLevelResources* apLowLevelResources,
                                 iLowLevelSystem* apLowLevelSystem)
        : iResourceManager(apFileSearcher, apLowLevelResources, apLowLevelSystem),
          mpLowLevelGraphics(apLowLevelGraphics), mpBitmapLoaderHandler(apBitmapLoaderHandler),
          mvFrameSize(512, 512), mlFrameHandle(0)
    {
    }

    cImageManager::~cImageManager()
    {
        // Images go first, while the frames they point to still exist.
        DestroyAll();

        // Frames that never held an image, or were left empty, are owned here too.
        STLDeleteAll(mlstBitmapFrames);
        STLMapDeleteAll(m_mapTextureFrames);

        Log(" Done with images\n");
    }

    //------------------------------------------------------------------
    // Creating images

    cFrameSubImage* cImageManager::CreateImage(const tString& asName, int alFrameHandle)
    {
        return CreateInFrame(asName, alFrameHandle);
    }

    // Images are shared by file, so the frame handle matters only on the first load. A later
    // request naming another frame gets the image from where it already is.
    cFrameSubImage* cImageManager::CreateInFrame(const tString& asName, int alFrameHandle)
    {
        BeginLoad(asName);

        tWString sPath;
        cFrameSubImage* pImage = FindImage(asName, sPath);
        if (pImage != nullptr)
        {
            pImage->IncUserCount();
            EndLoad();
            return pImage;
        }

        if (sPath.empty())
        {
            Error("Couldn't load image '%s'\n", asName.c_str());
            EndLoad();
            return nullptr;
        }

        // The bitmap is asked for decompressed because its pixels are to be copied into an RGBA
        // frame.
        cBitmap* pBitmap =
            mpBitmapLoaderHandler != nullptr
                ? mpBitmapLoaderHandler->LoadBitmap(sPath, kBitmapLoadFlag_Decompress)
                : nullptr;
        if (pBitmap == nullptr)
        {
            Error("Imagemanager Couldn't load bitmap '%s'\n", cString::To8Char(sPath).c_str());
            EndLoad();
            return nullptr;
        }

        // The pixels now live in the frame.
        pImage = AddToFrame(pBitmap, sPath, alFrameHandle);
        // Deleted whether or not it fitted; AddToFrame does not take ownership.
        delete pBitmap;

        if (pImage != nullptr)
        {
            AddResource(pImage, true, true);
            pImage->IncUserCount();
        }
        else
        {
            Error("Imagemanager couldn't create image '%s'\n", asName.c_str());
            Error("Couldn't load image '%s'\n", asName.c_str());
        }

        EndLoad();
        return pImage;
    }

    // Makes a new image on each call; asName is not used for a look-up or as a key. The bitmap is
    // not deleted here, so it stays the caller's, whereas CreateInFrame frees the one it loaded.
    cFrameSubImage* cImageManager::CreateFromBitmap(const tString& asName, cBitmap* apBitmap,
                                                    int alFrameHandle)
    {
        (void)asName;
        if (apBitmap == nullptr)
            return nullptr;

        cFrameSubImage* pImage = AddToFrame(apBitmap, tWString(), alFrameHandle);
        if (pImage != nullptr)
        {
            AddResource(pImage, false, true);
            pImage->IncUserCount();
        }
        return pImage;
    }

    cFrameSubImage* cImageManager::FindImage(const tString& asName, tWString& asFullPath)
    {
        // Images made from bitmaps sit in the table under the empty path, which is also what
        // the searcher gives for a name it does not know: such a match is no file's image.
        static const tStringVec vNoTypes;
        // Without a loader handler there are no extensions to try, and the static list gives the
        // reference something to bind to.
        const tStringVec& vTypes = mpBitmapLoaderHandler != nullptr
                                       ? mpBitmapLoaderHandler->GetSupportedTypes()
                                       : vNoTypes;
        return static_cast<cFrameSubImage*>(
            FindLoadedResourceAnyExt(asName, vTypes, asFullPath, true));
    }

    // Finds room for a bitmap. A handle of 0 or more means that frame or nothing; a negative one
    // means the first open frame that takes it, then a new frame. Returns null when there is no
    // room, and leaves registering and counting the image to the caller.
    cFrameSubImage* cImageManager::AddToFrame(cBitmap* apBitmap, const tWString& asFullPath,
                                              int alFrameHandle)
    {
        if (apBitmap == nullptr)
            return nullptr;

        // On a manager that has made no frames yet, this one gets handle 0, so a first request for
        // frame 0 finds it.
        if (mlstBitmapFrames.empty())
            CreateBitmapFrame(mvFrameSize);

        // The full and locked tests below are not made for a frame asked for by handle, so a
        // locked frame can still be filled by naming it. An unknown handle and a full frame end
        // the same way, with null and an error.
        if (alFrameHandle >= 0)
        {
            cFrameSubImage* pImage = nullptr;
            for (tFrameBitmapListIt it = mlstBitmapFrames.begin(); it != mlstBitmapFrames.end();
                 ++it)
            {
                if ((*it)->GetHandle() == alFrameHandle)
                {
                    pImage = (*it)->AddBitmap(apBitmap, asFullPath);
                    break;
                }
            }
            if (pImage == nullptr)
                Error("Image didn't fit frame %d!\n", alFrameHandle);
            return pImage;
        }

        for (tFrameBitmapListIt it = mlstBitmapFrames.begin(); it != mlstBitmapFrames.end(); ++it)
        {
            cFrameBitmap* pFrame = *it;
            // A locked frame is closed to automatic placement only.
            if (pFrame->IsFull() || pFrame->IsLocked())
                continue;

            cFrameSubImage* pImage = pFrame->AddBitmap(apBitmap, asFullPath);
            // Repacking may join up scattered free space, so the bitmap is tried once more
            // afterwards. With one image or none since the last repack, it is skipped and the
            // search moves on to the next frame.
            if (pImage == nullptr && pFrame->GetImagesSinceReorganisation() > 1)
            {
                pFrame->Reorganize();
                pImage = pFrame->AddBitmap(apBitmap, asFullPath);
            }
            if (pImage != nullptr)
                return pImage;
        }

        // A frame made for an image that cannot fit even an empty one would only stay
        // behind empty, one more for every such request.
        if (apBitmap->GetWidth() + 2 > mvFrameSize.x || apBitmap->GetHeight() + 2 > mvFrameSize.y)
        {
            Log("No fit in new frame!\n");
            return nullptr;
        }

        cFrameBitmap* pFrame = CreateBitmapFrame(mvFrameSize);
        cFrameSubImage* pImage = pFrame->AddBitmap(apBitmap, asFullPath);
        if (pImage == nullptr)
            Log("No fit in new frame!\n");
        return pImage;
    }

    //------------------------------------------------------------------
    // Frames

    cFrameBitmap* cImageManager::CreateBitmapFrame(const cVector2l& avSize)
    {
        iTexture* pTexture = mpLowLevelGraphics != nullptr
                                 ? mpLowLevelGraphics->CreateTexture("ImageFrame", eTextureType_2D,
                                                                     eTextureUsage_Normal)
                                 : nullptr;
        cFrameTexture* pFrameTexture = new cFrameTexture(pTexture, mlFrameHandle, this, false);

        cBitmap* pBitmap = new cBitmap();
        pBitmap->CreateData(cVector3l(avSize.x, avSize.y, 1), ePixelFormat_RGBA, 0, 0);
        cFrameBitmap* pFrameBitmap = new cFrameBitmap(pBitmap, pFrameTexture, mlFrameHandle);

        mlstBitmapFrames.push_back(pFrameBitmap);
        m_mapTextureFrames.insert(tFrameTextureMap::value_type(mlFrameHandle, pFrameTexture));
        // Raised after both halves have used it. Handles are not given back when a frame is
        // destroyed, so an old handle cannot come to mean a newer frame.
        ++mlFrameHandle;
        return pFrameBitmap;
    }

    // The frame joins the list that AddToFrame searches, so unless it is locked, images with no
    // frame of their own may be placed in it.
    int cImageManager::CreateFrame(const cVector2l& avSize)
    {
        return CreateBitmapFrame(avSize)->GetHandle();
    }

    // Wraps a texture supplied by the caller. There is no bitmap half, so such a frame is in the
    // map but not in the list: GetFrameTexture finds it, while AddToFrame, SetFrameLocked and
    // FlushAll pass it by.
    cFrameTexture* cImageManager::CreateCustomFrame(iTexture* apTexture)
    {
        cFrameTexture* pFrameTexture = new cFrameTexture(apTexture, mlFrameHandle, this, true);
        m_mapTextureFrames.insert(tFrameTextureMap::value_type(mlFrameHandle, pFrameTexture));
        ++mlFrameHandle;
        return pFrameTexture;
    }

    cFrameTexture* cImageManager::GetFrameTexture(int alHandle)
    {
        tFrameTextureMapIt it = m_mapTextureFrames.find(alHandle);
        return it != m_mapTextureFrames.end() ? it->second : nullptr;
    }

    // A handle that belongs to no bitmap frame is ignored.
    void cImageManager::SetFrameLocked(int alHandle, bool abLocked)
    {
        for (tFrameBitmapListIt it = mlstBitmapFrames.begin(); it != mlstBitmapFrames.end(); ++it)
        {
            if ((*it)->GetHandle() == alHandle)
            {
                (*it)->SetLocked(abLocked);
                return;
            }
        }
    }

    // Returns how many frames reported a flush, not how many exist.
    int cImageManager::FlushAll()
    {
        int lCount = 0;
        for (tFrameBitmapListIt it = mlstBitmapFrames.begin(); it != mlstBitmapFrames.end(); ++it)
        {
            if ((*it)->FlushToTexture())
                ++lCount;
        }
        return lCount;
    }

    void cImageManager::ReorganizeAll()
    {
        for (tFrameBitmapListIt it = mlstBitmapFrames.begin(); it != mlstBitmapFrames.end(); ++it)
            (*it)->Reorganize();
    }

    // Removes both halves of a frame. A custom frame matches nothing in the first loop, which is
    // harmless.
    void cImageManager::DestroyFrame(cFrameTexture* apFrameTexture)
    {
        for (tFrameBitmapListIt it = mlstBitmapFrames.begin(); it != mlstBitmapFrames.end(); ++it)
        {
            if ((*it)->GetFrameTexture() == apFrameTexture)
            {
                // The bitmap frame refers to the frame texture, so it is deleted before it. The
                // erase makes the iterator invalid, hence the break straight after.
                delete *it;
                mlstBitmapFrames.erase(it);
                break;
            }
        }

        for (tFrameTextureMapIt it = m_mapTextureFrames.begin(); it != m_mapTextureFrames.end();
             ++it)
        {
            if (it->second == apFrameTexture)
            {
                m_mapTextureFrames.erase(it);
                break;
            }
        }
        delete apFrameTexture;
    }

    //------------------------------------------------------------------
    // Releasing

    void cImageManager::Destroy(iResourceBase* apResource)
    {
        // A false result ends the release here, leaving the image and its frame as they are.
        if (!DropUser(apResource))
            return;

        cFrameSubImage* pImage = static_cast<cFrameSubImage*>(apResource);

        // Both pointers are read before DeleteResource, since the image cannot be asked for them
        // afterwards.
        cFrameTexture* pFrameTexture = pImage->GetFrameTexture();
        cFrameBitmap* pFrameBitmap = pImage->GetFrameBitmap();
        // The two halves keep separate counts, and both must drop for the image that is leaving.
        if (pFrameTexture != nullptr)
            pFrameTexture->DecPicCount();
        if (pFrameBitmap != nullptr)
            pFrameBitmap->DecPicCount();

        // The image goes before its frame, so it is never left pointing at a deleted one.
        DeleteResource(pImage);

        // Only frames this manager made are freed; the pointer is looked up, never trusted.
        if (pFrameTexture != nullptr && pFrameTexture->GetPicCount() == 0 &&
            GetFrameTexture(pFrameTexture->GetHandle()) == pFrameTexture)
        {
            DestroyFrame(pFrameTexture);
        }
    }
} // namespace vyr
