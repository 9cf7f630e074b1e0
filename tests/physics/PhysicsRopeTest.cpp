// Ropes: the particle layout for a length and segment length, the length constraint, the motor
// and auto-move, sleeping, and bodies hanging on a rope in a kit-backed world.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "NearMatchers.h"
#include "impl/PhysicsWorldNewton.h"
#include "math/Math.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsRope.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    // Distances between consecutive particles, from the start.
    std::vector<float> SegmentLengths(iPhysicsRope* apRope)
    {
        std::vector<float> vLengths;
        const cVerletParticle* pPrev = nullptr;
        for (cVerletParticle* pParticle : apRope->GetParticleList())
        {
            if (pPrev != nullptr)
                vLengths.push_back((pParticle->mvPosition - pPrev->mvPosition).Length());
            pPrev = pParticle;
        }
        return vLengths;
    }

    bool AllFinite(iPhysicsRope* apRope)
    {
        for (cVerletParticle* pParticle : apRope->GetParticleList())
        {
            for (const cVector3f& v :
                 {pParticle->mvPosition, pParticle->mvPrevPosition, pParticle->mvSmoothPosition})
            {
                if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
                    return false;
            }
        }
        return true;
    }

    class PhysicsRope : public ::testing::Test
    {
    protected:
        // A rope hanging straight down from (0, 10, 0).
        iPhysicsRope* MakeRope(float afLength)
        {
            return mWorld.CreateRope("rope", cVector3f(0, 10, 0), cVector3f(0, 10 - afLength, 0));
        }

        void Step(int alSteps, float afStep = 1.0f / 60.0f)
        {
            mWorld.SetMaxTimeStep(afStep);
            for (int i = 0; i < alSteps; ++i)
                mWorld.Update(afStep);
        }

        iPhysicsBody* MakeBox(float afMass, const cVector3f& avPos)
        {
            iPhysicsBody* pBody =
                mWorld.CreateBody("box", mWorld.CreateBoxShape(cVector3f(0.2f), nullptr));
            pBody->SetPosition(avPos);
            pBody->SetMass(afMass);
            return pBody;
        }

        cPhysicsWorldNewton mWorld;
    };
} // namespace

TEST_F(PhysicsRope, SegmentLengthLaysOutParticlesWithTheRemainderAtTheStart)
{
    struct Case
    {
        float mfTotal, mfSegment;
        std::vector<float> mvLengths;
    };
    const Case kCases[] = {
        {5, 2, {1, 2, 2}},
        {6, 2, {2, 2, 2}},
        {5, 0, {5}},
        {1.5f, 2, {1.5f}},
        {0.5f, 0.2f, {0.1f, 0.2f, 0.2f}},
    };
    for (const Case& c : kCases)
    {
        iPhysicsRope* pRope = MakeRope(c.mfTotal);
        pRope->SetSegmentLength(c.mfSegment);
        EXPECT_THAT(SegmentLengths(pRope), IsNear(c.mvLengths, 1e-4f))
            << c.mfTotal << " / " << c.mfSegment;
        EXPECT_NEAR(c.mvLengths.front(), pRope->GetFirstSegmentLength(), 1e-4f);
        mWorld.DestroyRope(pRope);
    }

    // Long ropes in whole segments get exactly that many.
    for (float fTotal : {32.0f, 49.0f, 100.0f})
    {
        iPhysicsRope* pRope = MakeRope(fTotal);
        pRope->SetSegmentLength(1);
        EXPECT_EQ(static_cast<size_t>(fTotal) + 1, pRope->GetParticleList().size()) << fTotal;
        EXPECT_EQ(1, pRope->GetFirstSegmentLength()) << fTotal;
        mWorld.DestroyRope(pRope);
    }

    // A negative segment length changes nothing.
    iPhysicsRope* pRope = MakeRope(5);
    pRope->SetSegmentLength(2);
    pRope->SetSegmentLength(-1);
    EXPECT_EQ(2, pRope->GetSegmentLength());
    EXPECT_THAT(SegmentLengths(pRope), IsNear(std::vector<float>{1, 2, 2}, 1e-4f));
}

TEST_F(PhysicsRope, ConstraintsHoldTheLengthsWhileTheRopeSwings)
{
    // Laid out sideways, so gravity swings it down about the fixed start.
    iPhysicsRope* pRope = mWorld.CreateRope("rope", cVector3f(0, 10, 0), cVector3f(5, 10, 0));
    pRope->SetSegmentLength(2);
    pRope->SetMaxIterations(20);
    Step(60);
    EXPECT_EQ(cVector3f(0, 10, 0), pRope->GetStartParticle()->mvPosition) << "the start is fixed";
    EXPECT_LT(pRope->GetEndParticle()->mvPosition.y, 10 - 1.0f) << "the end swung down";
    EXPECT_THAT(SegmentLengths(pRope), IsNear(std::vector<float>{1, 2, 2}, 0.05f));
}

TEST_F(PhysicsRope, ShorterThanOneSegmentKeepsStartAndEnd)
{
    // Length 0 once asked to drop one particle more than the rope has.
    for (float fLength : {0.0f, -1.0f, 0.3f})
    {
        iPhysicsRope* pRope = MakeRope(5);
        pRope->SetSegmentLength(2);
        Step(1);
        pRope->SetTotalLength(fLength);
        ASSERT_EQ(2u, pRope->GetParticleList().size()) << fLength;
        EXPECT_NEAR(std::max(fLength, 0.0f), pRope->GetFirstSegmentLength(), 1e-6f) << fLength;
        Step(30);
        EXPECT_TRUE(AllFinite(pRope)) << fLength;
        EXPECT_NEAR(std::max(fLength, 0.0f), SegmentLengths(pRope).front(), 0.01f) << fLength;
        mWorld.DestroyRope(pRope);
    }
}

TEST_F(PhysicsRope, ParticlesInOnePlaceStayFinite)
{
    // No direction to push along: the constraint, the direction and the smoothing must not
    // divide by zero.
    iPhysicsRope* pRope = mWorld.CreateRope("rope", cVector3f(1, 2, 3), cVector3f(1, 2, 3));
    EXPECT_EQ(cVector3f(0, 0, 0), pRope->GetStartDirection());
    // Without gravity nothing pulls the particles apart.
    pRope->SetGravity(cVector3f(0, 0, 0));
    pRope->SetSegmentLength(0.5f);
    pRope->SetTotalLength(2);
    Step(10);
    EXPECT_TRUE(AllFinite(pRope));
    EXPECT_EQ(5u, pRope->GetParticleList().size());
}

TEST_F(PhysicsRope, MotorChangesTheLengthAtMostItsSpeedAndStopsNearTheGoal)
{
    struct Case
    {
        float mfFrom, mfWanted;
    };
    for (const Case& c : {Case{1, 3}, Case{3, 0.5f}})
    {
        iPhysicsRope* pRope = MakeRope(c.mfFrom);
        pRope->SetSegmentLength(0.25f);
        pRope->SetMotorMaxSpeed(0.5f);
        pRope->SetMotorMinSpeed(-0.5f);
        pRope->SetMotorSpeedMul(4);
        pRope->SetMotorWantedLength(c.mfWanted);
        pRope->SetMotorActive(true);

        const float fStep = 1.0f / 60.0f;
        int lSteps = 0;
        while (pRope->GetMotorActive() && lSteps < 1000)
        {
            const float fBefore = pRope->GetTotalLength();
            Step(1, fStep);
            ++lSteps;
            ASSERT_LE(std::fabs(pRope->GetTotalLength() - fBefore), 0.5f * fStep + 1e-5f);
            // The first step that ends within 0.02 turns the motor off.
            if (pRope->GetMotorActive())
            {
                ASSERT_GE(std::fabs(pRope->GetTotalLength() - c.mfWanted), 0.02f);
            }
        }
        EXPECT_FALSE(pRope->GetMotorActive()) << "the motor turns itself off";
        EXPECT_LT(std::fabs(pRope->GetTotalLength() - c.mfWanted), 0.02f);
        // At 0.5 per second the change takes at least |wanted - from| / 0.5 seconds.
        EXPECT_GE(lSteps * fStep, std::fabs(c.mfWanted - c.mfFrom) / 0.5f - 0.02f / 0.5f);
        // Particles come and go at the start as the length passes whole segments.
        const int lWanted = static_cast<int>(pRope->GetTotalLength() / 0.25f + 0.999999f) + 1;
        EXPECT_EQ(static_cast<size_t>(lWanted), pRope->GetParticleList().size());
        mWorld.DestroyRope(pRope);
    }
}

TEST_F(PhysicsRope, AutoMoveAcceleratesAndStopsAtTheLimits)
{
    struct Case
    {
        float mfAcc, mfLimit;
    };
    for (const Case& c : {Case{1, 2}, Case{-1, 1}})
    {
        iPhysicsRope* pRope = MakeRope(1.5f);
        pRope->SetMinTotalLength(1);
        pRope->SetMaxTotalLength(2);
        pRope->SetAutoMoveAcc(c.mfAcc);
        pRope->SetAutoMoveMaxSpeed(0.4f);
        pRope->SetAutoMoveActive(true);

        Step(30, 0.1f);
        EXPECT_EQ(c.mfLimit, pRope->GetTotalLength()) << c.mfAcc;
        // The speed grew by the acceleration, never past its maximum, and was dropped at the
        // limit; the next step starts it again from 0.
        EXPECT_EQ(0, pRope->GetAutoMoveSpeed()) << c.mfAcc;
        mWorld.DestroyRope(pRope);
    }

    iPhysicsRope* pRope = MakeRope(1.5f);
    pRope->SetMinTotalLength(0);
    pRope->SetMaxTotalLength(10);
    pRope->SetAutoMoveMaxSpeed(0.4f);
    pRope->SetAutoMoveActive(true);
    Step(2, 0.1f);
    EXPECT_FLOAT_EQ(0.2f, pRope->GetAutoMoveSpeed());
    EXPECT_NEAR(1.5f + 0.01f + 0.02f, pRope->GetTotalLength(), 1e-5f);
    Step(10, 0.1f);
    EXPECT_FLOAT_EQ(0.4f, pRope->GetAutoMoveSpeed()) << "clamped to the maximum";

    // Turning the motor on drops the auto-move speed.
    pRope->SetMotorActive(true);
    EXPECT_EQ(0, pRope->GetAutoMoveSpeed());
}

TEST_F(PhysicsRope, StillRopeSleepsAfterAThirdOfASecondAndThreeChecks)
{
    iPhysicsRope* pRope = MakeRope(2);
    // Checks start once 0.4 s have passed (step 4), so the third check is step 6.
    Step(5, 0.1f);
    EXPECT_FALSE(pRope->IsSleeping());
    Step(1, 0.1f);
    ASSERT_TRUE(pRope->IsSleeping());

    const int lCount = pRope->GetUpdateCount();
    Step(10, 0.1f);
    EXPECT_EQ(lCount, pRope->GetUpdateCount()) << "a sleeping rope is not updated";

    // Moving a particle wakes it, and the sleep count starts again.
    pRope->GetEndParticle()->SetPosition(cVector3f(1, 8, 0), false);
    EXPECT_FALSE(pRope->IsSleeping());
    Step(1, 0.1f);
    EXPECT_EQ(lCount + 1, pRope->GetUpdateCount());

    // A swinging rope stays awake.
    iPhysicsRope* pSwing = mWorld.CreateRope("swing", cVector3f(0, 10, 0), cVector3f(2, 10, 0));
    Step(12, 0.1f);
    EXPECT_FALSE(pSwing->IsSleeping());
}

TEST_F(PhysicsRope, BoxHangsUnderItsAnchorByTheRopeLength)
{
    // The pull is proportional to the error only: on a rope of one segment the box hangs low
    // by g / strength.
    struct Case
    {
        float mfSegment, mfStrength, mfHang, mfTolerance;
    };
    const Case kCases[] = {
        {0, 100, 2 + 9.81f / 100, 0.01f},
        {0, 400, 2 + 9.81f / 400, 0.01f},
        // Free middle particles share the end's correction, which softens the pull.
        {0.5f, 1000, 2, 0.05f},
    };
    for (const Case& c : kCases)
    {
        iPhysicsBody* pBox = MakeBox(1, cVector3f(0, 8.1f, 0));
        iPhysicsRope* pRope =
            mWorld.CreateRope("rope", cVector3f(0, 10, 0), pBox->GetLocalPosition());
        pRope->SetTotalLength(2);
        pRope->SetSegmentLength(c.mfSegment);
        pRope->SetStrength(c.mfStrength);
        pRope->SetAttachedEndBody(pBox);
        Step(600);

        const cVector3f vAnchor(0, 10, 0);
        const float fHang = (vAnchor - pBox->GetLocalPosition()).Length();
        EXPECT_NEAR(c.mfHang, fHang, c.mfTolerance) << c.mfSegment << " " << c.mfStrength;
        EXPECT_NEAR(0, pBox->GetLocalPosition().x, 1e-3f);
        EXPECT_NEAR(0, pBox->GetLocalPosition().z, 1e-3f);
        // The drawn end meets the box where the simulation left it.
        EXPECT_THAT(pRope->GetEndParticle()->mvSmoothPosition,
                    IsNear(pBox->GetLocalPosition(), 1e-4f));
        EXPECT_THAT(pRope->GetStartParticle()->mvSmoothPosition, IsNear(vAnchor, 1e-6f));
        mWorld.DestroyRope(pRope);
        mWorld.DestroyBody(pBox);
    }
}

TEST_F(PhysicsRope, BodiesAndRopesLetGoOfEachOther)
{
    iPhysicsBody* pA = MakeBox(1, cVector3f(0, 8, 0));
    iPhysicsBody* pB = MakeBox(1, cVector3f(0, 6, 0));
    iPhysicsRope* pRope = mWorld.CreateRope("rope", cVector3f(0, 8, 0), cVector3f(0, 6, 0));

    // Re-attaching an end releases the old body first.
    pRope->SetAttachedEndBody(pA);
    pRope->SetAttachedEndBody(pB);
    EXPECT_TRUE(pA->GetAttachedVerletContainers().empty());
    EXPECT_EQ(1u, pB->GetAttachedVerletContainers().size());

    // A body holding both ends still holds the rope after one end moves on.
    pRope->SetAttachedStartBody(pB);
    pRope->SetAttachedStartBody(pA);
    EXPECT_EQ(1u, pB->GetAttachedVerletContainers().size());
    EXPECT_EQ(1u, pA->GetAttachedVerletContainers().size());

    // Null is no body: refused, the attachment stays.
    {
        vyrtest::LogCapture log;
        pRope->SetAttachedEndBody(nullptr);
        EXPECT_TRUE(log.Contains("Rope 'rope': no body to attach")) << log.Text();
    }
    EXPECT_EQ(pB, pRope->GetAttachedEndBody());

    // A destroyed body is forgotten by the rope, which goes on without it.
    mWorld.DestroyBody(pB);
    EXPECT_EQ(nullptr, pRope->GetAttachedEndBody());
    EXPECT_EQ(pA, pRope->GetAttachedStartBody());
    Step(5);
    EXPECT_TRUE(AllFinite(pRope));

    // A destroyed rope leaves its bodies.
    mWorld.DestroyRope(pRope);
    EXPECT_TRUE(pA->GetAttachedVerletContainers().empty());
    EXPECT_EQ(nullptr, mWorld.GetRope("rope"));
}

TEST_F(PhysicsRope, WorldFindsRopesByNameAndID)
{
    iPhysicsRope* pFirst = MakeRope(1);
    iPhysicsRope* pSecond = mWorld.CreateRope("other", cVector3f(0), cVector3f(1, 0, 0));
    pSecond->SetUniqueID(7);
    EXPECT_EQ(pFirst, mWorld.GetRope("rope"));
    EXPECT_EQ(pSecond, mWorld.GetRopeFromUniqueID(7));
    EXPECT_EQ(nullptr, mWorld.GetRopeFromUniqueID(8));
    // The world's end deletes what is left, attached or not.
    pSecond->SetAttachedEndBody(MakeBox(1, cVector3f(1, 0, 0)));
}

TEST_F(PhysicsRope, RopeRestsOnlyOnceWhatHangsOnItRests)
{
    // The rope's pull keeps the box awake; were the rope to sleep, the box would drop for a
    // step every third of a second.
    iPhysicsBody* pBox = MakeBox(1, cVector3f(0, 8, 0));
    iPhysicsRope* pRope = mWorld.CreateRope("rope", cVector3f(0, 10, 0), cVector3f(0, 8, 0));
    pRope->SetAttachedEndBody(pBox);
    Step(300);
    float fMin = 100, fMax = 0;
    for (int i = 0; i < 300; ++i)
    {
        Step(1);
        const float fHang = 10 - pBox->GetLocalPosition().y;
        fMin = std::min(fMin, fHang);
        fMax = std::max(fMax, fHang);
        ASSERT_FALSE(pRope->IsSleeping()) << i;
    }
    EXPECT_LT(fMax - fMin, 1e-4f);

    // A body without mass does not fall: a rope hanging from one goes to sleep.
    iPhysicsBody* pHook =
        mWorld.CreateBody("hook", mWorld.CreateBoxShape(cVector3f(0.2f), nullptr));
    pHook->SetPosition(cVector3f(5, 10, 0));
    iPhysicsRope* pHanging = mWorld.CreateRope("hanging", cVector3f(5, 10, 0), cVector3f(5, 8, 0));
    pHanging->SetAttachedStartBody(pHook);
    Step(30);
    EXPECT_TRUE(pHanging->IsSleeping());
}

TEST_F(PhysicsRope, ParticleCollisionStopsAtTheFirstSurfaceAndBounces)
{
    // A slab whose top is at y = 0.1; the particle went from 1 to -1 through it.
    iPhysicsBody* pSlab =
        mWorld.CreateBody("slab", mWorld.CreateBoxShape(cVector3f(4, 0.2f, 4), nullptr));
    iPhysicsRope* pRope = mWorld.CreateRope("rope", cVector3f(0, 5, 0), cVector3f(0, 1, 0));
    cVerletParticle* pEnd = pRope->GetEndParticle();
    const cVector3f vPrev(0, 1, 0);

    struct Case
    {
        const char* mpName;
        bool mbRopeCollides, mbSlabCollides, mbAttached, mbCollideAttached, mbHit;
    };
    const Case kCases[] = {
        {"hit", true, true, false, false, true},
        {"rope does not collide", false, true, false, false, false},
        {"slab does not collide", true, false, false, false, false},
        {"slab holds the rope", true, true, true, false, false},
        {"attached bodies collide", true, true, true, true, true},
    };
    for (const Case& c : kCases)
    {
        pRope->SetCollide(c.mbRopeCollides);
        pSlab->SetCollide(c.mbSlabCollides);
        pRope->SetCollideAttachedBodies(c.mbCollideAttached);
        if (c.mbAttached)
            pRope->SetAttachedStartBody(pSlab);
        pEnd->mvPosition = cVector3f(0, -1, 0);
        pEnd->mvPrevPosition = vPrev;

        pRope->UpdateParticleCollisionConstraint(pEnd, vPrev, 0.05f);
        if (c.mbHit)
        {
            EXPECT_THAT(pEnd->mvPosition, IsNear(cVector3f(0, 0.15f, 0), 1e-4f)) << c.mpName;
            // Thrown back up by the bounce, 0.3 of the move's length.
            EXPECT_THAT(pEnd->mvPrevPosition, IsNear(cVector3f(0, 0.15f + 0.6f, 0), 1e-4f))
                << c.mpName;
        }
        else
        {
            EXPECT_EQ(cVector3f(0, -1, 0), pEnd->mvPosition) << c.mpName;
        }
    }
}

TEST_F(PhysicsRope, AttachedStartFollowsItsBody)
{
    // A massless body moved by script carries the start; the free end follows by the rope.
    iPhysicsBody* pHook =
        mWorld.CreateBody("hook", mWorld.CreateBoxShape(cVector3f(0.2f), nullptr));
    pHook->SetPosition(cVector3f(0, 10, 0));
    iPhysicsRope* pRope = mWorld.CreateRope("rope", cVector3f(0, 9.9f, 0), cVector3f(0, 7.9f, 0));
    pRope->SetAttachedStartBody(pHook);
    for (int i = 0; i < 60; ++i)
    {
        pHook->StaticLinearMove(cVector3f(1, 0, 0));
        Step(1);
    }
    const cVector3f vAttach = pHook->GetLocalPosition() + cVector3f(0, -0.1f, 0);
    EXPECT_NEAR(1, pHook->GetLocalPosition().x, 0.02f);
    EXPECT_THAT(pRope->GetStartParticle()->mvSmoothPosition, IsNear(vAttach, 1e-4f));
    // One step behind the body, then at the rope's length from it.
    EXPECT_NEAR(
        2, (pRope->GetEndParticle()->mvPosition - pRope->GetStartParticle()->mvPosition).Length(),
        1e-3f);
    EXPECT_GT(pRope->GetEndParticle()->mvPosition.x, 0.3f) << "dragged along";
}
