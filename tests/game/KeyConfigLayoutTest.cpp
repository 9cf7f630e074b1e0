// The key configuration window as a player and a translator see it: every widget at its place
// and size in the window, the category line and the headers in the larger type, Set Default
// as wide as its text, a tip too long for its line kept inside it, and every text the window
// can show present in the language file and inside its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FontText.h"
#include "GameHarness.h"
#include "MainMenuWindows.h"
#include "MenuDriver.h"
#include "TestSupport.h"
#include "core/InputActions.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/GuiSet.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetLabel.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_KeyConfig.h"
#include "resources/Resources.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::KeyConfigRow;
using vyrtest::KeyConfigWindow;
using vyrtest::Narrow;
using vyrtest::TextLength;

namespace
{
    // A label among the widget's children that shows the "KeyConfig" entry.
    iWidget* ChildShowing(iWidget* apParent, const char* asEntry)
    {
        const tWString sText = cMenuDriver::Tr("KeyConfig", asEntry);
        for (iWidget* pChild : apParent->GetChildren())
            if (pChild->GetType() == eWidgetType_Label && pChild->GetText() == sText)
                return pChild;
        ADD_FAILURE() << "no label " << asEntry;
        return nullptr;
    }

    cVector2f InWindow(iWidget* apWidget)
    {
        const cVector3f v =
            apWidget->GetGlobalPosition() - KeyConfigWindow()->GetWindow()->GetGlobalPosition();
        return cVector2f(v.x, v.y);
    }

    float TextWidth(iWidget* apWidget)
    {
        return TextLength(apWidget->GetDefaultFontType(), apWidget->GetDefaultFontSize(),
                          apWidget->GetText());
    }

    void BootAndOpen(cGameHarness& aGame, cMenuDriver& aMenu)
    {
        aGame.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
        ASSERT_TRUE(aGame.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        aMenu.WaitForMainMenu();
        aMenu.MakeAndChooseProfile("Tester");
        aMenu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
        aMenu.Click([] { return vyrtest::OptionsTabLabel(eKazOptionTab_Input); }, "the input tab");
        aMenu.Click([] { return vyrtest::OptionsWindow()->GetKeyConfigButton(); },
                    "Key configuration");
        aMenu.WaitUntil(
            [] { return gpBase->mpMainMenu->GetCurrentWindow() == eKazMainMenuWindow_KeyConfig; },
            "the key configuration window");
    }
} // namespace

TEST(KeyConfigLayout, EveryWidgetStandsAtItsPlaceInTheWindow)
{
    cGameHarness game;
    cMenuDriver menu;
    BootAndOpen(game, menu);
    menu.Do(
        []
        {
            iWidget* pWindow = KeyConfigWindow()->GetWindow();
            iWidget* pBox = KeyConfigWindow()->GetCategoryBox();
            iWidget* pGroup = pBox->GetParent();
            iWidget* pCategory = ChildShowing(pGroup, "Category");
            iWidget* pAction = ChildShowing(pWindow, "HeaderAction");
            iWidget* pPrimary = ChildShowing(pWindow, "HeaderPrimary");
            iWidget* pSecondary = ChildShowing(pWindow, "HeaderSecondary");
            ASSERT_TRUE(pCategory && pAction && pPrimary && pSecondary);
            EXPECT_EQ(pGroup->GetParent(), pWindow) << "the category line is a group in the window";
            iWidget* pSetDefault = KeyConfigWindow()->GetDefaultButton();
            const cVector2f vRowFont = KeyConfigRow("Forward").mpActionLabel->GetDefaultFontSize();
            ASSERT_GT(vRowFont.y, 0);
            // The category label keeps to its text in its larger type.
            const float fCatW = TextWidth(pCategory);
            // The group was measured with the box at its given height, 25, the taller of the
            // two: the headers stand 5 below that, the rows 10 below the 16 high headers.
            const float fHeaderY = 85 + 25 + 5, fRowY = fHeaderY + 16 + 10;
            const struct
            {
                const char* msName;
                iWidget* mpWidget;
                cVector2f mvPos, mvSize; // window units; a negative size is not checked
            } vCases[] = {
                {"window", pWindow, cVector2f(0, 0), cVector2f(620, 460)},
                {"category group", pGroup, cVector2f(30, 85), cVector2f(-1)},
                {"category label", pCategory, cVector2f(30, 85),
                 cVector2f(fCatW, 1.25f * vRowFont.y)},
                {"category box", pBox, cVector2f(30 + fCatW + 10, 85), cVector2f(-1)},
                {"action header", pAction, cVector2f(45, fHeaderY), cVector2f(-1)},
                {"primary header", pPrimary, cVector2f(45 + 240, fHeaderY), cVector2f(140, 16)},
                {"secondary header", pSecondary, cVector2f(45 + 390, fHeaderY), cVector2f(140, 16)},
                {"first movement row", KeyConfigRow("Forward").mpActionLabel, cVector2f(45, fRowY),
                 cVector2f(-1)},
                {"its primary", KeyConfigRow("Forward").mvInputLabels[0],
                 cVector2f(45 + 240, fRowY), cVector2f(140, 16)},
                {"its secondary", KeyConfigRow("Forward").mvInputLabels[1],
                 cVector2f(45 + 390, fRowY), cVector2f(140, 16)},
                {"second movement row", KeyConfigRow("Backward").mpActionLabel,
                 cVector2f(45, fRowY + 26), cVector2f(-1)},
                {"first action row", KeyConfigRow("Attack").mpActionLabel, cVector2f(45, fRowY),
                 cVector2f(-1)},
                {"first misc row", KeyConfigRow("Inventory").mpActionLabel, cVector2f(45, fRowY),
                 cVector2f(-1)},
                {"tip", KeyConfigWindow()->GetToolTipLabel(), cVector2f(40, 425),
                 cVector2f(400, 30)},
                {"Set Default", pSetDefault, cVector2f(40, 390),
                 cVector2f(TextWidth(pSetDefault) + 20, 25)},
                {"OK", KeyConfigWindow()->GetOKButton(), cVector2f(452, 425), cVector2f(80, 30)},
                {"Cancel", cMenuDriver::MainMenuButton("Global", "Cancel"), cVector2f(535, 425),
                 cVector2f(80, 30)},
            };
            for (const auto& c : vCases)
            {
                SCOPED_TRACE(c.msName);
                ASSERT_NE(c.mpWidget, nullptr);
                const cVector2f vPos = InWindow(c.mpWidget);
                EXPECT_FLOAT_EQ(vPos.x, c.mvPos.x);
                EXPECT_FLOAT_EQ(vPos.y, c.mvPos.y);
                if (c.mvSize.x >= 0)
                {
                    EXPECT_FLOAT_EQ(c.mpWidget->GetSize().x, c.mvSize.x);
                    EXPECT_FLOAT_EQ(c.mpWidget->GetSize().y, c.mvSize.y);
                }
            }
            // The box is as wide as given; its height is its font's.
            EXPECT_FLOAT_EQ(pBox->GetSize().x, 175);
            EXPECT_LT(TextWidth(pSetDefault) + 20, 120) << "not told from a fixed width";

            // The category line and the headers in a quarter larger type than the rows.
            for (iWidget* pLarger : {pCategory, pAction, pPrimary, pSecondary})
            {
                SCOPED_TRACE(Narrow(pLarger->GetText()));
                EXPECT_FLOAT_EQ(pLarger->GetDefaultFontSize().x, 1.25f * vRowFont.x);
                EXPECT_FLOAT_EQ(pLarger->GetDefaultFontSize().y, 1.25f * vRowFont.y);
            }
            EXPECT_EQ(static_cast<cWidgetLabel*>(pPrimary)->GetTextAlign(), eFontAlign_Center);
            EXPECT_TRUE(KeyConfigWindow()->GetToolTipLabel()->ClipsGraphics())
                << "the tip keeps to its line";
        });
    EXPECT_TRUE(menu.Run(game, 3000));
}

// A tip of many rows, and a Set Default text longer than the English one, in a language of the
// test's own: the tip shows its first rows in its line and draws nothing below it; the button
// grows to hold its text.
TEST(KeyConfigLayout, ALongTipStaysInsideItsLineAndSetDefaultGrowsWithItsText)
{
    cGameHarness game;
    std::string sBase =
        vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) + "/lang/base/base_english.lang");
    const struct
    {
        const char* msEntry;
        const char* msText;
    } vChanged[] = {
        {"ForwardTooltip", "Walks forward. Held down, it keeps walking forward until it is let go "
                           "of, around corners and along the walls, up the stairs and down the "
                           "stairs, through doors and past every chair and table in the way, "
                           "over and over again until the end of this very long tip. And then "
                           "it goes on walking forward, out of the front door and down the road, "
                           "past the church and the old mill, into the woods beyond the river."},
        {"SetDefault", "Put back every default key and mouse button"},
    };
    for (const auto& change : vChanged)
    {
        const std::string sOpen = "<Entry Name=\"" + std::string(change.msEntry) + "\">";
        const size_t lStart = sBase.find(sOpen);
        ASSERT_NE(lStart, std::string::npos) << change.msEntry;
        const size_t lEnd = sBase.find("</Entry>", lStart);
        sBase.replace(lStart + sOpen.size(), lEnd - lStart - sOpen.size(), change.msText);
    }
    game.Write("testlang/base/base_english.lang", sBase);
    game.SetConfigKey("config/main_init.cfg", "Directories", "BaseLanguageFolder",
                      "testlang/base/");
    cMenuDriver menu;
    BootAndOpen(game, menu);

    // Which pixels are white across the tip's width, between two heights below its top.
    auto Tip = [] { return KeyConfigWindow()->GetToolTipLabel(); };
    auto White = [=](float afTop, float afBottom)
    {
        const vyrtest::cFrame frame = cGameHarness::ReadFrame();
        int lX0 = 0, lY0 = 0, lX1 = 0, lY1 = 0;
        cMenuDriver::WidgetPoint(Tip(), 0, afTop, lX0, lY0);
        cMenuDriver::WidgetPoint(Tip(), Tip()->GetSize().x, afBottom, lX1, lY1);
        std::vector<bool> vWhite;
        for (int y = std::max(lY0, 0); y < std::min(lY1, frame.mlH); ++y)
            for (int x = lX0; x < lX1; ++x)
            {
                const unsigned char* p = frame.At(x, y);
                vWhite.push_back(p[0] > 200 && p[1] > 200 && p[2] > 200);
            }
        return vWhite;
    };
    auto InTip = [=] { return White(0, Tip()->GetSize().y); };
    // From just below the tip's dark strip down 60 rows.
    auto BelowTip = [=] { return White(Tip()->GetSize().y + 3, Tip()->GetSize().y + 63); };
    auto Count = [](const std::vector<bool>& avWhite, const std::vector<bool>& avBefore)
    {
        int lNew = 0;
        for (size_t i = 0; i < avWhite.size(); ++i)
            lNew += avWhite[i] && !(i < avBefore.size() && avBefore[i]);
        return lNew;
    };
    auto pBefore = std::make_shared<std::vector<bool>>();

    menu.Do(
        [=]
        {
            iWidget* pButton = KeyConfigWindow()->GetDefaultButton();
            EXPECT_EQ(cString::To8Char(pButton->GetText()), vChanged[1].msText);
            EXPECT_FLOAT_EQ(pButton->GetSize().x, TextWidth(pButton) + 20);
            EXPECT_GT(pButton->GetSize().x, 120) << "wider than the English button";
            *pBefore = BelowTip();
            ASSERT_FALSE(pBefore->empty());
        });
    int lRowX = 0, lRowY = 0;
    menu.Do(
        [&]
        {
            cMenuDriver::WidgetCentre(KeyConfigRow("Forward").mpActionLabel, lRowX, lRowY);
            cGameHarness::PushMouseMotion(lRowX, lRowY, 1, 1);
        });
    menu.WaitUntil([=] { return Tip()->GetDefaultFontColor().a >= 0.9f; }, "the tip to show");
    menu.Do(
        [=]
        {
            ASSERT_GT(Tip()->GetTextHeight(), 2 * Tip()->GetSize().y) << "many rows";
            EXPECT_GT(Count(InTip(), {}), 20) << "its first rows in the line";
            EXPECT_EQ(Count(BelowTip(), *pBefore), 0) << "nothing drawn below the line";
        });
    // The same tip unclipped runs below the line: the look above would have seen it.
    menu.Do(
        [&]
        {
            Tip()->SetClipsGraphics(false);
            cGameHarness::PushMouseMotion(lRowX + 1, lRowY, 1, 0);
        });
    menu.Wait(2);
    menu.Do(
        [=]
        {
            EXPECT_GT(Count(BelowTip(), *pBefore), 20);
            Tip()->SetClipsGraphics(true);
        });
    EXPECT_TRUE(menu.Run(game, 3000));
}

// Every entry the window can look up is in the shipped language file, and its English text
// fits where it is shown: the action names left of the bindings, each tip in the two rows of
// its line, every key and button name in a binding's box, the headers over their columns, the
// category names in the box and the two questions on the screen.
TEST(KeyConfigLayout, EveryTextTheWindowCanShowIsInTheLanguageFileAndFitsItsBox)
{
    cGameHarness game;
    cMenuDriver menu;
    BootAndOpen(game, menu);
    menu.Do(
        []
        {
            auto Tr = [](const char* asCat, const std::string& asEntry)
            { return gpBase->mpEngine->GetResources()->Translate(asCat, asEntry); };
            for (const char* sEntry : {"KeyConfigTitle", "Category", "Movement", "Actions", "Misc",
                                       "HeaderAction", "HeaderPrimary", "HeaderSecondary",
                                       "SetDefault", "LoadDefaultsMessage", "InvalidInputMessage"})
                EXPECT_FALSE(Tr("KeyConfig", sEntry).empty()) << "KeyConfig " << sEntry;
            for (const char* sEntry : {"OK", "Cancel", "Warning"})
                EXPECT_FALSE(Tr("Global", sEntry).empty()) << "Global " << sEntry;

            cWidgetLabel* pTip = KeyConfigWindow()->GetToolTipLabel();
            iFontData* pTipFont = pTip->GetDefaultFontType();
            const cVector2f vTipFont = pTip->GetDefaultFontSize();
            const float fRow = vTipFont.y + 2;
            for (const cKazInputMenuEntry& entry : KeyConfigWindow()->GetEntries())
            {
                const std::string& sName = entry.mpAction->msName;
                SCOPED_TRACE(sName);
                EXPECT_FALSE(entry.mpActionLabel->GetText().empty()) << "no action name";
                EXPECT_LE(entry.mpActionLabel->GetSize().x, 240 - 10) << "runs into the binding";
                const tWString sTip = Tr("Actions", sName + "Tooltip");
                EXPECT_FALSE(sTip.empty()) << "no tip";
                tWStringVec vRows;
                pTipFont->GetWordWrapRows(pTip->GetSize().x, fRow, vTipFont, sTip, &vRows);
                EXPECT_LE(vRows.size() * fRow, pTip->GetSize().y) << Narrow(sTip);
            }

            // The names a binding's box shows: every key, "None" among them, every button, and
            // "Unknown".
            cWidgetLabel* pBinding = KeyConfigRow("Forward").mvInputLabels[0];
            std::vector<std::string> vButtons;
            for (int i = 0; i < eKey_LastEnum; ++i)
                vButtons.push_back(
                    gpBase->mpEngine->GetInput()->GetKeyboard()->KeyToString(static_cast<eKey>(i)));
            for (int i = 0; i < eMouseButton_LastEnum; ++i)
                vButtons.push_back(gpBase->mpEngine->GetInput()->GetMouse()->ButtonToString(
                    static_cast<eMouseButton>(i)));
            EXPECT_NE(std::find(vButtons.begin(), vButtons.end(), "None"), vButtons.end());
            // A name that is neither a key nor a button.
            vButtons.push_back(
                gpBase->mpEngine->GetInput()->GetKeyboard()->KeyToString(eKey_LastEnum));
            EXPECT_EQ(vButtons.back(), "Unknown");
            for (const std::string& sButton : vButtons)
            {
                const tWString sText = Tr("ButtonNames", sButton);
                EXPECT_FALSE(sText.empty()) << "ButtonNames " << sButton;
                EXPECT_LE(TextLength(pBinding->GetDefaultFontType(), pBinding->GetDefaultFontSize(),
                                     sText),
                          pBinding->GetSize().x)
                    << sButton << ": " << Narrow(sText);
            }

            // The headers in their larger type: the positions' in their boxes, the action's
            // left of them.
            iWidget* pWindow = KeyConfigWindow()->GetWindow();
            for (const char* sHeader : {"HeaderPrimary", "HeaderSecondary"})
            {
                if (iWidget* pHeader = ChildShowing(pWindow, sHeader))
                {
                    EXPECT_LE(TextWidth(pHeader), pHeader->GetSize().x) << sHeader;
                }
            }
            if (iWidget* pHeader = ChildShowing(pWindow, "HeaderAction"))
            {
                EXPECT_LE(TextWidth(pHeader), 240 - 10);
            }

            // The category names beside the box's arrow; the two questions on the screen.
            cWidgetComboBox* pBox = KeyConfigWindow()->GetCategoryBox();
            ASSERT_EQ(pBox->GetItemNum(), 3);
            for (int i = 0; i < 3; ++i)
                EXPECT_LE(TextLength(pBox->GetDefaultFontType(), pBox->GetDefaultFontSize(),
                                     pBox->GetItemText(i)),
                          pBox->GetSize().x - pBox->GetSize().y)
                    << Narrow(pBox->GetItemText(i));
            const float fScreenW = gpBase->mpMainMenu->GetGuiSet()->GetVirtualSize().x;
            for (const char* sEntry : {"LoadDefaultsMessage", "InvalidInputMessage"})
                EXPECT_LE(TextLength(pBinding->GetDefaultFontType(), pBinding->GetDefaultFontSize(),
                                     Tr("KeyConfig", sEntry)) +
                              40,
                          fScreenW)
                    << sEntry;
        });
    EXPECT_TRUE(menu.Run(game, 3000));
}
