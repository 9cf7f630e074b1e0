// Dying to the Grunt in its room through the game's main loop: the script has set a check point
// while its music played, the Grunt hunts the player and strikes them down. Back at the check
// point the Grunt sleeps again where it started, hunts no one and hurts no one, the player's
// terror ebbs, the screen fades in over 0.2 s, the enemy music is gone and the check point's
// music plays again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CheckPointSetup.h"
#include "GameHarness.h"
#include "GruntStartRoom.h"
#include "PlayerTestWorld.h"
#include "core/KazBase.h"
#include "enemies/EnemyTypes.h"
#include "enemies/Enemy_Grunt.h"
#include "engine/Engine.h"
#include "hud/EffectHandler.h"
#include "hud/MusicHandler.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "player/PlayerHelper_Death.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    // The one song the test plays, expects the check point to record, allows in the music slots
    // after the return and expects to hear at the end.
    const char* const kMusic = vyrtest::kCheckPointMusic;
    using vyrtest::CurrentSong;
} // namespace

// The run goes through three phases, told apart by lDiedAt and lBackAt, which stay at -1 until the
// death and the return are seen and are then set once. Samples are stored on the way and checked
// after the run.
TEST(CheckPointReturn, AfterDeathByAHuntingGruntNoEnemyHuntsAndTheCheckPointsMusicPlays)
{
    cGameHarness game;
    vyrtest::UseShortDeath(game);
    ASSERT_TRUE(vyrtest::BootGruntMap(game, "grunt_a.map", "PlayerStart_Grunt", true))
        << cString::To8Char(gpBase->msErrorMessage);
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    auto* g = vyrtest::MapEnemy<cKazEnemy_Grunt>("grunt");
    ASSERT_NE(g, nullptr);
    // Taken before the hunt moves the Grunt, as the place it has to be back at after the death.
    const cVector3f vGruntStart = g->GetCharacterBody()->GetFeetPosition();
    cKazPlayerDeath* pDeath = gpBase->mpPlayer->GetDeath();
    cKazEffect_Fade* pFade = gpBase->mpEffectHandler->GetFade();

    std::string sCheckPointMusic;
    bool bHunted = false;
    int lDiedAt = -1, lBackAt = -1;
    float fFadeSpeedAtBack = 0, fTerrorAtBack = 0, fTerrorAfter = 0;
    // The samples of the return start at values that fail their checks, such as 99 m from the
    // start, so a return that is never sampled can't pass.
    bool bFadeActiveAtBack = false, bGruntActiveAtBack = true, bEnemyMusicAtBack = true;
    float fGruntFromStartAtBack = 99;
    float fLowestHealthAfter = 100;
    int lHuntFramesAfter = 0;
    std::string sSongAfter;
    std::string sStates;
    float fLowestBefore = 100;
    // The limit is 3600 frames, a minute at 60 a second. The callback normally ends the run sooner
    // by returning false.
    game.Run(60 * 60,
             [&](int alFrame)
             {
                 cKazPlayer* pPlayer = gpBase->mpPlayer;
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     // The music has to start before the check point is set at frame 30, because
                     // the check point records the song that is on at that moment.
                     pMap->RunScript(std::string("PlayMusic(\"") + kMusic +
                                     "\", true, 0.8, 0.1, 3, false)");
                 }
                 if (alFrame == 30)
                 {
                     pMap->RunScript("CheckPoint(\"cp_hunt\", \"PlayerStart_Grunt\", \"\", \"\", "
                                     "\"\")");
                     sCheckPointMusic = pMap->msCheckPointMusic;
                 }
                 // Into its reach, in front of it, and the hunt is on; put back there while
                 // the player lives, so that it has no one to lose.
                 if (alFrame >= 40 && lDiedAt < 0 && (alFrame - 40) % 30 == 0)
                 {
                     // Runs at frames 40, 70, 100 and so on until the death.
                     iCharacterBody* pBody = g->GetCharacterBody();
                     pPlayer->PlaceAt(pBody->GetFeetPosition() + pBody->GetForward() * 1.1f, 0);
                     if (alFrame == 40)
                     {
                         // Only at the first placement, so the later ones don't give back the
                         // health the Grunt has taken.
                         pPlayer->SetHealth(20);
                         g->ChangeState(eKazEnemyState_Hunt);
                     }
                 }
                 if (alFrame > 40 && lDiedAt < 0)
                 {
                     bHunted = bHunted || g->GetCurrentState() == eKazEnemyState_Hunt;
                     const std::string sState =
                         cString::To8Char(KazEnemyStateName(g->GetCurrentState()));
                     // Adds the state's name only if the list doesn't already end with it, so
                     // frames in states A, A, B give " A B". The size is compared first because
                     // the unsigned subtraction would wrap round on a shorter list.
                     if (sStates.size() < sState.size() ||
                         sStates.compare(sStates.size() - sState.size(), sState.size(), sState) !=
                             0)
                         sStates += " " + sState;
                     fLowestBefore = std::min(fLowestBefore, pPlayer->GetHealth());
                     // Without a death by frame 1240 the run stops at the next frame with lDiedAt
                     // still -1, and the assertion after the run prints the states passed through.
                     if (pDeath->IsActive())
                         lDiedAt = alFrame;
                     else if (alFrame > 40 + 20 * 60)
                         return false;
                 }
                 if (lDiedAt > 0 && lBackAt < 0 && pDeath->mlState >= 2)
                 {
                     // Sampled once, at the first frame the death's state reaches 2, because the
                     // fade in lasts only 0.2 s and would be over in a later sample.
                     lBackAt = alFrame;
                     bFadeActiveAtBack = pFade->mbActive;
                     fFadeSpeedAtBack = pFade->mfFadeSpeed;
                     bGruntActiveAtBack = g->IsActive();
                     fGruntFromStartAtBack =
                         (g->GetCharacterBody()->GetFeetPosition() - vGruntStart).Length();
                     fTerrorAtBack = pPlayer->mfTerror;
                     // Cleared here and then gathered over slots 0 to 10. A slot counts as enemy
                     // music if it is marked as a special effect or holds a file other than the
                     // check point's song; an empty slot doesn't count.
                     bEnemyMusicAtBack = false;
                     for (int i = 0; i <= 10; ++i)
                     {
                         const cKazMusic& slot = gpBase->mpMusicHandler->GetSlot(i);
                         bEnemyMusicAtBack = bEnemyMusicAtBack || slot.mbSpecialEffect ||
                                             (!slot.msFile.empty() && slot.msFile != kMusic);
                     }
                 }
                 if (lBackAt > 0 && !pDeath->IsActive())
                 {
                     // Watched at every frame once the death is over. The lowest health starts at
                     // 100 and must end at 50, so the player has to come back with 50 and never
                     // drop below it.
                     fLowestHealthAfter = std::min(fLowestHealthAfter, pPlayer->GetHealth());
                     lHuntFramesAfter += g->GetCurrentState() == eKazEnemyState_Hunt ? 1 : 0;
                 }
                 // Six seconds at the check point, the death's own fade long over.
                 if (lBackAt > 0 && alFrame >= lBackAt + 6 * 60)
                 {
                     sSongAfter = CurrentSong();
                     fTerrorAfter = pPlayer->mfTerror;
                     return false;
                 }
                 return true;
             });

    EXPECT_EQ(sCheckPointMusic, kMusic);
    EXPECT_TRUE(bHunted);
    // The message carries the states and the lowest health, which tell a Grunt that never struck
    // from one that struck too seldom.
    ASSERT_GT(lDiedAt, 0) << "the Grunt never killed the player:" << sStates << " health "
                          << fLowestBefore;
    ASSERT_GT(lBackAt, 0) << "the player never came back";

    EXPECT_FALSE(bGruntActiveAtBack);
    EXPECT_LT(fGruntFromStartAtBack, 0.3f);
    EXPECT_TRUE(bFadeActiveAtBack);
    // The speed is the share of the fade done per second: 1 / 0.2 s = 5.
    EXPECT_FLOAT_EQ(fFadeSpeedAtBack, 1 / 0.2f);
    EXPECT_FALSE(bEnemyMusicAtBack);

    EXPECT_EQ(lHuntFramesAfter, 0);
    EXPECT_FLOAT_EQ(fLowestHealthAfter, 50);
    // Equal is allowed, so terror that was already at 0 on the return passes.
    EXPECT_LE(fTerrorAfter, fTerrorAtBack);
    EXPECT_EQ(sSongAfter, kMusic);
    // Asked again after the six seconds, since the sample at the return can't show that the Grunt
    // stayed inactive.
    EXPECT_FALSE(g->IsActive());
    game.Shutdown();
}
