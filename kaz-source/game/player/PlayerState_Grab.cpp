/*
 * Steers a held body towards a pose kept in camera space, so the pose follows the view as the
 * player moves and looks. OnEnterState records the joined bodies, changes their physics and works
 * out the pose; PostUpdate then turns the remaining error into force and torque. Scroll and mouse
 * input touch just mfDepth and m_mtxBodyRotation, which the next PostUpdate chases. Letting go,
 * throwing and drifting too far all finish in EndInteraction, and OnLeaveState restores gravity
 * and mass from the records in mvGrabbedBodies. Those records must therefore be taken before
 * anything on the bodies is changed.
 */
#include "player/PlayerState_Grab.h"

#include "core/InputActions.h"
#include "core/InputControl.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "player/Player.h"
#include "props/Prop.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"

using namespace vyr;

namespace
{
    // A missing config file or a missing key gives 0, so the limits below have no built-in
    // fallback values.
    float ReadInteractFloat(const char* asKey)
    {
        return gpBase->mpSettings->mpGameConfig
                   ? gpBase->mpSettings->mpGameConfig->GetFloat("Player_Interaction", asKey, 0)
                   : 0;
    }

    // The body's inertia in world axes times the vector: R diag(I) R^T v.
    cVector3f WorldInertiaMul(iPhysicsBody* apBody, const cVector3f& avVec)
    {
        const cMatrixf mtxRot = apBody->GetLocalMatrix().GetRotation();
        // The transpose of a rotation is its inverse, so this brings the vector into body axes,
        // where the inertia is one number per axis. For an unturned body with inertia (1, 2, 4),
        // the vector (1, 1, 1) becomes (1, 2, 4).
        const cVector3f vLocal = cMath::MatrixMul(mtxRot.GetTranspose(), avVec);
        const cVector3f vInertia = apBody->GetInertiaVector();
        return cMath::MatrixMul(
            mtxRot, cVector3f(vLocal.x * vInertia.x, vLocal.y * vInertia.y, vLocal.z * vInertia.z));
    }

    // Row of the rotation part, without the translation column. PostUpdate passes inverted
    // matrices, and a row of an inverted rotation is the matching body axis seen in world space.
    cVector3f Row3(const cMatrixf& a_mtx, int alRow)
    {
        return cVector3f(a_mtx.m[alRow][0], a_mtx.m[alRow][1], a_mtx.m[alRow][2]);
    }
} // namespace

cKazPlayerState_InteractGrab::cKazPlayerState_InteractGrab(cKazPlayer* apPlayer)
    : iKazPlayerState_Interact(apPlayer, eKazPlayerState_InteractGrab)
{
    mfMaxForce = ReadInteractFloat("GrabMaxForce");
    mfMaxTorque = ReadInteractFloat("GrabMaxTorque");
    mfMaxAngularSpeed = ReadInteractFloat("GrabMaxAngularSpeed");
    mfMaxLeaveAngularSpeed = ReadInteractFloat("GrabMaxLeaveAngularSpeed");
    mfMaxLeaveLinearSpeed = ReadInteractFloat("GrabMaxLeaveLinearSpeed");
    mfMinSlowPlayerMass = ReadInteractFloat("GrabMinSlowPlayerMass");
    mfMaxSlowPlayerMass = ReadInteractFloat("GrabMaxSlowPlayerMass");
    mfMinSlowPlayerMul = ReadInteractFloat("GrabMinSlowPlayerMul");

    // Both integral gains are 0, so the outputs come from the present error and its change, and no
    // past error builds up while the body is blocked.
    mLinearPid.p = 400;
    mLinearPid.i = 0;
    mLinearPid.d = 40;
    mLinearPid.SetErrorNum(20);
    mAngularPid.p = 40;
    mAngularPid.i = 0;
    mAngularPid.d = 0.4f;
    mAngularPid.SetErrorNum(20);
}

cKazPlayerState_InteractGrab::~cKazPlayerState_InteractGrab() {}

//------------------------------------------------------------------

float cKazPlayerState_InteractGrab::SlowDownMul(float afMass) const
{
    // Linear blend from 1 down to mfMinSlowPlayerMul between the two mass limits. With limits 10
    // and 30 and a lowest factor of 0.4, a mass of 20 gives fT = 0.5 and a result of 0.5 * 0.4 +
    // 0.5 = 0.7.
    if (afMass < mfMinSlowPlayerMass)
        return 1;
    // Testing this before the division also covers equal limits: a mass that passed the first test
    // then returns here, so the divisor below cannot be 0.
    if (afMass >= mfMaxSlowPlayerMass)
        return mfMinSlowPlayerMul;
    const float fT = (afMass - mfMinSlowPlayerMass) / (mfMaxSlowPlayerMass - mfMinSlowPlayerMass);
    return fT * mfMinSlowPlayerMul + (1 - fT);
}

cVector3f cKazPlayerState_InteractGrab::CapAngularSpeed(const cVector3f& avWanted) const
{
    const float fLength = avWanted.Length();
    // The direction is kept. With a cap of 10, a wanted (0, 12, 0) becomes (0, 6, 0).
    if (fLength > mfMaxAngularSpeed && fLength > 0)
        return avWanted * (6.0f / fLength);
    return avWanted;
}

cMatrixf cKazPlayerState_InteractGrab::CameraMatrix() const
{
    // The view matrix takes world to camera, so its inverse places camera-space points in the
    // world.
    cCamera* pCam = mpPlayer->GetCamera();
    return pCam ? cMath::MatrixInverse(pCam->GetViewMatrix()) : cMatrixf::Identity;
}

bool cKazPlayerState_InteractGrab::BodyIsAdded(iPhysicsBody* apBody) const
{
    for (const cGrabbedBodyProperties& props : mvGrabbedBodies)
        if (props.mpBody == apBody)
            return true;
    return false;
}

// Records the body's untouched values, then walks its joints in both directions, so the list ends
// up holding the whole jointed group with the starting body first.
void cKazPlayerState_InteractGrab::SaveBodyProperties(iPhysicsBody* apBody)
{
    cGrabbedBodyProperties props;
    props.mpBody = apBody;
    props.mbHasGravity = apBody->GetGravity();
    props.mbCollideCharacter = apBody->GetCollideCharacter();
    props.mfMass = apBody->GetMass();
    // The body must be listed before the walk goes on. Two bodies sharing a joint each find the
    // other through it, and BodyIsAdded is what ends the recursion there and in closed loops of
    // joints.
    mvGrabbedBodies.push_back(props);

    for (int i = 0; i < apBody->GetJointNum(); ++i)
    {
        iPhysicsJoint* pJoint = apBody->GetJoint(i);
        iPhysicsBody* pChild = pJoint->GetChildBody();
        if (pChild && !BodyIsAdded(pChild))
            SaveBodyProperties(pChild);
        iPhysicsBody* pParent = pJoint->GetParentBody();
        if (pParent && !BodyIsAdded(pParent))
            SaveBodyProperties(pParent);
    }
}

//------------------------------------------------------------------

void cKazPlayerState_InteractGrab::OnEnterState(eKazPlayerState)
{
    // Fills mpCurrentProp, mpCurrentBody and mvCurrentFocusPos, which all the steps below read;
    // prop and body must be set by then, as they are used without a null test.
    SetupInteractVars();
    mpGrabData = mpCurrentProp->GetGrabData();
    // The controllers keep errors between steps, and those of an earlier grab would distort the
    // first output of this one.
    mLinearPid.Reset();
    mAngularPid.Reset();

    cCamera* pCam = mpPlayer->GetCamera();
    const cVector3f vCamPos = pCam ? pCam->GetPosition() : cVector3f(0, 0, 0);
    if (mpGrabData->mbUseOffset)
    {
        m_mtxBodyRotation =
            cMath::MatrixRotate(mpGrabData->mvRotationOffset, eEulerRotationOrder_XYZ);
    }
    else
    {
        // Rotation and offset are stored in camera axes, so the body keeps the turn it had on
        // screen when it was picked up. The offset runs from the grabbed point to the body's
        // origin, which makes the prop hang from where it was touched and not from its centre.
        const cMatrixf mtxCamInv = CameraMatrix().GetRotation().GetTranspose();
        m_mtxBodyRotation =
            cMath::MatrixMul(mtxCamInv, mpCurrentBody->GetLocalMatrix().GetRotation());
        mvLocalBodyOffset =
            cMath::MatrixMul(mtxCamInv, mpCurrentBody->GetLocalPosition() - mvCurrentFocusPos);
    }

    if (mpGrabData->mbUseDepth)
        mfDepth = mpGrabData->mfDepth;
    else
        mfDepth = (vCamPos - mvCurrentFocusPos).Length() - 0.08f;

    mvGrabbedBodies.clear();
    // Has to run before the loop below, which overwrites the gravity and mass values being
    // recorded.
    SaveBodyProperties(mpCurrentBody);

    mfGrabbedMass = 0;
    float fTotalMass = 0;
    for (cGrabbedBodyProperties& props : mvGrabbedBodies)
    {
        iPhysicsBody* pBody = props.mpBody;
        const float fMass = pBody->GetMass();
        // Just the held body loses its gravity and its collision with the character; joined bodies
        // keep theirs and hang from it.
        if (pBody == mpCurrentBody)
        {
            pBody->SetGravity(false);
            pBody->SetCollideCharacter(false);
        }
        // Two sums are kept: fTotalMass with the real masses, for the player's weight and
        // slowdown, and mfGrabbedMass with the scaled ones, for the carrying force. Bodies of 10
        // and 5 with a mfMassMul of 0.1 give 15 and 1.5.
        fTotalMass += fMass;
        pBody->SetMass(fMass * mpGrabData->mfMassMul);
        pBody->SetAngularVelocity(cVector3f(0, 0, 0));
        pBody->SetLinearVelocity(cVector3f(0, 0, 0));
        mfGrabbedMass += pBody->GetMass();
    }

    if (mpPlayer->GetCharacterBody())
        mpPlayer->GetCharacterBody()->SetMass(fTotalMass + mpPlayer->mfMass);

    mpCurrentProp->SetDisableCollisionUntilOutSidePlayer(false);

    if (fTotalMass >= mfMinSlowPlayerMass)
        mpPlayer->mfInteractionMoveSpeedMul = SlowDownMul(fTotalMass);

    // Leash length for PostUpdate. Using the larger of the starting distance and the greatest
    // scroll depth keeps a far pick-up or a full scroll from breaking the grab by itself. A start
    // at 1.5 with a mfMaxDepth of 2 gives 2 * 1.1 + 0.2 = 2.4.
    mfMaxDistance =
        std::max((mpCurrentBody->GetLocalPosition() - vCamPos).Length(), mpGrabData->mfMaxDepth) *
            1.1f +
        0.2f;
}

void cKazPlayerState_InteractGrab::OnLeaveState(eKazPlayerState)
{
    // Every recorded body gets its own gravity flag and mass back, which undoes the scaling
    // exactly, even for a mfMassMul of 0 that could not be divided out.
    for (cGrabbedBodyProperties& props : mvGrabbedBodies)
    {
        props.mpBody->SetGravity(props.mbHasGravity);
        props.mpBody->SetMass(props.mfMass);
    }
    mpCurrentProp->SetDisableCollisionUntilOutSidePlayer(true);
    if (mpPlayer->GetCharacterBody())
    {
        mpPlayer->GetCharacterBody()->SetMass(mpPlayer->mfMass);
        mpPlayer->mfInteractionMoveSpeedMul = 1;
    }
    // Comes last because the steps above still work on the current prop.
    ResetInteractVars();
}

void cKazPlayerState_InteractGrab::PostUpdate(float afTimeStep)
{
    cCamera* pCam = mpPlayer->GetCamera();
    if (pCam == nullptr)
        return;
    // A body stuck behind something while the player walks on is let go here, before any force is
    // added for this step.
    if ((mpCurrentBody->GetLocalPosition() - pCam->GetPosition()).Length() > mfMaxDistance)
    {
        EndInteraction();
        return;
    }

    const cMatrixf mtxCam = CameraMatrix();
    // The camera looks along negative z, so the depth goes in with a minus sign to land in front
    // of it.
    const cVector3f vLocalTarget =
        (mpGrabData->mbUseOffset ? mpGrabData->mvPositionOffset : mvLocalBodyOffset) +
        cVector3f(0, 0, -mfDepth);
    // Read from right to left: the body is turned about its own origin, moved to its place in
    // camera space, then carried into the world. Turning it with the mouse thus leaves the target
    // position alone.
    const cMatrixf mtxWanted = cMath::MatrixMul(
        cMath::MatrixMul(mtxCam, cMath::MatrixTranslate(vLocalTarget)), m_mtxBodyRotation);

    const cVector3f vError = mtxWanted.GetTranslation() - mpCurrentBody->GetLocalPosition();
    // Multiplying by the held mass makes the controller output act as an acceleration, so the same
    // gains suit light and heavy props until mfMaxForce cuts in. mfForceMul is applied after that
    // limit: with a limit of 100 and a factor of 2, up to 200 reaches the body.
    const cVector3f vForce =
        cMath::Vector3MaxLength(mLinearPid.Output(vError, afTimeStep) * mfGrabbedMass, mfMaxForce);
    mpCurrentBody->AddForce(vForce * mpGrabData->mfForceMul);

    if (!mpGrabData->mbUseRotation)
        return;

    const cMatrixf mtxWantedInv = cMath::MatrixInverse(mtxWanted);
    const cMatrixf mtxBodyInv = cMath::MatrixInverse(mpCurrentBody->GetLocalMatrix());
    cVector3f vWantedAngular(0, 0, 0);
    // Lining up two body axes, y and x, fixes the whole orientation. Each cross product gives the
    // axis to turn about and the angle adds to its strength, so an axis already in place
    // contributes nothing.
    for (int lRow : {1, 0})
    {
        const cVector3f vCurrent = Row3(mtxBodyInv, lRow);
        const cVector3f vWanted = Row3(mtxWantedInv, lRow);
        vWantedAngular += cMath::Vector3Cross(vCurrent, vWanted) *
                          cMath::Vector3Angle(vWanted, vCurrent) * 100.0f;
    }
    vWantedAngular = CapAngularSpeed(vWantedAngular);

    // The controller works on angular velocity, not on the angle: its error is the wanted spin
    // minus the present one, which also brakes a body that turns too fast.
    const cVector3f vAngularError = vWantedAngular - mpCurrentBody->GetAngularVelocity();
    const cVector3f vOutput = mAngularPid.Output(vAngularError, afTimeStep);
    // Scaling by the inertia turns the output from an angular acceleration into a torque, so long
    // and compact props answer alike below mfMaxTorque.
    const cVector3f vTorque =
        cMath::Vector3MaxLength(WorldInertiaMul(mpCurrentBody, vOutput), mfMaxTorque);
    mpCurrentBody->AddTorque(vTorque * mpGrabData->mfTorqueMul);
}

//------------------------------------------------------------------

bool cKazPlayerState_InteractGrab::OnDoAction(eKazPlayerAction aAction, bool abPressed)
{
    // Grabbing lasts while Interact is held, so its release is what lets go. False marks an action
    // used here; others return true.
    if (aAction == eKazPlayerAction_Interact && !abPressed)
    {
        Release();
        return false;
    }
    if (aAction == eKazPlayerAction_Attack && abPressed)
    {
        Throw();
        return false;
    }
    return true;
}

// Caps the speed of each grabbed body, so a quick swing of the view does not fling the prop on
// release. With a linear limit of 5, a speed of 12 drops to 5 and one of 3 stays.
void cKazPlayerState_InteractGrab::Release()
{
    for (cGrabbedBodyProperties& props : mvGrabbedBodies)
    {
        iPhysicsBody* pBody = props.mpBody;
        const cVector3f vLinear = pBody->GetLinearVelocity();
        if (vLinear.Length() > mfMaxLeaveLinearSpeed)
            pBody->SetLinearVelocity(cMath::Vector3MaxLength(vLinear, mfMaxLeaveLinearSpeed));
        const cVector3f vAngular = pBody->GetAngularVelocity();
        if (vAngular.Length() > mfMaxLeaveAngularSpeed)
            pBody->SetAngularVelocity(cMath::Vector3MaxLength(vAngular, mfMaxLeaveAngularSpeed));
    }
    EndInteraction();
}

void cKazPlayerState_InteractGrab::Throw()
{
    // Clearing the carried motion first makes the throw depend on the view direction and
    // mfThrowImpulse, not on how the body was swinging.
    mpCurrentBody->SetLinearVelocity(cVector3f(0, 0, 0));
    mpCurrentBody->SetAngularVelocity(cVector3f(0, 0, 0));
    // Given before EndInteraction, while the body still has the mass scaled by mfMassMul, which
    // sets how much speed the impulse yields.
    if (mpPlayer->GetCamera())
        mpCurrentBody->AddImpulse(mpPlayer->GetCamera()->GetForward() * mpGrabData->mfThrowImpulse);
    EndInteraction();
}

void cKazPlayerState_InteractGrab::OnScroll(float afAmount)
{
    // The limits are applied on scrolling, not on entering, so a starting depth outside them holds
    // until the first scroll. From 1.9, a step of 0.2 with a mfMaxDepth of 2 ends at 2.
    mfDepth += afAmount * mpGrabData->mfDepthInc;
    if (mfDepth < mpGrabData->mfMinDepth)
        mfDepth = mpGrabData->mfMinDepth;
    if (mfDepth > mpGrabData->mfMaxDepth)
        mfDepth = mpGrabData->mfMaxDepth;
}

namespace
{
    bool RotateHeld()
    {
        return gpBase->mpEngine && gpBase->mpEngine->GetInput()->IsTriggerd(eKazAction_Rotate);
    }
} // namespace

bool cKazPlayerState_InteractGrab::OnAddYaw(float afAmount)
{
    if (!mpGrabData->mbUseRotation || !RotateHeld())
        return true;
    // Multiplying from the left turns the body about the camera's vertical axis, not its own, so
    // the motion matches the mouse however the prop is already turned. False tells the caller that
    // the yaw was used.
    m_mtxBodyRotation = cMath::MatrixMul(cMath::MatrixRotateY(afAmount * -3.2f), m_mtxBodyRotation);
    return false;
}

bool cKazPlayerState_InteractGrab::OnAddPitch(float afAmount)
{
    if (!mpGrabData->mbUseRotation || !RotateHeld())
        return true;
    // The invert setting is applied here because the pitch goes straight to the body.
    if (gpBase->mCoreHooks.mpInputControl->GetInvertMouse())
        afAmount = -afAmount;
    m_mtxBodyRotation = cMath::MatrixMul(cMath::MatrixRotateX(afAmount * -3.2f), m_mtxBodyRotation);
    return false;
}

//------------------------------------------------------------------

void cKazPlayerState_InteractGrab::OnSaveBody(iPhysicsBody* apBody, float& afMass,
                                              bool& abCollideCharacter)
{
    // Hands the saver the values recorded before the grab; without this the scaled mass and the
    // switched-off character collision would be stored. Bodies outside the group leave the
    // arguments as they came.
    for (const cGrabbedBodyProperties& props : mvGrabbedBodies)
    {
        if (props.mpBody == apBody)
        {
            afMass = props.mfMass;
            abCollideCharacter = props.mbCollideCharacter;
            return;
        }
    }
}

bool cKazPlayerState_InteractGrab::AllowBuoyancy(iPhysicsBody* apBody)
{
    // Refuses buoyancy for all bodies of the held prop, not just the grabbed one, so water does
    // not work against the carrying force. A null body is allowed.
    return apBody == nullptr || apBody->GetUserData() != static_cast<iKazEntity*>(mpCurrentProp);
}

iKazPlayerState_SaveData* cKazPlayerState_InteractGrab::CreateSaveData()
{
    return new cKazPlayerState_InteractGrab_SaveData();
}

void cKazPlayerState_InteractGrab::SaveToSaveData(iKazPlayerState_SaveData* apSaveData)
{
    iKazPlayerState_Interact::SaveToSaveData(apSaveData);
    // The static cast relies on the object having come from this state's CreateSaveData.
    cKazPlayerState_InteractGrab_SaveData* pData =
        static_cast<cKazPlayerState_InteractGrab_SaveData*>(apSaveData);
    pData->m_mtxBodyRotation = m_mtxBodyRotation;
    pData->mvLocalBodyOffset = mvLocalBodyOffset;
    pData->mfDepth = mfDepth;
    pData->mfMaxDistance = mfMaxDistance;
}

void cKazPlayerState_InteractGrab::LoadFromSaveDataAfterEnter(cKazMap* apMap,
                                                              iKazPlayerState_SaveData* apSaveData)
{
    iKazPlayerState_Interact::LoadFromSaveDataAfterEnter(apMap, apSaveData);
    cKazPlayerState_InteractGrab_SaveData* pData =
        dynamic_cast<cKazPlayerState_InteractGrab_SaveData*>(apSaveData);
    if (pData == nullptr)
        return;
    // OnEnterState has just worked out these four from the loaded scene, so they are overwritten
    // afterwards to bring back the pose and leash of the saved grab. With data of another type the
    // fresh values stay.
    m_mtxBodyRotation = pData->m_mtxBodyRotation;
    mvLocalBodyOffset = pData->mvLocalBodyOffset;
    mfDepth = pData->mfDepth;
    mfMaxDistance = pData->mfMaxDistance;
}

VYR_SERIALIZE_BEGIN(cKazPlayerState_InteractGrab_SaveData, iKazPlayerState_Interact_SaveData)
VYR_SERIALIZE_VAR(m_mtxBodyRotation, eSerializeType_Matrixf)
VYR_SERIALIZE_VAR(mvLocalBodyOffset, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfDepth, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMaxDistance, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazPlayerState_InteractGrab_SaveData)
