// The music encoder's wave reader (tools/oggenc): what it reads is whole frames of 16-bit
// mono or stereo at a rate it allows, and short reads are encoded too.
#include <cstdlib>
#include <string>
#include <vector>

#include "VorbisEncode.h"
#include "WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    vyroggenc::cPcm pcm;
    std::string sError;
    if (!vyroggenc::ReadWav(apData, alSize, pcm, sError))
    {
        if (sError.empty() || !pcm.mvSamples.empty())
            std::abort();
        return 0;
    }
    if (pcm.mlChannels < 1 || pcm.mlChannels > 2 || pcm.mlRate < 8000 || pcm.mlRate > 192000 ||
        pcm.mvSamples.empty() || pcm.mvSamples.size() % pcm.mlChannels != 0 ||
        pcm.mvSamples.size() * 2 > alSize)
        std::abort();
    // Encoding is slow next to reading; a few thousand frames show the same paths.
    if (pcm.Frames() <= 4096)
    {
        std::vector<unsigned char> vOut;
        vyroggenc::EncodeVorbis(pcm, vyroggenc::cEncodeOptions(), vOut, sError);
    }
    return 0;
}
