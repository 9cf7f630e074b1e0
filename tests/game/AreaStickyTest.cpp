// The sticky area of the fixture map: a crate dropped on it is caught, posed into the area's
// centre and held weightless; let go, it gets its mass and gravity back, the map's detach
// callback runs, and it is not caught again while it lies in the area; the record names the
// held body by its prop and body IDs and a restore holds the same body.
#include <gtest/gtest.h>

#include <memory>

#include "AreaRoom.h"
#include "physics/PhysicsBody.h"

using namespace vyr;
using vyrtest::cGameHarness;

TEST(AreaSticky, ADroppedCrateIsCaughtPosedHeldAndLetGoWithItsWeight)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazMap* pMap = nullptr;
    cKazArea_Sticky* pSticky = nullptr;
    iPhysicsBody* pCrate = nullptr;
    iPhysicsBody* pHeld = nullptr;
    iPhysicsBody* pHeldAgain = reinterpret_cast<iPhysicsBody*>(1);
    float fMassHeld = -1, fPoseTime = 0;
    bool bGravityHeld = true, bDetachable = false;
    cVector3f vHeldPos(0, 0, 0);
    std::unique_ptr<cKazArea_Sticky_SaveData> pData;
    game.Run(260,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     pMap = vyrtest::EnterAreaFixture();
                     pSticky =
                         static_cast<cKazArea_Sticky*>(vyrtest::AreaByName(pMap, "StickyArea"));
                     pCrate =
                         pMap->GetEntityByName("sticky_crate", eKazEntityType_Prop, -1)->GetBody(0);
                 }
                 if (alFrame == 150)
                 {
                     pHeld = pSticky->GetAttachedBody();
                     fPoseTime = pSticky->GetSetMtxTime();
                     fMassHeld = pCrate->GetMass();
                     bGravityHeld = pCrate->GetGravity();
                     vHeldPos = pCrate->GetWorldPosition();
                     // The map finds the area holding the crate; nothing holds the area's own body.
                     bDetachable = pMap->BodyIsInDetachableStickyArea(pCrate) &&
                                   !pMap->BodyIsInDetachableStickyArea(pSticky->GetBody(0));
                     pData.reset(static_cast<cKazArea_Sticky_SaveData*>(pSticky->CreateSaveData()));
                     pSticky->SaveToSaveData(pData.get());
                     game.LogText();
                     bDetachable = pMap->DetachBodyFromStickyArea(pCrate) && bDetachable;
                 }
                 if (alFrame == 152)
                     pHeldAgain = pSticky->GetAttachedBody();
                 return true;
             });
    ASSERT_NE(pSticky, nullptr);
    EXPECT_EQ(pHeld, pCrate);
    EXPECT_GE(fPoseTime, 1.0f);
    EXPECT_TRUE(bDetachable);
    EXPECT_EQ(fMassHeld, 0.0f);
    EXPECT_FALSE(bGravityHeld);
    // Posed onto the area's centre, less the crate's own mass centre.
    const cVector3f vGoal = pSticky->GetBody(0)->GetWorldPosition() - pCrate->GetMassCentre();
    EXPECT_NEAR(vHeldPos.x, vGoal.x, 0.02f);
    EXPECT_NEAR(vHeldPos.y, vGoal.y, 0.02f);
    EXPECT_NEAR(vHeldPos.z, vGoal.z, 0.02f);
    // Let go: its weight back, the callback named after the area and the body.
    EXPECT_FLOAT_EQ(pCrate->GetMass(), 2);
    EXPECT_TRUE(pCrate->GetGravity());
    EXPECT_EQ(pHeldAgain, nullptr);
    EXPECT_EQ(
        vyrtest::CountOf(game.LogText(), "areas: sticky detach StickyArea " + pCrate->GetName()),
        1);
    EXPECT_EQ(pSticky->GetAttachedBody(), nullptr);

    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->mlAttachedEntityID, 22);
    EXPECT_EQ(pData->mlAttachedBodyID, pCrate->GetUniqueID());
    EXPECT_FLOAT_EQ(pData->mfAttachedBodyMass, 2);
    EXPECT_TRUE(pData->mbAttachedBodyGravity);
    EXPECT_FLOAT_EQ(pData->mfPoseTime, 0.5f);
    game.Shutdown();
}

TEST(AreaSticky, ARestoredAreaHoldsTheSavedBodyOrSaysWhyNot)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazArea_Sticky* pBack = nullptr;
    cKazArea_Sticky* pMissing = nullptr;
    iPhysicsBody* pCrate = nullptr;
    std::string sLog;
    game.Run(3,
             [&](int alFrame)
             {
                 if (alFrame != 1)
                     return true;
                 cKazMap* pMap = vyrtest::EnterAreaFixture();
                 cKazArea_Sticky* pSticky =
                     static_cast<cKazArea_Sticky*>(vyrtest::AreaByName(pMap, "StickyArea"));
                 pCrate =
                     pMap->GetEntityByName("sticky_crate", eKazEntityType_Prop, -1)->GetBody(0);
                 pSticky->AttachBody(pCrate);
                 std::unique_ptr<cKazArea_Sticky_SaveData> pData(
                     static_cast<cKazArea_Sticky_SaveData*>(pSticky->CreateSaveData()));
                 pSticky->SaveToSaveData(pData.get());
                 pMap->DestroyEntity(pSticky);
                 pMap->UpdateToBeDesotroyedEntities(false);
                 pBack = static_cast<cKazArea_Sticky*>(pData->CreateEntity(pMap));
                 pBack->LoadFromSaveData(pData.get());
                 pData->mlAttachedEntityID = 9999;
                 pData->msName = "StickyMissing";
                 pMissing = static_cast<cKazArea_Sticky*>(pData->CreateEntity(pMap));
                 pMissing->LoadFromSaveData(pData.get());
                 sLog = game.LogText();
                 return true;
             });
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->GetAttachedBody(), pCrate);
    EXPECT_EQ(pBack->GetLastAttachedBody(), pCrate);
    EXPECT_TRUE(pBack->GetFullGameSave());
    EXPECT_EQ(pMissing->GetAttachedBody(), nullptr);
    EXPECT_NE(sLog.find("Could not load prop with id 9999"), std::string::npos);
    game.Shutdown();
}
