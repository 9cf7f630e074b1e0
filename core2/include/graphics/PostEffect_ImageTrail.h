#pragma once
// The "ImageTrail" post effect: its type, its effect and its parameter set. The effect runs no
// program, and the set carries only its name.
#include "graphics/PostEffect.h"

namespace vyr
{
    class cPostEffectParams_ImageTrail : public iPostEffectParams
    {
    public:
        cPostEffectParams_ImageTrail() : iPostEffectParams("ImageTrail") {}

        void CopyTo(iPostEffectParams* apDestParams) override;
        void LoadFrom(iPostEffectParams* apSrcParams) override;
    };

    class cPostEffectType_ImageTrail : public iPostEffectType
    {
    public:
        cPostEffectType_ImageTrail(cGraphics* apGraphics, cResources* apResources)
            : iPostEffectType("ImageTrail", apGraphics, apResources)
        {
        }

        iPostEffect* CreatePostEffect(iPostEffectParams* apParams) override;
    };

    class cPostEffect_ImageTrail : public iPostEffect
    {
    public:
        cPostEffect_ImageTrail(cGraphics* apGraphics, cResources* apResources,
                               iPostEffectType* apType)
            : iPostEffect(apGraphics, apResources, apType)
        {
        }

    protected:
        iPostEffectParams* GetTypeSpecificParams() override { return &mParams; }

    private:
        cPostEffectParams_ImageTrail mParams;
    };
} // namespace vyr
