// Bloom: a small bright spot spreads into its dark neighbours; far from it nothing changes.
// The blur runs as many pass pairs as asked for, at least one.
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

        void RenderOnce(const cPostEffectParams_Bloom& aParams, iTexture* apInput)
        {
            cPostEffectParams_Bloom params = aParams;
            iPostEffect* pBloom = mpGraphics->CreatePostEffect(&params);
            ASSERT_NE(pBloom, nullptr);
            cPostEffectComposite* pComposite = mpGraphics->CreatePostEffectComposite();
            pComposite->AddPostEffect(pBloom, 1);
            cRenderTarget target;
            pComposite->Render(1.0f / 60.0f, nullptr, apInput, &target);
        }

        cPostEffectType_Bloom* mpType = nullptr;
    };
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
