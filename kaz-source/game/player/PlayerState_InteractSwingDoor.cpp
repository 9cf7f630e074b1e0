/*
 * Gives a swing door its gain of speed from the mouse and its throw; the base class's Update and
 * OnDoAction call them while there is a joint.
 */
#include "player/PlayerState_InteractSwingDoor.h"

#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "props/Prop.h"
#include "scene/Camera.h"

using namespace vyr;

cKazPlayerState_InteractSwingDoor::cKazPlayerState_InteractSwingDoor(cKazPlayer* apPlayer)
    : iKazPlayerState_InteractRotateBase(apPlayer, eKazPlayerState_InteractSwingDoor)
{
}

cKazPlayerState_InteractSwingDoor::~cKazPlayerState_InteractSwingDoor() {}

float cKazPlayerState_InteractSwingDoor::GetSpeedAdd(cCamera* apCamera)
{
    // Forward is added because a push straight up has no turning effect about an upright hinge.
    const cVector3f vForce = apCamera->GetRight() * -mvMouseAdd.x +
                             (apCamera->GetUp() + apCamera->GetForward()) * mvMouseAdd.y;
    return cMath::Vector3Dot(Pin(), cMath::Vector3Cross(PivotToMassCentre(), vForce));
}

void cKazPlayerState_InteractSwingDoor::OnThrow()
{
    cCamera* pCam = mpPlayer->GetCamera();
    if (pCam == nullptr)
        return;
    // Pin cross arm is the way the mass centre moves in a positive turn; it is reversed when it
    // points toward the viewer, so the door flies away from either side.
    const cVector3f vDir = cMath::Vector3Cross(Pin(), PivotToMassCentre());
    cVector3f vImpulse = vDir * mpMoveData->mfThrowImpulse;
    if (cMath::Vector3Dot(vDir, pCam->GetForward()) < 0)
        vImpulse = vImpulse * -1.0f;
    mpCurrentBody->AddImpulse(vImpulse);
}

iKazPlayerState_SaveData* cKazPlayerState_InteractSwingDoor::CreateSaveData()
{
    return new cKazPlayerState_InteractSwingDoor_SaveData();
}

VYR_SERIALIZE_BEGIN(cKazPlayerState_InteractSwingDoor_SaveData,
                    iKazPlayerState_InteractRotateBase_SaveData)
VYR_SERIALIZE_END(cKazPlayerState_InteractSwingDoor_SaveData)
