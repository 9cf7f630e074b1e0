// Dragging items on the open inventory page with the real mouse: one stone dropped on the
// other runs the pair's callback in the map folder's inventory script (once: it destroys
// itself, and the second drop says the two do not go together); while dragging, the item
// follows the mouse, its slot is empty and the combine text names both; dropping an item on
// itself or on an empty slot does nothing; lamp oil dropped on the oil gauge fills the lamp.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InventoryPageRoom.h"
#include "PlayerTestWorld.h"
#include "resources/Resources.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cFrame;
using vyrtest::cGameHarness;
using vyrtest::cInventoryPage;
using vyrtest::cMenuDriver;
using vyrtest::InventoryText;

namespace
{
    // Where a drop starts or ends, found when the step runs: a window pixel.
    using tPoint = std::function<void(int&, int&)>;

    tPoint Slot(int alSlot)
    {
        return [alSlot](int& x, int& y) { cInventoryPage::SlotPixel(alSlot, x, y); };
    }

    // Press on the start, move in two steps to the end, look (aDuring), let go, wait.
    void Drag(cMenuDriver& aSteps, tPoint aFrom, tPoint aTo, std::function<void()> aDuring)
    {
        auto pFrom = std::make_shared<std::pair<int, int>>();
        auto pTo = std::make_shared<std::pair<int, int>>();
        aSteps.Do(
            [=]
            {
                aFrom(pFrom->first, pFrom->second);
                aTo(pTo->first, pTo->second);
                cInventoryPage::MoveTo(pFrom->first, pFrom->second);
            });
        aSteps.Do([=] { cInventoryPage::Button(true, pFrom->first, pFrom->second); });
        aSteps.Wait(2);
        aSteps.Do(
            [=] {
                cInventoryPage::MoveTo((pFrom->first + pTo->first) / 2,
                                       (pFrom->second + pTo->second) / 2);
            });
        aSteps.Do([=] { cInventoryPage::MoveTo(pTo->first, pTo->second); });
        aSteps.Wait(3);
        if (aDuring)
            aSteps.Do(aDuring);
        aSteps.Do([=] { cInventoryPage::Button(false, pTo->first, pTo->second); });
        // Apart enough that the next press is no double click.
        aSteps.Wait(30);
    }
} // namespace

TEST(InventoryDrag, DropsCombinePourOilOrSayTheyDoNotWork)
{
    cInventoryPage page;
    ASSERT_TRUE(page.Boot()) << page.Game().LogText();
    cKazInventory* pInv = cInventoryPage::Inv();
    ASSERT_NE(pInv->GetScript(), nullptr) << page.Game().LogText();
    cInventoryPage::Give("red_stone", eKazItemType_Puzzle, "red");
    cInventoryPage::Give("green_stone", eKazItemType_Puzzle, "green");
    cInventoryPage::Give("oil_flask", eKazItemType_LampOil, "oil", 30, "inv_oil");
    // Oil pours only with a lantern carried.
    cInventoryPage::Give("lantern", eKazItemType_Lantern, "blue", 1, "inv_lantern");
    ASSERT_EQ(pInv->mvItems.size(), 4u);
    ASSERT_TRUE(pInv->AddCombineCallback("stones", "red_stone", "green_stone", "OnCombine", true));
    gpBase->mpPlayer->SetLampOil(50);
    auto Combined = [&page] {
        return vyrtest::CountOf(page.Game().LogText(), "inventory: combined red_stone green_stone");
    };

    cMenuDriver steps;
    steps.Do([] { vyrtest::StartPlayerInput(); });
    steps.Key(eKey_Tab);
    steps.WaitUntil(cInventoryPage::FullyOpen, "the page's fade-in", 120);

    // Red on green: the red stone hangs under the mouse, its slot shows nothing.
    Drag(steps, Slot(0), Slot(1),
         [&]
         {
             EXPECT_EQ(pInv->mpPickedItem, pInv->GetItem("red_stone"));
             EXPECT_EQ(pInv->msDescText, InventoryText("Combine") + L" " +
                                             InventoryText("ItemName_inv_red") + L" " +
                                             InventoryText("with") + L" " +
                                             InventoryText("ItemName_inv_green") + L".");
             const cFrame frame = cGameHarness::ReadFrame();
             int x, y;
             cInventoryPage::SlotPixel(1, x, y);
             // The dragged image sits over the green stone, left and above the pointer.
             const unsigned char* pDragged = frame.At(x - 12, y - 12);
             EXPECT_GT(pDragged[0], 150);
             EXPECT_LT(pDragged[1], 150);
             cInventoryPage::SlotPixel(0, x, y);
             EXPECT_LT(frame.Brightness(x, y, 2), 60);
         });
    steps.Do(
        [&]
        {
            EXPECT_EQ(Combined(), 1) << page.Game().LogText();
            EXPECT_TRUE(pInv->msMessageText.empty());
            EXPECT_EQ(pInv->mpPickedItem, nullptr);
        });

    // Again: the callback went with its first use.
    Drag(steps, Slot(0), Slot(1), nullptr);
    steps.Do(
        [&]
        {
            EXPECT_EQ(Combined(), 1);
            EXPECT_EQ(pInv->msMessageText, InventoryText("CombinationDoesNotWork"));
            EXPECT_TRUE(pInv->IsMessageActive());
        });
    // Any click takes the message away.
    steps.ClickWhere(
        [](int& x, int& y)
        {
            cInventoryPage::PagePixel(40, 560, x, y);
            return true;
        },
        "away from the page");
    steps.Wait(30);
    steps.Do([&] { EXPECT_FALSE(pInv->IsMessageActive()); });

    // On itself and on an empty slot: nothing, no message.
    Drag(steps, Slot(0), Slot(0), nullptr);
    Drag(steps, Slot(0), Slot(5), nullptr);
    steps.Do(
        [&]
        {
            EXPECT_FALSE(pInv->IsMessageActive());
            EXPECT_EQ(pInv->mvItems.size(), 4u);
            EXPECT_EQ(pInv->GetItemIndex(pInv->GetItem("red_stone")), 0);
        });

    // The oil on the gauge: poured into the lamp, the flask gone.
    Drag(
        steps, Slot(2),
        [](int& x, int& y)
        { cInventoryPage::WidgetPixel(cInventoryPage::Screen()->mpOilWidget, x, y); },
        nullptr);
    steps.Do(
        [&]
        {
            EXPECT_FLOAT_EQ(gpBase->mpPlayer->GetLampOil(), 80);
            EXPECT_EQ(pInv->GetItem("oil_flask"), nullptr);
            EXPECT_FALSE(pInv->IsMessageActive());
        });
    ASSERT_TRUE(steps.Run(page.Game(), 900));
    page.Game().Shutdown();
}
