#pragma once
// A physics world: the bodies and shapes of one simulated scene. The shapes it makes stay
// owned by the world.
#include <list>
#include <vector>

#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cCollideData;
    class iCollideShape;
    class iPhysicsBody;
    class cWorld;

    typedef std::list<iPhysicsBody*> tPhysicsBodyList;
    typedef tPhysicsBodyList::iterator tPhysicsBodyListIt;
    typedef cSTLIterator<iPhysicsBody*, tPhysicsBodyList, tPhysicsBodyListIt> cPhysicsBodyIterator;

    typedef std::vector<iCollideShape*> tCollideShapeVec;
    typedef tCollideShapeVec::iterator tCollideShapeVecIt;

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

    //------------------------------------------------------------------

    class iPhysicsWorld
    {
    public:
        virtual ~iPhysicsWorld() {}

        // One logic step of the simulation and everything the world moves.
        virtual void Update(float afTimeStep) { (void)afTimeStep; }
        // The box the simulation covers.
        virtual void SetWorldSize(const cVector3f& avMin, const cVector3f& avMax)
        {
            mvWorldSizeMin = avMin;
            mvWorldSizeMax = avMax;
        }
        const cVector3f& GetWorldSizeMin() const { return mvWorldSizeMin; }
        const cVector3f& GetWorldSizeMax() const { return mvWorldSizeMax; }
        // The scene world that holds this one; not owned.
        void SetWorld(cWorld* apWorld) { mpWorld3D = apWorld; }
        cWorld* GetWorld() const { return mpWorld3D; }

        //------------------------------------------------------------------
        // Shapes; a null offset means none

        virtual iCollideShape* CreateBoxShape(const cVector3f& avSize, cMatrixf* apOffsetMtx) = 0;
        virtual iCollideShape* CreateSphereShape(const cVector3f& avRadii,
                                                 cMatrixf* apOffsetMtx) = 0;
        virtual iCollideShape* CreateCylinderShape(float afRadius, float afHeight,
                                                   cMatrixf* apOffsetMtx) = 0;
        virtual iCollideShape* CreateCapsuleShape(float afRadius, float afHeight,
                                                  cMatrixf* apOffsetMtx) = 0;
        virtual iCollideShape* CreateCompundShape(tCollideShapeVec& avShapes) = 0;

        //------------------------------------------------------------------
        // Queries

        cPhysicsBodyIterator GetBodyIterator() { return cPhysicsBodyIterator(&mlstBodies); }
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

    protected:
        // Not owned here: the world type that fills the list deletes its bodies.
        tPhysicsBodyList mlstBodies;
        cVector3f mvWorldSizeMin = cVector3f(-300, -300, -300);
        cVector3f mvWorldSizeMax = cVector3f(300, 300, 300);
        cWorld* mpWorld3D = nullptr;
    };
} // namespace vyr
