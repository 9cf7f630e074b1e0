/*
 * Wraps one OpenAL buffer name and remembers which stretch of the audio it holds. Feed takes the
 * PCM data together with its start time, and the getters give that start and the duration back.
 */
#pragma once
// One OpenAL buffer of a sample or a stream.
#include "OAL_LowLevelObject.h"
#include "OAL_Types.h"

class cOAL_Buffer final : public iOAL_LowLevelObject
{
public:
    explicit cOAL_Buffer(iOAL_AudioData* apParent);
    ~cOAL_Buffer();

    bool Feed(void* apPCMData, int alDataSize, double afStartTime);

    bool CreateLowLevelID() override;
    bool DestroyLowLevelID() override;
    void SaveObjectState() override {}
    void RestoreObjectState() override {}
    bool IsValidObject() override;

    double GetStartTime() const { return mfStartTime; }
    double GetDuration() const { return mfDuration; }

private:
    // The audio data this buffer belongs to, handed in once by the constructor.
    iOAL_AudioData* mpParent;
    double mfStartTime = 0;
    double mfDuration = 0;
};
