// A save made in each map of the demo is named after the map's display entry, and the
// load-game list shows the level's name for it: never "NULL", never an entry the language
// file lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveRoom.h"
#include "engine/Engine.h"
#include "resources/Resources.h"
#include "save/SaveHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cSaveRoom;

TEST(DemoSaveName, ASaveInEachDemoMapCarriesTheMapsName)
{
    const struct
    {
        const char* msFile;
        const char* msStart;
        const char* msEntry;
        const char* msShown;
    } vMaps[] = {
        {"demo_cellar.map", "PlayerStartArea_1", "DemoCellar", "The Old Cellars"},
        {"demo_vault.map", "DemoVault_Start", "DemoVault", "The Vault"},
    };
    for (const auto& m : vMaps)
    {
        SCOPED_TRACE(m.msFile);
        cSaveRoom game;
        ASSERT_TRUE(game.mGame.BootAtMap("maps/demo/", m.msFile, m.msStart))
            << game.mGame.LogText();
        bool bSaved = false;
        game.mGame.Run(8,
                       [&](int alFrame)
                       {
                           if (alFrame == 5)
                               bSaved = gpBase->mpSaveHandler->WriteAutoSave();
                           return true;
                       });
        ASSERT_TRUE(bSaved);
        const std::vector<std::string> vSaves = cSaveRoom::Saves();
        ASSERT_EQ(vSaves.size(), 1u);
        EXPECT_EQ(vSaves[0].rfind(std::string("AutoSave_") + m.msEntry + "_", 0), 0u) << vSaves[0];
        const std::string sShown = cString::To8Char(
            gpBase->mpSaveHandler->GetProperSaveName(cString::To16Char(vSaves[0])));
        EXPECT_EQ(sShown.rfind(std::string("AutoSave - ") + m.msShown + " - ", 0), 0u) << sShown;
        EXPECT_EQ(game.mGame.LogText().find("Could not find language file entry"),
                  std::string::npos);
        game.mGame.Shutdown();
    }
}
