// The player through the quick-save and quick-load keys: crouched with the script switches and
// multipliers set, the lantern lit in the hand, a flashback running with one waiting and a
// collide callback; a crate held with its held mass; a ladder half climbed. Player records
// from someone else (states a save never keeps, records of another state, names and files
// that are not plain) are refused before the running game is touched.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AreaFixture.h"
#include "GrabRoom.h"
#include "SaveTestGame.h"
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
using vyrtest::cSaveTestGame;
using vyrtest::Replace;
using vyrtest::SetVal;

namespace
{
    // Where the player's record starts in a save's text.
    const char* const kPlayer = "name=\"mPlayer\"";

    // Quick save pressed at alSave, quick load at alLoad, each held two frames.
    void QuickKeys(int alFrame, int alSave, int alLoad)
    {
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

    void AllowQuickSave()
    {
        gpBase->mpDebugHandler->mbAllowQuickSave = true;
    }

    cKazMoveState_Normal* NormalMove()
    {
        return static_cast<cKazMoveState_Normal*>(
            gpBase->mpPlayer->GetMoveStateData(eKazMoveState_Normal));
    }
} // namespace

TEST(SavePlayer, CrouchedWithTheLanternInHandAFlashbackWaitingAndScriptSwitchesComesBack)
{
    cSaveTestGame game;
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
                vyrtest::StartPlayerInput();
                cGameHarness::PushKey(eKey_LeftControl, true);
            }
            else if (alFrame == 7)
                cGameHarness::PushKey(eKey_LeftControl, false);
            else if (alFrame == 10)
            {
                cSaveTestGame::Script(
                    "SetPlayerMoveSpeedMul(0.5f); SetPlayerRunSpeedMul(0.7f); "
                    "SetPlayerLookSpeedMul(0.8f); SetPlayerJumpDisabled(true); "
                    "SetSanityDrainDisabled(true); SetDeathHint(\"Hints\", \"DeathFall\"); "
                    "ShowPlayerCrossHairIcons(false); FadePlayerFOVMulTo(1.4f, 0.01f); "
                    "AddEntityCollideCallback(\"Player\", \"lamp_1\", \"OnPlayerCollide\", "
                    "false, 1);");
                pPlayer->SetLampOil(40);
                pPlayer->GetLantern()->SetActive(true, false, false, false);
                pFlashback->Start("flashback_two", "OnPlayerFlashback");
                pFlashback->Start("flashback_empty", "OnPlayerFlashbackEmpty");
            }
            else if (alFrame == 60)
            {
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
                pPlayer->GetLantern()->SetActive(false, false, false, false);
                pFlashback->Reset();
                cSaveTestGame::Script("SetPlayerCrouching(false); SetPlayerMoveSpeedMul(1);");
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
    size_t lPos = sSaveText.find("name=\"mPlayer\"");
    for (const std::string& sField : vOrder)
    {
        const size_t lNext = sSaveText.find(sField, lPos);
        EXPECT_NE(lNext, std::string::npos) << sField << " after " << lPos;
        lPos = lNext == std::string::npos ? lPos : lNext;
    }

    const std::string sLog = game.mGame.LogText();
    ASSERT_NE(sLog.find("LOADING SAVE GAME!"), std::string::npos) << sLog;
    EXPECT_EQ(pPlayer->GetCurrentState(), eKazPlayerState_Normal);
    EXPECT_TRUE(NormalMove()->mbCrouching);
    EXPECT_FLOAT_EQ(pPlayer->GetCharacterBody()->GetSize().y, pPlayer->mvBodyCrouchSize.y);
    EXPECT_NEAR(pPlayer->GetHeadPosAdd(eKazHeadPosAdd_Crouch).y, vCrouchHeadAtSave.y, 0.01f);
    EXPECT_LT(vCrouchHeadAtSave.y, -0.1f);
    EXPECT_FLOAT_EQ(pPlayer->mfScriptMoveSpeedMul, 0.5f);
    EXPECT_FLOAT_EQ(pPlayer->mfScriptRunSpeedMul, 0.7f);
    EXPECT_FLOAT_EQ(pPlayer->mfLookSpeedMul, 0.8f);
    EXPECT_TRUE(pPlayer->mbJumpDisabled);
    EXPECT_TRUE(pPlayer->mbSanityDrainDisabled);
    EXPECT_FALSE(pPlayer->mbScriptShowFocusIconAndCrossHair);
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
    handsRecord.FromPlayerHands(pHands);
    handsRecord.mlState = eKazHandsState_Action;
    handsRecord.msCurrentAnim = "Swing";
    handsRecord.ToPlayerHands(cSaveTestGame::Map(), pHands);
    EXPECT_EQ(pHands->GetState(), eKazHandsState_Idle);
    EXPECT_EQ(pHands->GetCurrentAnim(), pHands->GetCurrentHandObject()->GetAnimIdle());

    // The running flashback and the one waiting behind it.
    EXPECT_TRUE(pFlashback->IsActive());
    EXPECT_EQ(pFlashback->msCallback, "OnPlayerFlashback");
    ASSERT_EQ(pFlashback->mlstQueue.size(), 1u);
    EXPECT_EQ(pFlashback->mlstQueue.front().msFile, "flashback_empty");
    EXPECT_EQ(pFlashback->mlstQueue.front().msCallback, "OnPlayerFlashbackEmpty");

    ASSERT_EQ(pPlayer->GetCollideCallbacks().size(), 1u);
    const cKazCollideCallback* pCallback = pPlayer->GetCollideCallbacks().front();
    EXPECT_EQ(pCallback->msCallbackFunc, "OnPlayerCollide");
    EXPECT_EQ(pCallback->mlStates, 1);
    EXPECT_EQ(pCallback->mpEntity,
              cSaveTestGame::Map()->GetEntityByName("lamp_1", eKazEntityType_Prop, -1));
    EXPECT_EQ(Count(sLog, "Could not find entity"), 0u) << sLog;
}

TEST(SavePlayer, AHeldCrateComesBackHeldWithItsOwnMassUnderTheHeldOne)
{
    cGameHarness game;
    vyrtest::cGrabRoom::Configure(game);
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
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
                     fHeldMass = cGrabRoom::Body("crate")->GetMass();
                     fHeldBodyMass = pPlayer->GetCharacterBody()->GetMass();
                 }
                 else if (alFrame == 100)
                 {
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
    EXPECT_NE(fHeldMass, 2);
    EXPECT_FLOAT_EQ(fLoadedMass, fHeldMass);
    EXPECT_FLOAT_EQ(fLoadedBodyMass, fHeldBodyMass);
    EXPECT_EQ(cGrabRoom::State(), eKazPlayerState_Normal);
    EXPECT_FLOAT_EQ(cGrabRoom::Body("crate")->GetMass(), 2);
    EXPECT_FLOAT_EQ(pPlayer->GetCharacterBody()->GetMass(), pPlayer->mfMass);
    game.Shutdown();
}

TEST(SavePlayer, HalfWayUpALadderTheClimbComesBackAndAGoneLadderLeavesThePlayerNormal)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game)) << cString::To8Char(gpBase->msErrorMessage);
    AllowQuickSave();
    cKazPlayer* pPlayer = gpBase->mpPlayer;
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
                     cGameHarness::PushKey(eKey_W, false);
                     atSave = pPlayer->GetCurrentState();
                     fFeetAtSave = pPlayer->GetCharacterBody()->GetFeetPosition().y;
                 }
                 else if (alFrame == 80)
                     pPlayer->ChangeState(eKazPlayerState_Normal);
                 else if (alFrame == 120)
                 {
                     pMap = cSaveTestGame::Map();
                     loaded = pPlayer->GetCurrentState();
                     lPhaseLoaded = Ladder()->GetPhase();
                     pLoadedLadder = Ladder()->GetLadder();
                     fFeetLoaded = pPlayer->GetCharacterBody()->GetFeetPosition().y;

                     // A record of a ladder the map does not have: never the ladder climbed
                     // before.
                     std::unique_ptr<iKazPlayerState_SaveData> pData(Ladder()->CreateSaveData());
                     Ladder()->SaveToSaveData(pData.get());
                     static_cast<cKazPlayerState_Ladder_SaveData*>(pData.get())->mlLadderID = 999;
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
    EXPECT_GT(fFeetAtSave, 0.3f);
    EXPECT_EQ(loaded, eKazPlayerState_Ladder);
    EXPECT_EQ(lPhaseLoaded, 1);
    EXPECT_EQ(pLoadedLadder, vyrtest::AreaByName(pMap, "LadderArea"));
    EXPECT_NEAR(fFeetLoaded, fFeetAtSave, 0.1f);
    EXPECT_EQ(withGoneLadder, eKazPlayerState_Normal);
    EXPECT_NE(sLog.find("Could not find ladder with id 999"), std::string::npos);
    EXPECT_EQ(Ladder()->GetLadder(), nullptr);
    game.Shutdown();
}

TEST(SavePlayer, HostilePlayerRecordsAreRefusedWithNothingTouched)
{
    cSaveTestGame game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    const std::string sCode = "Print(&quot;pwned&quot;);//";
    const std::string sQueue = "class_type=\"cKazFlashbackData_SaveData\"";
    const struct
    {
        const char* msName;
        std::function<bool(std::string&)> mMake;
        const char* msLogLine;
    } vCases[] = {
        {"a state a save never keeps",
         [](std::string& s) { return SetVal(s, "mlState", "4", kPlayer); },
         "player state 4 is not one a save keeps"},
        {"a state that does not exist",
         [](std::string& s) { return SetVal(s, "mlState", "-7", kPlayer); },
         "player state -7 is not one a save keeps"},
        {"the ladder state with the normal state's record",
         [](std::string& s) { return SetVal(s, "mlState", "9", kPlayer); },
         "comes with a record of class 'cKazPlayerState_Normal_SaveData'"},
        {"a look-at callback with script code",
         [&](std::string& s)
         { return SetVal(s, "msLookAt_AtTargetCallback", "f();" + sCode, kPlayer); },
         "is not a script function name"},
        {"a queued flashback's callback with script code",
         [&](std::string& s)
         {
             return Replace(s, sQueue + " />",
                            sQueue +
                                "><class type=\"cKazFlashbackData_SaveData\" name=\"\">"
                                "<var type=\"4\" name=\"msFile\" val=\"x\" />"
                                "<var type=\"4\" name=\"msCallback\" val=\"f();" +
                                sCode + "\" /></class></container>");
         },
         "field msCallback"},
        {"a queued flashback outside the game's folders",
         [&](std::string& s)
         {
             return Replace(s, sQueue + " />",
                            sQueue + "><class type=\"cKazFlashbackData_SaveData\" name=\"\">"
                                     "<var type=\"4\" name=\"msFile\" val=\"../../x\" />"
                                     "</class></container>");
         },
         "field mlstFlashbackQueue '../../x' is not a file inside the game's folders"},
        {"a flashback file at an absolute path",
         [](std::string& s) { return SetVal(s, "msFlashbackFile", "/etc/passwd", kPlayer); },
         "field msFlashbackFile '/etc/passwd'"},
        {"a spawn-particle file climbing out",
         [](std::string& s) { return SetVal(s, "mbSpawnPSFile", "../../../x.sps", kPlayer); },
         "field mbSpawnPSFile '../../../x.sps'"},
        {"a hand object climbing out",
         [](std::string& s) { return SetVal(s, "msCurrentHandObject", "../../evil", kPlayer); },
         "msCurrentHandObject '../../evil' is not a hand object or animation name"},
        {"a hand animation with script code",
         [&](std::string& s)
         { return SetVal(s, "msCurrentAnim", "idle&quot;);" + sCode, kPlayer); },
         "field msCurrentAnim"},
        {"a hands state they do not have",
         [](std::string& s) { return SetVal(s, "mlState", "9", "name=\"mPlayerHands\""); },
         "hands state 9 does not exist"},
        {"a collide callback with script code",
         [&](std::string& s)
         {
             const std::string sList =
                 "name=\"mlstCollideCallbacks\" class_type=\"cKazCollideCallback_SaveData\"";
             return Replace(s, sList + " />",
                            sList +
                                "><class type=\"cKazCollideCallback_SaveData\" name=\"\">"
                                "<var type=\"4\" name=\"msCallbackFunc\" val=\"f();" +
                                sCode + "\" /></class></container>");
         },
         "field msCallbackFunc"},
    };

    std::string sGood;
    std::vector<std::string> vFailures;
    game.mGame.Run(
        20,
        [&](int alFrame)
        {
            if (alFrame == 3)
                cSaveTestGame::Script("SaveNow();");
            if (alFrame != 6)
                return true;
            sGood = vyrtest::ReadFile(game.SaveFolder() + game.Saves().at(0));
            for (const auto& c : vCases)
            {
                std::string sText = sGood;
                if (!c.mMake(sText))
                {
                    vFailures.push_back(std::string(c.msName) + ": the good save lacks the part");
                    continue;
                }
                const std::string sPath = game.SaveFolder() + "hostile.sav";
                vyrtest::WriteFile(sPath, sText);
                gpBase->mpPlayer->SetHealth(77);
                gpBase->mpPlayer->mfScriptMoveSpeedMul = 0.3f;
                cKazMap* pMapBefore = cSaveTestGame::Map();
                game.NewLog();
                const bool bLoaded =
                    gpBase->mpSaveHandler->LoadGameFromFile(cString::To16Char(sPath));
                const std::string sLog = game.NewLog();
                if (bLoaded)
                    vFailures.push_back(std::string(c.msName) + ": loaded\n" + sLog);
                if (sLog.find(c.msLogLine) == std::string::npos)
                    vFailures.push_back(std::string(c.msName) + ": no '" + c.msLogLine + "' in\n" +
                                        sLog);
                // The refusal may quote the text; anything else that says it ran.
                if (Count(sLog, "pwned") != Count(sLog, "Print(\"pwned"))
                    vFailures.push_back(std::string(c.msName) + ": ran script code");
                if (gpBase->mpPlayer->GetHealth() != 77 ||
                    gpBase->mpPlayer->mfScriptMoveSpeedMul != 0.3f ||
                    cSaveTestGame::Map() != pMapBefore)
                    vFailures.push_back(std::string(c.msName) + ": the game was touched");
                cPlatform::RemoveFile(cString::To16Char(sPath));
            }
            return true;
        });
    ASSERT_FALSE(sGood.empty()) << game.mGame.LogText();
    for (const std::string& sFailure : vFailures)
        ADD_FAILURE() << sFailure;
}

// Parts of a record that no longer fit are skipped, the rest loads: terror enemies the map does
// not hold give a warning each, and a head-offset list of another length changes no offset.
TEST(SavePlayer, TerrorEnemiesThatAreGoneAndAShortHeadOffsetListAreSkipped)
{
    cSaveTestGame game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    float fHeadAtSave = 0;
    bool bLoaded = false, bMade = false;
    std::string sLog;
    game.mGame.Run(
        40,
        [&](int alFrame)
        {
            if (alFrame == 3)
                cSaveTestGame::Script("MovePlayerHeadPos(0, 0.3f, 0, 3, 0.05f);");
            else if (alFrame == 20)
            {
                fHeadAtSave = pPlayer->GetHeadPosAdd(eKazHeadPosAdd_Script).y;
                cSaveTestGame::Script("SaveNow();");
            }
            else if (alFrame == 23)
            {
                std::string sText = vyrtest::ReadFile(game.SaveFolder() + game.Saves().at(0));
                const std::string sHead = "<class type=\"cKazHeadPosAdd\"";
                const size_t lLast = sText.rfind(sHead);
                const size_t lEnd =
                    lLast == std::string::npos ? lLast : sText.find("</class>", lLast);
                bMade = lEnd != std::string::npos &&
                        Replace(sText, "name=\"mvTerrorEnemyIDs\" />",
                                "name=\"mvTerrorEnemyIDs\"><var val=\"999\" /><var val=\"12\" />"
                                "</container>");
                if (!bMade)
                    return true;
                sText.erase(lLast, lEnd + 8 - lLast);
                const std::string sPath = game.SaveFolder() + "odd.sav";
                vyrtest::WriteFile(sPath, sText);
                game.NewLog();
                bLoaded = gpBase->mpSaveHandler->LoadGameFromFile(cString::To16Char(sPath));
                sLog = game.NewLog();
            }
            return true;
        });
    ASSERT_TRUE(bMade) << game.mGame.LogText();
    EXPECT_NEAR(fHeadAtSave, 0.3f, 0.02f);
    EXPECT_TRUE(bLoaded) << sLog;
    // 12 is the lamp: an entity, but no enemy.
    EXPECT_EQ(Count(sLog, "Could not find entity with id 999"), 1u) << sLog;
    EXPECT_EQ(Count(sLog, "Could not find entity with id 12"), 1u) << sLog;
    EXPECT_EQ(pPlayer->GetHeadPosAdd(eKazHeadPosAdd_Script).y, 0);
}
