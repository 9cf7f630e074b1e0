// The completion a map can give and what the player has of it, as the save keeps them: the
// total counted when a map is first entered (quests, puzzle items, notes, diaries, chests and
// flashback areas, each at its configured worth, other entities at nothing) and the current
// amount raised by picking items up with the real mouse button.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PlayerTestWorld.h"
#include "SaveRoom.h"
#include "inventory/Inventory.h"
#include "map/Map.h"
#include "save/SaveHandler.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cItemRoom;
using vyrtest::cSaveRoom;

namespace
{
    // One decimal digit per kind, so a total tells which kinds were counted and how often.
    void SetCompletionValues(cGameHarness& aGame)
    {
        const char* vKeys[][2] = {
            {"ItemCompletionValue", "1"},          {"NoteCompletionValue", "10"},
            {"DiaryCompletionValue", "100"},       {"ChestCompletionValue", "1000"},
            {"FlashbackCompletionValue", "10000"}, {"QuestCompletionValue", "100000"},
        };
        for (const auto& key : vKeys)
            aGame.SetConfigKey("config/game.cfg", "Quest", key[0], key[1]);
    }

    // The value of the first var of that name in the save; -1 without one.
    int SavedValue(const std::string& asField)
    {
        const std::vector<std::string> vSaves = cSaveRoom::Saves();
        if (vSaves.empty())
            return -1;
        const std::string sText = vyrtest::ReadFile(cSaveRoom::SaveFolder() + vSaves[0]);
        const std::string sKey = "name=\"" + asField + "\" val=\"";
        const size_t lPos = sText.find(sKey);
        if (lPos == std::string::npos)
            return -1;
        return std::stoi(sText.substr(lPos + sKey.size()));
    }

    // The only save of the folder afterwards, so SavedValue reads this one.
    bool WriteSave()
    {
        for (const std::string& sSave : cSaveRoom::Saves())
            std::remove((cSaveRoom::SaveFolder() + sSave).c_str());
        return gpBase->mpSaveHandler->WriteAutoSave();
    }

    struct cMapCase
    {
        const char* msFile;
        const char* msFolder;
        const char* msStart;
        // Worth of the map's entities, by the digits of SetCompletionValues.
        int mlTotal;
    };
} // namespace

TEST(Completion, TheTotalCountsEachRewardedEntityOfTheMapAtItsWorth)
{
    const std::vector<cMapCase> vCases = {
        // A puzzle item, a note and two diaries among coins, potions, oil, tinderboxes, a
        // lantern, a hand object, a lamp, a photocell and a barrel.
        {"items_a.map", "test/game/items/", "PlayerStart_Items", 211},
        // Two chests among doors, levers, buttons, a wheel and a lamp.
        {"switch_room.map", "test/game/switches/", "PlayerStart_Switches", 2000},
        // A flashback area among every other kind of area.
        {"areas.map", "test/game/areas/", "PlayerStart_Areas", 10000},
    };
    for (const cMapCase& c : vCases)
    {
        cGameHarness game;
        SetCompletionValues(game);
        ASSERT_TRUE(game.BootAtMap(c.msFolder, c.msFile, c.msStart)) << c.msFile << game.LogText();
        bool bSaved = false;
        game.Run(10,
                 [&](int alFrame)
                 {
                     if (alFrame == 5)
                         bSaved = WriteSave();
                     return true;
                 });
        EXPECT_TRUE(bSaved) << c.msFile;
        EXPECT_EQ(SavedValue("mlTotalCompletionAmount"), c.mlTotal) << c.msFile;
        EXPECT_EQ(SavedValue("mlCurrentCompletionAmount"), 0) << c.msFile;
        game.Shutdown();
    }
}

TEST(Completion, PickingItemsUpRaisesTheCompletedShareTheSaveKeeps)
{
    cItemRoom game;
    SetCompletionValues(game.mGame);
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();

    // Each pick-up and, after it, the saved current and total amounts.
    struct cPick
    {
        const char* msEntity;
        int mlCurrent;
    };
    const std::vector<cPick> vPicks = {
        {"item_puzzle", 1},
        {"item_coins", 1},
        {"item_note", 11},
        {"item_diary", 111},
    };
    std::vector<int> vCurrent(vPicks.size(), -1), vTotal(vPicks.size(), -1);
    int lTotalAfterQuests = -1;
    const int kFrames = 12;
    game.mGame.Run(20 + static_cast<int>(vPicks.size()) * kFrames + 10,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                           vyrtest::StartPlayerInput();
                       if (alFrame < 20)
                           return true;
                       const size_t i = static_cast<size_t>((alFrame - 20) / kFrames);
                       const int lStep = (alFrame - 20) % kFrames;
                       if (i >= vPicks.size())
                       {
                           if (lStep == 2)
                           {
                               // A second count adds to the first: the three quests and what is
                               // left lying, the second diary.
                               cItemRoom::Map()->RunScript("SetNumberOfQuestsInMap(3)");
                               cItemRoom::Map()->CalculateTotalCompletionAmount();
                               if (WriteSave())
                                   lTotalAfterQuests = SavedValue("mlTotalCompletionAmount");
                           }
                           return true;
                       }
                       if (lStep == 0)
                           cItemRoom::PutInFront(vPicks[i].msEntity);
                       else if (lStep == 4)
                           cItemRoom::Click(true);
                       else if (lStep == 6)
                           cItemRoom::Click(false);
                       else if (lStep == 10)
                       {
                           cItemRoom::PutAway(vPicks[i].msEntity);
                           if (WriteSave())
                           {
                               vCurrent[i] = SavedValue("mlCurrentCompletionAmount");
                               vTotal[i] = SavedValue("mlTotalCompletionAmount");
                           }
                       }
                       return true;
                   });

    for (size_t i = 0; i < vPicks.size(); ++i)
    {
        EXPECT_EQ(vCurrent[i], vPicks[i].mlCurrent) << vPicks[i].msEntity;
        EXPECT_EQ(vTotal[i], 211) << vPicks[i].msEntity;
    }
    EXPECT_EQ(lTotalAfterQuests, 211 + 3 * 100000 + 100);
    game.mGame.Shutdown();
}
