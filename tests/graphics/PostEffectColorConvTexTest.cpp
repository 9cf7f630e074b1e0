// Colour conversion through a 1D table: an inverting table inverts, a fade mixes with the
// original, and a table that cannot be loaded or a missing program is survived.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ImageFixtures.h"
#include "LogCapture.h"
#include "PostEffectTestFixture.h"
#include "TestSupport.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_ColorConvTex.h"
#include "resources/TextureManager.h"

using namespace vyr;
using vyrtest::GLTestContext;

namespace
{
    class PostEffectColorConvTexTest : public vyrtest::PostEffectTest
    {
    protected:
        void SetUp() override
        {
            vyrtest::PostEffectTest::SetUp();
            ASSERT_FALSE(HasFatalFailure());

            // An inverting table: entry i holds 255 - i in every channel.
            // A folder of this test's own: tests running side by side must not rewrite the
            // table another one is reading.
            msDir = mDir.Path();
            std::string sRgb;
            for (int i = 0; i < 256; ++i)
                sRgb.append(3, static_cast<char>(255 - i));
            ASSERT_TRUE(vyrtest::WriteBottomUpTga(msDir + "/invert_conv.tga", 256, 1, sRgb));
            mpResources->AddResourceDir(cString::To16Char(msDir));

            mpInput = MakeFilled("Input", 200, 100, 0);
            mpType = AddType<cPostEffectType_ColorConvTex>();
            mpComposite = mpGraphics->CreatePostEffectComposite();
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
            ClearScreen(cColor(0, 0, 0, 0));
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

        vyrtest::TempDir mDir;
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

// The effect holds a user of its table: deleting the effect gives it back, and the manager
// frees a table no one else uses.
TEST_F(PostEffectColorConvTexTest, DeletingTheEffectReleasesItsTable)
{
    cTextureManager* pManager = mpResources->GetTextureManager();
    RunWith("invert_conv.tga", 1.0f);
    iTexture* pTable = static_cast<cPostEffect_ColorConvTex*>(mpEffect)->GetConversionTexture();
    ASSERT_NE(pTable, nullptr);
    tWString sPath;
    ASSERT_EQ(pManager->FindLoadedResource("invert_conv.tga", sPath), pTable);

    // A second user keeps it alive past the effect.
    iTexture* pShared = pManager->Create1D("invert_conv.tga", false);
    ASSERT_EQ(pShared, pTable);
    const uint32_t lUsers = pTable->GetUserCount();
    mpGraphics->DestroyPostEffect(mpEffect);
    mpEffect = nullptr;
    EXPECT_EQ(pTable->GetUserCount(), lUsers - 1);
    EXPECT_EQ(pManager->FindLoadedResource("invert_conv.tga", sPath), pTable);

    pManager->Destroy(pShared);
    EXPECT_EQ(pManager->FindLoadedResource("invert_conv.tga", sPath), nullptr);
}
