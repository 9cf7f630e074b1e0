// The insanity events in the running game: the events file with its four types, the random
// choice with its used flags, sets and sanity limits, the start by index, the waits after an
// event, and how each event type runs its time.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "GameHarness.h"
#include "HudView.h"
#include "TheoraFixture.h"
#include "control/DebugHandler.h"
#include "engine/Engine.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_PlayVoice.h"
#include "hud/InsanityEvent_Bugs.h"
#include "hud/InsanityEvent_Particles.h"
#include "hud/InsanityEvent_SoundStream.h"
#include "hud/InsanityEvent_Steps.h"
#include "hud/InsanityHandler.h"
#include "hud/MessageHandler.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "math/Math.h"
#include "player/Player.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"

using vyrtest::cGameHarness;

namespace
{
    // The type names differ in letter case (steps, PARTICLES) and still have to match their types.
    // Ghost is no known type and is skipped without leaving a gap, so the list indexes are stream
    // 0, steps 1, particles 2 and bugs 3. The tests below start the events by these numbers.
    const char* const kFourTypes =
        "<InsanityEvents>\n"
        "  <SoundStream Name=\"Voice\" Set=\"A\" MaxSanity=\"60\" File=\"none.ogg\" Volume=\"0.5\""
        " SoundDelayTime=\"0.52\" FadeScreen=\"true\" FadeColor=\"1 0 0 1\" FadeInTime=\"2\""
        " FadeOutTime=\"1\" SubtitleCat=\"Insanity\" SubtitleEntry=\"Whisper\""
        " DisablePlayer=\"true\" />\n"
        "  <steps Name=\"Steps\" Set=\"B\" MaxSanity=\"50\" Sound=\"demo_impact.snt\" "
        "StepTime=\"2\""
        " StepNum=\"3\" Distance=\"4\" TimeMulPerStep=\"0.5\" DistanceMulPerStep=\"0.5\" />\n"
        "  <Ghost Name=\"Nobody\" />\n"
        "  <PARTICLES Name=\"Dust\" Set=\"A\" ParticleSystem=\"demo_dust.ps\" Duration=\"0.55\" "
        "/>\n"
        "  <Bugs NumOfBugs=\"0\" Duration=\"0.2\" />\n"
        "</InsanityEvents>\n";

    // The game with an events file of its own and the waits of the game configuration.
    struct cInsanityGame
    {
        // The events file and the config keys must be in place before Boot, because the handler
        // has loaded its list by the time Boot returns.
        explicit cInsanityGame(const std::string& asEvents,
                               const std::map<std::string, std::string>& amKeys = {})
        {
            mGame.Write("config/test_events.xml", asEvents);
            mGame.SetConfigKey("config/game.cfg", "Insanity", "EventsFile", "test_events.xml");
            for (const auto& key : amKeys)
                mGame.SetConfigKey("config/game.cfg", "Insanity", key.first, key.second);
            // A gtest ASSERT returns from its function and cannot be used in a constructor, so a
            // failed boot is only recorded here and the test carries on.
            EXPECT_TRUE(mGame.Boot());
            mpHandler = gpBase->mpInsanityHandler;
        }

        // Writes the field directly, so the next choice or wait check sees exactly this number.
        void SetSanity(float afSanity) { gpBase->mpPlayer->mfSanity = afSanity; }

        cGameHarness mGame;
        cKazInsanityHandler* mpHandler = nullptr;
    };

    // Two events alike but for name and set. Neither gives a MaxSanity, so sanity does not tell
    // them apart and only the used flags steer the choice. With no bugs they have nothing to place
    // on the screen.
    const char* const kTwoEvents = "<E>\n"
                                   "  <Bugs Name=\"One\" Set=\"S1\" NumOfBugs=\"0\" />\n"
                                   "  <Bugs Name=\"Two\" Set=\"S2\" NumOfBugs=\"0\" />\n"
                                   "</E>\n";
} // namespace

TEST(InsanityHandler, EventsFileWithAllFourTypesLoadsInFileOrder)
{
    cInsanityGame game(kFourTypes);
    cKazInsanityHandler& handler = *game.mpHandler;
    ASSERT_EQ(handler.GetEventNum(), 4);

    auto* pStream = dynamic_cast<cKazInstanityEvent_SoundStream*>(handler.GetEvent(0));
    ASSERT_NE(pStream, nullptr);
    EXPECT_EQ(pStream->msName, "Voice");
    EXPECT_EQ(pStream->msSet, "A");
    EXPECT_FLOAT_EQ(pStream->mfMaxSanity, 60);
    EXPECT_EQ(pStream->msFile, "none.ogg");
    EXPECT_FLOAT_EQ(pStream->mfVolume, 0.5f);
    EXPECT_FLOAT_EQ(pStream->mfSoundDelayTime, 0.52f);
    EXPECT_TRUE(pStream->mbFadeScreen);
    EXPECT_FLOAT_EQ(pStream->mFadeColor.g, 0);
    // The file gives fade times while the event keeps rates per second: a FadeInTime of 2 becomes
    // 1 / 2 = 0.5, and a FadeOutTime of 1 stays 1.
    EXPECT_FLOAT_EQ(pStream->mfFadeInSpeed, 0.5f);
    EXPECT_FLOAT_EQ(pStream->mfFadeOutSpeed, 1);
    EXPECT_EQ(pStream->msSubtitleEntry, "Whisper");
    EXPECT_TRUE(pStream->mbDisablePlayer);
    // A loaded event counts as over and unused until it is started.
    EXPECT_FALSE(pStream->mbUsed);
    EXPECT_TRUE(pStream->mbOver);

    auto* pSteps = dynamic_cast<cKazInstanityEvent_Steps*>(handler.GetEvent(1));
    ASSERT_NE(pSteps, nullptr);
    EXPECT_EQ(pSteps->mlStepNum, 3);
    EXPECT_FLOAT_EQ(pSteps->mfStepTime, 2);
    EXPECT_FLOAT_EQ(pSteps->mfDistanceMulPerStep, 0.5f);

    // Missing attributes take their defaults.
    auto* pDust = dynamic_cast<cKazInstanityEvent_Particles*>(handler.GetEvent(2));
    ASSERT_NE(pDust, nullptr);
    EXPECT_FLOAT_EQ(pDust->mfMaxSanity, 100);
    EXPECT_FLOAT_EQ(pDust->mfSoundFadeInTime, 1);
    EXPECT_FALSE(pDust->mbLoopSound);
    auto* pBugs = dynamic_cast<cKazInstanityEvent_Bugs*>(handler.GetEvent(3));
    ASSERT_NE(pBugs, nullptr);
    EXPECT_EQ(pBugs->msName, "Unknown");
    // An event without a Set belongs to the set with the empty name, which can be disabled like
    // any other.
    EXPECT_EQ(pBugs->msSet, "");
    EXPECT_FLOAT_EQ(pBugs->mfMaxSizeMul, 1);
    EXPECT_FLOAT_EQ(pBugs->mfMaxSpeed, 1);

    game.mGame.Shutdown();
    EXPECT_NE(game.mGame.LogText().find("Insanity event type 'Ghost' does not exist!\n"),
              std::string::npos);
}

TEST(InsanityHandler, ShippedEventsFileLoadsWithoutComplaint)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(gpBase->mpInsanityHandler->GetEventNum(), 4);
    game.Shutdown();
    const std::string sLog = game.LogText();
    EXPECT_EQ(sLog.find("sanity events file"), std::string::npos);
    // An unknown type logs this phrase, as Ghost does in the test above, so its absence means that
    // no event of the shipped file was skipped for its type.
    EXPECT_EQ(sLog.find("does not exist"), std::string::npos);
}

TEST(InsanityHandler, RandomStartPrefersUnusedEventsThenStartsAnew)
{
    cInsanityGame game(kTwoEvents);
    cKazInsanityHandler& handler = *game.mpHandler;
    game.SetSanity(10);
    // A fixed seed makes the random picks the same on every run.
    vyr::cMath::Randomize(7);

    // Neither used: one of them; then the other, since the first is used.
    handler.StartEvent();
    const int lFirst = handler.GetCurrentEventIndex();
    ASSERT_GE(lFirst, 0);
    // No Update has run since the first start, so this one replaces an event that is still
    // running. StartEvent does not wait for it to end.
    handler.StartEvent();
    const int lSecond = handler.GetCurrentEventIndex();
    ASSERT_GE(lSecond, 0);
    EXPECT_NE(lFirst, lSecond);
    EXPECT_TRUE(handler.GetEvent(0)->mbUsed && handler.GetEvent(1)->mbUsed);

    // Both used: the flags are cleared and the pick is among both again.
    handler.StartEvent();
    ASSERT_GE(handler.GetCurrentEventIndex(), 0);
    // Unequal flags mean that exactly one is set: both were cleared and then only the new pick was
    // marked.
    EXPECT_NE(handler.GetEvent(0)->mbUsed, handler.GetEvent(1)->mbUsed);

    // Over many rounds of two starts, each event comes first about half the time.
    int lFirstIsZero = 0;
    for (int i = 0; i < 400; ++i)
    {
        // Clearing both flags by hand makes each round a fresh choice between the two. Left alone,
        // the flags would force every second pick and hide a lopsided choice.
        handler.GetEvent(0)->mbUsed = handler.GetEvent(1)->mbUsed = false;
        handler.StartEvent();
        lFirstIsZero += handler.GetCurrentEventIndex() == 0 ? 1 : 0;
    }
    // A fair choice gives about 200 of 400 with a standard deviation of 10, so the bounds of 140
    // and 260 lie six deviations away and a fair generator practically never crosses them.
    EXPECT_GT(lFirstIsZero, 140);
    EXPECT_LT(lFirstIsZero, 260);
}

TEST(InsanityHandler, SetsAndSanityLimitsDecideWhatMayStart)
{
    cInsanityGame game(kFourTypes);
    cKazInsanityHandler& handler = *game.mpHandler;
    game.SetSanity(55);

    // At 55 only the events with a limit of 55 or more: the stream (60) and the unlimited.
    for (int i = 0; i < 40; ++i)
    {
        // Only three events qualify, so they are used up after three starts while the steps event
        // stays unused. The flags must be cleared once the qualifying events are used up. Waiting
        // for the whole list would leave nothing to pick, and the index would fall to -1.
        handler.StartEvent();
        const int lIndex = handler.GetCurrentEventIndex();
        ASSERT_GE(lIndex, 0);
        EXPECT_NE(lIndex, 1) << "the steps event has a limit of 50";
    }

    // With every set disabled the running event ends and none starts.
    handler.DisableSet("A");
    handler.DisableSet("B");
    // The empty name covers the bugs event, which has no Set. Without this line it could still be
    // picked.
    handler.DisableSet("");
    EXPECT_TRUE(handler.SetIsDisabled("A"));
    // Set names are compared with their letter case, unlike the type names in the events file.
    EXPECT_FALSE(handler.SetIsDisabled("a"));
    handler.StartEvent();
    // An index of -1 stands for no current event.
    EXPECT_EQ(handler.GetCurrentEventIndex(), -1);
    EXPECT_FALSE(handler.EventIsActive());

    // A start by index takes any event, whatever its set or limit.
    EXPECT_TRUE(handler.StartEvent(1));
    // Both bars apply to this event, since set B is still disabled and the sanity of 55 is above
    // its limit of 50. The start by index asks about neither, yet it marks the event as used all
    // the same.
    EXPECT_EQ(handler.GetCurrentEventIndex(), 1);
    EXPECT_TRUE(handler.GetEvent(1)->mbUsed);
    handler.EnableSet("A");
    EXPECT_FALSE(handler.SetIsDisabled("A"));
}

TEST(InsanityHandler, StartByIndexRefusesAnIndexOutsideTheList)
{
    cInsanityGame game(kTwoEvents);
    cKazInsanityHandler& handler = *game.mpHandler;
    // Switched on before the start so that the start's message is there to be read.
    gpBase->mpDebugHandler->mbShowDebugMessages = true;
    ASSERT_TRUE(handler.StartEvent(1));
    ASSERT_FALSE(gpBase->mpDebugHandler->GetMessages().empty());
    EXPECT_EQ(gpBase->mpDebugHandler->GetMessages().front().msText,
              L"Starting Insanity event: 'Two'set: 'S2'");
    // One past the last index, the value that means no event, and one far outside.
    for (int lIndex : {2, -1, 1000})
    {
        EXPECT_FALSE(handler.StartEvent(lIndex)) << lIndex;
        // The running event goes on.
        EXPECT_EQ(handler.GetCurrentEventIndex(), 1) << lIndex;
        EXPECT_FALSE(handler.GetEvent(1)->mbOver);
    }
    // The current index must still be usable after the refusals, or this update would work on an
    // event that is not there.
    handler.Update(0.016f);
    game.mGame.Shutdown();
    EXPECT_NE(game.mGame.LogText().find("Insanity event 2 does not exist (there are 2)!\n"),
              std::string::npos);
    EXPECT_NE(game.mGame.LogText().find("Insanity event -1 does not exist (there are 2)!\n"),
              std::string::npos);
}

TEST(InsanityHandler, WaitAfterAnEventFollowsTheSanity)
{
    const std::map<std::string, std::string> mKeys = {
        {"MaxSanity_ShortWait", "20"}, {"MaxSanity_MedWait", "50"},
        {"MaxSanity_LongWait", "80"},  {"TimeBetween_ShortWait", "10"},
        {"TimeBetween_MedWait", "20"}, {"TimeBetween_LongWait", "30"}};
    cInsanityGame game("<E><Bugs Name=\"B\" NumOfBugs=\"0\" Duration=\"0.1\" /></E>", mKeys);
    cKazInsanityHandler& handler = *game.mpHandler;

    // The limits are inclusive and the lowest one that fits decides. 15 and 20 are within 20 and
    // wait 10 s, 50 is within the medium limit and waits 20 s, and 70 is only within 80 and waits
    // 30 s.
    const struct
    {
        float mfSanity;
        float mfWait;
    } vRows[] = {{15, 10}, {20, 10}, {50, 20}, {70, 30}};
    for (const auto& row : vRows)
    {
        game.SetSanity(row.mfSanity);
        // The row before leaves its wait less one second in the counter, which would block the new
        // event, so each row starts from zero.
        handler.mfNewEventCount = 0;
        EXPECT_TRUE(handler.NewEventIsPossible()) << row.mfSanity;
        handler.StartEvent();
        ASSERT_TRUE(handler.EventIsActive());
        EXPECT_FALSE(handler.NewEventIsPossible());
        // The wait does not count while the event runs, and is set when it ends by itself.
        for (int i = 0; i < 20 && handler.EventIsActive(); ++i)
            handler.Update(0.05f);
        EXPECT_FALSE(handler.EventIsActive());
        // The full wait is still there: the update that ends the event sets the counter without
        // taking its own time step off.
        EXPECT_FLOAT_EQ(handler.mfNewEventCount, row.mfWait) << row.mfSanity;
        EXPECT_FALSE(handler.NewEventIsPossible());
        handler.Update(1.0f);
        EXPECT_FLOAT_EQ(handler.mfNewEventCount, row.mfWait - 1) << row.mfSanity;
    }

    // Above the long-wait limit nothing new is possible; a start cut short sets no wait.
    game.SetSanity(90);
    // With no wait left, only the sanity of 90 against the long-wait limit of 80 can refuse.
    handler.mfNewEventCount = 0;
    EXPECT_FALSE(handler.NewEventIsPossible());
    handler.StartEvent();
    // Reset stops the event before its 0.1 s are up. Had it ended by itself, a wait would have
    // been set.
    handler.Reset();
    EXPECT_FLOAT_EQ(handler.mfNewEventCount, 0);
    EXPECT_FALSE(handler.EventIsActive());
}

TEST(InsanityHandler, LimitsOfZeroAllowNewEventsOnlyAtSanityZero)
{
    cInsanityGame game(
        kTwoEvents,
        {{"MaxSanity_ShortWait", "0"}, {"MaxSanity_MedWait", "0"}, {"MaxSanity_LongWait", "0"}});
    // Just above the limits, 0.5 is refused, while 0 equals them and passes because the comparison
    // is inclusive.
    game.SetSanity(0.5f);
    EXPECT_FALSE(game.mpHandler->NewEventIsPossible());
    game.SetSanity(0);
    EXPECT_TRUE(game.mpHandler->NewEventIsPossible());
}

TEST(InsanityEvents, EachTypeRunsItsTimeAndEnds)
{
    cInsanityGame game(kFourTypes);
    cKazInsanityHandler& handler = *game.mpHandler;

    // A stream that cannot start fades back after its delay and then ends; the player is
    // held while it runs.
    auto* pStream = dynamic_cast<cKazInstanityEvent_SoundStream*>(handler.GetEvent(0));
    ASSERT_TRUE(handler.StartEvent(0));
    EXPECT_FALSE(gpBase->mpPlayer->IsActive());
    EXPECT_FALSE(pStream->GetSubtitleRows().empty());
    for (int i = 0; i < 10; ++i)
        handler.Update(0.05f);
    // Ten steps of 0.05 s make 0.5 s, and at the fade-in rate of 0.5 per second the alpha is 0.25.
    // The delay of 0.52 s falls between two steps, so rounding cannot move its end to another
    // step.
    EXPECT_NEAR(pStream->GetFadeAlpha(), 0.25f, 1e-4f);
    // The delay is over in the next step: the fade turns back at the fade-out rate.
    for (int i = 0; i < 5; ++i)
        handler.Update(0.05f);
    // The first of these five steps still fades in, to 0.275, and finds the delay over. The other
    // four take off 0.05 each at the fade-out rate of 1 per second, which leaves 0.075.
    EXPECT_NEAR(pStream->GetFadeAlpha(), 0.075f, 1e-4f);
    EXPECT_TRUE(handler.EventIsActive());
    // From 0.075 one step leaves 0.025 and the second reaches zero, which ends the event. The end
    // also clears the subtitle and gives the player back control.
    handler.Update(0.05f);
    handler.Update(0.05f);
    EXPECT_FALSE(handler.EventIsActive());
    EXPECT_TRUE(pStream->GetSubtitleRows().empty());
    EXPECT_TRUE(gpBase->mpPlayer->IsActive());

    // Steps at 0, 2 and 3 s, at 4, 2 and 1 from the player in one direction.
    auto* pSteps = dynamic_cast<cKazInstanityEvent_Steps*>(handler.GetEvent(1));
    ASSERT_TRUE(handler.StartEvent(1));
    const vyr::cVector3f vFirst = pSteps->GetStepOffset();
    // The offset belongs to the step still to come, so before the first update it has the full
    // Distance of 4. It lies level with the player, with no height.
    EXPECT_NEAR(vFirst.Length(), 4, 1e-4f);
    EXPECT_FLOAT_EQ(vFirst.y, 0);
    handler.Update(0.1f);
    // The first update sounds a step without waiting, whatever StepTime says, and then halves the
    // offset for the next one.
    EXPECT_EQ(pSteps->GetStepsLeft(), 2);
    EXPECT_NEAR(pSteps->GetStepOffset().Length(), 2, 1e-4f);
    int lSteps = 1;
    float fTime = 0.1f;
    float fSecondAt = -1;
    // The time limit keeps an event that never ends from hanging the test.
    while (handler.EventIsActive() && fTime < 10)
    {
        const int lLeft = pSteps->GetStepsLeft();
        handler.Update(0.1f);
        fTime += 0.1f;
        // A drop in the steps left is the sign that a step sounded during this update.
        if (pSteps->GetStepsLeft() != lLeft)
        {
            ++lSteps;
            if (lSteps == 2)
                fSecondAt = fTime;
        }
    }
    EXPECT_EQ(lSteps, 3);
    // The second step comes about 2 s after the first and the third 1 s later, since
    // TimeMulPerStep halves the wait. The tolerances allow for the 0.1 s grid, but the end time
    // leaves no room for another half second of waiting after the last step.
    EXPECT_NEAR(fSecondAt, 2.2f, 0.11f);
    EXPECT_NEAR(fTime, 3.3f, 0.15f);
    // The offset is halved after the last step too, so it stands at 0.5 and doubling it gives the
    // third step's distance of 1. Four times that must match the first offset in x and z, which
    // shows that the direction never changed.
    const vyr::cVector3f vLast = pSteps->GetStepOffset() * 2;
    EXPECT_NEAR(vLast.x * 4, vFirst.x, 1e-3f);
    EXPECT_NEAR(vLast.z * 4, vFirst.z, 1e-3f);

    // Particles run their duration.
    ASSERT_TRUE(handler.StartEvent(2));
    for (int i = 0; i < 5; ++i)
        handler.Update(0.1f);
    // 0.5 s have passed of a Duration of 0.55, so the sixth step is the one that goes beyond it.
    EXPECT_TRUE(handler.EventIsActive());
    handler.Update(0.1f);
    EXPECT_FALSE(handler.EventIsActive());

    // No bugs: over in the first update after the duration.
    ASSERT_TRUE(handler.StartEvent(3));
    // 0.15 s is short of the Duration of 0.2, and the next step takes it to 0.25.
    handler.Update(0.15f);
    EXPECT_TRUE(handler.EventIsActive());
    handler.Update(0.1f);
    EXPECT_FALSE(handler.EventIsActive());
}

TEST(InsanityEvents, BugsCrawlInFromTheEdgesAndFadeAway)
{
    cInsanityGame game("<E><Bugs Name=\"B\" NumOfBugs=\"20\" MinSizeMul=\"0.5\" "
                       "MaxSizeMul=\"2\" MaxSpeed=\"50\" SwarmPointMul=\"100\" "
                       "Duration=\"1\" BugImage=\"hud_insanity_bug.tga\" /></E>");
    cKazInsanityHandler& handler = *game.mpHandler;
    auto* pBugs = dynamic_cast<cKazInstanityEvent_Bugs*>(handler.GetEvent(0));
    ASSERT_NE(pBugs, nullptr);
    vyr::cMath::Randomize(3);
    ASSERT_TRUE(handler.StartEvent(0));
    // The start itself places the bugs, which is why the random seed is set before it and why they
    // can be checked before any update.
    ASSERT_EQ(pBugs->GetBugs().size(), 20u);
    for (const cKazInstanityEvent_Bugs_Bug& bug : pBugs->GetBugs())
    {
        // The screen space is 800 by 600. A bug may start on an edge or beyond it, but not inside.
        const bool bOnEdge =
            bug.mvPos.x <= 0 || bug.mvPos.x >= 800 || bug.mvPos.y <= 0 || bug.mvPos.y >= 600;
        EXPECT_TRUE(bOnEdge) << bug.mvPos.x << " " << bug.mvPos.y;
        EXPECT_FLOAT_EQ(bug.mfAlpha, 0);
        EXPECT_GE(bug.mfSizeMul, 0.5f);
        EXPECT_LE(bug.mfSizeMul, 2);
    }
    // Distance from the middle of the screen, kept to show later that the bug has come inward.
    const float fStartDist = (pBugs->GetBugs()[0].mvPos - vyr::cVector2f(400, 300)).Length();
    for (int i = 0; i < 10; ++i)
        handler.Update(0.05f);
    for (const cKazInstanityEvent_Bugs_Bug& bug : pBugs->GetBugs())
    {
        EXPECT_GT(bug.mfAlpha, 0);
        // MaxSpeed caps the length of the velocity, not each axis. The extra 0.001 allows for
        // rounding.
        EXPECT_LE(bug.mvVel.Length(), 50.001f);
    }
    EXPECT_LT((pBugs->GetBugs()[0].mvPos - vyr::cVector2f(400, 300)).Length(), fStartDist);
    // After the duration they fade: a factor of at least 0.2 per second takes five seconds.
    for (int i = 0; i < 140 && handler.EventIsActive(); ++i)
        handler.Update(0.05f);
    // Half a second of the duration was left, and the slowest fade takes five seconds more. The
    // 140 steps give 7 s, enough for both.
    EXPECT_FALSE(handler.EventIsActive());
    EXPECT_TRUE(pBugs->GetBugs().empty());
}

TEST(InsanityEvents, StepsAndParticlesAppearInTheCurrentMapsWorld)
{
    cGameHarness game;
    const std::string sCfg = game.File("config/resources.cfg");
    std::string sText = vyrtest::ReadFile(sCfg);
    // The directory entry has to stand inside the Resources element, and the file must be changed
    // before Boot. It lets the map be found below by its bare file name. If the closing tag were
    // missing, insert would throw.
    sText.insert(sText.find("</Resources>"),
                 "  <Directory Path=\"/testmaps\" AddSubDirs=\"true\" />\n");
    ASSERT_TRUE(vyrtest::WriteFile(sCfg, sText));
    // The smallest map that serves here: empty file indexes and no entities, so what the events
    // create is easy to find.
    game.Write("testmaps/insane/insane.map",
               "<Level>\n  <MapData>\n    <MapContents>\n"
               "      <FileIndex_Decals NumOfFiles=\"0\" />\n"
               "      <FileIndex_Entities NumOfFiles=\"0\" />\n"
               "      <FileIndex_StaticObjects NumOfFiles=\"0\" />\n"
               "      <Entities>\n      </Entities>\n    </MapContents>\n  </MapData>\n"
               "</Level>\n");
    game.Write("config/test_events.xml",
               "<E><Steps Name=\"S\" Sound=\"demo_impact.snt\" StepNum=\"2\" StepTime=\"0.5\" "
               "Distance=\"3\" TimeMulPerStep=\"1\" DistanceMulPerStep=\"1\" />"
               "<Particles Name=\"Haze\" ParticleSystem=\"demo_sparks.ps\" Duration=\"0.3\" "
               "/></E>");
    game.SetConfigKey("config/game.cfg", "Insanity", "EventsFile", "test_events.xml");
    ASSERT_TRUE(game.Boot());

    // The map is ours; the map handler only names it current.
    std::unique_ptr<cKazMap> pMap(new cKazMap("insane"));
    ASSERT_TRUE(pMap->LoadFromFile("insane.map", true));
    gpBase->mpMapHandler->SetCurrentMapOnly(pMap.get());
    vyr::cWorld* pWorld = pMap->GetWorld();
    ASSERT_NE(pWorld, nullptr);
    cKazInsanityHandler& handler = *gpBase->mpInsanityHandler;

    // A step sounds at once, 3 from the player.
    ASSERT_TRUE(handler.StartEvent(0));
    handler.Update(0.1f);
    vyr::cSoundEntity* pStep = pWorld->GetSoundEntity("insanity_step");
    ASSERT_NE(pStep, nullptr);
    // The length is measured from the world's origin, so this check relies on the player being
    // there.
    EXPECT_NEAR(pStep->GetWorldPosition().Length(), 3, 1e-3f);
    // The entity removes itself once its sound has ended, so the event has no need to keep track
    // of it.
    EXPECT_TRUE(pStep->GetRemoveWhenOver());

    // The particle system is named after the event, left out of map saves, and dies out at
    // the end.
    ASSERT_TRUE(handler.StartEvent(1));
    vyr::cParticleSystem* pPS = pWorld->GetParticleSystem("Haze_PS");
    ASSERT_NE(pPS, nullptr);
    EXPECT_FALSE(pPS->IsSaved());
    EXPECT_FALSE(pPS->IsDying());
    for (int i = 0; i < 5 && handler.EventIsActive(); ++i)
        handler.Update(0.1f);
    EXPECT_FALSE(handler.EventIsActive());
    // The event tells its system to die out instead of destroying it, so the pointer taken above
    // can still be read here.
    EXPECT_TRUE(pPS->IsDying());

    // The handler must let go of the map before the map is destroyed, or it would keep a dangling
    // pointer.
    gpBase->mpMapHandler->SetCurrentMapOnly(nullptr);
    pMap.reset();
}

// The whisper's subtitle stands where a voice line's would, so it shows only with the player's
// effect-subtitles setting on and no voice line playing.
TEST(InsanityEvents, StreamSubtitleFollowsTheSettingAndGivesWayToAVoice)
{
    // Outlives the game, whose updater holds it.
    vyrtest::cHudView view;
    cGameHarness game;
    // The sound file does not exist, so the delay of 100 s is what keeps the event and its
    // subtitle up for the whole run.
    game.Write("config/test_events.xml",
               "<E><SoundStream Name=\"Whisper\" File=\"none.ogg\" SoundDelayTime=\"100\""
               " SubtitleCat=\"Insanity\" SubtitleEntry=\"Whisper\" /></E>\n");
    game.SetConfigKey("config/game.cfg", "Insanity", "EventsFile", "test_events.xml");
    // Long enough to outlast any stall of a busy machine.
    ASSERT_TRUE(vyrtest::WriteVorbisOgg(game.File("config/voice_long.ogg"), 30));
    ASSERT_TRUE(game.Boot());
    gpBase->mpEngine->GetUpdater()->SetContainer("Default");
    view.Show();
    cKazMessageHandler& messages = *gpBase->mpMessageHandler;
    cKazEffect_PlayVoice* pVoice = gpBase->mpEffectHandler->GetPlayVoice();

    // One row ending at y = 580, from x = 250.
    auto TextShare = [](const vyrtest::cFrame& aFrame)
    {
        // Gives the share of bright pixels, judged by the first colour channel, in a box 405 wide
        // and 27 high that covers the subtitle row.
        int lLit = 0, lAll = 0;
        for (int y = 555; y < 582; ++y)
            for (int x = 245; x < 650; ++x, ++lAll)
                lLit += aFrame.At(x, y)[0] > 128 ? 1 : 0;
        return (float)lLit / (float)lAll;
    };
    vyrtest::cFrame off, shown, underVoice, afterVoice;
    // Each change is made a few frames before the frame that shows its effect is read. Within one
    // callback the frame is read first and the state changed after, so each picture belongs to the
    // state before the change.
    game.Run(16,
             [&](int alFrame)
             {
                 if (alFrame == 2)
                 {
                     messages.SetShowEffectSubtitles(false);
                     EXPECT_TRUE(gpBase->mpInsanityHandler->StartEvent(0));
                 }
                 if (alFrame == 5)
                 {
                     off = cGameHarness::ReadFrame();
                     messages.SetShowEffectSubtitles(true);
                 }
                 if (alFrame == 8)
                 {
                     shown = cGameHarness::ReadFrame();
                     // A line without a subtitle of its own.
                     pVoice->AddVoice("voice_long.ogg", "", "", "", false, vyr::cVector3f(0), 0, 0);
                 }
                 if (alFrame == 11)
                 {
                     underVoice = cGameHarness::ReadFrame();
                     pVoice->StopVoices(0);
                 }
                 if (alFrame == 14)
                     afterVoice = cGameHarness::ReadFrame();
                 return true;
             });
    // The box of TextShare is given in pixels of an 800 wide screen, and a frame that was never
    // read would fail here first.
    ASSERT_EQ(shown.mlW, 800);
    // Still running at the end, so the missing text under the voice comes from the voice and not
    // from an event that had ended.
    EXPECT_TRUE(gpBase->mpInsanityHandler->EventIsActive());
    EXPECT_EQ(TextShare(off), 0);
    EXPECT_GT(TextShare(shown), 0.01f);
    // The voice line brings no subtitle, so the row must be completely dark while it plays. After
    // StopVoices the same event shows its text again without a new start.
    EXPECT_EQ(TextShare(underVoice), 0);
    EXPECT_GT(TextShare(afterVoice), 0.01f);
    game.Shutdown();
}
