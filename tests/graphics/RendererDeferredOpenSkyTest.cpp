// Where a frame draws no geometry (an open sky above a wall), fog and ambient occlusion must
// not see what an earlier frame drew there. Each case draws the same wall twice, after two
// different frames that put a box into that sky, and the two results must not differ.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RendererDeferredTestScene.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    class RendererDeferredOpenSky : public DeferredScene
    {
    protected:
        void SetUp() override
        {
            DeferredScene::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            mSettings.mbUseOcclusionCulling = false;
            cMaterial* pGrey = MakeMaterial(
                mpSolid.get(), {{eMaterialTexture_Diffuse, FlatTexture(128, 128, 128)}});
            // The wall's front face 2.5 units away, its top on the eye's level: the lower half
            // of the screen is wall, the upper half open sky.
            AddBox(pGrey, Placed(cVector3f(0, -1, 0), cVector3f(8, 2, 1)));
            // Boxes that only the earlier frame draws, in what is sky for the wall's frame:
            // one just in front of the wall's plane, one far behind it.
            mpNearGhost = AddBox(pGrey, Placed(cVector3f(0, 1, 0.8f), cVector3f(8, 2, 0.2f)));
            mpFarGhost = AddBox(pGrey, Placed(cVector3f(0, 5, -20), cVector3f(80, 10, 0.2f)));
        }

        // The screen after a frame with the ghost box and then a frame of the wall alone.
        std::vector<GLTestContext::Pixel> WallAfter(cMeshBox* apGhost)
        {
            for (cMeshBox* pGhost : {mpNearGhost, mpFarGhost})
                pGhost->SetVisible(pGhost == apGhost);
            Draw();
            apGhost->SetVisible(false);
            Draw();
            return vyrtest::ReadScreenPixels(0, 0, kW, kH);
        }

        // The number of pixels that differ by more than one step in some channel, and the
        // first of them.
        static ::testing::AssertionResult Same(const std::vector<GLTestContext::Pixel>& aA,
                                               const std::vector<GLTestContext::Pixel>& aB)
        {
            int lDiffer = 0, lFirst = -1;
            for (size_t i = 0; i < aA.size() && i < aB.size(); ++i)
            {
                const int lMax = std::max({std::abs(aA[i].r - aB[i].r), std::abs(aA[i].g - aB[i].g),
                                           std::abs(aA[i].b - aB[i].b)});
                if (lMax > 1 && lDiffer++ == 0)
                    lFirst = static_cast<int>(i);
            }
            if (lDiffer == 0 && aA.size() == aB.size())
                return ::testing::AssertionSuccess();
            // Rows are stored bottom first.
            return ::testing::AssertionFailure()
                   << lDiffer << " pixels differ, the first at (" << lFirst % kW << ", "
                   << kH - 1 - lFirst / kW << "): " << aA[lFirst] << " against " << aB[lFirst];
        }

        static const GLTestContext::Pixel& At(const std::vector<GLTestContext::Pixel>& avPixels,
                                              int alX, int alY)
        {
            return avPixels[static_cast<size_t>((kH - 1 - alY) * kW + alX)];
        }

        cMeshBox* mpNearGhost = nullptr;
        cMeshBox* mpFarGhost = nullptr;
    };

    const cGBufferLayout kDepthLayouts[] = {kLayouts[0], kLayouts[2]};
} // namespace

// World fog over the open sky is the full fog colour, whatever the frame before drew there.
TEST_F(RendererDeferredOpenSky, WorldFogOverOpenSkyKeepsNoTraceOfTheFrameBefore)
{
    mpWorld->SetFogActive(true);
    mpWorld->SetFogStart(0);
    mpWorld->SetFogEnd(10);
    mpWorld->SetFogFalloffExp(1);
    mpWorld->SetFogColor(cColor(0, 0, 1, 1));
    // The far box lies past the fog's end: culled, it would never reach the depth target.
    mpWorld->SetFogCulling(false);
    for (const cGBufferLayout& layout : kDepthLayouts)
    {
        SCOPED_TRACE(LayoutName(layout));
        UseLayout(layout);
        ASSERT_TRUE(LoadRenderer());
        const std::vector<GLTestContext::Pixel> afterNear = WallAfter(mpNearGhost);
        const std::vector<GLTestContext::Pixel> afterFar = WallAfter(mpFarGhost);
        EXPECT_TRUE(Same(afterNear, afterFar));
        for (const auto* pFrame : {&afterNear, &afterFar})
        {
            EXPECT_GE(At(*pFrame, kW / 2, kH / 4).b, 254) << "sky " << At(*pFrame, kW / 2, kH / 4);
            // The wall a quarter into the fog.
            EXPECT_NEAR(At(*pFrame, kW / 2, kH * 3 / 4).b, 64, 12)
                << "wall " << At(*pFrame, kW / 2, kH * 3 / 4);
        }
    }
}

// Ambient occlusion along the wall's top edge does not see a surface an earlier frame drew
// in the sky above it.
TEST_F(RendererDeferredOpenSky, AmbientOcclusionAlongTheWallTopKeepsNoTraceOfTheFrameBefore)
{
    cSSAOStatics saved;
    cRendererDeferred::mbSSAOLoaded = true;
    cRendererDeferred::mSSAOType = 1;
    AddSceneBoxLight();
    for (const cGBufferLayout& layout : kDepthLayouts)
    {
        SCOPED_TRACE(LayoutName(layout));
        UseLayout(layout);
        ASSERT_TRUE(LoadRenderer());
        ASSERT_NE(nullptr, mpRenderer->GetSSAOTexture());
        const std::vector<GLTestContext::Pixel> afterNear = WallAfter(mpNearGhost);
        const std::vector<GLTestContext::Pixel> afterFar = WallAfter(mpFarGhost);
        EXPECT_TRUE(Same(afterNear, afterFar));
        // Just under the top edge the open wall is as bright as in its middle.
        for (const auto* pFrame : {&afterNear, &afterFar})
        {
            const GLTestContext::Pixel middle = At(*pFrame, kW / 2, kH * 3 / 4);
            const GLTestContext::Pixel edge = At(*pFrame, kW / 2, kH / 2 + 2);
            EXPECT_GT(middle.r, 100) << middle;
            EXPECT_NEAR(edge.r, middle.r, 3) << edge << " against " << middle;
        }
    }
}
