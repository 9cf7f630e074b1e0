/*
 * Turns one slider joint into a switch with evenly spaced stops. OnSetupAfterLoad must run first:
 * it finds the joint, remembers its full range and computes the position of each state. From then
 * on each update reads the slider distance once, lets it pick the current state and, when nobody
 * holds the prop, drives the body toward that state. Being stuck suspends both steps and narrows
 * the joint limits instead. A null joint pointer marks a prop that cannot slide, and the methods
 * test for it before they touch the joint.
 */
#include "props/Prop_MultiSlider.h"

#include <algorithm>
#include <cmath>

#include "core/KazBase.h"
#include "core/WorldHints.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJointSlider.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "props/Prop_Object.h"
#include "resources/ConfigFile.h"
#include "resources/ResourceVarsObject.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // How far a stuck slider may move off its state's position.
    const float kStuckPlay = 0.05f;
} // namespace

cKazProp_MultiSlider::cKazProp_MultiSlider(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_MultiSlider)
{
    // With i and d at zero the controller is purely proportional, so the drive in UpdateAutoMove
    // depends on the present speed error alone.
    mAutoMovePid.p = 40;
    mAutoMovePid.i = 0;
    mAutoMovePid.d = 0;
    mAutoMovePid.SetErrorNum(10);
}

cKazProp_MultiSlider::~cKazProp_MultiSlider() = default;

//------------------------------------------------------------------
// Interaction

bool cKazProp_MultiSlider::CanInteract(iPhysicsBody* apBody)
{
    // A body without mass passes only if static bodies are allowed as handles; OnInteract then
    // looks for a movable body to use in its place.
    if (apBody == nullptr || mpSliderJoint == nullptr)
        return false;
    return apBody->GetMass() != 0 || mbCanInteractWithStaticBody;
}

eKazFocusCrosshair cKazProp_MultiSlider::GetFocusCrosshair(iPhysicsBody* apBody, const cVector3f&)
{
    return CanInteract(apBody) ? eKazFocusCrosshair_Grab : eKazFocusCrosshair_Default;
}

bool cKazProp_MultiSlider::OnInteract(iPhysicsBody* apBody, const cVector3f& avPos)
{
    // Without its slider there is nothing to slide.
    if (mpSliderJoint == nullptr || apBody == nullptr)
        return true;
    iPhysicsBody* pBody = apBody;
    if (pBody->GetMass() == 0 && mbCanInteractWithStaticBody)
    {
        // A static body cannot be dragged, so the first body with mass takes over the interaction.
        // If there is none, the static body stays the chosen one.
        for (iPhysicsBody* pOther : mvBodies)
            if (pOther && pOther->GetMass() > 0)
            {
                pBody = pOther;
                break;
            }
    }
    // The limits are widened again before the player state takes hold, so the slider can move from
    // the first moment of the grab.
    if (mlStuckState >= 0 && mbInteractionDisablesStuck)
        SetStuckState(-1, true);
    gpBase->mWorldHooks.mpHints->ShowHint("EntitySlide", "EntitySlide");
    cKazPlayerStateVars::SetupInteraction(pBody, avPos);
    gpBase->mpPlayer->ChangeState(eKazPlayerState_InteractSlide);
    mAutoMovePid.Reset();
    return true;
}

//------------------------------------------------------------------
// States

void cKazProp_MultiSlider::OnSetupAfterLoad(cWorld*)
{
    // The tests run in this order so that the type is asked only of an existing joint, and the
    // cast below relies on that type. On failure the joint pointer stays null.
    if (mvJoints.empty() || mvJoints[0] == nullptr ||
        mvJoints[0]->GetType() != ePhysicsJointType_Slider)
    {
        Error("MultiSlider '%s' has no slider as its first joint; it will not slide!\n",
              GetName().c_str());
        return;
    }
    mpSliderJoint = static_cast<iPhysicsJointSlider*>(mvJoints[0]);
    mpBody = mpSliderJoint->GetChildBody();
    // The full range is copied here because SetStuckState later overwrites the joint's own limits
    // and needs these values to free the slider again.
    mfMinDistance = mpSliderJoint->GetMinDistance();
    mfMaxDistance = mpSliderJoint->GetMaxDistance();
    mvStates.resize(static_cast<size_t>(std::max(mlNumOfStates, 0)));
    // One state has no spacing: it lies at the lower limit.
    const float fStep =
        mlNumOfStates > 1 ? (mfMaxDistance - mfMinDistance) / (mlNumOfStates - 1) : 0;
    // The ends are states themselves, hence the division by the count less one. A range of 0 to
    // 0.6 with 4 states gives a step of 0.2 and the positions 0, 0.2, 0.4 and 0.6.
    for (size_t i = 0; i < mvStates.size(); ++i)
        mvStates[i].mfPosition = mfMinDistance + static_cast<float>(i) * fStep;
}

void cKazProp_MultiSlider::ChangeState(int alState, bool abUseEffects)
{
    // A repeated request for the same state is dropped, so the sound and the callback come once
    // per change.
    if (alState == mlCurrentState)
        return;
    mlCurrentState = alState;
    if (abUseEffects && !msChangeStateSound.empty() && mpWorld && mpBody)
    {
        cSoundEntity* pSound =
            mpWorld->CreateSoundEntity("MultiSliderSound", msChangeStateSound, true);
        if (pSound)
            pSound->SetPosition(mpBody->GetLocalPosition());
    }
    // The new state is already stored when the script runs, so a script that asks for it gets the
    // new value. The flag for effects covers the sound only: the callback runs either way, with
    // the prop's name and the state number as arguments.
    if (!msChangeStateCallback.empty() &&
        KazCheckCallbackName(msChangeStateCallback, "multi-slider state"))
        RunScript(msChangeStateCallback + "(" + KazScriptStringArg(GetName()) + ", " +
                  cString::ToString(alState, 0) + ")");
}

void cKazProp_MultiSlider::SetStuckState(int alState, bool abUseEffects)
{
    if (alState == mlStuckState)
        return;
    // The size is cast to int so that -1 compares as a negative number. States exist only once
    // OnSetupAfterLoad has filled them; until then an index of 0 or more is refused.
    if (alState >= static_cast<int>(mvStates.size()) || alState < -1)
    {
        Error("MultiSlider '%s' has no state %d to be stuck at\n", GetName().c_str(), alState);
        return;
    }
    mlStuckState = alState;
    mfStuckSoundCount = 0;
    if (mpSliderJoint == nullptr)
        return;
    if (alState < 0)
    {
        // The slider gets back the range it was loaded with.
        mpSliderJoint->SetMinDistance(mfMinDistance);
        mpSliderJoint->SetMaxDistance(mfMaxDistance);
    }
    else
    {
        ChangeState(alState, abUseEffects);
        const float fPos = mvStates[static_cast<size_t>(alState)].mfPosition;
        const int lLast = static_cast<int>(mvStates.size()) - 1;
        // The play is left out on the side where the joint's range ends. With states at 0, 0.2 and
        // 0.4, state 1 allows 0.15 to 0.25, while state 0 allows 0 to 0.05.
        mpSliderJoint->SetMinDistance(alState == 0 ? fPos : fPos - kStuckPlay);
        mpSliderJoint->SetMaxDistance(alState == lLast ? fPos : fPos + kStuckPlay);
    }
    // The body may be at rest when its limits change, so it is enabled to respond to them.
    if (mpBody)
        mpBody->Enable();
}

//------------------------------------------------------------------
// Update

void cKazProp_MultiSlider::UpdatePropSpecific(float afTimeStep)
{
    if (mpSliderJoint == nullptr)
        return;
    const float fPosition = mpSliderJoint->GetDistance();
    // The new state is looked for before the pull is computed, so the body is drawn to the state
    // it has just reached and not back to the one it left.
    UpdateCheckStuckSound(afTimeStep);
    UpdateCheckNewState(fPosition, afTimeStep);
    UpdateAutoMove(fPosition, afTimeStep);
}

void cKazProp_MultiSlider::UpdateCheckStuckSound(float afTimeStep)
{
    if (mlStuckState < 0 || !mbIsInteractedWith || mpBody == nullptr)
        return;
    // After a sound the next one has to wait 1.5 seconds, however hard the player keeps pulling.
    if (mfStuckSoundCount > 0)
    {
        mfStuckSoundCount -= afTimeStep;
        return;
    }
    // The length is squared, so the threshold is a speed of 0.1.
    if (mpBody->GetLinearVelocity().SqrLength() > 0.01f)
    {
        PlaySound("MultiSliderStuck", msStuckSound, true, true);
        mfStuckSoundCount = 1.5f;
    }
}

void cKazProp_MultiSlider::UpdateCheckNewState(float afPosition, float)
{
    if (mlStuckState >= 0)
        return;
    // Between the ranges the last state is kept: with states at 0 and 0.6 and a distance of 0.1,
    // nothing changes from 0.1 to 0.5. The distance should stay below half the spacing; where two
    // ranges overlap, the state would switch on each update.
    for (size_t i = 0; i < mvStates.size(); ++i)
    {
        const int lState = static_cast<int>(i);
        if (lState != mlCurrentState &&
            std::fabs(afPosition - mvStates[i].mfPosition) <= mfStickToStateMaxDist)
        {
            ChangeState(lState, true);
            return;
        }
    }
}

void cKazProp_MultiSlider::UpdateAutoMove(float afPosition, float afTimeStep)
{
    if (mbIsInteractedWith || !mbAutoMoveToCurrentState || mlStuckState >= 0 ||
        mlCurrentState < 0 || mpBody == nullptr)
        return;
    // The wanted speed shrinks with the remaining distance, so the body slows as it arrives. At
    // 0.5, with the state at 0.6 and a factor of 2, it is 0.2; the sign gives the direction.
    float fSpeed = (mvStates[static_cast<size_t>(mlCurrentState)].mfPosition - afPosition) *
                   mfAutoMoveSpeedFactor;
    if (std::fabs(fSpeed) < 0.003f)
        return;
    fSpeed = cMath::Clamp(fSpeed, -mfAutoMoveMaxSpeed, mfAutoMoveMaxSpeed);
    const cVector3f vPin = mpSliderJoint->GetPinDir();
    // Only the speed along the slider's axis counts. The pin direction is taken as the one in
    // which the distance grows.
    const float fCurrent = cMath::Vector3Dot(vPin, mpBody->GetLinearVelocity());
    const float fOut = mAutoMovePid.Output(fSpeed - fCurrent, afTimeStep);
    // Multiplying by the mass makes the controller's output an acceleration, so heavy and light
    // bodies approach their state alike.
    mpBody->AddForce(vPin * (fOut * mpBody->GetMass()));
}

//------------------------------------------------------------------
// Save data

VYR_SERIALIZE_BEGIN(cKazProp_MultiSlider_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(mlCurrentState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlStuckState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbInteractionDisablesStuck, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msChangeStateCallback, eSerializeType_String)
VYR_SERIALIZE_END(cKazProp_MultiSlider_SaveData)

iKazEntity_SaveData* cKazProp_MultiSlider::CreateSaveData()
{
    return new cKazProp_MultiSlider_SaveData();
}

void cKazProp_MultiSlider::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    auto* pData = static_cast<cKazProp_MultiSlider_SaveData*>(apSaveData);
    pData->mlCurrentState = mlCurrentState;
    pData->mlStuckState = mlStuckState;
    pData->mbInteractionDisablesStuck = mbInteractionDisablesStuck;
    pData->msChangeStateCallback = msChangeStateCallback;
}

void cKazProp_MultiSlider::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    // The joint pointer was taken at set-up, and the prop may no longer hold that joint after the
    // base class has restored its part.
    if (!HoldsJoint(mpSliderJoint))
        mpSliderJoint = nullptr;
    auto* pData = static_cast<cKazProp_MultiSlider_SaveData*>(apSaveData);
    // No sound and no callback for the restored state.
    mlCurrentState =
        pData->mlCurrentState < static_cast<int>(mvStates.size()) ? pData->mlCurrentState : -1;
    // The current state is restored first, so a slider saved stuck at that state passes through
    // ChangeState without effect. The callback name follows last for the same reason.
    SetStuckState(pData->mlStuckState, false);
    mbInteractionDisablesStuck = pData->mbInteractionDisablesStuck;
    msChangeStateCallback = pData->msChangeStateCallback;
}

void cKazProp_MultiSlider::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------
// Loader

cKazPropLoader_MultiSlider::cKazPropLoader_MultiSlider(const tString& asName)
    : iKazPropLoader(asName)
{
    mfDefaultMaxFocusDistance = gpBase->mpSettings->mpGameConfig->GetFloat(
        "Player_Interaction", "MultiSlider_DefaultMaxFocusDist", 0);
}

iKazProp* cKazPropLoader_MultiSlider::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_MultiSlider(asName, alID, apMap);
}

void cKazPropLoader_MultiSlider::LoadVariables(iKazProp* apProp, cXmlElement*)
{
    auto* pSlider = static_cast<cKazProp_MultiSlider*>(apProp);
    const tString& sName = pSlider->GetName();
    cKazInteractData_Slide& slide = pSlider->mSlideData;
    slide.mfMaxSpeed = ReadFiniteFloat(this, sName, "SlideMaxSpeed", 5);
    slide.mfSlowDownFactor = ReadFiniteFloat(this, sName, "SlideSlowDownFactor", 1);
    slide.mfSpeedFactor = ReadFiniteFloat(this, sName, "SlideSpeedFactor", 1);
    slide.mfThrowImpulse = ReadFiniteFloat(this, sName, "SlideThrowImpulse", 3);
    // OnSetupAfterLoad sizes the state list from this count, so it has to be read before that
    // call.
    pSlider->mlNumOfStates = ReadInt(this, sName, "NumOfStates", 2);
    if (pSlider->mlNumOfStates <= 1)
        Warning("MultiSlider '%s' has fewer than 2 states! It will not function properly!\n",
                sName.c_str());
    // A negative count is no count of states.
    if (pSlider->mlNumOfStates < 0)
        pSlider->mlNumOfStates = 0;
    pSlider->mfStickToStateMaxDist = ReadFiniteFloat(this, sName, "StickToStateMaxDist", 0.1f);
    pSlider->mbCanInteractWithStaticBody = ReadBool(this, sName, "CanInteractWithStaticBody", true);
    pSlider->mbAutoMoveToCurrentState = ReadBool(this, sName, "AutoMoveToCurrentState", true);
    pSlider->mfAutoMoveSpeedFactor = ReadFiniteFloat(this, sName, "AutoMoveSpeedFactor", 2);
    pSlider->mfAutoMoveMaxSpeed = ReadFiniteFloat(this, sName, "AutoMoveMaxSpeed", 8);
    pSlider->msChangeStateSound = GetVarString("ChangeStateSound", "");
    pSlider->msStuckSound = GetVarString("StuckSound", "");
}

void cKazPropLoader_MultiSlider::LoadInstanceVariables(iKazProp* apProp,
                                                       cResourceVarsObject* apInstanceVars)
{
    auto* pSlider = static_cast<cKazProp_MultiSlider*>(apProp);
    const tString& sName = pSlider->GetName();
    // This comes before the callback name is stored, so a state change made here finds no script
    // to call.
    pSlider->SetStuckState(ReadInt(apInstanceVars, sName, "StuckState", -1), false);
    pSlider->mbInteractionDisablesStuck =
        ReadBool(apInstanceVars, sName, "InteractionDisablesStuck", false);
    pSlider->msChangeStateCallback = apInstanceVars->GetVarString("ChangeStateCallback", "");
}
