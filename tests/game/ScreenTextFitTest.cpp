// The full-screen screens' texts measured with the real fonts against the 800 x 600 layout
// they are drawn in: the intro screens' texts and buttons, the end-of-demo message, its
// availability line and buttons, and the credits' rows and The End. Each text comes from the
// language file (no missing entry is logged) and stays in its box.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "FontText.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetLabel.h"
#include "menu/Credits.h"
#include "menu/DemoEnd.h"
#include "menu/PreMenu.h"
#include "resources/ConfigFile.h"
#include "resources/FontManager.h"
#include "resources/Resources.h"
#include "script/ScriptHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::Narrow;
using vyrtest::TextLength;

namespace
{
    iFontData* Font(const tString& asFile)
    {
        return gpBase->mpEngine->GetResources()->GetFontManager()->CreateFontData(asFile, 16, 32,
                                                                                  255);
    }

    void ExpectNoMissingText(const cGameHarness& aGame)
    {
        std::istringstream in(aGame.LogText());
        std::string sLine;
        while (std::getline(in, sLine))
            EXPECT_EQ(sLine.find("Could not find language file entry"), std::string::npos) << sLine;
    }

    // A one-row text of width afW drawn from afX (left edge) lies across the layout.
    void ExpectAcross(float afX, float afW, const std::string& asWhat)
    {
        EXPECT_GE(afX, 0) << asWhat;
        EXPECT_LE(afX + afW, 800) << asWhat;
    }

    // Every visible label and button of a full-screen set holds its text: a button's text
    // across the button, a one-row label's text across the layout, a wrapped label's rows
    // within its width and above its bottom edge.
    void ExpectSetTextsFit(cGuiSet* apSet)
    {
        int lTexts = 0;
        for (iWidget* pWidget : apSet->GetWidgets())
        {
            const tWString& sText = pWidget->GetText();
            iFontData* pFont = pWidget->GetDefaultFontType();
            if (!pWidget->IsVisible() || sText.empty() || pFont == nullptr)
                continue;
            SCOPED_TRACE(Narrow(sText));
            ++lTexts;
            const cVector2f& vFont = pWidget->GetDefaultFontSize();
            const cVector3f& vPos = pWidget->GetGlobalPosition();
            const cVector2f& vSize = pWidget->GetSize();
            EXPECT_TRUE(vPos.x >= 0 && vPos.y >= 0 && vPos.x + vSize.x <= 800 &&
                        vPos.y + vSize.y <= 600)
                << "the box lies on the screen";
            if (pWidget->GetType() == eWidgetType_Button)
            {
                EXPECT_LE(TextLength(pFont, vFont, sText), vSize.x) << "button";
                EXPECT_LE(vFont.y, vSize.y) << "button";
                continue;
            }
            if (pWidget->GetType() != eWidgetType_Label)
                continue;
            cWidgetLabel* pLabel = static_cast<cWidgetLabel*>(pWidget);
            if (!pLabel->GetWordWrap())
            {
                const float w = TextLength(pFont, vFont, sText);
                float x = vPos.x;
                if (pLabel->GetTextAlign() == eFontAlign_Center)
                    x += vSize.x / 2 - w / 2;
                else if (pLabel->GetTextAlign() == eFontAlign_Right)
                    x += vSize.x - w;
                // A label of no size (the intro's gamma value) draws its text from its
                // place on; only the screen bounds it.
                if (vSize.x > 0)
                {
                    EXPECT_LE(w, vSize.x) << "label";
                }
                ExpectAcross(x, w, "label");
                continue;
            }
            tWStringVec vRows;
            pFont->GetWordWrapRows(vSize.x, vFont.y + 2, vFont, sText, &vRows);
            ASSERT_FALSE(vRows.empty());
            for (const tWString& sRow : vRows)
                EXPECT_LE(TextLength(pFont, vFont, sRow), vSize.x) << Narrow(sRow);
            const float fBottom = (vRows.size() - 1) * (vFont.y + 2) + vFont.y;
            EXPECT_LE(fBottom, vSize.y) << vRows.size() << " rows";
        }
        EXPECT_GT(lTexts, 0);
    }
} // namespace

// The intro screens of a first start, to the brightness section: its text, the brightness
// value and the Continue button.
TEST(ScreenTextFit, IntroScreensHoldTheirTexts)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << game.LogText();
    cMenuDriver menu;
    menu.WaitForBrightnessSection();
    menu.Do(
        []
        {
            EXPECT_TRUE(gpBase->mpPreMenu->GetContinueButton()->IsVisible());
            ExpectSetTextsFit(gpBase->mpEngine->GetGui()->GetSetFromName("PreMenu"));
        });
    EXPECT_TRUE(menu.Run(game, 1500));
    ExpectNoMissingText(game);
}

// The end-of-demo screen as the level script opens it: the closing message wraps into rows
// within the text width, above the availability line, which lies above the two buttons.
TEST(ScreenTextFit, EndOfDemoHoldsItsTexts)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << game.LogText();
    cMenuDriver menu;
    menu.Wait(2);
    menu.Do([] { gpBase->mpScriptHandler->StartDemoEnd(); });
    menu.WaitUntil([] { return gpBase->mpDemoEnd->GetFadeAlpha() <= 0; }, "the fade-in", 200);
    menu.Do(
        []
        {
            cConfigFile* pDemo = gpBase->mpSettings->mpDemoConfig;
            ASSERT_NE(pDemo, nullptr);
            iFontData* pFont = Font(pDemo->GetString("DemoEnd", "MessageFont", ""));
            ASSERT_NE(pFont, nullptr);
            const cVector2f vMessage =
                pDemo->GetVector2f("DemoEnd", "MessageFontSize", cVector2f(0));
            const cVector2f vAvailable =
                pDemo->GetVector2f("DemoEnd", "AvailableAtFontSize", cVector2f(0));
            const float fWidth = pDemo->GetFloat("DemoEnd", "TextWidth", 0);
            const float fTextY = pDemo->GetFloat("DemoEnd", "TextY", 0);
            const float fAvailableY = pDemo->GetFloat("DemoEnd", "AvailableAtY", 0);
            ExpectAcross(400 - fWidth / 2, fWidth, "the message's width");

            tWStringVec vRows;
            pFont->GetWordWrapRows(fWidth, vMessage.y + 2, vMessage,
                                   cMenuDriver::Tr("Demo", "EndMessage"), &vRows);
            ASSERT_FALSE(vRows.empty());
            for (const tWString& sRow : vRows)
                EXPECT_LE(TextLength(pFont, vMessage, sRow), fWidth) << Narrow(sRow);
            const float fMessageBottom =
                fTextY + (vRows.size() - 1) * (vMessage.y + 1) + vMessage.y;
            EXPECT_LE(fMessageBottom, fAvailableY) << vRows.size() << " rows";

            const tWString sAvailable = cMenuDriver::Tr("Demo", "AvailableAt");
            const float w = TextLength(pFont, vAvailable, sAvailable);
            ExpectAcross(400 - w / 2, w, Narrow(sAvailable));

            cWidgetLabel* pBuy = gpBase->mpDemoEnd->GetBuyNowLabel();
            cWidgetLabel* pExit = gpBase->mpDemoEnd->GetExitLabel();
            EXPECT_LE(fAvailableY + vAvailable.y, pBuy->GetGlobalPosition().y);
            EXPECT_LE(pBuy->GetGlobalPosition().y + pBuy->GetSize().y,
                      pExit->GetGlobalPosition().y);
            ExpectSetTextsFit(gpBase->mpDemoEnd->GetGuiSet());
        });
    EXPECT_TRUE(menu.Run(game, 400));
    ExpectNoMissingText(game);
}

// The credits of the language file, row by row at the size each row is drawn, and The End.
TEST(ScreenTextFit, CreditsRowsAndTheEndFitTheScreen)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << game.LogText();
    gpBase->mpCredits = static_cast<cKazCredits*>(gpBase->AddModule(new cKazCredits(), "Credits"));
    gpBase->mpCredits->LoadFonts();
    cMenuDriver menu;
    menu.Wait(2);
    menu.Do(
        []
        {
            gpBase->mpScriptHandler->StartCredits("", false, "Credits", "Main", 0);
            cConfigFile* pMenu = gpBase->mpSettings->mpMenuConfig;
            ASSERT_NE(pMenu, nullptr);
            iFontData* pNormal = Font(pMenu->GetString("Credits", "NormalFont", ""));
            iFontData* pHeader = Font(pMenu->GetString("Credits", "HeaderFont", ""));
            ASSERT_TRUE(pNormal && pHeader);
            const cVector2f vNormal = pMenu->GetVector2f("Credits", "NormalFontSize", cVector2f(0));
            const cVector2f vHeader = pMenu->GetVector2f("Credits", "HeaderFontSize", cVector2f(0));
            const std::vector<tWString>& vRows = gpBase->mpCredits->GetRows();
            ASSERT_GT(vRows.size(), 3u);
            for (const tWString& sRow : vRows)
            {
                if (sRow.size() <= 1)
                    continue;
                const bool bHeader = sRow[0] == L'*';
                const tWString sText = bHeader ? sRow.substr(1) : sRow;
                const float w =
                    TextLength(bHeader ? pHeader : pNormal, bHeader ? vHeader : vNormal, sText);
                ExpectAcross(400 - w / 2, w, Narrow(sText));
            }
            const tWString sEnd = cMenuDriver::Tr("General", "TheEnd");
            const float w = TextLength(
                pHeader, pMenu->GetVector2f("Credits", "TheEndFontSize", cVector2f(0)), sEnd);
            ExpectAcross(400 - w / 2, w, Narrow(sEnd));
        });
    EXPECT_TRUE(menu.Run(game, 200));
    ExpectNoMissingText(game);
}
