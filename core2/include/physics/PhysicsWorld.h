#pragma once
// A physics world: the bodies and shapes of one simulated scene. The world owns every shape and
// body it made; the scene world that holds it updates it once per logic step.
#include <list>
#include <set>
#include <vector>

#include "math/MathTypes.h"
#include "physics/PhysicsMaterial.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBinaryBuffer;
    class cBoundingVolume;
    class cCollideData;
    class cColor;
    class iLowLevelGraphics;
    class iCollideShape;
    class iPhysicsBody;
    class iCharacterBody;
    class iPhysicsController;
    class iPhysicsRope;
    class iPhysicsJoint;
    class iPhysicsJointBall;
    class iPhysicsJointHinge;
    class iPhysicsJointScrew;
    class iPhysicsJointSlider;
    class iVertexBuffer;
    class cWorld;

    enum ePhysicsAccuracy
    {
        ePhysicsAccuracy_Low = 0,
        ePhysicsAccuracy_Medium = 1,
        ePhysicsAccuracy_High = 2,
    };

    typedef std::list<iPhysicsBody*> tPhysicsBodyList;
    typedef tPhysicsBodyList::iterator tPhysicsBodyListIt;
    typedef cSTLIterator<iPhysicsBody*, tPhysicsBodyList, tPhysicsBodyListIt> cPhysicsBodyIterator;

    // The bodies that get per-step work: awake bodies and bodies with a pending static move.
    typedef std::set<iPhysicsBody*> tPhysicsBodySet;

    typedef std::list<iPhysicsJoint*> tPhysicsJointList;
    typedef tPhysicsJointList::iterator tPhysicsJointListIt;
    typedef cSTLIterator<iPhysicsJoint*, tPhysicsJointList, tPhysicsJointListIt>
        cPhysicsJointIterator;

    typedef std::vector<iCollideShape*> tCollideShapeVec;
    typedef tCollideShapeVec::iterator tCollideShapeVecIt;
    typedef std::list<iCollideShape*> tCollideShapeList;

    //------------------------------------------------------------------

    // One hit of a ray. Fields a cast did not ask for keep whatever an earlier hit wrote.
    class cPhysicsRayParams
    {
    public:
        float mfT = 0.0f;    // fraction of the ray, 0 at the origin, 1 at the end
        float mfDist = 0.0f; // from the origin, world units
        cVector3f mvNormal;
        cVector3f mvPoint;
    };

    // Told about the bodies a ray passes. Callers own their callbacks; nobody deletes one
    // through this type.
    class iPhysicsRayCallback
    {
    public:
        // Asked first when the cast uses the pre-filter; false skips the body.
        virtual bool BeforeIntersect(iPhysicsBody* apBody)
        {
            (void)apBody;
            return true;
        }
        // False ends the cast; true goes on to the next hit.
        virtual bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams) = 0;

    protected:
        ~iPhysicsRayCallback() = default;
    };

    // Told about each body a shape overlaps in CheckShapeWorldCollision.
    class iPhysicsWorldCollisionCallback
    {
    public:
        virtual void OnCollision(iPhysicsBody* apBody, cCollideData* apCollideData) = 0;

    protected:
        ~iPhysicsWorldCollisionCallback() = default;
    };

    //------------------------------------------------------------------

    class iPhysicsWorld
    {
    public:
        iPhysicsWorld() {}
        // Deletes nothing itself: a world type that fills the lists empties them with DestroyAll
        // from its own destructor, while its kit objects still exist.
        virtual ~iPhysicsWorld() {}

        iPhysicsWorld(const iPhysicsWorld&) = delete;
        iPhysicsWorld& operator=(const iPhysicsWorld&) = delete;

        // One logic step: controllers, ropes and bodies before the simulation, the simulation,
        // bodies and ropes after it.
        virtual void Update(float afTimeStep);

        // Steps the simulation by the time given, in pieces of at most the maximum step.
        virtual void Simulate(float afTimeStep) = 0;
        virtual void SetMaxTimeStep(float afTimeStep) = 0;
        virtual float GetMaxTimeStep() = 0;

        // Bodies made since the last step or query join the simulation's collision search now,
        // at their poses then, rather than at the next step or query (the end of a load).
        virtual void EnterNewBodies() {}

        // The box the simulation covers.
        virtual void SetWorldSize(const cVector3f& avMin, const cVector3f& avMax)
        {
            mvWorldSizeMin = avMin;
            mvWorldSizeMax = avMax;
        }
        const cVector3f& GetWorldSizeMin() const { return mvWorldSizeMin; }
        const cVector3f& GetWorldSizeMax() const { return mvWorldSizeMax; }

        // Bodies apply it themselves, each from its own mass.
        virtual void SetGravity(const cVector3f& avGravity) = 0;
        virtual cVector3f GetGravity() = 0;
        virtual void SetAccuracyLevel(ePhysicsAccuracy aAccuracy) = 0;
        virtual ePhysicsAccuracy GetAccuracyLevel() = 0;
        // The worker count handed to the simulation; the engine leaves it at the default.
        virtual void SetNumberOfThreads(int alNum) = 0;
        virtual int GetNumberOfThreads() = 0;

        // The scene world that holds this one; not owned.
        void SetWorld(cWorld* apWorld) { mpWorld3D = apWorld; }
        cWorld* GetWorld() const { return mpWorld3D; }

        //------------------------------------------------------------------
        // Shapes; a null offset means none. New shapes have no users.

        virtual iCollideShape* CreateNullShape() = 0;
        virtual iCollideShape* CreateBoxShape(const cVector3f& avSize, cMatrixf* apOffsetMtx) = 0;
        // Only the x component is the radius.
        virtual iCollideShape* CreateSphereShape(const cVector3f& avRadii,
                                                 cMatrixf* apOffsetMtx) = 0;
        virtual iCollideShape* CreateCylinderShape(float afRadius, float afHeight,
                                                   cMatrixf* apOffsetMtx) = 0;
        virtual iCollideShape* CreateCapsuleShape(float afRadius, float afHeight,
                                                  cMatrixf* apOffsetMtx) = 0;
        // A triangle mesh from the buffer's positions and triangle-list indices.
        virtual iCollideShape* CreateMeshShape(iVertexBuffer* apVtxBuffer) = 0;
        // A mesh shape from a cache record; null (logged) when the record is damaged, so the
        // caller can build the shape from the geometry instead.
        virtual iCollideShape* LoadMeshShapeFromBuffer(cBinaryBuffer* apBuffer) = 0;
        virtual void SaveMeshShapeToBuffer(iCollideShape* apShape, cBinaryBuffer* apBuffer) = 0;
        // The triangles a mesh shape collides with, in its own space and in the winding it was
        // built with: equal corners shared, faces without area left out (they were never
        // kept). False, with both lists empty, for another kind of shape or a world type that
        // cannot hand its shapes' triangles back.
        virtual bool GetMeshShapeTriangles(iCollideShape* apShape,
                                           std::vector<cVector3f>* apPositions,
                                           std::vector<unsigned int>* apIndices)
        {
            (void)apShape;
            apPositions->clear();
            apIndices->clear();
            return false;
        }
        // The compound and the scene take over the parts: they go with it.
        virtual iCollideShape* CreateCompundShape(tCollideShapeVec& avShapes) = 0;
        virtual iCollideShape* CreateStaticSceneShape(tCollideShapeVec& avShapes) = 0;

        // Lowers the user count; at zero or below the shape is deleted.
        void DestroyShape(iCollideShape* apShape);

        //------------------------------------------------------------------
        // Joints: pivot and pin in world space; no parent holds the child to the world. Null
        // when the joint cannot be made (no child, a zero pin, or a world without joints).

        virtual iPhysicsJointBall* CreateJointBall(const tString& asName,
                                                   const cVector3f& avPivotPoint,
                                                   const cVector3f& avPinDir,
                                                   iPhysicsBody* apParentBody,
                                                   iPhysicsBody* apChildBody) = 0;
        virtual iPhysicsJointHinge* CreateJointHinge(const tString& asName,
                                                     const cVector3f& avPivotPoint,
                                                     const cVector3f& avPinDir,
                                                     iPhysicsBody* apParentBody,
                                                     iPhysicsBody* apChildBody) = 0;
        virtual iPhysicsJointSlider* CreateJointSlider(const tString& asName,
                                                       const cVector3f& avPivotPoint,
                                                       const cVector3f& avPinDir,
                                                       iPhysicsBody* apParentBody,
                                                       iPhysicsBody* apChildBody) = 0;
        virtual iPhysicsJointScrew* CreateJointScrew(const tString& asName,
                                                     const cVector3f& avPivotPoint,
                                                     const cVector3f& avPinDir,
                                                     iPhysicsBody* apParentBody,
                                                     iPhysicsBody* apChildBody) = 0;
        // Deleted whether or not it is in the list; null is ignored.
        void DestroyJoint(iPhysicsJoint* apJoint);
        iPhysicsJoint* GetJoint(const tString& asName);
        bool JointExists(iPhysicsJoint* apJoint);
        cPhysicsJointIterator GetJointIterator() { return cPhysicsJointIterator(&mlstJoints); }

        //------------------------------------------------------------------
        // Controllers, updated first in every step

        // A new inactive controller owned by the world; null when the world cannot make one.
        virtual iPhysicsController* CreateController(const tString& asName) = 0;
        // Deleted whether or not it is in the list.
        void DestroyController(iPhysicsController* apController);

        //------------------------------------------------------------------
        // Ropes, stepped before and after the bodies are simulated

        // A new rope owned by the world, from a fixed start to a free end. Ropes need nothing
        // of the kit, so any world type can have them.
        virtual iPhysicsRope* CreateRope(const tString& asName, const cVector3f& avStart,
                                         const cVector3f& avEnd);
        // Deleted whether or not it is in the list.
        void DestroyRope(iPhysicsRope* apRope);
        // The first of that name or that unique ID, or null.
        iPhysicsRope* GetRope(const tString& asName);
        iPhysicsRope* GetRopeFromUniqueID(int alID);

        //------------------------------------------------------------------
        // Materials

        // A new material under the name; a name already taken keeps its earlier material.
        virtual iPhysicsMaterial* CreateMaterial(const tString& asName) = 0;
        // CreateMaterial, then SetProperties on what it gives; a world may send a new
        // material's pair values once instead of twice.
        virtual iPhysicsMaterial* CreateMaterial(const tString& asName, float afElasticity,
                                                 float afStaticFriction, float afKineticFriction,
                                                 ePhysicsMaterialCombMode aElasticityMode,
                                                 ePhysicsMaterialCombMode aFrictionMode);
        // Null for an unknown name.
        iPhysicsMaterial* GetMaterialFromName(const tString& asName);
        const tPhysicsMaterialMap& GetMaterials() const { return m_mapMaterials; }
        // In name order.
        cPhysicsMaterialIterator GetMaterialIterator()
        {
            return cPhysicsMaterialIterator(&m_mapMaterials);
        }

        //------------------------------------------------------------------
        // Bodies

        // Null when the world cannot make bodies.
        virtual iPhysicsBody* CreateBody(const tString& asName, iCollideShape* apShape) = 0;
        // A body not in the list is left alone.
        void DestroyBody(iPhysicsBody* apBody);
        iPhysicsBody* GetBody(const tString& asName);
        cPhysicsBodyIterator GetBodyIterator() { return cPhysicsBodyIterator(&mlstBodies); }

        void AddBodyToUpdateList(iPhysicsBody* apBody);
        void RemoveBodyFromUpdateList(iPhysicsBody* apBody);
        const tPhysicsBodySet& GetUpdateSet() const { return m_setUpdateBodies; }

        //------------------------------------------------------------------
        // Character bodies, updated after the controllers and before the bodies

        // Owned by the world; null when the world type makes none.
        virtual iCharacterBody* CreateCharacterBody(const tString& asName, const cVector3f& avSize)
        {
            (void)asName, (void)avSize;
            return nullptr;
        }
        // Deleted whether or not it is in the list.
        void DestroyCharacterBody(iCharacterBody* apCharBody);
        iCharacterBody* GetCharacterBody(const tString& asName);
        const std::list<iCharacterBody*>& GetCharacterBodies() const { return mlstCharBodies; }

        // Appends the bodies whose boxes meet the volume's box.
        virtual void GetBodiesInBV(cBoundingVolume* apBV, std::vector<iPhysicsBody*>* apBodyVec)
        {
            (void)apBV, (void)apBodyVec;
        }
        // Wakes every body with mass that touches the volume.
        void EnableBodiesInBV(cBoundingVolume* apBV);

        // Deletes every body, rope, shape, controller and material.
        void DestroyAll();

        //------------------------------------------------------------------
        // Queries

        // Hits arrive in no particular order; inactive bodies are never reported. A world
        // type without ray tests reports nothing.
        virtual void CastRay(iPhysicsRayCallback* apCallback, const cVector3f& avOrigin,
                             const cVector3f& avEnd, bool abCalcDist, bool abCalcNormal,
                             bool abCalcPoint, bool abUsePrefilter)
        {
            (void)apCallback, (void)avOrigin, (void)avEnd, (void)abCalcDist, (void)abCalcNormal;
            (void)abCalcPoint, (void)abUsePrefilter;
        }
        // Whether the shapes touch; up to alMaxPoints contacts go into aCollideData.
        virtual bool CheckShapeCollision(iCollideShape* apShapeA, const cMatrixf& a_mtxA,
                                         iCollideShape* apShapeB, const cMatrixf& a_mtxB,
                                         cCollideData& aCollideData, int alMaxPoints,
                                         bool abCorrectNormalDirection) = 0;

        // Whether the shape at the matrix overlaps any body that passes the filters. With a push
        // vector, it gets per axis the largest way out of all contacts, and the callback hears
        // of every body hit.
        bool CheckShapeWorldCollision(cVector3f* apPushVector, iCollideShape* apShape,
                                      const cMatrixf& a_mtxTransform, iPhysicsBody* apSkipBody,
                                      bool abSkipStatic, bool abIsCharacter,
                                      iPhysicsWorldCollisionCallback* apCallback,
                                      bool abCollideCharacter, int alMinPriority,
                                      unsigned alCollideFlags);

        //------------------------------------------------------------------
        // Surface effects and debug drawing

        // Fades out and forgets every body's roll and scrape sound; sounds the scene world
        // already removed are only forgotten.
        void FadeoutAllLoopSounds(float afFadeSpeed);

        // Outlines every polygon of the shape at the matrix with lines of the colour. A world
        // type without polygon walks draws nothing.
        virtual void RenderShapeDebugGeometry(iCollideShape* apShape,
                                              const cMatrixf& a_mtxTransform,
                                              iLowLevelGraphics* apLowLevel, const cColor& aColor)
        {
            (void)apShape, (void)a_mtxTransform, (void)apLowLevel, (void)aColor;
        }
        // Every body draws its shape at its pose.
        virtual void RenderDebugGeometry(iLowLevelGraphics* apLowLevel, const cColor& aColor);

    protected:
        // The sounds and particles of a surface load when a body first asks for it.
        void PreloadSurface(iPhysicsMaterial* apMaterial);

        // After the simulation: each joint's update, and broken ones deleted.
        void UpdateJoints();

        tCollideShapeList mlstShapes;
        tPhysicsBodyList mlstBodies;
        tPhysicsBodySet m_setUpdateBodies;
        // The room of the step's copy of the update set, kept from step to step.
        std::vector<iPhysicsBody*> mvAfterSimulateBodies;
        std::list<iCharacterBody*> mlstCharBodies;
        tPhysicsMaterialMap m_mapMaterials;
        std::list<iPhysicsController*> mlstControllers;
        std::list<iPhysicsRope*> mlstRopes;
        tPhysicsJointList mlstJoints;
        cVector3f mvWorldSizeMin = cVector3f(-300, -300, -300);
        cVector3f mvWorldSizeMax = cVector3f(300, 300, 300);
        cWorld* mpWorld3D = nullptr;
    };
} // namespace vyr
