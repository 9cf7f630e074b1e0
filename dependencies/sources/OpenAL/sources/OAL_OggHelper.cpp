#include "OALWrapper/OAL_OggHelper.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_OggSetup.h"

namespace
{
    // A whole file in memory and vorbisfile's place in it.
    struct cMemoryFile
    {
        std::vector<unsigned char> mvData;
        size_t mlPos = 0;
    };

    size_t ReadMemory(void* apPtr, size_t alSize, size_t alCount, void* apSource)
    {
        cMemoryFile* pFile = static_cast<cMemoryFile*>(apSource);
        if (alSize == 0)
            return 0;
        const size_t lItems = std::min(alCount, (pFile->mvData.size() - pFile->mlPos) / alSize);
        if (lItems == 0)
            return 0;
        std::memcpy(apPtr, pFile->mvData.data() + pFile->mlPos, lItems * alSize);
        pFile->mlPos += lItems * alSize;
        return lItems;
    }
    int SeekMemory(void* apSource, ogg_int64_t alOffset, int alWhence)
    {
        cMemoryFile* pFile = static_cast<cMemoryFile*>(apSource);
        const ogg_int64_t lSize = static_cast<ogg_int64_t>(pFile->mvData.size());
        ogg_int64_t lBase = 0;
        if (alWhence == SEEK_CUR)
            lBase = static_cast<ogg_int64_t>(pFile->mlPos);
        else if (alWhence == SEEK_END)
            lBase = lSize;
        else if (alWhence != SEEK_SET)
            return -1;
        if (alOffset < -lBase || alOffset > lSize - lBase)
            return -1;
        pFile->mlPos = static_cast<size_t>(lBase + alOffset);
        return 0;
    }
    int CloseMemory(void* apSource)
    {
        delete static_cast<cMemoryFile*>(apSource);
        return 0;
    }
    long TellMemory(void* apSource)
    {
        return static_cast<long>(static_cast<cMemoryFile*>(apSource)->mlPos);
    }
    const ov_callbacks kMemoryCallbacks = {ReadMemory, SeekMemory, CloseMemory, TellMemory};

    // The whole file, in one read. False when it cannot be opened or read.
    bool ReadWhole(const std::wstring& asPath, std::vector<unsigned char>& avData)
    {
        FILE* pFile = OAL_OpenFile(asPath, "rb");
        if (pFile == nullptr)
            return false;
        bool bOk = fseeko(pFile, 0, SEEK_END) == 0;
        const off_t lSize = bOk ? ftello(pFile) : -1;
        bOk = lSize >= 0 && fseeko(pFile, 0, SEEK_SET) == 0;
        if (bOk && lSize > 0)
        {
            avData.resize(static_cast<size_t>(lSize));
            bOk = fread(avData.data(), 1, avData.size(), pFile) == avData.size();
        }
        fclose(pFile);
        return bOk;
    }
} // namespace

bool OAL_OggOpen(const std::wstring& asPath, OggVorbis_File* apDecoder, cOAL_OggInfo& aInfo)
{
    cMemoryFile* pFile = new cMemoryFile();
    if (!ReadWhole(asPath, pFile->mvData))
    {
        delete pFile;
        return false;
    }
    // libvorbis and libogg take some damaged files in that they then cannot decode (they divide
    // by zero, loop for ever or move negative sizes): those are refused here, before any decode.
    std::string sProblem;
    auto Refuse = [&]
    {
        OAL_EngineError("Ogg file '%s' is refused: %s\n", OAL_To8Char(asPath).c_str(),
                        sProblem.c_str());
        return false;
    };
    if (!OAL_OggCheckFile(pFile->mvData.data(), pFile->mvData.size(), sProblem))
    {
        delete pFile;
        return Refuse();
    }
    // vorbisfile leaves the source to its caller when it fails to open.
    if (ov_open_callbacks(pFile, apDecoder, nullptr, 0, kMemoryCallbacks) < 0)
    {
        delete pFile;
        return false;
    }
    // The check above reads the pages its own way; this builds from what vorbisfile read.
    if (!OAL_OggDecodersBuild(apDecoder, sProblem))
    {
        ov_clear(apDecoder);
        return Refuse();
    }
    vorbis_info* pInfo = ov_info(apDecoder, -1);
    ogg_int64_t lTotal = ov_pcm_total(apDecoder, -1);
    // Only mono and stereo have an OpenAL format here: more channels would play as
    // garbled mono.
    if (pInfo == nullptr || pInfo->channels <= 0 || pInfo->channels > 2 || lTotal < 0 ||
        lTotal > 0x7FFFFFFF)
    {
        ov_clear(apDecoder);
        return false;
    }
    aInfo.mlChannels = pInfo->channels;
    aInfo.mlFrequency = static_cast<int>(pInfo->rate);
    aInfo.mlSamples = static_cast<int>(lTotal);
    aInfo.mfTotalTime = ov_time_total(apDecoder, -1);
    return true;
}
