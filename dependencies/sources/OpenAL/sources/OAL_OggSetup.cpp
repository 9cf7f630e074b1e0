#include "OALWrapper/OAL_OggSetup.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisfile.h>

namespace
{
    // Vorbis packs its header fields least significant bit first.
    class cBitReader
    {
    public:
        cBitReader(const unsigned char* apData, long alBytes)
            : mpData(apData), mlBits(static_cast<uint64_t>(alBytes) * 8)
        {
        }
        // False once the packet is used up.
        bool Read(int alCount, uint32_t& alValue)
        {
            alValue = 0;
            if (mlPos + static_cast<uint64_t>(alCount) > mlBits)
                return false;
            for (int i = 0; i < alCount; ++i, ++mlPos)
            {
                if ((mpData[mlPos >> 3] >> (mlPos & 7)) & 1)
                    alValue |= 1u << i;
            }
            return true;
        }
        uint64_t Position() const { return mlPos; }
        bool Skip(uint64_t alCount)
        {
            if (mlPos + alCount > mlBits)
                return false;
            mlPos += alCount;
            return true;
        }

    private:
        const unsigned char* mpData;
        uint64_t mlBits;
        uint64_t mlPos = 0;
    };

    int ILog(uint32_t alValue)
    {
        int lBits = 0;
        for (; alValue; alValue >>= 1)
            ++lBits;
        return lBits;
    }

    // The largest r with r^dim <= entries; 0 for dimension 0, as libvorbis counts it.
    uint64_t Lookup1Values(uint32_t alEntries, uint32_t alDim)
    {
        if (alDim == 0)
            return 0;
        if (alDim == 1)
            return alEntries;
        uint64_t lR = 0;
        for (;;)
        {
            uint64_t lPow = 1;
            for (uint32_t i = 0; i < alDim && lPow <= alEntries; ++i)
                lPow *= lR + 1;
            if (lPow > alEntries)
                return lR;
            ++lR;
        }
    }

    // alCount more entries with codes of alLength bits (1 to 32).
    void AddCode(cOAL_OggCodebook& aBook, uint32_t alLength, uint32_t alCount)
    {
        aBook.mlUsedEntries += alCount;
        aBook.mlCodeSpace += static_cast<uint64_t>(alCount) << (32 - alLength);
    }

    // One codebook, walked to its end; false with the reason when it is cut short or damaged.
    bool ReadCodebook(cBitReader& aBits, int alIndex, cOAL_OggCodebook& aBook,
                      std::string& asProblem)
    {
        const std::string sBook = "codebook " + std::to_string(alIndex);
        uint32_t lSync, lDim, lEntries, lOrdered;
        if (!aBits.Read(24, lSync) || lSync != 0x564342)
        {
            asProblem = sBook + " is damaged";
            return false;
        }
        aBook.mlDimensionBit = aBits.Position();
        if (!aBits.Read(16, lDim) || !aBits.Read(24, lEntries) || !aBits.Read(1, lOrdered))
        {
            asProblem = sBook + " is damaged";
            return false;
        }
        aBook.mlDimension = lDim;
        aBook.mlEntries = lEntries;
        uint32_t lValue;
        if (lOrdered == 0)
        {
            uint32_t lSparse;
            if (!aBits.Read(1, lSparse))
            {
                asProblem = sBook + " is cut short";
                return false;
            }
            if (!lSparse)
                aBook.mlFirstLengthBit = aBits.Position();
            for (uint32_t i = 0; i < lEntries; ++i)
            {
                uint32_t lUsed = 1;
                if ((lSparse && !aBits.Read(1, lUsed)) || (lUsed && !aBits.Read(5, lValue)))
                {
                    asProblem = sBook + " is cut short";
                    return false;
                }
                if (lUsed)
                    AddCode(aBook, lValue + 1, 1);
            }
        }
        else
        {
            if (!aBits.Read(5, lValue))
            {
                asProblem = sBook + " is cut short";
                return false;
            }
            // Each run of equal lengths is one longer than the last; libvorbis stops at 32.
            for (uint32_t lEntry = 0, lLength = lValue + 1; lEntry < lEntries; ++lLength)
            {
                uint32_t lNumber;
                if (lLength > 32 || !aBits.Read(ILog(lEntries - lEntry), lNumber) ||
                    lNumber > lEntries - lEntry)
                {
                    asProblem = sBook + " has a broken length list";
                    return false;
                }
                lEntry += lNumber;
                AddCode(aBook, lLength, lNumber);
            }
        }
        uint32_t lLookup;
        if (!aBits.Read(4, lLookup))
        {
            asProblem = sBook + " is cut short";
            return false;
        }
        if (lLookup == 0)
            return true;
        if (lLookup > 2)
        {
            asProblem = sBook + " has an unknown lookup type";
            return false;
        }
        uint32_t lBitsPerValue;
        if (!aBits.Skip(64) || !aBits.Read(4, lBitsPerValue) || !aBits.Skip(1))
        {
            asProblem = sBook + " is cut short";
            return false;
        }
        uint64_t lValues =
            lLookup == 1 ? Lookup1Values(lEntries, lDim) : static_cast<uint64_t>(lEntries) * lDim;
        aBook.mlValuesBit = aBits.Position();
        aBook.mlValuesBits = lValues * (lBitsPerValue + 1);
        if (!aBits.Skip(aBook.mlValuesBits))
        {
            asProblem = sBook + " is cut short";
            return false;
        }
        return true;
    }

    // Every codebook is read first: one that cannot be read is refused as well.
    bool CheckSetupPacket(const ogg_packet& aPacket, std::string& asProblem)
    {
        std::vector<cOAL_OggCodebook> vBooks;
        if (!OAL_OggReadCodebooks(aPacket.packet, aPacket.bytes, vBooks, asProblem))
            return false;
        for (size_t i = 0; i < vBooks.size(); ++i)
        {
            const cOAL_OggCodebook& book = vBooks[i];
            const std::string sBook = "codebook " + std::to_string(i);
            if (book.mlDimension == 0 || book.mlEntries == 0)
            {
                asProblem =
                    sBook + (book.mlDimension == 0 ? " has dimension 0" : " has no entries");
                return false;
            }
            // Codes are handed out in entry order, each the lowest one left of its length: they
            // run out when the lengths claim more than the whole code, and libvorbis refuses a
            // code with gaps unless it has a single entry.
            const uint64_t kWhole = uint64_t(1) << 32;
            if (book.mlCodeSpace > kWhole || (book.mlUsedEntries > 1 && book.mlCodeSpace < kWhole))
            {
                asProblem = sBook + (book.mlCodeSpace > kWhole
                                         ? " has code lengths that claim more than a whole code"
                                         : " has code lengths that leave gaps in its code");
                return false;
            }
        }
        return true;
    }

    // libvorbis builds its decoder only at the first read; when that fails, the next read
    // decodes with what the failed build left. The set-up is tried here instead.
    bool DecoderBuilds(vorbis_info& aInfo, std::string& asProblem)
    {
        vorbis_dsp_state dsp;
        if (vorbis_synthesis_init(&dsp, &aInfo) != 0)
        {
            asProblem = "the decoder cannot be built from its setup header";
            return false;
        }
        vorbis_dsp_clear(&dsp);
        return true;
    }

    // The headers of one link: its packets up to the setup header (the third), and libvorbis's
    // reading of them.
    class cHeaders
    {
    public:
        explicit cHeaders(uint32_t alSerial)
        {
            ogg_stream_init(&mStream, static_cast<int>(alSerial));
            vorbis_info_init(&mInfo);
            vorbis_comment_init(&mComment);
        }
        ~cHeaders()
        {
            vorbis_comment_clear(&mComment);
            vorbis_info_clear(&mInfo);
            ogg_stream_clear(&mStream);
        }
        cHeaders(const cHeaders&) = delete;
        cHeaders& operator=(const cHeaders&) = delete;

        bool Done() const { return mbDone; }

        // False with the reason when the setup header is refused.
        bool Take(ogg_page& aPage, std::string& asProblem)
        {
            if (mbDone || ogg_stream_pagein(&mStream, &aPage) != 0)
                return true;
            ogg_packet packet;
            while (!mbDone && ogg_stream_packetout(&mStream, &packet) == 1)
            {
                const int lIndex = mlPackets++;
                // Not Vorbis: vorbisfile leaves the stream alone.
                if (lIndex == 0 && (packet.bytes < 7 || packet.packet[0] != 1 ||
                                    std::memcmp(packet.packet + 1, "vorbis", 6) != 0))
                {
                    mbDone = true;
                    break;
                }
                if (lIndex == 2 && !CheckSetupPacket(packet, asProblem))
                    return false;
                // Headers libvorbis refuses are left to vorbisfile, which refuses them too.
                if (vorbis_synthesis_headerin(&mInfo, &mComment, &packet) != 0)
                {
                    mbDone = true;
                    break;
                }
                if (lIndex == 2)
                {
                    mbDone = true;
                    if (!DecoderBuilds(mInfo, asProblem))
                        return false;
                }
            }
            return true;
        }

    private:
        ogg_stream_state mStream;
        vorbis_info mInfo;
        vorbis_comment mComment;
        int mlPackets = 0;
        bool mbDone = false;
    };

    std::string SerialText(uint32_t alSerial)
    {
        char sSerial[16];
        std::snprintf(sSerial, sizeof(sSerial), "%08x", alSerial);
        return sSerial;
    }

    // Ogg's CRC-32: polynomial 0x04c11db7, most significant bit first, no reflection, starting
    // at 0 and not inverted at the end. Four tables take four bytes a step: table k gives the
    // remainder of a byte followed by k zero bytes.
    struct cCrcTables
    {
        uint32_t mv[4][256];
        cCrcTables()
        {
            for (uint32_t i = 0; i < 256; ++i)
            {
                uint32_t lValue = i << 24;
                for (int k = 0; k < 8; ++k)
                    lValue = (lValue & 0x80000000u) ? (lValue << 1) ^ 0x04c11db7u : lValue << 1;
                mv[0][i] = lValue;
            }
            for (int k = 1; k < 4; ++k)
                for (uint32_t i = 0; i < 256; ++i)
                    mv[k][i] = (mv[k - 1][i] << 8) ^ mv[0][mv[k - 1][i] >> 24];
        }
    };

    uint32_t Crc(uint32_t alCrc, const unsigned char* apData, size_t alBytes)
    {
        static const cCrcTables tables;
        const uint32_t(&t)[4][256] = tables.mv;
        size_t i = 0;
        for (; i + 4 <= alBytes; i += 4)
        {
            alCrc ^= static_cast<uint32_t>(apData[i]) << 24 |
                     static_cast<uint32_t>(apData[i + 1]) << 16 |
                     static_cast<uint32_t>(apData[i + 2]) << 8 | apData[i + 3];
            alCrc = t[3][alCrc >> 24] ^ t[2][(alCrc >> 16) & 0xFF] ^ t[1][(alCrc >> 8) & 0xFF] ^
                    t[0][alCrc & 0xFF];
        }
        for (; i < alBytes; ++i)
            alCrc = (alCrc << 8) ^ t[0][((alCrc >> 24) ^ apData[i]) & 0xFF];
        return alCrc;
    }

    uint32_t Le32(const unsigned char* apData)
    {
        return static_cast<uint32_t>(apData[0]) | static_cast<uint32_t>(apData[1]) << 8 |
               static_cast<uint32_t>(apData[2]) << 16 | static_cast<uint32_t>(apData[3]) << 24;
    }

    const size_t kPageHeader = 27;
    // More streams than this beginning together is no file a player has.
    const size_t kMaxGroupStreams = 32;

    // What the walk knows of one logical stream (of its latest link when a serial is used
    // again).
    struct cStream
    {
        // The number its next page must carry.
        uint32_t mlNextPage = 0;
        // The group of first pages its link began in, and the serial whose first page began
        // the group after it.
        uint64_t mlGroup = 0;
        uint32_t mlOvertakenBy = 0;
        bool mbEnded = false;
        // Its last page ended inside a packet.
        bool mbOpenPacket = false;
        // Dropped once its headers are read or its group is over.
        std::unique_ptr<cHeaders> mpHeaders;
    };

    // One pass over the pages of a whole file: the framing rules, then each link's headers.
    class cPageWalk
    {
    public:
        bool Run(const unsigned char* apData, size_t alSize, std::string& asProblem)
        {
            size_t lPos = 0;
            while (lPos < alSize)
            {
                size_t lPageSize = 0;
                if (!ReadPage(apData, alSize, lPos, lPageSize, asProblem))
                    return Refuse(lPos, asProblem);
                // A page cut short by the file's end is never read whole by anyone.
                if (lPageSize == 0)
                    return true;
                if (!TakePage(apData + lPos, lPageSize, asProblem))
                    return Refuse(lPos, asProblem);
                lPos += lPageSize;
            }
            return true;
        }

    private:
        static bool Refuse(size_t alPos, std::string& asProblem)
        {
            asProblem = "byte " + std::to_string(alPos) + ": " + asProblem;
            return false;
        }

        // The size of the whole page at alPos with its checksum right, or 0 when the file
        // ends inside what begins as a page. False when the bytes there are no page.
        static bool ReadPage(const unsigned char* apData, size_t alSize, size_t alPos,
                             size_t& alPageSize, std::string& asProblem)
        {
            const unsigned char* p = apData + alPos;
            const size_t lLeft = alSize - alPos;
            static const char kCapture[] = {'O', 'g', 'g', 'S', 0};
            for (size_t i = 0; i < 5; ++i)
            {
                if (i == lLeft)
                    return true;
                if (p[i] != static_cast<unsigned char>(kCapture[i]))
                {
                    asProblem = i < 4 ? "no Ogg page begins there" : "a page of an unknown version";
                    return false;
                }
            }
            if (lLeft < kPageHeader || lLeft < kPageHeader + p[26])
                return true;
            size_t lSize = kPageHeader + p[26];
            for (size_t i = 0; i < p[26]; ++i)
                lSize += p[kPageHeader + i];
            if (lLeft < lSize)
                return true;
            static const unsigned char kZero[4] = {0, 0, 0, 0};
            uint32_t lCrc = Crc(0, p, 22);
            lCrc = Crc(lCrc, kZero, 4);
            lCrc = Crc(lCrc, p + 26, lSize - 26);
            if (lCrc != Le32(p + 22))
            {
                asProblem = "a page whose checksum is wrong";
                return false;
            }
            alPageSize = lSize;
            return true;
        }

        // A first page begins its stream's link unless it is one more page of a stream begun in
        // this group before any page of data. A group is over at the first first page after
        // data: a stream of it that goes on after that would have libogg move a negative size
        // once vorbisfile takes the new first page for a new link.
        bool TakePage(const unsigned char* apPage, size_t alSize, std::string& asProblem)
        {
            const bool bFirst = (apPage[5] & 0x02) != 0;
            const bool bLast = (apPage[5] & 0x04) != 0;
            const bool bContinues = (apPage[5] & 0x01) != 0;
            const uint32_t lSerial = Le32(apPage + 14);
            const uint32_t lNumber = Le32(apPage + 18);
            const std::string sStream = "stream " + SerialText(lSerial);
            if (bFirst && mbGroupHasData)
            {
                for (uint32_t lMember : mvGroup)
                {
                    cStream& member = mmStreams[lMember];
                    member.mlOvertakenBy = lSerial;
                    member.mpHeaders.reset();
                }
                mvGroup.clear();
                ++mlGroup;
                mbGroupHasData = false;
            }
            auto it = mmStreams.find(lSerial);
            const bool bBegins = bFirst && (it == mmStreams.end() ||
                                            it->second.mlGroup != mlGroup || it->second.mbEnded);
            if (bBegins)
            {
                if (mvGroup.size() == kMaxGroupStreams)
                {
                    asProblem =
                        "more than " + std::to_string(kMaxGroupStreams) + " streams begin together";
                    return false;
                }
                cStream& stream = mmStreams[lSerial];
                stream = cStream();
                stream.mlGroup = mlGroup;
                stream.mlNextPage = lNumber;
                stream.mpHeaders.reset(new cHeaders(lSerial));
                mvGroup.push_back(lSerial);
                it = mmStreams.find(lSerial);
            }
            if (it == mmStreams.end())
            {
                asProblem = "a page of " + sStream + " comes before its first page";
                return false;
            }
            cStream& stream = it->second;
            if (stream.mbEnded)
            {
                asProblem = "a page of " + sStream + " comes after its end page";
                return false;
            }
            if (stream.mlGroup != mlGroup)
            {
                asProblem = "stream " + SerialText(stream.mlOvertakenBy) + " begins before " +
                            sStream + " has ended";
                return false;
            }
            if (lNumber != stream.mlNextPage)
            {
                asProblem = "page " + std::to_string(lNumber) + " of " + sStream +
                            " comes where page " + std::to_string(stream.mlNextPage) + " is due";
                return false;
            }
            if (bContinues != stream.mbOpenPacket)
            {
                asProblem = "page " + std::to_string(lNumber) + " of " + sStream +
                            (bBegins      ? " goes on with a packet but begins its stream"
                             : bContinues ? " goes on with a packet its page before ended"
                                          : " does not go on with the packet its page before "
                                            "left open");
                return false;
            }
            ++stream.mlNextPage;
            const size_t lSegments = apPage[26];
            if (lSegments > 0)
                stream.mbOpenPacket = apPage[kPageHeader + lSegments - 1] == 255;
            stream.mbEnded = bLast;
            if (!bFirst)
                mbGroupHasData = true;
            if (stream.mpHeaders)
            {
                const long lHeader = static_cast<long>(kPageHeader + lSegments);
                unsigned char* pPage = const_cast<unsigned char*>(apPage);
                ogg_page page = {pPage, lHeader, pPage + lHeader,
                                 static_cast<long>(alSize) - lHeader};
                if (!stream.mpHeaders->Take(page, asProblem))
                    return false;
                if (stream.mpHeaders->Done())
                    stream.mpHeaders.reset();
            }
            return true;
        }

        std::unordered_map<uint32_t, cStream> mmStreams;
        // The streams begun in the current group, and whether a page of data came since.
        std::vector<uint32_t> mvGroup;
        uint64_t mlGroup = 0;
        bool mbGroupHasData = false;
    };
} // namespace

bool OAL_OggReadCodebooks(const unsigned char* apPacket, long alBytes,
                          std::vector<cOAL_OggCodebook>& avBooks, std::string& asProblem)
{
    avBooks.clear();
    // The codebooks open the packet: "\x05vorbis", then their count less one.
    if (apPacket == nullptr || alBytes < 7 || apPacket[0] != 5 ||
        std::memcmp(apPacket + 1, "vorbis", 6) != 0)
    {
        asProblem = "the setup header is missing";
        return false;
    }
    cBitReader bits(apPacket, alBytes);
    uint32_t lCount;
    if (!bits.Skip(7 * 8) || !bits.Read(8, lCount))
    {
        asProblem = "the setup header is cut short";
        return false;
    }
    for (uint32_t i = 0; i <= lCount; ++i)
    {
        cOAL_OggCodebook book;
        if (!ReadCodebook(bits, static_cast<int>(i), book, asProblem))
            return false;
        avBooks.push_back(book);
    }
    return true;
}

bool OAL_OggCheckFile(const unsigned char* apData, size_t alSize, std::string& asProblem)
{
    cPageWalk walk;
    return walk.Run(apData, alSize, asProblem);
}

bool OAL_OggDecodersBuild(OggVorbis_File* apDecoder, std::string& asProblem)
{
    const long lLinks = ov_streams(apDecoder);
    for (long i = 0; i < lLinks; ++i)
    {
        vorbis_info* pInfo = ov_info(apDecoder, static_cast<int>(i));
        // A link whose headers vorbisfile could not read is never decoded.
        if (pInfo == nullptr || pInfo->rate <= 0 || pInfo->channels <= 0)
            continue;
        if (!DecoderBuilds(*pInfo, asProblem))
        {
            if (lLinks > 1)
                asProblem = "link " + std::to_string(i) + ": " + asProblem;
            return false;
        }
    }
    return true;
}
