#pragma once
// A sound device that plays nothing: sound data never loads, every setting is dropped and Init
// succeeds. Tests that only need a sound module, and tools that load sound entity files, derive
// from it and override what they record.
#include "sound/LowLevelSound.h"

namespace vyrtools
{
    class cNullSound : public vyr::iLowLevelSound
    {
    public:
        void GetSupportedFormats(vyr::tStringList&) override {}
        vyr::iSoundData* LoadSoundData(const vyr::tString&, const vyr::tWString&,
                                       const vyr::tString&, bool, bool) override
        {
            return nullptr;
        }
        void UpdateSound(float) override {}
        void SetListenerAttributes(const vyr::cVector3f&, const vyr::cVector3f&,
                                   const vyr::cVector3f&, const vyr::cVector3f&) override
        {
        }
        void SetListenerPosition(const vyr::cVector3f&) override {}
        void SetListenerAttenuation(bool) override {}
        void SetSetRolloffFactor(float) override {}
        void SetVolume(float) override {}
        bool Init(int, bool, int, int, bool, bool, int, int, int, int, bool) override
        {
            return true;
        }
        void SetEnvVolume(float) override {}
        vyr::iSoundEnvironment* LoadSoundEnvironment(const vyr::tString&) override
        {
            return nullptr;
        }
        void SetSoundEnvironment(vyr::iSoundEnvironment*) override {}
        void FadeSoundEnvironment(vyr::iSoundEnvironment*, vyr::iSoundEnvironment*, float) override
        {
        }
        vyr::iSoundDeviceIdentifier* GetCurrentSoundDevice() override { return nullptr; }
    };
} // namespace vyrtools
