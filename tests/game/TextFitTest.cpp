// The shipped texts measured with the real fonts against the boxes they are drawn in: the
// inventory's headers and descriptions, the journal's note titles, the message boxes of the
// main menu and the captions of the advanced graphics options. A text that runs out of its
// box, or under the widget beside it, fails with its name and both widths.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "InventoryPageRoom.h"
#include "MenuDriver.h"
#include "FontText.h"
#include "MainMenuWindows.h"
#include "ScreenFrame.h"
#include "TestSupport.h"
#include "graphics/FontData.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiPopUp.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/Widget.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabLabel.h"
#include "gui/WidgetWindow.h"
#include "PlayerTestWorld.h"
#include "core/HelpFuncs.h"
#include "hud/HintHandler.h"
#include "hud/MessageHandler.h"
#include "resources/ConfigFile.h"
#include "resources/FontManager.h"
#include "resources/Resources.h"
#include "engine/Engine.h"
#include "gui/WidgetListBox.h"
#include "gui/WidgetSlider.h"
#include "menu/MainMenu_LoadGame.h"
#include "save/SaveName.h"
#include "inventory/Journal.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_Options.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::Narrow;
using vyrtest::OptionsTabLabel;
using vyrtest::OptionsWindow;
using vyrtest::TextLength;

namespace
{
    // Entry names of a category of a shipped language file that match a pattern.
    std::vector<std::string> LanguageEntries(const std::string& asCategory,
                                             const std::string& asPattern,
                                             const char* asFile = "lang/english.lang")
    {
        std::ifstream in(std::string(VYR_CONTENT_DIR) + "/" + asFile);
        std::stringstream text;
        text << in.rdbuf();
        const std::string sAll = text.str();
        const size_t lStart = sAll.find("<CATEGORY Name=\"" + asCategory + "\">");
        if (lStart == std::string::npos)
        {
            ADD_FAILURE() << "no category " << asCategory << " in " << asFile;
            return {};
        }
        const size_t lEnd = sAll.find("</CATEGORY>", lStart);
        const std::string sCat = sAll.substr(lStart, lEnd - lStart);
        std::vector<std::string> vNames;
        const std::regex entry("<Entry Name=\"([^\"]+)\">");
        const std::regex wanted(asPattern);
        for (auto it = std::sregex_iterator(sCat.begin(), sCat.end(), entry);
             it != std::sregex_iterator(); ++it)
            if (std::regex_match((*it)[1].str(), wanted))
                vNames.push_back((*it)[1].str());
        return vNames;
    }

    struct cRect
    {
        float x0, y0, x1, y1;
        bool Overlaps(const cRect& aR) const
        {
            return x0 < aR.x1 && aR.x0 < x1 && y0 < aR.y1 && aR.y0 < y1;
        }
    };
    cRect WidgetRect(iWidget* apWidget)
    {
        const cVector3f& v = apWidget->GetGlobalPosition();
        return {v.x, v.y, v.x + apWidget->GetSize().x, v.y + apWidget->GetSize().y};
    }
    // Where a label's own text is drawn, from its alignment and the text's real length.
    cRect LabelTextRect(cWidgetLabel* apLabel)
    {
        const cVector3f& v = apLabel->GetGlobalPosition();
        const float w = TextLength(apLabel->GetDefaultFontType(), apLabel->GetDefaultFontSize(),
                                   apLabel->GetText());
        const float h = apLabel->GetDefaultFontSize().y;
        float x = v.x;
        if (apLabel->GetTextAlign() == eFontAlign_Center)
            x = v.x + apLabel->GetSize().x / 2 - w / 2;
        else if (apLabel->GetTextAlign() == eFontAlign_Right)
            x = v.x + apLabel->GetSize().x - w;
        return {x, v.y, x + w, v.y + h};
    }

    bool IsAncestor(iWidget* apOf, iWidget* apWidget)
    {
        for (iWidget* p = apWidget->GetParent(); p; p = p->GetParent())
            if (p == apOf)
                return true;
        return false;
    }
    // A frame clips what it holds: a text scrolled wholly out of a frame around it is not seen.
    bool ScrolledAway(iWidget* apWidget, const cRect& aText)
    {
        for (iWidget* p = apWidget->GetParent(); p; p = p->GetParent())
            if (p->GetType() == eWidgetType_Frame && !aText.Overlaps(WidgetRect(p)))
                return true;
        return false;
    }
    void Collect(iWidget* apWidget, std::vector<iWidget*>& avOut)
    {
        if (!apWidget->IsVisible())
            return;
        avOut.push_back(apWidget);
        for (iWidget* pChild : apWidget->GetChildren())
            Collect(pChild, avOut);
    }
    bool IsControlType(iWidget* apWidget)
    {
        switch (apWidget->GetType())
        {
        case eWidgetType_Button:
        case eWidgetType_Slider:
        case eWidgetType_TextBox:
        case eWidgetType_ComboBox:
        case eWidgetType_ListBox:
            return true;
        default:
            return false;
        }
    }
    // A control not part of another control (a combo box's own button is the combo box).
    bool IsControl(iWidget* apWidget)
    {
        if (!IsControlType(apWidget))
            return false;
        for (iWidget* p = apWidget->GetParent(); p; p = p->GetParent())
            if (IsControlType(p))
                return false;
        return true;
    }
    std::string Where(const cRect& aR)
    {
        std::ostringstream s;
        s << "(" << aR.x0 << ", " << aR.y0 << ") to (" << aR.x1 << ", " << aR.y1 << ")";
        return s.str();
    }

    // Every visible one-row label of the window keeps its text inside the window, off the
    // controls and off the other labels' texts; every button's text fits the button, every
    // combo box's items the box beside its arrow.
    void ExpectTextsFit(iWidget* apWindow, const std::string& asWhat)
    {
        SCOPED_TRACE(asWhat);
        const cRect window = WidgetRect(apWindow);
        std::vector<iWidget*> vAll;
        Collect(apWindow, vAll);
        std::vector<std::pair<cWidgetLabel*, cRect>> vTexts;
        for (iWidget* pWidget : vAll)
        {
            const tWString& sText = pWidget->GetText();
            // A tab's label is of the label kind but no cWidgetLabel.
            cWidgetLabel* pLabel = pWidget->GetType() == eWidgetType_Label
                                       ? dynamic_cast<cWidgetLabel*>(pWidget)
                                       : nullptr;
            if (pLabel && !sText.empty() && !pLabel->GetWordWrap() &&
                !ScrolledAway(pLabel, LabelTextRect(pLabel)))
                vTexts.emplace_back(pLabel, LabelTextRect(pLabel));
            iFontData* pFont = pWidget->GetDefaultFontType();
            if (pFont == nullptr)
                continue;
            const cVector2f& vSize = pWidget->GetDefaultFontSize();
            if (pWidget->GetType() == eWidgetType_Button && !sText.empty())
            {
                EXPECT_LE(TextLength(pFont, vSize, sText), pWidget->GetSize().x)
                    << "button " << Narrow(sText);
            }
            if (pWidget->GetType() == eWidgetType_ComboBox)
            {
                cWidgetComboBox* pCombo = static_cast<cWidgetComboBox*>(pWidget);
                const float fRoom = pCombo->GetSize().x - pCombo->GetSize().y;
                for (int i = 0; i < pCombo->GetItemNum(); ++i)
                    EXPECT_LE(TextLength(pFont, vSize, pCombo->GetItemText(i)), fRoom)
                        << "combo item " << Narrow(pCombo->GetItemText(i));
            }
        }
        for (size_t i = 0; i < vTexts.size(); ++i)
        {
            const cRect& r = vTexts[i].second;
            const std::string sText = Narrow(vTexts[i].first->GetText());
            EXPECT_TRUE(r.x0 >= window.x0 && r.x1 <= window.x1 && r.y0 >= window.y0 &&
                        r.y1 <= window.y1)
                << sText << " at " << Where(r) << " out of the window " << Where(window);
            for (iWidget* pOther : vAll)
            {
                if (IsControl(pOther) && !IsAncestor(pOther, vTexts[i].first))
                {
                    EXPECT_FALSE(r.Overlaps(WidgetRect(pOther)))
                        << sText << " at " << Where(r) << " under " << Narrow(pOther->GetText())
                        << " at " << Where(WidgetRect(pOther));
                }
            }
            for (size_t j = i + 1; j < vTexts.size(); ++j)
                EXPECT_FALSE(r.Overlaps(vTexts[j].second))
                    << sText << " over " << Narrow(vTexts[j].first->GetText());
        }
    }
} // namespace

// Every header and description the inventory shows on hovering a meter, the journal or an item
// fits the text box: headers across its inner width, descriptions wrapped within the wrap width
// and their rows above the box's bottom edge.
TEST(TextFit, InventoryHeadersAndDescriptionsStayInTheTextBox)
{
    vyrtest::cInventoryPage page;
    ASSERT_TRUE(page.Boot()) << page.Game().LogText();
    cKazInventoryScreen* pScreen = vyrtest::cInventoryPage::Screen();
    iFontData* pFont = pScreen->GetFontDefault();
    ASSERT_NE(pFont, nullptr);
    const cKazInventoryLayout& L = pScreen->Layout();
    // The inner box, from the frame's placement around the header's centre.
    const float fLeft = L.mvItemHeaderCenter.x - L.mvItemTextFrameSize.x / 2 -
                        L.mvItemTextFrameHPadding.x + L.mvItemTextFrameOffset.x;
    const float fTop =
        L.mvItemHeaderCenter.y - L.mvItemTextFrameVPadding.y + L.mvItemTextFrameOffset.y;
    const float fRight = fLeft + L.mvItemTextFrameSize.x;
    const float fBottom = fTop + L.mvItemTextFrameSize.y;
    const float fDescLeft = L.mvItemDescCenter.x - L.mfItemDescTextWidth / 2;
    EXPECT_GE(fDescLeft, fLeft);
    EXPECT_LE(fDescLeft + L.mfItemDescTextWidth, fRight);

    std::vector<std::string> vHeaders = LanguageEntries("Inventory", "ItemName_.*");
    for (const char* s : {"Health", "Sanity", "Tinderboxes", "LampOil", "Journal"})
        vHeaders.push_back(s);
    std::vector<std::string> vDescs = LanguageEntries("Inventory", "(ItemDesc_.*|.*Desc[0-9]?)");
    ASSERT_GE(vDescs.size(), 12u);

    const cVector2f vHeader = L.mvFontSize_Header;
    for (const std::string& sEntry : vHeaders)
    {
        const tWString sText = cMenuDriver::Tr("Inventory", sEntry.c_str());
        const float w = TextLength(pFont, vHeader, sText);
        EXPECT_LE(L.mvItemHeaderCenter.x + w / 2, fRight) << sEntry << ": " << Narrow(sText);
        EXPECT_GE(L.mvItemHeaderCenter.x - w / 2, fLeft) << sEntry << ": " << Narrow(sText);
    }
    const float h = L.mvFontSize_Description.y;
    for (const std::string& sEntry : vDescs)
    {
        SCOPED_TRACE(sEntry);
        const tWString sText = cMenuDriver::Tr("Inventory", sEntry.c_str());
        tWStringVec vRows;
        pFont->GetWordWrapRows(L.mfItemDescTextWidth, h, cVector2f(h, h), sText, &vRows);
        ASSERT_FALSE(vRows.empty());
        for (const tWString& sRow : vRows)
            EXPECT_LE(TextLength(pFont, cVector2f(h, h), sRow), L.mfItemDescTextWidth)
                << Narrow(sRow);
        // The first row clears the header, the last the box's bottom edge.
        const float fFirst = L.mvItemDescCenter.y + 30;
        EXPECT_GE(fFirst, L.mvItemHeaderCenter.y + vHeader.y);
        const float fLast = fFirst + (vRows.size() - 1) * (h + 1) + h;
        EXPECT_LE(fLast, fBottom) << vRows.size() << " rows of " << Narrow(sText);
    }
}

// A note's or a diary's title is one centred row over the page: every shipped title fits the
// width of the page picture behind it.
TEST(TextFit, NoteAndDiaryTitlesFitTheirPage)
{
    vyrtest::cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazJournalScreenData& s = gpBase->mpJournal->mScreen;
    ASSERT_NE(s.mpMenuFont, nullptr);
    // The page pictures of notes and diaries are all one size (tools/contentgen).
    const float fPage = 480;
    const std::vector<std::string> vTitles =
        LanguageEntries("Journal", "(Note_.*_Name|Diary_.*_Name[0-9]*)");
    ASSERT_GE(vTitles.size(), 3u);
    for (const std::string& sEntry : vTitles)
    {
        const tWString sText = cMenuDriver::Tr("Journal", sEntry.c_str());
        const float w = TextLength(s.mpMenuFont, s.mvNoteHeaderFontSize, sText);
        // Some room is kept on both sides for the paper's frame.
        EXPECT_LE(w, fPage - 40) << sEntry << ": " << Narrow(sText);
    }
}

namespace
{
    iWidget* WindowOf(eKazMainMenuWindow aWindow)
    {
        return gpBase->mpMainMenu->GetWindow(aWindow)->GetWindow();
    }
    bool JournalSettled(eKazJournalState aState)
    {
        cKazJournal* j = gpBase->mpJournal;
        return cMenuDriver::Container() == "Journal" && j->GetState() == aState &&
               j->GetAlpha() >= 1 &&
               j->mScreen.mvStateData[static_cast<size_t>(aState)]->mfAlpha >= 1;
    }
    iWidget* JournalLabel(eKazJournalState aState, const tWString& asText)
    {
        for (iWidget* pWidget : gpBase->mpJournal->mScreen.mvStateData[static_cast<size_t>(aState)]
                                    ->mlstSessionWidgets)
            if (pWidget->GetText() == asText && pWidget->IsVisible())
                return pWidget;
        return nullptr;
    }
    cRect Screen()
    {
        cGuiSet* pSet = gpBase->mpMainMenu->GetGuiSet();
        const cVector2f& o = pSet->GetVirtualOffset();
        const cVector2f& v = pSet->GetVirtualSize();
        return {-o.x, -o.y, v.x - o.x, v.y - o.y};
    }
} // namespace

// The main menu's windows played to as a player does, at 4:3 and at 16:9: the profile window,
// every tab of the options with both graphics panes, the key configuration and the exit
// question; then every question and warning the menu can ask, each in a message box that lies
// on the screen with its text inside.
TEST(TextFit, MenuWindowsAndMessageBoxesHoldTheirTexts)
{
    for (const std::pair<int, int>& size : {std::pair<int, int>(800, 600), {1024, 576}})
    {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        cGameHarness game;
        game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
        game.SetConfigKey("config/default_main_settings.cfg", "Screen", "Width",
                          std::to_string(size.first));
        game.SetConfigKey("config/default_main_settings.cfg", "Screen", "Height",
                          std::to_string(size.second));
        ASSERT_TRUE(game.Boot()) << game.LogText();
        cMenuDriver menu;
        menu.WaitForMainMenu();
        menu.Do([] { ExpectTextsFit(WindowOf(eKazMainMenuWindow_Profile), "profile window"); });
        menu.MakeAndChooseProfile("Tester");
        menu.Click([]() -> iWidget* { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
        for (eKazOptionTab tab :
             {eKazOptionTab_Game, eKazOptionTab_Graphics, eKazOptionTab_Input, eKazOptionTab_Sound})
        {
            menu.Click([tab] { return OptionsTabLabel(tab); }, "a tab");
            menu.Wait(2);
            menu.Do(
                [tab] {
                    ExpectTextsFit(WindowOf(eKazMainMenuWindow_Options),
                                   "options tab " + std::to_string(tab));
                });
        }
        menu.Click([] { return OptionsTabLabel(eKazOptionTab_Graphics); }, "Graphics");
        menu.Click([] { return OptionsWindow()->GetGfxToggleButton(); }, "Advanced options");
        menu.Wait(2);
        menu.Do(
            []
            {
                EXPECT_TRUE(OptionsWindow()->GetAdvancedPane()->IsVisible());
                ExpectTextsFit(WindowOf(eKazMainMenuWindow_Options), "advanced graphics");
            });
        // The pane's lower groups, scrolled up with the wheel.
        for (int i = 0; i < 2; ++i)
            menu.Click([] { return OptionsWindow()->GetAdvancedFrame(); }, "the wheel", 5);
        menu.Wait(2);
        menu.Do(
            [] {
                ExpectTextsFit(WindowOf(eKazMainMenuWindow_Options),
                               "advanced graphics scrolled down");
            });
        menu.Click([] { return OptionsTabLabel(eKazOptionTab_Input); }, "Input");
        menu.Click([] { return OptionsWindow()->GetKeyConfigButton(); }, "Key configuration");
        menu.Wait(2);
        menu.Do([]
                { ExpectTextsFit(WindowOf(eKazMainMenuWindow_KeyConfig), "key configuration"); });
        menu.Click([] { return cMenuDriver::MainMenuButton("Global", "Cancel"); }, "its Cancel");
        menu.Click([] { return cMenuDriver::MainMenuButton("Global", "Cancel"); }, "the Cancel");
        menu.Click([]() -> iWidget* { return cMenuDriver::TopMenuLabel("Exit"); }, "Exit");
        menu.Wait(2);
        menu.Do(
            []
            {
                ASSERT_TRUE(gpBase->mpMainMenu->GetGuiSet()->PopUpIsActive());
                iWidget* pBox = cMenuDriver::TopWindow();
                ASSERT_NE(pBox, nullptr);
                const cRect box = WidgetRect(pBox), screen = Screen();
                EXPECT_TRUE(box.x0 >= screen.x0 && box.x1 <= screen.x1) << Where(box);
                ExpectTextsFit(pBox, "the exit question");
            });
        menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "No"); }, "No");
        menu.Do(
            []
            {
                cGuiSet* pSet = gpBase->mpMainMenu->GetGuiSet();
                const cRect screen = Screen();
                for (const std::string& sEntry :
                     LanguageEntries("MainMenu", "Sure.*", "lang/base/base_english.lang"))
                {
                    pSet->CreatePopUpMessageBox(L"", cMenuDriver::Tr("MainMenu", sEntry.c_str()),
                                                L"Yes", L"No", nullptr, nullptr);
                    iWidget* pBox = cMenuDriver::TopWindow();
                    ASSERT_NE(pBox, nullptr);
                    const cRect box = WidgetRect(pBox);
                    EXPECT_TRUE(box.x0 >= screen.x0 && box.x1 <= screen.x1)
                        << sEntry << " " << Where(box) << " on " << Where(screen);
                    ExpectTextsFit(pBox, sEntry);
                }
            });
        EXPECT_TRUE(menu.Run(game, 2000));
    }
}

// The game's messages: every shipped text a map shows as a timed message, and as a pause
// message, wraps into rows no wider than their column, and the rows with the answers end
// above the screen's bottom.
TEST(TextFit, MessagesWrapWithinTheirColumns)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << game.LogText();
    cKazMessageHandler& messages = *gpBase->mpMessageHandler;
    ASSERT_FALSE(messages.GetFonts().empty());
    iFontData* pFont = messages.GetFonts().front();
    const cVector2f vSize = messages.GetFontSize();
    std::vector<std::pair<std::string, std::string>> vTexts;
    for (const char* sCat : {"DemoCellar", "DemoStudy", "Doors"})
        for (const std::string& sEntry : LanguageEntries(sCat, ".*"))
            vTexts.emplace_back(sCat, sEntry);
    for (const std::string& sEntry :
         LanguageEntries("Inventory", "(OilNeedsLantern|UseItem.*|TooMany.*|Combination.*)"))
        vTexts.emplace_back("Inventory", sEntry);
    ASSERT_GE(vTexts.size(), 8u);
    for (const auto& text : vTexts)
    {
        SCOPED_TRACE(text.first + " " + text.second);
        const tWString sText = cMenuDriver::Tr(text.first.c_str(), text.second.c_str());
        messages.SetMessage(sText, 0);
        ASSERT_FALSE(messages.GetMessageRows().empty());
        for (const tWString& sRow : messages.GetMessageRows())
            EXPECT_LE(TextLength(pFont, vSize, sRow), 700) << Narrow(sRow);
        EXPECT_LE(345 + messages.GetMessageRows().size() * (vSize.y + 2), 600);

        messages.StartPauseMessage(sText, true, nullptr);
        ASSERT_FALSE(messages.GetPauseRows().empty());
        for (const tWString& sRow : messages.GetPauseRows())
            EXPECT_LE(150 + TextLength(pFont, vSize, sRow), 650) << Narrow(sRow);
        // The rows from y 200, then the two answers.
        EXPECT_LE(200 + messages.GetPauseRows().size() * (vSize.y + 2) + 10 + 2 * vSize.y + 4, 600);
        messages.SetPauseMessageActive(false);
    }
}

// The hints: every shipped hint, its key names filled in, as the hint handler draws it under
// its label at the top of the screen: no more than three rows, each one ending inside the
// screen (the rows are wrapped at 680 at size 15 and drawn from x 60 at the hints' own size),
// all of it above the crosshair in the middle.
TEST(TextFit, HintsStayAtTheTopOfTheScreen)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << game.LogText();
    const cKazHintHandler& hints = *gpBase->mpHintHandler;
    iFontData* pFont = gpBase->mpEngine->GetResources()->GetFontManager()->CreateFontData(
        gpBase->mpSettings->mpMenuConfig->GetString("Hints", "DefaultFont", ""), 16, 32, 255);
    ASSERT_NE(pFont, nullptr);
    const cVector2f vSize = hints.GetFontSize();
    const std::vector<std::string> vEntries = LanguageEntries("Hints", ".*");
    ASSERT_GE(vEntries.size(), 10u);
    for (const std::string& sEntry : vEntries)
    {
        SCOPED_TRACE(sEntry);
        const tWString sText =
            gpBase->mpHelpFuncs->ParseString(cMenuDriver::Tr("Hints", sEntry.c_str()));
        tWStringVec vRows;
        pFont->GetWordWrapRows(680, 15, cVector2f(15), sText, &vRows);
        ASSERT_FALSE(vRows.empty());
        EXPECT_LE(vRows.size(), 3u);
        for (const tWString& sRow : vRows)
        {
            const float fLength = TextLength(pFont, vSize, L" " + sRow);
            if (vRows.size() == 1)
                EXPECT_LE(fLength, 800) << Narrow(sRow);
            else
                EXPECT_LE(60 + fLength, 800) << Narrow(sRow);
        }
        EXPECT_LT(hints.GetYPos() + vSize.y + 3 + vRows.size() * (vSize.y + 2), 300);
    }
}

// The load-game rows: a save of every level of the game, made at a wide date and time,
// lists one row each no wider than the list beside its scroll bar; the window and the warning
// of a load without a choice hold their texts.
TEST(TextFit, LoadGameRowsFitTheList)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << game.LogText();
    // Only the level entries a save name can carry, as it keeps no "_".
    std::vector<std::string> vLevels;
    for (const std::string& sEntry : LanguageEntries("Levels", ".*"))
        if (KazSaveNameEntry(sEntry) == sEntry)
            vLevels.push_back(sEntry);
    ASSERT_FALSE(vLevels.empty());
    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    menu.Do(
        [&]
        {
            cDate date;
            date.year = 2026;
            date.month = 11;
            date.month_day = 28;
            date.hours = 23;
            date.minutes = 58;
            date.seconds = 58;
            int lCount = 0;
            for (const std::string& sLevel : vLevels)
            {
                const tWString sName =
                    KazMakeSaveName(L"AutoSave", KazSaveNameEntry(sLevel), date, ++lCount);
                vyrtest::WriteFile(cString::To8Char(gpBase->mpSettings->msProfileSavePath + sName),
                                   "x");
            }
        });
    // The title menu offers loading once it is built with saves there.
    menu.Do([] { gpBase->mpMainMenu->SetRecreateGui(); });
    menu.WaitUntil([] { return cMenuDriver::TopMenuLabel("Load Game") != nullptr; },
                   "Load Game offered");
    menu.Click([]() -> iWidget* { return cMenuDriver::TopMenuLabel("Load Game"); }, "Load Game");
    menu.Wait(2);
    menu.Do(
        [&]
        {
            cKazMainMenu_LoadGame* pWindow = static_cast<cKazMainMenu_LoadGame*>(
                gpBase->mpMainMenu->GetWindow(eKazMainMenuWindow_LoadGame));
            cWidgetListBox* pList = pWindow->GetList();
            ASSERT_EQ(pList->GetItemNum(), static_cast<int>(vLevels.size()));
            const float fRoom = pList->GetSize().x - pList->GetSlider()->GetSize().x;
            for (int i = 0; i < pList->GetItemNum(); ++i)
                EXPECT_LE(TextLength(pList->GetDefaultFontType(), pList->GetDefaultFontSize(),
                                     pList->GetItemText(i)),
                          fRoom)
                    << Narrow(pList->GetItemText(i));
            ExpectTextsFit(pWindow->GetWindow(), "load-game window");
        });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "OK without a choice");
    menu.Wait(2);
    menu.Do(
        []
        {
            iWidget* pBox = cMenuDriver::TopWindow();
            ASSERT_NE(pBox, nullptr);
            const cRect box = WidgetRect(pBox), screen = Screen();
            EXPECT_TRUE(box.x0 >= screen.x0 && box.x1 <= screen.x1) << Where(box);
            ExpectTextsFit(pBox, "the warning");
        });
    EXPECT_TRUE(menu.Run(game, 1500));
}

namespace
{
    // Every visible label of a journal screen keeps its text on the page: inside its own width
    // and between the edges of the page picture centred in the journal's 800 x 600 design.
    void ExpectJournalLabelsFit(eKazJournalState aState)
    {
        SCOPED_TRACE("journal state " + std::to_string(aState));
        cGuiGfxElement* pPage = gpBase->mpJournal->mScreen.mpBackgroundGfx;
        ASSERT_NE(pPage, nullptr);
        const float fLeft = 400 - pPage->GetImageSize().x / 2;
        const float fRight = 400 + pPage->GetImageSize().x / 2;
        int lLabels = 0;
        for (iWidget* pWidget : gpBase->mpJournal->mScreen.mvStateData[static_cast<size_t>(aState)]
                                    ->mlstSessionWidgets)
        {
            if (pWidget->GetType() != eWidgetType_Label || !pWidget->IsVisible() ||
                pWidget->GetText().empty())
                continue;
            cWidgetLabel* pLabel = static_cast<cWidgetLabel*>(pWidget);
            const cRect r = LabelTextRect(pLabel);
            const std::string sText = Narrow(pLabel->GetText());
            EXPECT_LE(r.x1 - r.x0, pLabel->GetSize().x) << sText;
            EXPECT_TRUE(r.x0 >= fLeft && r.x1 <= fRight)
                << sText << " at " << Where(r) << " on a page from " << fLeft << " to " << fRight;
            ++lLabels;
        }
        EXPECT_GT(lLabels, 0);
    }
} // namespace

// The journal's screens with every shipped note, diary and memento in them: the main screen,
// the notes and diaries lists and the quest log keep each label's text on the page.
TEST(TextFit, JournalListsKeepTheirLabelsOnThePage)
{
    vyrtest::cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    const std::regex note("Note_(.*)_Name"), diary("Diary_(.*)_Name1"), quest("Quest_(.*)_Text");
    cMenuDriver driver;
    driver.Do(
        [&]
        {
            vyrtest::StartPlayerInput();
            cKazJournal* j = gpBase->mpJournal;
            std::smatch m;
            for (const std::string& sEntry : LanguageEntries("Journal", ".*"))
            {
                int lNum = 0;
                if (std::regex_match(sEntry, m, note))
                    j->AddNote(m[1].str(), "journal_fixture_letter.tga");
                else if (std::regex_match(sEntry, m, diary))
                    j->AddDiary(m[1].str(), "journal_fixture_tape.tga", lNum);
                else if (std::regex_match(sEntry, m, quest))
                    j->AddQuestNote(m[1].str(), m[1].str());
            }
        });
    driver.Wait(3);
    driver.Key(eKey_J);
    driver.WaitUntil([] { return JournalSettled(eKazJournalState_Main); }, "the main screen");
    driver.Do([] { ExpectJournalLabelsFit(eKazJournalState_Main); });
    for (const auto& list :
         {std::pair<const char*, eKazJournalState>("Notes", eKazJournalState_Notes),
          {"Diaries", eKazJournalState_Diaries}})
    {
        driver.Click(
            [list]
            { return JournalLabel(eKazJournalState_Main, cMenuDriver::Tr("Journal", list.first)); },
            list.first);
        driver.WaitUntil([list] { return JournalSettled(list.second); }, list.first);
        driver.Do([list] { ExpectJournalLabelsFit(list.second); });
        driver.Key(eKey_Escape);
        driver.WaitUntil([] { return JournalSettled(eKazJournalState_Main); }, "back");
    }
    driver.Key(eKey_Escape);
    driver.WaitUntil([] { return cMenuDriver::Container() != "Journal"; }, "the journal closed");
    driver.Wait(3);
    driver.Key(eKey_M);
    driver.WaitUntil([] { return JournalSettled(eKazJournalState_QuestLog); }, "the quest log");
    driver.Do([] { ExpectJournalLabelsFit(eKazJournalState_QuestLog); });
    ASSERT_TRUE(driver.Run(game.mGame, 1500));
}
