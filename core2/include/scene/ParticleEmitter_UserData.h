#pragma once
// The emitter definition read from one "ParticleEmitter" element of a particle system file,
// and the emitter it creates. The definition holds every setting of the element, loads the
// materials and is the ray callback of its emitters' particle collisions; the emitter gives
// new particles their random start state and runs spawning, motion, collisions, death and
// the size, colour, tile and material animations.
#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "physics/PhysicsWorld.h"
#include "scene/ParticleEmitter.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cXmlElement;
    class iPhysicsBody;

    // The numbers are those the particle file's words are stored as.
    enum ePEStartPosType
    {
        ePEStartPosType_Box = 0,
        ePEStartPosType_Sphere = 1,
        ePEStartPosType_LastEnum = 2
    };

    enum ePEGravityType
    {
        ePEGravityType_None = 0,
        ePEGravityType_Vector = 1,
        ePEGravityType_Center = 2,
        ePEGravityType_LastEnum = 3
    };

    enum ePEPartSpinType
    {
        ePEPartSpinType_Constant = 0,
        ePEPartSpinType_Movement = 1,
        ePEPartSpinType_LastEnum = 2
    };

    enum ePEDeathType
    {
        ePEDeathType_Age = 0,
        ePEDeathType_LastEnum = 1
    };

    enum ePESubDivType
    {
        ePESubDivType_Random = 0,
        ePESubDivType_Animation = 1,
        ePESubDivType_LastEnum = 2
    };

    class cParticleEmitter_UserData;

    //------------------------------------------------------------------

    class cParticleEmitterData_UserData : public iParticleEmitterData, public iPhysicsRayCallback
    {
        friend class cParticleEmitter_UserData;

    public:
        // The pool size of an emitter is kept within this range whatever the file says.
        static constexpr int kMinParticleNum = 1;
        static constexpr int kMaxParticleNum = 65535;
        // Material frames beyond this are not loaded.
        static constexpr int kMaxMaterialNum = 1000;

        cParticleEmitterData_UserData(const tString& asName, cResources* apResources,
                                      cGraphics* apGraphics);
        ~cParticleEmitterData_UserData() override;

        // Reads every attribute; absent or malformed values give the defaults.
        void LoadFromElement(cXmlElement* apElement);

        // A new cParticleEmitter_UserData placed at the position and angle offsets.
        iParticleEmitter* Create(const tString& asName, const cVector3f& avSize) override;

        // The nearest hit along the segment on an active body that is not a character body.
        bool CheckCollision(const cVector3f& avStart, const cVector3f& avEnd,
                            iPhysicsWorld* apPhysicsWorld, cVector3f* apNormalOut,
                            cVector3f* apPointOut);
        bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams) override;

        float GetMaterialFps() const { return mfMaterialFps; }
        float GetMaxMaterialFrame() const { return mfMaxMaterialFrame; }

        //------------------------------------------------------------------
        // The element's settings, in its reading order. Degrees are already radians.

        ePEType mPEType = ePEType_Normal;
        int mlMaxParticleNum = 1;
        bool mbRespawn = false;
        float mfParticlesPerSecond = 1;
        float mfStartTimeOffset = 0;

        float mfMinPauseLength = 0, mfMaxPauseLength = 0;
        float mfMinPauseInterval = 0, mfMaxPauseInterval = 0;

        cVector3f mvPosOffset = cVector3f(0, 0, 0);
        cVector3f mvAngleOffset = cVector3f(0, 0, 0);

        int mlMaterialNum = 1;
        float mfAnimationLength = 1;
        tString msMaterial;

        cVector2l mvSubDiv = cVector2l(1, 1);
        ePESubDivType mSubDivType = ePESubDivType_Random;

        ePEStartPosType mStartPosType = ePEStartPosType_Box;
        cVector3f mvMinStartPos = cVector3f(0, 0, 0), mvMaxStartPos = cVector3f(0, 0, 0);
        cVector2f mvMinStartAngles = cVector2f(0, 0), mvMaxStartAngles = cVector2f(0, 0);
        float mfMinStartRadius = 0, mfMaxStartRadius = 0;

        ePEStartPosType mStartVelType = ePEStartPosType_Box;
        cVector3f mvMinStartVel = cVector3f(0, 0, 0), mvMaxStartVel = cVector3f(0, 0, 0);
        cVector2f mvMinStartVelAngles = cVector2f(0, 0), mvMaxStartVelAngles = cVector2f(0, 0);
        float mfMinStartVelSpeed = 0, mfMaxStartVelSpeed = 0;

        float mfMinSpeedMultiply = 0, mfMaxSpeedMultiply = 0;
        cVector3f mvMinStartAcc = cVector3f(0, 0, 0), mvMaxStartAcc = cVector3f(0, 0, 0);
        float mfMinVelMaximum = 0, mfMaxVelMaximum = 0;
        bool mbUsesDirection = false;

        ePEGravityType mGravityType = ePEGravityType_None;
        cVector3f mvGravityAcc = cVector3f(0, 0, 0);

        ePECoordSystem mCoordSystem = ePECoordSystem_World;

        bool mbUsePartSpin = false;
        ePEPartSpinType mPartSpinType = ePEPartSpinType_Constant;
        float mfMinSpinRange = 0, mfMaxSpinRange = 0;

        bool mbUseRevolution = false;
        cVector3f mvMinRevVel = cVector3f(0, 0, 0), mvMaxRevVel = cVector3f(0, 0, 0);

        float mfMinLifeSpan = 0, mfMaxLifeSpan = 0;
        ePEDeathType mDeathType = ePEDeathType_Age;
        // Read and kept; no particle system is spawned from it when a particle dies.
        tString msDeathPS;

        ePEDrawType mDrawType = ePEDrawType_Point;

        cVector2f mvMinStartSize = cVector2f(1, 1), mvMaxStartSize = cVector2f(1, 1);
        float mfStartRelSize = 0, mfMiddleRelSize = 0;
        float mfMiddleRelSizeTime = 0, mfMiddleRelSizeLength = 0;
        float mfEndRelSize = 0;

        bool mbMultiplyRGBWithAlpha = false;

        cColor mMinStartColor = cColor(1, 1, 1, 1), mMaxStartColor = cColor(1, 1, 1, 1);
        cColor mStartRelColor = cColor(1, 1, 1, 1), mMiddleRelColor = cColor(1, 1, 1, 1);
        float mfMiddleRelColorTime = 0, mfMiddleRelColorLength = 0;
        cColor mEndRelColor = cColor(1, 1, 1, 1);

        bool mbCollides = false;
        float mfMinBounceAmount = 0, mfMaxBounceAmount = 0;
        int mlMinCollisionMax = 0, mlMaxCollisionMax = 0;
        int mlCollisionUpdateRate = 0;

        // Kept with the definition; they drive nothing.
        bool mbUseBeamNoise = false;
        int mlLowFreqPoints = 4;
        int mlHighFreqPoints = 5;
        cVector3f mvMinLowFreqNoise = cVector3f(0, 0, 0), mvMaxLowFreqNoise = cVector3f(0, 0, 0);
        cVector3f mvMinHighFreqNoise = cVector3f(0, 0, 0), mvMaxHighFreqNoise = cVector3f(0, 0, 0);

    private:
        void LoadMaterials();

        float mfMaterialFps;
        float mfMaxMaterialFrame;

        // State of the cast in progress, shared by all emitters of the definition.
        float mfClosestDist;
        bool mbCollided;
        cVector3f* mpCollideNormal;
        cVector3f* mpCollidePos;
    };

    //------------------------------------------------------------------

    class cParticleEmitter_UserData : public iParticleEmitter
    {
    public:
        // The definition must outlive the emitter.
        cParticleEmitter_UserData(const tString& asName, tParticleMaterialVec* apMaterials,
                                  const cVector3f& avSize, cGraphics* apGraphics,
                                  cResources* apResources, cParticleEmitterData_UserData* apData);
        ~cParticleEmitter_UserData() override;

        // A non-respawning emitter is always on its way out.
        bool IsDying() override;
        // Alive particles finish their lives and are not replaced.
        void Kill() override;

        cParticleEmitterData_UserData* GetData() const { return mpData; }
        bool IsPaused() const { return mbPaused; }
        bool GetRespawn() const { return mbRespawn; }

    protected:
        void UpdateMotion(float afTimeStep) override;
        void SetParticleDefaults(cParticle* apParticle) override;

    private:
        // False when the particle left the alive range.
        bool UpdateParticle(unsigned int alIdx, float afTimeStep, bool abCollisionPass,
                            iPhysicsWorld* apPhysicsWorld);

        cParticleEmitterData_UserData* mpData;

        float mfTime;
        float mfCreateCount;
        float mfCollideCount;
        float mfPauseCount;
        float mfPauseWaitCount;
        bool mbPaused;
        bool mbRespawn;
    };
} // namespace vyr
