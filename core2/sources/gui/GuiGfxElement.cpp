/*
 * Holds a GUI quad with its texture slots and, optionally, a buffer of images that Update steps
 * through as an animation. Images and textures both end up as UVs in four shared vertices, and
 * slot 0 decides the image size. Buffered frames are shown by putting them into slot 0 through
 * SetImage, which also reapplies the vertical flip. Flush refreshes the vertices when the slot 0
 * image reports new UVs. The destructor deletes the animations and hands the graphics back to
 * their managers.
 */
#include "gui/GuiGfxElement.h"

#include "graphics/Color.h"
#include "graphics/FrameSubImage.h"
#include "graphics/FrameTexture.h"
#include "graphics/Texture.h"
#include "gui/Gui.h"
#include "math/Math.h"
#include "resources/ImageManager.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"

namespace vyr
{
    namespace
    {
        // An atlas image goes back to the manager that packed it: its frame knows which one.
        void ReleaseImage(cFrameSubImage* apImage)
        {
            if (apImage == nullptr)
                return;
            // An image without a frame, or whose frame has no manager, is left alone.
            cFrameTexture* pFrame = apImage->GetFrameTexture();
            cImageManager* pManager = pFrame != nullptr ? pFrame->GetImageManager() : nullptr;
            if (pManager != nullptr)
                pManager->Destroy(apImage);
        }
    } // namespace

    cGuiGfxElement::cGuiGfxElement(cGui* apGui)
        : mvImageSize(0, 0), mpGui(apGui), mvOffset(0, 0, 0), mvActiveSize(0, 0),
          mpMaterial(nullptr), mbDestroyTexture(true), mlCurrentAnimation(0), mfAnimationTime(0),
          mlCurrentFrame(0), mbForward(true), mbFlipUvYAxis(false), mlUvVersion(-1), mlTextureNum(0)
    {
        // Corners run around a unit square, so 0 and 3 share the left edge and 1 and 2 the right.
        // SwapVCoords and the UV assignments in AddTexture depend on this order.
        const cVector3f vCorners[4] = {cVector3f(0, 0, 0), cVector3f(1, 0, 0), cVector3f(1, 1, 0),
                                       cVector3f(0, 1, 0)};
        for (int i = 0; i < 4; ++i)
            mvVtx[i] = cVertex(vCorners[i], vCorners[i], cColor(1, 1));

        // Every slot is cleared, not just those counted by mlTextureNum, because the getters and
        // Flush read slots without checking that count.
        for (int i = 0; i < kMaxGuiTextures; ++i)
        {
            mvTextures[i] = nullptr;
            mvImages[i] = nullptr;
        }
    }

    cGuiGfxElement::~cGuiGfxElement()
    {
        STLDeleteAll(mvAnimations);

        if (!mvImageBuffer.empty())
        {
            // Slot 0 holds a buffer image: it is not released twice.
            for (cFrameSubImage* pImage : mvImageBuffer)
                ReleaseImage(pImage);
            return;
        }

        for (int i = 0; i < mlTextureNum; ++i)
        {
            if (mvImages[i] != nullptr)
            {
                ReleaseImage(mvImages[i]);
            }
            else if (mvTextures[i] != nullptr && mbDestroyTexture && mpGui != nullptr &&
                     mpGui->GetResources() != nullptr)
            {
                // Only texture elements reach the module: glyphs may outlive it.
                mpGui->GetResources()->GetTextureManager()->Destroy(mvTextures[i]);
            }
        }
    }

    void cGuiGfxElement::SetColor(const cColor& aColor)
    {
        for (int i = 0; i < 4; ++i)
            mvVtx[i].col = aColor;
    }

    void cGuiGfxElement::CopyImageUvs(cFrameSubImage* apImage)
    {
        // An image with fewer than four vertices leaves the previous UVs in place.
        const tVertexVec& vImageVtx = apImage->GetVertexVec();
        if (vImageVtx.size() < 4)
            return;
        for (int i = 0; i < 4; ++i)
            mvVtx[i].tex = vImageVtx[i].tex;
    }

    // Exchanges top and bottom V on each side: 0.25 above 0.5 becomes 0.5 above 0.25. A second
    // call undoes the first, so callers that work from an image copy fresh UVs before swapping.
    void cGuiGfxElement::SwapVCoords()
    {
        std::swap(mvVtx[0].tex.y, mvVtx[3].tex.y);
        std::swap(mvVtx[1].tex.y, mvVtx[2].tex.y);
    }

    void cGuiGfxElement::SetImage(cFrameSubImage* apImage, int alNum)
    {
        if (alNum < 0 || alNum >= kMaxGuiTextures)
            return;

        // A null image empties the slot, but the vertices and the image size keep their last
        // values.
        mvImages[alNum] = apImage;
        mvTextures[alNum] = apImage != nullptr ? apImage->GetTexture() : nullptr;
        if (apImage == nullptr)
            return;

        CopyImageUvs(apImage);

        if (alNum == 0)
        {
            cVector2l vSize = apImage->GetSize();
            mvImageSize = cVector2f(static_cast<float>(vSize.x), static_cast<float>(vSize.y));
            // Remembering the counter lets Flush skip the copy until the image changes its UVs
            // again.
            mlUvVersion = apImage->GetUvUpdateCount();
            // The copy above brought in unflipped UVs, so the flip has to be applied again for
            // each new image.
            if (mbFlipUvYAxis)
                SetFlipUvYAxis(true);
        }
    }

    void cGuiGfxElement::AddImage(cFrameSubImage* apImage)
    {
        if (mlTextureNum >= kMaxGuiTextures)
            return;
        // SetImage needs the slot index before the counter moves on. A null image still takes up a
        // slot.
        SetImage(apImage, mlTextureNum);
        mvActiveSize = mvImageSize;
        ++mlTextureNum;
    }

    void cGuiGfxElement::AddTexture(iTexture* apTexture, const cVector2f& avStartUV,
                                    const cVector2f& avEndUV)
    {
        if (mlTextureNum >= kMaxGuiTextures || apTexture == nullptr)
            return;
        mvTextures[mlTextureNum] = apTexture;

        if (mlTextureNum == 0)
        {
            // Only the first texture sets the size and UVs. With a 256x128 texture and UVs from
            // 0.25 to 0.75 on both axes, the size is 128x64; a rectangle texture then gets U from
            // 64 to 192 and V from 32 to 96.
            const float fW = static_cast<float>(apTexture->GetWidth());
            const float fH = static_cast<float>(apTexture->GetHeight());
            mvImageSize = cVector2f((avEndUV.x - avStartUV.x) * fW, (avEndUV.y - avStartUV.y) * fH);

            // Rectangle textures are addressed in texels.
            cVector2f vStart = avStartUV;
            cVector2f vEnd = avEndUV;
            if (apTexture->GetType() == eTextureType_Rect)
            {
                vStart = cVector2f(vStart.x * fW, vStart.y * fH);
                vEnd = cVector2f(vEnd.x * fW, vEnd.y * fH);
            }
            mvVtx[0].tex = cVector3f(vStart.x, vStart.y, 0);
            mvVtx[1].tex = cVector3f(vEnd.x, vStart.y, 0);
            mvVtx[2].tex = cVector3f(vEnd.x, vEnd.y, 0);
            mvVtx[3].tex = cVector3f(vStart.x, vEnd.y, 0);

            if (mbFlipUvYAxis)
                SetFlipUvYAxis(true);
        }

        mvActiveSize = mvImageSize;
        ++mlTextureNum;
    }

    void cGuiGfxElement::AddImageToBuffer(cFrameSubImage* apImage)
    {
        if (apImage == nullptr)
            return;
        // The first image is shown at once. Later ones wait for Update, and mlTextureNum is not
        // changed by buffering.
        if (mvImageBuffer.empty())
            SetImage(apImage, 0);
        mvImageBuffer.push_back(apImage);
    }

    void cGuiGfxElement::SetFlipUvYAxis(bool abX)
    {
        mbFlipUvYAxis = abX;
        if (mvImages[0] != nullptr)
        {
            // Starting from the image's own UVs makes this repeatable: setting the same value
            // twice gives the same result, and false restores the original.
            CopyImageUvs(mvImages[0]);
            if (abX)
                SwapVCoords();
        }
        else if (mvTextures[0] != nullptr)
        {
            SwapVCoords();
        }
    }

    cGuiGfxAnimation* cGuiGfxElement::CreateAnimtion(const tString& asName)
    {
        // The element owns the animation and deletes it in its destructor; callers must not delete
        // the returned pointer.
        cGuiGfxAnimation* pAnim = new cGuiGfxAnimation(asName);
        mvAnimations.push_back(pAnim);
        return pAnim;
    }

    cGuiGfxAnimation* cGuiGfxElement::GetAnimation(int alIdx) const
    {
        if (alIdx < 0 || alIdx >= GetAnimationNum())
            return nullptr;
        return mvAnimations[static_cast<size_t>(alIdx)];
    }

    void cGuiGfxElement::PlayAnimation(int alNum)
    {
        // Asking for the current animation does not restart it. An index with no animation is
        // accepted, and Update then does nothing.
        if (alNum == mlCurrentAnimation)
            return;
        mlCurrentAnimation = alNum;
        mfAnimationTime = 0;
        mbForward = true;
        mlCurrentFrame = 0;
        if (!mvImageBuffer.empty())
            SetImage(mvImageBuffer[0], 0);
    }

    void cGuiGfxElement::SetAnimationTime(float afTime)
    {
        cGuiGfxAnimation* pAnim = GetAnimation(mlCurrentAnimation);
        // mfAnimationTime counts frames, not time: 0.5 with a frame length of 0.1 becomes 5. The
        // image itself changes at the next Update.
        if (pAnim != nullptr && pAnim->GetFrameLength() > 0)
            mfAnimationTime = afTime / pAnim->GetFrameLength();
        else
            mfAnimationTime = afTime;
    }

    void cGuiGfxElement::Update(float afTimeStep)
    {
        cGuiGfxAnimation* pAnim = GetAnimation(mlCurrentAnimation);
        if (pAnim == nullptr)
            return;

        // No images to step through, or a frame length that would make the time infinite or
        // run backwards: the element keeps the frame it shows.
        const int lNum = static_cast<int>(mvImageBuffer.size());
        const float fLength = pAnim->GetFrameLength();
        // The negated comparisons also reject NaN, which a plain "<= 0" test would let through.
        if (lNum == 0 || !(fLength > 0) || !(afTimeStep >= 0))
            return;

        int lFrame = 0;
        if (pAnim->GetType() == eGuiGfxAnimationType_Random)
        {
            // With a single image the redraw loop below could never find a different frame, so
            // frame 0 is kept.
            if (lNum > 1)
            {
                const float fOld = mfAnimationTime;
                mfAnimationTime += afTimeStep / fLength;
                // Compared as double because INT_MAX has no exact float value; this keeps the cast
                // below within int range.
                if (static_cast<double>(mfAnimationTime) >= 2147483647.0)
                    mfAnimationTime = 0;
                lFrame = static_cast<int>(mfAnimationTime);
                // A new frame is drawn only when the whole part changes: 2.4 to 2.8 keeps the
                // frame, 2.8 to 3.2 draws one.
                if (lFrame != static_cast<int>(fOld))
                {
                    do
                    {
                        lFrame = cMath::RandRectl(0, lNum - 1);
                    } while (lFrame == mlCurrentFrame);
                    // Restarting from a whole number gives the drawn frame one full frame length
                    // before the next draw.
                    mfAnimationTime = static_cast<float>(lFrame);
                }
                else
                {
                    lFrame = mlCurrentFrame;
                }
            }
        }
        else
        {
            mfAnimationTime += afTimeStep / fLength;
            // Compared as a float first, so that a huge step never reaches the int cast.
            if (mfAnimationTime >= static_cast<float>(lNum))
            {
                switch (pAnim->GetType())
                {
                case eGuiGfxAnimationType_StopAtEnd:
                    mfAnimationTime = static_cast<float>(lNum - 1);
                    break;
                case eGuiGfxAnimationType_Oscillate:
                    // One image has nothing to swing back to.
                    mfAnimationTime = lNum > 1 ? 1.0f : 0.0f;
                    mbForward = !mbForward;
                    break;
                default:
                    // Other types loop, and any time beyond the last frame is dropped.
                    mfAnimationTime = 0;
                    break;
                }
            }
            lFrame = static_cast<int>(mfAnimationTime);
            if (pAnim->GetType() == eGuiGfxAnimationType_Oscillate && !mbForward)
                lFrame = lNum - 1 - lFrame;
        }

        // A negative time from SetAnimationTime can give an index below 0, or past the end when
        // playing backwards.
        if (lFrame < 0)
            lFrame = 0;
        if (lFrame >= lNum)
            lFrame = lNum - 1;

        if (lFrame != mlCurrentFrame)
        {
            mlCurrentFrame = lFrame;
            SetImage(mvImageBuffer[static_cast<size_t>(lFrame)], 0);
        }
    }

    void cGuiGfxElement::Flush()
    {
        if (mvImages[0] == nullptr)
            return;
        for (int i = 0; i < mlTextureNum; ++i)
        {
            if (mvImages[i] != nullptr)
                mvImages[i]->Flush();
        }
        // Read after the images are flushed, so a UV change made there is picked up in this same
        // call.
        const int lVersion = mvImages[0]->GetUvUpdateCount();
        if (lVersion != mlUvVersion)
        {
            CopyImageUvs(mvImages[0]);
            if (mbFlipUvYAxis)
                SwapVCoords();
            mlUvVersion = lVersion;
        }
    }

    cFrameSubImage* cGuiGfxElement::GetImage(int alNum) const
    {
        return alNum >= 0 && alNum < kMaxGuiTextures ? mvImages[alNum] : nullptr;
    }

    iTexture* cGuiGfxElement::GetTexture(int alNum) const
    {
        return alNum >= 0 && alNum < kMaxGuiTextures ? mvTextures[alNum] : nullptr;
    }
} // namespace vyr
