#pragma once
// The "Bloom" post effect: its type, its effect and its parameter set. The effect passes its
// input on, and the set carries only its name.
#include "graphics/PostEffect.h"

namespace vyr
{
    class cPostEffectParams_Bloom : public iPostEffectParams
    {
    public:
        cPostEffectParams_Bloom() : iPostEffectParams("Bloom") {}

        void CopyTo(iPostEffectParams* apDestParams) override;
        void LoadFrom(iPostEffectParams* apSrcParams) override;
    };

    class cPostEffectType_Bloom : public iPostEffectType
    {
    public:
        cPostEffectType_Bloom(cGraphics* apGraphics, cResources* apResources)
            : iPostEffectType("Bloom", apGraphics, apResources)
        {
        }

        iPostEffect* CreatePostEffect(iPostEffectParams* apParams) override;
    };

    class cPostEffect_Bloom : public iPostEffect
    {
    public:
        cPostEffect_Bloom(cGraphics* apGraphics, cResources* apResources, iPostEffectType* apType)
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
        cPostEffectParams_Bloom mParams;
    };
} // namespace vyr
