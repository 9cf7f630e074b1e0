#include "OALWrapper/OAL_Stream.h"

#include "OALWrapper/OAL_Buffer.h"
#include "OALWrapper/OAL_Source.h"
#include "OALWrapper/OAL_ScopedLock.h"

int cOAL_Stream::mlBufferSize = 4096;
int cOAL_Stream::mlBufferCount = 4;

cOAL_Stream::cOAL_Stream()
    : iOAL_AudioData(eOAL_AudioDataType_Stream, mlBufferCount), mlStreamBufferSize(mlBufferSize)
{
    mpPCMBuffer = new char[mlStreamBufferSize];
    mpBufferIDs = new uint32_t[mvBuffers.size() ? mvBuffers.size() : 1];
    for (size_t i = 0; i < mvBuffers.size(); ++i)
        mpBufferIDs[i] = mvBuffers[i]->GetObjectID();
}

cOAL_Stream::~cOAL_Stream()
{
    // The caller keeps the updater off this stream (stream-list lock); the voice lock keeps
    // the main thread's own calls in order.
    if (cOAL_Source* pSource = mpSource)
    {
        cOAL_ScopedLock lock(pSource);
        pSource->Stop(true);
    }
    delete[] mpPCMBuffer;
    delete[] mpBufferIDs;
}

void cOAL_Stream::AddBoundSource(cOAL_Source* apSource)
{
    if (apSource)
        mpSource = apSource;
}

void cOAL_Stream::RemoveBoundSource(cOAL_Source* apSource)
{
    if (apSource && apSource == mpSource)
        mpSource = nullptr;
}

bool cOAL_Stream::HasBufferUnderrun()
{
    if (mpSource == nullptr)
        return false;
    return !mbEOF || mpSource->GetQueuedBuffers() > 0;
}

void cOAL_Stream::Update()
{
    if (mpSource == nullptr)
        return;

    if (mbNeedsRebuffering)
    {
        bool bWasPlaying = mpSource->IsPlayingFlag();
        bool bWasPaused = mpSource->IsPausedFlag();
        mpSource->LowLevelStop();
        mlBuffersUsed = 0;
        mfProcessedBuffersTime = GetTime();
        int lQueued = mpSource->GetQueuedBuffers();
        for (int i = 0; i < lQueued; ++i)
            mpSource->Unqueue();
        for (cOAL_Buffer* pBuffer : mvBuffers)
            if (Stream(pBuffer))
                mpSource->Queue(pBuffer);
        if (mlBuffersUsed > 0)
            mbNeedsRebuffering = false;
        // A stopped source counts its whole queue as played, so the next pass would take the
        // fresh buffers back unheard: one that is not to play yet waits rewound instead.
        if (bWasPlaying && !bWasPaused)
            mpSource->LowLevelPlay();
        else
            mpSource->LowLevelRewind();
    }

    if (mlBuffersUsed == 0)
        return;

    int lProcessed = mpSource->GetProcessedBuffers();
    for (int i = 0; i < lProcessed; ++i)
    {
        cOAL_Buffer* pBuffer = mpSource->Unqueue();
        // A name that is none of ours (or a failed unqueue) is dropped from the queue.
        if (pBuffer == nullptr)
            continue;
        mfProcessedBuffersTime += pBuffer->GetDuration();
        if (mfProcessedBuffersTime > mfTotalTime)
            mfProcessedBuffersTime -= mfTotalTime;
        if (Stream(pBuffer))
            mpSource->Queue(pBuffer);
        else if (mbEOF && mbValid && (mbLoop || mpSource->GetLoop()))
        {
            // Only a refilled buffer goes back: an empty or broken file must not loop its
            // last piece for ever.
            Seek(0, false);
            if (Stream(pBuffer))
                mpSource->Queue(pBuffer);
        }
    }
}
