/*
 * Turns an entity file's variables and the objects the engine built from it into a working enemy.
 * AfterLoad drives the sequence: the derived type makes the enemy, the mesh, lights and effects
 * are handed to it, shared variables are read, the character body and attack shape are built, and
 * the type then reads its own variables before setup. The static readers take a variable set and
 * write into the enemy or return a plain record, with the entity's name passed along for warnings.
 * Values from the map instance are applied last, once the enemy is already in the map and its
 * active state is set.
 */
#include "enemies/EnemyLoader.h"

#include <cerrno>
#include <cstdlib>

#include "core/KazBase.h"
#include "enemies/Enemy.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/CollideShapeType.h"
#include "physics/PhysicsWorld.h"
#include "props/PropLoader.h"
#include "resources/ResourceVarsObject.h"
#include "scene/MeshEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Accepts a text only when strtod consumes it to the end, so "1.5" passes while "1.5m" and an
    // empty text fail. errno is cleared first because strtod sets it on a range error but does not
    // reset it on success; an old ERANGE would otherwise reject a good number.
    bool IsNumber(const tString& asText)
    {
        const char* pStart = asText.c_str();
        char* pEnd = nullptr;
        errno = 0;
        std::strtod(pStart, &pEnd);
        return pEnd != pStart && errno != ERANGE && *pEnd == '\0';
    }

    // The numbers of a vector text, or false when a part is not a number or the count differs.
    bool ReadNumbers(const tString& asText, size_t alCount, float* apOut)
    {
        // The count is checked before anything is written, so apOut needs room for exactly alCount
        // floats. A bad part in the middle leaves the earlier elements already written; callers
        // must drop the array when this returns false, as both vector readers do.
        tStringVec vParts;
        cString::GetStringVec(asText, vParts, nullptr);
        if (vParts.size() != alCount)
            return false;
        for (size_t i = 0; i < alCount; ++i)
        {
            if (!IsNumber(vParts[i]))
                return false;
            apOut[i] = static_cast<float>(std::strtod(vParts[i].c_str(), nullptr));
        }
        return true;
    }

    // Forwards to the prop loader's reader, so enemies and props interpret a number in an entity
    // file by the same rules.
    float ReadFloat(const cResourceVarsObject* apVars, const tString& asEntity,
                    const tString& asName, float afDefault)
    {
        return iKazPropLoader::ReadFloat(apVars, asEntity, asName, afDefault);
    }

    // Files give angles in degrees while the enemy keeps radians. The default is in degrees too,
    // because the conversion runs on whichever value comes back: a default of 1 becomes about
    // 0.0175, and a file value of 90 becomes about 1.571.
    float ReadAngle(const cResourceVarsObject* apVars, const tString& asEntity,
                    const tString& asName, float afDefaultDeg)
    {
        return cMath::ToRad(ReadFloat(apVars, asEntity, asName, afDefaultDeg));
    }

    int ReadInt(const cResourceVarsObject* apVars, const tString& asEntity, const tString& asName,
                int alDefault)
    {
        return iKazPropLoader::ReadInt(apVars, asEntity, asName, alDefault);
    }
} // namespace

cMatrixf cKazEnemyBodyVars::OffsetMatrix() const
{
    // mvOffsetRot must already be in radians. The translation is set after the rotation is built,
    // so it is not rotated itself. With a body 2 high and an offset of (0, 0.1, 0), the mesh ends
    // up at y = 0.1 - 1 = -0.9 relative to the body.
    cMatrixf mtx = cMath::MatrixRotate(mvOffsetRot, eEulerRotationOrder_XYZ);
    mtx.SetTranslation(mvOffsetTrans - cVector3f(0, mvSize.y / 2, 0));
    return mtx;
}

//------------------------------------------------------------------

iKazEnemyLoader::iKazEnemyLoader(const tString& asEntityTypeName)
    : cEntityLoader_Object(asEntityTypeName)
{
}

// Compares a lower-cased copy, so "Claws" matches "claws", while the error prints the name as the
// file spelled it. An unknown name does not stop the load. A new damage type needs its own branch
// here, or its name ends as blood splat.
eKazDamageType iKazEnemyLoader::ToDamageType(const tString& asName)
{
    const tString sLower = cString::ToLowerCase(asName);
    if (sLower == "bloodsplat")
        return eKazDamageType_BloodSplat;
    if (sLower == "claws")
        return eKazDamageType_Claws;
    if (sLower == "slash")
        return eKazDamageType_Slash;
    Error("Damage type '%s' does not exist!\n", asName.c_str());
    return eKazDamageType_BloodSplat;
}

// A missing variable gives the default silently, since leaving one out is normal; a present but
// malformed one also warns. The default replaces the whole vector: "1 2" or "1 2 x" yields
// avDefault, not a mix of read and default components.
cVector3f iKazEnemyLoader::ReadVector3(const cResourceVarsObject* apVars, const tString& asEntity,
                                       const tString& asName, const cVector3f& avDefault)
{
    const tString* pText = apVars->GetUserVariable(asName);
    if (pText == nullptr)
        return avDefault;
    float fV[3];
    if (!ReadNumbers(*pText, 3, fV))
    {
        Warning("Entity '%s': variable '%s' has the unreadable value '%s'; using the default\n",
                asEntity.c_str(), asName.c_str(), pText->c_str());
        return avDefault;
    }
    return cVector3f(fV[0], fV[1], fV[2]);
}

// Follows the same rules as ReadVector3 with two numbers, so a single number such as "5" is
// rejected rather than used for both components.
cVector2f iKazEnemyLoader::ReadVector2(const cResourceVarsObject* apVars, const tString& asEntity,
                                       const tString& asName, const cVector2f& avDefault)
{
    const tString* pText = apVars->GetUserVariable(asName);
    if (pText == nullptr)
        return avDefault;
    float fV[2];
    if (!ReadNumbers(*pText, 2, fV))
    {
        Warning("Entity '%s': variable '%s' has the unreadable value '%s'; using the default\n",
                asEntity.c_str(), asName.c_str(), pText->c_str());
        return avDefault;
    }
    return cVector2f(fV[0], fV[1]);
}

// Writes straight into the enemy's fields and overwrites what its constructor put there, because
// absent variables store the defaults given here. It must therefore run before the type's
// LoadVariables, which may then replace shared values. It touches neither body nor world, so it
// can run before the body exists.
void iKazEnemyLoader::ReadEntityVariables(iKazEnemy* apEnemy, const cResourceVarsObject* apVars)
{
    const tString& sName = apEnemy->GetName();
    const cResourceVarsObject* v = apVars;
    iKazEnemy* e = apEnemy;

    e->mfHealth = ReadFloat(v, sName, "Health", 100);
    e->mlToughness = ReadInt(v, sName, "Toughness", 0);
    e->mfSightRange = ReadFloat(v, sName, "SightRange", 0);
    e->mfDarknessSightRange = ReadFloat(v, sName, "DarknessSightRange", 0);
    e->mfHearVolume = ReadFloat(v, sName, "HearVolume", 0);
    // The angle fields, here and below, go through ReadAngle; reading one with ReadFloat would
    // store degrees where radians are kept.
    e->mfFOV = ReadAngle(v, sName, "FOV", 0);
    e->mfFOVXMul = ReadFloat(v, sName, "FOVXMul", 1);
    e->mfMaxRegenHealth = ReadFloat(v, sName, "MaxRegenHealth", 100);
    e->mfRegenHealthSpeed = ReadFloat(v, sName, "RegenHealthSpeed", 0);
    e->mfActivationDistance = ReadFloat(v, sName, "ActivationDistance", 0);
    e->msDangerMusic = v->GetVarString("DangerMusic", "");
    e->mlDangerMusicPrio = ReadInt(v, sName, "DangerMusicPrio", 0);
    e->msSearchMusic = v->GetVarString("SearchMusic", "");
    e->mlSearchMusicPrio = ReadInt(v, sName, "SearchMusicPrio", 0);
    e->msAttackMusic = v->GetVarString("AttackMusic", "");
    e->mlAttackMusicPrio = ReadInt(v, sName, "AttackMusicPrio", 0);
    e->mfPlayerSearchMaxAngle = ReadAngle(v, sName, "PlayerSearchMaxAngle", 0);
    e->mfPlayerSearchMinDistMul = ReadFloat(v, sName, "PlayerSearchMinDistMul", 0);
    e->mfPlayerSearchMaxDistMul = ReadFloat(v, sName, "PlayerSearchMaxDistMul", 0);
    e->mfPlayerSearchTime = ReadFloat(v, sName, "PlayerSearchTime", 0);
    e->mfPlayerPatrolMaxAngle = ReadAngle(v, sName, "PlayerPatrolMaxAngle", 0);
    e->mfPlayerPatrolMinDist = ReadFloat(v, sName, "PlayerPatrolMinDist", 0);
    e->mfPlayerPatrolMaxDist = ReadFloat(v, sName, "PlayerPatrolMaxDist", 0);

    // Indexed by the move speed enum, so the order of the prefixes must follow the enum's order.
    // Index 0 reads "Walk_ForwardSpeed" and index 1 "Run_ForwardSpeed", along with the backward
    // speed, acceleration and deceleration of each.
    const char* const kSpeedNames[eKazEnemyMoveSpeed_LastEnum] = {"Walk_", "Run_"};
    for (int i = 0; i < eKazEnemyMoveSpeed_LastEnum; ++i)
    {
        const tString sPrefix = kSpeedNames[i];
        e->mfMoveForwardSpeed[i] = ReadFloat(v, sName, sPrefix + "ForwardSpeed", 0);
        e->mfMoveBackwardSpeed[i] = ReadFloat(v, sName, sPrefix + "BackwardSpeed", 0);
        e->mfMoveForwardAcc[i] = ReadFloat(v, sName, sPrefix + "ForwardAcc", 0);
        e->mfMoveForwardDeacc[i] = ReadFloat(v, sName, sPrefix + "ForwardDeacc", 0);
    }
    e->mfTurnSpeedMul = ReadFloat(v, sName, "TurnSpeedMul", 1);
    e->mfTurnMaxSpeed = ReadFloat(v, sName, "TurnMaxSpeed", 1);
    // The default of 1 is one degree, unlike the plain factors of 1 around it.
    e->mfTurnMinBreakAngle = ReadAngle(v, sName, "TurnMinBreakAngle", 1);
    e->mfTurnBreakMul = ReadFloat(v, sName, "TurnBreakMul", 1);
    e->mfMoveSpeedAnimMul = ReadFloat(v, sName, "MoveSpeedAnimMul", 1);
    e->mfStoppedToWalkSpeed = ReadFloat(v, sName, "StoppedToWalkSpeed", 0);
    e->mfWalkToStoppedSpeed = ReadFloat(v, sName, "WalkToStoppedSpeed", 0);
    e->mfWalkToRunSpeed = ReadFloat(v, sName, "WalkToRunSpeed", 0);
    e->mfRunToWalkSpeed = ReadFloat(v, sName, "RunToWalkSpeed", 0);
    e->mfWaterStepSpeedWalk = ReadFloat(v, sName, "WaterStepSpeedWalk", 0);
    e->mfWaterStepSpeedRun = ReadFloat(v, sName, "WaterStepSpeedRun", 0);
    e->mfWaterStepSpeedMisc = ReadFloat(v, sName, "WaterStepSpeedMisc", 0);

    // Both club kinds take the "Club" entries.
    const char* const kHitNames[eKazWeaponHitType_LastEnum] = {"Sword", "Club", "Club", "Dud"};
    for (int i = 0; i < eKazWeaponHitType_LastEnum; ++i)
    {
        // The prefix is wrapped in a tString because two C string pointers cannot be added.
        // Indices 1 and 2 both look up "HitPS_Club" and "HitSound_Club".
        e->msHitPS[i] = v->GetVarString(tString("HitPS_") + kHitNames[i], "");
        e->msHitSound[i] = v->GetVarString(tString("HitSound_") + kHitNames[i], "");
    }

    e->mfNormalAttackDistance = ReadFloat(v, sName, "NormalAttackDistance", 0);
    // The prefix selects the group of variables: "Normal" leads to "NormalAttackDamage" and
    // "BreakDoor" to "BreakDoorAttackDamage", with separate records for the two.
    ReadAttackDamageData(v, sName, "Normal", &e->mNormalAttackDamage);
    ReadAttackDamageData(v, sName, "BreakDoor", &e->mBreakDoorAttackDamage);

    // The None state stays silent whatever the file says.
    const char* const kSoundNames[eKazEnemySoundState_LastEnum] = {"", "Idle", "Alert", "Hunt"};
    // Starts past the first entry, whose empty name only keeps the table in step with the enum.
    // The remaining states form names such as "AmbientSound_Hunt" and "AmbientMinTime_Hunt".
    for (int i = eKazEnemySoundState_Idle; i < eKazEnemySoundState_LastEnum; ++i)
    {
        const tString sState = kSoundNames[i];
        e->msAmbientSound[i] = v->GetVarString("AmbientSound_" + sState, "");
        e->mfAmbientMinTime[i] = ReadFloat(v, sName, "AmbientMinTime_" + sState, 0);
        e->mfAmbientMaxTime[i] = ReadFloat(v, sName, "AmbientMaxTime_" + sState, 0);
    }
}

// Fills one damage record from the variables that begin with asPrefix. It also preloads the hit
// sound, so although it is static it needs gpBase to exist.
void iKazEnemyLoader::ReadAttackDamageData(const cResourceVarsObject* apVars,
                                           const tString& asEntity, const tString& asPrefix,
                                           cEnemyAttackDamageData* apData)
{
    // One variable holds the range: "5 10" gives a minimum of 5 and a maximum of 10. The two are
    // stored as written, without being sorted. A lone "5" is unreadable as a pair and gives 0 for
    // both.
    const cVector2f vDamage =
        ReadVector2(apVars, asEntity, asPrefix + "AttackDamage", cVector2f(0, 0));
    apData->mfMinDamage = vDamage.x;
    apData->mfMaxDamage = vDamage.y;
    // The pair here is not a range: the first number is the force and the second the impulse
    // limit.
    const cVector2f vForce =
        ReadVector2(apVars, asEntity, asPrefix + "AttackForce", cVector2f(0, 0));
    apData->mfForce = vForce.x;
    apData->mfMaxImpulse = vForce.y;
    apData->msHitSound = apVars->GetVarString(asPrefix + "AttackHitSound", "");
    apData->mlStrength = ReadInt(apVars, asEntity, asPrefix + "AttackStrength", 0);
    // The default text is a valid name, so an entity that leaves the damage type out gets blood
    // splat without the error message.
    apData->mDamageType = ToDamageType(apVars->GetVarString(asPrefix + "DamageType", "bloodsplat"));
    gpBase->PreloadSound(apData->msHitSound);
}

// Collects the body settings in a record without touching physics, which lets AfterLoad create the
// body with its final size and then apply the rest. Slope and offset rotation are converted to
// radians; the other values are kept as read.
cKazEnemyBodyVars iKazEnemyLoader::ReadBodyVariables(const cResourceVarsObject* apVars,
                                                     const tString& asEntity)
{
    cKazEnemyBodyVars b;
    const cResourceVarsObject* v = apVars;
    b.mvSize = ReadVector3(v, asEntity, "Body_Size", cVector3f(1, 1, 1));
    b.mfMass = ReadFloat(v, asEntity, "Body_Mass", 1);
    b.mbAccurateClimbing = iKazPropLoader::ReadBool(v, asEntity, "Body_AccurateClimbing", false);
    b.mfMaxNoSlideSlopeAngle = ReadAngle(v, asEntity, "Body_MaxNoSlideSlopeAngle", 0);
    b.mfMaxPushMass = ReadFloat(v, asEntity, "Body_MaxPushMass", 0);
    b.mfPushForce = ReadFloat(v, asEntity, "Body_PushForce", 0);
    b.mfCharacterMaxPushMass = ReadFloat(v, asEntity, "Body_CharacterMaxPushMass", 0);
    b.mfCharacterPushForce = ReadFloat(v, asEntity, "Body_CharacterPushForce", 0);
    b.mfMaxStepSize = ReadFloat(v, asEntity, "Body_MaxStepSize", 0);
    // Enemies have no in-air step variable: both heights come from the one.
    b.mfMaxStepSizeInAir = b.mfMaxStepSize;
    b.mfStepClimbSpeed = ReadFloat(v, asEntity, "Body_StepClimbSpeed", 0);
    // Read as degrees and converted component by component, since OffsetMatrix hands the vector
    // directly to the rotation builder.
    const cVector3f vRotDeg = ReadVector3(v, asEntity, "Body_OffsetRot", cVector3f(0, 0, 0));
    b.mvOffsetRot =
        cVector3f(cMath::ToRad(vRotDeg.x), cMath::ToRad(vRotDeg.y), cMath::ToRad(vRotDeg.z));
    b.mvOffsetTrans = ReadVector3(v, asEntity, "Body_OffsetTrans", cVector3f(0, 0, 0));
    return b;
}

// Applies the settings of one placed enemy. It runs after SetupAfterLoad and SetActive, so neither
// can rely on these values. A variable missing from a present set stores its default: an empty
// callback name, false or 0.
void iKazEnemyLoader::ReadInstanceVariables(iKazEnemy* apEnemy, const cResourceVarsObject* apVars)
{
    const tString& sName = apEnemy->GetName();
    apEnemy->SetCallbackFunc(apVars->GetVarString("CallbackFunc", ""));
    apEnemy->mbDisableTriggers = iKazPropLoader::ReadBool(apVars, sName, "DisableTriggers", false);
    apEnemy->mbHallucination = iKazPropLoader::ReadBool(apVars, sName, "Hallucination", false);
    apEnemy->mfHallucinationEndDist = ReadFloat(apVars, sName, "HallucinationEndDist", 0);
}

//------------------------------------------------------------------

void iKazEnemyLoader::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*) {}

// Reads from the loader itself, which holds the entity file's variables. The enemy creates the box
// through the physics of apWorld and gives back an index, and that index is what the record keeps
// to find the shape later. The offset is stored apart from the shape.
void iKazEnemyLoader::LoadAttackSizeData(const tString& asPrefix, cEnemyAttackSizeData* apData,
                                         iKazEnemy* apEnemy, cWorld* apWorld)
{
    const tString& sName = apEnemy->GetName();
    const cVector3f vSize = ReadVector3(this, sName, asPrefix + "DamageSize", cVector3f(0, 0, 0));
    apData->mvOffset = ReadVector3(this, sName, asPrefix + "DamageOffset", cVector3f(0, 0, 0));
    apData->mlShapeIdx = apEnemy->CreateAttackShape(apWorld, vSize, eCollideShapeType_Box);
}

void iKazEnemyLoader::AfterLoad(cXmlElement* apRootElem, const cMatrixf& a_mtxTransform,
                                cWorld* apWorld, cResourceVarsObject* apInstanceVars)
{
    cKazMap* pMap = gpBase->mpMapBeingLoaded;
    // Without a map being loaded, a mesh entity or a physics world there is nothing to attach an
    // enemy to, so the objects the engine built are left as they are and no enemy is made.
    if (pMap == nullptr || mpEntity == nullptr || apWorld == nullptr ||
        apWorld->GetPhysicsWorld() == nullptr)
        return;

    // The derived loader decides the class. A null result ends the load before any object is
    // handed over or a body is created.
    iKazEnemy* pEnemy = CreateEnemy(mpEntity->GetName(), mlID, pMap);
    if (pEnemy == nullptr)
        return;
    mpEntity->Stop();

    // The handover comes before the variable reads and SetupAfterLoad, so the type's own code
    // finds the world, mesh, lights and effects in place.
    pEnemy->mpWorld = apWorld;
    pEnemy->msFileName = msFileName;
    pEnemy->m_mtxOnLoadTransform = a_mtxTransform;
    pEnemy->mvOnLoadScale = mvScale;
    pEnemy->mpMeshEntity = mpEntity;
    pEnemy->mvLights = mvLights;
    pEnemy->mvParticleSystems = mvParticleSystems;
    pEnemy->mvBillboards = mvBillboards;
    pEnemy->mvBeams = mvBeams;

    ReadEntityVariables(pEnemy, this);

    // The body is created with the size from the file, and the enemy takes the offset matrix as
    // well as the body, so both hold the same mesh placement.
    const cKazEnemyBodyVars body = ReadBodyVariables(this, pEnemy->GetName());
    iCharacterBody* pBody = apWorld->GetPhysicsWorld()->CreateCharacterBody(GetName(), body.mvSize);
    pBody->SetMass(body.mfMass);
    pBody->SetAccurateClimbing(body.mbAccurateClimbing);
    pBody->SetMaxNoSlideSlopeAngle(body.mfMaxNoSlideSlopeAngle);
    pBody->SetMaxPushMass(body.mfMaxPushMass);
    pBody->SetPushForce(body.mfPushForce);
    pBody->SetCharacterMaxPushMass(body.mfCharacterMaxPushMass);
    pBody->SetCharacterPushForce(body.mfCharacterPushForce);
    pBody->SetMaxStepSize(body.mfMaxStepSize);
    pBody->SetMaxStepSizeInAir(body.mfMaxStepSizeInAir);
    pBody->SetStepClimbSpeed(body.mfStepClimbSpeed);
    pEnemy->m_mtxCharBodyOffset = body.OffsetMatrix();
    pBody->SetEntity(mpEntity);
    pBody->SetEntityOffset(pEnemy->m_mtxCharBodyOffset);
    pBody->SetEntitySmoothYPos(true);
    pBody->SetEntitySmoothYPosNum(20);
    // The map placed the mesh, so its position becomes the body's feet. This agrees with
    // OffsetMatrix, which lowers the mesh by half the body's height from the body's position.
    pBody->SetFeetPosition(mpEntity->GetWorldPosition(), false);
    // Lets code that holds only the character body get back to its enemy.
    pBody->SetUserData(pEnemy);
    pEnemy->mpCharBody = pBody;

    LoadAttackSizeData("Normal", &pEnemy->mNormalAttackSize, pEnemy, apWorld);

    // Has to follow ReadEntityVariables, which fills these names.
    for (int i = 0; i < eKazEnemySoundState_LastEnum; ++i)
        gpBase->PreloadSound(pEnemy->msAmbientSound[i]);

    // The type's variables come after the shared ones, so they can override them, and before
    // SetupAfterLoad, so setup sees the final values. The body and the Normal attack shape already
    // exist here; changing their source values no longer affects them.
    LoadVariables(pEnemy, apRootElem);
    pEnemy->SetupAfterLoad(apWorld);
    pMap->AddEntity(pEnemy);
    pEnemy->SetActive(mbActive);

    // The instance set may be null, in which case the enemy keeps what it has. Shared values are
    // read first so that the type's reader can build on or replace them.
    if (apInstanceVars)
    {
        ReadInstanceVariables(pEnemy, apInstanceVars);
        LoadInstanceVariables(pEnemy, apInstanceVars);
    }
}
