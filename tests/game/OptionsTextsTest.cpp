// The options window as a translator meets it: a language file that holds only the window's
// own entries fills every caption, tip, title and choice, each from its category; a tip too
// long for its band is cut at the band's edge and scrolls, from its start each time it shows;
// and the choices the window falls back to when the running language, sound device or focus
// icon style has no item.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "FontText.h"
#include "GameHarness.h"
#include "MainMenuWindows.h"
#include "MenuDriver.h"
#include "core/ConfigHandler.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabLabel.h"
#include "player/Player.h"
#include "resources/ResourceVarsObject.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::Narrow;
using vyrtest::OptionsTabLabel;
using vyrtest::OptionsWindow;

namespace
{
    // The options window's own entries of its category, captions and choices first, then tips.
    const char* const kOptionsEntries[] = {
        "Language", "ShowSubtitles", "ShowEffectSubtitles", "ShowHints", "ShowDeathHints",
        "ShowCrosshair", "FocusIconStyle", "FocusIconStyleDefault", "FocusIconStyleSimple",
        "Commentary", "InvertMouse", "SmoothMouse", "MouseSensitivity", "KeyConfigButton",
        "SoundDevice", "Volume", "AdvancedOptions", "BasicOptions", "Screen", "Resolution",
        "FullScreen", "VSync", "TexQuality", "Low", "Medium", "High", "Gamma", "Material",
        "Shadows", "PostEffects", "SSAO", "TexFilter", "Nearest", "Bilinear", "Trilinear",
        "Anisotropy", "Off", "ShadowQuality", "ShadowRes", "Bloom", "ImageTrail", "Sepia",
        "RadialBlur", "Insanity", "SSAOSamples", "SSAOResolution", "FullscreenSmooth", "Refraction",
        "WorldReflection", "Water", "ReqRestart", "ReqRestartLabel", "ReqRestartMessage",
        //
        "LanguageTip", "ShowSubtitlesTip", "ShowEffectSubtitlesTip", "ShowHintsTip",
        "ShowDeathHintsTip", "ShowCrosshairTip", "FocusIconStyleTip", "CommentaryTip",
        "InvertMouseTip", "SmoothMouseTip", "MouseSensitivityTip", "KeyConfigButtonTip",
        "SoundDeviceTip", "VolumeTip", "ResolutionTip", "FullScreenTip", "VSyncTip",
        "TexQualityTip", "GammaInstructions", "TexFilterTip", "AnisotropyTip", "ParallaxQualityTip",
        "ShadowsTip", "ShadowQualityTip", "ShadowResTip", "BloomTip", "ImageTrailTip", "SepiaTip",
        "RadialBlurTip", "InsanityTip", "SSAOTip", "SSAOSamplesTip", "SSAOResolutionTip",
        "EdgeSmoothTip", "RefractionTip", "WorldReflectionTip"};
    // The window's texts from other categories.
    const std::pair<const char*, const char*> kOtherEntries[] = {
        {"MainMenu", "Options"},      {"MainMenu", "OptionsGame"},  {"MainMenu", "OptionsGraphics"},
        {"MainMenu", "OptionsInput"}, {"MainMenu", "OptionsSound"}, {"MainMenu", "OK"},
        {"MainMenu", "Cancel"},       {"Launcher", "Parallax"},     {"Launcher", "Off"},
        {"Launcher", "On"},           {"KeyConfig", "Misc"}};

    std::string Shipped(const char* asRel)
    {
        return vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) + "/" + asRel);
    }

    std::string Escape(const std::string& asText)
    {
        return std::regex_replace(asText, std::regex("[.*+?^${}()|\\[\\]\\\\]"), "\\$&");
    }

    // The text between a category's element tags, or npos when it is missing.
    std::pair<size_t, size_t> CategoryBody(const std::string& asFile, const std::string& asCat)
    {
        const std::string sOpen = "<CATEGORY Name=\"" + asCat + "\">";
        const size_t lStart = asFile.find(sOpen);
        if (lStart == std::string::npos)
            return {std::string::npos, 0};
        const size_t lBody = lStart + sOpen.size();
        return {lBody, asFile.find("</CATEGORY>", lBody) - lBody};
    }

    bool HasEntry(const std::string& asFile, const std::string& asCat, const std::string& asEntry)
    {
        const auto body = CategoryBody(asFile, asCat);
        return body.first != std::string::npos &&
               asFile.substr(body.first, body.second).find("<Entry Name=\"" + asEntry + "\">") !=
                   std::string::npos;
    }

    // Sets one entry's text in a category of a language file's text, adding it when missing.
    void SetEntry(std::string& asFile, const std::string& asCat, const std::string& asEntry,
                  const std::string& asText)
    {
        const auto body = CategoryBody(asFile, asCat);
        ASSERT_NE(body.first, std::string::npos) << asCat;
        std::string sBody = asFile.substr(body.first, body.second);
        const std::string sEntry = "<Entry Name=\"" + asEntry + "\">" + asText + "</Entry>";
        const std::regex old("<Entry Name=\"" + Escape(asEntry) + "\">[^<]*</Entry>");
        if (std::regex_search(sBody, old))
            sBody = std::regex_replace(sBody, old, sEntry);
        else
            sBody += "    " + sEntry + "\n  ";
        asFile.replace(body.first, body.second, sBody);
    }

    // A language of the test's own, "tester", the only one the game reads: the shipped game
    // texts and the given base texts.
    void UseTesterLanguage(cGameHarness& aGame, std::string asBase)
    {
        SetEntry(asBase, "Languages", "tester", "Tester");
        aGame.Write("testlang/tester.lang", Shipped("lang/english.lang"));
        aGame.Write("testlang/base/base_tester.lang", asBase);
        aGame.SetConfigKey("config/main_init.cfg", "Directories", "GameLanguageFolder",
                           "testlang/");
        aGame.SetConfigKey("config/main_init.cfg", "Directories", "BaseLanguageFolder",
                           "testlang/base/");
        aGame.SetConfigKey("config/main_init.cfg", "ConfigFiles", "DefaultGameLanguage",
                           "tester.lang");
        aGame.SetConfigKey("config/main_init.cfg", "ConfigFiles", "DefaultBaseLanguage",
                           "base_tester.lang");
        aGame.SetConfigKey("config/default_main_settings.cfg", "Main", "StartLanguage",
                           "tester.lang");
    }

    void OpenOptions(cMenuDriver& aMenu)
    {
        aMenu.WaitForMainMenu();
        aMenu.MakeAndChooseProfile("Tester");
        aMenu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
    }

    void CollectAll(iWidget* apWidget, std::vector<iWidget*>& avOut)
    {
        avOut.push_back(apWidget);
        for (iWidget* pChild : apWidget->GetChildren())
            CollectAll(pChild, avOut);
    }

    // The label that carries a widget's option record beside the widget itself.
    iWidget* CaptionOf(iWidget* apWidget)
    {
        std::vector<iWidget*> vAll;
        CollectAll(OptionsWindow()->GetWindow(), vAll);
        for (iWidget* p : vAll)
            if (p != apWidget && p->GetType() == eWidgetType_Label &&
                p->GetUserData() == apWidget->GetUserData())
                return p;
        return nullptr;
    }

    tWString TipOf(iWidget* apWidget)
    {
        const auto* pData = static_cast<const cKazOption_ExtData*>(apWidget->GetUserData());
        return pData ? pData->msTip : tWString();
    }

    // A translated text from the tester file: its entry's name in brackets.
    bool Marked(const tWString& asText)
    {
        return asText.size() > 2 && asText[0] == L'[';
    }

    void HoverTwice(cMenuDriver& aMenu, std::function<iWidget*()> aWidget)
    {
        for (int lNudge : {0, 2})
        {
            aMenu.Do(
                [aWidget, lNudge]
                {
                    int lX = 0, lY = 0;
                    cMenuDriver::WidgetCentre(aWidget(), lX, lY);
                    cGameHarness::PushMouseMotion(lX + lNudge, lY, lNudge, 0);
                });
            aMenu.Wait(2);
        }
    }
} // namespace

// Every entry the window looks up is in the shipped language file; a file that holds only
// those, each text its entry's name, leaves no caption, tip, title or choice empty and no
// lookup unanswered.
TEST(OptionsTexts, AFileWithOnlyTheWindowsEntriesFillsEveryCaptionAndTip)
{
    const std::string sShipped = Shipped("lang/base/base_english.lang");
    for (const char* sEntry : kOptionsEntries)
        EXPECT_TRUE(HasEntry(sShipped, "OptionsMenu", sEntry)) << sEntry;
    for (const auto& entry : kOtherEntries)
        EXPECT_TRUE(HasEntry(sShipped, entry.first, entry.second))
            << entry.first << " " << entry.second;

    std::string sBase = sShipped;
    const auto body = CategoryBody(sBase, "OptionsMenu");
    ASSERT_NE(body.first, std::string::npos);
    std::string sOptions = "\n";
    for (const char* sEntry : kOptionsEntries)
        sOptions += std::string("    <Entry Name=\"") + sEntry + "\">[" + sEntry + "]</Entry>\n";
    sBase.replace(body.first, body.second, sOptions + "  ");
    for (const auto& entry : kOtherEntries)
        SetEntry(sBase, entry.first, entry.second,
                 std::string("[") + entry.first + ":" + entry.second + "]");

    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    game.SetConfigKey("config/menu.cfg", "Options", "ShowCommentary", "true");
    UseTesterLanguage(game, sBase);
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    OpenOptions(menu);
    menu.Do(
        [&game]
        {
            cKazMainMenu_Options* pWindow = OptionsWindow();
            EXPECT_EQ(pWindow->GetWindow()->GetText(), L"[MainMenu:Options]");
            const wchar_t* vTabs[] = {L"[MainMenu:OptionsGame]", L"[MainMenu:OptionsGraphics]",
                                      L"[MainMenu:OptionsInput]", L"[MainMenu:OptionsSound]"};
            for (int t = 0; t < eKazOptionTab_LastEnum; ++t)
                EXPECT_EQ(OptionsTabLabel((eKazOptionTab)t)->GetText(), vTabs[t]);
            EXPECT_EQ(pWindow->GetOKButton()->GetText(), L"[MainMenu:OK]");
            EXPECT_EQ(pWindow->GetCancelButton()->GetText(), L"[MainMenu:Cancel]");
            EXPECT_EQ(pWindow->GetGfxToggleButton()->GetText(), L"[AdvancedOptions]");

            // Every option: its caption (a check box's own text) and its tip.
            for (int i = 0; gvKazOptions[i].msVar; ++i)
            {
                SCOPED_TRACE(gvKazOptions[i].msVar);
                iWidget* pWidget = pWindow->GetOptionWidget(gvKazOptions[i].msVar);
                ASSERT_NE(pWidget, nullptr);
                iWidget* pCaption =
                    pWidget->GetType() == eWidgetType_CheckBox ? pWidget : CaptionOf(pWidget);
                ASSERT_NE(pCaption, nullptr);
                EXPECT_TRUE(Marked(pCaption->GetText())) << Narrow(pCaption->GetText());
                EXPECT_TRUE(Marked(TipOf(pWidget))) << Narrow(TipOf(pWidget));
                if (pWidget->GetType() != eWidgetType_ComboBox)
                    continue;
                auto* pCombo = static_cast<cWidgetComboBox*>(pWidget);
                for (int k = 0; k < pCombo->GetItemNum(); ++k)
                    EXPECT_FALSE(pCombo->GetItemText(k).empty()) << "item " << k;
            }
            EXPECT_EQ(CaptionOf(pWindow->GetOptionWidget("ParallaxEnabled"))->GetText(),
                      L"[Launcher:Parallax]");
            auto* pParallax =
                static_cast<cWidgetComboBox*>(pWindow->GetOptionWidget("ParallaxEnabled"));
            ASSERT_EQ(pParallax->GetItemNum(), 2);
            EXPECT_EQ(pParallax->GetItemText(0), L"[Launcher:Off]");
            EXPECT_EQ(pParallax->GetItemText(1), L"[Launcher:On]");
            EXPECT_EQ(pWindow->GetOptionWidget("WorldReflection")->GetText(),
                      L"[WorldReflection] ([Water])");
            EXPECT_EQ(pWindow->GetKeyConfigButton()->GetText(), L"[KeyConfigButton]");
            EXPECT_EQ(TipOf(pWindow->GetKeyConfigButton()), L"[KeyConfigButtonTip]");
            EXPECT_EQ(TipOf(pWindow->GetGammaImage()), L"[GammaInstructions]");

            // Every group's title.
            std::vector<iWidget*> vAll;
            CollectAll(pWindow->GetWindow(), vAll);
            int lGroups = 0;
            for (iWidget* p : vAll)
                if (p->GetType() == eWidgetType_Group)
                {
                    ++lGroups;
                    EXPECT_TRUE(Marked(p->GetText())) << Narrow(p->GetText());
                }
            EXPECT_EQ(lGroups, 6);

            const std::string sLog = game.LogText();
            EXPECT_EQ(sLog.find("Could not find language file"), std::string::npos) << sLog;
        });
    // A caption shows its option's tip, with the restart note of an option that needs one.
    HoverTwice(menu, [] { return CaptionOf(OptionsWindow()->GetOptionWidget("Language")); });
    menu.WaitUntil(
        [] { return OptionsWindow()->GetTipLabel()->GetText() == L"[LanguageTip] ([ReqRestart])"; },
        "the language's tip", 60);
    EXPECT_TRUE(menu.Run(game, 2000));
}

namespace
{
    // White text pixels of the frame in a screen rectangle.
    int WhitePixels(const vyrtest::cFrame& aFrame, int alX0, int alY0, int alX1, int alY1)
    {
        int lWhite = 0;
        for (int y = alY0; y < alY1; ++y)
            for (int x = alX0; x < alX1; ++x)
                lWhite += aFrame.Brightness(x, y, 0) > 200.0f ? 1 : 0;
        return lWhite;
    }
} // namespace

// A tip of many rows in the two-row band under the tabs: the band is darker than the window,
// nothing of the tip is drawn beyond it, its rows move up at 4 units a second after a second's
// wait, and once it has faded out it starts again from its first row when it shows again.
TEST(OptionsTexts, ALongTipIsCutAtItsBandAndScrollsFromItsStartEachTimeItShows)
{
    std::string sBase = Shipped("lang/base/base_english.lang");
    std::string sLong;
    for (int i = 0; i < 12; ++i)
        sLong += std::string(i ? " " : "") +
                 "Every hint appears on the screen while the game is played.";
    SetEntry(sBase, "OptionsMenu", "ShowHintsTip", sLong);
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    UseTesterLanguage(game, sBase);
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    auto Tip = [] { return OptionsWindow()->GetTipLabel(); };
    auto Hints = [] { return OptionsWindow()->GetOptionWidget("ShowHints"); };
    auto pOffset = std::make_shared<float>(0);

    cMenuDriver menu;
    OpenOptions(menu);
    HoverTwice(menu, Hints);
    menu.WaitUntil([=] { return Tip()->GetDefaultFontColor().a >= 1; }, "the tip to fade in", 60);
    menu.Do(
        [=]
        {
            ASSERT_EQ(Narrow(Tip()->GetText()), sLong);
            ASSERT_GT(Tip()->GetTextHeight(), 3 * Tip()->GetSize().y) << "many rows";
            EXPECT_EQ(Tip()->GetScrollOffset(), 0) << "still waiting";
            const vyrtest::cFrame frame = cGameHarness::ReadFrame();
            int lX0 = 0, lY0 = 0, lX1 = 0, lY1 = 0;
            cMenuDriver::WidgetPoint(Tip(), 0, 0, lX0, lY0);
            cMenuDriver::WidgetPoint(Tip(), Tip()->GetSize().x, Tip()->GetSize().y, lX1, lY1);
            EXPECT_GT(WhitePixels(frame, lX0, lY0, lX1, lY1), 100) << "the rows in the band";
            // Below the band and its 2-unit rim: the window, no row of the tip.
            EXPECT_EQ(WhitePixels(frame, lX0, lY1 + 3, lX1, lY1 + 12), 0);
            // The rim left of the text against the window beside it.
            const int lMid = (lY0 + lY1) / 2;
            EXPECT_LT(frame.Brightness(lX0 - 1, lMid, 0) + 8, frame.Brightness(lX0 - 6, lMid, 0));
        });
    // Past the wait the rows move at 4 units a second, the band's text with them.
    menu.Wait(70);
    menu.Do([=] { *pOffset = Tip()->GetScrollOffset(); });
    menu.Wait(30);
    menu.Do(
        [=]
        {
            EXPECT_GT(*pOffset, 0);
            EXPECT_NEAR(Tip()->GetScrollOffset() - *pOffset, 2.0f, 0.15f) << "half a second";
        });
    // The pointer rests off the options: the tip fades out within a second and a quarter.
    menu.Do(
        [=]
        {
            int lX = 0, lY = 0;
            cMenuDriver::WidgetPoint(OptionsWindow()->GetWindow(), 300, 300, lX, lY);
            cGameHarness::PushMouseMotion(lX, lY, 1, 1);
        });
    menu.Wait(80);
    menu.Do(
        [=]
        {
            EXPECT_LE(Tip()->GetDefaultFontColor().a, 0);
            *pOffset = Tip()->GetScrollOffset();
            EXPECT_GT(*pOffset, 4.0f) << "it went on scrolling unseen";
        });
    // Back over the option: shown again, from its first row.
    menu.Do(
        [=]
        {
            int lX = 0, lY = 0;
            cMenuDriver::WidgetCentre(Hints(), lX, lY);
            cGameHarness::PushMouseMotion(lX, lY, 1, 0);
        });
    menu.WaitUntil([=] { return Tip()->GetDefaultFontColor().a > 0; }, "the tip to show", 10);
    menu.Do([=] { EXPECT_LT(Tip()->GetScrollOffset(), 0.5f); });
    EXPECT_TRUE(menu.Run(game, 2000));
}

// The language is found by its file name as it stands: a configured name in another case, like
// one not in the folder, shows the first language; a sound device the settings name that is not
// listed shows the last device; a focus icon style past the choices shows the first.
TEST(OptionsTexts, ChoicesNotListedFallBackToTheirFirstOrLastItem)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    // Two languages, read with the shipped base texts.
    game.Write("testlang/english.lang", Shipped("lang/english.lang"));
    game.Write("testlang/tester.lang", Shipped("lang/english.lang"));
    game.SetConfigKey("config/main_init.cfg", "Directories", "GameLanguageFolder", "testlang/");
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "StartLanguage", "TESTER.lang");
    game.SetConfigKey("config/default_main_settings.cfg", "Sound", "Device", "99");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cKazMainMenu_Options::mInitialValues.AddVarBool("InitialValuesSet", false);
    auto Box = [](const char* asVar)
    { return static_cast<cWidgetComboBox*>(OptionsWindow()->GetOptionWidget(asVar)); };
    auto pSecond = std::make_shared<std::string>();

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    menu.Do([] { gpBase->mpPlayer->mFocusIconStyle = (eKazFocusIconStyle)7; });
    menu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
    menu.Do(
        [=]
        {
            ASSERT_EQ(Box("Language")->GetItemNum(), 2);
            EXPECT_EQ(Box("Language")->GetSelectedItem(), 0);
            ASSERT_GT(Box("SoundDeviceID")->GetItemNum(), 0);
            EXPECT_EQ(Box("SoundDeviceID")->GetSelectedItem(),
                      Box("SoundDeviceID")->GetItemNum() - 1);
            EXPECT_EQ(Box("FocusIconStyle")->GetSelectedItem(), 0);
        });
    // The second file's name as it stands selects it; in capitals it is not found.
    for (bool bCapitals : {false, true})
    {
        menu.Click([] { return OptionsWindow()->GetCancelButton(); }, "Cancel");
        menu.WaitUntil([] { return gpBase->mpMainMenu->GetTopMenuAlpha() >= 1; }, "the top menu");
        menu.Do(
            [=]
            {
                const std::string sFirst = cString::To8Char(Box("Language")->GetItemText(0));
                *pSecond = sFirst == cString::To8Char(cMenuDriver::Tr("Languages", "english"))
                               ? "tester.lang"
                               : "english.lang";
                gpBase->mpConfigHandler->msStartLanguage =
                    bCapitals ? cString::ToUpperCase(*pSecond) : *pSecond;
                cKazMainMenu_Options::mInitialValues.AddVarBool("InitialValuesSet", false);
            });
        menu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options again");
        menu.Do([=] { EXPECT_EQ(Box("Language")->GetSelectedItem(), bCapitals ? 0 : 1); });
    }
    EXPECT_TRUE(menu.Run(game, 3000));
}
