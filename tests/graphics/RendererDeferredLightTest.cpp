// Point lights over the floor-and-box scene: lit near the light, black past its radius with
// no ambient light; drawn back-face only when the camera is inside the light, through the
// stencil when it is a large light further away.
#include <gtest/gtest.h>

#include "RendererDeferredTestScene.h"
#include "scene/LightPoint.h"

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
