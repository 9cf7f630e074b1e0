/*
 * Runs one full-screen effect for a composite and gives effect code helpers that bind targets and
 * draw quads limited to the viewport's share of a texture. Render records the composite and
 * whether the effect is the last one, then calls the subclass's RenderEffect. An effect announces
 * its last draw with SetFinalFrameBuffer; if the last effect never does, Render copies its result
 * to the render target itself. The drawing helpers work through the composite that Render
 * recorded, and do nothing or fall back to the whole texture without one.
 */
#include "graphics/PostEffect.h"

#include "graphics/FrameBuffer.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/Texture.h"

namespace vyr
{
    iPostEffect::iPostEffect(cGraphics* apGraphics, cResources* apResources,
                             iPostEffectType* apType)
        : mpGraphics(apGraphics), mpResources(apResources),
          mpLowLevelGraphics(apGraphics != nullptr ? apGraphics->GetLowLevel() : nullptr),
          mpType(apType), mbDisabled(false), mbActive(true), mpCurrentComposite(nullptr),
          mbIsFinalEffect(false), mbFinalFrameBufferSet(false)
    {
    }

    void iPostEffect::SetParams(iPostEffectParams* apParams)
    {
        // Parameters are matched by type name, and a mismatch is ignored without a report, so the
        // effect keeps its earlier values.
        if (mpType == nullptr || apParams == nullptr || apParams->GetType() != mpType->GetName())
            return;
        // Load first: OnSetParams then runs with the new values already in place.
        GetTypeSpecificParams()->LoadFrom(apParams);
        OnSetParams();
    }

    void iPostEffect::GetParams(iPostEffectParams* apParams)
    {
        if (mpType == nullptr || apParams == nullptr || apParams->GetType() != mpType->GetName())
            return;
        GetTypeSpecificParams()->CopyTo(apParams);
    }

    void iPostEffect::SetActive(bool abX)
    {
        // OnSetActive runs only on a real change, so repeated calls with the same value cost
        // nothing.
        if (mbActive == abX)
            return;
        mbActive = abX;
        OnSetActive(abX);
    }

    iTexture* iPostEffect::Render(cPostEffectComposite* apComposite, iTexture* apInputTexture,
                                  iFrameBuffer* apOutputFrameBuffer, bool abIsFinal)
    {
        mpCurrentComposite = apComposite;
        mbIsFinalEffect = abIsFinal;
        // Must be cleared before RenderEffect, because SetFinalFrameBuffer sets it during that
        // call and a value left from the last frame would suppress the copy below.
        mbFinalFrameBufferSet = false;

        iTexture* pResult = RenderEffect(apInputTexture, apOutputFrameBuffer);

        // The result is not in the render target yet: copy it there.
        if (mbIsFinalEffect && !mbFinalFrameBufferSet && apComposite != nullptr)
        {
            apComposite->SetProgram(nullptr);
            apComposite->SetBlendMode(eMaterialBlendMode_None);
            cRenderTarget* pTarget = apComposite->GetCurrentRenderTarget();
            apComposite->SetFrameBuffer(pTarget != nullptr ? pTarget->mpFrameBuffer : nullptr, true,
                                        true);
            apComposite->SetTexture(0, pResult);
            DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1), pResult, true);
        }
        // This is the effect's own texture even when the copy was drawn; the composite hands it to
        // the next effect as input.
        return pResult;
    }

    // Effects call this before their last draw. For the final effect the buffer passed in is
    // replaced by the render target's own, so effect code need not know its place in the chain.
    void iPostEffect::SetFinalFrameBuffer(iFrameBuffer* apOutputFrameBuffer)
    {
        mbFinalFrameBufferSet = true;
        if (mpCurrentComposite == nullptr)
            return;
        iFrameBuffer* pBuffer = apOutputFrameBuffer;
        if (mbIsFinalEffect)
        {
            cRenderTarget* pTarget = mpCurrentComposite->GetCurrentRenderTarget();
            pBuffer = pTarget != nullptr ? pTarget->mpFrameBuffer : nullptr;
        }
        mpCurrentComposite->SetFrameBuffer(pBuffer, true, true);
    }

    // Binds a buffer for an intermediate pass. A target of another size than the screen needs its
    // viewport scaled: with a 1920x1080 screen and a view of 960x1080 at x 960, a 480x270 buffer
    // is drawn at x 240 with size 240x270.
    void iPostEffect::SetFrameBuffer(iFrameBuffer* apFrameBuffer)
    {
        if (mpCurrentComposite == nullptr || mpLowLevelGraphics == nullptr)
            return;
        iFrameBufferAttachment* pAttachment =
            apFrameBuffer != nullptr ? apFrameBuffer->GetColorAttachment(0) : nullptr;
        iTexture* pTexture = pAttachment != nullptr ? pAttachment->ToTexture() : nullptr;
        const cVector2l vScreen = mpLowLevelGraphics->GetScreenSizeInt();
        if (pTexture == nullptr ||
            (pTexture->GetWidth() == vScreen.x && pTexture->GetHeight() == vScreen.y))
        {
            mpCurrentComposite->SetFrameBuffer(apFrameBuffer, true, true);
            return;
        }
        cVector2f vPos, vSize;
        GetTextureUvPosAndSize(cVector2f((float)pTexture->GetWidth(), (float)pTexture->GetHeight()),
                               vPos, vSize);
        // Adding a half before the cast rounds to the nearest texel instead of truncating.
        mpLowLevelGraphics->SetCurrentFrameBuffer(
            apFrameBuffer, cVector2l((int)(vPos.x + 0.5f), (int)(vPos.y + 0.5f)),
            cVector2l((int)(vSize.x + 0.5f), (int)(vSize.y + 0.5f)));
    }

    // Scales the render target's position and size on the screen to a texture of the given size.
    // The results are in the units of avTexSize, so texels for a real texture size.
    void iPostEffect::GetTextureUvPosAndSize(const cVector2f& avTexSize, cVector2f& avPosOut,
                                             cVector2f& avSizeOut)
    {
        // The outputs start as the whole texture, so the early returns below still leave usable
        // values.
        avPosOut = cVector2f(0, 0);
        avSizeOut = avTexSize;
        if (mpCurrentComposite == nullptr || mpLowLevelGraphics == nullptr)
            return;
        const cVector2f vScreen = mpLowLevelGraphics->GetScreenSizeFloat();
        if (vScreen.x <= 0 || vScreen.y <= 0)
            return;
        cRenderTarget* pTarget = mpCurrentComposite->GetCurrentRenderTarget();
        const cVector2l vTargetPos = pTarget != nullptr ? pTarget->mvPos : cVector2l(0, 0);
        const cVector2l& vTargetSize = mpCurrentComposite->GetCurrentRenderTargetSize();
        avPosOut = cVector2f((float)vTargetPos.x / vScreen.x * avTexSize.x,
                             (float)vTargetPos.y / vScreen.y * avTexSize.y);
        avSizeOut = cVector2f((float)vTargetSize.x / vScreen.x * avTexSize.x,
                              (float)vTargetSize.y / vScreen.y * avTexSize.y);
    }

    void iPostEffect::TextureUv(iTexture* apTexture, cVector2f& avMinOut, cVector2f& avMaxOut)
    {
        // Without a texture the size is taken as 1x1, which turns the range into fractions of the
        // whole.
        const cVector2f vTexSize = apTexture != nullptr ? cVector2f((float)apTexture->GetWidth(),
                                                                    (float)apTexture->GetHeight())
                                                        : cVector2f(1, 1);
        cVector2f vPos, vSize;
        GetTextureUvPosAndSize(vTexSize, vPos, vSize);
        // V runs opposite to the target's y position. For a texture 1080 high and a view of height
        // 540 at y 0, the range is 540 to 1080.
        avMinOut = cVector2f(vPos.x, vTexSize.y - vSize.y - vPos.y);
        avMaxOut = cVector2f(vPos.x + vSize.x, vTexSize.y - vPos.y);
    }

    void iPostEffect::DrawQuad(const cVector3f& avPos, const cVector2f& avSize, iTexture* apTexture,
                               bool abFlipV)
    {
        if (mpCurrentComposite == nullptr)
            return;
        cVector2f vMin, vMax;
        TextureUv(apTexture, vMin, vMax);
        mpCurrentComposite->DrawQuad(avPos, avSize, vMin, vMax, abFlipV, cColor(1, 1));
    }

    void iPostEffect::DrawQuad(const cVector3f& avPos, const cVector2f& avSize,
                               iTexture* apTexture0, iTexture* apTexture1, bool abFlipV)
    {
        if (mpCurrentComposite == nullptr)
            return;
        cVector2f vMin0, vMax0, vMin1, vMax1;
        // The two ranges are worked out separately because the textures may differ in size, as
        // with a quarter-size blur over a full-size input; both still cover the same part of the
        // screen.
        TextureUv(apTexture0, vMin0, vMax0);
        TextureUv(apTexture1, vMin1, vMax1);
        mpCurrentComposite->DrawQuad(avPos, avSize, vMin0, vMax0, vMin1, vMax1, abFlipV,
                                     cColor(1, 1));
    }
} // namespace vyr
