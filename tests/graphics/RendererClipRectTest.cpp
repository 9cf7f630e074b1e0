// Screen rectangles of lights and objects, and the one-sided plane test, on a device that
// draws nothing.
#include <memory>

#include <gtest/gtest.h>

#include "MaterialFakes.h"
#include "NullGraphics.h"
#include "graphics/Graphics.h"
#include "graphics/Mesh.h"
#include "graphics/RendererWireFrame.h"
#include "graphics/SubMesh.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/LightPoint.h"
#include "scene/MeshEntity.h"
#include "scene/SubMeshEntity.h"

using namespace vyr;

namespace
{
    // Checks screen-space culling arithmetic without any pixels, by comparing rectangles and
    // yes/no answers with values worked out from a fixed camera. The fixture ties one renderer to
    // a frustum and a 640x480 target, and each test walks a table of placements through it. The
    // scissor test also depends on state the renderer keeps between calls, so it resets the
    // renderer before measuring. The object and plane tests pass the frustum in explicitly.
    constexpr int kW = 640, kH = 480;

    // A camera at the origin looking down -z, 60 degrees high, on a 640x480 target.
    class ClipRect : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Planes, angle and aspect go in twice, inside the matrix and as plain values, and
            // both sets must agree. The cast keeps the aspect at 1.333; integer division of 640 by
            // 480 would give 1.
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 100, cMath::ToRad(60.0f),
                                                   static_cast<float>(kW) / kH, false),
                cMatrixf::Identity, 100, 0.1f, cMath::ToRad(60.0f), static_cast<float>(kW) / kH,
                cVector3f(0, 0, 0));
            mTarget.mvSize = cVector2l(kW, kH);
            mRenderer.InitAndResetRenderFunctions(&mFrustum, &mTarget, false);
        }

        // Members are built in this order and each constructor takes the address of the one before
        // it, so device, graphics and renderer must stay in sequence. The frustum and target can
        // follow because they are first handed over in SetUp.
        vyrtools::cNullGraphics mDevice;
        cGraphics mGraphics{&mDevice, nullptr};
        cRendererWireFrame mRenderer{&mGraphics, nullptr};
        cFrustum mFrustum;
        cRenderTarget mTarget;
    };

    bool IsFullScreen(const cRect2l& aRect)
    {
        return aRect == cRect2l(0, 0, kW, kH);
    }
} // namespace

TEST_F(ClipRect, LightScissorCoversTheLightSphereOnScreen)
{
    cLightPoint light("light", nullptr);
    light.SetRadius(1);

    struct Case
    {
        const char* msWhat;
        cVector3f mvViewPos;
        bool mbFullScreen;
    };
    // With radius 1 and the near plane at 0.1, the sphere at z -0.05 reaches from 0.95 to -1.05
    // and crosses that plane. The one at (0.3, 0.2, 0.4) is about 0.54 from the camera, which is
    // therefore inside it.
    const Case kCases[] = {
        {"in front", cVector3f(0, 0, -10), false},
        {"in front, off to the right", cVector3f(6.5f, 0, -10), false},
        {"straddling the near plane", cVector3f(0, 0, -0.05f), true},
        {"around the camera", cVector3f(0.3f, 0.2f, 0.4f), true},
        {"behind the camera", cVector3f(0, 0, 10), true},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.msWhat);
        // The light keeps its default position, so this translation alone decides where it sits in
        // view space.
        cMatrixf mtxView = cMath::MatrixTranslate(c.mvViewPos);
        // Forgets the rectangle set by the previous case, so the result below depends on this case
        // alone.
        mRenderer.InitAndResetRenderFunctions(&mFrustum, &mTarget, false);
        // A rectangle of the whole target switches the scissor off instead.
        EXPECT_EQ(!c.mbFullScreen, mRenderer.SetupLightScissorRect(&light, &mtxView));
        const cRect2l rect = mRenderer.GetLightScissorRect();
        EXPECT_EQ(c.mbFullScreen, IsFullScreen(rect))
            << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h;
        EXPECT_EQ(!c.mbFullScreen, mRenderer.GetScissorActiveCached());
        if (c.mbFullScreen)
            continue;
        EXPECT_GE(rect.x, 0);
        EXPECT_GE(rect.y, 0);
        EXPECT_LE(rect.x + rect.w, kW);
        EXPECT_LE(rect.y + rect.h, kH);
        // At 10 units a unit sphere spans about 84 pixels of the 480 the 60 degrees cover.
        EXPECT_NEAR(84, rect.h, 6);
        // Both cases that get here have y 0, so the vertical centre is 240 for each. The
        // horizontal centre differs between them and is checked after the loop for the centred
        // light.
        EXPECT_NEAR(kH / 2, rect.y + rect.h / 2, 2);
    }

    // The same rectangle again changes nothing on the device.
    cMatrixf mtxView = cMath::MatrixTranslate(cVector3f(0, 0, -10));
    mRenderer.InitAndResetRenderFunctions(&mFrustum, &mTarget, false);
    EXPECT_TRUE(mRenderer.SetupLightScissorRect(&light, &mtxView));
    EXPECT_FALSE(mRenderer.SetupLightScissorRect(&light, &mtxView));
    EXPECT_NEAR(kW / 2, mRenderer.GetLightScissorRect().x + mRenderer.GetLightScissorRect().w / 2,
                2);
}

TEST_F(ClipRect, ObjectRectEnclosesItsProjectionGrownAndKeptOnScreen)
{
    vyrtest::cTestRenderable object(nullptr);
    object.GetBoundingVolume()->SetLocalMinMax(cVector3f(-1), cVector3f(1));

    struct Case
    {
        const char* msWhat;
        cVector3f mvPos;
    };
    // At the left edge the box's near face is at depth 9, where half the view is about 6.9 wide.
    // Its side at -6.5 lands some 20 pixels from the border, so growing the rectangle would push
    // it off screen.
    const Case kCases[] = {
        {"in the middle", cVector3f(0, 0, -10)},
        {"at the left edge", cVector3f(-5.5f, 0, -10)},
        {"at the top right corner", cVector3f(7, 5, -10)},
        {"cut by the near plane", cVector3f(0, 0, -0.5f)},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.msWhat);
        object.SetPosition(c.mvPos);
        cRect2l tight;
        cMath::GetClipRectFromBV(tight, *object.GetBoundingVolume(), &mFrustum, cVector2l(kW, kH),
                                 std::tan(cMath::ToRad(30.0f)));
        const cRect2l rect =
            mRenderer.GetClipRectFromObject(&object, 0.2f, &mFrustum, cVector2l(kW, kH), 0);
        // Together with the checks against 0 below, this passes only if the tight rectangle itself
        // starts at 0 or later.
        EXPECT_LE(rect.x, tight.x);
        EXPECT_LE(rect.y, tight.y);
        // The tight rectangle may run past the right or bottom border while the result may not,
        // hence the cap at the target size.
        EXPECT_GE(rect.x + rect.w, std::min(kW, tight.x + tight.w));
        EXPECT_GE(rect.y + rect.h, std::min(kH, tight.y + tight.h));
        EXPECT_GE(rect.x, 0);
        EXPECT_GE(rect.y, 0);
        EXPECT_LE(rect.x + rect.w, kW);
        EXPECT_LE(rect.y + rect.h, kH);
    }

    // In the middle it grows by tan(30 degrees) of its size on every side.
    object.SetPosition(cVector3f(0, 0, -10));
    cRect2l tight;
    cMath::GetClipRectFromBV(tight, *object.GetBoundingVolume(), &mFrustum, cVector2l(kW, kH),
                             std::tan(cMath::ToRad(30.0f)));
    const cRect2l rect =
        mRenderer.GetClipRectFromObject(&object, 0.2f, &mFrustum, cVector2l(kW, kH), 0);
    // Truncated to whole pixels because the comparisons are exact. A tight width of 92 gives 53,
    // so the result would be 198 wide.
    const int lGrow = static_cast<int>(tight.w * std::tan(cMath::ToRad(30.0f)));
    EXPECT_EQ(tight.x - lGrow, rect.x);
    EXPECT_EQ(tight.w + 2 * lGrow, rect.w);
}

TEST_F(ClipRect, OneSidedSubMeshIsVisibleOnlyFromItsFront)
{
    cMesh mesh("panel", L"", nullptr, nullptr);
    cSubMesh* pOneSided = mesh.CreateSubMesh("front");
    pOneSided->SetIsOneSided(true);
    pOneSided->SetOneSidedNormal(cVector3f(0, 0, 1));
    pOneSided->SetOneSidedPoint(cVector3f(0, 0, 0));
    // Never marked one-sided, so it serves as the control that has to pass in every placement.
    mesh.CreateSubMesh("both");
    cMeshEntity entity("panel01", &mesh, nullptr, nullptr, nullptr);
    iRenderable* pFront = entity.GetSubMeshEntity(0);
    iRenderable* pBoth = entity.GetSubMeshEntity(1);

    struct Case
    {
        const char* msWhat;
        cMatrixf m_mtxPanel;
        bool mbVisible;
    };
    // The sign of the camera's offset from the panel along its normal decides. Turned a quarter,
    // the normal becomes (1, 0, 0) and the camera is 3 units in front; turned away, it is 5 units
    // behind. The rotation is applied before the translation, so the panel turns in place.
    const Case kCases[] = {
        {"facing the camera", cMath::MatrixTranslate(cVector3f(0, 0, -5)), true},
        {"turned away",
         cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0, 0, -5)),
                          cMath::MatrixRotateY(cMath::ToRad(180.0f))),
         false},
        {"turned a quarter and moved aside, front to the camera",
         cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(-3, 0, -5)),
                          cMath::MatrixRotateY(cMath::ToRad(90.0f))),
         true},
        {"behind the camera, facing away", cMath::MatrixTranslate(cVector3f(0, 0, 5)), false},
    };
    for (const Case& c : kCases)
    {
        entity.SetMatrix(c.m_mtxPanel);
        EXPECT_EQ(c.mbVisible, mRenderer.CheckRenderablePlaneIsVisible(pFront, &mFrustum))
            << c.msWhat;
        // Holds even for the panel behind the camera: the check looks at the plane's side, not at
        // whether the object is inside the frustum.
        EXPECT_TRUE(mRenderer.CheckRenderablePlaneIsVisible(pBoth, &mFrustum)) << c.msWhat;
    }

    // Other renderables have no plane, whatever type they report.
    vyrtest::cTestRenderable other(nullptr, cVector3f(0, 0, 5));
    EXPECT_TRUE(mRenderer.CheckRenderablePlaneIsVisible(&other, &mFrustum));
}
