/*
 * Turns movement input into forces on a prop and a matching walk. OnMove adds up the input, Update
 * makes a direction of it, sends brake, side and drive forces to the body through ApplyForce, then
 * limits and moves the character, and PostUpdate clears the input for the next step. PushPoint,
 * PointVelocity and ApplyForce all follow mbAtPoint, so position, velocity and force refer to the
 * same spot. OnEnterState changes camera limits and diagonal handling that OnLeaveState sets back,
 * so the two must stay paired.
 */
#include "player/PlayerState_Push.h"

#include <cmath>
#include <cstdio>

#include "core/KazBase.h"
#include "graphics/Color.h"
#include "gui/GuiSet.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/CollideData.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "player/MoveState_Normal.h"
#include "player/Player.h"
#include "props/Prop.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Without a game config every setting reads as 0, which also makes the force cap 0.
    float ReadInteractFloat(const char* asKey)
    {
        return gpBase->mpSettings->mpGameConfig
                   ? gpBase->mpSettings->mpGameConfig->GetFloat("Player_Interaction", asKey, 0)
                   : 0;
    }

    tWString VectorText(const cVector3f& avVec)
    {
        char sText[128];
        std::snprintf(sText, sizeof(sText), "%f : %f : %f", avVec.x, avVec.y, avVec.z);
        return cString::To16Char(sText);
    }
} // namespace

cKazPlayerState_InteractPush::cKazPlayerState_InteractPush(cKazPlayer* apPlayer)
    : iKazPlayerState_Interact(apPlayer, eKazPlayerState_InteractPush)
{
    mfMaxSpeedWalk = ReadInteractFloat("PushMaxSpeedWalk");
    mfForceWalk = ReadInteractFloat("PushForceWalk");
    mfMaxSpeedRun = ReadInteractFloat("PushMaxSpeedRun");
    mfForceRun = ReadInteractFloat("PushForceRun");
    mfMaxSpeedCrouch = ReadInteractFloat("PushMaxSpeedCrouch");
    mfForceCrouch = ReadInteractFloat("PushForceCrouch");
    // The three ranges are degrees in the config and radians from here on, as the camera limits in
    // OnEnterState need them.
    mfYawRange = cMath::ToRad(ReadInteractFloat("PushYawRange"));
    mfPitchMinRange = cMath::ToRad(ReadInteractFloat("PushPitchMinRange"));
    mfPitchMaxRange = cMath::ToRad(ReadInteractFloat("PushPitchMaxRange"));
    mfMaxForce = ReadInteractFloat("PushMaxForce");

    mSidePid.SetErrorNum(20);
    // The brake's gains are set once here; those of the side controller are set in Update, before
    // each use.
    mStopPid.p = 10;
    mStopPid.i = 0;
    mStopPid.d = 0.1f;
    mStopPid.SetErrorNum(20);
}

cKazPlayerState_InteractPush::~cKazPlayerState_InteractPush() {}

//------------------------------------------------------------------

cVector3f cKazPlayerState_InteractPush::PushPoint() const
{
    // The point is stored in the body's own space, so it follows the prop as it moves and turns.
    // Without mbAtPoint the body's origin stands in for it.
    if (mpPushData->mbAtPoint)
        return cMath::MatrixMul(mpCurrentBody->GetLocalMatrix(), mvLocalPushPoint);
    return mpCurrentBody->GetLocalPosition();
}

cVector3f cKazPlayerState_InteractPush::PointVelocity() const
{
    // At a point the velocity includes the part that comes from the body's spin.
    if (mpPushData->mbAtPoint)
        return mpCurrentBody->GetVelocityAtPosition(PushPoint());
    return mpCurrentBody->GetLinearVelocity();
}

void cKazPlayerState_InteractPush::ApplyForce(const cVector3f& avForce)
{
    // A force applied away from the centre of mass also turns the prop; the other branch only
    // moves it.
    if (mpPushData->mbAtPoint)
        mpCurrentBody->AddForceAtPosition(avForce, PushPoint());
    else
        mpCurrentBody->AddForce(avForce);
}

void cKazPlayerState_InteractPush::ClearMoveVars()
{
    for (int i = 0; i < 2; ++i)
    {
        mfMoveAmount[i] = 0;
        mbMoveDirInput[i] = false;
    }
}

//------------------------------------------------------------------

void cKazPlayerState_InteractPush::OnEnterState(eKazPlayerState)
{
    // Must come first: the prop, body and focus position are used from here on.
    SetupInteractVars();
    mpPushData = mpCurrentProp->GetPushData();

    ClearMoveVars();
    mSidePid.Reset();
    mStopPid.Reset();
    mvPushDir = cVector3f(0, 0, 0);

    iCharacterBody* pCharBody = mpPlayer->GetCharacterBody();
    if (pCharBody)
        pCharBody->SetNormalizeDiagonal(false);

    cCamera* pCam = mpPlayer->GetCamera();
    if (pCam)
    {
        // Saved for OnLeaveState. The window is set round the present view: pitch 0.1 with ranges
        // 0.5 down and 0.3 up allows -0.4 to 0.4.
        mfSavedMinPitch = pCam->GetPitchLimits().x;
        mfSavedMaxPitch = pCam->GetPitchLimits().y;
        const float fPitch = pCam->GetPitch();
        const float fYaw = pCam->GetYaw();
        pCam->SetPitchLimits(cVector2f(fPitch - mfPitchMinRange, fPitch + mfPitchMaxRange));
        pCam->SetYawLimits(cVector2f(fYaw - mfYawRange, fYaw + mfYawRange));
    }

    const cVector3f vFeet = pCharBody ? pCharBody->GetFeetPosition() : cVector3f(0, 0, 0);
    if (mpPushData->mbAtPoint)
    {
        mvLocalPushPoint = cMath::MatrixMul(cMath::MatrixInverse(mpCurrentBody->GetLocalMatrix()),
                                            mvCurrentFocusPos);
        // Reach is the starting distance from the feet plus a fifth and 0.3 of slack: a start at
        // 1.5 allows 2.1 before Update ends the push.
        mfMaxDistance = (mvCurrentFocusPos - vFeet).Length() * 1.2f + 0.3f;
    }
    else
    {
        mfMaxDistance = (mpCurrentBody->GetLocalPosition() - vFeet).Length() * 1.2f + 0.3f;
    }
}

void cKazPlayerState_InteractPush::OnLeaveState(eKazPlayerState)
{
    if (mpPlayer->GetCharacterBody())
        mpPlayer->GetCharacterBody()->SetNormalizeDiagonal(true);
    if (cCamera* pCam = mpPlayer->GetCamera())
    {
        pCam->SetPitchLimits(cVector2f(mfSavedMinPitch, mfSavedMaxPitch));
        pCam->SetYawLimits(cVector2f(0, 0));
    }
    ResetInteractVars();
}

bool cKazPlayerState_InteractPush::OnMove(eCharDir aDir, float afMul)
{
    // Index 0 is forward and 1 is right, the same order as the axes and the eCharDir casts in
    // Update. Any direction other than right lands in slot 0.
    const int lDir = aDir == eCharDir_Right ? 1 : 0;
    // Amounts add up within a step, so opposite inputs of 1 and -1 cancel to 0 while the flag
    // stays set. The character is not moved here; Update does that once its speed limits are
    // known.
    mfMoveAmount[lDir] += afMul;
    mbMoveDirInput[lDir] = true;
    return false;
}

void cKazPlayerState_InteractPush::Update(float afTimeStep)
{
    iCharacterBody* pCharBody = mpPlayer->GetCharacterBody();
    if (pCharBody == nullptr)
        return;
    if ((PushPoint() - pCharBody->GetFeetPosition()).Length() > mfMaxDistance)
    {
        EndInteraction();
        return;
    }

    mvPushDir = cVector3f(0, 0, 0);
    if (mbMoveDirInput[0])
        mvPushDir += pCharBody->GetForward() * mfMoveAmount[0];
    if (mbMoveDirInput[1])
        mvPushDir += pCharBody->GetRight() * mfMoveAmount[1];

    const float fMass = mpCurrentBody->GetMass();
    // No input, or input that cancels out, brakes the prop and leaves the character unmoved. The
    // error is the reversed velocity with y left at 0, so the brake does not work against falling.
    if (mvPushDir == cVector3f(0, 0, 0))
    {
        const cVector3f vVel = PointVelocity();
        const cVector3f vForce = cMath::Vector3MaxLength(
            mStopPid.Output(cVector3f(-vVel.x, 0, -vVel.z), afTimeStep) * fMass, mfMaxForce);
        ApplyForce(vForce);
        return;
    }
    if (mvPushDir.Length() > 1e-8f)
        mvPushDir.Normalize();

    const cVector3f vVel = PointVelocity();
    // The part of the velocity that lies along the push; what remains of it is drift.
    const cVector3f vAlong = mvPushDir * cMath::Vector3Dot(mvPushDir, vVel);

    mSidePid.p = 12;
    mSidePid.i = 0;
    mSidePid.d = 0.2f;
    // Pushing along (1, 0, 0) with velocity (2, 0, 1) gives vAlong (2, 0, 0) and error (0, 0, -1),
    // so only the drift is opposed. Scaling by mass gives light and heavy props the same response
    // until mfMaxForce cuts in.
    const cVector3f vSideError(vAlong.x - vVel.x, 0, vAlong.z - vVel.z);
    ApplyForce(
        cMath::Vector3MaxLength(mSidePid.Output(vSideError, afTimeStep) * fMass, mfMaxForce));

    // Speed and force change as a pair. Walking values hold in any other move state, and running
    // wins over crouching.
    float fMaxSpeed = mfMaxSpeedWalk, fForce = mfForceWalk;
    if (mpPlayer->GetCurrentMoveState() == eKazMoveState_Normal)
    {
        cKazMoveState_Normal* pMove =
            static_cast<cKazMoveState_Normal*>(mpPlayer->GetMoveStateData(eKazMoveState_Normal));
        if (pMove->mbRunning)
            fMaxSpeed = mfMaxSpeedRun, fForce = mfForceRun;
        else if (pMove->mbCrouching)
            fMaxSpeed = mfMaxSpeedCrouch, fForce = mfForceCrouch;
    }

    const float fAlongDot = cMath::Vector3Dot(vAlong, mvPushDir);
    // Length has no sign, so the dot test is needed as well: with a limit of 2, a prop going 2.5
    // along the push gets no drive, but one coming back at 2.5 still does.
    if (fMaxSpeed > vAlong.Length() || fAlongDot < 0)
        ApplyForce(
            cMath::Vector3MaxLength(mvPushDir * fForce * mpPushData->mfForceMul, mfMaxForce));

    // A prop moving against the push gives a follow speed of 0, so the player does not walk into
    // it.
    const cVector3f vFollow = fAlongDot > 0 ? vAlong : cVector3f(0, 0, 0);

    bool bTouch = false;
    iPhysicsWorld* pWorld = mpPlayer->GetPhysicsWorld();
    if (pWorld && pCharBody->GetCurrentShape() && mpCurrentBody->GetShape())
    {
        cCollideData collideData;
        collideData.SetMaxSize(1);
        // Tests the prop's shape, shifted 0.1 along the push, against the character's shape. One
        // contact is enough for the answer.
        bTouch = pWorld->CheckShapeCollision(
            mpCurrentBody->GetShape(),
            cMath::MatrixMul(cMath::MatrixTranslate(mvPushDir * 0.1f),
                             mpCurrentBody->GetLocalMatrix()),
            pCharBody->GetCurrentShape(), cMath::MatrixTranslate(pCharBody->GetPosition()),
            collideData, 1, false);
    }
    // When they touch, the limits from an earlier step stay in force.
    if (!bTouch)
    {
        const cVector3f vAxes[2] = {pCharBody->GetForward(), pCharBody->GetRight()};
        for (int i = 0; i < 2; ++i)
        {
            // Each axis gets its share of the prop's speed, in both senses: a prop going 2
            // diagonally between forward and right limits each axis to about 1.41 and -1.41.
            const float fSpeed = std::fabs(cMath::Vector3Dot(vAxes[i], vFollow));
            pCharBody->SetMaxPositiveMoveSpeed(static_cast<eCharDir>(i), fSpeed);
            pCharBody->SetMaxNegativeMoveSpeed(static_cast<eCharDir>(i), -fSpeed);
        }
    }

    // Comes after the limits so that this step's walk already obeys them.
    for (int i = 0; i < 2; ++i)
        if (mbMoveDirInput[i])
            pCharBody->Move(static_cast<eCharDir>(i), mfMoveAmount[i]);
}

void cKazPlayerState_InteractPush::PostUpdate(float)
{
    // Without this, amounts from past steps would pile up in OnMove and the push would go on after
    // the keys are let go.
    ClearMoveVars();
}

bool cKazPlayerState_InteractPush::OnDoAction(eKazPlayerAction aAction, bool abPressed)
{
    if (aAction == eKazPlayerAction_Interact && !abPressed)
    {
        EndInteraction();
        return false;
    }
    if (aAction == eKazPlayerAction_Attack && abPressed)
    {
        // Uses the direction left by the latest Update. If that step had no movement input the
        // impulse is zero, yet the push still ends.
        const cVector3f vImpulse = mvPushDir * mpPushData->mfImpulse;
        if (mpPushData->mbAtPoint)
            mpCurrentBody->AddImpulseAtPosition(vImpulse, PushPoint());
        else
            mpCurrentBody->AddImpulse(vImpulse);
        EndInteraction();
        return false;
    }
    return true;
}

float cKazPlayerState_InteractPush::DrawDebug(cGuiSet* apSet, iFontData* apFont, float afStartY)
{
    const cVector3f vVel = mpCurrentBody->GetLinearVelocity();
    // WantedVel is the part of the present velocity along the push, not the speed limit.
    const cVector3f vWanted = mvPushDir * cMath::Vector3Dot(mvPushDir, vVel);
    apSet->DrawFont(L"CurrentVel: " + VectorText(vVel), apFont, cVector3f(5, afStartY, 0),
                    cVector2f(12, 12), cColor(1, 1));
    apSet->DrawFont(L"WantedVel: " + VectorText(vWanted), apFont, cVector3f(5, afStartY + 13, 0),
                    cVector2f(12, 12), cColor(1, 1));
    return afStartY + 26;
}

iKazPlayerState_SaveData* cKazPlayerState_InteractPush::CreateSaveData()
{
    return new cKazPlayerState_InteractPush_SaveData();
}

VYR_SERIALIZE_BEGIN(cKazPlayerState_InteractPush_SaveData, iKazPlayerState_Interact_SaveData)
VYR_SERIALIZE_END(cKazPlayerState_InteractPush_SaveData)
