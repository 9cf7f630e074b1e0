#pragma once
// 16-bit PCM wave files (RIFF "WAVE", format 1), the form the content generator writes its
// sounds and music in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vyroggenc
{
    struct cPcm
    {
        int mlRate = 0;
        int mlChannels = 0;
        // Interleaved frames.
        std::vector<int16_t> mvSamples;

        size_t Frames() const { return mlChannels > 0 ? mvSamples.size() / mlChannels : 0; }
    };

    // Reads the file's bytes; on failure aPcm is left empty and asError says why.
    bool ReadWav(const unsigned char* apData, size_t alSize, cPcm& aPcm, std::string& asError);
} // namespace vyroggenc
