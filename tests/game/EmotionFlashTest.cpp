// The emotion flash: its three steps' timing, what it does to the player, the radial blur and
// the view while the text shows, a click through the game's input that ends the text, and the
// white flash with the black text on the screen.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "HudView.h"
#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_EmotionFlash.h"
#include "player/Player.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    const float kStep = 1.0f / 60.0f;
    // SDL's left button: the default Interact key.
    const int kLeftButton = 1;
} // namespace

TEST(EmotionFlash, StepsTimingPlayerBlurAndView)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cKazEffectHandler* pEffects = gpBase->mpEffectHandler;
    cKazEffect_EmotionFlash* pFlash = pEffects->GetEmotionFlash();
    ASSERT_NE(pFlash->mpFont, nullptr);

    // 20 characters: 6 s of text.
    pFlash->Start("Emotion", "Stone", "");
    EXPECT_TRUE(pFlash->mbActive);
    EXPECT_FLOAT_EQ(pFlash->mfTextTime, 6);
    ASSERT_EQ(pFlash->mvTextRows.size(), 1u);
    EXPECT_EQ(pFlash->mvTextRows[0], L"I remember it all...");
    EXPECT_TRUE(pEffects->GetPlayerIsPaused());
    EXPECT_FALSE(gpBase->mpPlayer->IsActive());
    EXPECT_FLOAT_EQ(gpBase->mpPlayer->mfFOVMulGoal, 0.5f);
    EXPECT_FLOAT_EQ(pEffects->GetRadialBlur()->GetSizeGoal(), 0.15f);
    EXPECT_FLOAT_EQ(pEffects->GetRadialBlur()->mfBlurStartDist, 0.6f);

    // Updates until each step is over, and what holds at its end.
    struct cPhase
    {
        int mlUntilStep;
        int mlMinSteps, mlMaxSteps;
    } vPhases[] = {
        {1, 119, 121}, // 2 s to full white
        {2, 359, 362}, // the text's 6 s
        {3, 180, 184}, // the flash fades at 0.33 per second (3 is "inactive")
    };
    int lCount = 0;
    for (const cPhase& phase : vPhases)
    {
        int lSteps = 0;
        while (lSteps < 1000 &&
               (phase.mlUntilStep == 3 ? pFlash->mbActive : pFlash->mlStep < phase.mlUntilStep))
        {
            pEffects->Update(kStep);
            ++lSteps;
            ++lCount;
            // The text is gone a second into the last step.
            if (pFlash->mlStep == 2 && lSteps == 61)
            {
                EXPECT_FLOAT_EQ(pFlash->mfTextAlpha, 0);
            }
        }
        EXPECT_GE(lSteps, phase.mlMinSteps) << phase.mlUntilStep;
        EXPECT_LE(lSteps, phase.mlMaxSteps) << phase.mlUntilStep;
        if (phase.mlUntilStep == 1)
        {
            EXPECT_FLOAT_EQ(pFlash->mfFlashAlpha, 1);
        }
        if (phase.mlUntilStep == 2)
        {
            // The player comes back and the view and blur go back.
            EXPECT_FALSE(pEffects->GetPlayerIsPaused());
            EXPECT_TRUE(gpBase->mpPlayer->IsActive());
            EXPECT_FLOAT_EQ(gpBase->mpPlayer->mfFOVMulGoal, 1);
            EXPECT_FLOAT_EQ(pEffects->GetRadialBlur()->GetSizeGoal(), 0);
        }
    }
    EXPECT_FALSE(pFlash->mbActive);

    // Presses count only while the text shows.
    pFlash->Start("Emotion", "Stone", "");
    pFlash->DoAction(eKazPlayerAction_Interact, true);
    EXPECT_FLOAT_EQ(pFlash->mfTextTime, 6);
    while (pFlash->mlStep == 0)
        pEffects->Update(kStep);
    pFlash->DoAction(eKazPlayerAction_Attack, false);
    EXPECT_GT(pFlash->mfTextTime, 5);
    game.Shutdown();
}

// The flash whitens the screen with the text in black in the middle; a click through the
// game's input while the text shows ends the text at the next update.
TEST(EmotionFlash, ShowsOnTheScreenAndAClickEndsTheText)
{
    vyrtest::cHudView view;
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    gpBase->mpEngine->GetUpdater()->SetContainer("Default");
    gpBase->mpInputHandler->ChangeState(eKazInputState_Game);
    view.Show();
    cKazEffect_EmotionFlash* pFlash = gpBase->mpEffectHandler->GetEmotionFlash();

    // Dark pixels in the text's row, among white.
    auto DarkInRow = [](const vyrtest::cFrame& aFrame)
    {
        int lDark = 0;
        for (int y = 285; y < 310; ++y)
            for (int x = 300; x < 500; ++x)
                lDark += aFrame.At(x, y)[0] < 100 ? 1 : 0;
        return lDark;
    };
    vyrtest::cFrame before, white;
    int lStepAfterClick = -1;
    game.Run(160,
             [&](int alFrame)
             {
                 if (alFrame == 2)
                 {
                     before = cGameHarness::ReadFrame();
                     pFlash->Start("Emotion", "Stone", "");
                 }
                 if (alFrame == 140)
                 {
                     white = cGameHarness::ReadFrame();
                     cGameHarness::PushMouseButton(kLeftButton, true, 400, 300);
                 }
                 if (alFrame == 141)
                     cGameHarness::PushMouseButton(kLeftButton, false, 400, 300);
                 if (alFrame == 144)
                     lStepAfterClick = pFlash->mlStep;
                 return alFrame < 144;
             });
    ASSERT_EQ(white.mlW, 800);
    EXPECT_LT(before.Brightness(200, 150), 20);
    EXPECT_GT(white.Brightness(200, 150), 240);
    EXPECT_GT(DarkInRow(white), 50);
    EXPECT_EQ(lStepAfterClick, 2);
    game.Shutdown();
}
