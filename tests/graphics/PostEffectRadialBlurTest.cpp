// Radial blur: its uniforms follow the render target (not the screen), and its program
// builds and leaves the screen centre sharp while blurring the edges.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PostEffectTestFixture.h"
#include "graphics/FrameBuffer.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_RadialBlur.h"

using namespace vyr;
using vyrtest::GLTestContext;

namespace
{
    // Each test starts with one radial blur effect, made from default params and placed in a
    // composite, and then gives it its own params through SetParams. One test swaps the type's
    // program for a recorder and checks the numbers sent for a 1280 by 720 target; the other keeps
    // the real program and reads back a striped picture. The type has to be registered before the
    // effect is created from its params.
    class PostEffectRadialBlurTest : public vyrtest::PostEffectTest
    {
    protected:
        void SetUp() override
        {
            vyrtest::PostEffectTest::SetUp();
            // A failed ASSERT in the base SetUp only returns from that function, so without this
            // check the lines below would run on modules that were never made.
            ASSERT_FALSE(HasFatalFailure());
            mpType = AddType<cPostEffectType_RadialBlur>();
            cPostEffectParams_RadialBlur params;
            mpEffect = mpGraphics->CreatePostEffect(&params);
            ASSERT_NE(mpEffect, nullptr);
            mpComposite = mpGraphics->CreatePostEffectComposite();
            mpComposite->AddPostEffect(mpEffect, 1);
        }

        cPostEffectType_RadialBlur* mpType = nullptr;
        iPostEffect* mpEffect = nullptr;
        cPostEffectComposite* mpComposite = nullptr;
    };
} // namespace

TEST_F(PostEffectRadialBlurTest, UniformsFollowTheRenderTargetSize)
{
    iTexture* pBig =
        mpGraphics->CreateTexture("Big", eTextureType_Rect, eTextureUsage_RenderTarget);
    ASSERT_TRUE(pBig->CreateFromRawData(cVector3l(1280, 720, 1), ePixelFormat_RGBA, nullptr));
    iFrameBuffer* pBuffer = mpGraphics->CreateFrameBuffer("Big");
    pBuffer->SetTexture2D(0, pBig, 0);
    ASSERT_TRUE(pBuffer->CompileAndValidate());

    ASSERT_NE(mpType->mpProgram, nullptr);
    vyrtest::RecordingProgram program;
    // The recorder files values under the name bound to an id. Without these bindings they would
    // be kept under "0", "1" and "2", and the lookups by name below would find nothing.
    program.GetVariableAsId("afSize", 0);
    program.GetVariableAsId("avHalfScreenSize", 1);
    program.GetVariableAsId("afBlurStartDist", 2);
    iGpuProgram* pReal = mpType->mpProgram;
    mpType->mpProgram = &program;

    cPostEffectParams_RadialBlur params;
    params.mfBlurStartDist = 0.25f;
    mpEffect->SetParams(&params);
    cRenderTarget target;
    target.mpFrameBuffer = pBuffer;
    target.mvSize = cVector2l(1280, 720);
    mpComposite->Render(1.0f / 60.0f, nullptr, pBig, &target);
    // Put back before the first check that can leave the test early, since the recorder is a local
    // and the type must not keep a pointer to it.
    mpType->mpProgram = pReal;

    ASSERT_EQ(program.mmapValues["afSize"].size(), 1u);
    // 76.8 is 1280 times 0.06: the size param, left at its default here, is scaled by the target's
    // width. The half size below is 1280 / 2 and 720 / 2.
    EXPECT_FLOAT_EQ(program.mmapValues["afSize"][0], 76.8f);
    EXPECT_EQ(program.mmapValues["avHalfScreenSize"], (std::vector<float>{640, 360}));
    EXPECT_EQ(program.mmapValues["afBlurStartDist"], (std::vector<float>{0.25f}));
}

TEST_F(PostEffectRadialBlurTest, TheCentreStaysSharpAndTheEdgesBlur)
{
    // Vertical stripes four pixels wide, black and white.
    std::vector<unsigned char> vData(static_cast<size_t>(kW * kH * 4));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
        {
            unsigned char* p = &vData[static_cast<size_t>((y * kW + x) * 4)];
            // Pixels 0 to 3 are black, 4 to 7 white, and so on. Pixel 322, read below, has 322 / 4
            // = 80, which is even, so it lies in a black stripe.
            p[0] = p[1] = p[2] = ((x / 4) % 2) ? 255 : 0;
            p[3] = 255;
        }
    iTexture* pStripes = MakeTexture("Stripes", vData);
    cPostEffectParams_RadialBlur params;
    params.mfSize = 0.06f;
    params.mfBlurStartDist = 0.2f;
    mpEffect->SetParams(&params);
    cRenderTarget target;
    mpComposite->Render(1.0f / 60.0f, nullptr, pStripes, &target);

    // Next to the centre: the stripes as they were.
    const GLTestContext::Pixel centre = GLTestContext::ReadPixel(322, 240);
    // The input holds only 0 and 255, so any value between them would mean neighbouring stripes
    // were mixed in.
    EXPECT_TRUE(centre.r == 0 || centre.r == 255) << centre;
    // Near the left edge the horizontal streaks mix black and white.
    int lMixed = 0;
    // Twenty pixels, five whole stripes. An unblurred picture would count none of them as mixed.
    for (int x = 4; x < 24; ++x)
    {
        const GLTestContext::Pixel p = GLTestContext::ReadPixel(x, 240);
        if (p.r > 20 && p.r < 235)
            ++lMixed;
    }
    EXPECT_GT(lMixed, 10);
}
