// The sound handler over the fake device: priorities and volumes by distance, layers,
// occlusion through a fake physics world, entry lifetimes, fades and pause.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "FakePhysicsWorld.h"
#include "FakeSoundDevice.h"
#include "SoundModules.h"
#include "scene/World.h"
#include "sound/SoundChannel.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // These tests drive the handler directly, so SetUp makes no world. The one test that needs
    // occlusion builds its own and hands it to the handler.
    class SoundHandlerTest : public ::testing::Test, public SoundModules
    {
    protected:
        void SetUp() override
        {
            CreateSoundModules(&mDevice);
            AddFile("beep.wav", "fake");
            AddFile("hum.ogg", "fake");
            Index();
        }
        void TearDown() override { DestroySoundModules(); }

        // The entry is used without a check, so it must be non-null and still held by the handler.
        // After an update that ended the entry, its pointer must not be passed here.
        cFakeChannel* ChannelOf(cSoundEntry* apEntry)
        {
            return static_cast<cFakeChannel*>(apEntry->GetChannel());
        }

        // Plays at volume 1 without looping, so the channel's volume after an update is the
        // distance factor itself, times any occlusion.
        cSoundEntry* Play3DAt(const cVector3f& avPos, float afMin, float afMax, int alMod = 0)
        {
            return Handler()->Play3D("beep", false, 1.0f, avPos, afMin, afMax,
                                     eSoundEntryType_World, false, alMod, false);
        }

        cFakeLowLevelSound mDevice;
    };
} // namespace

TEST_F(SoundHandlerTest, PriorityAndVolumeFollowTheDistanceLinearly)
{
    struct Case
    {
        float mfDist;
        int mlPlayPriority; // given to the new channel
        int mlPriority;     // after the first update
        float mfVolume;
    };
    // Minimum 2, maximum 10, default volume 0.8.
    const Case vCases[] = {
        {0.0f, 100, 100, 0.8f}, {1.9f, 100, 100, 0.8f}, {2.0f, 10, 10, 0.8f}, {6.0f, 10, 10, 0.4f},
        {9.0f, 10, 10, 0.1f},   {10.0f, 0, 0, 0.0f},    {25.0f, 0, 0, 0.0f},
    };
    // Below the minimum distance the priority is 100, from there to just below the maximum it is
    // 10, and from the maximum on it is 0. The volume falls in a straight line between the two: at
    // 6 it is 0.8 * (10 - 6) / (10 - 2) = 0.4, and at 9 it is 0.8 * 1 / 8 = 0.1. The rows at 2 and
    // 10 pin which side each limit belongs to.
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mfDist);
        cSoundEntry* pEntry = Handler()->Play3D("beep", false, 0.8f, cVector3f(c.mfDist, 0, 0), 2,
                                                10, eSoundEntryType_World, false, 0, false);
        ASSERT_NE(pEntry, nullptr);
        cFakeChannel* pChannel = ChannelOf(pEntry);
        EXPECT_EQ(pChannel->mlCreatePriority, c.mlPlayPriority);
        EXPECT_EQ(pChannel->GetVolume(), 0.0f) << "silent until the first update";
        Handler()->Update(0.01f);
        EXPECT_EQ(pChannel->mlPriority, c.mlPriority);
        EXPECT_NEAR(pChannel->GetVolume(), c.mfVolume, 1e-5f);
        EXPECT_TRUE(pChannel->mbStarted);
        // The entry is ended and dropped here, so each case starts with an empty handler.
        pEntry->Stop();
        Handler()->Update(0.01f);
    }
}

TEST_F(SoundHandlerTest, PriorityModifierIsAddedOnceAndCappedAt255)
{
    // Inside the minimum distance: 100 + 40.
    cSoundEntry* pNear = Play3DAt(cVector3f(0, 0, 0), 1, 10, 40);
    ASSERT_NE(pNear, nullptr);
    EXPECT_EQ(ChannelOf(pNear)->mlCreatePriority, 140);
    EXPECT_EQ(ChannelOf(pNear)->mlPriority, 140);
    EXPECT_EQ(ChannelOf(pNear)->GetPriorityModifier(), 40);
    // The update works the priority out afresh. Adding the modifier to the previous result would
    // give 180.
    Handler()->Update(0.01f);
    EXPECT_EQ(ChannelOf(pNear)->mlPriority, 140);

    // 100 + 200 is 300, which the update caps at 255.
    cSoundEntry* pHigh = Play3DAt(cVector3f(0, 0, 0), 1, 10, 200);
    Handler()->Update(0.01f);
    EXPECT_EQ(ChannelOf(pHigh)->mlPriority, 255);

    // The largest modifier a file can give stays the highest priority: the sums saturate.
    for (int lMod : {INT_MAX - 50, INT_MAX})
    {
        cSoundEntry* pTop = Play3DAt(cVector3f(0, 0, 0), 1, 10, lMod);
        ASSERT_NE(pTop, nullptr);
        EXPECT_EQ(ChannelOf(pTop)->mlCreatePriority, INT_MAX) << lMod;
        Handler()->Update(0.01f);
        EXPECT_EQ(ChannelOf(pTop)->mlPriority, 255) << lMod;
    }
    // At the low end the sum INT_MIN + 100 still fits in an int, so it is passed on exactly.
    cSoundEntry* pBottom = Play3DAt(cVector3f(0, 0, 0), 1, 10, INT_MIN);
    ASSERT_NE(pBottom, nullptr);
    EXPECT_EQ(ChannelOf(pBottom)->mlCreatePriority, INT_MIN + 100);

    // GUI sounds take the modifier alone.
    cSoundEntry* pGui = Handler()->Play("beep", false, 1, cVector3f(0, 0, 0), 1, 10,
                                        eSoundEntryType_Gui, true, false, 7, false);
    EXPECT_EQ(ChannelOf(pGui)->mlPriority, 7);
    EXPECT_FALSE(ChannelOf(pGui)->GetAffectedByEnv());
    EXPECT_TRUE(ChannelOf(pNear)->GetAffectedByEnv());
}

TEST_F(SoundHandlerTest, VolumeAndSpeedLayersCombineByTheirMinimum)
{
    cSoundEntry* pWorld = Handler()->Play("beep", false, 1, cVector3f(0, 0, 0), 1, 10,
                                          eSoundEntryType_World, true, false, 0, false);
    cSoundEntry* pGui = Handler()->PlayGui("beep", false, 0.5f);
    ASSERT_TRUE(pWorld && pGui);

    // The 3 covers both world and GUI sounds, and -1 asks for a new layer. The returned id is the
    // handle for changing that layer later.
    int lHalf = Handler()->SetGlobalVolume(0.5f, 3, -1);
    int lMost = Handler()->SetGlobalVolume(0.8f, 3, -1);
    EXPECT_NE(lHalf, lMost);
    Handler()->Update(0.01f);
    // The lowest layer wins: min(0.5, 0.8) is 0.5, where a product would give 0.4. The GUI sound
    // was played at 0.5, so it ends up at 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(ChannelOf(pWorld)->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(ChannelOf(pGui)->GetVolume(), 0.25f);

    // The 0.5 layer goes once it arrives at its destination.
    Handler()->FadeGlobalVolume(0.5f, 1.0f, 3, lHalf, true);
    Handler()->Update(0.01f);
    Handler()->Update(0.01f);
    EXPECT_FLOAT_EQ(ChannelOf(pWorld)->GetVolume(), 0.8f);
    EXPECT_FLOAT_EQ(ChannelOf(pGui)->GetVolume(), 0.4f);

    // A world-only layer leaves GUI sounds alone; the freed id is reused.
    int lWorld = Handler()->SetGlobalVolume(0.1f, eSoundEntryType_World, -1);
    EXPECT_EQ(lWorld, lHalf);
    Handler()->Update(0.01f);
    EXPECT_FLOAT_EQ(Handler()->GetGlobalVolume(eSoundEntryType_World), 0.1f);
    EXPECT_FLOAT_EQ(Handler()->GetGlobalVolume(eSoundEntryType_Gui), 0.8f);

    // GUI sounds fall under both speed layers and take min(0.7, 1.5) = 0.7. World sounds have only
    // the second one, which shows that a layer above 1 is not cut to 1.
    Handler()->SetGlobalSpeed(0.7f, eSoundEntryType_Gui, -1);
    Handler()->SetGlobalSpeed(1.5f, 3, -1);
    Handler()->Update(0.01f);
    EXPECT_FLOAT_EQ(ChannelOf(pGui)->GetSpeed(), 0.7f);
    EXPECT_FLOAT_EQ(ChannelOf(pWorld)->GetSpeed(), 1.5f);
}

TEST_F(SoundHandlerTest, BlockedSoundsFadeDownAndBackWithTheRay)
{
    vyrtest::cFakePhysicsWorld physics;
    // Without this the fake world keeps no rays, and the checks on mvRays below would have nothing
    // to read.
    physics.mbRecordRays = true;
    // A wall between the sound at x = 5 and the listener at the origin, and a box that does
    // not block sound in the way too.
    vyrtest::cFakeBody* pWall = physics.AddBox(cVector3f(2, -1, -1), cVector3f(3, 1, 1));
    pWall->SetBlocksSound(true);
    physics.AddBox(cVector3f(1, -1, -1), cVector3f(1.5f, 1, 1));
    cWorld world("w", nullptr, mpResources.get(), mpSound.get(), nullptr, nullptr, nullptr, nullptr,
                 nullptr);
    world.SetPhysicsWorld(&physics);
    Handler()->SetWorld(&world);

    cSoundEntry* pEntry = Play3DAt(cVector3f(5, 0, 0), 1, 11);
    ASSERT_NE(pEntry, nullptr);
    // This is the share of volume left when fully blocked. An occlusion multiplier of 0 gives
    // 0.25, a multiplier of 1 gives full volume, and values between are mixed linearly.
    ChannelOf(pEntry)->SetBlockVolumeMul(0.25f);
    // Distance factor 0.6; blocked from the first update on, with no fade.
    Handler()->Update(0.1f);
    EXPECT_EQ(pEntry->GetOcclusionMul(), 0.0f);
    // The sound is 5 away with limits 1 and 11, so the distance factor is (11 - 5) / (11 - 1) =
    // 0.6 and the volume 0.15.
    EXPECT_NEAR(ChannelOf(pEntry)->GetVolume(), 0.25f * 0.6f, 1e-5f);
    ASSERT_FALSE(physics.mvRays.empty());
    EXPECT_EQ(physics.mvRays.back().mvOrigin, cVector3f(5, 0, 0));
    EXPECT_EQ(physics.mvRays.back().mvEnd, cVector3f(0, 0, 0));
    EXPECT_TRUE(physics.mvRays.back().mbUsePrefilter);

    // Clear: back up at 5 per second, from the update after the ray saw it.
    pWall->SetBlocksSound(false);
    // An update of no time casts the ray and sets the new goal, but leaves the fade where it was.
    // The next update then fades for exactly its own step.
    Handler()->Update(0);
    EXPECT_EQ(pEntry->GetOcclusionMulGoal(), 1.0f);
    Handler()->Update(0.1f);
    // 5 per second over 0.1 s is 0.5. The volume is then (0.25 + 0.375) * 0.6 = 0.375.
    EXPECT_NEAR(pEntry->GetOcclusionMul(), 0.5f, 1e-5f);
    EXPECT_NEAR(ChannelOf(pEntry)->GetVolume(), (0.25f + 0.75f * 0.5f) * 0.6f, 1e-5f);
    // The first of these two reaches 1 and the second checks that the multiplier stays there.
    Handler()->Update(0.1f);
    Handler()->Update(0.1f);
    EXPECT_EQ(pEntry->GetOcclusionMul(), 1.0f);

    // Blocked again: down over 0.55 s.
    pWall->SetBlocksSound(true);
    Handler()->Update(0);
    // Half of the 0.55 s has passed, so half of the way down is done.
    Handler()->Update(0.275f);
    EXPECT_NEAR(pEntry->GetOcclusionMul(), 0.5f, 1e-4f);
    // Only 0.275 s of fade is left, so the longer step has to stop at 0 and not go below.
    Handler()->Update(0.5f);
    EXPECT_EQ(pEntry->GetOcclusionMul(), 0.0f);

    // Out of range: no ray at all.
    pEntry->Stop();
    Handler()->Update(0.1f);
    size_t lRays = physics.mvRays.size();
    Play3DAt(cVector3f(50, 0, 0), 1, 11);
    Handler()->Update(0.1f);
    EXPECT_EQ(physics.mvRays.size(), lRays);
    // world and physics are locals, while the handler lives until TearDown, so it must let go of
    // them first.
    Handler()->SetWorld(nullptr);
}

TEST_F(SoundHandlerTest, EntriesEndWithTheirSoundAndTheirPairStaysInvalid)
{
    cSoundEntry* pFirst = Handler()->PlayGui("beep", false, 1);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetId(), 0);
    EXPECT_EQ(Handler()->GetEntry("BEEP"), pFirst) << "names are kept in lower case";
    Handler()->Update(0.01f);
    EXPECT_TRUE(Handler()->IsPlaying("beep"));

    ChannelOf(pFirst)->End();
    Handler()->Update(0.01f);
    // The entry is gone, so from here pFirst may only be compared. That is why validity takes the
    // id along with the pointer.
    EXPECT_FALSE(Handler()->IsValid(pFirst, 0));
    EXPECT_TRUE(Handler()->GetEntryList()->empty());

    // A new entry, maybe at the same address, has a new id.
    cSoundEntry* pSecond = Handler()->PlayGui("beep", false, 1);
    EXPECT_EQ(pSecond->GetId(), 1);
    EXPECT_FALSE(Handler()->IsValid(pSecond, 0));
    EXPECT_TRUE(Handler()->IsValid(pSecond, 1));

    // Stop before the first update still counts as started, and ends the entry.
    EXPECT_TRUE(Handler()->Stop("beep"));
    EXPECT_TRUE(ChannelOf(pSecond)->mbStarted);
    Handler()->Update(0.01f);
    EXPECT_FALSE(Handler()->IsValid(pSecond, 1));
    EXPECT_FALSE(Handler()->Stop("beep"));
}

TEST_F(SoundHandlerTest, AFadeOutEndsTheEntryEvenWhilePaused)
{
    // Both sounds loop, so they cannot end by themselves and only the fade can remove them.
    cSoundEntry* pPaused = Handler()->PlayGui("beep", true, 1);
    cSoundEntry* pRunning = Handler()->PlayGui("hum", true, 1);
    // The ids are read while the entries surely exist, as the later checks may run after they are
    // gone.
    int lPausedId = pPaused->GetId(), lRunningId = pRunning->GetId();
    Handler()->Update(0.01f);
    pPaused->SetPaused(true);
    pPaused->FadeOut(10);
    pRunning->FadeOut(10);
    // At 10 per second three steps of 0.02 s take off 0.6, leaving about 0.4. Three more pass
    // zero, for the paused entry as well as the running one.
    for (int i = 0; i < 3; ++i)
        Handler()->Update(0.02f);
    EXPECT_TRUE(Handler()->IsValid(pPaused, lPausedId)) << "still fading";
    EXPECT_LT(pPaused->GetVolumeMul(), 0.5f);
    for (int i = 0; i < 3; ++i)
        Handler()->Update(0.02f);
    EXPECT_FALSE(Handler()->IsValid(pRunning, lRunningId));
    EXPECT_FALSE(Handler()->IsValid(pPaused, lPausedId))
        << "a paused entry silenced by its fade is over";
    EXPECT_TRUE(Handler()->GetEntryList()->empty());
}

TEST_F(SoundHandlerTest, PausedEntriesStayAndLockedFadesIgnoreStop)
{
    cSoundEntry* pA = Handler()->PlayGui("beep", true, 1);
    cSoundEntry* pB = Handler()->Play3D("hum", true, 1, cVector3f(0, 0, 0), 1, 10,
                                        eSoundEntryType_World, false, 0, false);
    Handler()->Update(0.01f);
    // Only the GUI type is paused, so pB has to play on. A paused channel makes no progress, yet
    // that must not be taken for a sound that has ended.
    Handler()->PauseAll(eSoundEntryType_Gui);
    for (int i = 0; i < 5; ++i)
        Handler()->Update(0.1f);
    EXPECT_TRUE(Handler()->IsValid(pA, 0));
    EXPECT_TRUE(ChannelOf(pA)->GetPaused());
    EXPECT_FALSE(ChannelOf(pB)->GetPaused());
    Handler()->ResumeAll(-1);
    EXPECT_FALSE(ChannelOf(pA)->GetPaused());

    // The last argument locks the fade, so the StopAll right after it has no effect. After 0.25 s
    // at 1 per second both entries are still there, at 0.75.
    Handler()->FadeOutAll(-1, 1.0f, true);
    Handler()->StopAll(-1);
    Handler()->Update(0.25f);
    EXPECT_TRUE(Handler()->IsValid(pA, 0));
    EXPECT_TRUE(Handler()->IsValid(pB, 1));
    EXPECT_NEAR(pA->GetVolumeMul(), 0.75f, 1e-5f);
    EXPECT_NEAR(ChannelOf(pA)->GetVolume(), 0.75f, 1e-5f);
    // Together with the first update this makes 1.25 s, past the 1 s the fade needs.
    for (int i = 0; i < 4; ++i)
        Handler()->Update(0.25f);
    EXPECT_TRUE(Handler()->GetEntryList()->empty());
}

TEST_F(SoundHandlerTest, RelativeSoundsFollowTheListener)
{
    // The position is an offset from the listener. With a zero offset the channel has to sit
    // exactly where the listener is after each update.
    cSoundEntry* pEntry = Handler()->PlayGui("beep", true, 1, cVector3f(0, 0, 0));
    mDevice.SetListenerPosition(cVector3f(4, 5, 6));
    Handler()->Update(0.01f);
    EXPECT_EQ(ChannelOf(pEntry)->GetPosition(), cVector3f(4, 5, 6));
    mDevice.SetListenerPosition(cVector3f(-1, 0, 2));
    Handler()->Update(0.01f);
    EXPECT_EQ(ChannelOf(pEntry)->GetPosition(), cVector3f(-1, 0, 2));
}

TEST_F(SoundHandlerTest, FailuresTellAMissingFileFromABusyDevice)
{
    // Starts as true so that the missing file has to set it to false, and an untouched flag would
    // fail the check.
    bool bNotPlayed = true;
    EXPECT_EQ(Handler()->PlayGui("nothing", false, 1, cVector3f(0, 0, 1), eSoundEntryType_Gui,
                                 &bNotPlayed),
              nullptr);
    EXPECT_FALSE(bNotPlayed);
    EXPECT_TRUE(mLog.Contains("Could not load sound 'nothing'"));
    EXPECT_TRUE(mLog.Contains("Can't find sound 'nothing'!"));
    EXPECT_EQ(Handler()->PlayGui("", false, 1), nullptr);

    // The file exists this time but no channel can be had, so the flag comes back true. A caller
    // can use it to tell that a later try may work.
    mDevice.mbNoFreeVoice = true;
    EXPECT_EQ(Handler()->PlayGuiStream("hum", false, 1, cVector3f(0, 0, 1), eSoundEntryType_Gui,
                                       &bNotPlayed),
              nullptr);
    EXPECT_TRUE(bNotPlayed);
    EXPECT_TRUE(mLog.Contains("Could not start sound 'hum', too many sounds playing!"));
    // The stream that found no voice was given back.
    EXPECT_TRUE(SoundManager()->GetStreams().empty());
    EXPECT_EQ(mDevice.mlLiveData, 0);
}

TEST_F(SoundHandlerTest, NothingStartsWhilePreUpdating)
{
    Handler()->SetPreUpdate(true);
    cSoundEntry* pEntry = Handler()->PlayGui("beep", true, 1);
    // The caller still gets an entry, not null, but its channel is already stopped. Looping is off
    // although it was asked for, so the entry can run out and be dropped.
    ASSERT_NE(pEntry, nullptr);
    EXPECT_TRUE(ChannelOf(pEntry)->mbStopped);
    EXPECT_FALSE(ChannelOf(pEntry)->GetLooping());
    Handler()->Update(0.01f);
    Handler()->SetPreUpdate(false);
    Handler()->Update(0.01f);
    EXPECT_TRUE(Handler()->GetEntryList()->empty());
    EXPECT_EQ(mDevice.mlStarts, 0);
}
