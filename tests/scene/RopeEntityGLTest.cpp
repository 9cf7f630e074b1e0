// A rope entity drawn by the simple renderer into the test window: the strip turns to face the
// camera, so it shows with the same width from the front and from the side.
#include <cmath>

#include <gtest/gtest.h>

#include "RendererTestScene.h"
#include "graphics/RendererSimple.h"
#include "impl/PhysicsWorldNewton.h"
#include "physics/PhysicsRope.h"
#include "scene/RopeEntity.h"

using namespace vyr;
using vyrtest::GLTestContext;
namespace px = vyrtest::pixels;

namespace
{
    class RopeEntityGL : public vyrtest::RendererScene
    {
    protected:
        void SetUp() override
        {
            vyrtest::RendererScene::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            // Only the rope is drawn.
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(mpBox.get());
        }

        // Three units from the origin on the axis, looking back at it.
        void LookFrom(const cVector3f& avEye, const cMatrixf& a_mtxRot)
        {
            const float fAspect =
                static_cast<float>(GLTestContext::kWidth) / GLTestContext::kHeight;
            const cMatrixf mtxView =
                cMath::MatrixInverse(cMath::MatrixMul(cMath::MatrixTranslate(avEye), a_mtxRot));
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 50, 1, fAspect, false), mtxView, 50, 0.1f,
                1, fAspect, avEye);
        }

        // Red pixels in the middle row.
        static int RedWidth()
        {
            int lRed = 0;
            for (int x = 0; x < GLTestContext::kWidth; ++x)
            {
                if (GLTestContext::ReadPixel(x, GLTestContext::kHeight / 2) == px::kRed)
                    ++lRed;
            }
            return lRed;
        }

        cPhysicsWorldNewton mPhysics;
    };
} // namespace

TEST_F(RopeEntityGL, StripFacesTheCameraFromTheFrontAndFromTheSide)
{
    cRendererSimple renderer(mpGraphics.get(), mpResources.get());
    ASSERT_TRUE(renderer.LoadData());

    iPhysicsRope* pRope =
        mPhysics.CreateRope("rope", cVector3f(0, 1.5f, 0), cVector3f(0, -1.5f, 0));
    pRope->SetSegmentLength(1);
    cRopeEntity* pEntity = mpWorld->CreateRopeEntity("rope", pRope, 8);
    pEntity->SetMaterial(mpMaterial.get());
    pEntity->SetRadius(0.1f);

    // At 3 units with a vertical field of view of 1 radian, 0.2 units across.
    const float fExpected = 0.2f * GLTestContext::kHeight / (2 * 3 * std::tan(0.5f));
    struct Case
    {
        const char* mpName;
        cVector3f mvEye;
        cMatrixf m_mtxRot;
    };
    const Case kCases[] = {
        {"front", cVector3f(0, 0, 3), cMatrixf::Identity},
        {"side", cVector3f(3, 0, 0), cMath::MatrixRotateY(1.5707964f)},
    };
    for (const Case& c : kCases)
    {
        LookFrom(c.mvEye, c.m_mtxRot);
        Draw(&renderer);
        const int w = GLTestContext::kWidth, h = GLTestContext::kHeight;
        EXPECT_EQ(px::kRed, GLTestContext::ReadPixel(w / 2, h / 2)) << c.mpName;
        EXPECT_EQ(px::kRed, GLTestContext::ReadPixel(w / 2, h / 4)) << c.mpName;
        EXPECT_EQ(px::kBlue, GLTestContext::ReadPixel(w / 4, h / 2)) << c.mpName;
        EXPECT_NEAR(fExpected, RedWidth(), 2.0f) << c.mpName;
    }

    // The material is the test's own, not the manager's.
    pEntity->SetMaterial(nullptr);
    mpWorld->DestroyRopeEntity(pEntity);
}
