// A post effect whose programs could not be built sets no uniforms and draws nothing: the
// input never reaches the target unconverted, as if it were the effect's result.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PostEffectTestFixture.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_Bloom.h"
#include "graphics/PostEffect_ColorConvTex.h"
#include "graphics/PostEffect_ImageTrail.h"
#include "graphics/PostEffect_RadialBlur.h"

using namespace vyr;
using vyrtest::GLTestContext;

namespace
{
    // The test puts four kinds of effect through the same steps: take the programs away from the
    // registered type, create an effect from its params, render it with a red input over a blue
    // screen and read pixels back. Blue left on the screen means nothing was drawn, while any red
    // would be input that leaked through.
    class PostEffectNullProgramTest : public vyrtest::PostEffectTest
    {
    };
} // namespace

TEST_F(PostEffectNullProgramTest, EveryKindDrawsNothingWithoutItsPrograms)
{
    auto* pBloom = AddType<cPostEffectType_Bloom>();
    auto* pColorConv = AddType<cPostEffectType_ColorConvTex>();
    auto* pTrail = AddType<cPostEffectType_ImageTrail>();
    auto* pRadial = AddType<cPostEffectType_RadialBlur>();
    cPostEffectParams_Bloom bloom;
    cPostEffectParams_ColorConvTex colorConv;
    colorConv.mfFadeAlpha = 0.5f;
    cPostEffectParams_ImageTrail trail;
    cPostEffectParams_RadialBlur radial;
    struct
    {
        const char* msName;
        iPostEffectParams* mpParams;
        // Called before the effect is created, so creation as well as rendering meets the null
        // programs. The lambdas capture the type pointers by reference and so are good only inside
        // this test body.
        std::function<void()> mNullPrograms;
    } vCases[] = {
        {"Bloom", &bloom,
         [&] { pBloom->mpProgram[0] = pBloom->mpProgram[1] = pBloom->mpProgram[2] = nullptr; }},
        {"ColorConvTex", &colorConv,
         [&] { pColorConv->mpProgram[0] = pColorConv->mpProgram[1] = nullptr; }},
        {"ImageTrail", &trail, [&] { pTrail->mpProgram = nullptr; }},
        {"RadialBlur", &radial, [&] { pRadial->mpProgram = nullptr; }},
    };
    iTexture* pRed = MakeFilled("Red", 255, 0, 0);
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        c.mNullPrograms();
        iPostEffect* pEffect = mpGraphics->CreatePostEffect(c.mpParams);
        ASSERT_NE(pEffect, nullptr);
        cPostEffectComposite* pComposite = mpGraphics->CreatePostEffectComposite();
        pComposite->AddPostEffect(pEffect, 1);
        // Cleared again for each case, so that what one effect kind drew cannot decide the result
        // of the next.
        ClearScreen(cColor(0, 0, 1, 1));
        cRenderTarget target;
        pComposite->Render(1.0f / 60.0f, nullptr, pRed, &target);
        // The screen as cleared (the trail's own texture, copied to it, was cleared alike).
        EXPECT_EQ(GLTestContext::ReadPixel(320, 240), vyrtest::pixels::kBlue);
        // A second pixel near a corner catches a draw that covers only part of the screen and
        // misses the first one.
        EXPECT_EQ(GLTestContext::ReadPixel(3, 3), vyrtest::pixels::kBlue);
        // The composite goes first because it was given the effect's pointer.
        mpGraphics->DestroyPostEffectComposite(pComposite);
        mpGraphics->DestroyPostEffect(pEffect);
    }
}
