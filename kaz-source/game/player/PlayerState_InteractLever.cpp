/*
 * Works out how strongly this step's mouse movement turns a lever about its pin; the base class's
 * Update calls GetSpeedAdd and does the rest.
 */
#include "player/PlayerState_InteractLever.h"

#include "math/Math.h"
#include "scene/Camera.h"

using namespace vyr;

namespace
{
    cVector3f Normalised(cVector3f avVec)
    {
        if (avVec.Length() > 1e-8f)
            avVec.Normalize();
        return avVec;
    }
} // namespace

cKazPlayerState_InteractLever::cKazPlayerState_InteractLever(cKazPlayer* apPlayer)
    : iKazPlayerState_InteractRotateBase(apPlayer, eKazPlayerState_InteractLever)
{
}

cKazPlayerState_InteractLever::~cKazPlayerState_InteractLever() {}

float cKazPlayerState_InteractLever::GetSpeedAdd(cCamera* apCamera)
{
    const cVector3f vPin = Pin();
    const cVector3f vArm = PivotToMassCentre();
    const cVector3f vUp = apCamera->GetUp();
    const cVector3f vRight = apCamera->GetRight();
    // A view axis lying along the arm could not turn it, so a part at right angles is mixed in.
    // With arm and up both (0,1,0) and pin (1,0,0), vUpBent is (0,0.71,-0.71) and one unit of
    // mouse y gives -0.71; with the arm at (0,-1,0) it is -0.71 again.
    const cVector3f vUpBent =
        Normalised(vUp + cMath::Vector3Cross(vUp, vPin) * cMath::Vector3Dot(vUp, vArm));
    const cVector3f vRightBent =
        Normalised(vRight + cMath::Vector3Cross(vRight, vPin) * cMath::Vector3Dot(vRight, vArm));
    const cVector3f vForce = vRightBent * -mvMouseAdd.x + vUpBent * mvMouseAdd.y;
    return cMath::Vector3Dot(vPin, cMath::Vector3Cross(vArm, vForce));
}

iKazPlayerState_SaveData* cKazPlayerState_InteractLever::CreateSaveData()
{
    return new cKazPlayerState_InteractLever_SaveData();
}

VYR_SERIALIZE_BEGIN(cKazPlayerState_InteractLever_SaveData,
                    iKazPlayerState_InteractRotateBase_SaveData)
VYR_SERIALIZE_END(cKazPlayerState_InteractLever_SaveData)
