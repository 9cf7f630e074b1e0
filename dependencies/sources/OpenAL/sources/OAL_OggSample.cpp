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

    OggVorbis_File ovFile;
    cOAL_OggInfo info;
    if (!OAL_OggOpen(asFilename, &ovFile, info))
    {
        mbValid = false;
        return false;
    }
    mlChannels = info.mlChannels;
    mlFrequency = info.mlFrequency;
    mFormat = mlChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    mlSamples = info.mlSamples;
    mfTotalTime = info.mfTotalTime;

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
