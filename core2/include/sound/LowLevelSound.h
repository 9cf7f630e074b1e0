#pragma once
// The abstract sound device the sound module plays through. The slot order is fixed.
#include <list>
#include <vector>

#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iSoundData;
    class iSoundEnvironment;
    class iSoundDeviceIdentifier;

    typedef std::vector<iSoundDeviceIdentifier*> tSoundDeviceVec;
    typedef std::list<iSoundEnvironment*> tSoundEnvironmentList;

    class iLowLevelSound
    {
    public:
        iLowLevelSound();
        // Deletes the device list and every loaded environment.
        virtual ~iLowLevelSound();

        iLowLevelSound(const iLowLevelSound&) = delete;
        iLowLevelSound& operator=(const iLowLevelSound&) = delete;

        // Appends the file extensions the device can load.
        virtual void GetSupportedFormats(tStringList& alstFormats) = 0;
        // Null when the file cannot be loaded (logged).
        virtual iSoundData* LoadSoundData(const tString& asName, const tWString& asFilePath,
                                          const tString& asType, bool abStream,
                                          bool abLoopStream) = 0;
        virtual void UpdateSound(float afTimeStep) = 0;

        virtual void SetListenerAttributes(const cVector3f& avPos, const cVector3f& avVel,
                                           const cVector3f& avForward, const cVector3f& avUp) = 0;
        virtual void SetListenerPosition(const cVector3f& avPos) = 0;
        virtual void SetListenerAttenuation(bool abEnabled) = 0;
        virtual void SetSetRolloffFactor(float afFactor) = 0;
        virtual void SetVolume(float afVolume) = 0;

        // Opens the output device. False when no device could be opened; the engine then runs
        // without sound.
        virtual bool Init(int alSoundDeviceID, bool abUseEnvironment, int alMaxChannels,
                          int alStreamUpdateFreq, bool abUseThreading, bool abUseVoiceManagement,
                          int alMaxMonoSourceHint, int alMaxStereoSourceHint,
                          int alStreamingBufferSize, int alStreamingBufferCount,
                          bool abEnableLowLevelLog) = 0;

        virtual void SetEnvVolume(float afEnvVolume) = 0;
        virtual iSoundEnvironment* LoadSoundEnvironment(const tString& asFilePath) = 0;
        virtual void SetSoundEnvironment(iSoundEnvironment* apSoundEnv) = 0;
        virtual void FadeSoundEnvironment(iSoundEnvironment* apSourceSoundEnv,
                                          iSoundEnvironment* apDestSoundEnv, float afT) = 0;

        virtual iSoundDeviceIdentifier* GetCurrentSoundDevice() = 0;
        // True when Init opened no device: sounds are then not played at all, quietly, since
        // Init already said why.
        virtual bool IsSilent() const { return false; }

        float GetVolume() const { return mfVolume; }
        const cVector3f& GetListenerPosition() const { return mvListenerPosition; }
        const cVector3f& GetListenerVelocity() const { return mvListenerVelocity; }
        const cVector3f& GetListenerForward() const { return mvListenerForward; }
        const cVector3f& GetListenerUp() const { return mvListenerUp; }
        const cVector3f& GetListenerRight() const { return mvListenerRight; }
        // Maps a listener-relative position (x right, y up, z ahead) into the world.
        const cMatrixf& GetListenerMatrix() const { return m_mtxListener; }

        // The first loaded environment of that (lower-cased) file name, or null.
        iSoundEnvironment* GetSoundEnvironmentFromFileName(const tString& asName);

        // Every output device, listed on first use.
        static tSoundDeviceVec& GetAvailableSoundDevices();
        // The devices whose name holds the name filter, rebuilt when the filter changed.
        static tSoundDeviceVec& GetFilteredSoundDevices();
        // Fills the list from the back end's output devices (deleting what was in it).
        static void PopulateAvailableSoundDevices(tSoundDeviceVec& avDevices);
        // Forgets both device lists; the next use lists the devices again.
        static void ClearSoundDeviceLists();

        static tString msSoundDeviceNameFilter;
        static bool mbSoundDeviceNameFilterChanged;

    protected:
        float mfVolume;
        bool mbListenerAttenuation;
        bool mbSoundEnvironmentsActive;
        tSoundEnvironmentList mlstSoundEnv;

        cVector3f mvListenerUp;
        cVector3f mvListenerForward;
        cVector3f mvListenerRight;
        cVector3f mvListenerPosition;
        cVector3f mvListenerVelocity;
        cMatrixf m_mtxListener;

        static tSoundDeviceVec mvSoundDevices;
        static tSoundDeviceVec mvFilteredSoundDevices;
    };
} // namespace vyr
