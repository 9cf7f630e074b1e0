#pragma once
// The game on its demo level for the demo benchmarks (needs a display): a working folder with
// the generated content linked in but the maps copied, so the map cache the game writes beside
// the demo map stays in the benchmark's folder; the game booted as vyrMain boots it with the
// intro screens left out, so it stands in the main menu; steps and frames run as the main
// loop runs them.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"
#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "GameMain.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "resources/ConfigFile.h"
#include "scene/Scene.h"
#include "support/BenchFolder.h"
#include "support/BenchGame.h"
#include "system/String.h"

namespace demobench
{
    using namespace vyr;
    using tClock = std::chrono::steady_clock;
    constexpr float kStep = 1.0f / 60.0f;
    constexpr double kStepBudgetUs = 1e6 / 60.0;
    constexpr const char* kMap = "demo_cellar.map";
    constexpr const char* kMapFolder = "maps/demo/";
    constexpr const char* kStart = "PlayerStartArea_1";

    inline double Ms(tClock::time_point aFrom, tClock::time_point aTo)
    {
        return std::chrono::duration<double, std::milli>(aTo - aFrom).count();
    }

    inline std::string GameDir()
    {
        return vyrbench::BenchFolder().File("demo_game");
    }
    inline std::string MapCache()
    {
        return GameDir() + "/maps/demo/demo_cellar.map_cache";
    }

    // Once per program: the content linked in, the maps copied and dated as installed files
    // are (older than the caches written beside them). Then HOME and the working folder there.
    inline void EnterGameFolder()
    {
        namespace fs = std::filesystem;
        static bool bReady = false;
        const std::string sDir = GameDir();
        if (!bReady)
        {
            bReady = true;
            fs::create_directories(sDir + "/home");
            if (!vyrtest::LinkGameContent(VYR_CONTENT_DIR, sDir, "maps"))
                abort();
            std::error_code err;
            fs::copy(std::string(VYR_CONTENT_DIR) + "/maps", sDir + "/maps",
                     fs::copy_options::recursive, err);
            if (err)
                abort();
            const auto tInstalled = fs::file_time_type::clock::now() - std::chrono::hours(1);
            for (const auto& entry : fs::recursive_directory_iterator(sDir + "/maps"))
                fs::last_write_time(entry.path(), tInstalled);
        }
        if (chdir(sDir.c_str()) != 0)
            abort();
        setenv("HOME", (sDir + "/home").c_str(), 1);
    }

    // The messages of one logic step, as the main loop sends them.
    inline void Step()
    {
        cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
        pUpdater->RunMessage(eUpdateableMessage_Update, kStep);
        pUpdater->RunMessage(eUpdateableMessage_PostUpdate, kStep);
    }

    // One drawn frame of an engine as the main loop draws it, finished on the device and
    // swapped.
    inline void Frame(vyr::cEngine* apEngine)
    {
        cUpdater* pUpdater = apEngine->GetUpdater();
        vyr::iLowLevelGraphics* pDevice = apEngine->GetGraphics()->GetLowLevel();
        pUpdater->RunMessage(eUpdateableMessage_OnDraw, kStep);
        apEngine->GetScene()->Render(kStep, 0xFFFFFFFFu);
        pUpdater->RunMessage(eUpdateableMessage_OnPostRender, kStep);
        pDevice->FlushRendering();
        pDevice->WaitAndFinishRendering();
        pDevice->SwapBuffers();
        pUpdater->RunMessage(eUpdateableMessage_OnPostBufferSwap, 0);
    }
    inline void Frame()
    {
        Frame(gpBase->mpEngine);
    }

    inline void EndGame()
    {
        if (gpBase != nullptr)
            gpBase->mpEngine->GetUpdater()->BroadcastMessageToAll(eUpdateableMessage_OnExit, 0);
        vyrbench::EndGame();
    }

    // The game as vyrMain starts it, without the intro screens, up to its main menu (not yet
    // drawn); with a width the screen is made that size. False with the reason as the
    // benchmark's error.
    inline bool BootToMainMenu(benchmark::State& aState, int alWidth = 0, int alHeight = 0)
    {
        EnterGameFolder();
        gpBase = new cKazBase();
        bool bOk = gpBase->ParseCommandLine("") && gpBase->InitApp() && gpBase->InitMainConfig();
        if (bOk)
        {
            gpBase->mbShowPreMenu = false;
            if (alWidth > 0)
            {
                gpBase->mpSettings->mpMainConfig->SetInt("Screen", "Width", alWidth);
                gpBase->mpSettings->mpMainConfig->SetInt("Screen", "Height", alHeight);
            }
            bOk = gpBase->InitEngine() && gpBase->CheckFeatureSupport();
            if (bOk)
                KazInitGame(gpBase);
            bOk = bOk && KazStartFirstScreen(gpBase);
        }
        if (!bOk)
        {
            aState.SkipWithError(vyr::cString::To8Char(gpBase->msErrorMessage).c_str());
            vyrbench::EndGame();
            return false;
        }
        gpBase->InitOver();
        gpBase->mpEngine->GetUpdater()->BroadcastMessageToAll(eUpdateableMessage_OnStart, 0);
        if (gpBase->mpEngine->GetUpdater()->GetCurrentContainerName() != "MainMenu")
        {
            aState.SkipWithError("the game did not start in its main menu");
            EndGame();
            return false;
        }
        return true;
    }

    // What the main menu's Start Game does once its popup is answered, with the demo map:
    // the default profile made current, the game's input and update container, the map.
    inline bool StartDemo(benchmark::State& aState)
    {
        if (gpBase->mpSettings->msProfileName.empty() ||
            gpBase->mpSettings->mpUserConfig == nullptr)
        {
            gpBase->mpSettings->CreateProfile(gpBase->mpSettings->msDefaultProfileName);
            gpBase->mpSettings->SetProfile(gpBase->mpSettings->msDefaultProfileName);
            gpBase->InitUserConfig();
        }
        gpBase->mpInputHandler->ChangeState(eKazInputState_Game);
        gpBase->mpEngine->GetUpdater()->SetContainer("Default");
        gpBase->StartGame(kMap, kMapFolder, kStart);
        if (gpBase->mpMapHandler->GetCurrentMap() == nullptr)
        {
            aState.SkipWithError("the demo map did not load");
            EndGame();
            return false;
        }
        return true;
    }

    // A memory figure of the process's status ("VmHWM:", "VmRSS:") in MB, or -1.
    inline double StatusMB(const char* asField)
    {
        std::ifstream status("/proc/self/status");
        std::string sLine;
        while (std::getline(status, sLine))
        {
            if (sLine.rfind(asField, 0) == 0)
                return std::strtod(sLine.c_str() + strlen(asField), nullptr) / 1024.0;
        }
        return -1;
    }

    // The process's resident memory high-water mark (VmHWM) in MB, or -1.
    inline double PeakResidentMB()
    {
        return StatusMB("VmHWM:");
    }

    // Lowers the high-water mark to what is resident now, so a later read tells the peak
    // since.
    inline bool ResetPeakResident()
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.flush();
        return static_cast<bool>(clear);
    }
} // namespace demobench
