/*
 * Reads a WAV image from memory into interleaved 16-bit samples with their channel count and rate.
 * ReadWav checks the file header, then steps from chunk to chunk, takes the format first and
 * returns at the first data chunk after it. Unknown chunks are skipped, and each failure passes
 * through one helper that empties the result and sets the reason.
 */
#include "WavReader.h"

namespace vyroggenc
{
    namespace
    {
        uint32_t Le32(const unsigned char* p)
        {
            // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by
            // 24 would not fit a signed int.
            return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                   uint32_t(p[3]) << 24;
        }
        uint16_t Le16(const unsigned char* p)
        {
            return uint16_t(p[0] | p[1] << 8);
        }

        bool Fail(cPcm& aPcm, std::string& asError, const char* asWhy)
        {
            // Drops a channel count and rate already stored, so a failed read leaves no
            // half-filled result.
            aPcm = cPcm();
            asError = asWhy;
            return false;
        }
    } // namespace

    bool ReadWav(const unsigned char* apData, size_t alSize, cPcm& aPcm, std::string& asError)
    {
        aPcm = cPcm();
        if (alSize < 12 || Le32(apData) != 0x46464952u /* RIFF */ ||
            Le32(apData + 8) != 0x45564157u /* WAVE */)
            return Fail(aPcm, asError, "not a RIFF WAVE file");

        bool bFormat = false;
        // The first chunk follows the 12 bytes of file header.
        size_t lPos = 12;
        // Chunks are walked by their sizes; a size past the end of the file is refused rather
        // than trusted, and odd sizes carry a pad byte.
        while (alSize - lPos >= 8)
        {
            const uint32_t lId = Le32(apData + lPos);
            const size_t lChunk = Le32(apData + lPos + 4);
            const size_t lBody = lPos + 8;
            // The loop condition leaves at least 8 bytes, so this subtraction cannot wrap, whereas
            // adding a large chunk size to the position could.
            if (lChunk > alSize - lBody)
                return Fail(aPcm, asError, "a chunk runs past the end of the file");

            if (lId == 0x20746d66u /* "fmt " */)
            {
                // The fields read below end at byte 16; a longer format chunk is accepted and its
                // extra bytes are skipped.
                if (lChunk < 16)
                    return Fail(aPcm, asError, "the format chunk is too short");
                const unsigned lTag = Le16(apData + lBody);
                const unsigned lChannels = Le16(apData + lBody + 2);
                const uint32_t lRate = Le32(apData + lBody + 4);
                const unsigned lBits = Le16(apData + lBody + 14);
                if (lTag != 1 || lBits != 16)
                    return Fail(aPcm, asError, "only 16-bit integer PCM is read");
                if (lChannels < 1 || lChannels > 2)
                    return Fail(aPcm, asError, "only mono and stereo are read");
                if (lRate < 8000 || lRate > 192000)
                    return Fail(aPcm, asError, "the sample rate is outside 8000..192000 Hz");
                aPcm.mlChannels = int(lChannels);
                aPcm.mlRate = int(lRate);
                bFormat = true;
            }
            else if (lId == 0x61746164u /* "data" */)
            {
                if (!bFormat)
                    return Fail(aPcm, asError, "the data chunk comes before the format chunk");
                // The format check ensures one or two channels, so the divisor is 2 or 4 and never
                // 0. A stereo chunk of 10 bytes leaves 2 over and is refused.
                const size_t lFrameBytes = size_t(aPcm.mlChannels) * 2;
                if (lChunk % lFrameBytes != 0)
                    return Fail(aPcm, asError, "the data chunk holds a partial frame");
                if (lChunk == 0)
                    return Fail(aPcm, asError, "the data chunk is empty");
                aPcm.mvSamples.resize(lChunk / 2);
                for (size_t i = 0; i < aPcm.mvSamples.size(); ++i)
                    aPcm.mvSamples[i] = int16_t(Le16(apData + lBody + 2 * i));
                return true;
            }
            // A 5-byte chunk whose body starts at 20 puts the next header at 26.
            lPos = lBody + lChunk + (lChunk & 1);
            // An odd last chunk without its pad byte puts the position one past the end, where the
            // unsigned subtraction in the loop condition would wrap to a huge value.
            if (lPos > alSize)
                break;
        }
        return Fail(aPcm, asError, bFormat ? "no data chunk" : "no format chunk");
    }
} // namespace vyroggenc
