#pragma once
// The whole game for a game benchmark: started in a copy of the generated content in the
// benchmark's folder, with HOME there too, and put in one map; ended again between runs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "GameMain.h"
#include "core/KazBase.h"
#include "map/MapHandler.h"
#include "resources/ConfigFile.h"
#include "BenchFolder.h"
#include "system/String.h"

namespace vyrbench
{
    inline void EndGame()
    {
        if (gpBase == nullptr)
            return;
        gpBase->Exit();
        delete gpBase;
        gpBase = nullptr;
        LogToBenchFolder();
    }

    // The game started at that map, folder and start node; with a width and height the screen
    // is made that size (and the first screen is not started). False, with the reason as the
    // benchmark's error, when the game or the map does not start.
    inline bool StartGameAt(benchmark::State& aState, const char* asMap, const char* asFolder,
                            const char* asStartPos, int alWidth = 0, int alHeight = 0)
    {
        const std::string sDir = BenchFolder().File("game");
        static bool bFolderMade = false;
        if (!bFolderMade)
        {
            bFolderMade = true;
            std::filesystem::create_directories(sDir + "/home");
            if (!vyrtest::LinkGameContent(VYR_CONTENT_DIR, sDir))
                abort();
        }
        if (chdir(sDir.c_str()) != 0)
            abort();
        setenv("HOME", (sDir + "/home").c_str(), 1);

        gpBase = new cKazBase();
        bool bOk = true;
        if (alWidth > 0)
        {
            bOk = gpBase->ParseCommandLine("") && gpBase->InitApp() && gpBase->InitMainConfig();
            if (bOk)
            {
                gpBase->mpSettings->mpMainConfig->SetInt("Screen", "Width", alWidth);
                gpBase->mpSettings->mpMainConfig->SetInt("Screen", "Height", alHeight);
                bOk = gpBase->InitEngine() && gpBase->CheckFeatureSupport();
                if (bOk)
                    KazInitGame(gpBase);
            }
        }
        else
            bOk = KazStartUp(gpBase, "");
        if (!bOk)
        {
            aState.SkipWithError(vyr::cString::To8Char(gpBase->msErrorMessage).c_str());
            EndGame();
            return false;
        }
        LogToBenchFolder();
        gpBase->StartGame(asMap, asFolder, asStartPos);
        if (gpBase->mpMapHandler->GetCurrentMap() == nullptr)
        {
            aState.SkipWithError((std::string("the map ") + asMap + " did not load").c_str());
            EndGame();
            return false;
        }
        return true;
    }
} // namespace vyrbench
