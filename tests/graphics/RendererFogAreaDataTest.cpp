// The fog-area data a view collects: which areas the near plane touches, and the per-view
// records in drawing order.
#include <memory>

#include <gtest/gtest.h>

#include "NearMatchers.h"
#include "NullGraphics.h"
#include "graphics/Graphics.h"
#include "graphics/RendererWireFrame.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/FogArea.h"

using namespace vyr;

namespace
{
    // A camera at the origin looking down -z; its near plane, 0.1 away, is about 0.15 by 0.12.
    class FogAreaData : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 100, cMath::ToRad(60.0f), 4.0f / 3, false),
                cMatrixf::Identity, 100, 0.1f, cMath::ToRad(60.0f), 4.0f / 3, cVector3f(0, 0, 0));
            mTarget.mvSize = cVector2l(640, 480);
        }

        // Members are built from top to bottom and destroyed in reverse. Graphics is given the
        // device and the renderer is given graphics, so this order must stay.
        vyrtools::cNullGraphics mDevice;
        cGraphics mGraphics{&mDevice, nullptr};
        cRendererWireFrame mRenderer{&mGraphics, nullptr};
        cFrustum mFrustum;
        cRenderTarget mTarget;
        cRenderSettings mSettings;
    };

    // Takes world space to the box's unit space. The model matrix holds the size as well as the
    // position, so the inverse scales too: a point 1 to the side of a box 2 wide lands at 0.5.
    cMatrixf InverseOf(cFogArea& aFog)
    {
        return cMath::MatrixInverse(*aFog.GetModelMatrix(nullptr));
    }
} // namespace

TEST_F(FogAreaData, NearPlaneInsideTellsWhetherTheNearRectangleTouchesTheBox)
{
    // The check is passed nothing but a matrix. The near plane comes from the renderer's current
    // frustum, which this call sets without starting a frame.
    mRenderer.InitAndResetRenderFunctions(&mFrustum, &mTarget, false);
    struct Case
    {
        const char* msWhat;
        cVector3f mvPos, mvSize;
        bool mbInside;
    };
    // The rectangle reaches 0.1 * tan 30 = 0.058 up and 0.077 to the side, at z -0.1. The second
    // box starts at 0.05 on both axes, so it holds the corner (0.077, 0.058). The rod reaches just
    // 0.005 from the axis, which a test of corners alone would miss. The fourth box starts at z
    // -0.15, 0.05 past the plane.
    const Case kCases[] = {
        {"camera inside", cVector3f(0, 0, 0), cVector3f(10), true},
        {"one near corner inside", cVector3f(0.1f, 0.1f, -0.1f), cVector3f(0.1f), true},
        {"thin rod through the rectangle, no corner inside", cVector3f(0, 0, -0.1f),
         cVector3f(0.01f, 0.01f, 1), true},
        {"ahead of the near plane", cVector3f(0, 0, -0.65f), cVector3f(1), false},
        {"far ahead", cVector3f(0, 0, -5), cVector3f(1), false},
        {"behind the camera", cVector3f(0, 0, 5), cVector3f(1), false},
        {"beside the rectangle", cVector3f(0.2f, 0, -0.1f), cVector3f(0.01f), false},
    };
    for (const Case& c : kCases)
    {
        cFogArea fog("fog", nullptr);
        fog.SetSize(c.mvSize);
        fog.SetPosition(c.mvPos);
        EXPECT_EQ(c.mbInside, mRenderer.CheckFogAreaInsideNearPlane(InverseOf(fog))) << c.msWhat;
    }
}

TEST_F(FogAreaData, RenderDataFollowsTheListedAreasFarthestFirstWhenSorted)
{
    cFogArea near("near", nullptr), far("far", nullptr), around("around", nullptr);
    near.SetSize(cVector3f(1));
    near.SetPosition(cVector3f(0, 0, -3));
    far.SetSize(cVector3f(2));
    far.SetPosition(cVector3f(1, 0, -20));
    // No position is set, so the box stays around the camera at the origin; its distance of 0 puts
    // it last when sorted.
    around.SetSize(cVector3f(4));

    // No world is passed, so the render list is filled by hand below. The fog records go to the
    // settings given here.
    mRenderer.BeginRendering(0.016f, &mFrustum, nullptr, &mSettings, &mTarget, false, nullptr,
                             true);
    cRenderList* pList = mRenderer.GetCurrentRenderList();
    pList->Setup(0.016f, &mFrustum);
    for (cFogArea* pFog : {&near, &far, &around})
        pList->AddObject(pFog);
    ASSERT_EQ(3u, pList->mvFogAreas.size());

    mRenderer.SetupFogRenderDataArray(false);
    // A reference, so it shows the second call's records too. A count of three after that call
    // means the old ones were dropped, as appending would give six.
    const tFogAreaRenderDataVec& vData = mSettings.mvFogRenderData;
    ASSERT_EQ(3u, vData.size());
    EXPECT_EQ(&near, vData[0].mpFogArea);
    EXPECT_EQ(&far, vData[1].mpFogArea);
    EXPECT_EQ(&around, vData[2].mpFogArea);

    // A second call starts again; sorted, the farthest comes first.
    mRenderer.SetupFogRenderDataArray(true);
    ASSERT_EQ(3u, vData.size());
    EXPECT_EQ(&far, vData[0].mpFogArea);
    EXPECT_EQ(&near, vData[1].mpFogArea);
    EXPECT_EQ(&around, vData[2].mpFogArea);

    EXPECT_FALSE(vData[0].mbInsideNearFrustum);
    EXPECT_FALSE(vData[1].mbInsideNearFrustum);
    EXPECT_TRUE(vData[2].mbInsideNearFrustum);
    // The camera in each box's unit space: the far box is 2 wide, 20 away, 1 to the right.
    EXPECT_THAT(vData[0].mvBoxSpaceFrustumOrigin, vyrtest::IsNear(cVector3f(-0.5f, 0, 10), 1e-4f));
    EXPECT_THAT(vData[1].mvBoxSpaceFrustumOrigin, vyrtest::IsNear(cVector3f(0, 0, 3), 1e-4f));
    mRenderer.EndRendering(true);
}
