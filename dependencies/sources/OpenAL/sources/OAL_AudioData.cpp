/*
 * Base of samples and streams: it owns the buffers that hold their sound and keeps the format
 * facts and usage count that those buffers read and update when fed.
 */
#include "OALWrapper/OAL_AudioData.h"

#include <AL/al.h>

#include "OALWrapper/OAL_Buffer.h"

iOAL_AudioData::iOAL_AudioData(eOAL_AudioDataType aType, int alBufferCount) : mType(aType)
{
    // A negative count would become a huge unsigned size, so it reserves 0, and the loop below
    // then creates nothing.
    mvBuffers.reserve(alBufferCount > 0 ? alBufferCount : 0);
    for (int i = 0; i < alBufferCount; ++i)
        mvBuffers.push_back(new cOAL_Buffer(this));
    iOAL_AudioData::Reset();
}

iOAL_AudioData::~iOAL_AudioData()
{
    for (cOAL_Buffer* pBuffer : mvBuffers)
        delete pBuffer;
}

void iOAL_AudioData::Reset()
{
    // The buffers themselves and mFormat are left alone; only counters, flags and timing facts
    // start over.
    mlBuffersUsed = 0;
    mlSamples = 0;
    mbLoop = false;
    mbEOF = false;
    mbValid = true;
    mfTotalTime = 0;
    mlFrequency = 0;
    mlChannels = 0;
}

int iOAL_AudioData::GetBytesPerSample() const
{
    return (mFormat == AL_FORMAT_MONO16 || mFormat == AL_FORMAT_STEREO16) ? 2 : 1;
}

cOAL_Buffer* iOAL_AudioData::GetBufferByID(uint32_t alId)
{
    for (cOAL_Buffer* pBuffer : mvBuffers)
        if (pBuffer->GetObjectID() == alId)
            return pBuffer;
    return nullptr;
}

void iOAL_AudioData::IncBuffersUsed()
{
    // A stream feeds the same buffers again and again, so the count stops at the number that
    // exist.
    if (mlBuffersUsed < GetNumBuffers())
        ++mlBuffersUsed;
}
