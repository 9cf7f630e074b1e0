// The notice at the top of the first screen after a start that could not use the player's
// settings: wrapped into rows that all lie inside the window, the kept file named by its name
// alone, on screen long enough to read it, however long the start took, and clear above the
// title card's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "core/KazBase.h"
#include "core/StartNotice.h"
#include "menu/PreMenu.h"
#include "engine/Engine.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;

namespace
{
    // Whether a pixel has the notice's warm yellow.
    bool NoticeColour(const unsigned char* p)
    {
        return p[0] > 120 && p[1] > 90 && p[2] < p[0] * 3 / 5;
    }

    struct cNoticeExtent
    {
        int mlPixels = 0;
        int mlLeft = 1 << 30, mlRight = -1;
        int mlBottom = -1;
        // Bands of rows with notice pixels, separated by rows without.
        int mlRowBands = 0;
    };

    // The notice's pixels in the upper third of the frame.
    cNoticeExtent NoticeExtent(const vyrtest::cFrame& aFrame)
    {
        cNoticeExtent extent;
        bool bInBand = false;
        for (int y = 0; y < aFrame.mlH / 3; ++y)
        {
            bool bRow = false;
            for (int x = 0; x < aFrame.mlW; ++x)
                if (NoticeColour(aFrame.At(x, y)))
                {
                    ++extent.mlPixels;
                    extent.mlLeft = std::min(extent.mlLeft, x);
                    extent.mlRight = std::max(extent.mlRight, x);
                    extent.mlBottom = y;
                    bRow = true;
                }
            extent.mlRowBands += bRow && !bInBand ? 1 : 0;
            bInBand = bRow;
        }
        return extent;
    }
} // namespace

TEST(StartNotice, WrapsInsideTheWindowNamesTheKeptFileAndStaysToBeRead)
{
    const struct
    {
        const char* msWhat;
        bool mbCrash;
    } vCases[] = {{"after a start that died", true}, {"after an unreadable settings file", false}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msWhat);
        cGameHarness game;
        std::filesystem::create_directories(game.UserFolder());
        if (c.mbCrash)
            vyrtest::WriteFile(game.UserFolder() + "crash_flag", "");
        else
            vyrtest::WriteFile(game.UserFolder() + "main_settings.cfg", "<Main ShowPre");
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        ASSERT_NE(gpBase->mpStartNotice, nullptr);

        // The rows as drawn: the kept file by its name, no folder.
        const tWStringVec& vRows = gpBase->mpStartNotice->GetRows();
        tWString sAll;
        for (const tWString& sRow : vRows)
            sAll += sRow + L" ";
        if (!c.mbCrash)
        {
            EXPECT_NE(sAll.find(L"main_settings.cfg.bad"), tWString::npos)
                << cString::To8Char(sAll);
            EXPECT_EQ(sAll.find(L"/"), tWString::npos) << cString::To8Char(sAll);
        }

        // The first screen the defaults give is the intro, which the notice lies over.
        cMenuDriver menu;
        auto pShown = std::make_shared<double>(0);
        menu.Wait(3);
        menu.Do(
            []
            {
                const vyrtest::cFrame frame = cGameHarness::ReadFrame();
                const cNoticeExtent extent = NoticeExtent(frame);
                ASSERT_GT(extent.mlPixels, 200) << "no notice at the top of the screen";
                // Wrapped: more than one row, every one clear of both window edges.
                EXPECT_GE(extent.mlRowBands, 2);
                EXPECT_GE(extent.mlLeft, 10);
                EXPECT_LE(extent.mlRight, frame.mlW - 11);
            });
        // Half its shortest time on screen later, counted in the frames' own times, it still
        // shows.
        menu.WaitUntil(
            [pShown]
            {
                *pShown += gpBase->mpEngine->GetFrameTime();
                return *pShown >= cKazStartNotice::kMinShowTime * 0.5f;
            },
            // A quiet machine draws the intro in a millisecond or two: frames enough for six
            // seconds of them.
            "the time on screen to pass", 30000);
        menu.Do(
            []
            {
                EXPECT_GT(NoticeExtent(cGameHarness::ReadFrame()).mlPixels, 200)
                    << "the notice went before it could be read";
            });
        EXPECT_TRUE(menu.Run(game, 40000));
    }
}

// Over the title card the notice of an unreadable settings file, all its rows, ends above the
// game's name with a gap between: the name's pale pixels begin well below the notice's last.
TEST(StartNotice, StandsClearAboveTheTitleCardsName)
{
    cGameHarness game;
    std::filesystem::create_directories(game.UserFolder());
    vyrtest::WriteFile(game.UserFolder() + "main_settings.cfg", "<Main ShowPre");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(gpBase->mpStartNotice, nullptr);
    cMenuDriver menu;
    menu.WaitUntil(
        []
        {
            return gpBase->mpPreMenu->GetState() == eKazPreMenuState_Show &&
                   gpBase->mpPreMenu->GetCurrentSection() == 1;
        },
        "the title card", 600);
    menu.Do(
        []
        {
            const vyrtest::cFrame frame = cGameHarness::ReadFrame();
            EXPECT_TRUE(frame.SavePpm(std::string(VYR_TEST_BINARY_DIR) + "/notice_title.ppm"));
            const cNoticeExtent notice = NoticeExtent(frame);
            ASSERT_GT(notice.mlPixels, 200) << "no notice over the title card";
            EXPECT_GE(notice.mlRowBands, 2) << "the notice and the file it kept";
            // The name: pale and warm, but bluer than the notice's yellow.
            int lNameTop = -1;
            for (int y = 0; y < frame.mlH / 2 && lNameTop < 0; ++y)
                for (int x = 100; x < 700; ++x)
                {
                    const unsigned char* p = frame.At(x, y);
                    if (p[0] > 180 && p[2] > 120 && p[2] >= p[0] * 3 / 5)
                    {
                        lNameTop = y;
                        break;
                    }
                }
            ASSERT_GE(lNameTop, 0) << "no name on the title card";
            EXPECT_GT(lNameTop, notice.mlBottom + 10)
                << "the notice's last row ends at " << notice.mlBottom << ", the name begins at "
                << lNameTop;
        });
    EXPECT_TRUE(menu.Run(game, 900));
}
