// Bloom: a small bright spot spreads into its dark neighbours; far from it nothing changes.
// The blur runs as many pass pairs as asked for, at least one. The whole picture matches the
// effect worked out texel by texel with bilinear reads, whatever sampling the passes use, and
// whether the add pass fetches the input's texels or reads them through its filter.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PostEffectTestFixture.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_Bloom.h"

using namespace vyr;
using vyrtest::GLTestContext;

namespace
{
    class PostEffectBloomTest : public vyrtest::PostEffectTest
    {
    protected:
        void SetUp() override
        {
            vyrtest::PostEffectTest::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            mpType = AddType<cPostEffectType_Bloom>();
        }

        // Black with a white 8x8 spot at the centre.
        iTexture* Spot()
        {
            std::vector<unsigned char> vData(static_cast<size_t>(kW * kH * 4), 0);
            for (int y = 236; y < 244; ++y)
                for (int x = 316; x < 324; ++x)
                {
                    unsigned char* p = &vData[static_cast<size_t>((y * kW + x) * 4)];
                    p[0] = p[1] = p[2] = 255;
                }
            for (size_t i = 3; i < vData.size(); i += 4)
                vData[i] = 255;
            return MakeTexture("Spot", vData);
        }

        void RenderOnce(const cPostEffectParams_Bloom& aParams, iTexture* apInput,
                        const cRenderTarget& aTarget = cRenderTarget())
        {
            cPostEffectParams_Bloom params = aParams;
            iPostEffect* pBloom = mpGraphics->CreatePostEffect(&params);
            ASSERT_NE(pBloom, nullptr);
            cPostEffectComposite* pComposite = mpGraphics->CreatePostEffectComposite();
            pComposite->AddPostEffect(pBloom, 1);
            cRenderTarget target = aTarget;
            pComposite->Render(1.0f / 60.0f, nullptr, apInput, &target);
        }

        // Stripes of strong contrast under seeded noise, with each channel as a plane.
        iTexture* Stripes(std::vector<std::vector<double>>* apPlanes = nullptr)
        {
            std::mt19937 rng(67);
            std::uniform_int_distribution<int> noise(-20, 20);
            std::vector<unsigned char> vData(static_cast<size_t>(kW * kH * 4));
            if (apPlanes != nullptr)
                apPlanes->assign(3, std::vector<double>(static_cast<size_t>(kW * kH)));
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                {
                    const size_t i = static_cast<size_t>(y * kW + x);
                    const int lBase[3] = {(x / 40) % 2 ? 225 : 25, (y / 24) % 2 ? 200 : 30,
                                          ((x + y) / 56) % 2 ? 180 : 40};
                    for (int c = 0; c < 3; ++c)
                    {
                        const int v = std::clamp(lBase[c] + noise(rng), 0, 255);
                        vData[i * 4 + c] = static_cast<unsigned char>(v);
                        if (apPlanes != nullptr)
                            (*apPlanes)[static_cast<size_t>(c)][i] = v;
                    }
                    vData[i * 4 + 3] = 255;
                }
            return MakeTexture("Stripes", vData);
        }

        cPostEffectType_Bloom* mpType = nullptr;
    };

    constexpr int kQuarterW = GLTestContext::kWidth / 4;
    constexpr int kQuarterH = GLTestContext::kHeight / 4;

    // One channel plane, in 0..255.
    struct cBloomPlane
    {
        int mlW, mlH;
        std::vector<double> mvV;
        double At(int x, int y) const
        {
            x = std::clamp(x, 0, mlW - 1);
            y = std::clamp(y, 0, mlH - 1);
            return mvV[static_cast<size_t>(y * mlW + x)];
        }
        // A bilinear read at texel coordinates (centres at .5), clamped to the edge.
        double Bilinear(double u, double v) const
        {
            const double fx = u - 0.5, fy = v - 0.5;
            const int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
            const double ax = fx - x, ay = fy - y;
            return (At(x, y) * (1 - ax) + At(x + 1, y) * ax) * (1 - ay) +
                   (At(x, y + 1) * (1 - ax) + At(x + 1, y + 1) * ax) * ay;
        }
    };

    const double kTapWeights[5] = {0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162};

    // One blur pass into a quarter-size plane: each output texel centre mapped onto the
    // source (scaled by afScale), nine taps afStep source texels apart, stored as 8 bits.
    cBloomPlane BlurPass(const cBloomPlane& aSrc, double afScale, double afStep, bool abHorizontal)
    {
        cBloomPlane out{kQuarterW, kQuarterH, std::vector<double>(kQuarterW * kQuarterH)};
        for (int y = 0; y < kQuarterH; ++y)
            for (int x = 0; x < kQuarterW; ++x)
            {
                const double u = (x + 0.5) * afScale, v = (y + 0.5) * afScale;
                double fSum = 0;
                for (int k = -4; k <= 4; ++k)
                {
                    const double d = k * afStep;
                    fSum += kTapWeights[std::abs(k)] *
                            (abHorizontal ? aSrc.Bilinear(u + d, v) : aSrc.Bilinear(u, v + d));
                }
                out.mvV[static_cast<size_t>(y * kQuarterW + x)] = std::round(fSum);
            }
        return out;
    }
} // namespace

TEST_F(PostEffectBloomTest, ABrightSpotSpreadsIntoItsNeighbours)
{
    for (iGpuProgram* pProgram : mpType->mpProgram)
        ASSERT_NE(pProgram, nullptr);
    cPostEffectParams_Bloom params;
    params.mvRgbToIntensity = cVector3f(1, 1, 1);
    RenderOnce(params, Spot());

    EXPECT_EQ(GLTestContext::ReadPixel(320, 240).r, 255);
    // Just outside the spot the blur shows; far away the image is untouched.
    const GLTestContext::Pixel near = GLTestContext::ReadPixel(330, 240);
    EXPECT_GT(near.r, 3) << near;
    EXPECT_EQ(GLTestContext::ReadPixel(100, 100), (GLTestContext::Pixel{0, 0, 0, 255}));
}

// Each pass pair binds both blur programs once; the add program is bound once at the end.
TEST_F(PostEffectBloomTest, TheBlurRunsTheAskedPassPairsAndAtLeastOne)
{
    iTexture* pInput = Spot();
    iGpuProgram* vReal[3] = {mpType->mpProgram[0], mpType->mpProgram[1], mpType->mpProgram[2]};
    struct
    {
        int mlAsked, mlPairs;
    } vCases[] = {{0, 1}, {1, 1}, {3, 3}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE("iterations " + std::to_string(c.mlAsked));
        vyrtest::RecordingProgram vPrograms[3];
        for (int i = 0; i < 3; ++i)
            mpType->mpProgram[i] = &vPrograms[i];
        cPostEffectParams_Bloom params;
        params.mlBlurIterations = c.mlAsked;
        params.mfBlurSize = 2.5f;
        RenderOnce(params, pInput);
        for (int i = 0; i < 3; ++i)
            mpType->mpProgram[i] = vReal[i];

        EXPECT_EQ(vPrograms[0].mlBinds, c.mlPairs);
        EXPECT_EQ(vPrograms[1].mlBinds, c.mlPairs);
        EXPECT_EQ(vPrograms[2].mlBinds, 1);
        EXPECT_EQ(vPrograms[0].mmapValues["2"], (std::vector<float>{2.5f}));
        EXPECT_EQ(vPrograms[1].mmapValues["2"], (std::vector<float>{2.5f}));
    }
}

// Stripes of strong contrast under seeded noise: a pass that point-samples where a read falls
// between texels (the first pass over the full-size image, a blur step that is not whole,
// the scaling up in the add pass) is off by far more than the rounding allows.
TEST_F(PostEffectBloomTest, ThePictureIsTheBilinearBlurOfAQuarterCopyAddedBack)
{
    std::vector<std::vector<double>> vPlanes;
    iTexture* pInput = Stripes(&vPlanes);
    cBloomPlane vIn[3];
    for (int c = 0; c < 3; ++c)
        vIn[c] = cBloomPlane{kW, kH, vPlanes[static_cast<size_t>(c)]};
    const cVector3f vRgbToIntensity(0.3f, 0.58f, 0.12f);

    struct
    {
        float mfBlurSize;
        int mlIterations;
        bool mbTexelFetch;
    } vCases[] = {{1.0f, 2, true}, {2.0f, 1, true},  {1.0f, 3, true},
                  {1.5f, 2, true}, {1.0f, 2, false}, {1.5f, 2, false}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE("blur size " + std::to_string(c.mfBlurSize) + ", iterations " +
                     std::to_string(c.mlIterations) +
                     (c.mbTexelFetch ? ", fetched" : ", filtered"));
        ASSERT_TRUE(mpType->BuildAddProgram(c.mbTexelFetch));
        cPostEffectParams_Bloom params;
        params.mvRgbToIntensity = vRgbToIntensity;
        params.mfBlurSize = c.mfBlurSize;
        params.mlBlurIterations = c.mlIterations;
        ClearScreen(cColor(0, 0, 0, 1));
        RenderOnce(params, pInput);
        const std::vector<GLTestContext::Pixel> vGot = vyrtest::ReadScreenPixels(0, 0, kW, kH);

        cBloomPlane vBlur[3];
        for (int ch = 0; ch < 3; ++ch)
        {
            cBloomPlane plane = BlurPass(vIn[ch], 4.0, c.mfBlurSize, false);
            plane = BlurPass(plane, 1.0, c.mfBlurSize, true);
            for (int lPair = 1; lPair < c.mlIterations; ++lPair)
            {
                plane = BlurPass(plane, 1.0, c.mfBlurSize, false);
                plane = BlurPass(plane, 1.0, c.mfBlurSize, true);
            }
            vBlur[ch] = plane;
        }

        int lWorst = 0, lWorstX = 0, lWorstY = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
            {
                double fBlur[3];
                for (int ch = 0; ch < 3; ++ch)
                    fBlur[ch] = vBlur[ch].Bilinear((x + 0.5) / 4.0, (y + 0.5) / 4.0) / 255.0;
                const double fIntensity = vRgbToIntensity.x * fBlur[0] +
                                          vRgbToIntensity.y * fBlur[1] +
                                          vRgbToIntensity.z * fBlur[2];
                // The input and the rows read back both start at the bottom row.
                const GLTestContext::Pixel& got = vGot[static_cast<size_t>(y * kW + x)];
                const unsigned char vGotRgb[3] = {got.r, got.g, got.b};
                for (int ch = 0; ch < 3; ++ch)
                {
                    const double fWant =
                        std::min(255.0, vIn[ch].At(x, y) + 255.0 * fBlur[ch] * fIntensity);
                    const int lDiff = std::abs(static_cast<int>(std::lround(fWant)) - vGotRgb[ch]);
                    if (lDiff > lWorst)
                    {
                        lWorst = lDiff;
                        lWorstX = x;
                        lWorstY = y;
                    }
                }
            }
        EXPECT_LE(lWorst, 3) << "worst at " << lWorstX << "," << lWorstY;
    }
}

// Where the device fetches single texels the add pass does so by default; the filtered read it
// falls back to draws the same picture, full screen and on a view off the origin.
TEST_F(PostEffectBloomTest, TheFetchedAndTheFilteredAddPassDrawTheSamePicture)
{
    ASSERT_TRUE(mpType->CanFetchTexels());
    EXPECT_TRUE(mpType->AddFetchesTexels());
    iTexture* pInput = Stripes();
    cRenderTarget rightHalf;
    rightHalf.mvPos = cVector2l(kW / 2, 0);
    rightHalf.mvSize = cVector2l(kW / 2, kH);
    const cRenderTarget vTargets[] = {cRenderTarget(), rightHalf};
    for (const cRenderTarget& target : vTargets)
    {
        SCOPED_TRACE("view at x " + std::to_string(target.mvPos.x));
        std::vector<GLTestContext::Pixel> vPictures[2];
        for (int i = 0; i < 2; ++i)
        {
            ASSERT_TRUE(mpType->BuildAddProgram(i == 0));
            EXPECT_EQ(mpType->AddFetchesTexels(), i == 0);
            ClearScreen(cColor(0, 0, 0, 1));
            RenderOnce(cPostEffectParams_Bloom(), pInput, target);
            vPictures[i] = vyrtest::ReadScreenPixels(0, 0, kW, kH);
        }
        size_t lDiffering = 0;
        for (size_t i = 0; i < vPictures[0].size(); ++i)
        {
            if (!(vPictures[0][i] == vPictures[1][i]))
                ++lDiffering;
        }
        EXPECT_EQ(lDiffering, 0u);
        // The bloom drew something: the picture is not the cleared screen.
        EXPECT_NE(vPictures[0][static_cast<size_t>(kH / 2 * kW + kW * 3 / 4)],
                  (GLTestContext::Pixel{0, 0, 0, 255}));
    }
}

// With whole-texel taps over the whole texture the last two horizontal passes run as one, the
// edge columns reading the first pass's result clamped as its buffer would; at a step of one
// over an input four times the buffers' size the first pass reads shared rows once, and with
// two pass pairs it runs as one with the vertical pass after it, the edge rows reading its
// rows clamped. Each draws the picture the passes without it draw, to the rounding of a
// buffer left out, at the edges too.
TEST_F(PostEffectBloomTest, TheShortcutPassesDrawWhatThePlainPassesDraw)
{
    for (int i : {3, 4, 5, 6, 7})
        ASSERT_NE(mpType->mpProgram[i], nullptr) << i;
    iTexture* pInput = Stripes();
    struct
    {
        int mlProgram;
        float mfBlurSize;
        int mlIterations;
    } vCases[] = {{3, 1.0f, 2}, {3, 2.0f, 2}, {3, 1.0f, 3}, {5, 1.0f, 1},
                  {5, 1.0f, 2}, {5, 1.0f, 3}, {6, 1.0f, 2}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE("without program " + std::to_string(c.mlProgram) + ", blur size " +
                     std::to_string(c.mfBlurSize) + ", iterations " +
                     std::to_string(c.mlIterations));
        cPostEffectParams_Bloom params;
        params.mfBlurSize = c.mfBlurSize;
        params.mlBlurIterations = c.mlIterations;
        std::vector<GLTestContext::Pixel> vPictures[2];
        iGpuProgram* pShortcut = mpType->mpProgram[c.mlProgram];
        for (int i = 0; i < 2; ++i)
        {
            // Without the shortcut's program the plain passes run.
            mpType->mpProgram[c.mlProgram] = i == 0 ? pShortcut : nullptr;
            ClearScreen(cColor(0, 0, 0, 1));
            RenderOnce(params, pInput);
            vPictures[i] = vyrtest::ReadScreenPixels(0, 0, kW, kH);
        }
        mpType->mpProgram[c.mlProgram] = pShortcut;
        // A buffer left out rounded the blur to 8 bits; the sum weighted by the intensity can
        // move that by up to two steps, seldom.
        int lWorst = 0, lWorstX = 0, lWorstY = 0;
        double fSum = 0;
        for (size_t i = 0; i < vPictures[0].size(); ++i)
        {
            const GLTestContext::Pixel& a = vPictures[0][i];
            const GLTestContext::Pixel& b = vPictures[1][i];
            const int lDiff =
                std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            fSum += lDiff;
            if (lDiff > lWorst)
            {
                lWorst = lDiff;
                lWorstX = static_cast<int>(i % kW);
                lWorstY = static_cast<int>(i / kW);
            }
        }
        EXPECT_LE(lWorst, 2) << "worst at " << lWorstX << "," << lWorstY;
        EXPECT_LT(fSum / static_cast<double>(vPictures[0].size()), 0.25);
    }
}
