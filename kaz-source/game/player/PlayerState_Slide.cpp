/*
 * Drags a body along its joint's pin by steering its speed rather than its position. Yaw, pitch
 * and movement input gather in mvMouseAdd until Update projects them onto the pin, adjusts the
 * wanted speed mfSpeed and clears them. A PID controller then turns the gap between wanted and
 * actual speed into a capped force. Gravity is off while a jointed body is held, and OnLeaveState
 * restores the setting stored on entry.
 */
#include "player/PlayerState_Slide.h"

#include <cstdio>

#include "core/KazBase.h"
#include "graphics/Color.h"
#include "gui/GuiSet.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "player/Player.h"
#include "props/Prop.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

cKazPlayerState_InteractSlide::cKazPlayerState_InteractSlide(cKazPlayer* apPlayer)
    : iKazPlayerState_Interact(apPlayer, eKazPlayerState_InteractSlide)
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    mfMoveToMouseAddFactor = ConfigMoveToMouseAddFactor();
    mfMaxForce = pConfig ? pConfig->GetFloat("Player_Interaction", "SlideMaxForce", 1000) : 1000;

    mSlidePid.p = 6;
    // With no integral term a steady outside pull would leave a lasting speed error, which is one
    // reason gravity is turned off on entry.
    mSlidePid.i = 0;
    mSlidePid.d = 0.1f;
    mSlidePid.SetErrorNum(10);
}

cKazPlayerState_InteractSlide::~cKazPlayerState_InteractSlide() {}

void cKazPlayerState_InteractSlide::OnEnterState(eKazPlayerState)
{
    SetupInteractVars();
    mpSlideData = mpCurrentProp->GetSlideData();
    // The axis is the pin of the body's first joint; a body without one has nothing to slide
    // on, and the first step ends the interaction.
    mpJoint = mpCurrentBody->GetJointNum() > 0 ? mpCurrentBody->GetJoint(0) : nullptr;
    if (mpJoint == nullptr)
        Error("Body '%s' of '%s' has no joint to slide on\n", mpCurrentBody->GetName().c_str(),
              mpCurrentProp->GetName().c_str());

    mSlidePid.Reset();
    mvMouseAdd = cVector2f(0, 0);
    mvLastMouseAdd = cVector2f(0, 0);
    mvLastForce = cVector3f(0, 0, 0);
    mfSpeed = 0;

    // Stored even when there is no joint, because OnLeaveState writes it back in either case.
    mbHadGravity = mpCurrentBody->GetGravity();
    if (mpJoint)
        mpCurrentBody->SetGravity(false);

    // Kept in the body's own space, so Update can find where the grabbed spot has moved to.
    mvLocalGrabPoint =
        cMath::MatrixMul(cMath::MatrixInverse(mpCurrentBody->GetLocalMatrix()), mvCurrentFocusPos);
    const cVector3f vCamPos =
        mpPlayer->GetCamera() ? mpPlayer->GetCamera()->GetPosition() : cVector3f(0, 0, 0);
    // A grab 1.5 from the camera may stretch to 2.1 before Update ends the interaction.
    mfMaxDistance = (mvCurrentFocusPos - vCamPos).Length() * 1.4f;
}

void cKazPlayerState_InteractSlide::OnLeaveState(eKazPlayerState)
{
    // Done before the reset, since it still needs mpCurrentBody.
    mpCurrentBody->SetGravity(mbHadGravity);
    ResetInteractVars();
}

bool cKazPlayerState_InteractSlide::OnAddYaw(float afAmount)
{
    mvMouseAdd.x += afAmount;
    return false;
}

bool cKazPlayerState_InteractSlide::OnAddPitch(float afAmount)
{
    AddMousePitch(mvMouseAdd, afAmount);
    return false;
}

bool cKazPlayerState_InteractSlide::OnMove(eCharDir aDir, float afMul)
{
    AddMoveAsMouse(mvMouseAdd, aDir, afMul, mfMoveToMouseAddFactor);
    return true;
}

void cKazPlayerState_InteractSlide::Update(float afTimeStep)
{
    cCamera* pCam = mpPlayer->GetCamera();
    if (mpJoint == nullptr || pCam == nullptr)
    {
        EndInteraction();
        return;
    }

    // A leave here still lets this step's force reach the body.
    const cVector3f vGrabPoint =
        cMath::MatrixMul(mpCurrentBody->GetLocalMatrix(), mvLocalGrabPoint);
    if ((vGrabPoint - pCam->GetPosition()).Length() > mfMaxDistance)
        EndInteraction();

    const cVector3f vPin = mpJoint->GetPinDir();
    // Yaw amounts are negated to run along the camera's right: x of -0.02 becomes 0.02 to the
    // right. The dot product below keeps only the part along the pin, so a pin pointing straight
    // along the view gets no input.
    const cVector3f vInput = pCam->GetRight() * -mvMouseAdd.x + pCam->GetUp() * mvMouseAdd.y;
    const float fD = cMath::Vector3Dot(vInput, vPin);

    // Friction in proportion to speed: at speed 2, factor 1 and a step of 1/60 it takes off 0.1.
    // The max and min stop it at 0, so it cannot reverse the motion.
    const float fDecay = std::fabs(mfSpeed) * 3 * mpSlideData->mfSlowDownFactor * afTimeStep;
    if (mfSpeed > 0)
        mfSpeed = std::max(mfSpeed - fDecay, 0.0f);
    else if (mfSpeed < 0)
        mfSpeed = std::min(mfSpeed + fDecay, 0.0f);
    // A step with no input at all drops the wanted speed to 0, and the controller below then
    // brakes the body.
    if (mvMouseAdd.x == 0 && mvMouseAdd.y == 0)
        mfSpeed = 0;

    // An input of 0.02 along the pin in a 1/60 step adds about 0.28 at speed factor 1. The clamp
    // follows, so the limit holds in both directions.
    mfSpeed += fD * 850 * afTimeStep * mpSlideData->mfSpeedFactor;
    mfSpeed = cMath::Clamp(mfSpeed, -mpSlideData->mfMaxSpeed, mpSlideData->mfMaxSpeed);

    const cVector3f vVel = mpCurrentBody->GetLinearVelocity();
    const cVector3f vAlong = vPin * cMath::Vector3Dot(vPin, vVel);
    // Both terms lie on the pin, so motion across it is not corrected here.
    const cVector3f vError = vPin * mfSpeed - vAlong;
    const cVector3f vForce = cMath::Vector3MaxLength(
        mSlidePid.Output(vError, afTimeStep) * mpCurrentBody->GetMass(), mfMaxForce);
    mpCurrentBody->AddForce(vForce);

    mvLastForce = vForce;
    mvLastMouseAdd = mvMouseAdd;
    // Cleared once used, so each movement counts for one step only.
    mvMouseAdd = cVector2f(0, 0);
}

bool cKazPlayerState_InteractSlide::OnDoAction(eKazPlayerAction aAction, bool abPressed)
{
    if (aAction == eKazPlayerAction_Interact && !abPressed)
    {
        EndInteraction();
        return false;
    }
    if (aAction == eKazPlayerAction_Attack && abPressed)
    {
        if (mpJoint && mpPlayer->GetCamera())
        {
            const cVector3f vPin = mpJoint->GetPinDir();
            // Only the side the camera faces matters: pin (1, 0, 0) and forward (-0.6, 0, 0.8)
            // give (-1, 0, 0) once normalized, hence the full impulse. A view square to the pin
            // gives none. The interaction goes on afterwards.
            cVector3f vDir = vPin * cMath::Vector3Dot(vPin, mpPlayer->GetCamera()->GetForward());
            if (vDir.Length() > 1e-8f)
                vDir.Normalize();
            mpCurrentBody->AddImpulse(vDir * mpSlideData->mfThrowImpulse);
        }
        return false;
    }
    return true;
}

float cKazPlayerState_InteractSlide::DrawDebug(cGuiSet* apSet, iFontData* apFont, float afStartY)
{
    char sText[160];
    // SideSpeed is the wanted speed, not the measured one.
    std::snprintf(sText, sizeof(sText), "SideSpeed: %f Force: %f : %f : %f", mfSpeed, mvLastForce.x,
                  mvLastForce.y, mvLastForce.z);
    apSet->DrawFont(cString::To16Char(sText), apFont, cVector3f(5, afStartY, 0), cVector2f(12, 12),
                    cColor(1, 1));
    return afStartY + 13;
}

iKazPlayerState_SaveData* cKazPlayerState_InteractSlide::CreateSaveData()
{
    return new cKazPlayerState_InteractSlide_SaveData();
}

VYR_SERIALIZE_BEGIN(cKazPlayerState_InteractSlide_SaveData, iKazPlayerState_Interact_SaveData)
VYR_SERIALIZE_END(cKazPlayerState_InteractSlide_SaveData)
