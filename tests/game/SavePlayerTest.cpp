// The player through the quick-save and quick-load keys: crouched with the script switches and
// multipliers set, the lantern lit in the hand, a flashback running with one waiting and a
// collide callback; a crate held with its held mass; pushing, which a save does not keep; a
// ladder half climbed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AreaRoom.h"
#include "GrabRoom.h"
#include "SaveRoom.h"
#include "hud/MessageHandler.h"
#include "physics/CharacterBody.h"
#include "player/HandObject.h"
#include "player/MoveState_Normal.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "player/PlayerState_Grab.h"
#include "player/PlayerState_Ladder.h"
#include "save/PlayerHandsSaveData.h"
#include "save/SaveHandler.h"
#include "scene/Camera.h"
#include "scene/MeshEntity.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::Count;
using vyrtest::cSaveRoom;

namespace
{
    // Where the player's record starts in a save's text.
    const char* const kPlayer = "name=\"mPlayer\"";

    // Quick save pressed at alSave, quick load at alLoad, each held two frames.
    void QuickKeys(int alFrame, int alSave, int alLoad)
    {
        // With alSave 60 and alLoad 80, F4 goes down at frame 60 and up at 62, F5 down at 80 and
        // up at 82. The caller has to call this on every frame, or a release is lost and the key
        // stays down.
        const struct
        {
            int mlAt;
            eKey mKey;
        } vKeys[] = {{alSave, eKey_F4}, {alLoad, eKey_F5}};
        for (const auto& key : vKeys)
        {
            if (alFrame == key.mlAt)
                cGameHarness::PushKey(key.mKey, true);
            else if (alFrame == key.mlAt + 2)
                cGameHarness::PushKey(key.mKey, false);
        }
    }

    // For the tests that boot through cGameHarness directly; cSaveRoom::Boot sets the same switch
    // itself. Call it after booting, since it goes through gpBase.
    void AllowQuickSave()
    {
        gpBase->mpDebugHandler->mbAllowQuickSave = true;
    }

    // The cast is unchecked and relies on the state data matching the enum value asked for.
    cKazMoveState_Normal* NormalMove()
    {
        return static_cast<cKazMoveState_Normal*>(
            gpBase->mpPlayer->GetMoveStateData(eKazMoveState_Normal));
    }
} // namespace

// The state is built up by frame 10, noted and saved at 60, undone at 66 and loaded at 80, and the
// checks run after frame 95. Whatever they find therefore has to come from the save and not from
// what was simply left standing.
TEST(SavePlayer, CrouchedWithTheLanternInHandAFlashbackWaitingAndScriptSwitchesComesBack)
{
    cSaveRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cKazPlayerFlashback* pFlashback = pPlayer->GetFlashback();
    float fOilAtSave = 0;
    eKazHandsState handsAtSave = eKazHandsState_LastEnum;
    std::string sAnimAtSave;
    std::string sSaveText;
    cVector3f vCrouchHeadAtSave;
    game.mGame.Run(
        95,
        [&](int alFrame)
        {
            if (alFrame == 5)
            {
                // Control is only tapped, for two frames. The head is still expected to be low at
                // frame 60, so the crouch has to outlast the key.
                vyrtest::StartPlayerInput();
                cGameHarness::PushKey(eKey_LeftControl, true);
            }
            else if (alFrame == 7)
                cGameHarness::PushKey(eKey_LeftControl, false);
            else if (alFrame == 10)
            {
                // The values differ from one another, so a record that mixed up two multipliers
                // would show.
                cSaveRoom::Script(
                    "SetPlayerMoveSpeedMul(0.5f); SetPlayerRunSpeedMul(0.7f); "
                    "SetPlayerLookSpeedMul(0.8f); SetPlayerJumpDisabled(true); "
                    "SetSanityDrainDisabled(true); SetDeathHint(\"Hints\", \"DeathFall\"); "
                    "ShowPlayerCrossHairIcons(false); FadePlayerFOVMulTo(1.4f, 0.01f); "
                    "AddEntityCollideCallback(\"Player\", \"lamp_1\", \"OnPlayerCollide\", "
                    "false, 1);");
                pPlayer->SetLampOil(40);
                pPlayer->GetLantern()->SetActive(true, false, false, false);
                // The first flashback starts running, and the second, started while it runs, goes
                // into the queue. That gives the save both a current entry and a waiting one.
                pFlashback->Start("flashback_two", "OnPlayerFlashback");
                pFlashback->Start("flashback_empty", "OnPlayerFlashbackEmpty");
            }
            else if (alFrame == 60)
            {
                // QuickKeys comes later in this callback, so these are the values from just before
                // F4 goes down.
                fOilAtSave = pPlayer->GetLampOil();
                handsAtSave = pPlayer->GetHands()->GetState();
                sAnimAtSave = pPlayer->GetHands()->GetCurrentAnim();
                vCrouchHeadAtSave = pPlayer->GetHeadPosAdd(eKazHeadPosAdd_Crouch);
            }
            else if (alFrame == 66)
            {
                // Between save and load: stand up, put the lantern out and let the flashback
                // go, so that only the save can bring them back.
                sSaveText = game.Saves().empty()
                                ? ""
                                : vyrtest::ReadFile(game.SaveFolder() + game.Saves()[0]);
                // The file has already been read above, so undoing the state here cannot affect
                // the text checked below.
                pPlayer->GetLantern()->SetActive(false, false, false, false);
                pFlashback->Reset();
                cSaveRoom::Script("SetPlayerCrouching(false); SetPlayerMoveSpeedMul(1);");
            }
            QuickKeys(alFrame, 60, 80);
            return true;
        });

    ASSERT_FALSE(sSaveText.empty()) << game.mGame.LogText();
    // The record's fields in the order of the file, with the state's own record.
    const std::vector<std::string> vOrder = {
        "name=\"mlState\"",
        "class_ptr type=\"cKazPlayerState_Normal_SaveData\"",
        "name=\"mbCrouching\"",
        "name=\"mfScriptMoveSpeedMul\"",
        "name=\"mbLanternOn\"",
        "name=\"mbSpawnPSFile\"",
        "name=\"mlstFlashbackQueue\"",
        "name=\"mfLookAt_FovMaxSpeed\"",
        "name=\"mCharBody\"",
        "name=\"mvHeadPosAdds\"",
        "name=\"mvTerrorEnemyIDs\"",
        "type=\"cKazPlayerHands_SaveData\" name=\"mPlayerHands\"",
        "name=\"mlstCollideCallbacks\""};
    // Each search begins where the last field was found, so a field written too early is not seen.
    // For example, mCharBody has to come after mfLookAt_FovMaxSpeed.
    size_t lPos = sSaveText.find("name=\"mPlayer\"");
    for (const std::string& sField : vOrder)
    {
        const size_t lNext = sSaveText.find(sField, lPos);
        EXPECT_NE(lNext, std::string::npos) << sField << " after " << lPos;
        // A field that is not found leaves the position alone, so the ones after it are still
        // checked from the last good place.
        lPos = lNext == std::string::npos ? lPos : lNext;
    }

    const std::string sLog = game.mGame.LogText();
    // Stops here if no load took place, as the checks below would then describe the undone state.
    ASSERT_NE(sLog.find("LOADING SAVE GAME!"), std::string::npos) << sLog;
    EXPECT_EQ(pPlayer->GetCurrentState(), eKazPlayerState_Normal);
    EXPECT_TRUE(NormalMove()->mbCrouching);
    // The flag alone is not enough: the physics body must have its crouching height too.
    EXPECT_FLOAT_EQ(pPlayer->GetCharacterBody()->GetSize().y, pPlayer->mvBodyCrouchSize.y);
    EXPECT_NEAR(pPlayer->GetHeadPosAdd(eKazHeadPosAdd_Crouch).y, vCrouchHeadAtSave.y, 0.01f);
    // Makes the comparison above mean something, since two offsets near zero would also agree.
    EXPECT_LT(vCrouchHeadAtSave.y, -0.1f);
    EXPECT_FLOAT_EQ(pPlayer->mfScriptMoveSpeedMul, 0.5f);
    EXPECT_FLOAT_EQ(pPlayer->mfScriptRunSpeedMul, 0.7f);
    EXPECT_FLOAT_EQ(pPlayer->mfLookSpeedMul, 0.8f);
    EXPECT_TRUE(pPlayer->mbJumpDisabled);
    EXPECT_TRUE(pPlayer->mbSanityDrainDisabled);
    EXPECT_FALSE(pPlayer->mbScriptShowFocusIconAndCrossHair);
    // This is the goal of the fade, not the current multiplier, so it does not depend on how far
    // the fade has come.
    EXPECT_GT(pPlayer->mfFOVMulGoal, 1.3f);
    EXPECT_EQ(pPlayer->GetDeath()->msHintCategory, "Hints");
    EXPECT_EQ(pPlayer->GetDeath()->msHintEntry, "DeathFall");

    // Lit with the oil it had (it burns on for a few frames), and in the hand.
    EXPECT_TRUE(pPlayer->GetLantern()->IsActive());
    EXPECT_NEAR(pPlayer->GetLampOil(), fOilAtSave, 0.5f);
    cKazPlayerHands* pHands = pPlayer->GetHands();
    ASSERT_NE(pHands->GetCurrentHandObject(), nullptr);
    EXPECT_EQ(pHands->GetCurrentHandObject()->GetName(), "lantern");
    // Idle with the lantern by the time of the save, and so after the load, not drawing anew.
    EXPECT_EQ(handsAtSave, eKazHandsState_Idle);
    EXPECT_EQ(pHands->GetState(), handsAtSave);
    EXPECT_EQ(pHands->GetCurrentAnim(), sAnimAtSave);
    EXPECT_NE(pHands->GetCurrentHandObject()->GetMeshEntity(), nullptr);
    ASSERT_NE(pHands->GetHandsEntity(), nullptr);
    EXPECT_TRUE(pHands->GetHandsEntity()->IsVisible());

    // Hands saved in the middle of an action come back idle with the object's idle loop.
    cKazPlayerHands_SaveData handsRecord;
    // Starting from the hands as they are gives a complete record with the lantern in it. Just the
    // state and the animation are then changed to those of an action under way.
    handsRecord.FromPlayerHands(pHands);
    handsRecord.mlState = eKazHandsState_Action;
    handsRecord.msCurrentAnim = "Swing";
    handsRecord.ToPlayerHands(cSaveRoom::Map(), pHands);
    EXPECT_EQ(pHands->GetState(), eKazHandsState_Idle);
    // The expected animation is asked of the object in the hand, which shows that "Swing" was not
    // taken over from the record.
    EXPECT_EQ(pHands->GetCurrentAnim(), pHands->GetCurrentHandObject()->GetAnimIdle());

    // The running flashback and the one waiting behind it.
    EXPECT_TRUE(pFlashback->IsActive());
    EXPECT_EQ(pFlashback->msCallback, "OnPlayerFlashback");
    // An assertion, because front() on an empty queue is undefined.
    ASSERT_EQ(pFlashback->mlstQueue.size(), 1u);
    EXPECT_EQ(pFlashback->mlstQueue.front().msFile, "flashback_empty");
    EXPECT_EQ(pFlashback->mlstQueue.front().msCallback, "OnPlayerFlashbackEmpty");

    ASSERT_EQ(pPlayer->GetCollideCallbacks().size(), 1u);
    const cKazCollideCallback* pCallback = pPlayer->GetCollideCallbacks().front();
    EXPECT_EQ(pCallback->msCallbackFunc, "OnPlayerCollide");
    // The 1 given last to AddEntityCollideCallback above.
    EXPECT_EQ(pCallback->mlStates, 1);
    // The record can hold no pointer, so the entity has to be looked up again; it is compared with
    // the lamp of the map that is current after the load.
    EXPECT_EQ(pCallback->mpEntity,
              cSaveRoom::Map()->GetEntityByName("lamp_1", eKazEntityType_Prop, -1));
    EXPECT_EQ(Count(sLog, "Could not find entity"), 0u) << sLog;
}

// The crate is picked up at frame 10 and stays held through the save at 40 and the load at 60. It
// is let go at 100, and the last 50 frames give the player time to return to normal. Checking the
// masses both during and after the hold tells the crate's own mass from the held one.
TEST(SavePlayer, AHeldCrateComesBackHeldWithItsOwnMassUnderTheHeldOne)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    AllowQuickSave();
    using vyrtest::cGrabRoom;
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    float fHeldMass = 0, fHeldBodyMass = 0, fLoadedMass = 0, fLoadedBodyMass = 0;
    eKazPlayerState loaded = eKazPlayerState_LastEnum;
    bool bLoadedHeld = false;
    game.Run(150,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     cGrabRoom::Stand(0, 0);
                 else if (alFrame == 10)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 40)
                 {
                     // Taken before QuickKeys presses F4 in this same frame, while the crate is in
                     // the hand.
                     fHeldMass = cGrabRoom::Body("crate")->GetMass();
                     fHeldBodyMass = pPlayer->GetCharacterBody()->GetMass();
                 }
                 else if (alFrame == 100)
                 {
                     // All four results are read before the button is released below, because
                     // letting go changes the state and the masses.
                     loaded = cGrabRoom::State();
                     bLoadedHeld = cGrabRoom::Object("crate")->mbIsInteractedWith;
                     fLoadedMass = cGrabRoom::Body("crate")->GetMass();
                     fLoadedBodyMass = pPlayer->GetCharacterBody()->GetMass();
                     cGrabRoom::Interact(false);
                 }
                 // Held through the save and the load: the button stays down.
                 QuickKeys(alFrame, 40, 60);
                 return true;
             });
    ASSERT_NE(game.LogText().find("LOADING SAVE GAME!"), std::string::npos) << game.LogText();
    EXPECT_EQ(loaded, eKazPlayerState_InteractGrab);
    EXPECT_TRUE(bLoadedHeld);
    // Saved with its own mass, made the held mass again when the hold was rebuilt.
    EXPECT_GT(fHeldMass, 0);
    // 2 is the crate's own mass, checked again below. If holding did not change it, the comparison
    // after the load could not tell the two apart.
    EXPECT_NE(fHeldMass, 2);
    EXPECT_FLOAT_EQ(fLoadedMass, fHeldMass);
    EXPECT_FLOAT_EQ(fLoadedBodyMass, fHeldBodyMass);
    EXPECT_EQ(cGrabRoom::State(), eKazPlayerState_Normal);
    // Had the held mass been saved as the crate's own, releasing it would leave that mass here
    // instead of 2.
    EXPECT_FLOAT_EQ(cGrabRoom::Body("crate")->GetMass(), 2);
    EXPECT_FLOAT_EQ(pPlayer->GetCharacterBody()->GetMass(), pPlayer->mfMass);
    game.Shutdown();
}

// A state a save does not keep (pushing) is saved as the normal state without a record.
TEST(SavePlayer, SavedWhilePushingTheHeavyBoxThePlayerComesBackNormal)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    AllowQuickSave();
    using vyrtest::cGrabRoom;
    eKazPlayerState atSave = eKazPlayerState_LastEnum, loaded = eKazPlayerState_LastEnum;
    // Starts as true, so a run that does not reach frame 70 fails the check.
    bool bHeldAfter = true;
    std::string sSaveText;
    game.Run(80,
             [&](int alFrame)
             {
                 // Stands the player 1.2 from the box along z, measured from where the box is now.
                 if (alFrame == 1)
                     cGrabRoom::Stand(3, cGrabRoom::Pos("heavy").z + 1.2f);
                 else if (alFrame == 10)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 25)
                     atSave = cGrabRoom::State();
                 else if (alFrame == 35)
                     sSaveText =
                         cSaveRoom::Saves().empty()
                             ? ""
                             : vyrtest::ReadFile(cSaveRoom::SaveFolder() + cSaveRoom::Saves()[0]);
                 else if (alFrame == 70)
                 {
                     // The button has been down since frame 10, so this also shows that loading
                     // does not take up the push again by itself.
                     loaded = cGrabRoom::State();
                     bHeldAfter = cGrabRoom::Object("heavy")->mbIsInteractedWith;
                     cGrabRoom::Interact(false);
                 }
                 QuickKeys(alFrame, 25, 40);
                 return true;
             });
    // Without a real push at the moment of saving, the rest would only test an ordinary save.
    ASSERT_EQ(atSave, eKazPlayerState_InteractPush);
    const size_t lPlayer = sSaveText.find(kPlayer);
    ASSERT_NE(lPlayer, std::string::npos) << game.LogText();
    // The record's first field, before the hands' own state.
    EXPECT_EQ(sSaveText.find("name=\"mlState\" val=\"0\"", lPlayer),
              sSaveText.find("name=\"mlState\"", lPlayer));
    // Searched from the player's record to the end of the text, so state data written anywhere
    // after that point fails it.
    EXPECT_EQ(sSaveText.find("name=\"mpStateData\"", lPlayer), std::string::npos);
    EXPECT_NE(game.LogText().find("LOADING SAVE GAME!"), std::string::npos);
    EXPECT_EQ(loaded, eKazPlayerState_Normal);
    EXPECT_FALSE(bHeldAfter);
    game.Shutdown();
}

// The player clicks the ladder at frame 10, climbs with W from 50 to 70, saves at 70, leaves the
// ladder at 80 and loads at 90. At 120 the restored climb is read, and then a changed record is
// restored by hand to try the ladder that is gone.
TEST(SavePlayer, HalfWayUpALadderTheClimbComesBackAndAGoneLadderLeavesThePlayerNormal)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game)) << cString::To8Char(gpBase->msErrorMessage);
    AllowQuickSave();
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    // Asks the player for the state data at each call instead of keeping a pointer across the
    // load.
    auto Ladder = []()
    {
        return static_cast<cKazPlayerState_Ladder*>(
            gpBase->mpPlayer->GetStateData(eKazPlayerState_Ladder));
    };
    cKazMap* pMap = nullptr;
    float fFeetAtSave = 0, fFeetLoaded = 0;
    eKazPlayerState atSave = eKazPlayerState_LastEnum, loaded = eKazPlayerState_LastEnum;
    eKazPlayerState withGoneLadder = eKazPlayerState_LastEnum;
    iKazEntity* pLoadedLadder = nullptr;
    // Begins at a value other than the expected 1, so a frame 120 that is not reached shows up.
    int lPhaseLoaded = -1;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     pMap = vyrtest::EnterAreaFixture();
                 else if (alFrame == 3)
                     vyrtest::PlaceInLane(vyrtest::eAreaLane_Ladder, -0.8f);
                 else if (alFrame == 10)
                     cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300);
                 else if (alFrame == 12)
                     cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300);
                 else if (alFrame == 50)
                     cGameHarness::PushKey(eKey_W, true);
                 else if (alFrame == 70)
                 {
                     // W is released before F4 is pressed in the same frame, so the feet should
                     // stay near the height noted here.
                     cGameHarness::PushKey(eKey_W, false);
                     atSave = pPlayer->GetCurrentState();
                     fFeetAtSave = pPlayer->GetCharacterBody()->GetFeetPosition().y;
                 }
                 else if (alFrame == 80)
                     pPlayer->ChangeState(eKazPlayerState_Normal);
                 else if (alFrame == 120)
                 {
                     // Fetched again because a load may put another map in place of the one
                     // entered at frame 1. The ladder checked later must belong to this one.
                     pMap = cSaveRoom::Map();
                     loaded = pPlayer->GetCurrentState();
                     lPhaseLoaded = Ladder()->GetPhase();
                     pLoadedLadder = Ladder()->GetLadder();
                     fFeetLoaded = pPlayer->GetCharacterBody()->GetFeetPosition().y;

                     // A record of a ladder the map does not have: never the ladder climbed
                     // before.
                     std::unique_ptr<iKazPlayerState_SaveData> pData(Ladder()->CreateSaveData());
                     // Filled from the climb just restored, so the ladder's ID is the one thing
                     // wrong with the record after the next line.
                     Ladder()->SaveToSaveData(pData.get());
                     static_cast<cKazPlayerState_Ladder_SaveData*>(pData.get())->mlLadderID = 999;
                     // Leaves the ladder first, so that ending up normal cannot be confused with a
                     // climb that was never interrupted.
                     pPlayer->ChangeState(eKazPlayerState_Normal);
                     pPlayer->RestoreState(pMap, eKazPlayerState_Ladder, pData.get());
                     withGoneLadder = pPlayer->GetCurrentState();
                 }
                 QuickKeys(alFrame, 70, 90);
                 return true;
             });
    ASSERT_NE(pMap, nullptr);
    const std::string sLog = game.LogText();
    ASSERT_NE(sLog.find("LOADING SAVE GAME!"), std::string::npos) << sLog;
    ASSERT_EQ(atSave, eKazPlayerState_Ladder);
    // Proves the climb had left the ground; a player still at the foot of the ladder would make
    // the height comparison below too easy.
    EXPECT_GT(fFeetAtSave, 0.3f);
    EXPECT_EQ(loaded, eKazPlayerState_Ladder);
    EXPECT_EQ(lPhaseLoaded, 1);
    // Compares pointers, so the ladder must be the entity of the current map and not just one with
    // the same name.
    EXPECT_EQ(pLoadedLadder, vyrtest::AreaByName(pMap, "LadderArea"));
    EXPECT_NEAR(fFeetLoaded, fFeetAtSave, 0.1f);
    EXPECT_EQ(withGoneLadder, eKazPlayerState_Normal);
    EXPECT_NE(sLog.find("Could not find ladder with id 999"), std::string::npos);
    // The state must let go of its earlier ladder when the ID is not found, rather than keep the
    // one it held at frame 120.
    EXPECT_EQ(Ladder()->GetLadder(), nullptr);
    game.Shutdown();
}
