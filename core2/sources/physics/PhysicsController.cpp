/*
 * Drives one axis of a body towards a target value with a force or torque. Each update reads a
 * speed or a joint value, turns the error into an output by a PID or a simpler two-gain formula,
 * limits it, and applies it along the body's own axis. A controller attached to a joint can switch
 * itself off on reaching its target and activate the next one by name, so controllers form chains.
 */
#include "physics/PhysicsController.h"

#include <cmath>

#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    iPhysicsController::iPhysicsController(const tString& asName, iPhysicsWorld* apWorld)
        : mpWorld(apWorld), msName(asName)
    {
        mPidController.SetErrorNum(10);
    }

    // Only a real change resets the PID, so calling this repeatedly with the same value does not
    // lose the state it has built up.
    void iPhysicsController::SetActive(bool abX)
    {
        if (abX == mbActive)
            return;
        mPidController.Reset();
        mbActive = abX;
    }

    void iPhysicsController::Update(float afTimeStep)
    {
        // Pausing leaves mbActive and the PID state alone, so the controller resumes where it was.
        if (mbActive == false || mbPaused || mpBody == nullptr)
            return;

        // A joint's angle or distance is one number copied to every axis: turning it into the
        // body's axes would mix in the body's own rotation.
        cVector3f vInput = GetInputValue(mInputType);
        if (mInputType != ePhysicsControllerInput_JointAngle &&
            mInputType != ePhysicsControllerInput_JointDist)
            vInput = cMath::MatrixMul(cMath::MatrixInverse(mpBody->GetLocalMatrix().GetRotation()),
                                      vInput);
        const float fValue = GetAxisValue(mInputAxis, vInput);
        const float fError = mfDestValue - fValue;

        float fOutput = GetOutputValue(fError, fValue, afTimeStep);
        // A limit of zero or less means no limit. With 50, an output of 80 becomes 50 and -80
        // becomes -50.
        if (mfMaxOutput > 0)
        {
            if (fOutput > mfMaxOutput)
                fOutput = mfMaxOutput;
            else if (fOutput < -mfMaxOutput)
                fOutput = -mfMaxOutput;
        }
        if (mbLogInfo)
            Log("%s | Input: %f Dest: %f Error: %f OutPut: %f\n", msName.c_str(), fValue,
                mfDestValue, fError, fOutput);

        AddOutputValue(mOutputType, mOutputAxis, fOutput);

        // Without a joint there is nobody to hand over to: the controller keeps driving.
        if (mEndType == ePhysicsControllerEnd_OnDest && mpJoint != nullptr &&
            std::fabs(fValue - mfDestValue) < 0.0001f)
        {
            // Switched off before the lookup, so a controller that names itself as next is started
            // again with a fresh PID. If the name is unknown, nothing takes over.
            mbActive = false;
            iPhysicsController* pNext = mpJoint->GetController(msNextController);
            if (pNext != nullptr)
                pNext->SetActive(true);
        }
    }

    // Speeds are returned in world axes and Update rotates them into the body's. A missing body or
    // joint reads as zero.
    cVector3f iPhysicsController::GetInputValue(ePhysicsControllerInput aInput)
    {
        if (mpBody == nullptr)
            return cVector3f(0, 0, 0);
        switch (aInput)
        {
        case ePhysicsControllerInput_LinearSpeed:
            return mpBody->GetLinearVelocity();
        case ePhysicsControllerInput_AngularSpeed:
            return mpBody->GetAngularVelocity();
        case ePhysicsControllerInput_JointAngle:
            return mpJoint != nullptr ? cVector3f(mpJoint->GetAngle()) : cVector3f(0, 0, 0);
        case ePhysicsControllerInput_JointDist:
            return mpJoint != nullptr ? cVector3f(mpJoint->GetDistance()) : cVector3f(0, 0, 0);
        default:
            return cVector3f(0, 0, 0);
        }
    }

    float iPhysicsController::GetAxisValue(ePhysicsControllerAxis aAxis, const cVector3f& avVec)
    {
        switch (aAxis)
        {
        case ePhysicsControllerAxis_X:
            return avVec.x;
        case ePhysicsControllerAxis_Y:
            return avVec.y;
        case ePhysicsControllerAxis_Z:
            return avVec.z;
        }
        return 0;
    }

    float iPhysicsController::GetOutputValue(float afError, float afInputValue, float afTimeStep)
    {
        // Spring and damper form: mfA pulls towards the target and mfB brakes by the current
        // value. With mfA 10, mfB 2, target 5 and value 3, the output is 2 * 10 - 3 * 2 = 14.
        if (mType != ePhysicsControllerType_Pid)
            return afError * mfA - afInputValue * mfB;
        // The gains are copied on each call, so changing them takes effect on the next update
        // without a reset.
        mPidController.p = mfA;
        mPidController.i = mfB;
        mPidController.d = mfC;
        return mPidController.Output(afError, afTimeStep);
    }

    void iPhysicsController::AddOutputValue(ePhysicsControllerOutput aOutput,
                                            ePhysicsControllerAxis aAxis, float afVal)
    {
        cVector3f vVec(0, 0, 0);
        if (aAxis == ePhysicsControllerAxis_X)
            vVec.x = afVal;
        else if (aAxis == ePhysicsControllerAxis_Y)
            vVec.y = afVal;
        else if (aAxis == ePhysicsControllerAxis_Z)
            vVec.z = afVal;
        // Makes the output act as an acceleration, independent of how heavy the body is. It comes
        // after the limit in Update: an output limited to 50 on a body of mass 4 is applied as
        // 200.
        if (mbMulMassWithOutput)
            vVec = vVec * mpBody->GetMass();
        // The axis belongs to the body, while the force or torque is handed over in world axes.
        // This reverses the rotation Update applied to the speeds.
        vVec = cMath::MatrixMul(mpBody->GetLocalMatrix().GetRotation(), vVec);

        if (aOutput == ePhysicsControllerOutput_Force)
            mpBody->AddForce(vVec);
        else if (aOutput == ePhysicsControllerOutput_Torque)
            mpBody->AddTorque(vVec);
    }
} // namespace vyr
