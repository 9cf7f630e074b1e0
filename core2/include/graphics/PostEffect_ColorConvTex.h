#pragma once
// The "ColorConvTex" post effect: its type, its effect and its parameter set. The effect runs no
// program, and the set carries only its name.
#include "graphics/PostEffect.h"

namespace vyr
{
    class cPostEffectParams_ColorConvTex : public iPostEffectParams
    {
    public:
        cPostEffectParams_ColorConvTex() : iPostEffectParams("ColorConvTex") {}

        void CopyTo(iPostEffectParams* apDestParams) override;
        void LoadFrom(iPostEffectParams* apSrcParams) override;
    };

    class cPostEffectType_ColorConvTex : public iPostEffectType
    {
    public:
        cPostEffectType_ColorConvTex(cGraphics* apGraphics, cResources* apResources)
            : iPostEffectType("ColorConvTex", apGraphics, apResources)
        {
        }

        iPostEffect* CreatePostEffect(iPostEffectParams* apParams) override;
    };

    class cPostEffect_ColorConvTex : public iPostEffect
    {
    public:
        cPostEffect_ColorConvTex(cGraphics* apGraphics, cResources* apResources,
                                 iPostEffectType* apType)
            : iPostEffect(apGraphics, apResources, apType)
        {
        }

    protected:
        iPostEffectParams* GetTypeSpecificParams() override { return &mParams; }

    private:
        cPostEffectParams_ColorConvTex mParams;
    };
} // namespace vyr
