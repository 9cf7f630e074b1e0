// Ambient occlusion and edge smoothing of the deferred renderer over the floor-and-box scene:
// the crease at the foot of the box darkens while open floor does not, for occlusion that
// multiplies the G-buffer colour and for occlusion that only box lights read; the pass is
// skipped when nothing reads it; both depth layouts unpack right; edge smoothing mixes a
// silhouette and leaves flat areas alone; a device without float textures switches both off.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RendererDeferredTestScene.h"
#include "impl/GLSLProgram.h"
#include "scene/LightBox.h"
#include "scene/LightPoint.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Screen pixels of the scene (640 x 480, box front face from (232, 152) to (408, 328)).
    constexpr int kCreaseX = 320, kCreaseY = 332;      // floor at the foot of the box
    constexpr int kBoxFootX = 320, kBoxFootY = 324;    // box face just above the floor
    constexpr int kOpenFloorX = 40, kOpenFloorY = 455; // floor far from the box

    int Sum(const GLTestContext::Pixel& aPix)
    {
        return aPix.r + aPix.g + aPix.b;
    }

    // Turns the float-texture extension off in GLEW for the object's lifetime, as a device
    // without float textures reports it.
    class cNoFloatTextures
    {
    public:
        cNoFloatTextures() : mbSaved(__GLEW_ARB_texture_float)
        {
            __GLEW_ARB_texture_float = GL_FALSE;
        }
        ~cNoFloatTextures() { __GLEW_ARB_texture_float = mbSaved; }

    private:
        GLboolean mbSaved;
    };

    class RendererDeferredSSAO : public DeferredScene
    {
    protected:
        // The view on the right half of the screen, or the whole screen. The half view has
        // its own aspect, so its picture is not the whole screen's squeezed.
        void UseRightHalf(bool abRightHalf)
        {
            mTarget.mvPos = cVector2l(abRightHalf ? kW / 2 : 0, 0);
            mTarget.mvSize = abRightHalf ? cVector2l(kW / 2, kH) : cVector2l(-1, -1);
            const float fAspect = static_cast<float>(abRightHalf ? kW / 2 : kW) / kH;
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 50, 1, fAspect, false),
                cMath::MatrixTranslate(cVector3f(0, 0, -3)), 50, 0.1f, 1, fAspect,
                cVector3f(0, 0, 3));
        }

        ::testing::AssertionResult LoadWithSSAO(int alType)
        {
            cRendererDeferred::mbSSAOLoaded = true;
            cRendererDeferred::mSSAOType = alType;
            return LoadRenderer();
        }

        // The screen pixels of a frame with SSAO on and one with it off, same renderer.
        struct cOnOff
        {
            GLTestContext::Pixel mOn, mOff;
        };
        std::vector<cOnOff> DrawOnAndOff(const std::vector<std::pair<int, int>>& avPixels)
        {
            std::vector<cOnOff> vResult(avPixels.size());
            for (bool bOn : {true, false})
            {
                mSettings.mbSSAOActive = bOn;
                Draw();
                for (size_t i = 0; i < avPixels.size(); ++i)
                    (bOn ? vResult[i].mOn : vResult[i].mOff) =
                        GLTestContext::ReadPixel(avPixels[i].first, avPixels[i].second);
            }
            mSettings.mbSSAOActive = true;
            return vResult;
        }

        cSSAOStatics mSavedStatics;
    };
} // namespace

// Type 1 multiplies the G-buffer colour before the lights, so the box light shows it. In a
// view on the right half of the screen the occlusion is laid over that half only.
TEST_F(RendererDeferredSSAO, ColourOcclusionDarkensTheCreaseAndLeavesOpenFloor)
{
    BuildFloorAndBox();
    AddSceneBoxLight();
    struct
    {
        cGBufferLayout mLayout;
        bool mbRightHalf;
    } vCases[] = {{kLayouts[0], false}, {kLayouts[3], false}, {kLayouts[0], true}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(LayoutName(c.mLayout) + (c.mbRightHalf ? ", right half" : ""));
        UseLayout(c.mLayout);
        ASSERT_TRUE(LoadWithSSAO(1));
        // The right-half view is centred on x = 480.
        const int lX = c.mbRightHalf ? kW * 3 / 4 : kCreaseX;
        const int lOpenX = c.mbRightHalf ? kW / 2 + 20 : kOpenFloorX;
        UseRightHalf(c.mbRightHalf);
        const std::vector<cOnOff> v =
            DrawOnAndOff({{lX, kCreaseY}, {lX, kBoxFootY}, {lOpenX, kOpenFloorY}});
        UseRightHalf(false);
        EXPECT_GT(Sum(v[0].mOff), 300) << "the floor is lit: " << v[0].mOff;
        EXPECT_LT(Sum(v[0].mOn), Sum(v[0].mOff) - 30) << v[0].mOn << " against " << v[0].mOff;
        EXPECT_LT(v[1].mOn.r, v[1].mOff.r - 10) << v[1].mOn << " against " << v[1].mOff;
        EXPECT_NEAR(Sum(v[2].mOn), Sum(v[2].mOff), 6) << v[2].mOn << " against " << v[2].mOff;
        EXPECT_EQ(static_cast<unsigned int>(GL_NO_ERROR), GLTestContext::TakeGLError());
    }
}

// Type 0 leaves the G-buffer alone and feeds the box-light program.
TEST_F(RendererDeferredSSAO, BoxLightOcclusionDarkensTheCreaseOfTheBoxLight)
{
    BuildFloorAndBox();
    AddSceneBoxLight();
    ASSERT_TRUE(LoadWithSSAO(0));
    const std::vector<cOnOff> v = DrawOnAndOff({{kCreaseX, kCreaseY}, {kOpenFloorX, kOpenFloorY}});
    EXPECT_GT(Sum(v[0].mOff), 300) << v[0].mOff;
    EXPECT_LT(Sum(v[0].mOn), Sum(v[0].mOff) - 30) << v[0].mOn << " against " << v[0].mOff;
    EXPECT_NEAR(Sum(v[1].mOn), Sum(v[1].mOff), 6) << v[1].mOn << " against " << v[1].mOff;

    // The G-buffer colour in the crease is still the floor's own.
    Draw();
    const std::vector<float> vColor =
        ReadRectTexel(mpRenderer->GetGbufferTexture(0), kCreaseX, kCreaseY, false);
    EXPECT_NEAR(128, vColor[0], 2);
}

// The pass runs only when something reads it: always for type 1, for type 0 only with a box
// light in view. Its frame buffers are bound only then.
TEST_F(RendererDeferredSSAO, PassRunsOnlyWhenSomethingReadsIt)
{
    BuildFloorAndBox();
    struct
    {
        const char* msName;
        int mlType;
        bool mbBoxLight;
        bool mbActive;
        bool mbRuns;
    } vCases[] = {
        {"type 1, no lights", 1, false, true, true},
        {"type 0, point light only", 0, false, true, false},
        {"type 0, box light", 0, true, true, true},
        {"type 1, switched off in the settings", 1, true, false, false},
    };
    cLightPoint* pPoint = AddLight(std::make_unique<cLightPoint>("point", nullptr));
    pPoint->SetRadius(3);
    pPoint->SetPosition(cVector3f(0, 1, 1.5f));
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        cLightBox* pBox = c.mbBoxLight ? AddSceneBoxLight() : nullptr;
        ASSERT_TRUE(LoadWithSSAO(c.mlType));
        mSettings.mbSSAOActive = c.mbActive;
        mSettings.mbLog = true;
        vyrtest::LogCapture log;
        Draw();
        mSettings.mbLog = false;
        mSettings.mbSSAOActive = true;
        EXPECT_EQ(c.mbRuns ? 1 : 0, log.Count(" -- Start Rendering SSAO:\n"));
        EXPECT_EQ(c.mbRuns ? 1 : 0, log.Count("'LinearDepth', default size"));
        EXPECT_EQ(c.mbRuns ? 2 : 0, log.Count("'SSAO', default size"));
        EXPECT_EQ(c.mbRuns ? 1 : 0, log.Count("'SSAOBlur', default size"));
        if (pBox != nullptr)
        {
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(pBox);
            mvAddedLights.pop_back();
        }
    }
}

// Every program builds in every layout; the linear depth both passes work from is right for
// packed and float depth, and only the float layout has a far plane to set.
TEST_F(RendererDeferredSSAO, EveryLayoutUnpacksLinearDepthWithItsOwnPrograms)
{
    BuildFloorAndBox();
    cRendererDeferred::mbEdgeSmoothLoaded = true;
    mSettings.mbUseEdgeSmooth = true;
    for (const cGBufferLayout& layout : kLayouts)
    {
        SCOPED_TRACE(LayoutName(layout));
        UseLayout(layout);
        ASSERT_TRUE(LoadWithSSAO(1));
        iGpuProgram* vPrograms[] = {mpRenderer->GetUnpackDepthProgram(),
                                    mpRenderer->GetSSAOBlurProgram(0),
                                    mpRenderer->GetSSAOBlurProgram(1),
                                    mpRenderer->GetSSAORenderProgram(),
                                    mpRenderer->GetEdgeSmoothUnpackDepthProgram(),
                                    mpRenderer->GetEdgeSmoothRenderProgram(),
                                    mpRenderer->GetLightBoxProgram(1)};
        for (iGpuProgram* pProgram : vPrograms)
            ASSERT_NE(nullptr, pProgram) << mLog.Text();
        Draw();

        // Box centre, 2.5 of a far plane of 50.
        EXPECT_NEAR(0.05f,
                    ReadRectTexel(mpRenderer->GetSSAOLinearDepthTexture(), kW / 4, kH / 4, true)[0],
                    0.0005f);
        EXPECT_NEAR(
            0.05f,
            ReadRectTexel(mpRenderer->GetEdgeSmoothLinearDepthTexture(), kW / 2, kH / 2, true)[0],
            0.0005f);

        for (iGpuProgram* pProgram :
             {mpRenderer->GetUnpackDepthProgram(), mpRenderer->GetEdgeSmoothUnpackDepthProgram()})
        {
            const GLuint lHandle = static_cast<cGLSLProgram*>(pProgram)->GetProgramHandle();
            const GLint lLocation = glGetUniformLocation(lHandle, "afNegInvFarPlane");
            if (layout.mlType == 0)
            {
                EXPECT_EQ(-1, lLocation) << pProgram->GetName();
                continue;
            }
            ASSERT_NE(-1, lLocation) << pProgram->GetName();
            GLfloat fValue = 0;
            glGetUniformfv(lHandle, lLocation, &fValue);
            EXPECT_FLOAT_EQ(-1.0f / 50, fValue) << pProgram->GetName();
        }
    }
}

// The buffers are the screen size over the divisor; a divisor below 1 would divide by zero.
TEST_F(RendererDeferredSSAO, BuffersFollowTheSizeDivisor)
{
    BuildFloorAndBox();
    AddSceneBoxLight();
    struct
    {
        int mlDiv;
        int mlWidth;
        bool mbWarns;
    } vCases[] = {{2, kW / 2, false}, {1, kW, false}, {0, kW, true}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE("divisor " + std::to_string(c.mlDiv));
        cRendererDeferred::mlSSAOBufferSizeDiv = c.mlDiv;
        vyrtest::LogCapture log;
        ASSERT_TRUE(LoadWithSSAO(0));
        for (iTexture* pTexture :
             {mpRenderer->GetSSAOTexture(), mpRenderer->GetSSAOLinearDepthTexture()})
        {
            ASSERT_NE(nullptr, pTexture);
            EXPECT_EQ(c.mlWidth, pTexture->GetWidth());
            EXPECT_EQ(c.mlWidth * 3 / 4, pTexture->GetHeight());
            EXPECT_EQ(eTextureType_Rect, pTexture->GetType());
        }
        EXPECT_EQ(ePixelFormat_RGB16, mpRenderer->GetSSAOLinearDepthTexture()->GetPixelFormat());
        EXPECT_EQ(c.mbWarns, log.Contains("SSAO buffer size divisor 0 is not valid, using 1."));

        // The box light reads the occlusion at the matching place: open floor stays as bright
        // as without occlusion at every divisor.
        const std::vector<cOnOff> v =
            DrawOnAndOff({{kOpenFloorX, kOpenFloorY}, {kCreaseX, kCreaseY}});
        EXPECT_NEAR(Sum(v[0].mOn), Sum(v[0].mOff), 6) << v[0].mOn << " against " << v[0].mOff;
        EXPECT_LT(Sum(v[1].mOn), Sum(v[1].mOff) - 30) << v[1].mOn << " against " << v[1].mOff;
    }
}

// The sample count comes from the player's config unchecked: one the scatter disk cannot hold
// is replaced by the nearest that it can, with a warning, and the game goes on with SSAO.
TEST_F(RendererDeferredSSAO, SampleCountsTheDiskCannotHoldAreReplacedWithAWarning)
{
    BuildFloorAndBox();
    AddSceneBoxLight();
    struct
    {
        int mlRequested;
        int mlUsed;
        const char* msWarning; // empty: none
    } vCases[] = {
        {0, 2, "SSAO sample count 0 is out of range (2 to 64), using 2.\n"},
        {1, 2, "SSAO sample count 1 is out of range (2 to 64), using 2.\n"},
        {6, 8, "SSAO sample count 6 is not a power of two, using 8.\n"},
        {5, 4, "SSAO sample count 5 is not a power of two, using 4.\n"},
        {8, 8, ""},
        {1000, 64, "SSAO sample count 1000 is out of range (2 to 64), using 64.\n"},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE("samples " + std::to_string(c.mlRequested));
        cRendererDeferred::mlSSAONumOfSamples = c.mlRequested;
        vyrtest::LogCapture log;
        ASSERT_TRUE(LoadWithSSAO(1));
        if (*c.msWarning != 0)
            EXPECT_EQ(1, log.Count(c.msWarning)) << log.Text();
        else
            EXPECT_FALSE(log.Contains("SSAO sample count")) << log.Text();
        // What the game asked for stays as it was, for its settings to show and save.
        EXPECT_EQ(c.mlRequested, cRendererDeferred::mlSSAONumOfSamples);
        // Two offsets a texel, one 4 x 4 layer per pair.
        ASSERT_NE(nullptr, mpRenderer->GetSSAOScatterDiskTexture());
        EXPECT_EQ(4 * c.mlUsed / 2, mpRenderer->GetSSAOScatterDiskTexture()->GetHeight());
        ASSERT_NE(nullptr, mpRenderer->GetSSAORenderProgram()) << log.Text();

        const std::vector<cOnOff> v =
            DrawOnAndOff({{kCreaseX, kCreaseY}, {kOpenFloorX, kOpenFloorY}});
        EXPECT_LT(Sum(v[0].mOn), Sum(v[0].mOff) - 30) << v[0].mOn << " against " << v[0].mOff;
        EXPECT_NEAR(Sum(v[1].mOn), Sum(v[1].mOff), 6) << v[1].mOn << " against " << v[1].mOff;
    }
}

// A reload builds the resources once, not twice, and DestroyData frees all of them, also
// after the game switched the statics off again.
TEST_F(RendererDeferredSSAO, ResourcesAreBuiltOnceAndFreedAgain)
{
    ASSERT_TRUE(LoadRenderer());
    mpRenderer->DestroyData();
    auto Counts = [&]
    {
        return std::vector<size_t>{mpGraphics->GetTextures().size(),
                                   mpGraphics->GetFrameBuffers().size(),
                                   mpGraphics->GetGpuPrograms().size()};
    };
    const std::vector<size_t> vNone = Counts();
    ASSERT_TRUE(LoadRenderer());
    const std::vector<size_t> vPlain = Counts();

    cRendererDeferred::mbEdgeSmoothLoaded = true;
    ASSERT_TRUE(LoadWithSSAO(1));
    // Linear depth, occlusion, blur, scatter disk and the edge-smoothing depth; their four
    // frame buffers; unpack, two blurs, occlusion, edge unpack and edge render.
    const std::vector<size_t> vBoth = {vPlain[0] + 5, vPlain[1] + 4, vPlain[2] + 6};
    EXPECT_EQ(vBoth, Counts());
    ASSERT_TRUE(mpRenderer->LoadData());
    EXPECT_EQ(vBoth, Counts());

    cRendererDeferred::mbSSAOLoaded = false;
    cRendererDeferred::mbEdgeSmoothLoaded = false;
    mpRenderer->DestroyData();
    EXPECT_EQ(vNone, Counts());
}

// The box's left silhouette over the floor behind it, along one row: red box against grey
// floor. Smoothed, a pixel at the edge lies between the two; away from it nothing changes.
// A view on the right half of the screen is smoothed in place, its rim from its own pixels
// only, and the left half is left as it was.
TEST_F(RendererDeferredSSAO, EdgeSmoothingMixesSilhouettesAndKeepsFlatAreas)
{
    BuildFloorAndBox();
    AddSceneBoxLight();
    cRendererDeferred::mbEdgeSmoothLoaded = true;
    struct
    {
        cGBufferLayout mLayout;
        bool mbRightHalf;
        int mlFirst, mlLast; // where the row crosses the box's left edge
        std::vector<std::pair<int, int>> mvFlat;
    } vCases[] = {
        {kLayouts[0],
         false,
         220,
         245,
         {{kW / 2, kH / 2}, {kOpenFloorX, kOpenFloorY}, {100, 300}, {500, 400}}},
        {kLayouts[3], false, 220, 245, {{kW / 2, kH / 2}, {kOpenFloorX, kOpenFloorY}}},
        {kLayouts[0],
         true,
         380,
         405,
         // The view's right rim reads no neighbour from outside the view.
         {{480, 240},
          {340, 455},
          {420, 300},
          {600, 400},
          {639, 100},
          {639, 300},
          {639, 455},
          {320, 100},
          {320, 300},
          {320, 455},
          {500, 0},
          {500, 479}}},
    };
    constexpr int kRow = 300;
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(LayoutName(c.mLayout) + (c.mbRightHalf ? ", right half" : ""));
        UseLayout(c.mLayout);
        ASSERT_TRUE(LoadRenderer());
        std::vector<GLTestContext::Pixel> vRow[2], vFlat[2], vLeftHalf[2];
        for (int lSmooth = 0; lSmooth < 2; ++lSmooth)
        {
            // A full frame first, so that the left half holds a picture of its own.
            UseRightHalf(false);
            mSettings.mbUseEdgeSmooth = false;
            Draw();
            UseRightHalf(c.mbRightHalf);
            mSettings.mbUseEdgeSmooth = lSmooth == 1;
            Draw();
            for (int x = c.mlFirst; x <= c.mlLast; ++x)
                vRow[lSmooth].push_back(GLTestContext::ReadPixel(x, kRow));
            for (const auto& p : c.mvFlat)
                vFlat[lSmooth].push_back(GLTestContext::ReadPixel(p.first, p.second));
            if (c.mbRightHalf)
                vLeftHalf[lSmooth] = vyrtest::ReadScreenPixels(0, 0, kW / 2, kH);
        }
        mSettings.mbUseEdgeSmooth = false;
        UseRightHalf(false);

        // Unsmoothed every pixel is box or floor; find where they meet.
        int lEdge = -1;
        for (size_t i = 0; i < vRow[0].size(); ++i)
        {
            const GLTestContext::Pixel& p = vRow[0][i];
            const bool bBox = p.r > 245 && p.g < 10;
            const bool bFloor = p.r > 118 && p.r < 138 && p.g > 118 && p.g < 138;
            ASSERT_TRUE(bBox || bFloor) << "x " << c.mlFirst + static_cast<int>(i) << ": " << p;
            if (bBox && lEdge < 0)
                lEdge = static_cast<int>(i);
        }
        ASSERT_GT(lEdge, 2) << "the box edge lies inside the row";

        bool bBetween = false;
        for (int i = lEdge - 1; i <= lEdge; ++i)
        {
            const GLTestContext::Pixel& p = vRow[1][static_cast<size_t>(i)];
            bBetween |= p.g > 10 && p.g < 118 && p.r > 138 && p.r < 245;
        }
        EXPECT_TRUE(bBetween) << vRow[1][static_cast<size_t>(lEdge - 1)] << ", "
                              << vRow[1][static_cast<size_t>(lEdge)];
        for (size_t i = 0; i < vRow[0].size(); ++i)
        {
            if (static_cast<int>(i) >= lEdge - 3 && static_cast<int>(i) <= lEdge + 2)
                continue;
            EXPECT_EQ(vRow[0][i], vRow[1][i]) << "x " << c.mlFirst + static_cast<int>(i);
        }
        for (size_t i = 0; i < vFlat[0].size(); ++i)
            EXPECT_EQ(vFlat[0][i], vFlat[1][i]) << "flat pixel " << i;
        EXPECT_TRUE(vLeftHalf[0] == vLeftHalf[1]) << "the left half changed";
        EXPECT_EQ(static_cast<unsigned int>(GL_NO_ERROR), GLTestContext::TakeGLError());
    }
}

TEST_F(RendererDeferredSSAO, WithoutFloatTexturesBothAreSwitchedOffWithTheirWarnings)
{
    BuildFloorAndBox();
    AddSceneBoxLight();
    ASSERT_TRUE(LoadRenderer());
    const size_t lBuffersPlain = mpGraphics->GetFrameBuffers().size();
    {
        cNoFloatTextures noFloat;
        cRendererDeferred::mbEdgeSmoothLoaded = true;
        ASSERT_TRUE(LoadWithSSAO(1));
    }
    EXPECT_FALSE(cRendererDeferred::mbSSAOLoaded);
    EXPECT_FALSE(cRendererDeferred::mbEdgeSmoothLoaded);
    EXPECT_EQ(1, mLog.Count("System does not support float textures! SSAO is disabled.\n"));
    EXPECT_EQ(1, mLog.Count("System does not support float textures! Edge smooth is disabled.\n"));
    EXPECT_EQ(lBuffersPlain, mpGraphics->GetFrameBuffers().size());
    EXPECT_EQ(nullptr, mpRenderer->GetSSAOTexture());
    EXPECT_EQ(nullptr, mpRenderer->GetEdgeSmoothLinearDepthTexture());

    // The frame still draws, without either pass.
    mSettings.mbUseEdgeSmooth = true;
    mSettings.mbLog = true;
    vyrtest::LogCapture log;
    Draw();
    mSettings.mbLog = false;
    EXPECT_FALSE(log.Contains("Start Rendering SSAO"));
    EXPECT_FALSE(log.Contains("Start Rendering EdgeSmooth"));
    EXPECT_GT(Sum(GLTestContext::ReadPixel(kCreaseX, kCreaseY)), 300);
}
