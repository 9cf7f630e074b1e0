/*
 * Backs sound data with a single buffer that several voices can share, and keeps a list of those
 * voices so that destruction can stop them.
 */
#include "OALWrapper/OAL_Sample.h"

#include "OALWrapper/OAL_Buffer.h"
#include "OALWrapper/OAL_Source.h"
#include "OALWrapper/OAL_ScopedLock.h"

cOAL_Sample::cOAL_Sample() : iOAL_AudioData(eOAL_AudioDataType_Sample, 1) {}

cOAL_Sample::~cOAL_Sample()
{
    // Stop(false): the voice must not call back into the list being walked.
    for (cOAL_Source* pSource : mlstBoundSources)
    {
        // Held for one pass of the loop, so one voice is released before the next is locked.
        cOAL_ScopedLock lock(pSource);
        pSource->Stop(false);
    }
    mlstBoundSources.clear();
}

uint32_t* cOAL_Sample::GetOALBufferPointer()
{
    return mvBuffers[0]->GetObjectIDPointer();
}

void cOAL_Sample::AddBoundSource(cOAL_Source* apSource)
{
    if (apSource)
        mlstBoundSources.push_back(apSource);
}

void cOAL_Sample::RemoveBoundSource(cOAL_Source* apSource)
{
    if (apSource)
        mlstBoundSources.remove(apSource);
}
