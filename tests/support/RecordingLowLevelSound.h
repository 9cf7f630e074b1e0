#pragma once
// A sound device that plays nothing and records where the listener was put.
#include <vector>

#include "sound/LowLevelSound.h"

namespace vyrtest
{
    class RecordingLowLevelSound : public vyr::iLowLevelSound
    {
    public:
        struct Listener
        {
            vyr::cVector3f mvPos, mvVel, mvForward, mvUp;
        };

        void GetSupportedFormats(vyr::tStringList&) override {}
        vyr::iSoundData* LoadSoundData(const vyr::tString&, const vyr::tWString&,
                                       const vyr::tString&, bool, bool) override
        {
            return nullptr;
        }
        void UpdateSound(float) override {}
        void SetListenerAttributes(const vyr::cVector3f& avPos, const vyr::cVector3f& avVel,
                                   const vyr::cVector3f& avForward,
                                   const vyr::cVector3f& avUp) override
        {
            mvListener.push_back({avPos, avVel, avForward, avUp});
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

        std::vector<Listener> mvListener;
    };
} // namespace vyrtest
