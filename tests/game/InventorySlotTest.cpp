// The item slots and status widgets under the real mouse on the open inventory page: hovering
// an item shows its name and description (drawn in the text box), leaving it fades them out;
// a double click uses the item: a potion heals, the last of a stack empties its slot and the
// items behind move up, at full health nothing happens; hovering the health meter describes it.
#include <gtest/gtest.h>

#include <string>

#include "InventoryPageRoom.h"
#include "PlayerTestWorld.h"
#include "resources/Resources.h"

using namespace vyr;
using vyrtest::cFrame;
using vyrtest::cGameHarness;
using vyrtest::cInventoryPage;
using vyrtest::cMenuDriver;
using vyrtest::InventoryText;

namespace
{
    // White pixels (text) in the description box below the grid.
    int TextPixels(const cFrame& aFrame)
    {
        const cKazInventoryLayout& layout = cInventoryPage::Screen()->Layout();
        const cVector3f& H = layout.mvItemHeaderCenter;
        int x0, y0, x1, y1, lCount = 0;
        cInventoryPage::PagePixel(H.x - 200, H.y - 4, x0, y0);
        cInventoryPage::PagePixel(H.x + 200, H.y + 90, x1, y1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const unsigned char* p = aFrame.At(x, y);
                if (p[0] > 200 && p[1] > 200 && p[2] > 200)
                    ++lCount;
            }
        return lCount;
    }

    void MoveToSlot(cMenuDriver& aSteps, int alSlot)
    {
        aSteps.Do(
            [alSlot]
            {
                int x, y;
                cInventoryPage::SlotPixel(alSlot, x, y);
                cInventoryPage::MoveTo(x, y);
            });
        aSteps.Wait(2);
    }

    void MoveAway(cMenuDriver& aSteps)
    {
        aSteps.Do(
            []
            {
                int x, y;
                cInventoryPage::PagePixel(40, 560, x, y);
                cInventoryPage::MoveTo(x, y);
            });
        aSteps.Wait(2);
    }

    // Two presses a few steps apart at the mouse's place, then a pause longer than a double
    // click so the next press starts afresh.
    void DoubleClick(cMenuDriver& aSteps, int alSlot)
    {
        auto pAt = std::make_shared<std::pair<int, int>>();
        aSteps.Do([=] { cInventoryPage::SlotPixel(alSlot, pAt->first, pAt->second); });
        for (int i = 0; i < 2; ++i)
        {
            aSteps.Do([=] { cInventoryPage::Button(true, pAt->first, pAt->second); });
            aSteps.Do([=] { cInventoryPage::Button(false, pAt->first, pAt->second); });
        }
        aSteps.Wait(30);
    }
} // namespace

TEST(InventorySlot, HoverDescribesAndDoubleClickUses)
{
    cInventoryPage page;
    ASSERT_TRUE(page.Boot()) << page.Game().LogText();
    cKazInventory* pInv = cInventoryPage::Inv();
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cInventoryPage::Give("potion", eKazItemType_Health, "blue", 20, "inv_potion");
    cInventoryPage::Give("potion", eKazItemType_Health, "blue", 20, "inv_potion");
    cInventoryPage::Give("red_stone", eKazItemType_Puzzle, "red");
    pPlayer->SetHealth(50);
    int lTextBefore = -1, lTextHovered = -1;

    cMenuDriver steps;
    steps.Do([] { vyrtest::StartPlayerInput(); });
    MoveAway(steps);
    steps.Key(eKey_Tab);
    steps.WaitUntil(cInventoryPage::FullyOpen, "the page's fade-in", 120);
    steps.Do([&] { lTextBefore = TextPixels(cGameHarness::ReadFrame()); });

    MoveToSlot(steps, 0);
    steps.Wait(4);
    steps.Do(
        [&]
        {
            EXPECT_EQ(pInv->msDescName, InventoryText("ItemName_inv_potion"));
            EXPECT_EQ(pInv->msDescText, InventoryText("ItemDesc_inv_potion"));
            EXPECT_EQ(pInv->mpCurrentWidget, pInv->mvSlots[0]->GetWidget());
            EXPECT_GT(pInv->mvSlots[0]->GetHighlightAlpha(), 0);
            lTextHovered = TextPixels(cGameHarness::ReadFrame());
        });
    MoveAway(steps);
    steps.Do(
        [&]
        {
            EXPECT_TRUE(pInv->msDescName.empty());
            EXPECT_EQ(pInv->msPrevDescName, InventoryText("ItemName_inv_potion"));
            EXPECT_GT(pInv->mfPrevDescAlpha, 0);
            EXPECT_EQ(pInv->mpCurrentWidget, nullptr);
        });

    // A potion of the stack of two heals; the slot keeps the last one and its description.
    MoveToSlot(steps, 0);
    DoubleClick(steps, 0);
    steps.Do(
        [&]
        {
            EXPECT_FLOAT_EQ(pPlayer->GetHealth(), 70);
            ASSERT_EQ(pInv->mvItems.size(), 2u);
            EXPECT_EQ(pInv->mvItems[0]->mlCount, 1);
            EXPECT_EQ(pInv->msDescName, InventoryText("ItemName_inv_potion"));
        });
    // The last one: the stone moves up into the slot and is described.
    DoubleClick(steps, 0);
    steps.Do(
        [&]
        {
            EXPECT_FLOAT_EQ(pPlayer->GetHealth(), 90);
            ASSERT_EQ(pInv->mvItems.size(), 1u);
            EXPECT_EQ(pInv->mvSlots[0]->GetItem(), pInv->GetItem("red_stone"));
            EXPECT_EQ(pInv->msDescName, InventoryText("ItemName_inv_red"));
        });
    steps.Wait(2);
    steps.Do(
        [&]
        {
            const cFrame frame = cGameHarness::ReadFrame();
            int x, y;
            cInventoryPage::SlotPixel(0, x, y);
            // Left of the pointer, inside the stone's image.
            const unsigned char* p = frame.At(x - 12, y - 12);
            EXPECT_GT(p[0], 150);
            EXPECT_LT(p[2], 150);
        });

    // At full health a potion stays, and so does its description.
    steps.Do(
        [&]
        {
            pPlayer->SetHealth(100);
            cInventoryPage::Give("potion", eKazItemType_Health, "blue", 20, "inv_potion");
        });
    MoveToSlot(steps, 1);
    DoubleClick(steps, 1);
    steps.Do(
        [&]
        {
            EXPECT_FLOAT_EQ(pPlayer->GetHealth(), 100);
            ASSERT_EQ(pInv->mvItems.size(), 2u);
            EXPECT_EQ(pInv->mvItems[1]->mlCount, 1);
            EXPECT_EQ(pInv->msDescName, InventoryText("ItemName_inv_potion"));
        });

    // The health meter describes the top quarter.
    steps.Do(
        []
        {
            int x, y;
            cInventoryPage::WidgetPixel(cInventoryPage::Screen()->mpHealthWidget, x, y);
            cInventoryPage::MoveTo(x, y);
        });
    steps.Wait(3);
    steps.Do(
        [&]
        {
            EXPECT_EQ(pInv->msDescName, InventoryText("Health"));
            EXPECT_EQ(pInv->msDescText, InventoryText("HealthDesc3"));
            EXPECT_TRUE(pInv->mvWidgetFaders[2].mbFadingIn);
        });
    MoveAway(steps);
    steps.Do(
        [&]
        {
            EXPECT_TRUE(pInv->msDescName.empty());
            EXPECT_FALSE(pInv->mvWidgetFaders[2].mbFadingIn);
        });
    ASSERT_TRUE(steps.Run(page.Game(), 900));
    EXPECT_EQ(lTextBefore, 0);
    EXPECT_GT(lTextHovered, 40);
    page.Game().Shutdown();
}
