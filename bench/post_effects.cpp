// The post-effect chain at 640x480: no post effect (the viewport's image copied to the screen
// by one quad, as the chain's final copy does), each kind alone, and the full chain of bloom,
// colour conversion, image trail and radial blur. Each frame waits for the device, so the time
// includes the drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_Bloom.h"
#include "graphics/PostEffect_ColorConvTex.h"
#include "graphics/PostEffect_ImageTrail.h"
#include "graphics/PostEffect_RadialBlur.h"
#include "graphics/Texture.h"
#include "support/BenchFolder.h"
#include "support/BenchScene.h"
#include "system/String.h"

namespace
{
    using namespace vyr;

    constexpr int kW = vyrbench::kBenchWidth;
    constexpr int kH = vyrbench::kBenchHeight;

    // Carries no values, so both copy directions are empty; it exists because an effect has to
    // hand out a params object of its own kind.
    class cCopyParams : public iPostEffectParams
    {
    public:
        cCopyParams() : iPostEffectParams("Copy") {}
        void CopyTo(iPostEffectParams*) override {}
        void LoadFrom(iPostEffectParams*) override {}
    };

    // Hands its input back untouched: the composite then copies it to the target.
    class cCopyEffect : public iPostEffect
    {
    public:
        using iPostEffect::iPostEffect;

    protected:
        void OnSetParams() override {}
        iPostEffectParams* GetTypeSpecificParams() override { return &mParams; }
        iTexture* RenderEffect(iTexture* apInput, iFrameBuffer*) override { return apInput; }

    private:
        cCopyParams mParams;
    };

    // The order is relied on three times: kChainNames is indexed by these values, the benchmark's
    // argument is one of them, and each single-effect value is one more than that effect's index
    // in mpEffects.
    enum eChain
    {
        eChain_None,
        eChain_Bloom,
        eChain_ColorConv,
        eChain_ImageTrail,
        eChain_RadialBlur,
        eChain_All,
        eChain_LastEnum
    };
    const char* const kChainNames[eChain_LastEnum] = {
        "no post effect", "bloom", "colour conversion", "image trail", "radial blur", "full chain"};

    class cPostEffectBench : public vyrbench::cBenchGraphicsModules
    {
    public:
        // Builds everything the cases share and gives up with false at the first failure. The
        // steps depend on each other: the table file precedes the effect that loads it, the types
        // precede the effects, and the effects precede the composites that point at them.
        bool Setup()
        {
            vyrbench::LogToBenchFolder("post_effects.log");
            if (!OpenGraphics({"/core/shaders"}))
                return false;

            // An inverting conversion table.
            std::string sRgb;
            // Texel i gets three equal bytes of 255 - i: texel 0 is white, texel 255 black, 768
            // bytes in all.
            for (int i = 0; i < 256; ++i)
                sRgb.append(3, static_cast<char>(255 - i));
            const std::string& sDir = vyrbench::BenchFolder().Path();
            if (!vyrtest::WriteBottomUpTga(sDir + "/bench_conv.tga", 256, 1, sRgb))
                return false;
            // The colour conversion params below give only a bare file name, so the folder has to
            // be searchable before that effect is created.
            mpResources->AddResourceDir(cString::To16Char(sDir));

            // A gradient with a bright block, so that bloom has something to spread.
            std::vector<unsigned char> vData(static_cast<size_t>(kW * kH * 4));
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                {
                    unsigned char* p = &vData[static_cast<size_t>((y * kW + x) * 4)];
                    // Both bounds are exclusive, so the block covers x 281 to 359 and y 201 to
                    // 279, 79 pixels each way.
                    const bool bBright = x > 280 && x < 360 && y > 200 && y < 280;
                    // Integer division keeps the ramp within a byte: at width 640 the last column
                    // gives 639 * 255 / 640 = 254.
                    p[0] = bBright ? 255 : static_cast<unsigned char>(x * 255 / kW);
                    p[1] = bBright ? 255 : static_cast<unsigned char>(y * 255 / kH);
                    p[2] = bBright ? 255 : 64;
                    p[3] = 255;
                }
            mpInput = mpGraphics->CreateTexture("Input", eTextureType_Rect, eTextureUsage_Normal);
            if (!mpInput->CreateFromRawData(cVector3l(kW, kH, 0), ePixelFormat_RGBA, vData.data()))
                return false;

            for (iPostEffectType* pType : std::vector<iPostEffectType*>{
                     new cPostEffectType_Bloom(mpGraphics.get(), mpResources.get()),
                     new cPostEffectType_ColorConvTex(mpGraphics.get(), mpResources.get()),
                     new cPostEffectType_ImageTrail(mpGraphics.get(), mpResources.get()),
                     new cPostEffectType_RadialBlur(mpGraphics.get(), mpResources.get())})
                mpGraphics->AddPostEffectType(pType);

            cPostEffectParams_Bloom bloom;
            cPostEffectParams_ColorConvTex colorConv;
            colorConv.msTextureFile = "bench_conv.tga";
            colorConv.mfFadeAlpha = 0.5f;
            cPostEffectParams_ImageTrail trail;
            cPostEffectParams_RadialBlur radial;
            // Same order as eChain from bloom on; index 1 must stay the colour conversion, since
            // the cast below relies on it.
            iPostEffectParams* vParams[4] = {&bloom, &colorConv, &trail, &radial};
            for (int i = 0; i < 4; ++i)
            {
                mpEffects[i] = mpGraphics->CreatePostEffect(vParams[i]);
                if (mpEffects[i] == nullptr)
                    return false;
            }
            // A created effect does not prove that its table loaded, so the texture is checked
            // too; otherwise the case could time an effect without its conversion.
            if (static_cast<cPostEffect_ColorConvTex*>(mpEffects[1])->GetConversionTexture() ==
                nullptr)
                return false;
            // Made directly, as no effect type is registered for it; this class therefore owns it.
            mpCopy = std::make_unique<cCopyEffect>(mpGraphics.get(), mpResources.get(), nullptr);

            // One composite per case, the chain in the order the effects are listed.
            for (int lChain = 0; lChain < eChain_LastEnum; ++lChain)
            {
                mpComposites[lChain] = mpGraphics->CreatePostEffectComposite();
                if (lChain == eChain_None)
                    mpComposites[lChain]->AddPostEffect(mpCopy.get(), 1);
                else if (lChain == eChain_All)
                    for (int i = 0; i < 4; ++i)
                        mpComposites[lChain]->AddPostEffect(mpEffects[i], 100 - i * 10);
                else
                    mpComposites[lChain]->AddPostEffect(mpEffects[lChain - 1], 1);
            }
            return true;
        }

        ~cPostEffectBench()
        {
            // The engine's order: graphics, with the effects and composites, before resources.
            mpGraphics.reset();
            // The "no post effect" composite holds a bare pointer to this, so it goes after the
            // graphics. Left to the implicit destruction, it would go first, as a derived class's
            // members die before those of its base.
            mpCopy.reset();
            mpResources.reset();
        }

        // Needs a successful Setup and an index below eChain_LastEnum; neither is checked here.
        // The fixed time step gives every frame the same elapsed time.
        void Frame(int alChain)
        {
            mpComposites[alChain]->Render(1.0f / 60.0f, nullptr, mpInput, &mTarget);
            mpGraphics->GetLowLevel()->WaitAndFinishRendering();
        }

    private:
        iTexture* mpInput = nullptr;
        // Not deleted here: the effects, like the composites below, go with mpGraphics.
        iPostEffect* mpEffects[4] = {};
        std::unique_ptr<cCopyEffect> mpCopy;
        cPostEffectComposite* mpComposites[eChain_LastEnum] = {};
        cRenderTarget mTarget;
    };

    cPostEffectBench* Bench()
    {
        return vyrbench::SharedBenchScene<cPostEffectBench>();
    }

    void BM_PostEffects(benchmark::State& aState)
    {
        cPostEffectBench* pBench = Bench();
        // Null also covers a failed Setup, so each case reports an error instead of drawing with
        // half-built composites.
        if (pBench == nullptr)
        {
            aState.SkipWithError("no GL device or the effects did not load");
            return;
        }
        const int lChain = static_cast<int>(aState.range(0));
        // One frame outside the timing, so that work done only on a chain's first draw stays out
        // of the result.
        pBench->Frame(lChain);
        for (auto _ : aState)
            pBench->Frame(lChain);
        aState.SetLabel(kChainNames[lChain]);
    }
    // DenseRange includes both ends, hence the - 1: arguments 0 to 5, one run per chain.
    BENCHMARK(BM_PostEffects)->DenseRange(0, eChain_LastEnum - 1)->Unit(benchmark::kMillisecond);
} // namespace
