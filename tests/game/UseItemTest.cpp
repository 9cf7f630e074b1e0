// An inventory item used on the world: using the puzzle item puts the player in the use-item
// state with the item's picture as crosshair; an Interact click on the barrel runs the map's
// use-item callback once, the next shows that it does not work, and nothing in reach says so.
#include <gtest/gtest.h>

#include "ItemRoom.h"
#include "PlayerTestWorld.h"
#include "player/PlayerState.h"
#include "player/PlayerState_UseItem.h"

using namespace vyr;
using vyrtest::cItemRoom;

TEST(UseItem, TheItemIsUsedOnTheEntityThroughTheMapsCallbackOnce)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cKazInventory* pInventory = gpBase->mpInventory;
    cKazMap* pMap = cItemRoom::Map();
    pMap->AddUseItemCallback("use_key", "item_puzzle", "barrel_1", "OnUseKey", true);
    cKazInventory_Item* pKey = pInventory->AddItem("item_puzzle", eKazItemType_Puzzle, "key",
                                                   "fixture_item.tga", 1, "", "");
    ASSERT_NE(pKey, nullptr);

    eKazPlayerState stateUsing = eKazPlayerState_Normal, stateAfter = eKazPlayerState_UseItem;
    cGuiGfxElement* pCrosshair = nullptr;
    std::string sSecond, sNothing;
    game.mGame.Run(90,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                           vyrtest::StartPlayerInput();
                       else if (alFrame == 20)
                       {
                           cItemRoom::PutInFront("barrel_1");
                           // What a double click on the item in the inventory does.
                           pInventory->UseItem(pKey, 0);
                       }
                       else if (alFrame == 26)
                       {
                           stateUsing = pPlayer->GetCurrentState();
                           pCrosshair = pPlayer->GetCurrentStateData()->GetCrosshair();
                           cItemRoom::Click(true);
                       }
                       else if (alFrame == 28)
                           cItemRoom::Click(false);
                       else if (alFrame == 32)
                       {
                           stateAfter = pPlayer->GetCurrentState();
                           gpBase->mpMessageHandler->SetMessage(L"-", 0);
                           pInventory->UseItem(pKey, 0);
                       }
                       else if (alFrame == 38)
                           cItemRoom::Click(true);
                       else if (alFrame == 40)
                           cItemRoom::Click(false);
                       else if (alFrame == 44)
                       {
                           sSecond = cItemRoom::Message();
                           cItemRoom::PutAway("barrel_1");
                           pInventory->UseItem(pKey, 0);
                       }
                       else if (alFrame == 50)
                           cItemRoom::Click(true);
                       else if (alFrame == 52)
                           cItemRoom::Click(false);
                       else if (alFrame == 56)
                           sNothing = cItemRoom::Message();
                       return true;
                   });
    EXPECT_EQ(stateUsing, eKazPlayerState_UseItem);
    EXPECT_EQ(pCrosshair, pKey->mpImage);
    EXPECT_EQ(stateAfter, eKazPlayerState_Normal);
    const std::string sLog = game.mGame.LogText();
    EXPECT_EQ(vyrtest::CountOf(sLog, "items_a: used item_puzzle on barrel_1"), 1) << sLog;
    EXPECT_EQ(sSecond, "That does not work.");
    EXPECT_EQ(sNothing, "There is nothing to use it on.");
    // Using it takes nothing from the inventory.
    EXPECT_EQ(pInventory->GetItem("item_puzzle"), pKey);

    // Taken away while the state holds it: no picture, and a use does nothing.
    pInventory->UseItem(pKey, 0);
    iKazPlayerState* pState = pPlayer->GetCurrentStateData();
    pInventory->RemoveItem("item_puzzle");
    EXPECT_EQ(pState->GetCrosshair(), nullptr);
    gpBase->mpMessageHandler->SetMessage(L"-", 0);
    static_cast<cKazPlayerState_UseItem*>(pState)->UseItem();
    gpBase->mpMessageHandler->Update(0.01f);
    EXPECT_EQ(cItemRoom::Message(), "-");
    game.mGame.Shutdown();
}
