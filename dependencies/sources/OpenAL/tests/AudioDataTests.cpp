// Samples and streams from generated files: what loads, what is refused, and bad files.
#include <AL/al.h>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include "OALTestSupport.h"
#include "OALWrapper/OAL_Buffer.h"
#include "OALWrapper/OAL_Device.h"
#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_OggSetup.h"
#include "OALWrapper/OAL_Sample.h"
#include "OALWrapper/OAL_Source.h"
#include "OALWrapper/OAL_SourceManager.h"
#include "OALWrapper/OAL_Stream.h"

using namespace oaltest;

namespace
{
    std::string gsEngineErrors;
    void CatchEngineError(const char* asText)
    {
        gsEngineErrors += asText;
    }

    class AudioData : public NullOutput
    {
    protected:
        void SetUp() override
        {
            NullOutput::SetUp();
            gsEngineErrors.clear();
            OAL_SetEngineErrorFunc(CatchEngineError);
            ASSERT_TRUE(Start(Params()));
        }
        void TearDown() override
        {
            OAL_SetEngineErrorFunc(nullptr);
            NullOutput::TearDown();
        }
        // Neither a sample nor a stream loads from the file, and the refusal's line gives the
        // problem.
        void ExpectRefusedBothWays(const std::string& asName, const std::string& asProblem)
        {
            gsEngineErrors.clear();
            EXPECT_EQ(OAL_Sample_Load(W(Path(asName))), nullptr);
            cOAL_Stream* pStream = OAL_Stream_Load(W(Path(asName)));
            EXPECT_EQ(pStream, nullptr);
            // Were it loaded, its first refill is where the process died.
            if (pStream)
            {
                OAL_Stream_Play(OAL_FREE, pStream, 1, false);
                OAL_Update();
            }
            const size_t lAt = gsEngineErrors.find("Ogg file '" + Path(asName) + "' is refused: ");
            ASSERT_NE(lAt, std::string::npos) << gsEngineErrors;
            const std::string sLine =
                gsEngineErrors.substr(lAt, gsEngineErrors.find('\n', lAt) + 1 - lAt);
            EXPECT_NE(sLine.find(asProblem), std::string::npos) << gsEngineErrors;
        }
    };
} // namespace

TEST_F(AudioData, SamplesLoadWithTheirFormat)
{
    struct Case
    {
        const char* msName;
        bool mbOgg;
        int mlChannels;
        float mfSeconds;
    };
    const Case vCases[] = {{"m.wav", false, 1, 0.25f},
                           {"s.wav", false, 2, 0.5f},
                           {"m.ogg", true, 1, 0.25f},
                           {"s.ogg", true, 2, 1.0f}};
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        tSamples v = Tone(440, c.mfSeconds, 22050, 0.5f, c.mlChannels);
        std::string sPath = Path(c.msName);
        ASSERT_TRUE(c.mbOgg ? WriteOgg(sPath, v, 22050, c.mlChannels)
                            : WriteWav(sPath, v, 22050, c.mlChannels));
        cOAL_Sample* pSample = OAL_Sample_Load(W(sPath));
        ASSERT_NE(pSample, nullptr);
        EXPECT_EQ(OAL_Sample_GetChannels(pSample), c.mlChannels);
        EXPECT_EQ(pSample->GetFrequency(), 22050);
        EXPECT_EQ(pSample->GetTotalSamples(), static_cast<int>(c.mfSeconds * 22050));
        EXPECT_NEAR(pSample->GetTotalTime(), c.mfSeconds, 1e-3);
        EXPECT_EQ(pSample->GetBuffersUsed(), 1);
        ALint lSize = 0;
        alGetBufferi(*pSample->GetOALBufferPointer(), AL_SIZE, &lSize);
        EXPECT_EQ(lSize, static_cast<ALint>(c.mfSeconds * 22050) * 2 * c.mlChannels);
        int h = OAL_Sample_Play(OAL_FREE, pSample, 1, false, 10);
        EXPECT_NEAR(OAL_Source_GetTotalTime(h), c.mfSeconds, 1e-3);
        EXPECT_TRUE(OAL_Source_IsPlaying(h));
    }
    EXPECT_EQ(gpDevice->GetSamples().size(), 4u);
    EXPECT_EQ(OAL_Sample_GetChannels(nullptr), 0);
}

TEST_F(AudioData, ExtensionsAreComparedExactly)
{
    ASSERT_TRUE(WriteWav(Path("a.wav"), Tone(440, 0.1f, 22050), 22050, 1));
    ASSERT_TRUE(WriteOgg(Path("a.ogg"), Tone(440, 0.1f, 22050), 22050, 1));
    for (const char* sName : {"a.mp3", "a.OGG", "a.Wav", "a.WAV", "noextension"})
    {
        std::string sFrom = std::string(sName).find_first_of("oO") != std::string::npos
                                ? Path("a.ogg")
                                : Path("a.wav");
        ASSERT_TRUE(WriteBytes(Path(sName), ReadBytes(sFrom)));
        EXPECT_EQ(OAL_Sample_Load(W(Path(sName))), nullptr) << sName;
    }
    EXPECT_EQ(gsEngineErrors, "");
    EXPECT_EQ(OAL_Stream_Load(W(Path("a.wav"))), nullptr);
    EXPECT_EQ(OAL_Stream_Load(W(Path("a.OGG"))), nullptr);
    EXPECT_EQ(gsEngineErrors, "File '" + Path("a.wav") + "' does not have ogg as extension!\n" +
                                  "File '" + Path("a.OGG") + "' does not have ogg as extension!\n");
    EXPECT_NE(OAL_Stream_Load(W(Path("a.ogg"))), nullptr);
    EXPECT_EQ(gpDevice->GetSamples().size(), 0u);
}

TEST_F(AudioData, BadFilesAreRefused)
{
    std::vector<unsigned char> vWav;
    ASSERT_TRUE(WriteWav(Path("good.wav"), Tone(440, 0.2f, 22050), 22050, 1));
    vWav = ReadBytes(Path("good.wav"));
    ASSERT_TRUE(WriteBytes(Path("truncated-header.wav"),
                           std::vector<unsigned char>(vWav.begin(), vWav.begin() + 30)));
    ASSERT_TRUE(WriteBytes(Path("text.ogg"), {'n', 'o', 't', ' ', 'o', 'g', 'g', '\n'}));
    ASSERT_TRUE(WriteBytes(Path("text.wav"), {'n', 'o', 't', ' ', 'w', 'a', 'v', '\n'}));
    ASSERT_TRUE(WriteBytes(Path("empty.ogg"), {}));
    // Three channels have no OpenAL format here.
    ASSERT_TRUE(WriteOgg(Path("three.ogg"), Tone(440, 0.2f, 22050, 0.5f, 3), 22050, 3));
    // A chained file whose second link stops after its first header page, or inside its
    // second: vorbisfile fails to open it (and keeps 8 bytes of it, a leak inside the library).
    ASSERT_TRUE(WriteOgg(Path("link.ogg"), Tone(330, 0.2f, 22050), 22050, 1));
    const std::vector<unsigned char> vLink = ReadBytes(Path("link.ogg"));
    const std::vector<std::pair<size_t, size_t>> vLinkPages = OggPages(vLink);
    ASSERT_GT(vLinkPages.size(), 2u);
    for (int lCut = 0; lCut < 2; ++lCut)
    {
        std::vector<unsigned char> vSecond(
            vLink.begin(),
            vLink.begin() + static_cast<long>(vLinkPages[1].first + vLinkPages[1].second));
        // A serial of its own makes it a new link; each page gets its checksum again.
        for (const std::pair<size_t, size_t>& page : {vLinkPages[0], vLinkPages[1]})
        {
            vSecond[page.first + 14] ^= 0x5A;
            OggSetChecksum(vSecond, page);
        }
        vSecond.resize(lCut == 0 ? vLinkPages[0].second
                                 : vLinkPages[1].first + vLinkPages[1].second / 2);
        std::vector<unsigned char> vChained = vLink;
        vChained.insert(vChained.end(), vSecond.begin(), vSecond.end());
        ASSERT_TRUE(WriteBytes(Path("chained" + std::to_string(lCut) + ".ogg"), vChained));
    }

    for (const char* sName : {"missing.wav", "missing.ogg", "truncated-header.wav", "text.ogg",
                              "text.wav", "empty.ogg", "three.ogg", "chained0.ogg", "chained1.ogg"})
        EXPECT_EQ(OAL_Sample_Load(W(Path(sName))), nullptr) << sName;
    for (const char* sName :
         {"missing.ogg", "text.ogg", "empty.ogg", "three.ogg", "chained0.ogg", "chained1.ogg"})
        EXPECT_EQ(OAL_Stream_Load(W(Path(sName))), nullptr) << sName;
    EXPECT_TRUE(gpDevice->GetSamples().empty());
    EXPECT_TRUE(gpDevice->GetStreams().empty());
    // Only the text file is no Ogg at all; what vorbisfile refuses of the others it says nothing
    // of.
    const std::string sText =
        "Ogg file '" + Path("text.ogg") + "' is refused: byte 0: no Ogg page begins there\n";
    EXPECT_EQ(gsEngineErrors, sText + sText);
    // Nothing was left on a voice.
    EXPECT_EQ(gpDevice->GetSourceManager()->GetAvailableVoices(), OAL_Info_GetNumSources());
}

TEST_F(AudioData, CodebooksLibvorbisCannotDecodeAreRefused)
{
    const tSamples vTone = Tone(440, 0.5f, 11025);
    ASSERT_TRUE(WriteOgg(Path("good.ogg"), vTone, 11025, 1));
    // The maker changes nothing it is not asked to.
    ASSERT_TRUE(WriteOggWithCodebook(Path("same.ogg"), vTone, 11025, 1, -1, -1, -1));
    ASSERT_EQ(ReadBytes(Path("same.ogg")), ReadBytes(Path("good.ogg")));
    struct Case
    {
        const char* msName;
        // The codebook changed: its dimension and entries, or its first code length.
        int mlBook;
        int mlDimension;
        int mlEntries;
        int mlLengthChange;
        const char* msProblem;
    };
    // A residue book of dimension 0 passes libvorbis's header checks; the first decode that
    // reaches it divides by zero or never ends. Code lengths that do not make a whole code pass
    // them too: the decoder's set-up fails at the first read, and the read after it divides by
    // zero in the books the failed set-up left empty.
    const Case vCases[] = {
        {"dim0.ogg", -1, 0, -1, 0, " has dimension 0\n"},
        {"entries0.ogg", -1, -1, 0, 0, " has no entries\n"},
        {"first-dim0.ogg", 0, 0, -1, 0, " has dimension 0\n"},
        {"overfull.ogg", 0, -1, -1, -1, " has code lengths that claim more than a whole code\n"},
        {"gap.ogg", 1, -1, -1, 1, " has code lengths that leave gaps in its code\n"},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        if (c.mlLengthChange != 0)
            ASSERT_TRUE(WriteOggWithCodeLength(Path(c.msName), vTone, 11025, 1, c.mlBook,
                                               c.mlLengthChange));
        else
            ASSERT_TRUE(WriteOggWithCodebook(Path(c.msName), vTone, 11025, 1, c.mlBook,
                                             c.mlDimension, c.mlEntries));
        ExpectRefusedBothWays(c.msName, c.msProblem);
    }
    // The good file still loads both ways and plays to its end.
    cOAL_Stream* pStream = OAL_Stream_Load(W(Path("good.ogg")));
    ASSERT_NE(pStream, nullptr);
    EXPECT_EQ(pStream->GetTotalSamples(), 5512);
    EXPECT_NE(OAL_Sample_Load(W(Path("good.ogg"))), nullptr);
    int h = OAL_Stream_Play(OAL_FREE, pStream, 1, false);
    EXPECT_TRUE(PumpUntilStopped(h));
}

namespace
{
    // The file's pages but for one: its first-page flag set, or its serial changed.
    std::vector<unsigned char> WithPage(std::vector<unsigned char> avBytes, size_t alPage,
                                        bool abFirst, uint32_t alSerial = 0)
    {
        const std::pair<size_t, size_t> page = OggPages(avBytes).at(alPage);
        if (abFirst)
            avBytes[page.first + 5] |= 2;
        else
            for (int i = 0; i < 4; ++i)
                avBytes[page.first + 14 + i] = static_cast<unsigned char>(alSerial >> (8 * i));
        OggSetChecksum(avBytes, page);
        return avBytes;
    }
    std::vector<unsigned char> Joined(std::vector<unsigned char> avFirst,
                                      const std::vector<unsigned char>& avSecond)
    {
        avFirst.insert(avFirst.end(), avSecond.begin(), avSecond.end());
        return avFirst;
    }
    // Every page of the file under another serial: a stream of its own.
    std::vector<unsigned char> Relabelled(std::vector<unsigned char> avBytes, uint32_t alSerial)
    {
        for (size_t i = 0; i < OggPages(avBytes).size(); ++i)
            avBytes = WithPage(avBytes, i, false, alSerial);
        return avBytes;
    }
} // namespace

// vorbisfile takes the packets of a header page marked as a stream's first page as that
// stream's next headers, and a link that reuses a serial once its headers are in as a new
// link. The check reads both the same way, so a bad setup header in either is refused.
TEST_F(AudioData, SetupHeadersAreCheckedWhereVorbisfileFindsThem)
{
    const tSamples vTone = Tone(440, 0.5f, 11025);
    ASSERT_TRUE(WriteOgg(Path("good.ogg"), vTone, 11025, 1));
    ASSERT_TRUE(WriteOggWithCodeLength(Path("overfull.ogg"), vTone, 11025, 1, 0, -1));
    const std::vector<unsigned char> vGood = ReadBytes(Path("good.ogg"));
    const std::vector<unsigned char> vBad = ReadBytes(Path("overfull.ogg"));
    ASSERT_GT(OggPages(vGood).size(), 2u);
    ASSERT_GT(OggPages(vBad).size(), 2u);
    const struct
    {
        const char* msName;
        std::vector<unsigned char> mvBytes;
    } vCases[] = {
        {"marked.ogg", WithPage(vBad, 1, true)},
        {"reused-serial.ogg", Joined(vGood, vBad)},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        ASSERT_TRUE(WriteBytes(Path(c.msName), c.mvBytes));
        ExpectRefusedBothWays(c.msName, " has code lengths that claim more than a whole code\n");
    }
    // The good file with the same marks loads both ways and plays to its end; marked, it loses
    // nothing.
    gsEngineErrors.clear();
    ASSERT_TRUE(WriteBytes(Path("good-marked.ogg"), WithPage(vGood, 1, true)));
    ASSERT_TRUE(WriteBytes(Path("good-twice.ogg"), Joined(vGood, vGood)));
    for (const char* sName : {"good-marked.ogg", "good-twice.ogg"})
    {
        SCOPED_TRACE(sName);
        cOAL_Sample* pSample = OAL_Sample_Load(W(Path(sName)));
        ASSERT_NE(pSample, nullptr);
        cOAL_Stream* pStream = OAL_Stream_Load(W(Path(sName)));
        ASSERT_NE(pStream, nullptr);
        if (std::string(sName) == "good-marked.ogg")
        {
            EXPECT_EQ(pSample->GetTotalSamples(), 5512);
            EXPECT_EQ(pStream->GetTotalSamples(), 5512);
        }
        EXPECT_TRUE(PumpUntilStopped(OAL_Stream_Play(OAL_FREE, pStream, 1, false)));
    }
    EXPECT_EQ(gsEngineErrors, "");
}

// The decoders are built once from what vorbisfile itself read, before any read: a failed build
// refuses the file, a good one is what the reads then decode with.
TEST_F(AudioData, EveryLinksDecoderIsBuiltFromVorbisfilesHeaders)
{
    const tSamples vTone = Tone(440, 0.5f, 11025);
    ASSERT_TRUE(WriteOgg(Path("good.ogg"), vTone, 11025, 1));
    ASSERT_TRUE(WriteOgg(Path("wide.ogg"), Tone(330, 0.3f, 22050, 0.5f, 2), 22050, 2));
    ASSERT_TRUE(WriteOggWithCodeLength(Path("overfull.ogg"), vTone, 11025, 1, 0, -1));
    const std::vector<unsigned char> vGood = ReadBytes(Path("good.ogg"));
    // Second links of serials of their own.
    ASSERT_TRUE(WriteBytes(Path("chained.ogg"),
                           Joined(vGood, Relabelled(ReadBytes(Path("wide.ogg")), 0x5A5A5A5A))));
    ASSERT_TRUE(WriteBytes(Path("chained-bad.ogg"),
                           Joined(vGood, Relabelled(ReadBytes(Path("overfull.ogg")), 0x5A5A5A5A))));
    // Everything a decoder gives, read to its end.
    auto Decode = [](OggVorbis_File& aFile)
    {
        std::vector<char> vOut;
        char vBuf[4096];
        int lLink = 0;
        long lRead;
        while ((lRead = ov_read(&aFile, vBuf, sizeof(vBuf), 0, 2, 1, &lLink)) != 0)
            if (lRead > 0)
                vOut.insert(vOut.end(), vBuf, vBuf + lRead);
        return vOut;
    };
    const struct
    {
        const char* msName;
        long mlLinks;
        const char* msProblem;
    } vCases[] = {
        {"good.ogg", 1, ""},
        {"chained.ogg", 2, ""},
        {"overfull.ogg", 1, "the decoder cannot be built from its setup header"},
        {"chained-bad.ogg", 2, "link 1: the decoder cannot be built from its setup header"},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        OggVorbis_File built, fresh;
        ASSERT_EQ(ov_fopen(Path(c.msName).c_str(), &built), 0);
        EXPECT_EQ(ov_streams(&built), c.mlLinks);
        std::string sProblem;
        EXPECT_EQ(OAL_OggDecodersBuild(&built, sProblem), *c.msProblem == 0);
        EXPECT_EQ(sProblem, c.msProblem);
        if (sProblem.empty())
        {
            ASSERT_EQ(ov_fopen(Path(c.msName).c_str(), &fresh), 0);
            const std::vector<char> vFresh = Decode(fresh);
            EXPECT_GE(vFresh.size(), 2u * 5512);
            EXPECT_EQ(Decode(built), vFresh);
            ov_clear(&fresh);
        }
        ov_clear(&built);
    }
}

namespace
{
    // Pages of files picked by index, joined in the order given: {&vBytes, 0} is the first page
    // of vBytes.
    typedef std::vector<std::pair<const std::vector<unsigned char>*, size_t>> tPagePicks;
    std::vector<unsigned char> Picked(const tPagePicks& avPicks)
    {
        std::vector<unsigned char> vOut;
        for (const auto& pick : avPicks)
        {
            const std::pair<size_t, size_t> page = OggPages(*pick.first).at(pick.second);
            vOut.insert(vOut.end(), pick.first->begin() + static_cast<long>(page.first),
                        pick.first->begin() + static_cast<long>(page.first + page.second));
        }
        return vOut;
    }
    // The pages [alFrom, alTo) of a file, picked.
    void PickRange(tPagePicks& avPicks, const std::vector<unsigned char>& avBytes, size_t alFrom,
                   size_t alTo)
    {
        for (size_t i = alFrom; i < alTo; ++i)
            avPicks.push_back({&avBytes, i});
    }
    size_t HeaderPages(const std::vector<unsigned char>& avBytes)
    {
        const std::vector<std::pair<size_t, size_t>> vPages = OggPages(avBytes);
        size_t i = 0;
        while (i < vPages.size() && vPages[i].first < OggAudioStart(avBytes))
            ++i;
        return i;
    }
    int64_t Granule(const std::vector<unsigned char>& avBytes, size_t alPage)
    {
        const size_t lAt = OggPages(avBytes).at(alPage).first;
        int64_t lGranule = 0;
        for (int i = 7; i >= 0; --i)
            lGranule = (lGranule << 8) | avBytes[lAt + 6 + static_cast<size_t>(i)];
        return lGranule;
    }
} // namespace

// A stream's first page stands in the opening group of first pages or after every earlier
// stream's end page. One inside another stream's data had libogg move a negative size when that
// stream read on; it is refused at the earlier stream's next page, so a stream cut short with
// another appended (nothing of it follows) still plays, as do chained and grouped files.
TEST_F(AudioData, AFirstPageInsideAnotherStreamIsRefusedWhenThatStreamGoesOn)
{
    ASSERT_TRUE(WriteOgg(Path("a.ogg"), Tone(440, 1.5f, 11025), 11025, 1));
    ASSERT_TRUE(WriteOgg(Path("b.ogg"), Tone(660, 0.5f, 11025), 11025, 1));
    const std::vector<unsigned char> vA = ReadBytes(Path("a.ogg"));
    const std::vector<unsigned char> vB = Relabelled(ReadBytes(Path("b.ogg")), 0xB2);
    const size_t lPagesA = OggPages(vA).size(), lPagesB = OggPages(vB).size();
    const size_t lHeadA = HeaderPages(vA), lHeadB = HeaderPages(vB);
    ASSERT_GE(lHeadA, 2u);
    ASSERT_GE(lHeadB, 2u);
    ASSERT_GE(lPagesA, lHeadA + 3);
    ASSERT_GE(lPagesB, lHeadB + 1);
    const int lSamplesA = 16537, lSamplesB = 5512;

    // Refused: b's first page after a's header pages, alone or with all of b, then a's audio;
    // and after a page of a's audio, in a file that groups a with b first.
    tPagePicks vAfterHeaders, vWholeInside, vGroupedThenLate;
    PickRange(vAfterHeaders, vA, 0, lHeadA);
    vAfterHeaders.push_back({&vB, 0});
    PickRange(vAfterHeaders, vA, lHeadA, lPagesA);
    PickRange(vWholeInside, vA, 0, lHeadA + 1);
    PickRange(vWholeInside, vB, 0, lPagesB);
    PickRange(vWholeInside, vA, lHeadA + 1, lPagesA);
    const std::vector<unsigned char> vC = Relabelled(vB, 0xC3);
    vGroupedThenLate = {{&vA, 0}, {&vB, 0}};
    PickRange(vGroupedThenLate, vA, 1, lHeadA + 1);
    PickRange(vGroupedThenLate, vB, 1, lPagesB);
    vGroupedThenLate.push_back({&vC, 0});
    PickRange(vGroupedThenLate, vA, lHeadA + 1, lPagesA);
    std::vector<unsigned char> vSeenThenLate = Picked({{&vA, 0}});
    for (const std::vector<unsigned char>& vPart :
         {OggEmptyFirstPage(0xB2), Picked({{&vA, 1}}), Picked({{&vB, 0}})})
        vSeenThenLate.insert(vSeenThenLate.end(), vPart.begin(), vPart.end());
    tPagePicks vRestOfA;
    PickRange(vRestOfA, vA, 2, lPagesA);
    const std::vector<unsigned char> vRest = Picked(vRestOfA);
    vSeenThenLate.insert(vSeenThenLate.end(), vRest.begin(), vRest.end());
    const struct
    {
        const char* msName;
        std::vector<unsigned char> mvBytes;
        const char* msProblem;
    } vRefused[] = {
        {"after-headers.ogg", Picked(vAfterHeaders),
         "stream 000000b2 begins before stream 000000a1 has ended\n"},
        {"whole-inside.ogg", Picked(vWholeInside),
         "stream 000000b2 begins before stream 000000a1 has ended\n"},
        {"grouped-then-late.ogg", Picked(vGroupedThenLate),
         "stream 000000c3 begins before stream 000000a1 has ended\n"},
        // b begun in the opening group by an empty first page: its later first page is refused
        // all the same.
        {"seen-then-late.ogg", vSeenThenLate,
         "stream 000000b2 begins before stream 000000a1 has ended\n"},
    };
    for (const auto& c : vRefused)
    {
        SCOPED_TRACE(c.msName);
        ASSERT_TRUE(WriteBytes(Path(c.msName), c.mvBytes));
        ExpectRefusedBothWays(c.msName, c.msProblem);
    }

    // Kept: two whole links; a and b grouped (vorbisfile plays the first stream); a cut before
    // its last two pages (its end page among them) with b after it.
    tPagePicks vGrouped = {{&vA, 0}, {&vB, 0}}, vCut;
    PickRange(vGrouped, vA, 1, lHeadA);
    PickRange(vGrouped, vB, 1, lHeadB);
    for (size_t i = 0; lHeadA + i < lPagesA || lHeadB + i < lPagesB; ++i)
    {
        if (lHeadA + i < lPagesA)
            vGrouped.push_back({&vA, lHeadA + i});
        if (lHeadB + i < lPagesB)
            vGrouped.push_back({&vB, lHeadB + i});
    }
    PickRange(vCut, vA, 0, lPagesA - 2);
    PickRange(vCut, vB, 0, lPagesB);
    const int lCutA = static_cast<int>(Granule(vA, lPagesA - 3));
    ASSERT_GT(lCutA, 0);
    ASSERT_LT(lCutA, lSamplesA);
    const struct
    {
        const char* msName;
        std::vector<unsigned char> mvBytes;
        int mlSamples;
    } vKept[] = {
        {"chained.ogg", Joined(vA, vB), lSamplesA + lSamplesB},
        {"grouped.ogg", Picked(vGrouped), lSamplesA},
        {"cut-then-appended.ogg", Picked(vCut), lCutA + lSamplesB},
    };
    gsEngineErrors.clear();
    std::vector<int> vVoices;
    for (const auto& c : vKept)
    {
        SCOPED_TRACE(c.msName);
        ASSERT_TRUE(WriteBytes(Path(c.msName), c.mvBytes));
        cOAL_Sample* pSample = OAL_Sample_Load(W(Path(c.msName)));
        ASSERT_NE(pSample, nullptr);
        EXPECT_EQ(pSample->GetTotalSamples(), c.mlSamples);
        ALint lSize = 0;
        alGetBufferi(*pSample->GetOALBufferPointer(), AL_SIZE, &lSize);
        EXPECT_EQ(lSize, c.mlSamples * 2);
        // The stream read to its end as a voice's refills read it, from the bind's seek on.
        cOAL_Stream* pStream = OAL_Stream_Load(W(Path(c.msName)));
        ASSERT_NE(pStream, nullptr);
        EXPECT_EQ(pStream->GetTotalSamples(), c.mlSamples);
        {
            cOAL_Buffer buffer(pStream);
            pStream->Seek(0, true);
            long lBytes = 0;
            for (int i = 0; i < 1000 && pStream->Stream(&buffer); ++i)
            {
                ALint lPiece = 0;
                alGetBufferi(buffer.GetObjectID(), AL_SIZE, &lPiece);
                lBytes += lPiece;
            }
            EXPECT_EQ(lBytes, c.mlSamples * 2);
            EXPECT_TRUE(pStream->IsValid());
        }
        vVoices.push_back(OAL_Stream_Play(OAL_FREE, pStream, 1, false));
        ASSERT_NE(vVoices.back(), -1);
    }
    // And each plays on a voice to its end.
    for (int h : vVoices)
        EXPECT_TRUE(PumpUntilStopped(h));
    EXPECT_EQ(gsEngineErrors, "");
}

// Every page is read once at open, before vorbisfile sees any. Bytes that are not a whole page
// with its checksum right, a page out of its stream's order, a continued-packet flag that does
// not match the page before and too many streams begun at once refuse the file, and the refusal
// names the byte. A file cut inside its last page, and 32 streams begun together, still play.
TEST_F(AudioData, EveryPageIsCheckedAtOpenAndARefusalNamesItsByte)
{
    ASSERT_TRUE(WriteOgg(Path("a.ogg"), Tone(440, 1.5f, 11025), 11025, 1));
    const std::vector<unsigned char> vA = ReadBytes(Path("a.ogg"));
    const std::vector<std::pair<size_t, size_t>> vPages = OggPages(vA);
    const size_t lHead = HeaderPages(vA), lPages = vPages.size();
    ASSERT_GE(lPages, lHead + 3);
    // An audio page that starts no packet of the page before, and the page after it.
    const size_t k = lHead + 1;
    const size_t lAt = vPages[k].first, lNext = vPages[k + 1].first;
    ASSERT_NE(vA[lAt - 1], 255);
    ASSERT_EQ(vA[lAt + 5], 0);
    const std::string sK = std::to_string(k), sK1 = std::to_string(k + 1);
    auto Page = [&](size_t alPage)
    {
        return std::vector<unsigned char>(
            vA.begin() + static_cast<long>(vPages[alPage].first),
            vA.begin() + static_cast<long>(vPages[alPage].first + vPages[alPage].second));
    };
    // One byte of a page changed, its checksum given again or (abKeepChecksum) not.
    auto Set = [&](size_t alPage, size_t alByte, unsigned char alValue, bool abKeepChecksum)
    {
        std::vector<unsigned char> v = vA;
        v[vPages[alPage].first + alByte] = alValue;
        if (!abKeepChecksum)
            OggSetChecksum(v, vPages[alPage]);
        return v;
    };
    auto Inserted = [&](size_t alPos, const std::vector<unsigned char>& avWhat)
    {
        std::vector<unsigned char> v = vA;
        v.insert(v.begin() + static_cast<long>(alPos), avWhat.begin(), avWhat.end());
        return v;
    };
    std::vector<unsigned char> vDropped = vA;
    vDropped.erase(vDropped.begin() + static_cast<long>(lAt),
                   vDropped.begin() + static_cast<long>(lNext));
    std::vector<unsigned char> vScrambled = vA;
    std::mt19937 rng(5);
    for (size_t i = lAt; i < vScrambled.size(); ++i)
        vScrambled[i] = static_cast<unsigned char>(rng());
    // A's page k once more after its end page, numbered as the next one, its end flag gone.
    std::vector<unsigned char> vAfter = Page(k);
    for (int i = 0; i < 4; ++i)
        vAfter[18 + static_cast<size_t>(i)] = static_cast<unsigned char>(lPages >> (8 * i));
    OggSetChecksum(vAfter, {0, vAfter.size()});
    const size_t lFirst = vPages[0].second;
    const struct
    {
        const char* msName;
        std::vector<unsigned char> mvBytes;
        std::string msProblem;
    } vRefused[] = {
        {"checksum.ogg", Set(k, vPages[k].second - 1, vA[lNext - 1] ^ 0x5A, true),
         "byte " + std::to_string(lAt) + ": a page whose checksum is wrong\n"},
        {"junk-between.ogg", Inserted(lAt, {1, 2, 3, 4, 5}),
         "byte " + std::to_string(lAt) + ": no Ogg page begins there\n"},
        {"junk-before.ogg", Inserted(0, {'I', 'D', '3', 3}), "byte 0: no Ogg page begins there\n"},
        {"scrambled.ogg", vScrambled,
         "byte " + std::to_string(lAt) + ": no Ogg page begins there\n"},
        {"version.ogg", Set(k, 4, 1, false),
         "byte " + std::to_string(lAt) + ": a page of an unknown version\n"},
        {"gap.ogg", vDropped,
         "byte " + std::to_string(lAt) + ": page " + sK1 + " of stream 000000a1 comes where page " +
             sK + " is due\n"},
        {"twice.ogg", Inserted(lNext, Page(k)),
         "byte " + std::to_string(lNext) + ": page " + sK +
             " of stream 000000a1 comes where page " + sK1 + " is due\n"},
        {"after-end.ogg", Inserted(vA.size(), vAfter),
         "byte " + std::to_string(vA.size()) +
             ": a page of stream 000000a1 comes after its end page\n"},
        {"continued.ogg", Set(k, 5, 1, false),
         "byte " + std::to_string(lAt) + ": page " + sK +
             " of stream 000000a1 goes on with a packet its page before ended\n"},
        {"first-continues.ogg", Set(0, 5, 3, false),
         "byte 0: page 0 of stream 000000a1 goes on with a packet but begins its stream\n"},
        {"thirty-three-together.ogg", OggWithStreamsBegunBeside(vA, 32),
         "byte " + std::to_string(lFirst + 31 * 27) + ": more than 32 streams begin together\n"},
        // Each new first page once walked every stream known: minutes for this one.
        {"twenty-thousand-together.ogg", OggWithStreamsBegunBeside(vA, 20000),
         "byte " + std::to_string(lFirst + 31 * 27) + ": more than 32 streams begin together\n"},
    };
    for (const auto& c : vRefused)
    {
        SCOPED_TRACE(c.msName);
        ASSERT_TRUE(WriteBytes(Path(c.msName), c.mvBytes));
        ExpectRefusedBothWays(c.msName, c.msProblem);
    }

    const std::vector<unsigned char> vCut(
        vA.begin(), vA.begin() + static_cast<long>(vPages[lPages - 1].first + 40));
    const struct
    {
        const char* msName;
        std::vector<unsigned char> mvBytes;
    } vKept[] = {
        {"cut-inside-a-page.ogg", vCut},
        {"thirty-two-together.ogg", OggWithStreamsBegunBeside(vA, 31)},
    };
    gsEngineErrors.clear();
    for (const auto& c : vKept)
    {
        SCOPED_TRACE(c.msName);
        ASSERT_TRUE(WriteBytes(Path(c.msName), c.mvBytes));
        cOAL_Sample* pSample = OAL_Sample_Load(W(Path(c.msName)));
        ASSERT_NE(pSample, nullptr);
        EXPECT_GT(pSample->GetTotalSamples(), 11025);
        cOAL_Stream* pStream = OAL_Stream_Load(W(Path(c.msName)));
        ASSERT_NE(pStream, nullptr);
        EXPECT_TRUE(PumpUntilStopped(OAL_Stream_Play(OAL_FREE, pStream, 1, false)));
    }
    EXPECT_EQ(gsEngineErrors, "");
}

namespace
{
    // The process's peak address-space size in bytes (0 when it cannot be read).
    long long PeakAddressSpace()
    {
        std::ifstream status("/proc/self/status");
        std::string sLine;
        while (std::getline(status, sLine))
            if (sLine.compare(0, 7, "VmPeak:") == 0)
                return std::stoll(sLine.substr(7)) * 1024;
        return 0;
    }
} // namespace

TEST_F(AudioData, WavChunksMustFitTheFile)
{
    ASSERT_TRUE(WriteWav(Path("good.wav"), Tone(440, 0.1f, 22050), 22050, 1));
    const std::vector<unsigned char> vGood = ReadBytes(Path("good.wav"));
    ASSERT_EQ(vGood.size(), 44u + 2 * 2205);
    ASSERT_EQ(std::string(vGood.begin() + 12, vGood.begin() + 16), "fmt ");
    ASSERT_EQ(std::string(vGood.begin() + 36, vGood.begin() + 40), "data");

    // A 4 KB file whose chunk claims nearly 4 GB: the decoder allocated what it was told.
    const std::pair<const char*, size_t> vLies[] = {{"fmt.wav", 16}, {"data.wav", 40}};
    for (const auto& lie : vLies)
    {
        SCOPED_TRACE(lie.first);
        std::vector<unsigned char> v = vGood;
        v[lie.second] = 0xF0;
        v[lie.second + 1] = v[lie.second + 2] = v[lie.second + 3] = 0xFF;
        ASSERT_TRUE(WriteBytes(Path(lie.first), v));
        const long long lPeak = PeakAddressSpace();
        ASSERT_GT(lPeak, 0);
        EXPECT_EQ(OAL_Sample_Load(W(Path(lie.first))), nullptr);
        EXPECT_LT(PeakAddressSpace() - lPeak, 1LL << 30);
    }

    // An odd-sized chunk before the samples is padded to an even offset: it still loads.
    std::vector<unsigned char> v = vGood;
    const unsigned char vList[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    v.insert(v.begin() + 36, std::begin(vList), std::end(vList));
    v[4] = static_cast<unsigned char>(v[4] + sizeof(vList));
    ASSERT_TRUE(WriteBytes(Path("list.wav"), v));
    cOAL_Sample* pSample = OAL_Sample_Load(W(Path("list.wav")));
    ASSERT_NE(pSample, nullptr);
    EXPECT_EQ(pSample->GetTotalSamples(), 2205);
    EXPECT_EQ(gsEngineErrors, "");
}

// A sample's block is sized by what the file holds: the length its end page announces sizes
// at most 4 MB of it, and past that the block grows with what is decoded. A file whose length
// is what it announces fills its block exactly, whether or not the block had to grow.
TEST_F(AudioData, ASampleIsAsLongAsWhatItHolds)
{
    ASSERT_TRUE(WriteOgg(Path("four.ogg"), Tone(440, 4, 44100, 0.5f, 2), 44100, 2));
    ASSERT_TRUE(WriteOgg(Path("long.ogg"), Tone(330, 26, 44100, 0.5f, 2), 44100, 2));
    // The 4-second file's end page claims 2,147,483,647 samples.
    std::vector<unsigned char> vClaims = ReadBytes(Path("four.ogg"));
    const std::pair<size_t, size_t> last = OggPages(vClaims).back();
    for (int i = 0; i < 8; ++i)
        vClaims[last.first + 6 + static_cast<size_t>(i)] =
            static_cast<unsigned char>(int64_t(0x7FFFFFFF) >> (8 * i));
    OggSetChecksum(vClaims, last);
    ASSERT_TRUE(WriteBytes(Path("claims.ogg"), vClaims));
    // Without its true end the claiming file keeps its last block whole: up to 2048 samples
    // more than 4 seconds.
    const struct
    {
        const char* msName;
        int mlSamples;
        int mlMore;
    } vCases[] = {
        {"claims.ogg", 4 * 44100, 2048}, {"four.ogg", 4 * 44100, 0}, {"long.ogg", 26 * 44100, 0}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        const long long lPeak = PeakAddressSpace();
        ASSERT_GT(lPeak, 0);
        cOAL_Sample* pSample = OAL_Sample_Load(W(Path(c.msName)));
        ASSERT_NE(pSample, nullptr);
        EXPECT_LT(PeakAddressSpace() - lPeak, 256LL << 20);
        const int lSamples = pSample->GetTotalSamples();
        EXPECT_GE(lSamples, c.mlSamples);
        EXPECT_LE(lSamples, c.mlSamples + c.mlMore);
        EXPECT_NEAR(pSample->GetTotalTime(), lSamples / 44100.0, 1e-6);
        ALint lSize = 0;
        alGetBufferi(*pSample->GetOALBufferPointer(), AL_SIZE, &lSize);
        EXPECT_EQ(lSize, lSamples * 4);
        OAL_Sample_Unload(pSample);
    }
    EXPECT_EQ(gsEngineErrors, "");
}

TEST_F(AudioData, OggOfNoSamplesIsAnEmptySample)
{
    ASSERT_TRUE(WriteOgg(Path("zero.ogg"), {}, 22050, 1));
    // Good headers, then pages of packets that are no audio: the file holds no samples either.
    ASSERT_TRUE(WriteOgg(Path("tone.ogg"), Tone(440, 2, 22050), 22050, 1));
    ASSERT_TRUE(WriteBytes(Path("garbage.ogg"), OggWithoutAudio(ReadBytes(Path("tone.ogg")))));
    for (const std::string& sPath : {Path("zero.ogg"), Path("garbage.ogg")})
    {
        SCOPED_TRACE(sPath);
        OAL_SetupLogging(true, eOAL_LogOutput_File, eOAL_LogVerbose_Low, "OAL.log");
        cOAL_Sample* pSample = OAL_Sample_Load(W(sPath));
        ASSERT_NE(pSample, nullptr);
        EXPECT_EQ(pSample->GetBuffersUsed(), 0);
        EXPECT_EQ(pSample->GetTotalTime(), 0.0);
        int h = OAL_Sample_Play(OAL_FREE, pSample, 1, false, 10);
        ASSERT_NE(h, -1);
        // No offset past the end of nothing reaches OpenAL, nor the one just before the end
        // that a caller clamping to its length gives (negative here).
        for (double fTime : {0.5, -0.0001})
        {
            OAL_Source_SetElapsedTime(h, fTime);
            EXPECT_EQ(OAL_Source_GetElapsedTime(h), 0.0) << fTime;
        }
        EXPECT_TRUE(WaitUntilStopped(h, 5));
        EXPECT_EQ(LogText().find("[ERROR]"), std::string::npos) << LogText();
        OAL_Sample_Unload(pSample);
    }
}

TEST_F(AudioData, HostileFilesSweep)
{
    ASSERT_TRUE(WriteWav(Path("seed.wav"), Tone(440, 0.1f, 11025), 11025, 1));
    ASSERT_TRUE(WriteOgg(Path("seed.ogg"), Tone(440, 0.5f, 11025, 0.5f, 2), 11025, 2));
    const std::vector<unsigned char> vSeeds[2] = {ReadBytes(Path("seed.wav")),
                                                  ReadBytes(Path("seed.ogg"))};
    std::mt19937 rng(20261227);
    int lLoaded = 0;
    for (int i = 0; i < 240; ++i)
    {
        int lKind = i % 2;
        std::vector<unsigned char> v = vSeeds[lKind];
        switch (rng() % 4)
        {
        case 0: // flip bytes anywhere, headers included
            for (int k = 0; k < 1 + static_cast<int>(rng() % 16); ++k)
                v[rng() % v.size()] ^= static_cast<unsigned char>(1 + rng() % 255);
            break;
        case 1: // truncate
            v.resize(rng() % v.size());
            break;
        case 2: // huge sizes in the first 64 bytes
            for (int k = 0; k < 4; ++k)
                v[rng() % std::min<size_t>(64, v.size())] = 0xFF;
            break;
        default: // a run of junk in the middle
        {
            size_t lAt = rng() % v.size();
            for (size_t k = lAt; k < v.size() && k < lAt + 200; ++k)
                v[k] = static_cast<unsigned char>(rng());
        }
        }
        std::string sPath = Path(lKind ? "sweep.ogg" : "sweep.wav");
        ASSERT_TRUE(WriteBytes(sPath, v));
        SCOPED_TRACE(i);
        if (cOAL_Sample* pSample = OAL_Sample_Load(W(sPath)))
        {
            ++lLoaded;
            int h = OAL_Sample_Play(OAL_FREE, pSample, 1, false, 10);
            OAL_Source_SetElapsedTime(h, 0.05);
            OAL_Sample_Unload(pSample);
        }
        if (lKind == 1)
            if (cOAL_Stream* pStream = OAL_Stream_Load(W(sPath)))
            {
                int h = OAL_Stream_Play(OAL_FREE, pStream, 1, false);
                OAL_Stream_SetLoop(pStream, (i & 2) != 0);
                for (int k = 0; k < 3; ++k)
                    OAL_Update();
                OAL_Source_SetElapsedTime(h, 0.2);
                OAL_Update();
                OAL_Stream_Unload(pStream);
            }
    }
    EXPECT_GT(lLoaded, 0);
    EXPECT_EQ(gpDevice->GetSourceManager()->GetAvailableVoices(), OAL_Info_GetNumSources());
}

// Whole pages of a file of two links moved, copied, dropped, renumbered, given the other link's
// serial or other flags, each with its checksum right: the page walk at open takes or refuses
// each file, and what it takes loads, seeks and plays without a fault under the sanitizers.
TEST_F(AudioData, HostilePageOrderSweep)
{
    ASSERT_TRUE(WriteOgg(Path("a.ogg"), Tone(440, 0.6f, 11025), 11025, 1));
    ASSERT_TRUE(WriteOgg(Path("b.ogg"), Tone(660, 0.4f, 11025), 11025, 1));
    const std::vector<unsigned char> vA = ReadBytes(Path("a.ogg"));
    const std::vector<unsigned char> vB = Relabelled(ReadBytes(Path("b.ogg")), 0xB2);
    std::vector<std::vector<unsigned char>> vSeedPages;
    for (const std::vector<unsigned char>* pFile : {&vA, &vB})
        for (const std::pair<size_t, size_t>& page : OggPages(*pFile))
            vSeedPages.emplace_back(pFile->begin() + static_cast<long>(page.first),
                                    pFile->begin() + static_cast<long>(page.first + page.second));
    std::mt19937 rng(20261231);
    for (int i = 0; i < 200; ++i)
    {
        SCOPED_TRACE(i);
        std::vector<std::vector<unsigned char>> vPages = vSeedPages;
        for (int k = 0; k < 1 + static_cast<int>(rng() % 4); ++k)
        {
            const size_t lFrom = rng() % vPages.size(), lTo = rng() % vPages.size();
            std::vector<unsigned char>& page = vPages[lFrom];
            switch (rng() % 6)
            {
            case 0: // moved
                std::swap(vPages[lFrom], vPages[lTo]);
                break;
            case 1: // copied
                vPages.insert(vPages.begin() + static_cast<long>(lTo), vPages[lFrom]);
                break;
            case 2: // dropped
                if (vPages.size() > 1)
                    vPages.erase(vPages.begin() + static_cast<long>(lFrom));
                break;
            case 3: // renumbered
                page[18] = static_cast<unsigned char>(page[18] + 1 + rng() % 3);
                break;
            case 4: // the other stream's serial
                page[14] ^= 0xA1 ^ 0xB2;
                break;
            default: // flags
                page[5] ^= static_cast<unsigned char>(1u << (rng() % 3));
            }
        }
        std::vector<unsigned char> v;
        for (std::vector<unsigned char>& page : vPages)
        {
            OggSetChecksum(page, {0, page.size()});
            v.insert(v.end(), page.begin(), page.end());
        }
        ASSERT_TRUE(WriteBytes(Path("sweep.ogg"), v));
        if (cOAL_Sample* pSample = OAL_Sample_Load(W(Path("sweep.ogg"))))
            OAL_Sample_Unload(pSample);
        if (cOAL_Stream* pStream = OAL_Stream_Load(W(Path("sweep.ogg"))))
        {
            int h = OAL_Stream_Play(OAL_FREE, pStream, 1, false);
            OAL_Update();
            OAL_Source_SetElapsedTime(h, 0.3);
            for (int k = 0; k < 4; ++k)
                OAL_Update();
            OAL_Stream_Unload(pStream);
        }
    }
    EXPECT_EQ(gpDevice->GetSourceManager()->GetAvailableVoices(), OAL_Info_GetNumSources());
}
