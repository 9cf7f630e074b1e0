#include "OALWrapper/OAL_OggHelper.h"

#include <cstdio>

#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_OggSetup.h"

namespace
{
    size_t ReadWrap(void* apPtr, size_t alSize, size_t alCount, void* apFile)
    {
        return fread(apPtr, alSize, alCount, static_cast<FILE*>(apFile));
    }
    int SeekWrap(void* apFile, ogg_int64_t alOffset, int alWhence)
    {
        return _fseek64_wrap(static_cast<FILE*>(apFile), alOffset, alWhence);
    }
    int CloseWrap(void* apFile)
    {
        return fclose(static_cast<FILE*>(apFile));
    }
    long TellWrap(void* apFile)
    {
        return ftell(static_cast<FILE*>(apFile));
    }
} // namespace

ov_callbacks gCallbacks = {ReadWrap, SeekWrap, CloseWrap, TellWrap};

int _fseek64_wrap(FILE* apFile, ogg_int64_t alOffset, int alWhence)
{
    if (apFile == nullptr)
        return -1;
    return fseeko(apFile, static_cast<off_t>(alOffset), alWhence);
}

bool OAL_OggOpen(const std::wstring& asPath, OggVorbis_File* apDecoder, cOAL_OggInfo& aInfo)
{
    FILE* pFile = OAL_OpenFile(asPath, "rb");
    if (pFile == nullptr)
        return false;
    // libvorbis accepts some setup headers that it cannot decode (it divides by zero or loops
    // for ever): they are refused here, before any decode reaches them.
    std::string sProblem;
    auto Refuse = [&]
    {
        OAL_EngineError("Ogg file '%s' is refused: %s\n", OAL_To8Char(asPath).c_str(),
                        sProblem.c_str());
        return false;
    };
    if (!OAL_OggCheckSetup(pFile, sProblem))
    {
        fclose(pFile);
        return Refuse();
    }
    if (ov_open_callbacks(pFile, apDecoder, nullptr, 0, gCallbacks) < 0)
    {
        fclose(pFile);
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
