// The game started in the fixture map test_a, driven through its main loop: the scripts that
// run, a timer, the deferred change to test_b behind the fade, and the way back, where the
// snapshot taken on leaving restores what the first visit changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "core/ProgressLogHandler.h"
#include "core/Settings.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "hud/EffectHandler.h"
#include "hud/LoadScreenHandler.h"
#include "map/AreaNodes.h"
#include "map/Area_Script.h"
#include "map/Entity.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "save/SavedGameMap.h"
#include "scene/Viewport.h"
#include "system/SerializeClass.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    // How often asNeedle occurs in asText.

    // A game that starts at once in test_a, with the progress log on.
    ::testing::AssertionResult BootInTestA(cGameHarness& aGame,
                                           const std::string& asStartPos = "PlayerStart_A")
    {
        aGame.SetConfigKey("config/default_user_settings.cfg", "Debug", "UseProgLog", "true");
        return aGame.BootAtMap("test/game/", "test_a.map", asStartPos);
    }

    cKazMap* Current()
    {
        return gpBase->mpMapHandler->GetCurrentMap();
    }

    bool AtMap(const std::string& asName)
    {
        return Current() && Current()->msName == asName &&
               !gpBase->mpMapHandler->GetMapChangePending();
    }

    // The main loop runs once per boot: the test's steps run in it, one at a time, each
    // frame until it returns true. False when a step did not finish within alMax frames.
    bool RunSteps(cGameHarness& aGame, const std::vector<std::function<bool(int)>>& avSteps,
                  int alMax = 1000)
    {
        size_t lStep = 0;
        aGame.Run(alMax,
                  [&](int alFrame)
                  {
                      while (lStep < avSteps.size() && avSteps[lStep](alFrame))
                          ++lStep;
                      return lStep < avSteps.size();
                  });
        return lStep == avSteps.size();
    }

    // A full record of a class no map entity has; padded so a wrong read stays inside it.
    class cProbe_SaveData : public iKazEntity_SaveData
    {
        VYR_SERIALIZE_CLASS(cProbe_SaveData)
        iKazEntity* CreateEntity(cKazMap* apMap) override
        {
            (void)apMap;
            return nullptr;
        }
        char mvPad[512] = {};
    };
    // Entering the named map takes 0.4 s of the game's clock, as a slow load would.
    class cSlowMapEnter : public iKazUpdateable
    {
    public:
        cSlowMapEnter(cGameHarness* apGame, const tString& asMap)
            : iKazUpdateable("SlowMapEnter"), mpGame(apGame), msMap(asMap)
        {
        }
        void OnMapEnter(cKazMap* apMap) override
        {
            if (apMap && apMap->msName == msMap)
                mpGame->AdvanceClockMs(400);
        }

        cGameHarness* mpGame;
        tString msMap;
    };
} // namespace

VYR_SERIALIZE_BEGIN(cProbe_SaveData, iKazEntity_SaveData)
VYR_SERIALIZE_END(cProbe_SaveData)

TEST(MapChangeFlow, StartChangeAndReturnThroughTheMainLoop)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazMapHandler* pMaps = gpBase->mpMapHandler;
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->msName, "test_a");
    EXPECT_EQ(pMaps->GetCurrentMapName(), "test_a");
    EXPECT_EQ(pMaps->GetViewport()->GetWorld(), Current()->GetWorld());
    // The start position became the automatic check point.
    EXPECT_EQ(Current()->msCheckPointName, "_auto");
    EXPECT_EQ(Current()->msCheckPointStartPos, "PlayerStart_A");

    int lChangeAt = 0, lArrivedAt = 0;
    const bool bDone = RunSteps(
        game,
        {
            // The main loop runs the map: the script's timer fires after 0.5 s.
            [&](int alFrame) { return alFrame >= 40; },
            [&](int alFrame)
            {
                const std::string sLog = game.LogText();
                EXPECT_EQ(vyrtest::CountOf(sLog, "test_a: OnStart\n"), 1);
                EXPECT_EQ(vyrtest::CountOf(sLog, "test_a: OnEnter\n"), 1);
                EXPECT_EQ(vyrtest::CountOf(sLog, "test_a: timer TimerA\n"), 1);
                EXPECT_LT(sLog.find("test_a: OnStart\n"), sLog.find("test_a: OnEnter\n"));

                // What the first visit leaves behind: a variable, an area switched off, a
                // timer.
                cKazMap* pA = Current();
                pA->RunScript("SetLocalVarInt(\"kept\", 7);");
                pA->RunScript("AddTimer(\"Later\", 30, \"OnTimerA\");");
                iKazEntity* pMover =
                    pA->GetEntityByName("ScriptArea_Mover", eKazEntityType_LastEnum, -1);
                EXPECT_NE(pMover, nullptr);
                if (pMover)
                    pMover->SetActive(false);
                pA->RunScript("ChangeMap(\"test_b\", \"PlayerStart_B\", \"\", \"\");");
                EXPECT_TRUE(pMaps->GetMapChangePending());
                EXPECT_EQ(pMaps->GetMapChangeFile(), "test_b.map");
                EXPECT_FALSE(gpBase->mpPlayer->IsActive());
                lChangeAt = alFrame;
                return true;
            },
            [&](int alFrame)
            {
                lArrivedAt = alFrame;
                return AtMap("test_b");
            },
            [&](int)
            {
                // The change waited for the 1.5 s fade-out: about 90 steps.
                EXPECT_GE(lArrivedAt - lChangeAt, 89);
                EXPECT_LE(lArrivedAt - lChangeAt, 93);
                EXPECT_TRUE(gpBase->mpPlayer->IsActive());
                EXPECT_TRUE(gpBase->mpEffectHandler->GetFade()->IsFading());
                EXPECT_EQ(pMaps->GetMaps().size(), 1u);
                EXPECT_EQ(pMaps->GetViewport()->GetWorld(), Current()->GetWorld());
                EXPECT_EQ(Current()->msCheckPointStartPos, "PlayerStart_B");
                const std::string sLog = game.LogText();
                EXPECT_EQ(vyrtest::CountOf(sLog, "test_a: OnLeave\n"), 1);
                EXPECT_EQ(vyrtest::CountOf(sLog, "test_b: OnStart\n"), 1);
                EXPECT_EQ(vyrtest::CountOf(sLog, "test_b: OnEnter\n"), 1);
                EXPECT_TRUE(pMaps->GetSavedMapCollection()->MapExists("test_a"));
                EXPECT_FALSE(pMaps->GetSavedMapCollection()->MapExists("test_b"));
                // Back to test_a: loaded anew, then the snapshot on top.
                Current()->RunScript("ChangeMap(\"test_a\", \"PlayerStart_Back\", \"\", \"\");");
                return true;
            },
            [&](int) { return AtMap("test_a"); },
            [&](int)
            {
                const std::string sLog = game.LogText();
                EXPECT_EQ(vyrtest::CountOf(sLog, "test_a: OnStart\n"), 1);
                EXPECT_EQ(vyrtest::CountOf(sLog, "test_a: OnEnter\n"), 2);
                EXPECT_EQ(vyrtest::CountOf(sLog, "test_b: OnLeave\n"), 1);
                EXPECT_NE(Current()->GetVar("kept"), nullptr);
                if (Current()->GetVar("kept"))
                {
                    EXPECT_EQ(Current()->GetVar("kept")->msVal, "7");
                }
                iKazEntity* pMover =
                    Current()->GetEntityByName("ScriptArea_Mover", eKazEntityType_LastEnum, -1);
                EXPECT_TRUE(pMover && !pMover->IsActive());
                EXPECT_NE(
                    Current()->GetEntityByName("ScriptArea_Trigger", eKazEntityType_LastEnum, -1),
                    nullptr);
                EXPECT_NE(Current()->GetTimer("Later"), nullptr);
                // TimerA had fired before the leave, so it does not come back.
                EXPECT_EQ(Current()->GetTimer("TimerA"), nullptr);
                // The check point the map had when it was left comes back with it.
                EXPECT_EQ(Current()->msCheckPointStartPos, "PlayerStart_A");
                return true;
            },
        });
    EXPECT_TRUE(bDone);
    game.Shutdown();
}

TEST(MapChangeFlow, TheProgressLogNamesEachEnteredMap)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game)) << cString::To8Char(gpBase->msErrorMessage);
    const std::string sProgLog = cString::To8Char(gpBase->mpProgressLogHandler->GetFilePath());
    gpBase->mpMapHandler->ChangeMap("test_b", "", "", "");
    // An empty start position falls back to the first start node; the game goes on.
    EXPECT_TRUE(RunSteps(
        game, {[&](int) { return AtMap("test_b"); }, [&](int alFrame) { return alFrame > 100; }}));
    game.Shutdown();
    const std::string sText = vyrtest::ReadFile(sProgLog);
    EXPECT_NE(sText.find("Entering map test_b"), std::string::npos) << sProgLog << "\n" << sText;
}

TEST(MapChangeFlow, AChangeToTheCurrentMapOnlyMovesThePlayer)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazMap* pA = Current();
    gpBase->mpMapHandler->ChangeMap("maps/Test_A", "PlayerStart_Back", "", "");
    EXPECT_EQ(gpBase->mpMapHandler->GetMapChangeFile(), "maps/Test_A.map");
    // A second request during the fade replaces the first.
    gpBase->mpMapHandler->ChangeMap("test_a", "PlayerStart_A", "", "");
    game.Run(100);
    EXPECT_FALSE(gpBase->mpMapHandler->GetMapChangePending());
    EXPECT_EQ(Current(), pA);
    EXPECT_FLOAT_EQ(gpBase->mpMapHandler->GetLastLoadTime(), 0);
    EXPECT_EQ(vyrtest::CountOf(game.LogText(), "test_a: OnEnter\n"), 1);
    EXPECT_FALSE(gpBase->mpMapHandler->GetSavedMapCollection()->MapExists("test_a"));
    game.Shutdown();
}

TEST(MapChangeFlow, AMapNameLeavingTheMapFolderIsRefused)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game)) << cString::To8Char(gpBase->msErrorMessage);
    for (const char* sName : {"../test_b", "/tmp/test_b", "maps/../../test_b", "..", "a\\b", ""})
    {
        SCOPED_TRACE(sName);
        const size_t lLogBefore = game.LogText().size();
        gpBase->mpMapHandler->ChangeMap(sName, "", "", "");
        EXPECT_FALSE(gpBase->mpMapHandler->GetMapChangePending());
        EXPECT_NE(game.LogText().find(std::string("Map '") + sName +
                                          "' is not a map file inside the map folder",
                                      lLogBefore),
                  std::string::npos);
    }
    // Names that only look odd stay inside the folder.
    for (const char* sName : {"maps/test_b", "..test_b", "test..b/x"})
        EXPECT_TRUE(KazIsInsideFolderPath(sName)) << sName;
    game.Run(10);
    EXPECT_TRUE(AtMap("test_a"));
    game.Shutdown();
}

// The game's reset deletes the maps; nothing may keep pointing at their worlds.
TEST(MapChangeFlow, ResetLeavesTheViewportWithoutTheDeletedWorld)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazMapHandler* pMaps = gpBase->mpMapHandler;
    ASSERT_NE(pMaps->GetViewport()->GetWorld(), nullptr);
    ASSERT_NE(pMaps->GetDebugRenderPhysicsWorld(), nullptr);
    // As the game resets: every module hears it, the player letting go of the map's body too.
    gpBase->Reset();
    EXPECT_EQ(pMaps->GetCurrentMap(), nullptr);
    EXPECT_TRUE(pMaps->GetMaps().empty());
    EXPECT_EQ(pMaps->GetViewport()->GetWorld(), nullptr);
    EXPECT_EQ(pMaps->GetDebugRenderPhysicsWorld(), nullptr);
    // The game goes on without a map.
    game.Run(3);
    game.Shutdown();
}

// A snapshot record is applied only to an entity of its own class.
TEST(MapChangeFlow, ARecordOfAnotherClassIsNotAppliedToTheEntityOfItsID)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazMapHandler* pMaps = gpBase->mpMapHandler;
    iKazEntity* pMover =
        Current()->GetEntityByName("ScriptArea_Mover", eKazEntityType_LastEnum, -1);
    ASSERT_NE(pMover, nullptr);
    const int lID = pMover->GetID();
    pMover->SetFullGameSave(true);
    pMaps->ChangeMap("test_b", "", "", "");
    const bool bDone =
        RunSteps(game, {[&](int) { return AtMap("test_b"); },
                        [&](int)
                        {
                            // The kept record for that ID now is of another class.
                            cKazSavedGameMap* pSaved =
                                pMaps->GetSavedMapCollection()->GetSavedMap("test_a", false);
                            EXPECT_NE(pSaved, nullptr);
                            if (pSaved == nullptr || pSaved->mlstFullEntities.mlstList.size() != 1)
                                return true;
                            delete pSaved->mlstFullEntities.mlstList.front();
                            cProbe_SaveData* pProbe = new cProbe_SaveData();
                            pProbe->mlID = lID;
                            pProbe->msName = "renamed";
                            pProbe->mbFullGameSave = true;
                            pSaved->mlstFullEntities.mlstList.front() = pProbe;
                            pMaps->ChangeMap("test_a", "", "", "");
                            return true;
                        },
                        [&](int) { return AtMap("test_a"); }});
    ASSERT_TRUE(bDone);
    iKazEntity* pBack = Current()->GetEntityByID(lID, eKazEntityType_LastEnum, -1);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->GetName(), "ScriptArea_Mover");
    EXPECT_NE(game.LogText().find("is a 'cKazArea_Script_SaveData' now, not a 'cProbe_SaveData'"),
              std::string::npos);
    game.Shutdown();
}

TEST(MapChangeFlow, TheCollectionWrittenAloneReadsBackTheSame)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game)) << cString::To8Char(gpBase->msErrorMessage);
    Current()->RunScript("SetLocalVarString(\"word\", \"kept\");");
    cKazSavedGameMapCollection* pSaved = gpBase->mpMapHandler->GetSavedMapCollection();
    pSaved->SaveMap(Current());
    pSaved->SaveMap(Current());
    EXPECT_EQ(pSaved->mlstMaps.mlstList.size(), 1u);
    const tWString sFile = cString::To16Char(game.File("saved_maps.save"));
    ASSERT_TRUE(cSerializeClass::SaveToFile(pSaved, sFile, "SavedMaps"));

    cKazSavedGameMapCollection* pRead = new cKazSavedGameMapCollection();
    ASSERT_TRUE(cSerializeClass::LoadFromFile(pRead, sFile));
    ASSERT_TRUE(pRead->MapExists("test_a"));
    EXPECT_FALSE(pRead->MapExists("Test_A"));
    cKazSavedGameMap* pMap = pRead->GetSavedMap("test_a", false);
    ASSERT_EQ(pMap->mlstVars.mlstList.size(), 1u);
    EXPECT_EQ(pMap->mlstVars.mlstList.front().msVal, "kept");
    EXPECT_EQ(pMap->mlstTimers.mlstList.size(), 1u);
    gpBase->mpMapHandler->SetSavedMapCollection(pRead);
    EXPECT_EQ(gpBase->mpMapHandler->GetSavedMapCollection(), pRead);
    game.Shutdown();
}

// Collide callbacks a script added, on an area and on the player, leave with the snapshot,
// go through the collection's file and come back: the area's remembers that its mover was
// inside, so the mover found outside on the return fires the leave, not a second enter.
TEST(MapChangeFlow, ScriptCollideCallbacksComeBackWithTheirContactState)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game)) << cString::To8Char(gpBase->msErrorMessage);
    const std::string sEnter = "test_a: collide ScriptArea_Trigger ScriptArea_Mover 1\n";
    const std::string sLeave = "test_a: collide ScriptArea_Trigger ScriptArea_Mover -1\n";
    auto Mover = []()
    { return Current()->GetEntityByName("ScriptArea_Mover", eKazEntityType_Area, -1); };
    auto Trigger = []()
    { return Current()->GetEntityByName("ScriptArea_Trigger", eKazEntityType_Area, -1); };
    int lArrived = 0;

    const bool bDone = RunSteps(
        game,
        {
            [&](int alFrame)
            {
                if (alFrame < 2)
                    return false;
                Current()->RunScript("AddEntityCollideCallback(\"ScriptArea_Trigger\", "
                                     "\"ScriptArea_Mover\", \"OnTriggerCollide\", false, 0)");
                Current()->RunScript("AddEntityCollideCallback(\"Player\", "
                                     "\"ScriptArea_Mover\", \"OnTriggerCollide\", false, -1)");
                EXPECT_EQ(Trigger()->GetCollideCallbacks().size(), 1u);
                EXPECT_EQ(gpBase->mpPlayer->GetCollideCallbacks().size(), 1u);
                Mover()->GetBody(0)->SetPosition(cVector3f(0, 1, 5));
                return true;
            },
            [&](int) { return vyrtest::CountOf(game.LogText(), sEnter) == 1; },
            [&](int)
            {
                Current()->RunScript("ChangeMap(\"test_b\", \"PlayerStart_B\", \"\", \"\");");
                return true;
            },
            [&](int) { return AtMap("test_b"); },
            [&](int)
            {
                cKazSavedGameMap* pSaved =
                    gpBase->mpMapHandler->GetSavedMapCollection()->GetSavedMap("test_a", false);
                EXPECT_NE(pSaved, nullptr);
                if (pSaved)
                {
                    EXPECT_EQ(pSaved->mlstCollideAndConnectEntities.mlstList.size(), 1u);
                    EXPECT_EQ(pSaved->mlstPlayerCollideCallbacks.mlstList.size(), 1u);
                }
                // The way back reads the collection from its file.
                const tWString sFile = cString::To16Char(game.File("saved_maps.save"));
                EXPECT_TRUE(cSerializeClass::SaveToFile(
                    gpBase->mpMapHandler->GetSavedMapCollection(), sFile, "SavedMaps"));
                cKazSavedGameMapCollection* pRead = new cKazSavedGameMapCollection();
                EXPECT_TRUE(cSerializeClass::LoadFromFile(pRead, sFile));
                gpBase->mpMapHandler->SetSavedMapCollection(pRead);
                Current()->RunScript("ChangeMap(\"test_a\", \"PlayerStart_A\", \"\", \"\");");
                return true;
            },
            [&](int) { return AtMap("test_a"); },
            [&](int alFrame)
            {
                if (lArrived == 0)
                    lArrived = alFrame;
                return alFrame > lArrived + 5;
            },
            [&](int)
            {
                const std::string sLog = game.LogText();
                EXPECT_EQ(vyrtest::CountOf(sLog, sEnter), 1) << sLog;
                EXPECT_EQ(vyrtest::CountOf(sLog, sLeave), 1) << sLog;
                EXPECT_EQ(Trigger()->GetCollideCallbacks().size(), 1u);
                const tKazCollideCallbackList& lstPlayer = gpBase->mpPlayer->GetCollideCallbacks();
                EXPECT_EQ(lstPlayer.size(), 1u);
                if (!lstPlayer.empty())
                {
                    EXPECT_EQ(lstPlayer.front()->mpEntity, Mover());
                    EXPECT_EQ(lstPlayer.front()->mlStates, -1);
                    EXPECT_EQ(lstPlayer.front()->msCallbackFunc, "OnTriggerCollide");
                }
                Mover()->GetBody(0)->SetPosition(cVector3f(0, 1, 5));
                return true;
            },
            [&](int) { return vyrtest::CountOf(game.LogText(), sEnter) == 2; },
        });
    EXPECT_TRUE(bDone) << game.LogText();
    game.Shutdown();
}

// The game viewport looks through the player's camera; a change draws the load screen while
// the new map loads and then leaves it up as its own screen until it has faded.
TEST(MapChangeFlow, TheViewportCameraAndTheLoadScreenOfAChange)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game)) << cString::To8Char(gpBase->msErrorMessage);
    gpBase->AddModule(new cSlowMapEnter(&game, "test_b"), "Default");

    cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
    int lLoadScreenFrames = 0;
    const bool bDone = RunSteps(
        game,
        {
            [&](int)
            {
                EXPECT_NE(gpBase->mpPlayer->GetCamera(), nullptr);
                EXPECT_EQ(gpBase->mpMapHandler->GetViewport()->GetCamera(),
                          gpBase->mpPlayer->GetCamera());
                Current()->RunScript("SetupLoadScreen(\"General\", \"Loading\", 1, \"\");");
                Current()->RunScript("ChangeMap(\"test_b\", \"PlayerStart_B\", \"\", \"\");");
                return true;
            },
            [&](int) { return AtMap("test_b"); },
            [&](int)
            {
                // Drawn during the load with the entry the script set up.
                EXPECT_EQ(gpBase->mpLoadScreenHandler->GetCurrentTextEntry(), "Loading");
                EXPECT_NEAR(gpBase->mpMapHandler->GetLastLoadTime(), 0.4f, 0.02f);
                EXPECT_EQ(pUpdater->GetCurrentContainerName(), "LoadScreen");
                return true;
            },
            [&](int)
            {
                ++lLoadScreenFrames;
                return pUpdater->GetCurrentContainerName() == "Default";
            },
        },
        1200);
    EXPECT_TRUE(bDone);
    EXPECT_GT(lLoadScreenFrames, 1);
    EXPECT_EQ(Current()->msName, "test_b");
    game.Shutdown();
}

// A full-save entity that has no record in the snapshot was destroyed on the earlier visit:
// it is destroyed again; one with a record gets it back.
TEST(MapChangeFlow, FullSaveEntitiesWithoutARecordAreDestroyedAgain)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazMap* pA = Current();
    iKazEntity* pTrigger = pA->GetEntityByName("ScriptArea_Trigger", eKazEntityType_LastEnum, -1);
    ASSERT_NE(pTrigger, nullptr);
    pTrigger->SetFullGameSave(true);
    pTrigger->SetCallbackFunc("OnTriggerCollide");
    cKazSavedGameMapCollection* pSaved = gpBase->mpMapHandler->GetSavedMapCollection();
    pSaved->SaveMap(pA);
    ASSERT_EQ(pSaved->GetSavedMap("test_a", false)->mlstFullEntities.mlstList.size(), 1u);

    // As a fresh load would be: the trigger without its callback, the mover full-save too.
    pTrigger->SetCallbackFunc("");
    iKazEntity* pMover = pA->GetEntityByName("ScriptArea_Mover", eKazEntityType_LastEnum, -1);
    ASSERT_NE(pMover, nullptr);
    pMover->SetFullGameSave(true);
    pSaved->LoadMap(pA);
    EXPECT_EQ(pA->GetEntityByName("ScriptArea_Mover", eKazEntityType_LastEnum, -1), nullptr);
    ASSERT_EQ(pA->GetEntityByName("ScriptArea_Trigger", eKazEntityType_LastEnum, -1), pTrigger);
    EXPECT_EQ(pTrigger->GetCallbackFunc(), "OnTriggerCollide");
    game.Shutdown();
}

// A map file that is not there: the reason is logged and the game ends as a failed start does
// (message and exit code from the program), whether at the start or on a change.
TEST(MapChangeFlow, MissingMapFilesEndTheGameWithTheirMessage)
{
    struct cCase
    {
        const char* msName;
        const char* msStartFile;
        const char* msChangeTo; // empty: no change
        const char* msMessage;
    } vCases[] = {
        {"missing start map", "gone_a.map", "", "Could not load world file 'test/game/gone_a.map'"},
        {"change to a missing map", "test_a.map", "gone_b",
         "Could not load world file 'test/game/gone_b.map'"},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        cGameHarness game;
        ASSERT_TRUE(game.BootAtMap("test/game/", c.msStartFile, ""))
            << cString::To8Char(gpBase->msErrorMessage);
        if (*c.msChangeTo)
        {
            ASSERT_NE(Current(), nullptr);
            gpBase->mpMapHandler->ChangeMap(c.msChangeTo, "", "", "");
        }
        int lFrames = 0;
        game.Run(300,
                 [&](int alFrame)
                 {
                     lFrames = alFrame;
                     return true;
                 });
        EXPECT_LT(lFrames, 300);
        EXPECT_TRUE(gpBase->mbQuitWithError);
        EXPECT_NE(cString::To8Char(gpBase->msErrorMessage).find(c.msMessage), std::string::npos)
            << cString::To8Char(gpBase->msErrorMessage);
        EXPECT_NE(game.LogText().find("Could not load map '"), std::string::npos);
        if (*c.msChangeTo)
        {
            // The map it was in stays current until the game has ended.
            ASSERT_NE(Current(), nullptr);
            EXPECT_EQ(Current()->msName, "test_a");
        }
        game.Shutdown();
    }
}

// The start position the game starts at puts the player's body on that node.
TEST(MapChangeFlow, ThePlayerStandsAtTheStartNode)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game, "PlayerStart_Back")) << cString::To8Char(gpBase->msErrorMessage);
    cKazNode_PlayerStart* pNode = Current()->GetPlayerStart("PlayerStart_Back");
    ASSERT_NE(pNode, nullptr);
    vyr::iCharacterBody* pBody = gpBase->mpPlayer->GetCharacterBody();
    ASSERT_NE(pBody, nullptr);
    const cVector3f vFeet = pBody->GetFeetPosition();
    EXPECT_NEAR(vFeet.x, pNode->mvPos.x, 0.01f);
    EXPECT_NEAR(vFeet.z, pNode->mvPos.z, 0.01f);
    EXPECT_NEAR(vFeet.y, pNode->mvPos.y, 0.1f);
    game.Shutdown();
}
