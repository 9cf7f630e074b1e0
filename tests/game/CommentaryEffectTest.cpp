// Commentary: while its stream plays the world sounds, the music and the voice lines are
// turned down, a second start fades the first stream out and ducks again, and the end of the
// stream, Stop and Reset bring everything back. Sounds play on OpenAL's null output.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GameHarness.h"
#include "TheoraFixture.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_PlayCommentary.h"
#include "hud/Effect_PlayVoice.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using namespace vyr;

namespace
{
    // Logic steps of the sound module, which runs the global and music fades.
    void StepSound(int alSteps)
    {
        for (int i = 0; i < alSteps; ++i)
            gpBase->mpEngine->GetSound()->Update(0.1f);
    }
} // namespace

TEST(CommentaryEffect, DucksTheRestWhileItPlaysAndRestoresItAfter)
{
    vyrtest::cGameHarness game;
    // The long talk plays on in real time through any stall of a busy machine; the short one
    // is waited for.
    EXPECT_TRUE(vyrtest::WriteVorbisOgg(game.File("config/talk_long.ogg"), 30));
    EXPECT_TRUE(vyrtest::WriteVorbisOgg(game.File("config/talk_short.ogg"), 0.3f));
    ASSERT_TRUE(game.Boot());
    cKazEffectHandler* pEffects = gpBase->mpEffectHandler;
    cKazEffect_PlayCommentary* pTalk = pEffects->GetPlayCommentary();
    cSoundHandler* pSound = gpBase->mpEngine->GetSound()->GetSoundHandler();
    cMusicHandler* pMusic = gpBase->mpEngine->GetSound()->GetMusicHandler();

    // A file that cannot be streamed leaves it off and nothing ducked.
    pTalk->Start("Ann", "Doors", "no_such_talk.ogg", 7);
    EXPECT_FALSE(pTalk->mbActive);
    EXPECT_EQ(pTalk->mlIconId, 7);
    StepSound(20);
    EXPECT_FLOAT_EQ(pSound->GetGlobalVolume(eSoundEntryType_World), 1);

    pTalk->Start("Ann", "Doors", "talk_long.ogg", 7);
    ASSERT_TRUE(pTalk->mbActive);
    cSoundEntry* pFirst = pTalk->mpSoundEntry;
    const int lFirstId = pTalk->mlSoundEntryId;
    EXPECT_FLOAT_EQ(pEffects->GetPlayVoice()->mfVolumeMul, 0.1f);
    // 0.5 per second from 1 to 0.15.
    StepSound(20);
    EXPECT_NEAR(pSound->GetGlobalVolume(eSoundEntryType_World), 0.15f, 1e-4f);
    EXPECT_NEAR(pMusic->GetVolumeMul(), 0.15f, 1e-4f);

    // A second talk: the first fades out and the rest stays down.
    pTalk->Start("Bo", "Stairs", "talk_short.ogg", 8);
    ASSERT_TRUE(pTalk->mbActive);
    EXPECT_EQ(pTalk->msTalker, "Bo");
    EXPECT_NE(pTalk->mlSoundEntryId, lFirstId);
    StepSound(1);
    EXPECT_LT(pFirst->GetVolumeMul(), 1);
    StepSound(20);
    EXPECT_NEAR(pSound->GetGlobalVolume(eSoundEntryType_World), 0.15f, 1e-4f);

    // The short stream ends in real time; the next update brings the rest back.
    const auto start = std::chrono::steady_clock::now();
    while (pTalk->mbActive && std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
    {
        gpBase->mpEngine->GetSound()->Update(0.01f);
        pEffects->Update(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(pTalk->mbActive);
    EXPECT_FLOAT_EQ(pEffects->GetPlayVoice()->mfVolumeMul, 1);
    StepSound(20);
    EXPECT_NEAR(pSound->GetGlobalVolume(eSoundEntryType_World), 1, 1e-4f);
    EXPECT_NEAR(pMusic->GetVolumeMul(), 1, 1e-4f);

    // Reset puts the layer back at once.
    pTalk->Start("Ann", "Doors", "talk_long.ogg", 7);
    StepSound(20);
    pEffects->Reset();
    StepSound(1);
    EXPECT_FALSE(pTalk->mbActive);
    EXPECT_FLOAT_EQ(pSound->GetGlobalVolume(eSoundEntryType_World), 1);
    EXPECT_FLOAT_EQ(pMusic->GetVolumeMul(), 1);
    EXPECT_EQ(pTalk->mlIconId, -1);
    EXPECT_TRUE(pTalk->msTalker.empty());
    game.Shutdown();
}
