// Bloom: a small bright spot spreads into its dark neighbours; far from it nothing changes.
#include <vector>

#include <gtest/gtest.h>

#include "EngineModules.h"
#include "GLTestContext.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_Bloom.h"
#include "graphics/Texture.h"
#include "resources/Resources.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::GLTestContext;

namespace
{
    class PostEffectBloomTest : public vyrtest::GLTest, public vyrtest::EngineModules
    {
    protected:
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(CreateEngineModules(mpDevice));
            ASSERT_TRUE(mpGraphics->Init(GLTestContext::kWidth, GLTestContext::kHeight, 32, 0, 0,
                                         eGpuProgramFormat_GLSL, "", cVector2l(-1, -1),
                                         mpResources.get(), 0));
            const std::string sContent = VYR_CONTENT_DIR;
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/shaders"));
            mpType = new cPostEffectType_Bloom(mpGraphics.get(), mpResources.get());
            mpGraphics->AddPostEffectType(mpType);
        }

        void TearDown() override
        {
            // The engine's order: graphics (with the programs it holds) before resources.
            mpGraphics.reset();
            mpResources.reset();
        }

        cPostEffectType_Bloom* mpType = nullptr;
    };
} // namespace

TEST_F(PostEffectBloomTest, ABrightSpotSpreadsIntoItsNeighbours)
{
    for (iGpuProgram* pProgram : mpType->mpProgram)
        ASSERT_NE(pProgram, nullptr);

    // Black with a white 8x8 spot at the centre.
    iTexture* pInput = mpGraphics->CreateTexture("Spot", eTextureType_Rect, eTextureUsage_Normal);
    std::vector<unsigned char> vData(GLTestContext::kWidth * GLTestContext::kHeight * 4, 0);
    for (int y = 236; y < 244; ++y)
        for (int x = 316; x < 324; ++x)
        {
            unsigned char* p = &vData[(y * GLTestContext::kWidth + x) * 4];
            p[0] = p[1] = p[2] = 255;
        }
    for (size_t i = 3; i < vData.size(); i += 4)
        vData[i] = 255;
    ASSERT_TRUE(
        pInput->CreateFromRawData(cVector3l(GLTestContext::kWidth, GLTestContext::kHeight, 0),
                                  ePixelFormat_RGBA, vData.data()));

    cPostEffectParams_Bloom params;
    params.mvRgbToIntensity = cVector3f(1, 1, 1);
    iPostEffect* pBloom = mpGraphics->CreatePostEffect(&params);
    ASSERT_NE(pBloom, nullptr);
    cPostEffectComposite* pComposite = mpGraphics->CreatePostEffectComposite();
    pComposite->AddPostEffect(pBloom, 1);
    cRenderTarget target;
    pComposite->Render(1.0f / 60.0f, nullptr, pInput, &target);

    EXPECT_EQ(GLTestContext::ReadPixel(320, 240).r, 255);
    // Just outside the spot the blur shows; far away the image is untouched.
    const GLTestContext::Pixel near = GLTestContext::ReadPixel(330, 240);
    EXPECT_GT(near.r, 3) << near;
    EXPECT_EQ(GLTestContext::ReadPixel(100, 100), (GLTestContext::Pixel{0, 0, 0, 255}));
}
