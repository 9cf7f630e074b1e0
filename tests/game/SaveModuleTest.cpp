// The music, screen effects, world-sound layers and insanity state through a quick save and a
// quick load: what was playing or fading at the save goes on from there after the load, and
// what was changed in between is undone. Records from someone else that name files outside
// the game or slots and layers that do not exist are refused or cut down.
#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>
#include <vector>

#include "GruntRoom.h"
#include "SaveModuleSteps.h"
#include "engine/Engine.h"
#include "graphics/PostEffect.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_PlayVoice.h"
#include "hud/InsanityEvent.h"
#include "hud/InsanityHandler.h"
#include "hud/MusicHandler.h"
#include "save/ModuleSaveData.h"
#include "save/SaveGameCheck.h"
#include "save/SaveGameData.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "sound/SoundChannel.h"
#include "sound/SoundHandler.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    cMusicEntry* Song()
    {
        return gpBase->mpEngine->GetSound()->GetMusicHandler()->GetCurrentSong();
    }

    cMultipleSettingsHandler& Volumes()
    {
        return gpBase->mpEngine->GetSound()->GetSoundHandler()->GetGlobalVolumeSettings();
    }

    // What the save should bring back, read the frame the F4 key went down.
    struct cAtSave
    {
        float mfSongVolume = 0;
        float mfFadeAlpha = 0;
        float mfSepia = 0;
        float mfLayer0 = 0;
        // The song plays on in real time while the key waits a frame for the save, which on a
        // busy machine may take seconds: the song's time is read on both sides of the save.
        double mfSongTime = 0;
        double mfSongTimeAfter = 0;
    };
} // namespace

TEST(SaveModule, MusicEffectsAndInsanityGoOnFromTheSaveAfterAQuickLoad)
{
    cSaveRoom game;
    ASSERT_TRUE(AddSongs(game.mGame));
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazMusicHandler* pMusic = gpBase->mpMusicHandler;
    cKazEffectHandler* pEffects = gpBase->mpEffectHandler;
    cKazInsanityHandler* pInsanity = gpBase->mpInsanityHandler;
    ASSERT_GE(pInsanity->GetEventNum(), 2);

    cAtSave saved;
    // Resumed deep into the song, so a load that starts it again from 0 shows.
    gpBase->mpEngine->GetSound()->GetMusicHandler()->GetResumeEntry("save_song_a.ogg")->mfPos = 7;
    tSaveSteps vSteps = {WaitFrames(3),
                         Do(
                             []()
                             {
                                 cSaveRoom::Script("PlayMusic(\"save_song_a.ogg\", true, 0.8f, "
                                                   "2.0f, 6, true);"
                                                   "FadeOut(5); FadeSepiaColorTo(1, 0.5f);"
                                                   "FadeGlobalSoundVolume(0.25f, 0);"
                                                   "SetInsanitySetEnabled(\"Sights\", false);");
                             })};
    vSteps.push_back(WaitFrames(20));
    vSteps.push_back(Do(
        [&]()
        {
            ASSERT_NE(Song(), nullptr);
            pInsanity->mfNewEventCount = 77;
            pInsanity->GetEvent(1)->mbUsed = true;
            // A layer that does not exist at the save must be gone after the load.
            Volumes().DestroyEntry(2);
        }));
    vSteps.push_back(Do(
        [&]()
        {
            saved.mfSongVolume = Song()->mfVolume;
            saved.mfFadeAlpha = pEffects->GetFade()->mfAlpha;
            saved.mfSepia = pEffects->GetSepiaColor()->GetAmount();
            saved.mfLayer0 = Volumes().GetEntry(0, false)->mfVal;
            saved.mfSongTime = Song()->mpStream->GetElapsedTime();
        }));
    PressKey(vSteps, eKey_F4);
    vSteps.push_back(Do([&]() { saved.mfSongTimeAfter = Song()->mpStream->GetElapsedTime(); }));
    vSteps.push_back(WaitFrames(3));
    vSteps.push_back(Do(
        [&]()
        {
            EXPECT_EQ(game.Saves().size(), 1u);
            cSaveRoom::Script("StopMusic(0.1f, 6);"
                              "PlayMusic(\"save_song_b.ogg\", true, 0.3f, 0.1f, 2, false);"
                              "FadeIn(0.01f); FadeSepiaColorTo(0, 100);"
                              "FadeGlobalSoundVolume(1, 0);"
                              "SetInsanitySetEnabled(\"Sights\", true);"
                              "SetInsanitySetEnabled(\"Voices\", false);");
            pInsanity->mfNewEventCount = 3;
            pInsanity->GetEvent(1)->mbUsed = false;
            pInsanity->GetEvent(0)->mbUsed = true;
            Volumes().GetEntry(2, true)->SetValAndDest(0.5f);
        }));
    vSteps.push_back(WaitFrames(10));
    PressKey(vSteps, eKey_F5);
    vSteps.push_back(UntilLoaded(game));
    // What the stream plays from, once it has refilled after the load.
    double fPlayingAt = -1;
    vSteps.push_back(WaitFrames(3));
    vSteps.push_back(Do(
        [&]()
        {
            if (Song() && Song()->mpStream)
                fPlayingAt = Song()->mpStream->GetElapsedTime();
        }));
    ASSERT_TRUE(RunSaveSteps(game, vSteps)) << game.mGame.LogText();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The song of the save, where it was and as loud as it was, not faded in from silence.
    ASSERT_NE(Song(), nullptr) << game.mGame.LogText();
    EXPECT_EQ(Song()->msFileName, "save_song_a.ogg");
    EXPECT_TRUE(Song()->mbLoop);
    EXPECT_FLOAT_EQ(Song()->mfMaxVolume, pMusic->GetSlot(6).mfVolume);
    EXPECT_NEAR(Song()->mfVolume, saved.mfSongVolume, 0.1f);
    // Started at its saved time: a stream cannot be moved once playing, so the engine's resume
    // position carries it (how far the stream is after that follows the wall clock).
    const double fResumedAt =
        gpBase->mpEngine->GetSound()->GetMusicHandler()->GetResumeEntry("save_song_a.ogg")->mfPos;
    EXPECT_GE(fResumedAt, saved.mfSongTime - 0.01);
    EXPECT_LE(fResumedAt, saved.mfSongTimeAfter + 0.01);
    // The stream itself goes on from there, not from the start of the stream page that holds
    // the time (up to a second before it); it has played on for a few frames since.
    EXPECT_GE(fPlayingAt, saved.mfSongTime - 0.05);
    EXPECT_LT(fPlayingAt, saved.mfSongTimeAfter + 3.0);
    EXPECT_EQ(pMusic->GetCurrentMaxPrio(), 6);
    EXPECT_EQ(pMusic->GetSlot(6).msFile, "save_song_a.ogg");
    EXPECT_TRUE(pMusic->GetSlot(6).mbLoop);
    EXPECT_EQ(pMusic->GetSlot(2).msFile, "");

    // The fade to black and the sepia go on from their values at the save.
    const cKazEffect_Fade* pFade = pEffects->GetFade();
    EXPECT_TRUE(pFade->mbActive);
    EXPECT_EQ(pFade->mfGoalAlpha, 1);
    EXPECT_FLOAT_EQ(pFade->mfFadeSpeed, 0.2f);
    EXPECT_NEAR(pFade->mfAlpha, saved.mfFadeAlpha, 0.05f);
    EXPECT_GT(pFade->mfAlpha, 0.02f);
    cKazEffect_SepiaColor* pSepia = pEffects->GetSepiaColor();
    EXPECT_TRUE(pSepia->mbActive);
    EXPECT_EQ(pSepia->GetAmountGoal(), 1);
    EXPECT_NEAR(pSepia->GetAmount(), saved.mfSepia, 0.05f);
    ASSERT_NE(pSepia->GetPostEffect(), nullptr);
    EXPECT_TRUE(pSepia->GetPostEffect()->IsActive());

    ASSERT_NE(Volumes().GetEntry(0, false), nullptr);
    EXPECT_NEAR(Volumes().GetEntry(0, false)->mfVal, saved.mfLayer0, 0.01f);
    EXPECT_NEAR(saved.mfLayer0, 0.25f, 0.01f);
    EXPECT_EQ(Volumes().GetEntry(2, false), nullptr);

    EXPECT_NEAR(pInsanity->mfNewEventCount, 77, 1);
    EXPECT_TRUE(pInsanity->GetEvent(1)->mbUsed);
    EXPECT_FALSE(pInsanity->GetEvent(0)->mbUsed);
    EXPECT_EQ(pInsanity->mvDisabledSets, (std::set<tString>{"Sights"}));
}

// The line playing at the save has left the queue: after the load the next queued line starts,
// and the callback for the end of the lines is kept.
TEST(SaveModule, VoicesQueuedAtTheSaveGoOnAfterTheLoad)
{
    cSaveRoom game;
    ASSERT_TRUE(AddSongs(game.mGame));
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazEffect_PlayVoice* pVoice = gpBase->mpEffectHandler->GetPlayVoice();

    size_t lQueuedAtSave = 0;
    tSaveSteps vSteps = {WaitFrames(3),
                         Do(
                             []()
                             {
                                 // The minimum distances tell the lines apart.
                                 cSaveRoom::Script(
                                     "AddEffectVoice(\"save_song_a.ogg\", \"\", \"\", \"\", false, "
                                     "\"\", 1, 10);"
                                     "AddEffectVoice(\"save_song_b.ogg\", \"\", \"\", \"\", false, "
                                     "\"\", 2, 20);"
                                     "AddEffectVoice(\"save_song_a.ogg\", \"\", \"\", \"\", false, "
                                     "\"\", 3, 30);"
                                     "SetEffectVoiceOverCallback(\"OnVoicesOver\");");
                             })};
    vSteps.push_back(WaitFrames(5));
    vSteps.push_back(Do([&]() { lQueuedAtSave = pVoice->mlstVoices.size(); }));
    PressKey(vSteps, eKey_F4);
    vSteps.push_back(WaitFrames(3));
    vSteps.push_back(Do([]() { cSaveRoom::Script("StopAllEffectVoices(0);"); }));
    vSteps.push_back(WaitFrames(3));
    PressKey(vSteps, eKey_F5);
    vSteps.push_back(UntilLoaded(game));
    // Read in the first frame after the load, when the next line has just been started.
    std::list<cKazVoiceData> lstAfter;
    bool bActiveAfter = false, bPlayingAfter = false;
    tString sCallbackAfter;
    vSteps.push_back(Do(
        [&]()
        {
            lstAfter = pVoice->mlstVoices;
            bActiveAfter = pVoice->mbActive;
            bPlayingAfter = pVoice->mpVoiceSound != nullptr;
            sCallbackAfter = pVoice->msVoiceOverCallback;
        }));
    ASSERT_TRUE(RunSaveSteps(game, vSteps)) << game.mGame.LogText();

    EXPECT_EQ(lQueuedAtSave, 2u);
    EXPECT_TRUE(bActiveAfter);
    EXPECT_EQ(sCallbackAfter, "OnVoicesOver");
    EXPECT_TRUE(bPlayingAfter);
    ASSERT_EQ(lstAfter.size(), 1u);
    EXPECT_FLOAT_EQ(lstAfter.front().mfMinDistance, 3);
    EXPECT_FLOAT_EQ(lstAfter.front().mfMaxDistance, 30);
    EXPECT_EQ(lstAfter.front().msVoiceFile, "save_song_a.ogg");
}

// Records as a hand-edited file may hold them, applied to the running modules.
TEST(SaveModule, RecordsNamingMissingSlotsLayersAndEnemiesAreCutDownWithAWarning)
{
    cSaveRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazMap* pMap = cSaveRoom::Map();
    cKazMusicHandler* pMusic = gpBase->mpMusicHandler;
    game.NewLog();

    cKazMusicHandler_SaveData music;
    music.mlCurrentMaxPrio = 4000;
    music.mvMusic.mvVector.resize(pMusic->mvMusic.size() + 30);
    music.mvMusic.mvVector.back().msFile = "beyond.ogg";
    music.mvMusic.mvVector[3].msFile = "slot3.ogg";
    music.mvMusic.mvVector[3].mfVolume = 1e30f;
    music.mvAttackerIDs.mvVector = {123456};
    music.mvSearcherIDs.mvVector = {-7};
    music.ToMusicHandler(pMap, pMusic);
    EXPECT_EQ(pMusic->GetCurrentMaxPrio(), -1);
    EXPECT_EQ(pMusic->GetSlot(3).msFile, "slot3.ogg");
    EXPECT_LE(pMusic->GetSlot(3).mfVolume, 1);
    EXPECT_TRUE(pMusic->mvEnemySets[eKazEnemyMusic_Attack].empty());
    EXPECT_TRUE(pMusic->mvEnemySets[eKazEnemyMusic_Search].empty());
    const std::string sLog = game.NewLog();
    EXPECT_NE(sLog.find("Could not find entity with id 123456"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("Could not find entity with id -7"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("priority 4000"), std::string::npos) << sLog;

    // A long layer list makes no layers past the game's own; layer 5 is commentary's.
    cKazEffectHandler_SaveData effects;
    effects.FromEffectHandler(gpBase->mpEffectHandler);
    effects.mvGlobalSoundVolumeMul.mvVector.resize(500);
    for (cKazEffectHandler_SoundMul_SaveData& layer : effects.mvGlobalSoundVolumeMul.mvVector)
    {
        layer.mbActive = true;
        layer.mfVal = 0.5f;
    }
    Volumes().GetEntry(5, true)->SetValAndDest(0.75f);
    effects.ToEffectHandler(pMap, gpBase->mpEffectHandler);
    EXPECT_FLOAT_EQ(Volumes().GetEntry(4, false)->mfVal, 0.5f);
    EXPECT_FLOAT_EQ(Volumes().GetEntry(5, false)->mfVal, 0.75f);
    EXPECT_EQ(Volumes().GetEntry(6, false), nullptr);
    EXPECT_EQ(Volumes().GetEntry(499, false), nullptr);

    // An events list of another length (a changed events file) leaves the used flags alone.
    cKazInsanityHandler* pInsanity = gpBase->mpInsanityHandler;
    pInsanity->GetEvent(0)->mbUsed = true;
    cKazInsanityHandler_SaveData insanity;
    insanity.mvEvents.mvVector.resize(pInsanity->GetEventNum() + 1);
    insanity.mfNewEventCount = 12;
    insanity.ToInsanityHandler(pMap, pInsanity);
    EXPECT_TRUE(pInsanity->GetEvent(0)->mbUsed);
    EXPECT_FLOAT_EQ(pInsanity->mfNewEventCount, 12);
}

TEST(SaveModule, MusicAndVoiceFilesFromASaveMustLieInsideTheGame)
{
    struct cCase
    {
        const char* msWhat;
        std::string msFile;
        bool mbOk;
    };
    const cCase vCases[] = {
        {"plain", "music/cellar_theme.ogg", true},
        {"empty", "", true},
        {"parent folder", "../../home/user/secret.ogg", false},
        {"inner parent", "music/../../x.ogg", false},
        {"absolute", "/etc/passwd", false},
        {"drive", "C:music.ogg", false},
        {"back slash", "music\\x.ogg", false},
        {"control", std::string("a\nb.ogg"), false},
    };
    for (const cCase& c : vCases)
    {
        cKazMusicHandler_SaveData music;
        music.msCurrentMusic = c.msFile;
        tString sReason;
        EXPECT_EQ(KazCheckSaveNames(&music, &sReason), c.mbOk) << c.msWhat << ": " << sReason;

        cKazMusicHandler_SaveData slots;
        slots.mvMusic.mvVector.resize(3);
        slots.mvMusic.mvVector[2].msFile = c.msFile;
        EXPECT_EQ(KazCheckSaveNames(&slots, &sReason), c.mbOk) << c.msWhat << ": " << sReason;
        if (!c.mbOk)
        {
            EXPECT_NE(sReason.find("msFile"), std::string::npos) << sReason;
        }

        cKazSaveGame_SaveData checkPoint;
        checkPoint.mMap.msCheckPointMusic = c.msFile;
        EXPECT_EQ(KazCheckSaveNames(&checkPoint, &sReason), c.mbOk) << c.msWhat << ": " << sReason;

        cKazEffectHandler_SaveData voices;
        voices.mvVoiceData.mvVector.resize(1);
        voices.mvVoiceData.mvVector[0].msVoiceFile = c.msFile;
        EXPECT_EQ(KazCheckSaveNames(&voices, &sReason), c.mbOk) << c.msWhat << ": " << sReason;
    }

    cKazEffectHandler_SaveData callback;
    callback.msVoiceOverCallback = "OnDone(); RunEvil";
    tString sReason;
    EXPECT_FALSE(KazCheckSaveNames(&callback, &sReason));
    EXPECT_NE(sReason.find("msVoiceOverCallback"), std::string::npos) << sReason;
}

namespace
{
    class SaveModuleEnemyMusic : public GruntRoom
    {
    };
} // namespace

// The enemy music sets are kept by entity ID and filled again from the restored map.
TEST_F(SaveModuleEnemyMusic, AttackAndSearchSetsComeBackByEntityID)
{
    Enter("grunt_a.map", cVector3f(0, 0, 18));
    cKazEnemy_Grunt* pGrunt = Grunt();
    ASSERT_NE(pGrunt, nullptr);
    cKazMusicHandler* pMusic = gpBase->mpMusicHandler;
    pMusic->AddEnemy(eKazEnemyMusic_Attack, pGrunt);

    cKazMusicHandler_SaveData record;
    record.FromMusicHandler(pMusic);
    EXPECT_EQ(record.mvAttackerIDs.mvVector, std::vector<int32_t>{pGrunt->GetID()});
    EXPECT_TRUE(record.mvSearcherIDs.mvVector.empty());

    // A save where it was searching too; the load starts from the reset handler.
    record.mvSearcherIDs.mvVector = {pGrunt->GetID()};
    pMusic->Reset();
    ASSERT_FALSE(pMusic->EnemyExist(eKazEnemyMusic_Attack, pGrunt));
    record.ToMusicHandler(mpMap, pMusic);
    EXPECT_TRUE(pMusic->EnemyExist(eKazEnemyMusic_Attack, pGrunt));
    EXPECT_TRUE(pMusic->EnemyExist(eKazEnemyMusic_Search, pGrunt));
}
