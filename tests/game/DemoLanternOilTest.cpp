// The demo's lamp oil as a new player meets it: played from the start through the cellar and
// the hall with the lantern lit the whole way and every flask on the way taken, the lantern's
// own oil and the flasks carried to the crypt give light for the cellar, the hall and the crypt
// at a new player's pace (ten minutes). The lantern is seen to burn its oil in play, and a
// flask poured from the inventory, as a player does it, is seen to fill its gauge.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "DemoRoute.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/GuiSet.h"
#include "gui/WidgetImage.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryScreen.h"
#include "inventory/InventorySlot.h"
#include "player/Player.h"
#include "player/PlayerHelper_Lantern.h"

using namespace vyr;

namespace
{
    // How long a new player takes from lighting the lantern in the cellar to the crypt's far
    // door: a few minutes in each of the three rooms.
    const float kNewPlayerSeconds = 600;

    // The share of the inventory's oil gauge that shows its liquid, read from the screen down
    // its middle: the filled part is the amber of the lamp oil.
    float GaugeShown(const vyrtest::cFrame& aFrame)
    {
        cKazInventoryScreen* pScreen = gpBase->mpInventory->GetScreen();
        cGuiSet* pSet = pScreen->GetGuiSet();
        const cVector2f vScreen =
            gpBase->mpEngine->GetGraphics()->GetLowLevel()->GetScreenSizeFloat();
        const cVector3f& vCentre = pScreen->Layout().mvOilCenter;
        const float fHeight = pScreen->mpOilWidget->GetSize().y;
        auto Pixel = [&](float afX, float afY, int& alX, int& alY)
        {
            alX = (int)((afX + pSet->GetVirtualOffset().x) * vScreen.x / pSet->GetVirtualSize().x);
            alY = (int)((afY + pSet->GetVirtualOffset().y) * vScreen.y / pSet->GetVirtualSize().y);
        };
        int x = 0, lTop = 0, lBottom = 0;
        Pixel(vCentre.x, vCentre.y - fHeight / 2, x, lTop);
        Pixel(vCentre.x, vCentre.y + fHeight / 2, x, lBottom);
        int lLiquid = 0;
        for (int y = lTop; y < lBottom; ++y)
        {
            const unsigned char* p = aFrame.At(x, y);
            lLiquid += p[0] > 150 && p[1] > 100 && p[2] < 120 ? 1 : 0;
        }
        return lBottom > lTop ? static_cast<float>(lLiquid) / (lBottom - lTop) : 0;
    }
} // namespace

TEST(DemoLanternOil, TheOilOnTheWayKeepsTheLanternLitThroughTheCrypt)
{
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin());
    vyrtest::PlayCellar(route);
    vyrtest::PlayHall(route);
    vyrtest::cMenuDriver& menu = route.menu;

    // The lantern burns on at the crypt's entrance: its oil over ten seconds of play.
    auto vBurn = std::make_shared<std::pair<float, float>>(0, 0);
    menu.Do(
        [vBurn]
        {
            EXPECT_TRUE(gpBase->mpPlayer->GetLantern()->IsActive()) << "lit all the way";
            vBurn->first = gpBase->mpPlayer->GetLampOil();
        });
    menu.Wait(600);
    menu.Do(
        [vBurn]
        {
            vBurn->second = gpBase->mpPlayer->GetLampOil();
            const float fPerSecond =
                (vBurn->first - vBurn->second) / (600 * gpBase->mpEngine->GetStepSize());
            ASSERT_GT(fPerSecond, 0) << "the lit lantern burns no oil";
            // The oil a new game starts with (a full lantern) and every flask taken on the way,
            // none poured yet.
            const float fCarried = gpBase->mpInventory->GetCarriedOil();
            const float fSeconds = (100 + fCarried) / fPerSecond;
            EXPECT_GE(fSeconds, kNewPlayerSeconds)
                << "light for " << fSeconds << " s: a full lantern and " << fCarried
                << " oil carried, burnt at " << fPerSecond << " a second";
        });

    // A flask poured into the lantern from the inventory, as a player does it: a double click
    // on its slot. The gauge shows more oil than before.
    auto fBefore = std::make_shared<float>(0);
    auto vSlot = std::make_shared<std::pair<int, int>>(-1, -1);
    menu.Do([&route] { route.mouse.Release(); });
    menu.Key(eKey_Tab);
    menu.WaitUntil(
        [] {
            return vyrtest::cMenuDriver::Container() == "Inventory" &&
                   gpBase->mpInventory->mfAlpha >= 1;
        },
        "the inventory", 120);
    menu.Wait(5);
    menu.Do(
        [fBefore, vSlot]
        {
            const vyrtest::cFrame frame = vyrtest::cGameHarness::ReadFrame();
            vyrtest::KeepFrame("oil_before_pouring");
            *fBefore = GaugeShown(frame);
            cKazInventory* pInv = gpBase->mpInventory;
            cKazInventory_Item* pOil = nullptr;
            for (cKazInventory_Item* pItem : pInv->GetItems())
                if (pItem->mType == eKazItemType_LampOil)
                    pOil = pItem;
            ASSERT_NE(pOil, nullptr) << "no oil carried";
            vyrtest::cMenuDriver::WidgetCentre(pInv->mvSlots[pInv->GetItemIndex(pOil)]->GetWidget(),
                                               vSlot->first, vSlot->second);
            vyrtest::cGameHarness::PushMouseMotion(vSlot->first, vSlot->second, 0, 0);
        });
    menu.Wait(4);
    for (int i = 0; i < 2; ++i)
    {
        menu.Do(
            [vSlot] {
                vyrtest::cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, vSlot->first,
                                                       vSlot->second);
            });
        menu.Do(
            [vSlot] {
                vyrtest::cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, vSlot->first,
                                                       vSlot->second);
            });
    }
    menu.Wait(10);
    menu.Do(
        [fBefore]
        {
            const float fAfter = GaugeShown(vyrtest::cGameHarness::ReadFrame());
            vyrtest::KeepFrame("oil_poured");
            EXPECT_GT(fAfter, *fBefore + 0.2f)
                << "the gauge showed " << *fBefore << " of its height and now " << fAfter;
        });
    ASSERT_TRUE(route.Run());
    EXPECT_EQ(route.ErrorLines(), "");
    EXPECT_EQ(route.MissingTexts(), "");
}
