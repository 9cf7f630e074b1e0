/*
 * Drives a held body round its joint's pin with a torque. Between steps the input calls add up in
 * mvMouseAdd; Update hands that to the concrete GetSpeedAdd, folds the gain into mfSpeed, lets the
 * PID turn the gap to the body's real turning into torque, and clears the input. OnEnterState must
 * come first, since it finds the joint and move data the rest depend on, and OnLeaveState gives
 * the body its gravity setting back.
 */
#include "player/PlayerState_InteractRotateBase.h"

#include <cmath>
#include <cstdio>

#include "core/KazBase.h"
#include "graphics/Color.h"
#include "gui/GuiSet.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "player/Player.h"
#include "props/Prop.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

// The inertia is given per body axis, so the vector is turned into body space, scaled and turned
// back. With inertia (1,2,3) and the body's z axis along world x, (1,0,0) becomes (3,0,0).
cVector3f KazWorldInertiaMul(iPhysicsBody* apBody, const cVector3f& avVec)
{
    const cMatrixf mtxRot = apBody->GetLocalMatrix().GetRotation();
    const cVector3f vLocal = cMath::MatrixMul(mtxRot.GetTranspose(), avVec);
    const cVector3f vInertia = apBody->GetInertiaVector();
    return cMath::MatrixMul(
        mtxRot, cVector3f(vLocal.x * vInertia.x, vLocal.y * vInertia.y, vLocal.z * vInertia.z));
}

namespace
{
    cVector3f FeetPosition(cKazPlayer* apPlayer)
    {
        iCharacterBody* pBody = apPlayer->GetCharacterBody();
        return pBody ? pBody->GetFeetPosition() : cVector3f(0, 0, 0);
    }
} // namespace

iKazPlayerState_InteractRotateBase::iKazPlayerState_InteractRotateBase(cKazPlayer* apPlayer,
                                                                       eKazPlayerState aState)
    : iKazPlayerState_Interact(apPlayer, aState)
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    mfMoveToMouseAddFactor = ConfigMoveToMouseAddFactor();
    mfMaxForce = pConfig ? pConfig->GetFloat("Player_Interaction", "MoveMaxForce", 1000) : 1000;

    // With i at 0 a body stuck against a stop builds up no stored error. A derived constructor
    // runs after this one and may set its own gains, as the wheel does.
    mRotatePid.p = 10;
    mRotatePid.i = 0;
    mRotatePid.d = 1;
    mRotatePid.SetErrorNum(10);
}

iKazPlayerState_InteractRotateBase::~iKazPlayerState_InteractRotateBase() {}

//------------------------------------------------------------------

cVector3f iKazPlayerState_InteractRotateBase::Pin() const
{
    cVector3f vPin = mpJoint->GetPinDir();
    if (vPin.Length() > 1e-8f)
        vPin.Normalize();
    return vPin;
}

cVector3f iKazPlayerState_InteractRotateBase::PivotToMassCentre() const
{
    const cVector3f vCentre =
        cMath::MatrixMul(mpCurrentBody->GetLocalMatrix(), mpCurrentBody->GetMassCentre());
    cVector3f vArm = vCentre - mpJoint->GetPivotPoint();
    // At unit length the arm gives a wide door and a narrow one the same gain. A mass centre on
    // the pivot leaves a near-zero arm, and so next to no gain.
    if (vArm.Length() > 1e-8f)
        vArm.Normalize();
    return vArm;
}

void iKazPlayerState_InteractRotateBase::OnEnterState(eKazPlayerState aPrevState)
{
    SetupInteractVars();
    mpMoveData = mpCurrentProp->GetMoveBaseData();
    // The turning axis is the body's first joint; without one the first step lets go.
    mpJoint = mpCurrentBody->GetJointNum() > 0 ? mpCurrentBody->GetJoint(0) : nullptr;
    if (mpJoint == nullptr)
        Error("Body '%s' of '%s' has no joint to turn about\n", mpCurrentBody->GetName().c_str(),
              mpCurrentProp->GetName().c_str());

    mRotatePid.Reset();
    mfSpeed = 0;
    mvMouseAdd = cVector2f(0, 0);
    mvLastMouseAdd = cVector2f(0, 0);
    mvLastTorque = cVector3f(0, 0, 0);

    // Read before gravity is switched off, so that OnLeaveState can restore it.
    mbHadGravity = mpCurrentBody->GetGravity();
    if (mpJoint)
    {
        mpCurrentBody->SetGravity(false);
        // A pivot 2 units from the feet allows 2 * 1.2 + 0.5 = 2.9 before Update ends the hold.
        mfMaxDistance = (mpJoint->GetPivotPoint() - FeetPosition(mpPlayer)).Length() * 1.2f + 0.5f;
    }

    EnterRotateBase(aPrevState);
}

void iKazPlayerState_InteractRotateBase::OnLeaveState(eKazPlayerState aNewState)
{
    // Done while the body is still held; LeaveRotateBase runs after the reset, so an override must
    // not count on the body or prop.
    mpCurrentBody->SetGravity(mbHadGravity);
    ResetInteractVars();
    LeaveRotateBase(aNewState);
}

bool iKazPlayerState_InteractRotateBase::OnAddYaw(float afAmount)
{
    mvMouseAdd.x += afAmount;
    return false;
}

bool iKazPlayerState_InteractRotateBase::OnAddPitch(float afAmount)
{
    AddMousePitch(mvMouseAdd, afAmount);
    return false;
}

bool iKazPlayerState_InteractRotateBase::OnMove(eCharDir aDir, float afMul)
{
    AddMoveAsMouse(mvMouseAdd, aDir, afMul, mfMoveToMouseAddFactor);
    return true;
}

bool iKazPlayerState_InteractRotateBase::OnDoAction(eKazPlayerAction aAction, bool abPressed)
{
    if (aAction == eKazPlayerAction_Interact && !abPressed)
    {
        EndInteraction();
        return false;
    }
    if (aAction == eKazPlayerAction_Attack && abPressed)
    {
        // OnThrow needs the held body and the joint, so it comes before EndInteraction and is
        // skipped without a joint.
        if (mpJoint)
            OnThrow();
        EndInteraction();
        return false;
    }
    return true;
}

void iKazPlayerState_InteractRotateBase::Update(float afTimeStep)
{
    cCamera* pCam = mpPlayer->GetCamera();
    if (mpJoint == nullptr || pCam == nullptr)
    {
        EndInteraction();
        return;
    }

    // A leave here still lets this step's torque reach the body.
    if ((mpJoint->GetPivotPoint() - FeetPosition(mpPlayer)).Length() > mfMaxDistance)
        EndInteraction();

    // The loss is proportional to the speed and stops at 0: speed 2, factor 3 and a 0.1 s step
    // lose 0.6, leaving 1.4.
    const float fDecay = std::fabs(mfSpeed) * mpMoveData->mfSlowDownFactor * afTimeStep;
    if (mfSpeed > 0)
        mfSpeed = std::max(mfSpeed - fDecay, 0.0f);
    else if (mfSpeed < 0)
        mfSpeed = std::min(mfSpeed + fDecay, 0.0f);
    // Without input the target is 0 at once, so the PID brakes the body instead of letting it
    // coast.
    if (mvMouseAdd.x == 0 && mvMouseAdd.y == 0)
        mfSpeed = 0;

    // A gain of 0.001 with factor 1 adds 0.05 in a 1/60 s step.
    mfSpeed += GetSpeedAdd(pCam) * 3000 * mpMoveData->mfSpeedFactor * afTimeStep;
    mfSpeed = cMath::Clamp(mfSpeed, -mpMoveData->mfMaxSpeed, mpMoveData->mfMaxSpeed);

    const cVector3f vPin = Pin();
    const cVector3f vOmega = mpCurrentBody->GetAngularVelocity();
    // Only the turning about the pin is compared; other spin is left to the joint.
    const cVector3f vAbout = vPin * cMath::Vector3Dot(vPin, vOmega);
    const cVector3f vError = vPin * mfSpeed - vAbout;
    const cVector3f vOutput = mRotatePid.Output(vError, afTimeStep);
    // Scaling by inertia makes heavy and light bodies answer alike until mfMaxForce caps the
    // torque.
    const cVector3f vTorque =
        cMath::Vector3MaxLength(KazWorldInertiaMul(mpCurrentBody, vOutput), mfMaxForce);
    mpCurrentBody->AddTorque(vTorque);

    mvLastTorque = vTorque;
    mvLastMouseAdd = mvMouseAdd;
    mvMouseAdd = cVector2f(0, 0);
}

float iKazPlayerState_InteractRotateBase::DrawDebug(cGuiSet* apSet, iFontData* apFont,
                                                    float afStartY)
{
    const float fAngle =
        mpJoint && mpJoint->GetType() == ePhysicsJointType_Hinge ? mpJoint->GetAngle() : 0;
    const cVector3f vVel = mpCurrentBody ? mpCurrentBody->GetAngularVelocity() : cVector3f(0, 0, 0);
    char sText[3][160];
    std::snprintf(sText[0], sizeof(sText[0]), "Speed: %f", mfSpeed);
    std::snprintf(sText[1], sizeof(sText[1]), "Angle: %f", cMath::ToDeg(fAngle));
    std::snprintf(sText[2], sizeof(sText[2]), "AngularVel: (%f : %f : %f)", vVel.x, vVel.y, vVel.z);
    for (int i = 0; i < 3; ++i)
        apSet->DrawFont(cString::To16Char(sText[i]), apFont,
                        cVector3f(5, afStartY + 13.0f * static_cast<float>(i), 0),
                        cVector2f(12, 12), cColor(1, 1));
    // Three lines, 13 apart, fill 39: from 5 they sit at 5, 18 and 31, and the prop's own begin at
    // 44.
    if (mpCurrentProp == nullptr)
        return afStartY + 39;
    return mpCurrentProp->OnInteractDebugDraw(apSet, apFont, afStartY + 39);
}

void iKazPlayerState_InteractRotateBase::SaveToSaveData(iKazPlayerState_SaveData* apSaveData)
{
    iKazPlayerState_Interact::SaveToSaveData(apSaveData);
}

void iKazPlayerState_InteractRotateBase::LoadFromSaveDataBeforeEnter(
    cKazMap* apMap, iKazPlayerState_SaveData* apSaveData)
{
    iKazPlayerState_Interact::LoadFromSaveDataBeforeEnter(apMap, apSaveData);
}

void iKazPlayerState_InteractRotateBase::LoadFromSaveDataAfterEnter(
    cKazMap* apMap, iKazPlayerState_SaveData* apSaveData)
{
    iKazPlayerState_Interact::LoadFromSaveDataAfterEnter(apMap, apSaveData);
}

VYR_SERIALIZE_BEGIN(iKazPlayerState_InteractRotateBase_SaveData, iKazPlayerState_Interact_SaveData)
VYR_SERIALIZE_END_ABSTRACT(iKazPlayerState_InteractRotateBase_SaveData)
