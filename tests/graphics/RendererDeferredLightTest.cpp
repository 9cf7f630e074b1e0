// Point lights over the floor-and-box scene: lit near the light, black past its radius with
// no ambient light; drawn back-face only when the camera is inside the light, through the
// stencil when it is a large light further away.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "RendererDeferredTestScene.h"
#include "scene/LightBox.h"
#include "scene/LightPoint.h"
#include "scene/LightSpot.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    class RendererDeferredLight : public DeferredScene
    {
    };
} // namespace

TEST_F(RendererDeferredLight, PointLightBrightensTheFloorNearItAndNothingPastItsRadius)
{
    BuildFloorAndBox();
    cLightPoint light("point", nullptr);
    light.SetDiffuseColor(cColor(1, 1, 1, 0));
    light.SetRadius(1);
    light.SetFalloffMap(LinearFalloff());
    mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Add(&light);

    struct
    {
        const char* msName;
        cVector3f mvPos;
        eDeferredLightList mGroup;
        int mlLitY; // a floor pixel under the light
    } vCases[] = {
        {"camera inside the light", cVector3f(0, -0.2f, 2), eDeferredLightList_RenderBack, 460},
        {"large light ahead", cVector3f(0, -0.2f, 1.2f), eDeferredLightList_StencilFront_RenderBack,
         362},
    };
    for (const cGBufferLayout& layout : {kLayouts[0], kLayouts[3]})
    {
        UseLayout(layout);
        ASSERT_TRUE(LoadRenderer());
        for (const auto& c : vCases)
        {
            SCOPED_TRACE(LayoutName(layout) + ", " + c.msName);
            light.SetPosition(c.mvPos);
            Draw();
            const tDeferredLightVec& vGroup = mpRenderer->GetLightList(c.mGroup);
            ASSERT_EQ(1u, vGroup.size());
            EXPECT_EQ(&light, vGroup[0]->mpLight);

            const GLTestContext::Pixel lit = GLTestContext::ReadPixel(kW / 2, c.mlLitY);
            const GLTestContext::Pixel past = GLTestContext::ReadPixel(540, 350);
            EXPECT_GT(lit.r, 30) << lit;
            EXPECT_EQ(lit.r, lit.g) << "grey floor, white light";
            EXPECT_EQ(0, past.r + past.g + past.b) << past;
        }
    }
    mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(&light);
}

// A spot light behind the box, 45 degrees down towards the camera: the box's shadow falls on
// the floor in front of it. At every shadow quality and in every layout the shadowed floor is
// clearly darker than the lit floor, and the floor outside the cone is black.
TEST_F(RendererDeferredLight, ShadowedSpotLightDarkensTheBoxShadowAndNothingOutsideItsCone)
{
    BuildFloorAndBox();
    mpBox->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);
    mpFloor->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);
    cLightSpot light("spot", nullptr);
    light.SetDiffuseColor(cColor(1, 1, 1, 0));
    light.SetRadius(10);
    light.SetFOV(cMath::ToRad(20.0f));
    light.SetAspect(1);
    light.SetFalloffMap(LinearFalloff());
    light.SetSpotFalloffMap(LinearFalloff());
    light.SetCastShadows(true);
    light.SetShadowMapResolution(eShadowMapResolution_High);
    light.SetMatrix(cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0, 2.5f, -1.5f)),
                                     cMath::MatrixRotateX(cMath::ToRad(-135.0f))));
    mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Add(&light);

    for (const cGBufferLayout& layout : kLayouts)
    {
        UseLayout(layout);
        for (int lQuality = 0; lQuality <= 2; ++lQuality)
        {
            SCOPED_TRACE(LayoutName(layout) + ", shadow quality " + std::to_string(lQuality));
            iRenderer::mShadowMapQuality = lQuality;
            ASSERT_TRUE(LoadRenderer());
            Draw();
            // A spot light outside the near plane goes through the stencil.
            ASSERT_EQ(1u,
                      mpRenderer->GetLightList(eDeferredLightList_StencilFront_RenderBack).size());
            // Floor at z 2 (lit), z 1 (in the shadow), and beside the cone.
            const GLTestContext::Pixel lit = GLTestContext::ReadPixel(kW / 2, 460);
            const GLTestContext::Pixel shadowed = GLTestContext::ReadPixel(kW / 2, 350);
            const GLTestContext::Pixel outside = GLTestContext::ReadPixel(613, 423);
            EXPECT_GT(lit.r, 30) << lit;
            EXPECT_GT(lit.r, shadowed.r + 20) << lit << " against " << shadowed;
            EXPECT_EQ(0, outside.r + outside.g + outside.b) << outside;
        }
    }
    // Without shadows the same floor is lit: the dark was the box's shadow.
    light.SetCastShadows(false);
    Draw();
    EXPECT_GT(GLTestContext::ReadPixel(kW / 2, 350).r, 30);
    mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(&light);
}

namespace
{
    // The light pass's log as one letter per event: S a light marked in the stencil, R a light
    // drawn, C a clear.
    std::string LightEvents(const std::string& asLog)
    {
        std::string sEvents;
        for (size_t i = 0; i < asLog.size(); i = asLog.find('\n', i) + 1)
        {
            const std::string sLine = asLog.substr(i, asLog.find('\n', i) - i);
            if (sLine.rfind(" Stencil light:", 0) == 0)
                sEvents += 'S';
            else if (sLine.rfind(" Rendering light:", 0) == 0)
                sEvents += 'R';
            else if (sLine.rfind(" Clearing", 0) == 0)
                sEvents += 'C';
            if (asLog.find('\n', i) == std::string::npos)
                break;
        }
        return sEvents;
    }
} // namespace

TEST_F(RendererDeferredLight, LargeLightsGoThroughTheStencilInBatchesOfEight)
{
    BuildFloorAndBox();
    std::vector<cLightPoint*> vLights;
    for (int i = 0; i < 9; ++i)
    {
        vLights.push_back(
            AddLight(std::make_unique<cLightPoint>("p" + std::to_string(i), nullptr)));
        vLights.back()->SetRadius(1);
        vLights.back()->SetDiffuseColor(cColor(0.1f, 0.1f, 0.1f, 0));
        vLights.back()->SetFalloffMap(LinearFalloff());
        vLights.back()->SetPosition(cVector3f(-2 + i * 0.5f, -0.2f, 1.2f));
    }
    // One more around the camera.
    cLightPoint& inside = *AddLight(std::make_unique<cLightPoint>("inside", nullptr));
    inside.SetRadius(1);
    inside.SetFalloffMap(LinearFalloff());
    inside.SetPosition(cVector3f(0, 0, 2.5f));
    // A box light ahead marks the stencil first: the point lights' group starts with a clear.
    cLightBox& box = *AddLight(std::make_unique<cLightBox>("box", nullptr));
    box.SetDiffuseColor(cColor(0.1f, 0.1f, 0.1f, 0));
    box.SetPosition(cVector3f(-0.6f, -0.5f, 1.5f));
    box.SetSize(cVector3f(0.6f, 1, 0.6f));

    ASSERT_TRUE(LoadRenderer());
    // The queries are answered before the light pass reads them: a light that was queried
    // always leaves its "Fetching query" line.
    cWaitAfterGBuffer wait(mpDevice);
    tRendererCallbackList lstCallbacks = {&wait};
    mSettings.mbLog = true;
    vyrtest::LogCapture log;
    ++iRenderer::mlRenderFrameCount;
    mpRenderer->Render(0.016f, &mFrustum, mpWorld, &mSettings, &mTarget, false, &lstCallbacks);
    mSettings.mbLog = false;
    const std::string sText = log.Text();
    ASSERT_EQ(1u, mpRenderer->GetLightList(eDeferredLightList_Box_StencilFront_RenderBack).size());
    const size_t lBegin = sText.find("Rendering Lights StencilFront_RenderBack Begin");
    const size_t lEnd = sText.find("Rendering Lights StencilFront_RenderBack End");
    ASSERT_NE(std::string::npos, lBegin);
    ASSERT_NE(std::string::npos, lEnd);
    EXPECT_EQ("CSSSSSSSSRRRRRRRRCSR", LightEvents(sText.substr(lBegin, lEnd - lBegin)));
    ASSERT_EQ(1u, mpRenderer->GetLightList(eDeferredLightList_RenderBack).size());
    EXPECT_EQ(&inside, mpRenderer->GetLightList(eDeferredLightList_RenderBack)[0]->mpLight);

    // The large lights ahead were tested, and each one's draw was counted for the next frame;
    // the light around the camera was neither tested nor counted.
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(log.Contains("Fetching query for light 'p" + std::to_string(i) + "'")) << i;
    EXPECT_EQ(9u, mSettings.mvLightOcclusionPairs.size());
    for (const cLightOcclusionPair& pair : mSettings.mvLightOcclusionPairs)
        EXPECT_NE(&inside, pair.mpLight);
    EXPECT_FALSE(log.Contains("Fetching query for light 'inside'"));
}

// A point light is large from 4% of the target's area on: smaller ones are drawn back-face
// only, larger ones through the stencil.
TEST_F(RendererDeferredLight, PointLightGroupFollowsItsShareOfTheTarget)
{
    BuildFloorAndBox();
    // Owned by the fixture: a failed assertion leaves nothing dangling in the world.
    cLightPoint& light = *AddLight(std::make_unique<cLightPoint>("p", nullptr));
    light.SetRadius(0.3f);
    light.SetFalloffMap(LinearFalloff());
    ASSERT_TRUE(LoadRenderer());
    const int lMinArea = static_cast<int>(kW * kH * 0.04f);
    bool bSeenSmall = false, bSeenLarge = false;
    for (float fZ = 2.4f; fZ > -20; fZ -= 0.1f)
    {
        light.SetPosition(cVector3f(1.2f, 0.6f, fZ));
        Draw();
        // Out of view the light has no record.
        if (mpRenderer->GetLightRecords().size() != 1)
            continue;
        const cDeferredLight* pRecord = mpRenderer->GetLightRecords()[0];
        if (pRecord->mbInsideNearPlane)
            continue;
        const bool bLarge = pRecord->mlArea >= lMinArea;
        (bLarge ? bSeenLarge : bSeenSmall) = true;
        EXPECT_EQ(bLarge ? 0u : 1u, mpRenderer->GetLightList(eDeferredLightList_RenderBack).size())
            << "area " << pRecord->mlArea << " at z " << fZ;
        EXPECT_EQ(bLarge ? 1u : 0u,
                  mpRenderer->GetLightList(eDeferredLightList_StencilFront_RenderBack).size())
            << "area " << pRecord->mlArea << " at z " << fZ;
    }
    EXPECT_TRUE(bSeenSmall && bSeenLarge);

    // Right at the limit. A light cut by the top and left edges of the view: its rectangle's
    // height follows its y and its width its x, one pixel at a time. 96 rows of 128 columns
    // are exactly 4% of 640 x 480; one column fewer is just under.
    ASSERT_EQ(128 * 96, lMinArea);
    light.SetRadius(1);
    const float fTanHalfFov = std::tan(mFrustum.GetFOV() * 0.5f);
    auto RectAt = [&](const cVector3f& avPos)
    {
        light.SetPosition(avPos);
        const cVector3f vView =
            cMath::MatrixMul(mFrustum.GetViewMatrix(), light.GetWorldMatrix()).GetTranslation();
        return cMath::GetClipRectFromSphere(vView, 1, &mFrustum, cVector2l(kW, kH), true,
                                            fTanHalfFov);
    };
    float fY = 1.5f;
    while (fY < 3.5f && RectAt(cVector3f(0, fY, -1)).h > 96)
        fY += 0.0002f;
    ASSERT_EQ(96, RectAt(cVector3f(0, fY, -1)).h);
    struct
    {
        int mlColumns;
        eDeferredLightList mGroup;
    } vLimitCases[] = {{128, eDeferredLightList_StencilFront_RenderBack},
                       {127, eDeferredLightList_RenderBack}};
    for (const auto& c : vLimitCases)
    {
        SCOPED_TRACE(std::to_string(c.mlColumns) + " columns");
        float fX = -2;
        while (fX > -4 && RectAt(cVector3f(fX, fY, -1)).w > c.mlColumns)
            fX -= 0.0002f;
        ASSERT_EQ(c.mlColumns, RectAt(cVector3f(fX, fY, -1)).w);
        Draw();
        ASSERT_EQ(1u, mpRenderer->GetLightRecords().size());
        const cDeferredLight* pRecord = mpRenderer->GetLightRecords()[0];
        ASSERT_FALSE(pRecord->mbInsideNearPlane);
        ASSERT_EQ(c.mlColumns * 96, pRecord->mlArea);
        ASSERT_EQ(1u, mpRenderer->GetLightList(c.mGroup).size());
        EXPECT_EQ(&light, mpRenderer->GetLightList(c.mGroup)[0]->mpLight);
    }
}
