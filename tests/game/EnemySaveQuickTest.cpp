// The Grunt through the quick-save and quick-load keys: the game started in the Grunt's room,
// the Grunt woken and walking its patrol round the wall, F4 saves; the Grunt is then taken off its
// route, and F5 brings back its state, its patrol route and the path it was walking, which it then
// walks on to the patrol node it was heading for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PlayerTestWorld.h"
#include "SaveRoom.h"
#include "enemies/EnemyPathfinder.h"
#include "enemies/Enemy_Grunt.h"
#include "hud/MusicHandler.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"

using namespace vyr;
using vyrtest::cSaveRoom;

namespace
{
    cKazEnemy_Grunt* TheGrunt()
    {
        cKazMap* pMap = cSaveRoom::Map();
        return pMap ? dynamic_cast<cKazEnemy_Grunt*>(
                          pMap->GetEntityByName("grunt", eKazEntityType_Enemy, -1))
                    : nullptr;
    }

    std::vector<int> Route(cKazEnemy_Grunt* apGrunt)
    {
        std::vector<int> vIds;
        for (cAINode* pNode : apGrunt->GetPathfinder()->mlstPathNodes)
            vIds.push_back(pNode->GetID());
        return vIds;
    }

    std::vector<std::string> PatrolNames(cKazEnemy_Grunt* apGrunt)
    {
        std::vector<std::string> vNames;
        for (const cKazEnemyPatrolNode& node : apGrunt->mvPatrolNodes)
            vNames.push_back(node.mpNode ? node.mpNode->GetName() : "null");
        return vNames;
    }

    // True when avPart is avWhole without some of its first entries: a walk only uses up nodes.
    bool IsTail(const std::vector<int>& avPart, const std::vector<int>& avWhole)
    {
        return avPart.size() <= avWhole.size() &&
               std::equal(avPart.begin(), avPart.end(), avWhole.end() - avPart.size());
    }

    enum eStage
    {
        eStage_Wake,
        eStage_Walking,
        eStage_SaveDown,
        eStage_SaveUp,
        eStage_Disturb,
        eStage_LoadDown,
        eStage_LoadUp,
        eStage_Loaded,
        eStage_NextNode,
        eStage_Done
    };

    // What the woken, patrolling Grunt is set doing, what it must have back after the load
    // beside its state and route, and where its walk ends.
    struct cScenario
    {
        std::function<void(cKazEnemy_Grunt*)> mStart;
        std::function<void(cKazEnemy_Grunt*)> mCheckLoaded;
        std::function<bool(cKazEnemy_Grunt*)> mArrived;
    };

    // The player's side of the wall, round its west end from the Grunt's lane.
    const cVector3f kBeyondWall(-8, 0, 2);

    void RunSaveAndLoad(const cScenario& aScenario)
    {
        cSaveRoom game;
        game.mGame.SetConfigKey("config/default_main_settings.cfg", "Screen", "Width", "160");
        game.mGame.SetConfigKey("config/default_main_settings.cfg", "Screen", "Height", "120");
        ASSERT_TRUE(game.mGame.BootAtMap("test/game/grunt/", "grunt_a.map", "PlayerStart_Grunt"))
            << game.mGame.LogText();
        ASSERT_NE(TheGrunt(), nullptr);
        gpBase->mpDebugHandler->mbAllowQuickSave = true;

        eStage stage = eStage_Wake;
        int lStageFrame = 0;
        std::vector<int> vRouteAtSave;
        std::vector<std::string> vPatrolAtSave;
        int lPatrolNodeAtSave = -1;
        int lStateAtSave = -1;
        cVector3f vFeetAtSave(0, 0, 0);
        cKazEnemy_Grunt* pLoaded = nullptr;
        std::vector<int> vRouteLoaded;
        cVector3f vFeetLoaded(0, 0, 0);
        int lPatrolNodeLoaded = -1;

        game.mGame.Run(
            40 * 60,
            [&](int alFrame)
            {
                cKazEnemy_Grunt* g = TheGrunt();
                if (g == nullptr)
                    return false;
                ++lStageFrame;
                auto Next = [&](eStage aStage)
                {
                    stage = aStage;
                    lStageFrame = 0;
                };
                switch (stage)
                {
                case eStage_Wake:
                    if (alFrame == 1)
                    {
                        vyrtest::StartPlayerInput();
                        // Near enough to wake it, behind the wall; it sees nothing at all.
                        gpBase->mpPlayer->PlaceAt(cVector3f(0, 0, 4.5f), 0);
                        g->mfSightRange = 0;
                        g->mfDarknessSightRange = 0;
                    }
                    if (g->GetCurrentState() == eKazEnemyState_Patrol)
                    {
                        aScenario.mStart(g);
                        Next(eStage_Walking);
                    }
                    return lStageFrame < 10 * 60;
                case eStage_Walking:
                    // Under way round the wall's end.
                    if (g->GetPathfinder()->IsMoving() && !Route(g).empty() && lStageFrame > 30)
                    {
                        vRouteAtSave = Route(g);
                        vPatrolAtSave = PatrolNames(g);
                        lPatrolNodeAtSave = g->mlCurrentPatrolNode;
                        lStateAtSave = g->GetCurrentState();
                        vFeetAtSave = g->GetCharacterBody()->GetFeetPosition();
                        cSaveRoom::Key(eKey_F4, true);
                        Next(eStage_SaveDown);
                    }
                    return lStageFrame < 20 * 60;
                case eStage_SaveDown:
                    if (lStageFrame >= 2)
                    {
                        cSaveRoom::Key(eKey_F4, false);
                        Next(eStage_SaveUp);
                    }
                    return true;
                case eStage_SaveUp:
                    if (!cSaveRoom::Saves().empty())
                        Next(eStage_Disturb);
                    return lStageFrame < 120;
                case eStage_Disturb:
                    // Off its route, without a patrol, somewhere else, asleep.
                    g->ClearPatrolNodes();
                    g->GetPathfinder()->Stop();
                    g->GetCharacterBody()->SetFeetPosition(cVector3f(12, 0, -14), false);
                    g->ChangeState(eKazEnemyState_Idle);
                    cSaveRoom::Key(eKey_F5, true);
                    Next(eStage_LoadDown);
                    return true;
                case eStage_LoadDown:
                    if (lStageFrame >= 2)
                    {
                        cSaveRoom::Key(eKey_F5, false);
                        Next(eStage_LoadUp);
                    }
                    return true;
                case eStage_LoadUp:
                    if (game.mGame.LogText().find("LOADING SAVE GAME!") != std::string::npos &&
                        lStageFrame > 3)
                    {
                        pLoaded = g;
                        vRouteLoaded = Route(g);
                        vFeetLoaded = g->GetCharacterBody()->GetFeetPosition();
                        lPatrolNodeLoaded = g->mlCurrentPatrolNode;
                        g->mfSightRange = 0;
                        g->mfDarknessSightRange = 0;
                        Next(eStage_Loaded);
                    }
                    return lStageFrame < 300;
                case eStage_Loaded:
                    if (lStageFrame == 1)
                    {
                        EXPECT_EQ(g->GetCurrentState(), lStateAtSave);
                        EXPECT_EQ(PatrolNames(g), vPatrolAtSave);
                        EXPECT_EQ(lPatrolNodeLoaded, lPatrolNodeAtSave);
                        EXPECT_FALSE(vRouteLoaded.empty());
                        EXPECT_TRUE(IsTail(vRouteLoaded, vRouteAtSave));
                        EXPECT_TRUE(g->GetPathfinder()->IsMoving());
                        // Where it was at the save, give or take the few frames of the key press.
                        EXPECT_LT(g->Dist2D(vFeetAtSave), 1.0f);
                        aScenario.mCheckLoaded(g);
                    }
                    Next(eStage_NextNode);
                    return true;
                case eStage_NextNode:
                    // It walks on along the restored route to where it was going.
                    if (aScenario.mArrived(g))
                    {
                        Next(eStage_Done);
                        return false;
                    }
                    return lStageFrame < 20 * 60;
                case eStage_Done:
                    return false;
                }
                return false;
            });

        EXPECT_EQ(stage, eStage_Done) << "stopped at stage " << stage << "\n"
                                      << game.mGame.LogText();
        EXPECT_EQ(cSaveRoom::Saves().size(), 1u);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_GT(pLoaded->Dist2D(vFeetLoaded), 2.0f);
        game.mGame.Shutdown();
    }
} // namespace

TEST(EnemySaveQuick, F4AndF5BringBackThePatrollingGruntsStateAndRoute)
{
    RunSaveAndLoad({[](cKazEnemy_Grunt* g)
                    {
                        // One patrol node beyond the wall: the way there goes through path nodes.
                        cSaveRoom::Script("ClearEnemyPatrolNodes(\"grunt\"); AddEnemyPatrolNode("
                                          "\"grunt\", \"PathNode_-8_2\", 0.5f, \"\");");
                        g->PatrolUpdateGoal();
                    },
                    [](cKazEnemy_Grunt* g)
                    { EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Patrol); },
                    [](cKazEnemy_Grunt* g) { return g->Dist2D(kBeyondWall) < 1.2f; }});
}

TEST(EnemySaveQuick, F4AndF5BringBackTheHuntingGruntWithItsMusicAndTheTerror)
{
    RunSaveAndLoad({[](cKazEnemy_Grunt* g)
                    {
                        g->mvLastKnownPlayerPos = kBeyondWall;
                        g->ChangeState(eKazEnemyState_Hunt);
                    },
                    [](cKazEnemy_Grunt* g)
                    {
                        EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Hunt);
                        EXPECT_TRUE(gpBase->mpMusicHandler->EnemyExist(eKazEnemyMusic_Attack, g));
                        EXPECT_EQ(gpBase->mpPlayer->m_setTerrorEnemies.count(g), 1u);
                    },
                    // Where the player was last known: there it stops for breath.
                    [](cKazEnemy_Grunt* g) {
                        return g->Dist2D(kBeyondWall) < 1.5f ||
                               g->GetCurrentState() == eKazEnemyState_HuntPause;
                    }});
}
