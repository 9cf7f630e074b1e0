/*
 * Holds one control loop: which value to read, which law turns its error into an output and along
 * which axis that output acts on the body. A step runs through the public helpers: a vector is
 * read for the input type, one axis is taken from it, and its error against the destination
 * becomes an output that is added as force or torque. Controllers can be chained by name, so that
 * a joint limit passes control from one to the next. A new one is inactive, with no body and zero
 * gains, so it must be set up and activated first.
 */
#pragma once
// Drives one quantity of a body (a linear or angular speed, or a joint's angle or distance)
// toward a destination by adding a force or torque each step, by a PID or a spring law.
#include "math/MathTypes.h"
#include "physics/PidController.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iPhysicsBody;
    // Declared only, because PhysicsJoint.h includes this header and including it back would form
    // a cycle.
    class iPhysicsJoint;
    class iPhysicsWorld;

    enum ePhysicsControllerType
    {
        ePhysicsControllerType_Pid = 0,
        ePhysicsControllerType_Spring = 1,
        ePhysicsControllerType_LastEnum = 2,
    };

    // The two joint inputs need a joint from SetJoint, as the pointer starts null.
    enum ePhysicsControllerInput
    {
        ePhysicsControllerInput_JointAngle = 0,
        ePhysicsControllerInput_JointDist = 1,
        ePhysicsControllerInput_LinearSpeed = 2,
        ePhysicsControllerInput_AngularSpeed = 3,
    };

    enum ePhysicsControllerAxis
    {
        ePhysicsControllerAxis_X = 0,
        ePhysicsControllerAxis_Y = 1,
        ePhysicsControllerAxis_Z = 2,
    };

    enum ePhysicsControllerOutput
    {
        ePhysicsControllerOutput_Force = 0,
        ePhysicsControllerOutput_Torque = 1,
    };

    // OnMin and OnMax match the limits of the owning joint, which then hands an active controller
    // over to its msNextController. With Null no limit ends it.
    enum ePhysicsControllerEnd
    {
        ePhysicsControllerEnd_Null = 0,
        ePhysicsControllerEnd_OnDest = 1,
        ePhysicsControllerEnd_OnMin = 2,
        ePhysicsControllerEnd_OnMax = 3,
    };

    class iPhysicsController
    {
    public:
        iPhysicsController(const tString& asName, iPhysicsWorld* apWorld);
        virtual ~iPhysicsController() {}

        iPhysicsController(const iPhysicsController&) = delete;
        iPhysicsController& operator=(const iPhysicsController&) = delete;

        // A change resets the PID history.
        void SetActive(bool abX);
        bool IsActive() const { return mbActive; }
        void SetPidIntegralSize(int alSize) { mPidController.SetErrorNum(alSize); }

        // One step: nothing while inactive, paused or without a body.
        void Update(float afTimeStep);

        cVector3f GetInputValue(ePhysicsControllerInput aInput);
        static float GetAxisValue(ePhysicsControllerAxis aAxis, const cVector3f& avVec);
        float GetOutputValue(float afError, float afInputValue, float afTimeStep);
        void AddOutputValue(ePhysicsControllerOutput aOutput, ePhysicsControllerAxis aAxis,
                            float afVal);

        const tString& GetName() const { return msName; }
        // Not owned. Update can only notice a null body, so clear the pointer before the body is
        // deleted.
        void SetBody(iPhysicsBody* apBody) { mpBody = apBody; }
        iPhysicsBody* GetBody() const { return mpBody; }
        void SetJoint(iPhysicsJoint* apJoint) { mpJoint = apJoint; }
        iPhysicsJoint* GetJoint() const { return mpJoint; }
        // PID gains p, i, d; for a spring A is the constant and B the damping.
        void SetA(float afX) { mfA = afX; }
        float GetA() const { return mfA; }
        void SetB(float afX) { mfB = afX; }
        float GetB() const { return mfB; }
        void SetC(float afX) { mfC = afX; }
        float GetC() const { return mfC; }
        // In the unit of the input type: a speed, an angle or a distance. Only the number changes;
        // the PID history stays.
        void SetDestValue(float afX) { mfDestValue = afX; }
        float GetDestValue() const { return mfDestValue; }
        // 0 or less: no clamp.
        void SetMaxOutput(float afX) { mfMaxOutput = afX; }
        float GetMaxOutput() const { return mfMaxOutput; }
        // While off, the output ignores mass, so with equal gains a heavy body responds more
        // slowly than a light one.
        void SetMulMassWithOutput(bool abX) { mbMulMassWithOutput = abX; }
        bool GetMulMassWithOutput() const { return mbMulMassWithOutput; }
        void SetType(ePhysicsControllerType aX) { mType = aX; }
        ePhysicsControllerType GetType() const { return mType; }
        void SetInputType(ePhysicsControllerInput aX, ePhysicsControllerAxis aAxis)
        {
            mInputType = aX;
            mInputAxis = aAxis;
        }
        ePhysicsControllerInput GetInputType() const { return mInputType; }
        ePhysicsControllerAxis GetInputAxis() const { return mInputAxis; }
        // Independent of the input axis: a value read on X may drive a torque about Z.
        void SetOutputType(ePhysicsControllerOutput aX, ePhysicsControllerAxis aAxis)
        {
            mOutputType = aX;
            mOutputAxis = aAxis;
        }
        ePhysicsControllerOutput GetOutputType() const { return mOutputType; }
        ePhysicsControllerAxis GetOutputAxis() const { return mOutputAxis; }
        void SetEndType(ePhysicsControllerEnd aX) { mEndType = aX; }
        ePhysicsControllerEnd GetEndType() const { return mEndType; }
        // Kept as a name, not a pointer, so the next controller need not exist yet.
        void SetNextController(const tString& asName) { msNextController = asName; }
        const tString& GetNextController() const { return msNextController; }
        // Unlike SetActive, this leaves the PID history alone, so the loop resumes with the errors
        // gathered before the pause.
        void SetPaused(bool abX) { mbPaused = abX; }
        bool GetPaused() const { return mbPaused; }
        void SetLogInfo(bool abX) { mbLogInfo = abX; }
        bool GetLogInfo() const { return mbLogInfo; }

    protected:
        // Has no default value, so the constructor must set it.
        iPhysicsWorld* mpWorld;
        tString msName;
        iPhysicsBody* mpBody = nullptr;
        iPhysicsJoint* mpJoint = nullptr;
        // With all gains at zero either law gives zero output, even while active.
        float mfA = 0, mfB = 0, mfC = 0;
        float mfDestValue = 0;
        float mfMaxOutput = 0;
        bool mbMulMassWithOutput = false;
        ePhysicsControllerType mType = ePhysicsControllerType_Pid;
        ePhysicsControllerInput mInputType = ePhysicsControllerInput_LinearSpeed;
        ePhysicsControllerAxis mInputAxis = ePhysicsControllerAxis_X;
        ePhysicsControllerOutput mOutputType = ePhysicsControllerOutput_Force;
        ePhysicsControllerAxis mOutputAxis = ePhysicsControllerAxis_X;
        ePhysicsControllerEnd mEndType = ePhysicsControllerEnd_Null;
        tString msNextController;
        cPidController<float> mPidController;
        bool mbActive = false;
        bool mbPaused = false;
        bool mbLogInfo = false;
    };
} // namespace vyr
