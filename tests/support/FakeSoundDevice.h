/*
 * Imitates a sound back end by keeping counts and flags in place of playing. The device loads
 * data, the data makes channels, and each channel reports to the device when it is made, started
 * and destroyed, so the device's counters and channel list show what is alive. Data and channels
 * hold a plain pointer to the device and use it in their destructors, so the device must outlive
 * them both.
 */
#pragma once
// A sound device that plays nothing: channels remember what they were told, and tests end,
// steal or time them by hand. Data "loads" from any file that exists.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "sound/LowLevelSound.h"
#include "sound/SoundChannel.h"
#include "sound/SoundData.h"
#include "system/String.h"

namespace vyrtest
{
    class cFakeLowLevelSound;

    // Its setters store or drop their values, and the state changes only through calls: time never
    // advances and a sound never ends by itself.
    class cFakeChannel : public vyr::iSoundChannel
    {
    public:
        cFakeChannel(vyr::iSoundData* apData, vyr::cSoundManager* apManager,
                     cFakeLowLevelSound* apDevice, int alPriority);
        ~cFakeChannel() override;

        void Play() override;
        void Stop() override
        {
            // Nothing clears mbStopped again, so a stopped channel never reports playing, even
            // after another Play. mbStopUsed, by contrast, is reset by Play.
            mbStopped = true;
            mbStopUsed = true;
        }
        void SetPaused(bool abX) override { mbPaused = abX; }
        void SetSpeed(float afSpeed) override { mfSpeed = afSpeed; }
        void SetVolume(float afVolume) override
        {
            mfVolume = afVolume;
            ++mlVolumeSets;
        }
        void SetLooping(bool abLoop) override { mbLooping = abLoop; }
        void SetPan(float) override {}
        void Set3D(bool ab3D) override { mb3D = ab3D; }
        void SetPriority(int alX) override
        {
            // The modifier is added first and the cap applied to the result, so a combined 300 is
            // stored as 255. The priority given to the constructor is stored without either step.
            mlPriority = std::min(vyr::AddSoundPriorities(alX, mlPriorityModifier), 255);
        }
        int GetPriority() override { return mlPriority; }
        void SetPositionIsRelative(bool abRelative) override { mbPositionRelative = abRelative; }
        void SetPosition(const vyr::cVector3f& avPos) override { mvPosition = avPos; }
        void SetVelocity(const vyr::cVector3f& avVel) override { mvVelocity = avVel; }
        void SetMinDistance(float afMin) override { mfMinDistance = afMin; }
        void SetMaxDistance(float afMax) override { mfMaxDistance = afMax; }
        // A voice plays once started until it is stopped, ends or is taken.
        bool IsPlaying() override { return mbStarted && !mbPaused && !mbStopped && !mbEnded; }
        bool IsBufferUnderrun() override { return false; }
        double GetElapsedTime() override { return mfElapsed; }
        double GetTotalTime() override { return mfTotal; }
        void SetElapsedTime(double afTime) override
        {
            mfElapsed = afTime;
            // Keeps each seek in call order, so a test can tell repeated seeks from a single one,
            // which mfElapsed alone would not show.
            mvSeeks.push_back(afTime);
        }
        void SetFiltering(bool, int) override {}
        void SetFilterGain(float) override {}
        void SetFilterGainHF(float) override {}

        // The sound ran to its end, or the voice manager took the voice.
        void End() { mbEnded = true; }

        cFakeLowLevelSound* mpDevice;
        // Stays at the priority the channel was made with, while mlPriority follows later
        // SetPriority calls.
        int mlCreatePriority;
        int mlPriority = 0;
        int mlVolumeSets = 0;
        bool mbStarted = false;
        bool mbStopped = false;
        bool mbEnded = false;
        double mfElapsed = 0;
        double mfTotal = 10;
        std::vector<double> mvSeeks;
    };

    class cFakeData : public vyr::iSoundData
    {
    public:
        cFakeData(const vyr::tString& asName, bool abStream, cFakeLowLevelSound* apDevice);
        ~cFakeData() override;
        bool CreateFromFile(const vyr::tWString& asFile) override
        {
            // The path is set before the check, so it is recorded even when the file is missing.
            // The content is never read, so an empty file loads as well.
            SetFullPath(asFile);
            return std::filesystem::exists(vyr::cString::To8Char(asFile));
        }
        vyr::iSoundChannel* CreateChannel(int alPriority) override;
        bool IsStereo() override { return false; }

        cFakeLowLevelSound* mpDevice;
    };

    class cFakeLowLevelSound : public vyr::iLowLevelSound
    {
    public:
        void GetSupportedFormats(vyr::tStringList& alstFormats) override
        {
            alstFormats.push_back("WAV");
            alstFormats.push_back("OGG");
        }
        vyr::iSoundData* LoadSoundData(const vyr::tString& asName, const vyr::tWString& asFilePath,
                                       const vyr::tString&, bool abStream, bool abLoop) override
        {
            // Counts attempts, so a load that fails on a missing file is included.
            ++mlLoads;
            cFakeData* pData = new cFakeData(asName, abStream, this);
            pData->SetLoopStream(abLoop);
            if (!pData->CreateFromFile(asFilePath))
            {
                // Deleting the data also takes back its count in mlLiveData, so a failed load
                // leaves that number as it was.
                delete pData;
                return nullptr;
            }
            return pData;
        }
        void UpdateSound(float) override {}
        void SetListenerAttributes(const vyr::cVector3f& avPos, const vyr::cVector3f& avVel,
                                   const vyr::cVector3f& avForward,
                                   const vyr::cVector3f& avUp) override
        {
            // The position goes last through SetListenerPosition, which also rebuilds the listener
            // matrix, so both ways of moving the listener agree.
            mvListenerVelocity = avVel;
            mvListenerForward = avForward;
            mvListenerUp = avUp;
            SetListenerPosition(avPos);
        }
        // The fake listener never turns: its matrix only moves.
        void SetListenerPosition(const vyr::cVector3f& avPos) override
        {
            mvListenerPosition = avPos;
            m_mtxListener = vyr::cMatrixf::Identity;
            m_mtxListener.SetTranslation(avPos);
        }
        void SetListenerAttenuation(bool abX) override { mbListenerAttenuation = abX; }
        void SetSetRolloffFactor(float) override {}
        void SetVolume(float afVolume) override { mfVolume = afVolume; }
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

        // Channels alive, newest last.
        std::vector<cFakeChannel*> mvChannels;
        // Falls by one for each channel made and rises by one for each destroyed. A test may lower
        // it: at 1, the first channel is granted and a second is refused until the first is
        // deleted. Stopping or ending a channel does not give its voice back.
        int mlFreeVoices = 1000;
        // Every voice is taken, whatever is freed.
        bool mbNoFreeVoice = false;
        int mlLoads = 0;
        // Voices that were started while they still had a sound.
        int mlStarts = 0;
        // Data objects made and not yet destroyed; back at zero when all of them have been freed.
        int mlLiveData = 0;
    };

    // Defined down here, like the other members that reach into the device, because they need its
    // complete type.
    inline cFakeChannel::cFakeChannel(vyr::iSoundData* apData, vyr::cSoundManager* apManager,
                                      cFakeLowLevelSound* apDevice, int alPriority)
        : iSoundChannel(apData, apManager), mpDevice(apDevice), mlCreatePriority(alPriority),
          mlPriority(alPriority)
    {
        --mpDevice->mlFreeVoices;
        mpDevice->mvChannels.push_back(this);
    }

    inline void cFakeChannel::Play()
    {
        // Play also resumes a paused channel. A channel that was stopped is still marked as
        // started but is left out of mlStarts; playing a live one twice counts twice.
        SetPaused(false);
        mbStopUsed = false;
        if (!mbStopped)
            ++mpDevice->mlStarts;
        mbStarted = true;
    }

    inline cFakeChannel::~cFakeChannel()
    {
        ++mpDevice->mlFreeVoices;
        auto& v = mpDevice->mvChannels;
        // Removes only this channel and keeps the others in order, so the newest stays last.
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        DestroyData();
    }

    inline cFakeData::cFakeData(const vyr::tString& asName, bool abStream,
                                cFakeLowLevelSound* apDevice)
        : iSoundData(asName, abStream), mpDevice(apDevice)
    {
        ++mpDevice->mlLiveData;
    }

    inline cFakeData::~cFakeData()
    {
        --mpDevice->mlLiveData;
    }

    inline vyr::iSoundChannel* cFakeData::CreateChannel(int alPriority)
    {
        // Either condition refuses the voice, and the caller gets null. The flag wins over the
        // count, so deleting channels doesn't lift it.
        if (mpDevice->mlFreeVoices <= 0 || mpDevice->mbNoFreeVoice)
            return nullptr;
        return new cFakeChannel(this, mpSoundManger, mpDevice, alPriority);
    }
} // namespace vyrtest
