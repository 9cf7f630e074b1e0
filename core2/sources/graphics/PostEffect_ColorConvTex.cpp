/*
 * Draws the input image through a shader together with a one-dimensional conversion texture, with
 * an optional fade. The type object builds two variants of one fragment shader, and each effect
 * picks between them at draw time by its fade value. Settings are copied between parameter objects
 * of the same class; when an effect receives them it loads its conversion texture through the
 * texture manager and gives it back there on destruction. Rendering binds that texture beside the
 * input, fills the output frame buffer with one quad and returns the buffer's colour texture.
 */
#include "graphics/PostEffect_ColorConvTex.h"

#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/ShaderTextureUnits.h"
#include "graphics/Texture.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "system/PreprocessParser.h"

namespace vyr
{
    namespace
    {
        // The constructor registers the shader variable under this id and RenderEffect sets it by
        // the same id, so both must use this constant.
        constexpr int kVar_afFadeAlpha = 0;
    }

    void cPostEffectParams_ColorConvTex::CopyTo(iPostEffectParams* apDestParams)
    {
        // The name alone does not prove the class.
        cPostEffectParams_ColorConvTex* pDest =
            dynamic_cast<cPostEffectParams_ColorConvTex*>(apDestParams);
        // A null argument or parameters of another effect end here, and the destination keeps the
        // values it had.
        if (pDest == nullptr)
            return;
        pDest->msName = msName;
        pDest->msTextureFile = msTextureFile;
        pDest->mfFadeAlpha = mfFadeAlpha;
    }

    void cPostEffectParams_ColorConvTex::LoadFrom(iPostEffectParams* apSrcParams)
    {
        cPostEffectParams_ColorConvTex* pSrc =
            dynamic_cast<cPostEffectParams_ColorConvTex*>(apSrcParams);
        if (pSrc == nullptr)
            return;
        msName = pSrc->msName;
        msTextureFile = pSrc->msTextureFile;
        mfFadeAlpha = pSrc->mfFadeAlpha;
    }

    cPostEffectType_ColorConvTex::cPostEffectType_ColorConvTex(cGraphics* apGraphics,
                                                               cResources* apResources)
        : iPostEffectType("ColorConvTex", apGraphics, apResources)
    {
        if (mpGraphics == nullptr)
            return;
        cParserVarContainer vars;
        vars.Add("UseUv", "");
        mpProgram[0] = mpGraphics->CreateGpuProgramFromShaders(
            "ColorConvTex", "deferred_base_vtx.glsl", "posteffect_color_conv_tex_frag.glsl", &vars);
        // The container still holds UseUv, so the second program is built with both defines.
        // Adding this one before the first build would put the fade into both variants.
        vars.Add("UseFadeAlpha", "");
        mpProgram[1] =
            mpGraphics->CreateGpuProgramFromShaders("ColorConvTexFade", "deferred_base_vtx.glsl",
                                                    "posteffect_color_conv_tex_frag.glsl", &vars);
        // Only this variant is compiled with the fade define, so only it gets the variable id.
        if (mpProgram[1] != nullptr)
            mpProgram[1]->GetVariableAsId("afFadeAlpha", kVar_afFadeAlpha);
    }

    iPostEffect* cPostEffectType_ColorConvTex::CreatePostEffect(iPostEffectParams* apParams)
    {
        (void)apParams;
        // The new effect keeps a pointer to this type and reads its programs whenever it draws, so
        // the type has to outlive it.
        return new cPostEffect_ColorConvTex(mpGraphics, mpResources, this);
    }

    cPostEffect_ColorConvTex::cPostEffect_ColorConvTex(cGraphics* apGraphics,
                                                       cResources* apResources,
                                                       iPostEffectType* apType)
        : iPostEffect(apGraphics, apResources, apType),
          mpColorConvType(static_cast<cPostEffectType_ColorConvTex*>(apType))
    {
    }

    cPostEffect_ColorConvTex::~cPostEffect_ColorConvTex()
    {
        // The texture came from the texture manager, so it goes back there instead of being
        // deleted directly.
        if (mpColorConvTex != nullptr && mpResources != nullptr)
            mpResources->GetTextureManager()->Destroy(mpColorConvTex);
    }

    void cPostEffect_ColorConvTex::OnSetParams()
    {
        // An empty file name leaves the texture loaded earlier in place.
        if (mParams.msTextureFile.empty() || mpResources == nullptr)
            return;
        if (mpColorConvTex != nullptr)
            mpResources->GetTextureManager()->Destroy(mpColorConvTex);
        // A file that cannot be loaded is reported by the manager; the effect then converts
        // through no texture.
        mpColorConvTex = mpResources->GetTextureManager()->Create1D(mParams.msTextureFile, false);
        // Clamping keeps lookups at the ends of the table on its edge texels; with a repeating
        // wrap, filtering could mix the first entry with the last.
        if (mpColorConvTex != nullptr)
            mpColorConvTex->SetWrapSTR(eTextureWrap_ClampToEdge);
    }

    iTexture* cPostEffect_ColorConvTex::RenderEffect(iTexture* apInputTexture,
                                                     iFrameBuffer* apOutputFrameBuffer)
    {
        mpCurrentComposite->SetFlatProjection(cVector2f(1, 1), -100, 100);
        mpCurrentComposite->SetBlendMode(eMaterialBlendMode_None);
        mpCurrentComposite->SetChannelMode(eMaterialChannelMode_RGBA);

        SetFinalFrameBuffer(apOutputFrameBuffer);

        mpCurrentComposite->SetTexture(eColorConvTexUnit_Diffuse, apInputTexture);
        mpCurrentComposite->SetTexture(eColorConvTexUnit_Conv, mpColorConvTex);

        iGpuProgram* pProgram = nullptr;
        // A fade of 1 or more needs no fade code and takes program 0. A value of 0.4 takes program
        // 1 and is passed on as 0.4, while -0.2 takes program 1 and is raised to 0.
        if (mParams.mfFadeAlpha >= 1.0f)
        {
            pProgram = mpColorConvType->mpProgram[0];
            mpCurrentComposite->SetProgram(pProgram);
        }
        else
        {
            pProgram = mpColorConvType->mpProgram[1];
            mpCurrentComposite->SetProgram(pProgram);
            if (pProgram != nullptr)
                pProgram->SetFloat(kVar_afFadeAlpha,
                                   mParams.mfFadeAlpha < 0.0f ? 0.0f : mParams.mfFadeAlpha);
        }

        // Without its program the effect draws nothing: a fixed-function quad would show
        // the input unconverted as if it were the result.
        if (pProgram != nullptr)
            DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1), apInputTexture, true);

        // Without an output buffer, or without a colour attachment in it, the caller gets null.
        iFrameBufferAttachment* pAttachment =
            apOutputFrameBuffer != nullptr ? apOutputFrameBuffer->GetColorAttachment(0) : nullptr;
        return pAttachment != nullptr ? pAttachment->ToTexture() : nullptr;
    }
} // namespace vyr
