// Inspection mode switched on from the toolbar in the pick room: the crosshair rests on the
// post, whose mesh the pick finds and whose name and material the overlay writes; switched
// off, its lines go.
#include <gtest/gtest.h>

#include <string>

#include "DebugRoom.h"
#include "MenuDriver.h"
#include "graphics/Renderable.h"
#include "gui/WidgetCheckBox.h"
#include "scene/Camera.h"

using namespace vyr;
using vyrtest::cFrame;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::CurrentMap;
using vyrtest::Debug;
using vyrtest::FindDebugWidget;

namespace
{
    using vyrtest::WhitePixels;
} // namespace

TEST(DebugOverlay, InspectionFindsTheMeshUnderTheCrosshair)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootDebugGame(game, true, "debug_pick.map", "test/game/debug/",
                                       "PlayerStart_Pick"))
        << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    cFrame withText, withoutText, switchedOff;
    menu.WaitUntil([] { return CurrentMap() != nullptr; }, "the pick room");
    menu.Wait(20);
    menu.Do([] { EXPECT_EQ(Debug()->GetInspectionMeshEntity(), nullptr); });
    menu.Do([&] { withoutText = cGameHarness::ReadFrame(); });
    menu.Key(eKey_F1);
    menu.Click([] { return FindDebugWidget<cWidgetCheckBox>(L"Inspection mode"); },
               "Inspection mode");
    menu.WaitUntil([] { return Debug()->GetInspectionMeshEntity() != nullptr; }, "the post picked",
                   30);
    menu.Wait(2);
    menu.Do(
        [&]
        {
            iRenderable* pMesh = Debug()->GetInspectionMeshEntity();
            ASSERT_NE(pMesh, nullptr);
            EXPECT_NE(pMesh->GetName().find("Post"), std::string::npos) << pMesh->GetName();
            EXPECT_EQ(pMesh->GetRenderType(), eRenderableType_SubMesh);
            withText = cGameHarness::ReadFrame();
        });
    // Switched off, the lines go (the last result stays until the map changes).
    menu.Click([] { return FindDebugWidget<cWidgetCheckBox>(L"Inspection mode"); },
               "Inspection mode");
    menu.WaitUntil([] { return !Debug()->mbInspectionMode; }, "inspection off", 30);
    menu.Wait(2);
    menu.Do([&] { switchedOff = cGameHarness::ReadFrame(); });
    ASSERT_TRUE(menu.Run(game, 600));

    // The name and material lines at the top left.
    EXPECT_GT(WhitePixels(withText, 5, 5, 400, 50), WhitePixels(withoutText, 5, 5, 400, 50) + 40);
    EXPECT_LT(WhitePixels(switchedOff, 5, 5, 400, 50), WhitePixels(withText, 5, 5, 400, 50) - 40);
}
