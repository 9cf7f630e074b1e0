// Frames of the deferred renderer over the floor-and-box scene, read back from the G-buffer
// and the screen: what the G-buffer holds, that the G-buffer pass shades every pixel the
// depth pass covered, fog areas and world fog, translucent blending and the debug view.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "RendererDeferredTestScene.h"
#include "scene/FogArea.h"
#include "scene/LightBox.h"
#include "scene/LightPoint.h"
#include "scene/LightSpot.h"
#include "system/Platform.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    class RendererDeferredFrame : public DeferredScene
    {
    protected:
        bool InList(iRenderable* apObject, eRenderListType aType)
        {
            const tRenderableVec& v = mSettings.mpRenderList->GetArray(aType);
            return std::find(v.begin(), v.end(), apObject) != v.end();
        }
    };

    ::testing::AssertionResult NearTexel(const std::vector<float>& avTexel,
                                         const std::vector<float>& avExpected, float afTolerance)
    {
        for (size_t i = 0; i < avExpected.size(); ++i)
            if (std::fabs(avTexel[i] - avExpected[i]) > afTolerance)
                return ::testing::AssertionFailure()
                       << "channel " << i << " is " << avTexel[i] << ", not " << avExpected[i];
        return ::testing::AssertionSuccess();
    }

    bool NearByte(int alValue, int alExpected, int alTolerance)
    {
        return std::abs(alValue - alExpected) <= alTolerance;
    }
} // namespace

TEST_F(RendererDeferredFrame, GBufferHoldsColourNormalAndDepthOfBoxAndFloor)
{
    BuildFloorAndBox();
    for (bool bOcclusionCulling : {true, false})
    {
        for (const cGBufferLayout& layout : kLayouts)
        {
            SCOPED_TRACE(LayoutName(layout) + (bOcclusionCulling ? ", occlusion culling" : ""));
            mSettings.mbUseOcclusionCulling = bOcclusionCulling;
            UseLayout(layout);
            ASSERT_TRUE(LoadRenderer());
            Draw();
            const bool bFloat = layout.mlType == 1;
            const float fOne = bFloat ? 1.0f : 255.0f, fTol = bFloat ? 0.01f : 2.5f;
            mSettings.mbIsReflection = false;

            // Box centre: red, facing the camera, 2.5 units away (far plane 50).
            const int x = kW / 2, yBox = kH / 2, yFloor = kH - 20;
            EXPECT_TRUE(NearTexel(ReadRectTexel(mpRenderer->GetGbufferTexture(0), x, yBox, bFloat),
                                  std::vector<float>{fOne, 0, 0}, fTol));
            EXPECT_TRUE(NearTexel(ReadRectTexel(mpRenderer->GetGbufferTexture(1), x, yBox, bFloat),
                                  std::vector<float>{fOne / 2, fOne / 2, fOne}, fTol));
            std::vector<float> vDepth =
                ReadRectTexel(mpRenderer->GetGbufferTexture(2), x, yBox, bFloat);
            if (bFloat)
            {
                EXPECT_NEAR(-2.5f, vDepth[0], 0.01f);
            }
            else
            {
                EXPECT_NEAR(2.5f / 50, vDepth[0] / 255 + vDepth[1] / 65025 + vDepth[2] / 16581375,
                            0.0005f);
            }
            // Specular intensity of the box's map where four targets keep it apart.
            if (layout.mlTargets == 4)
            {
                EXPECT_NEAR(200.0f / 255,
                            ReadRectTexel(mpRenderer->GetGbufferTexture(3), x, yBox, bFloat)[0] /
                                fOne,
                            0.02f);
            }

            // Floor near the bottom edge: grey, facing up.
            EXPECT_TRUE(NearTexel(
                ReadRectTexel(mpRenderer->GetGbufferTexture(0), x, yFloor, bFloat),
                std::vector<float>{fOne * 128 / 255, fOne * 128 / 255, fOne * 128 / 255}, fTol));
            EXPECT_TRUE(
                NearTexel(ReadRectTexel(mpRenderer->GetGbufferTexture(1), x, yFloor, bFloat),
                          std::vector<float>{fOne / 2, fOne, fOne / 2}, fTol));
        }
    }
}

// The depth pass and the G-buffer pass must place every vertex identically: with depth
// test Equal, any difference leaves pixels with depth but no G-buffer content.
TEST_F(RendererDeferredFrame, GBufferPassShadesEveryPixelTheDepthPassCovered)
{
    BuildFloorAndBox();
    // Turned and tilted, so depths vary across every face.
    cMatrixf mtxTurned = cMath::MatrixMul(cMath::MatrixRotateY(0.7f), cMath::MatrixRotateX(0.4f));
    mtxTurned.SetTranslation(cVector3f(0.3f, 0.1f, 0));
    mpBox->SetMatrix(mtxTurned);

    for (const cGBufferLayout& layout : {kLayouts[0], kLayouts[3]})
    {
        SCOPED_TRACE(LayoutName(layout));
        UseLayout(layout);
        ASSERT_TRUE(LoadRenderer());
        // A colour no material writes, in every G-buffer target.
        mpDevice->SetCurrentFrameBuffer(mpRenderer->GetGBufferFrameBuffer(eGBufferComponents_Full),
                                        cVector2l(0, 0), cVector2l(-1, -1));
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        Draw();

        mpDevice->SetCurrentFrameBuffer(mpRenderer->GetGBufferFrameBuffer(eGBufferComponents_Full),
                                        cVector2l(0, 0), cVector2l(-1, -1));
        std::vector<float> vDepth(static_cast<size_t>(kW * kH));
        glReadPixels(0, 0, kW, kH, GL_DEPTH_COMPONENT, GL_FLOAT, vDepth.data());
        mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));

        iTexture* pColor = mpRenderer->GetGbufferTexture(0);
        std::vector<float> vColor(static_cast<size_t>(kW * kH * 4));
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, pColor->GetCurrentLowlevelHandle());
        glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, GL_FLOAT, vColor.data());
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);

        int lCovered = 0, lHoles = 0;
        for (int i = 0; i < kW * kH; ++i)
        {
            if (vDepth[static_cast<size_t>(i)] >= 1.0f)
                continue;
            ++lCovered;
            const float* p = &vColor[static_cast<size_t>(i) * 4];
            if (p[0] > 0.99f && p[1] < 0.01f && p[2] > 0.99f)
                ++lHoles;
        }
        EXPECT_GT(lCovered, kW * kH / 4) << "the scene must cover a good part of the screen";
        EXPECT_EQ(0, lHoles) << "of " << lCovered << " covered pixels";
    }
}

TEST_F(RendererDeferredFrame, OpaqueFogAreaTintsWhatLiesBehindIt)
{
    BuildFloorAndBox();
    ASSERT_TRUE(LoadRenderer());
    cFogArea* pFog = mpWorld->CreateFogArea("fog", false);
    pFog->SetColor(cColor(0, 1, 0, 1));
    pFog->SetStart(0);
    pFog->SetEnd(0.05f);

    struct
    {
        const char* msName;
        cVector3f mvPos, mvSize;
        bool mbBackside;
    } vCases[] = {
        // Between camera and box, the camera outside.
        {"outside", cVector3f(0, 0, 1.5f), cVector3f(0.6f, 0.6f, 0.6f), false},
        {"outside, back side", cVector3f(0, 0, 1.5f), cVector3f(0.6f, 0.6f, 0.6f), true},
        // Around the camera.
        {"inside", cVector3f(0, 0, 3), cVector3f(2, 2, 3), false},
        {"inside, back side", cVector3f(0, 0, 3), cVector3f(2, 2, 3), true},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        pFog->SetSize(c.mvSize);
        pFog->SetPosition(c.mvPos);
        pFog->SetShowBacksideWhenOutside(c.mbBackside);
        pFog->SetShowBacksideWhenInside(c.mbBackside);
        Draw();
        EXPECT_EQ(vyrtest::pixels::kGreen.g, GLTestContext::ReadPixel(kW / 2, kH / 2).g);
        EXPECT_EQ(0, GLTestContext::ReadPixel(kW / 2, kH / 2).r);
        if (c.mvSize.x < 1)
        {
            // Beside the small area nothing is fogged, and without lights the frame is black.
            const GLTestContext::Pixel corner = GLTestContext::ReadPixel(10, kH - 10);
            EXPECT_EQ(0, corner.g);
        }
    }
    mpWorld->DestroyFogArea(pFog);
}

TEST_F(RendererDeferredFrame, OpaqueWorldFogWithCullingLeavesObjectsPastItsEndOut)
{
    BuildFloorAndBox();
    ASSERT_TRUE(LoadRenderer());
    mpWorld->SetFogActive(true);
    mpWorld->SetFogStart(0);
    mpWorld->SetFogEnd(1.5f);
    mpWorld->SetFogFalloffExp(1);

    struct
    {
        float mfAlpha;
        bool mbCulling;
        bool mbBoxListed;
    } vCases[] = {{1, true, false}, {0.99f, true, true}, {1, false, true}};
    for (bool bOcclusionCulling : {true, false})
    {
        mSettings.mbUseOcclusionCulling = bOcclusionCulling;
        for (const auto& c : vCases)
        {
            SCOPED_TRACE("alpha " + std::to_string(c.mfAlpha) + (c.mbCulling ? ", culling" : "") +
                         (bOcclusionCulling ? ", occlusion culling" : ""));
            mpWorld->SetFogColor(cColor(0, 0, 1, c.mfAlpha));
            mpWorld->SetFogCulling(c.mbCulling);
            Draw();
            // The box is 2.5 units away; the floor reaches the camera and stays.
            EXPECT_EQ(c.mbBoxListed, InList(mpBox, eRenderListType_Diffuse));
            EXPECT_TRUE(InList(mpFloor, eRenderListType_Diffuse));
            // Full-screen fog covers the box, past the fog end, with the fog colour.
            if (c.mbBoxListed)
            {
                EXPECT_GT(GLTestContext::ReadPixel(kW / 2, kH / 2).b, 200);
            }
        }
    }
}

TEST_F(RendererDeferredFrame, TranslucentPaneBlendsOverTheIlluminatedBox)
{
    BuildFloorAndBox();
    // Self-lit green, so the accumulation buffer is not black without lights.
    cMaterial* pLit =
        MakeMaterial(mpSolid.get(), {{eMaterialTexture_Diffuse, FlatTexture(0, 255, 0)},
                                     {eMaterialTexture_Illumination, FlatTexture(0, 255, 0)}});
    mpBox->SetMaterial(pLit);
    cMaterial* pPane =
        MakeMaterial(mpTranslucent.get(), {{eMaterialTexture_Diffuse, FlatTexture(255, 0, 0, 128)}},
                     eMaterialBlendMode_Alpha);
    AddBox(pPane, Placed(cVector3f(0, 0, 1.5f), cVector3f(0.4f, 0.4f, 0.01f)));
    ASSERT_TRUE(LoadRenderer());
    Draw();

    const GLTestContext::Pixel behind = GLTestContext::ReadPixel(kW / 2, kH / 2 + 70);
    EXPECT_GT(behind.g, 240) << "the illumination pass lights the box";
    EXPECT_EQ(0, behind.r);
    const GLTestContext::Pixel through = GLTestContext::ReadPixel(kW / 2, kH / 2);
    EXPECT_TRUE(NearByte(through.r, 128, 20)) << through;
    EXPECT_TRUE(NearByte(through.g, 127, 20)) << through;
}

TEST_F(RendererDeferredFrame, DebugViewShowsEveryGBufferTextureInItsQuadrant)
{
    BuildFloorAndBox();
    cRendererDeferred::mbDebugRenderFrameBuffers = true;
    ASSERT_TRUE(LoadRenderer());
    Draw();
    const int vQuadrants[4][2] = {
        {kW / 4, kH / 4}, {3 * kW / 4, kH / 4}, {kW / 4, 3 * kH / 4}, {3 * kW / 4, 3 * kH / 4}};
    for (const auto& q : vQuadrants)
    {
        const GLTestContext::Pixel p = GLTestContext::ReadPixel(q[0], q[1]);
        EXPECT_GT(p.r + p.g + p.b, 0) << "quadrant at " << q[0] << ", " << q[1];
    }
    // The box colour is in exactly one quadrant.
    int lRed = 0;
    for (const auto& q : vQuadrants)
        lRed += GLTestContext::ReadPixel(q[0], q[1]) == vyrtest::pixels::kRed;
    EXPECT_EQ(1, lRed);
}

TEST_F(RendererDeferredFrame, LightShapesAreBuiltWithTheDataBeforeAnyFrame)
{
    ASSERT_TRUE(LoadRenderer());
    cLightPoint point("point", nullptr);
    cLightSpot spot("spot", nullptr);
    cLightBox box("box", nullptr);
    iVertexBuffer* pSpheres[3];
    for (int q = 0; q < 3; ++q)
    {
        pSpheres[q] = mpRenderer->GetLightShape(&point, static_cast<eDeferredShapeQuality>(q));
        ASSERT_NE(nullptr, pSpheres[q]) << "quality " << q;
    }
    // Finer spheres have more vertices.
    EXPECT_LT(pSpheres[0]->GetVertexNum(), pSpheres[1]->GetVertexNum());
    EXPECT_LT(pSpheres[1]->GetVertexNum(), pSpheres[2]->GetVertexNum());
    EXPECT_NE(nullptr, mpRenderer->GetLightShape(&spot, eDeferredShapeQuality_Medium));
    EXPECT_EQ(nullptr, mpRenderer->GetLightShape(&box, eDeferredShapeQuality_Medium));
    mpRenderer->DestroyData();
    EXPECT_EQ(nullptr, mpRenderer->GetLightShape(&spot, eDeferredShapeQuality_Medium));
}

namespace
{
    // The fatal error's box, shown on stderr; the child then ends at once, without the exit
    // handlers of a process that still holds a window.
    void PrintBoxAndEnd(eMsgBoxType, const tString&, const tString& asText)
    {
        std::fprintf(stderr, "%s\n", asText.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
} // namespace

// Without the core models the renderer cannot draw a light: graphics start-up ends the program
// with the missing mesh's name, not the first frame that lights something.
TEST_F(RendererDeferredFrame, MissingShapeMeshEndsTheProgramWhenTheDataIsLoaded)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            cPlatform::SetMessageBoxHandler(PrintBoxAndEnd);
            mpResources->ClearResourceDirs();
            mpResources->AddResourceDir(
                cString::To16Char(std::string(VYR_CONTENT_DIR) + "/core/shaders"));
            cRendererDeferred renderer(mpGraphics.get(), mpResources.get());
            renderer.LoadData();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), "Could not load vertex buffer from mesh 'core_12_12_sphere");
}

namespace
{
    class cCountingCallback : public iRendererCallback
    {
    public:
        void OnPostSolidDraw(cRendererCallbackFunctions*) override { msCalls += "S"; }
        void OnPostTranslucentDraw(cRendererCallbackFunctions*) override { msCalls += "T"; }
        void OnPostPostGBufferDraw(cRendererCallbackFunctions*) override { msCalls += "G"; }
        std::string msCalls;
    };
} // namespace

// With the log on, the passes that ran name themselves in order; a pass with nothing to draw
// writes nothing, and the debug view ends the frame before any callback.
TEST_F(RendererDeferredFrame, PassesLogInOrderAndTheDebugViewEndsTheFrameEarly)
{
    BuildFloorAndBox();
    ASSERT_TRUE(LoadRenderer());
    mSettings.mbLog = true;
    cCountingCallback callback;
    tRendererCallbackList callbacks{&callback};

    for (bool bDebug : {false, true})
    {
        SCOPED_TRACE(bDebug ? "debug view" : "normal frame");
        cRendererDeferred::mbDebugRenderFrameBuffers = bDebug;
        callback.msCalls.clear();
        vyrtest::LogCapture log;
        ++iRenderer::mlRenderFrameCount;
        mpRenderer->Render(0.016f, &mFrustum, mpWorld, &mSettings, &mTarget, false, &callbacks);
        const std::string sText = log.Text();
        auto At = [&](const char* asPass)
        { return sText.find(std::string(" -- Start Rendering ") + asPass + ":"); };
        EXPECT_LT(At("GBufferSetup"), At("EarlyZ"));
        EXPECT_LT(At("EarlyZ"), At("GBuffer"));
        for (const char* sEmpty : {"Decals", "Illumination", "Fog", "FullScreenFog", "Translucent"})
            EXPECT_EQ(std::string::npos, At(sEmpty)) << sEmpty;
        if (bDebug)
        {
            EXPECT_NE(std::string::npos, At("GBufferContent"));
            EXPECT_EQ(std::string::npos, At("Lights"));
            EXPECT_EQ("", callback.msCalls);
        }
        else
        {
            EXPECT_LT(At("GBuffer"), At("Lights"));
            EXPECT_LT(At("Lights"), At("CopyToFrameBuffer"));
            EXPECT_EQ("GST", callback.msCalls);
        }
    }
}
