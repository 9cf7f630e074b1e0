#pragma once
// A rigid body of a physics world. It is an entity: its local matrix is the body's pose, its
// active flag switches it in the simulation, and other entities can hang on it.
#include <list>
#include <vector>

#include "math/MathTypes.h"
#include "scene/Entity3D.h"
#include "scene/SoundEntityRef.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cColor;
    class iCollideShape;
    class iLowLevelGraphics;
    class iPhysicsBody;
    class iPhysicsJoint;
    class cSoundEntity;
    class iPhysicsMaterial;
    class iCharacterBody;
    class iPhysicsWorld;
    class iVerletParticleContainer;
    class cPhysicsContactData;

    // The game's view of a body's contacts. Not owned by the body.
    class iPhysicsBodyCallback
    {
    public:
        // False vetoes the contact of the pair.
        virtual bool OnAABBCollide(iPhysicsBody* apBody, iPhysicsBody* apOther) = 0;
        virtual void OnBodyCollide(iPhysicsBody* apBody, iPhysicsBody* apOther,
                                   cPhysicsContactData* apContactData) = 0;

    protected:
        ~iPhysicsBodyCallback() = default;
    };
    typedef std::list<iPhysicsBodyCallback*> tPhysicsBodyCallbackList;

    class iPhysicsBody : public iEntity3D
    {
    public:
        // Neither the world nor the shape is owned; the body counts as a user of the shape and
        // takes its box as its own extents.
        iPhysicsBody(const tString& asName, iPhysicsWorld* apWorld, iCollideShape* apShape);
        ~iPhysicsBody() override {}

        tString GetEntityType() override { return "Body"; }

        iPhysicsWorld* GetWorld() const { return mpWorld; }
        iCollideShape* GetShape() const { return mpShape; }

        // Null is allowed: contacts then use the world's "Default".
        virtual void SetMaterial(iPhysicsMaterial* apMaterial) = 0;
        iPhysicsMaterial* GetMaterial() const { return mpMaterial; }

        virtual void SetLinearVelocity(const cVector3f& avVel) = 0;
        virtual cVector3f GetLinearVelocity() = 0;
        virtual void SetAngularVelocity(const cVector3f& avVel) = 0;
        virtual cVector3f GetAngularVelocity() = 0;
        // Values below 0.001 are raised to it.
        virtual void SetLinearDamping(float afDamping) = 0;
        virtual float GetLinearDamping() = 0;
        virtual void SetAngularDamping(float afDamping) = 0;
        virtual float GetAngularDamping() = 0;
        // 0 is no limit.
        virtual void SetMaxLinearSpeed(float afSpeed) = 0;
        virtual float GetMaxLinearSpeed() = 0;
        virtual void SetMaxAngularSpeed(float afSpeed) = 0;
        virtual float GetMaxAngularSpeed() = 0;

        virtual cVector3f GetInertiaVector() = 0;
        // 0 for a static body.
        virtual void SetMass(float afMass) = 0;
        virtual float GetMass() = 0;
        // In body space.
        virtual void SetMassCentre(const cVector3f& avCentre) = 0;
        virtual cVector3f GetMassCentre() = 0;

        // Forces and torques act over the next Simulate call only, then they are cleared.
        virtual void AddForce(const cVector3f& avForce) = 0;
        virtual void AddForceAtPosition(const cVector3f& avForce, const cVector3f& avPos) = 0;
        virtual void AddTorque(const cVector3f& avTorque) = 0;
        virtual void AddImpulse(const cVector3f& avImpulse) = 0;
        virtual void AddImpulseAtPosition(const cVector3f& avImpulse, const cVector3f& avPos) = 0;
        virtual void ClearForces() = 0;

        // Wakes a sleeping body.
        virtual void Enable() = 0;
        // Whether the body is awake.
        virtual bool GetEnabled() = 0;
        virtual void SetAutoDisable(bool abX) = 0;
        virtual bool GetAutoDisable() = 0;
        virtual void SetContinuousCollision(bool abX) = 0;
        virtual bool GetContinuousCollision() = 0;
        virtual void SetGravity(bool abX) = 0;
        virtual bool GetGravity() = 0;

        // Frees the kit side; the body is deleted right after.
        virtual void DeleteLowLevel() = 0;

        void AddBodyCallback(iPhysicsBodyCallback* apCallback)
        {
            mlstBodyCallbacks.push_back(apCallback);
        }
        void RemoveBodyCallback(iPhysicsBodyCallback* apCallback);
        // Every callback is asked; false when any of them says false.
        bool OnAABBCollision(iPhysicsBody* apOther);
        void OnCollide(iPhysicsBody* apOther, cPhysicsContactData* apContactData);
        bool GetCollidedThisStep() const { return mbCollidedThisStep; }

        // Velocity of a world point moving with the body.
        cVector3f GetVelocityAtPosition(const cVector3f& avPos);
        cVector3f GetTorqueFromForceAtPosition(const cVector3f& avForce, const cVector3f& avPos);

        // Moves a massless body by script: velocities given in one step add up. Ignored for a
        // body with mass.
        void StaticLinearMove(const cVector3f& avVel);
        void StaticAngularMove(const cVector3f& avVel);
        bool GetStaticMove() const { return mbStaticMove; }

        // Per-step work of the world; false takes the body out of the update set.
        bool UpdateBeforeSimulate(float afTimeStep);
        void UpdateAfterSimulate(float afTimeStep);

        // The world's teardown of the body, before it deletes it.
        void Destroy();

        // Ropes hanging on the body; not owned. They let go when the body is destroyed.
        void AddAttachedVerletContainer(iVerletParticleContainer* apContainer)
        {
            mlstAttachedVerletContainers.push_back(apContainer);
        }
        // Removes every entry of the container.
        void RemoveAttachedVerletContainer(iVerletParticleContainer* apContainer)
        {
            mlstAttachedVerletContainers.remove(apContainer);
        }
        const std::list<iVerletParticleContainer*>& GetAttachedVerletContainers() const
        {
            return mlstAttachedVerletContainers;
        }

        bool IsInUpdateSet() const { return mbInUpdateSet; }
        void SetInUpdateSet(bool abX) { mbInUpdateSet = abX; }

        // Bodies and tests meet only when their flags share a bit.
        unsigned GetCollideFlags() const { return mlCollideFlags; }
        void SetCollideFlags(unsigned alFlags) { mlCollideFlags = alFlags; }
        // The body blocks characters.
        bool GetCollideCharacter() const { return mbCollideCharacter; }
        void SetCollideCharacter(bool abX) { mbCollideCharacter = abX; }
        // Set on the bodies of character bodies.
        bool IsCharacter() const { return mbIsCharacter; }
        void SetIsCharacter(bool abX) { mbIsCharacter = abX; }
        // Kept for the game.
        bool IsVolatile() const { return mbVolatile; }
        void SetVolatile(bool abX) { mbVolatile = abX; }
        // "CollideNonCharacter": the general collision switch.
        bool GetCollide() const { return mbCollide; }
        void SetCollide(bool abX) { mbCollide = abX; }
        int GetCollidePriority() const { return mlCollidePriority; }
        void SetCollidePriority(int alX) { mlCollidePriority = alX; }
        bool IsRagDoll() const { return mbIsRagDoll; }
        void SetIsRagDoll(bool abX) { mbIsRagDoll = abX; }
        bool GetCollideRagDoll() const { return mbCollideRagDoll; }
        void SetCollideRagDoll(bool abX) { mbCollideRagDoll = abX; }
        bool GetUseSurfaceEffects() const { return mbUseSurfaceEffects; }
        void SetUseSurfaceEffects(bool abX) { mbUseSurfaceEffects = abX; }
        bool GetBuoyancyActive() const { return mbBuoyancyActive; }
        void SetBuoyancyActive(bool abX) { mbBuoyancyActive = abX; }
        bool GetBlocksSound() const { return mbBlocksSound; }
        void SetBlocksSound(bool abX) { mbBlocksSound = abX; }
        bool GetBlocksSight() const { return mbBlocksSight; }
        void SetBlocksSight(bool abX) { mbBlocksSight = abX; }
        // Static level geometry that casts shadows; lights test against it.
        bool GetBlocksLight() const { return mbBlocksLight; }
        void SetBlocksLight(bool abX) { mbBlocksLight = abX; }
        bool IsBeingDestroyed() const { return mbBeingDestroyed; }

        // Joints attached to the body, not owned: they are destroyed with it.
        void AddJoint(iPhysicsJoint* apJoint) { mvJoints.push_back(apJoint); }
        void RemoveJoint(iPhysicsJoint* apJoint);
        iPhysicsJoint* GetJoint(int alIdx) const { return mvJoints[static_cast<size_t>(alIdx)]; }
        int GetJointNum() const { return static_cast<int>(mvJoints.size()); }
        // Set by a joint resting at a limit: both velocities are zeroed after the next step.
        void SetForceSleepRequest(bool abX) { mbForceSleepRequest = abX; }
        bool GetForceSleepRequest() const { return mbForceSleepRequest; }

        //------------------------------------------------------------------
        // Character bodies

        // The character this body belongs to; null for other bodies.
        iCharacterBody* GetCharacterBody() const { return mpCharacterBody; }
        void SetCharacterBody(iCharacterBody* apCharBody) { mpCharacterBody = apCharBody; }
        // Characters connected to the body are disconnected when it is destroyed. Once that
        // has begun, neither call changes the list.
        void AddConnectedCharacter(iCharacterBody* apCharBody);
        void RemoveConnectedCharacter(iCharacterBody* apCharBody);
        // Characters standing on the body weigh it down.
        bool GetPushedByCharacterGravity() const { return mbPushedByCharacterGravity; }
        void SetPushedByCharacterGravity(bool abX) { mbPushedByCharacterGravity = abX; }
        // Characters standing on the body ride it.
        bool GetCanAttachCharacter() const { return mbCanAttachCharacter; }
        void SetCanAttachCharacter(bool abX) { mbCanAttachCharacter = abX; }
        bool GetRotateAttachedCharacters() const { return mbRotateAttachedCharacters; }
        void SetRotateAttachedCharacters(bool abX) { mbRotateAttachedCharacters = abX; }
        bool GetGiveVelocityToAttachedCharacters() const { return mbGiveVelocityToAttached; }
        void SetGiveVelocityToAttachedCharacters(bool abX) { mbGiveVelocityToAttached = abX; }
        // What a rider keeps of the body's velocity: 0 x and z, 1 y, 2 all.
        int GetAttachedCharacterVelocityMode() const { return mlAttachedVelocityMode; }
        void SetAttachedCharacterVelocityMode(int alX) { mlAttachedVelocityMode = alX; }

        // The game keeps the map entity that owns the body here.
        void SetUserData(void* apData) { mpUserData = apData; }
        void* GetUserData() const { return mpUserData; }

        //------------------------------------------------------------------
        // Surface effects and buoyancy

        // The material contacts and surface effects use: the world's "Default" while the body
        // has none (the map cache can hand over a body without one).
        iPhysicsMaterial* GetContactMaterial() const;

        // The body keeps its loop sounds with their creation numbers: the scene world owns
        // them and may have removed them since.
        void SetScrapeSoundEntity(cSoundEntity* apEntity);
        cSoundEntity* GetScrapeSoundEntity() const { return mScrapeSound.Get(); }
        int GetScrapeSoundCreationCount() const { return mScrapeSound.GetCreationCount(); }
        void SetRollSoundEntity(cSoundEntity* apEntity);
        cSoundEntity* GetRollSoundEntity() const { return mRollSound.Get(); }
        int GetRollSoundCreationCount() const { return mRollSound.GetCreationCount(); }
        // Whether the sound is still held by the scene world; a removed one is forgotten.
        bool CheckScrapeSoundAlive();
        bool CheckRollSoundAlive();
        // The body the scrape sound belongs to.
        void SetScrapeBody(iPhysicsBody* apBody) { mpScrapeBody = apBody; }
        iPhysicsBody* GetScrapeBody() const { return mpScrapeBody; }
        const cMatrixf& GetPrevScrapeMatrix() const { return m_mtxPrevScrapeMatrix; }
        void SetPrevScrapeMatrix(const cMatrixf& a_mtxX) { m_mtxPrevScrapeMatrix = a_mtxX; }
        // Set by a slide that kept or started the scrape sound in this step.
        void SetHasSlide(bool abX) { mbHasSlide = abX; }
        bool GetHasSlide() const { return mbHasSlide; }

        // Fluid values the kit uses while buoyancy is active; the surface plane's normal
        // points out of the fluid.
        void SetBuoyancyDensityMul(float afX) { mfBuoyancyDensityMul = afX; }
        float GetBuoyancyDensityMul() const { return mfBuoyancyDensityMul; }
        void SetBuoyancyDensity(float afX) { mfBuoyancyDensity = afX; }
        float GetBuoyancyDensity() const { return mfBuoyancyDensity; }
        void SetBuoyancyLinearViscosity(float afX) { mfBuoyancyLinearViscosity = afX; }
        float GetBuoyancyLinearViscosity() const { return mfBuoyancyLinearViscosity; }
        void SetBuoyancyAngularViscosity(float afX) { mfBuoyancyAngularViscosity = afX; }
        float GetBuoyancyAngularViscosity() const { return mfBuoyancyAngularViscosity; }
        void SetBuoyancySurface(const cPlanef& aPlane) { mBuoyancySurface = aPlane; }
        const cPlanef& GetBuoyancySurface() const { return mBuoyancySurface; }

        // Outlines the shape's polygons at the body's pose.
        virtual void RenderDebugGeometry(iLowLevelGraphics* apLowLevel, const cColor& aColor);

    protected:
        void ApplyStaticMove(float afTimeStep);
        // After-simulate: the scrape countdown and the roll sound.
        void UpdateSurfaceEffects();
        // Teardown: the loop sounds still held by the scene world go with the body.
        void DestroySurfaceSounds();

        iPhysicsWorld* mpWorld;
        iCollideShape* mpShape;
        iPhysicsMaterial* mpMaterial = nullptr;
        tPhysicsBodyCallbackList mlstBodyCallbacks;
        bool mbCollidedThisStep = false;
        bool mbIsRagDoll = false;
        bool mbCollideRagDoll = true;
        bool mbUseSurfaceEffects = true;
        bool mbBuoyancyActive = false;

        bool mbBeingDestroyed = false;
        bool mbInUpdateSet = false;
        bool mbStaticMove = false;
        cVector3f mvStaticLinearVel = cVector3f(0, 0, 0);
        cVector3f mvStaticAngularVel = cVector3f(0, 0, 0);

        unsigned mlCollideFlags = ~0u;
        bool mbCollideCharacter = true;
        bool mbIsCharacter = false;
        bool mbVolatile = false;
        bool mbCollide = true;
        int mlCollidePriority = 0;
        bool mbBlocksSound = false;
        bool mbBlocksSight = true;
        bool mbBlocksLight = true;

        // Character bodies
        iCharacterBody* mpCharacterBody = nullptr;
        std::list<iCharacterBody*> mlstConnectedCharacters;
        bool mbPushedByCharacterGravity = true;
        bool mbCanAttachCharacter = true;
        bool mbRotateAttachedCharacters = true;
        bool mbGiveVelocityToAttached = true;
        int mlAttachedVelocityMode = 2;

        void* mpUserData = nullptr;

        // Surface effects and buoyancy
        cSoundEntityRef mScrapeSound;
        cSoundEntityRef mRollSound;
        iPhysicsBody* mpScrapeBody = nullptr;
        cMatrixf m_mtxPrevScrapeMatrix = cMatrixf::Identity;
        bool mbHasSlide = false;
        int mlSlideCount = 0;
        float mfBuoyancyDensityMul = 1;
        float mfBuoyancyDensity = 1;
        float mfBuoyancyLinearViscosity = 1;
        float mfBuoyancyAngularViscosity = 1;
        cPlanef mBuoyancySurface = cPlanef(0, 0, 0, 0);
        std::list<iVerletParticleContainer*> mlstAttachedVerletContainers;

        // Joints
        std::vector<iPhysicsJoint*> mvJoints;
        bool mbForceSleepRequest = false;
    };
} // namespace vyr
