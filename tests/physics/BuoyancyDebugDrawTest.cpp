// Buoyancy in the force callback, and the bodies' debug outlines through the kit's polygon walk.
#include <gtest/gtest.h>

#include <cmath>

#include "RecordingGraphics.h"
#include "impl/PhysicsWorldNewton.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

using namespace vyr;

TEST(Buoyancy, ABoxFloatsAsDeepAsItsDensityAgainstTheFluidsSays)
{
    struct cCase
    {
        float mfDensity;
        float mfDensityMul;
        float mfCentreY; // the surface lies at y = 1
    };
    // A flat box 0.5 m high of density 0.5 (it floats upright): half under in a fluid of
    // density 1, a quarter under at 2; the body's multiplier scales the fluid's density.
    const cCase vCases[] = {{1, 1, 1}, {0.5f, 2, 1}, {2, 1, 1.125f}, {4, 0.5f, 1.125f}};
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << c.mfDensity << " x " << c.mfDensityMul);
        cPhysicsWorldNewton world;
        iPhysicsBody* pBox =
            world.CreateBody("box", world.CreateBoxShape(cVector3f(2, 0.5f, 2), nullptr));
        pBox->SetPosition(cVector3f(0, 3, 0));
        pBox->SetMass(1);
        pBox->SetBuoyancyActive(true);
        // Enough drag to settle within the run.
        pBox->SetBuoyancyLinearViscosity(4);
        pBox->SetBuoyancyDensity(c.mfDensity);
        pBox->SetBuoyancyDensityMul(c.mfDensityMul);
        pBox->SetBuoyancySurface(cPlanef(cVector3f(0, 1, 0), cVector3f(0, 1, 0)));
        for (int i = 0; i < 900; ++i)
            world.Update(1.0f / 60.0f);
        EXPECT_NEAR(c.mfCentreY, pBox->GetLocalPosition().y, 0.05f);
        EXPECT_NEAR(0, pBox->GetLinearVelocity().y, 0.05f);
    }
}

TEST(Buoyancy, ItActsOnlyWhileActiveAndWithAPositiveMultiplier)
{
    for (int lCase = 0; lCase < 2; ++lCase)
    {
        cPhysicsWorldNewton world;
        iPhysicsBody* pBox =
            world.CreateBody("box", world.CreateBoxShape(cVector3f(1, 1, 1), nullptr));
        pBox->SetMass(1);
        pBox->SetBuoyancyDensity(2);
        pBox->SetBuoyancySurface(cPlanef(cVector3f(0, 1, 0), cVector3f(0, 1, 0)));
        pBox->SetBuoyancyActive(lCase == 0);
        pBox->SetBuoyancyDensityMul(lCase == 0 ? 0 : 1);
        for (int i = 0; i < 60; ++i)
            world.Update(1.0f / 60.0f);
        // One second of free fall.
        EXPECT_NEAR(-9.81f / 2, pBox->GetLocalPosition().y, 0.2f) << lCase;
    }
}

TEST(PhysicsDebugDraw, BodiesOutlineTheirShapesAtTheirPose)
{
    cPhysicsWorldNewton world;
    iPhysicsBody* pBox = world.CreateBody("box", world.CreateBoxShape(cVector3f(2, 4, 6), nullptr));
    pBox->SetPosition(cVector3f(1, 2, 3));
    cMatrixf mtxOffset = cMatrixf::Identity;
    mtxOffset.SetTranslation(cVector3f(0, 10, 0));
    iPhysicsBody* pBall =
        world.CreateBody("ball", world.CreateSphereShape(cVector3f(0.5f, 0.5f, 0.5f), &mtxOffset));
    pBall->SetPosition(cVector3f(-5, 0, 0));

    vyrtest::RecordingGraphics graphics;
    const cColor red(1, 0, 0, 1);
    world.RenderDebugGeometry(&graphics, red);
    const auto vLines = graphics.CallsOf(vyrtest::RecordingGraphics::eCall_DrawLine);
    ASSERT_FALSE(vLines.empty());

    int lBoxLines = 0, lBallLines = 0;
    for (const auto* pCall : vLines)
    {
        EXPECT_EQ(red, pCall->mColor);
        for (const cVector3f& vPoint : pCall->mvPoints)
        {
            if (vPoint.x > -2)
            {
                // Every corner of the box outline lies on the box at (1, 2, 3).
                EXPECT_NEAR(1, std::fabs(vPoint.x - 1), 1e-4f);
                EXPECT_NEAR(2, std::fabs(vPoint.y - 2), 1e-4f);
                EXPECT_NEAR(3, std::fabs(vPoint.z - 3), 1e-4f);
            }
            else
            {
                // The ball's outline carries its shape offset.
                EXPECT_NEAR(0.5f, (vPoint - cVector3f(-5, 10, 0)).Length(), 0.05f);
            }
        }
        (pCall->mvPoints[0].x > -2 ? lBoxLines : lBallLines)++;
    }
    // Six faces, each a closed loop: at least four lines per face.
    EXPECT_GE(lBoxLines, 24);
    EXPECT_GT(lBallLines, 0);

    // One shape alone, at a matrix of the caller's.
    graphics.mvCalls.clear();
    world.RenderShapeDebugGeometry(pBox->GetShape(), cMatrixf::Identity, &graphics, red);
    EXPECT_EQ(static_cast<size_t>(lBoxLines),
              graphics.CallsOf(vyrtest::RecordingGraphics::eCall_DrawLine).size());
    for (const auto* pCall : graphics.CallsOf(vyrtest::RecordingGraphics::eCall_DrawLine))
        EXPECT_NEAR(3, std::fabs(pCall->mvPoints[0].z), 1e-4f);
}
