// The inventory model in the booted game: the ten item types over one table (names in any
// case, stacking, the pick-up message, what adding and using do), the limit of a stack,
// removal with the references into the list, and combine callbacks with names from outside.
#include <gtest/gtest.h>

#include <functional>

#include "ItemRoom.h"
#include "LogCapture.h"
#include "inventory/Journal.h"
#include "player/PlayerHelpers.h"
#include "specialprops/Prop_Item.h"

using namespace vyr;
using vyrtest::cItemRoom;

namespace
{
    // One row per item type. Rows whose item is not kept leave both functions null, because the
    // loop moves on to the next row before it would call them.
    struct cTypeCase
    {
        eKazItemType mType;
        const char* msName;
        bool mbStackable;
        bool mbPickUpMessage;
        // Whether AddItem keeps the item in the list.
        bool mbKept;
        // Handed to AddItem as it stands. It is compared with the item's own amount only for kept
        // rows; what the other types make of theirs is checked after the loop.
        float mfAmount;
        // Set up before the use, then checked after it (only for kept items).
        std::function<void()> mBeforeUse;
        // Gets the pointer that AddItem returned, even when the use has taken the item out of the
        // list. A check for a type that is used up, such as Health, must therefore leave the
        // pointer alone and ask the inventory.
        std::function<void(cKazInventory_Item*)> mAfterUse;
    };
} // namespace

TEST(InventoryModel, EveryItemTypeOverOneTable)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazInventory* pInventory = gpBase->mpInventory;
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    auto Nothing = [] {};
    const std::vector<cTypeCase> vCases = {
        {eKazItemType_Puzzle, "Puzzle", false, true, true, 1, Nothing,
         [&](cKazInventory_Item* apItem)
         {
             // Using a puzzle item consumes nothing: the player goes into the use state and the
             // item keeps its place in the list. The state is set back by hand so that the
             // following rows start from the normal one.
             EXPECT_EQ(pPlayer->GetCurrentState(), eKazPlayerState_UseItem);
             EXPECT_GE(pInventory->GetItemIndex(apItem), 0);
             pPlayer->ChangeState(eKazPlayerState_Normal);
         }},
        {eKazItemType_Coins, "Coins", false, true, false, 3.7f, nullptr, nullptr},
        {eKazItemType_Note, "Note", false, false, false, -1, nullptr, nullptr},
        {eKazItemType_Diary, "Diary", false, false, false, 1, nullptr, nullptr},
        {eKazItemType_Lantern, "Lantern", false, true, true, 1, [&] { pPlayer->SetLampOil(50); },
         [&](cKazInventory_Item*) { EXPECT_TRUE(pPlayer->GetLantern()->IsActive()); }},
        {eKazItemType_Health, "Health", true, true, true, 25, [&] { pPlayer->SetHealth(95); },
         [&](cKazInventory_Item*)
         {
             // 95 + 25 would be 120, so 100 shows the cap. The lamp oil row does the same with 80
             // + 30, while the sanity row stays below the cap with 50 + 20 = 70.
             EXPECT_FLOAT_EQ(pPlayer->GetHealth(), 100);
             EXPECT_FALSE(pInventory->HasItemOfType(eKazItemType_Health));
         }},
        {eKazItemType_Sanity, "Sanity", true, true, true, 20, [&] { pPlayer->SetSanity(50); },
         [&](cKazInventory_Item*) { EXPECT_FLOAT_EQ(pPlayer->GetSanity(), 70); }},
        {eKazItemType_LampOil, "LampOil", true, true, true, 30, [&] { pPlayer->SetLampOil(80); },
         [&](cKazInventory_Item*) { EXPECT_FLOAT_EQ(pPlayer->GetLampOil(), 100); }},
        {eKazItemType_Tinderbox, "Tinderbox", true, true, false, 5, nullptr, nullptr},
        {eKazItemType_HandObject, "HandObject", false, true, true, 1, Nothing,
         [&](cKazInventory_Item* apItem) { EXPECT_EQ(pInventory->mpEquippedHandItem, apItem); }},
    };
    // The enum's last entry serves as the number of types, so a type added without a row here
    // stops the test.
    ASSERT_EQ(vCases.size(), static_cast<size_t>(eKazItemType_LastEnum));

    for (const cTypeCase& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        tString sLower = c.msName;
        // The cast matters because tolower is undefined for a negative char.
        for (char& ch : sLower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(cKazInventory::GetItemTypeFromString(c.msName), c.mType);
        EXPECT_EQ(cKazInventory::GetItemTypeFromString(sLower), c.mType);
        iKazItemType* pType = pInventory->GetItemType(c.mType);
        ASSERT_NE(pType, nullptr);
        EXPECT_EQ(pType->mType, c.mType);
        EXPECT_EQ(pType->msTypeName, c.msName);
        EXPECT_EQ(pType->mbStackable, c.mbStackable);
        // Types that do not stack carry a limit of 0, which here means no stack rather than no
        // item: their first item is still taken.
        EXPECT_EQ(pType->mlMaxCount, c.mbStackable ? 99 : 0);
        EXPECT_EQ(pType->mbShowPickUpMessage, c.mbPickUpMessage);

        // Each row starts from the same state, so a count or item left by the row before cannot
        // satisfy its checks.
        pInventory->Reset();
        gpBase->mpJournal->Reset();
        pPlayer->mlCoins = 0;
        pPlayer->mlTinderboxes = 0;
        // The lantern row expects a lit lantern after its use, so the lantern has to be out
        // beforehand.
        pPlayer->GetLantern()->SetActive(false, false, false, false);
        // The lamp oil row needs a carried lantern before its use can fill the lamp, so one is put
        // in for all rows.
        pInventory->AddItem("keeper_lantern", eKazItemType_Lantern, "lantern_keep",
                            "fixture_item.tga", 1, "", "");
        // The lantern row goes without the extra lantern, so that the item under test is the only
        // one of its type.
        if (c.mType == eKazItemType_Lantern)
            pInventory->Reset();
        // Counted after the setup: 1 with the extra lantern, 0 in the lantern row. A kept item
        // adds exactly one to it.
        const size_t lBefore = pInventory->GetItems().size();
        bool bTaken = false;
        cKazInventory_Item* pItem = pInventory->AddItem("it", c.mType, "sort", "fixture_item.tga",
                                                        c.mfAmount, "val", "", &bTaken);
        // Taken and kept are separate answers. Coins, notes, diaries and tinderboxes are taken
        // although AddItem returns null, so a null pointer alone does not mean that the item was
        // refused.
        EXPECT_TRUE(bTaken);
        EXPECT_EQ(pItem != nullptr, c.mbKept);
        EXPECT_EQ(pInventory->GetItems().size(), lBefore + (c.mbKept ? 1 : 0));
        if (pItem == nullptr)
            continue;
        // The description entry is built from the sub type, not from the item's name: "sort" gives
        // "ItemDesc_sort".
        EXPECT_EQ(pItem->msGameDescEntry, "ItemDesc_sort");
        EXPECT_FLOAT_EQ(pItem->mfAmount, c.mfAmount);
        if (c.mBeforeUse)
            c.mBeforeUse();
        pInventory->UseItem(pItem, 0);
        if (c.mAfterUse)
            c.mAfterUse(pItem);
    }
    // What the consumed types did with their amounts.
    pInventory->Reset();
    // Coins and journal need no clearing here, since the last row of the loop emptied both and its
    // hand object added to neither.
    pPlayer->mlTinderboxes = 0;
    pInventory->AddItem("t", eKazItemType_Tinderbox, "tinder", "fixture_item.tga", 5, "", "");
    // The amount of 5 is not a count: one pick-up gives one tinderbox.
    EXPECT_EQ(pPlayer->GetTinderboxes(), 1);
    pInventory->AddItem("c", eKazItemType_Coins, "coins", "fixture_item.tga", 2.9f, "", "");
    // The fraction is cut off, not rounded: 2.9 gives 2 coins.
    EXPECT_EQ(pPlayer->GetCoins(), 2);
    pInventory->AddItem("n", eKazItemType_Note, "note", "fixture_item.tga", -2, "cellar", "");
    ASSERT_EQ(gpBase->mpJournal->mvNotes.size(), 1u);
    // The note's entry is made from the value argument "cellar", not from the sub type "note".
    EXPECT_EQ(gpBase->mpJournal->mvNotes[0]->msNameEntry, "Note_cellar_Name");
    game.mGame.Shutdown();
}

TEST(InventoryModel, StacksStopAtTheLimitAndRemovalsClearTheReferences)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazInventory* pInventory = gpBase->mpInventory;
    cKazInventory_Item* pStack = nullptr;
    // Every add has the same sub type, so the items join one stack and the count ends at the limit
    // of 99.
    for (int i = 0; i < 99; ++i)
        pStack = pInventory->AddItem("potion", eKazItemType_Health, "potion", "fixture_item.tga",
                                     25, "", "");
    ASSERT_NE(pStack, nullptr);
    EXPECT_EQ(pStack->mlCount, 99);
    // Starts as true, so the false expected below has to be written by AddItem itself.
    bool bTaken = true;
    // A known text goes in first, so the refusal text read below cannot be a leftover.
    gpBase->mpMessageHandler->SetMessage(L"-", 0);
    EXPECT_EQ(pInventory->AddItem("potion", eKazItemType_Health, "potion", "fixture_item.tga", 25,
                                  "", "", &bTaken),
              nullptr);
    EXPECT_FALSE(bTaken);
    gpBase->mpMessageHandler->Update(0.01f);
    EXPECT_EQ(cItemRoom::Message(), "You cannot carry more of these.");
    // A type that stacks joins the first item of the sort, whatever that item's type.
    cKazInventory_Item* pKnife = pInventory->AddItem("knife", eKazItemType_HandObject, "knife",
                                                     "fixture_item.tga", 1, "", "");
    // Hand objects do not stack by the table above, yet the knife's count goes from 1 to 2: the
    // type being added decides, and it is the existing item that comes back.
    EXPECT_EQ(
        pInventory->AddItem("other", eKazItemType_Sanity, "knife", "fixture_item.tga", 1, "", ""),
        pKnife);
    EXPECT_EQ(pKnife->mlCount, 2);

    // One of a stack, then the whole item by name.
    pStack->mlCount = 3;
    // Removal by pointer takes one off the stack, 3 to 2, and leaves the item in the list.
    pInventory->RemoveItem(pStack);
    EXPECT_EQ(pStack->mlCount, 2);
    // Both references point at the same item before it is removed by name. That removal drops the
    // item whatever its count, so both must become null or they would point at an item no longer
    // in the list.
    pInventory->SetPickedItem(pStack, cVector2f(1, 2));
    pInventory->SetEquippedHandItem(pStack);
    pInventory->RemoveItem("potion");
    EXPECT_EQ(pInventory->GetItem("potion"), nullptr);
    EXPECT_EQ(pInventory->mpPickedItem, nullptr);
    EXPECT_EQ(pInventory->mpEquippedHandItem, nullptr);

    vyrtest::LogCapture log;
    pInventory->RemoveItem("potion");
    EXPECT_EQ(log.Count("Item 'potion' could not be found when trying to remove it!"), 1);
    // An unknown type name is not an error for the caller: it falls back to Puzzle and leaves a
    // line in the log.
    EXPECT_EQ(cKazInventory::GetItemTypeFromString("Lantren"), eKazItemType_Puzzle);
    EXPECT_EQ(log.Count("Item type 'Lantren' does not exist!"), 1);
    game.mGame.Shutdown();
}

TEST(InventoryModel, CombineCallbacksTakeOnlyPlainFunctionNamesAndQuoteTheItems)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazInventory* pInventory = gpBase->mpInventory;
    vyrtest::LogCapture log;
    // What a saved game or a script hands over goes into a call text: a function that is no
    // plain name is refused.
    EXPECT_FALSE(pInventory->AddCombineCallback("bad", "a", "b", "OnCombine(\"a\"); Evil", false));
    // An empty function name is refused in the same way and logs the same line, which makes two in
    // all.
    EXPECT_FALSE(pInventory->AddCombineCallback("bad2", "a", "b", "", false));
    // The search for "bad" matches both refused names, so one loop shows that neither got into the
    // list.
    for (const cKazCombineItemsCallback* pCallback : pInventory->GetCombineCallbacks())
        EXPECT_EQ(pCallback->msName.find("bad"), tString::npos);
    EXPECT_EQ(log.Count("is not a script function name"), 2);

    // Item names with quotes stay one argument each.
    ASSERT_TRUE(pInventory->AddCombineCallback("odd", "key\"", "k\\nife", "OnCombine", false));
    cKazInventory_Item* pA =
        pInventory->AddItem("key\"", eKazItemType_Puzzle, "a", "fixture_item.tga", 1, "", "");
    cKazInventory_Item* pB =
        pInventory->AddItem("k\\nife", eKazItemType_Puzzle, "b", "fixture_item.tga", 1, "", "");
    // Asked for in the reverse order of the registration, the pair still finds the same callback,
    // which was added last and so stands at the back.
    EXPECT_EQ(pInventory->GetCombineCallback("k\\nife", "key\""),
              pInventory->GetCombineCallbacks().back());
    EXPECT_TRUE(pInventory->CombineItems(pA, pB, 0));
    EXPECT_EQ(log.Count("inventory: combined key\" k\\nife"), 1) << log.Text();
    // Not auto-destroyed: still there; removed by name once.
    pInventory->RemoveCombineCallback("odd");
    // The first removal finds the callback and logs nothing; only this second one does, hence the
    // count of 1.
    pInventory->RemoveCombineCallback("odd");
    EXPECT_EQ(log.Count("Inventory combination callback 'odd' could not be found!"), 1);
    game.mGame.Shutdown();
}
