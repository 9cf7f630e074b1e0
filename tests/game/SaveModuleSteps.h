#pragma once
// Steps for the module and rope save tests: each runs in the main loop until it returns true,
// so a quick save or load happens in the frame its key goes down and the next step sees it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SaveRoom.h"
#include "TheoraFixture.h"

namespace vyrtest
{
    typedef std::vector<std::function<bool()>> tSaveSteps;

    inline bool RunSaveSteps(cSaveRoom& aGame, const tSaveSteps& avSteps, int alMax = 1500)
    {
        size_t lStep = 0;
        aGame.mGame.Run(alMax,
                        [&](int)
                        {
                            while (lStep < avSteps.size() && avSteps[lStep]())
                                ++lStep;
                            return lStep < avSteps.size();
                        });
        return lStep == avSteps.size();
    }

    inline std::function<bool()> WaitFrames(int alFrames)
    {
        auto pLeft = std::make_shared<int>(alFrames);
        return [pLeft]() { return (*pLeft)-- <= 0; };
    }

    inline std::function<bool()> Do(std::function<void()> aAction)
    {
        return [aAction]()
        {
            aAction();
            return true;
        };
    }

    // Down and up again; the steps after it run in the frame after the key went up.
    inline void PressKey(tSaveSteps& avSteps, vyr::eKey aKey)
    {
        avSteps.push_back(Do([aKey]() { cSaveRoom::Key(aKey, true); }));
        avSteps.push_back(WaitFrames(1));
        avSteps.push_back(Do([aKey]() { cSaveRoom::Key(aKey, false); }));
    }

    // Waits until the log shows the quick load has run.
    inline std::function<bool()> UntilLoaded(cSaveRoom& aGame)
    {
        return [&aGame]()
        { return aGame.mGame.LogText().find("LOADING SAVE GAME!") != std::string::npos; };
    }
    // Two streamed songs in a resource folder of their own; call before Boot. They play in real
    // time while a busy machine may take seconds a frame, so they outlast any wait of the tests.
    inline bool AddSongs(cGameHarness& aGame)
    {
        const std::string sCfg = aGame.File("config/resources.cfg");
        std::string sText = ReadFile(sCfg);
        const size_t lEnd = sText.find("</Resources>");
        if (lEnd == std::string::npos)
            return false;
        sText.insert(lEnd, "  <Directory Path=\"/testsongs\" AddSubDirs=\"false\" />\n");
        aGame.Write("testsongs/.keep", "");
        return WriteFile(sCfg, sText) &&
               WriteVorbisOgg(aGame.File("testsongs/save_song_a.ogg"), 90) &&
               WriteVorbisOgg(aGame.File("testsongs/save_song_b.ogg"), 90);
    }
} // namespace vyrtest
