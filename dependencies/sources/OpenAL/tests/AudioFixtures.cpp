/*
 * Builds the sound data and files that audio tests feed in, and measures what comes back.
 * Generators return interleaved float samples, which the writers turn into 16-bit WAV or
 * Vorbis-encoded Ogg files. The Ogg writers share one encoder routine that takes an edit function,
 * so a codebook field in the setup packet can be altered before the packet is put into pages. A
 * second group works on whole files held as byte vectors: it finds pages by their headers, changes
 * them and recomputes their checksums, without which a changed page would be rejected. The rest
 * reads WAV back and computes level, tone power and silence.
 */
#include "AudioFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include <vorbis/vorbisenc.h>

#include "OALWrapper/OAL_OggSetup.h"

namespace oaltest
{
    // Returns interleaved samples with the same value in every channel of a frame, starting at
    // phase 0. The frame count is cut to a whole number: 0.5 s at 44100 Hz in stereo gives 22050
    // frames, so 44100 floats.
    tSamples Tone(float afHz, float afSeconds, int alRate, float afAmp, int alChannels)
    {
        size_t lFrames = static_cast<size_t>(afSeconds * alRate);
        tSamples vOut(lFrames * alChannels);
        for (size_t i = 0; i < lFrames; ++i)
        {
            float fV = afAmp * std::sin(2.0 * M_PI * afHz * static_cast<double>(i) / alRate);
            for (int c = 0; c < alChannels; ++c)
                vOut[i * alChannels + c] = fV;
        }
        return vOut;
    }

    // Mono only. The burst alternates +0.9 and -0.9 on each sample, and the rest stays silent. A
    // burst longer than the buffer is cut at its end.
    tSamples Click(int alLength, float afSeconds, int alRate)
    {
        tSamples vOut(static_cast<size_t>(afSeconds * alRate), 0.0f);
        for (int i = 0; i < alLength && i < static_cast<int>(vOut.size()); ++i)
            vOut[i] = (i % 2) ? -0.9f : 0.9f;
        return vOut;
    }

    namespace
    {
        // Low byte first, as RIFF wants. Only the lower 16 bits of x count, so -2 is stored as FE
        // FF.
        void Put16(std::vector<unsigned char>& v, int x)
        {
            v.push_back(static_cast<unsigned char>(x & 0xFF));
            v.push_back(static_cast<unsigned char>((x >> 8) & 0xFF));
        }
        void Put32(std::vector<unsigned char>& v, uint32_t x)
        {
            for (int i = 0; i < 4; ++i)
                v.push_back(static_cast<unsigned char>((x >> (8 * i)) & 0xFF));
        }
        // Copies exactly four characters and no terminator, so t must have at least four.
        void PutTag(std::vector<unsigned char>& v, const char* t)
        {
            v.insert(v.end(), t, t + 4);
        }
        uint32_t Get32(const unsigned char* p)
        {
            // The top byte is widened to unsigned before the shift, since a value of 0x80 or more
            // shifted by 24 does not fit in a signed int.
            return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
        }
        int16_t ToPcm(float f)
        {
            // Clamps first, because a sample beyond full scale would wrap round in the cast.
            // Scaling by 32767 keeps both ends symmetric: -1 gives -32767, and -32768 is never
            // produced.
            float c = f < -1 ? -1 : (f > 1 ? 1 : f);
            return static_cast<int16_t>(std::lrint(c * 32767.0f));
        }
    } // namespace

    bool WriteWav(const std::string& asPath, const tSamples& avSamples, int alRate, int alChannels)
    {
        std::vector<unsigned char> v;
        uint32_t lData = static_cast<uint32_t>(avSamples.size() * 2);
        PutTag(v, "RIFF");
        // The RIFF size leaves out its own tag and size field, so it is the 44-byte header less 8,
        // plus the data. For 100 stereo frames the data is 400 bytes, this field is 436 and the
        // file is 444 bytes long.
        Put32(v, 36 + lData);
        PutTag(v, "WAVE");
        PutTag(v, "fmt ");
        Put32(v, 16);
        Put16(v, 1);
        Put16(v, alChannels);
        Put32(v, alRate);
        // Bytes per second, then bytes per frame, both from two bytes a sample. They must agree
        // with the channel count and rate written above.
        Put32(v, alRate * alChannels * 2);
        Put16(v, alChannels * 2);
        Put16(v, 16);
        PutTag(v, "data");
        Put32(v, lData);
        for (float f : avSamples)
            Put16(v, static_cast<uint16_t>(ToPcm(f)));
        return WriteBytes(asPath, v);
    }

    namespace
    {
        // Vorbis header fields are packed least significant bit first.
        void PutBits(std::vector<unsigned char>& avPacket, uint64_t alBit, int alCount,
                     uint32_t alValue)
        {
            // Overwrites alCount bits in place from bit alBit, lowest bit of the value first. The
            // packet must already reach that far, as it is never grown. Five bits written at bit 6
            // fill bits 6 and 7 of byte 0 and bits 0 to 2 of byte 1.
            for (int i = 0; i < alCount; ++i, ++alBit)
            {
                unsigned char& lByte = avPacket[alBit >> 3];
                const unsigned char lMask = static_cast<unsigned char>(1u << (alBit & 7));
                // Clears as well as sets, so the old contents of the field do not matter.
                lByte = (alValue >> i) & 1 ? lByte | lMask : lByte & ~lMask;
            }
        }

        // Copies the packet bit by bit and leaves out the given range, so everything after it
        // moves down and may no longer start at the same place within a byte. The size is rounded
        // up: 10 bytes less 13 bits leaves 67 bits, held in 9 bytes with 5 zero bits at the end.
        // The range must lie inside the packet.
        std::vector<unsigned char> WithoutBits(const std::vector<unsigned char>& avPacket,
                                               uint64_t alFrom, uint64_t alCount)
        {
            const uint64_t lBits = static_cast<uint64_t>(avPacket.size()) * 8;
            std::vector<unsigned char> vOut((lBits - alCount + 7) / 8, 0);
            uint64_t lTo = 0;
            for (uint64_t lBit = 0; lBit < lBits; ++lBit)
            {
                if (lBit >= alFrom && lBit < alFrom + alCount)
                    continue;
                PutBits(vOut, lTo++, 1, (avPacket[lBit >> 3] >> (lBit & 7)) & 1);
            }
            return vOut;
        }
    } // namespace

    namespace
    {
        // Edits a setup packet; false when it cannot.
        typedef bool (*tSetupEdit)(std::vector<unsigned char>& avSetup, int alBook, int alA,
                                   int alB);

        // Tells only whether the setup packet could be parsed; the problem text is dropped.
        bool ReadBooks(const std::vector<unsigned char>& avSetup,
                       std::vector<cOAL_OggCodebook>& avBooks)
        {
            std::string sProblem;
            return OAL_OggReadCodebooks(avSetup.data(), static_cast<long>(avSetup.size()), avBooks,
                                        sProblem);
        }

        // A negative dimension or entry count means leave that field alone. A negative alBook
        // counts from the end, so with 40 books -1 is book 39. A book outside the range, or a
        // packet that cannot be parsed, gives false.
        bool SetDimensionAndEntries(std::vector<unsigned char>& avSetup, int alBook,
                                    int alDimension, int alEntries)
        {
            // With nothing to change the packet is not even parsed, so the plain WriteOgg does not
            // depend on the codebook reader.
            if (alDimension < 0 && alEntries < 0)
                return true;
            std::vector<cOAL_OggCodebook> vBooks;
            const int lCount = ReadBooks(avSetup, vBooks) ? static_cast<int>(vBooks.size()) : 0;
            const int lBook = alBook < 0 ? lCount + alBook : alBook;
            if (lBook < 0 || lBook >= lCount)
                return false;
            // The bit positions come from the packet as it was before the edit. They hold through
            // both PutBits calls, which move nothing; the step that does shift bits has to come
            // last.
            const cOAL_OggCodebook& book = vBooks[static_cast<size_t>(lBook)];
            if (alDimension >= 0)
                PutBits(avSetup, book.mlDimensionBit, 16, static_cast<uint32_t>(alDimension));
            // The 24-bit entry count follows directly after the 16-bit dimension.
            if (alEntries >= 0)
                PutBits(avSetup, book.mlDimensionBit + 16, 24, static_cast<uint32_t>(alEntries));
            // libvorbis reads no lookup values for a book of dimension 0: they go, so that the
            // books after it still read.
            if (alDimension == 0 && book.mlValuesBits > 0)
                avSetup = WithoutBits(avSetup, book.mlValuesBit, book.mlValuesBits);
            return true;
        }

        // alBook counts the unordered books that code every entry, from the last.
        bool ChangeFirstLength(std::vector<unsigned char>& avSetup, int alBook, int alChange, int)
        {
            std::vector<cOAL_OggCodebook> vBooks;
            if (!ReadBooks(avSetup, vBooks))
                return false;
            for (auto it = vBooks.rbegin(); it != vBooks.rend(); ++it)
            {
                // The test for a zero position comes first, so books without a usable first length
                // are passed over without using up alBook. Hence 0 picks the last book that
                // qualifies and 1 the one before it.
                if (it->mlFirstLengthBit == 0 || alBook-- > 0)
                    continue;
                const uint64_t lBit = it->mlFirstLengthBit;
                uint32_t lField = 0;
                // Gathers the five bits in the same order in which PutBits lays them down.
                for (int i = 0; i < 5; ++i)
                    lField |= ((avSetup[(lBit + i) >> 3] >> ((lBit + i) & 7)) & 1u) << i;
                const int lLength = static_cast<int>(lField) + alChange;
                // Vorbis stores a code length less one in five bits, so a field of 3 means length
                // 4, and a change of -1 makes it 2, length 3. A result that does not fit the field
                // is refused, not wrapped.
                if (lLength < 0 || lLength > 31)
                    return false;
                PutBits(avSetup, lBit, 5, static_cast<uint32_t>(lLength));
                return true;
            }
            // Reached when fewer books qualify than alBook asks for.
            return false;
        }

        // Declared here because the public writers below call it before its definition.
        bool WriteOggEdited(const std::string& asPath, const tSamples& avSamples, int alRate,
                            int alChannels, tSetupEdit apEdit, int alBook, int alA, int alB);
    } // namespace

    bool WriteOgg(const std::string& asPath, const tSamples& avSamples, int alRate, int alChannels)
    {
        // The two -1 values make the edit a no-op, so the setup packet goes out as the encoder
        // made it.
        return WriteOggWithCodebook(asPath, avSamples, alRate, alChannels, 0, -1, -1);
    }

    bool WriteOggWithCodebook(const std::string& asPath, const tSamples& avSamples, int alRate,
                              int alChannels, int alBook, int alDimension, int alEntries)
    {
        return WriteOggEdited(asPath, avSamples, alRate, alChannels, SetDimensionAndEntries, alBook,
                              alDimension, alEntries);
    }

    // alBook has another meaning here than in WriteOggWithCodebook: it counts back from the last
    // book that qualifies, starting at 0. alChange is added to the stored length.
    bool WriteOggWithCodeLength(const std::string& asPath, const tSamples& avSamples, int alRate,
                                int alChannels, int alBook, int alChange)
    {
        return WriteOggEdited(asPath, avSamples, alRate, alChannels, ChangeFirstLength, alBook,
                              alChange, 0);
    }

    namespace
    {
        // Encodes the samples and runs apEdit once on the setup packet before any page is made.
        // The file is opened first, so a refused format or edit returns false and leaves an empty
        // file at the path.
        bool WriteOggEdited(const std::string& asPath, const tSamples& avSamples, int alRate,
                            int alChannels, tSetupEdit apEdit, int alBook, int alA, int alB)
        {
            FILE* pFile = fopen(asPath.c_str(), "wb");
            if (!pFile)
                return false;
            vorbis_info vi;
            vorbis_info_init(&vi);
            if (vorbis_encode_init_vbr(&vi, alChannels, alRate, 0.4f) != 0)
            {
                vorbis_info_clear(&vi);
                fclose(pFile);
                return false;
            }
            vorbis_comment vc;
            vorbis_comment_init(&vc);
            vorbis_dsp_state vd;
            vorbis_analysis_init(&vd, &vi);
            vorbis_block vb;
            vorbis_block_init(&vd, &vb);
            ogg_stream_state os;
            ogg_stream_init(&os, 0x0A1);

            ogg_packet header, comm, code;
            vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
            // The packet's memory belongs to the encoder, and an edit may change its length, so
            // the work is done on a copy. The copy must live until ogg_stream_packetin has taken
            // the bytes.
            std::vector<unsigned char> vSetup(code.packet, code.packet + code.bytes);
            if (!apEdit(vSetup, alBook, alA, alB))
            {
                ogg_stream_clear(&os);
                vorbis_block_clear(&vb);
                vorbis_dsp_clear(&vd);
                vorbis_comment_clear(&vc);
                vorbis_info_clear(&vi);
                fclose(pFile);
                return false;
            }
            code.packet = vSetup.data();
            code.bytes = static_cast<long>(vSetup.size());
            // Vorbis fixes this order: identification, comment, setup.
            ogg_stream_packetin(&os, &header);
            ogg_stream_packetin(&os, &comm);
            ogg_stream_packetin(&os, &code);
            ogg_page og;
            // Flushing forces out pages that are not yet full, so that audio starts on a page of
            // its own. OggAudioStart relies on that split.
            while (ogg_stream_flush(&os, &og))
            {
                fwrite(og.header, 1, og.header_len, pFile);
                fwrite(og.body, 1, og.body_len, pFile);
            }

            // Samples left over that do not fill a whole frame are ignored.
            size_t lFrames = avSamples.size() / alChannels;
            size_t lPos = 0;
            bool bEos = false;
            while (!bEos)
            {
                // Feeds at most 1024 frames a turn; 2500 frames go in as 1024, 1024 and 452. The
                // next turn has nothing left, and writing 0 frames is how libvorbis is told that
                // the input has ended.
                size_t lChunk = lFrames - lPos < 1024 ? lFrames - lPos : 1024;
                if (lChunk == 0)
                    vorbis_analysis_wrote(&vd, 0);
                else
                {
                    // libvorbis wants one array per channel, so the interleaved samples are split
                    // up here.
                    float** ppBuf = vorbis_analysis_buffer(&vd, static_cast<int>(lChunk));
                    for (size_t i = 0; i < lChunk; ++i)
                        for (int c = 0; c < alChannels; ++c)
                            ppBuf[c][i] = avSamples[(lPos + i) * alChannels + c];
                    vorbis_analysis_wrote(&vd, static_cast<int>(lChunk));
                    lPos += lChunk;
                }
                // A chunk may yield no block or several, as the encoder buffers its input.
                // Finished packets are fetched through the bitrate calls, which is why
                // vorbis_analysis gets no packet to fill.
                while (vorbis_analysis_blockout(&vd, &vb) == 1)
                {
                    vorbis_analysis(&vb, nullptr);
                    vorbis_bitrate_addblock(&vb);
                    ogg_packet op;
                    while (vorbis_bitrate_flushpacket(&vd, &op))
                    {
                        ogg_stream_packetin(&os, &op);
                        // Small pages, so that tests can damage some and keep others.
                        while (ogg_stream_pageout_fill(&os, &og, 512))
                        {
                            fwrite(og.header, 1, og.header_len, pFile);
                            fwrite(og.body, 1, og.body_len, pFile);
                            if (ogg_page_eos(&og))
                                bEos = true;
                        }
                    }
                }
                // Covers an end of input that brought out no page with the end flag: what remains
                // is flushed and the loop is stopped, since no later turn would have samples to
                // add.
                if (lChunk == 0 && !bEos)
                {
                    while (ogg_stream_flush(&os, &og))
                    {
                        fwrite(og.header, 1, og.header_len, pFile);
                        fwrite(og.body, 1, og.body_len, pFile);
                    }
                    bEos = true;
                }
            }
            // The block depends on the encoder state and that state on the info, so they are
            // cleared in this order, with the info last.
            ogg_stream_clear(&os);
            vorbis_block_clear(&vb);
            vorbis_dsp_clear(&vd);
            vorbis_comment_clear(&vc);
            vorbis_info_clear(&vi);
            return fclose(pFile) == 0;
        }
    } // namespace

    // Encodes an empty file, cuts it after its header pages and appends a hand-built closing page,
    // so the stream ends with a single tiny packet.
    bool WriteOggEndingAtOnce(const std::string& asPath, int alRate, int alChannels)
    {
        // The header pages of a file of no samples: the identification page, then the page
        // that holds the comment and the setup.
        if (!WriteOgg(asPath, {}, alRate, alChannels))
            return false;
        std::vector<unsigned char> vBytes = ReadBytes(asPath);
        const std::vector<std::pair<size_t, size_t>> vPages = OggPages(vBytes);
        if (vPages.size() < 2)
            return false;
        vBytes.resize(vPages[1].first + vPages[1].second);
        // The last page, third of the stream, at granule 0, holding the one-byte packet.
        const size_t lPage = vBytes.size();
        // Bytes 14 to 17 of a page hold the stream serial. The new page must repeat it to belong
        // to the same stream.
        const uint32_t lSerial = Get32(&vBytes[14]);
        PutTag(vBytes, "OggS");
        vBytes.push_back(0);
        // Flag 4 marks the end of the stream.
        vBytes.push_back(4);
        vBytes.insert(vBytes.end(), 8, 0);
        Put32(vBytes, lSerial);
        // Page numbers start at 0, so the third page is 2. The zero after it holds the place of
        // the checksum, filled in below.
        Put32(vBytes, 2);
        Put32(vBytes, 0);
        // One segment, one byte long, then that byte as the body.
        vBytes.push_back(1);
        vBytes.push_back(1);
        vBytes.push_back(0);
        // The page structure points into vBytes, so it is made only after the last push_back,
        // which could move the buffer. The header is 27 fixed bytes plus one segment entry.
        ogg_page og = {&vBytes[lPage], 28, &vBytes[lPage + 28], 1};
        ogg_page_checksum_set(&og);
        return WriteBytes(asPath, vBytes);
    }

    // Returns an empty vector both for a file that cannot be opened and for one with no content,
    // so callers cannot tell the two apart.
    std::vector<unsigned char> ReadBytes(const std::string& asPath)
    {
        std::vector<unsigned char> v;
        FILE* pFile = fopen(asPath.c_str(), "rb");
        if (!pFile)
            return v;
        unsigned char vBuf[65536];
        size_t n;
        while ((n = fread(vBuf, 1, sizeof(vBuf), pFile)) > 0)
            v.insert(v.end(), vBuf, vBuf + n);
        fclose(pFile);
        return v;
    }

    bool WriteBytes(const std::string& asPath, const std::vector<unsigned char>& avBytes)
    {
        FILE* pFile = fopen(asPath.c_str(), "wb");
        if (!pFile)
            return false;
        bool bOk =
            avBytes.empty() || fwrite(avBytes.data(), 1, avBytes.size(), pFile) == avBytes.size();
        // fclose stands first so that the file is closed even after a short write.
        return fclose(pFile) == 0 && bOk;
    }

    // Returns the byte offset of that first page, or 0 when there is none or a segment table is
    // cut off. Callers must take 0 as not found.
    size_t OggAudioStart(const std::vector<unsigned char>& avBytes)
    {
        // Headers fill the pages before the first page with a granule position other than 0.
        size_t lPos = 0;
        while (lPos + 27 <= avBytes.size() && memcmp(&avBytes[lPos], "OggS", 4) == 0)
        {
            // The granule position is eight bytes at offset 6, lowest first, so they are read from
            // the highest down.
            int64_t lGranule = 0;
            for (int i = 7; i >= 0; --i)
                lGranule = (lGranule << 8) | avBytes[lPos + 6 + i];
            int lSegs = avBytes[lPos + 26];
            // Checked before the segment table is read, since its length comes from the file
            // itself.
            if (lPos + 27 + lSegs > avBytes.size())
                return 0;
            size_t lBody = 0;
            for (int i = 0; i < lSegs; ++i)
                lBody += avBytes[lPos + 27 + i];
            if (lGranule != 0)
                return lPos;
            lPos += 27 + lSegs + lBody;
        }
        return 0;
    }

    // Lists each page as its offset and full length, header included, and stops at the first place
    // that does not begin with OggS. Segment entries of 255 and 10 give 27 + 2 + 265 = 294 bytes.
    std::vector<std::pair<size_t, size_t>> OggPages(const std::vector<unsigned char>& avBytes)
    {
        std::vector<std::pair<size_t, size_t>> vPages;
        size_t lPos = 0;
        while (lPos + 27 <= avBytes.size() && memcmp(&avBytes[lPos], "OggS", 4) == 0)
        {
            int lSegs = avBytes[lPos + 26];
            if (lPos + 27 + lSegs > avBytes.size())
                break;
            size_t lLen = 27 + lSegs;
            for (int i = 0; i < lSegs; ++i)
                lLen += avBytes[lPos + 27 + i];
            vPages.push_back({lPos, lLen});
            lPos += lLen;
        }
        return vPages;
    }

    // Must be called after any change to a page's bytes. The pair is an offset and full length as
    // given by OggPages, and the checksum is written straight into avBytes.
    void OggSetChecksum(std::vector<unsigned char>& avBytes, const std::pair<size_t, size_t>& aPage)
    {
        const size_t lHeader = 27 + avBytes[aPage.first + 26];
        ogg_page og = {&avBytes[aPage.first], static_cast<long>(lHeader),
                       &avBytes[aPage.first + lHeader], static_cast<long>(aPage.second - lHeader)};
        ogg_page_checksum_set(&og);
    }

    // Works on its own copy and keeps each page's header fields and size, apart from the checksum.
    // If no audio page is found, the bytes come back unchanged.
    std::vector<unsigned char> OggWithoutAudio(std::vector<unsigned char> avBytes)
    {
        const size_t lAudio = OggAudioStart(avBytes);
        for (const std::pair<size_t, size_t>& page : OggPages(avBytes))
        {
            if (lAudio == 0 || page.first < lAudio)
                continue;
            const size_t lHeader = 27 + avBytes[page.first + 26];
            // A Vorbis audio packet begins with a 0 bit, so packets made of 0xFF are not taken as
            // audio. Only the body is filled; the segment table must survive for the pages to be
            // found.
            std::fill(avBytes.begin() + static_cast<long>(page.first + lHeader),
                      avBytes.begin() + static_cast<long>(page.first + page.second), 0xFF);
            OggSetChecksum(avBytes, page);
        }
        return avBytes;
    }

    std::vector<unsigned char> OggEmptyFirstPage(uint32_t alSerial)
    {
        // Flag 2 marks the beginning of a stream. The zeros added next leave a segment count of 0,
        // so the page is just its 27-byte header.
        std::vector<unsigned char> v = {'O', 'g', 'g', 'S', 0, 2};
        v.resize(27, 0);
        for (int i = 0; i < 4; ++i)
            v[14 + static_cast<size_t>(i)] = static_cast<unsigned char>(alSerial >> (8 * i));
        OggSetChecksum(v, {0, v.size()});
        return v;
    }

    // Puts the extra pages directly after the first one, because Ogg wants the opening pages of
    // all streams side by side before any other page. A count of 3 adds 81 bytes. Input without
    // any page makes at(0) throw.
    std::vector<unsigned char> OggWithStreamsBegunBeside(const std::vector<unsigned char>& avBytes,
                                                         int alCount)
    {
        const size_t lFirst = OggPages(avBytes).at(0).second;
        std::vector<unsigned char> v(avBytes.begin(), avBytes.begin() + static_cast<long>(lFirst));
        for (int i = 0; i < alCount; ++i)
        {
            // Consecutive serials keep the added streams distinct from one another.
            const std::vector<unsigned char> vPage =
                OggEmptyFirstPage(0x40000000u + static_cast<uint32_t>(i));
            v.insert(v.end(), vPage.begin(), vPage.end());
        }
        v.insert(v.end(), avBytes.begin() + static_cast<long>(lFirst), avBytes.end());
        return v;
    }

    // Walks the chunks until the data chunk and accepts 16-bit samples only. mvMono receives the
    // first channel, not a mix, and mvSecond the second, or nothing for a mono file. The rate and
    // channel count may already be set when false is returned.
    bool ReadWave(const std::string& asPath, cWave& aWave)
    {
        std::vector<unsigned char> v = ReadBytes(asPath);
        if (v.size() < 12 || memcmp(&v[0], "RIFF", 4) != 0 || memcmp(&v[8], "WAVE", 4) != 0)
            return false;
        size_t lPos = 12;
        int lBits = 0;
        while (lPos + 8 <= v.size())
        {
            uint32_t lSize = Get32(&v[lPos + 4]);
            const unsigned char* p = &v[lPos + 8];
            if (memcmp(&v[lPos], "fmt ", 4) == 0 && lSize >= 16)
            {
                aWave.mlChannels = p[2] | (p[3] << 8);
                aWave.mlRate = static_cast<int>(Get32(p + 4));
                lBits = p[14] | (p[15] << 8);
            }
            else if (memcmp(&v[lPos], "data", 4) == 0)
            {
                // lBits is still 0 if no format chunk came first, so such a file is refused here
                // too.
                if (lBits != 16 || aWave.mlChannels <= 0)
                    return false;
                size_t lAvail = v.size() - (lPos + 8);
                // A size larger than what is left in the file is cut to what is there, and a
                // partial last frame is dropped.
                size_t lBytes = lSize < lAvail ? lSize : lAvail;
                size_t lFrames = lBytes / (2 * aWave.mlChannels);
                aWave.mvMono.resize(lFrames);
                aWave.mvSecond.resize(aWave.mlChannels >= 2 ? lFrames : 0);
                for (size_t i = 0; i < lFrames; ++i)
                {
                    const unsigned char* s = p + i * 2 * aWave.mlChannels;
                    // Dividing by 32768 keeps the result from -1 up to just under 1. A full-scale
                    // sample from WriteWav is stored as 32767 and reads back as about 0.99997.
                    aWave.mvMono[i] = static_cast<int16_t>(s[0] | (s[1] << 8)) / 32768.0f;
                    if (aWave.mlChannels >= 2)
                        aWave.mvSecond[i] = static_cast<int16_t>(s[2] | (s[3] << 8)) / 32768.0f;
                }
                return true;
            }
            // Chunks are padded to an even length, and the pad byte is not part of the size: a
            // chunk of 5 bytes moves on by 14.
            lPos += 8 + lSize + (lSize & 1);
        }
        return false;
    }

    // Measures the power at one frequency with a two-term recurrence, cheaper than a full
    // transform. The squared magnitude is divided by the count only once, so the result grows with
    // length: a sine of amplitude 0.5 over whole cycles in 4800 samples gives about 300. Compare
    // only spans of similar length.
    double Goertzel(const float* apData, size_t alCount, int alRate, double afHz)
    {
        double fCoeff = 2.0 * std::cos(2.0 * M_PI * afHz / alRate);
        double s1 = 0, s2 = 0;
        for (size_t i = 0; i < alCount; ++i)
        {
            double s0 = apData[i] + fCoeff * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return (s1 * s1 + s2 * s2 - fCoeff * s1 * s2) / (alCount ? alCount : 1);
    }

    double Rms(const float* apData, size_t alCount)
    {
        double fSum = 0;
        for (size_t i = 0; i < alCount; ++i)
            fSum += static_cast<double>(apData[i]) * apData[i];
        // An empty span counts as silence. A sine of amplitude 0.5 gives about 0.354.
        return alCount ? std::sqrt(fSum / alCount) : 0;
    }

    // Returns the span from the first to the last sample louder than afLevel, with the end one
    // past the last. For 0, 0.5, 0, -0.5, 0 and level 0.1 that is 1 to 4, quiet gaps included.
    // With no loud sample both are 0.
    std::pair<size_t, size_t> Voiced(const std::vector<float>& avData, float afLevel)
    {
        size_t lFirst = avData.size(), lLast = 0;
        for (size_t i = 0; i < avData.size(); ++i)
            if (std::fabs(avData[i]) > afLevel)
            {
                if (lFirst == avData.size())
                    lFirst = i;
                lLast = i + 1;
            }
        if (lFirst == avData.size())
            return {0, 0};
        return {lFirst, lLast};
    }

    // Counts samples, not seconds. A sample exactly at afLevel ends a run, and alEnd may lie past
    // the data.
    size_t LongestQuietRun(const std::vector<float>& avData, size_t alBegin, size_t alEnd,
                           float afLevel)
    {
        size_t lBest = 0, lRun = 0;
        for (size_t i = alBegin; i < alEnd && i < avData.size(); ++i)
        {
            lRun = std::fabs(avData[i]) < afLevel ? lRun + 1 : 0;
            if (lRun > lBest)
                lBest = lRun;
        }
        return lBest;
    }

    std::string MakeTempDir(const std::string& asTag)
    {
        const char* pBase = getenv("TMPDIR");
        std::string sTemplate =
            std::string(pBase && pBase[0] ? pBase : "/tmp") + "/oal-" + asTag + "-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable buffer with its own
        // terminator. An empty string is returned when the directory cannot be created.
        std::vector<char> v(sTemplate.begin(), sTemplate.end());
        v.push_back('\0');
        return mkdtemp(v.data()) ? std::string(v.data()) : std::string();
    }
} // namespace oaltest
