/*
 * Runs a Newton world for the engine: it creates shapes, materials, bodies, characters and ropes,
 * steps the simulation and answers ray, box and shape queries. Created objects are entered in the
 * world's lists or material map, which other code here walks, as Simulate does with the bodies.
 * Queries go to the kit with static callbacks that turn kit bodies back into engine bodies through
 * their user data. The kit world can be null if its creation failed, so methods that use it
 * directly test for that first. Materials must be in the map before their pair settings are sent.
 */
#include "impl/PhysicsWorldNewton.h"

#include <algorithm>

#include "graphics/VertexBuffer.h"
#include "impl/CharacterBodyNewton.h"
#include "impl/CollideShapeNewton.h"
#include "impl/NewtonHelpers.h"
#include "impl/PhysicsBodyNewton.h"
#include "impl/PhysicsControllerNewton.h"
#include "impl/PhysicsMaterialNewton.h"
#include "impl/PhysicsRopeNewton.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "physics/CollideData.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // The running cast; one per call, so a callback may cast again.
        struct cRayCast
        {
            iPhysicsRayCallback* mpCallback;
            // Points at the world's mRayParams, which each hit overwrites. A callback that wants
            // to keep a hit has to copy the values.
            cPhysicsRayParams* mpParams;
            cVector3f mvOrigin;
            // End minus origin, not a unit vector, so the kit's fraction of the ray scales it
            // directly.
            cVector3f mvDelta;
            float mfLength;
            // The box around the ray's two end points, used by the prefilter.
            cVector3f mvBoxMin;
            cVector3f mvBoxMax;
            bool mbCalcDist;
            bool mbCalcNormal;
            bool mbCalcPoint;
        };

        // Returns 0 to leave the body out before the kit does the exact test. The order runs from
        // cheap to costly, and the caller's BeforeIntersect is asked only about active bodies
        // whose box meets the ray's box.
        unsigned RayCastPrefilterFunc(const NewtonBody* apBody, const NewtonCollision* apCollision,
                                      void* apUserData)
        {
            (void)apCollision;
            cRayCast* pCast = static_cast<cRayCast*>(apUserData);
            iPhysicsBody* pBody = static_cast<iPhysicsBody*>(NewtonBodyGetUserData(apBody));
            if (pBody == nullptr || pBody->IsActive() == false)
                return 0;
            cBoundingVolume* pBV = pBody->GetBoundingVolume();
            // A coarse test: a slanting ray has a wide box, so a body can pass here and still be
            // missed by the ray.
            if (cMath::CheckAABBIntersection(pBV->GetMin(), pBV->GetMax(), pCast->mvBoxMin,
                                             pCast->mvBoxMax) == false)
                return 0;
            return pCast->mpCallback->BeforeIntersect(pBody) ? 1 : 0;
        }

        // Called by the kit for a hit at fraction afT of the ray. The returned value is how much
        // of the ray stays in play: 1 goes on over the full length, 0 ends the cast.
        float RayCastFilterFunc(const NewtonBody* apBody, const float* apNormal, int alCollisionID,
                                void* apUserData, float afT)
        {
            (void)alCollisionID;
            cRayCast* pCast = static_cast<cRayCast*>(apUserData);
            iPhysicsBody* pBody = static_cast<iPhysicsBody*>(NewtonBodyGetUserData(apBody));
            // Repeats the prefilter's test because the prefilter is optional. Returning 1 makes
            // the ray pass through as if the body were not there.
            if (pBody == nullptr || pBody->IsActive() == false)
                return 1;
            cPhysicsRayParams* pParams = pCast->mpParams;
            pParams->mfT = afT;
            // For a ray from (0, 0, 0) to (0, 0, 10) with afT at 0.25, the distance is 2.5 and the
            // point (0, 0, 2.5). Values not asked for are not written and keep what an earlier
            // cast left there.
            if (pCast->mbCalcDist)
                pParams->mfDist = afT * pCast->mfLength;
            if (pCast->mbCalcNormal)
                pParams->mvNormal = cVector3f(apNormal[0], apNormal[1], apNormal[2]);
            if (pCast->mbCalcPoint)
                pParams->mvPoint = pCast->mvOrigin + pCast->mvDelta * afT;
            // Since true keeps the whole ray, later hits may be nearer or farther. A callback
            // looking for the closest one has to compare mfT itself.
            return pCast->mpCallback->OnIntersect(pBody, pParams) ? 1.0f : 0.0f;
        }

        void AddNewtonBodyToVector(const NewtonBody* apBody, void* apUserData)
        {
            iPhysicsBody* pBody = static_cast<iPhysicsBody*>(NewtonBodyGetUserData(apBody));
            if (pBody != nullptr)
                static_cast<std::vector<iPhysicsBody*>*>(apUserData)->push_back(pBody);
        }

        // The cast is unchecked, so shapes handed to this world must be Newton shapes.
        NewtonCollision* KitCollision(iCollideShape* apShape)
        {
            return static_cast<cCollideShapeNewton*>(apShape)->GetNewtonCollision();
        }
    } // namespace

    cPhysicsWorldNewton::cPhysicsWorldNewton()
    {
        mvWorldSizeMin = cVector3f(0, 0, 0);
        mvWorldSizeMax = cVector3f(0, 0, 0);

        // With null for both arguments the kit uses its own memory functions.
        mpNewtonWorld = NewtonCreate(nullptr, nullptr);
        if (mpNewtonWorld == nullptr)
            Warning("Couldn't create newton world!\n");

        // The kit's default group belongs to "Default".
        if (mpNewtonWorld != nullptr)
        {
            // The material's constructor asks this world for the kit world, so mpNewtonWorld has
            // to be set by now.
            cPhysicsMaterialNewton* pDefault = new cPhysicsMaterialNewton("Default", this, 0);
            // Entered before the update, which walks this map; otherwise the pair of "Default"
            // with itself would not be sent.
            m_mapMaterials["Default"] = pDefault;
            pDefault->UpdateMaterials();
        }

        // Scratch space for CheckShapeCollision, with three floats per point and normal and one
        // per depth. All calls share it, so two must not run at the same time.
        mpTempPoints = new float[kMaxContacts * 3];
        mpTempNormals = new float[kMaxContacts * 3];
        mpTempDepths = new float[kMaxContacts];
    }

    cPhysicsWorldNewton::~cPhysicsWorldNewton()
    {
        // Engine objects go first, while the kit world they were made in still exists.
        DestroyAll();
        if (mpNewtonWorld != nullptr)
            NewtonDestroy(mpNewtonWorld);
        delete[] mpTempPoints;
        delete[] mpTempNormals;
        delete[] mpTempDepths;
    }

    // Splits a long step into pieces of at most mfMaxTimeStep: 0.05 with a maximum of 0.02 runs as
    // 0.02, 0.02 and 0.01. The maximum must be above 0, or the loop would not end.
    void cPhysicsWorldNewton::Simulate(float afTimeStep)
    {
        if (mpNewtonWorld != nullptr)
        {
            while (afTimeStep > mfMaxTimeStep)
            {
                NewtonUpdate(mpNewtonWorld, mfMaxTimeStep);
                afTimeStep -= mfMaxTimeStep;
            }
            // Runs the rest, which is also the whole step when it was no longer than the maximum.
            NewtonUpdate(mpNewtonWorld, afTimeStep);
        }
        // Forces the game added last exactly one Simulate call.
        for (iPhysicsBody* pBody : mlstBodies)
            pBody->ClearForces();
    }

    void cPhysicsWorldNewton::SetWorldSize(const cVector3f& avMin, const cVector3f& avMax)
    {
        // The base class is told even without a kit world, so the size is passed on to it in
        // either case.
        iPhysicsWorld::SetWorldSize(avMin, avMax);
        if (mpNewtonWorld != nullptr)
            NewtonSetWorldSize(mpNewtonWorld, &avMin.x, &avMax.x);
    }

    void cPhysicsWorldNewton::EnterNewBodies()
    {
        if (mpNewtonWorld != nullptr)
            NewtonWorldEnterBodies(mpNewtonWorld);
    }

    void cPhysicsWorldNewton::SetAccuracyLevel(ePhysicsAccuracy aAccuracy)
    {
        mAccuracy = aAccuracy;
        // -1 marks a level the switch doesn't know. Such a level is stored in mAccuracy, but the
        // kit keeps its present models.
        int lSolver = -1, lFriction = -1;
        switch (aAccuracy)
        {
        case ePhysicsAccuracy_Low:
            lSolver = 1, lFriction = 1;
            break;
        case ePhysicsAccuracy_Medium:
            lSolver = 2, lFriction = 1;
            break;
        case ePhysicsAccuracy_High:
            lSolver = 0, lFriction = 0;
            break;
        }
        if (lSolver < 0 || mpNewtonWorld == nullptr)
            return;
        NewtonSetSolverModel(mpNewtonWorld, lSolver);
        NewtonSetFrictionModel(mpNewtonWorld, lFriction);
    }

    // Above one thread, the material callbacks start taking the kit's critical section around
    // calls into the bodies.
    void cPhysicsWorldNewton::SetNumberOfThreads(int alNum)
    {
        if (mpNewtonWorld != nullptr)
            NewtonSetThreadsCount(mpNewtonWorld, alNum);
    }

    // A world the kit refused runs nowhere but on the caller's thread.
    int cPhysicsWorldNewton::GetNumberOfThreads()
    {
        return mpNewtonWorld != nullptr ? NewtonGetThreadsCount(mpNewtonWorld) : 1;
    }

    //------------------------------------------------------------------
    // Shapes

    iCollideShape* cPhysicsWorldNewton::AddShape(iCollideShape* apShape)
    {
        // Each factory below hands its finished shape through here, so that the world knows of it;
        // the pointer comes back unchanged to allow a one-line return.
        mlstShapes.push_back(apShape);
        return apShape;
    }

    iCollideShape* cPhysicsWorldNewton::CreateNullShape()
    {
        return AddShape(new cCollideShapeNewton(eCollideShapeType_Null, cVector3f(0, 0, 0), nullptr,
                                                mpNewtonWorld, this));
    }

    iCollideShape* cPhysicsWorldNewton::CreateBoxShape(const cVector3f& avSize,
                                                       cMatrixf* apOffsetMtx)
    {
        return AddShape(new cCollideShapeNewton(eCollideShapeType_Box, avSize, apOffsetMtx,
                                                mpNewtonWorld, this));
    }

    iCollideShape* cPhysicsWorldNewton::CreateSphereShape(const cVector3f& avRadii,
                                                          cMatrixf* apOffsetMtx)
    {
        return AddShape(new cCollideShapeNewton(eCollideShapeType_Sphere, avRadii, apOffsetMtx,
                                                mpNewtonWorld, this));
    }

    iCollideShape* cPhysicsWorldNewton::CreateCylinderShape(float afRadius, float afHeight,
                                                            cMatrixf* apOffsetMtx)
    {
        // The size holds the radius in x and z and the height in y, so a radius of 0.5 and a
        // height of 2 become (0.5, 2, 0.5). Capsules are packed the same way.
        return AddShape(new cCollideShapeNewton(eCollideShapeType_Cylinder,
                                                cVector3f(afRadius, afHeight, afRadius),
                                                apOffsetMtx, mpNewtonWorld, this));
    }

    iCollideShape* cPhysicsWorldNewton::CreateCapsuleShape(float afRadius, float afHeight,
                                                           cMatrixf* apOffsetMtx)
    {
        return AddShape(new cCollideShapeNewton(eCollideShapeType_Capsule,
                                                cVector3f(afRadius, afHeight, afRadius),
                                                apOffsetMtx, mpNewtonWorld, this));
    }

    iCollideShape* cPhysicsWorldNewton::CreateMeshShape(iVertexBuffer* apVtxBuffer)
    {
        // The shape starts without triangles and takes them from the vertex buffer in a second
        // step, entering the world's list only once that is done.
        cCollideShapeNewton* pShape = new cCollideShapeNewton(
            eCollideShapeType_Mesh, cVector3f(0, 0, 0), nullptr, mpNewtonWorld, this);
        pShape->CreateFromVertices(apVtxBuffer->GetIndices(), apVtxBuffer->GetIndexNum(),
                                   apVtxBuffer->GetFloatArray(eVertexBufferElement_Position),
                                   apVtxBuffer->GetElementNum(eVertexBufferElement_Position),
                                   apVtxBuffer->GetVertexNum());
        return AddShape(pShape);
    }

    iCollideShape* cPhysicsWorldNewton::LoadMeshShapeFromBuffer(cBinaryBuffer* apBuffer)
    {
        cCollideShapeNewton* pShape = new cCollideShapeNewton(
            eCollideShapeType_Mesh, cVector3f(0, 0, 0), nullptr, mpNewtonWorld, this);
        if (pShape->CreateFromSerializedData(apBuffer) == false)
        {
            // The shape is not in the list yet, so it has to be deleted here. Callers must expect
            // null for data that can't be read.
            delete pShape;
            return nullptr;
        }
        return AddShape(pShape);
    }

    void cPhysicsWorldNewton::SaveMeshShapeToBuffer(iCollideShape* apShape, cBinaryBuffer* apBuffer)
    {
        static_cast<cCollideShapeNewton*>(apShape)->SaveToSerializedData(apBuffer);
    }

    bool cPhysicsWorldNewton::GetMeshShapeTriangles(iCollideShape* apShape,
                                                    std::vector<cVector3f>* apPositions,
                                                    std::vector<unsigned int>* apIndices)
    {
        // Cleared before the type test, so a null shape or one of another type leaves both arrays
        // empty and not holding old triangles.
        apPositions->clear();
        apIndices->clear();
        if (apShape == nullptr || apShape->GetType() != eCollideShapeType_Mesh)
            return false;
        return static_cast<cCollideShapeNewton*>(apShape)->GetMeshTriangles(apPositions, apIndices);
    }

    iCollideShape* cPhysicsWorldNewton::CreateCompundShape(tCollideShapeVec& avShapes)
    {
        // Made empty like a mesh and then filled from the given shapes. CheckShapeCollision takes
        // shapes of this type apart into their sub-shapes.
        cCollideShapeNewton* pShape = new cCollideShapeNewton(
            eCollideShapeType_Compound, cVector3f(0, 0, 0), nullptr, mpNewtonWorld, this);
        pShape->CreateCompoundFromShapeVec(avShapes);
        return AddShape(pShape);
    }

    iCollideShape* cPhysicsWorldNewton::CreateStaticSceneShape(tCollideShapeVec& avShapes)
    {
        // Has a type of its own, so GetMeshShapeTriangles refuses it and CheckShapeCollision does
        // not take it apart.
        cCollideShapeNewton* pShape = new cCollideShapeNewton(
            eCollideShapeType_StaticMesh, cVector3f(0, 0, 0), nullptr, mpNewtonWorld, this);
        pShape->CreateStaticSceneFromShapeVec(avShapes);
        return AddShape(pShape);
    }

    //------------------------------------------------------------------
    // Bodies

    iPhysicsController* cPhysicsWorldNewton::CreateController(const tString& asName)
    {
        iPhysicsController* pController = new cPhysicsControllerNewton(asName, this);
        mlstControllers.push_back(pController);
        return pController;
    }

    iPhysicsRope* cPhysicsWorldNewton::CreateRope(const tString& asName, const cVector3f& avStart,
                                                  const cVector3f& avEnd)
    {
        iPhysicsRope* pRope = new cPhysicsRopeNewton(asName, this, avStart, avEnd);
        mlstRopes.push_back(pRope);
        return pRope;
    }

    iPhysicsMaterial* cPhysicsWorldNewton::CreateMaterial(const tString& asName)
    {
        if (mpNewtonWorld == nullptr)
            return nullptr;
        tPhysicsMaterialMapIt it = m_mapMaterials.find(asName);
        // An existing material is returned as it is. The overload with values overwrites its
        // properties instead.
        if (it != m_mapMaterials.end())
            return it->second;
        cPhysicsMaterialNewton* pMaterial = new cPhysicsMaterialNewton(asName, this, -1);
        // As for "Default", the map entry has to come before the update.
        m_mapMaterials[asName] = pMaterial;
        pMaterial->UpdateMaterials();
        return pMaterial;
    }

    iPhysicsMaterial* cPhysicsWorldNewton::CreateMaterial(const tString& asName, float afElasticity,
                                                          float afStaticFriction,
                                                          float afKineticFriction,
                                                          ePhysicsMaterialCombMode aElasticityMode,
                                                          ePhysicsMaterialCombMode aFrictionMode)
    {
        if (mpNewtonWorld == nullptr)
            return nullptr;
        tPhysicsMaterialMapIt it = m_mapMaterials.find(asName);
        iPhysicsMaterial* pMaterial = it != m_mapMaterials.end() ? it->second : nullptr;
        if (pMaterial == nullptr)
        {
            // In the map first: the pairs sent below include the one with itself.
            pMaterial = new cPhysicsMaterialNewton(asName, this, -1);
            m_mapMaterials[asName] = pMaterial;
        }
        // Sends the pairs once, for a new material and an existing one alike.
        pMaterial->SetProperties(afElasticity, afStaticFriction, afKineticFriction, aElasticityMode,
                                 aFrictionMode);
        return pMaterial;
    }

    iPhysicsBody* cPhysicsWorldNewton::CreateBody(const tString& asName, iCollideShape* apShape)
    {
        // Both causes give the same error and null, so callers have to check the result.
        if (mpNewtonWorld == nullptr || apShape == nullptr)
        {
            Error("Could not create body '%s': no physics world or no shape\n", asName.c_str());
            return nullptr;
        }
        cPhysicsBodyNewton* pBody = new cPhysicsBodyNewton(asName, this, apShape);
        // Simulate clears the forces of the bodies in this list, so a body missing from it would
        // keep its forces from call to call.
        mlstBodies.push_back(pBody);
        return pBody;
    }

    // Adds to the vector without clearing it, so a caller that reuses one must empty it first.
    // Inactive bodies are included, as the callback tests only for an engine body.
    void cPhysicsWorldNewton::GetBodiesInBV(cBoundingVolume* apBV,
                                            std::vector<iPhysicsBody*>* apBodyVec)
    {
        if (mpNewtonWorld == nullptr)
            return;
        const cVector3f vMin = apBV->GetMin();
        const cVector3f vMax = apBV->GetMax();
        NewtonWorldForEachBodyInAABBDo(mpNewtonWorld, &vMin.x, &vMax.x, AddNewtonBodyToVector,
                                       apBodyVec);
    }

    //------------------------------------------------------------------
    // Character bodies

    iCharacterBody* cPhysicsWorldNewton::CreateCharacterBody(const tString& asName,
                                                             const cVector3f& avSize)
    {
        if (mpNewtonWorld == nullptr)
        {
            Error("Could not create character body '%s': no physics world\n", asName.c_str());
            return nullptr;
        }
        iCharacterBody* pCharBody = new cCharacterBodyNewton(asName, this, avSize);
        mlstCharBodies.push_back(pCharBody);
        return pCharBody;
    }

    //------------------------------------------------------------------
    // Queries

    void cPhysicsWorldNewton::CastRay(iPhysicsRayCallback* apCallback, const cVector3f& avOrigin,
                                      const cVector3f& avEnd, bool abCalcDist, bool abCalcNormal,
                                      bool abCalcPoint, bool abUsePrefilter)
    {
        if (mpNewtonWorld == nullptr)
            return;
        // Lives on the stack, which is enough because the kit calls the filters before
        // NewtonWorldRayCast returns.
        cRayCast cast;
        cast.mpCallback = apCallback;
        cast.mpParams = &mRayParams;
        cast.mvOrigin = avOrigin;
        cast.mvDelta = avEnd - avOrigin;
        cast.mfLength = cast.mvDelta.Length();
        // Sorted per axis, since a ray may run towards smaller coordinates: from x 5 to x 2 the
        // box spans 2 to 5.
        cast.mvBoxMin = cVector3f(std::min(avOrigin.x, avEnd.x), std::min(avOrigin.y, avEnd.y),
                                  std::min(avOrigin.z, avEnd.z));
        cast.mvBoxMax = cVector3f(std::max(avOrigin.x, avEnd.x), std::max(avOrigin.y, avEnd.y),
                                  std::max(avOrigin.z, avEnd.z));
        cast.mbCalcDist = abCalcDist;
        cast.mbCalcNormal = abCalcNormal;
        cast.mbCalcPoint = abCalcPoint;
        // Without the prefilter BeforeIntersect is never called, and each hit goes straight to
        // OnIntersect.
        NewtonWorldRayCast(mpNewtonWorld, &avOrigin.x, &avEnd.x, RayCastFilterFunc, &cast,
                           abUsePrefilter ? RayCastPrefilterFunc : nullptr);
    }

    // Collects up to alMaxPoints contacts between two shapes at the given poses and returns
    // whether they touch. The caller must size mvContactPoints beforehand, as it is filled but not
    // grown. The early returns leave aCollideData untouched, so its count is meaningful only once
    // the test has run.
    bool cPhysicsWorldNewton::CheckShapeCollision(iCollideShape* apShapeA, const cMatrixf& a_mtxA,
                                                  iCollideShape* apShapeB, const cMatrixf& a_mtxB,
                                                  cCollideData& aCollideData, int alMaxPoints,
                                                  bool abCorrectNormalDirection)
    {
        if (mpNewtonWorld == nullptr)
            return false;
        // The buffers and the caller's array bound what can be written.
        alMaxPoints = std::min(alMaxPoints, kMaxContacts);
        alMaxPoints = std::min(alMaxPoints, static_cast<int>(aCollideData.mvContactPoints.size()));
        if (alMaxPoints <= 0)
            return false;

        // Converted once into the kit's layout. Sub-shapes are tested with these same matrices, so
        // a sub-shape's own offset has to be part of its kit collision.
        const cMatrixf mtxA = ToNewtonMatrix(a_mtxA);
        const cMatrixf mtxB = ToNewtonMatrix(a_mtxB);

        aCollideData.mlNumOfPoints = 0;
        bool bCollide = false;
        auto CollidePair = [&](iCollideShape* apA, iCollideShape* apB)
        {
            // Only the room still left is asked for: with a maximum of 8 and 6 points held, the
            // next pair may add 2.
            const int lFree = alMaxPoints - aCollideData.mlNumOfPoints;
            const int lNum = NewtonCollisionCollide(mpNewtonWorld, lFree, KitCollision(apA), mtxA.v,
                                                    KitCollision(apB), mtxB.v, mpTempPoints,
                                                    mpTempNormals, mpTempDepths, 0);
            if (lNum <= 0)
                return;
            bCollide = true;
            // Keeps the copy inside the caller's array even if the kit reports more than it was
            // asked for.
            const int lAdd = std::min(lNum, lFree);
            for (int i = 0; i < lAdd; ++i)
            {
                // New points go behind those of earlier pairs. They must be copied out now, as the
                // next pair reuses the scratch buffers from the start.
                cCollidePoint& point =
                    aCollideData
                        .mvContactPoints[static_cast<size_t>(aCollideData.mlNumOfPoints + i)];
                point.mvPoint = cVector3f(mpTempPoints[i * 3], mpTempPoints[i * 3 + 1],
                                          mpTempPoints[i * 3 + 2]);
                point.mvNormal = cVector3f(mpTempNormals[i * 3], mpTempNormals[i * 3 + 1],
                                           mpTempNormals[i * 3 + 2]);
                point.mfDepth = mpTempDepths[i];
            }
            aCollideData.mlNumOfPoints += lAdd;
        };

        if (apShapeA->GetType() != eCollideShapeType_Compound &&
            apShapeB->GetType() != eCollideShapeType_Compound)
        {
            CollidePair(apShapeA, apShapeB);
        }
        else
        {
            // Tests each sub-shape of A against each of B, so 3 and 2 make up to 6 kit calls. This
            // branch also runs when only one shape is a compound, which relies on the plain one
            // offering itself as a sub-shape.
            for (int i = 0; i < apShapeA->GetSubShapeNum(); ++i)
            {
                for (int j = 0; j < apShapeB->GetSubShapeNum(); ++j)
                {
                    // With no room left a kit call could add nothing, so the remaining pairs are
                    // skipped here and the outer loop ends below.
                    if (aCollideData.mlNumOfPoints < alMaxPoints)
                        CollidePair(apShapeA->GetSubShape(i), apShapeB->GetSubShape(j));
                }
                if (aCollideData.mlNumOfPoints >= alMaxPoints)
                    break;
            }
        }

        // Makes the normals point back towards A's centre. A mesh is left out, because its origin
        // says nothing about which side of its surface a point lies on.
        if (bCollide && abCorrectNormalDirection && apShapeA->GetType() != eCollideShapeType_Mesh)
        {
            // Read from the engine's matrix, not from the converted one.
            const cVector3f vCentreA = a_mtxA.GetTranslation();
            for (int i = 0; i < aCollideData.mlNumOfPoints; ++i)
            {
                cCollidePoint& point = aCollideData.mvContactPoints[static_cast<size_t>(i)];
                // With the centre at (0, 0, 0), a point at (1, 0, 0) and a normal of (1, 0, 0) the
                // product is 1, so the normal becomes (-1, 0, 0). A product of 0 leaves it alone.
                if (cMath::Vector3Dot(point.mvPoint - vCentreA, point.mvNormal) > 0)
                    point.mvNormal = point.mvNormal * -1.0f;
            }
        }
        return bCollide;
    }
} // namespace vyr
