/*
 * Moves the state of rigid bodies, joints and character bodies between live physics objects and
 * plain records that the field tables below describe for the serializer. Capture reads the live
 * object into the record, and restore pushes the same values back through its setters. Rigid
 * bodies take a detour through a hook of the game base, which can correct two fields after they
 * are read. Joints share one pair of limit fields among all joint types, so capture and restore
 * have to switch on the type in the same way.
 */
#include "core/EnginePhysicsSaveData.h"

#include "core/KazBase.h"
#include "core/PlayerBodySave.h"

#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsController.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsJointBall.h"
#include "physics/PhysicsJointHinge.h"
#include "physics/PhysicsJointScrew.h"
#include "physics/PhysicsJointSlider.h"
#include "physics/PhysicsWorld.h"

using namespace vyr;

// Each entry pairs a member with the type tag it is stored under. A member added to a record class
// also needs an entry here, or the serializer does not know of it.
VYR_SERIALIZE_BEGIN_ROOT(cEngineBody_SaveData)
VYR_SERIALIZE_VAR(mfMass, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbCollideCharacter, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mvLinearVelocity, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvAngularVelocity, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(m_mtxTransform, eSerializeType_Matrixf)
VYR_SERIALIZE_END(cEngineBody_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cEngineJointController_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(mfDestValue, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_END(cEngineJointController_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cEngineJoint_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(mlID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfMinLimit, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMaxLimit, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbBroken, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msOnMinCallback, eSerializeType_String)
VYR_SERIALIZE_VAR(msOnMaxCallback, eSerializeType_String)
VYR_SERIALIZE_CONTAINER(mvControllers, eSerializeType_Class)
VYR_SERIALIZE_END(cEngineJoint_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cEngineCharacterBody_SaveData)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfMass, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mvPosition, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfYaw, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfPitch, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfSpeedForward, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfSpeedRight, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mvForceVelocity, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mlActiveSize, eSerializeType_Int32)
VYR_SERIALIZE_END(cEngineCharacterBody_SaveData)

//------------------------------------------------------------------
// Rigid body

void cEngineBody_SaveData::FromBody(iPhysicsBody* apBody)
{
    // Mass and character flag must be read before the hook call at the end, which is handed both
    // fields. The game base and its hook are used without a null test, so both must be set up
    // before a body is captured.
    mbActive = apBody->IsActive();
    mfMass = apBody->GetMass();
    mbCollideCharacter = apBody->GetCollideCharacter();
    mvLinearVelocity = apBody->GetLinearVelocity();
    mvAngularVelocity = apBody->GetAngularVelocity();
    m_mtxTransform = apBody->GetWorldMatrix();
    // The player's current state gives back the mass and character flag a body had before the
    // state took it over, so a save never keeps a held body's temporary values.
    gpBase->mCoreHooks.mpPlayerBodySave->OnSaveBody(apBody, mfMass, mbCollideCharacter);
}

// No hook runs on this side: the capture has already settled which mass and character flag belong
// to the body, and they are applied as recorded.
void cEngineBody_SaveData::ToBody(iPhysicsBody* apBody)
{
    apBody->SetActive(mbActive);
    apBody->SetMass(mfMass);
    apBody->SetCollideCharacter(mbCollideCharacter);
    apBody->SetAngularVelocity(mvAngularVelocity);
    apBody->SetLinearVelocity(mvLinearVelocity);
    apBody->SetMatrix(m_mtxTransform);
}

//------------------------------------------------------------------
// Joint

void cEngineJoint_SaveData::FromJoint(iPhysicsJoint* apJoint, iPhysicsWorld* apPhysicsWorld)
{
    // The null tests come first because the world itself is asked next. The joint is only passed
    // to the world as a pointer and is not called until the world confirms it, so a joint that is
    // already gone is not touched.
    if (apJoint == nullptr || apPhysicsWorld == nullptr || !apPhysicsWorld->JointExists(apJoint))
    {
        // Name, ID and limits are left as they were; in a new record that means an empty name, ID
        // -1 and limits of 0.
        mbBroken = true;
        return;
    }
    msName = apJoint->GetName();
    mlID = apJoint->GetID();
    mbBroken = false;

    cPhysicsControllerIterator it = apJoint->GetControllerIterator();
    while (it.HasNext())
    {
        iPhysicsController* pController = it.Next();
        cEngineJointController_SaveData record;
        // The name is the key that finds the controller again on restore, so the order of the
        // controllers does not matter.
        record.msName = pController->GetName();
        record.mfDestValue = pController->GetDestValue();
        record.mbActive = pController->IsActive();
        mvControllers.mvVector.push_back(record);
    }

    // What the two limit fields mean depends on the joint type: angles for a hinge, distances for
    // a slider or screw.
    switch (apJoint->GetType())
    {
    case ePhysicsJointType_Ball:
    {
        auto* pBall = static_cast<iPhysicsJointBall*>(apJoint);
        // For a ball joint the fields are not a lower and an upper bound. A cone angle of 0.8 and
        // a twist angle of 0.3 are kept as max 0.8 and min 0.3, and restore passes them to
        // SetConeLimits in that order.
        mfMaxLimit = pBall->GetMaxConeAngle();
        mfMinLimit = pBall->GetMaxTwistAngle();
        break;
    }
    case ePhysicsJointType_Hinge:
    {
        auto* pHinge = static_cast<iPhysicsJointHinge*>(apJoint);
        mfMaxLimit = pHinge->GetMaxAngle();
        mfMinLimit = pHinge->GetMinAngle();
        break;
    }
    case ePhysicsJointType_Slider:
    {
        auto* pSlider = static_cast<iPhysicsJointSlider*>(apJoint);
        mfMaxLimit = pSlider->GetMaxDistance();
        mfMinLimit = pSlider->GetMinDistance();
        break;
    }
    case ePhysicsJointType_Screw:
    {
        auto* pScrew = static_cast<iPhysicsJointScrew*>(apJoint);
        mfMaxLimit = pScrew->GetMaxDistance();
        mfMinLimit = pScrew->GetMinDistance();
        break;
    }
    // Other joint types have no limits recorded; restore skips them in the same way.
    default:
        break;
    }
}

// Neither the pointer nor mbBroken is tested here. A new record saved as broken has limits of 0,
// and applying it would squeeze a hinge to the range 0 to 0, so the caller has to check the flag
// first.
void cEngineJoint_SaveData::ToJoint(iPhysicsJoint* apJoint)
{
    for (const cEngineJointController_SaveData& record : mvControllers.mvVector)
    {
        iPhysicsController* pController = apJoint->GetController(record.msName);
        // A controller the rebuilt joint does not have is passed over, and the others are still
        // restored.
        if (pController == nullptr)
            continue;
        pController->SetDestValue(record.mfDestValue);
        pController->SetActive(record.mbActive);
    }

    // The type comes from the live joint, as the record does not store one. The limits are only
    // right when the joint has the type it was captured with.
    switch (apJoint->GetType())
    {
    case ePhysicsJointType_Ball:
        static_cast<iPhysicsJointBall*>(apJoint)->SetConeLimits(mfMaxLimit, mfMinLimit);
        break;
    case ePhysicsJointType_Hinge:
    {
        auto* pHinge = static_cast<iPhysicsJointHinge*>(apJoint);
        pHinge->SetMaxAngle(mfMaxLimit);
        pHinge->SetMinAngle(mfMinLimit);
        break;
    }
    case ePhysicsJointType_Slider:
    {
        auto* pSlider = static_cast<iPhysicsJointSlider*>(apJoint);
        pSlider->SetMinDistance(mfMinLimit);
        pSlider->SetMaxDistance(mfMaxLimit);
        break;
    }
    case ePhysicsJointType_Screw:
    {
        auto* pScrew = static_cast<iPhysicsJointScrew*>(apJoint);
        pScrew->SetMinDistance(mfMinLimit);
        pScrew->SetMaxDistance(mfMaxLimit);
        break;
    }
    default:
        break;
    }
}

//------------------------------------------------------------------
// Character body

void cEngineCharacterBody_SaveData::FromBody(iCharacterBody* apBody)
{
    mbActive = apBody->IsActive();
    mfMass = apBody->GetMass();
    mvPosition = apBody->GetPosition();
    mfYaw = apBody->GetYaw();
    mfPitch = apBody->GetPitch();
    // Speed is kept per direction, apart from the force velocity, so both kinds of movement carry
    // on after a restore.
    mfSpeedForward = apBody->GetMoveSpeed(eCharDir_Forward);
    mfSpeedRight = apBody->GetMoveSpeed(eCharDir_Right);
    mvForceVelocity = apBody->GetForceVelocity();
    mlActiveSize = apBody->GetActiveSize();
}

void cEngineCharacterBody_SaveData::ToBody(iCharacterBody* apBody)
{
    apBody->SetActive(mbActive);
    apBody->SetMass(mfMass);
    apBody->SetPosition(mvPosition, false);
    apBody->SetYaw(mfYaw);
    apBody->SetPitch(mfPitch);
    apBody->SetMoveSpeed(eCharDir_Forward, mfSpeedForward);
    apBody->SetMoveSpeed(eCharDir_Right, mfSpeedRight);
    apBody->SetForceVelocity(mvForceVelocity);
    // A size change keeps the feet, so a body saved crouched and restored into a standing one
    // would end up sunk by half the height difference; the saved place is put back after it.
    if (apBody->GetActiveSize() != mlActiveSize)
    {
        apBody->SetActiveSize(mlActiveSize);
        apBody->SetPosition(mvPosition, false);
    }
}
