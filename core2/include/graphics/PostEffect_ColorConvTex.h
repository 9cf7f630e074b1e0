#pragma once
// The "ColorConvTex" post effect: colours converted through a 1D lookup texture, optionally
// faded against the unconverted image.
#include "graphics/PostEffect.h"

namespace vyr
{
    class iGpuProgram;

    class cPostEffectParams_ColorConvTex : public iPostEffectParams
    {
    public:
        cPostEffectParams_ColorConvTex() : iPostEffectParams("ColorConvTex") {}

        void CopyTo(iPostEffectParams* apDestParams) override;
        void LoadFrom(iPostEffectParams* apSrcParams) override;

        tString msTextureFile;
        float mfFadeAlpha = 1.0f;
    };

    class cPostEffectType_ColorConvTex : public iPostEffectType
    {
    public:
        cPostEffectType_ColorConvTex(cGraphics* apGraphics, cResources* apResources);

        iPostEffect* CreatePostEffect(iPostEffectParams* apParams) override;

        // 0: plain conversion, 1: faded; null when the program could not be built.
        iGpuProgram* mpProgram[2] = {nullptr, nullptr};
    };

    class cPostEffect_ColorConvTex : public iPostEffect
    {
    public:
        cPostEffect_ColorConvTex(cGraphics* apGraphics, cResources* apResources,
                                 iPostEffectType* apType);
        // Gives the table back to the texture manager, which must still exist: the engine
        // deletes graphics (and with it every effect) before resources.
        ~cPostEffect_ColorConvTex() override;

        iTexture* GetConversionTexture() const { return mpColorConvTex; }

    protected:
        void OnSetParams() override;
        iPostEffectParams* GetTypeSpecificParams() override { return &mParams; }
        iTexture* RenderEffect(iTexture* apInputTexture,
                               iFrameBuffer* apOutputFrameBuffer) override;

    private:
        cPostEffectType_ColorConvTex* mpColorConvType;
        iTexture* mpColorConvTex = nullptr;
        cPostEffectParams_ColorConvTex mParams;
    };
} // namespace vyr
