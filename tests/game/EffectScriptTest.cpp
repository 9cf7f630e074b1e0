// The effect functions as a map's script calls them: fades, the flash's three times, shakes
// added side by side, the driven post effects, the emotion flash, the insanity sets and a
// random event, and the flashback and spawn particle system questions.
#include <gtest/gtest.h>

#include <string>

#include "MapTestFixture.h"
#include "core/KazBase.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_EmotionFlash.h"
#include "hud/InsanityEvent.h"
#include "hud/InsanityHandler.h"
#include "player/Player.h"

using namespace vyr;

namespace
{
    // The map holds nothing but a player start, since every effect under test is started by the
    // script.
    const char* kEntities = "<Area Name=\"Start\" ID=\"1\" AreaType=\"PlayerStart\" "
                            "WorldPos=\"0 0 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";

    // Each function here is one entry point that a test runs by name through RunScript. The
    // arguments are picked so the expected values differ from one another, which would show two of
    // them being swapped.
    const char* kScript =
        "void Screen() {\n"
        "  FadeOut(0.5f);\n"
        "  StartEffectFlash(0.5f, 1, 2);\n"
        "  StartScreenShake(0.1f, 1, 0.2f, 0.3f);\n"
        "  StartScreenShake(0.3f, 2, 0, 0);\n"
        "  FadeImageTrailTo(0.6f, 2);\n"
        "  FadeSepiaColorTo(0.5f, 1);\n"
        "  FadeRadialBlurTo(0.2f, 4);\n"
        "  SetRadialBlurStartDist(0.3f);\n"
        "}\n"
        "void Back() { FadeIn(2); }\n"
        "void Emotion() { StartEffectEmotionFlash(\"Emotion\", \"Stone\", \"\"); }\n"
        "void Insanity() {\n"
        "  Print(\"before \" + InsanityEventIsActive() + \"\\n\");\n"
        "  SetInsanitySetEnabled(\"Voices\", false);\n"
        "  SetInsanitySetEnabled(\"Sights\", false);\n"
        "  StartRandomInsanityEvent();\n"
        "  Print(\"after \" + InsanityEventIsActive() + \"\\n\");\n"
        "}\n"
        "void SightsBack() { SetInsanitySetEnabled(\"Sights\", true); }\n"
        "void Player() {\n"
        "  Print(\"flashback \" + GetFlashbackIsActive() + \"\\n\");\n"
        "  StartPlayerSpawnPS(\"demo_sparks.sps\");\n"
        "  StopPlayerSpawnPS();\n"
        "  Print(\"spawn done\\n\");\n"
        "}\n";

    // Boots a one-area map whose script drives the effects, then lets a test advance the effect
    // handler by hand. Start must come before Step, because it fills the handler pointer that Step
    // uses.
    class EffectScriptTest : public vyrtest::MapTest
    {
    protected:
        cKazMap* Start()
        {
            AddMap("fx/fx.map", kEntities, kScript);
            BootGame();
            cKazMap* pMap = LoadMap("fx.map");
            MakeCurrent(pMap);
            mpEffects = gpBase->mpEffectHandler;
            // The returned text is dropped here; a test calls NewLog again after its scripts and
            // searches that result.
            NewLog();
            return pMap;
        }

        // Updates only the effect handler, so effect time passes in exact steps while the map and
        // player stand still.
        void Step(int alSteps, float afStep = 1.0f / 60.0f)
        {
            for (int i = 0; i < alSteps; ++i)
                mpEffects->Update(afStep);
        }

        cKazEffectHandler* mpEffects = nullptr;
    };
} // namespace

TEST_F(EffectScriptTest, FadesFlashShakesAndPostEffectsGoToTheirEffects)
{
    cKazMap* pMap = Start();
    // No update runs between the script and the checks below, so they read the speeds and goals
    // the calls set, not amounts already faded.
    pMap->RunScript("Screen()");

    EXPECT_TRUE(mpEffects->GetFade()->mbActive);
    // Times are kept as speeds, one over the seconds: a fade of 0.5 s gives 2 per second.
    EXPECT_FLOAT_EQ(mpEffects->GetFade()->mfFadeSpeed, 2);
    cKazEffect_Flash* pFlash = mpEffects->GetFlash();
    EXPECT_FLOAT_EQ(pFlash->mfFadeInSpeed, 2);
    EXPECT_FLOAT_EQ(pFlash->mfWhiteSpeed, 1);
    EXPECT_FLOAT_EQ(pFlash->mfFadeOutSpeed, 0.5f);
    // The second shake joins the first instead of replacing it.
    EXPECT_EQ(mpEffects->GetShakeScreen()->mlstShakes.size(), 2u);
    EXPECT_FLOAT_EQ(mpEffects->GetImageTrail()->GetAmountGoal(), 0.6f);
    EXPECT_FLOAT_EQ(mpEffects->GetSepiaColor()->GetAmountGoal(), 0.5f);
    EXPECT_FLOAT_EQ(mpEffects->GetRadialBlur()->GetSizeGoal(), 0.2f);
    EXPECT_FLOAT_EQ(mpEffects->GetRadialBlur()->mfBlurStartDist, 0.3f);

    // The flash: 0.5 s in, 1 s white, 2 s out.
    struct
    {
        // Seconds since the flash started, in rising order, as the loop steps only the difference
        // from the previous point.
        float mfTime;
        float mfAlpha;
    } vPoints[] = {{0.25f, 0.5f}, {0.5f, 1}, {1.4f, 1}, {2.5f, 0.5f}};
    float fTime = 0;
    for (const auto& point : vPoints)
    {
        // Adding 0.5 rounds to the nearest step. From 0.5 to 1.4 is 90 steps, and a float result
        // just under 90 would otherwise be cut to 89.
        const int lSteps = (int)((point.mfTime - fTime) * 100 + 0.5f);
        Step(lSteps, 0.01f);
        fTime = point.mfTime;
        // The tolerance is one step of the fastest phase: 2 per second times 0.01 s.
        EXPECT_NEAR(pFlash->mfAlpha, point.mfAlpha, 0.02f) << point.mfTime;
    }
    // The samples end at 2.5 s; 110 more steps reach 3.6 s, just past the flash's full 3.5 s.
    Step(110, 0.01f);
    EXPECT_FALSE(pFlash->mbActive);

    pMap->RunScript("Back()");
    EXPECT_FLOAT_EQ(mpEffects->GetFade()->mfGoalAlpha, 0);
    EXPECT_FLOAT_EQ(mpEffects->GetFade()->mfFadeSpeed, 0.5f);
}

TEST_F(EffectScriptTest, EmotionFlashInsanityAndThePlayersHelpers)
{
    cKazMap* pMap = Start();
    pMap->RunScript("Emotion()");
    cKazEffect_EmotionFlash* pEmotion = mpEffects->GetEmotionFlash();
    EXPECT_TRUE(pEmotion->mbActive);
    // Stops the test here if there is no row, because the next line indexes the first one.
    ASSERT_EQ(pEmotion->mvTextRows.size(), 1u);
    EXPECT_EQ(pEmotion->mvTextRows[0], L"I remember it all...");
    EXPECT_TRUE(mpEffects->GetPlayerIsPaused());

    // Only the footsteps are left once two sets are off, and the sanity allows them.
    gpBase->mpPlayer->SetSanity(10);
    cKazInsanityHandler* pInsanity = gpBase->mpInsanityHandler;
    ASSERT_GT(pInsanity->GetEventNum(), 0);
    // The script prints the active state on both sides of the start, so the log shows the change
    // within a single call.
    pMap->RunScript("Insanity()");
    std::string sLog = NewLog();
    EXPECT_NE(sLog.find("before false"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("after true"), std::string::npos) << sLog;
    EXPECT_TRUE(pInsanity->SetIsDisabled("Voices"));
    EXPECT_TRUE(pInsanity->SetIsDisabled("Sights"));
    // An assert, because the current event's index is used for a lookup right after.
    ASSERT_TRUE(pInsanity->EventIsActive());
    EXPECT_EQ(pInsanity->GetEvent(pInsanity->GetCurrentEventIndex())->GetSet(), "Sounds");
    pMap->RunScript("SightsBack()");
    EXPECT_FALSE(pInsanity->SetIsDisabled("Sights"));

    pMap->RunScript("Player()");
    sLog = NewLog();
    EXPECT_NE(sLog.find("flashback false"), std::string::npos) << sLog;
    // This line is printed after both particle calls, so finding it shows the script ran past
    // them.
    EXPECT_NE(sLog.find("spawn done"), std::string::npos) << sLog;
}
