// Point lights over the floor-and-box scene: lit near the light, black past its radius with
// no ambient light; drawn back-face only when the camera is inside the light, through the
// stencil when it is a large light further away.
#include <gtest/gtest.h>

#include "RendererDeferredTestScene.h"
#include "scene/LightPoint.h"
#include "scene/LightSpot.h"

using namespace vyr;
using namespace deferredtest;

namespace
{
    class RendererDeferredLight : public DeferredScene
    {
    protected:
        // Linear from full light at the centre to none at the radius.
        iTexture* LinearFalloff()
        {
            mvTextures.emplace_back(
                mpDevice->CreateTexture("falloff", eTextureType_1D, eTextureUsage_Normal));
            unsigned char vData[16 * 4];
            for (int i = 0; i < 16; ++i)
            {
                const unsigned char v = static_cast<unsigned char>(255 - i * 17);
                vData[i * 4 + 0] = vData[i * 4 + 1] = vData[i * 4 + 2] = v;
                vData[i * 4 + 3] = 255;
            }
            EXPECT_TRUE(mvTextures.back()->CreateFromRawData(cVector3l(16, 1, 1), ePixelFormat_RGBA,
                                                             vData));
            mvTextures.back()->SetWrapSTR(eTextureWrap_ClampToEdge);
            return mvTextures.back().get();
        }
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
