// The inventory's script side in the fixture map: the journal, quest, hint, message and
// inventory functions run from the map's script with good and bad names, and a combination of
// two items runs its callback in the map folder's inventory script.
#include <gtest/gtest.h>

#include "ItemRoom.h"
#include "hud/HintHandler.h"
#include "inventory/Journal.h"

using namespace vyr;
using vyrtest::cItemRoom;

TEST(InventoryScript, TheFunctionsWorkFromAMapScriptAndBadNamesAreLogged)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazMap* pMap = cItemRoom::Map();
    const size_t lLogStart = game.mGame.LogText().size();
    pMap->RunScript("UseInventoryFunctions()");
    const std::string sLog = game.mGame.LogText().substr(lLogStart);
    ASSERT_NE(sLog.find("items_a: functions done"), std::string::npos) << sLog;

    cKazJournal* pJournal = gpBase->mpJournal;
    ASSERT_EQ(pJournal->mvNotes.size(), 1u);
    EXPECT_EQ(pJournal->mvNotes[0]->msTextEntry, "Note_script_note_Text");
    ASSERT_EQ(pJournal->mvDiaryConts.size(), 1u);
    EXPECT_EQ(pJournal->mvDiaryConts[0]->mvDiaries[0]->msNameEntry, "Diary_script_diary_Name1");

    // The quest: added once (one log line), completed once, and one never added completed at
    // once.
    EXPECT_NE(sLog.find("items_a: quest open"), std::string::npos);
    EXPECT_NE(sLog.find("items_a: quests completed"), std::string::npos);
    EXPECT_NE(sLog.find("items_a: no missing quest"), std::string::npos);
    ASSERT_EQ(pJournal->mvQuestNotes.size(), 2u);
    EXPECT_EQ(pJournal->mvQuestNotes[0]->msNameEntry, "Quest_FindKey_Name");
    EXPECT_EQ(pMap->mlNumberOfQuests, 3);

    // Given items: by type name in any case, from an item file, not from another file.
    cKazInventory* pInventory = gpBase->mpInventory;
    EXPECT_NE(sLog.find("items_a: given items held"), std::string::npos) << sLog;
    cKazInventory_Item* pPotion = pInventory->GetItem("script_potion");
    ASSERT_NE(pPotion, nullptr);
    EXPECT_EQ(pPotion->mType, eKazItemType_Health);
    EXPECT_FLOAT_EQ(pPotion->mfAmount, 30);
    cKazInventory_Item* pOil = pInventory->GetItem("file_oil");
    ASSERT_NE(pOil, nullptr);
    EXPECT_EQ(pOil->mType, eKazItemType_LampOil);
    EXPECT_FLOAT_EQ(pOil->mfAmount, 25);
    // The made entities are gone again.
    EXPECT_TRUE(cItemRoom::Prop("file_oil") == nullptr ||
                cItemRoom::Prop("file_oil")->GetDestroyQueued());
    EXPECT_TRUE(cItemRoom::Prop("file_barrel") == nullptr ||
                cItemRoom::Prop("file_barrel")->GetDestroyQueued());
    // An unknown type gives a puzzle item, removed again by name.
    EXPECT_EQ(pInventory->GetItem("script_bogus"), nullptr);
    EXPECT_EQ(pInventory->GetItem("script_noimage"), nullptr);

    // Bad names and missing things: a line each, nothing registered.
    for (const char* sLine :
         {"Item type 'Bogus' does not exist!",
          "Could not create image 'no_such_image.tga'! Not adding item 'script_noimage'!",
          "Item 'nothing_held' could not be found when trying to remove it!",
          "AddCombineCallback: 'Bad(); Evil' is not a script function name",
          "Inventory combination callback 'temp_combo' could not be found!",
          "AddUseItemCallback: 'x\"); Evil(\"' is not a script function name",
          "Could not find use item callback 'no_use_callback'!"})
        EXPECT_NE(sLog.find(sLine), std::string::npos) << sLine << "\n" << sLog;
    EXPECT_EQ(vyrtest::CountOf(sLog, "Inventory combination callback 'temp_combo'"), 1);
    for (const cKazCombineItemsCallback* pCallback : pInventory->GetCombineCallbacks())
        EXPECT_NE(pCallback->msName, "bad_combo");
    EXPECT_NE(pMap->GetUseItemCallback("item_puzzle", "barrel_1"), nullptr);
    for (const cKazUseItemCallback* pCallback : pMap->GetUseItemCallbackList())
        EXPECT_NE(pCallback->msName, "bad_use");
    game.mGame.Shutdown();
}

TEST(InventoryScript, CombiningTwoItemsRunsTheCallbackInTheInventoryScriptOnce)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazInventory* pInventory = gpBase->mpInventory;
    ASSERT_NE(pInventory->GetScript(), nullptr) << game.mGame.LogText();
    EXPECT_NE(game.mGame.LogText().find("inventory: OnGameStart"), std::string::npos);

    cKazInventory_Item* pKey = pInventory->AddItem("item_puzzle", eKazItemType_Puzzle, "key",
                                                   "fixture_item.tga", 1, "", "");
    cKazInventory_Item* pKnife = pInventory->AddItem("item_hand", eKazItemType_HandObject,
                                                     "hand_knife", "fixture_item.tga", 1, "", "");
    ASSERT_NE(pKey, nullptr);
    ASSERT_NE(pKnife, nullptr);
    // Dropped either way round, the stored order is passed; it destroys itself after one use.
    EXPECT_TRUE(pInventory->CombineItems(pKnife, pKey, 0));
    EXPECT_FALSE(pInventory->CombineItems(pKey, pKnife, 0));
    const std::string sLog = game.mGame.LogText();
    EXPECT_EQ(vyrtest::CountOf(sLog, "inventory: combined item_puzzle item_hand"), 1) << sLog;

    // Lantern and oil pour the oil, in either order, with no callback.
    pInventory->AddItem("lantern", eKazItemType_Lantern, "lantern", "fixture_item.tga", 1, "", "");
    cKazInventory_Item* pOil =
        pInventory->AddItem("oil", eKazItemType_LampOil, "oil", "fixture_item.tga", 30, "", "");
    pInventory->AddItem("oil", eKazItemType_LampOil, "oil", "fixture_item.tga", 30, "", "");
    gpBase->mpPlayer->SetLampOil(50);
    EXPECT_TRUE(pInventory->CombineItems(pOil, pInventory->GetItem("lantern"), 3));
    EXPECT_FLOAT_EQ(gpBase->mpPlayer->GetLampOil(), 80);
    EXPECT_EQ(pOil->mlCount, 1);
    game.mGame.Shutdown();
}
