/*
 * Floats loose bodies in a box of liquid and marks the player and enemies as being in it. On each
 * full step OnUpdate gathers the bodies in and just around the box, tests each against the box's
 * shape and passes the result to one routine for plain bodies and another for characters. Both act
 * mainly on the change between dry and wet, and that memory is kept on the body, player or enemy,
 * not in the area. The surface height is measured anew on each update, while the flat surface
 * plane is stored by SetupAfterLoad and must exist before bodies enter. Settings come from the
 * loader or from save data.
 */
#include "map/Area_Liquid.h"

#include <cmath>
#include <limits>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "enemies/Enemy.h"
#include "map/Area_Vars.h"
#include "map/Map.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/CollideData.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsWorld.h"
#include "physics/SurfaceData.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "scene/Camera.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // Added to every side of the area's box for the body query only; whether a body is in the
    // liquid is still decided against the box itself.
    const float kLeaveMargin = 0.5f;

    // The mass centre is given in the body's own space and may lie away from its origin, so it is
    // taken through the body's matrix.
    cVector3f WorldMassCentre(iPhysicsBody* apBody)
    {
        return cMath::MatrixMul(apBody->GetLocalMatrix(), apBody->GetMassCentre());
    }

    cKazPlayer* Player()
    {
        return gpBase->mpPlayer;
    }

    // The enemy of the character body (none: nothing happens) enters the water, remembering
    // the surface height and its surface data, or leaves it.
    void SetEnemyInWater(iCharacterBody* apCharBody, bool abInWater, float afSurfaceY,
                         cSurfaceData* apSurfaceData)
    {
        // The enemy loader makes the enemy its character body's user data.
        iKazEnemy* pEnemy =
            apCharBody ? static_cast<iKazEnemy*>(apCharBody->GetUserData()) : nullptr;
        if (pEnemy == nullptr)
            return;
        if (!abInWater)
        {
            pEnemy->mbInLiquid = false;
            return;
        }
        // The height and surface data are stored only on the change from dry to wet; later calls
        // while the enemy stays in leave them alone.
        if (pEnemy->mbInLiquid)
            return;
        pEnemy->mbInLiquid = true;
        pEnemy->mfLiquidSurfaceHeight = afSurfaceY;
        pEnemy->mpLiquidSurfaceData = apSurfaceData;
    }
} // namespace

iKazArea* cKazArea_Liquid_SaveData::CreateArea(cKazMap* apMap)
{
    return new cKazArea_Liquid(msName, mlID, apMap);
}

// A setting that is to survive a save has to be listed here and copied in both SaveToSaveData and
// LoadFromSaveData.
VYR_SERIALIZE_BEGIN(cKazArea_Liquid_SaveData, iKazArea_SaveData)
VYR_SERIALIZE_VAR(mfDensity, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLinearViscosity, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfAngularViscosity, eSerializeType_Float32)
VYR_SERIALIZE_VAR(msPhysicsMaterial, eSerializeType_String)
VYR_SERIALIZE_VAR(mbHasWaves, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfWaveAmp, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfWaveFreq, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfPlayerSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMaxWaveDistanceSqr, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazArea_Liquid_SaveData)

//------------------------------------------------------------------

cKazArea_Liquid::cKazArea_Liquid(const tString& asName, int alID, cKazMap* apMap)
    : iKazArea(asName, alID, apMap, eKazAreaType_Liquid), mfDensity(0), mfLinearViscosity(0),
      mfAngularViscosity(0), mpPhysicsMaterial(nullptr), mbHasWaves(false), mfWaveAmp(0),
      mfWaveFreq(0), mfPlayerSpeedMul(0.8f), mfMaxWaveDistanceSqr(625), mfWaveTime(0),
      mSurfacePlane(0, 0, 0, 0)
{
    mbFullGameSave = true;
}

cKazArea_Liquid::~cKazArea_Liquid() {}

// Half the shape's own height above the body's position: a box at y 2 that is 3 high gives 3.5.
// The 0 for a missing body or shape is also a possible height, so callers cannot tell the two
// apart.
float cKazArea_Liquid::GetSurfaceHeight()
{
    if (mpBody == nullptr || mpBody->GetShape() == nullptr)
        return 0;
    return mpBody->GetWorldPosition().y + mpBody->GetShape()->GetSize().y * 0.5f;
}

void cKazArea_Liquid::SetupAfterLoad(cWorld*)
{
    // The plane holds the points where y plus the last value is 0, hence the minus sign: a surface
    // at 3.5 is stored as (0, 1, 0, -3.5).
    mSurfacePlane = cPlanef(0, 1, 0, -GetSurfaceHeight());
}

// On failure the material stays null, and the area works on without splashes or a step sound of
// its own.
void cKazArea_Liquid::SetPhysicsMaterial(const tString& asName, iPhysicsWorld* apPhysics)
{
    iPhysicsWorld* pPhysics = apPhysics ? apPhysics : (mpMap ? mpMap->GetPhysicsWorld() : nullptr);
    mpPhysicsMaterial = pPhysics ? pPhysics->GetMaterialFromName(asName) : nullptr;
    if (mpPhysicsMaterial == nullptr)
        Error("Could not load physics material '%s' for liquid area '%s'!\n", asName.c_str(),
              msName.c_str());
}

void cKazArea_Liquid::OnUpdate(float afTimeStep)
{
    const float fStep = gpBase->mpEngine->GetStepSize();
    iPhysicsWorld* pPhysics = mpMap ? mpMap->GetPhysicsWorld() : nullptr;
    // A call shorter than 0.8 of the engine's step is dropped whole and its time is not added to
    // the wave clock. With a step of 0.02, a call of 0.01 does nothing and one of 0.016 or more
    // runs.
    if (afTimeStep < 0.8f * fStep || pPhysics == nullptr || mpBody == nullptr)
        return;

    const float fSurfaceY = GetSurfaceHeight();
    mfWaveTime += afTimeStep;

    // A little beyond the box, so a body that has just left it is still asked and found out:
    // boxes that touch the area's own box are the ones inside it.
    cBoundingVolume* pAreaBV = mpBody->GetBoundingVolume();
    const cVector3f vMargin(kLeaveMargin, kLeaveMargin, kLeaveMargin);
    cBoundingVolume queryBV;
    queryBV.SetLocalMinMax(pAreaBV->GetMin() - vMargin, pAreaBV->GetMax() + vMargin);
    std::vector<iPhysicsBody*> vBodies;
    pPhysics->GetBodiesInBV(&queryBV, &vBodies);
    for (iPhysicsBody* pBody : vBodies)
    {
        if (pBody == mpBody || !pBody->GetCollide() || !pBody->IsActive())
            continue;
        // Bodies without mass are passed over, but a character's body goes on whatever its mass.
        if (pBody->GetMass() == 0 && !pBody->IsCharacter())
            continue;

        // Stays false for a body that is only in the margin, which is what sends it down the
        // leaving path below. The box test spares such bodies the costlier shape test, and one
        // contact is enough for a yes or no.
        bool bInLiquid = false;
        if (cMath::CheckBVIntersection(*pBody->GetBoundingVolume(), *mpBody->GetBoundingVolume()))
        {
            cCollideData collideData;
            collideData.SetMaxSize(1);
            bInLiquid = pPhysics->CheckShapeCollision(pBody->GetShape(), pBody->GetLocalMatrix(),
                                                      mpBody->GetShape(), mpBody->GetLocalMatrix(),
                                                      collideData, 1, false);
        }

        // Characters get no buoyancy from here; they are only told that they are in the liquid.
        if (pBody->IsCharacter())
        {
            if (pBody->GetCharacterBody())
                DoBuoyancyOnCharBody(pBody->GetCharacterBody(), fSurfaceY, bInLiquid);
        }
        else
        {
            DoBuoyancyOnBody(pBody, fSurfaceY, bInLiquid);
        }
    }
}

// The body's own buoyancy flag tells whether it was already floating, so the settings and the
// splash are applied once per entry. A body the player's state refuses is switched off like one
// that has left; when it is allowed again while still in the liquid, it is set up and splashes
// anew.
void cKazArea_Liquid::DoBuoyancyOnBody(iPhysicsBody* apBody, float afSurfaceY, bool abInLiquid)
{
    // The player's current state lets the body float.
    if (!abInLiquid || (Player() && !Player()->GetCurrentStateData()->AllowBuoyancy(apBody)))
    {
        apBody->SetBuoyancyActive(false);
        return;
    }
    if (!apBody->GetBuoyancyActive())
    {
        apBody->SetBuoyancySurface(mSurfacePlane);
        apBody->SetBuoyancyDensity(mfDensity);
        apBody->SetBuoyancyLinearViscosity(mfLinearViscosity);
        apBody->SetBuoyancyAngularViscosity(mfAngularViscosity);
        // The splash comes before buoyancy is switched on, so its strength is taken from the speed
        // the body arrives with.
        SplashEffect(apBody, afSurfaceY);
        apBody->SetBuoyancyActive(true);
    }

    if (!mbHasWaves)
        return;
    iCharacterBody* pPlayerBody = Player() ? Player()->GetCharacterBody() : nullptr;
    if (pPlayerBody == nullptr || pPlayerBody->GetCamera() == nullptr)
        return;
    const cVector3f vCam = pPlayerBody->GetCamera()->GetPosition();
    // Compares squares to avoid a root: the default 625 stands for a distance of 25 from the
    // camera. A body farther off keeps the last surface it was given.
    if ((apBody->GetWorldPosition() - vCam).SqrLength() >= mfMaxWaveDistanceSqr)
        return;

    // Two sine waves, one along x and one along z, share the area's clock, so bodies at the same
    // spot ride the same wave. Each adds at most 0.3 of the amplitude: with a surface at 3.5 and
    // an amplitude of 0.5, the height runs from 3.2 to 3.8.
    const cVector3f vCentre = WorldMassCentre(apBody);
    const float fPhase = mfWaveTime * mfWaveFreq;
    const float fWaveY = afSurfaceY + 0.3f * mfWaveAmp * std::sin(15 * vCentre.x + fPhase) +
                         0.3f * mfWaveAmp * std::sin(fPhase + 15 * vCentre.z);
    apBody->SetBuoyancySurface(cPlanef(0, 1, 0, -fWaveY));
    // The surface moves under the body on each step, so a body that has come to rest must be kept
    // enabled to follow it.
    apBody->Enable();
}

// A character body that is not the player's is handled as an enemy's. For the player, mbIsInWater
// guards the entry work: speed factor, step sound and splash are set off once, and leaving clears
// only the flag.
void cKazArea_Liquid::DoBuoyancyOnCharBody(iCharacterBody* apCharBody, float afSurfaceY,
                                           bool abInLiquid)
{
    cKazPlayer* pPlayer = Player();
    if (apCharBody == nullptr || pPlayer == nullptr || pPlayer->GetCharacterBody() != apCharBody)
    {
        // Enemies make no splash of their own here; their steps in it do.
        SetEnemyInWater(apCharBody, abInLiquid, afSurfaceY,
                        mpPhysicsMaterial ? mpPhysicsMaterial->GetSurfaceData() : nullptr);
        return;
    }
    if (!abInLiquid)
    {
        pPlayer->mbIsInWater = false;
        return;
    }
    if (pPlayer->mbIsInWater)
        return;
    pPlayer->mbIsInWater = true;
    pPlayer->mfWaterSpeedMul = mfPlayerSpeedMul;
    // Without surface data the step sound keeps its earlier value, though the player still counts
    // as in the water.
    if (mpPhysicsMaterial && mpPhysicsMaterial->GetSurfaceData())
        pPlayer->msWaterStepSound = mpPhysicsMaterial->GetSurfaceData()->msStepType;
    if (apCharBody->GetCurrentBody())
        SplashEffect(apCharBody->GetCurrentBody(), afSurfaceY);
}

void cKazArea_Liquid::SplashEffect(iPhysicsBody* apBody, float afSurfaceY)
{
    if (mpPhysicsMaterial == nullptr || mpPhysicsMaterial->GetSurfaceData() == nullptr)
        return;
    cWorld* pWorld = mpMap ? mpMap->GetWorld() : nullptr;
    if (pWorld == nullptr)
        return;

    // A character's speed is read from its force velocity, a plain body's from its linear
    // velocity; the speed then picks the impact data, and a speed with none makes no splash.
    const float fSpeed = apBody->IsCharacter() && apBody->GetCharacterBody()
                             ? apBody->GetCharacterBody()->GetForceVelocity().Length()
                             : apBody->GetLinearVelocity().Length();
    cSurfaceImpactData* pImpact =
        mpPhysicsMaterial->GetSurfaceData()->GetImpactDataFromSpeed(fSpeed);
    if (pImpact == nullptr)
        return;

    // The effect sits above or below the mass centre but at the surface, raised by 0.01: a surface
    // at 3.5 puts it at 3.51.
    cVector3f vPos = WorldMassCentre(apBody);
    vPos.y = afSurfaceY + 0.01f;
    if (!pImpact->GetPSName().empty())
    {
        cParticleSystem* pPS =
            pWorld->CreateParticleSystem("Splash", pImpact->GetPSName(), cVector3f(1, 1, 1), true);
        if (pPS)
            pPS->SetPosition(vPos);
    }
    if (!pImpact->GetSoundName().empty())
    {
        cSoundEntity* pSound = pWorld->CreateSoundEntity("Splash", pImpact->GetSoundName(), true);
        if (pSound)
            pSound->SetPosition(vPos);
    }
}

iKazEntity_SaveData* cKazArea_Liquid::CreateSaveData()
{
    return new cKazArea_Liquid_SaveData();
}

void cKazArea_Liquid::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SaveToSaveData(apSaveData);
    cKazArea_Liquid_SaveData* pData = static_cast<cKazArea_Liquid_SaveData*>(apSaveData);
    pData->mfDensity = mfDensity;
    pData->mfLinearViscosity = mfLinearViscosity;
    pData->mfAngularViscosity = mfAngularViscosity;
    // The material is saved by name, because a pointer means nothing in a later run; none is saved
    // as an empty name.
    pData->msPhysicsMaterial = mpPhysicsMaterial ? mpPhysicsMaterial->GetName() : "";
    pData->mbHasWaves = mbHasWaves;
    pData->mfWaveAmp = mfWaveAmp;
    pData->mfWaveFreq = mfWaveFreq;
    pData->mfPlayerSpeedMul = mfPlayerSpeedMul;
    pData->mfMaxWaveDistanceSqr = mfMaxWaveDistanceSqr;
}

void cKazArea_Liquid::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::LoadFromSaveData(apSaveData);
    cKazArea_Liquid_SaveData* pData = static_cast<cKazArea_Liquid_SaveData*>(apSaveData);
    // An empty name means the area had no material, so the lookup and its error message are
    // skipped.
    if (!pData->msPhysicsMaterial.empty())
        SetPhysicsMaterial(pData->msPhysicsMaterial, nullptr);
    mfDensity = pData->mfDensity;
    mfLinearViscosity = pData->mfLinearViscosity;
    mfAngularViscosity = pData->mfAngularViscosity;
    mbHasWaves = pData->mbHasWaves;
    mfWaveAmp = pData->mfWaveAmp;
    mfWaveFreq = pData->mfWaveFreq;
    mfPlayerSpeedMul = pData->mfPlayerSpeedMul;
    mfMaxWaveDistanceSqr = pData->mfMaxWaveDistanceSqr;
    // The wave clock is not saved, so the waves start again from phase 0.
    mfWaveTime = 0;
}

void cKazArea_Liquid::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------

cKazAreaLoader_Liquid::cKazAreaLoader_Liquid(const tString& asName) : iKazAreaLoader(asName) {}

iKazArea* cKazAreaLoader_Liquid::CreateArea(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazArea_Liquid(asName, alID, apMap);
}

void cKazAreaLoader_Liquid::LoadVariables(iKazArea* apArea, cWorld* apWorld)
{
    cKazArea_Liquid* pArea = static_cast<cKazArea_Liquid*>(apArea);
    const tString& sName = pArea->GetName();
    // For floats, min() is the smallest positive normal value, so the most negative one has to be
    // written as -max().
    const float fLowest = -std::numeric_limits<float>::max();
    pArea->mfDensity = KazAreaVarFloat(this, sName, "Density", 0, fLowest);
    pArea->mfLinearViscosity = KazAreaVarFloat(this, sName, "LinearViscosity", 0, fLowest);
    pArea->mfAngularViscosity = KazAreaVarFloat(this, sName, "AngularViscosity", 0, fLowest);
    // The map has no physics world of its own until its world is loaded.
    pArea->SetPhysicsMaterial(GetVarString("PhysicsMaterial", ""),
                              apWorld ? apWorld->GetPhysicsWorld() : nullptr);
    pArea->mbHasWaves = GetVarBool("HasWaves", false);
    pArea->mfWaveAmp = KazAreaVarFloat(this, sName, "WaveAmp", 0, fLowest);
    pArea->mfWaveFreq = KazAreaVarFloat(this, sName, "WaveFreq", 0, fLowest);
    pArea->mfPlayerSpeedMul = KazAreaVarFloat(this, sName, "PlayerSpeedMul", 0.8f, 0);
    // The level gives a plain distance and the area keeps its square, so the default 25 becomes
    // 625, the constructor's value.
    const float fMaxWave = KazAreaVarFloat(this, sName, "MaxWaveDistance", 25, fLowest);
    pArea->mfMaxWaveDistanceSqr = fMaxWave * fMaxWave;
}
