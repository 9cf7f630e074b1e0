// The music handler over the fake device: cross-fades, resume positions, stops and the lock.
#include <gtest/gtest.h>

#include "FakeSoundDevice.h"
#include "SoundModules.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Drives the music handler against a fake sound device, so that fades, seeks and stops can be
    // read as exact numbers. The fixture builds the sound modules around the device and adds two
    // songs. Each test then calls Play, Stop, Pause or Lock and moves time on through Run, because
    // volumes change only in Update. Results are read from the handler's current song, its fading
    // list and its resume entries, and from the fake channel behind a song.
    class MusicHandlerTest : public ::testing::Test, public SoundModules
    {
    protected:
        void SetUp() override
        {
            CreateSoundModules(&mDevice);
            AddFile("song_a.ogg", "fake");
            AddFile("song_b.ogg", "fake");
            Index();
        }
        void TearDown() override { DestroySoundModules(); }

        // The cast holds because every stream here comes from the fake device. The entry and its
        // stream must not be null, so tests check or know that a song is current first.
        cFakeChannel* Channel(cMusicEntry* apSong)
        {
            return static_cast<cFakeChannel*>(apSong->mpStream);
        }
        // The fade arithmetic in the tests is steps times seconds times the fade step given to
        // Play: Run(10, 0.1f) at step 0.5 moves a volume by 0.5.
        void Run(int alSteps, float afStep)
        {
            for (int i = 0; i < alSteps; ++i)
                Music()->Update(afStep);
        }

        // The modules hold a pointer to this device; TearDown destroys them before the member
        // itself goes.
        cFakeLowLevelSound mDevice;
    };
} // namespace

TEST_F(MusicHandlerTest, ANewSongFadesInWhileTheOldOneFadesOut)
{
    ASSERT_TRUE(Music()->Play("song_a", 0.8f, 0.5f, true, false));
    cMusicEntry* pA = Music()->GetCurrentSong();
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(Channel(pA)->mlCreatePriority, 256);
    EXPECT_TRUE(Channel(pA)->mbStarted);
    Run(10, 0.1f);
    EXPECT_NEAR(Music()->GetCurrentSongVolume(), 0.5f, 1e-5f);
    // Another second would bring the volume to 1.0, so this shows the fade being held at 0.8.
    Run(10, 0.1f);
    EXPECT_FLOAT_EQ(Music()->GetCurrentSongVolume(), 0.8f) << "stops at its volume";
    EXPECT_FLOAT_EQ(Channel(pA)->GetVolume(), 0.8f);

    Music()->SetVolumeMul(0.5f);
    // The multiplier reaches the channel at the next update: 0.8 * 0.5 = 0.4.
    Run(1, 0.1f);
    EXPECT_FLOAT_EQ(Channel(pA)->GetVolume(), 0.4f);
    Music()->SetVolumeMul(1);

    ASSERT_TRUE(Music()->Play("song_b", 1.0f, 2.0f, false, false));
    EXPECT_EQ(Music()->GetCurrentSongName(), "song_b");
    ASSERT_EQ(Music()->GetFadingSongs().size(), 1u);
    // Both songs move by 2 * 0.1 * 2.0 = 0.4, the old one down from 0.8 and the new one up from 0.
    // pA is read only while its song is still in the fading list.
    Run(2, 0.1f);
    EXPECT_NEAR(pA->mfVolume, 0.4f, 1e-5f) << "the old song fades at the new request's step";
    EXPECT_NEAR(Music()->GetCurrentSongVolume(), 0.4f, 1e-5f);
    Run(3, 0.1f);
    EXPECT_TRUE(Music()->GetFadingSongs().empty());
    EXPECT_FLOAT_EQ(Music()->GetCurrentSongVolume(), 1.0f);

    // The same song at the same volume changes nothing; a lower one fades down to it.
    EXPECT_TRUE(Music()->Play("song_b", 1.0f, 2.0f, false, false));
    EXPECT_TRUE(Music()->GetFadingSongs().empty());
    EXPECT_TRUE(Music()->Play("song_b", 0.5f, 1.0f, false, false));
    Run(2, 0.1f);
    EXPECT_NEAR(Music()->GetCurrentSongVolume(), 0.8f, 1e-5f);
    Run(10, 0.1f);
    EXPECT_FLOAT_EQ(Music()->GetCurrentSongVolume(), 0.5f);

    // A song whose stream ended is dropped.
    Channel(Music()->GetCurrentSong())->End();
    Run(1, 0.1f);
    EXPECT_EQ(Music()->GetCurrentSong(), nullptr);
    EXPECT_EQ(mDevice.mlLiveData, 0) << "the stream data went with its channel";
}

TEST_F(MusicHandlerTest, AStoppedSongResumesWhereItsFadeWouldEnd)
{
    ASSERT_TRUE(Music()->Play("song_a", 1.0f, 100.0f, true, true));
    // At step 100 a single update would add 10, so the song is at its full volume of 1 before the
    // stop.
    Run(1, 0.1f);
    cFakeChannel* pFirst = Channel(Music()->GetCurrentSong());
    EXPECT_EQ(pFirst->mvSeeks, std::vector<double>{0.0});
    pFirst->mfElapsed = 3.0;
    // The size of the negative step sets the fade time: volume 1 at 0.5 a second takes 2 seconds,
    // so 3 + 2 = 5 is stored.
    Music()->Stop(-0.5f);
    EXPECT_EQ(Music()->GetCurrentSong(), nullptr);
    EXPECT_DOUBLE_EQ(Music()->GetResumeEntry("song_a")->mfPos, 3.0 + 1.0 / 0.5);

    // Playing it again cuts the fading copy at once and seeks to the stored place.
    ASSERT_EQ(Music()->GetFadingSongs().size(), 1u);
    ASSERT_TRUE(Music()->Play("song_a", 1.0f, 1.0f, true, true));
    EXPECT_TRUE(Music()->GetFadingSongs().empty());
    cFakeChannel* pSecond = Channel(Music()->GetCurrentSong());
    EXPECT_EQ(pSecond->mvSeeks, std::vector<double>{5.0});

    // Stop(0): silent and stopped at once; the position is where it was.
    pSecond->mfElapsed = 7.5;
    Music()->Stop(0);
    EXPECT_TRUE(pSecond->mbStopped);
    EXPECT_EQ(pSecond->GetVolume(), 0.0f);
    EXPECT_DOUBLE_EQ(Music()->GetResumeEntry("song_a")->mfPos, 7.5);
    Run(1, 0.1f);
    EXPECT_TRUE(Music()->GetFadingSongs().empty());

    // A position at or past the end starts the song from the beginning.
    Music()->GetResumeEntry("song_a")->mfPos = 10.0;
    ASSERT_TRUE(Music()->Play("song_a", 1.0f, 1.0f, true, true));
    EXPECT_EQ(Channel(Music()->GetCurrentSong())->mvSeeks, std::vector<double>{0.0});

    Music()->ResetResumeData();
    EXPECT_EQ(Music()->GetResumeEntry("song_a")->mfPos, 0.0);
}

TEST_F(MusicHandlerTest, PauseFreezesEveryFadeAndTheLockOnlyRecords)
{
    ASSERT_TRUE(Music()->Play("song_a", 1.0f, 1.0f, true, false));
    // Leaves song_a at 0.5, so that it is still fading out when the pause comes.
    Run(5, 0.1f);
    Music()->Play("song_b", 1.0f, 1.0f, true, false);
    Music()->Pause();
    cMusicEntry* pOld = Music()->GetFadingSongs().front();
    EXPECT_TRUE(Channel(pOld)->GetPaused());
    EXPECT_TRUE(Channel(Music()->GetCurrentSong())->GetPaused());
    float fOld = pOld->mfVolume;
    Run(10, 0.1f);
    EXPECT_EQ(pOld->mfVolume, fOld);
    EXPECT_EQ(Music()->GetCurrentSongVolume(), 0.0f);
    Music()->Resume();
    Run(1, 0.1f);
    EXPECT_NEAR(pOld->mfVolume, fOld - 0.1f, 1e-5f);

    cMusicLock lock;
    Music()->Lock(&lock);
    // While locked, Play reports success but leaves song_b current and writes the request into the
    // lock.
    EXPECT_TRUE(Music()->Play("song_a", 0.3f, 1.0f, false, false));
    EXPECT_EQ(Music()->GetCurrentSongName(), "song_b");
    EXPECT_EQ(lock.msFileName, "song_a");
    EXPECT_FLOAT_EQ(lock.mfVolume, 0.3f);
    Music()->UnLock();

    // song_b was still current, so a failed Play also leaves no current song behind.
    EXPECT_FALSE(Music()->Play("missing", 1.0f, 1.0f, false, false));
    EXPECT_TRUE(mLog.Contains("Couldn't load music 'missing'"));
    EXPECT_EQ(Music()->GetCurrentSong(), nullptr);
    // Here the song file exists but no channel can be had, which gives a different message from a
    // missing file.
    mDevice.mbNoFreeVoice = true;
    EXPECT_FALSE(Music()->Play("song_a", 1.0f, 1.0f, false, false));
    EXPECT_TRUE(mLog.Contains("Couldn't stream music 'song_a'!"));
}
