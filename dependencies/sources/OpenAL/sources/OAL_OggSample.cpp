#include "OALWrapper/OAL_OggSample.h"

#include <AL/al.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "OALWrapper/OAL_Buffer.h"
#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_OggHelper.h"

namespace
{
    // The most of a sample's block that the file's announced length alone may size; past it
    // the block grows with what is decoded.
    const size_t kClaimedBytes = size_t(4) << 20;

    // Decodes up to alMost bytes into a block of its own. False when the decode fails or memory
    // runs out; otherwise the caller frees *apBlock.
    bool Decode(OggVorbis_File& aFile, size_t alMost, char** apBlock, size_t& alFilled)
    {
        size_t lCapacity = std::max<size_t>(std::min(alMost, kClaimedBytes), 1);
        char* pBlock = static_cast<char*>(malloc(lCapacity));
        alFilled = 0;
        int lSection = 0;
        while (pBlock != nullptr && alFilled < alMost)
        {
            if (alFilled == lCapacity)
            {
                const size_t lGrown = std::min(alMost, lCapacity * 2);
                char* pGrown = static_cast<char*>(realloc(pBlock, lGrown));
                if (pGrown == nullptr)
                    break;
                pBlock = pGrown;
                lCapacity = lGrown;
            }
            const size_t lLeft = lCapacity - alFilled;
            const int lLength = lLeft < 4096 ? static_cast<int>(lLeft) : 4096;
            const long lRead = ov_read(&aFile, pBlock + alFilled, lLength, 0, 2, 1, &lSection);
            if (lRead == 0)
            {
                *apBlock = pBlock;
                return true;
            }
            if (lRead < 0)
                break;
            alFilled += static_cast<size_t>(lRead);
        }
        if (pBlock != nullptr && alFilled == alMost)
        {
            *apBlock = pBlock;
            return true;
        }
        free(pBlock);
        return false;
    }
} // namespace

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

    // The announced length bounds what is kept: a file that holds more is cut there, one that
    // holds less is as long as what it holds.
    const size_t lFrameBytes = static_cast<size_t>(mlChannels) * GetBytesPerSample();
    char* pBlock = nullptr;
    size_t lFilled = 0;
    const bool bDecoded =
        Decode(ovFile, lFrameBytes * static_cast<size_t>(info.mlSamples), &pBlock, lFilled);
    ov_clear(&ovFile);
    if (!bDecoded)
    {
        mbValid = false;
        return false;
    }
    mlSamples = static_cast<int>(lFilled / lFrameBytes);
    mfTotalTime = lFilled / lFrameBytes == static_cast<size_t>(info.mlSamples)
                      ? info.mfTotalTime
                      : static_cast<double>(mlSamples) / mlFrequency;

    // A decoded sample that OpenAL refused is a failed load, not an empty sample.
    bool bOk = true;
    if (lFilled > 0)
        bOk = mvBuffers[0]->Feed(pBlock, static_cast<int>(lFilled), 0);
    free(pBlock);
    if (!bOk)
    {
        mbValid = false;
        return false;
    }
    return true;
}
