// Interact connections driven through the owning prop's own calls (as a lever or wheel makes
// them): a limit of the crank raises the script-connected gate to its limit; an inverted turn
// at a quarter drives a gate to three quarters; a rope is wound by limits through the invert
// and state filters; interaction-only connections hear nothing while the prop is not held; a
// save writes one record per connection and the restore makes them again, dropping records
// whose rope or move object is gone.
#include <gtest/gtest.h>

#include <memory>

#include "SwitchRoom.h"
#include "map/InteractConnection.h"
#include "physics/PhysicsRope.h"
#include "physics/PhysicsWorld.h"
#include "props/Prop_MoveObject.h"

using namespace vyr;
using vyrtest::cSwitchRoom;

TEST(InteractConnection, ACrankLimitRaisesTheConnectedGateToItsLimit)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    iKazProp* pCrank = cSwitchRoom::Prop("crank");
    cKazProp_MoveObject* pTurn = cSwitchRoom::Prop<cKazProp_MoveObject>("gate_turn");
    cKazProp_MoveObject* pGate = cSwitchRoom::Prop<cKazProp_MoveObject>("gate_1");
    ASSERT_NE(pCrank, nullptr);
    ASSERT_NE(pTurn, nullptr);
    ASSERT_NE(pGate, nullptr);
    // The map script made it.
    ASSERT_EQ(pCrank->GetInteractConnectionNum(), 1);
    EXPECT_NE(pCrank->GetInteractionConnectionFromName("crank_gate"), nullptr);
    EXPECT_EQ(pCrank->GetInteractionConnectionFromName("nothing"), nullptr);

    // An inverted one to the other gate, told only while the crank is held.
    auto* pInverted = new cKazInteractConnection_MoveObject("crank_inv", pCrank, pGate, true, 0);
    EXPECT_EQ(pCrank->AddInteractConnection(pInverted), 1);

    float fTurnMid = -1, fGateUnheld = -1;
    room.mGame.Run(400,
                   [&](int alFrame)
                   {
                       if (alFrame == 2)
                       {
                           // Not held: only the open connection hears the limit.
                           pCrank->InteractConnectionLimit(1);
                       }
                       else if (alFrame == 200)
                       {
                           fTurnMid = pTurn->GetMoveState();
                           fGateUnheld = pGate->GetMoveState();
                           pCrank->mbIsInteractedWith = true;
                           // A quarter of the way from minimum 0 to maximum 4.
                           pCrank->InteractConnectionTurn(1, 0.5f, 0, 4);
                           pCrank->mbIsInteractedWith = false;
                       }
                       return true;
                   });
    EXPECT_NEAR(fTurnMid, 1, 0.02f);
    EXPECT_EQ(fGateUnheld, 0);
    EXPECT_NEAR(pGate->GetMoveState(), 0.75f, 0.01f);
    room.mGame.Shutdown();
}

TEST(InteractConnection, LimitsWindTheRopeThroughTheInvertAndStateFilters)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    iKazProp* pCrank = cSwitchRoom::Prop("crank");
    ASSERT_NE(pCrank, nullptr);
    iPhysicsWorld* pPhysics = cSwitchRoom::Map()->GetPhysicsWorld();
    iPhysicsRope* pRope =
        pPhysics->CreateRope("test_rope", cVector3f(30, 4, 0), cVector3f(30, 2, 0));
    ASSERT_NE(pRope, nullptr);
    pRope->SetMinTotalLength(1);
    pRope->SetMaxTotalLength(3);

    struct
    {
        bool mbInvert;
        int mlStateUsed, mlLimit;
        bool mbDriven;
        float mfLength;
    } vCases[] = {
        {false, 0, 1, true, 3}, {false, 0, -1, true, 1}, {true, 0, 1, true, 1},
        {true, 0, -1, true, 3}, {false, 0, 0, false, 0}, {false, 1, -1, false, 0},
        {false, 1, 1, true, 3}, {true, -1, -1, true, 3}, {false, -1, 1, false, 0},
    };
    for (const auto& c : vCases)
    {
        pRope->SetMotorActive(false);
        pRope->SetMotorWantedLength(-7);
        cKazInteractConnection_Rope connection("r", pCrank, pRope, 2, -0.5f, 4, c.mbInvert,
                                               c.mlStateUsed);
        connection.OnLimit(c.mlLimit);
        const std::string sCase = std::to_string(c.mbInvert) + " " + std::to_string(c.mlStateUsed) +
                                  " " + std::to_string(c.mlLimit);
        EXPECT_EQ(pRope->GetMotorActive(), c.mbDriven) << sCase;
        EXPECT_EQ(pRope->GetMotorWantedLength(), c.mbDriven ? c.mfLength : -7) << sCase;
        if (c.mbDriven)
        {
            EXPECT_EQ(pRope->GetMotorSpeedMul(), 2);
            EXPECT_EQ(pRope->GetMotorMinSpeed(), -0.5f);
            EXPECT_EQ(pRope->GetMotorMaxSpeed(), 4);
        }
    }
    // A turn winds to the fraction, inverted or not.
    cKazInteractConnection_Rope straight("r", pCrank, pRope, 1, -1, 1, false, 0);
    straight.OnTurn(0, 0.25f);
    EXPECT_NEAR(pRope->GetMotorWantedLength(), 1.5f, 1e-5f);
    cKazInteractConnection_Rope inverted("r", pCrank, pRope, 1, -1, 1, true, 0);
    inverted.OnTurn(0, 0.25f);
    EXPECT_NEAR(pRope->GetMotorWantedLength(), 2.5f, 1e-5f);

    // Held or not: an interaction-only connection of the prop hears only while held.
    auto* pHeldOnly = new cKazInteractConnection_Rope("held", pCrank, pRope, 1, -1, 1, false, 0);
    pCrank->AddInteractConnection(pHeldOnly);
    pRope->SetMotorActive(false);
    pCrank->InteractConnectionLimit(1);
    EXPECT_FALSE(pRope->GetMotorActive());
    pCrank->mbIsInteractedWith = true;
    pCrank->InteractConnectionLimit(1);
    // A prop whose range is empty passes the amount 0, never a NaN.
    pCrank->InteractConnectionTurn(2, 1, 2, 2);
    EXPECT_EQ(pRope->GetMotorWantedLength(), 1);
    pCrank->InteractConnectionLimit(1);
    pCrank->mbIsInteractedWith = false;
    EXPECT_TRUE(pRope->GetMotorActive());
    EXPECT_EQ(pRope->GetMotorWantedLength(), 3);
    // The script turns the speeds into a negative minimum and a positive maximum.
    cSwitchRoom::Map()->RunScript(
        "InteractConnectPropWithRope(\"scripted\", \"crank\", \"test_rope\", true, 1, 2, -3, "
        "false, 0);");
    auto* pScripted = static_cast<cKazInteractConnection_Rope*>(
        pCrank->GetInteractionConnectionFromName("scripted"));
    ASSERT_NE(pScripted, nullptr);
    EXPECT_EQ(pScripted->mfMinSpeed, -2);
    EXPECT_EQ(pScripted->mfMaxSpeed, 3);
    EXPECT_TRUE(pScripted->mbInteractionOnly);

    pCrank->DestroyInteractConnection(pHeldOnly);
    pCrank->DestroyInteractConnection(pScripted);
    EXPECT_EQ(pCrank->GetInteractConnectionNum(), 1);
    pPhysics->DestroyRope(pRope);
    room.mGame.Shutdown();
}

TEST(InteractConnection, ASaveWritesEachConnectionAndTheRestoreDropsThoseWhoseTargetIsGone)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    iKazProp* pCrank = cSwitchRoom::Prop("crank");
    cKazProp_MoveObject* pTurn = cSwitchRoom::Prop<cKazProp_MoveObject>("gate_turn");
    ASSERT_NE(pCrank, nullptr);
    ASSERT_NE(pTurn, nullptr);
    iPhysicsWorld* pPhysics = cSwitchRoom::Map()->GetPhysicsWorld();
    iPhysicsRope* pRope =
        pPhysics->CreateRope("saved_rope", cVector3f(30, 4, 0), cVector3f(30, 2, 0));
    ASSERT_NE(pRope, nullptr);
    pRope->SetUniqueID(4711);
    auto* pRopeLink =
        new cKazInteractConnection_Rope("rope_link", pCrank, pRope, 2, -1, 3, true, -1);
    pRopeLink->mbInteractionOnly = false;
    pCrank->AddInteractConnection(pRopeLink);

    std::unique_ptr<iKazEntity_SaveData> pSaved(pCrank->CreateSaveData());
    pCrank->SaveToSaveData(pSaved.get());
    auto& lstRecords =
        static_cast<iKazProp_SaveData*>(pSaved.get())->mvInteractConnections.mlstList;
    ASSERT_EQ(lstRecords.size(), 2u);
    auto* pMoveRecord =
        dynamic_cast<cKazInteractConnection_MoveObject_SaveData*>(lstRecords.front());
    auto* pRopeRecord = dynamic_cast<cKazInteractConnection_Rope_SaveData*>(lstRecords.back());
    ASSERT_NE(pMoveRecord, nullptr);
    ASSERT_NE(pRopeRecord, nullptr);
    EXPECT_EQ(pMoveRecord->msName, "crank_gate");
    EXPECT_EQ(pMoveRecord->mlPropId, pCrank->GetID());
    EXPECT_EQ(pMoveRecord->mlMoveObjectId, pTurn->GetID());
    EXPECT_FALSE(pMoveRecord->mbInteractionOnly);
    EXPECT_EQ(pRopeRecord->mlRopeId, 4711);
    EXPECT_TRUE(pRopeRecord->mbInvert);
    EXPECT_EQ(pRopeRecord->mlStateUsed, -1);
    EXPECT_EQ(pRopeRecord->mfMaxSpeed, 3);

    // Restored into the prop after the map is complete: both come back in order.
    while (pCrank->GetInteractConnectionNum() > 0)
        pCrank->DestroyInteractConnection(pCrank->GetInteractionConnectionFromIndex(0));
    pCrank->SetupSaveData(pSaved.get());
    ASSERT_EQ(pCrank->GetInteractConnectionNum(), 2);
    auto* pBack = static_cast<cKazInteractConnection_MoveObject*>(
        pCrank->GetInteractionConnectionFromIndex(0));
    EXPECT_EQ(pBack->msName, "crank_gate");
    EXPECT_EQ(pBack->mpMoveObject, pTurn);
    EXPECT_TRUE(pBack->mbFirstUpdate);
    auto* pRopeBack =
        static_cast<cKazInteractConnection_Rope*>(pCrank->GetInteractionConnectionFromIndex(1));
    EXPECT_EQ(pRopeBack->mpRope, pRope);
    EXPECT_FALSE(pRopeBack->mbInteractionOnly);

    // Targets gone: each record logs its error and makes nothing.
    struct
    {
        int mlRopeId, mlMoveId, mlPropId;
        bool mbRope;
        const char* msError;
    } vCases[] = {
        {999, -1, pCrank->GetID(), true,
         "Rope with ID 999 was not found when creating saved "
         "connection 'gone'!"},
        {4711, -1, 12345, true,
         "Prop with ID 12345 was not found when creating saved "
         "connection 'gone'!"},
        {-1, 888, pCrank->GetID(), false,
         "MoveObject with ID 888 was not found when creating "
         "saved connection 'gone'!"},
        // The crank is a prop but no move object.
        {-1, pCrank->GetID(), pCrank->GetID(), false, "MoveObject with ID"},
        {-1, pTurn->GetID(), 12345, false, "Prop with ID 12345 was not found"},
    };
    for (const auto& c : vCases)
    {
        std::unique_ptr<iKazInteractConnection_SaveData> pRecord;
        if (c.mbRope)
        {
            auto* pR = new cKazInteractConnection_Rope_SaveData();
            pR->mlRopeId = c.mlRopeId;
            pRecord.reset(pR);
        }
        else
        {
            auto* pM = new cKazInteractConnection_MoveObject_SaveData();
            pM->mlMoveObjectId = c.mlMoveId;
            pRecord.reset(pM);
        }
        pRecord->msName = "gone";
        pRecord->mlPropId = c.mlPropId;
        const int lBefore = vyrtest::CountOf(room.mGame.LogText(), c.msError);
        EXPECT_EQ(pRecord->CreateConnection(cSwitchRoom::Map()), nullptr) << c.msError;
        EXPECT_EQ(vyrtest::CountOf(room.mGame.LogText(), c.msError), lBefore + 1) << c.msError;
    }
    pPhysics->DestroyRope(pRope);
    room.mGame.Shutdown();
}
