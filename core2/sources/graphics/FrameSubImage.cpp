/*
 * Represents one image inside a larger frame as four vertices with texture coordinates. The
 * position is read from the image's record in the frame, so when a repack moves the pixels, Flush
 * brings the coordinates up to date. GetVertexVecCopy hands out placed copies and does not flush,
 * so Flush has to run first for the coordinates to match the texture. An image without a frame
 * bitmap and a record keeps the place it was built with.
 */
#include "graphics/FrameSubImage.h"

#include "graphics/FrameBitmap.h"
#include "graphics/FrameTexture.h"

namespace vyr
{
    namespace
    {
        // Keeps sampling a hair inside the image, away from the border pixels.
        constexpr float kUvInset = 0.001f;

        float Ratio(int alPart, int alWhole)
        {
            return alWhole > 0 ? float(alPart) / float(alWhole) : 0.0f;
        }
    } // namespace

    cFrameSubImage::cFrameSubImage(const tString& asName, const tWString& asFullPath,
                                   cFrameTexture* apFrameTexture, cFrameBitmap* apFrameBitmap,
                                   const cRect2l& aRect, const cVector2l& avFrameSize,
                                   int alFrameHandle, cFBitmapImage* apBitmapImage)
        : iResourceBase(asName, asFullPath, 0), mpFrameTexture(apFrameTexture),
          mpFrameBitmap(apFrameBitmap), mpBitmapImage(apBitmapImage), mvFrameSize(avFrameSize),
          mRect(aRect), mlFrameHandle(alFrameHandle), mbNeedUpdateUvs(false), mlUvUpdateCount(0)
    {
        // Closes the link from the record back to this image; Reorganize treats a record without
        // it as dead.
        if (mpBitmapImage != nullptr)
            mpBitmapImage->mpSubImage = this;

        const float fW = float(mRect.w);
        const float fH = float(mRect.h);
        const cColor white(1);
        mvVtx.push_back(cVertex(cVector3f(0, 0, 0), cVector3f(0, 0, 0), white));
        mvVtx.push_back(cVertex(cVector3f(fW, 0, 0), cVector3f(0, 0, 0), white));
        mvVtx.push_back(cVertex(cVector3f(fW, fH, 0), cVector3f(0, 0, 0), white));
        mvVtx.push_back(cVertex(cVector3f(0, fH, 0), cVector3f(0, 0, 0), white));
        SetUvs(mRect);
    }

    cFrameSubImage::~cFrameSubImage()
    {
        // The frame is only flagged here. The record stays in its list with no sub image, and the
        // next repack drops it.
        if (mpFrameBitmap != nullptr)
            mpFrameBitmap->SetNeedReorganisation();
        if (mpBitmapImage != nullptr)
            mpBitmapImage->mpSubImage = nullptr;
        mpBitmapImage = nullptr;
        mvVtx.clear();
        mpFrameTexture = nullptr;
        mlFrameHandle = -1;
    }

    iTexture* cFrameSubImage::GetTexture() const
    {
        return mpFrameTexture != nullptr ? mpFrameTexture->GetTexture() : nullptr;
    }

    tVertexVec cFrameSubImage::GetVertexVecCopy(const cVector2f& avPos,
                                                const cVector2f& avSize) const
    {
        tVertexVec vVtx = mvVtx;
        if (vVtx.size() < 4)
            return vVtx;

        cVector2f vSize = avSize;
        // Only -1 in both parts asks for the image's own pixel size. At position 10,20 with size
        // 32x16 the corners are 10,20, then 42,20, then 42,36, then 10,36.
        if (avSize.x == -1 && avSize.y == -1)
            vSize = cVector2f(float(mRect.w), float(mRect.h));

        vVtx[1].pos.x = vVtx[0].pos.x + vSize.x;
        vVtx[2].pos.x = vVtx[0].pos.x + vSize.x;
        vVtx[2].pos.y = vVtx[0].pos.y + vSize.y;
        vVtx[3].pos.y = vVtx[0].pos.y + vSize.y;

        for (size_t i = 0; i < vVtx.size(); ++i)
        {
            vVtx[i].pos.x += avPos.x;
            vVtx[i].pos.y += avPos.y;
        }
        return vVtx;
    }

    void cFrameSubImage::Flush()
    {
        // This may repack the frame and set mbNeedUpdateUvs, so the flag is tested afterwards; the
        // other order would draw once with old coordinates.
        if (mpFrameBitmap != nullptr)
            mpFrameBitmap->UpdateBeforeDraw();

        if (mbNeedUpdateUvs)
        {
            UpdateUvs();
            mbNeedUpdateUvs = false;
        }
    }

    void cFrameSubImage::UpdateUvs()
    {
        if (mpBitmapImage == nullptr)
            return;

        // The size never changes; the position follows the record so it does not go stale.
        mRect.x = mpBitmapImage->mlX;
        mRect.y = mpBitmapImage->mlY;
        SetUvs(cRect2l(mpBitmapImage->mlX, mpBitmapImage->mlY, mpBitmapImage->mlW,
                       mpBitmapImage->mlH));
        // A changed count means that vertex copies taken earlier hold old coordinates.
        ++mlUvUpdateCount;
    }

    // For a 30x20 image at 1,1 in a 100x100 frame, left is 0.01 + 0.001 = 0.011 and right is 0.01
    // + 0.3 - 0.001 = 0.309. The inset is a fraction of the frame, not a pixel count.
    void cFrameSubImage::SetUvs(const cRect2l& aRect)
    {
        if (mvVtx.size() < 4)
            return;

        const float fLeft = Ratio(aRect.x, mvFrameSize.x) + kUvInset;
        const float fTop = Ratio(aRect.y, mvFrameSize.y) + kUvInset;
        const float fRight =
            Ratio(aRect.x, mvFrameSize.x) + Ratio(aRect.w, mvFrameSize.x) - kUvInset;
        const float fBottom =
            Ratio(aRect.y, mvFrameSize.y) + Ratio(aRect.h, mvFrameSize.y) - kUvInset;

        mvVtx[0].tex = cVector3f(fLeft, fTop, 0);
        mvVtx[1].tex = cVector3f(fRight, fTop, 0);
        mvVtx[2].tex = cVector3f(fRight, fBottom, 0);
        mvVtx[3].tex = cVector3f(fLeft, fBottom, 0);
    }
} // namespace vyr
