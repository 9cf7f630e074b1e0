// The image trail: the first frame of a trail is an exact copy, later frames blend in by an
// alpha that stays visible and finite for any frame time or amount.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "PostEffectTestFixture.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_ImageTrail.h"
#include "impl/FrameBufferGL.h"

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
    class PostEffectImageTrailTest : public vyrtest::PostEffectTest
    {
    protected:
        void SetUp() override
        {
            vyrtest::PostEffectTest::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            mpRed = MakeFilled("Red", 255, 0, 0);
            mpGreen = MakeFilled("Green", 0, 255, 0);
            mpType = AddType<cPostEffectType_ImageTrail>();
            ASSERT_NE(mpType->mpProgram, nullptr);
            cPostEffectParams_ImageTrail params;
            mpEffect = mpGraphics->CreatePostEffect(&params);
            ASSERT_NE(mpEffect, nullptr);
            mpComposite = mpGraphics->CreatePostEffectComposite();
            mpComposite->AddPostEffect(mpEffect, 1);
        }

        GLTestContext::Pixel Frame(iTexture* apInput, float afFrameTime)
        {
            cRenderTarget target;
            mpComposite->Render(afFrameTime, nullptr, apInput, &target);
            // The screen, not the trail buffer the effect may have left bound.
            mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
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

    // A zero frame time still shows some of the new frame: it is not an invisible one.
    const GLTestContext::Pixel pBefore = p;
    p = Frame(mpRed, 0.0f);
    EXPECT_GT(p.r, pBefore.r) << p << " after " << pBefore;
    EXPECT_LT(p.g, pBefore.g) << p << " after " << pBefore;
    // With no trail asked for, it is all the new frame, not 0 / 0.
    cPostEffectParams_ImageTrail noTrail;
    noTrail.mfAmount = 0.0f;
    mpEffect->SetParams(&noTrail);
    p = Frame(mpGreen, 0.0f);
    EXPECT_EQ(p.r, 0) << p;
    EXPECT_EQ(p.g, 255) << p;

    // Switched off and on: the trail starts afresh.
    cPostEffectParams_ImageTrail defaults;
    mpEffect->SetParams(&defaults);
    mpEffect->SetActive(false);
    mpEffect->SetActive(true);
    p = Frame(mpRed, fDt);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
}

namespace
{
    // A frame buffer the driver would not take.
    class cRefusedFrameBuffer : public cFrameBufferGL
    {
    public:
        using cFrameBufferGL::cFrameBufferGL;
        bool CompileAndValidate() override { return false; }
    };

    // The test device's context and screen size, but the image trail's own buffer is refused.
    class cTrailBufferRefusingDevice : public cLowLevelGraphicsSDL
    {
    public:
        explicit cTrailBufferRefusingDevice(cLowLevelGraphicsSDL* apScreen) : mpScreen(apScreen) {}
        const cVector2l& GetScreenSizeInt() override { return mpScreen->GetScreenSizeInt(); }
        cVector2f GetScreenSizeFloat() override { return mpScreen->GetScreenSizeFloat(); }
        iFrameBuffer* CreateFrameBuffer(const tString& asName) override
        {
            if (asName == "ImageTrailBuffer")
                return new cRefusedFrameBuffer(asName, this);
            return cLowLevelGraphicsSDL::CreateFrameBuffer(asName);
        }

    private:
        cLowLevelGraphicsSDL* mpScreen;
    };
} // namespace

// A trail buffer that does not validate is logged; the effect is still made and runs.
TEST_F(PostEffectImageTrailTest, ATrailBufferThatDoesNotValidateIsLoggedAndTheEffectStillRuns)
{
    cTrailBufferRefusingDevice device(mpDevice);
    cGraphics graphics(&device, mpLowLevelResources.get());
    vyrtest::LogCapture log;
    {
        cPostEffect_ImageTrail effect(&graphics, mpResources.get(), mpType);
        EXPECT_TRUE(log.Contains("Could not compile and validate image trail frame buffer!\n"))
            << log.Text();
        cPostEffectComposite composite(mpGraphics.get());
        composite.AddPostEffect(&effect, 1);
        cRenderTarget target;
        composite.Render(1.0f / 60.0f, nullptr, mpRed, &target);
    }
    EXPECT_EQ(1, log.Count("Could not compile and validate image trail frame buffer!\n"));
}

// In a view on the right half of the screen the trail keeps every pixel where it was: the
// view shows its own half of the input, not a part of it stretched, and the left half stays.
TEST_F(PostEffectImageTrailTest, InAViewOnTheRightHalfEveryPixelStaysInPlace)
{
    // A ramp across the screen: red is a third of x.
    std::vector<unsigned char> vData(static_cast<size_t>(kW * kH * 4), 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
        {
            unsigned char* p = &vData[static_cast<size_t>((y * kW + x) * 4)];
            p[0] = static_cast<unsigned char>(x / 3);
            p[3] = 255;
        }
    iTexture* pRamp = MakeTexture("Ramp", vData);
    ClearScreen(cColor(0, 0, 1, 1));
    cRenderTarget target;
    target.mvPos = cVector2l(kW / 2, 0);
    target.mvSize = cVector2l(kW / 2, kH);
    // The first frame of the trail, then one blended over it.
    for (int lFrame = 0; lFrame < 2; ++lFrame)
    {
        SCOPED_TRACE(lFrame);
        mpComposite->Render(1.0f / 60.0f, nullptr, pRamp, &target);
        mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
        for (int x : {kW / 2 + 1, 400, 480, 560, kW - 2})
            EXPECT_NEAR(GLTestContext::ReadPixel(x, 240).r, x / 3, 1) << "x " << x;
        for (int x : {0, 160, kW / 2 - 1})
            EXPECT_EQ(GLTestContext::ReadPixel(x, 240), vyrtest::pixels::kBlue) << "x " << x;
    }
}
