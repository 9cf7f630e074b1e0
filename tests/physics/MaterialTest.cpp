// Materials of a kit-backed world: combine modes, the pair filter and the contact summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "impl/PhysicsJointHingeNewton.h"
#include "impl/PhysicsMaterialNewton.h"
#include "impl/PhysicsWorldNewton.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsMaterial.h"

using namespace vyr;

TEST(PhysicsMaterial, CombineModes)
{
    struct cCase
    {
        ePhysicsMaterialCombMode mMode;
        float mfA, mfB, mfWanted;
    };
    const cCase vCases[] = {
        {ePhysicsMaterialCombMode_Average, 0.2f, 0.6f, 0.4f},
        {ePhysicsMaterialCombMode_Min, 0.2f, 0.6f, 0.2f},
        {ePhysicsMaterialCombMode_Min, 0.6f, 0.2f, 0.2f},
        {ePhysicsMaterialCombMode_Multiply, 0.5f, 0.6f, 0.3f},
        {ePhysicsMaterialCombMode_Max, 0.2f, 0.6f, 0.6f},
        {ePhysicsMaterialCombMode_Max, 0.6f, 0.2f, 0.6f},
        {static_cast<ePhysicsMaterialCombMode>(9), 0.2f, 0.6f, 0.4f},
    };
    for (const cCase& c : vCases)
        EXPECT_FLOAT_EQ(c.mfWanted, cPhysicsMaterialNewton::Combine(c.mMode, c.mfA, c.mfB))
            << c.mMode << " " << c.mfA << " " << c.mfB;
}

TEST(PhysicsMaterial, WorldKeepsDefaultAndFirstOfAName)
{
    cPhysicsWorldNewton world;
    iPhysicsMaterial* pDefault = world.GetMaterialFromName("Default");
    ASSERT_NE(nullptr, pDefault);
    EXPECT_EQ(0, static_cast<cPhysicsMaterialNewton*>(pDefault)->GetId());
    EXPECT_EQ(nullptr, world.GetMaterialFromName("Wood"));

    iPhysicsMaterial* pWood = world.CreateMaterial("Wood");
    EXPECT_NE(0, static_cast<cPhysicsMaterialNewton*>(pWood)->GetId());
    pWood->SetStaticFriction(0.9f);
    EXPECT_EQ(pWood, world.CreateMaterial("Wood"));
    EXPECT_FLOAT_EQ(0.9f, world.GetMaterialFromName("Wood")->GetStaticFriction());

    iPhysicsBody* pBody = world.CreateBody("b", world.CreateBoxShape(cVector3f(1, 1, 1), nullptr));
    EXPECT_EQ(pDefault, pBody->GetMaterial());
}

TEST(PhysicsMaterial, IteratorWalksEveryMaterialOnceInNameOrder)
{
    cPhysicsWorldNewton world;
    iPhysicsMaterial* pWood = world.CreateMaterial("Wood");
    iPhysicsMaterial* pStone = world.CreateMaterial("Stone");
    world.CreateMaterial("Wood"); // a name already taken adds nothing

    std::vector<std::pair<tString, iPhysicsMaterial*>> vSeen;
    cPhysicsMaterialIterator it = world.GetMaterialIterator();
    while (it.HasNext())
    {
        iPhysicsMaterial* pMaterial = it.Next();
        vSeen.emplace_back(pMaterial->GetName(), pMaterial);
    }
    const std::vector<std::pair<tString, iPhysicsMaterial*>> vWanted = {
        {"Default", world.GetMaterialFromName("Default")}, {"Stone", pStone}, {"Wood", pWood}};
    EXPECT_EQ(vWanted, vSeen);

    // At the end it stays there.
    EXPECT_FALSE(it.HasNext());
    EXPECT_EQ(nullptr, it.Next());
    EXPECT_EQ(nullptr, it.NextPtr());

    // A new iterator starts again from the first name.
    cPhysicsMaterialIterator again = world.GetMaterialIterator();
    ASSERT_TRUE(again.HasNext());
    EXPECT_EQ("Default", again.Next()->GetName());
}

//------------------------------------------------------------------
// The pair filter, seen through a box dropped on a floor

namespace
{
    class cGameCallback : public iPhysicsBodyCallback
    {
    public:
        bool OnAABBCollide(iPhysicsBody*, iPhysicsBody*) override
        {
            ++mlAsked;
            return mbAllow;
        }
        void OnBodyCollide(iPhysicsBody*, iPhysicsBody*, cPhysicsContactData* apData) override
        {
            ++mlContacts;
            mbFinite = mbFinite && std::isfinite(apData->mvContactPosition.x) &&
                       std::isfinite(apData->mvContactNormal.y) &&
                       std::isfinite(apData->mfMaxContactNormalSpeed);
            mfMaxNormalSpeed = std::max(mfMaxNormalSpeed, apData->mfMaxContactNormalSpeed);
            mfLastNormalY = apData->mvContactNormal.y;
        }
        bool mbAllow = true;
        int mlAsked = 0;
        int mlContacts = 0;
        bool mbFinite = true;
        float mfMaxNormalSpeed = 0;
        float mfLastNormalY = 0;
    };

    struct cDrop
    {
        float mfFinalY;
        int mlContacts;
    };

    // The box starts 1 m above the floor's top; 60 steps are enough to land.
    cDrop DropBox(void (*apSetup)(iPhysicsBody* apBox, iPhysicsBody* apFloor),
                  cGameCallback* apCallback = nullptr)
    {
        cPhysicsWorldNewton world;
        iPhysicsBody* pFloor =
            world.CreateBody("floor", world.CreateBoxShape(cVector3f(20, 1, 20), nullptr));
        pFloor->SetPosition(cVector3f(0, -0.5f, 0));
        iPhysicsBody* pBox =
            world.CreateBody("box", world.CreateBoxShape(cVector3f(1, 1, 1), nullptr));
        pBox->SetPosition(cVector3f(0, 1.5f, 0));
        pBox->SetMass(1);
        cGameCallback counter;
        pBox->AddBodyCallback(apCallback != nullptr ? apCallback : &counter);
        apSetup(pBox, pFloor);
        for (int i = 0; i < 60; ++i)
            world.Update(1.0f / 60.0f);
        return {pBox->GetLocalPosition().y,
                (apCallback != nullptr ? apCallback : &counter)->mlContacts};
    }
} // namespace

TEST(PhysicsMaterial, OverlapFilterDecidesWhichPairsTouch)
{
    struct cCase
    {
        const char* msWhat;
        void (*mpSetup)(iPhysicsBody*, iPhysicsBody*);
        bool mbTouch;
    };
    const cCase vCases[] = {
        {"plain", [](iPhysicsBody*, iPhysicsBody*) {}, true},
        {"flags share a bit",
         [](iPhysicsBody* b, iPhysicsBody* f)
         {
             b->SetCollideFlags(0x3);
             f->SetCollideFlags(0x6);
         },
         true},
        {"flags disjoint",
         [](iPhysicsBody* b, iPhysicsBody* f)
         {
             b->SetCollideFlags(0x1);
             f->SetCollideFlags(0x2);
         },
         false},
        {"CollideNonCharacter off", [](iPhysicsBody* b, iPhysicsBody*) { b->SetCollide(false); },
         false},
        {"floor inactive", [](iPhysicsBody*, iPhysicsBody* f) { f->SetActive(false); }, false},
        {"ragdoll on a floor without ragdoll collision",
         [](iPhysicsBody* b, iPhysicsBody* f)
         {
             b->SetIsRagDoll(true);
             f->SetCollideRagDoll(false);
         },
         false},
        {"ragdoll on an ordinary floor",
         [](iPhysicsBody* b, iPhysicsBody*) { b->SetIsRagDoll(true); }, true},
        {"character on a floor without CollideCharacter",
         [](iPhysicsBody* b, iPhysicsBody* f)
         {
             b->SetIsCharacter(true);
             f->SetCollideCharacter(false);
         },
         false},
        {"prop on a floor without CollideCharacter",
         [](iPhysicsBody*, iPhysicsBody* f) { f->SetCollideCharacter(false); }, true},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msWhat);
        cDrop drop = DropBox(c.mpSetup);
        if (c.mbTouch)
        {
            EXPECT_NEAR(0.5f, drop.mfFinalY, 0.05f);
            EXPECT_GT(drop.mlContacts, 0);
        }
        else
        {
            EXPECT_LT(drop.mfFinalY, -0.5f);
            EXPECT_EQ(0, drop.mlContacts);
        }
    }
}

TEST(PhysicsMaterial, GameVetoStopsThePairAndContactsAreSummarised)
{
    cGameCallback veto;
    veto.mbAllow = false;
    cDrop vetoed = DropBox([](iPhysicsBody*, iPhysicsBody*) {}, &veto);
    EXPECT_GT(veto.mlAsked, 0);
    EXPECT_EQ(0, veto.mlContacts);
    EXPECT_LT(vetoed.mfFinalY, -0.5f);

    cGameCallback allow;
    DropBox([](iPhysicsBody*, iPhysicsBody*) {}, &allow);
    EXPECT_GT(allow.mlContacts, 0);
    EXPECT_TRUE(allow.mbFinite);
    // A 1 m fall lands at about sqrt(2 g) = 4.4 m/s; the averaged normal is vertical (its
    // sign depends on which body the kit names first).
    EXPECT_NEAR(4.4f, allow.mfMaxNormalSpeed, 0.6f);
    EXPECT_NEAR(1, std::fabs(allow.mfLastNormalY), 0.05f);
}

// A world asked for several kit threads takes the kit's critical section around the engine's
// work in its contact callbacks: the contacts still reach the game, and every section taken is
// given back, so another thread can take it once the steps are over.
TEST(PhysicsMaterial, CallbacksOfAWorldOnSeveralThreadsGiveTheSectionBack)
{
    cPhysicsWorldNewton world;
    world.SetNumberOfThreads(3);
    iPhysicsBody* pFloor =
        world.CreateBody("floor", world.CreateBoxShape(cVector3f(20, 1, 20), nullptr));
    pFloor->SetPosition(cVector3f(0, -0.5f, 0));
    iPhysicsBody* pBox = world.CreateBody("box", world.CreateBoxShape(cVector3f(1, 1, 1), nullptr));
    pBox->SetPosition(cVector3f(0, 1.5f, 0));
    pBox->SetMass(1);
    cGameCallback callback;
    pBox->AddBodyCallback(&callback);
    for (int i = 0; i < 60; ++i)
        world.Update(1.0f / 60.0f);
    EXPECT_GT(callback.mlAsked, 0);
    EXPECT_GT(callback.mlContacts, 0);
    EXPECT_NEAR(0.5f, pBox->GetLocalPosition().y, 0.05f);

    NewtonWorld* pKit = world.GetNewtonWorld();
    auto pTaken = std::make_shared<std::promise<void>>();
    std::future<void> done = pTaken->get_future();
    std::thread other(
        [pKit, pTaken]
        {
            NewtonWorldCriticalSectionLock(pKit);
            NewtonWorldCriticalSectionUnlock(pKit);
            pTaken->set_value();
        });
    const bool bFree = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    EXPECT_TRUE(bFree) << "a callback kept the world's critical section";
    if (bFree)
        other.join();
    else
        other.detach();
    pBox->RemoveBodyCallback(&callback);
}

// The kit drops contact joints whose points are all gone, but the callback must not rely on it:
// a joint of another kind is a handle whose contact list is empty.
TEST(PhysicsMaterial, AContactJointWithoutPointsIsNeverAveraged)
{
    cPhysicsWorldNewton world;
    iPhysicsBody* pA = world.CreateBody("a", world.CreateBoxShape(cVector3f(1, 1, 1), nullptr));
    iPhysicsBody* pB = world.CreateBody("b", world.CreateBoxShape(cVector3f(1, 1, 1), nullptr));
    pA->SetMass(1);
    pB->SetPosition(cVector3f(0, 2, 0));
    auto* pHinge = static_cast<cPhysicsJointHingeNewton*>(
        world.CreateJointHinge("h", cVector3f(0, 1, 0), cVector3f(1, 0, 0), pB, pA));
    ASSERT_NE(nullptr, pHinge);
    cGameCallback callback;
    pA->AddBodyCallback(&callback);

    cPhysicsMaterialNewton::ContactsProcessCallback(pHinge->GetNewtonJoint(), 1.0f / 60.0f, 0);
    EXPECT_EQ(1, callback.mlContacts);
    EXPECT_TRUE(callback.mbFinite);
    pA->RemoveBodyCallback(&callback);
}

// Two materials meet with the larger of their modes, and a material meets itself with its own
// value: each pair bounces a ball as a plain pair of the elasticity it should get.
namespace
{
    struct cSide
    {
        ePhysicsMaterialCombMode mMode;
        float mfElasticity;
    };

    // The ball's highest upward speed after a 1.5 m fall; a null floor side: the ball's own.
    // abOneCall: the materials are made with their values in one call.
    float BounceSpeed(const cSide& aBall, const cSide* apFloor, bool abOneCall = false)
    {
        cPhysicsWorldNewton world;
        auto MakeMaterial = [&world, abOneCall](const char* asName, const cSide& aSide)
        {
            if (abOneCall)
                return world.CreateMaterial(asName, aSide.mfElasticity, 0.3f, 0.3f, aSide.mMode,
                                            ePhysicsMaterialCombMode_Average);
            iPhysicsMaterial* pMaterial = world.CreateMaterial(asName);
            pMaterial->SetElasticityCombMode(aSide.mMode);
            pMaterial->SetElasticity(aSide.mfElasticity);
            return pMaterial;
        };
        iPhysicsMaterial* pBallMaterial = MakeMaterial("ball", aBall);
        iPhysicsBody* pFloor =
            world.CreateBody("floor", world.CreateBoxShape(cVector3f(20, 1, 20), nullptr));
        pFloor->SetPosition(cVector3f(0, -0.5f, 0));
        pFloor->SetMaterial(apFloor != nullptr ? MakeMaterial("floor", *apFloor) : pBallMaterial);
        iPhysicsBody* pBall =
            world.CreateBody("ball", world.CreateSphereShape(cVector3f(0.5f, 0.5f, 0.5f), nullptr));
        pBall->SetPosition(cVector3f(0, 2, 0));
        pBall->SetMass(1);
        pBall->SetMaterial(pBallMaterial);
        float fUp = 0;
        for (int i = 0; i < 45; ++i)
        {
            world.Update(1.0f / 60.0f);
            fUp = std::max(fUp, pBall->GetLinearVelocity().y);
        }
        return fUp;
    }
} // namespace

TEST(PhysicsMaterial, PairsMeetWithTheLargerModeAndAMaterialMeetsItselfAsItIs)
{
    struct cCase
    {
        const char* msWhat;
        cSide mBall;
        bool mbItself;
        cSide mFloor;
        float mfElasticity;
    };
    const cCase vCases[] = {
        {"itself, multiplying", {ePhysicsMaterialCombMode_Multiply, 0.8f}, true, {}, 0.8f},
        // The floor's material is updated last: once with the larger mode, once the smaller.
        {"max against min",
         {ePhysicsMaterialCombMode_Max, 0.9f},
         false,
         {ePhysicsMaterialCombMode_Min, 0.2f},
         0.9f},
        {"average against multiply",
         {ePhysicsMaterialCombMode_Average, 0.9f},
         false,
         {ePhysicsMaterialCombMode_Multiply, 0.6f},
         0.54f},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msWhat);
        const cSide plain{ePhysicsMaterialCombMode_Average, c.mfElasticity};
        const float fWanted = BounceSpeed(plain, &plain);
        ASSERT_GT(fWanted, 2.0f);
        EXPECT_NEAR(fWanted, BounceSpeed(c.mBall, c.mbItself ? nullptr : &c.mFloor), 0.05f);
        // Made with their values, the pairs are the same to the last bit.
        EXPECT_EQ(BounceSpeed(c.mBall, c.mbItself ? nullptr : &c.mFloor),
                  BounceSpeed(c.mBall, c.mbItself ? nullptr : &c.mFloor, true));
    }
}
