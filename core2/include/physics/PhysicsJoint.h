#pragma once
// A joint holds a child body to a parent body, or to the world without a parent. Besides the
// constraint (made by the world's back end) it plays the sounds of moving machinery, breaks over
// a force, can put its child to rest at a limit and hands its controllers over at the limits.
#include <map>

#include "math/MathTypes.h"
#include "physics/PhysicsController.h"
#include "scene/SoundEntityRef.h"
#include "system/SerializeClass.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iPhysicsBody;
    class iPhysicsController;
    class iPhysicsJoint;
    class iPhysicsWorld;
    class cSoundEntity;

    enum ePhysicsJointType
    {
        ePhysicsJointType_Ball = 0,
        ePhysicsJointType_Hinge = 1,
        ePhysicsJointType_Slider = 2,
        ePhysicsJointType_Screw = 3,
        ePhysicsJointType_LastEnum = 4,
    };

    // What the move sound follows: the bodies' relative linear or angular speed.
    enum ePhysicsJointSpeed
    {
        ePhysicsJointSpeed_Linear = 0,
        ePhysicsJointSpeed_Angular = 1,
    };

    // Told when the joint reaches a limit. Deleted by the joint only with the auto-delete flag.
    class iPhysicsJointCallback
    {
    public:
        virtual ~iPhysicsJointCallback() {}

        virtual void OnMinLimit(iPhysicsJoint* apJoint) = 0;
        virtual void OnMaxLimit(iPhysicsJoint* apJoint) = 0;

        virtual bool IsScript() { return false; }
    };

    // The sound of hitting one limit: silent below the minimum speed, full volume from the
    // maximum speed on.
    class cJointLimitEffect : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cJointLimitEffect)

        cJointLimitEffect();

        tString msSound;
        float mfMinSpeed = 0;
        float mfMaxSpeed = 0;
    };

    typedef std::map<tString, iPhysicsController*> tPhysicsControllerMap;
    typedef tPhysicsControllerMap::iterator tPhysicsControllerMapIt;
    typedef cSTLMapIterator<iPhysicsController*, tPhysicsControllerMap, tPhysicsControllerMapIt>
        cPhysicsControllerIterator;

    class iPhysicsJoint
    {
    public:
        // Pivot and pin in world space. Registers with both bodies.
        iPhysicsJoint(const tString& asName, iPhysicsBody* apParentBody, iPhysicsBody* apChildBody,
                      iPhysicsWorld* apWorld, const cVector3f& avPivotPoint,
                      const cVector3f& avPinDir);
        virtual ~iPhysicsJoint();

        iPhysicsJoint(const iPhysicsJoint&) = delete;
        iPhysicsJoint& operator=(const iPhysicsJoint&) = delete;

        virtual ePhysicsJointType GetType() = 0;

        virtual void SetCollideBodies(bool abX) = 0;
        virtual bool GetCollideBodies() = 0;
        virtual void SetStiffness(float afX) = 0;
        virtual float GetStiffness() = 0;

        virtual cVector3f GetVelocity() = 0;
        virtual cVector3f GetAngularVelocity() = 0;
        virtual float GetForceSize() = 0;
        virtual float GetDistance() = 0;
        virtual float GetAngle() = 0;

        const tString& GetName() const { return msName; }
        iPhysicsBody* GetParentBody() const { return mpParentBody; }
        iPhysicsBody* GetChildBody() const { return mpChildBody; }
        iPhysicsWorld* GetWorld() const { return mpWorld; }

        // World space; the pivot and pin follow the parent every physics update.
        const cVector3f& GetPivotPoint() const { return mvPivotPoint; }
        const cVector3f& GetPinDir() const { return mvPinDir; }
        const cVector3f& GetStartPivotPoint() const { return mvStartPivotPoint; }
        const cVector3f& GetStartPinDir() const { return mvStartPinDir; }
        const cVector3f& GetLocalPivot() const { return mvLocalPivot; }
        const cVector3f& GetLocalPin() const { return mvLocalPin; }

        // Forgets the body when it is the parent or the child (the body is going away).
        void RemoveBody(iPhysicsBody* apBody);

        //------------------------------------------------------------------
        // The world's per-update work

        // False when nothing moved and no move sound plays (the breakage test is then skipped).
        bool OnPhysicsUpdate();
        // True when the joint breaks now; the world then deletes it.
        bool CheckBreakage();
        // Breaks at the next breakage test.
        void Break();
        bool IsBroken() const { return mbBroken; }

        //------------------------------------------------------------------
        // Limits, raised by the back end's limit code inside the simulation

        void OnMinLimit();
        void OnMaxLimit();
        // Called with the value inside [afMin, afMax]. Held against a limit, the solver leaves
        // the value a rounding error inside it every few steps: that is no new arrival, so the
        // limit counts as left only once the value is clearly inside.
        void OnNoLimit(float afValue, float afMin, float afMax);
        void LimitEffect(cJointLimitEffect* apEffect);
        bool IsAtLimit() const { return mbHasCollided; }

        static void CheckLimitAutoSleep(iPhysicsJoint* apJoint, float afMin, float afMax,
                                        float afValue);

        void CalcSoundFreq(float afSpeed, float* apFreq, float* apVol);

        //------------------------------------------------------------------
        // Controllers, owned by the joint and destroyed through the world

        void AddController(iPhysicsController* apController);
        iPhysicsController* GetController(const tString& asName);
        // Forgets a controller the world is destroying on its own.
        void RemoveController(iPhysicsController* apController);
        bool ChangeController(const tString& asName);
        void SetAllControllersPaused(bool abX);
        cPhysicsControllerIterator GetControllerIterator();

        //------------------------------------------------------------------
        // Settings

        cJointLimitEffect* GetMaxLimit() { return &mMaxLimit; }
        cJointLimitEffect* GetMinLimit() { return &mMinLimit; }

        void SetMoveSound(const tString& asName) { msMoveSound = asName; }
        const tString& GetMoveSound() const { return msMoveSound; }
        void SetMoveSpeedType(ePhysicsJointSpeed aType) { mMoveSpeedType = aType; }
        ePhysicsJointSpeed GetMoveSpeedType() const { return mMoveSpeedType; }
        void SetMinMoveSpeed(float afX) { mfMinMoveSpeed = afX; }
        float GetMinMoveSpeed() const { return mfMinMoveSpeed; }
        void SetMinMoveFreq(float afX) { mfMinMoveFreq = afX; }
        float GetMinMoveFreq() const { return mfMinMoveFreq; }
        void SetMinMoveFreqSpeed(float afX) { mfMinMoveFreqSpeed = afX; }
        float GetMinMoveFreqSpeed() const { return mfMinMoveFreqSpeed; }
        void SetMinMoveVolume(float afX) { mfMinMoveVolume = afX; }
        float GetMinMoveVolume() const { return mfMinMoveVolume; }
        void SetMaxMoveFreq(float afX) { mfMaxMoveFreq = afX; }
        float GetMaxMoveFreq() const { return mfMaxMoveFreq; }
        void SetMaxMoveFreqSpeed(float afX) { mfMaxMoveFreqSpeed = afX; }
        float GetMaxMoveFreqSpeed() const { return mfMaxMoveFreqSpeed; }
        void SetMaxMoveVolume(float afX) { mfMaxMoveVolume = afX; }
        float GetMaxMoveVolume() const { return mfMaxMoveVolume; }
        void SetMiddleMoveSpeed(float afX) { mfMiddleMoveSpeed = afX; }
        float GetMiddleMoveSpeed() const { return mfMiddleMoveSpeed; }
        void SetMiddleMoveVolume(float afX) { mfMiddleMoveVolume = afX; }
        float GetMiddleMoveVolume() const { return mfMiddleMoveVolume; }

        // The playing move sound, kept with its creation number; null forgets it.
        void SetSound(cSoundEntity* apSound);
        cSoundEntity* GetSound() const { return mSound.Get(); }
        const cSoundEntityRef& GetSoundRef() const { return mSound; }

        void SetBreakable(bool abX) { mbBreakable = abX; }
        bool IsBreakable() const { return mbBreakable; }
        void SetBreakForce(float afX) { mfBreakForce = afX; }
        float GetBreakForce() const { return mfBreakForce; }
        void SetBreakSound(const tString& asName) { msBreakSound = asName; }
        const tString& GetBreakSound() const { return msBreakSound; }

        void SetStickyMinLimit(bool abX) { mbStickyMinLimit = abX; }
        bool GetStickyMinLimit() const { return mbStickyMinLimit; }
        void SetStickyMaxLimit(bool abX) { mbStickyMaxLimit = abX; }
        bool GetStickyMaxLimit() const { return mbStickyMaxLimit; }

        void SetLimitAutoSleep(bool abX) { mbLimitAutoSleep = abX; }
        bool GetLimitAutoSleep() const { return mbLimitAutoSleep; }
        void SetLimitAutoSleepDist(float afX) { mfLimitAutoSleepDist = afX; }
        float GetLimitAutoSleepDist() const { return mfLimitAutoSleepDist; }
        void SetLimitAutoSleepNumSteps(int alX) { mlLimitAutoSleepNumSteps = alX; }
        int GetLimitAutoSleepNumSteps() const { return mlLimitAutoSleepNumSteps; }

        void SetCallback(iPhysicsJointCallback* apCallback, bool abAutoDelete)
        {
            mpCallback = apCallback;
            mbAutoDeleteCallback = abAutoDelete;
        }
        iPhysicsJointCallback* GetCallback() const { return mpCallback; }
        bool GetAutoDeleteCallback() const { return mbAutoDeleteCallback; }

        void SetID(int alX) { mlID = alX; }
        int GetID() const { return mlID; }

    protected:
        // Hands active controllers ending at this limit over to their next ones.
        void HandOverControllers(ePhysicsControllerEnd aEnd);
        // Back inside a sticky limit it was past: the child stops dead (both velocities zeroed
        // after the step), when nothing moving holds it.
        void StickyStop(float afPrevious, float afMin, float afMax);

        tString msName;
        int mlID = -1;

        iPhysicsBody* mpParentBody;
        iPhysicsBody* mpChildBody;
        iPhysicsWorld* mpWorld;

        cMatrixf m_mtxParentBodySetup;
        cMatrixf m_mtxChildBodySetup;

        cVector3f mvPinDir;
        cVector3f mvPivotPoint;
        cVector3f mvStartPivotPoint;
        cVector3f mvStartPinDir;
        cVector3f mvLocalPivot;
        cVector3f mvLocalPin;

        bool mbStickyMinLimit = false;
        bool mbStickyMaxLimit = false;

        tPhysicsControllerMap m_mapControllers;

        cJointLimitEffect mMaxLimit;
        cJointLimitEffect mMinLimit;

        tString msMoveSound;
        float mfMinMoveSpeed = 0.5f;
        float mfMinMoveFreq = 0.9f;
        float mfMinMoveFreqSpeed = 0.9f;
        float mfMinMoveVolume = 0.3f;
        float mfMaxMoveFreq = 1.1f;
        float mfMaxMoveFreqSpeed = 1.1f;
        float mfMaxMoveVolume = 1.0f;
        float mfMiddleMoveSpeed = 1.0f;
        float mfMiddleMoveVolume = 1.0f;
        ePhysicsJointSpeed mMoveSpeedType = ePhysicsJointSpeed_Linear;

        cSoundEntityRef mSound;
        int mlSpeedCount = 0;

        cMatrixf m_mtxPrevChild;
        cMatrixf m_mtxPrevParent;

        bool mbBreakable = false;
        float mfBreakForce = 0;
        tString msBreakSound;
        bool mbBroken = false;

        bool mbLimitAutoSleep = false;
        float mfLimitAutoSleepDist = 0.02f;
        int mlLimitAutoSleepNumSteps = 10;
        int mlLimitStepCount = 0;

        bool mbHasCollided = false;

        iPhysicsJointCallback* mpCallback = nullptr;
        bool mbAutoDeleteCallback = false;
    };
} // namespace vyr
