/*
 * Keeps the whole state of one character and the pieces of its step, which all work on one shared
 * position. Between steps, callers store input, speeds, forces and settings, mostly through inline
 * setters that only write a field. Update then takes the pieces in their declared order: the
 * walking offset is computed and tested first, the force velocity is applied and tested vertically
 * after it, and the body, camera and entity are placed from the result. The collision callbacks
 * write back what the tests find, such as the body being ridden. Sizes are picked by index, and a
 * connection to another body wraps round the step with work before and after the move.
 */
#pragma once
// The mover of the player and the enemies: a kinematic upright cylinder (or sphere) that moves
// itself once per world step, tests its shape against the world and moves back out of what it
// overlaps. The kit never simulates it; its massless bodies only let the rest of the world meet
// it.
#include <list>
#include <vector>

#include "math/MathTypes.h"
#include "physics/CharacterBodyCallbacks.h"
#include "physics/PidController.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cCamera;
    class iCollideShape;
    class iEntity3D;
    class iPhysicsBody;
    class iPhysicsMaterial;
    class iPhysicsWorld;
    class iCharacterBody;
    class cCollideData;

    // The values index the two-element arrays of speeds, limits and accelerations, so
    // GetMoveSpeed(eCharDir_Right) reads mfMoveSpeed[1]. There is no vertical entry: falling and
    // jumping go through the force velocity.
    enum eCharDir
    {
        eCharDir_Forward = 0,
        eCharDir_Right = 1,
        // The array length, not a direction. The accessors do not check their argument, so passing
        // this value would reach one element past the end.
        eCharDir_LastEnum = 2,
    };

    // The game's hook on a character's vertical test. Not owned by the character.
    class iCharacterBodyCallback
    {
    public:
        // Only the first mlNumOfPoints entries of the contact array hold results; the array itself
        // is sized beforehand and can be longer.
        virtual void OnGravityCollide(iCharacterBody* apCharBody, iPhysicsBody* apBody,
                                      cCollideData* apCollideData) = 0;
        // The velocity is the force velocity before the hit changes it.
        virtual void OnHitGround(iCharacterBody* apCharBody, const cVector3f& avVel) = 0;

    protected:
        // Protected and non-virtual, so deleting a callback through this interface does not
        // compile, which keeps its lifetime with whoever made it.
        ~iCharacterBodyCallback() = default;
    };

    // Flags of ConnectToBody.
    enum eCharConnectFlag
    {
        // Each flag is one bit, so they combine with a bitwise or: KeepDistance with NoGravity is
        // 2 + 8 = 10. A new flag needs the next free bit, 256.
        eCharConnectFlag_BodyLocalPoint = 1,
        eCharConnectFlag_KeepDistance = 2,
        eCharConnectFlag_KeepRotation = 4,
        eCharConnectFlag_NoGravity = 8,
        eCharConnectFlag_CharFollowsBody = 16,
        eCharConnectFlag_CharTurnsWithBody = 32,
        eCharConnectFlag_OffsetsTurnWithChar = 64,
        eCharConnectFlag_KeepBodyActive = 128,
    };

    class iCharacterBody
    {
        // These two callbacks work on the character's protected state while a world test is
        // running. The ray callback needs no such access, since it leaves its result in its own
        // public fields.
        friend class cCharacterBodyCollideGravity;
        friend class cCharacterBodyCollidePush;

    public:
        // The size is (width, height, depth); the radius is half the larger of width and depth.
        iCharacterBody(const tString& asName, iPhysicsWorld* apWorld, const cVector3f& avSize);
        virtual ~iCharacterBody();

        // A copy would share the raw pointers to callbacks and bodies, and the collision callbacks
        // would still point back at the first character.
        iCharacterBody(const iCharacterBody&) = delete;
        iCharacterBody& operator=(const iCharacterBody&) = delete;

        const tString& GetName() const { return msName; }

        // Only a positive mass is taken: the force step divides by it.
        void SetMass(float afMass);
        float GetMass() const { return mfMass; }

        void SetActive(bool abX);
        bool IsActive() const { return mbActive; }
        // Off: Update moves by the move speeds alone, with no test and no force velocity.
        void SetTestCollision(bool abX);
        bool GetTestCollision() const { return mbTestCollision; }
        void SetCollideCharacter(bool abX) { mbCollideCharacter = abX; }
        bool GetCollideCharacter() const { return mbCollideCharacter; }
        void SetCollideFlags(unsigned alFlags);
        unsigned GetCollideFlags() const { return mlCollideFlags; }
        void SetMinimumCollidePriority(int alX) { mlMinCollidePriority = alX; }
        int GetMinimumCollidePriority() const { return mlMinCollidePriority; }

        const cVector3f& GetSize() const { return mvSize; }

        //------------------------------------------------------------------
        // Moving

        void SetMaxPositiveMoveSpeed(eCharDir aDir, float afX) { mfMaxPosMoveSpeed[aDir] = afX; }
        float GetMaxPositiveMoveSpeed(eCharDir aDir) const { return mfMaxPosMoveSpeed[aDir]; }
        void SetMaxNegativeMoveSpeed(eCharDir aDir, float afX) { mfMaxNegMoveSpeed[aDir] = afX; }
        // The limit carries its sign, -10 by default. A positive magnitude given here would put
        // the lower limit above zero.
        float GetMaxNegativeMoveSpeed(eCharDir aDir) const { return mfMaxNegMoveSpeed[aDir]; }
        void SetMoveSpeed(eCharDir aDir, float afX) { mfMoveSpeed[aDir] = afX; }
        // SetMoveSpeed writes the current speed directly, with no clamp against the two limits at
        // this point.
        float GetMoveSpeed(eCharDir aDir) const { return mfMoveSpeed[aDir]; }
        void SetMoveAcc(eCharDir aDir, float afX) { mfMoveAcc[aDir] = afX; }
        float GetMoveAcc(eCharDir aDir) const { return mfMoveAcc[aDir]; }
        void SetMoveDeacc(eCharDir aDir, float afX) { mfMoveDeacc[aDir] = afX; }
        float GetMoveDeacc(eCharDir aDir) const { return mfMoveDeacc[aDir]; }
        // Scales the acceleration on the ground while the input opposes the speed.
        void SetMoveTurnAroundMul(eCharDir aDir, float afX) { mfTurnAroundMul[aDir] = afX; }
        float GetMoveTurnAroundMul(eCharDir aDir) const { return mfTurnAroundMul[aDir]; }
        void SetBrakeInAir(bool abX) { mbBrakeInAir = abX; }
        bool GetBrakeInAir() const { return mbBrakeInAir; }
        void SetNormalizeDiagonal(bool abX) { mbNormalizeDiagonal = abX; }
        bool GetNormalizeDiagonal() const { return mbNormalizeDiagonal; }

        // Input for the next Update, which consumes it.
        void Move(eCharDir aDir, float afValue);
        // Everything stops, the accelerations included: set them again to move.
        void StopMovement();

        // A reference to the live member, which changes with the next move. Copy it to compare
        // positions across steps.
        const cVector3f& GetPosition() const { return mvPosition; }
        const cVector3f& GetLastPosition() const { return mvLastPosition; }
        // The feet are a different point from GetPosition. Do not mix the two when passing
        // positions on: CheckCharacterFits takes either kind and relies on abIsFeetPosition to
        // tell them apart.
        cVector3f GetFeetPosition() const;
        // Without keepSmoothing the camera and entity histories start again.
        void SetPosition(const cVector3f& avPos, bool abKeepSmoothing = false);
        void SetFeetPosition(const cVector3f& avPos, bool abKeepSmoothing = false);
        // (position - last position) / frame time; zero for a frame time of 0 or less.
        cVector3f GetVelocity(float afFrameTime) const;

        // Ignored while a connection turns the character with its body.
        void SetYaw(float afX);
        void SetPitch(float afX);
        // Adds up without wrapping, so the angle can grow past a full turn, and GetYaw returns it
        // as accumulated.
        void AddYaw(float afX) { mfYaw += afX; }
        void AddPitch(float afX) { mfPitch += afX; }
        float GetYaw() const { return mfYaw; }
        float GetPitch() const { return mfPitch; }

        // The axes are stored, not worked out from the angles here, so a change made by AddYaw
        // does not show in them at once.
        const cVector3f& GetForward() const { return mvForward; }
        const cVector3f& GetRight() const { return mvRight; }
        const cVector3f& GetUp() const { return mvUp; }
        const cMatrixf& GetMoveMatrix() const { return m_mtxMove; }

        //------------------------------------------------------------------
        // Gravity and forces

        void SetGravityActive(bool abX) { mbGravityActive = abX; }
        bool GravityIsActive() const { return mbGravityActive; }
        void SetMaxGravitySpeed(float afX) { mfMaxGravitySpeed = afX; }
        float GetMaxGravitySpeed() const { return mfMaxGravitySpeed; }
        // Replaces the world's gravity while active.
        void SetCustomGravityActive(bool abX) { mbCustomGravity = abX; }
        bool GetCustomGravityActive() const { return mbCustomGravity; }
        // Only stores the vector; it has no effect until SetCustomGravityActive turns it on.
        void SetCustomGravity(const cVector3f& avX) { mvCustomGravity = avX; }
        const cVector3f& GetCustomGravity() const { return mvCustomGravity; }

        // Stored as a cosine.
        void SetMaxNoSlideSlopeAngle(float afRadians);
        float GetMaxNoSlideSlopeAngle() const;

        // Adds to what is already pending, while SetForce drops it. A force is divided by the
        // mass, so (0, 10, 0) on a mass of 2 accelerates by 5.
        void AddForce(const cVector3f& avForce) { mvForce += avForce; }
        void SetForce(const cVector3f& avForce) { mvForce = avForce; }
        const cVector3f& GetForce() const { return mvForce; }
        // Sets the velocity itself, so the result does not depend on the mass as it does with a
        // force.
        void SetForceVelocity(const cVector3f& avX) { mvForceVelocity = avX; }
        const cVector3f& GetForceVelocity() const { return mvForceVelocity; }

        // The ground state is a count, not a flag: 1 and 12 both mean on the ground. Callers that
        // need to tell them apart use GetGroundCount.
        bool IsOnGround() const { return mlOnGround > 0; }
        int GetGroundCount() const { return mlOnGround; }
        const cVector3f& GetGroundNormal() const { return mvGroundNormal; }
        iPhysicsMaterial* GetGroundMaterial() const { return mpGroundMaterial; }
        const cVector3f& GetLastPosAdd() const { return mvLastPosAdd; }
        bool GetMoving() const { return mbMoving; }

        void SetGroundFriction(float afX) { mfGroundFriction = afX; }
        float GetGroundFriction() const { return mfGroundFriction; }
        void SetAirFriction(float afX) { mfAirFriction = afX; }
        float GetAirFriction() const { return mfAirFriction; }

        //------------------------------------------------------------------
        // Steps and pushing

        void SetMaxStepSize(float afX) { mfMaxStepSize = afX; }
        float GetMaxStepSize() const { return mfMaxStepSize; }
        void SetMaxStepSizeInAir(float afX) { mfMaxStepSizeInAir = afX; }
        float GetMaxStepSizeInAir() const { return mfMaxStepSizeInAir; }
        void SetStepClimbSpeed(float afX) { mfStepClimbSpeed = afX; }
        float GetStepClimbSpeed() const { return mfStepClimbSpeed; }
        // Three rays in front in place of one.
        void SetAccurateClimbing(bool abX) { mbAccurateClimbing = abX; }
        bool GetAccurateClimbing() const { return mbAccurateClimbing; }
        bool IsClimbing() const { return mbClimbing; }
        // Clears the flag alone; the step timer and the position stay as they are.
        void ResetClimbing() { mbClimbing = false; }

        void SetMaxPushMass(float afX) { mfMaxPushMass = afX; }
        float GetMaxPushMass() const { return mfMaxPushMass; }
        void SetPushForce(float afX) { mfPushForce = afX; }
        float GetPushForce() const { return mfPushForce; }
        void SetPushIn2D(bool abX) { mbPushIn2D = abX; }
        bool GetPushIn2D() const { return mbPushIn2D; }
        void SetCharacterMaxPushMass(float afX) { mfCharacterMaxPushMass = afX; }
        float GetCharacterMaxPushMass() const { return mfCharacterMaxPushMass; }
        void SetCharacterPushForce(float afX) { mfCharacterPushForce = afX; }
        float GetCharacterPushForce() const { return mfCharacterPushForce; }
        void SetCharacterPushIn2D(bool abX) { mbCharacterPushIn2D = abX; }
        bool GetCharacterPushIn2D() const { return mbCharacterPushIn2D; }

        // The yaw follows a turning body the character stands on.
        void SetRotateWithAttachedBody(bool abX) { mbRotateWithAttachedBody = abX; }
        bool GetRotateWithAttachedBody() const { return mbRotateWithAttachedBody; }
        iPhysicsBody* GetAttachedBody() const { return mpGravityAttachBody; }
        const cVector3f& GetExtraVelocity() const { return mvExtraVelocity; }

        //------------------------------------------------------------------
        // Camera and entity, placed after every move; neither is owned

        void SetCamera(cCamera* apCamera) { mpCamera = apCamera; }
        cCamera* GetCamera() const { return mpCamera; }
        // Right, up and forward of the character.
        void SetCameraPosAdd(const cVector3f& avX) { mvCameraPosAdd = avX; }
        const cVector3f& GetCameraPosAdd() const { return mvCameraPosAdd; }
        void SetCameraSmoothPosNum(int alX) { mlCameraSmoothPosNum = alX; }
        int GetCameraSmoothPosNum() const { return mlCameraSmoothPosNum; }

        // The raw pointer stays in use after every move, as does the camera's. Set null, the
        // initial value, before the object is destroyed.
        void SetEntity(iEntity3D* apEntity) { mpEntity = apEntity; }
        iEntity3D* GetEntity() const { return mpEntity; }
        void SetEntityOffset(const cMatrixf& a_mtxX) { m_mtxEntityOffset = a_mtxX; }
        const cMatrixf& GetEntityOffset() const { return m_mtxEntityOffset; }
        void SetEntityPostOffset(const cMatrixf& a_mtxX) { m_mtxEntityPostOffset = a_mtxX; }
        const cMatrixf& GetEntityPostOffset() const { return m_mtxEntityPostOffset; }
        void SetEntitySmoothPosNum(int alX) { mlEntitySmoothPosNum = alX; }
        int GetEntitySmoothPosNum() const { return mlEntitySmoothPosNum; }
        void SetEntitySmoothYPos(bool abX) { mbEntitySmoothYPos = abX; }
        bool GetEntitySmoothYPos() const { return mbEntitySmoothYPos; }
        void SetEntitySmoothYPosNum(int alX) { mlEntitySmoothYPosNum = alX; }
        int GetEntitySmoothYPosNum() const { return mlEntitySmoothYPosNum; }

        // The type is not remembered, so the reader must cast back to exactly the pointer type
        // that was stored.
        void SetUserData(void* apData) { mpUserData = apData; }
        void* GetUserData() const { return mpUserData; }
        void SetCallback(iCharacterBodyCallback* apCallback) { mpCallback = apCallback; }
        iCharacterBodyCallback* GetCallback() const { return mpCallback; }

        //------------------------------------------------------------------
        // Sizes

        iCollideShape* GetCurrentShape() const { return mpCurrentShape; }
        // Belongs to the active size, so fetch it again after SetActiveSize instead of keeping the
        // pointer.
        iPhysicsBody* GetCurrentBody() const { return mpCurrentBody; }
        // Null (logged) for a size that was never made.
        iCollideShape* GetShape(int alSize);
        // Valid indices run from 0 to one less than this: with three sizes, 0 to 2.
        int GetSizeNum() const { return static_cast<int>(mvShapes.size()); }
        int GetActiveSize() const { return mlActiveSize; }
        // Always a cylinder; returns the new size's index.
        int AddExtraSize(const cVector3f& avSize);
        // Keeps the feet where they are; tests nothing (see CheckCharacterFits).
        void SetActiveSize(int alSize);

        //------------------------------------------------------------------
        // Collision queries; a size below 0 is the active size

        bool CheckCollision(cVector3f* apPushBack, const cVector3f& avPosition,
                            iPhysicsWorldCollisionCallback* apCallback, int alSize);
        // To test a size before switching to it, pass the feet position, true and the new index.
        // SetActiveSize keeps the feet in place, so this is the spot the new shape will take;
        // testing the old centre could misjudge a taller shape.
        bool CheckCharacterFits(const cVector3f& avPosition, bool abIsFeetPosition, int alSize,
                                cVector3f* apPushBack = nullptr);
        // The nearest body that blocks characters; character bodies do not count.
        bool CheckRayIntersection(const cVector3f& avStart, const cVector3f& avEnd,
                                  float* apDistance, cVector3f* apNormal);
        void EnableBodiesAroundCharacter();

        //------------------------------------------------------------------
        // Connection to a body the character carries or follows

        void ConnectToBody(iPhysicsBody* apBody, const cVector3f& avPosition, unsigned alFlags);
        void DisconnectBody();
        iPhysicsBody* GetConnectedBody() const { return mpConnectedBody; }
        cVector3f GetBodyConnectionPos();
        cVector3f GetCharConnectionPos();
        void SetMaxConnectionForce(float afX) { mfMaxConnectionForce = afX; }
        float GetMaxConnectionForce() const { return mfMaxConnectionForce; }
        void SetMaxConnectionTorque(float afX) { mfMaxConnectionTorque = afX; }
        float GetMaxConnectionTorque() const { return mfMaxConnectionTorque; }

        //------------------------------------------------------------------
        // One world step and its pieces, in the order Update runs them

        void Update(float afTimeStep);

        void PreUpdateConnection(float afTimeStep);
        // Has to come before the vertical test. That test picks the ridden body anew, and a choice
        // or contact count left from the last step would compete with the new one.
        void ClearGravityAttachment();
        // Has to come before the speeds become an offset, or the character would walk along the
        // axes of the previous step.
        void UpdateMoveMatrix();
        void UpdateStepClimbing(float afTimeStep);
        // Turns the two speeds into a world offset for this step: forward speed 10 over 0.05
        // seconds along (0, 0, -1) gives (0, 0, -0.5). It returns the offset so that the next
        // pieces can bend it and test it.
        cVector3f UpdatePostionFromCharSpeed(float afTimeStep);
        // Changes the offset in place, so it must run before CheckMoveCollision and
        // CheckStepClimbing, which take the same vector as const.
        void AlignPosAddAccordingToGroundNormal(cVector3f& avPosAdd);
        void CheckMoveCollision(const cVector3f& avPosAdd, float afTimeStep);
        void CheckStepClimbing(const cVector3f& avPosAdd, float afTimeStep);
        // Brings the force velocity up to date before CheckForceCollision tests the movement it
        // causes. Walking has been tested by then, so a wall hit and a ground hit are handled
        // apart.
        void UpdateForces(float afTimeStep);
        void CheckForceCollision(float afTimeStep);
        void UpdateFriction(float afTimeStep);
        // Comes after CheckForceCollision because only then is it known which body the character
        // stands on in this step.
        void UpdateGravityAttachment();
        // Follows the moves and their tests, so that the rest of the world meets the character
        // where it ended up and not where it started.
        void UpdateBody();
        void UpdateCharacterConnection(float afTimeStep);
        void UpdateBodyConnection(float afTimeStep);
        // Camera and entity come after the position changes above; placed earlier, they would
        // trail the character by a step.
        void UpdateCamera();
        void UpdateEntity();
        void PostUpdateConnection(float afTimeStep);

        // A spring push of the dynamic bodies the character overlaps; Update does not run it.
        void UpdateForcePushing(float afTimeStep);

    protected:
        // Size index or -1 (logged) when the index names no size.
        int ResolveSize(int alSize, const char* asWhat) const;
        // A body counts as a user of the shape it is built on, so the shape stays alive at least
        // as long as the body.
        iPhysicsBody* CreateSizeBody(iCollideShape* apShape);
        cVector3f CurrentGravity();
        // The x of a shape's size is the radius for a sphere and a cylinder alike.
        float ShapeRadius(iCollideShape* apShape) const;
        // The y of the size is the height only for a cylinder. A sphere fills in just x, so its
        // height is twice the radius: 1.0 for a radius of 0.5.
        float ShapeHeight(iCollideShape* apShape) const;

        tString msName;
        float mfMass = 1;
        bool mbActive = true;
        bool mbCollideCharacter = true;
        bool mbTestCollision = true;
        bool mbNormalizeDiagonal = true;
        // Every bit is set, so as a mask it leaves no group out until SetCollideFlags narrows it.
        unsigned mlCollideFlags = ~0u;

        bool mbGravityActive = true;
        float mfMaxGravitySpeed = 30;
        bool mbCustomGravity = false;
        cVector3f mvCustomGravity = cVector3f(0, 9.8f, 0);

        cVector3f mvPosition = cVector3f(0, 0, 0);
        // Together with mvPosition this gives GetVelocity: a move from x = 0.9 to x = 1.0 in 0.05
        // seconds is a speed of 2.
        cVector3f mvLastPosition = cVector3f(0, 0, 0);

        float mfMaxPosMoveSpeed[eCharDir_LastEnum] = {10, 10};
        float mfMaxNegMoveSpeed[eCharDir_LastEnum] = {-10, -10};
        // Written by Move and used up by the next Update, so held input has to be given again for
        // every step.
        float mfMoveInput[eCharDir_LastEnum] = {0, 0};
        // With the default limit of 10, an acceleration of 20 reaches full speed from rest in half
        // a second.
        float mfMoveAcc[eCharDir_LastEnum] = {20, 20};
        float mfMoveDeacc[eCharDir_LastEnum] = {20, 20};
        float mfMoveSpeed[eCharDir_LastEnum] = {0, 0};
        // Multiplies the acceleration when input and speed have opposite signs: with 2, an
        // acceleration of 20 becomes 40 until the character has turned around. The default of 1
        // changes nothing.
        float mfTurnAroundMul[eCharDir_LastEnum] = {1, 1};
        bool mbMoved[eCharDir_LastEnum] = {false, false};
        bool mbBrakeInAir = false;
        cVector3f mvLastPosAdd = cVector3f(0, 0, 0);
        bool mbMoving = false;

        float mfPitch = 0;
        float mfYaw = 0;

        int mlOnGround = 0;
        int mlMaxOnGround = 12;

        // Limit and force both start at 0, so pushing has to be set up with both. Characters have
        // their own set below, and changing one set leaves the other alone.
        float mfMaxPushMass = 0;
        float mfPushForce = 0;
        bool mbPushIn2D = true;
        float mfCharacterMaxPushMass = 0;
        float mfCharacterPushForce = 0;
        bool mbCharacterPushIn2D = true;

        int mlMinCollidePriority = 0;

        float mfStepTimer = 0;
        // In seconds: at 60 steps a second this spans about three steps.
        float mfStepCheckInterval = 0.05f;

        // A steeper slope has a smaller cosine, so comparisons run the other way round than with
        // angles: 60 degrees is stored as 0.5, and a slope with a cosine below that is too steep.
        // It has no default here, so the constructor must set it.
        float mfMaxSlopeCosAngle;

        cVector3f mvForce = cVector3f(0, 0, 0);
        cVector3f mvForceVelocity = cVector3f(0, 0, 0);
        // Starts as the zero vector, not as up, so do not take it for a unit direction before the
        // first ground contact.
        cVector3f mvGroundNormal = cVector3f(0, 0, 0);
        // Width, height and depth as given, not the shape's own size: (0.6, 1.8, 0.8) makes a
        // radius of 0.4, half of the larger 0.8.
        cVector3f mvSize;

        cMatrixf m_mtxMove = cMatrixf::Identity;
        cVector3f mvForward = cVector3f(0, 0, -1);
        cVector3f mvRight = cVector3f(1, 0, 0);
        cVector3f mvUp = cVector3f(0, 1, 0);

        // These three belong to UpdateForcePushing, which is not part of Update, so tuning them
        // leaves the normal step unchanged.
        float mfForcePushSpring = 16;
        float mfForcePushDamping = 4;
        float mfForcePushMaxForce = 250;

        cCamera* mpCamera = nullptr;
        cVector3f mvCameraPosAdd = cVector3f(0, 0, 0);
        int mlCameraSmoothPosNum = 0;
        // Earlier positions used for smoothing. They have to be dropped on a teleport, or the
        // camera would glide over from the old place; SetPosition does so unless told to keep
        // them.
        tVector3fList mlstCameraPos;

        iEntity3D* mpEntity = nullptr;
        cMatrixf m_mtxEntityOffset = cMatrixf::Identity;
        cMatrixf m_mtxEntityPostOffset = cMatrixf::Identity;
        int mlEntitySmoothPosNum = 0;
        tVector3fList mlstEntityPos;
        bool mbEntitySmoothYPos = false;
        int mlEntitySmoothYPosNum = 20;
        // Height has its own history because its length, 20 by default, and its switch are set
        // apart from those of the full position. Steps can thus be evened out without making the
        // entity lag sideways.
        std::list<float> mlstEntityYPos;

        // Twenty times the air value, so the force velocity dies away far sooner on the ground
        // than in the air.
        float mfGroundFriction = 6;
        float mfAirFriction = 0.3f;

        void* mpUserData = nullptr;

        // Connection
        float mfMaxConnectionTorque = 0;
        float mfMaxConnectionForce = 0;
        iPhysicsBody* mpConnectedBody = nullptr;
        bool mbConnectionRestoreGravity = false;
        bool mbConnectionPointInBodyCoords = false;
        cVector3f mvConnectionBodyPoint = cVector3f(0, 0, 0);
        cVector3f mvConnectionCharPoint = cVector3f(0, 0, 0);
        cVector3f mvConnectionDir = cVector3f(0, 0, 0);
        // Held in the body's own space, so that it turns along with the body; a world direction
        // would go stale at the body's first rotation.
        cVector3f mvConnectionCharUpInBody = cVector3f(0, 1, 0);
        cVector3f mvConnectionBodyAngles = cVector3f(0, 0, 0);
        float mfConnectionDistance = 0;
        bool mbConnectionKeepDistance = false;
        bool mbConnectionKeepRotation = false;
        bool mbConnectionKeepBodyActive = false;
        bool mbConnectionBodyWasActive = false;
        bool mbConnectionCharFollowsBody = false;
        bool mbConnectionOffsetsTurnWithChar = false;
        bool mbConnectionCharTurnsWithBody = false;
        cVector3f mvConnectionCharForwardInBody = cVector3f(0, 0, -1);
        cPidController<cVector3f> mConnectionPidA;
        cPidController<cVector3f> mConnectionPidB;
        cPidController<float> mConnectionPidC;
        cPidController<cVector3f> mConnectionPidD;
        cPidController<cVector3f> mConnectionPidE;

        bool mbRotateWithAttachedBody = true;

        // Riding a body
        iPhysicsBody* mpGravityAttachBody = nullptr;
        iPhysicsBody* mpPrevGravityAttachBody = nullptr;
        // Where the ridden body was in the step before, from which its motion can be told. This
        // only makes sense for the same body, which is why the previous body is kept beside it:
        // comparing matrices of two different bodies would look like a sudden jump.
        cMatrixf m_mtxGravityAttachPrev = cMatrixf::Identity;
        // The callback is called separately for the bodies touched, so the best count so far has
        // to outlive a single call.
        int mlBestAttachContacts = 0;
        cVector3f mvAttachVelocity = cVector3f(0, 0, 0);
        cVector3f mvExtraVelocity = cVector3f(0, 0, 0);

        // Neither step size has a default here; the constructor must set both before the first
        // climb check reads them.
        float mfMaxStepSize;
        float mfMaxStepSizeInAir;
        // At this speed a step 0.3 high takes about 0.3 seconds to climb, so a climb is spread
        // over several updates.
        float mfStepClimbSpeed = 1;
        float mfStepForwardMul = 1;
        // A small clearance on top of the step's height, so that the raised shape does not end up
        // exactly touching the surface below it.
        float mfStepHeightAdd = 0.01f;
        bool mbClimbing = false;
        bool mbAccurateClimbing = false;

        // Null until the game sets one, so it has to be tested before each call.
        iCharacterBodyCallback* mpCallback = nullptr;
        iPhysicsWorld* mpWorld;

        cCharacterBodyCollideGravity* mpCollideGravityCallback;
        cCharacterBodyCollidePush* mpCollidePushCallback;
        // Needs Clear before each new ray. It keeps the nearest distance found so far, and a
        // leftover 0.5 from the last ray would hide a hit at 2.0. Clear starts from 10000, so hits
        // farther away than that do not count.
        cCharacterBodyRay* mpRayCallback;

        iPhysicsMaterial* mpGroundMaterial = nullptr;

        int mlActiveSize = 0;
        iCollideShape* mpCurrentShape = nullptr;
        iPhysicsBody* mpCurrentBody = nullptr;
        // The world owns the shapes and counts their users, so let go of them through
        // iPhysicsWorld::DestroyShape and never with delete.
        std::vector<iCollideShape*> mvShapes;
        std::vector<iPhysicsBody*> mvBodies;

        // Scratch of UpdateForcePushing, shared by every character.
        static std::vector<iPhysicsBody*> mvTempBodies;
    };

    // Holds plain pointers, so erasing an entry does not destroy the character. Being a std::list,
    // it keeps the other iterators valid when one entry is removed.
    typedef std::list<iCharacterBody*> tCharacterBodyList;
    typedef tCharacterBodyList::iterator tCharacterBodyListIt;
} // namespace vyr
