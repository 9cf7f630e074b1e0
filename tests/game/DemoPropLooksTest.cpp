// What a player sees of the demo's lamps and items where they stand: a lamp's own shape, not a
// box. The lamp is picked out of the frame as what changes when its mesh is hidden; across
// that silhouette a table lamp's stem is far narrower than its shade, a hanging lamp's chain
// than its glass. From the start of a new game the lantern and the tinderbox are seen ahead,
// and a hint points to them. In the inventory each item's picture is its own outline filling a
// fair share of its slot. The frames are kept as demo_playthrough/lamp_<name>.ppm,
// start_<item>.ppm and item_pictures.ppm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DemoRoute.h"
#include "core/HelpFuncs.h"
#include "hud/HintHandler.h"
#include "inventory/Inventory.h"
#include "gui/Widget.h"
#include "gui/WidgetImage.h"
#include "inventory/InventorySlot.h"
#include "scene/MeshEntity.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    struct cLampView
    {
        const char* msStart;
        // Where the player walks to (x, then z) before looking at the lamp.
        float mfX, mfZ;
        const char* msLamp;
        cVector3f mvLamp;
        // Bands of the silhouette's height, from its top (0) to its bottom (1): where it
        // must be narrow, and where wide.
        float mfNarrowFrom, mfNarrowTo, mfWideFrom, mfWideTo;
    };

    void PrintTo(const cLampView& aView, std::ostream* apOut)
    {
        *apOut << aView.msLamp;
    }

    // The widths (leftmost to rightmost changed pixel) of the rows from the first to the last
    // that change when the lamp is hidden (more than the darkening it casts round its foot),
    // top row first, near the middle of the screen where
    // the view is aimed. A row between them where nothing changed (a dark part before a dark
    // wall) counts as 0 wide.
    std::vector<int> SilhouetteRows(const vyrtest::cFrame& aShown, const vyrtest::cFrame& aHidden)
    {
        const int kReach = 150;
        std::vector<int> vRows;
        for (int y = std::max(0, aShown.mlH / 2 - kReach);
             y < std::min(aShown.mlH, aShown.mlH / 2 + kReach); ++y)
        {
            int lLeft = -1, lRight = -1;
            for (int x = std::max(0, aShown.mlW / 2 - kReach);
                 x < std::min(aShown.mlW, aShown.mlW / 2 + kReach); ++x)
            {
                const unsigned char* a = aShown.At(x, y);
                const unsigned char* b = aHidden.At(x, y);
                const int lDiff =
                    std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
                // Above the shading the lamp casts on what is round it.
                if (lDiff > 30)
                {
                    lLeft = lLeft < 0 ? x : lLeft;
                    lRight = x;
                }
            }
            vRows.push_back(lLeft < 0 ? 0 : lRight - lLeft + 1);
        }
        while (!vRows.empty() && vRows.back() == 0)
            vRows.pop_back();
        vRows.erase(vRows.begin(),
                    std::find_if(vRows.begin(), vRows.end(), [](int lWidth) { return lWidth; }));
        return vRows;
    }

    // The median width over a band of the rows.
    int BandWidth(const std::vector<int>& avRows, float afFrom, float afTo)
    {
        const size_t lFrom = static_cast<size_t>(afFrom * avRows.size());
        const size_t lTo = std::max(lFrom + 1, static_cast<size_t>(afTo * avRows.size()));
        std::vector<int> vBand(avRows.begin() + lFrom, avRows.begin() + lTo);
        std::sort(vBand.begin(), vBand.end());
        return vBand[vBand.size() / 2];
    }
} // namespace

class DemoPropLooks : public ::testing::TestWithParam<cLampView>
{
};

TEST_P(DemoPropLooks, TheLampShowsItsShapeWhereItStands)
{
    const cLampView view = GetParam();
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin(view.msStart));
    route.menu.Wait(30);
    vyrtest::StrafeToX(route.menu, view.mfX, "beside the lamp");
    vyrtest::WalkNorthTo(route.menu, view.mfZ, "before the lamp");
    // Aimed above the lamp, so that the crosshair is not drawn over it.
    vyrtest::LookAt(route.menu, route.mouse, view.mvLamp + cVector3f(0.0f, 0.25f, 0.0f));
    route.menu.Wait(10);
    auto pShown = std::make_shared<vyrtest::cFrame>();
    auto pHidden = std::make_shared<vyrtest::cFrame>();
    route.menu.Do(
        [view, pShown]
        {
            *pShown = vyrtest::cGameHarness::ReadFrame();
            vyrtest::KeepFrame(std::string("lamp_") + view.msLamp);
            ::iKazEntity* pLamp = vyrtest::DemoEntity(view.msLamp);
            ASSERT_NE(pLamp, nullptr);
            ASSERT_NE(pLamp->GetMeshEntity(), nullptr);
            pLamp->GetMeshEntity()->SetVisible(false);
        });
    route.menu.Wait(3);
    route.menu.Do(
        [view, pShown, pHidden]
        {
            *pHidden = vyrtest::cGameHarness::ReadFrame();
            vyrtest::KeepFrame(std::string("lamp_") + view.msLamp + "_hidden");
            vyrtest::DemoEntity(view.msLamp)->GetMeshEntity()->SetVisible(true);
            const std::vector<int> vRows = SilhouetteRows(*pShown, *pHidden);
            ASSERT_GE(vRows.size(), 30u) << view.msLamp << " is too small to see";
            const int lNarrow = BandWidth(vRows, view.mfNarrowFrom, view.mfNarrowTo);
            const int lWide = BandWidth(vRows, view.mfWideFrom, view.mfWideTo);
            std::string sRows;
            for (int lWidth : vRows)
                sRows += " " + std::to_string(lWidth);
            EXPECT_LT(lNarrow * 3, lWide) << view.msLamp << ": " << lNarrow << " px against "
                                          << lWide << " px; rows from the top:" << sRows;
        });
    ASSERT_TRUE(route.Run());
    EXPECT_EQ(route.ErrorLines(), "");
}

// The study's desk lamp from south of the desk: stem narrow, shade wide. The cellar's hanging
// lamp from the way north past the items, east of it: the chain above it narrow, the glass
// wide.
INSTANTIATE_TEST_SUITE_P(
    EveryLamp, DemoPropLooks,
    ::testing::Values(cLampView{"DemoStart_Study", -2.0f, -42.6f, "study_lamp",
                                cVector3f(-2.0f, 1.15f, -44.9f), 0.55f, 0.72f, 0.15f, 0.4f},
                      cLampView{"PlayerStartArea_1", 0.0f, -4.8f, "lamp_1",
                                cVector3f(-1.6f, 2.2f, -6.0f), 0.05f, 0.25f, 0.45f, 0.75f}),
    [](const ::testing::TestParamInfo<cLampView>& aInfo)
    { return std::string(aInfo.param.msLamp); });

// A new game's first view, as the start leaves it, the view untouched: the lantern and the
// tinderbox each show in the middle half of the frame, lit and neither hidden behind the other,
// and the hint that names them comes up while the lantern is still to be taken.
TEST(DemoStartView, TheLanternAndTheTinderboxShowAheadOfTheStart)
{
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin("PlayerStartArea_1", false));
    route.menu.Wait(30);
    for (const char* sItem : {"lantern_1", "tinderbox_1"})
        vyrtest::CompareWithout(
            route.menu, std::string("start_") + sItem, vyrtest::ShowEntity(sItem),
            [sItem](const vyrtest::cFrame& aShown, const vyrtest::cFrame& aHidden)
            {
                const int w = aShown.mlW, h = aShown.mlH;
                const vyrtest::cSilhouette seen =
                    vyrtest::Silhouette(aShown, aHidden, w / 4, h / 4, w * 3 / 4, h * 3 / 4);
                EXPECT_GE(seen.mlCount, 150) << sItem << " is not seen ahead of the start";
                const float fLit = (seen.mvMean[0] + seen.mvMean[1] + seen.mvMean[2]) / 3;
                EXPECT_GT(fLit, 45) << sItem << " is in the dark";
            });
    route.menu.WaitUntil(
        []
        {
            const tWString sHint = gpBase->mpHelpFuncs->ParseString(
                vyrtest::cMenuDriver::Tr("Hints", "DemoTakeLantern"));
            return gpBase->mpHintHandler->GetHintText() == sHint &&
                   gpBase->mpHintHandler->GetHintAlpha() > 0.5f;
        },
        "the hint about the lantern", 300);
    route.menu.Do([] { EXPECT_EQ(gpBase->mpInventory->GetItem("lantern_1"), nullptr); });
    ASSERT_TRUE(route.Run());
    EXPECT_EQ(route.ErrorLines(), "");
    EXPECT_EQ(route.MissingTexts(), "");
}

namespace
{
    // An item's picture and what its outline in a slot must be: the range of its height over
    // its width, and of the share of the box round it that it covers.
    struct cPicture
    {
        const char* msImage;
        float mfMinTall, mfMaxTall;
        float mfMinFill, mfMaxFill;
    };
    // A lantern and an oil flask stand taller than wide, a tin lies wider than tall, a key on
    // the slant covers little of its box, a book and a sheet of paper nearly all of theirs.
    const cPicture kPictures[] = {
        {"demo_item_lantern.tga", 1.3f, 3.0f, 0.5f, 0.92f},
        {"demo_item_tinderbox.tga", 0.3f, 0.85f, 0.6f, 0.95f},
        {"demo_item_oil.tga", 1.15f, 3.0f, 0.45f, 0.85f},
        {"demo_item_key.tga", 0.75f, 1.35f, 0.15f, 0.5f},
        {"demo_item_diary.tga", 1.1f, 2.0f, 0.85f, 1.0f},
        {"demo_item_note.tga", 1.1f, 2.0f, 0.8f, 1.0f},
    };
} // namespace

// Every item picture of the demo in an inventory slot, opened with its key as a player does:
// what differs from the empty slot covers a sixth of the slot at the least and reaches across
// most of it, in the item's own outline (not a square, nor a speck).
TEST(DemoItemPictures, EachPictureShowsItsItemInItsSlot)
{
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin());
    route.menu.Do(
        []
        {
            int n = 0;
            for (const cPicture& picture : kPictures)
                ASSERT_NE(gpBase->mpInventory->AddItem("picture_" + std::to_string(n++),
                                                       eKazItemType_Puzzle, "key", picture.msImage,
                                                       1, "", ""),
                          nullptr)
                    << picture.msImage;
        });
    route.menu.Key(eKey_Tab);
    route.menu.WaitUntil(
        [] {
            return vyrtest::cMenuDriver::Container() == "Inventory" &&
                   gpBase->mpInventory->mfAlpha >= 1;
        },
        "the inventory", 120);
    route.menu.Wait(5);
    auto pWith = std::make_shared<vyrtest::cFrame>();
    route.menu.Do(
        [pWith]
        {
            *pWith = vyrtest::cGameHarness::ReadFrame();
            vyrtest::KeepFrame("item_pictures");
            for (size_t n = 0; n < std::size(kPictures); ++n)
                gpBase->mpInventory->RemoveItem("picture_" + std::to_string(n));
        });
    route.menu.Wait(3);
    route.menu.Do(
        [pWith]
        {
            const vyrtest::cFrame without = vyrtest::cGameHarness::ReadFrame();
            cKazInventory* pInventory = gpBase->mpInventory;
            for (size_t n = 0; n < std::size(kPictures); ++n)
            {
                const cPicture& picture = kPictures[n];
                SCOPED_TRACE(picture.msImage);
                vyr::iWidget* pSlot = pInventory->mvSlots[n]->GetWidget();
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                vyrtest::cMenuDriver::WidgetPoint(pSlot, 0, 0, x0, y0);
                vyrtest::cMenuDriver::WidgetPoint(pSlot, pSlot->GetSize().x, pSlot->GetSize().y, x1,
                                                  y1);
                const vyrtest::cSilhouette seen =
                    vyrtest::Silhouette(*pWith, without, x0, y0, x1, y1);
                const int lSlot = (x1 - x0) * (y1 - y0);
                ASSERT_GT(lSlot, 0);
                EXPECT_GE(seen.mlCount * 6, lSlot) << seen.mlCount << " of " << lSlot;
                ASSERT_GT(seen.Width(), 0);
                EXPECT_GE(std::max(seen.Width(), seen.Height()) * 10, (x1 - x0) * 7)
                    << seen.Width() << " x " << seen.Height() << " in " << x1 - x0;
                const float fTall = static_cast<float>(seen.Height()) / seen.Width();
                const float fFill =
                    static_cast<float>(seen.mlCount) / (seen.Width() * seen.Height());
                EXPECT_GE(fTall, picture.mfMinTall) << seen.Width() << " x " << seen.Height();
                EXPECT_LE(fTall, picture.mfMaxTall) << seen.Width() << " x " << seen.Height();
                EXPECT_GE(fFill, picture.mfMinFill);
                EXPECT_LE(fFill, picture.mfMaxFill);
            }
        });
    ASSERT_TRUE(route.Run());
    EXPECT_EQ(route.ErrorLines(), "");
}
