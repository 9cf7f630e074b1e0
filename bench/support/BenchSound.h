/*
 * Builds a working sound module and resource module for a benchmark, wired to each other, with
 * files in a temporary folder that it owns. A caller constructs it, checks Ready, writes files at
 * the paths File gives, and calls Index to make the folder known to the resources.
 */
#pragma once
// The sound module over the OpenAL back end on OpenAL Soft's null output, with a resource
// folder the benchmark fills with its sound files.
#include <cstdlib>
#include <memory>

#include "TestSupport.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSoundOpenAL.h"
#include "impl/LowLevelSystemSDL.h"
#include "resources/Resources.h"
#include "sound/Sound.h"
#include "system/String.h"
#include "system/System.h"

namespace vyrbench
{
    class cBenchSound
    {
    public:
        explicit cBenchSound(int alChannels)
        {
            // The last argument leaves a driver already chosen in the environment alone, while
            // HOME is always replaced, so a user's own OpenAL Soft settings there are not picked
            // up. Both are set before any sound object exists.
            setenv("ALSOFT_DRIVERS", "null", 0);
            setenv("HOME", mDir.Path().c_str(), 1);
            mpLowLevelSystem.reset(vyr::cLowLevelSystemSDL::Create());
            mpSystem = std::make_unique<vyr::cSystem>(mpLowLevelSystem.get());
            mpLowLevelResources = std::make_unique<vyr::cLowLevelResourcesSDL>(nullptr);
            mpDevice = std::make_unique<vyr::cLowLevelSoundOpenAL>();
            mpSound = std::make_unique<vyr::cSound>(mpDevice.get());
            mpResources = std::make_unique<vyr::cResources>(mpLowLevelResources.get(), nullptr);
            mpResources->Init(nullptr, mpSystem.get(), mpSound.get(), nullptr, nullptr, nullptr);
            mpSound->Init(mpResources.get(), -1, false, alChannels, 10, true, true, 0, 0, 0x80000,
                          2, false);
        }
        ~cBenchSound()
        {
            // Left to reverse member order, the resources would go before the sound module that
            // was initialised with them.
            mpSound.reset();
            mpResources.reset();
            mpDevice.reset();
        }
        std::string File(const std::string& asName) const { return mDir.File(asName); }
        void Index() { mpResources->AddResourceDir(vyr::cString::To16Char(mDir.Path())); }
        bool Ready() const { return mpDevice->IsInitialized(); }

        vyrtest::TempDir mDir;
        std::unique_ptr<vyr::cLowLevelSystemSDL> mpLowLevelSystem;
        std::unique_ptr<vyr::cSystem> mpSystem;
        std::unique_ptr<vyr::cLowLevelResourcesSDL> mpLowLevelResources;
        std::unique_ptr<vyr::cLowLevelSoundOpenAL> mpDevice;
        std::unique_ptr<vyr::cSound> mpSound;
        std::unique_ptr<vyr::cResources> mpResources;
    };
} // namespace vyrbench
