// The intro screens from their definition file: timed sections pass by themselves, the title
// card waits with the game's name over its picture, and a first-start-only section is left out
// on a later start; a broken or empty definition is
// reported and the game goes on to the main menu. On screen: a picture keeps its shape, the
// pointer shows only where the player is waited for, texts take their alignment, the gamma
// section shows its steps and slider where the player finds them and snaps the device gamma;
// the music starts as the section says and pauses while the window has no focus; in a window
// the input is free during the intro and locked again, under the loading picture, on leaving.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "FontText.h"
#include "GameHarness.h"
#include "MenuDriver.h"
#include "TextSearch.h"
#include "WindowFocus.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetSlider.h"
#include "menu/PreMenu.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "sound/SoundChannel.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cFrame;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;

namespace
{
    const char* const kSkin = "<PreMenu skin=\"gui_main_menu.skin\">\n";
    // A text that makes its section wait for the player.
    const char* const kWaitText =
        "<Text TextCat=\"PreMenu\" TextEntry=\"Continue\" Pos=\"100 100 "
        "0\" FrameSize=\"600 40\" FontSize=\"20 20\" Color=\"1 1 1 1\" />";

    cKazPreMenu* Pre()
    {
        return gpBase->mpPreMenu;
    }

    // True once the section at the index is fully shown.
    bool Showing(int alSection)
    {
        return Pre()->GetState() == eKazPreMenuState_Show &&
               Pre()->GetCurrentSection() == alSection;
    }

    float Gamma()
    {
        return gpBase->mpEngine->GetGraphics()->GetLowLevel()->GetGammaCorrection();
    }

    cMusicHandler* Music()
    {
        return gpBase->mpEngine->GetSound()->GetMusicHandler();
    }

    // The current song when it is the file, else null.
    cMusicEntry* Current(const std::string& asFile)
    {
        cMusicEntry* pSong = Music()->GetCurrentSong();
        return pSong && pSong->msFileName == asFile ? pSong : nullptr;
    }

    bool Streaming(cMusicEntry* apSong)
    {
        return apSong && apSong->mpStream && apSong->mpStream->IsPlaying() &&
               !apSong->mpStream->GetPaused();
    }

    // Whether some pixel of the box has every channel above 240: the pointer's white inside.
    bool WhiteIn(const cFrame& aFrame, int alX, int alY, int alW, int alH)
    {
        for (int y = alY; y < alY + alH && y < aFrame.mlH; ++y)
            for (int x = alX; x < alX + alW && x < aFrame.mlW; ++x)
            {
                const unsigned char* p = aFrame.At(x, y);
                if (p[0] > 240 && p[1] > 240 && p[2] > 240)
                    return true;
            }
        return false;
    }

    // The first and last column of a band of rows that holds a bright pixel; -1 for none.
    void BrightColumns(const cFrame& aFrame, int alY0, int alY1, int& alFirst, int& alLast)
    {
        alFirst = alLast = -1;
        for (int x = 0; x < aFrame.mlW; ++x)
            for (int y = alY0; y < alY1; ++y)
                if (aFrame.At(x, y)[0] > 128)
                {
                    if (alFirst < 0)
                        alFirst = x;
                    alLast = x;
                    break;
                }
    }

    // "menu_gamma.tga": eight grey steps, black to white, across a picture four times as wide
    // as high.
    const int kSteps = 8;
    int StepGrey(int alStep)
    {
        return alStep * 255 / (kSteps - 1);
    }
} // namespace

// On a later start the dark section passes by itself and the title card waits for Continue;
// the brightness section, for the first start only, is left out.
TEST(PreMenuScreen, TheTitleCardWaitsAndTheFirstStartSectionIsLeftOutLater)
{
    cGameHarness game;
    // Not the first start: the first-start flag's file is there.
    game.Write("home/Library/Application Support/Kestrane/Morvane/Demo/first_start_flag", "");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_EQ(cMenuDriver::Container(), "PreMenu");
    ASSERT_EQ(gpBase->mpPreMenu->GetSectionNum(), 3);
    int lShown = 0, lLastShown = -1;
    auto Count = [&]
    {
        const int lSection = gpBase->mpPreMenu->GetCurrentSection();
        if (gpBase->mpPreMenu->GetState() == eKazPreMenuState_Show && lSection != lLastShown)
        {
            lLastShown = lSection;
            ++lShown;
        }
    };
    cMenuDriver menu;
    menu.WaitUntil(
        [&]
        {
            Count();
            return Showing(1);
        },
        "the title card", 600);
    menu.Wait(180);
    menu.Do(
        []
        {
            EXPECT_TRUE(Showing(1)) << "the title card waits";
            EXPECT_TRUE(gpBase->mpPreMenu->GetContinueButton()->IsVisible());
        });
    menu.Click([] { return (iWidget*)gpBase->mpPreMenu->GetContinueButton(); }, "Continue");
    menu.WaitUntil(
        [&]
        {
            Count();
            return cMenuDriver::Container() == "MainMenu";
        },
        "the main menu after the title card", 600);
    menu.Do(
        [&]
        {
            EXPECT_EQ(lShown, 2) << "the brightness section is for the first start only";
            EXPECT_EQ(lLastShown, 1);
        });
    EXPECT_TRUE(menu.Run(game, 1500));
}

namespace
{
    // The intro's label that shows the language file's text, or null.
    cWidgetLabel* IntroLabel(const tWString& asText)
    {
        for (iWidget* pWidget : gpBase->mpEngine->GetGui()->GetSetFromName("PreMenu")->GetWidgets())
            if (pWidget->GetType() == eWidgetType_Label && pWidget->GetText() == asText)
                return static_cast<cWidgetLabel*>(pWidget);
        return nullptr;
    }

    int Luma(const unsigned char* p)
    {
        return (p[0] + p[1] + p[2]) / 3;
    }
} // namespace

// The title card of a first start, as the player sees it: the game's name from the language
// file in the game's font, in its pale colour, across the top of the screen within its box and
// in one row; under it a drawn picture of many colours with edges all over it (a stair, walls,
// an arch, a lantern), filling the screen at its own shape.
TEST(PreMenuScreen, TheTitleCardShowsTheGamesNameOverItsPicture)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    const tWString sName = cMenuDriver::Tr("PreMenu", "Title");
    ASSERT_FALSE(sName.empty());
    auto pWith = std::make_shared<cFrame>();
    cMenuDriver menu;
    menu.WaitUntil([] { return Showing(1); }, "the title card", 600);
    menu.Do(
        [&]
        {
            *pWith = cGameHarness::ReadFrame();
            const std::string sDir = std::string(VYR_TEST_BINARY_DIR) + "/premenu";
            std::filesystem::create_directories(sDir);
            EXPECT_TRUE(pWith->SavePpm(sDir + "/title_card.ppm"));
            cWidgetLabel* pLabel = IntroLabel(sName);
            ASSERT_NE(pLabel, nullptr) << "no label shows the name";
            // One row across its box: no wrap, nothing past its edges.
            EXPECT_LE(vyrtest::TextLength(pLabel->GetDefaultFontType(),
                                          pLabel->GetDefaultFontSize(), sName),
                      pLabel->GetSize().x);
            EXPECT_LE(pLabel->GetDefaultFontSize().y, pLabel->GetSize().y);
            pLabel->SetVisible(false);
        });
    menu.Wait(2);
    menu.Do(
        [&]
        {
            const cFrame without = cGameHarness::ReadFrame();
            IntroLabel(sName)->SetVisible(true);
            // What the name adds: pale, warm pixels, all within its box over the ceiling.
            int lIn = 0, lOut = 0;
            double fR = 0, fB = 0, fLuma = 0;
            for (int y = 0; y < without.mlH; ++y)
                for (int x = 0; x < without.mlW; ++x)
                {
                    const unsigned char* a = pWith->At(x, y);
                    const unsigned char* b = without.At(x, y);
                    if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 60)
                        continue;
                    if (x >= 100 && x < 700 && y >= 150 && y < 240)
                    {
                        ++lIn;
                        fR += a[0];
                        fB += a[2];
                        fLuma += Luma(a);
                    }
                    else
                        ++lOut;
                }
            EXPECT_GT(lIn, 2000) << "the name is hardly there";
            EXPECT_EQ(lOut, 0) << "the name spills out of its box";
            if (lIn > 0)
            {
                EXPECT_GT(fLuma / lIn, 150) << "the name is not in its pale colour";
                EXPECT_GT(fR / lIn, fB / lIn + 30) << "the name is not in its warm colour";
            }
            // The picture: many colours, edges everywhere, and reaching every side of the
            // screen (a 4:3 picture fills the 800 x 600 layout).
            std::set<int> vColours;
            int lEdges = 0, lPixels = 0;
            for (int y = 0; y < without.mlH; y += 2)
                for (int x = 0; x + 2 < without.mlW; x += 2, ++lPixels)
                {
                    const unsigned char* p = without.At(x, y);
                    vColours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
                    lEdges += std::abs(Luma(p) - Luma(without.At(x + 2, y))) > 6 ? 1 : 0;
                }
            EXPECT_GT(vColours.size(), 120u) << "a field of a few colours";
            EXPECT_GT(lEdges, lPixels / 25) << "hardly an edge in the picture";
            for (int lEdge : {2, without.mlW - 3})
                EXPECT_GT(without.Brightness(lEdge, without.mlH / 2, 2), 6)
                    << "black at the side, column " << lEdge;
            EXPECT_GT(without.Brightness(without.mlW / 2, without.mlH - 3, 2), 6)
                << "black at the bottom";
        });
    EXPECT_TRUE(menu.Run(game, 900));
}

TEST(PreMenuScreen, ABrokenOrEmptyDefinitionGoesOnToTheMainMenu)
{
    struct Row
    {
        const char* msText;
        const char* msLog;
    };
    const Row vRows[] = {
        {"<PreMenu><Section Time=\"1\"", "Could not load the intro screens definition"},
        {"<PreMenu />", ""},
    };
    for (const Row& row : vRows)
    {
        SCOPED_TRACE(row.msText);
        cGameHarness game;
        game.Write("config/premenu.cfg", row.msText);
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        EXPECT_EQ(gpBase->mpPreMenu->GetSectionNum(), 0);
        if (row.msLog[0])
        {
            EXPECT_NE(game.LogText().find(row.msLog), std::string::npos);
        }
        cMenuDriver menu;
        menu.WaitUntil([] { return cMenuDriver::Container() == "MainMenu"; }, "the main menu", 200);
        EXPECT_TRUE(menu.Run(game, 300));
    }
}

// A picture four times as wide as high fills the screen's height, keeps its shape and stands
// centred, in a 4:3 window and in a wide one; its timed section hides the pointer, and the next
// section, which waits, shows it.
TEST(PreMenuScreen, APictureKeepsItsShapeAndThePointerShowsOnlyWhereThePlayerIsWaitedFor)
{
    const struct
    {
        int mlW, mlH;
    } vWindows[] = {{800, 600}, {1200, 400}};
    for (const auto& window : vWindows)
    {
        SCOPED_TRACE(std::to_string(window.mlW) + "x" + std::to_string(window.mlH));
        const int lW = window.mlW, lH = window.mlH;
        cGameHarness game;
        game.SetConfigKey("config/default_main_settings.cfg", "Screen", "Width",
                          std::to_string(lW));
        game.SetConfigKey("config/default_main_settings.cfg", "Screen", "Height",
                          std::to_string(lH));
        game.Write("config/premenu.cfg", std::string(kSkin) +
                                             "<Section Image=\"menu_gamma.tga\" Time=\"3\" />\n" +
                                             "<Section Color=\"0.2 0.2 0.2 1\">" + kWaitText +
                                             "</Section>\n" + "</PreMenu>\n");
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        // The pointer's box, a little right of the middle, in window pixels.
        const int lMouseX = lW / 2 + 37, lMouseY = lH / 2 + 41;
        const int lBoxW = 12 * lH / 600 + 1, lBoxH = 16 * lH / 600 + 1;

        cMenuDriver menu;
        menu.WaitUntil([] { return Showing(0); }, "the picture's section");
        menu.Do([&] { cGameHarness::PushMouseMotion(lMouseX, lMouseY, 5, 5); });
        menu.Wait(2);
        menu.Do(
            [&]
            {
                const cFrame frame = cGameHarness::ReadFrame();
                // Where each column falls on a picture of the full height, centred.
                const float fPictureW = 4.0f * lH;
                int lChecked = 0;
                for (int x = 2; x < lW; x += 23)
                {
                    const float u = (x + 0.5f - lW / 2.0f) / fPictureW + 0.5f;
                    const float fStep = u * kSteps;
                    // Columns near a step's edge are blended by the filter.
                    if (std::fabs(fStep - std::round(fStep)) * fPictureW / kSteps < 12)
                        continue;
                    const int lExpected = StepGrey((int)std::floor(fStep));
                    EXPECT_NEAR(frame.Brightness(x, lH / 3, 0), lExpected, 12) << "column " << x;
                    ++lChecked;
                }
                EXPECT_GT(lChecked, 0);
                EXPECT_FALSE(WhiteIn(frame, lMouseX, lMouseY, lBoxW, lBoxH))
                    << "no pointer over a timed section";
            });
        menu.WaitUntil([] { return Showing(1); }, "the section that waits");
        menu.Do([&] { cGameHarness::PushMouseMotion(lMouseX, lMouseY, 1, 1); });
        menu.Wait(2);
        menu.Do(
            [&]
            {
                const cFrame frame = cGameHarness::ReadFrame();
                EXPECT_TRUE(WhiteIn(frame, lMouseX, lMouseY, lBoxW, lBoxH))
                    << "the pointer over a section that waits";
                EXPECT_NEAR(frame.Brightness(lMouseX - 40, lMouseY, 2), 51, 6)
                    << "the section's own colour";
            });
        EXPECT_TRUE(menu.Run(game, 900));
    }
}

// The first start's brightness section, as the player meets it: the steps picture centred a
// little below the middle, its text in its frame above, the value and the slider under it,
// Continue at the bottom; the
// slider's arrow sets the device gamma and the value shown; Continue goes on.
TEST(PreMenuScreen, TheBrightnessSectionShowsItsPictureAndSliderAndSetsTheGamma)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    const tWString sGamma = cMenuDriver::Tr("OptionsMenu", "Gamma");
    cMenuDriver menu;
    menu.WaitForBrightnessSection();
    menu.Do([] { cGameHarness::PushMouseMotion(200, 450, 3, 3); });
    menu.Wait(2);
    menu.Do(
        [&]
        {
            const cFrame frame = cGameHarness::ReadFrame();
            const std::string sDir = std::string(VYR_TEST_BINARY_DIR) + "/premenu";
            std::filesystem::create_directories(sDir);
            EXPECT_TRUE(frame.SavePpm(sDir + "/brightness.ppm"));
            // The 128 x 32 picture at 1.25 times its size: 160 x 40, its group (picture,
            // value, slider: 100 high) centred and 20 lower, so the picture spans x 320 to
            // 480 and y 270 to 310 of the 800 x 600 window.
            for (int lStep = 0; lStep < kSteps; ++lStep)
            {
                EXPECT_NEAR(frame.Brightness(320 + 20 * lStep + 10, 290, 1), StepGrey(lStep), 12)
                    << "step " << lStep;
            }
            EXPECT_LT(frame.Brightness(400, 262, 1), 20) << "nothing above the picture";
            EXPECT_TRUE(WhiteIn(frame, 200, 450, 13, 17)) << "the pointer";
            // The text over it, telling what to look for in it, wraps inside its frame and is
            // drawn there, clear above the picture.
            cWidgetLabel* pText = IntroLabel(cMenuDriver::Tr("PreMenu", "Welcome"));
            ASSERT_NE(pText, nullptr) << "no label shows the brightness text";
            tWStringVec vRows;
            const cVector2f vFont = pText->GetDefaultFontSize();
            pText->GetDefaultFontType()->GetWordWrapRows(pText->GetSize().x, vFont.y + 2, vFont,
                                                         pText->GetText(), &vRows);
            EXPECT_GE(vRows.size(), 2u) << "the greeting and what to do";
            EXPECT_LE(vRows.size() * (vFont.y + 2), pText->GetSize().y) << "rows past its frame";
            for (const tWString& sRow : vRows)
                EXPECT_LE(vyrtest::TextLength(pText->GetDefaultFontType(), vFont, sRow),
                          pText->GetSize().x)
                    << cString::To8Char(sRow);
            const cVector3f vText = pText->GetGlobalPosition();
            const int lTop = static_cast<int>(vText.y);
            const int lBottom = static_cast<int>(vText.y + pText->GetSize().y);
            EXPECT_LT(lBottom, 270) << "the text's frame reaches the picture";
            int lFirst = 0, lLast = 0;
            BrightColumns(frame, lTop, lBottom, lFirst, lLast);
            EXPECT_GE(lFirst, static_cast<int>(vText.x)) << "no text in its frame";
            EXPECT_LE(lLast, static_cast<int>(vText.x + pText->GetSize().x));
            BrightColumns(frame, lBottom, 265, lFirst, lLast);
            EXPECT_EQ(lFirst, -1) << "text between its frame and the picture";
            EXPECT_EQ(Pre()->GetGammaLabel()->GetText(), sGamma + L": 1");
            EXPECT_FLOAT_EQ(Gamma(), 1.0f);
        });
    // The slider's right arrow, at its end 35 below the picture: one step up.
    menu.ClickWhere(
        [](int& alX, int& alY)
        {
            alX = 476;
            alY = 310 + 25 + 12;
            return true;
        },
        "the slider's right arrow");
    menu.Do(
        [&]
        {
            EXPECT_EQ(Pre()->GetGammaSlider()->GetValue(), 15);
            EXPECT_NEAR(Gamma(), 1.05f, 1e-4f);
            EXPECT_EQ(Pre()->GetGammaLabel()->GetText(), sGamma + L": 1.05");
        });
    // Continue stands centred with its lower edge 10 above the bottom.
    menu.ClickWhere(
        [](int& alX, int& alY)
        {
            alX = 400;
            alY = 585;
            return true;
        },
        "Continue");
    menu.Do([] { EXPECT_EQ(Pre()->GetState(), eKazPreMenuState_FadeOut); });
    menu.WaitUntil([] { return cMenuDriver::Container() == "MainMenu"; }, "the main menu");
    menu.Do([] { EXPECT_NEAR(Gamma(), 1.05f, 1e-4f) << "the chosen gamma stays"; });
    EXPECT_TRUE(menu.Run(game, 900));
}

// The device gamma at start-up is snapped to the slider's steps; below the first half step
// the slider stays at 0 without a message, so the value stays unshown and the device as it was.
TEST(PreMenuScreen, TheStartGammaIsSnappedToTheSlidersSteps)
{
    const struct
    {
        const char* msGamma;
        int mlPos;
        const wchar_t* msShown;
        float mfDevice;
    } vRows[] = {
        {"1.0", 14, L"1", 1.0f},     {"1.02", 14, L"1", 1.0f}, {"2.5", 34, L"2", 2.0f},
        {"0.31", 0, nullptr, 0.31f}, {"0.7", 8, L"0.7", 0.7f},
    };
    for (const auto& row : vRows)
    {
        SCOPED_TRACE(row.msGamma);
        cGameHarness game;
        game.SetConfigKey("config/default_main_settings.cfg", "Graphics", "Gamma", row.msGamma);
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        EXPECT_EQ(Pre()->GetGammaSlider()->GetMaxValue(), 34);
        EXPECT_EQ(Pre()->GetGammaSlider()->GetValue(), row.mlPos);
        const tWString sShown =
            row.msShown ? cMenuDriver::Tr("OptionsMenu", "Gamma") + L": " + row.msShown : L"";
        EXPECT_EQ(Pre()->GetGammaLabel()->GetText(), sShown);
        EXPECT_NEAR(Gamma(), row.mfDevice, 1e-4f);
    }
}

// "Align" in any letter case; an unknown one is reported and aligns left; a text without a
// colour is not seen.
TEST(PreMenuScreen, TextsTakeTheirAlignmentAndAnUnknownOneIsReported)
{
    cGameHarness game;
    auto Text = [](int alY, const std::string& asAttr)
    {
        return "<Text TextCat=\"PreMenu\" TextEntry=\"Continue\" Pos=\"100 " + std::to_string(alY) +
               " 0\" FrameSize=\"600 40\" FontSize=\"20 20\" " + asAttr + " />";
    };
    game.Write("config/premenu.cfg",
               std::string(kSkin) + "<Section>" + Text(100, "Color=\"1 1 1 1\" Align=\"CENTER\"") +
                   Text(200, "Color=\"1 1 1 1\" Align=\"Right\"") +
                   Text(300, "Color=\"1 1 1 1\" Align=\"middle\"") + Text(400, "Align=\"center\"") +
                   "</Section>\n</PreMenu>\n");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    const std::string sLog = game.LogText();
    EXPECT_TRUE(vyrtest::Has(sLog, "ERROR: The font alignment 'middle' does not exist!")) << sLog;
    EXPECT_FALSE(vyrtest::Has(sLog, "'CENTER' does not exist"));
    EXPECT_FALSE(vyrtest::Has(sLog, "'Right' does not exist"));

    cMenuDriver menu;
    menu.WaitUntil([] { return Showing(0); }, "the section");
    menu.Do(
        []
        {
            const cFrame frame = cGameHarness::ReadFrame();
            int lFirst = 0, lLast = 0;
            BrightColumns(frame, 100, 140, lFirst, lLast);
            ASSERT_GE(lFirst, 0) << "the centred text";
            EXPECT_NEAR((lFirst + lLast) / 2.0f, 400, 8);
            EXPECT_GT(lFirst, 110);
            BrightColumns(frame, 200, 240, lFirst, lLast);
            ASSERT_GE(lFirst, 0) << "the text on the right";
            EXPECT_NEAR(lLast, 700, 8);
            BrightColumns(frame, 300, 340, lFirst, lLast);
            ASSERT_GE(lFirst, 0) << "the text with the unknown alignment";
            EXPECT_NEAR(lFirst, 100, 8);
            EXPECT_LT(lLast, 600);
            BrightColumns(frame, 400, 440, lFirst, lLast);
            EXPECT_EQ(lFirst, -1) << "a text without colour";
        });
    EXPECT_TRUE(menu.Run(game, 400));
}

// A section's music: no fade time starts it at its volume at once, a fade time fades it in
// over that time.
TEST(PreMenuScreen, SectionMusicStartsAtOnceOrFadesInAsDefined)
{
    cGameHarness game;
    game.Write("config/premenu.cfg",
               std::string(kSkin) +
                   "<Section Music=\"menu_music.ogg\" MusicVolume=\"0.8\" Time=\"1\" />\n"
                   "<Section Music=\"demo_music_level.ogg\" MusicVolume=\"1\" "
                   "MusicFadeTime=\"2\">" +
                   kWaitText + "</Section>\n</PreMenu>\n");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    menu.WaitUntil([] { return Current("menu_music.ogg") != nullptr; }, "the first song");
    menu.Wait(1);
    menu.Do(
        []
        {
            cMusicEntry* pSong = Current("menu_music.ogg");
            ASSERT_NE(pSong, nullptr);
            EXPECT_TRUE(Streaming(pSong));
            EXPECT_TRUE(pSong->mbLoop);
            EXPECT_FLOAT_EQ(pSong->mfVolume, 0.8f) << "no fade time: at its volume at once";
            EXPECT_FLOAT_EQ(pSong->mpStream->GetVolume(), 0.8f);
        });
    menu.WaitUntil([] { return Current("demo_music_level.ogg") != nullptr; }, "the second song");
    menu.Wait(60);
    menu.Do(
        []
        {
            cMusicEntry* pSong = Current("demo_music_level.ogg");
            ASSERT_NE(pSong, nullptr);
            EXPECT_TRUE(Streaming(pSong));
            EXPECT_NEAR(pSong->mfVolume, 0.5f, 0.05f) << "half way through a two second fade";
        });
    EXPECT_TRUE(menu.Run(game, 600));
}

// While the window has no input focus the intro's music pauses, and plays on when the focus
// comes back: with the game running on and with the game asleep until the focus returns.
TEST(PreMenuScreen, TheMusicPausesWhileTheWindowHasNoFocus)
{
    for (const char* sSleep : {"false", "true"})
    {
        SCOPED_TRACE(std::string("SleepWhenOutOfFocus ") + sSleep);
        const bool bSleeps = std::string(sSleep) == "true";
        cGameHarness game;
        game.SetConfigKey("config/default_main_settings.cfg", "Engine", "SleepWhenOutOfFocus",
                          sSleep);
        game.Write("config/premenu.cfg",
                   std::string(kSkin) + "<Section Music=\"menu_music.ogg\" MusicVolume=\"1\">" +
                       kWaitText + "</Section>\n</PreMenu>\n");
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        const unsigned long lWindow = vyrtest::GameFocusWindow();
        ASSERT_NE(lWindow, 0u);

        std::atomic<bool> bPausedMeanwhile(false);
        std::thread helper;
        bool bSawUnfocused = false, bSawRefocused = false;
        cMenuDriver menu;
        menu.WaitUntil([] { return Showing(0); }, "the section");
        menu.Do([] { EXPECT_TRUE(Streaming(Current("menu_music.ogg"))); });
        if (bSleeps)
        {
            // The game sleeps in its next pass; meanwhile another thread looks at the music
            // and gives the focus back.
            menu.Do(
                [&]
                {
                    ASSERT_TRUE(vyrtest::SendWindowFocus(lWindow, false));
                    helper = std::thread(
                        [&bPausedMeanwhile, lWindow]
                        {
                            std::this_thread::sleep_for(std::chrono::milliseconds(400));
                            cMusicEntry* pSong = Current("menu_music.ogg");
                            bPausedMeanwhile = pSong && pSong->mpStream->GetPaused();
                            vyrtest::SendWindowFocus(lWindow, true);
                        });
                });
            menu.Wait(2);
            menu.Do(
                [&]
                {
                    helper.join();
                    EXPECT_TRUE(bPausedMeanwhile) << "paused while the game slept";
                    EXPECT_TRUE(Streaming(Current("menu_music.ogg"))) << "playing again";
                });
        }
        else
        {
            // A focus change of the shared display may come between, so the music is held
            // against the focus SDL reports in every frame.
            auto Watch = [&](bool& abSaw, bool abWant)
            {
                for (int i = 0; i < 4; ++i)
                    menu.Do(
                        [&abSaw, abWant]
                        {
                            const bool bFocus = vyrtest::WindowHasInputFocus();
                            abSaw |= bFocus == abWant;
                            EXPECT_EQ(Streaming(Current("menu_music.ogg")), bFocus);
                        });
            };
            menu.Do([lWindow] { ASSERT_TRUE(vyrtest::SendWindowFocus(lWindow, false)); });
            Watch(bSawUnfocused, false);
            menu.Do([lWindow] { ASSERT_TRUE(vyrtest::SendWindowFocus(lWindow, true)); });
            Watch(bSawRefocused, true);
            menu.Do(
                [&]
                {
                    EXPECT_TRUE(bSawUnfocused) << "the window lost its focus";
                    EXPECT_TRUE(bSawRefocused) << "the window got it back";
                });
        }
        EXPECT_TRUE(menu.Run(game, 600));
        if (helper.joinable())
            helper.join();
    }
}

namespace
{
    // Stands behind the intro in its container, so it sees the screen and the input as the
    // intro leaves them, before the main menu is entered.
    class cLeaveProbe : public iUpdateable
    {
    public:
        cLeaveProbe() : iUpdateable("PreMenuLeaveProbe") {}
        void OnLeaveContainer(const tString&) override
        {
            mbLeft = true;
            mbGrabbed = SDL_WM_GrabInput(SDL_GRAB_QUERY) == SDL_GRAB_ON;
            mFrame = cFrame::ReadBackBuffer(800, 600);
        }
        bool mbLeft = false;
        bool mbGrabbed = false;
        cFrame mFrame;
    };
} // namespace

// In a window the intro frees the pointer and locks it again on leaving, and leaves the menu
// loading picture on the screen while the main menu makes itself.
TEST(PreMenuScreen, InAWindowTheInputIsFreeUntilTheIntroLeavesUnderTheLoadingPicture)
{
    // Made before the game, so that it outlives it in the container.
    cLeaveProbe probe;
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Screen", "FullScreen", "false");
    game.Write("config/premenu.cfg", "<PreMenu />");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_EQ(cMenuDriver::Container(), "PreMenu");
    EXPECT_EQ(SDL_WM_GrabInput(SDL_GRAB_QUERY), SDL_GRAB_OFF) << "free during the intro";
    ASSERT_TRUE(gpBase->mpEngine->GetUpdater()->AddUpdate("PreMenu", &probe));

    float fBefore = -1;
    cMenuDriver menu;
    // The last frame of the intro, drawn in the step before it leaves.
    menu.WaitUntil(
        [&]
        {
            if (Pre()->GetState() != eKazPreMenuState_Done)
                return false;
            fBefore = cGameHarness::ReadFrame().Brightness(400, 300, 4);
            return true;
        },
        "the intro's end");
    menu.WaitUntil([] { return cMenuDriver::Container() == "MainMenu"; }, "the main menu");
    const bool bRan = menu.Run(game, 300);
    // A grab left on would hold the shared display's pointer.
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    EXPECT_TRUE(bRan);
    ASSERT_TRUE(probe.mbLeft);
    EXPECT_TRUE(probe.mbGrabbed) << "locked again on leaving";
    EXPECT_LT(fBefore, 5) << "black before";
    // The loading picture's middle is one of its grey bands.
    EXPECT_GT(probe.mFrame.Brightness(400, 300, 4), 40) << "the loading picture";
}
