// Colour conversion through a 1D table: an inverting table inverts, a fade mixes with the
// original, and a table that cannot be loaded or a missing program is survived.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineModules.h"
#include "GLTestContext.h"
#include "ImageFixtures.h"
#include "LogCapture.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_ColorConvTex.h"
#include "graphics/Texture.h"
#include "resources/Resources.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::GLTestContext;

namespace
{
    class PostEffectColorConvTexTest : public vyrtest::GLTest, public vyrtest::EngineModules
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

            // An inverting table: entry i holds 255 - i in every channel.
            msDir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                    "/postfx_colorconv";
            ASSERT_EQ(std::system(("mkdir -p '" + msDir + "'").c_str()), 0);
            std::string sRgb;
            for (int i = 0; i < 256; ++i)
                sRgb.append(3, static_cast<char>(255 - i));
            ASSERT_TRUE(vyrtest::WriteBottomUpTga(msDir + "/invert_conv.tga", 256, 1, sRgb));
            mpResources->AddResourceDir(cString::To16Char(msDir));

            mpInput = mpGraphics->CreateTexture("Input", eTextureType_Rect, eTextureUsage_Normal);
            std::vector<unsigned char> vData(GLTestContext::kWidth * GLTestContext::kHeight * 4);
            for (size_t i = 0; i < vData.size(); i += 4)
            {
                vData[i] = 200;
                vData[i + 1] = 100;
                vData[i + 2] = 0;
                vData[i + 3] = 255;
            }
            ASSERT_TRUE(mpInput->CreateFromRawData(
                cVector3l(GLTestContext::kWidth, GLTestContext::kHeight, 0), ePixelFormat_RGBA,
                vData.data()));

            mpType = new cPostEffectType_ColorConvTex(mpGraphics.get(), mpResources.get());
            mpGraphics->AddPostEffectType(mpType);
            mpComposite = mpGraphics->CreatePostEffectComposite();
        }

        void TearDown() override
        {
            // The engine's order: graphics (with the programs it holds) before resources.
            mpGraphics.reset();
            mpResources.reset();
        }

        GLTestContext::Pixel RunWith(const tString& asFile, float afFade)
        {
            cPostEffectParams_ColorConvTex params;
            params.msTextureFile = asFile;
            params.mfFadeAlpha = afFade;
            if (mpEffect == nullptr)
            {
                mpEffect = mpGraphics->CreatePostEffect(&params);
                mpComposite->AddPostEffect(mpEffect, 1);
            }
            else
                mpEffect->SetParams(&params);
            mpDevice->SetClearColor(cColor(0, 0, 0, 0));
            mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
            cRenderTarget target;
            mpComposite->Render(1.0f / 60.0f, nullptr, mpInput, &target);
            return GLTestContext::ReadPixel(320, 240);
        }

        static void ExpectNear(const GLTestContext::Pixel& aP, int r, int g, int b)
        {
            EXPECT_NEAR(aP.r, r, 2) << aP;
            EXPECT_NEAR(aP.g, g, 2) << aP;
            EXPECT_NEAR(aP.b, b, 2) << aP;
        }

        std::string msDir;
        iTexture* mpInput = nullptr;
        cPostEffectType_ColorConvTex* mpType = nullptr;
        cPostEffectComposite* mpComposite = nullptr;
        iPostEffect* mpEffect = nullptr;
    };
} // namespace

TEST_F(PostEffectColorConvTexTest, AnInvertingTableInvertsAndAFadeGivesTheMidpoint)
{
    ASSERT_NE(mpType->mpProgram[0], nullptr);
    ASSERT_NE(mpType->mpProgram[1], nullptr);
    ExpectNear(RunWith("invert_conv.tga", 1.0f), 55, 155, 255);
    ExpectNear(RunWith("", 0.5f), 128, 128, 128);
    // Below zero is taken as zero: the original colour.
    ExpectNear(RunWith("", -3.0f), 200, 100, 0);
}

TEST_F(PostEffectColorConvTexTest, AMissingTableIsLoggedAndAnEmptyNameKeepsTheLastOne)
{
    vyrtest::LogCapture log;
    RunWith("no_such_table.tga", 1.0f);
    EXPECT_TRUE(log.Contains("no_such_table.tga")) << log.Text();
    auto* pEffect = static_cast<cPostEffect_ColorConvTex*>(mpEffect);
    EXPECT_EQ(pEffect->GetConversionTexture(), nullptr);

    RunWith("invert_conv.tga", 1.0f);
    iTexture* pTable = pEffect->GetConversionTexture();
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->GetType(), eTextureType_1D);
    RunWith("", 1.0f);
    EXPECT_EQ(pEffect->GetConversionTexture(), pTable);
}

TEST_F(PostEffectColorConvTexTest, WithoutItsProgramTheEffectDrawsNothing)
{
    mpType->mpProgram[0] = nullptr;
    const GLTestContext::Pixel p = RunWith("invert_conv.tga", 1.0f);
    // The target stays as cleared: no unconverted input passed off as the result.
    EXPECT_EQ(p, vyrtest::pixels::kBlack);
}
