// The toolbar's map tools played with real keys and clicks: Reload Map puts the player back
// where it walked to (or at the start with "Reload from current pos" off), and a map batch
// chosen in the file picker loads its maps in order, passing by names that are missing or
// are not map file names, without ending the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TextSearch.h"
#include "DebugRoom.h"
#include "MenuDriver.h"
#include "control/InputHandler.h"
#include "engine/Engine.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetTextBox.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::ClickDebugButton;
using vyrtest::cMenuDriver;
using vyrtest::CurrentMap;
using vyrtest::Debug;
using vyrtest::FindDebugWidget;

namespace
{
    cVector3f BodyPos()
    {
        return gpBase->mpPlayer->GetCharacterBody()->GetPosition();
    }

    float FlatDistance(const cVector3f& avA, const cVector3f& avB)
    {
        return std::sqrt((avA.x - avB.x) * (avA.x - avB.x) + (avA.z - avB.z) * (avA.z - avB.z));
    }

    using vyrtest::Count;

    // F1 when the toolbar is not open (a reload may have closed nothing, but checks it).
    void OpenToolbar(cMenuDriver& aMenu)
    {
        aMenu.Do(
            []
            {
                if (gpBase->mpInputHandler->GetState() != eKazInputState_Debug)
                    cGameHarness::PushKey(eKey_F1, true);
            });
        aMenu.Do([] { cGameHarness::PushKey(eKey_F1, false); });
        aMenu.WaitUntil([] { return gpBase->mpInputHandler->GetState() == eKazInputState_Debug; },
                        "the toolbar open");
    }

    // Every map name the game was in, one entry per change.
    void RecordMaps(std::vector<std::string>& avMaps)
    {
        cKazMap* pMap = CurrentMap();
        const std::string sName = pMap ? pMap->GetName() : "";
        if (!sName.empty() && (avMaps.empty() || avMaps.back() != sName))
            avMaps.push_back(sName);
    }

    // Chooses a batch file of the working folder in the picker "Map Batch" opens.
    void PickBatch(cMenuDriver& aMenu, const std::string& asFile)
    {
        ClickDebugButton(aMenu, L"Map Batch");
        // The picker's name box is the last text box made in the set outside a combo box.
        aMenu.Click(
            []
            {
                cWidgetTextBox* pLast = nullptr;
                for (iWidget* pWidget : Debug()->GetGuiSet()->GetWidgets())
                    if (auto* pBox = dynamic_cast<cWidgetTextBox*>(pWidget))
                        if (dynamic_cast<cWidgetComboBox*>(pBox->GetParent()) == nullptr)
                            pLast = pBox;
                return pLast;
            },
            "the file name box");
        aMenu.Type(asFile);
        aMenu.Key(eKey_Return);
    }
} // namespace

TEST(DebugMapTools, ReloadMapKeepsThePlayersPlaceUnlessSwitchedOff)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootDebugGame(game, true)) << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    cVector3f vStart, vWalked;
    menu.WaitUntil([] { return CurrentMap() != nullptr; }, "the start map");
    menu.Wait(30);
    menu.Do([&] { vStart = BodyPos(); });
    menu.Do([] { cGameHarness::PushKey(eKey_W, true); });
    menu.Wait(60);
    menu.Do([] { cGameHarness::PushKey(eKey_W, false); });
    menu.Wait(40);
    menu.Do(
        [&]
        {
            vWalked = BodyPos();
            ASSERT_GT(FlatDistance(vStart, vWalked), 1.0f) << "the player did not walk";
            ASSERT_TRUE(Debug()->mbReloadFromCurrentPosition);
        });

    OpenToolbar(menu);
    ClickDebugButton(menu, L"Reload Map");
    menu.WaitUntil([&] { return Count(game.LogText(), "-------- Reloading map") == 1; },
                   "the first reload");
    menu.Wait(20);
    menu.Do(
        [&]
        {
            ASSERT_NE(CurrentMap(), nullptr);
            EXPECT_EQ(CurrentMap()->GetName(), "test_a");
            EXPECT_LT(FlatDistance(BodyPos(), vWalked), 0.3f) << "not back where it walked to";
        });

    // Switched off, the reload starts the player at the map's start.
    OpenToolbar(menu);
    menu.Click([] { return FindDebugWidget<cWidgetCheckBox>(L"Reload from current pos"); },
               "Reload from current pos");
    menu.WaitUntil([] { return !Debug()->mbReloadFromCurrentPosition; }, "the switch off", 30);
    ClickDebugButton(menu, L"Reload Map");
    menu.WaitUntil([&] { return Count(game.LogText(), "-------- Reloading map") == 2; },
                   "the second reload");
    menu.Wait(20);
    menu.Do([&] { EXPECT_LT(FlatDistance(BodyPos(), vStart), 0.3f) << "not at the start"; });
    ASSERT_TRUE(menu.Run(game, 2000));
    EXPECT_FALSE(gpBase->mbQuitWithError);
}

TEST(DebugMapTools, AMapBatchLoadsItsMapsInOrder)
{
    cGameHarness game;
    // Two names on the first line between a comma and a blank, the third on the next.
    game.Write("threemaps.mapbatch", "test_b.map, test_q.map\ntest_a.map\n");
    ASSERT_TRUE(vyrtest::BootDebugGame(game, true)) << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    std::vector<std::string> vMaps;
    menu.WaitUntil([] { return CurrentMap() != nullptr; }, "the start map");
    menu.Do([&] { RecordMaps(vMaps); });
    OpenToolbar(menu);
    PickBatch(menu, "threemaps.mapbatch");
    menu.WaitUntil(
        [&]
        {
            RecordMaps(vMaps);
            return vMaps.size() >= 4 && Debug()->GetBatchMaps().empty();
        },
        "the batch's three maps", 600);
    ASSERT_TRUE(menu.Run(game, 1000));

    EXPECT_EQ(vMaps, (std::vector<std::string>{"test_a", "test_b", "test_q", "test_a"}));
    const std::string sLog = game.LogText();
    const size_t lB = sLog.find("Map batch: loading 'test_b.map', 2 left.");
    const size_t lQ = sLog.find("Map batch: loading 'test_q.map', 1 left.");
    const size_t lA = sLog.find("Map batch: loading 'test_a.map', 0 left.");
    ASSERT_NE(lB, std::string::npos) << sLog;
    ASSERT_NE(lQ, std::string::npos);
    ASSERT_NE(lA, std::string::npos);
    EXPECT_LT(lB, lQ);
    EXPECT_LT(lQ, lA);
    EXPECT_FALSE(gpBase->mbQuitWithError);
}

TEST(DebugMapTools, ABatchPassesByMissingMapsAndNamesThatAreNoMapFileNames)
{
    cGameHarness game;
    // Names 2 and 5 leave the map folder; name 3 names no file; the empty pieces are dropped.
    game.Write("hostile.mapbatch",
               "test_b.map ../test_a.map missing_map.map,,\t/test_a.map\r\ntest_q.map");
    ASSERT_TRUE(vyrtest::BootDebugGame(game, true)) << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    std::vector<std::string> vMaps;
    menu.WaitUntil([] { return CurrentMap() != nullptr; }, "the start map");
    menu.Do([&] { RecordMaps(vMaps); });
    OpenToolbar(menu);
    PickBatch(menu, "hostile.mapbatch");
    menu.WaitUntil(
        [&]
        {
            RecordMaps(vMaps);
            return vMaps.size() >= 3 && Debug()->GetBatchMaps().empty();
        },
        "the batch's two loadable maps", 600);
    menu.Wait(40);
    menu.Do([&] { RecordMaps(vMaps); });
    ASSERT_TRUE(menu.Run(game, 1000));

    EXPECT_EQ(vMaps, (std::vector<std::string>{"test_a", "test_b", "test_q"}));
    const std::string sLog = game.LogText();
    EXPECT_NE(sLog.find("name 2 is not a map file name; skipped."), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("name 4 is not a map file name; skipped."), std::string::npos);
    EXPECT_NE(sLog.find("Map batch: map 'missing_map.map' not found; going on with the next."),
              std::string::npos);
    EXPECT_EQ(sLog.find("Map batch: loading '../"), std::string::npos);
    EXPECT_FALSE(gpBase->mbQuitWithError);
}
