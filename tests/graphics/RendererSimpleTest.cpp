// The simple renderer over a real device: a red-textured box on a blue clear colour, with
// shaders and with the fixed pipeline; and the renderer base's failure paths.
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "RendererTestScene.h"
#include "graphics/FrameBuffer.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/RendererSimple.h"

using namespace vyr;
using vyrtest::GLTestContext;
namespace px = vyrtest::pixels;

namespace
{
    class RendererSimpleTest : public vyrtest::RendererScene,
                               public ::testing::WithParamInterface<bool>
    {
    };
    class RendererSimpleSceneTest : public vyrtest::RendererScene
    {
    };
} // namespace

TEST_P(RendererSimpleTest, DrawsTheTexturedBoxOverTheClearColour)
{
    cRendererSimple::mbUseShaders = GetParam();
    cRendererSimple renderer(mpGraphics.get(), mpResources.get());
    ASSERT_TRUE(renderer.LoadData());
    ASSERT_NE(nullptr, renderer.GetDiffuseProgram());
    ASSERT_NE(nullptr, renderer.GetFlatProgram());

    Draw(&renderer);
    const int w = GLTestContext::kWidth, h = GLTestContext::kHeight;
    EXPECT_EQ(px::kRed, GLTestContext::ReadPixel(w / 2, h / 2));
    for (auto corner : {std::make_pair(2, 2), std::make_pair(w - 3, 2), std::make_pair(2, h - 3),
                        std::make_pair(w - 3, h - 3)})
        EXPECT_EQ(px::kBlue, GLTestContext::ReadPixel(corner.first, corner.second));

    // A second frame clears depth again: the box is still drawn with depth test Equal.
    Draw(&renderer);
    EXPECT_EQ(px::kRed, GLTestContext::ReadPixel(w / 2, h / 2));
    EXPECT_EQ(nullptr, renderer.GetCurrentProgram()) << "the frame leaves no program bound";
    cRendererSimple::mbUseShaders = true;
}

INSTANTIATE_TEST_SUITE_P(ShadersAndFixedPipeline, RendererSimpleTest, ::testing::Bool());

TEST_F(RendererSimpleSceneTest, FrameForPostEffectsIsDrawnIntoAFrameBufferNotTheScreen)
{
    cRendererSimple renderer(mpGraphics.get(), mpResources.get());
    ASSERT_TRUE(renderer.LoadData());
    const int w = GLTestContext::kWidth, h = GLTestContext::kHeight;
    // The whole screen, and a view on its right half.
    const std::pair<cVector2l, cVector2l> kTargets[] = {{cVector2l(0, 0), cVector2l(-1, -1)},
                                                        {cVector2l(w / 2, 0), cVector2l(w / 2, h)}};
    for (const auto& target : kTargets)
    {
        SCOPED_TRACE("target at x " + std::to_string(target.first.x));
        mTarget.mvPos = target.first;
        mTarget.mvSize = target.second;
        ++iRenderer::mlRenderFrameCount;
        renderer.Render(0.016f, &mFrustum, mpWorld, &mSettings, &mTarget, true, nullptr);

        // The composite reads its input in the screen's layout, the view at its own place.
        iTexture* pInput = renderer.GetPostEffectTexture();
        ASSERT_NE(nullptr, pInput) << "the composite must get a texture to read";
        EXPECT_EQ(w, pInput->GetWidth());
        EXPECT_EQ(h, pInput->GetHeight());
        // The frame is in the buffer the renderer left bound; the screen itself was not
        // touched.
        const int lRight = target.second.x < 0 ? w : target.first.x + target.second.x;
        const int x = (target.first.x + lRight) / 2, y = h / 2;
        EXPECT_EQ(px::kRed, GLTestContext::ReadPixel(x, y));
        EXPECT_EQ(px::kBlue, GLTestContext::ReadPixel(lRight - 3, 2));
        mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
        EXPECT_EQ(px::kBlack, GLTestContext::ReadPixel(x, y));

        // Nor is it a buffer the composite draws into: its first effect would read what it
        // writes.
        cPostEffectComposite* pComposite = mpGraphics->CreatePostEffectComposite();
        for (int i = 0; i < 2; ++i)
            EXPECT_NE(pInput, pComposite->GetFrameBuffer(i)->GetColorAttachment(0)->ToTexture())
                << "composite buffer " << i;
    }
}

TEST(RendererBaseDeathTest, MissingBoxMeshEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto* pDevice = GLTestContext::Device();
            if (pDevice == nullptr)
                std::abort();
            struct Modules : vyrtest::EngineModules
            {
                void Run(cLowLevelGraphicsSDL* apDevice)
                {
                    CreateEngineModules(apDevice);
                    mpGraphics->Init(640, 480, 32, 0, 0, eGpuProgramFormat_GLSL, "",
                                     cVector2l(-1, -1), mpResources.get(), 0);
                    cRendererSimple renderer(mpGraphics.get(), mpResources.get());
                    cFrustum frustum;
                    cRenderSettings settings;
                    cRenderTarget target;
                    renderer.Render(0, &frustum, nullptr, &settings, &target, false, nullptr);
                }
            } modules;
            modules.Run(pDevice);
        },
        "Could not load vertex buffer from mesh 'core_box.dae'");
}

TEST_F(RendererSimpleSceneTest, OcclusionPlaneRemovesWhatIsWhollyBehindIt)
{
    cRendererSimple renderer(mpGraphics.get(), mpResources.get());
    ASSERT_TRUE(renderer.LoadData());
    const int x = GLTestContext::kWidth / 2, y = GLTestContext::kHeight / 2;

    // The box spans z -0.5 to 0.5; the plane z = 2 faces the camera or away from it.
    const std::pair<cPlanef, GLTestContext::Pixel> kCases[] = {
        {cPlanef(0, 0, 1, -2), px::kBlue},
        {cPlanef(0, 0, -1, 2), px::kRed},
    };
    for (const auto& c : kCases)
    {
        mSettings.ResetOcclusionPlanes();
        mSettings.AddOcclusionPlane(c.first);
        Draw(&renderer);
        EXPECT_EQ(c.second, GLTestContext::ReadPixel(x, y)) << "plane d " << c.first.d;
    }
}
