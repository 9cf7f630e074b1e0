// The pieces of the help functions and the input handler that need no engine: the text command
// scanner, text durations' arithmetic, mouse look scaling and smoothing, and screenshot names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestSupport.h"
#include "core/HelpFuncs.h"
#include "control/InputHandler.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Stands in for the input module: Jump has two inputs, everything else is unknown.
    tWString FakeCommand(const tWString& asCommand)
    {
        // An empty name lands here too: compare from position 0 is valid on an empty string and
        // reports a mismatch rather than throwing. The match is case-sensitive, so "butJump" is a
        // bad command.
        if (asCommand.compare(0, 3, L"But") != 0)
            return L"BADCOMMAND";
        if (asCommand == L"ButJump")
            return L"J1 / J2";
        // Differs from "ButJump" only in case and gives another text, so a scanner that changed
        // the case of a name would fail the table.
        if (asCommand == L"Butjump")
            return L"j";
        return L"BADACTION";
    }
} // namespace

// A name starts after "$" and runs until a character that can't belong to it. That character stays
// in the output: "$ButJump2" gives "J1 / J2" and then the "2". A second "$" also ends a name but
// starts no new one, so "$ButRun." is copied as it stands. A name still open at the end of the
// text is dropped, as in "Press $ButJump".
TEST(TextCommands, ScannerTable)
{
    const struct
    {
        const wchar_t* mpText;
        const wchar_t* mpExpected;
    } vRows[] = {
        {L"$ButJump.", L"J1 / J2."},
        {L"Cost: $5", L"Cost: BADCOMMAND5"},
        {L"$ButJump$ButRun.", L"J1 / J2$ButRun."},
        {L"Press $ButJump", L"Press "},
        {L"$Butjump.", L"j."},
        {L"$butJump.", L"BADCOMMAND."},
        {L"$ButJump2", L"J1 / J22"},
        {L"Press $ButJump to open.", L"Press J1 / J2 to open."},
        {L"no commands", L"no commands"},
        {L"$", L""},
        {L"$ButNope!", L"BADACTION!"},
    };
    for (const auto& row : vRows)
        EXPECT_EQ(cKazHelpFuncs::ExpandCommands(row.mpText, FakeCommand), row.mpExpected)
            << cString::To8Char(row.mpText);
}

TEST(MouseLook, PixelsAreRoundedThenDividedByTheScreen)
{
    const cVector2f vScreen(800, 600);
    // 3 * 0.5 = 1.5 rounds to 2 pixels, and 2 / 800 = 0.0025.
    EXPECT_FLOAT_EQ(cKazInputHandler::MouseMoveToLook(cVector2l(3, 0), 0.5f, vScreen).x, 0.0025f);
    // Halves round upwards, not away from zero: -1.5 becomes -1, not -2.
    EXPECT_FLOAT_EQ(cKazInputHandler::MouseMoveToLook(cVector2l(-3, 0), 0.5f, vScreen).x,
                    -1.0f / 800);
    EXPECT_FLOAT_EQ(cKazInputHandler::MouseMoveToLook(cVector2l(0, 6), 1.0f, vScreen).y, 0.01f);
    // 0.4 of a pixel rounds to 0, so so small a move doesn't turn the look.
    EXPECT_FLOAT_EQ(cKazInputHandler::MouseMoveToLook(cVector2l(1, 1), 0.4f, vScreen).x, 0);
}

TEST(MouseLook, SmoothingWeighsOlderSamplesLess)
{
    struct Row
    {
        int mlMax;
        float mfMul;
        std::vector<float> mvOldestFirst;
        float mfExpected;
    };
    // The newest sample weighs 1 and each older one mfMul times the next newer, divided by the sum
    // of the weights. For the first row that is (0.04 * 1 + 0.02 * 0.5 + 0 * 0.25) / 1.75. A
    // factor of 0 leaves the newest alone, 1 gives the plain average.
    const Row vRows[] = {
        {3, 0.5f, {0.0f, 0.02f, 0.04f}, (0.04f + 0.01f + 0) / 1.75f},
        {3, 0.0f, {0.0f, 0.02f, 0.04f}, 0.04f},
        {3, 1.0f, {0.0f, 0.02f, 0.04f}, 0.02f},
        // Only the newest three count.
        {3, 1.0f, {9.0f, 0.0f, 0.02f, 0.04f}, 0.02f},
        // Nothing may be kept: the look follows the mouse.
        {0, 0.5f, {0.01f, 0.03f}, 0.03f},
    };
    for (const Row& row : vRows)
    {
        // The list carries the samples from call to call, so each row needs its own. Only the
        // result of the last call is checked.
        std::list<cVector2f> lstSamples;
        cVector2f vOut(0, 0);
        for (float fX : row.mvOldestFirst)
            vOut = cKazInputHandler::SmoothSamples(lstSamples, row.mlMax, row.mfMul,
                                                   cVector2f(fX, -fX));
        EXPECT_FLOAT_EQ(vOut.x, row.mfExpected);
        EXPECT_FLOAT_EQ(vOut.y, -row.mfExpected);
        EXPECT_LE((int)lstSamples.size(), std::max(row.mlMax, 0));
    }
}

TEST(ScreenShots, NamesCountUpPastTheFilesThere)
{
    vyrtest::TempDir dir;
    const tWString sFolder = vyrtest::W(dir.Path());
    EXPECT_EQ(cString::To8Char(cKazInputHandler::ScreenShotPath(sFolder, "jpg")),
              dir.File("Morvane_Screenshot_000.jpg"));
    // 000 to 004 are taken, so the next free number is 005. The folder ends in a slash this time,
    // which must not be doubled.
    for (int i = 0; i <= 4; ++i)
        vyrtest::WriteFile(dir.File("Morvane_Screenshot_00" + std::to_string(i) + ".png"), "x");
    EXPECT_EQ(cString::To8Char(cKazInputHandler::ScreenShotPath(sFolder + L"/", "png")),
              dir.File("Morvane_Screenshot_005.png"));
    // Together with the loop's 000 to 998 this takes every three-digit number, so the name grows
    // to four digits.
    vyrtest::WriteFile(dir.File("Morvane_Screenshot_999.bmp"), "x");
    for (int i = 0; i < 999; ++i)
        vyrtest::WriteFile(dir.File("Morvane_Screenshot_" + cString::ToString(i, 3) + ".bmp"), "x");
    EXPECT_EQ(cString::To8Char(cKazInputHandler::ScreenShotPath(sFolder, "bmp")),
              dir.File("Morvane_Screenshot_1000.bmp"));
}

TEST(ScreenShots, TheDesktopIsUsedWhenThereIsOne)
{
    vyrtest::TempDir home;
    // Without a Desktop folder the home folder itself is the answer, with a slash added.
    EXPECT_EQ(cString::To8Char(cKazInputHandler::ScreenShotFolder(vyrtest::W(home.Path()))),
              home.Path() + "/");
    std::filesystem::create_directory(home.File("Desktop"));
    EXPECT_EQ(cString::To8Char(cKazInputHandler::ScreenShotFolder(vyrtest::W(home.Path() + "/"))),
              home.File("Desktop") + "/");
}

// An extension from the settings file once went into the path as it stood.
TEST(ScreenShots, AnExtensionThatIsNoPlainExtensionBecomesJpg)
{
    for (const char* pExt : {"../../x", "png/", "", ".png", "a b", "verylongextension12"})
    {
        // A new capture for each extension, so that one warning can't satisfy the check for the
        // next.
        vyrtest::LogCapture log;
        EXPECT_EQ(cKazInputHandler::SafeScreenShotExt(pExt), "jpg") << pExt;
        EXPECT_TRUE(log.Contains("Screenshot extension '")) << pExt;
    }
    // Accepted extensions keep their case: "BMP" stays "BMP".
    for (const char* pExt : {"jpg", "png", "BMP", "tga"})
        EXPECT_EQ(cKazInputHandler::SafeScreenShotExt(pExt), pExt);
}
