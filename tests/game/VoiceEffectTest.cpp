// The voice queue as a map's script fills it: lines play one after the other with their
// subtitles, the callback runs once when the last one is over, lines without sound are passed
// over, a stop drops everything without the callback, and the inventory's pause holds the
// sounds. Sounds play on OpenAL's null output, which runs in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "HudView.h"
#include "MapTestFixture.h"
#include "TheoraFixture.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_PlayVoice.h"
#include "hud/MessageHandler.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const char* kEntities = "<Area Name=\"Start\" ID=\"1\" AreaType=\"PlayerStart\" "
                            "WorldPos=\"0 0 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n"
                            "<Area Name=\"Box\" ID=\"2\" AreaType=\"Script\" WorldPos=\"3 1 -2\" "
                            "Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";

    const char* kScript =
        "void Voices() {\n"
        "  SetEffectVoiceOverCallback(\"VoicesDone\");\n"
        "  AddEffectVoice(\"voice_a.ogg\", \"voice_long.ogg\", \"Voices\", \"LineA\", false, \"\","
        " 0, 0);\n"
        "  AddEffectVoice(\"voice_b.ogg\", \"\", \"Voices\", \"LineB\", false, \"\", 0, 0);\n"
        "  AddEffectVoice(\"voice_a.ogg\", \"\", \"Voices\", \"\", true, \"Box\", 1, 20);\n"
        "}\n"
        "void VoicesDone() { Print(\"voices done \" + GetEffectVoiceActive() + \"\\n\"); }\n"
        "void EffectOnly() { AddEffectVoice(\"\", \"voice_a.ogg\", \"\", \"\", false, \"\", 0, 0); "
        "}\n"
        "void Silent() {\n"
        "  SetEffectVoiceOverCallback(\"VoicesDone\");\n"
        "  AddEffectVoice(\"no_such_voice.ogg\", \"\", \"\", \"\", true, \"NoSuchEntity\", 1, 2);\n"
        "}\n"
        "void StopNow() { StopAllEffectVoices(0); }\n"
        "void BadCallback() { SetEffectVoiceOverCallback(\"Done(); Evil\"); }\n";

    // Two short lines and a long sound (streams are Vorbis files). A busy machine may stall a
    // step for seconds while the sounds play on, so the first line outlasts a stall before the
    // checks that need it playing, and the long sound outlasts any test.
    void WriteSounds(const vyrtest::cGameHarness& aGame, const std::string& asFolder)
    {
        EXPECT_TRUE(vyrtest::WriteVorbisOgg(aGame.File(asFolder + "voice_a.ogg"), 2));
        EXPECT_TRUE(vyrtest::WriteVorbisOgg(aGame.File(asFolder + "voice_b.ogg"), 0.3f));
        EXPECT_TRUE(vyrtest::WriteVorbisOgg(aGame.File(asFolder + "voice_long.ogg"), 30));
    }

    class VoiceTest : public vyrtest::MapTest
    {
    protected:
        cKazMap* Start()
        {
            AddMap("voice/voice.map", kEntities, kScript);
            WriteSounds(mGame, "testmaps/voice/");
            BootGame();
            cKazMap* pMap = LoadMap("voice.map");
            MakeCurrent(pMap);
            mpVoice = gpBase->mpEffectHandler->GetPlayVoice();
            mpSound = gpBase->mpEngine->GetSound();
            NewLog();
            return pMap;
        }

        // Steps the sound and the effects in real time until the predicate holds; false after
        // afMaxSeconds. aEach runs after every step. At least one step runs, however late.
        bool StepUntil(const std::function<bool()>& aDone, float afMaxSeconds,
                       const std::function<void()>& aEach = {})
        {
            const auto start = std::chrono::steady_clock::now();
            do
            {
                mpSound->Update(0.01f);
                gpBase->mpEffectHandler->Update(0.01f);
                if (aEach)
                    aEach();
                if (aDone())
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            } while (
                std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count() <
                afMaxSeconds);
            return false;
        }

        cKazEffect_PlayVoice* mpVoice = nullptr;
        cSound* mpSound = nullptr;
    };
} // namespace

TEST_F(VoiceTest, LinesPlayInOrderWithTheirSubtitlesAndTheCallbackRunsOnce)
{
    cKazMap* pMap = Start();
    pMap->RunScript("Voices()");
    ASSERT_EQ(mpVoice->mlstVoices.size(), 3u);
    EXPECT_TRUE(mpVoice->mbActive);
    EXPECT_EQ(mpVoice->msVoiceOverCallback, "VoicesDone");
    // The positioned line takes the area's body; an empty entry shows no subtitle.
    const cKazVoiceData& third = mpVoice->mlstVoices.back();
    EXPECT_TRUE(third.mbUsePosition);
    EXPECT_NEAR(third.mvPosition.x, 3, 1e-4f);
    EXPECT_NEAR(third.mvPosition.z, -2, 1e-4f);
    EXPECT_FLOAT_EQ(third.mfMaxDistance, 20);
    EXPECT_TRUE(third.msText.empty());

    // The name of each line's sound as it starts, with its first subtitle row. Sounds are told
    // apart by their ids: a line's entry may be made where the one before it was freed.
    std::vector<std::string> vStarted;
    std::vector<std::wstring> vRows;
    int lLastId = -1;
    bool bEffectOutlived = false;
    const bool bDone = StepUntil(
        [&] { return mGame.LogText().find("voices done") != std::string::npos; }, 30,
        [&]
        {
            cSoundEntry* pVoice = mpVoice->mpVoiceSound;
            const int lId = mpVoice->mlVoiceSoundId;
            if (pVoice != nullptr && lId != lLastId &&
                mpSound->GetSoundHandler()->IsValid(pVoice, lId))
            {
                // The first line's longer effect sound plays on into the second.
                if (vStarted.size() == 1)
                    bEffectOutlived = mpSound->GetSoundHandler()->IsPlaying("voice_long.ogg");
                lLastId = lId;
                vStarted.push_back(pVoice->GetName());
                vRows.push_back(mpVoice->mvTextRows.empty() ? L"" : mpVoice->mvTextRows[0]);
            }
        });
    ASSERT_TRUE(bDone) << mGame.LogText();
    ASSERT_EQ(vStarted.size(), 3u);
    EXPECT_EQ(cString::ToLowerCase(vStarted[0]), "voice_a.ogg");
    EXPECT_EQ(cString::ToLowerCase(vStarted[1]), "voice_b.ogg");
    EXPECT_EQ(cString::ToLowerCase(vStarted[2]), "voice_a.ogg");
    EXPECT_EQ(vRows[0], L"The first line.");
    EXPECT_EQ(vRows[1], L"The second line.");
    EXPECT_EQ(vRows[2], L"");
    EXPECT_TRUE(bEffectOutlived);

    // Run once, after the queue was reset: the effect is no longer active in the callback.
    const std::string sLog = NewLog();
    EXPECT_EQ(vyrtest::CountOf(sLog, "voices done"), 1) << sLog;
    EXPECT_NE(sLog.find("voices done false"), std::string::npos) << sLog;
    EXPECT_FALSE(mpVoice->mbActive);
    EXPECT_TRUE(mpVoice->msVoiceOverCallback.empty());
    EXPECT_TRUE(mpVoice->VoiceDonePlaying());
    StepUntil([] { return false; }, 0.1f);
    EXPECT_EQ(vyrtest::CountOf(NewLog(), "voices done"), 0);
}

TEST_F(VoiceTest, LinesWithoutAVoiceWaitForTheirEffectAndSilentOnesArePassedOver)
{
    cKazMap* pMap = Start();

    pMap->RunScript("EffectOnly()");
    StepUntil([&] { return mpVoice->mpEffectSound != nullptr; }, 10);
    ASSERT_NE(mpVoice->mpEffectSound, nullptr) << NewLog();
    EXPECT_EQ(mpVoice->mpVoiceSound, nullptr);
    // The effect sound holds the queue while it plays: looked at in every step, by its own
    // handle, as the sound ends in real time.
    cSoundHandler* pHandler = mpSound->GetSoundHandler();
    cSoundEntry* pEffect = mpVoice->mpEffectSound;
    const int lEffectId = mpVoice->mlEffectSoundId;
    int lStepsPlaying = 0, lStepsDropped = 0;
    EXPECT_TRUE(StepUntil([&] { return !mpVoice->mbActive; }, 30,
                          [&]
                          {
                              if (!pHandler->IsValid(pEffect, lEffectId))
                                  return;
                              ++lStepsPlaying;
                              lStepsDropped += mpVoice->mbActive ? 0 : 1;
                          }));
    EXPECT_GT(lStepsPlaying, 0);
    EXPECT_EQ(lStepsDropped, 0);

    // No sound at all and a missing entity: warned, queued at the origin, over at once.
    pMap->RunScript("Silent()");
    ASSERT_EQ(mpVoice->mlstVoices.size(), 1u);
    EXPECT_FLOAT_EQ(mpVoice->mlstVoices.front().mvPosition.x, 0);
    EXPECT_TRUE(mpVoice->mlstVoices.front().mbUsePosition);
    StepUntil([&] { return !mpVoice->mbActive; }, 0.05f);
    EXPECT_FALSE(mpVoice->mbActive);
    const std::string sLog = NewLog();
    EXPECT_NE(sLog.find("Entity 'NoSuchEntity' does not exist!"), std::string::npos) << sLog;
    EXPECT_EQ(vyrtest::CountOf(sLog, "voices done"), 1) << sLog;
}

TEST_F(VoiceTest, AStopDropsEveryLineWithoutTheCallbackAndAPauseHoldsTheSounds)
{
    cKazMap* pMap = Start();
    pMap->RunScript("Voices()");
    StepUntil([&] { return mpVoice->mpVoiceSound != nullptr; }, 10);
    ASSERT_NE(mpVoice->mpVoiceSound, nullptr);
    // The sound handler starts a new entry's channel in its next update.
    mpSound->Update(0.01f);

    // Paused sounds stay while the real time passes, and only an active effect pauses.
    mpVoice->PauseCurrentVoices();
    EXPECT_TRUE(mpVoice->mbPaused);
    cSoundEntry* pHeld = mpVoice->mpVoiceSound;
    const int lHeldId = mpVoice->mlVoiceSoundId;
    for (int i = 0; i < 40; ++i)
    {
        mpSound->Update(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(mpSound->GetSoundHandler()->IsValid(pHeld, lHeldId));
    mpVoice->UnpauseCurrentVoices();
    EXPECT_FALSE(mpVoice->mbPaused);

    // A fade time of 0 is an infinite speed: the line is gone by the next sound update.
    pMap->RunScript("StopNow()");
    EXPECT_FALSE(mpVoice->mbActive);
    EXPECT_TRUE(mpVoice->mlstVoices.empty());
    EXPECT_TRUE(mpVoice->VoiceDonePlaying());
    EXPECT_EQ(mpVoice->msVoiceOverCallback, "VoicesDone");
    mpSound->Update(0.01f);
    EXPECT_FALSE(mpSound->GetSoundHandler()->IsValid(pHeld, lHeldId));
    StepUntil([] { return false; }, 0.2f);
    EXPECT_EQ(vyrtest::CountOf(NewLog(), "voices done"), 0);

    mpVoice->PauseCurrentVoices();
    EXPECT_FALSE(mpVoice->mbPaused);

    // A callback name that is not a plain name is refused and the old one stays.
    pMap->RunScript("BadCallback()");
    EXPECT_EQ(mpVoice->msVoiceOverCallback, "VoicesDone");
}

// Drawn into the HUD set at the bottom of the screen, white, while the line plays.
TEST(VoiceSubtitle, TheSubtitleOfThePlayingLineIsDrawnUnlessSwitchedOff)
{
    vyrtest::cHudView view;
    vyrtest::cGameHarness game;
    WriteSounds(game, "config/");
    ASSERT_TRUE(game.Boot());
    gpBase->mpEngine->GetUpdater()->SetContainer("Default");
    view.Show();
    cKazEffect_PlayVoice* pVoice = gpBase->mpEffectHandler->GetPlayVoice();

    // Rows end at y = 580, from x = 400 - 250.
    auto TextShare = [](const vyrtest::cFrame& aFrame)
    {
        int lLit = 0, lAll = 0;
        for (int y = 540; y < 585; ++y)
            for (int x = 150; x < 650; ++x, ++lAll)
                lLit += aFrame.At(x, y)[0] > 128 ? 1 : 0;
        return (float)lLit / (float)lAll;
    };
    vyrtest::cFrame before, shown, hidden;
    game.Run(12,
             [&](int alFrame)
             {
                 if (alFrame == 2)
                 {
                     before = vyrtest::cGameHarness::ReadFrame();
                     pVoice->AddVoice("voice_long.ogg", "", "Voices", "LineA", false, cVector3f(0),
                                      0, 0);
                 }
                 if (alFrame == 6)
                 {
                     shown = vyrtest::cGameHarness::ReadFrame();
                     gpBase->mpMessageHandler->SetShowSubtitles(false);
                 }
                 if (alFrame == 9)
                     hidden = vyrtest::cGameHarness::ReadFrame();
                 return true;
             });
    ASSERT_EQ(shown.mlW, 800);
    EXPECT_TRUE(pVoice->mbActive);
    ASSERT_FALSE(pVoice->mvTextRows.empty());
    EXPECT_EQ(TextShare(before), 0);
    EXPECT_GT(TextShare(shown), 0.01f);
    EXPECT_EQ(TextShare(hidden), 0);
    game.Shutdown();
}
