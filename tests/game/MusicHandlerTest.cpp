// The music priorities in the running game, read through the engine's music handler on
// OpenAL's null output: the highest request plays, a lower one waits, a stop hands over to
// the next looping request, and the module's own enemy and danger music by their counters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "TheoraFixture.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "hud/MusicHandler.h"
#include "player/Player.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"

using vyrtest::cGameHarness;

namespace
{
    const char* const kSongs[] = {"song_a.ogg", "song_b.ogg", "song_c.ogg", "song_d.ogg"};

    // The game booted with four short songs in its searched folders.
    struct cMusicGame
    {
        explicit cMusicGame(const char* asInGameVolume = nullptr)
        {
            for (const char* sSong : kSongs)
                EXPECT_TRUE(vyrtest::WriteVorbisOgg(mGame.File(std::string("config/") + sSong), 3));
            if (asInGameVolume)
                mGame.SetConfigKey("config/game.cfg", "Sound", "InGameMusicVolume", asInGameVolume);
            EXPECT_TRUE(mGame.Boot());
            mpMusic = gpBase->mpMusicHandler;
            mpEngineMusic = gpBase->mpEngine->GetSound()->GetMusicHandler();
        }

        std::string CurrentSong() const
        {
            vyr::cMusicEntry* pSong = mpEngineMusic->GetCurrentSong();
            return pSong ? pSong->msFileName : "";
        }
        // The fading song of that file, null when none fades.
        vyr::cMusicEntry* Fading(const std::string& asFile) const
        {
            for (vyr::cMusicEntry* pSong : mpEngineMusic->GetFadingSongs())
                if (pSong->msFileName == asFile)
                    return pSong;
            return nullptr;
        }

        cGameHarness mGame;
        cKazMusicHandler* mpMusic = nullptr;
        vyr::cMusicHandler* mpEngineMusic = nullptr;
    };

    // The handler with a map loaded, the enemies near the player given by the test and a
    // living player, so the enemy counters can run without a level.
    class cTestMusicHandler : public cKazMusicHandler
    {
    public:
        std::vector<iKazEnemy*> mvMapEnemies;

    protected:
        bool IsMapLoaded() override { return true; }
        std::vector<iKazEnemy*> GetMapEnemies() override { return mvMapEnemies; }
        float GetPlayerHealth() override { return 100; }
    };

    // Steps of 0.04 s, so each limit falls between two steps.
    void Steps(cKazMusicHandler& aMusic, int alCount)
    {
        for (int i = 0; i < alCount; ++i)
            aMusic.Update(0.04f);
    }
} // namespace

TEST(MusicHandler, HigherPriorityWinsAndAStopHandsOverToTheNextLoopingRequest)
{
    cMusicGame game;
    cKazMusicHandler& music = *game.mpMusic;
    ASSERT_EQ(music.GetCurrentMaxPrio(), -1);

    music.Play("song_a.ogg", true, 1, 2, 7, false, false);
    EXPECT_EQ(game.CurrentSong(), "song_a.ogg");
    EXPECT_FLOAT_EQ(game.mpEngineMusic->GetCurrentSong()->mfMaxVolume, 1);
    EXPECT_FLOAT_EQ(game.mpEngineMusic->GetCurrentSong()->mfVolumeAdd, 0.5f);
    EXPECT_EQ(music.GetCurrentMaxPrio(), 7);

    // A lower request is only stored.
    music.Play("song_b.ogg", true, 1, 2, 3, false, false);
    EXPECT_EQ(game.CurrentSong(), "song_a.ogg");
    EXPECT_EQ(music.GetSlot(3).msFile, "song_b.ogg");
    EXPECT_EQ(music.GetCurrentMaxPrio(), 7);

    // Asking the same slot for its own file again changes nothing, not even the volume.
    music.Play("song_b.ogg", true, 0.2f, 2, 3, false, false);
    EXPECT_FLOAT_EQ(music.GetSlot(3).mfVolume, 1);

    // A stop of a slot that is not playing only empties it; a free slot ignores it.
    music.Play("song_c.ogg", true, 1, 2, 1, false, false);
    music.Stop(1, 1);
    EXPECT_TRUE(music.GetSlot(1).msFile.empty());
    music.Stop(1, 4);
    EXPECT_EQ(game.CurrentSong(), "song_a.ogg");

    // The playing slot stops: it fades at its volume / fade time, slot 3 takes over at 0.3.
    music.Stop(1, 7);
    ASSERT_NE(game.Fading("song_a.ogg"), nullptr);
    EXPECT_FLOAT_EQ(game.Fading("song_a.ogg")->mfVolumeAdd, 1);
    EXPECT_EQ(game.CurrentSong(), "song_b.ogg");
    EXPECT_FLOAT_EQ(game.mpEngineMusic->GetCurrentSong()->mfVolumeAdd, 0.3f);
    EXPECT_EQ(music.GetCurrentMaxPrio(), 3);
    EXPECT_TRUE(music.GetSlot(7).msFile.empty());

    // A higher request replaces the song at once; equal priority replaces too.
    music.Play("song_d.ogg", true, 1, 1, 3, false, false);
    EXPECT_EQ(game.CurrentSong(), "song_d.ogg");
    EXPECT_EQ(music.GetSlot(3).msFile, "song_d.ogg");
}

TEST(MusicHandler, OneShotSongsAreDroppedAndEndedSongsGiveWay)
{
    cMusicGame game;
    cKazMusicHandler& music = *game.mpMusic;

    music.Play("song_b.ogg", true, 1, 1, 2, false, false);
    music.Play("song_a.ogg", true, 1, 1, 6, false, false);
    music.Play("song_c.ogg", false, 1, 1, 4, false, false);
    EXPECT_EQ(game.CurrentSong(), "song_a.ogg");

    // The one-shot song under the stopped one is never taken up; the search goes on down.
    music.Stop(1, 6);
    EXPECT_TRUE(music.GetSlot(4).msFile.empty());
    EXPECT_EQ(game.CurrentSong(), "song_b.ogg");
    EXPECT_EQ(music.GetCurrentMaxPrio(), 2);

    // A song that cannot play holds its slot until the next update, then gives way.
    music.Play("no_such_song.ogg", true, 1, 1, 9, false, false);
    EXPECT_EQ(music.GetCurrentMaxPrio(), 9);
    EXPECT_EQ(music.GetSlot(9).msFile, "no_such_song.ogg");
    EXPECT_EQ(game.mpEngineMusic->GetCurrentSong(), nullptr);
    music.Update(0.016f);
    EXPECT_TRUE(music.GetSlot(9).msFile.empty());
    EXPECT_EQ(game.CurrentSong(), "song_b.ogg");
    EXPECT_EQ(music.GetCurrentMaxPrio(), 2);

    // While the player is dead a finished song is not replaced.
    music.Play("no_such_song.ogg", true, 1, 1, 9, false, false);
    gpBase->mpPlayer->mfHealth = 0;
    music.Update(0.016f);
    EXPECT_EQ(music.GetSlot(9).msFile, "no_such_song.ogg");
    gpBase->mpPlayer->mfHealth = 100;

    // Reset empties every slot without stopping the engine's song.
    music.Reset();
    EXPECT_EQ(music.GetCurrentMaxPrio(), -1);
    EXPECT_TRUE(music.GetSlot(2).msFile.empty());
}

TEST(MusicHandler, InGameVolumeScalesVolumeAndFadeSteps)
{
    cMusicGame game("0.5");
    cKazMusicHandler& music = *game.mpMusic;
    ASSERT_FLOAT_EQ(music.GetInGameMusicVolume(), 0.5f);

    music.Play("song_a.ogg", true, 0.8f, 2, 0, false, false);
    ASSERT_EQ(game.CurrentSong(), "song_a.ogg");
    EXPECT_FLOAT_EQ(game.mpEngineMusic->GetCurrentSong()->mfMaxVolume, 0.4f);
    EXPECT_FLOAT_EQ(game.mpEngineMusic->GetCurrentSong()->mfVolumeAdd, 0.2f);
    EXPECT_FLOAT_EQ(music.GetSlot(0).mfVolume, 0.4f);

    music.Stop(4, 0);
    ASSERT_NE(game.Fading("song_a.ogg"), nullptr);
    EXPECT_FLOAT_EQ(game.Fading("song_a.ogg")->mfVolumeAdd, 0.1f);
    EXPECT_EQ(game.mpEngineMusic->GetCurrentSong(), nullptr);
}

TEST(MusicHandler, PrioritiesOutsideTheSlotsAreClamped)
{
    cMusicGame game;
    cKazMusicHandler& music = *game.mpMusic;

    music.Play("song_a.ogg", true, 1, 1, 25, false, false);
    EXPECT_EQ(music.GetCurrentMaxPrio(), 10);
    EXPECT_EQ(music.GetSlot(10).msFile, "song_a.ogg");
    music.Stop(1, 99);
    EXPECT_TRUE(music.GetSlot(10).msFile.empty());

    // Below 0 is the lowest slot, with a warning, not a slot outside the list.
    music.Play("song_b.ogg", true, 1, 1, -3, false, false);
    EXPECT_EQ(music.GetCurrentMaxPrio(), 0);
    EXPECT_EQ(music.GetSlot(0).msFile, "song_b.ogg");
    EXPECT_EQ(game.CurrentSong(), "song_b.ogg");
    music.Stop(1, -1);
    EXPECT_TRUE(music.GetSlot(0).msFile.empty());
    EXPECT_EQ(music.GetCurrentMaxPrio(), -1);
    game.mGame.Shutdown();
    EXPECT_NE(game.mGame.LogText().find(
                  "Music priority -3 is below 0; playing 'song_b.ogg' at priority 0.\n"),
              std::string::npos);
}

TEST(MusicHandler, SearchAttackAndDangerMusicFollowTheirCounters)
{
    cMusicGame game;
    cTestMusicHandler music;
    iKazEnemy grunt, lurker;
    grunt.msSearchMusic = "song_a.ogg";
    grunt.mlSearchMusicPrio = 1;
    lurker.msSearchMusic = "song_b.ogg";
    lurker.mlSearchMusicPrio = 3;
    lurker.msAttackMusic = "song_c.ogg";
    lurker.msDangerMusic = "song_d.ogg";

    // Search music: more than 0.1 s with enemies in the set; the higher priority song wins.
    music.AddEnemy(eKazEnemyMusic_Search, &grunt);
    music.AddEnemy(eKazEnemyMusic_Search, &lurker);
    music.AddEnemy(eKazEnemyMusic_Search, &lurker);
    EXPECT_TRUE(music.EnemyExist(eKazEnemyMusic_Search, &lurker));
    Steps(music, 2);
    EXPECT_FALSE(music.IsSearchPlaying());
    Steps(music, 1);
    EXPECT_TRUE(music.IsSearchPlaying());
    EXPECT_EQ(music.GetSlot(8).msFile, "song_b.ogg");
    EXPECT_TRUE(music.GetSlot(8).mbSpecialEffect);
    EXPECT_EQ(game.CurrentSong(), "song_b.ogg");

    // Attack music switches search music off and plays at 9.
    music.AddEnemy(eKazEnemyMusic_Attack, &lurker);
    Steps(music, 3);
    EXPECT_TRUE(music.IsAttackPlaying());
    EXPECT_FALSE(music.IsSearchPlaying());
    EXPECT_TRUE(music.GetSlot(8).msFile.empty());
    EXPECT_EQ(game.CurrentSong(), "song_c.ogg");
    EXPECT_EQ(music.GetCurrentMaxPrio(), 9);

    // It stops once the set has been empty for more than 1.2 s.
    music.RemoveEnemy(eKazEnemyMusic_Attack, &lurker);
    music.RemoveEnemy(eKazEnemyMusic_Search, &lurker);
    music.RemoveEnemy(eKazEnemyMusic_Search, &grunt);
    Steps(music, 29);
    EXPECT_TRUE(music.IsAttackPlaying());
    Steps(music, 2);
    EXPECT_FALSE(music.IsAttackPlaying());
    EXPECT_TRUE(music.GetSlot(9).msFile.empty());

    // Danger music: more than 2 s with a near enemy that has some; off after 6 s without.
    lurker.mbPlayerInRange = true;
    music.mvMapEnemies = {&grunt, &lurker};
    Steps(music, 49);
    EXPECT_FALSE(music.IsDangerPlaying());
    Steps(music, 2);
    EXPECT_TRUE(music.IsDangerPlaying());
    EXPECT_EQ(music.GetSlot(5).msFile, "song_d.ogg");
    lurker.mbPlayerInRange = false;
    Steps(music, 149);
    EXPECT_TRUE(music.IsDangerPlaying());
    Steps(music, 2);
    EXPECT_FALSE(music.IsDangerPlaying());
    EXPECT_TRUE(music.GetSlot(5).msFile.empty());

    // A dead or inactive enemy is not near.
    lurker.mbPlayerInRange = true;
    lurker.mfHealth = 0;
    Steps(music, 75);
    EXPECT_FALSE(music.IsDangerPlaying());
}
