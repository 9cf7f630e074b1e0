#include "OALWrapper/OAL_OggSetup.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>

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

    // One logical stream: its packets up to the setup header (the third), and libvorbis's
    // reading of them.
    struct cLink
    {
        ogg_stream_state mStream;
        vorbis_info mInfo;
        vorbis_comment mComment;
        int mlPackets = 0;
        bool mbDone = false;
        // Page order: whether a page not marked first was seen, whether its end page was, and
        // whether another stream's first page came while it had data and had not ended (with
        // that stream's serial).
        bool mbHasData = false;
        bool mbEnded = false;
        bool mbOvertaken = false;
        int mlOvertakenBy = 0;

        void Start(int alSerial)
        {
            ogg_stream_init(&mStream, alSerial);
            vorbis_info_init(&mInfo);
            vorbis_comment_init(&mComment);
        }
        // A new link under the same serial.
        void Restart(int alSerial)
        {
            ogg_stream_reset_serialno(&mStream, alSerial);
            vorbis_comment_clear(&mComment);
            vorbis_info_clear(&mInfo);
            vorbis_info_init(&mInfo);
            vorbis_comment_init(&mComment);
            mlPackets = 0;
            mbDone = false;
            mbHasData = false;
            mbEnded = false;
            mbOvertaken = false;
        }
        void Clear()
        {
            vorbis_comment_clear(&mComment);
            vorbis_info_clear(&mInfo);
            ogg_stream_clear(&mStream);
        }
    };

    std::string SerialText(int alSerial)
    {
        char sSerial[16];
        std::snprintf(sSerial, sizeof(sSerial), "%08x", static_cast<unsigned>(alSerial));
        return sSerial;
    }

    // Feeds one page to its stream; false with the reason when a setup header or the order of
    // the pages is refused.
    bool TakePage(std::map<int, cLink>& amLinks, ogg_page& aPage, std::string& asProblem)
    {
        const int lSerial = ogg_page_serialno(&aPage);
        auto it = amLinks.find(lSerial);
        // A stream's first page stands in the opening group of first pages or after every
        // earlier stream has ended. vorbisfile takes one that comes inside another stream's
        // data for a new link, and reading the earlier stream's next page then leaves libogg
        // moving a negative length. A stream cut short with another appended after it has no
        // next page, and vorbisfile plays it: only that next page is refused.
        if (it != amLinks.end() && it->second.mbOvertaken)
        {
            asProblem = "stream " + SerialText(it->second.mlOvertakenBy) +
                        " begins before stream " + SerialText(lSerial) + " has ended";
            return false;
        }
        bool bBegins = false;
        if (ogg_page_bos(&aPage))
        {
            if (it == amLinks.end())
            {
                it = amLinks.emplace(lSerial, cLink()).first;
                it->second.Start(lSerial);
                bBegins = true;
            }
            // A chained file may start a new link with a serial used before. A first-page
            // flag on a link still short of its headers starts nothing: vorbisfile takes that
            // page's packets as the link's next headers.
            else if (it->second.mbDone)
            {
                it->second.Restart(lSerial);
                bBegins = true;
            }
        }
        if (bBegins)
        {
            for (auto& other : amLinks)
            {
                if (other.first != lSerial && other.second.mbHasData && !other.second.mbEnded)
                {
                    other.second.mbOvertaken = true;
                    other.second.mlOvertakenBy = lSerial;
                }
            }
        }
        // Every stream begins with a page marked first. vorbisfile takes a page of a stream
        // that never began for the start of a new link, and its next seek and read leave libogg
        // moving a negative length of buffered data.
        if (it == amLinks.end())
        {
            asProblem = "a page of stream " + SerialText(lSerial) + " comes before its first page";
            return false;
        }
        cLink& link = it->second;
        if (!ogg_page_bos(&aPage))
            link.mbHasData = true;
        if (ogg_page_eos(&aPage))
            link.mbEnded = true;
        if (link.mbDone)
            return true;
        if (ogg_stream_pagein(&link.mStream, &aPage) != 0)
            return true;
        ogg_packet packet;
        while (!link.mbDone && ogg_stream_packetout(&link.mStream, &packet) == 1)
        {
            const int lIndex = link.mlPackets++;
            // Not Vorbis: vorbisfile leaves the stream alone.
            if (lIndex == 0 && (packet.bytes < 7 || packet.packet[0] != 1 ||
                                std::memcmp(packet.packet + 1, "vorbis", 6) != 0))
            {
                link.mbDone = true;
                break;
            }
            if (lIndex == 2 && !CheckSetupPacket(packet, asProblem))
                return false;
            // Headers libvorbis refuses are left to vorbisfile, which refuses them too.
            if (vorbis_synthesis_headerin(&link.mInfo, &link.mComment, &packet) != 0)
            {
                link.mbDone = true;
                break;
            }
            if (lIndex == 2)
            {
                link.mbDone = true;
                if (!DecoderBuilds(link.mInfo, asProblem))
                    return false;
            }
        }
        return true;
    }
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

bool OAL_OggCheckSetup(FILE* apFile, std::string& asProblem)
{
    if (apFile == nullptr)
        return true;
    const off_t lStart = ftello(apFile);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    std::map<int, cLink> mLinks;
    bool bOk = true;
    for (bool bMore = true; bOk && bMore;)
    {
        const long kChunk = 8192;
        char* pBuffer = ogg_sync_buffer(&sync, kChunk);
        const size_t lRead = pBuffer ? fread(pBuffer, 1, kChunk, apFile) : 0;
        bMore = lRead > 0;
        ogg_sync_wrote(&sync, static_cast<long>(lRead));
        ogg_page page;
        int lResult;
        while (bOk && (lResult = ogg_sync_pageout(&sync, &page)) != 0)
        {
            if (lResult > 0)
                bOk = TakePage(mLinks, page, asProblem);
        }
    }
    for (auto& link : mLinks)
        link.second.Clear();
    ogg_sync_clear(&sync);
    clearerr(apFile);
    if (lStart >= 0)
        fseeko(apFile, lStart, SEEK_SET);
    return bOk;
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
