// The sound, music and particle-system functions as a map's script calls them: music through
// the priority slots, sound entities and particle systems at an area or at the player, saved
// or following it, stops and fades by name, GUI sounds by file or sound entity, and the
// script's layer of the global world-sound volume and speed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GameHarness.h"
#include "TheoraFixture.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "hud/MusicHandler.h"
#include "map/Entity.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using namespace vyr;

namespace
{
    // The position of Box, 3 1 -2, is what the sound and particle tests compare against. Changing
    // it here means changing those numbers too.
    const char* kEntities = "<Area Name=\"Start\" ID=\"1\" AreaType=\"PlayerStart\" "
                            "WorldPos=\"0 0 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n"
                            "<Area Name=\"Box\" ID=\"2\" AreaType=\"Script\" WorldPos=\"3 1 -2\" "
                            "Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";

    // The tests call these functions by name. The two "hum" calls differ only in the last
    // argument, so they share a name on purpose. "lost", "nothing", "none" and "missing" are there
    // to draw the error messages that the tests look for in the log.
    const char* kScript =
        "void Music() { PlayMusic(\"hud_song.ogg\", true, 0.5f, 1.0f, 6, false); }\n"
        "void StopIt() { StopMusic(2.0f, 6); }\n"
        "void Sounds() {\n"
        "  PlaySoundAtEntity(\"hum\", \"demo_hum.snt\", \"Box\", 0, false);\n"
        "  PlaySoundAtEntity(\"hum\", \"demo_hum.snt\", \"Box\", 0, true);\n"
        "  PlaySoundAtEntity(\"near\", \"demo_impact.snt\", \"Player\", 2, false);\n"
        "  PlaySoundAtEntity(\"lost\", \"demo_impact.snt\", \"NoSuchEntity\", 0, false);\n"
        "}\n"
        "void Stops() { StopSound(\"hum\", 2); StopSound(\"nothing\", 0);"
        " FadeInSound(\"none\", 0, true); }\n"
        "void Particles() {\n"
        "  CreateParticleSystemAtEntity(\"dust\", \"demo_sparks.ps\", \"Box\", false);\n"
        "  CreateParticleSystemAtEntityExt(\"dust2\", \"demo_sparks.ps\", \"Box\", true,"
        " 1, 0, 0, 0.5f, true, 3, 4, 50, 60);\n"
        "  DestroyParticleSystem(\"dust\");\n"
        "  DestroyParticleSystem(\"missing\");\n"
        "}\n"
        "void Fade() { FadeGlobalSoundVolume(0, 2); FadeGlobalSoundSpeed(0.5f, 0); }\n"
        "void FadeBack() { FadeGlobalSoundVolume(1, 1); }\n"
        "void Gui() { PlayGuiSound(\"hud_quest_added.wav\", 1);"
        " PlayGuiSound(\"hud_quest_added\", 1); }\n";

    // Counts instead of looking one up, because several sounds may carry the same name.
    int CountNamed(cWorld* apWorld, const std::string& asName)
    {
        int lCount = 0;
        for (cSoundEntity* pSound : apWorld->GetSoundEntityList())
            lCount += pSound->GetName() == asName ? 1 : 0;
        return lCount;
    }

    // The game with one map of its own, which the game's map handler names current.
    class SoundScriptTest : public ::testing::Test
    {
    protected:
        // Order matters: the resource list and the map's files are written before the boot, and
        // the map is loaded after it. The returned pointer is borrowed from mpMap and ends with
        // TearDown. Checks here are EXPECT because gtest's ASSERT cannot be used in a function
        // that returns a value, so a failed step is recorded and the next one still runs.
        cKazMap* Start()
        {
            const std::string sCfg = mGame.File("config/resources.cfg");
            std::string sText = vyrtest::ReadFile(sCfg);
            // Puts the test folder just before the closing tag. A list without that tag would make
            // insert throw, as the position found would lie past the end of the text.
            sText.insert(sText.find("</Resources>"),
                         "  <Directory Path=\"/testmaps\" AddSubDirs=\"true\" />\n");
            EXPECT_TRUE(vyrtest::WriteFile(sCfg, sText));
            mGame.Write("testmaps/sound/sound.map",
                        std::string("<Level>\n  <MapData>\n    <MapContents>\n"
                                    "      <FileIndex_Decals NumOfFiles=\"0\" />\n"
                                    "      <FileIndex_Entities NumOfFiles=\"0\" />\n"
                                    "      <FileIndex_StaticObjects NumOfFiles=\"0\" />\n"
                                    "      <Entities>\n") +
                            kEntities +
                            "      </Entities>\n    </MapContents>\n  </MapData>\n"
                            "</Level>\n");
            mGame.Write("testmaps/sound/sound.hps", kScript);
            // The song is generated into the map's own folder, under the file name the script asks
            // for.
            EXPECT_TRUE(vyrtest::WriteVorbisOgg(mGame.File("testmaps/sound/hud_song.ogg"), 2));
            EXPECT_TRUE(mGame.Boot());
            mpMap.reset(new cKazMap("sound"));
            EXPECT_TRUE(mpMap->LoadFromFile("sound.map", true));
            gpBase->mpMapHandler->SetCurrentMapOnly(mpMap.get());
            // Moves the mark past the lines of the boot and the load, so the next call returns
            // only what the test itself caused.
            NewLog();
            return mpMap.get();
        }

        // The handler lets go of the map before the map is deleted, and the map goes before the
        // game it was loaded in shuts down. The null checks cover a test that ended before the
        // boot or the map load was done.
        void TearDown() override
        {
            if (gpBase && gpBase->mpMapHandler && mpMap)
                gpBase->mpMapHandler->SetCurrentMapOnly(nullptr);
            mpMap.reset();
            mGame.Shutdown();
        }

        // Text the log gained since the last call.
        std::string NewLog()
        {
            const std::string sLog = mGame.LogText();
            // With the mark at 500 and a log of 620 characters this returns the last 120. A log
            // shorter than the mark is returned whole, since substr would throw there.
            std::string sNew = sLog.size() >= mlLogRead ? sLog.substr(mlLogRead) : sLog;
            mlLogRead = sLog.size();
            return sNew;
        }

        vyrtest::cGameHarness mGame;
        std::unique_ptr<cKazMap> mpMap;
        size_t mlLogRead = 0;
    };
} // namespace

// Follows one song through both handlers: the game's, which keeps a slot per priority, and the
// engine's, which holds the song being played.
TEST_F(SoundScriptTest, MusicGoesThroughThePrioritySlots)
{
    cKazMap* pMap = Start();
    pMap->RunScript("Music()");
    cKazMusicHandler* pMusic = gpBase->mpMusicHandler;
    // Slot 6 is the priority passed by the script.
    EXPECT_EQ(pMusic->GetSlot(6).msFile, "hud_song.ogg");
    EXPECT_FALSE(pMusic->GetSlot(6).mbSpecialEffect);
    cMusicEntry* pSong = gpBase->mpEngine->GetSound()->GetMusicHandler()->GetCurrentSong();
    ASSERT_NE(pSong, nullptr);
    EXPECT_EQ(pSong->msFileName, "hud_song.ogg");
    EXPECT_FLOAT_EQ(pSong->mfMaxVolume, 0.5f);
    pMap->RunScript("StopIt()");
    EXPECT_TRUE(pMusic->GetSlot(6).msFile.empty());
    // No frame runs in this test, so the song has to stop being the current one within the call
    // itself, even with the 2 passed to StopMusic.
    EXPECT_EQ(gpBase->mpEngine->GetSound()->GetMusicHandler()->GetCurrentSong(), nullptr);
}

TEST_F(SoundScriptTest, SoundsAtAnAreaOrThePlayerStopAndFadeByName)
{
    cKazMap* pMap = Start();
    cWorld* pWorld = pMap->GetWorld();
    ASSERT_NE(pWorld, nullptr);
    iKazEntity* pBox = pMap->GetEntityByName("Box", eKazEntityType_Area, -1);
    ASSERT_NE(pBox, nullptr);
    ASSERT_NE(pBox->GetAttachEntity(), nullptr);

    pMap->RunScript("Sounds()");
    // A second sound of the same name is added beside the first, it does not replace it.
    EXPECT_EQ(CountNamed(pWorld, "hum"), 2);
    EXPECT_EQ(CountNamed(pWorld, "near"), 1);
    // With an entity that does not exist no sound is made at all, only the message checked at the
    // end.
    EXPECT_EQ(CountNamed(pWorld, "lost"), 0);
    // Tells the sounds apart by name and saved flag, so the order of the list does not matter.
    for (cSoundEntity* pSound : pWorld->GetSoundEntityList())
    {
        if (pSound->GetName() == "near")
        {
            // At the listener, not saved.
            EXPECT_TRUE(pSound->GetForcePlayAsGuiSound());
            EXPECT_FALSE(pSound->IsSaved());
        }
        else if (pSound->IsSaved())
        {
            // The saved one stands at the area; the other follows it.
            EXPECT_NEAR(pSound->GetWorldPosition().x, 3, 1e-4f);
            EXPECT_NEAR(pSound->GetWorldPosition().z, -2, 1e-4f);
        }
        else
        {
            EXPECT_NEAR(pSound->GetWorldPosition().x, 3, 1e-4f);
        }
    }

    pMap->RunScript("Stops()");
    // One stop by name has to reach both sounds called "hum", so each one in the list is checked.
    for (cSoundEntity* pSound : pWorld->GetSoundEntityList())
    {
        if (pSound->GetName() == "hum")
        {
            EXPECT_TRUE(pSound->IsFadingOut());
        }
    }
    // Holds the messages of both script calls, as the log was last read in Start. It is kept in a
    // variable because reading moves the mark, and a second read would miss these lines.
    const std::string sLog = NewLog();
    EXPECT_NE(sLog.find("Could not find sound entity 'nothing'\n"), std::string::npos);
    EXPECT_NE(sLog.find("Could not find sound entity 'none'\n"), std::string::npos);
    EXPECT_NE(sLog.find("Entity 'NoSuchEntity' does not exist!\n"), std::string::npos);
}

TEST_F(SoundScriptTest, ParticleSystemsAtAnAreaSavedOrFollowingAndKilledByName)
{
    cKazMap* pMap = Start();
    cWorld* pWorld = pMap->GetWorld();
    pMap->RunScript("Particles()");
    // Destroying by name lets the system die out instead of removing it at once, so it can still
    // be found here and is marked as dying.
    cParticleSystem* pDust = pWorld->GetParticleSystem("dust");
    cParticleSystem* pSaved = pWorld->GetParticleSystem("dust2");
    ASSERT_NE(pDust, nullptr);
    ASSERT_NE(pSaved, nullptr);
    EXPECT_TRUE(pDust->IsDying());
    EXPECT_FALSE(pDust->IsSaved());
    EXPECT_FALSE(pSaved->IsDying());
    EXPECT_TRUE(pSaved->IsSaved());
    EXPECT_NEAR(pSaved->GetWorldPosition().x, 3, 1e-4f);
    // The script passes 1, 0, 0, 0.5 as the colour; alpha is the last of the four.
    EXPECT_FLOAT_EQ(pSaved->mColor.r, 1);
    EXPECT_FLOAT_EQ(pSaved->mColor.g, 0);
    EXPECT_FLOAT_EQ(pSaved->mColor.a, 0.5f);
    EXPECT_TRUE(pSaved->mbFadeAtDistance);
    // The script's 3, 4, 50, 60 arrive in the order min end, min start, max start, max end. All
    // four differ, so two swapped arguments would be noticed.
    EXPECT_FLOAT_EQ(pSaved->mfMinFadeDistanceEnd, 3);
    EXPECT_FLOAT_EQ(pSaved->mfMinFadeDistanceStart, 4);
    EXPECT_FLOAT_EQ(pSaved->mfMaxFadeDistanceStart, 50);
    EXPECT_FLOAT_EQ(pSaved->mfMaxFadeDistanceEnd, 60);
    EXPECT_NE(NewLog().find("Could not find particle system 'missing'\n"), std::string::npos);
}

TEST_F(SoundScriptTest, GlobalFadesUseTheScriptsLayerAndGuiSoundsPlay)
{
    cKazMap* pMap = Start();
    cSoundHandler* pSounds = gpBase->mpEngine->GetSound()->GetSoundHandler();
    pMap->RunScript("Fade()");
    // Entry 0 is the layer that the script's fades work on, for the volume here and for the speed
    // below.
    cMultipleSettingsHandler::cGSEntry* pVolume =
        pSounds->GetGlobalVolumeSettings().GetEntry(0, false);
    ASSERT_NE(pVolume, nullptr);
    EXPECT_FLOAT_EQ(pVolume->mfDest, 0);
    // From full volume 1 down to 0 in 2 seconds is 0.5 per second. The sign is dropped because
    // only the rate matters here.
    EXPECT_FLOAT_EQ(std::fabs(pVolume->mfSpeed), 0.5f);
    // The layer has to stay when it reaches 0, as it is what keeps the volume down.
    EXPECT_FALSE(pVolume->mbDestroyAtDest);
    cMultipleSettingsHandler::cGSEntry* pSpeed =
        pSounds->GetGlobalSpeedSettings().GetEntry(0, false);
    ASSERT_NE(pSpeed, nullptr);
    // A fade time of 0 gives this fixed high rate instead of a division by zero.
    EXPECT_FLOAT_EQ(std::fabs(pSpeed->mfSpeed), 1000);

    // Half way down, the fade back runs from there and drops the layer at full volume.
    pVolume->mfVal = 0.4f;
    pMap->RunScript("FadeBack()");
    // The pointer from before is still used: the fade back changes the existing entry and does not
    // add a new one.
    EXPECT_FLOAT_EQ(pVolume->mfDest, 1);
    // The rest of the way counts, not the full range: (1 - 0.4) / 1 second is 0.6.
    EXPECT_FLOAT_EQ(std::fabs(pVolume->mfSpeed), 0.6f);
    EXPECT_TRUE(pVolume->mbDestroyAtDest);

    // Counted before the call, so GUI sounds that are already playing do not disturb the result.
    size_t lGui = 0;
    for (cSoundEntry* pEntry : *pSounds->GetEntryList())
        lGui += pEntry->GetType() == eSoundEntryType_Gui ? 1 : 0;
    pMap->RunScript("Gui()");
    size_t lAfter = 0;
    for (cSoundEntry* pEntry : *pSounds->GetEntryList())
        lAfter += pEntry->GetType() == eSoundEntryType_Gui ? 1 : 0;
    // One for the name with its extension and one for the name without it; each has to start a
    // sound of its own.
    EXPECT_EQ(lAfter, lGui + 2);
}
