// A saved game of the map the player is in, loaded with the quick-load key: the map's entities
// are deleted and made again from the save, and the meshes and animations they use stay loaded
// across it, so the load reads no mesh or animation file again (the resource log names every
// resource read), and the references held across it are given back afterwards.
#include <gtest/gtest.h>

#include <sstream>
#include <cstdint>
#include <string>
#include <vector>

#include "GruntStartRoom.h"
#include "ItemRoom.h"
#include "PlayerTestWorld.h"
#include "control/DebugHandler.h"
#include "enemies/Enemy_Grunt.h"
#include "graphics/Animation.h"
#include "resources/ResourceBase.h"
#include "scene/AnimationState.h"
#include "scene/MeshEntity.h"

using namespace vyr;
using vyrtest::cItemRoom;

TEST(ModelCache, ASavedGameLoadOfTheSameMapReadsNoMeshAgain)
{
    cItemRoom game;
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
    EXPECT_NE(cItemRoom::Prop("item_puzzle"), nullptr);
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

// The Grunt's animations come from the animation manager, one file per clip; across the quick
// load the same animation objects serve the Grunt made again from the save, and when the load
// is over each has as many users as before it, so the cache gave back what it held.
TEST(ModelCache, ASavedGameLoadKeepsTheGruntsAnimationsAndGivesThemBack)
{
    vyrtest::cGameHarness game;
    ASSERT_TRUE(vyrtest::BootGruntMap(game, "grunt_a.map", "PlayerStart_Grunt", true))
        << cString::To8Char(gpBase->msErrorMessage);
    gpBase->mpDebugHandler->mbAllowQuickSave = true;
    const bool bLogging = iResourceBase::mbLogCreateAndDelete;

    struct cClip
    {
        cAnimation* mpAnimation;
        std::string msFile;
        uint32_t mlUsers;
    };
    auto Clips = []()
    {
        std::vector<cClip> vClips;
        auto* g = vyrtest::MapEnemy<cKazEnemy_Grunt>("grunt");
        cMeshEntity* pMesh = g ? g->GetMeshEntity() : nullptr;
        for (int i = 0; pMesh && i < pMesh->GetAnimationStateNum(); ++i)
        {
            cAnimation* pAnim = pMesh->GetAnimationState(i)->GetAnimation();
            vClips.push_back({pAnim, pAnim->GetName(), pAnim->GetUserCount()});
        }
        return vClips;
    };

    std::vector<cClip> vBefore, vAfter;
    size_t lLogAtLoad = 0;
    game.Run(90,
             [&](int alFrame)
             {
                 if (alFrame == 5 || alFrame == 30)
                 {
                     if (alFrame == 30)
                     {
                         vBefore = Clips();
                         iResourceBase::mbLogCreateAndDelete = true;
                         lLogAtLoad = game.LogText().size();
                     }
                     vyrtest::cGameHarness::PushKey(alFrame == 5 ? eKey_F4 : eKey_F5, true);
                 }
                 else if (alFrame == 8 || alFrame == 33)
                     vyrtest::cGameHarness::PushKey(alFrame == 8 ? eKey_F4 : eKey_F5, false);
                 else if (alFrame == 85)
                     vAfter = Clips();
                 return true;
             });
    iResourceBase::mbLogCreateAndDelete = bLogging;

    const std::string sLog = game.LogText();
    const std::string sAfter = sLog.substr(std::min(lLogAtLoad, sLog.size()));
    ASSERT_NE(sAfter.find("LOADING SAVE GAME!"), std::string::npos) << sAfter;
    ASSERT_FALSE(vBefore.empty());
    ASSERT_EQ(vAfter.size(), vBefore.size());
    for (size_t i = 0; i < vBefore.size(); ++i)
    {
        EXPECT_EQ(vAfter[i].mpAnimation, vBefore[i].mpAnimation) << vBefore[i].msFile;
        EXPECT_EQ(vAfter[i].mlUsers, vBefore[i].mlUsers) << vBefore[i].msFile;
        EXPECT_EQ(sAfter.find("Loaded resource " + vBefore[i].msFile + " in "), std::string::npos)
            << "read again: " << vBefore[i].msFile;
    }
    game.Shutdown();
}
