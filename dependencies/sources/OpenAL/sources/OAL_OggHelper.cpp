#include "OALWrapper/OAL_OggHelper.h"

#include <cstdio>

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
