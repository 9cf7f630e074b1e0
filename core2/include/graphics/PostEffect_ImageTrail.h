#pragma once
// The "ImageTrail" post effect: each frame is blended into a persistent screen-size texture,
// leaving trails behind moving images.
#include "graphics/PostEffect.h"

namespace vyr
{
    class iGpuProgram;

    class cPostEffectParams_ImageTrail : public iPostEffectParams
    {
    public:
        cPostEffectParams_ImageTrail() : iPostEffectParams("ImageTrail") {}

        void CopyTo(iPostEffectParams* apDestParams) override;
        void LoadFrom(iPostEffectParams* apSrcParams) override;

        float mfAmount = 0.3f;
    };

    class cPostEffectType_ImageTrail : public iPostEffectType
    {
    public:
        cPostEffectType_ImageTrail(cGraphics* apGraphics, cResources* apResources);

        iPostEffect* CreatePostEffect(iPostEffectParams* apParams) override;

        // Null when the program could not be built.
        iGpuProgram* mpProgram = nullptr;
    };

    class cPostEffect_ImageTrail : public iPostEffect
    {
    public:
        cPostEffect_ImageTrail(cGraphics* apGraphics, cResources* apResources,
                               iPostEffectType* apType);

        // The next frame starts the trail afresh.
        void Reset() override { mbClearFrameBuffer = true; }

        // How much of a new frame covers the trail; 1 on the first frame of a trail. Never
        // zero or NaN, whatever the frame time and amount.
        static float TrailAlpha(float afAmount, float afFrameTime);

        iTexture* GetTrailTexture() const { return mpAccumTexture; }

    protected:
        void OnSetActive(bool abX) override;
        void OnSetParams() override {}
        iPostEffectParams* GetTypeSpecificParams() override { return &mParams; }
        iTexture* RenderEffect(iTexture* apInputTexture,
                               iFrameBuffer* apOutputFrameBuffer) override;

    private:
        cPostEffectType_ImageTrail* mpImageTrailType;
        iTexture* mpAccumTexture = nullptr;
        iFrameBuffer* mpAccumBuffer = nullptr;
        bool mbClearFrameBuffer = true;
        cPostEffectParams_ImageTrail mParams;
    };
} // namespace vyr
