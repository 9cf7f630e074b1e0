// The liquid area of the fixture map: a crate dropped into it splashes once and floats, the
// player walking in is in water and slowed, a Grunt standing in it is in water with the
// surface height and the liquid's surface data, and its record brings back the liquid's
// settings.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "AreaRoom.h"
#include "GruntInMap.h"
#include "map/Area_Liquid.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsMaterial.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    float Walk(const cVector3f& avA, const cVector3f& avB)
    {
        return std::sqrt((avA.x - avB.x) * (avA.x - avB.x) + (avA.z - avB.z) * (avA.z - avB.z));
    }
} // namespace

TEST(AreaLiquid, ADroppedCrateSplashesOnceAndFloatsAndThePlayerWadesSlower)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cKazMap* pMap = nullptr;
    iPhysicsBody* pCrate = nullptr;
    std::set<cParticleSystem*> setSplashes;
    bool bFloating = false, bInWaterBefore = true, bInWater = false, bOutAgain = true;
    float fCrateY = 0, fDry = 0, fWet = 0;
    cVector3f vStart(0, 0, 0);
    game.Run(
        460,
        [&](int alFrame)
        {
            if (alFrame == 1)
            {
                pMap = vyrtest::EnterAreaFixture();
                pCrate = pMap->GetEntityByName("liquid_crate", eKazEntityType_Prop, -1)->GetBody(0);
                vyrtest::PlaceInLane(vyrtest::eAreaLane_Liquid, 6);
            }
            // The crate's own splashes, before the player wades in and makes his.
            if (cParticleSystem* pPS =
                    pMap && alFrame < 200 ? pMap->GetWorld()->GetParticleSystem("Splash") : nullptr)
                setSplashes.insert(pPS);
            if (alFrame == 200)
            {
                bFloating = pCrate->GetBuoyancyActive();
                fCrateY = pCrate->GetWorldPosition().y;
                bInWaterBefore = pPlayer->mbIsInWater;
                vStart = pPlayer->GetCharacterBody()->GetFeetPosition();
                cGameHarness::PushKey(eKey_W, true);
            }
            else if (alFrame == 260)
            {
                fDry = Walk(vStart, pPlayer->GetCharacterBody()->GetFeetPosition());
                cGameHarness::PushKey(eKey_W, false);
                vyrtest::PlaceInLane(vyrtest::eAreaLane_Liquid - 1, -3);
            }
            else if (alFrame == 300)
            {
                bInWater = pPlayer->mbIsInWater;
                vStart = pPlayer->GetCharacterBody()->GetFeetPosition();
                cGameHarness::PushKey(eKey_W, true);
            }
            else if (alFrame == 360)
            {
                fWet = Walk(vStart, pPlayer->GetCharacterBody()->GetFeetPosition());
                cGameHarness::PushKey(eKey_W, false);
                // A step out of the pool's front.
                vyrtest::PlaceInLane(vyrtest::eAreaLane_Liquid - 1, -1.55f);
            }
            else if (alFrame == 400)
                bOutAgain = pPlayer->mbIsInWater;
            return true;
        });
    ASSERT_NE(pMap, nullptr);
    EXPECT_TRUE(bFloating);
    // Resting on the pool's floor it would stand at 0.25; it bobs at the 1 m surface.
    EXPECT_GT(fCrateY, 0.6f);
    EXPECT_LT(fCrateY, 2.0f);
    // It splashes as it falls in; bobbing back out of the surface it may splash once more.
    EXPECT_GE(setSplashes.size(), 1u);
    EXPECT_LE(setSplashes.size(), 2u);
    EXPECT_FALSE(bInWaterBefore);
    EXPECT_TRUE(bInWater);
    EXPECT_FALSE(bOutAgain);
    EXPECT_GT(fDry, 1.0f);
    // "PlayerSpeedMul" 0.5.
    EXPECT_NEAR(fWet / fDry, 0.5f, 0.15f);
    game.Shutdown();
}

TEST(AreaLiquid, TheRecordBringsBackTheSettingsAndTheSurface)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazMap* pMap = nullptr;
    std::unique_ptr<cKazArea_Liquid_SaveData> pData;
    cKazArea_Liquid* pBack = nullptr;
    float fWaveTime = -1;
    game.Run(3,
             [&](int alFrame)
             {
                 if (alFrame != 1)
                     return true;
                 pMap = vyrtest::EnterAreaFixture();
                 cKazArea_Liquid* pLiquid =
                     static_cast<cKazArea_Liquid*>(vyrtest::AreaByName(pMap, "LiquidArea"));
                 pData.reset(static_cast<cKazArea_Liquid_SaveData*>(pLiquid->CreateSaveData()));
                 pLiquid->SaveToSaveData(pData.get());
                 pMap->DestroyEntity(pLiquid);
                 pMap->UpdateToBeDesotroyedEntities(false);
                 pBack = static_cast<cKazArea_Liquid*>(pData->CreateEntity(pMap));
                 pBack->LoadFromSaveData(pData.get());
                 fWaveTime = pBack->mfWaveTime;
                 return true;
             });
    ASSERT_NE(pBack, nullptr);
    EXPECT_TRUE(pBack->GetFullGameSave());
    EXPECT_EQ(pData->msPhysicsMaterial, "Crate");
    ASSERT_NE(pBack->mpPhysicsMaterial, nullptr);
    EXPECT_EQ(pBack->mpPhysicsMaterial->GetName(), "Crate");
    EXPECT_FLOAT_EQ(pBack->mfDensity, 40);
    EXPECT_FLOAT_EQ(pBack->mfPlayerSpeedMul, 0.5f);
    // Kept squared, as held.
    EXPECT_FLOAT_EQ(pBack->mfMaxWaveDistanceSqr, 625);
    // The top of the 1 m box standing on the floor.
    EXPECT_NEAR(pBack->mSurfacePlane.d, -1.0f, 1e-4f);
    EXPECT_EQ(fWaveTime, 0.0f);
    game.Shutdown();
}

// A Grunt in the pool learns it is in water, at the 1 m surface with the "Crate" material's
// surface data, once on entry; taken out of the pool it is dry again. The player beside it
// stays dry: the enemy's water is its own.
TEST(AreaLiquid, AGruntInThePoolIsInWaterWithTheSurfaceAndOutOfItIsDry)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazMap* pMap = nullptr;
    iKazEnemy* pGrunt = nullptr;
    bool bDryBefore = false, bWet = false, bDryAfter = false, bPlayerWet = true;
    float fSurface = 0;
    cSurfaceData* pSurface = nullptr;
    cSurfaceData* pLiquidSurface = nullptr;
    game.Run(120,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     pMap = vyrtest::EnterAreaFixture();
                     vyrtest::PlaceInLane(vyrtest::eAreaLane_Liquid - 3, 0);
                     pGrunt = vyrtest::AddStillGrunt(pMap, "grunt", cVector3f(26, 0, 0));
                     pLiquidSurface =
                         static_cast<cKazArea_Liquid*>(vyrtest::AreaByName(pMap, "LiquidArea"))
                             ->mpPhysicsMaterial->GetSurfaceData();
                 }
                 if (pGrunt == nullptr)
                     return alFrame < 3;
                 if (alFrame == 20)
                 {
                     bDryBefore = !pGrunt->mbInLiquid;
                     vyrtest::MoveGrunt(pGrunt, cVector3f(29, 0, -3));
                 }
                 else if (alFrame == 60)
                 {
                     bWet = pGrunt->mbInLiquid;
                     fSurface = pGrunt->mfLiquidSurfaceHeight;
                     pSurface = pGrunt->mpLiquidSurfaceData;
                     bPlayerWet = gpBase->mpPlayer->mbIsInWater;
                     // Out over the pool's front edge, still in the box query's reach.
                     vyrtest::MoveGrunt(pGrunt, cVector3f(29, 0, -1.55f));
                 }
                 else if (alFrame == 100)
                     bDryAfter = !pGrunt->mbInLiquid;
                 return true;
             });
    ASSERT_NE(pGrunt, nullptr) << game.LogText();
    ASSERT_NE(pLiquidSurface, nullptr);
    EXPECT_TRUE(bDryBefore);
    EXPECT_TRUE(bWet);
    EXPECT_NEAR(fSurface, 1.0f, 1e-3f);
    EXPECT_EQ(pSurface, pLiquidSurface);
    EXPECT_FALSE(bPlayerWet);
    EXPECT_TRUE(bDryAfter);
    game.Shutdown();
}
