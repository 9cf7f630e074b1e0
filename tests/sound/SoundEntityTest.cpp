// Sound entities in a world over the fake device: start, main and stop sounds, loop and
// interval modes, range, the voice-steal retry, and removal by the world.
#include <gtest/gtest.h>

#include <climits>

#include "FakeSoundDevice.h"
#include "SoundModules.h"
#include "math/Math.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // asProps is put into the PROPERTIES tag as it is, so it must be a run of complete attributes
    // with their quotes. With abStartStop false the entity has only a main sound, and nothing has
    // to play before or after it.
    std::string Snt(const std::string& asProps, bool abStartStop = true)
    {
        std::string sSounds = "<Main><S File=\"main\"/></Main>";
        if (abStartStop)
            sSounds += "<Start><S File=\"start\"/></Start><Stop><S File=\"stop\"/></Stop>";
        return "<SoundEntity><SOUNDS>" + sSounds + "</SOUNDS><PROPERTIES " + asProps +
               "/></SoundEntity>";
    }

    // Records the entity of each OnStart call, so a test can check both when the call comes and
    // that it comes once. The pointers are only compared, not owned.
    class cStartCounter : public iSoundEntityGlobalCallback
    {
    public:
        void OnStart(cSoundEntity* apEntity) override { mvStarted.push_back(apEntity); }
        std::vector<cSoundEntity*> mvStarted;
    };

    class SoundEntityTest : public ::testing::Test, public SoundModules
    {
    protected:
        void SetUp() override
        {
            CreateSoundModules(&mDevice);
            for (const char* p : {"main.wav", "start.wav", "stop.wav"})
                AddFile(p, "fake");
            AddFile("loop.snt", Snt("Stream=\"false\" MinDistance=\"2\" MaxDistance=\"10\""));
            AddFile("once.snt", Snt("Loop=\"false\" Stream=\"false\" MaxDistance=\"10\""));
            AddFile("interval.snt",
                    Snt("Stream=\"false\" Interval=\"2\" Random=\"1\" MaxDistance=\"10\"", false));
            AddFile("rare.snt", Snt("Stream=\"false\" Interval=\"2\" Random=\"0.5\" "
                                    "MaxDistance=\"10\"",
                                    false));
            // 2147483647 is INT_MAX, so adding anything positive to this priority would overflow
            // an int.
            AddFile("top.snt",
                    Snt("Stream=\"false\" MaxDistance=\"10\" Priority=\"2147483647\"", false));
            Index();
            // The world is built on the resources and the sound module, so CreateSoundModules has
            // to come first.
            mpWorld = std::make_unique<cWorld>("w", nullptr, mpResources.get(), mpSound.get(),
                                               nullptr, nullptr, nullptr, nullptr, nullptr);
            // An inactive world counts as out of range, and its entities would hold no voice.
            mpWorld->SetSoundActive(true);
        }
        void TearDown() override
        {
            // The reverse of SetUp: the world goes before the modules it was built on.
            mpWorld.reset();
            DestroySoundModules();
        }

        // One logic step as the engine runs it: the world, then the sound module.
        void Step(float afStep = 0.05f)
        {
            // The entities act on what the handler left behind in the step before. A channel that
            // has ended is dropped by the handler late in one step and the entity reacts in the
            // next, which is why the tests often step twice after End().
            mpWorld->Update(afStep);
            mpSound->Update(afStep);
        }
        // Returns null when the entity holds no entry of that type, which is how the tests see
        // that a sound is absent. The cast holds because the modules run on mDevice, whose
        // channels are fake ones.
        cFakeChannel* Channel(cSoundEntity* apEntity, eSoundEntityType aType)
        {
            cSoundEntry* pEntry = apEntity->GetSoundEntry(aType, true);
            return pEntry ? static_cast<cFakeChannel*>(pEntry->GetChannel()) : nullptr;
        }
        // An empty string means either that there is no entry or that its channel no longer plays.
        // Otherwise it is the name of the data without extension, such as "main" for main.wav.
        tString Playing(cSoundEntity* apEntity, eSoundEntityType aType)
        {
            cFakeChannel* pChannel = Channel(apEntity, aType);
            return pChannel && pChannel->IsPlaying() ? pChannel->GetData()->GetName() : "";
        }

        cFakeLowLevelSound mDevice;
        std::unique_ptr<cWorld> mpWorld;
    };
} // namespace

TEST_F(SoundEntityTest, StartThenMainThenStopSound)
{
    cStartCounter counter;
    // The callbacks are shared by all sound entities and counter is a local, so it has to be taken
    // off again before the test returns.
    cSoundEntity::AddGlobalCallback(&counter);
    cSoundEntity* pEntity = mpWorld->CreateSoundEntity("door", "loop", true);
    ASSERT_NE(pEntity, nullptr);
    // The world's first entity gets count 0. Pointer and count together identify an entity:
    // further down the same pointer is found with 0 and refused with 1.
    EXPECT_EQ(pEntity->GetCreationCount(), 0);
    pEntity->Play(true);
    Step();
    EXPECT_EQ(Playing(pEntity, eSoundEntityType_Start), "start");
    EXPECT_EQ(Channel(pEntity, eSoundEntityType_Main), nullptr);
    // The start sound has not ended, so another step must neither start the main sound nor call
    // OnStart.
    Step();
    EXPECT_TRUE(counter.mvStarted.empty());

    // The first step drops the ended entry and the second lets the entity go on to its main sound.
    // OnStart belongs to the main sound, so the counter is filled only now.
    Channel(pEntity, eSoundEntityType_Start)->End();
    Step();
    Step();
    EXPECT_EQ(Playing(pEntity, eSoundEntityType_Main), "main");
    EXPECT_TRUE(Channel(pEntity, eSoundEntityType_Main)->GetLooping());
    EXPECT_EQ(counter.mvStarted, std::vector<cSoundEntity*>{pEntity});

    pEntity->Stop(true);
    Step();
    EXPECT_EQ(Channel(pEntity, eSoundEntityType_Main), nullptr);
    EXPECT_EQ(Playing(pEntity, eSoundEntityType_Stop), "stop");
    EXPECT_FALSE(pEntity->IsStopped()) << "until its stop sound is over";
    EXPECT_TRUE(mpWorld->SoundEntityExists(pEntity, 0));
    EXPECT_FALSE(mpWorld->SoundEntityExists(pEntity, 1));

    Channel(pEntity, eSoundEntityType_Stop)->End();
    Step();
    Step();
    EXPECT_FALSE(mpWorld->SoundEntityExists(pEntity, 0)) << "removed once over";
    EXPECT_TRUE(mDevice.mvChannels.empty());
    cSoundEntity::RemoveGlobalCallback(&counter);
}

TEST_F(SoundEntityTest, TheLargestPriorityInAFileStaysTheHighest)
{
    cSoundEntity* pEntity = mpWorld->CreateSoundEntity("top", "top", true);
    ASSERT_NE(pEntity, nullptr);
    pEntity->Play(true);
    Step();
    cFakeChannel* pChannel = Channel(pEntity, eSoundEntityType_Main);
    ASSERT_NE(pChannel, nullptr);
    // The priority at creation is a sum that stops at INT_MAX instead of wrapping to a negative
    // number. Later updates set mlPriority, which is capped at 255.
    EXPECT_EQ(pChannel->mlCreatePriority, INT_MAX);
    Step();
    EXPECT_EQ(pChannel->mlPriority, 255);
}

TEST_F(SoundEntityTest, StopWithoutAMainSoundStopsTheStartSound)
{
    cSoundEntity* pEntity = mpWorld->CreateSoundEntity("door", "loop", false);
    pEntity->Play(true);
    Step();
    cFakeChannel* pStart = Channel(pEntity, eSoundEntityType_Start);
    ASSERT_NE(pStart, nullptr);
    // The main sound has not begun, so no stop sound is due. The start channel is stopped inside
    // this call, before any step, and neither of the file's other two sounds may follow.
    pEntity->Stop(true);
    EXPECT_TRUE(pStart->mbStopped);
    Step();
    Step();
    EXPECT_TRUE(mDevice.mvChannels.empty()) << "no start, main or stop sound plays on";
    EXPECT_TRUE(pEntity->IsStopped());
}

TEST_F(SoundEntityTest, AOneShotEntityIsRemovedWhenItsSoundEnds)
{
    // Both entities use the same file and differ in the last argument, which decides whether the
    // world removes them when they are over.
    cSoundEntity* pKept = mpWorld->CreateSoundEntity("kept", "once", false);
    cSoundEntity* pGone = mpWorld->CreateSoundEntity("gone", "once", true);
    EXPECT_EQ(pGone->GetCreationCount(), 1);
    // No Play call is needed, as a new entity plays by itself. It goes straight to the main sound
    // although once.snt has a start sound; the tests that hear one call Play(true) first.
    Step();
    ASSERT_EQ(Playing(pGone, eSoundEntityType_Main), "main");
    EXPECT_FALSE(Channel(pGone, eSoundEntityType_Main)->GetLooping());
    Channel(pGone, eSoundEntityType_Main)->End();
    Channel(pKept, eSoundEntityType_Main)->End();
    Step();
    Step();
    EXPECT_FALSE(mpWorld->SoundEntityExists(pGone, 1));
    EXPECT_TRUE(mpWorld->SoundEntityExists(pKept, 0));
    EXPECT_TRUE(pKept->IsStopped());
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_TRUE(mDevice.mvChannels.empty()) << "a stopped entity does not play again";
}

TEST_F(SoundEntityTest, IntervalModePlaysOneAtATimeAfterEachInterval)
{
    cSoundEntity* pEntity = mpWorld->CreateSoundEntity("drip", "interval", false);
    // The counter starts full: the first update draws, and random 1 always plays.
    Step(0.1f);
    ASSERT_EQ(Playing(pEntity, eSoundEntityType_Main), "main");
    EXPECT_FALSE(Channel(pEntity, eSoundEntityType_Main)->GetLooping());
    // No count while it plays.
    for (int i = 0; i < 40; ++i)
        Step(0.1f);
    // The 40 steps of 0.1 s make 4 s, twice the interval, and there is still a single channel.
    EXPECT_EQ(mDevice.mvChannels.size(), 1u);
    Channel(pEntity, eSoundEntityType_Main)->End();
    Step(0.1f); // the handler drops the entry
    int lSteps = 0;
    // An interval of 2 s takes 20 steps of 0.1 s, and the checks allow one step either way. The
    // limit of 100 ends the loop if the sound never returns.
    while (Channel(pEntity, eSoundEntityType_Main) == nullptr && lSteps < 100)
    {
        Step(0.1f);
        ++lSteps;
    }
    EXPECT_GE(lSteps, 19);
    EXPECT_LE(lSteps, 21);
    EXPECT_FALSE(pEntity->IsStopped());

    // Random 0.5: about half the draws play.
    cMath::Randomize(77);
    cSoundEntity* pRare = mpWorld->CreateSoundEntity("rare", "rare", false);
    int lPlays = 0;
    // Each round runs 20 steps of 0.1 s, one interval, so it holds about one draw. Of 60 draws
    // about 30 should play, and the bounds of 15 and 45 leave wide room around that.
    for (int lDraw = 0; lDraw < 60; ++lDraw)
    {
        if (cFakeChannel* pChannel = Channel(pRare, eSoundEntityType_Main))
        {
            ++lPlays;
            pChannel->End();
            // A step of no time lets the handler drop the ended entry without moving the interval
            // on.
            Step(0.0f);
        }
        for (int i = 0; i < 20; ++i)
            Step(0.1f);
    }
    EXPECT_GT(lPlays, 15);
    EXPECT_LT(lPlays, 45);
}

TEST_F(SoundEntityTest, LeavingTheRangeStopsTheLoopAndComingBackRestartsIt)
{
    cSoundEntity* pEntity = mpWorld->CreateSoundEntity("hum", "loop", false);
    // A distance of 3 lies between the file's minimum of 2 and maximum of 10, so the entity starts
    // in range.
    pEntity->SetPosition(cVector3f(3, 0, 0));
    Step();
    Step();
    ASSERT_EQ(Playing(pEntity, eSoundEntityType_Main), "main");

    // The listener is now 17 away, beyond the maximum of 10.
    mDevice.SetListenerPosition(cVector3f(20, 0, 0));
    Step();
    Step();
    EXPECT_TRUE(mDevice.mvChannels.empty()) << "out of range holds no voice";
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_TRUE(mDevice.mvChannels.empty());

    mDevice.SetListenerPosition(cVector3f(0, 0, 0));
    Step();
    Step();
    EXPECT_EQ(Playing(pEntity, eSoundEntityType_Main), "main");
    EXPECT_EQ(Channel(pEntity, eSoundEntityType_Start), nullptr) << "no start sound again";

    // A world that is not heard counts as out of range.
    mpWorld->SetSoundActive(false);
    Step();
    Step();
    EXPECT_TRUE(mDevice.mvChannels.empty());
}

TEST_F(SoundEntityTest, ALoopWhoseVoiceWasTakenIsRetriedAfterADelay)
{
    cSoundEntity* pEntity = mpWorld->CreateSoundEntity("hum", "loop", false);
    Step(0.05f);
    Step(0.05f);
    ASSERT_NE(Channel(pEntity, eSoundEntityType_Main), nullptr);

    // The voice manager takes the voice, and none is free for a while.
    Channel(pEntity, eSoundEntityType_Main)->End();
    mDevice.mbNoFreeVoice = true;
    Step(0.05f);
    Step(0.05f);
    EXPECT_TRUE(mDevice.mvChannels.empty());
    mDevice.mbNoFreeVoice = false;
    // The entity noticed in the first of the two steps above and waits 0.3 s from there,
    // whether or not a voice is free meanwhile.
    int lSteps = 0;
    while (Channel(pEntity, eSoundEntityType_Main) == nullptr && lSteps < 20)
    {
        Step(0.05f);
        ++lSteps;
    }
    EXPECT_GE(lSteps, 6);
    EXPECT_LE(lSteps, 8);
    EXPECT_EQ(Playing(pEntity, eSoundEntityType_Main), "main");

    // Fading out, a lost voice is not retried.
    pEntity->FadeOut(0.1f);
    // The 20 steps that follow make 1 s, over three times the retry delay of 0.3 s, so a retry
    // would show.
    Channel(pEntity, eSoundEntityType_Main)->End();
    for (int i = 0; i < 20; ++i)
        Step(0.05f);
    EXPECT_TRUE(mDevice.mvChannels.empty());
}

TEST_F(SoundEntityTest, AnEntityBornWhilePreUpdatingNeverPlays)
{
    Handler()->SetPreUpdate(true);
    cSoundEntity* pEntity = mpWorld->CreateSoundEntity("hum", "loop", false);
    // The creation call passed false, yet pre-updating turns removal on, so the entity goes away
    // by itself.
    EXPECT_TRUE(pEntity->GetRemoveWhenOver());
    pEntity->Play(true);
    Step();
    Handler()->SetPreUpdate(false);
    Step();
    EXPECT_FALSE(mpWorld->SoundEntityExists(pEntity, 0));
    EXPECT_TRUE(mDevice.mvChannels.empty());
    // A missing file gives a null pointer and a log message, not an entity without sounds.
    EXPECT_EQ(mpWorld->CreateSoundEntity("x", "missing", false), nullptr);
    EXPECT_TRUE(mLog.Contains("Cannot find sound entity 'missing'"));
}
