// The hint handler in the running game: a named hint is given once, a blocked one never, a
// hint showing refuses the next, the switch of the options hides and holds hints, and a hint
// drawn in the HUD read back by pixels.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "HudView.h"
#include "core/HelpFuncs.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "hud/HintHandler.h"
#include "resources/ConfigFile.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"

using vyrtest::cGameHarness;

using vyrtest::cHudView;

namespace
{
    void Steps(cKazHintHandler& aHints, int alCount, float afStep = 0.05f)
    {
        for (int i = 0; i < alCount; ++i)
            aHints.Update(afStep);
    }

    // Runs until the current hint has faded away.
    void FadeOut(cKazHintHandler& aHints)
    {
        for (int i = 0; i < 2000 && (aHints.GetHintTime() > 0 || aHints.GetHintAlpha() > 0); ++i)
            aHints.Update(0.05f);
    }
} // namespace

TEST(HintHandler, AHintIsGivenOnceAndABlockedHintNotAtAll)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    cKazHintHandler& hints = *gpBase->mpHintHandler;
    ASSERT_TRUE(hints.IsActive());

    // Two at once: the first is taken, the second refused and not remembered.
    EXPECT_TRUE(hints.Add("Lantern", L"Press F for the lantern.", 1));
    EXPECT_FALSE(hints.Add("Crouch", L"Crouch to hide.", 1));
    EXPECT_EQ(hints.mlstHintsGiven.count("Crouch"), 0u);
    EXPECT_EQ(hints.GetHintText(), L"Press F for the lantern.");

    // Fade in at 1.2 per second while the time runs.
    Steps(hints, 10);
    EXPECT_NEAR(hints.GetHintAlpha(), 0.6f, 1e-4f);
    Steps(hints, 10);
    // The time is over: the next hint is taken while this one fades, from alpha 0.
    Steps(hints, 2);
    EXPECT_LT(hints.GetHintAlpha(), 1);
    EXPECT_TRUE(hints.Add("Crouch", L"Crouch to hide.", 1));
    EXPECT_FLOAT_EQ(hints.GetHintAlpha(), 0);
    FadeOut(hints);

    // Given already: refused; after Remove it is taken again.
    EXPECT_FALSE(hints.Add("Lantern", L"Again", 1));
    EXPECT_TRUE(hints.Remove("Lantern"));
    EXPECT_FALSE(hints.Remove("Lantern"));
    EXPECT_TRUE(hints.Add("Lantern", L"Again", 1));
    FadeOut(hints);

    // Blocked: refused though never given, and not entered; UnBlock frees it.
    hints.Block("Door");
    hints.Block("Door");
    EXPECT_EQ(hints.mlstHintsBlocked.size(), 1u);
    EXPECT_FALSE(hints.Add("Door", L"Push the door.", 1));
    EXPECT_EQ(hints.mlstHintsGiven.count("Door"), 0u);
    EXPECT_NE(hints.GetHintText(), L"Push the door.");
    hints.UnBlock("Door");
    hints.UnBlock("Nothing");
    EXPECT_TRUE(hints.Add("Door", L"Push the door.", 0));
    // Without a time: the reading time times the factor of the menu settings (1.5).
    EXPECT_NEAR(hints.GetHintTime(),
                gpBase->mpHelpFuncs->GetStringDuration(L"Push the door.") * 1.5f, 1e-4f);

    // Reset empties both sets.
    hints.Block("Door");
    hints.Reset();
    EXPECT_TRUE(hints.mlstHintsGiven.empty());
    EXPECT_TRUE(hints.mlstHintsBlocked.empty());
    EXPECT_FLOAT_EQ(hints.GetHintAlpha(), 0);
}

TEST(HintHandler, HintsSwitchedOffWaitAndSwitchingOffEndsTheHint)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    cKazHintHandler& hints = *gpBase->mpHintHandler;

    ASSERT_TRUE(hints.Add("One", L"Shows", 2));
    Steps(hints, 5);
    EXPECT_GT(hints.GetHintAlpha(), 0);
    hints.SetActive(false);
    EXPECT_FLOAT_EQ(hints.GetHintAlpha(), 0);
    EXPECT_FLOAT_EQ(hints.GetHintTime(), 0);
    EXPECT_TRUE(hints.GetHintText().empty());

    // While off the first hint is recorded and waits; later ones are refused.
    EXPECT_TRUE(hints.Add("Two", L"Waits", 1));
    Steps(hints, 40);
    EXPECT_FLOAT_EQ(hints.GetHintTime(), 1);
    EXPECT_FLOAT_EQ(hints.GetHintAlpha(), 0);
    EXPECT_FALSE(hints.Add("Three", L"Refused", 1));
    hints.SetActive(true);
    Steps(hints, 4);
    EXPECT_NEAR(hints.GetHintTime(), 0.8f, 1e-4f);
    EXPECT_GT(hints.GetHintAlpha(), 0);

    // The switch goes to and comes from the user settings of the profile.
    gpBase->mpSettings->CreateProfile(L"Tester");
    gpBase->mpSettings->SetProfile(L"Tester");
    ASSERT_TRUE(gpBase->InitUserConfig());
    ASSERT_NE(gpBase->mpSettings->mpUserConfig, nullptr);
    hints.SetActive(false);
    hints.SaveUserConfig();
    EXPECT_FALSE(gpBase->mpSettings->mpUserConfig->GetBool("Game", "ShowHints", true));
    gpBase->mpSettings->mpUserConfig->SetBool("Game", "ShowHints", true);
    hints.LoadUserConfig();
    EXPECT_TRUE(hints.IsActive());
}

TEST(HintHandler, WithoutADurationFactorAHintWithoutTimeNeverShows)
{
    cGameHarness game;
    game.SetConfigKey("config/menu.cfg", "Hints", "TextDurationMul", "0");
    ASSERT_TRUE(game.Boot());
    cKazHintHandler& hints = *gpBase->mpHintHandler;
    EXPECT_TRUE(hints.Add("Silent", L"Never seen", 0));
    EXPECT_EQ(hints.mlstHintsGiven.count("Silent"), 1u);
    Steps(hints, 10);
    EXPECT_FLOAT_EQ(hints.GetHintAlpha(), 0);
    // Nothing shows, so the next is taken.
    EXPECT_TRUE(hints.Add("Next", L"Seen", 1));
}

TEST(HintHandler, HintIsDrawnInTheHudUnderItsLabel)
{
    // Outlives the game, whose updater holds it.
    cHudView view;
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    gpBase->mpEngine->GetUpdater()->SetContainer("Default");
    view.Show();
    cKazHintHandler& hints = *gpBase->mpHintHandler;
    const float fY = hints.GetYPos();
    const float fSize = hints.GetFontSize().y;
    ASSERT_GT(fSize, 0);

    // The share of lit pixels in a band of rows, and of red-only pixels (the label).
    auto Lit = [](const vyrtest::cFrame& aFrame, int alY0, int alY1, bool abRedOnly)
    {
        int lLit = 0, lAll = 0;
        for (int y = alY0; y < alY1; ++y)
            for (int x = 250; x < 550; ++x, ++lAll)
            {
                const unsigned char* p = aFrame.At(x, y);
                const bool bRed = p[0] > 128 && p[1] < 0.85f * p[0] && p[2] < 0.85f * p[0];
                lLit += (abRedOnly ? bRed : p[0] > 128 && p[1] > 128 && p[2] > 128) ? 1 : 0;
            }
        return (float)lLit / (float)lAll;
    };
    const int lLabel0 = (int)fY, lLabel1 = (int)(fY + fSize);
    const int lText0 = (int)(fY + fSize + 3), lText1 = (int)(fY + 2 * fSize + 3);

    vyrtest::cFrame before, shown;
    game.Run(90,
             [&](int alFrame)
             {
                 if (alFrame == 2)
                 {
                     before = cGameHarness::ReadFrame();
                     EXPECT_TRUE(hints.Add("Drawn", L"HHHHHHHH", 5));
                 }
                 if (alFrame == 90)
                     shown = cGameHarness::ReadFrame();
                 return true;
             });
    ASSERT_EQ(shown.mlW, 800);
    EXPECT_EQ(Lit(before, lLabel0, lText1, false), 0);
    EXPECT_EQ(Lit(before, lLabel0, lText1, true), 0);
    // The label in red tones above, the text in white under it.
    EXPECT_GT(Lit(shown, lLabel0, lLabel1, true), 0.02f);
    EXPECT_GT(Lit(shown, lText0, lText1, false), 0.05f);
    EXPECT_EQ(Lit(shown, lText0 + 40, lText1 + 40, false), 0);
}
