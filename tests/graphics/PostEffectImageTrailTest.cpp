// The image trail: the first frame of a trail is an exact copy, later frames blend in by an
// alpha that stays visible and finite for any frame time or amount.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "EngineModules.h"
#include "GLTestContext.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_ImageTrail.h"
#include "graphics/Texture.h"
#include "resources/Resources.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::GLTestContext;

TEST(PostEffectImageTrailAlpha, StaysVisibleAndFiniteForAnyFrameTimeAndAmount)
{
    struct Case
    {
        float mfAmount, mfFrameTime, mfLow, mfHigh;
    };
    const Case vCases[] = {
        {0.3f, 1.0f / 60.0f, 0.76f, 0.766f}, // the default at 60 frames a second
        {0.0f, 1.0f / 60.0f, 1.0f, 1.0f},    // no trail: the frame covers it all
        {0.3f, 0.0f, 0.0099f, 0.02f},        // a zero frame time is not an invisible frame
        {0.0f, 0.0f, 0.0099f, 1.0f},         // neither is 0 / 0
        {5.0f, -1.0f, 0.0099f, 0.02f},
        {0.3f, NAN, 0.0099f, 1.0f},
        {1000.0f, 1.0f / 60.0f, 0.0099f, 0.02f},
    };
    for (const Case& c : vCases)
    {
        const float fAlpha = cPostEffect_ImageTrail::TrailAlpha(c.mfAmount, c.mfFrameTime);
        EXPECT_TRUE(std::isfinite(fAlpha)) << c.mfAmount << " " << c.mfFrameTime;
        EXPECT_GE(fAlpha, c.mfLow) << c.mfAmount << " " << c.mfFrameTime;
        EXPECT_LE(fAlpha, c.mfHigh) << c.mfAmount << " " << c.mfFrameTime;
    }
    // More amount or a shorter frame: less of the new frame.
    EXPECT_LT(cPostEffect_ImageTrail::TrailAlpha(0.6f, 1.0f / 60.0f),
              cPostEffect_ImageTrail::TrailAlpha(0.3f, 1.0f / 60.0f));
    EXPECT_LT(cPostEffect_ImageTrail::TrailAlpha(0.3f, 1.0f / 120.0f),
              cPostEffect_ImageTrail::TrailAlpha(0.3f, 1.0f / 60.0f));
}

namespace
{
    class PostEffectImageTrailTest : public vyrtest::GLTest, public vyrtest::EngineModules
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
            mpRed = MakeFilled("Red", 255, 0, 0);
            mpGreen = MakeFilled("Green", 0, 255, 0);
            mpType = new cPostEffectType_ImageTrail(mpGraphics.get(), mpResources.get());
            mpGraphics->AddPostEffectType(mpType);
            ASSERT_NE(mpType->mpProgram, nullptr);
            cPostEffectParams_ImageTrail params;
            mpEffect = mpGraphics->CreatePostEffect(&params);
            ASSERT_NE(mpEffect, nullptr);
            mpComposite = mpGraphics->CreatePostEffectComposite();
            mpComposite->AddPostEffect(mpEffect, 1);
        }

        void TearDown() override
        {
            // The engine's order: graphics (with the programs it holds) before resources.
            mpGraphics.reset();
            mpResources.reset();
        }

        iTexture* MakeFilled(const tString& asName, unsigned char r, unsigned char g,
                             unsigned char b)
        {
            iTexture* pTex =
                mpGraphics->CreateTexture(asName, eTextureType_Rect, eTextureUsage_Normal);
            std::vector<unsigned char> vData(GLTestContext::kWidth * GLTestContext::kHeight * 4);
            for (size_t i = 0; i < vData.size(); i += 4)
            {
                vData[i] = r;
                vData[i + 1] = g;
                vData[i + 2] = b;
                vData[i + 3] = 255;
            }
            EXPECT_TRUE(
                pTex->CreateFromRawData(cVector3l(GLTestContext::kWidth, GLTestContext::kHeight, 0),
                                        ePixelFormat_RGBA, vData.data()));
            return pTex;
        }

        GLTestContext::Pixel Frame(iTexture* apInput, float afFrameTime)
        {
            cRenderTarget target;
            mpComposite->Render(afFrameTime, nullptr, apInput, &target);
            return GLTestContext::ReadPixel(320, 240);
        }

        iTexture* mpRed = nullptr;
        iTexture* mpGreen = nullptr;
        cPostEffectType_ImageTrail* mpType = nullptr;
        iPostEffect* mpEffect = nullptr;
        cPostEffectComposite* mpComposite = nullptr;
    };
} // namespace

TEST_F(PostEffectImageTrailTest, FirstFrameIsACopyThenFramesBlendIntoTheTrail)
{
    const float fDt = 1.0f / 60.0f;
    GLTestContext::Pixel p = Frame(mpRed, fDt);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);

    // Green over the red trail: about 0.763 of the new frame.
    p = Frame(mpGreen, fDt);
    const float fAlpha = cPostEffect_ImageTrail::TrailAlpha(0.3f, fDt);
    EXPECT_NEAR(p.g, 255 * fAlpha, 3);
    EXPECT_NEAR(p.r, 255 * (1 - fAlpha), 3);

    // A zero frame time still shows some of the new frame and no NaN garbage.
    const GLTestContext::Pixel pBefore = p;
    p = Frame(mpGreen, 0.0f);
    EXPECT_GE(p.g, pBefore.g);
    EXPECT_LE(p.r, pBefore.r);

    // Switched off and on: the trail starts afresh.
    mpEffect->SetActive(false);
    mpEffect->SetActive(true);
    p = Frame(mpRed, fDt);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
}
