// The notice at the top of the first screen after a start that could not use the player's
// settings: wrapped into rows that all lie inside the window, the kept file named by its name
// alone, and on screen long enough to read it, however long the start took.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "core/KazBase.h"
#include "core/StartNotice.h"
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
