// Slime in the area fixture map: the player walking into it is hit at its check times, never
// below 10 health, with the screen shaking and the map's callback named after the area; out of
// it nothing happens; one set to switch off after an attack hits once; the record keeps the
// attack and the running count.
#include <gtest/gtest.h>

#include <memory>

#include "AreaRoom.h"
#include "hud/EffectHandler.h"
#include "hud/ScreenEffects.h"
#include "map/Area_SlimeDamage.h"

using namespace vyr;
using vyrtest::cGameHarness;

TEST(AreaSlimeDamage, WalkingIntoTheSlimeHurtsShakesAndCallsTheMapButNeverKills)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cKazMap* pMap = nullptr;
    float fHealthOutside = 0, fLowest = 100;
    bool bShook = false;
    // The player stands short of the slime until frame 60, walks along -z into it while W is held
    // to frame 110, and stays there for the rest of the run so that several checks come round.
    game.Run(360,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     pMap = vyrtest::EnterAreaFixture();
                     vyrtest::PlaceInLane(vyrtest::eAreaLane_Slime, -0.5f);
                 }
                 else if (alFrame == 60)
                 {
                     // Health is read before the walk starts, which shows that standing outside
                     // costs nothing. The log is read here too, so that the count at the end
                     // covers only what follows.
                     fHealthOutside = pPlayer->GetHealth();
                     game.LogText();
                     cGameHarness::PushKey(eKey_W, true);
                 }
                 else if (alFrame == 110)
                     cGameHarness::PushKey(eKey_W, false);
                 if (alFrame > 60)
                 {
                     // Sampled on every frame after 60, because one look at the end could miss a
                     // shake that is already over.
                     fLowest = std::min(fLowest, pPlayer->GetHealth());
                     if (!gpBase->mpEffectHandler->GetShakeScreen()->mlstShakes.empty())
                         bShook = true;
                 }
                 return true;
             });
    ASSERT_NE(pMap, nullptr);
    EXPECT_FLOAT_EQ(fHealthOutside, 100);
    EXPECT_LT(fLowest, 100);
    // The next test reads an attack damage of 15 to 25 from this area. Seven hits of 15 would take
    // 105 from 100 health, so the floor of 10 has to stop them.
    EXPECT_GE(fLowest, 10);
    EXPECT_TRUE(bShook);
    // Checks every 0.2 to 0.3 s over the seconds inside: several attacks, each with its
    // callback.
    const int lAttacks = vyrtest::CountOf(game.LogText(), "areas: slime SlimeArea");
    // The upper bound catches an area that attacks on every frame: 300 frames follow the key
    // press, while 25 checks at the shortest gap of 0.2 s fill 5 seconds.
    EXPECT_GE(lAttacks, 4);
    EXPECT_LE(lAttacks, 25);
    game.Shutdown();
}

TEST(AreaSlimeDamage, SwitchedOffAfterItsAttackItHitsOnceAndItsRecordKeepsTheAttack)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazMap* pMap = nullptr;
    cKazArea_SlimeDamage* pSlime = nullptr;
    std::unique_ptr<cKazArea_SlimeDamage_SaveData> pData;
    cKazArea_SlimeDamage* pBack = nullptr;
    game.Run(
        120,
        [&](int alFrame)
        {
            if (alFrame == 1)
            {
                pMap = vyrtest::EnterAreaFixture();
                pSlime = static_cast<cKazArea_SlimeDamage*>(vyrtest::AreaByName(pMap, "SlimeArea"));
                // Set before the player is put in the slime, so that the very first attack
                // switches the area off. At z -3 the player is already inside and needs no walk.
                pSlime->mbDisableAfterAttack = true;
                vyrtest::PlaceInLane(vyrtest::eAreaLane_Slime, -3);
            }
            else if (alFrame == 100)
            {
                pData.reset(static_cast<cKazArea_SlimeDamage_SaveData*>(pSlime->CreateSaveData()));
                // A known value in place of whatever the last check left; it has to be set before
                // the record is filled.
                pSlime->mfCheckCollisionCount = 0.25f;
                pSlime->SaveToSaveData(pData.get());
                // The old area is removed at once so that the restored one takes its place in the
                // map; pSlime is not used again.
                pMap->DestroyEntity(pSlime);
                pMap->UpdateToBeDesotroyedEntities(false);
                pBack = static_cast<cKazArea_SlimeDamage*>(pData->CreateEntity(pMap));
                pBack->LoadFromSaveData(pData.get());
            }
            return true;
        });
    ASSERT_NE(pBack, nullptr);
    // The player is still in the lane after the restore, so a single hit also shows that the
    // restored area came back switched off and did not attack.
    EXPECT_EQ(vyrtest::CountOf(game.LogText(), "areas: slime SlimeArea"), 1);
    EXPECT_FALSE(pBack->IsActive());
    EXPECT_EQ(pBack->msCallback, "OnSlimeAttack");
    EXPECT_EQ(pBack->mlSlimeType, 1);
    EXPECT_FLOAT_EQ(pBack->mfMinAttackDamage, 15);
    EXPECT_FLOAT_EQ(pBack->mfMaxAttackDamage, 25);
    EXPECT_FLOAT_EQ(pBack->mfScreenShakeAmount, 0.1f);
    EXPECT_EQ(pBack->msAttackSound, "fixture_area_tone");
    // The game ran on for some 20 frames after the restore; the count is still 0.25 because an
    // inactive area does not run it down.
    EXPECT_FLOAT_EQ(pBack->mfCheckCollisionCount, 0.25f);
    EXPECT_FLOAT_EQ(pBack->mfMaxCheckAttackTime, 0.3f);
    // The area belongs to the map, so the game is shut down only after the last read through
    // pBack.
    game.Shutdown();
}
