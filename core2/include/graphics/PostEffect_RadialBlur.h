#pragma once
// The "RadialBlur" post effect: its type, its effect and its parameter set. The effect passes its
// input on, and the set carries only its name.
#include "graphics/PostEffect.h"

namespace vyr
{
    class cPostEffectParams_RadialBlur : public iPostEffectParams
    {
    public:
        cPostEffectParams_RadialBlur() : iPostEffectParams("RadialBlur") {}

        void CopyTo(iPostEffectParams* apDestParams) override;
        void LoadFrom(iPostEffectParams* apSrcParams) override;
    };

    class cPostEffectType_RadialBlur : public iPostEffectType
    {
    public:
        cPostEffectType_RadialBlur(cGraphics* apGraphics, cResources* apResources)
            : iPostEffectType("RadialBlur", apGraphics, apResources)
        {
        }

        iPostEffect* CreatePostEffect(iPostEffectParams* apParams) override;
    };

    class cPostEffect_RadialBlur : public iPostEffect
    {
    public:
        cPostEffect_RadialBlur(cGraphics* apGraphics, cResources* apResources,
                               iPostEffectType* apType)
            : iPostEffect(apGraphics, apResources, apType)
        {
        }

    protected:
        void OnSetParams() override {}
        iPostEffectParams* GetTypeSpecificParams() override { return &mParams; }
        // Passes the input on; the composite copies it when this effect is the last.
        iTexture* RenderEffect(iTexture* apInputTexture, iFrameBuffer* apOutputFrameBuffer) override
        {
            (void)apOutputFrameBuffer;
            return apInputTexture;
        }

    private:
        cPostEffectParams_RadialBlur mParams;
    };
} // namespace vyr
