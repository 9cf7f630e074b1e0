// Saving and loading the whole game through its real paths: the quick-save and quick-load
// keys, the script functions, and left maps carried in the save; saves from someone else that
// must not run code, load outside the game's maps or touch the running game; and saves that
// cannot be written, which must lose no old save, and what saves stopped mid-write leave.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SaveRoom.h"
#include "hud/HintHandler.h"
#include "hud/MessageHandler.h"
#include "inventory/Inventory.h"
#include "inventory/Journal.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "save/SavedGameMap.h"
#include "scene/Camera.h"
#include "script/GlobalDataHandler.h"
#include "specialprops/Prop_Lamp.h"
#include "system/SafeFileWriter.h"

using namespace vyr;
using vyrtest::cItemRoom;
using vyrtest::Count;
using vyrtest::cSaveRoom;
using vyrtest::Replace;
using vyrtest::SetVal;

namespace
{
    // The test's steps run in the main loop, one at a time, each frame until it returns true.
    bool RunSteps(cSaveRoom& aGame, const std::vector<std::function<bool()>>& avSteps,
                  int alMax = 1500)
    {
        size_t lStep = 0;
        aGame.mGame.Run(alMax,
                        [&](int)
                        {
                            while (lStep < avSteps.size() && avSteps[lStep]())
                                ++lStep;
                            return lStep < avSteps.size();
                        });
        return lStep == avSteps.size();
    }

    // A step that waits alFrames frames.
    std::function<bool()> Wait(int alFrames)
    {
        auto pLeft = std::make_shared<int>(alFrames);
        return [pLeft]() { return (*pLeft)-- <= 0; };
    }

    // Two saves a second apart (so they have different names), then the folder's limit set to
    // two so that the next save has to make room; aAtLimit runs in that last step.
    std::vector<std::function<bool()>> FillSaveFolder(std::function<void()> aAtLimit)
    {
        std::vector<std::function<bool()>> vSteps = {Wait(5)};
        for (int i = 0; i < 2; ++i)
        {
            vSteps.push_back(
                []()
                {
                    cSaveRoom::Script("SaveNow();");
                    return true;
                });
            vSteps.push_back(Wait(1));
        }
        vSteps.push_back(
            [aAtLimit]()
            {
                gpBase->mpSaveHandler->SetMaxAutoSaves(2);
                aAtLimit();
                return true;
            });
        return vSteps;
    }

    // Down this frame, up a few frames later.
    std::vector<std::function<bool()>> Press(eKey aKey)
    {
        return {[aKey]()
                {
                    cSaveRoom::Key(aKey, true);
                    return true;
                },
                Wait(2),
                [aKey]()
                {
                    cSaveRoom::Key(aKey, false);
                    return true;
                },
                Wait(3)};
    }

    // Puts the item in front of the eyes and clicks it; done once it has left the map.
    std::vector<std::function<bool()>> PickUp(const std::string& asName)
    {
        return {[asName]()
                {
                    cItemRoom::PutInFront(asName);
                    return true;
                },
                Wait(3),
                []()
                {
                    cItemRoom::Click(true);
                    return true;
                },
                Wait(2),
                []()
                {
                    cItemRoom::Click(false);
                    return true;
                },
                [asName]() {
                    return cSaveRoom::Map()->GetEntityByName(asName, eKazEntityType_LastEnum, -1) ==
                           nullptr;
                }};
    }

    void Append(std::vector<std::function<bool()>>& avTo,
                const std::vector<std::function<bool()>>& avSteps)
    {
        avTo.insert(avTo.end(), avSteps.begin(), avSteps.end());
    }

    cKazProp_Lamp* Lamp()
    {
        return static_cast<cKazProp_Lamp*>(
            cSaveRoom::Map()->GetEntityByName("lamp_1", eKazEntityType_Prop, -1));
    }

    cVector3f PlayerPos()
    {
        return gpBase->mpPlayer->GetCharacterBody()->GetPosition();
    }

    std::string Message()
    {
        return cItemRoom::Message();
    }
} // namespace

TEST(SaveGame, QuickSaveKeyWritesTheGameAndQuickLoadBringsItBack)
{
    cSaveRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    ASSERT_TRUE(game.Saves().empty());

    const cVector3f vSavedPos(2.5f, 0, -3.0f);
    cVector3f vPosAtSave;
    float fYawAtSave = 0;
    std::string sSave;
    std::vector<std::function<bool()>> vSteps = {Wait(5)};
    Append(vSteps, PickUp("item_key"));
    vSteps.push_back(
        [&]()
        {
            cKazPlayer* pPlayer = gpBase->mpPlayer;
            pPlayer->SetHealth(42);
            pPlayer->SetSanity(33);
            pPlayer->AddCoins(5);
            iCharacterBody* pBody = pPlayer->GetCharacterBody();
            pBody->SetPosition(cVector3f(vSavedPos.x, pBody->GetPosition().y, vSavedPos.z), false);
            pPlayer->GetCamera()->SetYaw(0.75f);
            Lamp()->SetLit(true, false);
            cSaveRoom::Script("SetLocalVarInt(\"Counter\", 9);");
            gpBase->mpHintHandler->mlstHintsGiven = {"PickTinderbox", "QuestAdded"};
            gpBase->mpHintHandler->mlstHintsBlocked = {"Lantern"};
            cKazJournal* pJournal = gpBase->mpJournal;
            cKazNote* pNote = new cKazNote();
            pNote->msNameEntry = "Note_cellar_Name";
            pNote->msTextEntry = "Note_cellar_Text";
            pJournal->mvNotes.push_back(pNote);
            cKazDiaryContainer* pCont = pJournal->CreateDiaryContainer("keeper");
            pCont->mvDiaries.push_back(new cKazDiary());
            pCont->mvDiaries.back()->msTextEntry = "Diary_keeper_Text1";
            pJournal->CreateDiaryContainer("empty");
            pJournal->AddQuestNote("find_key", "FindKey");
            pJournal->DisableQuestNote("find_key");
            pJournal->mlLastReadTextType = 1;
            pJournal->mlLastReadTextCat = 0;
            pJournal->mlLastReadTextEntry = 0;
            return true;
        });
    vSteps.push_back(Wait(5));
    vSteps.push_back(
        [&]()
        {
            vPosAtSave = PlayerPos();
            fYawAtSave = gpBase->mpPlayer->GetCamera()->GetYaw();
            return true;
        });
    Append(vSteps, Press(eKey_F4));
    vSteps.push_back(
        [&]()
        {
            // Everything the save keeps is changed again before the load.
            EXPECT_EQ(game.Saves().size(), 1u);
            sSave = game.Saves().empty() ? "" : game.Saves()[0];
            cKazPlayer* pPlayer = gpBase->mpPlayer;
            pPlayer->SetHealth(5);
            pPlayer->SetSanity(90);
            pPlayer->AddCoins(100);
            pPlayer->GetCharacterBody()->SetPosition(cVector3f(8, PlayerPos().y, 8), false);
            pPlayer->GetCamera()->SetYaw(fYawAtSave + 1);
            Lamp()->SetLit(false, false);
            gpBase->mpInventory->RemoveItem("item_key");
            gpBase->mpHintHandler->mlstHintsGiven.clear();
            gpBase->mpHintHandler->mlstHintsBlocked = {"Other"};
            gpBase->mpJournal->Reset();
            cSaveRoom::Script("SetLocalVarInt(\"Counter\", 100); SetGlobalVarString(\"Seen\", "
                              "\"attic\"); RemoveTimer(\"SaveTimer\");");
            return true;
        });
    Append(vSteps, Press(eKey_F5));
    ASSERT_TRUE(RunSteps(game, vSteps)) << game.mGame.LogText();

    // AutoSave_<entry>_<date>_<counter>.sav; the map has no display name.
    ASSERT_FALSE(sSave.empty());
    EXPECT_EQ(sSave.rfind("AutoSave_NULL_", 0), 0u) << sSave;
    EXPECT_EQ(sSave.substr(sSave.size() - 6), "_0.sav") << sSave;
    const std::string sText = vyrtest::ReadFile(game.SaveFolder() + sSave);
    EXPECT_EQ(sText.rfind("<SaveGame>", 0), 0u) << sText.substr(0, 200);
    EXPECT_NE(sText.find("<class type=\"cKazSaveGame_SaveData\" name=\"\">"), std::string::npos);
    EXPECT_NE(sText.find("name=\"mpSavedMaps\""), std::string::npos);

    const std::string sLog = game.mGame.LogText();
    EXPECT_NE(sLog.find("LOADING SAVE GAME!"), std::string::npos) << sLog;
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    EXPECT_FLOAT_EQ(pPlayer->GetHealth(), 42);
    // Sanity moves on by itself in the few frames after the load.
    EXPECT_NEAR(pPlayer->GetSanity(), 33, 0.5f);
    EXPECT_NEAR(PlayerPos().x, vPosAtSave.x, 0.05f);
    EXPECT_NEAR(PlayerPos().z, vPosAtSave.z, 0.05f);
    EXPECT_NEAR(pPlayer->GetCamera()->GetYaw(), fYawAtSave, 0.01f);

    // The same map was kept and its entities made again from the save: the key stays taken.
    ASSERT_TRUE(game.AtMap("save_a"));
    EXPECT_EQ(game.Map()->GetEntityByName("item_key", eKazEntityType_LastEnum, -1), nullptr);
    EXPECT_NE(game.Map()->GetEntityByName("item_coins", eKazEntityType_LastEnum, -1), nullptr);
    ASSERT_NE(Lamp(), nullptr);
    EXPECT_TRUE(Lamp()->IsLit());
    ASSERT_NE(gpBase->mpInventory->GetItem("item_key"), nullptr);
    EXPECT_EQ(gpBase->mpInventory->GetItems().size(), 1u);

    EXPECT_EQ(game.Map()->GetVar("Counter")->msVal, "9");
    EXPECT_EQ(gpBase->mpGlobalDataHandler->GetVar("Seen")->msVal, "cellar");
    EXPECT_EQ(gpBase->mpHintHandler->mlstHintsGiven,
              (std::set<tString>{"PickTinderbox", "QuestAdded"}));
    EXPECT_EQ(gpBase->mpHintHandler->mlstHintsBlocked, (std::set<tString>{"Lantern"}));
    cKazJournal* pJournal = gpBase->mpJournal;
    ASSERT_EQ(pJournal->mvNotes.size(), 1u);
    EXPECT_EQ(pJournal->mvNotes[0]->msTextEntry, "Note_cellar_Text");
    ASSERT_EQ(pJournal->mvDiaryConts.size(), 2u);
    ASSERT_EQ(pJournal->mvDiaryConts[0]->mvDiaries.size(), 1u);
    EXPECT_EQ(pJournal->mvDiaryConts[0]->mvDiaries[0]->msTextEntry, "Diary_keeper_Text1");
    EXPECT_TRUE(pJournal->mvDiaryConts[1]->mvDiaries.empty());
    ASSERT_EQ(pJournal->mvQuestNotes.size(), 1u);
    EXPECT_FALSE(pJournal->mvQuestNotes[0]->mbActive);
    EXPECT_EQ(pJournal->mlLastReadTextType, 1);
    EXPECT_EQ(pJournal->mlLastReadTextCat, 0);
    cKazEventTimer* pTimer = game.Map()->GetTimer("SaveTimer");
    ASSERT_NE(pTimer, nullptr);
    EXPECT_EQ(pTimer->msFunction, "OnSaveTimer");
    EXPECT_GT(pTimer->mfCount, 50.0f);
    EXPECT_LT(pTimer->mfCount, 60.0f);
    ASSERT_EQ(game.Map()->GetUseItemCallbackList().size(), 1u);
    EXPECT_EQ(game.Map()->GetUseItemCallbackList().front()->msFunction, "OnUseKey");
    // Loading runs none of the map's start functions.
    EXPECT_EQ(Count(sLog, "save_a: OnStart"), 1u);
}

TEST(SaveGame, MapsLeftEarlierComeBackAsTheSaveKeptThem)
{
    cSaveRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    auto ChangeTo = [](const char* asMap, const char* asStart)
    {
        return std::vector<std::function<bool()>>{
            [asMap, asStart]()
            {
                cSaveRoom::Script(std::string("ChangeMap(\"") + asMap + "\", \"" + asStart +
                                  "\", \"\", \"\");");
                return true;
            },
            [asMap]() { return cSaveRoom::AtMap(cKazMapHandler::FileToMapName(asMap)); }};
    };

    size_t lSaves = 0;
    bool bKeyBackAfterClear = false;
    std::string sMarkerAfterClear;
    std::vector<std::function<bool()>> vSteps = {Wait(5)};
    Append(vSteps, PickUp("item_key"));
    vSteps.push_back(
        []()
        {
            cSaveRoom::Script("SetLocalVarInt(\"Marker\", 5);");
            return true;
        });
    Append(vSteps, ChangeTo("save_b.map", "PlayerStart_SaveB"));
    vSteps.push_back(
        [&]()
        {
            cSaveRoom::Script("SaveNow();");
            lSaves = game.Saves().size();
            // Forgotten in the running game only: the save still holds save_a as it was left.
            cSaveRoom::Script("ForgetMaps();");
            return true;
        });
    Append(vSteps, ChangeTo("save_a.map", "PlayerStart_SaveA"));
    vSteps.push_back(
        [&]()
        {
            bKeyBackAfterClear =
                game.Map()->GetEntityByName("item_key", eKazEntityType_LastEnum, -1) != nullptr;
            sMarkerAfterClear = game.Map()->GetVar("Marker")->msVal;
            return true;
        });
    // The newest save was made in save_b: the load changes maps.
    Append(vSteps, Press(eKey_F5));
    vSteps.push_back([]() { return cSaveRoom::AtMap("save_b"); });
    Append(vSteps, ChangeTo("save_a.map", "PlayerStart_SaveA"));
    ASSERT_TRUE(RunSteps(game, vSteps)) << game.mGame.LogText();

    EXPECT_EQ(lSaves, 1u);
    const std::string sLog = game.mGame.LogText();
    // The load that changed maps put the player where the save says, from no start node by
    // name: nothing of it is an error.
    EXPECT_EQ(sLog.find("ERROR"), std::string::npos) << sLog;
    // After ClearSavedMaps save_a loaded from its file: the key lay there again, the marker
    // was gone and its OnStart ran before its OnEnter.
    EXPECT_TRUE(bKeyBackAfterClear);
    EXPECT_EQ(sMarkerAfterClear, "");
    EXPECT_EQ(Count(sLog, "save_a: OnStart"), 2u) << sLog;
    const size_t lSecondStart = sLog.find("save_a: OnStart", sLog.find("save_a: OnStart") + 1);
    EXPECT_LT(lSecondStart, sLog.find("save_a: OnEnter", lSecondStart));
    // From the save's snapshot of save_a as first left, and no further OnStart: the key taken
    // then stays gone from the map and is in the restored inventory.
    EXPECT_EQ(game.Map()->GetVar("Marker")->msVal, "5");
    EXPECT_EQ(game.Map()->GetEntityByName("item_key", eKazEntityType_LastEnum, -1), nullptr);
    EXPECT_NE(game.Map()->GetEntityByName("item_coins", eKazEntityType_LastEnum, -1), nullptr);
    EXPECT_NE(gpBase->mpInventory->GetItem("item_key"), nullptr);
    // The snapshot's one visit, and this one.
    EXPECT_EQ(game.Map()->GetVar("Visits")->msVal, "2");
}

namespace
{
    struct cHostileSave
    {
        const char* msName;
        // Makes the hostile text from a good save; false when the good save lacks the part.
        std::function<bool(std::string&)> mMake;
        bool mbLoads;
        // A line the log must hold.
        const char* msLogLine;
    };
} // namespace

TEST(SaveGame, HostileSavesAreRefusedBeforeTheRunningGameIsTouched)
{
    cSaveRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    const std::string sEvil = "&quot;);Print(&quot;pwned&quot;);//";
    const std::vector<cHostileSave> vCases = {
        {"a pointer to a class that is no entity record",
         [](std::string& s) {
             return Replace(s, "<class_ptr type=\"cKazProp_",
                            "<class_ptr type=\"cKazSavedMap\" was=\"");
         },
         false, "class 'cKazSavedMap' is not one"},
        {"a map folder outside the game's",
         [](std::string& s)
         {
             return SetVal(s, "msMapFolder", "/tmp/") &&
                    SetVal(s, "msFileName", "/tmp/save_a.map", "name=\"mMap\"");
         },
         false, "map folder '/tmp/' is not a map folder of the game"},
        {"a map file climbing out of the folder",
         [](std::string& s)
         { return SetVal(s, "msFileName", "test/game/save/../../../save_a.map", "name=\"mMap\""); },
         false, "is not a map inside 'test/game/save/'"},
        {"a map file the game does not have",
         [](std::string& s)
         { return SetVal(s, "msFileName", "test/game/save/nowhere.map", "name=\"mMap\""); },
         false, "is not among the game's files"},
        {"a timer callback holding script code",
         [&](std::string& s) { return SetVal(s, "msFunction", "OnSaveTimer(" + sEvil); }, false,
         "is not a script function name"},
        {"an entity name holding script code",
         [&](std::string& s)
         { return Replace(s, "val=\"lamp_1\"", "val=\"lamp_1" + sEvil + "\""); },
         false, "is not an entity name"},
        {"an entity file outside the game's folders",
         [](std::string& s) { return SetVal(s, "msFileName", "../../../x.ent", "cKazProp_"); },
         false, "is not a file inside the game's folders"},
        {"a truncated file",
         [](std::string& s)
         {
             s.resize(s.size() / 2);
             return true;
         },
         false, "cannot be read or holds parts that cannot be used"},
        // Loadable: the name is cleaned before it names a save file.
        {"a display name that climbs folders",
         [](std::string& s)
         { return SetVal(s, "msDisplayNameEntry", "../../../evil_x", "name=\"mMap\""); },
         true, "END LOAD"},
        // Loadable: short lists and records are used as far as they go.
        {"short record lists",
         [](std::string& s)
         {
             const std::string sLights = "name=\"mlstLights\" class_type=\"cEngineLight_SaveData\"";
             return Replace(s, sLights + " />",
                            sLights +
                                "><class type=\"cEngineLight_SaveData\" name=\"\"><var type=\"2\" "
                                "name=\"mlID\" val=\"987654\" /></class></container>") &&
                    Replace(s, "<container type=\"100\" name=\"mvConnections\"",
                            "<container type=\"100\" name=\"gone\"");
         },
         true, "Could not find saved light"},
        {"no collection of left maps",
         [](std::string& s) { return Replace(s, "name=\"mpSavedMaps\"", "name=\"mpGone\""); }, true,
         "END LOAD"},
    };

    std::string sGood;
    std::vector<std::string> vFailures;
    std::vector<std::function<bool()>> vSteps = {Wait(5), [&]()
                                                 {
                                                     cSaveRoom::Script("SaveNow();");
                                                     return true;
                                                 }};
    for (const cHostileSave& c : vCases)
    {
        vSteps.push_back(
            [&]()
            {
                if (sGood.empty())
                    sGood = vyrtest::ReadFile(game.SaveFolder() + game.Saves().at(0));
                std::string sText = sGood;
                if (!c.mMake(sText))
                {
                    vFailures.push_back(std::string(c.msName) + ": the good save lacks the part");
                    return true;
                }
                const std::string sPath = game.SaveFolder() + "hostile.sav";
                vyrtest::WriteFile(sPath, sText);
                gpBase->mpPlayer->SetHealth(77);
                cKazMap* pMapBefore = game.Map();
                game.NewLog();
                gpBase->mpMessageHandler->Reset();
                const bool bLoaded =
                    gpBase->mpSaveHandler->LoadGameFromFile(cString::To16Char(sPath));
                const std::string sLog = game.NewLog();
                if (bLoaded != c.mbLoads)
                    vFailures.push_back(std::string(c.msName) + ": loaded " +
                                        (bLoaded ? "true" : "false") + "\n" + sLog);
                if (sLog.find(c.msLogLine) == std::string::npos)
                    vFailures.push_back(std::string(c.msName) + ": no '" + c.msLogLine + "' in\n" +
                                        sLog);
                if (sLog.find("pwned") != std::string::npos &&
                    sLog.find("Print(") == std::string::npos)
                    vFailures.push_back(std::string(c.msName) + ": ran script code");
                if (!c.mbLoads)
                {
                    if (gpBase->mpPlayer->GetHealth() != 77 || game.Map() != pMapBefore)
                        vFailures.push_back(std::string(c.msName) + ": the game was touched");
                    if (Message().find("could not be loaded") == std::string::npos)
                        vFailures.push_back(std::string(c.msName) + ": the player was not told, '" +
                                            Message() + "'");
                }
                cPlatform::RemoveFile(cString::To16Char(sPath));
                return true;
            });
        vSteps.push_back(Wait(2));
    }
    // After the loadable hostile saves: a save names itself inside the folder, and the left
    // maps' collection is there for a map change.
    vSteps.push_back(
        [&]()
        {
            gpBase->mpMapHandler->GetCurrentMap()->msDisplayNameEntry = "../../../evil_x";
            EXPECT_TRUE(gpBase->mpSaveHandler->WriteAutoSave());
            EXPECT_NE(gpBase->mpMapHandler->GetSavedMapCollection(), nullptr);
            cSaveRoom::Script("ChangeMap(\"save_b.map\", \"PlayerStart_SaveB\", \"\", \"\");");
            return true;
        });
    vSteps.push_back([]() { return cSaveRoom::AtMap("save_b"); });
    ASSERT_TRUE(RunSteps(game, vSteps)) << game.mGame.LogText();

    for (const std::string& sFailure : vFailures)
        ADD_FAILURE() << sFailure;
    const std::vector<std::string> vSaves = game.Saves();
    ASSERT_EQ(vSaves.size(), 2u);
    EXPECT_EQ(vSaves[1].rfind("AutoSave_evilx_", 0), 0u) << vSaves[1];
    EXPECT_FALSE(vyrtest::FileExists(game.mGame.Home() + "/evil_x"));
    EXPECT_EQ(game.mGame.LogText().find("pwned\n"), std::string::npos);
}

namespace
{
    // A folder the game cannot write to, for the length of one call: as root the permission
    // bits do not stop writes, so the effective user is changed for that call.
    class cUnwritable
    {
    public:
        explicit cUnwritable(const std::string& asFolder) : msFolder(asFolder)
        {
            chmod(msFolder.c_str(), 0555);
            if (geteuid() == 0)
                mbSwitched = seteuid(65534) == 0;
        }
        ~cUnwritable()
        {
            if (mbSwitched)
                (void)seteuid(0);
            chmod(msFolder.c_str(), 0755);
        }

    private:
        std::string msFolder;
        bool mbSwitched = false;
    };

    // A full disk, for the length of one call: files may not grow past a little more than
    // the log already is.
    class cDiskFull
    {
    public:
        explicit cDiskFull(size_t alLogSize)
        {
            getrlimit(RLIMIT_FSIZE, &mOld);
            mOldHandler = signal(SIGXFSZ, SIG_IGN);
            rlimit limit = mOld;
            limit.rlim_cur = alLogSize + 4096;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        ~cDiskFull()
        {
            setrlimit(RLIMIT_FSIZE, &mOld);
            signal(SIGXFSZ, mOldHandler);
        }

    private:
        rlimit mOld;
        void (*mOldHandler)(int);
    };
} // namespace

TEST(SaveGame, SavesThatCannotBeWrittenLoseNoOldSaveAndSaySo)
{
    cSaveRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();

    struct cCase
    {
        const char* msName;
        std::function<bool()> mSave;
        bool mbWritten;
        const char* msLogLine;
    };
    const std::vector<cCase> vCases = {
        {"a folder that cannot be written",
         []()
         {
             cUnwritable guard(cSaveRoom::SaveFolder());
             return gpBase->mpSaveHandler->WriteAutoSave();
         },
         false, "Could not save the game to '"},
        {"a full disk",
         [&]()
         {
             cDiskFull guard(game.mGame.LogText().size());
             return gpBase->mpSaveHandler->WriteAutoSave();
         },
         false, "Could not save the game to '"},
        {"no profile",
         []()
         {
             const tWString sProfile = gpBase->mpSettings->msProfileName;
             gpBase->mpSettings->SetProfile(L"");
             const bool bSaved = gpBase->mpSaveHandler->WriteAutoSave();
             EXPECT_FALSE(gpBase->mpSaveHandler->SaveFileExists());
             EXPECT_FALSE(gpBase->mpSaveHandler->AutoLoad(false));
             gpBase->mpSettings->SetProfile(sProfile);
             return bSaved;
         },
         false, "no profile is set"},
        // With room to write, the new save is there and the oldest one beyond the limit goes.
        {"a folder that can be written", []() { return gpBase->mpSaveHandler->WriteAutoSave(); },
         true, "END SAVE"},
    };

    std::vector<std::string> vFailures;
    std::map<std::string, std::string> mapOld;
    std::vector<std::function<bool()>> vSteps = FillSaveFolder(
        [&]()
        {
            for (const std::string& sName : game.Saves())
                mapOld[sName] = vyrtest::ReadFile(game.SaveFolder() + sName);
        });
    for (const cCase& c : vCases)
    {
        vSteps.push_back(
            [&]()
            {
                game.NewLog();
                gpBase->mpMessageHandler->Reset();
                const std::vector<std::string> vBefore = game.Saves();
                const bool bSaved = c.mSave();
                const std::string sLog = game.NewLog();
                const std::vector<std::string> vAfter = game.Saves();
                if (bSaved != c.mbWritten)
                    vFailures.push_back(std::string(c.msName) + ": saved " +
                                        (bSaved ? "true" : "false"));
                if (sLog.find(c.msLogLine) == std::string::npos)
                    vFailures.push_back(std::string(c.msName) + ": no '" + c.msLogLine + "' in\n" +
                                        sLog);
                if (!c.mbWritten)
                {
                    if (vAfter != vBefore)
                        vFailures.push_back(std::string(c.msName) + ": the saves changed");
                    for (const auto& old : mapOld)
                        if (vyrtest::ReadFile(game.SaveFolder() + old.first) != old.second)
                            vFailures.push_back(std::string(c.msName) + ": " + old.first +
                                                " changed");
                    if (Message().find("could not be saved") == std::string::npos)
                        vFailures.push_back(std::string(c.msName) + ": the player was not told");
                }
                else if (vAfter.size() != 2u || vAfter[0] == vBefore[0])
                {
                    vFailures.push_back(std::string(c.msName) + ": the oldest save did not go");
                }
                return true;
            });
        vSteps.push_back(Wait(1));
    }
    ASSERT_TRUE(RunSteps(game, vSteps)) << game.mGame.LogText();
    for (const std::string& sFailure : vFailures)
        ADD_FAILURE() << sFailure;
    // Nothing was written outside the save folder, the working folder included.
    tWStringList lstStray;
    cPlatform::FindFilesInDir(lstStray, cString::To16Char(game.mGame.Dir() + "/"), L"*.sav");
    EXPECT_TRUE(lstStray.empty());
}

// The quick-save key with the folder full: the save folder's own record of what happened, in
// order, shows the new save renamed into place before the oldest save is deleted.
TEST(SaveGame, OldSavesStayUntilTheNewSaveIsOnDisk)
{
    cSaveRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();

    std::vector<std::string> vBefore;
    int lWatch = -1;
    std::vector<std::function<bool()>> vSteps = FillSaveFolder(
        [&]()
        {
            vBefore = game.Saves();
            lWatch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            if (lWatch >= 0)
                inotify_add_watch(lWatch, game.SaveFolder().c_str(),
                                  IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE);
        });
    Append(vSteps, Press(eKey_F4));
    ASSERT_TRUE(RunSteps(game, vSteps)) << game.mGame.LogText();
    ASSERT_GE(lWatch, 0);
    ASSERT_EQ(vBefore.size(), 2u);

    // "+name" for a file that came into place, "-name" for one deleted, in the order they did.
    std::vector<std::string> vEvents;
    alignas(inotify_event) char vBuffer[16384];
    for (;;)
    {
        const ssize_t lRead = read(lWatch, vBuffer, sizeof(vBuffer));
        if (lRead <= 0)
            break;
        for (ssize_t lPos = 0; lPos < lRead;)
        {
            const inotify_event* pEvent = reinterpret_cast<const inotify_event*>(vBuffer + lPos);
            if (pEvent->len > 0)
                vEvents.push_back(std::string(pEvent->mask & IN_DELETE ? "-" : "+") + pEvent->name);
            lPos += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
        }
    }
    close(lWatch);

    const std::vector<std::string> vAfter = game.Saves();
    ASSERT_EQ(vAfter.size(), 2u);
    EXPECT_EQ(vAfter[0], vBefore[1]);
    const std::string sNew = vAfter[1];
    EXPECT_EQ(std::count(vBefore.begin(), vBefore.end(), sNew), 0);

    std::string sOrder;
    for (const std::string& sEvent : vEvents)
        sOrder += sEvent + "\n";
    const auto itNew = std::find(vEvents.begin(), vEvents.end(), "+" + sNew);
    const auto itGone = std::find(vEvents.begin(), vEvents.end(), "-" + vBefore[0]);
    ASSERT_NE(itNew, vEvents.end()) << sOrder;
    ASSERT_NE(itGone, vEvents.end()) << sOrder;
    EXPECT_LT(itNew - vEvents.begin(), itGone - vEvents.begin()) << sOrder;
    // Nothing of the game's saves is deleted before the new one is there.
    for (auto it = vEvents.begin(); it != itNew; ++it)
        EXPECT_NE(it->rfind("-AutoSave", 0), 0u) << sOrder;
}

// A save stopped while it was written leaves its temporary file beside the saves. The next
// start, once the profile is current, and the next save remove such files of the game's own
// save names; whole saves, files that only look alike and a temporary file that another
// running game is still writing stay.
TEST(SaveGame, WhatStoppedSavesLeftGoesAtTheNextStartAndSave)
{
    cSaveRoom game;
    const std::string sFolder = game.mGame.UserFolder() + "Player/";
    std::filesystem::create_directories(sFolder);
    const std::string sSave = "AutoSave_NULL_2020_1_1_9_0_0_0.sav";
    const struct
    {
        std::string msName;
        bool mbLeftByAStoppedSave;
    } vPlanted[] = {
        {sSave, false},
        {sSave + ".tmp-a1B2c3", true},
        {"AutoSave_NULL_2020_1_1_9_0_1_0.sav.tmp-ZZ9zz9", true},
        {sSave + ".tmp-a1B2c", false},
        {sSave + ".tmp-a1B2c3.bak", false},
        {sSave + ".tmp-a1_2c3", false},
        {"notes.sav.tmp-a1B2c3", false},
        {"AutoSave_Cellar_01_2020_1_1_9_0_0_0.sav.tmp-a1B2c3", false},
    };
    for (const auto& file : vPlanted)
    {
        ASSERT_TRUE(vyrtest::WriteFile(sFolder + file.msName, "part of a save"));
        vyrtest::SetFileTime(sFolder + file.msName, 1000000000);
    }
    // Another game writing its save into the same folder.
    cSafeFileWriter other(cString::To16Char(sFolder + "AutoSave_NULL_2020_1_1_9_0_2_0.sav"));
    ASSERT_NE(other.Open(), nullptr);
    std::string sOthers;
    for (const auto& entry : std::filesystem::directory_iterator(sFolder))
        if (entry.path().filename().string().find("9_0_2_0.sav.tmp-") != std::string::npos)
            sOthers = entry.path().string();
    ASSERT_FALSE(sOthers.empty());
    vyrtest::SetFileTime(sOthers, 1000000000);

    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    ASSERT_EQ(game.SaveFolder(), sFolder);
    for (const auto& file : vPlanted)
        EXPECT_EQ(std::filesystem::exists(sFolder + file.msName), !file.mbLeftByAStoppedSave)
            << file.msName;
    EXPECT_TRUE(std::filesystem::exists(sOthers)) << "the other game's save being written";
    EXPECT_NE(game.mGame.LogText().find("Removed '" + sSave + ".tmp-a1B2c3'"), std::string::npos);

    // Left by a save stopped in this run: the quick save removes it.
    const std::string sLater = "AutoSave_NULL_2020_1_1_9_0_3_0.sav.tmp-Q1w2E3";
    ASSERT_TRUE(vyrtest::WriteFile(sFolder + sLater, "part of a save"));
    vyrtest::SetFileTime(sFolder + sLater, 1000000000);
    const std::vector<std::string> vSavesBefore = game.Saves();
    std::vector<std::function<bool()>> vSteps = {Wait(5)};
    Append(vSteps, Press(eKey_F4));
    ASSERT_TRUE(RunSteps(game, vSteps)) << game.mGame.LogText();
    EXPECT_FALSE(std::filesystem::exists(sFolder + sLater));
    EXPECT_EQ(game.Saves().size(), vSavesBefore.size() + 1) << "the quick save is written";
    EXPECT_TRUE(std::filesystem::exists(sFolder + sSave));
    EXPECT_TRUE(std::filesystem::exists(sOthers));
    EXPECT_TRUE(other.Commit()) << "the other game's save is still its own to finish";
}
