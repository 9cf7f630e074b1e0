/*
 * Runs the general physics prop: depending on its type the player can grab, push or slide it, or
 * only trigger its callback. The loader picks the type first and reads just the interaction values
 * that belong to it; set-up then hooks the bodies and records the joint limits, which later stuck
 * states are computed from. Each update handles food that draws enemies, objects seen only at low
 * sanity and a limited life that ends in a break. Interaction hands the chosen body to the
 * player's state machine, which does the actual moving.
 */
#include "props/Prop_Object.h"

#include <cmath>
#include <cstdlib>

#include "core/KazBase.h"
#include "core/WorldHints.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsJointHinge.h"
#include "physics/PhysicsJointScrew.h"
#include "physics/PhysicsJointSlider.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "props/Prop_Object_BodyCallback.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "resources/ResourceVarsObject.h"
#include "scene/Camera.h"
#include "scene/MeshEntity.h"
#include "scene/SubMeshEntity.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

// The prop owns this hook: it is made here, attached to the bodies in OnSetupAfterLoad and deleted
// in the destructor.
cKazProp_Object::cKazProp_Object(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_Object),
      mpBodyCallback(new cKazProp_Object_BodyCallback(this))
{
}

cKazProp_Object::~cKazProp_Object()
{
    // The bodies may outlive the prop for a moment (the world frees them later): they must
    // not call a deleted hook.
    for (iPhysicsBody* pBody : mvBodies)
        if (pBody)
            pBody->RemoveBodyCallback(mpBodyCallback);
    delete mpBodyCallback;
}

//------------------------------------------------------------------
// Interaction

bool cKazProp_Object::CanInteract(iPhysicsBody* apBody)
{
    if (apBody == nullptr)
        return false;
    // In a chain an inner link has two joints and an end link has one, so with this flag a grab is
    // accepted at the ends only.
    if (mObjectType == eKazObjectType_Grab && mbGrabSkipNonOuterBodies && apBody->GetJointNum() > 1)
        return false;
    const bool bHasCallback = !GetInteractCallback().empty();
    if (apBody->GetMass() == 0)
    {
        // A body held by a sticky area can have zero mass and still be meant for taking, so such a
        // body passes if the area lets go of it. Other bodies without mass need an interact
        // callback, as there is nothing to move.
        const bool bDetachable = mpMap && mpMap->BodyIsInDetachableStickyArea(apBody);
        if (!bDetachable && !bHasCallback)
            return false;
    }
    // A static object has no player state of its own, so the callback is the only reason to focus
    // on it.
    if (mObjectType == eKazObjectType_Static)
        return bHasCallback;
    return true;
}

eKazFocusCrosshair cKazProp_Object::GetFocusCrosshair(iPhysicsBody* apBody, const cVector3f&)
{
    if (!CanInteract(apBody))
        return static_cast<eKazFocusCrosshair>(0);
    // Zero stands for no custom crosshair. A custom one overrides the type's own, but only after
    // CanInteract has agreed.
    if (GetCustomFocusCrosshair() != 0)
        return static_cast<eKazFocusCrosshair>(GetCustomFocusCrosshair());
    // Slide objects share the grab crosshair.
    return mObjectType == eKazObjectType_Push ? eKazFocusCrosshair_Push : eKazFocusCrosshair_Grab;
}

bool cKazProp_Object::OnInteract(iPhysicsBody* apBody, const cVector3f& avPos)
{
    // The main body, where there is one, is moved in place of the part that was touched. The
    // sticky area is still asked to release the touched body, and that happens before the player
    // state takes over.
    iPhysicsBody* pBody = mpMainBody ? mpMainBody : apBody;
    if (mpMap)
        mpMap->DetachBodyFromStickyArea(apBody);
    // A static object counts as handled, but the player stays in the present state.
    if (mObjectType == eKazObjectType_Static || pBody == nullptr)
        return true;

    static const struct
    {
        const char* msHint;
        const char* msEntry;
        eKazPlayerState mState;
    } vKinds[] = {{"EntityGrab", "EntityGrab01", eKazPlayerState_InteractGrab},
                  {"EntityPush", "EntityPush", eKazPlayerState_InteractPush},
                  {"EntitySlide", "EntitySlide", eKazPlayerState_InteractSlide}};
    // The row is the distance of the type from grab, so the rows must keep the order grab, push,
    // slide of the enum. Static has no row and has already returned above.
    const auto& kind = vKinds[mObjectType - eKazObjectType_Grab];
    if (mbShowHints)
        gpBase->mWorldHooks.mpHints->ShowHint(kind.msHint, kind.msEntry);
    cKazPlayerStateVars::SetupInteraction(pBody, avPos);
    gpBase->mpPlayer->ChangeState(kind.mState);
    return true;
}

//------------------------------------------------------------------
// Joints

void cKazProp_Object::SetStuckState(int alState)
{
    // 1 holds the joints near their upper limit, -1 near their lower one and 0 frees them. Other
    // values are stored but leave the limits as they are.
    if (alState == mlStuckState)
        return;
    mlStuckState = alState;
    // The joint data is filled by OnSetupAfterLoad. The second bound keeps an earlier call from
    // reading past it; such a call stores the state and changes no joint.
    for (size_t i = 0; i < mvJoints.size() && i < mvJointData.size(); ++i)
    {
        if (mvJoints[i] == nullptr)
            continue;
        // The limits come from the recorded data and not from the joint, whose own limits may
        // already be narrowed. A hinge from 0 to 90 degrees with a stuck limit of 5 gets 85 to 90
        // for state 1 and 0 to 5 for state -1.
        const cKazProp_Object_JointData& data = mvJointData[i];
        if (alState == 0)
            SetJointMinMax(static_cast<int>(i), data.mfMin, data.mfMax);
        else if (alState == 1)
            SetJointMinMax(static_cast<int>(i), data.mfMax - data.mfStuckLimit, data.mfMax);
        else if (alState == -1)
            SetJointMinMax(static_cast<int>(i), data.mfMin, data.mfMin + data.mfStuckLimit);
        // New limits alone may not stir a body at rest, so a small force is applied to make it
        // react.
        if (mvJoints[i]->GetChildBody())
            mvJoints[i]->GetChildBody()->AddForce(cVector3f(1, 1, 1));
    }
}

void cKazProp_Object::SetJointMinMax(int alJointIdx, float afMin, float afMax)
{
    if (alJointIdx < 0 || alJointIdx >= static_cast<int>(mvJoints.size()))
        return;
    iPhysicsJoint* pJoint = mvJoints[static_cast<size_t>(alJointIdx)];
    if (pJoint == nullptr)
        return;
    // The two numbers are radians for a hinge and distances for a slider or screw. Joints of
    // another type have no such pair here and are left alone.
    switch (pJoint->GetType())
    {
    case ePhysicsJointType_Hinge:
        static_cast<iPhysicsJointHinge*>(pJoint)->SetMinAngle(afMin);
        static_cast<iPhysicsJointHinge*>(pJoint)->SetMaxAngle(afMax);
        break;
    case ePhysicsJointType_Slider:
        static_cast<iPhysicsJointSlider*>(pJoint)->SetMinDistance(afMin);
        static_cast<iPhysicsJointSlider*>(pJoint)->SetMaxDistance(afMax);
        break;
    case ePhysicsJointType_Screw:
        static_cast<iPhysicsJointScrew*>(pJoint)->SetMinDistance(afMin);
        static_cast<iPhysicsJointScrew*>(pJoint)->SetMaxDistance(afMax);
        break;
    default:
        break;
    }
}

//------------------------------------------------------------------
// Set-up and update

void cKazProp_Object::OnSetupAfterLoad(cWorld*)
{
    // What a break will need is loaded now, so that the break itself does not have to wait for it.
    if (!msBreakEntity.empty())
        PreloadEntityModel(msBreakEntity);
    if (!msBreakParticleSystem.empty())
        gpBase->PreloadParticleSystem(msBreakParticleSystem);
    if (!msBreakSound.empty())
        gpBase->PreloadSound(msBreakSound);
    for (iPhysicsBody* pBody : mvBodies)
        pBody->AddBodyCallback(mpBodyCallback);

    // There is one entry per joint under the same index. Null joints keep an empty entry so that
    // the two lists stay aligned.
    mvJointData.assign(mvJoints.size(), cKazProp_Object_JointData());
    for (size_t i = 0; i < mvJoints.size(); ++i)
    {
        iPhysicsJoint* pJoint = mvJoints[i];
        cKazProp_Object_JointData& data = mvJointData[i];
        if (pJoint == nullptr)
            continue;
        switch (pJoint->GetType())
        {
        case ePhysicsJointType_Hinge:
            // These are the limits as loaded. They have to be recorded before the first change of
            // stuck state, since SetJointMinMax overwrites them in the joint.
            data.mfMax = static_cast<iPhysicsJointHinge*>(pJoint)->GetMaxAngle();
            data.mfMin = static_cast<iPhysicsJointHinge*>(pJoint)->GetMinAngle();
            // Hinge angles are in radians, so the 5 degrees of play are converted.
            data.mfStuckLimit = cMath::ToRad(5);
            break;
        case ePhysicsJointType_Slider:
            data.mfMax = static_cast<iPhysicsJointSlider*>(pJoint)->GetMaxDistance();
            data.mfMin = static_cast<iPhysicsJointSlider*>(pJoint)->GetMinDistance();
            data.mfStuckLimit = cMath::ToRad(0.1f);
            break;
        case ePhysicsJointType_Screw:
            data.mfMax = static_cast<iPhysicsJointScrew*>(pJoint)->GetMaxDistance();
            data.mfMin = static_cast<iPhysicsJointScrew*>(pJoint)->GetMinDistance();
            data.mfStuckLimit = cMath::ToRad(0.1f);
            break;
        default:
            break;
        }
    }
}

void cKazProp_Object::UpdatePropSpecific(float afTimeStep)
{
    UpdateFoodEnemyAttraction(afTimeStep);
    UpdateInsanityVision(afTimeStep);
    // This step goes last because it can break the prop.
    UpdateLifeLength(afTimeStep);
}

void cKazProp_Object::UpdateFoodEnemyAttraction(float afTimeStep)
{
    if (!mbIsFood)
        return;
    if (mfFoodAttractCount > 0)
    {
        mfFoodAttractCount -= afTimeStep;
        return;
    }
    // The timer starts again before the checks, so the enemies are searched at most once every 2
    // seconds, even when the prop has no map or body.
    mfFoodAttractCount = 2;
    if (mpMap == nullptr || GetBodyNum() <= 0)
        return;
    // The first body stands for the whole prop, both for the range test and as the position sent
    // to the enemy.
    iPhysicsBody* pBody = GetBody(0);
    cKazEnemyIterator it = mpMap->GetEnemyIterator();
    while (it.HasNext())
    {
        iKazEnemy* pEnemy = it.Next();
        // The cheap tests come first, and the range is asked only of active, living enemies.
        if (!pEnemy->IsActive() || pEnemy->GetHealth() <= 0 || !pEnemy->InRangeOfFood(pBody))
            continue;
        pEnemy->SendMessage(eKazEnemyMessage_FoodInRange, 0, false, pBody->GetLocalPosition(), 0,
                            0);
    }
}

bool cKazProp_Object::MeshOutsideView()
{
    cCamera* pCam = gpBase->mpPlayer->GetCamera();
    // Without a camera nothing can be seen. The caller has to make sure that there is a mesh, as
    // UpdateInsanityVision does.
    if (pCam == nullptr)
        return true;
    cFrustum* pFrustum = pCam->GetFrustum();
    for (int i = 0; i < mpMeshEntity->GetSubMeshEntityNum(); ++i)
    {
        cSubMeshEntity* pSub = mpMeshEntity->GetSubMeshEntity(static_cast<unsigned>(i));
        // One part touching the view is enough to count as seen. The test uses bounding volumes,
        // so a mesh just beyond the edge can still count as inside.
        if (pFrustum->CollideBoundingVolume(pSub->GetBoundingVolume()) != eCollision_Outside)
            return false;
    }
    return true;
}

void cKazProp_Object::UpdateInsanityVision(float afTimeStep)
{
    if (!mbIsInsanityVision || mpMeshEntity == nullptr)
        return;
    // With a limit of 30 the object should show at a sanity of 30 or less and be gone above it.
    const bool bShow = gpBase->mpPlayer->GetSanity() <= mfVisionMaxSanity;
    // The timer runs only while the present and the wanted visibility differ.
    if (bShow == mbInsanityVisionActive)
        return;
    if (mfInsanityVisionCheckCount > 0)
    {
        mfInsanityVisionCheckCount -= afTimeStep;
        return;
    }
    // A failed attempt waits another 2 seconds before it looks again, which also spares the
    // frustum test on most updates.
    mfInsanityVisionCheckCount = 2;
    // The object appears or vanishes only while the player neither holds it nor has it in view, so
    // the change itself is not witnessed. Since the two flags differ here, inverting the present
    // one gives the wanted one.
    if (!mbIsInteractedWith && MeshOutsideView())
        SetInsanityVisionVisability(!mbInsanityVisionActive);
}

void cKazProp_Object::UpdateLifeLength(float afTimeStep)
{
    // Zero or less means that the prop does not age.
    if (mfLifeLength <= 0)
        return;
    mfLifeLengthCount += afTimeStep;
    // In the last second the remaining time serves directly as the coverage. With a life of 10
    // seconds, a count of 9.4 leaves 0.6, so the mesh fades evenly to nothing before it breaks.
    const float fLeft = mfLifeLength - mfLifeLengthCount;
    if (mpMeshEntity)
    {
        if (fLeft <= 0)
            mpMeshEntity->SetCoverageAmount(0);
        else if (fLeft < 1)
            mpMeshEntity->SetCoverageAmount(fLeft);
    }
    if (mfLifeLengthCount >= mfLifeLength)
        Break();
}

void cKazProp_Object::SetInsanityVisionVisability(bool abVisible)
{
    mbInsanityVisionActive = abVisible;
    // The bodies are switched together with the mesh, so a hidden object cannot be bumped into.
    for (iPhysicsBody* pBody : mvBodies)
        pBody->SetActive(abVisible);
    // A mesh that is not meant to be shown is left untouched, so that this switch does not bring
    // it into view.
    if (mpMeshEntity && mbShowMesh)
    {
        mpMeshEntity->SetActive(abVisible);
        mpMeshEntity->SetVisible(abVisible);
    }
}

//------------------------------------------------------------------
// Saving

iKazEntity_SaveData* cKazProp_Object::CreateSaveData()
{
    return new cKazProp_Object_SaveData();
}

void cKazProp_Object::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    // The record has to be the kind that CreateSaveData makes. A new field needs a line here, one
    // in LoadFromSaveData and one in the serialize block below.
    cKazProp_Object_SaveData* pData = static_cast<cKazProp_Object_SaveData*>(apSaveData);
    pData->mfLifeLengthCount = mfLifeLengthCount;
    pData->msContainedItem = msContainedItem;
    pData->mlStuckState = mlStuckState;
    pData->mfFoodAttractCount = mfFoodAttractCount;
    pData->mbDisableBreakable = mbDisableBreakable;
    pData->mbIsInsanityVision = mbIsInsanityVision;
    pData->mfVisionMaxSanity = mfVisionMaxSanity;
    pData->mbInsanityVisionActive = mbInsanityVisionActive;
}

void cKazProp_Object::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    cKazProp_Object_SaveData* pData = dynamic_cast<cKazProp_Object_SaveData*>(apSaveData);
    // With a record of another kind only the base part is restored, and the values of this class
    // stay as loaded.
    if (pData == nullptr)
        return;
    mfLifeLengthCount = pData->mfLifeLengthCount;
    msContainedItem = pData->msContainedItem;
    // The other values are plain copies, but this one goes through the setter because the joint
    // limits must follow it. The limits recorded by OnSetupAfterLoad have to exist by then.
    SetStuckState(pData->mlStuckState);
    mfFoodAttractCount = pData->mfFoodAttractCount;
    mbDisableBreakable = pData->mbDisableBreakable;
    mbIsInsanityVision = pData->mbIsInsanityVision;
    mfVisionMaxSanity = pData->mfVisionMaxSanity;
    mbInsanityVisionActive = pData->mbInsanityVisionActive;
}

// Only the fields named here, along with those of the base record, reach the saved file.
VYR_SERIALIZE_BEGIN(cKazProp_Object_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(mfLifeLengthCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(msContainedItem, eSerializeType_String)
VYR_SERIALIZE_VAR(mlStuckState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfFoodAttractCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbDisableBreakable, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbIsInsanityVision, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfVisionMaxSanity, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbInsanityVisionActive, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazProp_Object_SaveData)

//------------------------------------------------------------------
// Loader

namespace
{
    float ReadInteractFloat(const char* asKey)
    {
        // Gives 0 both without a game config and when the key is absent.
        return gpBase->mpSettings->mpGameConfig
                   ? gpBase->mpSettings->mpGameConfig->GetFloat("Player_Interaction", asKey, 0)
                   : 0;
    }

    // A number that holds: "nan" and "inf" read as numbers but would poison the body the
    // value drives, so they give the default with a warning too.
    float ReadFinite(const cResourceVarsObject* apVars, const tString& asEntity,
                     const tString& asName, float afDefault)
    {
        // The shared reader deals with missing and unreadable text, which leaves only the finite
        // check to do here.
        const float fValue = iKazPropLoader::ReadFloat(apVars, asEntity, asName, afDefault);
        if (std::isfinite(fValue))
            return fValue;
        Warning("Entity '%s': variable '%s' is not a finite number; using %s\n", asEntity.c_str(),
                asName.c_str(), cString::ToString(afDefault, 3, true).c_str());
        return afDefault;
    }

    // Three numbers, or the default with a warning naming the entity.
    cVector3f ReadVector3(const cResourceVarsObject* apVars, const tString& asEntity,
                          const tString& asName, const cVector3f& avDefault)
    {
        const tString* pText = apVars->GetUserVariable(asName);
        // An absent variable is normal and gives the default without a warning; only a present but
        // unreadable one is reported.
        if (pText == nullptr)
            return avDefault;
        tStringVec vParts;
        cString::GetStringVec(*pText, vParts);
        bool bOk = vParts.size() == 3;
        cVector3f vValue(0, 0, 0);
        for (size_t i = 0; bOk && i < 3; ++i)
        {
            const char* pStart = vParts[i].c_str();
            char* pEnd = nullptr;
            const float fValue = std::strtof(pStart, &pEnd);
            // The whole part has to be a number: "1.5x" stops at the x and is refused, as is text
            // with no digits. The first bad part ends the loop, and the half-filled vector is then
            // dropped for the default.
            bOk = pEnd != pStart && *pEnd == '\0' && std::isfinite(fValue);
            (i == 0 ? vValue.x : i == 1 ? vValue.y : vValue.z) = fValue;
        }
        if (!bOk)
        {
            Warning("Entity '%s': variable '%s' has the unreadable value '%s'; using %s\n",
                    asEntity.c_str(), asName.c_str(), pText->c_str(), "the default vector");
            return avDefault;
        }
        return vValue;
    }
} // namespace

cKazPropLoader_Object::cKazPropLoader_Object(const tString& asName) : iKazPropLoader(asName)
{
    // The distances are read once per loader, and LoadVariables hands them to the props that give
    // none of their own.
    mfGrabDefaultMaxFocusDist = ReadInteractFloat("Grab_DefaultMaxFocusDist");
    mfPushDefaultMaxFocusDist = ReadInteractFloat("Push_DefaultMaxFocusDist");
    mfSlideDefaultMaxFocusDist = ReadInteractFloat("Slide_DefaultMaxFocusDist");
}

iKazProp* cKazPropLoader_Object::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_Object(asName, alID, apMap);
}

eKazObjectType cKazPropLoader_Object::GetObjectType(const tString& asType)
{
    // Upper and lower case are treated alike, so "Grab" and "grab" name the same type.
    const tString sLower = cString::ToLowerCase(asType);
    if (sLower == "static")
        return eKazObjectType_Static;
    if (sLower == "grab")
        return eKazObjectType_Grab;
    if (sLower == "push")
        return eKazObjectType_Push;
    if (sLower == "slide")
        return eKazObjectType_Slide;
    Error("Object type '%s' in '%s' does not exist!\n", asType.c_str(), msFileName.c_str());
    // A misspelt type is reported but still yields a usable prop.
    return eKazObjectType_Grab;
}

void cKazPropLoader_Object::LoadVariables(iKazProp* apProp, cXmlElement*)
{
    cKazProp_Object* pObject = static_cast<cKazProp_Object*>(apProp);
    const tString& sName = pObject->GetName();
    // The type has to be known before the switch below, which reads only the values of that type
    // and leaves the others at their defaults.
    pObject->mObjectType = GetObjectType(msEntitySubType);

    pObject->mfLifeLength = ReadFinite(this, sName, "LifeLength", 0);
    pObject->mbIsFood = ReadBool(this, sName, "IsFood", false);
    pObject->mbBreakActive = ReadBool(this, sName, "BreakActive", false);
    pObject->mbBreakDestroyJoints = ReadBool(this, sName, "BreakDestroyJoints", false);
    pObject->mfBreakMinEnergy = ReadFinite(this, sName, "BreakMinEnergy", 1000);
    pObject->msBreakEntity = GetVarString("BreakEntity", "");
    pObject->msBreakEntityAlignBody = GetVarString("BreakEntityAlignBody", "");
    pObject->msBreakSound = GetVarString("BreakSound", "");
    pObject->msBreakParticleSystem = GetVarString("BreakParticleSystem", "");
    pObject->mfBreakImpulse = ReadFinite(this, sName, "BreakImpulse", 3);
    pObject->mfHitDamageAmount = ReadFinite(this, sName, "HitDamageAmount", 5);
    pObject->mlHitDamageStrength = ReadInt(this, sName, "HitDamageStrength", 1);
    pObject->mfMinHitDamageSpeed = ReadFinite(this, sName, "MinHitDamageSpeed", 3.5f);

    // A negative value means that the type has no default distance, which is how static objects
    // come out of the switch.
    float fDefaultFocus = -1;
    switch (pObject->mObjectType)
    {
    case eKazObjectType_Grab:
    {
        cKazInteractData_Grab& grab = pObject->mGrabData;
        grab.mbUseDepth = ReadBool(this, sName, "GrabUseDepth", false);
        grab.mfDepth = ReadFinite(this, sName, "GrabDepth", 1.5f);
        grab.mfDepthInc = ReadFinite(this, sName, "GrabDepthInc", 0.1f);
        grab.mfMinDepth = ReadFinite(this, sName, "GrabMinDepth", 1);
        grab.mfMaxDepth = ReadFinite(this, sName, "GrabMaxDepth", 2);
        grab.mvPositionOffset = ReadVector3(this, sName, "GrabPositionOffset", cVector3f(0, 0, 0));
        const cVector3f vRot = ReadVector3(this, sName, "GrabRotationOffset", cVector3f(0, 0, 0));
        // The entity file gives degrees and the grab data holds radians, so 90 becomes about
        // 1.571.
        grab.mvRotationOffset =
            cVector3f(cMath::ToRad(vRot.x), cMath::ToRad(vRot.y), cMath::ToRad(vRot.z));
        grab.mfThrowImpulse = ReadFinite(this, sName, "GrabThrowImpulse", 10);
        grab.mbUseOffset = ReadBool(this, sName, "GrabUseOffset", false);
        grab.mfMassMul = ReadFinite(this, sName, "GrabMassMul", 0.1f);
        grab.mfForceMul = ReadFinite(this, sName, "GrabForceMul", 1);
        grab.mfTorqueMul = ReadFinite(this, sName, "GrabTorqueMul", 1);
        grab.mbUseRotation = ReadBool(this, sName, "GrabUseRotation", true);
        pObject->mbGrabSkipNonOuterBodies = ReadBool(this, sName, "GrabSkipNonOuterBodies", false);
        fDefaultFocus = mfGrabDefaultMaxFocusDist;
        break;
    }
    case eKazObjectType_Push:
        pObject->mPushData.mbAtPoint = ReadBool(this, sName, "PushAtPoint", true);
        pObject->mPushData.mfForceMul = ReadFinite(this, sName, "PushForceMul", 1);
        pObject->mPushData.mfImpulse = ReadFinite(this, sName, "PushImpulse", 2);
        fDefaultFocus = mfPushDefaultMaxFocusDist;
        break;
    case eKazObjectType_Slide:
        pObject->mSlideData.mfMaxSpeed = ReadFinite(this, sName, "SlideMaxSpeed", 5);
        pObject->mSlideData.mfSlowDownFactor = ReadFinite(this, sName, "SlideSlowDownFactor", 1);
        pObject->mSlideData.mfSpeedFactor = ReadFinite(this, sName, "SlideSpeedFactor", 1);
        pObject->mSlideData.mfThrowImpulse = ReadFinite(this, sName, "SlideThrowImpulse", 3);
        fDefaultFocus = mfSlideDefaultMaxFocusDist;
        break;
    default:
        break;
    }
    // A positive distance from the entity itself wins. The default fills in only when that is zero
    // or less.
    if (fDefaultFocus >= 0 && pObject->GetMaxFocusDistance() <= 0)
        pObject->SetMaxFocusDistance(fDefaultFocus);
}

void cKazPropLoader_Object::LoadInstanceVariables(iKazProp* apProp,
                                                  cResourceVarsObject* apInstanceVars)
{
    cKazProp_Object* pObject = static_cast<cKazProp_Object*>(apProp);
    const tString& sName = pObject->GetName();
    pObject->mbDisableBreakable = ReadBool(apInstanceVars, sName, "DisableBreakable", false);
    pObject->mbIsInsanityVision = ReadBool(apInstanceVars, sName, "IsInsanityVision", false);
    pObject->mfVisionMaxSanity = ReadFinite(apInstanceVars, sName, "VisionMaxSanity", 30);
    // A vision starts hidden, and UpdateInsanityVision brings it out once sanity is low enough and
    // nobody is looking. The bodies and the mesh have to be attached already, since the call acts
    // on those present now.
    if (pObject->mbIsInsanityVision)
        pObject->SetInsanityVisionVisability(false);
    pObject->msContainedItem = apInstanceVars->GetVarString("ContainedItem", "");
    // The level data may write "None" for no item; it is turned into an empty name so that later
    // code has one case to test.
    if (pObject->msContainedItem == "None")
        pObject->msContainedItem = "";
}
