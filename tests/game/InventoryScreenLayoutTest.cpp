// The inventory page's layout keys: missing keys take their defaults, a value that is not one
// of its kind logs the key and takes its default, the text box rule for a half-set size, and
// an oversized grid cut down; then the grid built from keys in the booted game: slot indexes
// row by row, the cells placed by size and separation, and no slots for zero rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "InventoryPageRoom.h"
#include "LogCapture.h"
#include "PlayerTestWorld.h"
#include "TestSupport.h"
#include "gui/WidgetDummy.h"
#include "inventory/InventoryLayout.h"
#include "resources/ConfigFile.h"

using namespace vyr;
using vyrtest::cInventoryPage;

namespace
{
    // A menu configuration holding only an Inventory element with the attributes given.
    cKazInventoryLayout LayoutFrom(const vyrtest::TempDir& aDir, const std::string& asAttrs)
    {
        // Each call writes the same file anew, so one folder can serve many layouts as long as
        // they are read one after another.
        const std::string sPath = aDir.File("menu.cfg");
        vyrtest::WriteFile(sPath, "<Inventory " + asAttrs + " />\n");
        cConfigFile config(vyrtest::W(sPath));
        // The attributes must form valid XML: a broken file would fail here, before any layout
        // rule is tested.
        EXPECT_TRUE(config.Load());
        cKazInventoryLayout layout;
        layout.Load(&config);
        return layout;
    }

    // The Inventory keys of the configuration key table.
    std::vector<std::string> TableKeys()
    {
        // The path hangs on the source folder set at build time. If the file cannot be opened the
        // list comes back empty, which the caller catches by its minimum number of keys.
        std::ifstream in(std::string(VYR_TEST_SOURCE_DIR) +
                         "/../tools/contentgen/gamedata/config_keys.txt");
        std::vector<std::string> vKeys;
        std::string sLine;
        while (std::getline(in, sLine))
        {
            std::istringstream fields(sLine);
            std::string sFile, sSection, sKey;
            // Only the first three words of a line are used. A blank or shorter line leaves
            // strings empty and so matches nothing.
            fields >> sFile >> sSection >> sKey;
            if (sFile == "menu" && sSection == "Inventory")
                vKeys.push_back(sKey);
        }
        return vKeys;
    }

    // Mixes empty text, numbers that are not finite, values far out of range, wrong numbers of
    // components and words. None holds a quote, an ampersand or an angle bracket, so the element
    // around them stays valid XML.
    const char* const kHostile[] = {
        "",      "nan",   "inf",     "-inf", "-1",  "-1e9",        "1e9",   "0",
        "1,2",   "1,2,3", "1,2,3,4", "a,b",  ",,,", "99999999999", "-5,-5", "1e30,1e30,1e30",
        "  7  ", "true",  "0x10",    "1e999"};

    // Twelve different keys, each with a hostile value (an attribute may stand once).
    std::string HostileAttrs(std::mt19937& aRng, std::vector<std::string> avKeys)
    {
        // The keys come in by value, so the shuffle leaves the caller's list in its order for the
        // next round.
        std::shuffle(avKeys.begin(), avKeys.end(), aRng);
        // Both ends of the distribution are included, hence the minus one.
        std::uniform_int_distribution<size_t> value(0, sizeof(kHostile) / sizeof(kHostile[0]) - 1);
        std::string sAttrs;
        for (size_t i = 0; i < 12 && i < avKeys.size(); ++i)
            sAttrs += avKeys[i] + "=\"" + kHostile[value(aRng)] + "\" ";
        return sAttrs;
    }
} // namespace

TEST(InventoryScreenLayout, MissingAndBadKeysTakeTheirDefaultsAndBadOnesAreLogged)
{
    vyrtest::TempDir dir;
    {
        // The block gives the empty element its own capture, separate from those of the bad values
        // below.
        vyrtest::LogCapture log;
        const cKazInventoryLayout layout = LayoutFrom(dir, "");
        EXPECT_EQ(layout.mlSlotsRows, 3);
        EXPECT_EQ(layout.mlSlotsColumns, 6);
        EXPECT_EQ(layout.mvSlotSize, cVector2f(-1, -1));
        EXPECT_EQ(layout.mvSlotsStart, cVector3f(0, 0, 0));
        EXPECT_EQ(layout.mvHealthCenter, cVector3f(0, 0, 0));
        EXPECT_EQ(layout.mvOilCenter, cVector3f(0, 0, 0));
        // The text box follows the text width: 400 x 100.
        EXPECT_EQ(layout.mvItemTextFrameSize, cVector2f(400, 100));
        EXPECT_FLOAT_EQ(layout.mfFadeInTime, 10);
        EXPECT_FLOAT_EQ(layout.mfSlotPulsatingMin, 1.25f);
        EXPECT_TRUE(layout.mbSlotsDrawGrid);
        EXPECT_EQ(layout.mSlotsGridColor, cColor(0.3f, 0.3f, 0.3f, 0.5f));
        // A missing key is silent; only a key that is present with a bad value gets a log line.
        EXPECT_EQ(log.Count("[Inventory]"), 0) << log.Text();
    }

    // The fields have different types, so each row brings its own comparison for the one field its
    // key fills.
    struct cBadCase
    {
        const char* msKey;
        const char* msValue;
        std::function<bool(const cKazInventoryLayout&)> mIsDefault;
    };
    // Built without Load, so the rows compare the reader's fallback with the values the layout is
    // constructed with.
    const cKazInventoryLayout def;
    // Each value breaks its kind in another way: "1,2" is one number short, "64,64,64" has one too
    // many, "10,,20" has a hole, "400px" has a tail, "2.5" is no whole number, "yes" is no boolean
    // and "1e999" is too big for a float.
    const std::vector<cBadCase> vCases = {
        {"HealthCenter", "1,2",
         [&](const cKazInventoryLayout& l) { return l.mvHealthCenter == def.mvHealthCenter; }},
        {"SlotSize", "64,64,64",
         [&](const cKazInventoryLayout& l) { return l.mvSlotSize == def.mvSlotSize; }},
        {"SlotsStart", "10,,20",
         [&](const cKazInventoryLayout& l) { return l.mvSlotsStart == def.mvSlotsStart; }},
        {"SlotColor", "red",
         [&](const cKazInventoryLayout& l) { return l.mSlotColor == def.mSlotColor; }},
        {"FadeInTime", "fast",
         [&](const cKazInventoryLayout& l) { return l.mfFadeInTime == def.mfFadeInTime; }},
        {"ItemDescTextWidth", "400px",
         [&](const cKazInventoryLayout& l)
         { return l.mfItemDescTextWidth == def.mfItemDescTextWidth; }},
        {"SlotsRows", "2.5",
         [&](const cKazInventoryLayout& l) { return l.mlSlotsRows == def.mlSlotsRows; }},
        {"SlotsColumns", "",
         [&](const cKazInventoryLayout& l) { return l.mlSlotsColumns == def.mlSlotsColumns; }},
        {"SlotsDrawGrid", "yes",
         [&](const cKazInventoryLayout& l) { return l.mbSlotsDrawGrid == def.mbSlotsDrawGrid; }},
        {"OilFrameOffset", "1e999,0,0",
         [&](const cKazInventoryLayout& l)
         { return l.mOilFrame.mvOffset == def.mOilFrame.mvOffset; }},
    };
    for (const cBadCase& c : vCases)
    {
        SCOPED_TRACE(c.msKey);
        // A capture for each row, so the line logged for one key cannot pass the check of another.
        vyrtest::LogCapture log;
        const cKazInventoryLayout layout =
            LayoutFrom(dir, std::string(c.msKey) + "=\"" + c.msValue + "\"");
        EXPECT_TRUE(c.mIsDefault(layout));
        EXPECT_TRUE(
            log.Contains(std::string("[Inventory] ") + c.msKey + "=\"" + c.msValue + "\" is not"))
            << log.Text();
    }

    // Good values in both spellings; one unset axis of the text box stays unset; a huge grid
    // is cut down with a line.
    vyrtest::LogCapture log;
    // These values are all accepted: spaces separate numbers as well as commas do, and FALSE works
    // in capitals. The text box keeps its -1 because the other axis is set; with both missing it
    // became 400 x 100 above.
    const cKazInventoryLayout layout =
        LayoutFrom(dir, "HealthCenter=\"620 150 1\" SlotSize=\"50,40\" SlotsDrawFrame=\"FALSE\" "
                        "ItemTextFrameSize=\"-1,80\" SlotsRows=\"100000\" SlotsColumns=\"0\"");
    EXPECT_EQ(layout.mvHealthCenter, cVector3f(620, 150, 1));
    EXPECT_EQ(layout.mvSlotSize, cVector2f(50, 40));
    EXPECT_FALSE(layout.mbSlotsDrawFrame);
    EXPECT_EQ(layout.mvItemTextFrameSize, cVector2f(-1, 80));
    // Too many rows are cut to the limit instead of going back to the default of 3.
    EXPECT_EQ(layout.mlSlotsRows, cKazInventoryLayout::kMaxSlotsPerAxis);
    EXPECT_TRUE(log.Contains("[Inventory] SlotsRows=100000 is more than 32")) << log.Text();
    // Zero is a valid count and is kept, not replaced by the default of 6.
    EXPECT_EQ(layout.mlSlotsColumns, 0);
}

TEST(InventoryScreenLayout, TheGridIsBuiltRowByRowFromTheKeys)
{
    cInventoryPage page;
    // The keys must be in the file before the boot, because the slots are built from them while
    // the game starts.
    for (const auto& kv :
         std::vector<std::pair<const char*, const char*>>{{"SlotsRows", "2"},
                                                          {"SlotsColumns", "6"},
                                                          {"SlotSize", "50,40"},
                                                          {"SlotsSeparation", "10,5,0"},
                                                          {"SlotsStart", "30,20,1"}})
        page.Game().SetConfigKey("config/menu.cfg", "Inventory", kv.first, kv.second);
    ASSERT_TRUE(page.Boot()) << page.Game().LogText();
    cKazInventory* pInv = cInventoryPage::Inv();
    // 2 rows of 6 columns.
    ASSERT_EQ(pInv->mvSlots.size(), 12u);
    // Five status widgets, then the slots in creation order.
    ASSERT_EQ(pInv->mvWidgets.size(), 17u);
    for (size_t i = 0; i < pInv->mvSlots.size(); ++i)
    {
        SCOPED_TRACE(i);
        cKazInventory_Slot* pSlot = pInv->mvSlots[i];
        EXPECT_EQ(pSlot->GetIndex(), static_cast<int>(i));
        // The slot widgets follow the five status widgets, so slot 0 is widget 5 and slot 11 is
        // widget 16.
        EXPECT_EQ(pInv->mvWidgets[5 + i], pSlot->GetWidget());
        const float fCol = static_cast<float>(i % 6), fRow = static_cast<float>(i / 6);
        // A step is the cell plus its gap: 50 + 10 = 60 across and 40 + 5 = 45 down. Slot 8 is
        // column 2 of row 1 and lies at (120, 45), relative to the grid's start.
        EXPECT_EQ(pSlot->GetWidget()->GetLocalPosition(), cVector3f(fCol * 60, fRow * 45, 0));
        EXPECT_EQ(pSlot->GetWidget()->GetSize(), cVector2f(50, 40));
    }
    // Slot 6 opens the second row: its local (0, 45, 0) plus the start (30, 20, 1) gives (30, 65,
    // 1).
    EXPECT_EQ(pInv->mvSlots[6]->GetWidget()->GetGlobalPosition(), cVector3f(30, 65, 1));
    // The grid's size counts only the gaps between cells, with none after the last: 6 * 50 + 5 *
    // 10 = 350 and 2 * 40 + 5 = 85.
    EXPECT_EQ(cInventoryPage::Screen()->mpSlotsDummy->GetSize(), cVector2f(350, 85));

    // Zero rows: an empty grid, and nothing breaks when the page holds items.
    gpBase->mpSettings->mpMenuConfig->SetInt("Inventory", "SlotsRows", 0);
    // A second inventory reads the changed key as it is constructed. Only the slots disappear; the
    // five status widgets are still made.
    cKazInventory empty;
    EXPECT_TRUE(empty.mvSlots.empty());
    EXPECT_EQ(empty.mvWidgets.size(), 5u);
    page.Game().Shutdown();
}

// Seeded hostile values for every key: the reader keeps every number finite and the grid
// within its bound, and a page built from the worst of them opens, draws and closes.
TEST(InventoryScreenLayout, SeededHostileValuesAreReadAndUsedWithoutHarm)
{
    const std::vector<std::string> vKeys = TableKeys();
    // Without this check, a table that could not be read would let all rounds pass on empty
    // elements.
    ASSERT_GT(vKeys.size(), 50u);
    vyrtest::TempDir dir;
    // The fixed seed makes the rounds the same on every run with the same standard library.
    std::mt19937 rng(49);
    for (int lRound = 0; lRound < 200; ++lRound)
    {
        const std::string sAttrs = HostileAttrs(rng, vKeys);
        // Puts the attributes into each failure message, so a failing round can be rebuilt from
        // its output alone.
        SCOPED_TRACE(sAttrs);
        vyrtest::LogCapture log;
        const cKazInventoryLayout layout = LayoutFrom(dir, sAttrs);
        EXPECT_LE(layout.mlSlotsRows, cKazInventoryLayout::kMaxSlotsPerAxis);
        EXPECT_LE(layout.mlSlotsColumns, cKazInventoryLayout::kMaxSlotsPerAxis);
        // A selection across the kinds of field: plain numbers, components of two- and three-part
        // vectors and a colour's alpha. Values such as "nan", "inf" and "1e999" must not get
        // through to them.
        for (float f :
             {layout.mfItemDescTextWidth, layout.mvSlotSize.x, layout.mvSlotSize.y,
              layout.mvOilCenter.x, layout.mvItemTextFrameSize.x, layout.mvFontSize_Description.y,
              layout.mfFadeInTime, layout.mfSlotPulsatingFreq, layout.mSlotColor.a})
            EXPECT_TRUE(std::isfinite(f));
    }

    cInventoryPage page;
    // Chosen by hand so that the bad values meet on one page: a grid at its limit, negative sizes,
    // positions far off the window and fade times of zero and below.
    for (const auto& kv :
         std::vector<std::pair<const char*, const char*>>{{"SlotsRows", "99"},
                                                          {"SlotsColumns", "32"},
                                                          {"SlotSize", "-5,-5"},
                                                          {"ItemDescTextWidth", "-100"},
                                                          {"FontSize_Description", "1e9,1e9"},
                                                          {"OilCenter", "1e9,1e9,0"},
                                                          {"FadeInTime", "0"},
                                                          {"FadeOutTime", "-3"},
                                                          {"HealthFrameSize", "-1e9,-1e9"},
                                                          {"SlotsGridHExtension", "1e30,1e30"}})
        page.Game().SetConfigKey("config/menu.cfg", "Inventory", kv.first, kv.second);
    ASSERT_TRUE(page.Boot()) << page.Game().LogText();
    // The 99 rows are cut to 32 and the 32 columns are just within the limit, which makes 1024
    // slots.
    EXPECT_EQ(cInventoryPage::Inv()->mvSlots.size(), 32u * 32u);
    cInventoryPage::Give("red_stone", eKazItemType_Puzzle, "red");
    cInventoryPage::Give("potion", eKazItemType_Health, "blue", 20, "inv_potion");
    gpBase->mpPlayer->SetLampOil(0);
    vyrtest::cMenuDriver steps;
    // The steps are only queued from here on; nothing happens until Run plays them in this order.
    steps.Do([] { vyrtest::StartPlayerInput(); });
    steps.Key(eKey_Tab);
    // A fade-in time of 0 must still bring the page to full alpha, or this wait runs out.
    steps.WaitUntil(cInventoryPage::FullyOpen, "the page's fade-in", 60);
    // The pixel is looked up inside the step, when the page is open, and not while the steps are
    // being queued.
    steps.Do(
        []
        {
            int x, y;
            cInventoryPage::SlotPixel(0, x, y);
            cInventoryPage::MoveTo(x, y);
        });
    steps.Wait(5);
    steps.Key(eKey_Tab);
    // The way back to the "Default" container has to work with the negative fade-out time as well.
    steps.WaitUntil([] { return cInventoryPage::Container() == "Default"; }, "closing", 60);
    ASSERT_TRUE(steps.Run(page.Game(), 300));
    page.Game().Shutdown();
}
