// The map handler without maps: the enemy hearing list and its prefixes, the sound callback's
// registration over the handler's life, the post-effect settings, and sound pausing on focus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/Engine.h"
#include "graphics/PostEffect.h"
#include "graphics/PostEffectComposite.h"
#include "map/MapHandler.h"
#include "resources/ConfigFile.h"
#include "scene/Scene.h"
#include "scene/SoundEntity.h"
#include "scene/Viewport.h"
#include "scene/World.h"
#include "sound/LowLevelSound.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    // Counts the sound entities the engine reports as started.
    class cStartProbe : public iSoundEntityGlobalCallback
    {
    public:
        void OnStart(cSoundEntity* apSoundEntity) override
        {
            (void)apSoundEntity;
            ++mlStarts;
        }
        int mlStarts = 0;
    };

    // One looping sound entity in a world of its own; its first update starts it.
    void StartASound()
    {
        cScene* pScene = gpBase->mpEngine->GetScene();
        cWorld* pWorld = pScene->CreateWorld("sound_probe");
        ASSERT_NE(pWorld, nullptr);
        pWorld->SetSoundActive(true);
        cSoundEntity* pSound = pWorld->CreateSoundEntity("hum", "demo_hum.snt", false);
        ASSERT_NE(pSound, nullptr);
        // At the listener, so it is in range.
        pSound->SetPosition(gpBase->mpEngine->GetSound()->GetLowLevel()->GetListenerPosition());
        pSound->UpdateLogic(0.02f);
        pScene->DestroyWorld(pWorld);
    }
} // namespace

TEST(MapChangeHandler, HearingListPrefixTable)
{
    const std::vector<tString> vList = {"enemy_", "", "door"};
    const std::vector<tString> vOnlyEnemy = {"enemy_"};
    struct cCase
    {
        const char* msName;
        int mlInFull;  // with the empty entry, which matches every sound
        int mlInEnemy; // with "enemy_" alone
    } vCases[] = {
        {"enemy_grunt_step", 0, 0}, {"enemy_", 0, 0}, {"Enemy_grunt", 1, -1}, {"enem", 1, -1},
        {"door_open", 1, -1},       {"", 1, -1},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        EXPECT_EQ(KazFindHearablePrefix(vList, c.msName), c.mlInFull);
        EXPECT_EQ(KazFindHearablePrefix(vOnlyEnemy, c.msName), c.mlInEnemy);
    }
    EXPECT_EQ(KazFindHearablePrefix({}, "enemy_"), -1);
}

TEST(MapChangeHandler, HearingListFromTheShippedFileAndAMissingOne)
{
    {
        cGameHarness game;
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        const std::vector<tString> vExpected = {"demo_impact", "enemy_", "impact_"};
        EXPECT_EQ(gpBase->mpMapHandler->GetSoundCallback()->mvEnemyHearableSounds, vExpected);
        EXPECT_EQ(game.LogText().find("Couldn't load XML file"), std::string::npos);
        game.Shutdown();
    }
    {
        // Entries without a name are the empty prefix; elements only count at the top level.
        cGameHarness game;
        std::filesystem::remove(game.File("sounds"));
        game.Write("sounds/EnemySounds.dat",
                   "<List><A name=\"x_\"><Inner name=\"no\" /></A><B /><!-- c --><C name=\"y\"/>"
                   "</List>\n");
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        const std::vector<tString> vExpected = {"x_", "", "y"};
        EXPECT_EQ(gpBase->mpMapHandler->GetSoundCallback()->mvEnemyHearableSounds, vExpected);
        game.Shutdown();
    }
    {
        cGameHarness game;
        std::filesystem::remove(game.File("sounds"));
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        EXPECT_TRUE(gpBase->mpMapHandler->GetSoundCallback()->mvEnemyHearableSounds.empty());
        EXPECT_NE(game.LogText().find("Couldn't load XML file 'sounds/EnemySounds.dat'!"),
                  std::string::npos);
        // With no map current a starting sound reaches no enemy, and the game goes on.
        StartASound();
        game.Run(2);
        game.Shutdown();
    }
}

// A sound entity that starts after the handler is gone must not reach its deleted callback.
TEST(MapChangeHandler, DestructionUnregistersTheSoundCallback)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cKazMapHandler* pSecond = new cKazMapHandler();
    ASSERT_NE(pSecond->GetSoundCallback(), nullptr);
    cStartProbe probe;
    cSoundEntity::AddGlobalCallback(&probe);
    delete pSecond;

    StartASound();
    EXPECT_EQ(probe.mlStarts, 1);
    cSoundEntity::RemoveGlobalCallback(&probe);
    game.Shutdown();
}

TEST(MapChangeHandler, PostEffectSettingsAndFocusPausing)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cKazMapHandler* pMaps = gpBase->mpMapHandler;
    ASSERT_NE(pMaps->GetViewport(), nullptr);
    EXPECT_EQ(pMaps->GetViewport()->GetPostEffectComposite()->GetPostEffects().size(), 5u);
    EXPECT_EQ(gpBase->mpEngine->GetScene()->GetCurrentListener(), pMaps->GetViewport());

    gpBase->mpSettings->mpMainConfig->SetBool("Graphics", "PostEffectSepia", false);
    gpBase->mpSettings->mpMainConfig->SetBool("Graphics", "PostEffectBloom", true);
    pMaps->LoadMainConfig();
    EXPECT_TRUE(pMaps->mpPostEffectSepia->IsDisabled());
    EXPECT_FALSE(pMaps->mpPostEffectBloom->IsDisabled());
    EXPECT_FALSE(pMaps->mpPostEffectRadialBlur->IsDisabled());
    pMaps->mpPostEffectRadialBlur->SetDisabled(true);
    pMaps->SaveMainConfig();
    EXPECT_FALSE(
        gpBase->mpSettings->mpMainConfig->GetBool("Graphics", "PostEffectRadialBlur", true));
    EXPECT_FALSE(gpBase->mpSettings->mpMainConfig->GetBool("Graphics", "PostEffectSepia", true));
    EXPECT_TRUE(
        gpBase->mpSettings->mpMainConfig->GetBool("Graphics", "PostEffectImageTrail", false));

    // Losing focus twice and getting it back once resumes.
    pMaps->AppLostInputFocus();
    pMaps->AppLostInputFocus();
    EXPECT_TRUE(pMaps->GetSoundsAndMusicPaused());
    pMaps->AppGotInputFocus();
    EXPECT_FALSE(pMaps->GetSoundsAndMusicPaused());
    game.Shutdown();
}
