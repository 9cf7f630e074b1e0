#include "OALWrapper/OAL_WAVSample.h"

#include <AL/al.h>
#include <AL/alut.h>
#include <cstdint>
#include <cstdio>

#include "OALWrapper/OAL_Buffer.h"
#include "OALWrapper/OAL_Funcs.h"
#include "OALWrapper/OAL_Helper.h"

namespace
{
    // ALUT allocates whatever a chunk header claims before reading it: a few bytes saying
    // 4 GB would be taken at their word. Every chunk must fit in the file.
    bool ChunksFitFile(const std::wstring& asFilename)
    {
        FILE* pFile = OAL_OpenFile(asFilename, "rb");
        if (pFile == nullptr)
            return true; // ALUT reports the missing file itself
        bool bFits = std::fseek(pFile, 0, SEEK_END) == 0;
        const long lFileSize = bFits ? std::ftell(pFile) : -1;
        bFits = bFits && lFileSize >= 0 && std::fseek(pFile, 12, SEEK_SET) == 0;
        uint64_t lPos = 12;
        unsigned char vHeader[8];
        while (bFits && lPos + 8 <= static_cast<uint64_t>(lFileSize) &&
               std::fread(vHeader, 1, 8, pFile) == 8)
        {
            const uint64_t lChunk =
                static_cast<uint64_t>(vHeader[4]) | static_cast<uint64_t>(vHeader[5]) << 8 |
                static_cast<uint64_t>(vHeader[6]) << 16 | static_cast<uint64_t>(vHeader[7]) << 24;
            lPos += 8;
            if (lChunk > static_cast<uint64_t>(lFileSize) - lPos)
                bFits = false;
            // Chunks start on even offsets.
            lPos += lChunk + (lChunk & 1);
            if (bFits && std::fseek(pFile, static_cast<long>(lPos), SEEK_SET) != 0)
                bFits = false;
        }
        std::fclose(pFile);
        return bFits;
    }
} // namespace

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
    if (!ChunksFitFile(asFilename))
    {
        OAL_Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Error,
                "WAV file '%s' has a chunk longer than the file\n", sPath.c_str());
        mbValid = false;
        return false;
    }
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
