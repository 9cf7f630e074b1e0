// The main menu's background. On the title menu: the configured scene with the camera at its
// "CameraPos", the logo with the width its picture gives it, drawn lit on screen; the camera
// zooms while Start Game fades out, and nothing is left behind after the menu is left. In the
// pause menu: the game picture copied, blurred and upright behind the entries. Without a scene,
// or with a scene without "CameraPos", the camera stands at the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "gui/GuiSet.h"
#include "gui/WidgetLabel.h"
#include "math/Math.h"
#include "menu/MainMenu.h"
#include "scene/Camera.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cFrame;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;

namespace
{

    size_t WorldCount()
    {
        return gpBase->mpEngine->GetScene()->GetWorldList().size();
    }

    // Mean brightness of each row band of the frame's upper part, top first.
    std::vector<float> RowProfile(const cFrame& aFrame, int alBands, float afShare)
    {
        std::vector<float> vBands;
        const int lRows = (int)(aFrame.mlH * afShare);
        for (int b = 0; b < alBands; ++b)
        {
            double fSum = 0;
            int lCount = 0;
            for (int y = b * lRows / alBands; y < (b + 1) * lRows / alBands; ++y)
                for (int x = 0; x < aFrame.mlW; x += 4)
                {
                    const unsigned char* p = aFrame.At(x, y);
                    fSum += (p[0] + p[1] + p[2]) / 3.0;
                    ++lCount;
                }
            vBands.push_back(lCount ? (float)(fSum / lCount) : 0);
        }
        return vBands;
    }

    // The largest step of green between vertically neighbouring pixels in the upper part,
    // averaged over columns: a sharp edge gives a large step, a blurred one a small step.
    float EdgeStep(const cFrame& aFrame, float afShare)
    {
        double fSum = 0;
        int lColumns = 0;
        for (int x = 8; x < aFrame.mlW; x += 16, ++lColumns)
        {
            int lMax = 0;
            for (int y = 1; y < (int)(aFrame.mlH * afShare); ++y)
                lMax = std::max(lMax, std::abs(aFrame.At(x, y)[1] - aFrame.At(x, y - 1)[1]));
            fSum += lMax;
        }
        return lColumns ? (float)(fSum / lColumns) : 0;
    }

    float Distance(const std::vector<float>& a, const std::vector<float>& b)
    {
        float fSum = 0;
        for (size_t i = 0; i < a.size(); ++i)
            fSum += std::abs(a[i] - b[i]);
        return fSum;
    }
} // namespace

TEST(MenuBackground, TitleSceneLogoZoomAndTheBlurredPausePicture)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cKazMainMenu* pMenu = gpBase->mpMainMenu;
    size_t lTitleWorlds = 0;
    cFrame gameFrame;
    std::vector<float> vFOVs;

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    menu.Do(
        [&]
        {
            lTitleWorlds = WorldCount();
            ASSERT_NE(pMenu->GetBGWorld(), nullptr);
            ASSERT_NE(pMenu->GetBGCamera(), nullptr);
            EXPECT_EQ(pMenu->GetViewport()->GetWorld(), pMenu->GetBGWorld());
            EXPECT_EQ(pMenu->GetViewport()->GetCamera(), pMenu->GetBGCamera());
            cCamera* pCam = pMenu->GetBGCamera();
            const cVector3f vPos = pCam->GetPosition();
            EXPECT_NEAR(vPos.x, 0, 1e-4);
            EXPECT_NEAR(vPos.y, 1.6f, 1e-4);
            EXPECT_NEAR(vPos.z, 2, 1e-4);
            EXPECT_NEAR(pCam->GetFOV(), cMath::ToRad(60), 1e-4);
            EXPECT_EQ(pMenu->GetScreenTexture(), nullptr);
            // The logo picture is four times as wide as high; the configured height stays.
            ASSERT_NE(pMenu->GetLogoGfx(), nullptr);
            const cVector2f vLogo = pMenu->GetLogoSize();
            EXPECT_NEAR(vLogo.x, 4 * vLogo.y, 0.01f);
        });
    // The screen: the logo's title, the lit scene behind the entries, white entries.
    menu.Do(
        []
        {
            const cFrame frame = cGameHarness::ReadFrame();
            const cVector2f vScreen((float)frame.mlW, (float)frame.mlH);
            // Logo at (0.25, 0.08) of the screen, 0.2 high; a row across the middle of its
            // title crosses the strokes of every letter: many light runs with dark between,
            // not one bar.
            const float fLogoH = 0.2f * vScreen.y;
            const int lMidY = (int)(0.08f * vScreen.y + fLogoH * 0.55f);
            int lLightRuns = 0, lLightPixels = 0;
            bool bInLight = false;
            for (int x = (int)(0.25f * vScreen.x); x < (int)(0.25f * vScreen.x + 4 * fLogoH); ++x)
            {
                const unsigned char* p = frame.At(x, lMidY);
                const bool bLight = p[0] > 150 && p[1] > 150 && p[2] < 200;
                lLightPixels += bLight ? 1 : 0;
                lLightRuns += bLight && !bInLight ? 1 : 0;
                bInLight = bLight;
            }
            EXPECT_GE(lLightRuns, 8);
            EXPECT_LT(lLightPixels, (int)(4 * fLogoH * 0.6f));
            // Below the logo, between it and the entries, the lit wall of the scene.
            float fBrightest = 0;
            for (int x = frame.mlW / 8; x < frame.mlW * 7 / 8; x += 8)
                fBrightest = std::max(fBrightest, frame.Brightness(x, (int)(0.33f * vScreen.y)));
            EXPECT_GT(fBrightest, 12.0f) << "the scene is drawn";
            cWidgetLabel* pStart = cMenuDriver::TopMenuLabel("Start Game");
            ASSERT_NE(pStart, nullptr);
            float fEntry = 0;
            for (int i = 0; i <= 24; ++i)
            {
                int lX = 0, lY = 0;
                cMenuDriver::WidgetPoint(pStart, pStart->GetSize().x * i / 24,
                                         pStart->GetSize().y / 2, lX, lY);
                fEntry = std::max(fEntry, frame.Brightness(lX, lY, 1));
            }
            EXPECT_GT(fEntry, 150.0f);

            // Each entry's label is letters: a row through its middle crosses light strokes
            // and dark gaps, and two labels cross them in different places.
            auto Strokes = [&frame](const char* asLabel)
            {
                std::vector<bool> vLight;
                cWidgetLabel* pLabel = cMenuDriver::TopMenuLabel(asLabel);
                EXPECT_NE(pLabel, nullptr) << asLabel;
                if (pLabel == nullptr)
                    return vLight;
                for (int i = 0; i <= 96; ++i)
                {
                    int lX = 0, lY = 0;
                    cMenuDriver::WidgetPoint(pLabel, pLabel->GetSize().x * i / 96,
                                             pLabel->GetSize().y * 0.55f, lX, lY);
                    vLight.push_back(frame.Brightness(lX, lY, 0) > 120.0f);
                }
                return vLight;
            };
            const std::vector<bool> vStart = Strokes("Start Game");
            const std::vector<bool> vExit = Strokes("Exit");
            for (const std::vector<bool>* pRow : {&vStart, &vExit})
            {
                int lRuns = 0;
                for (size_t i = 0; i < pRow->size(); ++i)
                    lRuns += (*pRow)[i] && (i == 0 || !(*pRow)[i - 1]) ? 1 : 0;
                EXPECT_GE(lRuns, 4) << "strokes with gaps, not a filled box";
                EXPECT_LT(std::count(pRow->begin(), pRow->end(), true), 70);
            }
            EXPECT_NE(vStart, vExit);
        });

    // Start Game: the slow fade-out zooms the camera from 60 to 40 degrees.
    menu.Click([] { return (iWidget*)cMenuDriver::TopMenuLabel("Start Game"); }, "Start Game");
    menu.Click(
        []
        {
            return cMenuDriver::FindButton(gpBase->mpMainMenu->GetGuiSet(),
                                           cMenuDriver::Tr("MainMenu", "Yes"));
        },
        "Yes");
    menu.WaitUntil(
        [&]
        {
            if (cMenuDriver::Container() == "Default")
                return true;
            if (pMenu->GetBGCamera())
                vFOVs.push_back(pMenu->GetBGCamera()->GetFOV());
            return false;
        },
        "the game");
    menu.Do(
        [&]
        {
            ASSERT_GE(vFOVs.size(), 10u);
            for (size_t i = 1; i < vFOVs.size(); ++i)
                EXPECT_LE(vFOVs[i], vFOVs[i - 1] + 1e-6f) << "step " << i;
            EXPECT_LT(vFOVs.back(), cMath::ToRad(42));
            EXPECT_GT(vFOVs.front(), cMath::ToRad(58));
            EXPECT_EQ(pMenu->GetBGWorld(), nullptr);
            EXPECT_EQ(pMenu->GetBGCamera(), nullptr);
            EXPECT_EQ(pMenu->GetLogoGfx(), nullptr);
            EXPECT_EQ(pMenu->GetViewport()->GetWorld(), nullptr);
        });

    // The pause menu: the game picture, sharp at first, then blurred and still upright.
    menu.Wait(20);
    menu.Do([&] { gameFrame = cGameHarness::ReadFrame(); });
    menu.Key(eKey_Escape);
    menu.WaitUntil([] { return cMenuDriver::Container() == "MainMenu"; }, "the pause menu");
    menu.Do(
        [&]
        {
            EXPECT_EQ(pMenu->GetBGWorld(), nullptr);
            EXPECT_EQ(pMenu->GetBGCamera(), nullptr);
            EXPECT_NE(pMenu->GetScreenTexture(), nullptr);
            EXPECT_NE(pMenu->GetScreenBlurTexture(), nullptr);
        });
    menu.WaitUntil([&] { return pMenu->GetFadeAlpha() <= 0 && pMenu->GetTopMenuAlpha() >= 1; },
                   "the pause menu to fade in");
    menu.Do(
        [&]
        {
            const cFrame frame = cGameHarness::ReadFrame();
            // Above the entries nothing covers the picture.
            const float fShare = 0.3f;
            const std::vector<float> vGame = RowProfile(gameFrame, 8, fShare);
            const std::vector<float> vPause = RowProfile(frame, 8, fShare);
            std::vector<float> vFlipped = RowProfile(gameFrame, 8, 1.0f);
            vFlipped.assign(vFlipped.rbegin(), vFlipped.rend());
            vFlipped.resize(8);
            float fGameMean = 0, fPauseMean = 0;
            for (int i = 0; i < 8; ++i)
            {
                fGameMean += vGame[i] / 8;
                fPauseMean += vPause[i] / 8;
            }
            EXPECT_GT(fGameMean, 5.0f) << "the game picture is not black";
            EXPECT_NEAR(fPauseMean, fGameMean, 6.0f + fGameMean * 0.15f);
            const float fGameStep = EdgeStep(gameFrame, fShare);
            EXPECT_GE(fGameStep, 4.0f) << "the game picture has an edge to blur";
            EXPECT_LT(EdgeStep(frame, fShare), 0.5f * fGameStep) << "blurred";
            EXPECT_LT(Distance(vPause, vGame), Distance(vPause, vFlipped) + 1.0f) << "upright";
        });
    // The blurred picture is smooth, and so is the shade behind the entries: beside them, no
    // row stands out from the one above it, neither at the shade's top nor anywhere else.
    menu.Do(
        []
        {
            const cFrame frame = cGameHarness::ReadFrame();
            std::vector<float> vRows;
            for (int y = 0; y < frame.mlH; ++y)
            {
                double fSum = 0;
                int lCount = 0;
                for (int x = 0; x < frame.mlW; ++x)
                {
                    if (x >= frame.mlW / 4 && x < frame.mlW * 3 / 4)
                        continue;
                    fSum += frame.Brightness(x, y, 0);
                    ++lCount;
                }
                vRows.push_back((float)(fSum / lCount));
            }
            for (int y = 1; y < frame.mlH; ++y)
                EXPECT_LT(std::abs(vRows[y] - vRows[y - 1]), 4.0f)
                    << "a seam between rows " << y - 1 << " and " << y;
        });
    menu.Key(eKey_Escape);
    menu.WaitUntil([] { return cMenuDriver::Container() == "Default"; }, "the game again");
    menu.Do(
        [&]
        {
            EXPECT_EQ(pMenu->GetScreenTexture(), nullptr);
            EXPECT_EQ(pMenu->GetScreenBlurTexture(), nullptr);
            EXPECT_EQ(WorldCount(), lTitleWorlds) << "the game's world in place of the menu's";
        });
    EXPECT_TRUE(menu.Run(game, 4000));
}

TEST(MenuBackground, WithoutASceneOrItsCameraPositionTheCameraStandsAtTheOrigin)
{
    struct cCase
    {
        const char* msScene;
        bool mbWorld;
        bool mbLogged;
    } vCases[] = {{"", false, false}, {"menu_no_camera.map", true, true}};
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(std::string("scene '") + c.msScene + "'");
        cGameHarness game;
        game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
        game.SetConfigKey("config/menu.cfg", "Main", "BGScene", c.msScene);
        game.Write("config/menu_no_camera.map",
                   "<Level><MapData><MapContents><Entities /></MapContents></MapData></Level>\n");
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        const size_t lWorlds = WorldCount();
        cMenuDriver menu;
        menu.WaitForMainMenu();
        menu.MakeAndChooseProfile("Tester");
        menu.Do(
            [&]
            {
                cKazMainMenu* pMenu = gpBase->mpMainMenu;
                EXPECT_EQ(pMenu->GetBGWorld() != nullptr, c.mbWorld);
                ASSERT_NE(pMenu->GetBGCamera(), nullptr);
                EXPECT_NE(pMenu->GetLogoGfx(), nullptr);
                const cVector3f vPos = pMenu->GetBGCamera()->GetPosition();
                EXPECT_EQ(vPos, cVector3f(0, 0, 0));
                EXPECT_EQ(game.LogText().find("Could not find start pos entity CameraPos in '") !=
                              std::string::npos,
                          c.mbLogged);
                EXPECT_NE(cMenuDriver::TopMenuLabel("Start Game"), nullptr);
            });
        // Leaving and coming back again and again leaves one scene at most.
        for (int i = 0; i < 5; ++i)
        {
            menu.Do([] { gpBase->mpEngine->GetUpdater()->SetContainer("Credits"); });
            menu.Do([] { gpBase->mpEngine->GetUpdater()->SetContainer("MainMenu"); });
        }
        menu.Do([&] { EXPECT_EQ(WorldCount(), lWorlds); });
        EXPECT_TRUE(menu.Run(game, 1500));
    }
}
