/*
 * Animates a character that sleeps or wakes and turns its head towards the player while the player
 * is in a named area. An update follows up a finished wake or sleep animation, refreshes the area
 * test at intervals and moves one head angle towards its goal. That angle is shared out over
 * several bones, whose axes and shares the loader prepares from the skeleton. AfterWorldLoad finds
 * the area by name, so the name must be set and the entity must exist by then.
 */
#include "specialprops/Prop_NPC.h"

#include <cmath>

#include "core/KazBase.h"
#include "graphics/Bone.h"
#include "graphics/BoneState.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "resources/ResourceVarsObject.h"
#include "scene/MeshEntity.h"
#include "specialprops/SpecialPropVars.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Drops the height so that only the heading counts. A vector that is then nearly zero, such as
    // one pointing straight up, comes back undivided, which avoids a division by zero.
    cVector3f FlatNormalized(cVector3f avVec)
    {
        avVec.y = 0;
        const float fLength = avVec.Length();
        return fLength > 1e-8f ? avVec / fLength : avVec;
    }
} // namespace

cKazProp_NPC::cKazProp_NPC(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_NPC)
{
}

void cKazProp_NPC::AfterWorldLoad()
{
    if (msFollowPlayerArea.empty())
    {
        Warning("NPC '%s' does not have a follow player area!\n", msName.c_str());
        return;
    }
    mpFollowPlayerArea =
        mpMap ? mpMap->GetEntityByName(msFollowPlayerArea, eKazEntityType_LastEnum, -1) : nullptr;
    if (mpFollowPlayerArea == nullptr)
        Error("Could not find follow area '%s' for NPC '%s'!\n", msFollowPlayerArea.c_str(),
              msName.c_str());
}

void cKazProp_NPC::SetAwake(bool abAwake, bool abEffects)
{
    if (abAwake == mbAwake)
        return;
    mbAwake = abAwake;
    if (abEffects)
    {
        // The transition plays once, and mbPlayingWakeAnim tells UpdatePropSpecific to start the
        // matching loop afterwards. Without effects the loop starts at once.
        PlayAnimation(mbAwake ? "Awake" : "Sleep", 0.3f, false, "");
        mbPlayingWakeAnim = true;
    }
    else
        PlayAnimation(mbAwake ? "Idle" : "SleepIdle", 0.05f, true, "");
}

void cKazProp_NPC::UpdatePropSpecific(float afTimeStep)
{
    // A negative index is taken to mean that the one-shot transition is over; clearing the flag
    // makes the loop start just once.
    if (mbPlayingWakeAnim && mlCurrentNonLoopAnimIndex < 0)
    {
        mbPlayingWakeAnim = false;
        PlayAnimation(mbAwake ? "Idle" : "SleepIdle", 0.3f, true, "");
    }

    if (mpFollowPlayerArea && mpMap)
    {
        mfPlayerInAreaCheckCount -= afTimeStep;
        if (mfPlayerInAreaCheckCount <= 0)
        {
            // The collision test runs about twice a second and its result is kept in between, so
            // the head may react up to about half a second late.
            mfPlayerInAreaCheckCount = 0.5f;
            mbPlayerIsInArea = mpMap->CheckCollision(mpFollowPlayerArea, gpBase->mpPlayer);
        }
    }

    UpdateHead(afTimeStep);
}

float cKazProp_NPC::GetHeadGoalAngle()
{
    iCharacterBody* pPlayer = gpBase->mpPlayer->GetCharacterBody();
    // A goal of 0 is straight ahead: when one of these conditions fails, UpdateHead eases the head
    // back instead of snapping it.
    if (!mbPlayerIsInArea || !mbAwake || !mbFollowPlayer || pPlayer == nullptr ||
        mpMeshEntity == nullptr)
        return 0;
    // For a pure rotation the rows of the inverse equal the columns of the world matrix, so rows 0
    // and 2 serve as the mesh's side and forward axes in world space.
    const cMatrixf mtxInv = cMath::MatrixInverse(mpMeshEntity->GetWorldMatrix());
    const cVector3f vSide =
        FlatNormalized(cVector3f(mtxInv.m[0][0], mtxInv.m[0][1], mtxInv.m[0][2]));
    const cVector3f vForward =
        FlatNormalized(cVector3f(mtxInv.m[2][0], mtxInv.m[2][1], mtxInv.m[2][2]));
    const cVector3f vToPlayer =
        FlatNormalized(pPlayer->GetPosition() - mpMeshEntity->GetWorldPosition());
    float fAngle = cMath::Vector3Angle(vForward, vToPlayer);
    // The angle between two vectors has no sign, so the side axis supplies it. With a limit of 1
    // radian, a player at 1.5 radians on the negative side gives -1.5, clamped to -1.
    if (cMath::Vector3Dot(vSide, vToPlayer) < 0)
        fAngle = -fAngle;
    return cMath::Clamp(fAngle, -mfMaxHeadAngle, mfMaxHeadAngle);
}

void cKazProp_NPC::UpdateHead(float afTimeStep)
{
    const float fGoal = GetHeadGoalAngle();
    if (std::fabs(mfHeadAngle - fGoal) > 0.0001f)
    {
        // The speed follows the remaining angle, so the head slows down near its goal. With a
        // distance of 0.5, a multiplier of 2 and a maximum of 0.8, the speed of 1.0 is cut to 0.8,
        // and a step of 0.02 seconds turns the head by 0.016.
        const float fSpeed =
            cMath::Clamp(cMath::GetAngleDistanceRad(mfHeadAngle, fGoal) * mfHeadMoveSpeedMul,
                         -mfHeadMoveMaxSpeed, mfHeadMoveMaxSpeed);
        mfHeadAngle += fSpeed * afTimeStep;
    }
    if (mpMeshEntity == nullptr)
        return;
    for (const cKazProp_NPC_HeadMoveBone& bone : mvHeadMoveBones)
    {
        if (bone.mlBoneIndex < 0 || bone.mlBoneIndex >= mpMeshEntity->GetBoneStateNum())
            continue;
        cBoneState* pState = mpMeshEntity->GetBoneState(bone.mlBoneIndex);
        pState->SetUsePreAnimTransform(true);
        // Each bone turns by its own share: at a head angle of 0.5, shares of 0.4 and 0.6 give 0.2
        // and 0.3.
        pState->SetPreAnimTransform(
            cMath::MatrixQuaternion(cQuaternion(mfHeadAngle * bone.mfMul, bone.mvAxis)));
    }
}

//------------------------------------------------------------------
// Save data

iKazEntity_SaveData* cKazProp_NPC::CreateSaveData()
{
    return new cKazProp_NPC_SaveData();
}

void cKazProp_NPC::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    cKazProp_NPC_SaveData* pData = static_cast<cKazProp_NPC_SaveData*>(apSaveData);
    // The area goes into the record by name, and SetupSaveData looks the entity up again. Bones,
    // speeds and the angle limit are not saved; LoadVariables sets them.
    pData->msFollowPlayerArea = msFollowPlayerArea;
    pData->mfHeadAngle = mfHeadAngle;
    pData->mbPlayerIsInArea = mbPlayerIsInArea;
    pData->mbAwake = mbAwake;
    pData->mbPlayingWakeAnim = mbPlayingWakeAnim;
    pData->mbFollowPlayer = mbFollowPlayer;
}

void cKazProp_NPC::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    cKazProp_NPC_SaveData* pData = static_cast<cKazProp_NPC_SaveData*>(apSaveData);
    msFollowPlayerArea = pData->msFollowPlayerArea;
    mfHeadAngle = pData->mfHeadAngle;
    mbPlayerIsInArea = pData->mbPlayerIsInArea;
    mbAwake = pData->mbAwake;
    mbPlayingWakeAnim = pData->mbPlayingWakeAnim;
    mbFollowPlayer = pData->mbFollowPlayer;
}

void cKazProp_NPC::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SetupSaveData(apSaveData);
    // Made again from its record, it had no area name when the map's set-up ran (or none ran):
    // the area is found now that every entity exists.
    if (mpFollowPlayerArea == nullptr && !msFollowPlayerArea.empty())
        AfterWorldLoad();
}

VYR_SERIALIZE_BEGIN(cKazProp_NPC_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(msFollowPlayerArea, eSerializeType_String)
VYR_SERIALIZE_VAR(mfHeadAngle, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbPlayerIsInArea, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbAwake, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbPlayingWakeAnim, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbFollowPlayer, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazProp_NPC_SaveData)

//------------------------------------------------------------------
// Loader

cKazPropLoader_NPC::cKazPropLoader_NPC(const tString& asName) : iKazPropLoader(asName) {}

iKazProp* cKazPropLoader_NPC::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_NPC(asName, alID, apMap);
}

void cKazPropLoader_NPC::LoadVariables(iKazProp* apProp, cXmlElement*)
{
    cKazProp_NPC* pNPC = static_cast<cKazProp_NPC*>(apProp);
    const tString& sName = pNPC->GetName();
    tStringVec vBones;
    tFloatVec vMuls;
    cString::GetStringVec(GetVarString("MoveHeadBones", ""), vBones);
    cString::GetFloatVec(GetVarString("MoveHeadBoneMuls", ""), vMuls);

    cSkeleton* pSkeleton = pNPC->mpMeshEntity && pNPC->mpMeshEntity->GetMesh()
                               ? pNPC->mpMeshEntity->GetMesh()->GetSkeleton()
                               : nullptr;
    // The mesh must already be in place here. Either of these two errors adds no head bones, but
    // the speeds and the limit below are still read.
    if (pSkeleton == nullptr)
        Error("NPC '%s' is missing skeleton!\n", msFileName.c_str());
    else if (vBones.empty() || vBones.size() != vMuls.size())
        Error("MoveHeadBones array is emtpy or do not match size of MoveHeadBoneMuls for NPC "
              "'%s'\n",
              msFileName.c_str());
    else
    {
        pNPC->mvHeadMoveBones.resize(vBones.size());
        for (size_t i = 0; i < vBones.size(); ++i)
        {
            cKazProp_NPC_HeadMoveBone& bone = pNPC->mvHeadMoveBones[i];
            bone.mlBoneIndex = pSkeleton->GetBoneIndexByName(vBones[i]);
            if (bone.mlBoneIndex < 0)
            {
                Error("Move head Bone '%s' does not exist in '%s'!\n", vBones[i].c_str(),
                      msFileName.c_str());
                // The entry stays in the list with its negative index, which UpdateHead skips; the
                // other bones still turn.
                continue;
            }
            // A share that is no number turns nothing.
            bone.mfMul = std::isfinite(vMuls[i]) ? vMuls[i] : 0;
            cBone* pBone = pSkeleton->GetBoneByIndex(bone.mlBoneIndex);
            // The mesh's up direction in the bone's frame. Taken as a point, the bone's height
            // would flip the axis of every bone above the origin and turn the head away.
            const cVector3f vAxis = cMath::MatrixMul3x3(
                cMath::MatrixInverse(pBone->GetWorldTransform()), cVector3f(0, 1, 0));
            const float fLength = vAxis.Length();
            bone.mvAxis = fLength > 1e-8f ? vAxis / fLength : vAxis;
        }
    }

    pNPC->mfHeadMoveSpeedMul = KazReadFiniteFloat(this, sName, "HeadMoveSpeedMul", 0);
    pNPC->mfHeadMoveMaxSpeed = KazReadFiniteFloat(this, sName, "HeadMoveMaxSpeed", 0);
    // Degrees in the file, radians in the code: 60 becomes about 1.05. Leaving this limit at 0
    // keeps the goal at 0, and a speed value of 0 stops the head from moving.
    pNPC->mfMaxHeadAngle = cMath::ToRad(KazReadFiniteFloat(this, sName, "MaxHeadAngle", 0));
}

void cKazPropLoader_NPC::LoadInstanceVariables(iKazProp* apProp,
                                               cResourceVarsObject* apInstanceVars)
{
    cKazProp_NPC* pNPC = static_cast<cKazProp_NPC*>(apProp);
    pNPC->msFollowPlayerArea = apInstanceVars->GetVarString("FollowPlayerArea", "");
    // If Awake matches the state the NPC already has, no animation is started here; otherwise the
    // idle loop starts directly, with no transition.
    pNPC->SetAwake(ReadBool(apInstanceVars, pNPC->GetName(), "Awake", true), false);
}
