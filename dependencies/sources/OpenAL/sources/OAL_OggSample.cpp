#include "OALWrapper/OAL_OggSample.h"

#include <AL/al.h>
#include <cstdlib>
#include <cstring>

#include "OALWrapper/OAL_Buffer.h"
#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_OggHelper.h"

bool cOAL_OggSample::CreateFromFile(const std::wstring& asFilename)
{
    ClearALErrors();
    if (!mbValid)
        return false;
    Reset();
    msFilename = asFilename;

    FILE* pFile = OAL_OpenFile(asFilename, "rb");
    if (pFile == nullptr)
    {
        mbValid = false;
        return false;
    }
    OggVorbis_File ovFile;
    if (ov_open_callbacks(pFile, &ovFile, nullptr, 0, gCallbacks) < 0)
    {
        fclose(pFile);
        mbValid = false;
        return false;
    }

    vorbis_info* pInfo = ov_info(&ovFile, -1);
    ogg_int64_t lTotal = ov_pcm_total(&ovFile, -1);
    // Only mono and stereo have an OpenAL format here: more channels would play as
    // garbled mono.
    if (pInfo == nullptr || pInfo->channels <= 0 || pInfo->channels > 2 || lTotal < 0 ||
        lTotal > 0x7FFFFFFF)
    {
        ov_clear(&ovFile);
        mbValid = false;
        return false;
    }
    mlChannels = pInfo->channels;
    mlFrequency = static_cast<int>(pInfo->rate);
    mFormat = mlChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    mlSamples = static_cast<int>(lTotal);
    mfTotalTime = ov_time_total(&ovFile, -1);

    // The header's length bounds the block: a file that announces more than it holds leaves
    // zeros, one that holds more is cut at the block's end.
    size_t lBlockSize = static_cast<size_t>(mlChannels) * mlSamples * GetBytesPerSample();
    if (lBlockSize / GetBytesPerSample() / mlChannels != static_cast<size_t>(mlSamples))
    {
        ov_clear(&ovFile);
        mbValid = false;
        return false;
    }
    char* pBlock = static_cast<char*>(calloc(lBlockSize ? lBlockSize : 1, 1));
    if (pBlock == nullptr)
    {
        ov_clear(&ovFile);
        mbValid = false;
        return false;
    }
    size_t lFilled = 0;
    int lSection = 0;
    while (lFilled < lBlockSize)
    {
        size_t lLeft = lBlockSize - lFilled;
        int lLength = lLeft < 4096 ? static_cast<int>(lLeft) : 4096;
        long lRead = ov_read(&ovFile, pBlock + lFilled, lLength, 0, 2, 1, &lSection);
        if (lRead == 0)
            break;
        if (lRead < 0)
        {
            free(pBlock);
            ov_clear(&ovFile);
            mbValid = false;
            return false;
        }
        lFilled += static_cast<size_t>(lRead);
    }

    // A decoded sample that OpenAL refused is a failed load, not an empty sample.
    bool bOk = true;
    if (lFilled > 0)
        bOk = mvBuffers[0]->Feed(pBlock, static_cast<int>(lFilled), 0);
    free(pBlock);
    ov_clear(&ovFile);
    if (!bOk)
    {
        mbValid = false;
        return false;
    }
    return true;
}
