#pragma once
// The modules a sound test works in: a cTestEngine with the SDL low-level system, the
// resources over a temp folder that the test fills with sound and sound entity files, and the
// sound module over the device the test chooses, initialised as the engine does it.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "resources/SoundEntityManager.h"
#include "resources/SoundManager.h"
#include "sound/LowLevelSound.h"
#include "sound/MusicHandler.h"
#include "sound/SoundHandler.h"
#include "system/String.h"

namespace vyrtest
{
    class SoundModules : public cTestEngine
    {
    protected:
        // The device is not owned.
        void CreateSoundModules(vyr::iLowLevelSound* apDevice)
        {
            cTestEngineSetup setup;
            setup.mSound = eTestSound::Device;
            setup.mpSoundDevice = apDevice;
            ASSERT_TRUE(Start(setup)) << Failure();
        }

        // Handlers and their channels go before the data they hold users of.
        void DestroySoundModules() { Stop(); }

        // Writes the file into the temp folder; Index() makes the resources find it.
        std::string AddFile(const std::string& asName, const std::string& asData)
        {
            std::string sPath = mDir.File(asName);
            EXPECT_TRUE(WriteFile(sPath, asData));
            return sPath;
        }
        void Index() { mpResources->AddResourceDir(vyr::cString::To16Char(mDir.Path())); }

        vyr::cSoundHandler* Handler() { return mpSound->GetSoundHandler(); }
        vyr::cMusicHandler* Music() { return mpSound->GetMusicHandler(); }
        vyr::cSoundManager* SoundManager() { return mpResources->GetSoundManager(); }
        vyr::cSoundEntityManager* EntityManager() { return mpResources->GetSoundEntityManager(); }

        LogCapture mLog;
        TempDir mDir;
    };
} // namespace vyrtest
