/*
 * Keeps a timed attack running against a player who stays inside the area. The loader builds the
 * area, reads its timing from map variables, and then uses the slime type to look up the attack
 * values in the game configuration. From then on OnUpdate counts down and, when the time is up,
 * draws a new interval and calls Attack if the player is inside. The save record carries the
 * looked-up values and the running countdown too, so a restored area does not go back to the
 * configuration.
 */
#include "map/Area_SlimeDamage.h"

#include <cmath>

#include "core/KazBase.h"
#include "core/WorldEffects.h"
#include "map/Area_Vars.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"

using namespace vyr;

namespace
{
    // A configured attack value; the file may hold anything.
    float SlimeFloat(const tString& asKey)
    {
        // A missing key reads as 0, the same value a refused number gets.
        const float fValue = gpBase->mpSettings->mpGameConfig->GetFloat("Slime", asKey, 0);
        // NaN or an infinity would otherwise reach the damage draw and the screen shake.
        return std::isfinite(fValue) ? fValue : 0;
    }
} // namespace

// Only name and ID are passed on here; the other values stay at the constructor's zeros until
// LoadFromSaveData copies them in.
iKazArea* cKazArea_SlimeDamage_SaveData::CreateArea(cKazMap* apMap)
{
    return new cKazArea_SlimeDamage(msName, mlID, apMap);
}

// A field that should survive a save has to appear in this list and in both SaveToSaveData and
// LoadFromSaveData.
VYR_SERIALIZE_BEGIN(cKazArea_SlimeDamage_SaveData, iKazArea_SaveData)
VYR_SERIALIZE_VAR(mlSlimeType, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfMinCheckAttackTime, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMaxCheckAttackTime, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbDisableAfterAttack, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msCallback, eSerializeType_String)
VYR_SERIALIZE_VAR(mfCheckCollisionCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(msAttackSound, eSerializeType_String)
VYR_SERIALIZE_VAR(msAttackPS, eSerializeType_String)
VYR_SERIALIZE_VAR(mfMinAttackDamage, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMaxAttackDamage, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfScreenShakeAmount, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazArea_SlimeDamage_SaveData)

//------------------------------------------------------------------

cKazArea_SlimeDamage::cKazArea_SlimeDamage(const tString& asName, int alID, cKazMap* apMap)
    : iKazArea(asName, alID, apMap, eKazAreaType_SlimeDamage), mlSlimeType(0),
      mfMinCheckAttackTime(0), mfMaxCheckAttackTime(0), mbDisableAfterAttack(false),
      mfMinAttackDamage(0), mfMaxAttackDamage(0), mfScreenShakeAmount(0), mfCheckCollisionCount(0)
{
}

cKazArea_SlimeDamage::~cKazArea_SlimeDamage() {}

void cKazArea_SlimeDamage::OnUpdate(float afTimeStep)
{
    // The countdown is in the unit of the time step: with 0.01 left and a step of 0.016 it drops
    // to -0.006, and this update makes the check.
    mfCheckCollisionCount -= afTimeStep;
    if (mfCheckCollisionCount > 0)
        return;
    // The new interval is drawn whether or not the player is inside, so someone who walks in waits
    // out the rest of the current one. With both limits 0, every update checks.
    mfCheckCollisionCount = cMath::RandRectf(mfMinCheckAttackTime, mfMaxCheckAttackTime);
    if (CollidesWithPlayer())
        Attack();
}

void cKazArea_SlimeDamage::Attack()
{
    // The blood-splat kind, head spin on, never lethal.
    gpBase->mpPlayer->GiveDamage(cMath::RandRectf(mfMinAttackDamage, mfMaxAttackDamage), 1,
                                 eKazDamageType_BloodSplat, true, false);
    PlaySound("SlimeAttack", msAttackSound, true, false);

    // Without a map there is no world and the particles are left out; damage and sound have been
    // dealt with by then.
    cWorld* pWorld = mpMap ? mpMap->GetWorld() : nullptr;
    if (!msAttackPS.empty() && pWorld && mpBody)
    {
        cParticleSystem* pPS =
            pWorld->CreateParticleSystem("SlimeAttack", msAttackPS, cVector3f(1, 1, 1), true);
        if (pPS)
            pPS->SetPosition(mpBody->GetLocalPosition());
    }

    gpBase->mWorldHooks.mpEffects->ShakeScreen(mfScreenShakeAmount, 0.5f, 0.1f, 0.3f);
    // The callback gets the area's name as its single argument.
    if (!msCallback.empty())
        RunScript(msCallback + "(" + KazScriptStringArg(msName) + ")");
    if (mbDisableAfterAttack)
        SetActive(false);
}

iKazEntity_SaveData* cKazArea_SlimeDamage::CreateSaveData()
{
    return new cKazArea_SlimeDamage_SaveData();
}

// The cast relies on apSaveData being the record type that CreateSaveData returns.
void cKazArea_SlimeDamage::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SaveToSaveData(apSaveData);
    cKazArea_SlimeDamage_SaveData* pData = static_cast<cKazArea_SlimeDamage_SaveData*>(apSaveData);
    pData->mlSlimeType = mlSlimeType;
    pData->mfMinCheckAttackTime = mfMinCheckAttackTime;
    pData->mfMaxCheckAttackTime = mfMaxCheckAttackTime;
    pData->mbDisableAfterAttack = mbDisableAfterAttack;
    pData->msCallback = msCallback;
    // The time still left is stored, so loading a game does not restart the wait.
    pData->mfCheckCollisionCount = mfCheckCollisionCount;
    pData->msAttackSound = msAttackSound;
    pData->msAttackPS = msAttackPS;
    pData->mfMinAttackDamage = mfMinAttackDamage;
    pData->mfMaxAttackDamage = mfMaxAttackDamage;
    pData->mfScreenShakeAmount = mfScreenShakeAmount;
}

void cKazArea_SlimeDamage::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::LoadFromSaveData(apSaveData);
    cKazArea_SlimeDamage_SaveData* pData = static_cast<cKazArea_SlimeDamage_SaveData*>(apSaveData);
    mlSlimeType = pData->mlSlimeType;
    mfMinCheckAttackTime = pData->mfMinCheckAttackTime;
    mfMaxCheckAttackTime = pData->mfMaxCheckAttackTime;
    mbDisableAfterAttack = pData->mbDisableAfterAttack;
    // A saved game is outside input too: the name becomes a call text.
    msCallback = KazMapIsCallbackName(pData->msCallback) ? pData->msCallback : "";
    mfCheckCollisionCount = pData->mfCheckCollisionCount;
    msAttackSound = pData->msAttackSound;
    msAttackPS = pData->msAttackPS;
    mfMinAttackDamage = pData->mfMinAttackDamage;
    mfMaxAttackDamage = pData->mfMaxAttackDamage;
    mfScreenShakeAmount = pData->mfScreenShakeAmount;
}

void cKazArea_SlimeDamage::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------

cKazAreaLoader_SlimeDamage::cKazAreaLoader_SlimeDamage(const tString& asName)
    : iKazAreaLoader(asName)
{
}

iKazArea* cKazAreaLoader_SlimeDamage::CreateArea(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazArea_SlimeDamage(asName, alID, apMap);
}

// The cast holds for areas made by this loader's own CreateArea.
void cKazAreaLoader_SlimeDamage::LoadVariables(iKazArea* apArea, cWorld*)
{
    cKazArea_SlimeDamage* pArea = static_cast<cKazArea_SlimeDamage*>(apArea);
    const tString& sName = pArea->GetName();
    pArea->mlSlimeType = GetVarInt("SlimeType", 0);
    // Both limits have a floor of 0: a value of -2 is refused with a warning and becomes 0.
    pArea->mfMinCheckAttackTime = KazAreaVarFloat(this, sName, "MinCheckAttackTime", 0, 0);
    pArea->mfMaxCheckAttackTime = KazAreaVarFloat(this, sName, "MaxCheckAttackTime", 0, 0);
    pArea->mbDisableAfterAttack = GetVarBool("DisableAfterAttack", false);
    pArea->msCallback = KazAreaVarCallback(this, sName, "Callback");
    // Drawn after both limits are read, so the first check also waits a random interval instead of
    // coming at once.
    pArea->mfCheckCollisionCount =
        cMath::RandRectf(pArea->mfMinCheckAttackTime, pArea->mfMaxCheckAttackTime);

    // The type must be read before this. Type 3 gives the prefix "SlimeType3", and the sound is
    // then looked up as "SlimeType3_AttackSound" in the "Slime" section.
    const tString sPrefix = "SlimeType" + std::to_string(pArea->mlSlimeType);
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    pArea->msAttackSound = pConfig->GetString("Slime", sPrefix + "_AttackSound", "");
    pArea->msAttackPS = pConfig->GetString("Slime", sPrefix + "_AttackPS", "");
    pArea->mfMinAttackDamage = SlimeFloat(sPrefix + "_MinAttackDamage");
    pArea->mfMaxAttackDamage = SlimeFloat(sPrefix + "_MaxAttackDamage");
    pArea->mfScreenShakeAmount = SlimeFloat(sPrefix + "_ScreenShakeAmount");
}
