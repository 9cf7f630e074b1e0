#pragma once
// Saved state of the engine's physics objects: rigid bodies, joints with their controllers,
// and character bodies. The records never make or destroy an engine object: the owner pairs
// each record with a live object the map or entity load has already rebuilt.
#include "system/Container.h"
#include "system/SerializeClass.h"
#include "system/SystemTypes.h"
#include "math/MathTypes.h"

namespace vyr
{
    class iPhysicsBody;
    class iPhysicsJoint;
    class iPhysicsWorld;
    class iCharacterBody;
} // namespace vyr

// New records start zeroed, so a record saved before any capture holds no stray bytes.
class cEngineBody_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEngineBody_SaveData)

    void FromBody(vyr::iPhysicsBody* apBody);
    void ToBody(vyr::iPhysicsBody* apBody);

    float mfMass = 0;
    bool mbActive = false;
    bool mbCollideCharacter = false;
    vyr::cVector3f mvLinearVelocity = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvAngularVelocity = vyr::cVector3f(0, 0, 0);
    vyr::cMatrixf m_mtxTransform = vyr::cMatrixf::Identity;
};

class cEngineJointController_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEngineJointController_SaveData)

    vyr::tString msName;
    float mfDestValue = 0;
    bool mbActive = false;
};

class cEngineJoint_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEngineJoint_SaveData)

    // A null joint, or one the world no longer holds, is saved as broken.
    void FromJoint(vyr::iPhysicsJoint* apJoint, vyr::iPhysicsWorld* apPhysicsWorld);
    // Controllers by name, then the limits of the joint's type; the owner acts on mbBroken.
    void ToJoint(vyr::iPhysicsJoint* apJoint);

    vyr::tString msName;
    int mlID = -1;
    float mfMinLimit = 0;
    float mfMaxLimit = 0;
    bool mbBroken = false;
    // Kept in the file's field list; nothing fills or reads them.
    vyr::tString msOnMinCallback;
    vyr::tString msOnMaxCallback;
    vyr::cContainerVec<cEngineJointController_SaveData> mvControllers;
};

class cEngineCharacterBody_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEngineCharacterBody_SaveData)

    void FromBody(vyr::iCharacterBody* apBody);
    void ToBody(vyr::iCharacterBody* apBody);

    bool mbActive = false;
    float mfMass = 0;
    vyr::cVector3f mvPosition = vyr::cVector3f(0, 0, 0);
    float mfYaw = 0;
    float mfPitch = 0;
    float mfSpeedForward = 0;
    float mfSpeedRight = 0;
    vyr::cVector3f mvForceVelocity = vyr::cVector3f(0, 0, 0);
    int mlActiveSize = 0;
};
