/*
 * Encodes small Ogg files for tests: a Theora clip with an optional Vorbis tone, a Theora stream
 * whose second header is malformed, and a Vorbis tone alone. Encoder packets are queued in an
 * ogg_stream_state, and WritePages moves them to the file as pages. The order of those calls is
 * the order of the pages in the file, and Ogg wants the first page of each stream, then the
 * remaining headers, then the data. A failure is returned as false and may leave a partly written
 * file at the path.
 */
#include "TheoraFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

namespace vyrtest
{
    namespace
    {
        // Writes the pages the stream has ready. With abFlush every queued packet goes out, even
        // on a page that is nearly empty; without it libogg holds packets back until a page is
        // worth sending. Having no page to write counts as success.
        bool WritePages(FILE* apFile, ogg_stream_state* apStream, bool abFlush)
        {
            ogg_page page;
            while ((abFlush ? ogg_stream_flush(apStream, &page)
                            : ogg_stream_pageout(apStream, &page)) > 0)
            {
                // The page only points into the stream's own buffers, so header and body are
                // written before the next page is asked for.
                if (fwrite(page.header, 1, page.header_len, apFile) !=
                        static_cast<size_t>(page.header_len) ||
                    fwrite(page.body, 1, page.body_len, apFile) !=
                        static_cast<size_t>(page.body_len))
                {
                    return false;
                }
            }
            return true;
        }

        // One mono Vorbis stream, written in three steps so that its pages can be muxed.
        class VorbisWriter
        {
        public:
            // alSerial must differ from that of the other streams in the file, as a reader
            // separates them by it. After construction check Ok, then call WriteFirstHeader,
            // WriteOtherHeaders and WriteTone in that order.
            explicit VorbisWriter(int alSerial)
            {
                vorbis_info_init(&mInfo);
                mbOk = vorbis_encode_init_vbr(&mInfo, 1, 22050, 0.1f) == 0;
                vorbis_comment_init(&mComment);
                ogg_stream_init(&mStream, alSerial);
                // The encoder refused the settings, so mDsp and mBlock stay uninitialised and the
                // destructor must leave them alone.
                if (!mbOk)
                    return;
                vorbis_analysis_init(&mDsp, &mInfo);
                vorbis_block_init(&mDsp, &mBlock);
                // All three headers are made at once but kept in mHeaders, so that the caller can
                // write another stream's first page between the first header and the other two.
                vorbis_analysis_headerout(&mDsp, &mComment, &mHeaders[0], &mHeaders[1],
                                          &mHeaders[2]);
            }
            ~VorbisWriter()
            {
                ogg_stream_clear(&mStream);
                if (mbOk)
                {
                    // The block refers to mDsp and mDsp refers to mInfo, so they are cleared in
                    // this order, with mInfo last.
                    vorbis_block_clear(&mBlock);
                    vorbis_dsp_clear(&mDsp);
                }
                vorbis_comment_clear(&mComment);
                vorbis_info_clear(&mInfo);
            }
            VorbisWriter(const VorbisWriter&) = delete;
            VorbisWriter& operator=(const VorbisWriter&) = delete;

            bool Ok() const { return mbOk; }

            // The page that begins the stream.
            bool WriteFirstHeader(FILE* apFile)
            {
                ogg_stream_packetin(&mStream, &mHeaders[0]);
                // The flush puts the identification header on a page of its own, as Vorbis in Ogg
                // requires.
                return WritePages(apFile, &mStream, true);
            }
            bool WriteOtherHeaders(FILE* apFile)
            {
                ogg_stream_packetin(&mStream, &mHeaders[1]);
                ogg_stream_packetin(&mStream, &mHeaders[2]);
                // The flush ends the page after the last header, so that audio data starts on a
                // fresh one.
                return WritePages(apFile, &mStream, true);
            }
            // Encodes a 440 Hz sine in chunks of up to 1024 samples, writing pages as they fill
            // up.
            bool WriteTone(FILE* apFile, float afSeconds)
            {
                const int lRate = 22050;
                const int lTotal = static_cast<int>(afSeconds * lRate);
                const int lChunk = 1024;
                for (int lDone = 0; lDone <= lTotal; lDone += lChunk)
                {
                    int lCount = std::min(lChunk, lTotal - lDone);
                    if (lCount > 0)
                    {
                        // libvorbis lends this space for one chunk; vorbis_analysis_wrote then
                        // says how much of it was filled.
                        float** pBuffer = vorbis_analysis_buffer(&mDsp, lCount);
                        // The phase comes from the position in the whole tone, lDone + i, so the
                        // wave runs on unbroken from one chunk to the next.
                        for (int i = 0; i < lCount; ++i)
                            pBuffer[0][i] =
                                0.3f * std::sin(2.0f * 3.14159265f * 440.0f * (lDone + i) / lRate);
                        vorbis_analysis_wrote(&mDsp, lCount);
                    }
                    else
                    {
                        vorbis_analysis_wrote(&mDsp, 0);
                    }

                    // A chunk need not match a block: the encoder may hold samples back and give
                    // none, or have several ready, so it is emptied before the next chunk goes in.
                    while (vorbis_analysis_blockout(&mDsp, &mBlock) == 1)
                    {
                        vorbis_analysis(&mBlock, nullptr);
                        vorbis_bitrate_addblock(&mBlock);
                        ogg_packet packet;
                        while (vorbis_bitrate_flushpacket(&mDsp, &packet))
                        {
                            ogg_stream_packetin(&mStream, &packet);
                            // No flush here, so packets share pages; the call after the loop
                            // writes what is left over.
                            if (!WritePages(apFile, &mStream, false))
                                return false;
                        }
                    }
                    if (lCount <= 0)
                        break;
                }
                return WritePages(apFile, &mStream, true);
            }

        private:
            // Also tells the destructor whether mDsp and mBlock were set up.
            bool mbOk = false;
            vorbis_info mInfo;
            vorbis_comment mComment;
            vorbis_dsp_state mDsp;
            vorbis_block mBlock;
            ogg_stream_state mStream;
            ogg_packet mHeaders[3];
        };

        // Closes the file on every way out of the writers, so their early returns need no fclose.
        class FileCloser
        {
        public:
            explicit FileCloser(FILE* apFile) : mpFile(apFile) {}
            ~FileCloser()
            {
                if (mpFile)
                    fclose(mpFile);
            }
            FileCloser(const FileCloser&) = delete;
            FileCloser& operator=(const FileCloser&) = delete;

        private:
            FILE* mpFile;
        };

        YCbCr DefaultPixel(int alFrame, int, int)
        {
            // Chroma 128 is neutral, so each frame is one flat grey whose brightness FrameLuma
            // picks.
            return YCbCr{FrameLuma(alFrame), 128, 128};
        }
    } // namespace

    bool WriteTheoraClip(const std::string& asPath, const TheoraClip& aClip)
    {
        // Checked before fopen, so a clip with an empty size leaves any file already at the path
        // untouched.
        if (aClip.mlWidth <= 0 || aClip.mlHeight <= 0 || aClip.mlFrames <= 0 || aClip.mlFps <= 0)
            return false;

        FILE* pFile = fopen(asPath.c_str(), "wb");
        if (!pFile)
            return false;
        FileCloser closer(pFile);

        // Theora codes frames in whole 16 by 16 blocks, so offset plus size is rounded up to a
        // multiple of 16. An offset of 4 and a width of 30 give 34, and (34 + 15) & ~15 is 48; a
        // sum of 64 stays 64.
        const int lFrameW = (aClip.mlPicX + aClip.mlWidth + 15) & ~15;
        const int lFrameH = (aClip.mlPicY + aClip.mlHeight + 15) & ~15;

        th_info info;
        th_info_init(&info);
        info.frame_width = lFrameW;
        info.frame_height = lFrameH;
        info.pic_width = aClip.mlWidth;
        info.pic_height = aClip.mlHeight;
        info.pic_x = aClip.mlPicX;
        info.pic_y = aClip.mlPicY;
        info.fps_numerator = aClip.mlFps;
        info.fps_denominator = 1;
        info.aspect_numerator = 1;
        info.aspect_denominator = 1;
        info.colorspace = TH_CS_UNSPECIFIED;
        // 4:2:0 halves the chroma planes in both directions, which the plane sizes below must
        // match.
        info.pixel_fmt = TH_PF_420;
        // No target bitrate means the encoder goes by quality, and 63 is the highest, so decoded
        // pixels stay near those put in.
        info.target_bitrate = 0;
        info.quality = 63;
        info.keyframe_granule_shift = 6;

        th_enc_ctx* pEncoder = th_encode_alloc(&info);
        // The encoder no longer needs the settings, so they are cleared before the null check, for
        // success and failure alike.
        th_info_clear(&info);
        if (!pEncoder)
            return false;

        ogg_stream_state stream;
        ogg_stream_init(&stream, 0x7e0a);
        th_comment comment;
        th_comment_init(&comment);

        VorbisWriter* pAudio = aClip.mbWithAudio ? new VorbisWriter(0x0a0d) : nullptr;
        // From here on a failure only clears bOk and the later steps are skipped, so control
        // always reaches the clean-up at the end. A return in between would leak the encoder and
        // the audio writer.
        bool bOk = pAudio == nullptr || pAudio->Ok();

        // Every stream's first page comes before any other page.
        if (bOk && pAudio)
            bOk = pAudio->WriteFirstHeader(pFile);

        ogg_packet packet;
        bool bFirst = true;
        // Gives one header packet per call, and 0 when there are no more. The first is flushed to
        // its own page at once and the audio's other headers follow it; the remaining video
        // headers collect in the stream until the flush after the loop.
        while (bOk && th_encode_flushheader(pEncoder, &comment, &packet) > 0)
        {
            ogg_stream_packetin(&stream, &packet);
            if (bFirst)
            {
                bOk = WritePages(pFile, &stream, true);
                if (bOk && pAudio)
                    bOk = pAudio->WriteOtherHeaders(pFile);
                bFirst = false;
            }
        }
        if (bOk)
            bOk = WritePages(pFile, &stream, true);

        // The coded border repeats the picture's edge, so the encoder sees no hard edge there.
        const int lChromaW = lFrameW / 2;
        const int lChromaH = lFrameH / 2;
        // The cast comes before the multiplication, so the size is computed in size_t and not in
        // int.
        std::vector<unsigned char> vY(size_t(lFrameW) * lFrameH);
        std::vector<unsigned char> vCb(size_t(lChromaW) * lChromaH);
        std::vector<unsigned char> vCr(vCb.size());
        auto pixel = aClip.mPixel ? aClip.mPixel : DefaultPixel;
        // Turns a coded column into a picture column. With mlPicX 4 and mlWidth 30, columns 0 to 4
        // give 0, column 33 gives 29, and columns 34 to 47 stay at 29.
        auto clampX = [&](int alX) { return std::clamp(alX - aClip.mlPicX, 0, aClip.mlWidth - 1); };
        auto clampY = [&](int alY)
        { return std::clamp(alY - aClip.mlPicY, 0, aClip.mlHeight - 1); };

        for (int f = 0; bOk && f < aClip.mlFrames; ++f)
        {
            for (int y = 0; y < lFrameH; ++y)
                for (int x = 0; x < lFrameW; ++x)
                    vY[size_t(y) * lFrameW + x] = pixel(f, clampX(x), clampY(y)).y;
            // Each chroma sample stands for a 2 by 2 block but takes the colour of one pixel,
            // without averaging. A clip with colour detail finer than two pixels loses it here.
            for (int y = 0; y < lChromaH; ++y)
            {
                for (int x = 0; x < lChromaW; ++x)
                {
                    // The block's top-left pixel in picture coordinates, kept on even
                    // picture coordinates when the offset is even.
                    YCbCr c = pixel(f, clampX(2 * x), clampY(2 * y));
                    vCb[size_t(y) * lChromaW + x] = c.cb;
                    vCr[size_t(y) * lChromaW + x] = c.cr;
                }
            }

            th_ycbcr_buffer buffer;
            // Width, height, stride and data for Y, Cb and Cr in that order. The planes are packed
            // without padding, so stride equals width.
            buffer[0] = {lFrameW, lFrameH, lFrameW, vY.data()};
            buffer[1] = {lChromaW, lChromaH, lChromaW, vCb.data()};
            buffer[2] = {lChromaW, lChromaH, lChromaW, vCr.data()};
            if (th_encode_ycbcr_in(pEncoder, buffer) != 0)
            {
                bOk = false;
                break;
            }
            // The flag is true for the last frame only and makes the encoder mark its packet as
            // the end of the stream. Each packet is queued at once because its data lasts only
            // until the next encoder call, while libogg keeps a copy.
            while (th_encode_packetout(pEncoder, f == aClip.mlFrames - 1, &packet) > 0)
                ogg_stream_packetin(&stream, &packet);
            // One page per frame, so that playing reads the file in many pieces.
            bOk = WritePages(pFile, &stream, true);
        }

        // The sound is not interleaved: all of it comes after the last video page, and it lasts
        // one second whatever the length of the clip.
        if (bOk && pAudio)
            bOk = pAudio->WriteTone(pFile, 1.0f);

        delete pAudio;
        th_comment_clear(&comment);
        ogg_stream_clear(&stream);
        th_encode_free(pEncoder);
        return bOk;
    }

    // Writes a proper first header and then a broken packet in the place of the second, with no
    // setup header or frames. True means that the file was written, not that it can be decoded.
    bool WriteTheoraWithBadCommentHeader(const std::string& asPath)
    {
        FILE* pFile = fopen(asPath.c_str(), "wb");
        if (!pFile)
            return false;
        FileCloser closer(pFile);

        th_info info;
        th_info_init(&info);
        // 16 by 16 is the smallest coded frame, so the picture fills it without a border.
        info.frame_width = 16;
        info.frame_height = 16;
        info.pic_width = 16;
        info.pic_height = 16;
        info.fps_numerator = 10;
        info.fps_denominator = 1;
        info.pixel_fmt = TH_PF_420;
        info.quality = 32;
        th_enc_ctx* pEncoder = th_encode_alloc(&info);
        th_info_clear(&info);
        if (!pEncoder)
            return false;

        th_comment comment;
        th_comment_init(&comment);
        ogg_stream_state stream;
        ogg_stream_init(&stream, 0xbad);

        ogg_packet packet;
        // Asks for the first header only; the encoder's own comment header is never fetched.
        bool bOk = th_encode_flushheader(pEncoder, &comment, &packet) > 0;
        if (bOk)
        {
            ogg_stream_packetin(&stream, &packet);
            bOk = WritePages(pFile, &stream, true);
        }

        unsigned char vBad[] = {0x81, 't', 'h', 'e', 'o', 'r', 'a', 0xff, 0xff, 0xff, 0x7f, 0};
        ogg_packet bad;
        // Zeroing clears the begin and end marks and the granule position, as fits a header packet
        // that is not the first. Its number, 1, follows the first header's 0.
        std::memset(&bad, 0, sizeof(bad));
        bad.packet = vBad;
        bad.bytes = sizeof(vBad);
        bad.packetno = 1;
        if (bOk)
        {
            // libogg copies the bytes, so the packet may point at the local array.
            ogg_stream_packetin(&stream, &bad);
            bOk = WritePages(pFile, &stream, true);
        }

        ogg_stream_clear(&stream);
        th_comment_clear(&comment);
        th_encode_free(pEncoder);
        return bOk;
    }

    bool WriteVorbisOgg(const std::string& asPath, float afSeconds)
    {
        FILE* pFile = fopen(asPath.c_str(), "wb");
        if (!pFile)
            return false;
        FileCloser closer(pFile);

        VorbisWriter writer(0x50d);
        // The && chain keeps the order the stream needs and stops at the first step that fails.
        return writer.Ok() && writer.WriteFirstHeader(pFile) && writer.WriteOtherHeaders(pFile) &&
               writer.WriteTone(pFile, afSeconds);
    }
} // namespace vyrtest
