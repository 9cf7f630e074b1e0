// Items lying in the fixture map picked up with the real mouse button: one of each type, with
// what each type does on pick-up, the stacking of a sort, the callback, the sound and message,
// a diary callback name from the map that is not a plain name, and the outline of the item in
// reach.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ItemRoom.h"
#include "PlayerTestWorld.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "hud/EffectRenderer.h"
#include "inventory/Journal.h"
#include "specialprops/Prop_Item.h"

using namespace vyr;
using vyrtest::cItemRoom;

namespace
{
    cKazInventory* Inventory()
    {
        return gpBase->mpInventory;
    }

    int CountOfSort(const char* asSubType)
    {
        cKazInventory_Item* pItem = Inventory()->GetItemFromSubType(asSubType);
        return pItem ? pItem->mlCount : 0;
    }

    struct cPickCase
    {
        const char* msEntity;
        // Whether the type shows "Picked up <name>".
        bool mbMessage;
        // What the pick-up left behind, read right after it.
        std::function<void(const std::string&)> mCheck;
    };
} // namespace

TEST(ItemPickUp, OneOfEachTypeIsTakenAsItsTypeSays)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    const int lCoins = pPlayer->GetCoins();
    const int lTinder = pPlayer->GetTinderboxes();

    const std::vector<cPickCase> vCases = {
        {"item_puzzle", true,
         [](const std::string& asWhat)
         {
             cKazInventory_Item* pItem = Inventory()->GetItem("item_puzzle");
             ASSERT_NE(pItem, nullptr) << asWhat;
             EXPECT_EQ(pItem->mType, eKazItemType_Puzzle);
             EXPECT_EQ(pItem->msGameNameEntry, "ItemName_key");
             EXPECT_EQ(pItem->msImageFile, "graphics/item/fixture_item.tga");
             EXPECT_NE(pItem->mpImage, nullptr);
         }},
        // 2.9 coins give 2, and no item.
        {"item_coins", true,
         [&](const std::string&)
         {
             EXPECT_EQ(gpBase->mpPlayer->GetCoins(), lCoins + 2);
             EXPECT_EQ(Inventory()->GetItem("item_coins"), nullptr);
         }},
        // Not opened and narrated: in the journal, not shown.
        {"item_note", false,
         [](const std::string&)
         {
             cKazJournal* pJournal = gpBase->mpJournal;
             ASSERT_EQ(pJournal->mvNotes.size(), 1u);
             EXPECT_EQ(pJournal->mvNotes[0]->msNameEntry, "Note_cellar_Name");
             EXPECT_EQ(pJournal->mvNotes[0]->msIconFile, "graphics/item/fixture_item_icon.tga");
             EXPECT_EQ(pJournal->mlLastReadTextType, -1);
             EXPECT_EQ(Inventory()->GetItem("item_note"), nullptr);
         }},
        // Its callback keeps the journal closed: only the last read text.
        {"item_diary", false,
         [&](const std::string&)
         {
             cKazJournal* pJournal = gpBase->mpJournal;
             ASSERT_EQ(pJournal->mvDiaryConts.size(), 1u);
             EXPECT_EQ(pJournal->mvDiaryConts[0]->mvDiaries[0]->msTextEntry, "Diary_keeper_Text1");
             EXPECT_EQ(pJournal->mlLastReadTextType, 1);
             EXPECT_EQ(pJournal->mlLastReadTextCat, 0);
             EXPECT_EQ(pJournal->mlLastReadTextEntry, 0);
             EXPECT_NE(game.mGame.LogText().find("items_a: diary item_diary 1"), std::string::npos);
         }},
        {"item_lantern", true,
         [](const std::string&) { EXPECT_TRUE(Inventory()->HasItemOfType(eKazItemType_Lantern)); }},
        {"item_health_1", true,
         [](const std::string&) { EXPECT_EQ(CountOfSort("potion_health"), 1); }},
        // The same sort stacks onto the first.
        {"item_health_2", true,
         [](const std::string&)
         {
             EXPECT_EQ(CountOfSort("potion_health"), 2);
             EXPECT_EQ(Inventory()->GetItem("item_health_2"), nullptr);
         }},
        {"item_sanity", true,
         [](const std::string&) { EXPECT_EQ(CountOfSort("potion_sanity"), 1); }},
        {"item_oil_1", true, [](const std::string&) { EXPECT_EQ(CountOfSort("potion_oil"), 1); }},
        {"item_oil_2", true, [](const std::string&) { EXPECT_EQ(CountOfSort("potion_oil"), 2); }},
        {"item_tinder_1", true,
         [&](const std::string&)
         {
             EXPECT_EQ(gpBase->mpPlayer->GetTinderboxes(), lTinder + 1);
             EXPECT_FALSE(Inventory()->HasItemOfType(eKazItemType_Tinderbox));
         }},
        {"item_tinder_2", true,
         [&](const std::string&) { EXPECT_EQ(gpBase->mpPlayer->GetTinderboxes(), lTinder + 2); }},
        {"item_hand", true,
         [](const std::string&)
         {
             ASSERT_NE(Inventory()->mpEquippedHandItem, nullptr);
             EXPECT_EQ(Inventory()->mpEquippedHandItem->msName, "item_hand");
         }},
        // The map's callback name is no plain name: refused when loaded, never run; without
        // a callback the journal opens narrated on the diary, whose text has no voice, so it
        // is read to its end at once and the journal closes again.
        {"item_bad_diary", false,
         [&](const std::string&)
         {
             EXPECT_EQ(gpBase->mpJournal->GetState(), eKazJournalState_Narration);
             EXPECT_EQ(gpBase->mpEngine->GetUpdater()->GetCurrentContainerName(), "Default");
             EXPECT_EQ(gpBase->mpJournal->mlLastReadTextEntry, 1);
             EXPECT_EQ(gpBase->mpJournal->mvDiaryConts[0]->mvDiaries.size(), 2u);
             EXPECT_EQ(game.mGame.LogText().find("items_a: diary item_bad_diary"),
                       std::string::npos);
         }},
    };

    const int kFramesPerCase = 12;
    std::vector<std::string> vMessages(vCases.size());
    std::vector<bool> vGone(vCases.size(), false), vOutlined(vCases.size(), false);
    game.mGame.Run(20 + static_cast<int>(vCases.size()) * kFramesPerCase,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                           vyrtest::StartPlayerInput();
                       if (alFrame < 20)
                           return true;
                       const size_t i = static_cast<size_t>((alFrame - 20) / kFramesPerCase);
                       const int lStep = (alFrame - 20) % kFramesPerCase;
                       if (i >= vCases.size())
                           return true;
                       if (lStep == 0)
                       {
                           // A message of the previous pick-up would still show.
                           gpBase->mpMessageHandler->SetMessage(L"-", 0);
                           cItemRoom::PutInFront(vCases[i].msEntity);
                       }
                       else if (lStep == 3)
                           vOutlined[i] = !gpBase->mpEffectRenderer->GetOutlineObjects().empty();
                       else if (lStep == 4)
                           cItemRoom::Click(true);
                       else if (lStep == 6)
                           cItemRoom::Click(false);
                       else if (lStep == 10)
                       {
                           iKazProp* pProp = cItemRoom::Prop(vCases[i].msEntity);
                           vGone[i] = pProp == nullptr || pProp->GetDestroyQueued();
                           vMessages[i] = cItemRoom::Message();
                           vCases[i].mCheck(vCases[i].msEntity);
                           // Out of the way of the next item when it stayed.
                           cItemRoom::PutAway(vCases[i].msEntity);
                       }
                       return true;
                   });

    const std::string sLog = game.mGame.LogText();
    for (size_t i = 0; i < vCases.size(); ++i)
    {
        const std::string sName = vCases[i].msEntity;
        EXPECT_TRUE(vGone[i]) << sName;
        // The item in reach is outlined before it is taken.
        EXPECT_TRUE(vOutlined[i]) << sName;
        EXPECT_EQ(vyrtest::CountOf(sLog, "items_a: " + sName + " OnPickup"), 1) << sName;
        EXPECT_EQ(vMessages[i].find("Picked up") != std::string::npos, vCases[i].mbMessage)
            << sName << ": " << vMessages[i];
    }
    EXPECT_NE(vMessages[0].find("Picked up Old key"), std::string::npos) << vMessages[0];
    EXPECT_NE(sLog.find("'x(); Evil'"), std::string::npos) << sLog;
    game.mGame.Shutdown();
}

TEST(ItemPickUp, EachTypeKeepsItsHandOverValuesInTheSaveRecord)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    struct
    {
        const char* msEntity;
        eKazItemType mType;
        const char* msSubType;
        float mfAmount;
        const char* msVal;
        const char* msExtraVal;
    } vCases[] = {
        {"item_puzzle", eKazItemType_Puzzle, "key", 1, "", ""},
        {"item_coins", eKazItemType_Coins, "coins", 2.9f, "", ""},
        // Not opened, narrated.
        {"item_note", eKazItemType_Note, "note", -2, "cellar", ""},
        {"item_diary", eKazItemType_Diary, "diary", 1, "keeper", "OnDiaryPicked"},
        {"item_lantern", eKazItemType_Lantern, "lantern", 1, "", ""},
        {"item_health_2", eKazItemType_Health, "potion_health", 25, "", ""},
        {"item_sanity", eKazItemType_Sanity, "potion_sanity", 20, "", ""},
        {"item_oil_1", eKazItemType_LampOil, "potion_oil", 25, "", ""},
        {"item_tinder_1", eKazItemType_Tinderbox, "tinderbox", 1, "", ""},
        {"item_hand", eKazItemType_HandObject, "hand_knife", 1, "", ""},
        // The refused callback is not kept.
        {"item_bad_diary", eKazItemType_Diary, "diary", 1, "keeper", ""},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msEntity);
        cKazProp_Item* pItem = static_cast<cKazProp_Item*>(cItemRoom::Prop(c.msEntity));
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->GetItemType(), c.mType);
        EXPECT_EQ(pItem->GetFocusCrosshair(nullptr, cVector3f(0, 0, 0)), eKazFocusCrosshair_Pick);
        EXPECT_FLOAT_EQ(pItem->GetMaxFocusDistance(), 2.5f);
        cKazProp_Item_SaveData data;
        pItem->SaveToSaveData(&data);
        EXPECT_EQ(data.msSubItemTypeName, c.msSubType);
        EXPECT_FLOAT_EQ(data.mfAmount, c.mfAmount);
        EXPECT_EQ(data.msVal, c.msVal);
        EXPECT_EQ(data.msExtraVal, c.msExtraVal);
        EXPECT_EQ(data.mlSpawnContainerID, -1);

        // Restored onto the prop as saved.
        data.mfAmount = 7;
        data.msSubItemTypeName = "restored";
        pItem->LoadFromSaveData(&data);
        EXPECT_FLOAT_EQ(pItem->mfAmount, 7);
        EXPECT_EQ(pItem->msSubItemTypeName, "restored");
    }
    game.mGame.Shutdown();
}
