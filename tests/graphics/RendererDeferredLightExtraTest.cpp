// Box lights, gobos, the shadow choice by distance, occlusion-tested large lights, spot clip
// rectangles in a half-size target and the cleared reflection texture, over the floor-and-box
// scene.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "RendererDeferredTestScene.h"
#include "graphics/Bitmap.h"
#include "graphics/OcclusionQuery.h"
#include "graphics/RendererDeferredLight.h"
#include "scene/LightBox.h"
#include "scene/LightPoint.h"
#include "scene/LightSpot.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    class RendererDeferredLightExtra : public DeferredScene
    {
    protected:
        void RemoveLight(iLight* apLight)
        {
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(apLight);
            mvAddedLights.erase(std::find(mvAddedLights.begin(), mvAddedLights.end(), apLight));
        }

        // A white spot light pointing straight down.
        std::unique_ptr<cLightSpot> DownSpot(const cVector3f& avPos, float afRadius, float afFovDeg)
        {
            auto pSpot = std::make_unique<cLightSpot>("spot", nullptr);
            pSpot->SetDiffuseColor(cColor(1, 1, 1, 0));
            pSpot->SetRadius(afRadius);
            pSpot->SetFOV(cMath::ToRad(afFovDeg));
            pSpot->SetAspect(1);
            pSpot->SetFalloffMap(LinearFalloff());
            pSpot->SetSpotFalloffMap(LinearFalloff());
            pSpot->SetMatrix(cMath::MatrixMul(cMath::MatrixTranslate(avPos),
                                              cMath::MatrixRotateX(cMath::ToRad(-90.0f))));
            return pSpot;
        }

        const cDeferredLight* RecordOf(const iLight* apLight) const
        {
            for (const cDeferredLight* pRecord : mpRenderer->GetLightRecords())
                if (pRecord->mpLight == apLight)
                    return pRecord;
            return nullptr;
        }
    };

    int Sum(const GLTestContext::Pixel& aPix)
    {
        return aPix.r + aPix.g + aPix.b;
    }
} // namespace

// A box light multiplies the floor's colour by its own, the same everywhere inside the box,
// whether the camera is outside the box (stencil group) or inside it (back faces only).
TEST_F(RendererDeferredLightExtra, BoxLightAddsItsColourEvenlyInsideItsBox)
{
    BuildFloorAndBox();
    cLightBox& light = *AddLight(std::make_unique<cLightBox>("box", nullptr));
    light.SetDiffuseColor(cColor(0.8f, 0.4f, 0.2f, 0));
    light.SetBlendFunc(eLightBoxBlendFunc_Add);
    ASSERT_TRUE(LoadRenderer());

    struct
    {
        const char* msName;
        cVector3f mvPos, mvSize;
        eDeferredLightList mGroup;
    } vCases[] = {
        {"box ahead", cVector3f(-0.6f, -0.5f, 1.5f), cVector3f(0.6f, 1, 0.6f),
         eDeferredLightList_Box_StencilFront_RenderBack},
        {"camera inside", cVector3f(-0.7f, 1.25f, 2.6f), cVector3f(1.6f, 4.5f, 2.8f),
         eDeferredLightList_Box_RenderBack},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        light.SetPosition(c.mvPos);
        light.SetSize(c.mvSize);
        Draw();
        ASSERT_EQ(1u, mpRenderer->GetLightList(c.mGroup).size());
        // Floor at (-0.75, 1.4) and (-0.45, 1.65), both inside; (0.3, 1.5) outside.
        const GLTestContext::Pixel a = GLTestContext::ReadPixel(114, 377);
        const GLTestContext::Pixel b = GLTestContext::ReadPixel(174, 403);
        const GLTestContext::Pixel outside = GLTestContext::ReadPixel(408, 386);
        EXPECT_GT(a.r, 60) << a;
        EXPECT_GT(a.r, a.g + 20) << "the light's colour: " << a;
        EXPECT_GT(a.g, a.b) << a;
        EXPECT_NEAR(a.r, b.r, 2) << a << " against " << b;
        EXPECT_NEAR(a.g, b.g, 2) << a << " against " << b;
        EXPECT_NEAR(a.b, b.b, 2) << a << " against " << b;
        EXPECT_EQ(0, Sum(outside)) << outside;
    }
}

// A spot gobo, red on its left half and green on its right, shows both colours on the lit
// floor, one on each side of the spot's centre.
TEST_F(RendererDeferredLightExtra, SpotGoboPatternShowsOnTheLitFloor)
{
    BuildFloorAndBox();
    mvTextures.emplace_back(mpDevice->CreateTexture("gobo", eTextureType_2D, eTextureUsage_Normal));
    iTexture* pGobo = mvTextures.back().get();
    std::vector<unsigned char> vData(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            unsigned char* p = &vData[static_cast<size_t>((y * 8 + x) * 4)];
            p[0] = x < 4 ? 255 : 0;
            p[1] = x < 4 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    ASSERT_TRUE(pGobo->CreateFromRawData(cVector3l(8, 8, 1), ePixelFormat_RGBA, vData.data()));
    pGobo->SetWrapSTR(eTextureWrap_ClampToEdge);

    cLightSpot* pSpot = AddLight(DownSpot(cVector3f(0, 0.5f, 1.5f), 3, 60));
    pSpot->SetGoboTexture(pGobo);
    for (const cGBufferLayout& layout : {kLayouts[0], kLayouts[3]})
    {
        SCOPED_TRACE(LayoutName(layout));
        UseLayout(layout);
        ASSERT_TRUE(LoadRenderer());
        Draw();
        ASSERT_EQ(1u, mpRenderer->GetLightList(eDeferredLightList_StencilFront_RenderBack).size());
        // Floor at x -0.3 and 0.3 under the light, z 1.5.
        const GLTestContext::Pixel left = GLTestContext::ReadPixel(232, 386);
        const GLTestContext::Pixel right = GLTestContext::ReadPixel(408, 386);
        EXPECT_GT(std::max(left.r, left.g), 30) << left;
        EXPECT_EQ(0, left.b) << left;
        // One side red, the other green.
        EXPECT_TRUE((left.r > left.g + 20 && right.g > right.r + 20) ||
                    (left.g > left.r + 20 && right.r > right.g + 20))
            << left << " and " << right;
    }
}

// The shadow map a spot light gets shrinks with its distance from the camera: none past 40,
// Low past 20 (none when it asked for Low), one step lower past 10.
TEST_F(RendererDeferredLightExtra, ShadowResolutionFollowsTheDistanceOfTheLight)
{
    BuildFloorAndBox();
    mSettings.mMaxShadowMapResolution = eShadowMapResolution_High;
    ASSERT_TRUE(LoadRenderer());
    const eShadowMapResolution L = eShadowMapResolution_Low, M = eShadowMapResolution_Medium,
                               H = eShadowMapResolution_High;
    struct
    {
        float mfDist;
        eShadowMapResolution mAsked;
        bool mbShadow;
        eShadowMapResolution mGot;
    } vCases[] = {
        {5, H, true, H},  {5, L, true, L},  {15, H, true, M},  {15, M, true, L},  {15, L, true, L},
        {30, H, true, L}, {30, M, true, L}, {30, L, false, L}, {45, H, false, H}, {45, L, false, L},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE("distance " + std::to_string(c.mfDist) + ", asked " +
                     std::to_string(static_cast<int>(c.mAsked)));
        cLightSpot* pSpot = AddLight(DownSpot(cVector3f(0, 1, 3 - c.mfDist), 3, 30));
        pSpot->SetCastShadows(true);
        pSpot->SetShadowMapResolution(c.mAsked);
        Draw();
        const cDeferredLight* pRecord = RecordOf(pSpot);
        ASSERT_NE(nullptr, pRecord);
        ASSERT_FALSE(pRecord->mbInsideNearPlane);
        EXPECT_EQ(c.mbShadow, pRecord->mbCastShadows);
        if (c.mbShadow)
        {
            EXPECT_EQ(c.mGot, pRecord->mShadowResolution);
        }
        RemoveLight(pSpot);
    }
}

namespace
{
    // A query whose answer the test decides. Queries the light pass issues for its large lights
    // (found by their record) answer as set; every other query is ready and visible, so the
    // rest of the frame runs as usual.
    class cScriptedQuery : public iOcclusionQuery
    {
    public:
        cScriptedQuery(const cRendererDeferred* apRenderer, bool abLightReady, int alLightSamples)
            : mpRenderer(apRenderer), mbLightReady(abLightReady), mlLightSamples(alLightSamples)
        {
        }
        void Begin() override {}
        void End() override
        {
            mbForLight = false;
            for (const cDeferredLight* pRecord : mpRenderer->GetLightRecords())
                mbForLight = mbForLight || pRecord->mpQuery == this;
        }
        bool FetchResults() override { return mbForLight ? mbLightReady : true; }
        int GetSampleCount() override { return mbForLight ? mlLightSamples : 100000; }

    private:
        const cRendererDeferred* mpRenderer;
        bool mbLightReady;
        int mlLightSamples;
        bool mbForLight = false;
    };
} // namespace

// A large light gets a query; it is drawn unless the query is answered with too few samples.
TEST_F(RendererDeferredLightExtra, LargeLightIsDroppedOnlyWhenItsQueryShowsItHidden)
{
    BuildFloorAndBox();
    cLightPoint& light = *AddLight(std::make_unique<cLightPoint>("large", nullptr));
    light.SetDiffuseColor(cColor(1, 1, 1, 0));
    light.SetRadius(1);
    light.SetFalloffMap(LinearFalloff());
    light.SetPosition(cVector3f(0, -0.2f, 1.2f));

    struct
    {
        const char* msName;
        bool mbReady;
        int mlSamples;
        bool mbDrawn;
    } vCases[] = {
        {"result not ready", false, 0, true},
        {"hidden", true, 0, false},
        {"at the sample limit", true, 3, false},
        {"visible", true, 500, true},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        ASSERT_TRUE(LoadRenderer());
        for (int i = 0; i < 64; ++i)
            mpRenderer->ReleaseOcclusionQuery(
                new cScriptedQuery(mpRenderer.get(), c.mbReady, c.mlSamples));
        mSettings.mvLightOcclusionPairs.clear();
        mSettings.mbLog = true;
        vyrtest::LogCapture log;
        Draw();
        mSettings.mbLog = false;

        const cDeferredLight* pRecord = RecordOf(&light);
        ASSERT_NE(nullptr, pRecord);
        ASSERT_GE(pRecord->mlArea, static_cast<int>(kW * kH * 0.04f));
        EXPECT_EQ(c.mbReady, log.Contains("Fetching query for light 'large'")) << log.Text();
        EXPECT_EQ(c.mbDrawn ? 1 : 0, mSettings.mlRenderedLightCount);
        EXPECT_EQ(c.mbDrawn ? 1u : 0u,
                  mpRenderer->GetLightList(eDeferredLightList_StencilFront_RenderBack).size());
        const GLTestContext::Pixel lit = GLTestContext::ReadPixel(kW / 2, 362);
        if (c.mbDrawn)
        {
            EXPECT_GT(lit.r, 30) << lit;
        }
        else
        {
            EXPECT_EQ(0, Sum(lit)) << lit;
        }
        mpRenderer.reset();
    }
}

// In a target half the screen's size a spot light near the target's right edge keeps its
// clip rectangle inside the target, on the light's side.
TEST_F(RendererDeferredLightExtra, SpotClipRectangleStaysInsideAHalfSizeTarget)
{
    BuildFloorAndBox();
    cLightSpot* pSpot = AddLight(DownSpot(cVector3f(1.0f, 0, 1.0f), 1.5f, 40));
    ASSERT_TRUE(LoadRenderer());
    mTarget.mvSize = cVector2l(kW / 2, kH / 2);
    Draw();
    mTarget.mvSize = cVector2l(-1, -1);
    const cDeferredLight* pRecord = RecordOf(pSpot);
    ASSERT_NE(nullptr, pRecord);
    const cRect2l& rect = pRecord->mClipRect;
    EXPECT_GT(rect.w, 0);
    EXPECT_GT(rect.h, 0);
    EXPECT_GE(rect.x, kW / 4) << "right half of the target";
    EXPECT_LE(rect.x + rect.w, kW / 2);
    EXPECT_LE(rect.y + rect.h, kH / 2);
}

// World reflections are not rendered: a reflecting surface in view clears the reflection
// texture to the clear colour, once.
TEST_F(RendererDeferredLightExtra, ReflectingSurfaceClearsTheReflectionTextureOnce)
{
    BuildFloorAndBox();
    cMaterial* pMirror =
        MakeMaterial(mpTranslucent.get(), {{eMaterialTexture_Diffuse, FlatTexture(0, 0, 255, 128)}},
                     eMaterialBlendMode_Alpha);
    pMirror->SetHasWorldReflection(true);
    AddBox(pMirror, Placed(cVector3f(-0.5f, 0, 1.5f), cVector3f(0.6f, 0.6f, 0.02f)));
    AddBox(pMirror, Placed(cVector3f(0.5f, 0, 1.5f), cVector3f(0.6f, 0.6f, 0.02f)));
    ASSERT_TRUE(LoadRenderer());

    iTexture* pRefl = mpRenderer->GetReflectionTexture();
    ASSERT_NE(nullptr, pRefl);
    const std::vector<unsigned char> vFill(
        static_cast<size_t>(pRefl->GetWidth() * pRefl->GetHeight() * 4), 255);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, pRefl->GetCurrentLowlevelHandle());
    glTexSubImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, 0, 0, pRefl->GetWidth(), pRefl->GetHeight(),
                    GL_RGBA, GL_UNSIGNED_BYTE, vFill.data());
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    ASSERT_NEAR(255, ReadRectTexel(pRefl, 1, 1, false)[1], 1);

    mSettings.mClearColor = cColor(0.2f, 0.4f, 0.6f, 1);
    mSettings.mbLog = true;
    vyrtest::LogCapture log;
    Draw();
    mSettings.mbLog = false;
    const std::string sText = log.Text();
    const size_t lFirst = sText.find("- Clear reflection Begin!");
    ASSERT_NE(std::string::npos, lFirst) << sText;
    EXPECT_EQ(std::string::npos, sText.find("- Clear reflection Begin!", lFirst + 1));

    for (const cVector2l& vAt : {cVector2l(1, 1), cVector2l(pRefl->GetWidth() - 2, 3)})
    {
        const std::vector<float> vTexel = ReadRectTexel(pRefl, vAt.x, vAt.y, false);
        EXPECT_NEAR(51, vTexel[0], 2);
        EXPECT_NEAR(102, vTexel[1], 2);
        EXPECT_NEAR(153, vTexel[2], 2);
    }
}
// A point light's cube gobo, red on +x, green on -x and blue elsewhere, colours the floor
// red on the light's +x side and green on its -x side, also seen by a camera rolled upside
// down (the lookup turns view directions back into the light's own).
TEST_F(RendererDeferredLightExtra, PointGoboCubeColoursTheFloorByDirection)
{
    BuildFloorAndBox();
    std::vector<std::unique_ptr<cBitmap>> vFaces;
    std::vector<cBitmap*> vFacePtrs;
    const cColor vColours[6] = {cColor(1, 0, 0, 1), cColor(0, 1, 0, 1), cColor(0, 0, 1, 1),
                                cColor(0, 0, 1, 1), cColor(0, 0, 1, 1), cColor(0, 0, 1, 1)};
    for (const cColor& col : vColours)
    {
        vFaces.push_back(std::make_unique<cBitmap>());
        ASSERT_NE(nullptr, vFaces.back()->CreateData(cVector3l(4, 4, 1), ePixelFormat_RGBA, 0, 0));
        vFaces.back()->Clear(col, 0, 0);
        vFacePtrs.push_back(vFaces.back().get());
    }
    mvTextures.emplace_back(
        mpDevice->CreateTexture("cube gobo", eTextureType_CubeMap, eTextureUsage_Normal));
    iTexture* pCube = mvTextures.back().get();
    ASSERT_TRUE(pCube->CreateCubeFromBitmapVec(vFacePtrs));

    cLightPoint* pLight = AddLight(std::make_unique<cLightPoint>("point", nullptr));
    pLight->SetDiffuseColor(cColor(1, 1, 1, 0));
    pLight->SetRadius(3);
    pLight->SetFalloffMap(LinearFalloff());
    pLight->SetGoboTexture(pCube);
    pLight->SetPosition(cVector3f(0, 0, 1.5f));
    ASSERT_TRUE(LoadRenderer());

    const float fAspect = static_cast<float>(kW) / kH;
    struct
    {
        const char* msName;
        float mfRoll;
        // Floor at x 0.6 and -0.6, z 1.5: from the light mostly along +x and -x.
        cVector2l mvPlusX, mvMinusX;
    } vCases[] = {
        {"upright camera", 0, cVector2l(496, 386), cVector2l(144, 386)},
        {"camera rolled upside down", cMath::ToRad(180.0f), cVector2l(kW - 1 - 496, kH - 1 - 386),
         cVector2l(kW - 1 - 144, kH - 1 - 386)},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        mFrustum.SetupPerspectiveProj(
            cMath::MatrixPerspectiveProjection(0.1f, 50, 1, fAspect, false),
            cMath::MatrixMul(cMath::MatrixRotateZ(c.mfRoll),
                             cMath::MatrixTranslate(cVector3f(0, 0, -3))),
            50, 0.1f, 1, fAspect, cVector3f(0, 0, 3));
        Draw();
        ASSERT_EQ(1u, mpRenderer->GetLightRecords().size());
        const GLTestContext::Pixel plus = GLTestContext::ReadPixel(c.mvPlusX.x, c.mvPlusX.y);
        const GLTestContext::Pixel minus = GLTestContext::ReadPixel(c.mvMinusX.x, c.mvMinusX.y);
        EXPECT_GT(plus.r, 30) << plus;
        EXPECT_GT(plus.r, plus.g + 20) << plus;
        EXPECT_GT(minus.g, 30) << minus;
        EXPECT_GT(minus.g, minus.r + 20) << minus;
        EXPECT_LT(plus.b + minus.b, 10) << plus << " and " << minus;
    }
}

// No grouping rule fills the screen-quad group: a light around the camera that covers the
// whole screen is drawn back-face only, and one ahead whose shape covers the screen goes
// through the stencil; either way the floor in view is lit.
TEST_F(RendererDeferredLightExtra, LightsCoveringTheScreenLeaveTheScreenQuadGroupEmpty)
{
    BuildFloorAndBox();
    cLightPoint* pLight = AddLight(std::make_unique<cLightPoint>("cover", nullptr));
    pLight->SetDiffuseColor(cColor(1, 1, 1, 0));
    pLight->SetFalloffMap(LinearFalloff());
    ASSERT_TRUE(LoadRenderer());
    struct
    {
        const char* msName;
        cVector3f mvPos;
        float mfRadius;
        eDeferredLightList mGroup;
        std::vector<cVector2l> mvLit;
    } vCases[] = {
        {"around the camera",
         cVector3f(0, 0, 2),
         8,
         eDeferredLightList_RenderBack,
         {cVector2l(2, kH - 3), cVector2l(kW - 3, kH - 3), cVector2l(200, 300),
          cVector2l(440, 300)}},
        {"ahead, covering the view",
         cVector3f(0, 0, -1),
         3.2f,
         eDeferredLightList_StencilFront_RenderBack,
         {cVector2l(200, 300), cVector2l(440, 300)}},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        pLight->SetPosition(c.mvPos);
        pLight->SetRadius(c.mfRadius);
        mSettings.mbLog = true;
        vyrtest::LogCapture log;
        Draw();
        mSettings.mbLog = false;
        const cDeferredLight* pRecord = RecordOf(pLight);
        ASSERT_NE(nullptr, pRecord);
        EXPECT_EQ(pRecord->mClipRect.w * pRecord->mClipRect.h, kW * kH) << "covers the target";
        EXPECT_EQ(1u, mpRenderer->GetLightList(c.mGroup).size());
        EXPECT_TRUE(mpRenderer->GetLightList(eDeferredLightList_StencilBack_ScreenQuad).empty());
        EXPECT_FALSE(log.Contains("StencilBack_ScreenQuad")) << log.Text();
        for (const cVector2l& vAt : c.mvLit)
        {
            const GLTestContext::Pixel p = GLTestContext::ReadPixel(vAt.x, vAt.y);
            EXPECT_GT(p.r, 5) << p << " at " << vAt.x << ", " << vAt.y;
        }
    }
}

// A large light behind a wall: its query (a real one, answered by the time the light pass
// reads it) finds no samples, so the light is left out; with the wall aside it is drawn.
TEST_F(RendererDeferredLightExtra, LargeLightBehindAWallIsLeftOutByItsQuery)
{
    BuildFloorAndBox();
    cMeshBox* pWall = AddBox(mpFloorMaterial, Placed(cVector3f(0, 0, 1.5f), cVector3f(8, 8, 0.1f)));
    cLightPoint* pLight = AddLight(std::make_unique<cLightPoint>("behind", nullptr));
    pLight->SetDiffuseColor(cColor(1, 1, 1, 0));
    pLight->SetRadius(1);
    pLight->SetFalloffMap(LinearFalloff());
    pLight->SetPosition(cVector3f(0, -0.2f, -1));
    ASSERT_TRUE(LoadRenderer());
    cWaitAfterGBuffer wait(mpDevice);
    tRendererCallbackList lstCallbacks = {&wait};
    struct
    {
        const char* msName;
        cVector3f mvWallPos;
        bool mbDrawn;
    } vCases[] = {
        {"wall in front", cVector3f(0, 0, 1.5f), false},
        {"wall aside", cVector3f(30, 0, 1.5f), true},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        pWall->SetMatrix(Placed(c.mvWallPos, cVector3f(8, 8, 0.1f)));
        // Nothing known from earlier frames: the light is queried.
        mSettings.mvLightOcclusionPairs.clear();
        mSettings.mbLog = true;
        vyrtest::LogCapture log;
        ++iRenderer::mlRenderFrameCount;
        mpRenderer->Render(0.016f, &mFrustum, mpWorld, &mSettings, &mTarget, false, &lstCallbacks);
        mSettings.mbLog = false;

        const cDeferredLight* pRecord = RecordOf(pLight);
        ASSERT_NE(nullptr, pRecord);
        ASSERT_GE(pRecord->mlArea, static_cast<int>(kW * kH * 0.04f)) << "a large light";
        EXPECT_TRUE(log.Contains(std::string("Fetching query for light 'behind'/") +
                                 std::to_string(static_cast<int>(
                                     reinterpret_cast<size_t>(static_cast<iLight*>(pLight)))) +
                                 ". Have " + (c.mbDrawn ? "" : "0 samples")))
            << log.Text();
        EXPECT_EQ(c.mbDrawn ? 1 : 0, mSettings.mlRenderedLightCount);
        EXPECT_EQ(c.mbDrawn ? 1u : 0u,
                  mpRenderer->GetLightList(eDeferredLightList_StencilFront_RenderBack).size());
    }
}
