// The music encoder: wave files read or refused, what it encodes decoded again with
// libvorbisfile (rate, channels, every frame, the signal), the same bytes on every run, the
// program's command line, and the music the content build made with it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "TestSupport.h"
#include "VorbisEncode.h"
#include "WavReader.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so the child runs with
// the test's own environment.
extern char** environ;

using namespace vyroggenc;

namespace
{
    // Low byte first, as RIFF wants: 22050 is 0x5622 and is written as 0x22, 0x56.
    void Put16(std::string& asOut, unsigned alValue)
    {
        asOut += char(alValue & 0xff);
        asOut += char((alValue >> 8) & 0xff);
    }
    void Put32(std::string& asOut, uint32_t alValue)
    {
        Put16(asOut, alValue & 0xffff);
        Put16(asOut, alValue >> 16);
    }

    // A wave file as the generator writes one: RIFF, "fmt ", an optional chunk, "data".
    struct cWaveSpec
    {
        // The defaults describe a valid mono file in 16-bit PCM, lacking only samples, so a test
        // sets just the field it is about.
        int mlRate = 22050;
        int mlChannels = 1;
        // Format tag 1 is integer PCM. The refusal test uses 3, which is floating point.
        unsigned mlTag = 1;
        unsigned mlBits = 16;
        bool mbExtraChunk = false;
        std::vector<int16_t> mvSamples;
    };

    std::string MakeWave(const cWaveSpec& aSpec)
    {
        // The body is built first because the RIFF header needs its size, which counts from "WAVE"
        // on. Nothing in the specification is checked, so a bad value ends up in an otherwise
        // well-formed file. Without the extra chunk the samples start at byte 44.
        std::string sBody = "WAVE";
        sBody += "fmt ";
        Put32(sBody, 16);
        Put16(sBody, aSpec.mlTag);
        Put16(sBody, unsigned(aSpec.mlChannels));
        Put32(sBody, uint32_t(aSpec.mlRate));
        // Bytes per second and, below, bytes per frame assume two-byte samples whatever mlBits
        // says, so the 8-bit case differs from a good file in one field only.
        Put32(sBody, uint32_t(aSpec.mlRate * aSpec.mlChannels * 2));
        Put16(sBody, unsigned(aSpec.mlChannels * 2));
        Put16(sBody, aSpec.mlBits);
        if (aSpec.mbExtraChunk)
        {
            // An odd-sized chunk, with its pad byte, that a reader must step over.
            sBody += "LIST";
            // The size says 3 but four bytes follow: RIFF does not count the pad byte, and a
            // reader that trusted the size alone would look for "data" one byte early.
            Put32(sBody, 3);
            sBody += "abc";
            // Appended as a char, because the string literal "\0" would add nothing.
            sBody += '\0';
        }
        sBody += "data";
        Put32(sBody, uint32_t(aSpec.mvSamples.size() * 2));
        for (int16_t v : aSpec.mvSamples)
            Put16(sBody, uint16_t(v));
        std::string sFile = "RIFF";
        Put32(sFile, uint32_t(sBody.size()));
        return sFile + sBody;
    }

    // Interleaved: a tone per channel, a fifth apart, at about a third of full scale.
    std::vector<int16_t> Tone(int alRate, int alChannels, double afSeconds)
    {
        std::vector<int16_t> vOut;
        // The frame count is cut to a whole number: 1.5 seconds at 22050 Hz gives 33075. Channel 0
        // sounds at 440 Hz and channel 1 at 660 Hz, so swapped channels would show up as a large
        // error.
        const int lFrames = int(afSeconds * alRate);
        for (int i = 0; i < lFrames; ++i)
            for (int c = 0; c < alChannels; ++c)
                vOut.push_back(int16_t(std::lround(
                    10000.0 * std::sin(2.0 * M_PI * (440.0 + 220.0 * c) * i / alRate))));
        return vOut;
    }

    bool Read(const std::string& asWave, cPcm& aPcm, std::string& asError)
    {
        return ReadWav(reinterpret_cast<const unsigned char*>(asWave.data()), asWave.size(), aPcm,
                       asError);
    }

    // The defaults are also the answer for a stream that cannot be opened, so callers check mbOk
    // before they rely on the rest.
    struct cDecoded
    {
        bool mbOk = false;
        int mlRate = 0;
        int mlChannels = 0;
        long mlSerial = 0;
        int64_t mlTotalFrames = 0;
        std::vector<int16_t> mvSamples;
    };

    // The source behind the callbacks below. It borrows the string, which must outlive the
    // decoding, and mlPos is the offset of the next byte to read.
    struct cMemory
    {
        const std::string* mpData;
        size_t mlPos;
    };

    // Decodes a whole stream from memory.
    cDecoded Decode(const std::string& asOgg)
    {
        cMemory memory{&asOgg, 0};
        ov_callbacks callbacks;
        // Behaves like fread: it returns whole items, not bytes. With 10 bytes left, a request for
        // 8192 items of size 1 gets 10, and the next one gets 0, which the library takes as the
        // end.
        callbacks.read_func = [](void* p, size_t s, size_t n, void* src) -> size_t
        {
            cMemory* m = static_cast<cMemory*>(src);
            const size_t lBytes = std::min(s * n, m->mpData->size() - m->mlPos);
            std::memcpy(p, m->mpData->data() + m->mlPos, lBytes);
            m->mlPos += lBytes;
            return s ? lBytes / s : 0;
        };
        // Positions from 0 up to and including the size are accepted. Any other is refused with -1
        // and leaves mlPos where it was. The library needs seeking to work out the total length.
        callbacks.seek_func = [](void* src, ogg_int64_t off, int whence) -> int
        {
            cMemory* m = static_cast<cMemory*>(src);
            const int64_t lBase = whence == SEEK_SET   ? 0
                                  : whence == SEEK_CUR ? int64_t(m->mlPos)
                                                       : int64_t(m->mpData->size());
            if (lBase + off < 0 || lBase + off > int64_t(m->mpData->size()))
                return -1;
            m->mlPos = size_t(lBase + off);
            return 0;
        };
        // Nothing to close: the memory belongs to the caller.
        callbacks.close_func = nullptr;
        callbacks.tell_func = [](void* src) -> long
        { return long(static_cast<cMemory*>(src)->mlPos); };

        cDecoded out;
        OggVorbis_File file;
        if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0)
            return out;
        // In these queries -1 stands for the current logical stream, except in ov_pcm_total, where
        // it means the sum over the whole file.
        const vorbis_info* pInfo = ov_info(&file, -1);
        out.mlRate = int(pInfo->rate);
        out.mlChannels = pInfo->channels;
        out.mlSerial = ov_serialnumber(&file, -1);
        out.mlTotalFrames = ov_pcm_total(&file, -1);
        char vBuffer[8192];
        int lSection = 0;
        long lRead;
        // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples. The bytes are then
        // viewed directly as int16_t, which relies on a little-endian host. lRead counts bytes,
        // hence the division by two below.
        while ((lRead = ov_read(&file, vBuffer, sizeof(vBuffer), 0, 2, 1, &lSection)) > 0)
        {
            const int16_t* p = reinterpret_cast<const int16_t*>(vBuffer);
            out.mvSamples.insert(out.mvSamples.end(), p, p + lRead / 2);
        }
        // The loop ends on 0 at the end of the stream or on a negative error code. Only the first
        // counts as success, though samples decoded before an error are kept.
        out.mbOk = lRead == 0;
        ov_clear(&file);
        return out;
    }

    std::string Encode(const cPcm& aPcm, uint32_t alSerial)
    {
        // Everything but the serial number stays at its default, which lets one test compare this
        // result with a program run that names only a serial.
        cEncodeOptions options;
        options.mlSerial = alSerial;
        std::vector<unsigned char> vOut;
        std::string sError;
        EXPECT_TRUE(EncodeVorbis(aPcm, options, vOut, sError)) << sError;
        return std::string(vOut.begin(), vOut.end());
    }

    // How far the decoded signal is from the original, relative to the original's level.
    double RelativeError(const std::vector<int16_t>& avA, const std::vector<int16_t>& avB)
    {
        // The root of squared error over squared signal. For {100, -100} against {90, -90} that is
        // sqrt(200 / 20000) = 0.1. Only the length both share is compared, so callers check the
        // sizes themselves.
        double fErr = 0, fRef = 0;
        for (size_t i = 0; i < std::min(avA.size(), avB.size()); ++i)
        {
            fErr += (double(avA[i]) - avB[i]) * (double(avA[i]) - avB[i]);
            fRef += double(avA[i]) * avA[i];
        }
        // A silent or empty original gives 1.0, so it cannot pass as a close match.
        return fRef > 0 ? std::sqrt(fErr / fRef) : 1.0;
    }

    // Runs the encoder program; its exit status, or -1 when it did not exit.
    int RunEncoder(const std::vector<std::string>& avArgs)
    {
        std::vector<std::string> vArgs = {VYR_OGGENC_PROGRAM};
        vArgs.insert(vArgs.end(), avArgs.begin(), avArgs.end());
        // These pointers reach into the strings of vArgs, so vArgs must not change or go away
        // before the spawn. The list ends with a null pointer, as exec-style calls require.
        std::vector<char*> vArgv;
        for (std::string& s : vArgs)
            vArgv.push_back(s.data());
        vArgv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard error goes to /dev/null so that messages from runs meant to fail stay out of
        // the test output.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t lPid = 0;
        const int lErr =
            posix_spawn(&lPid, VYR_OGGENC_PROGRAM, &actions, nullptr, vArgv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns the error number itself. There is no child to wait for in that case.
        if (lErr != 0)
            return -1;
        const int lStatus = vyrtest::WaitForChildOrKill(lPid, 60000);
        // A negative wait result or a death by signal becomes -1, which matches none of the exit
        // codes the tests expect (0, 1 and 2).
        return lStatus >= 0 && WIFEXITED(lStatus) ? WEXITSTATUS(lStatus) : -1;
    }
} // namespace

TEST(OggEncode, EncodedWavesDecodeToTheSameFramesRateChannelsAndSignal)
{
    struct cCase
    {
        const char* mpWhat;
        int mlRate;
        int mlChannels;
        bool mbExtraChunk;
        double mfSeconds;
    };
    const cCase vCases[] = {
        {"mono 22050 Hz", 22050, 1, false, 1.5},
        {"stereo 44100 Hz, an odd chunk before the data", 44100, 2, true, 1.0},
        // Less than one encoder block.
        {"a few hundred frames", 22050, 1, false, 0.02},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.mpWhat);
        cWaveSpec spec;
        spec.mlRate = c.mlRate;
        spec.mlChannels = c.mlChannels;
        spec.mbExtraChunk = c.mbExtraChunk;
        spec.mvSamples = Tone(c.mlRate, c.mlChannels, c.mfSeconds);

        cPcm pcm;
        std::string sError;
        // The reader is checked exactly before anything is encoded, so a difference found after
        // decoding comes from the encoder or decoder.
        ASSERT_TRUE(Read(MakeWave(spec), pcm, sError)) << sError;
        EXPECT_EQ(pcm.mlRate, c.mlRate);
        EXPECT_EQ(pcm.mlChannels, c.mlChannels);
        EXPECT_EQ(pcm.mvSamples, spec.mvSamples);

        const cDecoded decoded = Decode(Encode(pcm, 0x1234));
        ASSERT_TRUE(decoded.mbOk);
        EXPECT_EQ(decoded.mlRate, c.mlRate);
        EXPECT_EQ(decoded.mlChannels, c.mlChannels);
        EXPECT_EQ(decoded.mlSerial, 0x1234);
        // Every frame comes back, none added: a looping song keeps its length.
        EXPECT_EQ(decoded.mlTotalFrames, int64_t(pcm.Frames()));
        // Must come before the error measure, which would overlook missing or surplus samples at
        // the end.
        ASSERT_EQ(decoded.mvSamples.size(), spec.mvSamples.size());
        // Vorbis is lossy, so the samples are not compared for equality. Plain silence would score
        // 1.0.
        EXPECT_LT(RelativeError(spec.mvSamples, decoded.mvSamples), 0.2);
    }
}

TEST(OggEncode, TheSameSamplesAndSerialGiveTheSameBytes)
{
    cWaveSpec spec;
    spec.mvSamples = Tone(22050, 1, 1.0);
    cPcm pcm;
    std::string sError;
    ASSERT_TRUE(Read(MakeWave(spec), pcm, sError)) << sError;

    const std::string sFirst = Encode(pcm, 7);
    EXPECT_EQ(Encode(pcm, 7), sFirst);
    // An Ogg page header carries the stream's serial number and a checksum over the page, so
    // another serial changes the bytes while the decoded audio stays the same.
    const std::string sOther = Encode(pcm, 8);
    EXPECT_NE(sOther, sFirst);
    EXPECT_EQ(Decode(sOther).mvSamples, Decode(sFirst).mvSamples);
}

TEST(OggEncode, BadWavesAndSettingsAreRefusedWithAReason)
{
    cWaveSpec good;
    good.mvSamples = Tone(22050, 1, 0.1);
    const std::string sGood = MakeWave(good);
    // Each bad file starts from a fresh copy of the good specification with one change applied, so
    // the refusal can be traced to that change.
    auto with = [&](auto aChange)
    {
        cWaveSpec spec = good;
        aChange(spec);
        return MakeWave(spec);
    };
    std::string sDataFirst = sGood;
    {
        // "data" moved in front of "fmt ".
        const size_t lFmt = sDataFirst.find("fmt ");
        const size_t lData = sDataFirst.find("data");
        // The 12-byte file header, then the data chunk to the end of the file, then the format
        // chunk. The total length is unchanged, so the RIFF size still holds.
        sDataFirst = sDataFirst.substr(0, lFmt) + sDataFirst.substr(lData) +
                     sDataFirst.substr(lFmt, lData - lFmt);
    }
    std::string sHugeData = sGood;
    // Offset 7 is the highest byte of the little-endian size after the tag. 2205 samples take 4410
    // bytes, and the size now claims 2130710842.
    sHugeData[sHugeData.find("data") + 7] = '\x7f';

    struct cCase
    {
        const char* mpWhat;
        std::string msWave;
        const char* mpReason;
    };
    const cCase vCases[] = {
        {"empty", "", "not a RIFF WAVE"},
        {"an Ogg file", "OggS" + sGood.substr(4), "not a RIFF WAVE"},
        {"a RIFF that is not a wave", sGood.substr(0, 8) + "AVI " + sGood.substr(12),
         "not a RIFF WAVE"},
        {"float samples", with([](cWaveSpec& s) { s.mlTag = 3; }), "16-bit"},
        {"8-bit samples", with([](cWaveSpec& s) { s.mlBits = 8; }), "16-bit"},
        {"six channels", with([](cWaveSpec& s) { s.mlChannels = 6; }), "mono and stereo"},
        {"rate 0", with([](cWaveSpec& s) { s.mlRate = 0; }), "sample rate"},
        {"no samples", with([](cWaveSpec& s) { s.mvSamples.clear(); }), "empty"},
        {"half a stereo frame",
         with(
             [](cWaveSpec& s)
             {
                 s.mlChannels = 2;
                 // Three samples over two channels are one and a half frames: 6 bytes where a
                 // frame takes 4.
                 s.mvSamples.resize(3);
             }),
         "partial frame"},
        {"data before format", sDataFirst, "before the format"},
        {"a data size past the end", sHugeData, "past the end"},
        {"cut inside the data", sGood.substr(0, sGood.size() - 10), "past the end"},
        {"no data chunk", sGood.substr(0, sGood.find("data")), "no data chunk"},
        {"no chunks at all", sGood.substr(0, 12), "no format chunk"},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.mpWhat);
        cPcm pcm;
        // A value put there beforehand shows that a refused read clears the result instead of
        // leaving old contents.
        pcm.mlRate = 1;
        std::string sError;
        EXPECT_FALSE(Read(c.msWave, pcm, sError));
        EXPECT_NE(sError.find(c.mpReason), std::string::npos) << sError;
        EXPECT_EQ(pcm.mlRate, 0);
        EXPECT_TRUE(pcm.mvSamples.empty());
    }

    cPcm pcm;
    std::string sError;
    ASSERT_TRUE(Read(sGood, pcm, sError));
    std::vector<unsigned char> vOut;
    cEncodeOptions options;
    // NaN needs its own case because every ordered comparison with it is false: a check such as
    // "below 0 or above 1" would let it through.
    for (float fQuality : {-0.5f, 1.5f, std::nanf("")})
    {
        options.mfQuality = fQuality;
        EXPECT_FALSE(EncodeVorbis(pcm, options, vOut, sError)) << fQuality;
        EXPECT_NE(sError.find("quality"), std::string::npos);
        EXPECT_TRUE(vOut.empty());
    }
    EXPECT_FALSE(EncodeVorbis(cPcm(), cEncodeOptions(), vOut, sError));
}

TEST(OggEncode, TheProgramWritesTheStreamAndKeepsTheOldFileWhenItFails)
{
    vyrtest::TempDir dir;
    cWaveSpec spec;
    spec.mvSamples = Tone(22050, 1, 0.5);
    const std::string sWave = MakeWave(spec);
    ASSERT_TRUE(vyrtest::WriteFile(dir.File("in.wav"), sWave));
    // Forty bytes end right after the "data" tag, before its size.
    ASSERT_TRUE(vyrtest::WriteFile(dir.File("bad.wav"), sWave.substr(0, 40)));

    ASSERT_EQ(RunEncoder({"--serial", "99", dir.File("in.wav"), dir.File("out.ogg")}), 0);
    const std::string sOgg = vyrtest::ReadFile(dir.File("out.ogg"));
    cPcm pcm;
    std::string sError;
    ASSERT_TRUE(Read(sWave, pcm, sError));
    // The program and the library make the same stream.
    EXPECT_EQ(sOgg, Encode(pcm, 99));
    EXPECT_EQ(Decode(sOgg).mlSerial, 99);

    // A failed run: the file that was there stays whole, and nothing is left beside it.
    EXPECT_EQ(RunEncoder({dir.File("bad.wav"), dir.File("out.ogg")}), 1);
    // Exit code 1 is for runs that fail on their files, while wrong arguments give 2 below.
    EXPECT_EQ(RunEncoder({dir.File("missing.wav"), dir.File("out.ogg")}), 1);
    EXPECT_EQ(RunEncoder({dir.File("in.wav"), dir.File("no/such/folder/out.ogg")}), 1);
    EXPECT_EQ(vyrtest::ReadFile(dir.File("out.ogg")), sOgg);
    // A leftover under this name would mean a failed run did not clean up after itself.
    EXPECT_FALSE(vyrtest::FileExists(dir.File("out.ogg.tmp")));

    // 4294967296 is 2^32, one more than a 32-bit serial can hold. In the "--quality" case without
    // a number the option takes the input path as its value. None of these may create the output
    // file.
    const std::vector<std::vector<std::string>> vBadUsage = {
        {},
        {dir.File("in.wav")},
        {"--serial", "-1", dir.File("in.wav"), dir.File("x.ogg")},
        {"--serial", "4294967296", dir.File("in.wav"), dir.File("x.ogg")},
        {"--serial", "12abc", dir.File("in.wav"), dir.File("x.ogg")},
        {"--quality", "2", dir.File("in.wav"), dir.File("x.ogg")},
        {"--quality", dir.File("in.wav"), dir.File("x.ogg")},
        {"--loud", dir.File("in.wav"), dir.File("x.ogg")},
    };
    for (const std::vector<std::string>& vArgs : vBadUsage)
    {
        EXPECT_EQ(RunEncoder(vArgs), 2) << vArgs.size();
        EXPECT_FALSE(vyrtest::FileExists(dir.File("x.ogg")));
    }
}

// The content build's music: streams the game can play, quiet, and made to loop.
TEST(OggEncode, TheGeneratedMusicIsQuietAndLoopsWithoutASeam)
{
    struct cTrack
    {
        const char* mpFile;
        double mfSeconds;
    };
    for (const cTrack& track :
         {cTrack{"music/menu_music.ogg", 12.0}, cTrack{"music/demo_music_level.ogg", 16.0}})
    {
        SCOPED_TRACE(track.mpFile);
        const std::string sOgg =
            vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) + "/" + track.mpFile);
        ASSERT_FALSE(sOgg.empty());
        const cDecoded decoded = Decode(sOgg);
        ASSERT_TRUE(decoded.mbOk);
        EXPECT_EQ(decoded.mlChannels, 1);
        EXPECT_EQ(decoded.mlRate, 22050);
        // 12 seconds make 264600 frames and 16 seconds make 352800. One frame too many or too few
        // would shift the loop point.
        EXPECT_EQ(decoded.mlTotalFrames, std::lround(track.mfSeconds * 22050));
        const std::vector<int16_t>& v = decoded.mvSamples;
        // Protects front() and back() below, which need at least one sample.
        ASSERT_GT(v.size(), 1000u);

        int lPeak = 0;
        // The largest jump between neighbouring samples, used below as the measure for the jump
        // from the end back to the start.
        int lMaxStep = 0;
        for (size_t i = 0; i < v.size(); ++i)
        {
            // Widened to int first, since the absolute value of -32768 does not fit in 16 bits.
            lPeak = std::max(lPeak, std::abs(int(v[i])));
            if (i > 0)
                lMaxStep = std::max(lMaxStep, std::abs(int(v[i]) - v[i - 1]));
        }
        // Quiet: well under full scale, but not silence.
        EXPECT_LT(lPeak, 32767 * 4 / 10);
        // With the bound above, the peak must lie between 1638 and 13106, both excluded.
        EXPECT_GT(lPeak, 32767 / 20);
        // No click where it wraps: the step from the last sample to the first is one the song
        // takes anyway. (The samples are seamless exactly; the codec blurs both ends a little,
        // so this is the looser check that survives it.)
        EXPECT_LE(std::abs(int(v.front()) - v.back()), lMaxStep);
    }
}
