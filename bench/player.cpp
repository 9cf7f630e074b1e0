// One logic step of the player in the booted game (needs a display): the move state, the
// player state with its focus ray, the head offsets, the helpers, the camera and the step of
// the character body in its physics world, with the player walking forward over a floor with
// a few boxes about. Counters: the player's step in microseconds and as a share of the 1/60 s
// logic step. The reference, measured in the same run, is the same physics world's step
// without the player's own update (the body still moves), so the ratio tells what the player
// adds on top of its body. The last one does the same on the demo level, the game started at
// it as a player starts it: the player walks a circle in the hall with its helpers, lantern
// and hands running; its own update is timed and, as the reference, the level's physics step
// (the character body among the level's bodies) in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/KazBase.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "GameMain.h"
#include "engine/Engine.h"
#include "physics/CharacterBody.h"
#include "physics/CollideShape.h"
#include "physics/Physics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "support/BenchFolder.h"
#include "support/BenchGame.h"

using namespace vyr;

namespace
{
    using tClock = std::chrono::steady_clock;
    const float kStep = 1.0f / 60.0f;

    // The game's working folder: the content linked in, HOME inside. Not the folder the level
    // benchmark's game starts in, which links the content itself.
    void EnterGameFolder()
    {
        static bool bDone = false;
        if (bDone)
            return;
        bDone = true;
        const std::string sDir = vyrbench::BenchFolder().File("game_flat");
        std::filesystem::create_directories(sDir + "/home");
        if (!vyrtest::LinkGameContent(VYR_CONTENT_DIR, sDir))
            abort();
        setenv("HOME", (sDir + "/home").c_str(), 1);
        if (chdir(sDir.c_str()) != 0)
            abort();
    }

    // The game booted once for the process, with a walkable world for its player.
    iPhysicsWorld* gpPhysics = nullptr;

    bool Boot()
    {
        if (gpPhysics)
            return true;
        EnterGameFolder();
        vyrbench::LogToBenchFolder();
        gpBase = new cKazBase();
        if (!(gpBase->ParseCommandLine("") && gpBase->InitApp() && gpBase->InitMainConfig() &&
              gpBase->InitEngine() && gpBase->CheckFeatureSupport()))
            return false;
        KazInitGame(gpBase);
        cEngine* pEngine = gpBase->mpEngine;
        cWorld* pWorld = pEngine->GetScene()->CreateWorld("bench_player");
        gpPhysics = pEngine->GetPhysics()->CreateWorld(false);
        gpPhysics->SetAccuracyLevel(ePhysicsAccuracy_Medium);
        gpPhysics->SetWorldSize(cVector3f(-300, -300, -300), cVector3f(300, 300, 300));
        pWorld->SetPhysicsWorld(gpPhysics, true);
        auto Box = [](const cVector3f& avPos, const cVector3f& avSize)
        {
            iPhysicsBody* pBody =
                gpPhysics->CreateBody("box", gpPhysics->CreateBoxShape(avSize, nullptr));
            pBody->SetPosition(avPos);
        };
        Box(cVector3f(0, -0.5f, 0), cVector3f(400, 1, 400));
        // Beside the path, some in view of the focus ray.
        for (int i = 0; i < 20; ++i)
            Box(cVector3f(i % 2 ? 1.5f : -1.5f, 0.5f, 140.0f - 15 * i), cVector3f(0.5f, 1, 0.5f));
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        pPlayer->Reset();
        pPlayer->CreateCharacterBody(gpPhysics);
        pPlayer->OnMapEnter(nullptr);
        pPlayer->PlaceAt(cVector3f(0, 0, 150), 0);
        // Settled on the floor, with the move state's speeds on the body, before any timing.
        for (int i = 0; i < 60; ++i)
        {
            pPlayer->Update(kStep);
            gpPhysics->Update(kStep);
        }
        return true;
    }

    // One physics step with the player's body walking, in microseconds.
    double BodyStepUs()
    {
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        pPlayer->GetCharacterBody()->Move(eCharDir_Forward, 1);
        const tClock::time_point start = tClock::now();
        gpPhysics->Update(kStep);
        const double fUs = std::chrono::duration<double, std::micro>(tClock::now() - start).count();
        if (pPlayer->GetCharacterBody()->GetPosition().z < -150)
            pPlayer->PlaceAt(cVector3f(0, 0, 150), 0);
        return fUs;
    }

    void BM_PhysicsStepWithPlayerBody(benchmark::State& aState)
    {
        if (!Boot())
        {
            aState.SkipWithError("no game");
            return;
        }
        double fUs = 0;
        for (auto _ : aState)
            fUs += BodyStepUs();
        aState.counters["us"] = fUs / aState.iterations();
    }

    void BM_PlayerStep(benchmark::State& aState)
    {
        if (!Boot())
        {
            aState.SkipWithError("no game");
            return;
        }
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        // The reference, measured here so that the ratio does not depend on the order.
        const int kReferenceSteps = 300;
        double fReferenceUs = 0;
        for (int i = 0; i < kReferenceSteps; ++i)
            fReferenceUs += BodyStepUs();
        fReferenceUs /= kReferenceSteps;
        double fUs = 0;
        for (auto _ : aState)
        {
            const tClock::time_point start = tClock::now();
            pPlayer->Move(eCharDir_Forward, 1);
            pPlayer->AddYaw(0.0005f);
            pPlayer->Update(kStep);
            pPlayer->PostUpdate(kStep);
            gpPhysics->Update(kStep);
            fUs += std::chrono::duration<double, std::micro>(tClock::now() - start).count();
            if (pPlayer->GetCharacterBody()->GetPosition().z < -150)
                pPlayer->PlaceAt(cVector3f(0, 0, 150), 0);
        }
        const double fMean = fUs / aState.iterations();
        aState.counters["us"] = fMean;
        aState.counters["share_of_step"] = fMean / (kStep * 1e6);
        aState.counters["body_step_us"] = fReferenceUs;
        aState.counters["vs_body_step"] = fReferenceUs > 0 ? fMean / fReferenceUs : 0;
    }

    void BM_PlayerUpdateOnDemoLevel(benchmark::State& aState)
    {
        // The benchmarks above keep a game of their own for the process.
        if (gpBase)
        {
            vyrbench::EndGame();
            gpPhysics = nullptr;
        }
        if (!vyrbench::StartGameAt(aState, "demo_level.map", "test/demo/", "PlayerStartArea_1"))
            return;
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        iPhysicsWorld* pPhysics = gpBase->mpMapHandler->GetCurrentMap()->GetPhysicsWorld();
        pPlayer->SetLampOil(100);
        pPlayer->GetLantern()->SetActive(true, false, false, false);
        // Settled on the floor and the crates landed before any timing.
        for (int i = 0; i < 120; ++i)
        {
            pPlayer->Update(kStep);
            pPlayer->PostUpdate(kStep);
            pPhysics->Update(kStep);
        }
        double fPlayerUs = 0, fPhysicsUs = 0;
        for (auto _ : aState)
        {
            const tClock::time_point start = tClock::now();
            pPlayer->Move(eCharDir_Forward, 1);
            pPlayer->AddYaw(0.02f);
            pPlayer->Update(kStep);
            pPlayer->PostUpdate(kStep);
            const tClock::time_point physics = tClock::now();
            pPhysics->Update(kStep);
            const tClock::time_point end = tClock::now();
            fPlayerUs += std::chrono::duration<double, std::micro>(physics - start).count();
            fPhysicsUs += std::chrono::duration<double, std::micro>(end - physics).count();
        }
        const double fPlayer = fPlayerUs / aState.iterations();
        const double fPhysics = fPhysicsUs / aState.iterations();
        aState.counters["player_us"] = fPlayer;
        aState.counters["physics_us"] = fPhysics;
        aState.counters["share_of_step"] = fPlayer / (kStep * 1e6);
        aState.counters["with_physics_share"] = (fPlayer + fPhysics) / (kStep * 1e6);
        if (fPhysics > 0)
            aState.counters["vs_physics_step"] = fPlayer / fPhysics;
        vyrbench::EndGame();
    }
} // namespace

BENCHMARK(BM_PhysicsStepWithPlayerBody)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerUpdateOnDemoLevel)->Unit(benchmark::kMicrosecond);
