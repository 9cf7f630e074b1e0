#pragma once
// PCM to an Ogg Vorbis stream in memory. The same samples, serial number and quality give the
// same bytes on every run, so generated music does not churn the content folder.
#include <cstdint>
#include <string>
#include <vector>

#include "WavReader.h"

namespace vyroggenc
{
    struct cEncodeOptions
    {
        // The Ogg stream's serial number.
        uint32_t mlSerial = 1;
        // Vorbis VBR quality, -0.1 (smallest) to 1 (best).
        float mfQuality = 0.3f;
    };

    bool EncodeVorbis(const cPcm& aPcm, const cEncodeOptions& aOptions,
                      std::vector<unsigned char>& avOut, std::string& asError);
} // namespace vyroggenc
