// The sound module over the real OpenAL back end on OpenAL Soft's null output: channels on
// wrapper voices, loading, the listener matrix, and sounds and music that play to their end.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <thread>

#include "AudioFixtures.h"
#include "OALTestSupport.h"
#include "SoundModules.h"
#include "impl/LowLevelSoundOpenAL.h"
#include "impl/LowLevelSoundOpenALData.h"
#include "math/Math.h"
#include "scene/Scene.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    const int kRate = 22050;

    class OpenALSoundTest : public oaltest::NullOutput, public SoundModules
    {
    protected:
        void SetUp() override
        {
            oaltest::NullOutput::SetUp();
            mpDevice = std::make_unique<cLowLevelSoundOpenAL>();
            CreateSoundModules(mpDevice.get());
            ASSERT_TRUE(mpDevice->IsInitialized());
            ASSERT_TRUE(oaltest::WriteWav(mDir.File("tone.wav"), oaltest::Tone(440, 0.5f, kRate),
                                          kRate, 1));
            ASSERT_TRUE(oaltest::WriteWav(mDir.File("wide.wav"),
                                          oaltest::Tone(440, 0.5f, kRate, 0.5f, 2), kRate, 2));
            ASSERT_TRUE(oaltest::WriteOgg(mDir.File("song.ogg"), oaltest::Tone(330, 0.5f, kRate),
                                          kRate, 1));
            AddFile("broken.wav", "RIFF not a wave");
            // A valid file but for one residue codebook of dimension 0, which libvorbis
            // cannot decode.
            ASSERT_TRUE(oaltest::WriteOggWithCodebook(
                mDir.File("crafted.ogg"), oaltest::Tone(330, 0.5f, kRate), kRate, 1, -1, 0, -1));
            // A real file found by fuzzing: one code length in a codebook changed, so that its
            // lengths claim more than the whole code.
            AddFile("refill.ogg",
                    vyrtest::ReadFile(std::string(VYR_TEST_SOURCE_DIR) +
                                      "/sound/data/stream-refill-divides-by-zero.ogg"));
            // Found by fuzzing too: such code lengths in a setup header whose page is marked as
            // the stream's first page.
            AddFile(
                "marked.ogg",
                vyrtest::ReadFile(std::string(VYR_TEST_SOURCE_DIR) +
                                  "/sound/data/setup-on-a-page-marked-first-divides-by-zero.ogg"));
            // And a page of a stream that never began, between the headers and the audio.
            AddFile("stray.ogg",
                    vyrtest::ReadFile(
                        std::string(VYR_TEST_SOURCE_DIR) +
                        "/sound/data/"
                        "page-of-a-stream-that-never-began-seek-moves-negative-size.ogg"));
            // The same file but for that page, marked as its stream's first: a stream that
            // begins inside the first one's data, which goes on after it.
            AddFile("inside.ogg",
                    vyrtest::ReadFile(
                        std::string(VYR_TEST_SOURCE_DIR) +
                        "/sound/data/"
                        "second-stream-begins-before-first-ends-libogg-moves-negative-size.ogg"));
            // Found by fuzzing too: a stream that ends at its first packet.
            AddFile("ends.ogg",
                    vyrtest::ReadFile(
                        std::string(VYR_TEST_SOURCE_DIR) +
                        "/sound/data/stream-ends-at-granule-0-lap-seek-copies-negative-size.ogg"));
            // And two whole links, then a link cut inside its headers: vorbisfile cannot open
            // it, and keeps the whole links' headers.
            AddFile(
                "cutlink.ogg",
                vyrtest::ReadFile(
                    std::string(VYR_TEST_SOURCE_DIR) +
                    "/sound/data/two-whole-links-then-a-cut-link-leaks-headers-in-vorbisfile.ogg"));
            // Found by fuzzing the page-order check: the inside file with one more empty first
            // page of the late stream in the opening group; three grouped streams, then pages
            // with wrong checksums; and a 4-second file whose end page claims 2,147,483,647
            // samples.
            const std::pair<const char*, const char*> vFound[] = {
                {"late.ogg",
                 "empty-first-page-in-opening-group-then-late-first-page-of-its-stream"},
                {"grouped.ogg", "three-grouped-streams-then-pages-with-wrong-checksums"},
                {"claims.ogg", "end-page-claims-2147483647-samples-of-a-4-second-file"}};
            for (const auto& found : vFound)
                AddFile(found.first, vyrtest::ReadFile(std::string(VYR_TEST_SOURCE_DIR) +
                                                       "/sound/data/" + found.second + ".ogg"));
            // The song's first page with 20,000 empty first pages of other streams after it:
            // the page-order check once took minutes over it.
            const std::vector<unsigned char> vMany = oaltest::OggWithStreamsBegunBeside(
                oaltest::ReadBytes(mDir.File("song.ogg")), 20000);
            AddFile("many.ogg", std::string(vMany.begin(), vMany.end()));
            for (const char* sName : {"crafted", "refill", "marked", "stray", "inside", "ends",
                                      "cutlink", "late", "grouped", "many", "claims"})
                AddFile(std::string(sName) + ".snt",
                        std::string("<SoundEntity><SOUNDS><Main><S File=\"") + sName +
                            "\"/></Main></SOUNDS>"
                            "<PROPERTIES Stream=\"true\" Use3D=\"false\"/></SoundEntity>");
            Index();
        }
        void TearDown() override
        {
            DestroySoundModules();
            mpDevice.reset();
            oaltest::NullOutput::TearDown();
        }
        // Runs logic steps until the condition holds; false on the guard.
        template <class F> bool StepUntil(F aDone, double afGuardSeconds = 20)
        {
            auto tEnd = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int>(afGuardSeconds * 1000));
            while (!aDone())
            {
                if (std::chrono::steady_clock::now() > tEnd)
                    return false;
                mpSound->Update(0.01f);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return true;
        }

        std::unique_ptr<cLowLevelSoundOpenAL> mpDevice;
    };
} // namespace

TEST_F(OpenALSoundTest, ChannelsClampTheirSeekAndPriority)
{
    iSoundData* pData = SoundManager()->CreateSoundData("tone", false);
    ASSERT_NE(pData, nullptr);
    EXPECT_FALSE(pData->IsStereo());
    iSoundData* pWide = SoundManager()->CreateSoundData("wide", false);
    ASSERT_NE(pWide, nullptr);
    EXPECT_TRUE(pWide->IsStereo());

    std::unique_ptr<iSoundChannel> pChannel(pData->CreateChannel(10));
    ASSERT_NE(pChannel, nullptr);
    EXPECT_EQ(pData->GetUserCount(), 1u);
    pChannel->SetPriorityModifier(10);
    pChannel->SetPriority(250);
    EXPECT_EQ(pChannel->GetPriority(), 255);
    pChannel->SetPriority(20);
    EXPECT_EQ(pChannel->GetPriority(), 30);
    // A sound entity file's largest priority is the highest, not wrapped to the lowest.
    pChannel->SetPriorityModifier(INT_MAX);
    pChannel->SetPriority(100);
    EXPECT_EQ(pChannel->GetPriority(), 255);
    pChannel->SetPriorityModifier(10);

    EXPECT_NEAR(pChannel->GetTotalTime(), 0.5, 0.01);
    // Offsets are read back from a voice that plays; a looping one wraps at its end.
    pChannel->SetVolume(0);
    pChannel->SetLooping(true);
    pChannel->Play();
    pChannel->SetElapsedTime(0.25);
    EXPECT_NEAR(pChannel->GetElapsedTime(), 0.25, 0.05);
    pChannel->SetElapsedTime(-1);
    EXPECT_LT(pChannel->GetElapsedTime(), 0.05);
    pChannel->SetElapsedTime(0.25);
    // Past the end: just before the end, which OpenAL takes (it refuses offsets beyond).
    pChannel->SetElapsedTime(9);
    double fAt = pChannel->GetElapsedTime();
    EXPECT_TRUE(fAt > pChannel->GetTotalTime() - 0.05 || fAt < 0.05) << fAt;
    pChannel.reset();
    EXPECT_EQ(pData->GetUserCount(), 0u);

    EXPECT_EQ(SoundManager()->CreateSoundData("broken", false), nullptr);
    EXPECT_TRUE(mLog.Contains("Couldn't load sound data '" + mDir.File("broken.wav") + "'"));
    EXPECT_EQ(SoundManager()->CreateSoundData("broken", true), nullptr);
    EXPECT_TRUE(mLog.Contains("Couldn't load sound stream '" + mDir.File("broken.wav") + "'"));
}

TEST_F(OpenALSoundTest, SoundsAndMusicPlayToTheirEnd)
{
    cSoundEntry* pEntry = Handler()->PlayGui("tone", false, 1);
    ASSERT_NE(pEntry, nullptr);
    int lId = pEntry->GetId();
    ASSERT_TRUE(Music()->Play("song", 1.0f, 10.0f, false, false));
    mpSound->Update(0.01f);
    EXPECT_TRUE(pEntry->GetChannel()->IsPlaying());
    EXPECT_TRUE(StepUntil([&] { return !Handler()->IsValid(pEntry, lId); }));
    EXPECT_TRUE(StepUntil([&] { return Music()->GetCurrentSong() == nullptr; }));
    EXPECT_TRUE(SoundManager()->GetStreams().empty()) << "the ended stream was given back";
}

// The game used to die (or hang) on the first refill of such a stream. The last file vorbisfile
// refuses itself (the wrapper gives no reason of its own), leaving the headers it read behind.
TEST_F(OpenALSoundTest, AnOggTheDecoderCannotTakeIsRefusedAsMusicSoundAndSoundEntity)
{
    const struct
    {
        const char* msName;
        const char* msProblem;
    } vCases[] = {{"crafted", " has dimension 0\n"},
                  {"refill", "codebook 30 has code lengths that claim more than a whole code\n"},
                  {"marked", "codebook 33 has code lengths that claim more than a whole code\n"},
                  {"stray", "a page of stream 0000008a comes before its first page\n"},
                  {"inside", "byte 4338: no Ogg page begins there\n"},
                  {"late", "byte 4365: no Ogg page begins there\n"},
                  {"grouped", "byte 4146: a page whose checksum is wrong\n"},
                  {"many", "byte 895: more than 32 streams begin together\n"},
                  {"cutlink", nullptr}};
    cScene scene(nullptr, mpResources.get(), mpSound.get(), nullptr, nullptr, nullptr, nullptr,
                 nullptr);
    cWorld& world = *scene.CreateWorld("w");
    world.SetSoundActive(true);
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        const std::string sFile = mDir.File(std::string(c.msName) + ".ogg");
        EXPECT_FALSE(Music()->Play(c.msName, 1.0f, 10.0f, true, false));
        EXPECT_EQ(Music()->GetCurrentSong(), nullptr);
        // A saved song resumed at its saved time.
        Music()->GetResumeEntry(c.msName)->mfPos = 0.2;
        EXPECT_FALSE(Music()->Play(c.msName, 1.0f, 10.0f, true, true));
        EXPECT_EQ(Music()->GetCurrentSong(), nullptr);
        EXPECT_EQ(Handler()->PlayGuiStream(c.msName, true, 1), nullptr);
        EXPECT_EQ(Handler()->PlayGui(c.msName, true, 1), nullptr);
        cSoundEntity* pEntity = world.CreateSoundEntity(c.msName, c.msName, false);
        ASSERT_NE(pEntity, nullptr);
        for (int i = 0; i < 20; ++i)
        {
            scene.PostUpdate(0.05f);
            mpSound->Update(0.05f);
        }
        EXPECT_EQ(pEntity->GetSoundEntry(eSoundEntityType_Main), nullptr);
        EXPECT_EQ(mLog.Contains("Ogg file '" + sFile + "' is refused: "), c.msProblem != nullptr);
        if (c.msProblem)
        {
            EXPECT_TRUE(mLog.Contains(c.msProblem));
        }
        EXPECT_TRUE(mLog.Contains("Couldn't load sound stream '" + sFile + "'"));
        EXPECT_TRUE(SoundManager()->GetStreams().empty());
    }
    // The good song beside them still plays.
    EXPECT_TRUE(Music()->Play("song", 1.0f, 10.0f, false, false));
}

// The sample load once allocated 8.6 GB from the end page's claim before decoding a sample of
// it. It loads as long as what it holds, and opens as music and as a streamed sound entity.
TEST_F(OpenALSoundTest, AFileThatClaimsMoreThanItHoldsLoadsWhatItHolds)
{
    iSoundData* pData = SoundManager()->CreateSoundData("claims", false);
    ASSERT_NE(pData, nullptr);
    std::unique_ptr<iSoundChannel> pChannel(pData->CreateChannel(10));
    ASSERT_NE(pChannel, nullptr);
    EXPECT_GE(pChannel->GetTotalTime(), 4.0);
    EXPECT_LT(pChannel->GetTotalTime(), 4.05);
    pChannel.reset();

    ASSERT_TRUE(Music()->Play("claims", 1.0f, 10.0f, false, false));
    ASSERT_NE(Music()->GetCurrentSong(), nullptr);
    cScene scene(nullptr, mpResources.get(), mpSound.get(), nullptr, nullptr, nullptr, nullptr,
                 nullptr);
    cWorld& world = *scene.CreateWorld("w");
    world.SetSoundActive(true);
    cSoundEntity* pEntity = world.CreateSoundEntity("claims", "claims", false);
    ASSERT_NE(pEntity, nullptr);
    scene.PostUpdate(0.05f);
    mpSound->Update(0.05f);
    EXPECT_NE(pEntity->GetSoundEntry(eSoundEntityType_Main), nullptr);
    EXPECT_FALSE(mLog.Contains("is refused"));
}

// Every seek of its stream used to write outside the decoder's buffers, from the first play on.
// It opens and plays as music (from the start and resumed from a saved time), as a GUI stream
// and as a streamed sound entity, ends with nothing heard, and gives every stream back.
TEST_F(OpenALSoundTest, AStreamThatEndsAtOnceOpensPlaysAndEndsOnEveryPath)
{
    cScene scene(nullptr, mpResources.get(), mpSound.get(), nullptr, nullptr, nullptr, nullptr,
                 nullptr);
    cWorld& world = *scene.CreateWorld("w");
    world.SetSoundActive(true);
    auto Step = [&]
    {
        scene.PostUpdate(0.05f);
        mpSound->Update(0.05f);
    };
    for (bool bResume : {false, true})
    {
        SCOPED_TRACE(bResume);
        Music()->GetResumeEntry("ends")->mfPos = 0.5;
        ASSERT_TRUE(Music()->Play("ends", 1.0f, 10.0f, true, bResume));
        ASSERT_NE(Music()->GetCurrentSong(), nullptr);
        EXPECT_EQ(Music()->GetCurrentSong()->mpStream->GetTotalTime(), 0.0);
        EXPECT_TRUE(StepUntil([&] { return Music()->GetCurrentSong() == nullptr; }));
    }
    cSoundEntry* pEntry = Handler()->PlayGuiStream("ends", true, 1);
    ASSERT_NE(pEntry, nullptr);
    const int lId = pEntry->GetId();
    EXPECT_TRUE(StepUntil([&] { return !Handler()->IsValid(pEntry, lId); }));

    cSoundEntity* pEntity = world.CreateSoundEntity("ends", "ends", false);
    ASSERT_NE(pEntity, nullptr);
    Step();
    EXPECT_NE(pEntity->GetSoundEntry(eSoundEntityType_Main), nullptr);
    EXPECT_TRUE(StepUntil(
        [&]
        {
            scene.PostUpdate(0.01f);
            return pEntity->GetSoundEntry(eSoundEntityType_Main) == nullptr;
        }));
    world.DestroySoundEntity(pEntity);
    Step();
    EXPECT_FALSE(mLog.Contains("Couldn't load sound stream"));
    EXPECT_TRUE(SoundManager()->GetStreams().empty());
    // A good song still plays after it.
    EXPECT_TRUE(Music()->Play("song", 1.0f, 10.0f, false, false));
}

TEST_F(OpenALSoundTest, TheListenerMatrixPutsRelativeRightOnTheCamerasRight)
{
    struct Case
    {
        cVector3f mvCamForward;
        cVector3f mvRight;
    };
    const Case vCases[] = {
        {cVector3f(0, 0, -1), cVector3f(1, 0, 0)},
        {cVector3f(1, 0, 0), cVector3f(0, 0, 1)},
        {cVector3f(0, 0, 1), cVector3f(-1, 0, 0)},
    };
    const cVector3f vPos(2, 3, 4);
    for (const Case& c : vCases)
    {
        // As the scene sets it: the camera's forward negated.
        mpDevice->SetListenerAttributes(vPos, cVector3f(0, 0, 0), c.mvCamForward * -1.0f,
                                        cVector3f(0, 1, 0));
        const cMatrixf& m = mpDevice->GetListenerMatrix();
        auto Near = [](const cVector3f& a, const cVector3f& b) { return (a - b).Length() < 1e-5f; };
        EXPECT_TRUE(Near(cMath::MatrixMul(m, cVector3f(1, 0, 0)), vPos + c.mvRight));
        EXPECT_TRUE(Near(cMath::MatrixMul(m, cVector3f(0, 0, 1)), vPos + c.mvCamForward));
        EXPECT_TRUE(Near(cMath::MatrixMul(m, cVector3f(0, 1, 0)), vPos + cVector3f(0, 1, 0)));
        EXPECT_TRUE(Near(mpDevice->GetListenerRight(), c.mvRight));
    }
}

class OpenALEnvironmentTest : public oaltest::NullOutput
{
};

TEST_F(OpenALEnvironmentTest, UseEnvironmentStartsEfxWhileTheDeviceEnvironmentStaysInert)
{
    vyrtest::LogCapture log;
    cLowLevelSoundOpenAL device;
    ASSERT_TRUE(device.Init(-1, true, 16, 10, false, true, 0, 0, 4096, 2, false));
    EXPECT_TRUE(OAL_Info_IsEFXActive());
    EXPECT_EQ(device.LoadSoundEnvironment("cave.sndenv"), nullptr);
    device.SetSoundEnvironment(nullptr);
    device.FadeSoundEnvironment(nullptr, nullptr, 0.5f);
    EXPECT_EQ(device.GetSoundEnvironmentFromFileName("cave.sndenv"), nullptr);
    EXPECT_TRUE(log.Contains("Success!\n"));
}
