/*
 * The type holds the one program pointer that its effects reach through mpRadialBlurType, while
 * each effect owns its parameter set by value. The base class reads and fills that set through
 * GetTypeSpecificParams, and the base Render leads to RenderEffect for the drawing.
 */
#pragma once
// The "RadialBlur" post effect: blurs outward from the screen centre, beyond a start distance.
#include "graphics/PostEffect.h"

namespace vyr
{
    class iGpuProgram;

    class cPostEffectParams_RadialBlur : public iPostEffectParams
    {
    public:
        // SetParams takes a set only on an exact name match, so this string must stay equal to the
        // type's name.
        cPostEffectParams_RadialBlur() : iPostEffectParams("RadialBlur") {}

        void CopyTo(iPostEffectParams* apDestParams) override;
        void LoadFrom(iPostEffectParams* apSrcParams) override;

        // A fraction of the render-target width.
        float mfSize = 0.06f;
        float mfBlurStartDist = 0.0f;
    };

    class cPostEffectType_RadialBlur : public iPostEffectType
    {
    public:
        cPostEffectType_RadialBlur(cGraphics* apGraphics, cResources* apResources);

        iPostEffect* CreatePostEffect(iPostEffectParams* apParams) override;

        // Null when the program could not be built.
        iGpuProgram* mpProgram = nullptr;
    };

    class cPostEffect_RadialBlur : public iPostEffect
    {
    public:
        // The cast is unchecked, so apType must really be a cPostEffectType_RadialBlur.
        cPostEffect_RadialBlur(cGraphics* apGraphics, cResources* apResources,
                               iPostEffectType* apType)
            : iPostEffect(apGraphics, apResources, apType),
              mpRadialBlurType(static_cast<cPostEffectType_RadialBlur*>(apType))
        {
        }

        // No field carries an image from one frame to the next, so there is nothing to forget.
        void Reset() override {}

    protected:
        // The set is two plain floats and names no resource, so a change needs nothing reloaded.
        void OnSetParams() override {}
        iPostEffectParams* GetTypeSpecificParams() override { return &mParams; }
        iTexture* RenderEffect(iTexture* apInputTexture,
                               iFrameBuffer* apOutputFrameBuffer) override;

    private:
        cPostEffectType_RadialBlur* mpRadialBlurType;
        cPostEffectParams_RadialBlur mParams;
    };
} // namespace vyr
