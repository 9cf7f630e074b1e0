// A saved game of the map the player is in, loaded with the quick-load key: the map's entities
// are deleted and made again from the save, and the meshes they use stay loaded across it, so
// the load reads no mesh file again (the resource log names every resource read).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ItemTestGame.h"
#include "PlayerTestWorld.h"
#include "core/DebugHandler.h"
#include "resources/ResourceBase.h"

using namespace vyr;
using vyrtest::cItemTestGame;

TEST(ModelCache, ASavedGameLoadOfTheSameMapReadsNoMeshAgain)
{
    cItemTestGame game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    gpBase->mpDebugHandler->mbAllowQuickSave = true;
    const bool bLogging = iResourceBase::mbLogCreateAndDelete;

    size_t lLogAtLoad = 0;
    game.mGame.Run(80,
                   [&](int alFrame)
                   {
                       if (alFrame == 5 || alFrame == 30)
                       {
                           if (alFrame == 30)
                           {
                               iResourceBase::mbLogCreateAndDelete = true;
                               lLogAtLoad = game.mGame.LogText().size();
                           }
                           vyrtest::cGameHarness::PushKey(alFrame == 5 ? eKey_F4 : eKey_F5, true);
                       }
                       else if (alFrame == 8 || alFrame == 33)
                           vyrtest::cGameHarness::PushKey(alFrame == 8 ? eKey_F4 : eKey_F5, false);
                       return true;
                   });
    iResourceBase::mbLogCreateAndDelete = bLogging;

    const std::string sLog = game.mGame.LogText();
    const std::string sAfter = sLog.substr(std::min(lLogAtLoad, sLog.size()));
    ASSERT_NE(sAfter.find("LOADING SAVE GAME!"), std::string::npos) << sAfter;
    // The items, the lamp, the photocell and the barrel are all boxes of this mesh.
    EXPECT_NE(cItemTestGame::Prop("item_puzzle"), nullptr);
    // Logged with the full path, one line per resource read.
    std::istringstream lines(sAfter);
    std::string sLine;
    int lMeshReads = 0;
    while (std::getline(lines, sLine))
        if (sLine.find("Loaded resource ") != std::string::npos &&
            sLine.find("/fixture_item_box.dae in ") != std::string::npos)
            ++lMeshReads;
    EXPECT_EQ(lMeshReads, 0) << sAfter;
    game.mGame.Shutdown();
}
