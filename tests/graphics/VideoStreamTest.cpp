/*
 * Tests Theora video playback end to end: the cases encode small Ogg clips into a temporary
 * directory, load them and drive the stream through Play, Update and CopyToTexture. What comes out
 * is mostly judged through a texture that records its uploads, where the grey of one probe pixel
 * tells which frame was delivered. A frame reaches the texture only after Play and an Update that
 * moves the clock, so most tests repeat that order. Captured log text tells one kind of failure
 * from another. Later fixtures run the same clips through the loader handler and the video
 * manager, and finally through a real OpenGL texture.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "NullTexture.h"
#include "TestSupport.h"
#include "TextureTestUtil.h"
#include "TheoraFixture.h"
#include "graphics/Texture.h"
#include "impl/VideoStreamTheora.h"
#include "resources/FileSearcher.h"
#include "resources/ResourceBase.h"
#include "resources/VideoLoaderHandler.h"
#include "resources/VideoManager.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::FrameLuma;
using vyrtest::TheoraClip;
using vyrtest::YCbCr;

namespace
{
    // A texture that keeps a copy of every upload instead of talking to a card.
    class RecordingTexture : public vyrtest::cNullTexture
    {
    public:
        struct Upload
        {
            int mlLevel;
            cVector3l mvOffset;
            cVector3l mvSize;
            ePixelFormat mFormat;
            std::vector<unsigned char> mvData;

            // Finds a pixel in tightly packed RGB rows of 3 bytes per pixel, row 0 first. In a
            // 64-wide upload, pixel (48, 24) starts at byte (24 * 64 + 48) * 3 = 4752. Coordinates
            // are not checked, so they must lie inside mvSize.
            const unsigned char* Pixel(int alX, int alY) const
            {
                return &mvData[(size_t(alY) * mvSize.x + alX) * 3];
            }
        };

        RecordingTexture() : vyrtest::cNullTexture("recording") {}

        std::vector<Upload> mvUploads;

        // Copies the bytes at once, so a recorded upload stays valid whatever the caller does with
        // its buffer later. The length is width * height * depth * 3 whatever aFormat says, so the
        // recorder suits 3-byte pixels only, and a depth of 0 would record no bytes.
        void SetRawData(int alLevel, const cVector3l& avOffset, const cVector3l& avSize,
                        ePixelFormat aFormat, void* apData) override
        {
            const unsigned char* pData = static_cast<const unsigned char*>(apData);
            mvUploads.push_back({alLevel, avOffset, avSize, aFormat,
                                 std::vector<unsigned char>(
                                     pData, pData + size_t(avSize.x) * avSize.y * avSize.z * 3)});
        }
    };

    // Frames of the main clip: a noisy left half, so that the file needs many reads, and a
    // flat right half of luma FrameLuma(f) that tells the frames apart.
    const int kClipW = 64;
    const int kClipH = 48;
    // The probe sits in the middle of the flat right half, which spans columns 32 to 63, and on
    // the middle row. That keeps it well away from the noise, whose compression errors could
    // otherwise shift its grey.
    const int kProbeX = 48;
    const int kProbeY = 24;

    // Gives the same pixel for the same arguments on each call, so a clip written twice has the
    // same picture content. Chroma stays at the neutral 128, which makes the whole picture grey.
    YCbCr NoisyClipPixel(int alFrame, int alX, int alY)
    {
        if (alX >= kClipW / 2)
            return YCbCr{FrameLuma(alFrame), 128, 128};
        // Unsigned arithmetic lets the product wrap without undefined behaviour. The top byte
        // modulo 220 lies in 0 to 219, so luma stays in the video range 16 to 235. In frame 0,
        // pixel (0, 0) hashes to 0 and gives 16; pixel (1, 0) has top byte 158 and gives 174.
        uint32_t lHash = uint32_t(alFrame * 7919 + alY * 131 + alX) * 2654435761u;
        return YCbCr{static_cast<unsigned char>(16 + (lHash >> 24) % 220), 128, 128};
    }

    // Ten frames at 10 fps make a clip of one second with 0.1 s per frame. The step sizes and
    // expected frame numbers in the playback tests are built on these values, so changing them
    // means changing those tests too.
    TheoraClip MainClip(bool abWithAudio = false)
    {
        TheoraClip clip;
        clip.mlWidth = kClipW;
        clip.mlHeight = kClipH;
        clip.mlFps = 10;
        clip.mlFrames = 10;
        clip.mbWithAudio = abWithAudio;
        clip.mPixel = NoisyClipPixel;
        return clip;
    }

    class VideoStreamTest : public ::testing::Test
    {
    protected:
        // One loader serves the whole suite. It is a static raw pointer because gtest runs this
        // hook before any fixture object exists; videos are locals of the tests, so they are gone
        // before the loader is deleted.
        static void SetUpTestSuite() { mpLoader = new cVideoStreamTheora_Loader(); }
        static void TearDownTestSuite()
        {
            delete mpLoader;
            mpLoader = nullptr;
        }

        std::string WriteClip(const std::string& asName, const TheoraClip& aClip)
        {
            std::string sPath = mDir.File(asName);
            // An EXPECT rather than an ASSERT, because gtest's fatal assertions need a function
            // that returns void. After a failed write the path is still returned and the test
            // carries on.
            EXPECT_TRUE(vyrtest::WriteTheoraClip(sPath, aClip));
            return sPath;
        }

        // The caller owns the result. A failed load gives a null pointer, which the cast keeps
        // null, so tests check for nullptr before they use the video.
        std::unique_ptr<cVideoStreamTheora> Load(const std::string& asPath)
        {
            return std::unique_ptr<cVideoStreamTheora>(
                static_cast<cVideoStreamTheora*>(mpLoader->LoadVideo(cString::To16Char(asPath))));
        }

        // The frame of the main clip whose grey the probe pixel of the last upload shows;
        // -1 when there is no upload or no frame is that grey.
        static int FrameShown(const RecordingTexture& aTex)
        {
            if (aTex.mvUploads.empty())
                return -1;
            const unsigned char* pPixel = aTex.mvUploads.back().Pixel(kProbeX, kProbeY);
            // The expected greys come from the loader's own conversion, so only the codec's loss
            // has to fit into the tolerance of 4. The lowest matching frame wins, which means the
            // greys of different frames must lie far enough apart. The search runs past the ten
            // frames of the main clip, so a grey belonging to frame 10 or 11 would be reported as
            // such.
            for (int f = 0; f < 12; ++f)
            {
                unsigned char vGrey[3];
                mpLoader->YuvToRgb(FrameLuma(f), 128, 128, vGrey);
                if (std::abs(pPixel[0] - vGrey[0]) <= 4 && std::abs(pPixel[1] - vGrey[1]) <= 4 &&
                    std::abs(pPixel[2] - vGrey[2]) <= 4)
                {
                    return f;
                }
            }
            return -1;
        }

        static cVideoStreamTheora_Loader* mpLoader;
        vyrtest::TempDir mDir;
        vyrtest::LogCapture mLog;
    };

    cVideoStreamTheora_Loader* VideoStreamTest::mpLoader = nullptr;

    //------------------------------------------------------------------
    // Colour conversion

    TEST_F(VideoStreamTest, ColourTablesGiveTheReferenceColours)
    {
        struct Case
        {
            // U and V together index the green table as u * 256 + v: the neutral pair 128, 128
            // reads entry 32896, and 90, 240 reads entry 23280. The last three fields are the
            // exact bytes expected, so white is 254 here and not 255.
            unsigned char y, u, v;
            unsigned int greenTerm;
            unsigned char r, g, b;
        };
        const Case vCases[] = {
            {235, 128, 128, 512, 254, 254, 254},
            {16, 128, 128, 512, 0, 0, 0},
            {81, 90, 240, 865, 254, 0, 0},
        };
        for (const Case& c : vCases)
        {
            SCOPED_TRACE(testing::Message()
                         << "Y " << int(c.y) << " U " << int(c.u) << " V " << int(c.v));
            EXPECT_EQ(mpLoader->GetGreenTermTable()[c.u * 256 + c.v], c.greenTerm);
            // Starts from values that no case expects in these places, so a channel that the
            // conversion leaves unwritten shows up as a mismatch.
            unsigned char vRgb[3] = {1, 2, 3};
            mpLoader->YuvToRgb(c.y, c.u, c.v, vRgb);
            // The casts to int make a failure print numbers instead of characters.
            EXPECT_EQ(int(vRgb[0]), int(c.r));
            EXPECT_EQ(int(vRgb[1]), int(c.g));
            EXPECT_EQ(int(vRgb[2]), int(c.b));
        }
        // The green term spans its whole 10-bit range and no further.
        EXPECT_EQ(mpLoader->GetGreenTermTable()[0 * 256 + 255], 1023u);
        EXPECT_EQ(mpLoader->GetGreenTermTable()[255 * 256 + 0], 0u);
    }

    TEST_F(VideoStreamTest, PictureIsCroppedFromItsOffsetTopRowFirstWithOddEdgesFilled)
    {
        // An odd-sized picture inside a larger coded frame: white over red on the top rows,
        // black below.
        TheoraClip clip;
        clip.mlWidth = 37;
        clip.mlHeight = 21;
        clip.mlPicX = 6;
        clip.mlPicY = 4;
        clip.mlFrames = 1;
        // The coordinates are relative to the picture, not to the coded frame. The colours change
        // at column 18 and row 10, so a picture that is shifted, flipped or cropped from the wrong
        // corner moves a colour onto the wrong probe.
        clip.mPixel = [](int, int x, int y)
        {
            if (y >= 10)
                return YCbCr{16, 128, 128};
            return x < 18 ? YCbCr{235, 128, 128} : YCbCr{81, 90, 240};
        };
        auto pVideo = Load(WriteClip("geometry.ogv", clip));
        ASSERT_NE(pVideo, nullptr);
        EXPECT_EQ(pVideo->GetWidth(), 37);
        EXPECT_EQ(pVideo->GetHeight(), 21);

        RecordingTexture tex;
        pVideo->Play();
        // Even a step of 0.01 s has to deliver the first frame, since that frame is due from time
        // 0.
        pVideo->Update(0.01f);
        pVideo->CopyToTexture(&tex);
        ASSERT_EQ(tex.mvUploads.size(), 1u);
        const RecordingTexture::Upload& up = tex.mvUploads[0];
        EXPECT_EQ(up.mlLevel, 0);
        EXPECT_EQ(up.mvOffset, cVector3l(0, 0, 0));
        // The upload has the size of the visible picture, without the offset or the padding of the
        // coded frame around it.
        EXPECT_EQ(up.mvSize, cVector3l(37, 21, 1));
        EXPECT_EQ(up.mFormat, ePixelFormat_RGB);

        struct Probe
        {
            int x, y;
            int r, g, b;
        };
        // The probes keep at least six pixels away from the colour edges, where compression blurs
        // the picture. Column 36 and row 20 are the last ones of the odd 37 by 21 picture, so they
        // have no partner in a pair of columns or rows.
        const Probe vProbes[] = {
            {0, 0, 254, 254, 254}, {4, 4, 254, 254, 254}, {30, 4, 254, 0, 0}, {36, 2, 254, 0, 0},
            {5, 16, 0, 0, 0},      {36, 20, 0, 0, 0},     {0, 20, 0, 0, 0},
        };
        for (const Probe& p : vProbes)
        {
            SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
            const unsigned char* pPixel = up.Pixel(p.x, p.y);
            // Theora is lossy, so the channels may be off by a few steps; 6 is far less than the
            // distance between the colours being told apart.
            EXPECT_NEAR(pPixel[0], p.r, 6);
            EXPECT_NEAR(pPixel[1], p.g, 6);
            EXPECT_NEAR(pPixel[2], p.b, 6);
        }
    }

    //------------------------------------------------------------------
    // Loading

    TEST_F(VideoStreamTest, LoadedVideoKnowsItsFileAndStartsStopped)
    {
        std::string sPath = WriteClip("intro.ogv", MainClip());
        auto pVideo = Load(sPath);
        ASSERT_NE(pVideo, nullptr);
        EXPECT_EQ(pVideo->GetName(), "intro.ogv");
        EXPECT_EQ(pVideo->GetFullPath(), cString::To16Char(sPath));
        EXPECT_EQ(pVideo->GetFilePath(), cString::To16Char(sPath));
        EXPECT_EQ(pVideo->GetWidth(), kClipW);
        EXPECT_EQ(pVideo->GetHeight(), kClipH);
        EXPECT_FALSE(pVideo->IsPlaying());
        EXPECT_FALSE(pVideo->IsLooping());
        EXPECT_FALSE(pVideo->IsPaused());
        EXPECT_FALSE(pVideo->Reload());

        // Nothing is decoded before Play.
        RecordingTexture tex;
        // A whole second passes here, as long as the clip itself, and the clock must still read 0
        // because the video was not started.
        pVideo->Update(1.0f);
        pVideo->CopyToTexture(&tex);
        EXPECT_TRUE(tex.mvUploads.empty());
        EXPECT_EQ(pVideo->GetTime(), 0.0f);
    }

    TEST_F(VideoStreamTest, FilesWithoutAPlayableTheoraStreamFailWithTheirMessage)
    {
        std::string sClip = vyrtest::ReadFile(WriteClip("full.ogv", MainClip()));
        ASSERT_GT(sClip.size(), 27u);
        // The first page: its 27-byte header, the segment table, then the segments.
        size_t lFirstPage = 27 + static_cast<unsigned char>(sClip[26]);
        for (int i = 0; i < static_cast<unsigned char>(sClip[26]); ++i)
            lFirstPage += static_cast<unsigned char>(sClip[27 + i]);

        struct Case
        {
            const char* name;
            // A std::function, because the "cut.ogv" writer captures sClip and lFirstPage, and a
            // capturing lambda does not convert to a plain function pointer. That case keeps the
            // first page whole, so the stream is recognised and the failure comes from the headers
            // that should follow.
            std::function<bool(const std::string&)> write;
            std::string message; // "%s" stands for the file path
        };
        const Case vCases[] = {
            {"audio.ogg", [](const std::string& p) { return vyrtest::WriteVorbisOgg(p, 0.5f); },
             "ERROR: Found no header in video file '%s'\n"},
            {"empty.ogv", [](const std::string& p) { return vyrtest::WriteFile(p, ""); },
             "ERROR: Found no header in video file '%s'\n"},
            {"text.ogv",
             [](const std::string& p) { return vyrtest::WriteFile(p, "not a video at all\n"); },
             "ERROR: Found no header in video file '%s'\n"},
            {"cut.ogv",
             [&](const std::string& p)
             { return vyrtest::WriteFile(p, sClip.substr(0, lFirstPage)); },
             "ERROR: End of file while searching for codec headers in '%s'.\n"},
            {"badheader.ogv",
             [](const std::string& p) { return vyrtest::WriteTheoraWithBadCommentHeader(p); },
             "ERROR: Error parsing Theora stream headers in '%s'; corrupt stream?\n"},
        };
        for (const Case& c : vCases)
        {
            SCOPED_TRACE(c.name);
            std::string sPath = mDir.File(c.name);
            ASSERT_TRUE(c.write(sPath));
            EXPECT_EQ(Load(sPath), nullptr);
            std::string sMessage = c.message;
            // Each message in the table must contain "%s", since replace throws when find returns
            // npos. Putting the path in ties the check to this case's file, which matters as
            // several cases expect the same wording.
            sMessage.replace(sMessage.find("%s"), 2, sPath);
            EXPECT_TRUE(mLog.Contains(sMessage)) << mLog.Text();
        }

        // A file that cannot be opened fails quietly.
        std::string sBefore = mLog.Text();
        EXPECT_EQ(Load(mDir.File("missing.ogv")), nullptr);
        EXPECT_EQ(mLog.Text(), sBefore);
    }

    //------------------------------------------------------------------
    // Playing

    TEST_F(VideoStreamTest, PlaysEveryFrameInTurnThenStopsAndRewinds)
    {
        for (bool bWithAudio : {false, true})
        {
            SCOPED_TRACE(bWithAudio ? "with an audio stream" : "video only");
            auto pVideo = Load(WriteClip("play.ogv", MainClip(bWithAudio)));
            ASSERT_NE(pVideo, nullptr);
            // Guards the premise of the noisy half: if the encoder squeezed the clip to 12288
            // bytes or less, the test would no longer cover a file that takes many reads.
            ASSERT_GT(vyrtest::ReadFile(mDir.File("play.ogv")).size(), 3u * 4096u);

            RecordingTexture tex;
            pVideo->Play();
            for (int f = 0; f < 10; ++f)
            {
                // The short first step puts the clock at 0.05, 0.15, up to 0.95, halfway through
                // each frame. Rounding in the float sums therefore cannot tip the clock into a
                // neighbouring frame.
                pVideo->Update(f == 0 ? 0.05f : 0.1f);
                pVideo->CopyToTexture(&tex);
                ASSERT_EQ(tex.mvUploads.size(), size_t(f + 1));
                EXPECT_EQ(FrameShown(tex), f);
                // The frame time is the moment at which the shown frame ends, not its start: frame
                // 0 gives 0.1 and frame 9 gives 1.0.
                EXPECT_NEAR(pVideo->GetFrameTime(), (f + 1) * 0.1, 1e-9);
            }

            // The last frame's time is over: the video stops and rewinds.
            pVideo->Update(0.1f);
            EXPECT_FALSE(pVideo->IsPlaying());
            EXPECT_EQ(pVideo->GetTime(), 0.0f);
            // A stopped video ignores the passing time, so the copy has no frame to upload and the
            // count stays at ten.
            pVideo->Update(0.1f);
            pVideo->CopyToTexture(&tex);
            EXPECT_EQ(tex.mvUploads.size(), 10u);

            pVideo->Play();
            pVideo->Update(0.05f);
            pVideo->CopyToTexture(&tex);
            EXPECT_EQ(FrameShown(tex), 0);
        }
    }

    TEST_F(VideoStreamTest, DecodesUntilTheLastFrameIsAheadOfTheClock)
    {
        auto pVideo = Load(WriteClip("steps.ogv", MainClip()));
        ASSERT_NE(pVideo, nullptr);

        // With steps of 0.1 the clock lands on frame boundaries, where the next frame must already
        // be showing. Steps of 0.23 skip frames: the clock reads 0.23, 0.46, 0.69 and 0.92, and
        // frames 2, 4, 6 and 9 appear. Four steps stay below one second, so the clip does not end.
        for (float fStep : {0.1f, 0.23f})
        {
            SCOPED_TRACE(testing::Message() << "steps of " << fStep);
            // Puts the clock back to 0 for the second step size; in the first round the video has
            // not been started yet.
            pVideo->Stop();
            pVideo->Play();
            RecordingTexture tex;
            for (int i = 0; i < 4; ++i)
            {
                pVideo->Update(fStep);
                // Together these two checks say that the clock lies within the shown frame: before
                // its end, and not before its start 0.1 s earlier.
                EXPECT_GT(pVideo->GetFrameTime(), double(pVideo->GetTime()));
                EXPECT_LE(pVideo->GetFrameTime() - 0.1, double(pVideo->GetTime()));
                pVideo->CopyToTexture(&tex);
                // Turns the end time into a frame number. An end time of 0.3 gives int(3.5) - 1 =
                // 2; adding 0.5 rounds, so a value just under 3 is not cut down to 2.
                EXPECT_EQ(FrameShown(tex), int(pVideo->GetFrameTime() * 10 + 0.5) - 1);
            }
        }
    }

    TEST_F(VideoStreamTest, LoopingVideoStartsOverAtItsEnd)
    {
        struct Case
        {
            const char* name;
            TheoraClip clip;
        };
        // Flat frames are small: whole pages wait in the read buffer after the headers.
        const Case vCases[] = {
            {"video only", MainClip(false)},
            {"with an audio stream", MainClip(true)},
            {"small flat frames", TheoraClip()},
        };
        for (const Case& c : vCases)
        {
            SCOPED_TRACE(c.name);
            auto pVideo = Load(WriteClip("loop.ogv", c.clip));
            ASSERT_NE(pVideo, nullptr);
            pVideo->SetLoop(true);
            EXPECT_TRUE(pVideo->IsLooping());
            pVideo->Play();

            RecordingTexture tex;
            for (int lRound = 0; lRound < 3; ++lRound)
            {
                SCOPED_TRACE(testing::Message() << "round " << lRound);
                for (int f = 0; f < 10; ++f)
                {
                    pVideo->Update(f == 0 ? 0.05f : 0.1f);
                    pVideo->CopyToTexture(&tex);
                    EXPECT_EQ(FrameShown(tex), f);
                }
                pVideo->Update(0.1f);
                EXPECT_TRUE(pVideo->IsPlaying());
                // The step takes the clock from 0.95 past the end at 1.0, and the excess of 0.05
                // is dropped rather than carried over. That is why the next round can begin with
                // the same short step and expect frame 0 again.
                EXPECT_EQ(pVideo->GetTime(), 0.0f);
            }
            // Rewinding reads the file afresh without dropping what it had buffered.
            EXPECT_FALSE(mLog.Contains("Still pages in buffer")) << mLog.Text();
        }
    }

    TEST_F(VideoStreamTest, PauseFreezesTheClockAndStopRewinds)
    {
        auto pVideo = Load(WriteClip("pause.ogv", MainClip()));
        ASSERT_NE(pVideo, nullptr);
        RecordingTexture tex;
        pVideo->Play();
        pVideo->Update(0.05f);
        pVideo->CopyToTexture(&tex);
        ASSERT_EQ(FrameShown(tex), 0);

        pVideo->Pause(true);
        EXPECT_TRUE(pVideo->IsPaused());
        // Three seconds would run well past the end of the clip if the pause did not hold the
        // clock.
        for (int i = 0; i < 3; ++i)
            pVideo->Update(1.0f);
        EXPECT_EQ(pVideo->GetTime(), 0.05f);
        // No new frame, no upload.
        pVideo->CopyToTexture(&tex);
        EXPECT_EQ(tex.mvUploads.size(), 1u);

        pVideo->Pause(false);
        // The clock goes on from 0.05 to 0.15, so frame 1 follows as if there had been no pause.
        pVideo->Update(0.1f);
        pVideo->CopyToTexture(&tex);
        EXPECT_EQ(tex.mvUploads.size(), 2u);
        EXPECT_EQ(FrameShown(tex), 1);

        // This step makes a newer frame ready that is deliberately not copied. After Stop the copy
        // must not upload it, so the count stays at 2.
        pVideo->Update(0.3f);
        pVideo->Stop();
        EXPECT_FALSE(pVideo->IsPlaying());
        EXPECT_EQ(pVideo->GetTime(), 0.0f);
        pVideo->CopyToTexture(&tex);
        EXPECT_EQ(tex.mvUploads.size(), 2u);
        pVideo->Play();
        pVideo->Update(0.05f);
        pVideo->CopyToTexture(&tex);
        EXPECT_EQ(FrameShown(tex), 0);

        // A null texture is ignored and keeps the frame for the next copy.
        pVideo->Update(0.1f);
        pVideo->CopyToTexture(nullptr);
        pVideo->CopyToTexture(&tex);
        EXPECT_EQ(FrameShown(tex), 1);
    }

    TEST_F(VideoStreamTest, FileThatVanishesOrChangesStopsTheVideoAtItsRewind)
    {
        struct Case
        {
            const char* name;
            std::function<void(const std::string&)> change;
            const char* message;
        };
        const Case vCases[] = {
            {"deleted", [](const std::string& p) { std::remove(p.c_str()); },
             "Could not reopen video file"},
            {"replaced by audio", [](const std::string& p) { vyrtest::WriteVorbisOgg(p, 0.5f); },
             "lost its Theora headers"},
            {"emptied", [](const std::string& p) { vyrtest::WriteFile(p, ""); },
             "lost its Theora headers"},
        };
        for (const Case& c : vCases)
        {
            SCOPED_TRACE(c.name);
            // Written anew for each case, because the case before has deleted or replaced the file
            // at this path.
            std::string sPath = WriteClip("vanish.ogv", MainClip());
            auto pVideo = Load(sPath);
            ASSERT_NE(pVideo, nullptr);
            pVideo->SetLoop(true);
            pVideo->Play();
            pVideo->Update(0.05f);

            c.change(sPath);
            // The open file still reads to its end; the rewind finds the change.
            for (int i = 0; i < 12; ++i)
                pVideo->Update(0.1f);
            EXPECT_FALSE(pVideo->IsPlaying());
            EXPECT_TRUE(mLog.Contains(c.message)) << mLog.Text();

            // A new texture, so any upload would have to come from after the failure; the last
            // good frame must not be handed out either.
            RecordingTexture tex;
            pVideo->Update(0.1f);
            pVideo->CopyToTexture(&tex);
            EXPECT_TRUE(tex.mvUploads.empty());

            // Playing or stopping again tries the file again and stops again.
            pVideo->Stop();
            pVideo->Play();
            for (int i = 0; i < 3; ++i)
                pVideo->Update(0.1f);
            EXPECT_FALSE(pVideo->IsPlaying());
        }
    }

    //------------------------------------------------------------------
    // Loader handler and manager

    class VideoManagerTest : public ::testing::Test
    {
    protected:
        VideoManagerTest() : mHandler(nullptr, nullptr, nullptr)
        {
            mHandler.AddLoader(new cVideoStreamTheora_Loader());
        }

        // The tests that look videos up by name call this after writing their files and before
        // creating a manager.
        void Index() { mSearcher.AddDirectory(cString::To16Char(mDir.Path()), "*.*", false); }

        static int CountVideos(cVideoManager& aManager)
        {
            int lCount = 0;
            cResourceBaseIterator it = aManager.GetResourceBaseIterator();
            while (it.HasNext())
            {
                it.Next();
                ++lCount;
            }
            return lCount;
        }

        vyrtest::TempDir mDir;
        vyrtest::LogCapture mLog;
        // Each manager is a local of its test and holds pointers to these two members, so they
        // outlive it. Being declared last, the handler is destroyed before the searcher.
        cFileSearcher mSearcher;
        cVideoLoaderHandler mHandler;
    };

    TEST_F(VideoManagerTest, HandlerPicksTheTheoraLoaderByExtension)
    {
        const tStringVec& vTypes = mHandler.GetSupportedTypes();
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(vTypes, (tStringVec{"ogv", "ogg"}));

        ASSERT_TRUE(vyrtest::WriteTheoraClip(mDir.File("Clip.OGV"), TheoraClip()));
        std::unique_ptr<iVideoStream> pVideo(
            mHandler.LoadVideo(cString::To16Char(mDir.File("Clip.OGV"))));
        // The upper-case extension must still find the loader registered for "ogv".
        EXPECT_NE(pVideo, nullptr);

        // No file of this name was written; the extension alone decides the outcome, and the log
        // names it.
        EXPECT_EQ(mHandler.LoadVideo(cString::To16Char(mDir.File("clip.dds"))), nullptr);
        EXPECT_TRUE(mLog.Contains("No loader for file extension 'dds' found!"));
    }

    TEST_F(VideoManagerTest, CreatesAnUnsharedVideoPerCallAndUpdatesThemAll)
    {
        ASSERT_TRUE(vyrtest::WriteTheoraClip(mDir.File("clip.ogv"), MainClip()));
        Index();
        // The flag is static and shared with other tests. It is put back right after the two
        // creations and before the assertions, because a failing ASSERT leaves the function at
        // once and would otherwise leave it switched on.
        bool bLogWas = iResourceBase::mbLogCreateAndDelete;
        iResourceBase::mbLogCreateAndDelete = true;

        cVideoManager manager(&mHandler, &mSearcher, nullptr, nullptr);
        iVideoStream* pFirst = manager.CreateVideo("clip.ogv");
        iVideoStream* pSecond = manager.CreateVideo("clip.ogv");
        iResourceBase::mbLogCreateAndDelete = bLogWas;
        ASSERT_NE(pFirst, nullptr);
        ASSERT_NE(pSecond, nullptr);
        EXPECT_NE(pFirst, pSecond);
        EXPECT_EQ(pFirst->GetFullPath(), mSearcher.GetFilePath("clip.ogv"));
        EXPECT_EQ(pFirst->GetUserCount(), 0u);
        EXPECT_EQ(CountVideos(manager), 2);
        EXPECT_TRUE(mLog.Contains("Loaded resource clip.ogv in ")) << mLog.Text();

        pFirst->Play();
        manager.Update(0.05f);
        manager.Update(0.1f);
        // An exact comparison works here because the float sum of 0.05f and 0.1f rounds to the
        // same value as 0.15f. The second video gets the same updates but was never started, so
        // its clock stays at 0.
        EXPECT_EQ(static_cast<cVideoStreamTheora*>(pFirst)->GetTime(), 0.15f);
        EXPECT_EQ(static_cast<cVideoStreamTheora*>(pSecond)->GetTime(), 0.0f);
        RecordingTexture tex;
        pFirst->CopyToTexture(&tex);
        EXPECT_EQ(tex.mvUploads.size(), 1u);

        // Destroying null must do nothing: the count afterwards shows that just the first video
        // has gone. pFirst must not be used after the next call.
        manager.Destroy(nullptr);
        manager.Destroy(pFirst);
        EXPECT_EQ(CountVideos(manager), 1);
        // The second video goes with the manager.
    }

    // Covers three points of failure: a name the searcher does not know, a file whose extension
    // has a loader but whose content is no Theora video, and an extension without a loader. The
    // second leaves two messages, one from the loader and one from the manager.
    TEST_F(VideoManagerTest, NamesThatGiveNoVideoReturnNullWithTheirMessages)
    {
        ASSERT_TRUE(vyrtest::WriteVorbisOgg(mDir.File("music.ogg"), 0.5f));
        ASSERT_TRUE(vyrtest::WriteFile(mDir.File("picture.dds"), "DDS "));
        Index();
        cVideoManager manager(&mHandler, &mSearcher, nullptr, nullptr);

        EXPECT_EQ(manager.CreateVideo("nothere.ogv"), nullptr);
        EXPECT_TRUE(mLog.Contains("ERROR: Video file 'nothere.ogv' could not be found!\n"));

        EXPECT_EQ(manager.CreateVideo("music.ogg"), nullptr);
        EXPECT_TRUE(mLog.Contains("ERROR: Found no header in video file '"));
        EXPECT_TRUE(mLog.Contains("ERROR: Could not load video 'music.ogg'\n"));

        EXPECT_EQ(manager.CreateVideo("picture.dds"), nullptr);
        EXPECT_TRUE(mLog.Contains("ERROR: Could not load video 'picture.dds'\n"));

        EXPECT_EQ(CountVideos(manager), 0);
        // Every load bracket was closed.
        EXPECT_EQ(iResourceManager::GetTabs(), "");
    }

    //------------------------------------------------------------------
    // A real texture

    class VideoTextureTest : public vyrtest::GLTest
    {
    protected:
        vyrtest::TempDir mDir;
    };

    TEST_F(VideoTextureTest, CopyToTextureChangesTheTexels)
    {
        // Declared before the video, so it is destroyed after it. It also supplies the expected
        // greys through YuvToRgb.
        cVideoStreamTheora_Loader loader;
        TheoraClip clip = MainClip();
        ASSERT_TRUE(vyrtest::WriteTheoraClip(mDir.File("gl.ogv"), clip));
        std::unique_ptr<iVideoStream> pVideo(
            loader.LoadVideo(cString::To16Char(mDir.File("gl.ogv"))));
        ASSERT_NE(pVideo, nullptr);

        std::unique_ptr<iTexture> pTex(
            mpDevice->CreateTexture("video", eTextureType_2D, eTextureUsage_Normal));
        ASSERT_NE(pTex, nullptr);
        // The texture gets its size and storage before the copy, and starts black so that the
        // first video frame makes a visible change.
        std::vector<unsigned char> vBlack(size_t(kClipW) * kClipH * 3, 0);
        ASSERT_TRUE(
            pTex->CreateFromRawData(cVector3l(kClipW, kClipH, 1), ePixelFormat_RGB, vBlack.data()));

        // Reads the texture back from the card on each call and picks the common probe pixel,
        // texel 24 * 64 + 48 = 1584.
        auto probe = [&]()
        {
            std::vector<vyrtest::Rgba> vTexels =
                vyrtest::ReadTexels(pTex.get(), vyrtest::HandleOf(pTex.get()));
            return vTexels[size_t(kProbeY) * kClipW + kProbeX];
        };
        auto grey = [&](int alFrame)
        {
            unsigned char vRgb[3];
            loader.YuvToRgb(FrameLuma(alFrame), 128, 128, vRgb);
            // One channel is enough, because neutral chroma of 128 makes red, green and blue
            // equal.
            return int(vRgb[0]);
        };
        // Confirms the black start through the same read-back path, so the greys found later must
        // come from the copies.
        ASSERT_EQ(probe().r, 0);

        pVideo->Play();
        pVideo->Update(0.05f);
        pVideo->CopyToTexture(pTex.get());
        vyrtest::Rgba first = probe();
        EXPECT_NEAR(first.r, grey(0), 4);
        EXPECT_EQ(first.r, first.g);
        EXPECT_EQ(first.r, first.b);

        // The clock moves to 0.15, inside frame 1, so a second copy has to replace the texels of
        // the first.
        pVideo->Update(0.1f);
        pVideo->CopyToTexture(pTex.get());
        EXPECT_NEAR(probe().r, grey(1), 4);
        EXPECT_EQ(vyrtest::GLTestContext::TakeGLError(), unsigned(GL_NO_ERROR));
    }
} // namespace
