#pragma once
// The modules a sound test works in: a low-level system, the resources over a temp folder
// that the test fills with sound and sound entity files, and the sound module over the
// device the test chooses, initialised as the engine does it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "TestSupport.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "resources/Resources.h"
#include "resources/SoundEntityManager.h"
#include "resources/SoundManager.h"
#include "sound/LowLevelSound.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/String.h"
#include "system/System.h"

namespace soundtest
{
    class SoundModules
    {
    protected:
        // The device is not owned.
        void CreateSoundModules(vyr::iLowLevelSound* apDevice)
        {
            mpLowLevelSystem.reset(vyr::cLowLevelSystemSDL::Create());
            ASSERT_NE(mpLowLevelSystem, nullptr);
            mpSystem = std::make_unique<vyr::cSystem>(mpLowLevelSystem.get());
            mpLowLevelResources = std::make_unique<vyr::cLowLevelResourcesSDL>(nullptr);
            mpSound = std::make_unique<vyr::cSound>(apDevice);
            mpResources = std::make_unique<vyr::cResources>(mpLowLevelResources.get(), nullptr);
            mpResources->Init(nullptr, mpSystem.get(), mpSound.get(), nullptr, nullptr, nullptr);
            mpSound->Init(mpResources.get(), -1, false, 32, 10, true, true, 0, 0, 0x80000, 2,
                          false);
        }

        // Handlers and their channels go before the data they hold users of.
        void DestroySoundModules()
        {
            mpSound.reset();
            mpResources.reset();
            mpLowLevelResources.reset();
            mpSystem.reset();
            mpLowLevelSystem.reset();
        }

        // Writes the file into the temp folder; Index() makes the resources find it.
        std::string AddFile(const std::string& asName, const std::string& asData)
        {
            std::string sPath = mDir.File(asName);
            EXPECT_TRUE(vyrtest::WriteFile(sPath, asData));
            return sPath;
        }
        void Index() { mpResources->AddResourceDir(vyr::cString::To16Char(mDir.Path())); }

        vyr::cSoundHandler* Handler() { return mpSound->GetSoundHandler(); }
        vyr::cMusicHandler* Music() { return mpSound->GetMusicHandler(); }
        vyr::cSoundManager* SoundManager() { return mpResources->GetSoundManager(); }
        vyr::cSoundEntityManager* EntityManager() { return mpResources->GetSoundEntityManager(); }

        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        std::unique_ptr<vyr::cLowLevelSystemSDL> mpLowLevelSystem;
        std::unique_ptr<vyr::cSystem> mpSystem;
        std::unique_ptr<vyr::cLowLevelResourcesSDL> mpLowLevelResources;
        std::unique_ptr<vyr::cResources> mpResources;
        std::unique_ptr<vyr::cSound> mpSound;
    };
} // namespace soundtest
