#pragma once
// A rope: a chain of Verlet particles from a fixed start to a free end, either of which may hang
// on a body. Attached ends follow their bodies and pull them back through PID forces. The length
// can be driven toward a wanted value by a motor, or swung between a minimum and a maximum by
// auto-move; while it changes fast enough a motor sound plays at the start.
#include "math/MathTypes.h"
#include "physics/PidController.h"
#include "physics/VerletParticle.h"
#include "scene/SoundEntityRef.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cSoundEntity;
    class iLowLevelGraphics;

    class iPhysicsRope : public iVerletParticleContainer
    {
    public:
        // A start particle fixed at avStart and a free end particle at avEnd; every length
        // starts as their distance, with no middle particles until a segment length is set.
        iPhysicsRope(const tString& asName, iPhysicsWorld* apWorld, const cVector3f& avStart,
                     const cVector3f& avEnd);
        // Leaves the attached bodies and deletes the particles; a playing motor sound is left
        // to the scene world.
        ~iPhysicsRope() override;

        // Rebuilds the particles; lengthening and shortening happen next to the start.
        void SetTotalLength(float afX);
        float GetTotalLength() const { return mfTotalLength; }
        // 0 is one segment; negative values are ignored.
        void SetSegmentLength(float afX);
        float GetSegmentLength() const { return mfSegmentLength; }
        // The length between the start particle and the next one.
        float GetFirstSegmentLength() const { return mfFirstSegmentLength; }
        void SetMinTotalLength(float afX) { mfMinTotalLength = afX; }
        float GetMinTotalLength() const { return mfMinTotalLength; }
        void SetMaxTotalLength(float afX) { mfMaxTotalLength = afX; }
        float GetMaxTotalLength() const { return mfMaxTotalLength; }

        // Turning the motor on stops auto-move's speed.
        void SetMotorActive(bool abX);
        bool GetMotorActive() const { return mbMotorActive; }
        void SetAutoMoveActive(bool abX);
        bool GetAutoMoveActive() const { return mbAutoMove; }

        // The previous body of that end lets go. Null is refused with a warning: use
        // RemoveAttachedBody.
        void SetAttachedStartBody(iPhysicsBody* apBody);
        void SetAttachedEndBody(iPhysicsBody* apBody);
        iPhysicsBody* GetAttachedStartBody() const { return mStart.mpBody; }
        iPhysicsBody* GetAttachedEndBody() const { return mEnd.mpBody; }
        void RemoveAttachedBody(iPhysicsBody* apBody, bool abRemoveFromBody) override;
        bool CheckParticleBodyCollision(iPhysicsBody* apBody) override;

        cVerletParticle* GetStartParticle() const { return mlstParticles.front(); }
        cVerletParticle* GetEndParticle() const { return mlstParticles.back(); }
        // Toward the second particle; zero when the two coincide.
        cVector3f GetStartDirection();

        // The world's step: before and after the bodies are simulated.
        void UpdateBeforeSimulate(float afTimeStep);
        void UpdateAfterSimulate(float afTimeStep);

        void RenderDebug(iLowLevelGraphics* apLowLevel);

        void SetStrength(float afX) { mfStrength = afX; }
        float GetStrength() const { return mfStrength; }
        void SetStiffness(float afX) { mfStiffness = afX; }
        float GetStiffness() const { return mfStiffness; }
        void SetMaxIterations(int alX) { mlMaxIterations = alX; }
        int GetMaxIterations() const { return mlMaxIterations; }
        void SetMotorWantedLength(float afX) { mfMotorWantedLength = afX; }
        float GetMotorWantedLength() const { return mfMotorWantedLength; }
        void SetMotorSpeedMul(float afX) { mfMotorSpeedMul = afX; }
        float GetMotorSpeedMul() const { return mfMotorSpeedMul; }
        void SetMotorMinSpeed(float afX) { mfMotorMinSpeed = afX; }
        float GetMotorMinSpeed() const { return mfMotorMinSpeed; }
        void SetMotorMaxSpeed(float afX) { mfMotorMaxSpeed = afX; }
        float GetMotorMaxSpeed() const { return mfMotorMaxSpeed; }
        // A sound entity file.
        void SetMotorSound(const tString& asX) { msSound = asX; }
        const tString& GetMotorSound() const { return msSound; }
        void SetMotorSoundStartSpeed(float afX) { mfSoundStartSpeed = afX; }
        float GetMotorSoundStartSpeed() const { return mfSoundStartSpeed; }
        void SetMotorSoundStopSpeed(float afX) { mfSoundStopSpeed = afX; }
        float GetMotorSoundStopSpeed() const { return mfSoundStopSpeed; }
        void SetAutoMoveSpeed(float afX) { mfAutoMoveSpeed = afX; }
        float GetAutoMoveSpeed() const { return mfAutoMoveSpeed; }
        void SetAutoMoveAcc(float afX) { mfAutoMoveAcc = afX; }
        float GetAutoMoveAcc() const { return mfAutoMoveAcc; }
        void SetAutoMoveMaxSpeed(float afX) { mfAutoMoveMaxSpeed = afX; }
        float GetAutoMoveMaxSpeed() const { return mfAutoMoveMaxSpeed; }
        void SetCollideAttachedBodies(bool abX) { mbCollideAttachedBodies = abX; }
        bool GetCollideAttachedBodies() const { return mbCollideAttachedBodies; }
        // The playing motor sound, or null.
        cSoundEntity* GetMotorSoundEntity() const { return mSoundEntity.Get(); }

    protected:
        bool CheckSpecificDataSleeping() override;
        bool CheckSpecificDataAwake() override;
        void SetSpecificDataSleeping(bool abSleeping) override;

    private:
        struct cAttachment
        {
            iPhysicsBody* mpBody = nullptr;
            cVerletParticle* mpParticle = nullptr;
            cVector3f mvBodyLocalPos = cVector3f(0, 0, 0);
            cPidController<cVector3f> mPid;
        };

        void BuildRopeParticles();
        void SetAttachedBody(cAttachment& aAttachment, cAttachment& aOther,
                             cVerletParticle* apParticle, iPhysicsBody* apBody);
        void UpdateMotorAndAutoMove(float afTimeStep);
        void UpdateMotorSound(float afSpeed);
        void UpdateAttachedParticlePositions();
        void UpdateConstraints();
        void UpdateAttachedBodies(float afTimeStep);
        void UpdateAttachedBody(cAttachment& aAttachment, float afTimeStep);
        void CalculateSmoothPositions();
        // Where the attachment sits on its body now, in world space.
        static cVector3f AttachPoint(const cAttachment& aAttachment);

        cAttachment mStart;
        cAttachment mEnd;
        bool mbCollideAttachedBodies = false;

        bool mbMotorActive = false;
        float mfMotorWantedLength;
        float mfMotorSpeedMul = 1;
        float mfMotorMinSpeed = -1;
        float mfMotorMaxSpeed = 1;

        tString msSound;
        float mfSoundStartSpeed = 0.1f;
        float mfSoundStopSpeed = 0.05f;
        cSoundEntityRef mSoundEntity;

        bool mbAutoMove = false;
        float mfAutoMoveAcc = 1;
        float mfAutoMoveMaxSpeed = 1;
        float mfAutoMoveSpeed = 0;

        float mfTotalLength;
        float mfMinTotalLength;
        float mfMaxTotalLength;
        float mfSegmentLength = 0;
        float mfFirstSegmentLength;
        int mlMaxIterations = 3;
        float mfStrength = 100;
        float mfStiffness = 1;
        bool mbSimulated = false;
    };
} // namespace vyr
