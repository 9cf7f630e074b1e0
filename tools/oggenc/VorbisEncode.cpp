/*
 * Turns interleaved 16-bit samples into a complete Ogg Vorbis stream held in a byte vector.
 * EncodeVorbis checks the input and builds one encoder object, which writes the header pages first
 * and then the audio. Samples pass through libvorbis as blocks, come out as packets and are
 * gathered by libogg into pages that are appended to the output. The headers must go in before any
 * samples, and an encoder serves a single stream because the end of the samples closes it.
 */
#include "VorbisEncode.h"

#include <algorithm>

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

namespace vyroggenc
{
    namespace
    {
        void AppendPages(ogg_stream_state& aStream, std::vector<unsigned char>& avOut, bool abFlush)
        {
            // The page points into memory owned by the stream, so header and body are copied out
            // before the next call can reuse it. With abFlush a part-filled page is forced out;
            // without it libogg holds data back until it deems a page ready.
            ogg_page page;
            while ((abFlush ? ogg_stream_flush(&aStream, &page)
                            : ogg_stream_pageout(&aStream, &page)) > 0)
            {
                avOut.insert(avOut.end(), page.header, page.header + page.header_len);
                avOut.insert(avOut.end(), page.body, page.body + page.body_len);
            }
        }

        // Every libvorbis and libogg state of one encode, freed in reverse order.
        class cEncoder
        {
        public:
            cEncoder(const cPcm& aPcm, const cEncodeOptions& aOptions)
            {
                vorbis_info_init(&mInfo);
                vorbis_comment_init(&mComment);
                mbInit = vorbis_encode_init_vbr(&mInfo, aPcm.mlChannels, aPcm.mlRate,
                                                aOptions.mfQuality) == 0;
                // On failure the analysis, block and stream states are never set up. mbInit stays
                // false and tells the destructor to clear just the comment and info structs.
                if (!mbInit)
                    return;
                vorbis_analysis_init(&mDsp, &mInfo);
                vorbis_block_init(&mDsp, &mBlock);
                // The serial is a plain 32-bit tag in the page headers; libogg takes an int.
                ogg_stream_init(&mStream, static_cast<int>(aOptions.mlSerial));
            }
            ~cEncoder()
            {
                if (mbInit)
                {
                    ogg_stream_clear(&mStream);
                    // The block and the analysis state refer to the structs set up before them, so
                    // clearing runs from the last user back to mInfo.
                    vorbis_block_clear(&mBlock);
                    vorbis_dsp_clear(&mDsp);
                }
                vorbis_comment_clear(&mComment);
                vorbis_info_clear(&mInfo);
            }
            // The library structs hold raw pointers to memory and to one another, so a member-wise
            // copy would lead to freeing the same memory twice.
            cEncoder(const cEncoder&) = delete;
            cEncoder& operator=(const cEncoder&) = delete;

            bool Ok() const { return mbInit; }

            void Headers(std::vector<unsigned char>& avOut)
            {
                // Vorbis needs three header packets in this order: identification, comment and
                // setup.
                ogg_packet vHeaders[3];
                vorbis_analysis_headerout(&mDsp, &mComment, &vHeaders[0], &vHeaders[1],
                                          &vHeaders[2]);
                for (ogg_packet& packet : vHeaders)
                    ogg_stream_packetin(&mStream, &packet);
                // Audio starts on a page of its own, as players expect.
                AppendPages(mStream, avOut, true);
            }

            void Samples(const cPcm& aPcm, std::vector<unsigned char>& avOut)
            {
                const int kChunk = 1024;
                const size_t lFrames = aPcm.Frames();
                for (size_t lStart = 0; lStart < lFrames; lStart += kChunk)
                {
                    // The last chunk takes what is left: 2500 frames go in as 1024, 1024 and 452.
                    const int lCount = static_cast<int>(std::min<size_t>(kChunk, lFrames - lStart));
                    // libvorbis wants one float array per channel, while the input is interleaved.
                    // In stereo, frame 1030 of channel 1 is read from sample 2061. Dividing by
                    // 32768 maps -32768 to -1 and keeps 32767 just below 1.
                    float** ppBuffer = vorbis_analysis_buffer(&mDsp, lCount);
                    for (int i = 0; i < lCount; ++i)
                        for (int c = 0; c < aPcm.mlChannels; ++c)
                            ppBuffer[c][i] =
                                aPcm.mvSamples[(lStart + i) * aPcm.mlChannels + c] / 32768.0f;
                    vorbis_analysis_wrote(&mDsp, lCount);
                    Drain(avOut);
                }
                // A count of 0 tells libvorbis that the input has ended. It then releases the
                // remaining blocks and marks the last packet as the end of the stream, so the
                // final drain and flush must follow.
                vorbis_analysis_wrote(&mDsp, 0);
                Drain(avOut);
                AppendPages(mStream, avOut, true);
            }

        private:
            void Drain(std::vector<unsigned char>& avOut)
            {
                while (vorbis_analysis_blockout(&mDsp, &mBlock) == 1)
                {
                    // The null packet leaves the output to the bitrate calls below, which hand
                    // over the finished packets.
                    vorbis_analysis(&mBlock, nullptr);
                    vorbis_bitrate_addblock(&mBlock);
                    ogg_packet packet;
                    while (vorbis_bitrate_flushpacket(&mDsp, &packet) == 1)
                    {
                        ogg_stream_packetin(&mStream, &packet);
                        AppendPages(mStream, avOut, false);
                    }
                }
            }

            vorbis_info mInfo;
            vorbis_comment mComment;
            vorbis_dsp_state mDsp;
            vorbis_block mBlock;
            ogg_stream_state mStream;
            bool mbInit = false;
        };
    } // namespace

    bool EncodeVorbis(const cPcm& aPcm, const cEncodeOptions& aOptions,
                      std::vector<unsigned char>& avOut, std::string& asError)
    {
        avOut.clear();
        if (aPcm.mlChannels < 1 || aPcm.mlRate <= 0 || aPcm.Frames() == 0)
        {
            asError = "no samples to encode";
            return false;
        }
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(aOptions.mfQuality >= -0.1f && aOptions.mfQuality <= 1.0f))
        {
            asError = "the quality must lie in -0.1..1";
            return false;
        }
        cEncoder encoder(aPcm, aOptions);
        if (!encoder.Ok())
        {
            asError = "the Vorbis encoder refuses this rate, channel count or quality";
            return false;
        }
        encoder.Headers(avOut);
        encoder.Samples(aPcm, avOut);
        return true;
    }
} // namespace vyroggenc
