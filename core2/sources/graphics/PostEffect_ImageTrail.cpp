/*
 * Blends each incoming frame over an image kept from the frames before, so that moving things
 * leave a fading trail. Each effect creates its own accumulation texture at screen size with a
 * frame buffer around it, while the shader program is shared through the type object. Rendering
 * derives a blend weight from the trail amount and the frame time, draws the input into the
 * accumulation buffer and returns that buffer's texture, leaving the given output buffer alone. A
 * clear flag makes one draw start from an empty buffer at full weight.
 */
#include "graphics/PostEffect_ImageTrail.h"

#include <cmath>

#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/ShaderTextureUnits.h"
#include "graphics/Texture.h"
#include "system/LowLevelSystem.h"
#include "system/PreprocessParser.h"

namespace vyr
{
    namespace
    {
        constexpr int kVar_afAlpha = 0;
        // Keeps the exponent finite: a zero frame time or amount would otherwise give an
        // alpha of 0 (an invisible frame) or NaN (0 / 0).
        constexpr float kMinFrameTime = 1.0f / 1000.0f;
        // Lower bound of the blend weight: however strong the trail, a new frame still counts for
        // at least one percent, so the picture cannot freeze.
        constexpr float kMinAlpha = 0.01f;
    } // namespace

    void cPostEffectParams_ImageTrail::CopyTo(iPostEffectParams* apDestParams)
    {
        // The name alone does not prove the class.
        cPostEffectParams_ImageTrail* pDest =
            dynamic_cast<cPostEffectParams_ImageTrail*>(apDestParams);
        // Parameters of another effect, or null, are ignored without a message.
        if (pDest == nullptr)
            return;
        pDest->msName = msName;
        pDest->mfAmount = mfAmount;
    }

    void cPostEffectParams_ImageTrail::LoadFrom(iPostEffectParams* apSrcParams)
    {
        cPostEffectParams_ImageTrail* pSrc =
            dynamic_cast<cPostEffectParams_ImageTrail*>(apSrcParams);
        if (pSrc == nullptr)
            return;
        msName = pSrc->msName;
        mfAmount = pSrc->mfAmount;
    }

    cPostEffectType_ImageTrail::cPostEffectType_ImageTrail(cGraphics* apGraphics,
                                                           cResources* apResources)
        : iPostEffectType("ImageTrail", apGraphics, apResources)
    {
        if (mpGraphics == nullptr)
            return;
        cParserVarContainer vars;
        vars.Add("UseUv", "");
        mpProgram = mpGraphics->CreateGpuProgramFromShaders(
            "ImageTrail", "deferred_base_vtx.glsl", "posteffect_image_trail_frag.glsl", &vars);
        if (mpProgram != nullptr)
            mpProgram->GetVariableAsId("afAlpha", kVar_afAlpha);
    }

    iPostEffect* cPostEffectType_ImageTrail::CreatePostEffect(iPostEffectParams* apParams)
    {
        (void)apParams;
        // The type passed here supplies the shader program at each draw, so it must live longer
        // than the effect.
        return new cPostEffect_ImageTrail(mpGraphics, mpResources, this);
    }

    cPostEffect_ImageTrail::cPostEffect_ImageTrail(cGraphics* apGraphics, cResources* apResources,
                                                   iPostEffectType* apType)
        : iPostEffect(apGraphics, apResources, apType),
          mpImageTrailType(static_cast<cPostEffectType_ImageTrail*>(apType))
    {
        if (mpGraphics == nullptr || mpLowLevelGraphics == nullptr)
            return;
        // The size is read once, at creation, and RenderEffect does not resize the texture later.
        const cVector2l vSize = mpLowLevelGraphics->GetScreenSizeInt();
        mpAccumTexture = mpGraphics->CreateTexture("ImageTrailTexture", eTextureType_Rect,
                                                   eTextureUsage_RenderTarget);
        // No pixel data is handed over; the clear in RenderEffect is what gives the buffer a
        // defined start.
        if (mpAccumTexture != nullptr)
            mpAccumTexture->CreateFromRawData(cVector3l(vSize.x, vSize.y, 1), ePixelFormat_RGB,
                                              nullptr);
        mpAccumBuffer = mpGraphics->CreateFrameBuffer("ImageTrailBuffer");
        if (mpAccumBuffer != nullptr)
        {
            mpAccumBuffer->SetTexture2D(0, mpAccumTexture, 0);
            // A failure is only reported, and the constructor still finishes.
            if (!mpAccumBuffer->CompileAndValidate())
                Error("Could not compile and validate image trail frame buffer!\n");
        }
    }

    // Turns the trail amount into the weight of the new frame, higher for longer frames so the
    // trail fades at a similar speed at different frame rates. With amount 1 and a frame time of
    // 1/60 the exponent is -0.9 and the weight about 0.407; at 1/30 it is -0.45 and about 0.638.
    // Two short frames leave about 0.352 of the old image, one long frame about 0.362.
    float cPostEffect_ImageTrail::TrailAlpha(float afAmount, float afFrameTime)
    {
        // NaN, infinite, negative and very small frame times all become the minimum, so the
        // division below has a positive divisor.
        const float fFrameTime =
            std::isfinite(afFrameTime) && afFrameTime > kMinFrameTime ? afFrameTime : kMinFrameTime;
        // An unusable or negative amount counts as 0, which gives exp(0) = 1: the new frame
        // replaces the old image and there is no trail.
        const float fAmount = std::isfinite(afAmount) && afAmount > 0.0f ? afAmount : 0.0f;
        const float fAlpha = std::exp(-0.015f * fAmount / fFrameTime);
        // With amount 10 and a frame time of 1/60 the exponent is -9, about 0.0001, which is
        // raised to 0.01.
        return fAlpha > kMinAlpha ? fAlpha : kMinAlpha;
    }

    void cPostEffect_ImageTrail::OnSetActive(bool abX)
    {
        // The reset happens on switching off, so nothing more is needed when the effect is
        // switched on again.
        if (!abX)
            Reset();
    }

    iTexture* cPostEffect_ImageTrail::RenderEffect(iTexture* apInputTexture,
                                                   iFrameBuffer* apOutputFrameBuffer)
    {
        (void)apOutputFrameBuffer;
        mpCurrentComposite->SetFlatProjection(cVector2f(1, 1), -100, 100);
        // Blending is what keeps the trail: without it each quad would simply overwrite the
        // accumulated image.
        mpCurrentComposite->SetBlendMode(eMaterialBlendMode_Alpha);
        mpCurrentComposite->SetChannelMode(eMaterialChannelMode_RGBA);

        mpCurrentComposite->SetTextureRange(nullptr, 0, 7);
        // The viewport's area of the trail buffer: the quad samples that area of the input,
        // and the copy to the target reads it back from there. Over the whole buffer a view
        // off the origin would show part of itself stretched.
        mpCurrentComposite->SetFrameBuffer(mpAccumBuffer, true, true);

        iGpuProgram* pProgram = mpImageTrailType->mpProgram;
        mpCurrentComposite->SetProgram(pProgram);

        // Full weight is for the draw after a clear, when there is no older image worth mixing in.
        float fAlpha = 1.0f;
        if (mbClearFrameBuffer)
        {
            mpCurrentComposite->ClearFrameBuffer(eClearFrameBufferFlag_Color, true);
            // Dropped after one clear; if it stayed set, the trail would be wiped on every frame.
            mbClearFrameBuffer = false;
        }
        else
            fAlpha = TrailAlpha(mParams.mfAmount, mpCurrentComposite->GetCurrentFrameTime());

        // Without the program nothing is drawn and the accumulation texture is returned as it
        // stands.
        if (pProgram != nullptr)
        {
            pProgram->SetFloat(kVar_afAlpha, fAlpha);
            mpCurrentComposite->SetTexture(eImageTrailUnit_Diffuse, apInputTexture);
            DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1), apInputTexture, true);
        }

        mpCurrentComposite->SetProgram(nullptr);
        // Put back so that a later pass does not inherit the alpha blending.
        mpCurrentComposite->SetBlendMode(eMaterialBlendMode_None);
        // The next frame is blended over this same texture, so whoever receives it should only
        // read from it.
        return mpAccumTexture;
    }
} // namespace vyr
