/*
 * Runs a wheel that turns on a hinge and counts its angle across whole turns, although the hinge's
 * own angle wraps at half a turn. The loader fills in limits, sounds and spin direction, and the
 * set-up after loading finds the hinge and its body. Each update then adds the hinge's movement to
 * the count, moves the hinge limits to match, reports when an end is reached and applies torque
 * for automatic turning or braking. Sticking, auto-move and saving work on that same count, so the
 * wheel's angle and the hinge's angle must be kept apart. All angles are held in radians; degrees
 * appear only in entity values and debug text.
 */
#include "props/Prop_Wheel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "core/KazBase.h"
#include "core/WorldHints.h"
#include "graphics/Color.h"
#include "gui/GuiSet.h"
#include "map/Map.h"
#include "math/Math.h"
#include "math/MathConstants.h"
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
#include "system/String.h"

using namespace vyr;

cKazProp_Wheel::cKazProp_Wheel(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_Wheel)
{
    // One controller serves both the auto-move and the braking in UpdateAutoRotation. With no
    // integral term, nothing builds up while something holds the wheel back.
    mAutoMovePid.p = 10;
    mAutoMovePid.i = 0;
    mAutoMovePid.d = 0.5f;
    mAutoMovePid.SetErrorNum(10);
}

cKazProp_Wheel::~cKazProp_Wheel() {}

// Any text other than the two one-way names, "BothWays" included, gives 0, which lets the wheel
// turn either way.
int cKazProp_Wheel::ToSpinDir(const tString& asDir)
{
    if (asDir == "ToMax")
        return 1;
    if (asDir == "ToMin")
        return -1;
    return 0;
}

//------------------------------------------------------------------
// Set-up

void cKazProp_Wheel::OnSetupAfterLoad(cWorld*)
{
    mpHingeJoint = cKazPropHinge::FindHinge(this, "Wheel");
    if (mpHingeJoint == nullptr)
        return;
    mpBody = mpHingeJoint->GetChildBody();
    // Without gravity, a wheel whose weight is off centre does not swing round by itself.
    if (mpBody)
        mpBody->SetGravity(false);
    if (mlSpinDir == 0)
    {
        mpHingeJoint->SetStickyMinLimit(true);
        mpHingeJoint->SetStickyMaxLimit(true);
    }
    mpHingeJoint->SetMinAngle(0);
    mpHingeJoint->SetMaxAngle(0);
}

//------------------------------------------------------------------
// Joint limits

void cKazProp_Wheel::SetMaxJointAngle(float afLimit)
{
    // How far the wheel may still turn before the limit. More than half a turn away, the limit
    // cannot be told apart from other turns by the hinge angle, so the hinge is left open.
    const float fD = afLimit - mfAngle;
    if (fD > kfPi)
    {
        mpHingeJoint->SetMaxAngle(2 * kfPi);
        return;
    }
    // Any hinge angle up to half a turn is reached without the hinge wrapping, from below zero
    // too: leaving the hinge open there until it passes zero let a fast wheel run past its
    // limit, and the hinge then threw it back a good part of a turn.
    const float fT = mfJointAngle + fD;
    // With the limit at 360 degrees, the wheel at 300 and the hinge at -60, 60 degrees remain and
    // the hinge stops at 0. With the limit at 200 and wheel and hinge at 170, the stop would be at
    // 200, which the hinge cannot show; it stays open until the hinge wraps. At wheel 190, hinge
    // -170, the stop becomes -160.
    if (fT <= kfPi)
        mpHingeJoint->SetMaxAngle(fT);
    else
        mpHingeJoint->SetMaxAngle(2 * kfPi);
}

// Mirror of SetMaxJointAngle: the remaining distance is taken downwards, and the hinge is left
// open while the stop would lie below minus half a turn.
void cKazProp_Wheel::SetMinJointAngle(float afLimit)
{
    const float fD = mfAngle - afLimit;
    if (fD > kfPi)
    {
        mpHingeJoint->SetMinAngle(-2 * kfPi);
        return;
    }
    const float fT = mfJointAngle - fD;
    if (fT >= -kfPi)
        mpHingeJoint->SetMinAngle(fT);
    else
        mpHingeJoint->SetMinAngle(-2 * kfPi);
}

//------------------------------------------------------------------
// Update

void cKazProp_Wheel::UpdatePropSpecific(float afTimeStep)
{
    // Without its hinge the wheel has no angle to follow: it stays as it loaded.
    if (mpHingeJoint == nullptr || mpBody == nullptr)
        return;
    if (mfStuckSoundCount > 0)
        mfStuckSoundCount -= afTimeStep;
    // The order matters: the limit check and the rotation both use the angle counted here, and a
    // wheel that sticks in the limit check has its auto-move cancelled before any torque is added
    // for it.
    UpdateAngle(afTimeStep);
    UpdateCheckLimit(afTimeStep);
    UpdateAutoRotation(afTimeStep);
}

void cKazProp_Wheel::UpdateAngle(float afTimeStep)
{
    mfJointAngle = mpHingeJoint->GetAngle();
    // The shorter way round between the two hinge angles, so a wrap does not count as a whole
    // turn: from 179 to -179 degrees adds 2, not -358. This holds as long as the wheel turns less
    // than half a turn in one step.
    const float fDelta = cMath::GetAngleDistanceRad(mfPrevJointAngle, mfJointAngle);
    mfPrevAngle = mfAngle;
    mfAngle += fDelta;
    mfPrevJointAngle = mfJointAngle;

    // A stuck wheel can still move a little within its narrow hinge limits. The sound needs the
    // player's hold and a speed above 0.01 radians a second, and then waits 1.5 seconds before it
    // can play again.
    if (mlStuckState != 0 && mbIsInteractedWith && mfStuckSoundCount <= 0 &&
        std::fabs(fDelta) > afTimeStep * 0.01f)
    {
        PlaySound("WheelStuck", msStuckSound, true, true);
        mfStuckSoundCount = 1.5f;
    }

    float fR = 0;
    if (mlSpinDir == 1 && mfAngle > mfLastToMax)
    {
        mfLastToMax = mfAngle;
        fR = mpHingeJoint->GetAngle();
    }
    else if (mlSpinDir == -1 && mfAngle < mfLastToMin)
    {
        mfLastToMin = mfAngle;
        fR = mpHingeJoint->GetAngle();
    }

    // Both limits at 0 mean that the wheel has no limits: the hinge is left alone and connections
    // are not told of the turning. UpdateCheckLimit makes the same test.
    if (mfMinLimit == 0 && mfMaxLimit == 0)
        return;

    // While stuck, the hinge keeps the narrow limits from SetStuckState; setting the ordinary ones
    // here would free it.
    if (mlStuckState == 0)
    {
        const float fHalfDeg = cMath::ToRad(0.5f);
        if (mlSpinDir == 1)
        {
            SetMaxJointAngle(mfMaxLimit);
            mpHingeJoint->SetMinAngle(fR - fHalfDeg);
        }
        else if (mlSpinDir == -1)
        {
            SetMinJointAngle(mfMinLimit);
            mpHingeJoint->SetMaxAngle(fR + fHalfDeg);
        }
        else
        {
            SetMaxJointAngle(mfMaxLimit);
            SetMinJointAngle(mfMinLimit);
        }
    }
    InteractConnectionTurn(mfAngle, mfPrevAngle, mfMinLimit, mfMaxLimit);
}

void cKazProp_Wheel::UpdateCheckLimit(float)
{
    // A stuck wheel keeps the state it stuck with until it is released.
    if (mlStuckState != 0 || (mfMinLimit == 0 && mfMaxLimit == 0))
        return;
    // The end states begin a little before the limits: with a maximum of 360 degrees and a range
    // of 5, state 1 starts above 355. Without a range the angle would have to pass the limit
    // itself, where the hinge stops it.
    const float fUpper = mfMaxLimit - mfMaxLimitRange;
    const float fLower = mfMinLimit + mfMinLimitRange;
    if (mfAngle > fUpper)
    {
        // The state changes with effects before the wheel sticks. The second ChangeState, inside
        // SetStuckState, then finds the state already set and returns, so sound and connections
        // fire once.
        ChangeState(1, true);
        if (mbMaxLimitStuck)
            SetStuckState(1, false);
    }
    else if (mfAngle < fLower)
    {
        ChangeState(-1, true);
        if (mbMinLimitStuck)
            SetStuckState(-1, false);
    }
    else
        ChangeState(0, true);
}

void cKazProp_Wheel::ResetPid()
{
    mAutoMovePid.Reset();
}

// Clearing the controller along with the flag keeps errors from the finished move out of the
// braking that may follow in the same step.
void cKazProp_Wheel::ResetAutoMove()
{
    mbAutoMoving = false;
    ResetPid();
}

void cKazProp_Wheel::UpdateAutoRotation(float afTimeStep)
{
    cVector3f vPin = mpHingeJoint->GetPinDir();
    // A pin of almost no length is left as it is, since normalizing it would divide by about zero.
    if (vPin.Length() > 1e-8f)
        vPin.Normalize();
    if (mbAutoMoving)
    {
        // Within 0.1 degree counts as arrived. The flag is then cleared at once, so the braking
        // below can already act in this step.
        if (std::fabs(mfAngle - mfAutoMoveGoal) < cMath::ToRad(0.1f))
            ResetAutoMove();
        else
        {
            // The wanted spin about the pin grows with the distance to the goal: 0.1 radians away
            // asks for about 1 radian a second, so the wheel slows as it arrives.
            const float fW = (mfAngle - mfAutoMoveGoal) * 10 + (mfPrevAngle - mfAngle) * afTimeStep;
            const cVector3f vOmega = mpBody->GetAngularVelocity();
            // Only spin along the pin is compared; wobble about other axes does not enter the
            // error.
            const cVector3f vError = vPin * fW - vPin * cMath::Vector3Dot(vPin, vOmega);
            // Multiplying by the inertia turns the controller's output from an angular
            // acceleration into a torque, so the same gains suit light and heavy wheels.
            mpBody->AddTorque(KazWorldInertiaMul(mpBody, mAutoMovePid.Output(vError, afTimeStep)));
        }
    }
    // A wheel that nobody holds or drives is braked towards standstill, with its whole angular
    // velocity as the error.
    if (!mbIsInteractedWith && !mbAutoMoving && mbSlowDownRotation)
    {
        const cVector3f vOmega = mpBody->GetAngularVelocity();
        mpBody->AddTorque(
            KazWorldInertiaMul(mpBody, mAutoMovePid.Output(vOmega * -1.0f, afTimeStep)));
    }
}

//------------------------------------------------------------------
// States

void cKazProp_Wheel::ChangeState(int alState, bool abUseEffects)
{
    // With the middle state skipped, the last end is remembered: going from 1 to the middle and
    // back to 1 reports nothing, while reaching -1 does. Otherwise leaving an end changes the
    // state to 0, and the same end can be reported again.
    if (alState == mlCurrentState || (alState == 0 && mbSkipMiddleState))
        return;
    mlCurrentState = alState;
    tString sSound;
    if (alState == 1)
    {
        sSound = msMaxLimitSound;
        ConnectionStateChange(1);
    }
    else if (alState == -1)
    {
        sSound = msMinLimitSound;
        ConnectionStateChange(-1);
    }
    if (abUseEffects)
        cKazPropHinge::PlayLimitSound(this, "WheelSound", sSound, mpHingeJoint);
    // Told of state 0 too, unlike ConnectionStateChange, which hears only of the two ends.
    InteractConnectionLimit(mlCurrentState);
}

void cKazProp_Wheel::SetStuckState(int alState, bool abUseEffects)
{
    if (alState == mlStuckState || mpHingeJoint == nullptr)
        return;
    mlStuckState = alState;
    mfStuckSoundCount = 0;
    if (alState == 1 || alState == -1)
    {
        // The count is placed in the middle of the end's range, such as 357.5 degrees for a limit
        // of 360 and a range of 5. The previous angle follows, so the jump is not seen as turning.
        mfAngle = alState == 1 ? mfMaxLimit - 0.5f * mfMaxLimitRange
                               : mfMinLimit + 0.5f * mfMinLimitRange;
        mfPrevAngle = mfAngle;
        const float fJ = mpHingeJoint->GetAngle();
        // Holds the hinge within 1 degree of where it stands, without passing half a turn: at 90
        // degrees it may move from 89 to 91, at 179.5 from 178.5 to 180.
        mpHingeJoint->SetMaxAngle(std::min(fJ + cMath::ToRad(1), kfPi));
        mpHingeJoint->SetMinAngle(std::max(fJ - cMath::ToRad(1), -kfPi));
        ChangeState(alState, abUseEffects);
        ResetAutoMove();
    }
    else
    {
        // Any other state releases the wheel. If it has limits, the next UpdateAngle sets the
        // hinge's stops again from the counted angle; the current state is left as it was.
        mpHingeJoint->SetMinAngle(0);
        mpHingeJoint->SetMaxAngle(0);
    }
}

void cKazProp_Wheel::SetAngle(float afAngle, bool abAutoMove)
{
    if (afAngle == mfAngle)
        return;
    // Requests beyond an end stop at it: with limits of -360 and 360 degrees, 400 becomes 360, and
    // a wheel already there does nothing.
    const float fGoal = cMath::Clamp(afAngle, mfMinLimit, mfMaxLimit);
    if (abAutoMove)
    {
        if (fGoal != mfAngle)
        {
            mbAutoMoving = true;
            mfAutoMoveGoal = fGoal;
            ResetPid();
        }
    }
    else if (std::fabs(fGoal - mfAngle) >= 0.0001f)
    {
        // Without auto-move only the count changes; the body is not turned. Both angles are set,
        // so no turning is reported, and any move under way is dropped.
        mfAngle = fGoal;
        mfPrevAngle = fGoal;
        ResetAutoMove();
    }
}

void cKazProp_Wheel::OnConnectionStateChange(iKazEntity*, int alState)
{
    // A positive state from a connected entity sticks the wheel at its minimum end, which also
    // passes state -1 on if that is new; zero or less releases it.
    SetStuckState(alState > 0 ? -1 : 0, true);
}

//------------------------------------------------------------------
// Interaction

bool cKazProp_Wheel::CanInteract(iPhysicsBody* apBody)
{
    return cKazPropHinge::CanInteract(apBody, mpHingeJoint, mbCanInteractWithStaticBody);
}

eKazFocusCrosshair cKazProp_Wheel::GetFocusCrosshair(iPhysicsBody* apBody, const cVector3f&)
{
    return CanInteract(apBody) ? eKazFocusCrosshair_Grab : eKazFocusCrosshair_Default;
}

bool cKazProp_Wheel::OnInteract(iPhysicsBody* apBody, const cVector3f& avPos)
{
    // Inert without its hinge: there is nothing for the player to turn.
    if (apBody == nullptr || mpHingeJoint == nullptr)
        return true;
    iPhysicsBody* pBody = apBody;
    // A body with mass 0 is static and cannot be turned, so a grip on the fixed part is moved to
    // the wheel's own body.
    if (pBody->GetMass() == 0 && mbCanInteractWithStaticBody && mpBody)
        pBody = mpBody;
    // Auto-move does not check whether the player holds the wheel; left running, it would work
    // against the player's hand.
    ResetAutoMove();
    if (mlStuckState != 0 && mbInteractionDisablesStuck)
        SetStuckState(0, true);
    if (mlStuckState == 0 && mbShowHints)
        gpBase->mWorldHooks.mpHints->ShowHint("EntityWheel", "EntityWheel");
    cKazPlayerStateVars::SetupInteraction(pBody, avPos);
    gpBase->mpPlayer->ChangeState(eKazPlayerState_InteractWheel);
    return true;
}

float cKazProp_Wheel::OnInteractDebugDraw(cGuiSet* apSet, iFontData* apFont, float afY)
{
    char sText[160];
    std::snprintf(sText, sizeof(sText), "WheelAngle: %f, Max: %f, Min: %f", cMath::ToDeg(mfAngle),
                  cMath::ToDeg(mfMaxLimit), cMath::ToDeg(mfMinLimit));
    apSet->DrawFont(cString::To16Char(sText), apFont, cVector3f(5, afY, 5), cVector2f(12, 12),
                    cColor(1, 1));
    // The height for the next line of debug text.
    return afY + 13;
}

//------------------------------------------------------------------
// Saving

iKazEntity_SaveData* cKazProp_Wheel::CreateSaveData()
{
    return new cKazProp_Wheel_SaveData();
}

void cKazProp_Wheel::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    // Unchecked cast: the data must be the type that CreateSaveData makes.
    cKazProp_Wheel_SaveData* pData = static_cast<cKazProp_Wheel_SaveData*>(apSaveData);
    pData->mfAngle = mfAngle;
    pData->mfPrevAngle = mfPrevAngle;
    pData->mfLastToMax = mfLastToMax;
    pData->mfLastToMin = mfLastToMin;
    pData->mlCurrentState = mlCurrentState;
    pData->mlStuckState = mlStuckState;
    pData->mfJointAngle = mfJointAngle;
    pData->mfPrevJointAngle = mfPrevJointAngle;
    pData->mbAutoMoving = mbAutoMoving;
    pData->mfAutoMoveGoal = mfAutoMoveGoal;
    pData->mfMinLimit = mfMinLimit;
    pData->mfMaxLimit = mfMaxLimit;
    pData->mbMinLimitStuck = mbMinLimitStuck;
    pData->mbMaxLimitStuck = mbMaxLimitStuck;
    pData->mlSpinDir = mlSpinDir;
    pData->mbInteractionDisablesStuck = mbInteractionDisablesStuck;
}

void cKazProp_Wheel::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    // The joint may be gone once the base class has loaded its state; the pointer is dropped
    // before SetStuckState or an update can use it.
    if (!HoldsJoint(mpHingeJoint))
        mpHingeJoint = nullptr;
    cKazProp_Wheel_SaveData* pData = dynamic_cast<cKazProp_Wheel_SaveData*>(apSaveData);
    if (pData == nullptr)
        return;
    mfAngle = pData->mfAngle;
    mfPrevAngle = pData->mfPrevAngle;
    mfLastToMin = pData->mfLastToMin;
    mfLastToMax = pData->mfLastToMax;
    // Set before SetStuckState, so that a wheel saved while stuck finds its state unchanged and
    // does not tell its connections again.
    mlCurrentState = pData->mlCurrentState;
    SetStuckState(pData->mlStuckState, false);
    mfJointAngle = pData->mfJointAngle;
    // The next update measures the turn from this angle; a stale value would be added to the count
    // as movement.
    mfPrevJointAngle = pData->mfPrevJointAngle;
    // Must come after SetStuckState, which clears the auto-move when it sticks the wheel.
    mbAutoMoving = pData->mbAutoMoving;
    mfAutoMoveGoal = pData->mfAutoMoveGoal;
    mfMinLimit = pData->mfMinLimit;
    mfMaxLimit = pData->mfMaxLimit;
    mbMinLimitStuck = pData->mbMinLimitStuck;
    mbMaxLimitStuck = pData->mbMaxLimitStuck;
    mlSpinDir = pData->mlSpinDir;
    mbInteractionDisablesStuck = pData->mbInteractionDisablesStuck;
}

void cKazProp_Wheel::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SetupSaveData(apSaveData);
}

// A new saved field has to be added here as well as in SaveToSaveData and LoadFromSaveData, or it
// will not survive a reload.
VYR_SERIALIZE_BEGIN(cKazProp_Wheel_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(mfAngle, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfPrevAngle, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLastToMax, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLastToMin, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mlCurrentState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlStuckState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfJointAngle, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfPrevJointAngle, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbAutoMoving, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfAutoMoveGoal, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMinLimit, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMaxLimit, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbMinLimitStuck, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbMaxLimitStuck, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlSpinDir, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbInteractionDisablesStuck, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazProp_Wheel_SaveData)

//------------------------------------------------------------------
// Loader

namespace
{
    // Limits the wrong way round would put the wheel at both limits at once.
    void CheckLimitOrder(cKazProp_Wheel* apWheel)
    {
        if (apWheel->mfMinLimit <= apWheel->mfMaxLimit)
            return;
        Warning("Wheel %s has MinLimit above MaxLimit; they are swapped\n",
                apWheel->GetName().c_str());
        std::swap(apWheel->mfMinLimit, apWheel->mfMaxLimit);
    }
} // namespace

cKazPropLoader_Wheel::cKazPropLoader_Wheel(const tString& asName) : iKazPropLoader(asName)
{
    mfDefaultMaxFocusDistance = gpBase->mpSettings->mpGameConfig->GetFloat(
        "Player_Interaction", "Wheel_DefaultMaxFocusDist", 0);
}

iKazProp* cKazPropLoader_Wheel::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_Wheel(asName, alID, apMap);
}

void cKazPropLoader_Wheel::LoadVariables(iKazProp* apProp, cXmlElement*)
{
    cKazProp_Wheel* pWheel = static_cast<cKazProp_Wheel*>(apProp);
    const tString& sName = pWheel->GetName();
    pWheel->mMoveData.mfMaxSpeed = ReadFloat(this, sName, "MoveMaxSpeed", 13.5f);
    pWheel->mMoveData.mfSlowDownFactor = ReadFloat(this, sName, "MoveSlowDownFactor", 3);
    pWheel->mMoveData.mfSpeedFactor = ReadFloat(this, sName, "MoveSpeedFactor", 1);
    pWheel->mMoveData.mfThrowImpulse = ReadFloat(this, sName, "MoveThrowImpulse", 6);
    pWheel->mbCanInteractWithStaticBody = ReadBool(this, sName, "CanInteractWithStaticBody", true);
    pWheel->mfMinLimit = cMath::ToRad(ReadFloat(this, sName, "MinLimit", -360));
    pWheel->mfMaxLimit = cMath::ToRad(ReadFloat(this, sName, "MaxLimit", 360));
    // Comes after both limits are read, since it may swap them.
    CheckLimitOrder(pWheel);
    pWheel->mfMinLimitRange = cKazPropHinge::ReadLimitRange(this, sName, "MinLimitRange", 5);
    pWheel->mfMaxLimitRange = cKazPropHinge::ReadLimitRange(this, sName, "MaxLimitRange", 5);
    pWheel->mbMinLimitStuck = ReadBool(this, sName, "MinLimitStuck", false);
    pWheel->mbMaxLimitStuck = ReadBool(this, sName, "MaxLimitStuck", false);
    pWheel->mlSpinDir = cKazProp_Wheel::ToSpinDir(GetVarString("SpinDir", "BothWays"));
    pWheel->mbSlowDownRotation = ReadBool(this, sName, "SlowDownRotation", true);
    pWheel->mbSkipMiddleState = ReadBool(this, sName, "SkipMiddleState", true);
    pWheel->msMinLimitSound = GetVarString("MinLimitSound", "");
    pWheel->msMaxLimitSound = GetVarString("MaxLimitSound", "");
    pWheel->msStuckSound = GetVarString("StuckSound", "");
}

void cKazPropLoader_Wheel::LoadInstanceVariables(iKazProp* apProp,
                                                 cResourceVarsObject* apInstanceVars)
{
    cKazProp_Wheel* pWheel = static_cast<cKazProp_Wheel*>(apProp);
    const tString& sName = pWheel->GetName();
    // Overriding replaces the whole group: a value absent from the instance falls back to the
    // default given here, not to the entity file's. If the file has a MaxLimit of 90 and the
    // instance names none, the limit becomes 360. The limit ranges stay as the entity file set
    // them.
    if (ReadBool(apInstanceVars, sName, "OverrideDefaults", false))
    {
        pWheel->mfMinLimit = cMath::ToRad(ReadFloat(apInstanceVars, sName, "MinLimit", -360));
        pWheel->mfMaxLimit = cMath::ToRad(ReadFloat(apInstanceVars, sName, "MaxLimit", 360));
        CheckLimitOrder(pWheel);
        pWheel->mbMinLimitStuck = ReadBool(apInstanceVars, sName, "MinLimitStuck", false);
        pWheel->mbMaxLimitStuck = ReadBool(apInstanceVars, sName, "MaxLimitStuck", false);
        pWheel->mlSpinDir =
            cKazProp_Wheel::ToSpinDir(apInstanceVars->GetVarString("SpinDir", "BothWays"));
    }
    pWheel->SetStuckState(
        cKazPropHinge::ToStuckState(apInstanceVars->GetVarString("StuckState", "")), false);
    pWheel->mbInteractionDisablesStuck =
        ReadBool(apInstanceVars, sName, "InteractionDisablesStuck", false);
}
