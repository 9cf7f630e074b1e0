// The player's state machine and meters on a player made without a game: the order of leave
// and enter calls, the previous-state bookkeeping, the forced returns to normal, the restore
// of a saved state, and the meters' limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "NoGameBase.h"
#include "physics/PhysicsBody.h"
#include "player/MoveState.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "player/PlayerState.h"
#include "player/PlayerState_Normal.h"

using namespace vyr;

namespace
{
    std::vector<std::string> gvCalls;

    // A state that writes down each enter and leave with the other state's number.
    class RecState : public iKazPlayerState
    {
    public:
        RecState(cKazPlayer* apPlayer, eKazPlayerState aState) : iKazPlayerState(apPlayer, aState)
        {
        }
        void OnEnterState(eKazPlayerState aPrev) override
        {
            gvCalls.push_back(std::to_string(mState) + ".Enter(" + std::to_string(aPrev) + ")");
        }
        void OnLeaveState(eKazPlayerState aNew) override
        {
            gvCalls.push_back(std::to_string(mState) + ".Leave(" + std::to_string(aNew) + ")");
        }
        void Update(float) override {}
        void PostUpdate(float) override {}
        bool OnDoAction(eKazPlayerAction, bool) override { return true; }
        void OnSaveBody(iPhysicsBody*, float&, bool&) override {}
        float DrawDebug(cGuiSet*, iFontData*, float afY) override { return afY; }
        bool IsSaved() override { return true; }
        iKazPlayerState_SaveData* CreateSaveData() override { return nullptr; }
        void LoadFromSaveDataBeforeEnter(cKazMap*, iKazPlayerState_SaveData*) override
        {
            gvCalls.push_back(std::to_string(mState) + ".LoadBefore");
        }
    };

    class RecSaveData : public iKazPlayerState_SaveData
    {
    public:
        vyr::tString Serialize_GetTopClass() override { return "RecSaveData"; }
    };

    std::string Joined()
    {
        std::string s;
        for (const std::string& sCall : gvCalls)
            s += (s.empty() ? "" : ",") + sCall;
        return s;
    }

    void InstallRecorders(cKazPlayer& aPlayer)
    {
        for (int i = 0; i < eKazPlayerState_LastEnum; ++i)
        {
            delete aPlayer.mvStates[i];
            aPlayer.mvStates[i] = new RecState(&aPlayer, static_cast<eKazPlayerState>(i));
        }
        gvCalls.clear();
    }
} // namespace

// Each change leaves the old state and then enters the new one, each told the other; a change
// to the current state calls neither. The previous state is written before the enter.
TEST(PlayerState, EachChangeLeavesThenEntersAndKeepsThePreviousState)
{
    vyrtest::cNoGameBase base;
    cKazPlayer player;
    InstallRecorders(player);
    player.ChangeState(eKazPlayerState_HandObject);
    player.ChangeState(eKazPlayerState_HandObject);
    player.ChangeState(eKazPlayerState_InteractGrab);
    player.ChangeState(eKazPlayerState_Normal);
    EXPECT_EQ(Joined(), "0.Leave(1),1.Enter(0),1.Leave(3),3.Enter(1),3.Leave(0),0.Enter(3)");
    EXPECT_EQ(player.GetCurrentState(), eKazPlayerState_Normal);
    EXPECT_EQ(player.GetStateData(eKazPlayerState_Normal)->GetPreviousState(),
              eKazPlayerState_InteractGrab);
    EXPECT_EQ(player.GetStateData(eKazPlayerState_InteractGrab)->GetPreviousState(),
              eKazPlayerState_HandObject);

    // Reset enters normal without leaving what was current.
    player.ChangeState(eKazPlayerState_UseItem);
    gvCalls.clear();
    player.Reset();
    EXPECT_EQ(Joined(), "0.Enter(10)");
}

// Leaving the in-game container drops what is dragged but keeps doors, ladders, hand objects
// and items; leaving a map always returns to normal.
TEST(PlayerState, LeavingTheGameScreenDropsOnlyDraggedThings)
{
    vyrtest::cNoGameBase base;
    struct Row
    {
        eKazPlayerState mState;
        eKazPlayerState mAfter;
    };
    const Row vRows[] = {
        {eKazPlayerState_InteractGrab, eKazPlayerState_Normal},
        {eKazPlayerState_InteractPush, eKazPlayerState_Normal},
        {eKazPlayerState_InteractLever, eKazPlayerState_Normal},
        {eKazPlayerState_InteractWheel, eKazPlayerState_Normal},
        {eKazPlayerState_InteractSlide, eKazPlayerState_Normal},
        {eKazPlayerState_InteractSwingDoor, eKazPlayerState_InteractSwingDoor},
        {eKazPlayerState_Ladder, eKazPlayerState_Ladder},
        {eKazPlayerState_HandObject, eKazPlayerState_HandObject},
        {eKazPlayerState_UseItem, eKazPlayerState_UseItem},
    };
    cKazPlayer player;
    InstallRecorders(player);
    for (const Row& row : vRows)
    {
        SCOPED_TRACE("state " + std::to_string(row.mState));
        player.mbRunInput = player.mbJumpInput = true;
        player.ChangeState(row.mState);
        player.OnLeaveContainer("Inventory");
        EXPECT_EQ(player.GetCurrentState(), row.mAfter);
        EXPECT_FALSE(player.mbRunInput || player.mbJumpInput);
        player.OnMapLeave(nullptr);
        EXPECT_EQ(player.GetCurrentState(), eKazPlayerState_Normal);
    }
}

// Holster draws the hand object from the normal state and puts it away again; a Lantern press
// that no state uses switches the lantern.
TEST(PlayerState, HolsterSwitchesHandObjectAndAnUnusedLanternPressTogglesTheLantern)
{
    vyrtest::cNoGameBase base;
    cKazPlayer player;
    player.Reset();
    player.DoAction(eKazPlayerAction_Holster, true);
    EXPECT_EQ(player.GetCurrentState(), eKazPlayerState_HandObject);
    player.DoAction(eKazPlayerAction_Holster, false);
    EXPECT_EQ(player.GetCurrentState(), eKazPlayerState_HandObject);
    player.DoAction(eKazPlayerAction_Holster, true);
    EXPECT_EQ(player.GetCurrentState(), eKazPlayerState_Normal);

    EXPECT_FALSE(player.GetLantern()->IsActive());
    player.DoAction(eKazPlayerAction_Lantern, true);
    EXPECT_TRUE(player.GetLantern()->IsActive());
    player.DoAction(eKazPlayerAction_Lantern, false);
    EXPECT_TRUE(player.GetLantern()->IsActive());
    // An Interact press with nothing in reach is used up; its release is not.
    EXPECT_FALSE(player.GetCurrentStateData()->OnDoAction(eKazPlayerAction_Interact, true));
    EXPECT_TRUE(player.GetCurrentStateData()->OnDoAction(eKazPlayerAction_Interact, false));
}

// What a prop or ladder handed over must not outlive the map: leaving it clears the block,
// and a saved interaction restored without its body and prop stays normal, with a warning.
TEST(PlayerState, HandOverValuesGoWithTheMapAndARestoreWithoutThemStaysNormal)
{
    vyrtest::cNoGameBase base;
    cKazPlayer player;
    InstallRecorders(player);
    iPhysicsBody* pStale = reinterpret_cast<iPhysicsBody*>(&player);
    cKazPlayerStateVars::mpInteractBody = pStale;
    cKazPlayerStateVars::mvInteractPos = cVector3f(1, 2, 3);
    cKazPlayerStateVars::mpLadder = reinterpret_cast<cKazArea_Ladder*>(&player);
    player.OnMapLeave(nullptr);
    EXPECT_EQ(cKazPlayerStateVars::mpInteractBody, nullptr);
    EXPECT_EQ(cKazPlayerStateVars::mpInteractProp, nullptr);
    EXPECT_EQ(cKazPlayerStateVars::mpLadder, nullptr);
    EXPECT_EQ(cKazPlayerStateVars::mvInteractPos, cVector3f(0, 0, 0));

    RecSaveData data;
    data.mlPreviousState = eKazPlayerState_HandObject;
    // An interaction state rebuilds the block from its record first, and the ladder state
    // looks for its ladder there (both find nothing here); the others are not asked.
    const struct
    {
        eKazPlayerState mState;
        const char* msCalls;
    } vRows[] = {{eKazPlayerState_InteractGrab, "3.LoadBefore"},
                 {eKazPlayerState_InteractSwingDoor, "5.LoadBefore"},
                 {eKazPlayerState_Ladder, "9.LoadBefore"}};
    for (const auto& row : vRows)
    {
        const eKazPlayerState state = row.mState;
        SCOPED_TRACE("state " + std::to_string(state));
        vyrtest::LogCapture log;
        gvCalls.clear();
        player.RestoreState(nullptr, state, &data);
        EXPECT_EQ(player.GetCurrentState(), eKazPlayerState_Normal);
        EXPECT_EQ(Joined(), row.msCalls);
        EXPECT_TRUE(log.Contains("nothing to work on")) << log.Text();
    }

    // A state that needs no hand-over restores with its data around the change.
    gvCalls.clear();
    player.RestoreState(nullptr, eKazPlayerState_UseItem, &data);
    EXPECT_EQ(Joined(), "2.LoadBefore,0.Leave(2),2.Enter(0)");
    EXPECT_EQ(player.GetStateData(eKazPlayerState_UseItem)->GetPreviousState(),
              eKazPlayerState_HandObject);
}

// Damage that is not lethal never leaves less than 10; lethal damage kills once; the meters
// keep their limits.
TEST(PlayerState, MetersKeepTheirLimits)
{
    vyrtest::cNoGameBase base;
    cKazPlayer player;
    player.Reset();
    player.mfHealth = 30;
    player.GiveDamage(50, 1, eKazDamageType_BloodSplat, false, false);
    EXPECT_FLOAT_EQ(player.GetHealth(), 10);
    player.mfHealth = 5;
    player.GiveDamage(1, 1, eKazDamageType_Claws, false, false);
    EXPECT_FLOAT_EQ(player.GetHealth(), 10);
    EXPECT_EQ(player.GetDeath()->mlStarts, 0);
    EXPECT_TRUE(player.GetHudEffect()->IsFlashActive());

    player.mfHealth = 30;
    player.GiveDamage(30, 1, eKazDamageType_Slash, false, true);
    player.GiveDamage(30, 1, eKazDamageType_Slash, false, true);
    EXPECT_EQ(player.GetDeath()->mlStarts, 1);
    player.SetHealth(0);
    EXPECT_FLOAT_EQ(player.GetHealth(), 0);
    player.SetHealth(50);
    EXPECT_FLOAT_EQ(player.GetHealth(), 50);
    EXPECT_EQ(player.GetDeath()->mlStarts, 1);

    player.AddHealth(60);
    EXPECT_FLOAT_EQ(player.GetHealth(), 100);
    player.AddHealth(-200);
    EXPECT_EQ(player.GetDeath()->mlStarts, 2);

    player.Reset();
    player.mfSanity = 20;
    player.LowerSanity(30, false);
    EXPECT_FLOAT_EQ(player.GetSanity(), 0);
    EXPECT_EQ(player.GetInsanityCollapse()->mlStarts, 1);
    player.AddLampOil(-150);
    EXPECT_FLOAT_EQ(player.GetLampOil(), 0);
    player.SetLampOil(150);
    EXPECT_FLOAT_EQ(player.GetLampOil(), 150);
}

// The camera fades land exactly on their goals; a head offset slows down near its goal and
// ends on it.
TEST(PlayerState, FadesAndHeadOffsetsLandOnTheirGoals)
{
    vyrtest::cNoGameBase base;
    cKazPlayer player;
    player.Reset();
    player.FadeFOVMulTo(0.5f, 2);
    player.FadeRollTo(1, 1, 0);
    for (int i = 0; i < 600; ++i)
        player.UpdateCamera(1.0f / 60);
    EXPECT_FLOAT_EQ(player.mfFOVMul, 0.5f);
    EXPECT_FLOAT_EQ(player.mfRoll, 0);

    player.MoveHeadPosAdd(eKazHeadPosAdd_Script, cVector3f(0, 1, 0), 2, 0.5f);
    int lSteps = 0;
    while (player.mvHeadPosAdds[eKazHeadPosAdd_Script].mbMoving && lSteps < 1000)
    {
        player.UpdateHeadPosAdd(1.0f / 60);
        ++lSteps;
    }
    EXPECT_EQ(player.GetHeadPosAdd(eKazHeadPosAdd_Script), cVector3f(0, 1, 0));
    // Full speed for the first half metre (15 steps), then ever slower.
    EXPECT_GT(lSteps, 30);
    EXPECT_LT(lSteps, 1000);
    EXPECT_EQ(player.mvHeadPosAddSum, cVector3f(0, 1, 0));

    player.SpinHead(2);
    player.mfHeadSpinDeacc = 4;
    EXPECT_NEAR(player.mvHeadSpinSpeed.Length(), 2, 1e-4f);
    for (int i = 0; i < 31; ++i)
        player.UpdateHeadSpin(1.0f / 60);
    EXPECT_EQ(player.mvHeadSpinSpeed, cVector2f(0, 0));
}
