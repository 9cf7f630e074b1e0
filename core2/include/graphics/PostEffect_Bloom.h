#pragma once
// The "Bloom" post effect: a quarter-size copy of the image is blurred in separable passes
// and added back, weighted by its intensity.
#include "graphics/PostEffect.h"

namespace vyr
{
    class iGpuProgram;

    class cPostEffectParams_Bloom : public iPostEffectParams
    {
    public:
        cPostEffectParams_Bloom() : iPostEffectParams("Bloom") {}

        void CopyTo(iPostEffectParams* apDestParams) override;
        void LoadFrom(iPostEffectParams* apSrcParams) override;

        cVector3f mvRgbToIntensity = cVector3f(0.3f, 0.58f, 0.12f);
        float mfBlurSize = 1.0f;
        int mlBlurIterations = 2;
    };

    class cPostEffectType_Bloom : public iPostEffectType
    {
    public:
        cPostEffectType_Bloom(cGraphics* apGraphics, cResources* apResources);

        iPostEffect* CreatePostEffect(iPostEffectParams* apParams) override;

        // Rebuilds the add program, fetching the unscaled input's texels unfiltered or reading
        // them through the texture's filter; false when fetches are asked for and the device
        // has none, or the program did not build.
        bool BuildAddProgram(bool abTexelFetch);
        bool CanFetchTexels() const { return mbCanFetchTexels; }
        bool AddFetchesTexels() const { return mbAddFetchesTexels; }

        // 0: blur, first direction; 1: blur, second direction; 2: add; 3: two passes in the
        // second direction as one, away from the edges; 4: the same at the edges; 5: the
        // first direction over an input four times the size at a step of one; 6: that pass
        // and the next one in the first direction as one, away from the edges; 7: the same at
        // the edges. Null when not built.
        iGpuProgram* mpProgram[8] = {nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr};

    private:
        bool mbCanFetchTexels = false;
        bool mbAddFetchesTexels = false;
    };

    class cPostEffect_Bloom : public iPostEffect
    {
    public:
        cPostEffect_Bloom(cGraphics* apGraphics, cResources* apResources, iPostEffectType* apType);
        ~cPostEffect_Bloom() override;

    protected:
        void OnSetParams() override {}
        iPostEffectParams* GetTypeSpecificParams() override { return &mParams; }
        iTexture* RenderEffect(iTexture* apInputTexture,
                               iFrameBuffer* apOutputFrameBuffer) override;

    private:
        void RenderBlurPass(int alProgram, iTexture* apSource, iFrameBuffer* apTarget);
        bool BlurReadsTexelCentres();
        bool ViewCoversWholeTexture(iTexture* apTexture);
        bool CanJoinLastHorizontalPasses();
        int FirstPassProgram(iTexture* apInputTexture);
        bool CanJoinFirstVerticalPasses(iTexture* apInputTexture, int alPairs);
        void RenderJoinedFirstVerticalPasses(iTexture* apInputTexture, iFrameBuffer* apTarget);
        void RenderJoinedBlur(iTexture* apInputTexture, int alPairs);

        cPostEffectType_Bloom* mpBloomType;
        // Bilinear, shared with other quarter-size users: [1] ends every blur and is read
        // scaled up by the add pass.
        iFrameBuffer* mpBlurBuffer[2] = {nullptr, nullptr};
        iTexture* mpBlurTexture[2] = {nullptr, nullptr};
        // The bloom's own, point-sampled: the passes between the first and the last read
        // only texel centres, where a point sample equals the bilinear one at a fraction of
        // its cost on a software rasterizer.
        iFrameBuffer* mpPointBuffer[2] = {nullptr, nullptr};
        iTexture* mpPointTexture[2] = {nullptr, nullptr};
        cPostEffectParams_Bloom mParams;
    };
} // namespace vyr
