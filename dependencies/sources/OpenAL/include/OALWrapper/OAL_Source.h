/*
 * Interface of a voice, which ties one OpenAL source to the sample or stream bound to it and to
 * the gain, pitch, position, sends and filters kept beside it. A play call locks the voice, binds
 * data, sets priority, gain and pause state, then starts it. BindData hands out the handle by
 * which callers later find the voice, and Stop(true) gives the voice back. The LowLevel methods
 * and the buffer queue calls sit beneath that layer. Other threads may use the same voice, so
 * compound changes belong between Lock and Unlock.
 */
#pragma once
// A voice: one OpenAL source and the state the wrapper keeps beside it.
#include <SDL/SDL_mutex.h>

#include "OAL_LowLevelObject.h"
#include "OAL_Types.h"

class cOAL_Source final : public iOAL_LowLevelObject
{
public:
    cOAL_Source(cOAL_SourceManager* apManager, int alId, int alSends);
    ~cOAL_Source();

    void Lock();
    void Unlock();

    // The result is the handle of this binding, or -1 on failure; the play functions answer -1
    // with Stop(true).
    int BindData(cOAL_Sample* apSample);
    int BindData(cOAL_Stream* apStream);

    void Play();
    void Pause(bool abPause);
    void Stop(bool abRemove);
    void Update();

    void SetGain(float afGain);
    void SetPitch(float afPitch);
    void SetPosition(const float* apPos);
    void SetVelocity(const float* apVel);
    void SetLoop(bool abLoop);
    void SetPriority(unsigned int alPriority);
    void SetElapsedTime(double afTime);
    double GetElapsedTime();
    double GetTotalTime();
    int GetSourceStatus();
    int GetSourceType();

    void Queue(cOAL_Buffer* apBuffer);
    cOAL_Buffer* Unqueue();
    int GetQueuedBuffers();
    int GetProcessedBuffers();
    void LowLevelPlay();
    void LowLevelPause();
    void LowLevelStop();
    void LowLevelRewind();
    void LowLevelSetMuted(bool abMuted);
    bool LowLevelSet(eOAL_SourceParam aParam);

    void SetDirectFilter(cOAL_Filter* apFilter);
    void SetAuxSend(int alSendId, cOAL_EffectSlot* apSlot, cOAL_Filter* apFilter);
    void SetAuxSendSlot(int alSendId, cOAL_EffectSlot* apSlot);
    void SetAuxSendFilter(int alSendId, cOAL_Filter* apFilter);
    void SetFilterEnabled(bool abEnabled, int alFlags);
    void UpdateFiltering();
    void UpdateFiltering(unsigned int alFlags);
    void SetFilterGain(float afGain);
    void SetFilterGainHF(float afGain);
    void SetFilterGainLF(float afGain);
    void SetFilterType(_eOALFilterType aType);

    void IncRefCount();
    // The manager unpacks the id from the low 12 bits and the count from the 19 bits above, so id
    // 5 with count 3 is 3 * 4096 + 5 = 12293.
    static int GetPackedHandle(int alRefCount, int alId);

    bool CreateLowLevelID() override;
    bool DestroyLowLevelID() override;
    void SaveObjectState() override {}
    void RestoreObjectState() override {}
    bool IsValidObject() override;

    int GetId() const { return mlId; }
    unsigned int GetPriority() const { return mlPriority; }
    int GetRefCount() const { return mlRefCount; }
    // Tests move the handle generation to its wrap without a half million binds.
    void SetRefCount(int alX) { mlRefCount = alX; }
    float GetGain() const { return mfGain; }
    float GetPitch() const { return mfPitch; }
    bool GetLoop() const { return mbLoop; }
    bool IsPlayingFlag() const { return mbPlaying; }
    bool IsPausedFlag() const { return mbPaused; }
    iOAL_AudioData* GetAudioData() const { return mpAudioData; }
    int GetNumSends() const { return static_cast<int>(mvSends.size()); }
    // No bounds check: alIdx must lie in 0 to GetNumSends() - 1.
    cOAL_SourceSend* GetSend(int alIdx) const { return mvSends[alIdx]; }
    cOAL_Filter* GetDirectFilter() const { return mpDirectFilter; }

private:
    bool EFXActive() const;
    // Gives back the voices a bound sound took and lets go of its data.
    void ReleaseData(bool abRemove);
    void SendAux(int alSendId);

    int mlId;
    // 255 is also the highest priority a sample can be given; a stream's 256 lies just above it.
    unsigned int mlPriority = 255;
    int mlRefCount = 0;
    // SDL mutexes are recursive, so a thread that already holds the voice may lock it again, once
    // per matching unlock.
    SDL_mutex* mpMutex = nullptr;
    cOAL_SourceManager* mpManager;
    iOAL_AudioData* mpAudioData = nullptr;
    bool mbLoop = false;
    bool mbPlaying = false;
    bool mbPaused = false;
    bool mbNeedsReset = true;
    float mfGain = 1;
    float mfPitch = 1;
    float mvPos[3] = {0, 0, 0};
    float mvVel[3] = {0, 0, 0};
    std::vector<cOAL_SourceSend*> mvSends;
    cOAL_Filter* mpFilter = nullptr;
    cOAL_Filter* mpDirectFilter = nullptr;
};
