// The message handler in the running game: the timed message's fades and reading time, the
// pause message with its yes/no answer, the quest-added notice with its one sound, the
// subtitle switches, and a message drawn into the HUD read back by pixels.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "HudView.h"
#include "core/HelpFuncs.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "hud/MessageHandler.h"
#include "control/InputHandler.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "scene/World.h"
#include "system/String.h"
#include "resources/ConfigFile.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using vyrtest::cGameHarness;

using vyrtest::cHudView;

namespace
{
    struct cAnswer : public iKazMessageCallback
    {
        void OnPress(bool abYes) override
        {
            ++mlCalls;
            mbYes = abYes;
        }
        int mlCalls = 0;
        bool mbYes = false;
    };

    void Steps(cKazMessageHandler& aMessages, int alCount, float afStep = 0.05f)
    {
        for (int i = 0; i < alCount; ++i)
            aMessages.Update(afStep);
    }

    size_t GuiSoundCount()
    {
        size_t lCount = 0;
        for (vyr::cSoundEntry* pEntry :
             *gpBase->mpEngine->GetSound()->GetSoundHandler()->GetEntryList())
            lCount += pEntry->GetType() == vyr::eSoundEntryType_Gui ? 1 : 0;
        return lCount;
    }
} // namespace

TEST(MessageHandler, TimedMessageFadesInStaysItsTimeAndFadesOut)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    cKazMessageHandler& messages = *gpBase->mpMessageHandler;

    // Without a time the text stays for its reading time: 2 + 0.07 per character.
    messages.SetMessage(L"A door creaks.", 0);
    EXPECT_NEAR(messages.GetMessageTime(),
                gpBase->mpHelpFuncs->GetStringDuration(L"A door creaks."), 1e-5f);
    EXPECT_NEAR(messages.GetMessageTime(), 2 + 14 * 0.07f, 1e-4f);
    ASSERT_EQ(messages.GetMessageRows().size(), 1u);
    EXPECT_EQ(messages.GetMessageRows()[0], L"A door creaks.");

    // With 0.5 s the alpha peaks at 0.5, then falls at 1.5 per second.
    messages.SetMessage(L"Short", 0.5f);
    EXPECT_FLOAT_EQ(messages.GetMessageAlpha(), 0);
    Steps(messages, 8, 0.0625f);
    EXPECT_FLOAT_EQ(messages.GetMessageAlpha(), 0.5f);
    Steps(messages, 2, 0.0625f);
    EXPECT_FLOAT_EQ(messages.GetMessageAlpha(), 0.3125f);
    Steps(messages, 4, 0.0625f);
    EXPECT_FLOAT_EQ(messages.GetMessageAlpha(), 0);

    // A new message replaces the rows at once and fades in from nothing.
    messages.SetMessage(L"First", 3);
    Steps(messages, 10);
    messages.SetMessage(L"Second", 3);
    EXPECT_FLOAT_EQ(messages.GetMessageAlpha(), 0);
    ASSERT_EQ(messages.GetMessageRows().size(), 1u);
    EXPECT_EQ(messages.GetMessageRows()[0], L"Second");

    // Long texts wrap at 700 units.
    std::wstring sLong;
    for (int i = 0; i < 40; ++i)
        sLong += L"word" + std::to_wstring(i) + L" ";
    messages.SetMessage(sLong, 1);
    EXPECT_GT(messages.GetMessageRows().size(), 1u);

    // Entering a map hides the message and clears any pause state.
    messages.StartPauseMessage(L"Wait", false, nullptr);
    Steps(messages, 2);
    messages.OnMapEnter(nullptr);
    EXPECT_FLOAT_EQ(messages.GetMessageAlpha(), 0);
    EXPECT_FALSE(messages.IsPauseMessageActive());
    EXPECT_FLOAT_EQ(messages.GetPauseAlpha(), 0);
    EXPECT_TRUE(messages.GetPauseRows().empty());
}

TEST(MessageHandler, PauseMessageTakesTheAnswerAndHidesTheTimedMessage)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    cKazMessageHandler& messages = *gpBase->mpMessageHandler;
    cAnswer answer;

    messages.SetMessage(L"Behind", 10);
    Steps(messages, 20);
    messages.StartPauseMessage(L"Open the chest?", true, &answer);
    EXPECT_TRUE(messages.IsPauseMessageActive());
    Steps(messages, 5);
    EXPECT_NEAR(messages.GetPauseAlpha(), 0.5f, 1e-4f);
    // The timed message's clock keeps running under it.
    EXPECT_NEAR(messages.GetMessageTime(), 10 - 25 * 0.05f, 1e-3f);

    // Releases do nothing; Interact answers yes.
    messages.DoAction(eKazPlayerAction_Interact, false);
    EXPECT_TRUE(messages.IsPauseMessageActive());
    EXPECT_EQ(answer.mlCalls, 0);
    messages.DoAction(eKazPlayerAction_Interact, true);
    EXPECT_FALSE(messages.IsPauseMessageActive());
    EXPECT_EQ(answer.mlCalls, 1);
    EXPECT_TRUE(answer.mbYes);
    Steps(messages, 3);
    EXPECT_NEAR(messages.GetPauseAlpha(), 0.2f, 1e-4f);

    // A second message replaces the text, question and callback; Attack answers no.
    cAnswer other;
    messages.StartPauseMessage(L"Really?", true, &answer);
    messages.StartPauseMessage(L"Sure?", true, &other);
    ASSERT_EQ(messages.GetPauseRows().size(), 1u);
    EXPECT_EQ(messages.GetPauseRows()[0], L"Sure?");
    messages.DoAction(eKazPlayerAction_Attack, true);
    EXPECT_EQ(answer.mlCalls, 1);
    EXPECT_EQ(other.mlCalls, 1);
    EXPECT_FALSE(other.mbYes);

    // A plain message closes on any press without an answer; so does one with no callback.
    messages.StartPauseMessage(L"Plain", false, &answer);
    messages.DoAction(eKazPlayerAction_Attack, true);
    EXPECT_FALSE(messages.IsPauseMessageActive());
    messages.StartPauseMessage(L"Nobody asks", true, nullptr);
    messages.DoAction(eKazPlayerAction_Interact, true);
    EXPECT_FALSE(messages.IsPauseMessageActive());
    EXPECT_EQ(answer.mlCalls, 1);

    // The input dispatch sends the actions here while the message shows.
    messages.StartPauseMessage(L"Keys", false, nullptr);
    EXPECT_TRUE(gpBase->mpMessageHandler->IsPauseMessageActive());
}

TEST(MessageHandler, QuestNoticeFadesInWithOneSoundHoldsAndFadesOut)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    cKazMessageHandler& messages = *gpBase->mpMessageHandler;
    const size_t lSoundsBefore = GuiSoundCount();

    messages.StarQuestAddedMessage();
    EXPECT_TRUE(messages.GetQuestAddedActive());
    Steps(messages, 1);
    EXPECT_EQ(GuiSoundCount(), lSoundsBefore);
    Steps(messages, 2);
    // The step where the alpha reaches 0.1 plays the sound, once.
    EXPECT_EQ(GuiSoundCount(), lSoundsBefore + 1);
    messages.StarQuestAddedMessage();
    Steps(messages, 17);
    EXPECT_NEAR(messages.GetQuestAddedAlpha(), 1, 1e-4f);
    EXPECT_EQ(GuiSoundCount(), lSoundsBefore + 1);

    // Three seconds at full opacity, then a second to fade.
    Steps(messages, 59);
    EXPECT_TRUE(messages.GetQuestAddedActive());
    Steps(messages, 2);
    EXPECT_FALSE(messages.GetQuestAddedActive());
    Steps(messages, 10);
    EXPECT_NEAR(messages.GetQuestAddedAlpha(), 0.45f, 0.051f);
    Steps(messages, 12);
    EXPECT_FLOAT_EQ(messages.GetQuestAddedAlpha(), 0);
}

TEST(MessageHandler, SubtitleSwitchesComeFromAndGoToTheUserSettings)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    gpBase->mpSettings->CreateProfile(L"Tester");
    gpBase->mpSettings->SetProfile(L"Tester");
    ASSERT_TRUE(gpBase->InitUserConfig());
    ASSERT_NE(gpBase->mpSettings->mpUserConfig, nullptr);
    cKazMessageHandler& messages = *gpBase->mpMessageHandler;
    EXPECT_TRUE(messages.GetShowSubtitles());
    EXPECT_FALSE(messages.GetShowEffectSubtitles());

    messages.SetShowSubtitles(false);
    messages.SetShowEffectSubtitles(true);
    messages.SaveUserConfig();
    EXPECT_FALSE(gpBase->mpSettings->mpUserConfig->GetBool("Game", "ShowSubtitles", true));
    EXPECT_TRUE(gpBase->mpSettings->mpUserConfig->GetBool("Game", "ShowEffectSubtitles", false));

    gpBase->mpSettings->mpUserConfig->SetBool("Game", "ShowSubtitles", true);
    messages.LoadUserConfig();
    EXPECT_TRUE(messages.GetShowSubtitles());
    EXPECT_TRUE(messages.GetShowEffectSubtitles());
}

TEST(MessageHandler, MessageIsDrawnInTheHudAndFadesAway)
{
    // Outlives the game, whose updater holds it.
    cHudView view;
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    gpBase->mpEngine->GetUpdater()->SetContainer("Default");
    view.Show();
    cKazMessageHandler& messages = *gpBase->mpMessageHandler;

    // Rows start at y = 345 centred on x = 400, white.
    auto TextShare = [](const vyrtest::cFrame& aFrame)
    {
        int lLit = 0, lAll = 0;
        for (int y = 340; y < 370; ++y)
            for (int x = 300; x < 500; ++x, ++lAll)
                lLit += aFrame.At(x, y)[0] > 128 ? 1 : 0;
        return (float)lLit / (float)lAll;
    };
    vyrtest::cFrame before, shown, gone;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 2)
                 {
                     before = cGameHarness::ReadFrame();
                     messages.SetMessage(L"MMMMMMMM", 1.5f);
                 }
                 if (alFrame == 80)
                     shown = cGameHarness::ReadFrame();
                 if (alFrame == 200)
                     gone = cGameHarness::ReadFrame();
                 return true;
             });
    ASSERT_EQ(shown.mlW, 800);
    EXPECT_EQ(TextShare(before), 0);
    EXPECT_GT(TextShare(shown), 0.05f);
    // Outside the rows nothing changed.
    EXPECT_EQ(shown.At(400, 100)[0], before.At(400, 100)[0]);
    EXPECT_EQ(shown.At(400, 500)[0], before.At(400, 500)[0]);
    EXPECT_EQ(TextShare(gone), 0);
}

// A pause message over a running map: the map handler's update switch and the map's world go
// off while it shows, its timers wait, and a click through the game's input closes it and starts
// them again.
TEST(MessageHandler, APauseMessageStopsTheMapUntilAClickClosesIt)
{
    cGameHarness game;
    ASSERT_TRUE(game.BootAtMap("test/game/", "test_a.map", ""))
        << vyr::cString::To8Char(gpBase->msErrorMessage);
    cKazMapHandler* pMaps = gpBase->mpMapHandler;
    ASSERT_NE(pMaps->GetCurrentMap(), nullptr);
    vyr::cWorld* pWorld = pMaps->GetCurrentMap()->GetWorld();
    cKazMessageHandler& messages = *gpBase->mpMessageHandler;
    // SDL's left button: the default Interact key.
    const int kLeftButton = 1;

    bool bHeld = true, bOpenAfterRelease = true, bTimerWhilePaused = false;
    game.Run(80,
             [&](int alFrame)
             {
                 if (alFrame == 2)
                 {
                     gpBase->mpInputHandler->ChangeState(eKazInputState_Game);
                     messages.StartPauseMessage(L"Wait", false, nullptr);
                 }
                 if (alFrame > 2 && alFrame < 40)
                     bHeld = bHeld && !pMaps->GetUpdateActive() && !pWorld->IsActive() &&
                             messages.IsPauseMessageActive();
                 if (alFrame == 40)
                     cGameHarness::PushMouseButton(kLeftButton, true, 400, 300);
                 if (alFrame == 41)
                     cGameHarness::PushMouseButton(kLeftButton, false, 400, 300);
                 if (alFrame == 39)
                     bTimerWhilePaused =
                         game.LogText().find("test_a: timer TimerA") != std::string::npos;
                 if (alFrame == 43)
                     bOpenAfterRelease = messages.IsPauseMessageActive();
                 return true;
             });
    EXPECT_TRUE(bHeld);
    EXPECT_FALSE(bOpenAfterRelease);
    // The map's half-second timer waits out the pause and fires once the map runs again.
    EXPECT_FALSE(bTimerWhilePaused);
    EXPECT_EQ(vyrtest::CountOf(game.LogText(), "test_a: timer TimerA"), 1);
    EXPECT_TRUE(pMaps->GetUpdateActive());
    EXPECT_TRUE(pWorld->IsActive());
    game.Shutdown();
}
