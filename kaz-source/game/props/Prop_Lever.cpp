/*
 * Runs a hinged handle as a three-way switch that reports when it reaches either end of its turn.
 * Once loaded, it takes its hinge, body and limit angles; each update then reads the angle and
 * runs the stuck-sound, limit and auto-move steps in that order. The steps share the current state
 * and the stuck state: a stuck lever skips the limit check and the auto-move, a held one skips the
 * auto-move alone. Sticking works by narrowing the hinge's own limits, while the members keep the
 * full ones.
 */
#include "props/Prop_Lever.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/KazBase.h"
#include "core/WorldHints.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsJointHinge.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "player/PlayerState_InteractRotateBase.h"
#include "props/PropHinge.h"
#include "props/Prop_Object.h"
#include "resources/ConfigFile.h"
#include "resources/ResourceVarsObject.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // The margin a handle must clear past a limit's zone before it counts as between limits.
    const float kfLeaveMargin = 0.0872665f; // 5 degrees
} // namespace

cKazProp_Lever::cKazProp_Lever(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_Lever)
{
    mAutoMovePid.p = 10;
    mAutoMovePid.i = 0;
    mAutoMovePid.d = 1;
    mAutoMovePid.SetErrorNum(10);
}

cKazProp_Lever::~cKazProp_Lever() {}

int cKazProp_Lever::ToAutoMoveGoal(const tString& asGoal)
{
    if (asGoal == "Max")
        return 1;
    if (asGoal == "Min")
        return -1;
    return 0;
}

//------------------------------------------------------------------
// Set-up

void cKazProp_Lever::OnSetupAfterLoad(cWorld*)
{
    mpHingeJoint = cKazPropHinge::FindHinge(this, "Lever");
    if (mpHingeJoint == nullptr)
        return;
    mpBody = mpHingeJoint->GetChildBody();
    // The auto-move alone decides where a free handle rests, so its weight is taken out; otherwise
    // it would pull the handle off the goal angle.
    if (mbAutoMoveToAngle && mpBody)
        mpBody->SetGravity(false);
    mpHingeJoint->SetStickyMinLimit(true);
    mpHingeJoint->SetStickyMaxLimit(true);
    mfMinAngle = mpHingeJoint->GetMinAngle();
    mfMaxAngle = mpHingeJoint->GetMaxAngle();
    // A hinge whose limits are the wrong way round would keep the handle in no zone at all.
    if (mfMinAngle > mfMaxAngle)
    {
        Warning("Lever %s has its hinge limits the wrong way round; they are swapped\n",
                msName.c_str());
        std::swap(mfMinAngle, mfMaxAngle);
        SetHingeLimits(mfMinAngle, mfMaxAngle);
    }
    CalculateMiddleAngle();
}

void cKazProp_Lever::CalculateMiddleAngle()
{
    // An amount of -1 gives the lower limit, 0 the centre and 1 the upper limit. With limits -0.5
    // and 1.5 and an amount of 0.5: -0.5 + 2 * 1.5 * 0.5 = 1. Amounts outside -1 to 1 are not
    // clamped and put the angle beyond a limit.
    mfMiddleAngle = mfMinAngle + (mfMaxAngle - mfMinAngle) * (1 + mfMiddleAngleAmount) * 0.5f;
}

void cKazProp_Lever::SetHingeLimits(float afMin, float afMax)
{
    if (mpHingeJoint == nullptr)
        return;
    mpHingeJoint->SetMinAngle(afMin);
    mpHingeJoint->SetMaxAngle(afMax);
}

//------------------------------------------------------------------
// States

void cKazProp_Lever::ChangeState(int alState, bool abUseEffects)
{
    if (alState == mlCurrentState)
        return;
    // The new state is stored before the callbacks run, so a callback that asks for the same state
    // again returns above instead of looping.
    mlCurrentState = alState;
    tString sSound;
    if (alState == 1)
        sSound = msMaxLimitSound;
    else if (alState == -1)
        sSound = msMinLimitSound;
    ConnectionStateChange(alState);

    if (abUseEffects)
        cKazPropHinge::PlayLimitSound(this, "LeverSound", sSound, mpHingeJoint);
    InteractConnectionLimit(mlCurrentState);
}

// Holds the handle at a limit by shrinking the hinge's range to that limit's zone: with limits 0
// and 1.5 and a range of 0.1, state 1 leaves 1.4 to 1.5. State 0 gives back the full range but
// does not touch the current state; UpdateCheckLimit changes that once the handle has moved clear.
// Before OnSetupAfterLoad has found a hinge the call changes nothing, not even the stored stuck
// state.
void cKazProp_Lever::SetStuckState(int alState, bool abUseEffects)
{
    if (alState == mlStuckState || mpHingeJoint == nullptr)
        return;
    mlStuckState = alState;
    mfStuckSoundCount = 0;
    if (alState == 1)
    {
        ChangeState(1, abUseEffects);
        SetHingeLimits(mfMaxAngle - mfMaxLimitRange, mfMaxAngle);
    }
    else if (alState == -1)
    {
        ChangeState(-1, abUseEffects);
        SetHingeLimits(mfMinAngle, mfMinAngle + mfMinLimitRange);
    }
    else
        SetHingeLimits(mfMinAngle, mfMaxAngle);
}

void cKazProp_Lever::OnConnectionStateChange(iKazEntity*, int alState)
{
    // A positive state from a connected entity locks the lever at its lower limit; zero or a
    // negative one frees it, even from the upper limit.
    SetStuckState(alState > 0 ? -1 : 0, true);
}

//------------------------------------------------------------------
// Update

void cKazProp_Lever::UpdatePropSpecific(float afTimeStep)
{
    // Without its hinge the lever has no angle to read: it stays as it loaded.
    if (mpHingeJoint == nullptr || mpBody == nullptr)
        return;
    const float fAngle = mpHingeJoint->GetAngle();
    UpdateCheckStuckSound(afTimeStep);
    UpdateCheckLimit(fAngle, afTimeStep);
    UpdateAutoMove(fAngle, afTimeStep);
}

void cKazProp_Lever::UpdateCheckLimit(float afAngle, float)
{
    if (mlStuckState != 0)
        return;
    const float fUpper = mfMaxAngle - mfMaxLimitRange;
    const float fLower = mfMinAngle + mfMinLimitRange;
    // With an upper limit of 1.5 and a range of 0.1, state 1 begins above 1.4 and ends below about
    // 1.313; between the two the old state stays.
    if (afAngle > fUpper)
    {
        ChangeState(1, true);
        if (mbMaxLimitStuck)
            SetStuckState(1, false);
    }
    else if (afAngle < fLower)
    {
        ChangeState(-1, true);
        if (mbMinLimitStuck)
            SetStuckState(-1, false);
    }
    // Back between the limits only once clear of both margins: a handle resting at the edge
    // of a zone would otherwise flip state with every jitter.
    else if (afAngle < fUpper - kfLeaveMargin && afAngle > fLower + kfLeaveMargin)
        ChangeState(0, true);
}

void cKazProp_Lever::UpdateCheckStuckSound(float afTimeStep)
{
    if (mlStuckState == 0 || !mbIsInteractedWith)
        return;
    if (mfStuckSoundCount > 0)
    {
        mfStuckSoundCount -= afTimeStep;
        return;
    }
    // The test is on the squared speed, so the handle must turn faster than 0.1 for the sound.
    if (mpBody->GetAngularVelocity().SqrLength() > 0.01f)
    {
        PlaySound("LeverStuck", msStuckSound, true, true);
        mfStuckSoundCount = 1.5f;
    }
}

void cKazProp_Lever::UpdateAutoMove(float afAngle, float afTimeStep)
{
    if (mbIsInteractedWith || !mbAutoMoveToAngle || mlStuckState != 0)
        return;
    float fGoal = 0;
    // The limit goals lie halfway into their zones, not on the limit, so a handle that comes to
    // rest there counts as being at that limit.
    if (mlAutoMoveGoal == 0)
        fGoal = mfMiddleAngle;
    else if (mlAutoMoveGoal == -1)
        fGoal = mfMinAngle + 0.5f * mfMinLimitRange;
    else if (mlAutoMoveGoal == 1)
        fGoal = mfMaxAngle - 0.5f * mfMaxLimitRange;

    // The speed grows with the distance: with factor 2 and a maximum of 8, an angle 0.5 past the
    // goal gives 1, and one 5 past gives 10, cut to 8. The sign is that of angle minus goal, so
    // the handle nears its goal only if a positive turn about the pin lowers the hinge angle.
    const float fSpeed = cMath::Clamp((afAngle - fGoal) * mfAutoMoveSpeedFactor,
                                      -mfAutoMoveMaxSpeed, mfAutoMoveMaxSpeed);
    cVector3f vPin = mpHingeJoint->GetPinDir();
    if (vPin.Length() > 1e-8f)
        vPin.Normalize();
    // Read before SetAngularVelocity replaces it: the controller needs the speed the physics left,
    // or its error would vanish.
    const float fCurrent = cMath::Vector3Dot(vPin, mpBody->GetAngularVelocity());
    const cVector3f vWanted = vPin * fSpeed;
    mpBody->SetAngularVelocity(vWanted);
    const cVector3f vOutput = mAutoMovePid.Output(vWanted - vPin * fCurrent, afTimeStep);
    mpBody->AddTorque(KazWorldInertiaMul(mpBody, vOutput));
}

//------------------------------------------------------------------
// Interaction

bool cKazProp_Lever::CanInteract(iPhysicsBody* apBody)
{
    return cKazPropHinge::CanInteract(apBody, mpHingeJoint, mbCanInteractWithStaticBody);
}

eKazFocusCrosshair cKazProp_Lever::GetFocusCrosshair(iPhysicsBody* apBody, const cVector3f&)
{
    return CanInteract(apBody) ? eKazFocusCrosshair_Grab : eKazFocusCrosshair_Default;
}

bool cKazProp_Lever::OnInteract(iPhysicsBody* apBody, const cVector3f& avPos)
{
    // Inert without its hinge: there is nothing for the player to pull.
    if (apBody == nullptr || mpHingeJoint == nullptr)
        return true;
    iPhysicsBody* pBody = apBody;
    // A body of mass 0 cannot be pulled, so the grab goes to the first body that has mass. If
    // there is none, the static body itself is used.
    if (pBody->GetMass() == 0 && mbCanInteractWithStaticBody)
    {
        for (iPhysicsBody* pOther : mvBodies)
        {
            if (pOther->GetMass() > 0)
            {
                pBody = pOther;
                break;
            }
        }
    }
    // Freeing comes before the hint test, so a lever that this grab has just released still shows
    // the hint, while one that stays stuck does not.
    if (mlStuckState != 0 && mbInteractionDisablesStuck)
        SetStuckState(0, true);
    if (mlStuckState == 0 && mbShowHints)
        gpBase->mWorldHooks.mpHints->ShowHint("EntityLever", "EntityLever");
    cKazPlayerStateVars::SetupInteraction(pBody, avPos);
    gpBase->mpPlayer->ChangeState(eKazPlayerState_InteractLever);
    // UpdateAutoMove is skipped while the lever is held, so old errors are dropped now and do not
    // kick the handle after its release.
    mAutoMovePid.Reset();
    return true;
}

//------------------------------------------------------------------
// Saving

iKazEntity_SaveData* cKazProp_Lever::CreateSaveData()
{
    return new cKazProp_Lever_SaveData();
}

void cKazProp_Lever::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    cKazProp_Lever_SaveData* pData = static_cast<cKazProp_Lever_SaveData*>(apSaveData);
    pData->mlCurrentState = mlCurrentState;
    pData->mlStuckState = mlStuckState;
    pData->mbInteractionDisablesStuck = mbInteractionDisablesStuck;
    pData->mfMiddleAngleAmount = mfMiddleAngleAmount;
    pData->mbAutoMoveToAngle = mbAutoMoveToAngle;
    pData->mlAutoMoveGoal = mlAutoMoveGoal;
}

void cKazProp_Lever::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    // If the base load leaves the prop without this hinge, the pointer must go too; SetStuckState
    // and the update then stop at their null tests.
    if (!HoldsJoint(mpHingeJoint))
        mpHingeJoint = nullptr;
    cKazProp_Lever_SaveData* pData = dynamic_cast<cKazProp_Lever_SaveData*>(apSaveData);
    if (pData == nullptr)
        return;
    // Set directly, without callbacks, and before SetStuckState: a lever saved in its stuck
    // position then finds its state already right and reports nothing on loading.
    mlCurrentState = pData->mlCurrentState;
    SetStuckState(pData->mlStuckState, false);
    mbInteractionDisablesStuck = pData->mbInteractionDisablesStuck;
    mfMiddleAngleAmount = pData->mfMiddleAngleAmount;
    mbAutoMoveToAngle = pData->mbAutoMoveToAngle;
    mlAutoMoveGoal = pData->mlAutoMoveGoal;
    CalculateMiddleAngle();
}

void cKazProp_Lever::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SetupSaveData(apSaveData);
}

// A value added to the record needs a line here and a copy in both SaveToSaveData and
// LoadFromSaveData, or it comes back as its default.
VYR_SERIALIZE_BEGIN(cKazProp_Lever_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(mlCurrentState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlStuckState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbInteractionDisablesStuck, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfMiddleAngleAmount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbAutoMoveToAngle, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlAutoMoveGoal, eSerializeType_Int32)
VYR_SERIALIZE_END(cKazProp_Lever_SaveData)

//------------------------------------------------------------------
// Loader

cKazPropLoader_Lever::cKazPropLoader_Lever(const tString& asName) : iKazPropLoader(asName)
{
    mfDefaultMaxFocusDistance = gpBase->mpSettings->mpGameConfig->GetFloat(
        "Player_Interaction", "Lever_DefaultMaxFocusDist", 0);
}

iKazProp* cKazPropLoader_Lever::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_Lever(asName, alID, apMap);
}

void cKazPropLoader_Lever::LoadVariables(iKazProp* apProp, cXmlElement*)
{
    cKazProp_Lever* pLever = static_cast<cKazProp_Lever*>(apProp);
    const tString& sName = pLever->GetName();
    pLever->mMoveData.mfMaxSpeed = ReadFloat(this, sName, "MoveMaxSpeed", 13.5f);
    pLever->mMoveData.mfSlowDownFactor = ReadFloat(this, sName, "MoveSlowDownFactor", 3);
    pLever->mMoveData.mfSpeedFactor = ReadFloat(this, sName, "MoveSpeedFactor", 1);
    pLever->mMoveData.mfThrowImpulse = ReadFloat(this, sName, "MoveThrowImpulse", 6);
    pLever->mbCanInteractWithStaticBody = ReadBool(this, sName, "CanInteractWithStaticBody", true);
    pLever->mfMinLimitRange = cKazPropHinge::ReadLimitRange(this, sName, "MinLimitRange", 5);
    pLever->mfMaxLimitRange = cKazPropHinge::ReadLimitRange(this, sName, "MaxLimitRange", 5);
    pLever->mbMinLimitStuck = ReadBool(this, sName, "MinLimitStuck", false);
    pLever->mbMaxLimitStuck = ReadBool(this, sName, "MaxLimitStuck", false);
    // The middle angle itself waits for OnSetupAfterLoad, since the limits come from the hinge.
    pLever->mfMiddleAngleAmount = ReadFloat(this, sName, "MiddleAngleAmount", 0);
    pLever->mbAutoMoveToAngle = ReadBool(this, sName, "AutoMoveToAngle", true);
    pLever->mlAutoMoveGoal = cKazProp_Lever::ToAutoMoveGoal(GetVarString("AutoMoveGoal", "Middle"));
    pLever->mfAutoMoveSpeedFactor = ReadFloat(this, sName, "AutoMoveSpeedFactor", 2);
    pLever->mfAutoMoveMaxSpeed = ReadFloat(this, sName, "AutoMoveMaxSpeed", 8);
    pLever->msMinLimitSound = GetVarString("MinLimitSound", "");
    pLever->msMaxLimitSound = GetVarString("MaxLimitSound", "");
    pLever->msStuckSound = GetVarString("StuckSound", "");
}

void cKazPropLoader_Lever::LoadInstanceVariables(iKazProp* apProp,
                                                 cResourceVarsObject* apInstanceVars)
{
    cKazProp_Lever* pLever = static_cast<cKazProp_Lever*>(apProp);
    const tString& sName = pLever->GetName();
    pLever->SetStuckState(
        cKazPropHinge::ToStuckState(apInstanceVars->GetVarString("StuckState", "")), false);
    pLever->mbInteractionDisablesStuck =
        ReadBool(apInstanceVars, sName, "InteractionDisablesStuck", false);
    // Without the override flag the entity file's values stand. With it, all three below are
    // replaced, and one that the instance leaves out takes the default given here, not the entity
    // file's value.
    if (!ReadBool(apInstanceVars, sName, "OverrideDefaults", false))
        return;
    pLever->mfMiddleAngleAmount = ReadFloat(apInstanceVars, sName, "MiddleAngleAmount", 0);
    pLever->mbAutoMoveToAngle = ReadBool(apInstanceVars, sName, "AutoMoveToAngle", true);
    pLever->mlAutoMoveGoal =
        cKazProp_Lever::ToAutoMoveGoal(apInstanceVars->GetVarString("AutoMoveGoal", "Middle"));
    pLever->CalculateMiddleAngle();
}
