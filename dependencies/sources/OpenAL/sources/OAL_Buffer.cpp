/*
 * Wraps one OpenAL buffer for a sample or stream. The constructor generates the AL name, Feed
 * uploads PCM data in the parent's format and records when it starts and how long it lasts, and
 * the destructor deletes the name. The parent must know its format, channels and frequency before
 * Feed is called, and a context must be current throughout.
 */
#include "OALWrapper/OAL_Buffer.h"

#include <AL/al.h>

#include "OALWrapper/OAL_AudioData.h"
#include "OALWrapper/OAL_Helper.h"

cOAL_Buffer::cOAL_Buffer(iOAL_AudioData* apParent) : mpParent(apParent)
{
    mbStatus = CreateLowLevelID();
}

cOAL_Buffer::~cOAL_Buffer()
{
    DestroyLowLevelID();
}

bool cOAL_Buffer::Feed(void* apPCMData, int alDataSize, double afStartTime)
{
    ClearALErrors();
    alBufferData(mlObjectId, mpParent->GetFormat(), apPCMData, alDataSize,
                 mpParent->GetFrequency());
    bool bFailed = OAL_ALFailed("alBufferData(mlObjectId, mpParent->GetFormat(), apPCMData, "
                                "alDataSize, mpParent->GetFrequency())",
                                "cOAL_Buffer::Feed");
    // The start time is stored even when the upload failed; the duration and the parent's count
    // change only on success.
    mfStartTime = afStartTime;
    if (bFailed)
        return false;
    mpParent->IncBuffersUsed();
    // Single precision, left to right, as the time keeping always did.
    float fDuration = static_cast<float>(alDataSize) / static_cast<float>(mpParent->GetChannels()) /
                      static_cast<float>(mpParent->GetBytesPerSample()) /
                      static_cast<float>(mpParent->GetFrequency());
    // For example, 176400 bytes of 16-bit stereo at 44100 Hz give 176400 / 2 / 2 / 44100 = 1
    // second.
    mfDuration = fDuration;
    return true;
}

bool cOAL_Buffer::CreateLowLevelID()
{
    ClearALErrors();
    alGenBuffers(1, &mlObjectId);
    if (OAL_ALFailed("alGenBuffers( 1, &mlObjectId);", "cOAL_Buffer::CreateLowLevelID"))
        return false;
    return IsValidObject();
}

bool cOAL_Buffer::DestroyLowLevelID()
{
    if (!IsValidObject())
        return true;
    ClearALErrors();
    // OpenAL refuses to delete a buffer still attached to a source, so voices must let go of it
    // first.
    alDeleteBuffers(1, &mlObjectId);
    return !OAL_ALFailed("alDeleteBuffers( 1, &mlObjectId )", "cOAL_Buffer::DestroyLowLevelID");
}

bool cOAL_Buffer::IsValidObject()
{
    return alIsBuffer(mlObjectId) == AL_TRUE;
}
