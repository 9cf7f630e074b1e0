// The options window played with the mouse: a restart option and a profile option changed
// on their tabs, OK writes both settings files and shows the restart warning once; the window
// is drawn over the title menu; the advanced graphics pane shows on request; the commentary
// option is there only when the menu configuration offers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "MainMenuWindows.h"
#include "core/ConfigHandler.h"
#include "engine/Engine.h"
#include "gui/GuiSet.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetImage.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetSlider.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabLabel.h"
#include "impl/LowLevelSoundOpenAL.h"
#include "map/MapHandler.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_Options.h"
#include "resources/ResourceVarsObject.h"
#include "sound/Sound.h"
#include "sound/SoundChannel.h"
#include "sound/LowLevelSound.h"
#include "sound/SoundHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::MainMenuPopUp;
using vyrtest::OptionsTabLabel;
using vyrtest::OptionsWindow;

namespace
{
    std::string ReadFile(const std::string& asPath)
    {
        std::ifstream in(asPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    cWidgetCheckBox* Check(const char* asVar)
    {
        return static_cast<cWidgetCheckBox*>(OptionsWindow()->GetOptionWidget(asVar));
    }

    cWidgetComboBox* Box(const char* asVar)
    {
        return static_cast<cWidgetComboBox*>(OptionsWindow()->GetOptionWidget(asVar));
    }

    std::vector<tWString> Items(const char* asVar)
    {
        std::vector<tWString> vItems;
        for (int i = 0; i < Box(asVar)->GetItemNum(); ++i)
            vItems.push_back(Box(asVar)->GetItemText(i));
        return vItems;
    }

    tWString Chosen(const char* asVar)
    {
        const int lItem = Box(asVar)->GetSelectedItem();
        return lItem < 0 ? L"(none)" : Box(asVar)->GetItemText(lItem);
    }

    // Opens the combo box's list and clicks its row.
    void ChooseItem(cMenuDriver& aMenu, const char* asVar, int alRow, const std::string& asWhat)
    {
        const std::string sVar = asVar;
        aMenu.Click([sVar] { return (iWidget*)Box(sVar.c_str())->GetButton(); }, asWhat);
        aMenu.Do([sVar] { ASSERT_TRUE(Box(sVar.c_str())->IsMenuOpen()); });
        aMenu.ClickWhere(
            [sVar, alRow](int& alX, int& alY)
            {
                cWidgetComboBox* pBox = Box(sVar.c_str());
                const float fRow = pBox->GetDefaultFontSize().y + 2;
                cMenuDriver::WidgetPoint(pBox, 20, pBox->GetMenuPos().y + 4 + fRow * (alRow + 0.5f),
                                         alX, alY);
                return true;
            },
            asWhat);
        aMenu.Do([sVar, alRow] { EXPECT_EQ(Box(sVar.c_str())->GetSelectedItem(), alRow); });
    }

    // Options opened anew from the title menu, reading the running settings again.
    void ReopenOptions(cMenuDriver& aMenu)
    {
        aMenu.Click([] { return OptionsWindow()->GetCancelButton(); }, "Cancel");
        aMenu.WaitUntil([] { return gpBase->mpMainMenu->GetTopMenuAlpha() >= 1; }, "the top menu");
        aMenu.Do([]
                 { cKazMainMenu_Options::mInitialValues.AddVarBool("InitialValuesSet", false); });
        aMenu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
    }

    // The output devices the sound module lists, in place of OpenAL's; the device in use
    // stays open.
    class cListedDevices : public iOpenALDeviceAccess
    {
    public:
        explicit cListedDevices(iOpenALDeviceAccess* apReal) : mpReal(apReal) {}
        tStringList GetOutputDevices() override { return {"Alpha", "Speakers", "Headset"}; }
        tString GetDefaultOutputDevice() override { return "Speakers"; }
        bool Open(cOAL_Init_Params& aParams) override { return mpReal->Open(aParams); }
        tString GetOpenedDeviceName() override { return mpReal->GetOpenedDeviceName(); }

    private:
        iOpenALDeviceAccess* mpReal;
    };
} // namespace

TEST(OptionsWindow, OkAppliesWritesBothFilesAndWarnsOnceAboutARestart)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    const std::string sUser = game.UserFolder();

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    bool bEdgeSmoothBefore = true, bHintsBefore = false;
    menu.Do([&] { bEdgeSmoothBefore = gpBase->mpConfigHandler->mbEdgeSmooth; });
    menu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
    menu.Do(
        [&]
        {
            ASSERT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_Options);
            EXPECT_EQ(Check("EdgeSmooth")->IsChecked(), bEdgeSmoothBefore);
            bHintsBefore = Check("ShowHints")->IsChecked();
            // The lists found at run time show the running language and screen size.
            const auto* pLanguage =
                static_cast<cWidgetComboBox*>(OptionsWindow()->GetOptionWidget("Language"));
            ASSERT_GE(pLanguage->GetSelectedItem(), 0);
            EXPECT_EQ(pLanguage->GetItemText(pLanguage->GetSelectedItem()),
                      cMenuDriver::Tr("Languages", "english"));
            const auto* pScreen =
                static_cast<cWidgetComboBox*>(OptionsWindow()->GetOptionWidget("Resolution"));
            ASSERT_GE(pScreen->GetSelectedItem(), 0);
            const cKazConfigHandler* pCfg = gpBase->mpConfigHandler;
            EXPECT_EQ(cString::To8Char(pScreen->GetItemText(pScreen->GetSelectedItem()))
                          .rfind(std::to_string(pCfg->mlScreenWidth) + "x" +
                                     std::to_string(pCfg->mlScreenHeight),
                                 0),
                      0u);
        });
    // The window is drawn over the title menu: its frame is lighter than the black around.
    menu.Do(
        []
        {
            const vyrtest::cFrame frame = cGameHarness::ReadFrame();
            int lX = 0, lY = 0;
            cMenuDriver::WidgetCentre(OptionsWindow()->GetWindow(), lX, lY);
            EXPECT_GT(frame.Brightness(lX, lY, 3), 20.0f);
            EXPECT_LT(frame.Brightness(5, 5, 2), 10.0f);
        });

    // Edge smoothing sits on the advanced pane, which the pane switch shows in place of the
    // basic one; the switch then offers the basic pane.
    menu.Click([] { return OptionsTabLabel(eKazOptionTab_Graphics); }, "the graphics tab");
    menu.Do(
        []
        {
            EXPECT_TRUE(Check("FullScreen")->IsVisible());
            EXPECT_FALSE(Check("EdgeSmooth")->IsVisible());
            EXPECT_FALSE(Check("EdgeSmooth")->IsEnabled());
            EXPECT_EQ(OptionsWindow()->GetGfxToggleButton()->GetText(),
                      cMenuDriver::Tr("OptionsMenu", "AdvancedOptions"));
        });
    // The brightness steps under the gamma slider run from black to white on screen.
    menu.Do(
        []
        {
            iWidget* pImage = OptionsWindow()->GetGammaImage();
            ASSERT_NE(pImage, nullptr);
            ASSERT_NE(static_cast<cWidgetImage*>(pImage)->GetImage(), nullptr);
            const vyrtest::cFrame frame = cGameHarness::ReadFrame();
            int lLeftX = 0, lRightX = 0, lY = 0;
            cMenuDriver::WidgetPoint(pImage, 4, 16, lLeftX, lY);
            cMenuDriver::WidgetPoint(pImage, pImage->GetSize().x - 4, 16, lRightX, lY);
            EXPECT_LT(frame.Brightness(lLeftX, lY, 1), 40.0f);
            EXPECT_GT(frame.Brightness(lRightX, lY, 1), 200.0f);
        });
    menu.Click([] { return OptionsWindow()->GetGfxToggleButton(); }, "the advanced pane");
    menu.Do(
        []
        {
            EXPECT_FALSE(Check("FullScreen")->IsVisible());
            EXPECT_FALSE(Check("FullScreen")->IsEnabled());
            EXPECT_TRUE(Check("EdgeSmooth")->IsVisible());
            EXPECT_TRUE(Check("Refraction")->IsVisible());
            EXPECT_EQ(OptionsWindow()->GetGfxToggleButton()->GetText(),
                      cMenuDriver::Tr("OptionsMenu", "BasicOptions"));
        });
    // Edge smoothing is in the pane's last group, which the wheel scrolls into view.
    for (int i = 0; i < 2; ++i)
        menu.Click([] { return OptionsWindow()->GetAdvancedFrame(); }, "the wheel", 5);
    menu.Click([] { return (iWidget*)Check("EdgeSmooth"); }, "edge smoothing");
    menu.Do([&] { EXPECT_EQ(Check("EdgeSmooth")->IsChecked(), !bEdgeSmoothBefore); });
    menu.Do([] { EXPECT_TRUE(gpBase->mpConfigHandler->mbRestartIsNeeded); });
    menu.Click([] { return OptionsTabLabel(eKazOptionTab_Game); }, "the game tab");
    menu.Click([] { return (iWidget*)Check("ShowHints"); }, "hints");
    menu.Click([] { return OptionsWindow()->GetOKButton(); }, "OK");
    menu.Do(
        [&]
        {
            EXPECT_TRUE(MainMenuPopUp()) << "the restart warning";
            EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_Options);
            EXPECT_EQ(gpBase->mpConfigHandler->mbEdgeSmooth, !bEdgeSmoothBefore);
            const std::string sMain = ReadFile(sUser + "main_settings.cfg");
            EXPECT_NE(sMain.find(std::string("EdgeSmooth=\"") +
                                 (bEdgeSmoothBefore ? "false" : "true") + "\""),
                      std::string::npos)
                << sMain;
            const std::string sUserSettings = ReadFile(sUser + "Tester/user_settings.cfg");
            EXPECT_NE(sUserSettings.find(std::string("ShowHints=\"") +
                                         (bHintsBefore ? "false" : "true") + "\""),
                      std::string::npos)
                << sUserSettings;
        });
    menu.Click([] { return cMenuDriver::FindButton(gpBase->mpMainMenu->GetGuiSet(), L"OK"); },
               "the warning's OK");
    menu.Do([] { EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_LastEnum); });

    // Opened again it reads the applied values; OK without another restart change just closes.
    menu.Wait(2);
    menu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options again");
    menu.Do([&] { EXPECT_EQ(Check("EdgeSmooth")->IsChecked(), !bEdgeSmoothBefore); });
    menu.Click([] { return OptionsWindow()->GetOKButton(); }, "OK again");
    menu.Do(
        []
        {
            EXPECT_FALSE(MainMenuPopUp());
            EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_LastEnum);
        });
    EXPECT_TRUE(menu.Run(game, 3000));
}

TEST(OptionsWindow, RebuildsOfTheMenuDoNotPileUpOptionRecords)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot());
    size_t lFirst = 0;
    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.Do([&] { lFirst = OptionsWindow()->GetOptionDataCount(); });
    // A profile choice and a pause of the game each build the whole menu again.
    menu.MakeAndChooseProfile("Tester");
    menu.Do(
        [&]
        {
            EXPECT_GT(lFirst, 0u);
            EXPECT_EQ(OptionsWindow()->GetOptionDataCount(), lFirst);
            gpBase->mpMainMenu->SetRecreateGui();
        });
    menu.Wait(2);
    menu.Do([&] { EXPECT_EQ(OptionsWindow()->GetOptionDataCount(), lFirst); });
    EXPECT_TRUE(menu.Run(game, 1500));
}

TEST(OptionsWindow, TheCommentaryOptionIsOfferedOnlyWhenTheMenuConfigurationAsks)
{
    for (const char* sOffered : {"false", "true"})
    {
        SCOPED_TRACE(std::string("ShowCommentary ") + sOffered);
        const bool bOffered = std::string(sOffered) == "true";
        cGameHarness game;
        game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
        game.SetConfigKey("config/menu.cfg", "Options", "ShowCommentary", sOffered);
        ASSERT_TRUE(game.Boot());
        const std::string sUser = game.UserFolder();
        cMenuDriver menu;
        menu.WaitForMainMenu();
        menu.MakeAndChooseProfile("Tester");
        menu.Do([] { gpBase->mpMapHandler->SetShowCommentary(false); });
        menu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
        menu.Do([&] { EXPECT_EQ(Check("ShowCommentary") != nullptr, bOffered); });
        if (bOffered)
            menu.Click([] { return (iWidget*)Check("ShowCommentary"); }, "commentary");
        menu.Click([] { return OptionsWindow()->GetOKButton(); }, "OK");
        menu.Do(
            [&]
            {
                EXPECT_EQ(gpBase->mpMapHandler->mbShowCommentary, bOffered);
                const std::string sSettings = ReadFile(sUser + "Tester/user_settings.cfg");
                EXPECT_NE(sSettings.find(std::string("ShowCommentary=\"") + sOffered + "\""),
                          std::string::npos)
                    << sSettings;
            });
        EXPECT_TRUE(menu.Run(game, 1500));
    }
}

// The screen sizes are found at every opening: the running size, which no video mode has, is
// listed as custom; once another size is chosen and applied with OK, the next opening lists
// the sizes without it.
TEST(OptionsWindow, TheCustomScreenSizeGoesOnceAnotherIsApplied)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    auto Screen = []
    { return static_cast<cWidgetComboBox*>(OptionsWindow()->GetOptionWidget("Resolution")); };
    auto HasCustom = [Screen]
    {
        for (int i = 0; i < Screen()->GetItemNum(); ++i)
            if (cString::To8Char(Screen()->GetItemText(i)).find("(Custom)") != std::string::npos)
                return true;
        return false;
    };
    auto pFirst = std::make_shared<tWString>();

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    menu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
    menu.Do(
        [=]
        {
            // The test window's size is no video mode of the display.
            ASSERT_GE(Screen()->GetItemNum(), 2);
            EXPECT_TRUE(HasCustom());
            EXPECT_EQ(Screen()->GetSelectedItem(), Screen()->GetItemNum() - 1);
            *pFirst = Screen()->GetItemText(0);
        });
    menu.Click([] { return OptionsTabLabel(eKazOptionTab_Graphics); }, "the graphics tab");
    menu.Click([=] { return (iWidget*)Screen()->GetButton(); }, "the screen sizes' button");
    menu.Do([=] { ASSERT_TRUE(Screen()->IsMenuOpen()); });
    menu.ClickWhere(
        [=](int& alX, int& alY)
        {
            cWidgetComboBox* pBox = Screen();
            const float fRow = pBox->GetDefaultFontSize().y + 2;
            cMenuDriver::WidgetPoint(pBox, 20, pBox->GetMenuPos().y + 4 + fRow * 0.5f, alX, alY);
            return true;
        },
        "the first size");
    menu.Do([=] { EXPECT_EQ(Screen()->GetSelectedItem(), 0); });
    menu.Click([] { return OptionsWindow()->GetOKButton(); }, "OK");
    menu.Click([] { return cMenuDriver::FindButton(gpBase->mpMainMenu->GetGuiSet(), L"OK"); },
               "the restart warning's OK");
    menu.WaitUntil([] { return gpBase->mpMainMenu->GetTopMenuAlpha() >= 1; }, "the top menu");
    menu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options again");
    menu.Do(
        [=]
        {
            EXPECT_FALSE(HasCustom()) << "the applied size is a video mode";
            ASSERT_GE(Screen()->GetSelectedItem(), 0);
            EXPECT_EQ(Screen()->GetItemText(Screen()->GetSelectedItem()), *pFirst);
        });
    EXPECT_TRUE(menu.Run(game, 3000));
}

// The key configuration button carries a tip like every option: the pointer over it shows it.
TEST(OptionsWindow, TheKeyConfigurationButtonShowsItsTip)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    menu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
    menu.Click([] { return OptionsTabLabel(eKazOptionTab_Input); }, "the input tab");
    menu.Do(
        []
        {
            int lX = 0, lY = 0;
            cMenuDriver::WidgetCentre(OptionsWindow()->GetKeyConfigButton(), lX, lY);
            cGameHarness::PushMouseMotion(lX, lY, 1, 1);
        });
    menu.Wait(2);
    menu.Do(
        []
        {
            int lX = 0, lY = 0;
            cMenuDriver::WidgetCentre(OptionsWindow()->GetKeyConfigButton(), lX, lY);
            cGameHarness::PushMouseMotion(lX + 2, lY, 2, 0);
        });
    menu.WaitUntil(
        []
        {
            return OptionsWindow()->GetTipLabel()->GetText() ==
                   cMenuDriver::Tr("OptionsMenu", "KeyConfigButtonTip");
        },
        "the button's tip");
    menu.WaitUntil([] { return OptionsWindow()->GetTipLabel()->GetDefaultFontColor().a >= 1; },
                   "the tip to fade in");
    EXPECT_TRUE(menu.Run(game, 2000));
}

namespace
{
    // The entries of the volume's step sound started since the ids in avSeen, which it extends.
    std::vector<cSoundEntry*> NewStepSounds(std::set<int>& avSeen)
    {
        std::vector<cSoundEntry*> vNew;
        cSoundHandler* pSound = gpBase->mpEngine->GetSound()->GetSoundHandler();
        for (cSoundEntry* pEntry : *pSound->GetEntryList())
            if (pEntry->GetName().find("ui_use_sanity") != std::string::npos &&
                avSeen.insert(pEntry->GetId()).second)
                vNew.push_back(pEntry);
        return vNew;
    }

    // Per pixel column around a centred label's anchor, 20 units to each side and a font height
    // down: how many of its pixels are white text (the slider under it is greyer).
    std::vector<int> LitColumns(const vyrtest::cFrame& aFrame, cWidgetLabel* apLabel)
    {
        int lX0 = 0, lY0 = 0, lX1 = 0, lY1 = 0;
        cMenuDriver::WidgetPoint(apLabel, -20, 0, lX0, lY0);
        cMenuDriver::WidgetPoint(apLabel, 20, apLabel->GetDefaultFontSize().y, lX1, lY1);
        std::vector<int> vLit;
        for (int x = lX0; x < lX1; ++x)
        {
            int lLit = 0;
            for (int y = lY0; y < lY1; ++y)
                lLit += aFrame.Brightness(x, y, 0) > 230.0f ? 1 : 0;
            vLit.push_back(lLit);
        }
        return vLit;
    }

    int LastLitColumn(const std::vector<int>& avLit)
    {
        for (int x = (int)avLit.size() - 1; x >= 0; --x)
            if (avLit[x] > 0)
                return x;
        return -1;
    }

    // From the first lit column to the last: how wide the text is drawn.
    int LitWidth(const std::vector<int>& avLit)
    {
        int lFirst = 0;
        while (lFirst < (int)avLit.size() && avLit[lFirst] == 0)
            ++lFirst;
        return LastLitColumn(avLit) - lFirst + 1;
    }
} // namespace

// The volume slider moved step by step with its arrows, as a player clicks them: each step
// is heard at once, the step sound played once as a GUI sound at full volume without
// looping, and the label on it reads the volume from 0 to 10 as it is drawn.
TEST(OptionsWindow, EachVolumeStepPlaysTheStepSoundAndTheLabelReadsZeroToTen)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    game.SetConfigKey("config/default_main_settings.cfg", "Sound", "Volume", "0.8");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    // The values kept for the program's whole run are read anew from this game's settings.
    cKazMainMenu_Options::mInitialValues.AddVarBool("InitialValuesSet", false);
    auto Slider = []
    { return static_cast<cWidgetSlider*>(OptionsWindow()->GetOptionWidget("SoundVolume")); };
    auto Label = [] { return OptionsWindow()->GetValueLabel("SoundVolume"); };
    auto pSeen = std::make_shared<std::set<int>>();
    auto pLitFirst = std::make_shared<std::vector<int>>();

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    menu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
    menu.Click([] { return OptionsTabLabel(eKazOptionTab_Sound); }, "the sound tab");
    menu.Do(
        [=]
        {
            ASSERT_NE(Label(), nullptr);
            EXPECT_EQ(Label()->GetText(), L"8");
            EXPECT_TRUE(NewStepSounds(*pSeen).empty()) << "opening the window plays nothing";
            *pLitFirst = LitColumns(cGameHarness::ReadFrame(), Label());
            EXPECT_GT(LastLitColumn(*pLitFirst), 0) << "the label is drawn";
        });
    // Up twice to the top, then down once: 8 reads 9, 10, then 9 again.
    const struct
    {
        int mlArrow;
        const wchar_t* msLabel;
    } vSteps[] = {{1, L"9"}, {1, L"10"}, {0, L"9"}};
    for (const auto& step : vSteps)
    {
        const int lArrow = step.mlArrow;
        const tWString sLabel = step.msLabel;
        auto pPos = std::make_shared<std::pair<int, int>>();
        menu.Do(
            [=]
            {
                cMenuDriver::WidgetCentre(Slider()->GetArrowButton(lArrow), pPos->first,
                                          pPos->second);
                cGameHarness::PushMouseMotion(pPos->first, pPos->second, 0, 0);
            });
        menu.Do([=] { cGameHarness::PushMouseButton(1, true, pPos->first, pPos->second); });
        menu.WaitUntil([=] { return Label()->GetText() == sLabel; }, "the label to move", 10);
        menu.Do(
            [=]
            {
                const std::vector<cSoundEntry*> vNew = NewStepSounds(*pSeen);
                ASSERT_EQ(vNew.size(), 1u) << "one step sound per step";
                EXPECT_EQ(vNew[0]->GetType(), eSoundEntryType_Gui);
                EXPECT_FALSE(vNew[0]->Is3D());
                ASSERT_NE(vNew[0]->GetChannel(), nullptr);
                EXPECT_FALSE(vNew[0]->GetChannel()->GetLooping());
                EXPECT_FLOAT_EQ(vNew[0]->GetDefaultVolume(), 1.0f);
                cGameHarness::PushMouseButton(1, false, pPos->first, pPos->second);
            });
        menu.Wait(3);
        menu.Do(
            [=]
            {
                EXPECT_TRUE(NewStepSounds(*pSeen).empty()) << "letting go plays nothing";
                const std::vector<int> vLit = LitColumns(cGameHarness::ReadFrame(), Label());
                // The two digits of 10 are drawn wider than the one of 8; the 9 is another
                // picture than the 8.
                if (sLabel == L"10")
                    EXPECT_GT(LitWidth(vLit), LitWidth(*pLitFirst) + 3);
                else
                    EXPECT_NE(vLit, *pLitFirst);
            });
    }
    EXPECT_TRUE(menu.Run(game, 2000));
}

// The texture quality runs Low, Medium, High and the stored 0 is the highest: each stored value
// shows its item and the first item stores 2. The graphics tab's fixed lists are listed anew
// at every opening, so none keeps an item it was given in between.
TEST(OptionsWindow, TextureQualityRunsUpToHighAndTheFixedListsAreListedAnew)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    const std::string sUser = game.UserFolder();
    auto Tr = [](const char* asEntry) { return cMenuDriver::Tr("OptionsMenu", asEntry); };
    const std::vector<tWString> vLevels = {Tr("Low"), Tr("Medium"), Tr("High")};

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    menu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
    const struct
    {
        int mlStored;
        const char* msShown;
    } vQualities[] = {{2, "Low"}, {1, "Medium"}, {0, "High"}};
    for (const auto& quality : vQualities)
    {
        const int lStored = quality.mlStored;
        menu.Do([lStored] { gpBase->mpConfigHandler->mlTextureQuality = lStored; });
        ReopenOptions(menu);
        menu.Do(
            [=]
            {
                EXPECT_EQ(Items("TextureQuality"), vLevels);
                EXPECT_EQ(Chosen("TextureQuality"), Tr(quality.msShown)) << lStored;
            });
    }

    const struct
    {
        const char* msVar;
        std::vector<tWString> mvItems;
    } vLists[] = {
        {"TextureFilter", {Tr("Nearest"), Tr("Bilinear"), Tr("Trilinear")}},
        {"TextureAnisotropy", {Tr("Off"), L"2X", L"4X", L"8X", L"16X"}},
        {"ShadowQuality", vLevels},
        {"ShadowResolution", vLevels},
        {"ParallaxEnabled",
         {cMenuDriver::Tr("Launcher", "Off"), cMenuDriver::Tr("Launcher", "On")}},
    };
    menu.Do(
        [&vLists]
        {
            for (const auto& list : vLists)
            {
                EXPECT_EQ(Items(list.msVar), list.mvItems) << list.msVar;
                Box(list.msVar)->AddItem(L"stray");
            }
        });
    ReopenOptions(menu);
    menu.Do(
        [&vLists]
        {
            for (const auto& list : vLists)
            {
                EXPECT_EQ(Items(list.msVar), list.mvItems) << list.msVar;
                EXPECT_GE(Box(list.msVar)->GetSelectedItem(), 0) << list.msVar;
            }
        });

    // From High, the stored 0: Low, the first item, is the stored 2.
    menu.Click([] { return OptionsTabLabel(eKazOptionTab_Graphics); }, "the graphics tab");
    ChooseItem(menu, "TextureQuality", 0, "Low");
    menu.Click([] { return OptionsWindow()->GetOKButton(); }, "OK");
    menu.Click([] { return cMenuDriver::FindButton(gpBase->mpMainMenu->GetGuiSet(), L"OK"); },
               "the restart warning's OK");
    menu.Do(
        [=]
        {
            EXPECT_EQ(gpBase->mpConfigHandler->mlTextureQuality, 2);
            const std::string sMain = ReadFile(sUser + "main_settings.cfg");
            EXPECT_NE(sMain.find("TextureQuality=\"2\""), std::string::npos) << sMain;
        });
    EXPECT_TRUE(menu.Run(game, 4000));
}

// The window keeps the language by its file name and the sound device by its identifier: a
// device list that leaves one out has items whose places are not the identifiers, and OK
// stores the chosen device's identifier.
TEST(OptionsWindow, TheLanguageIsKeptByItsFileAndTheDeviceByItsIdentifier)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    game.Write("testlang/english.lang",
               vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) + "/lang/english.lang"));
    game.Write("testlang/tester.lang",
               vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) + "/lang/english.lang"));
    game.SetConfigKey("config/main_init.cfg", "Directories", "GameLanguageFolder", "testlang/");
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "StartLanguage", "tester.lang");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    const std::string sUser = game.UserFolder();
    cListedDevices devices(cLowLevelSoundOpenAL::GetDeviceAccess());
    cKazMainMenu_Options::mInitialValues.AddVarBool("InitialValuesSet", false);

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    // Speakers (identifier 1) and Headset (2) are listed; the settings name Headset.
    menu.Do(
        [&devices]
        {
            cLowLevelSoundOpenAL::SetDeviceAccess(&devices);
            iLowLevelSound::msSoundDeviceNameFilter = "s";
            iLowLevelSound::mbSoundDeviceNameFilterChanged = true;
            gpBase->mpConfigHandler->mlSoundDevice = 2;
            gpBase->mpMainMenu->SetRecreateGui();
        });
    menu.Wait(3);
    menu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
    menu.Do(
        []
        {
            const cResourceVarsObject& values = cKazMainMenu_Options::mInitialValues;
            EXPECT_EQ(values.GetVarString("Language", ""), "tester.lang");
            EXPECT_EQ(values.GetVarInt("SoundDeviceID", -1), 2);
            ASSERT_GE(Items("SoundDeviceID").size(), 2u);
            EXPECT_EQ(Items("SoundDeviceID")[0], L"Speakers");
            EXPECT_EQ(Chosen("SoundDeviceID"), L"Headset");
        });
    menu.Click([] { return OptionsTabLabel(eKazOptionTab_Sound); }, "the sound tab");
    ChooseItem(menu, "SoundDeviceID", 0, "Speakers");
    menu.Click([] { return OptionsWindow()->GetOKButton(); }, "OK");
    menu.Click([] { return cMenuDriver::FindButton(gpBase->mpMainMenu->GetGuiSet(), L"OK"); },
               "the restart warning's OK");
    menu.Do(
        [=]
        {
            EXPECT_EQ(gpBase->mpConfigHandler->mlSoundDevice, 1);
            EXPECT_EQ(gpBase->mpConfigHandler->msStartLanguage, "tester.lang");
            const std::string sMain = ReadFile(sUser + "main_settings.cfg");
            EXPECT_NE(sMain.find("StartLanguage=\"tester.lang\""), std::string::npos) << sMain;
        });
    EXPECT_TRUE(menu.Run(game, 3000));
    game.Shutdown();
    cLowLevelSoundOpenAL::SetDeviceAccess(nullptr);
    iLowLevelSound::msSoundDeviceNameFilter.clear();
}
