#pragma once
// The objects the OpenAL sound device hands out: device list entries, sound data over a
// wrapper sample or stream, and channels over wrapper voices.
#include "sound/SoundChannel.h"
#include "sound/SoundData.h"
#include "sound/SoundDeviceIdentifier.h"

class cOAL_Sample;
class cOAL_Stream;

namespace vyr
{
    class cSoundDeviceIdentifierOpenAL : public iSoundDeviceIdentifier
    {
    public:
        cSoundDeviceIdentifierOpenAL(int alID, const tString& asName, bool abDefault)
            : mlID(alID), msName(asName), mbDefault(abDefault)
        {
        }
        int GetID() override { return mlID; }
        tString GetName() override { return msName; }
        bool IsDefault() override { return mbDefault; }

    private:
        int mlID;
        tString msName;
        bool mbDefault;
    };

    class cOpenALSoundData : public iSoundData
    {
    public:
        cOpenALSoundData(const tString& asName, bool abStream);
        // Unloads the sample or stream.
        ~cOpenALSoundData() override;

        bool CreateFromFile(const tWString& asFile) override;
        iSoundChannel* CreateChannel(int alPriority) override;
        bool IsStereo() override;

        cOAL_Sample* GetSample() const { return mpSample; }
        cOAL_Stream* GetStream() const { return mpStream; }

    private:
        cOAL_Sample* mpSample = nullptr;
        cOAL_Stream* mpStream = nullptr;
    };

    class cOpenALSoundChannel : public iSoundChannel
    {
    public:
        cOpenALSoundChannel(iSoundData* apData, int alChannel, cSoundManager* apSoundManager);
        // Stops the voice and gives the data's user back.
        ~cOpenALSoundChannel() override;

        void Play() override;
        void Stop() override;
        void SetPaused(bool abX) override;
        void SetSpeed(float afSpeed) override;
        void SetVolume(float afVolume) override;
        void SetLooping(bool abLoop) override;
        void SetPan(float afPan) override;
        void Set3D(bool ab3D) override;
        void SetPriority(int alX) override;
        int GetPriority() override;
        void SetPositionIsRelative(bool abRelative) override;
        void SetPosition(const cVector3f& avPos) override;
        void SetVelocity(const cVector3f& avVel) override;
        void SetMinDistance(float afMin) override;
        void SetMaxDistance(float afMax) override;
        bool IsPlaying() override;
        bool IsBufferUnderrun() override;
        double GetElapsedTime() override;
        double GetTotalTime() override;
        // Kept within the sound: from 0 to just before its end.
        void SetElapsedTime(double afTime) override;
        void SetAffectedByEnv(bool abX) override;
        void SetFiltering(bool abEnabled, int alFlags) override;
        void SetFilterGain(float afGain) override;
        void SetFilterGainHF(float afGainHF) override;

        // The wrapper's voice handle; -1 once stopped.
        int GetChannelHandle() const { return mlChannel; }

    private:
        void SendAttributes();

        int mlChannel;
    };
} // namespace vyr
