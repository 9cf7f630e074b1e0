#include "OALWrapper/OAL_WAVSample.h"

#include <AL/al.h>
#include <AL/alut.h>

#include "OALWrapper/OAL_Buffer.h"
#include "OALWrapper/OAL_Helper.h"

bool cOAL_WAVSample::CreateFromFile(const std::wstring& asFilename)
{
    ClearALErrors();
    if (!mbValid)
        return false;
    Reset();
    msFilename = asFilename;

    std::string sPath = OAL_To8Char(asFilename);
    ALenum lFormat = 0;
    ALvoid* pData = nullptr;
    ALsizei lSize = 0;
    ALsizei lFreq = 0;
    ALboolean bLoop = AL_FALSE;
    alutGetError();
    // The only ALUT call that reads a file without ALUT's own context.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    alutLoadWAVFile(reinterpret_cast<ALbyte*>(&sPath[0]), &lFormat, &pData, &lSize, &lFreq, &bLoop);
#pragma GCC diagnostic pop
    mFormat = lFormat;
    mlFrequency = lFreq;
    if (alutGetError() != ALUT_ERROR_NO_ERROR || pData == nullptr)
    {
        mbValid = false;
        return false;
    }

    bool bFed = mvBuffers[0]->Feed(pData, lSize, 0);
    if (bFed)
    {
        ClearALErrors();
        ALint lChannels = 0;
        alGetBufferi(mvBuffers[0]->GetObjectID(), AL_CHANNELS, &lChannels);
        OAL_ALFailed("alGetBufferi( pBuffer->GetObjectID(), AL_CHANNELS, &mlChannels )",
                     "cOAL_WAVSample::CreateFromFile");
        mlChannels = lChannels;
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    alutUnloadWAV(lFormat, pData, lSize, lFreq);
#pragma GCC diagnostic pop
    alutGetError();
    // Without a channel count the length cannot be worked out: such a sample is refused.
    if (!bFed || mlChannels <= 0)
    {
        mbValid = false;
        return false;
    }
    mlSamples = lSize / (GetBytesPerSample() * mlChannels);
    mfTotalTime = mlFrequency > 0 ? static_cast<double>(mlSamples) / mlFrequency : 0;
    return true;
}
