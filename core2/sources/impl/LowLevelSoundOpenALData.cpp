/*
 * Loads a sound as a stream or a whole sample and plays it through channels, each tied to one
 * wrapper source by the handle in mlChannel. cOpenALSoundData::CreateFromFile has to succeed
 * before CreateChannel can return a channel. Many of the channel's setters store the value and
 * pass it to the source at once; a few only store it.
 */
#include "impl/LowLevelSoundOpenALData.h"

#include <algorithm>

#include "OALWrapper/OAL_Funcs.h"
#include "resources/SoundManager.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    cOpenALSoundData::cOpenALSoundData(const tString& asName, bool abStream)
        : iSoundData(asName, abStream)
    {
    }

    cOpenALSoundData::~cOpenALSoundData()
    {
        if (mpStream)
            OAL_Stream_Unload(mpStream);
        if (mpSample)
            OAL_Sample_Unload(mpSample);
    }

    bool cOpenALSoundData::CreateFromFile(const tWString& asFile)
    {
        // On success one of mpStream and mpSample is set, as mbStream decides; CreateChannel,
        // IsStereo and the destructor go by which pointer is set.
        SetFullPath(asFile);
        if (mbStream)
        {
            mpStream = OAL_Stream_Load(asFile);
            if (mpStream == nullptr)
            {
                Error("Couldn't load sound stream '%s'\n", cString::To8Char(asFile).c_str());
                return false;
            }
            OAL_Stream_SetLoop(mpStream, mbLoopStream);
            return true;
        }
        mpSample = OAL_Sample_Load(asFile);
        if (mpSample == nullptr)
        {
            Error("Couldn't load sound data '%s'\n", cString::To8Char(asFile).c_str());
            return false;
        }
        // Each voice decides its own looping.
        OAL_Sample_SetLoop(mpSample, true);
        return true;
    }

    iSoundChannel* cOpenALSoundData::CreateChannel(int alPriority)
    {
        int lHandle = -1;
        if (mpStream)
            lHandle = OAL_Stream_Play(OAL_FREE, mpStream, 1.0f, true);
        else if (mpSample)
            lHandle = OAL_Sample_Play(OAL_FREE, mpSample, 1.0f, true, alPriority);
        else
            return nullptr;
        // No handle means no voice, so callers must be ready for null. The priority counts for
        // samples only; a stream is played without one.
        if (lHandle == -1)
            return nullptr;
        return new cOpenALSoundChannel(this, lHandle, mpSoundManger);
    }

    bool cOpenALSoundData::IsStereo()
    {
        if (mpStream)
            return OAL_Stream_GetChannels(mpStream) == 2;
        if (mpSample)
            return OAL_Sample_GetChannels(mpSample) == 2;
        return false;
    }

    //------------------------------------------------------------------

    cOpenALSoundChannel::cOpenALSoundChannel(iSoundData* apData, int alChannel,
                                             cSoundManager* apSoundManager)
        : iSoundChannel(apData, apSoundManager), mlChannel(alChannel)
    {
        SendAttributes();
        OAL_Source_SetFilterType(mlChannel, static_cast<_eOALFilterType>(0));
    }

    cOpenALSoundChannel::~cOpenALSoundChannel()
    {
        // Stop sets the handle to -1, so a voice already stopped is not stopped again.
        if (mlChannel >= 0)
            OAL_Source_Stop(mlChannel);
        DestroyData();
    }

    void cOpenALSoundChannel::SendAttributes()
    {
        // Each vector goes over as a pointer to its x, which relies on x, y and z lying next to
        // each other as floats.
        OAL_Source_SetAttributes(mlChannel, &mvPosition.x, &mvVelocity.x);
    }

    void cOpenALSoundChannel::Play()
    {
        // CreateChannel has already obtained the voice, so playing means taking the pause off.
        SetPaused(false);
        mbStopUsed = false;
    }

    void cOpenALSoundChannel::Stop()
    {
        OAL_Source_Stop(mlChannel);
        // The handle is given up for good: nothing here assigns a new one, so playing the sound
        // again takes a new channel from CreateChannel.
        mlChannel = -1;
        mbStopUsed = true;
    }

    void cOpenALSoundChannel::SetPaused(bool abX)
    {
        mbPaused = abX;
        OAL_Source_SetPaused(mlChannel, abX);
    }

    void cOpenALSoundChannel::SetSpeed(float afSpeed)
    {
        mfSpeed = afSpeed;
        OAL_Source_SetPitch(mlChannel, afSpeed);
    }

    void cOpenALSoundChannel::SetVolume(float afVolume)
    {
        mfVolume = afVolume;
        OAL_Source_SetVolume(mlChannel, afVolume);
    }

    void cOpenALSoundChannel::SetLooping(bool abLoop)
    {
        mbLooping = abLoop;
        OAL_Source_SetLoop(mlChannel, abLoop);
    }

    void cOpenALSoundChannel::SetPan(float afPan)
    {
        (void)afPan;
    }

    void cOpenALSoundChannel::Set3D(bool ab3D)
    {
        mb3D = ab3D;
    }

    void cOpenALSoundChannel::SetPriority(int alX)
    {
        // Priorities stop at 255: a sum of 300 is sent as 255. There is no lower limit here.
        OAL_Source_SetPriority(mlChannel,
                               std::min(AddSoundPriorities(alX, mlPriorityModifier), 255));
    }

    int cOpenALSoundChannel::GetPriority()
    {
        // Gives what the source holds, modifier and cap included, and not the number last passed
        // to SetPriority.
        return OAL_Source_GetPriority(mlChannel);
    }

    void cOpenALSoundChannel::SetPositionIsRelative(bool abRelative)
    {
        mbPositionRelative = abRelative;
    }

    void cOpenALSoundChannel::SetPosition(const cVector3f& avPos)
    {
        mvPosition = avPos;
        SendAttributes();
    }

    void cOpenALSoundChannel::SetVelocity(const cVector3f& avVel)
    {
        mvVelocity = avVel;
        SendAttributes();
    }

    void cOpenALSoundChannel::SetMinDistance(float afMin)
    {
        // Kept in the channel only; neither distance is passed to the wrapper here.
        mfMinDistance = afMin;
    }

    void cOpenALSoundChannel::SetMaxDistance(float afMax)
    {
        mfMaxDistance = afMax;
    }

    bool cOpenALSoundChannel::IsPlaying()
    {
        return OAL_Source_IsPlaying(mlChannel);
    }

    bool cOpenALSoundChannel::IsBufferUnderrun()
    {
        return OAL_Source_IsBufferUnderrun(mlChannel);
    }

    double cOpenALSoundChannel::GetElapsedTime()
    {
        return OAL_Source_GetElapsedTime(mlChannel);
    }

    double cOpenALSoundChannel::GetTotalTime()
    {
        return OAL_Source_GetTotalTime(mlChannel);
    }

    void cOpenALSoundChannel::SetElapsedTime(double afTime)
    {
        double fTotal = GetTotalTime();
        if (afTime < 0)
            afTime = 0;
        // Keeps the position just inside the sound: with a total of 2.0 seconds, 5.0 becomes
        // 1.9999 and -1 becomes 0, while exactly 2.0 goes through as it is.
        if (afTime > fTotal)
            afTime = fTotal - 0.0001;
        OAL_Source_SetElapsedTime(mlChannel, afTime);
    }

    void cOpenALSoundChannel::SetAffectedByEnv(bool abX)
    {
        mbAffectedByEnv = abX;
        OAL_Source_SetAuxSendSlot(mlChannel, 0, abX ? 0 : -1);
    }

    void cOpenALSoundChannel::SetFiltering(bool abEnabled, int alFlags)
    {
        OAL_Source_SetFiltering(mlChannel, abEnabled, alFlags);
    }

    void cOpenALSoundChannel::SetFilterGain(float afGain)
    {
        OAL_Source_SetFilterGain(mlChannel, afGain);
    }

    void cOpenALSoundChannel::SetFilterGainHF(float afGainHF)
    {
        OAL_Source_SetFilterGainHF(mlChannel, afGainHF);
    }
} // namespace vyr
