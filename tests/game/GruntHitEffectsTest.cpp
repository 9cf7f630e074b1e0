// The player's club landing on the Grunt in its room, swung with the Attack button: every blow
// that lands plays the Grunt's own hit sound for the blow's hit type and gives off its particles
// where the club met it ("HitSound" and "HitPS"), and a blow that misses gives neither. A melee
// weapon strikes as a blade, so the Grunt answers the club with its "Sword" effects; each other
// hit kind picks its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "GruntStartRoom.h"
#include "PlayerTestWorld.h"
#include "core/KazBase.h"
#include "enemies/Enemy_Grunt.h"
#include "map/Map.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "player/PlayerHands.h"
#include "scene/Camera.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "engine/Engine.h"
#include "enemies/EnemyTypes.h"
#include "map/MapHandler.h"
#include "map/MapHelper.h"
#include "physics/PhysicsWorld.h"
#include "sound/Sound.h"
#include "sound/SoundEntityData.h"
#include "sound/SoundHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

TEST(GruntHitEffects, EachBlowOfTheClubThatLandsPlaysTheGruntsHitSound)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootGruntMap(game, "grunt_a.map", "PlayerStart_Grunt", true))
        << cString::To8Char(gpBase->msErrorMessage);
    auto* g = vyrtest::MapEnemy<cKazEnemy_Grunt>("grunt");
    ASSERT_NE(g, nullptr);
    cWorld* pWorld = gpBase->mpMapHandler->GetCurrentMap()->GetWorld();

    struct cSwing
    {
        float mfHealthBefore = 0, mfHealthAfter = 0;
        bool mbHeard = false;
        // The hit's sound entity and particle system, and how far from the Grunt they were.
        bool mbSoundEntity = false, mbParticles = false;
        float mfEffectDistance = 0;
        // The knocks already playing when it was swung.
        std::set<const void*> msetEarlierKnocks;
        // The particles of the blow before, if they still burn (they have no unique id).
        const void* mpEarlierPS = nullptr;
        // Knocks and particle kinds of another hit kind than the blade's.
        std::set<std::string> msetWrongKind;
    };
    std::vector<cSwing> vSwings;
    bool bEffectBeforeSwing = false;
    // The hit sounds of the frame before: a blow's sound plays in real time, and on a fast
    // machine the last blow's may still play, under the same name, when the next is swung.
    std::set<const void*> setLastHitSounds;
    // Five swings, the last one looked at 70 frames after it as the others are.
    game.Run(5 * 90 + 90,
             [&](int alFrame)
             {
                 cKazPlayer* pPlayer = gpBase->mpPlayer;
                 pPlayer->SetHealth(100);
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     pPlayer->GetHands()->SetActiveHandObject("club");
                     pPlayer->ChangeState(eKazPlayerState_HandObject);
                 }
                 // A metre in front of it, looking down at its shoulders, before every swing.
                 if (alFrame == 30 || (alFrame > 30 && alFrame % 90 == 0))
                 {
                     pPlayer->PlaceAt(
                         g->GetCharacterBody()->GetFeetPosition() + cVector3f(0, 0, 1.1f), 0);
                     pPlayer->GetCamera()->SetPitch(-0.6f);
                 }
                 if (alFrame < 100)
                     bEffectBeforeSwing =
                         bEffectBeforeSwing || pWorld->GetSoundEntity("HitSound") != nullptr;
                 if (alFrame > 30 && alFrame % 90 == 10)
                 {
                     cGameHarness::PushMouseButton(3, true, 400, 300);
                     vSwings.emplace_back();
                     vSwings.back().mfHealthBefore = g->GetHealth();
                     for (cSoundEntry* pEntry :
                          *gpBase->mpEngine->GetSound()->GetSoundHandler()->GetEntryList())
                         vSwings.back().msetEarlierKnocks.insert(pEntry);
                     vSwings.back().mpEarlierPS = pWorld->GetParticleSystem("HitPS");
                 }
                 else if (alFrame > 30 && alFrame % 90 == 13)
                     cGameHarness::PushMouseButton(3, false, 400, 300);
                 if (vSwings.empty())
                     return true;
                 cSwing& swing = vSwings.back();
                 for (cSoundEntry* pEntry :
                      *gpBase->mpEngine->GetSound()->GetSoundHandler()->GetEntryList())
                 {
                     if (swing.msetEarlierKnocks.count(pEntry) != 0)
                         continue;
                     if (pEntry->GetName().find("sword_knock") != std::string::npos)
                         swing.mbHeard = true;
                     for (const char* sOther : {"club_knock", "dud_knock"})
                         if (pEntry->GetName().find(sOther) != std::string::npos)
                             swing.msetWrongKind.insert(pEntry->GetName());
                 }
                 const cVector3f vGrunt = g->GetCharacterBody()->GetPosition();
                 // Each effect is measured on the frame it appears, before the Grunt walks on.
                 std::set<const void*> setHitSounds;
                 for (cSoundEntity* pHit : pWorld->GetSoundEntityList())
                 {
                     if (pHit->GetName() != "HitSound")
                         continue;
                     setHitSounds.insert(pHit);
                     if (setLastHitSounds.count(pHit) != 0)
                         continue;
                     swing.mbSoundEntity = true;
                     swing.mfEffectDistance = std::max(
                         swing.mfEffectDistance, (pHit->GetWorldPosition() - vGrunt).Length());
                 }
                 setLastHitSounds = setHitSounds;
                 cParticleSystem* pPS = pWorld->GetParticleSystem("HitPS");
                 if (pPS != nullptr && pPS != swing.mpEarlierPS && !swing.mbParticles)
                 {
                     swing.mbParticles = true;
                     if (pPS->GetDataName().find("sword") == std::string::npos)
                         swing.msetWrongKind.insert(pPS->GetDataName());
                     swing.mfEffectDistance = std::max(swing.mfEffectDistance,
                                                       (pPS->GetWorldPosition() - vGrunt).Length());
                 }
                 if (alFrame % 90 == 80)
                     swing.mfHealthAfter = g->GetHealth();
                 return true;
             });

    EXPECT_FALSE(bEffectBeforeSwing);
    // A knock is only heard for a blow that landed; one that landed may end before the frame
    // is looked at on a slow machine, so most, not all, of them are asked for.
    int lLanded = 0, lHeard = 0, lSoundEntities = 0;
    for (size_t i = 0; i < vSwings.size(); ++i)
    {
        const cSwing& s = vSwings[i];
        const bool bLanded = s.mfHealthAfter < s.mfHealthBefore;
        lLanded += bLanded ? 1 : 0;
        lHeard += bLanded && s.mbHeard ? 1 : 0;
        EXPECT_FALSE(s.mbHeard && !bLanded) << "swing " << i;
        EXPECT_FALSE(s.mbSoundEntity && !bLanded) << "swing " << i;
        lSoundEntities += bLanded && s.mbSoundEntity ? 1 : 0;
        EXPECT_EQ(s.mbParticles, bLanded) << "swing " << i;
        // At the point the club met the Grunt's body, not somewhere else in the room.
        EXPECT_LT(s.mfEffectDistance, 1.5f) << "swing " << i;
        for (const std::string& sWrong : s.msetWrongKind)
            ADD_FAILURE() << "swing " << i << " gave " << sWrong;
    }
    EXPECT_GE(lLanded, 2);
    EXPECT_GE(lHeard, 2) << lLanded << " landed";
    // The sound entity goes with its sound, in real time; the particles last on the game's clock.
    EXPECT_GE(lSoundEntities, 2) << lLanded << " landed";
    game.Shutdown();
}

// The map helper's blow of each weapon hit kind on the Grunt: the sound entity and the particle
// system it leaves are the Grunt's entries for that kind, both club kinds sharing "Club".
TEST(GruntHitEffects, EachHitKindLeavesTheGruntsEffectsOfThatKind)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootGruntMap(game, "grunt_a.map", "PlayerStart_Grunt", true))
        << cString::To8Char(gpBase->msErrorMessage);
    auto* g = vyrtest::MapEnemy<cKazEnemy_Grunt>("grunt");
    ASSERT_NE(g, nullptr);
    game.Run(5, [](int) { return true; });
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    cWorld* pWorld = pMap->GetWorld();
    iCollideShape* pShape =
        pMap->GetPhysicsWorld()->CreateBoxShape(cVector3f(0.6f, 0.6f, 0.6f), nullptr);

    struct cCase
    {
        eKazWeaponHitType mType;
        const char* msKind;
    };
    const cCase vCases[] = {
        {eKazWeaponHitType_Sword, "sword"},
        {eKazWeaponHitType_Club, "club"},
        {eKazWeaponHitType_HeavyClub, "club"},
        {eKazWeaponHitType_Dud, "dud"},
    };
    for (const cCase& c : vCases)
    {
        const cVector3f vGrunt = g->GetCharacterBody()->GetPosition();
        cMatrixf mtx = cMatrixf::Identity;
        mtx.SetTranslation(vGrunt);
        ASSERT_TRUE(gpBase->mpMapHelper->ShapeDamage(pShape, mtx, vGrunt + cVector3f(0, 0, 1.1f), 1,
                                                     1, 0, 0, 1, 5, eKazDamageType_BloodSplat,
                                                     c.mType, true, false, false, false))
            << "hit type " << c.mType;
        cSoundEntity* pSound = pWorld->GetSoundEntity("HitSound");
        cParticleSystem* pPS = pWorld->GetParticleSystem("HitPS");
        ASSERT_NE(pSound, nullptr) << "hit type " << c.mType;
        ASSERT_NE(pPS, nullptr) << "hit type " << c.mType;
        // The file's own name, whatever folder it was found in.
        auto Kind = [](const tString& asName)
        { return cString::ToLowerCase(cString::GetFileName(asName)); };
        EXPECT_EQ(Kind(pSound->GetData()->GetName()).find(c.msKind), 0u)
            << "hit type " << c.mType << ": " << pSound->GetData()->GetName();
        EXPECT_EQ(Kind(pPS->GetDataName()).find(c.msKind), 0u)
            << "hit type " << c.mType << ": " << pPS->GetDataName();
        EXPECT_LT((pPS->GetWorldPosition() - vGrunt).Length(), 1.0f) << "hit type " << c.mType;
        pWorld->DestroySoundEntity(pSound);
        pWorld->DestroyParticleSystem(pPS);
    }
    pMap->GetPhysicsWorld()->DestroyShape(pShape);
    game.Shutdown();
}
