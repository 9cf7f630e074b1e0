/*
 * Draws the input image through a radial blur shader into the output frame buffer. The type object
 * compiles the one program and registers its three variables, and each effect feeds them from its
 * parameters and the size of the current render target. The target size has to be fetched before
 * the output buffer is bound, and the program has to be set before its variables. The returned
 * texture is the output buffer's first colour attachment.
 */
#include "graphics/PostEffect_RadialBlur.h"

#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/ShaderTextureUnits.h"
#include "graphics/Texture.h"
#include "system/PreprocessParser.h"

namespace vyr
{
    namespace
    {
        // These ids link the names registered in the type's constructor to the values set in
        // RenderEffect, so they must stay distinct within the program.
        constexpr int kVar_afSize = 0;
        constexpr int kVar_avHalfScreenSize = 1;
        constexpr int kVar_afBlurStartDist = 2;
    } // namespace

    void cPostEffectParams_RadialBlur::CopyTo(iPostEffectParams* apDestParams)
    {
        // The name alone does not prove the class.
        cPostEffectParams_RadialBlur* pDest =
            dynamic_cast<cPostEffectParams_RadialBlur*>(apDestParams);
        // A failed cast, from null or from another effect's parameters, leaves the destination
        // unchanged.
        if (pDest == nullptr)
            return;
        pDest->msName = msName;
        pDest->mfSize = mfSize;
        pDest->mfBlurStartDist = mfBlurStartDist;
    }

    void cPostEffectParams_RadialBlur::LoadFrom(iPostEffectParams* apSrcParams)
    {
        cPostEffectParams_RadialBlur* pSrc =
            dynamic_cast<cPostEffectParams_RadialBlur*>(apSrcParams);
        if (pSrc == nullptr)
            return;
        msName = pSrc->msName;
        mfSize = pSrc->mfSize;
        mfBlurStartDist = pSrc->mfBlurStartDist;
    }

    cPostEffectType_RadialBlur::cPostEffectType_RadialBlur(cGraphics* apGraphics,
                                                           cResources* apResources)
        : iPostEffectType("RadialBlur", apGraphics, apResources)
    {
        if (mpGraphics == nullptr)
            return;
        cParserVarContainer vars;
        // The container stays empty, so the shader is built without defines and there is only one
        // variant.
        mpProgram = mpGraphics->CreateGpuProgramFromShaders(
            "RadialBlur", "deferred_base_vtx.glsl", "posteffect_radial_blur_frag.glsl", &vars);
        // Variables can only be registered on a program that was really created; RenderEffect
        // makes the same check before it draws.
        if (mpProgram != nullptr)
        {
            mpProgram->GetVariableAsId("afSize", kVar_afSize);
            mpProgram->GetVariableAsId("avHalfScreenSize", kVar_avHalfScreenSize);
            mpProgram->GetVariableAsId("afBlurStartDist", kVar_afBlurStartDist);
        }
    }

    iPostEffect* cPostEffectType_RadialBlur::CreatePostEffect(iPostEffectParams* apParams)
    {
        (void)apParams;
        // The effect reads its program from this type at each draw, so the type must not be
        // destroyed first.
        return new cPostEffect_RadialBlur(mpGraphics, mpResources, this);
    }

    iTexture* cPostEffect_RadialBlur::RenderEffect(iTexture* apInputTexture,
                                                   iFrameBuffer* apOutputFrameBuffer)
    {
        mpCurrentComposite->SetFlatProjection(cVector2f(1, 1), -100, 100);
        mpCurrentComposite->SetBlendMode(eMaterialBlendMode_None);
        mpCurrentComposite->SetChannelMode(eMaterialChannelMode_RGBA);
        // Unbinds textures left over from earlier passes, starting at unit 1.
        mpCurrentComposite->SetTextureRange(nullptr, 1, 7);

        // Read before the frame buffer changes.
        const cVector2f vTargetSize((float)mpCurrentComposite->GetCurrentRenderTargetSize().x,
                                    (float)mpCurrentComposite->GetCurrentRenderTargetSize().y);

        SetFinalFrameBuffer(apOutputFrameBuffer);
        iGpuProgram* pProgram = mpRadialBlurType->mpProgram;
        mpCurrentComposite->SetProgram(pProgram);
        if (pProgram != nullptr)
        {
            // The size is a fraction of the target width, which keeps the blur looking alike at
            // any resolution: 0.05 becomes 96 on a target 1920 wide and 64 on one 1280 wide.
            pProgram->SetFloat(kVar_afSize, vTargetSize.x * mParams.mfSize);
            // Unlike the size, this is passed on unscaled.
            pProgram->SetFloat(kVar_afBlurStartDist, mParams.mfBlurStartDist);
            // Half the target size, which is also its centre in pixels: 960 by 540 for a target of
            // 1920 by 1080.
            pProgram->SetVec2f(kVar_avHalfScreenSize, vTargetSize.x * 0.5f, vTargetSize.y * 0.5f);
            mpCurrentComposite->SetTexture(eRadialBlurUnit_Diffuse, apInputTexture);
            DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1), apInputTexture, true);
        }

        // Unbinds the program so that it does not stay active for whatever is drawn next.
        mpCurrentComposite->SetProgram(nullptr);
        mpCurrentComposite->SetBlendMode(eMaterialBlendMode_None);

        iFrameBufferAttachment* pAttachment =
            apOutputFrameBuffer != nullptr ? apOutputFrameBuffer->GetColorAttachment(0) : nullptr;
        // Null means there was no output buffer or no colour attachment. A missing program does
        // not show here, as the texture is returned even if no quad was drawn.
        return pAttachment != nullptr ? pAttachment->ToTexture() : nullptr;
    }
} // namespace vyr
