// Ray casts, box queries and shape tests of a kit-backed world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "impl/PhysicsWorldNewton.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "physics/CollideData.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"

using namespace vyr;

namespace
{
    // Records what a cast asks and reports, so the tests can check it afterwards. Four optional
    // switches change its behaviour: a body to veto, a number of hits to stop after, and a world
    // with a flag for nested casts.
    class cRecordingRay : public iPhysicsRayCallback
    {
    public:
        bool BeforeIntersect(iPhysicsBody* apBody) override
        {
            mvAsked.push_back(apBody);
            return apBody != mpVeto;
        }
        bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams) override
        {
            mvHits.push_back(apBody);
            // Stored by value, because the world fills the same record again for later hits; a
            // kept pointer would show the last one in all entries.
            mvParams.push_back(*apParams);
            // mpNested is only a switch and is never dereferenced, but mpWorld must be set along
            // with it. The inner ray leaves its own switch null, so the nesting ends at one level.
            if (mpNested != nullptr)
            {
                // A cast from inside a cast must not disturb the outer one.
                cRecordingRay inner;
                mpWorld->CastRay(&inner, cVector3f(0, 10, 20), cVector3f(0, -10, 20), true, true,
                                 true, true);
                mlNestedHits += static_cast<int>(inner.mvHits.size());
            }
            // Going on is the default, as no test here comes near 1000 hits. With mlStopAfter at 1
            // the first hit already gives 1 < 1, false, which ends the cast.
            return static_cast<int>(mvHits.size()) < mlStopAfter;
        }

        std::vector<iPhysicsBody*> mvAsked;
        std::vector<iPhysicsBody*> mvHits;
        std::vector<cPhysicsRayParams> mvParams;
        iPhysicsBody* mpVeto = nullptr;
        int mlStopAfter = 1000;
        iPhysicsWorld* mpWorld = nullptr;
        void* mpNested = nullptr;
        int mlNestedHits = 0;
    };

    // Three unit boxes along x at 2, 5 and 8, and one further away at z = 20.
    class PhysicsQuery : public ::testing::Test
    {
    protected:
        // No mass is set and the world is never stepped, so the boxes stay exactly where they are
        // put.
        void SetUp() override
        {
            for (float fX : {2.0f, 5.0f, 8.0f})
                mvBoxes.push_back(MakeBox(cVector3f(fX, 0, 0), cVector3f(1, 1, 1)));
            mpFar = MakeBox(cVector3f(0, 0, 20), cVector3f(1, 1, 1));
        }

        iPhysicsBody* MakeBox(const cVector3f& avPos, const cVector3f& avSize)
        {
            iPhysicsBody* pBody = mWorld.CreateBody("box", mWorld.CreateBoxShape(avSize, nullptr));
            pBody->SetPosition(avPos);
            return pBody;
        }

        // The ray runs 10 units along x and meets the near faces at 1.5, 4.5 and 7.5. The far box
        // at z = 20 is well off it.
        void Cast(cRecordingRay& aRay, bool abCalcNormal, bool abPrefilter)
        {
            mWorld.CastRay(&aRay, cVector3f(0, 0, 0), cVector3f(10, 0, 0), true, abCalcNormal, true,
                           abPrefilter);
        }

        cPhysicsWorldNewton mWorld;
        std::vector<iPhysicsBody*> mvBoxes;
        iPhysicsBody* mpFar = nullptr;
    };
} // namespace

TEST_F(PhysicsQuery, RayReportsEveryBodyItPassesWithItsRecord)
{
    cRecordingRay ray;
    Cast(ray, true, false);
    ASSERT_EQ(3u, ray.mvHits.size());
    for (size_t i = 0; i < ray.mvHits.size(); ++i)
    {
        iPhysicsBody* pBody = ray.mvHits[i];
        const cPhysicsRayParams& params = ray.mvParams[i];
        // The expected values come from the body that was hit, so the order of the hits does not
        // matter. For the box at 5 the face is at 4.5, which gives a fraction of 0.45, a distance
        // of 4.5 and a normal facing back along the ray.
        const float fFace = pBody->GetLocalPosition().x - 0.5f;
        EXPECT_NEAR(fFace / 10, params.mfT, 1e-4f);
        EXPECT_NEAR(fFace, params.mfDist, 1e-3f);
        EXPECT_NEAR(fFace, params.mvPoint.x, 1e-3f);
        EXPECT_NEAR(-1, params.mvNormal.x, 1e-4f);
    }
}

TEST_F(PhysicsQuery, FalseEndsTheCastAndInactiveBodiesAreNeverReported)
{
    cRecordingRay first;
    first.mlStopAfter = 1;
    Cast(first, false, false);
    EXPECT_EQ(1u, first.mvHits.size());

    mvBoxes[1]->SetActive(false);
    // An inactive body must be dropped with and without the prefilter, and before the callback is
    // asked about it, so both lists are searched.
    for (bool bPrefilter : {false, true})
    {
        SCOPED_TRACE(bPrefilter);
        cRecordingRay ray;
        Cast(ray, false, bPrefilter);
        EXPECT_EQ(2u, ray.mvHits.size());
        for (iPhysicsBody* pBody : ray.mvHits)
            EXPECT_NE(mvBoxes[1], pBody);
        for (iPhysicsBody* pBody : ray.mvAsked)
            EXPECT_NE(mvBoxes[1], pBody);
    }
}

TEST_F(PhysicsQuery, PrefilterSkipsBodiesOffTheRayAndVetoedOnes)
{
    cRecordingRay ray;
    ray.mpVeto = mvBoxes[0];
    Cast(ray, false, true);
    // The far box is not even asked: its box misses the ray's.
    for (iPhysicsBody* pBody : ray.mvAsked)
        EXPECT_NE(mpFar, pBody);
    // Hits come in the kit's order.
    std::vector<iPhysicsBody*> vHits = ray.mvHits;
    // The vetoed box is the nearest one. Its veto only removes that box and does not end the cast,
    // so the two behind it are still reported.
    std::vector<iPhysicsBody*> vWanted = {mvBoxes[1], mvBoxes[2]};
    std::sort(vHits.begin(), vHits.end());
    std::sort(vWanted.begin(), vWanted.end());
    EXPECT_EQ(vWanted, vHits);
}

TEST_F(PhysicsQuery, UnaskedFieldsKeepThePreviousHit)
{
    cRecordingRay withNormal;
    // A ray straight down on the middle box leaves a normal of +y in the record that the world
    // keeps between casts.
    mWorld.CastRay(&withNormal, cVector3f(5, 10, 0), cVector3f(5, -10, 0), true, true, true, false);
    ASSERT_EQ(1u, withNormal.mvHits.size());
    EXPECT_NEAR(1, withNormal.mvParams[0].mvNormal.y, 1e-4f);

    cRecordingRay without;
    // This cast along x does not ask for normals. Had one been worked out it would be (-1, 0, 0),
    // so a y of 1 can only be left over from the cast before. A callback must therefore not read a
    // field it did not request.
    Cast(without, false, false);
    ASSERT_FALSE(without.mvParams.empty());
    EXPECT_NEAR(1, without.mvParams[0].mvNormal.y, 1e-4f);
}

TEST_F(PhysicsQuery, NestedCastsDoNotDisturbTheOuterOne)
{
    cRecordingRay ray;
    ray.mpWorld = &mWorld;
    ray.mpNested = &ray;
    Cast(ray, true, true);
    ASSERT_EQ(3u, ray.mvHits.size());
    // Each of the three outer hits starts one inner cast, and each inner cast goes down through
    // the far box alone.
    EXPECT_EQ(3, ray.mlNestedHits);
    // The record is copied before the inner cast starts, so damage would show from the second hit
    // on. The inner ray is 20 long and the outer 10: with the wrong length a distance of 4.5 would
    // come out as 9.
    for (size_t i = 0; i < ray.mvHits.size(); ++i)
        EXPECT_NEAR(ray.mvHits[i]->GetLocalPosition().x - 0.5f, ray.mvParams[i].mfDist, 1e-3f);
}

TEST_F(PhysicsQuery, BodiesInABoxAreAppended)
{
    cBoundingVolume bv;
    // Five wide around 3.5, the volume spans x from 1 to 6. That takes in the boxes at 2 and 5 and
    // leaves out the one at 8, whose near side is at 7.5.
    bv.SetSize(cVector3f(5, 2, 2));
    bv.SetPosition(cVector3f(3.5f, 0, 0));
    // The null entry stands for earlier contents: it must still be first afterwards, so the query
    // adds to the list without clearing it.
    std::vector<iPhysicsBody*> vFound = {nullptr};
    mWorld.GetBodiesInBV(&bv, &vFound);
    ASSERT_EQ(3u, vFound.size());
    EXPECT_EQ(nullptr, vFound[0]);
    EXPECT_NE(vFound.end(), std::find(vFound.begin(), vFound.end(), mvBoxes[0]));
    EXPECT_NE(vFound.end(), std::find(vFound.begin(), vFound.end(), mvBoxes[1]));
}

//------------------------------------------------------------------

namespace
{
    class cCountingCollision : public iPhysicsWorldCollisionCallback
    {
    public:
        void OnCollision(iPhysicsBody* apBody, cCollideData*) override
        {
            mvBodies.push_back(apBody);
        }
        std::vector<iPhysicsBody*> mvBodies;
    };
} // namespace

TEST(PhysicsShapeQuery, PushVectorIsTheLargestWayOutPerAxis)
{
    cPhysicsWorldNewton world;
    // A unit probe at the origin; one wall overlaps it by 0.2 from -x, another by 0.5.
    iCollideShape* pProbe = world.CreateBoxShape(cVector3f(1, 1, 1), nullptr);
    // The wall's right face is at -0.8 + 0.5 = -0.3 and the probe's left face at -0.5, hence the
    // overlap of 0.2.
    iPhysicsBody* pShallow =
        world.CreateBody("shallow", world.CreateBoxShape(cVector3f(1, 1, 1), nullptr));
    pShallow->SetPosition(cVector3f(-0.8f, 0, 0));
    // The face is at 0 here, so the overlap is 0.5. Being 3 high and deep, the wall makes x by far
    // the shortest way out.
    iPhysicsBody* pDeep =
        world.CreateBody("deep", world.CreateBoxShape(cVector3f(1, 3, 3), nullptr));
    pDeep->SetPosition(cVector3f(-0.5f, 0, 0));

    // Starts at 9 on all axes to show that the result replaces what was there. On x the larger
    // overlap wins, 0.5, and not the sum of 0.7.
    cVector3f vPush(9, 9, 9);
    cCountingCollision callback;
    EXPECT_TRUE(world.CheckShapeWorldCollision(&vPush, pProbe, cMatrixf::Identity, nullptr, false,
                                               false, &callback, true, 0, ~0u));
    EXPECT_NEAR(0.5f, vPush.x, 0.02f);
    EXPECT_NEAR(0, vPush.y, 0.02f);
    EXPECT_NEAR(0, vPush.z, 0.02f);
    EXPECT_EQ(2u, callback.mvBodies.size());

    // Without a push vector: true, but nobody is told.
    cCountingCollision silent;
    EXPECT_TRUE(world.CheckShapeWorldCollision(nullptr, pProbe, cMatrixf::Identity, nullptr, false,
                                               false, &silent, true, 0, ~0u));
    EXPECT_TRUE(silent.mvBodies.empty());
}

TEST(PhysicsShapeQuery, ACallbackThatTestsTheWorldAgainLeavesTheOuterWalkAlone)
{
    // Two walls on the probe at the origin, two more round a second probe at x = 20.
    cPhysicsWorldNewton world;
    iCollideShape* pProbe = world.CreateBoxShape(cVector3f(1, 1, 1), nullptr);
    std::vector<iPhysicsBody*> vNear, vFar;
    for (float fX : {-0.8f, 0.8f})
    {
        for (std::vector<iPhysicsBody*>* pList : {&vNear, &vFar})
        {
            iPhysicsBody* pBody =
                world.CreateBody("wall", world.CreateBoxShape(cVector3f(1, 1, 1), nullptr));
            // The same pair of walls is built twice, 20 apart, so neither probe position can touch
            // the walls of the other pair. On each side a wall reaches 0.2 into the probe.
            pBody->SetPosition(cVector3f(fX + (pList == &vFar ? 20.0f : 0.0f), 0, 0));
            pList->push_back(pBody);
        }
    }

    // Runs a second full query from inside the first. The inner one reports to a plain counter
    // that starts no query, so this cannot recurse further.
    class cNested : public iPhysicsWorldCollisionCallback
    {
    public:
        void OnCollision(iPhysicsBody* apBody, cCollideData*) override
        {
            mvBodies.push_back(apBody);
            cCountingCollision inner;
            cVector3f vPush;
            // The same probe shape is tested at x = 20 by its matrix alone. It meets the two far
            // walls there, so two outer hits make four inner ones.
            mpWorld->CheckShapeWorldCollision(&vPush, mpProbe,
                                              cMath::MatrixTranslate(cVector3f(20, 0, 0)), nullptr,
                                              false, false, &inner, true, 0, ~0u);
            mlInnerHits += static_cast<int>(inner.mvBodies.size());
        }
        iPhysicsWorld* mpWorld = nullptr;
        iCollideShape* mpProbe = nullptr;
        std::vector<iPhysicsBody*> mvBodies;
        int mlInnerHits = 0;
    } nested;
    nested.mpWorld = &world;
    nested.mpProbe = pProbe;

    cVector3f vPush;
    EXPECT_TRUE(world.CheckShapeWorldCollision(&vPush, pProbe, cMatrixf::Identity, nullptr, false,
                                               false, &nested, true, 0, ~0u));
    std::sort(nested.mvBodies.begin(), nested.mvBodies.end());
    std::sort(vNear.begin(), vNear.end());
    EXPECT_EQ(vNear, nested.mvBodies);
    EXPECT_EQ(4, nested.mlInnerHits);
    // The walls push by 0.2 from opposite sides. Which sign is kept depends on the order they are
    // met in, so only the size is checked; a sum would give about 0.
    EXPECT_NEAR(0.2f, std::fabs(vPush.x), 0.02f);
}

TEST(PhysicsShapeQuery, FiltersSkipBodies)
{
    // One row is one query against one body. mpSetup changes the body first, then the remaining
    // fields go to the query as its filters, and mbHit is the expected answer. The lambdas capture
    // nothing, which is what lets them convert to plain function pointers.
    struct cCase
    {
        const char* msWhat;
        void (*mpSetup)(iPhysicsBody*);
        bool mbSkipStatic, mbIsCharacter, mbCollideCharacter;
        int mlMinPriority;
        unsigned mlFlags;
        bool mbHit;
    };
    // The rows mostly come in pairs that differ in one thing. Without a mass the body counts as
    // static, unless it is marked as a character. Which collide switch of the body applies depends
    // on whether the query is for a character. A priority equal to the minimum passes, 1 against 2
    // does not. Flags need one common bit: 0x2 & 0x1 is 0 and skips the body, 0x3 & 0x1 is 1 and
    // keeps it.
    const cCase vCases[] = {
        {"plain", [](iPhysicsBody*) {}, false, false, true, 0, ~0u, true},
        {"inactive", [](iPhysicsBody* b) { b->SetActive(false); }, false, false, true, 0, ~0u,
         false},
        {"static skipped", [](iPhysicsBody*) {}, true, false, true, 0, ~0u, false},
        {"static character kept", [](iPhysicsBody* b) { b->SetIsCharacter(true); }, true, false,
         true, 0, ~0u, true},
        {"character bodies off", [](iPhysicsBody* b) { b->SetIsCharacter(true); }, false, false,
         false, 0, ~0u, false},
        {"no CollideCharacter", [](iPhysicsBody* b) { b->SetCollideCharacter(false); }, false, true,
         true, 0, ~0u, false},
        {"no CollideCharacter, not a character",
         [](iPhysicsBody* b) { b->SetCollideCharacter(false); }, false, false, true, 0, ~0u, true},
        {"no CollideNonCharacter", [](iPhysicsBody* b) { b->SetCollide(false); }, false, false,
         true, 0, ~0u, false},
        {"no CollideNonCharacter, character", [](iPhysicsBody* b) { b->SetCollide(false); }, false,
         true, true, 0, ~0u, true},
        {"priority below", [](iPhysicsBody* b) { b->SetCollidePriority(1); }, false, false, true, 2,
         ~0u, false},
        {"priority equal", [](iPhysicsBody* b) { b->SetCollidePriority(2); }, false, false, true, 2,
         ~0u, true},
        {"flags disjoint", [](iPhysicsBody* b) { b->SetCollideFlags(0x2); }, false, false, true, 0,
         0x1, false},
        {"flags shared", [](iPhysicsBody* b) { b->SetCollideFlags(0x3); }, false, false, true, 0,
         0x1, true},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msWhat);
        // A new world for each row keeps the settings and bodies of one case away from the next.
        cPhysicsWorldNewton world;
        iCollideShape* pProbe = world.CreateBoxShape(cVector3f(1, 1, 1), nullptr);
        iPhysicsBody* pBody =
            world.CreateBody("b", world.CreateBoxShape(cVector3f(1, 1, 1), nullptr));
        // Half a unit of overlap, so the shapes touch in every row and a false can only come from
        // a filter.
        pBody->SetPosition(cVector3f(0.5f, 0, 0));
        c.mpSetup(pBody);
        cVector3f vPush;
        EXPECT_EQ(c.mbHit,
                  world.CheckShapeWorldCollision(&vPush, pProbe, cMatrixf::Identity, nullptr,
                                                 c.mbSkipStatic, c.mbIsCharacter, nullptr,
                                                 c.mbCollideCharacter, c.mlMinPriority, c.mlFlags));
    }
}

TEST(PhysicsShapeQuery, CompoundAgainstCompoundStopsAtThePointLimit)
{
    cPhysicsWorldNewton world;
    // Three unit boxes side by side form one compound reaching from x = -1.5 to 1.5. Two such rows
    // give many pairs of parts to test against each other.
    auto MakeRow = [&world]()
    {
        tCollideShapeVec vParts;
        for (float fX : {-1.0f, 0.0f, 1.0f})
        {
            cMatrixf mtx = cMath::MatrixTranslate(cVector3f(fX, 0, 0));
            vParts.push_back(world.CreateBoxShape(cVector3f(1, 1, 1), &mtx));
        }
        return world.CreateCompundShape(vParts);
    };
    iCollideShape* pA = MakeRow();
    iCollideShape* pB = MakeRow();
    // The rows are one unit high, so lifting B by 0.9 leaves an overlap of 0.1.
    const cMatrixf mtxB = cMath::MatrixTranslate(cVector3f(0, 0.9f, 0));

    cCollideData all;
    // The room for contact points is made before the query, and the limit is passed to it
    // separately; the two are kept equal in all the calls here.
    all.SetMaxSize(500);
    ASSERT_TRUE(world.CheckShapeCollision(pA, cMatrixf::Identity, pB, mtxB, all, 500, false));
    // The full run must find more points than the largest limit below, or that limit would cut
    // nothing and the loop would prove little.
    ASSERT_GT(all.mlNumOfPoints, 6);

    for (int lMax : {1, 3, 5})
    {
        SCOPED_TRACE(lMax);
        cCollideData data;
        data.SetMaxSize(lMax);
        EXPECT_TRUE(world.CheckShapeCollision(pA, cMatrixf::Identity, pB, mtxB, data, lMax, false));
        EXPECT_EQ(lMax, data.mlNumOfPoints);
        // Pair by pair: the first points are those of the first pairs of the full run.
        for (int i = 0; i < lMax; ++i)
            EXPECT_EQ(all.mvContactPoints[static_cast<size_t>(i)].mvPoint,
                      data.mvContactPoints[static_cast<size_t>(i)].mvPoint);
    }

    // Normals point the way A must move out of B once corrected.
    cCollideData corrected;
    corrected.SetMaxSize(32);
    // The last argument turns the correction on. A lies below B, so its way out is down and no
    // normal may have a positive y; 0 is accepted for a normal that points sideways.
    ASSERT_TRUE(world.CheckShapeCollision(pA, cMatrixf::Identity, pB, mtxB, corrected, 32, true));
    for (int i = 0; i < corrected.mlNumOfPoints; ++i)
        EXPECT_LE(corrected.mvContactPoints[static_cast<size_t>(i)].mvNormal.y, 0.0f);
}
