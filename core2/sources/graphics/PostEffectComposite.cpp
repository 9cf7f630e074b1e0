/*
 * Chains the runnable post effects over an input texture, feeding the output of one to the next
 * and sending the last to the render target. Two screen-sized temporary buffers take turns as
 * output, so an effect does not write the buffer it reads. BeginRendering puts the device in a
 * known state before the chain, and EndRendering releases what it bound.
 */
#include "graphics/PostEffectComposite.h"

#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/PostEffect.h"

namespace vyr
{
    cPostEffectComposite::cPostEffectComposite(cGraphics* apGraphics) : mfCurrentFrameTime(0)
    {
        mpGraphics = apGraphics;
        mpFinalTempBuffer[0] = nullptr;
        mpFinalTempBuffer[1] = nullptr;
        iLowLevelGraphics* pDevice = apGraphics != nullptr ? apGraphics->GetLowLevel() : nullptr;
        if (pDevice == nullptr)
            return;
        SetupRenderFunctions(pDevice);
        const cVector2l vScreen = pDevice->GetScreenSizeInt();
        // Same size and format with a different last argument, to get two distinct buffers.
        for (int i = 0; i < 2; ++i)
            mpFinalTempBuffer[i] = apGraphics->GetTempFrameBuffer(vScreen, ePixelFormat_RGBA, i);
    }

    void cPostEffectComposite::AddPostEffect(iPostEffect* apPostEffect, int alPrio)
    {
        if (apPostEffect == nullptr)
            return;
        // The map gives the drawing order by priority; the vector serves HasActiveEffects.
        m_mapPostEffects.insert(std::make_pair(alPrio, apPostEffect));
        mvPostEffects.push_back(apPostEffect);
    }

    bool cPostEffectComposite::HasActiveEffects() const
    {
        for (iPostEffect* pEffect : mvPostEffects)
        {
            if (pEffect->IsRunnable())
                return true;
        }
        return false;
    }

    // With no runnable effect the input is not copied to the render target; HasActiveEffects tells
    // a caller so beforehand.
    void cPostEffectComposite::Render(float afFrameTime, cFrustum* apFrustum,
                                      iTexture* apInputTexture, cRenderTarget* apRenderTarget)
    {
        if (mpLowLevelGraphics == nullptr)
            return;
        BeginRendering(afFrameTime, apFrustum, apRenderTarget);

        // The last runnable effect has to be known before the chain starts, since it alone is told
        // to draw to the render target. IsRunnable must give the same answers in both loops.
        iPostEffect* pLast = nullptr;
        for (const auto& entry : m_mapPostEffects)
        {
            if (entry.second->IsRunnable())
                pLast = entry.second;
        }

        int lIdx = 0;
        iTexture* pCurrent = apInputTexture;
        for (const auto& entry : m_mapPostEffects)
        {
            iPostEffect* pEffect = entry.second;
            if (!pEffect->IsRunnable())
                continue;
            pCurrent = pEffect->Render(this, pCurrent, mpFinalTempBuffer[lIdx], pEffect == pLast);
            // The first effect writes buffer 0, the second reads 0 and writes 1, the third reads 1
            // and writes 0.
            lIdx = 1 - lIdx;
        }

        EndRendering();
    }

    void cPostEffectComposite::BeginRendering(float afFrameTime, cFrustum* apFrustum,
                                              cRenderTarget* apRenderTarget)
    {
        mfCurrentFrameTime = afFrameTime;
        InitAndResetRenderFunctions(apFrustum, apRenderTarget, false, false, cVector2l(0, 0),
                                    cVector2l(0, 0));

        // The reset assumes this device state; make it true.
        mpLowLevelGraphics->SetColorWriteActive(true, true, true, true);
        mpLowLevelGraphics->SetCullActive(true);
        mpLowLevelGraphics->SetCullMode(eCullMode_CounterClockwise);

        SetDepthTest(false);
        SetDepthWrite(false);

        mpLowLevelGraphics->SetDepthTestFunc(eDepthTestFunc_LessOrEqual);
        mpLowLevelGraphics->SetColor(cColor(1, 1, 1, 1));
        for (int i = 0; i < kRenderFunctionsTextureUnits; ++i)
            mpLowLevelGraphics->SetTexture(i, nullptr);
    }

    void cPostEffectComposite::EndRendering()
    {
        SetBlendMode(eMaterialBlendMode_None);
        SetChannelMode(eMaterialChannelMode_RGBA);
        for (int i = 0; i < kRenderFunctionsTextureUnits; ++i)
        {
            // Only units recorded as holding a texture need a device call.
            if (mvCurrentTexture[i] != nullptr)
                mpLowLevelGraphics->SetTexture(i, nullptr);
        }
        SetProgram(nullptr);
        SetVertexBuffer(nullptr);
        ExitAndCleanUpRenderFunctions();
    }
} // namespace vyr
