// One logic step while the player carries a crate in a room of 200 object props (needs a
// display): the player's update with the grab's two controllers, the map's update of every
// prop, and the physics step. Counters: the step in microseconds and as a share of the 1/60 s
// logic step. The reference, measured in the same benchmark just before the crate is taken,
// is the same step with nothing held, so the ratio tells what carrying adds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameMain.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "props/Prop_Object.h"
#include "scene/Camera.h"
#include "support/BenchFolder.h"

using namespace vyr;

namespace
{
    using tClock = std::chrono::steady_clock;
    const float kStep = 1.0f / 60.0f;

    void EnterGameFolder()
    {
        const std::string sDir = vyrbench::BenchFolder().File("game");
        std::filesystem::create_directories(sDir + "/home");
        if (!vyrtest::LinkGameContent(VYR_CONTENT_DIR, sDir))
            abort();
        setenv("HOME", (sDir + "/home").c_str(), 1);
        if (chdir(sDir.c_str()) != 0)
            abort();
    }

    cKazMap* gpMap = nullptr;

    // Where every body lay once the room had settled: each repetition starts from it, so that
    // a crate dropped or a prop knocked over by one repetition does not change the next.
    struct cBodyPose
    {
        iPhysicsBody* mpBody;
        cMatrixf m_mtxPose;
    };
    std::vector<cBodyPose> gvSettled;

    bool Boot()
    {
        if (gpMap)
            return true;
        EnterGameFolder();
        vyrbench::LogToBenchFolder();
        gpBase = new cKazBase();
        if (!(gpBase->ParseCommandLine("") && gpBase->InitApp() && gpBase->InitMainConfig() &&
              gpBase->InitEngine() && gpBase->CheckFeatureSupport()))
            return false;
        KazInitGame(gpBase);
        gpMap = new cKazMap("grab_crowd");
        if (!gpMap->LoadFromFile("grab_crowd.map", true) || gpMap->GetPhysicsWorld() == nullptr)
            return false;
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        pPlayer->Reset();
        pPlayer->CreateCharacterBody(gpMap->GetPhysicsWorld());
        pPlayer->OnMapEnter(gpMap);
        pPlayer->PlaceAt(cVector3f(0, 0, 0), 0);
        // The room has no light: minutes of steps in the dark drained the player's sanity until
        // the collapse let go of the crate. The drain is off here, as a level script can set.
        pPlayer->mbSanityDrainDisabled = true;
        for (int i = 0; i < 60; ++i)
        {
            pPlayer->Update(kStep);
            gpMap->Update(kStep);
            gpMap->GetPhysicsWorld()->Update(kStep);
        }
        cPhysicsBodyIterator it = gpMap->GetPhysicsWorld()->GetBodyIterator();
        while (it.HasNext())
        {
            iPhysicsBody* pBody = it.Next();
            gvSettled.push_back({pBody, pBody->GetWorldMatrix()});
        }
        return true;
    }

    int glSteps = 0;

    // The settled room again, the player at its start looking ahead, hands empty, and the
    // turn back at its first step.
    void ResetRoom()
    {
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        pPlayer->ChangeState(eKazPlayerState_Normal);
        for (const cBodyPose& pose : gvSettled)
        {
            pose.mpBody->SetMatrix(pose.m_mtxPose);
            pose.mpBody->SetLinearVelocity(cVector3f(0, 0, 0));
            pose.mpBody->SetAngularVelocity(cVector3f(0, 0, 0));
        }
        pPlayer->PlaceAt(cVector3f(0, 0, 0), 0);
        glSteps = 0;
    }

    void Step()
    {
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        // Half a second turning left, half a second back: a turn that goes on swings the
        // crate round into the crowd of props until the grab lets go.
        pPlayer->AddYaw((glSteps++ / 30) % 2 == 0 ? 0.002f : -0.002f);
        pPlayer->Update(kStep);
        pPlayer->PostUpdate(kStep);
        gpMap->Update(kStep);
        gpMap->GetPhysicsWorld()->Update(kStep);
    }

    double Time(benchmark::State& aState)
    {
        double fUs = 0;
        for (auto _ : aState)
        {
            const tClock::time_point start = tClock::now();
            Step();
            fUs += std::chrono::duration<double, std::micro>(tClock::now() - start).count();
        }
        return fUs / static_cast<double>(aState.iterations());
    }

    // The mean of a fixed number of steps, outside the library's loop: the reference that a
    // benchmark measures for itself.
    double TimeSteps(int alSteps)
    {
        // Caches warmed first, as the library's own loop warms them.
        for (int i = 0; i < alSteps / 3; ++i)
            Step();
        const tClock::time_point start = tClock::now();
        for (int i = 0; i < alSteps; ++i)
            Step();
        return std::chrono::duration<double, std::micro>(tClock::now() - start).count() / alSteps;
    }

    const int kReferenceSteps = 300;

    void BM_StepHoldingNothing(benchmark::State& aState)
    {
        if (!Boot())
        {
            aState.SkipWithError("no game");
            return;
        }
        gpBase->mpPlayer->ChangeState(eKazPlayerState_Normal);
        const double fMean = Time(aState);
        aState.counters["us"] = fMean;
        aState.counters["share_of_step"] = fMean / (kStep * 1e6);
    }

    void BM_StepCarryingACrate(benchmark::State& aState)
    {
        if (!Boot())
        {
            aState.SkipWithError("no game");
            return;
        }
        // The nearest crate, taken as Interact on it takes it.
        iKazEntity* pCrate = gpMap->GetEntityByName("crate_10", eKazEntityType_Prop, -1);
        if (pCrate == nullptr || pCrate->GetBodyNum() == 0)
        {
            aState.SkipWithError("no crate");
            return;
        }
        iPhysicsBody* pBody = pCrate->GetBody(0);
        ResetRoom();
        const double fReferenceUs = TimeSteps(kReferenceSteps);
        pCrate->OnInteract(pBody, pBody->GetLocalPosition());
        if (gpBase->mpPlayer->GetCurrentState() != eKazPlayerState_InteractGrab)
        {
            aState.SkipWithError("the crate was not taken");
            return;
        }
        const double fMean = Time(aState);
        if (gpBase->mpPlayer->GetCurrentState() != eKazPlayerState_InteractGrab)
            aState.SkipWithError("the crate was dropped while timing");
        aState.counters["us"] = fMean;
        aState.counters["share_of_step"] = fMean / (kStep * 1e6);
        aState.counters["holding_nothing_us"] = fReferenceUs;
        aState.counters["vs_holding_nothing"] = fReferenceUs > 0 ? fMean / fReferenceUs : 0;
    }
} // namespace

BENCHMARK(BM_StepHoldingNothing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepCarryingACrate)->Unit(benchmark::kMicrosecond)->Iterations(600);
