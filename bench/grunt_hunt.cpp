// Ten Grunts hunting the player in the Grunt's fixture room (a 40 m floor, a wall, 218 path
// nodes; needs a display): one logic step (the map's entities, then the world), against the same
// step with the ten disabled (the reference), reported as a share of the 1/60 s step; and one
// path search of a Grunt from its lane round the wall to the far side, against the engine's A*
// search alone on the same node container.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/AStar.h"
#include "core/KazBase.h"
#include "enemies/EnemyPathfinder.h"
#include "enemies/Enemy_Grunt.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "scene/World.h"
#include "support/BenchFolder.h"
#include "support/BenchGame.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const float kStep = 1.0f / 60.0f;
    const int kGrunts = 10;

    using vyrbench::EndGame;

    bool StartGame(benchmark::State& aState)
    {
        cMath::Randomize(77);
        return vyrbench::StartGameAt(aState, "grunt_a.map", "test/game/grunt/",
                                     "PlayerStart_Grunt");
    }

    // The map's Grunt and nine more in its lane, all awake.
    std::vector<cKazEnemy_Grunt*> MakeGrunts(cKazMap* apMap)
    {
        std::vector<cKazEnemy_Grunt*> vGrunts;
        vGrunts.push_back(dynamic_cast<cKazEnemy_Grunt*>(
            apMap->GetEntityByName("grunt", eKazEntityType_Enemy, -1)));
        for (int i = 1; i < kGrunts; ++i)
        {
            const tString sName = "grunt_" + cString::ToString(i, 0);
            cMatrixf mtx = cMatrixf::Identity;
            mtx.SetTranslation(cVector3f(float(i - 5) * 2.5f, 0, -12));
            apMap->CreateEntity(sName, "grunt_full.ent", mtx, cVector3f(1, 1, 1));
            auto* pGrunt = dynamic_cast<cKazEnemy_Grunt*>(
                apMap->GetEntityByName(sName, eKazEntityType_Enemy, -1));
            if (pGrunt == nullptr)
                return {};
            pGrunt->AfterWorldLoad();
            pGrunt->OnMapEnter();
            vGrunts.push_back(pGrunt);
        }
        for (cKazEnemy_Grunt* pGrunt : vGrunts)
            if (pGrunt == nullptr)
                return {};
        return vGrunts;
    }

    void LogicStep(cKazMap* apMap)
    {
        apMap->Update(kStep);
        apMap->GetWorld()->Update(kStep);
    }

    bool Hunting(int alState)
    {
        return alState == eKazEnemyState_Hunt || alState == eKazEnemyState_AttackMeleeShort ||
               alState == eKazEnemyState_Alert || alState == eKazEnemyState_HuntPause;
    }

    // range(0): 1 the ten hunt, 0 they are disabled (the reference).
    void BM_GruntHuntStep(benchmark::State& aState)
    {
        if (!StartGame(aState))
            return;
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        const std::vector<cKazEnemy_Grunt*> vGrunts = MakeGrunts(pMap);
        if (vGrunts.empty())
        {
            aState.SkipWithError("a Grunt was not made");
            EndGame();
            return;
        }
        const bool bHunt = aState.range(0) != 0;
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        pPlayer->PlaceAt(cVector3f(0, 0, -6), 0);
        pMap->RunScript(bHunt ? "ShowEnemyPlayerPosition(\"grunt*\");"
                              : "SetEnemyDisabled(\"grunt*\", true);");
        for (int i = 0; i < 30; ++i)
            LogicStep(pMap);

        double fSeconds = 0;
        int lSteps = 0;
        int lHuntingSum = 0;
        for (auto _ : aState)
        {
            // Struck all the while: kept alive so that they keep hunting.
            pPlayer->SetHealth(100);
            const auto tStart = std::chrono::steady_clock::now();
            LogicStep(pMap);
            fSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
            ++lSteps;
            for (cKazEnemy_Grunt* pGrunt : vGrunts)
                lHuntingSum += Hunting(pGrunt->GetCurrentState()) ? 1 : 0;
            if (lSteps % 120 == 0 && bHunt)
                pMap->RunScript("ShowEnemyPlayerPosition(\"grunt*\");");
        }
        if (lSteps > 0)
        {
            aState.counters["share_of_step"] = fSeconds / lSteps / kStep;
            aState.counters["hunting"] = double(lHuntingSum) / lSteps;
        }
        EndGame();
        if (bHunt && lSteps > 10 && lHuntingSum < lSteps * (kGrunts / 2))
            aState.SkipWithError("the Grunts did not keep hunting");
    }

    // range(0): 1 the Grunt's path finder, 0 the engine's search alone (the reference).
    void BM_GruntPathSearch(benchmark::State& aState)
    {
        if (!StartGame(aState))
            return;
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        auto* pGrunt = dynamic_cast<cKazEnemy_Grunt*>(
            pMap->GetEntityByName("grunt", eKazEntityType_Enemy, -1));
        cKazEnemyPathfinder* pPath = pGrunt ? pGrunt->GetPathfinder() : nullptr;
        if (pPath == nullptr || pPath->mpAStarHandler == nullptr)
        {
            aState.SkipWithError("the Grunt has no path finder");
            EndGame();
            return;
        }
        const bool bPathfinder = aState.range(0) != 0;
        // From its lane round the wall's end to the far side.
        const cVector3f vGoal(2, 0, 6);
        const cVector3f vStart =
            pGrunt->GetCharacterBody()->GetFeetPosition() + cVector3f(0, 0.01f, 0);
        size_t lNodes = 0;
        for (auto _ : aState)
        {
            if (bPathfinder)
            {
                pPath->MoveTo(vGoal);
                lNodes = pPath->mlstPathNodes.size();
            }
            else
            {
                tAINodeList lstPath;
                pPath->mpAStarHandler->GetPath(vStart, vGoal, &lstPath);
                lNodes = lstPath.size();
            }
        }
        aState.counters["path_nodes"] = double(lNodes);
        EndGame();
        if (lNodes == 0)
            aState.SkipWithError("no path round the wall");
    }
} // namespace

BENCHMARK(BM_GruntHuntStep)->ArgName("hunting")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GruntPathSearch)->ArgName("pathfinder")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
