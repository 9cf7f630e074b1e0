// A save of the demo damaged by a few flipped bytes, as a careless player's disk leaves it: the
// load list and Continue refuse it with a warning that names the save as the list shows it and
// fits its box on the screen, the log gives TinyXML's error with its line and column, and
// nothing on disk is lost.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FontText.h"
#include "GameHarness.h"
#include "MainMenuWindows.h"
#include "MenuDriver.h"
#include "Mutation.h"
#include "SaveRoom.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "gui/GuiSet.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetListBox.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_LoadGame.h"
#include "save/SaveHandler.h"
#include "system/String.h"
#include "system/XmlFile.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::cSaveRoom;
using vyrtest::MainMenuPopUp;
using vyrtest::Narrow;

namespace
{
    // TinyXML's own word on a text, parsed whole.
    struct cTinyVerdict
    {
        bool mbError = false;
        std::string msDesc;
        int mlRow = 0, mlCol = 0;
    };

    cTinyVerdict TinyVerdict(std::string asText)
    {
        cXmlFile::Normalize(asText);
        asText.append(4, '\0');
        TiXmlDocument doc;
        doc.Parse(asText.c_str());
        return {doc.Error(), doc.ErrorDesc(), doc.ErrorRow(), doc.ErrorCol()};
    }

    // The first seed from alFrom whose four flipped bytes TinyXML refuses early enough that
    // hundreds of tags follow the error.
    std::string DamagedCopy(const std::string& asGood, uint64_t alFrom)
    {
        const int lRows = static_cast<int>(std::count(asGood.begin(), asGood.end(), '\n'));
        for (uint64_t lSeed = alFrom;; ++lSeed)
        {
            std::string sText = asGood;
            vyrtest::cSeededRng rng(lSeed);
            vyrtest::FlipBytes(rng, sText, 4);
            const cTinyVerdict verdict = TinyVerdict(sText);
            if (verdict.mbError && verdict.mlRow > 0 && verdict.mlRow < lRows / 2)
                return sText;
        }
    }

    std::map<std::string, std::string> FilesIn(const std::string& asFolder)
    {
        std::map<std::string, std::string> mapFiles;
        for (const auto& entry : std::filesystem::directory_iterator(asFolder))
            if (entry.is_regular_file())
                mapFiles[entry.path().filename().string()] =
                    vyrtest::ReadFile(entry.path().string());
        return mapFiles;
    }

    std::string Container()
    {
        return gpBase->mpEngine->GetUpdater()->GetCurrentContainerName();
    }

    // The box's text as the GUI holds it: the one label of the box.
    cWidgetLabel* PopUpLabel()
    {
        iWidget* pBox = cMenuDriver::TopWindow();
        if (pBox == nullptr)
            return nullptr;
        for (iWidget* pChild : pBox->GetChildren())
            if (pChild->GetType() == eWidgetType_Label && pChild->IsVisible() &&
                !pChild->GetText().empty())
                return static_cast<cWidgetLabel*>(pChild);
        return nullptr;
    }

    // The message box's text is the warning naming asShown; its text lies inside the box and
    // the box on the screen.
    void ExpectWarningNaming(const tWString& asShown)
    {
        ASSERT_TRUE(MainMenuPopUp());
        cWidgetLabel* pLabel = PopUpLabel();
        ASSERT_NE(pLabel, nullptr);
        const tWString& sText = pLabel->GetText();
        EXPECT_EQ(sText, cKazSaveHandler::LoadFailedText(asShown));
        ASSERT_GE(sText.size(), asShown.size());
        EXPECT_EQ(sText.substr(sText.size() - asShown.size()), asShown)
            << Narrow(sText) << " does not end with the save's name " << Narrow(asShown);

        iWidget* pBox = cMenuDriver::TopWindow();
        const cVector3f vBox = pBox->GetGlobalPosition();
        const float fScreen = gpBase->mpMainMenu->GetGuiSet()->GetVirtualSize().x;
        EXPECT_GE(vBox.x, 0) << "the box's left edge";
        EXPECT_LE(vBox.x + pBox->GetSize().x, fScreen) << "the box's right edge";
        const float fTextX = pLabel->GetGlobalPosition().x;
        const float fWidth =
            vyrtest::TextLength(pLabel->GetDefaultFontType(), pLabel->GetDefaultFontSize(), sText);
        EXPECT_GE(fTextX, vBox.x);
        EXPECT_LE(fTextX + fWidth, vBox.x + pBox->GetSize().x)
            << Narrow(sText) << " runs out of its box";
    }
} // namespace

// A real save of the demo, then a newer copy of it with four bytes flipped: picked in the load
// list, the warning names it as the list shows it; with the older save damaged too, Continue
// names the newest, the save it offers. Neither leaves the menu nor touches a file.
TEST(DamagedSave, TheWarningNamesTheSaveAndNothingOnDiskIsLost)
{
    cGameHarness game;
    game.SetStartMap("maps/demo/", "demo_cellar.map", "PlayerStartArea_1");
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    game.SetConfigKey("config/default_main_settings.cfg", "Screen", "Width", "800");
    game.SetConfigKey("config/default_main_settings.cfg", "Screen", "Height", "600");
    ASSERT_TRUE(game.Boot()) << Narrow(gpBase->msErrorMessage);
    const std::string sProfile = game.UserFolder() + "Tester/";
    const std::string sDamaged = "AutoSave_DemoCellar_2099_1_1_0_0_0_0.sav";
    std::string sGood;
    std::map<std::string, std::string> mapOnDisk;
    tWString sListed;

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    menu.StartNewGame();
    menu.WaitUntil(
        []
        {
            cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
            return pMap && pMap->msName == "demo_cellar" && Container() == "Default";
        },
        "the demo", 900);
    menu.Wait(10);
    menu.SaveAndExitToTitle();
    menu.Do(
        [&]
        {
            sGood = vyrtest::PlantNewerSave(sProfile, sDamaged,
                                            [](const std::string& asGood)
                                            { return DamagedCopy(asGood, 1); });
            ASSERT_FALSE(sGood.empty());
            mapOnDisk = FilesIn(sProfile);
        });

    // Picked in the load list.
    menu.Click([] { return cMenuDriver::TopMenuLabel("Load Game"); }, "Load Game");
    menu.Do(
        [&]
        {
            cKazMainMenu_LoadGame* pWindow = vyrtest::LoadGameWindow();
            ASSERT_EQ(pWindow->GetList()->GetItemNum(), 2);
            ASSERT_EQ(Narrow(pWindow->GetSaveFiles()[0]), sDamaged);
            sListed = pWindow->GetList()->GetItemText(0);
        });
    vyrtest::LoadTheListsFirstSave(menu, "the damaged save");
    menu.Do(
        [&]
        {
            ExpectWarningNaming(sListed);
            EXPECT_EQ(Container(), "MainMenu");
            EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_LoadGame);
            const std::string sLog = game.LogText();
            const cTinyVerdict verdict = TinyVerdict(mapOnDisk[sDamaged]);
            EXPECT_NE(sLog.find("Couldn't load saved class file '" + sProfile + sDamaged +
                                "' from its XML (line " + std::to_string(verdict.mlRow) +
                                ", column " + std::to_string(verdict.mlCol) +
                                "): " + verdict.msDesc),
                      std::string::npos)
                << sLog;
            EXPECT_EQ(sLog.find("nests its elements"), std::string::npos);
            EXPECT_EQ(FilesIn(sProfile), mapOnDisk);
        });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "the warning's OK");
    menu.WaitUntil([] { return !MainMenuPopUp(); }, "the warning to close");
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "Cancel"); }, "Cancel");
    menu.WaitUntil([] { return gpBase->mpMainMenu->GetTopMenuAlpha() >= 1; }, "the top menu");

    // Every save damaged: Continue names the newest, the one it offers.
    menu.Do(
        [&]
        {
            vyrtest::WriteFile(sGood, DamagedCopy(mapOnDisk[sGood.substr(sProfile.size())], 100));
            namespace fs = std::filesystem;
            fs::last_write_time(sGood,
                                fs::last_write_time(sProfile + sDamaged) - std::chrono::hours(1));
            mapOnDisk = FilesIn(sProfile);
        });
    menu.Click([] { return cMenuDriver::TopMenuLabel("Continue"); }, "Continue");
    menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "Yes"); }, "Yes");
    menu.Wait(30);
    menu.Do(
        [&]
        {
            ExpectWarningNaming(sListed);
            EXPECT_EQ(Container(), "MainMenu");
            EXPECT_FALSE(gpBase->mpMainMenu->IsExiting());
            EXPECT_EQ(gpBase->mpMapHandler->GetCurrentMap(), nullptr);
            EXPECT_EQ(game.LogText().find("nests its elements"), std::string::npos);
            EXPECT_EQ(FilesIn(sProfile), mapOnDisk);
        });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "the warning's OK");
    menu.WaitUntil([] { return gpBase->mpMainMenu->GetTopMenuAlpha() >= 1; },
                   "the top menu after the warning");
    menu.Do(
        [&]
        {
            EXPECT_TRUE(gpBase->mpMainMenu->GetTopMenuVisible());
            EXPECT_EQ(FilesIn(sProfile), mapOnDisk);
        });
    EXPECT_TRUE(menu.Run(game, 6000));
}

// The game's reader on a real save of the demo damaged at several places, seed by seed: each
// copy TinyXML refuses is refused with TinyXML's own error, line and column, never as nesting too
// deeply, and stays on disk as it was.
TEST(DamagedSave, TheReaderGivesTinyXmlsErrorAndPlaceForEachDamagedCopy)
{
    cSaveRoom game;
    ASSERT_TRUE(game.mGame.BootAtMap("maps/demo/", "demo_cellar.map", "PlayerStartArea_1"))
        << game.mGame.LogText();
    int lRefused = 0;
    game.mGame.Run(
        8,
        [&](int alFrame)
        {
            if (alFrame != 5)
                return true;
            EXPECT_TRUE(gpBase->mpSaveHandler->WriteAutoSave());
            const std::vector<std::string> vSaves = cSaveRoom::Saves();
            EXPECT_EQ(vSaves.size(), 1u);
            if (vSaves.empty())
                return false;
            const std::string sGood = vyrtest::ReadFile(cSaveRoom::SaveFolder() + vSaves[0]);
            const std::string sPath =
                cSaveRoom::SaveFolder() + "AutoSave_DemoCellar_2099_1_1_0_0_0_0.sav";
            for (uint64_t lSeed = 1; lSeed <= 48; ++lSeed)
            {
                std::string sText = sGood;
                vyrtest::cSeededRng rng(lSeed);
                SCOPED_TRACE("seed " + std::to_string(lSeed) + vyrtest::FlipBytes(rng, sText, 4));
                const cTinyVerdict verdict = TinyVerdict(sText);
                if (!verdict.mbError)
                    continue;
                ++lRefused;
                vyrtest::WriteFile(sPath, sText);
                game.NewLog();
                EXPECT_FALSE(gpBase->mpSaveHandler->ReadSaveFile(cString::To16Char(sPath)));
                const std::string sLog = game.NewLog();
                const std::string sPlace =
                    verdict.mlRow > 0 ? " (line " + std::to_string(verdict.mlRow) + ", column " +
                                            std::to_string(verdict.mlCol) + ")"
                                      : "";
                EXPECT_NE(sLog.find("' from its XML" + sPlace + ": " + verdict.msDesc),
                          std::string::npos)
                    << sLog;
                EXPECT_EQ(sLog.find("nests its elements"), std::string::npos) << sLog;
                EXPECT_EQ(vyrtest::ReadFile(sPath), sText);
            }
            return true;
        });
    // Some seeds break the text, the rest land in values and leave it whole; enough seeds are
    // drawn that at least eight copies are refused, whatever the demo's cellar holds.
    EXPECT_GE(lRefused, 8);
}

// A file the game did not name, listed by a name far wider than the screen: the warning cuts the
// name short and the box stays on the screen with its text inside.
TEST(DamagedSave, AWarningForANameWiderThanTheScreenCutsTheNameShort)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    game.SetConfigKey("config/default_main_settings.cfg", "Screen", "Width", "800");
    game.SetConfigKey("config/default_main_settings.cfg", "Screen", "Height", "600");
    ASSERT_TRUE(game.Boot()) << Narrow(gpBase->msErrorMessage);
    const std::string sWide = std::string(200, 'W') + "_x_2099_1_1_0_0_0_0.sav";
    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    menu.Do(
        [&]
        {
            const std::string sFolder = Narrow(gpBase->mpSettings->msProfileSavePath);
            vyrtest::WriteFile(sFolder + "AutoSave_NULL_2026_1_1_0_0_0_0.sav", "not a save");
            vyrtest::WriteFile(sFolder + sWide, "not a save either");
            namespace fs = std::filesystem;
            fs::last_write_time(sFolder + sWide,
                                fs::file_time_type::clock::now() + std::chrono::hours(1));
            // The title menu offers loading once it is built with a save there.
            gpBase->mpMainMenu->SetRecreateGui();
        });
    menu.WaitUntil([] { return cMenuDriver::TopMenuLabel("Load Game") != nullptr; },
                   "Load Game offered");
    menu.Click([] { return cMenuDriver::TopMenuLabel("Load Game"); }, "Load Game");
    vyrtest::LoadTheListsFirstSave(menu, "the wide name");
    menu.Do(
        [&]
        {
            cKazMainMenu_LoadGame* pWindow = vyrtest::LoadGameWindow();
            ASSERT_EQ(Narrow(pWindow->GetSaveFiles()[0]), sWide);
            const tWString sListed = pWindow->GetList()->GetItemText(0);
            ASSERT_TRUE(MainMenuPopUp());
            cWidgetLabel* pLabel = PopUpLabel();
            ASSERT_NE(pLabel, nullptr);
            const tWString sText = pLabel->GetText();
            const tWString sLead = cKazSaveHandler::LoadFailedText(L"W");
            EXPECT_EQ(sText.substr(0, sLead.size()), sLead) << Narrow(sText);
            EXPECT_LT(sText.size(), sListed.size());
            EXPECT_EQ(sText.substr(sText.size() - 3), L"...") << Narrow(sText);
            iWidget* pBox = cMenuDriver::TopWindow();
            const float fLeft = pBox->GetGlobalPosition().x;
            const float fRight = fLeft + pBox->GetSize().x;
            EXPECT_GE(fLeft, 0);
            EXPECT_LE(fRight, gpBase->mpMainMenu->GetGuiSet()->GetVirtualSize().x);
            EXPECT_LE(pLabel->GetGlobalPosition().x +
                          vyrtest::TextLength(pLabel->GetDefaultFontType(),
                                              pLabel->GetDefaultFontSize(), sText),
                      fRight);
        });
    EXPECT_TRUE(menu.Run(game, 1500));
}
