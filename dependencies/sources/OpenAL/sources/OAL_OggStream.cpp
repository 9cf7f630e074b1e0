#include "OALWrapper/OAL_OggStream.h"

#include <AL/al.h>

#include "OALWrapper/OAL_Buffer.h"
#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_OggHelper.h"

namespace
{
    const int kMaxHoles = 1024;
}

cOAL_OggStream::~cOAL_OggStream()
{
    Destroy();
}

bool cOAL_OggStream::CreateFromFile(const std::wstring& asFilename)
{
    if (!mbValid)
        return false;
    msFilename = asFilename;
    cOAL_OggInfo info;
    if (!OAL_OggOpen(asFilename, &movStreamHandle, info))
    {
        mbStreamOpened = false;
        mbValid = false;
        return false;
    }
    mbStreamOpened = true;
    mlChannels = info.mlChannels;
    mlFrequency = info.mlFrequency;
    mFormat = mlChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    mlSamples = info.mlSamples;
    mfTotalTime = info.mfTotalTime;
    return true;
}

void cOAL_OggStream::Destroy()
{
    if (mbStreamOpened)
    {
        ov_clear(&movStreamHandle);
        mbStreamOpened = false;
    }
}

void cOAL_OggStream::Seek(float afWhere, bool abForceRebuffer)
{
    mbEOF = false;
    // NaN (a zero-length stream asked for a time) lands on the start too.
    if (!(afWhere >= 0.0f))
        afWhere = 0.0f;
    else if (afWhere > 1.0f)
        afWhere = 1.0f;
    if (mbStreamOpened)
    {
        ogg_int64_t lSample = static_cast<ogg_int64_t>(static_cast<float>(mlSamples) * afWhere);
        // The float product of a long stream can round past its last sample, which vorbisfile
        // refuses to seek to.
        if (lSample > mlSamples)
            lSample = mlSamples;
        // To the sample, not the start of its page: a resumed song goes on where it was. Not
        // lapped: vorbisfile's lapping seeks blend in the tail of what was decoded before, and
        // for a stream that ends at its first packet they take that tail as a negative length
        // and copy it, writing outside their buffers. Every bind, loop and resume seeks here.
        ov_pcm_seek(&movStreamHandle, lSample);
    }
    if (abForceRebuffer)
        mbNeedsRebuffering = true;
}

double cOAL_OggStream::GetTime()
{
    return mbStreamOpened ? ov_time_tell(&movStreamHandle) : 0;
}

bool cOAL_OggStream::Stream(cOAL_Buffer* apBuffer)
{
    ClearALErrors();
    if (!mbStreamOpened)
    {
        mbEOF = true;
        return false;
    }
    double fStartTime = GetTime();
    int lFilled = 0;
    int lHoles = 0;
    while (lFilled < mlStreamBufferSize)
    {
        long lRead = ov_read(&movStreamHandle, mpPCMBuffer + lFilled, mlStreamBufferSize - lFilled,
                             0, 2, 1, &mlCurrent);
        if (lRead == 0)
            break;
        // Holes are skipped; a file that is nothing but holes counts as broken.
        if (lRead == OV_HOLE && ++lHoles < kMaxHoles)
            continue;
        if (lRead < 0)
        {
            // A read error ends the stream: what was decoded still plays, nothing more is
            // read, and the voice stops it at its next update.
            mbValid = false;
            mbEOF = true;
            break;
        }
        lFilled += static_cast<int>(lRead);
    }
    if (lFilled > 0)
    {
        apBuffer->Feed(mpPCMBuffer, lFilled, fStartTime);
        return true;
    }
    mbEOF = true;
    return false;
}
