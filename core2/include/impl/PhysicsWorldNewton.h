/*
 * Runs rigid-body physics through the Newton library behind the engine's iPhysicsWorld interface.
 * One object holds one NewtonWorld pointer; shapes, joints, bodies, materials and controllers are
 * all made through its create methods and handed out as interface pointers. Gravity, step limit
 * and accuracy are kept as members, and their getters answer from those members without asking
 * Newton. Ray casts and shape tests work through scratch state stored in the object, so a second
 * query of the same kind on the same world reuses the memory of the first.
 */
#pragma once
// A physics world over one kit world.
#include <Newton.h>

#include "physics/PhysicsWorld.h"

namespace vyr
{
    class cPhysicsWorldNewton : public iPhysicsWorld
    {
    public:
        cPhysicsWorldNewton();
        ~cPhysicsWorldNewton() override;

        void Simulate(float afTimeStep) override;
        // Stores the limit in seconds and passes nothing to Newton, so a change has no effect
        // until code reads mfMaxTimeStep.
        void SetMaxTimeStep(float afTimeStep) override { mfMaxTimeStep = afTimeStep; }
        float GetMaxTimeStep() override { return mfMaxTimeStep; }

        void SetWorldSize(const cVector3f& avMin, const cVector3f& avMax) override;
        void EnterNewBodies() override;
        // Newton has no world gravity of its own; it has to be applied as a force on each body.
        // That is why storing the vector is enough here and no Newton call is made.
        void SetGravity(const cVector3f& avGravity) override { mvGravity = avGravity; }
        cVector3f GetGravity() override { return mvGravity; }
        void SetAccuracyLevel(ePhysicsAccuracy aAccuracy) override;
        ePhysicsAccuracy GetAccuracyLevel() override { return mAccuracy; }
        void SetNumberOfThreads(int alNum) override;
        int GetNumberOfThreads() override;

        iCollideShape* CreateNullShape() override;
        iCollideShape* CreateBoxShape(const cVector3f& avSize, cMatrixf* apOffsetMtx) override;
        iCollideShape* CreateSphereShape(const cVector3f& avRadii, cMatrixf* apOffsetMtx) override;
        iCollideShape* CreateCylinderShape(float afRadius, float afHeight,
                                           cMatrixf* apOffsetMtx) override;
        iCollideShape* CreateCapsuleShape(float afRadius, float afHeight,
                                          cMatrixf* apOffsetMtx) override;
        iCollideShape* CreateMeshShape(iVertexBuffer* apVtxBuffer) override;
        // Counterpart of SaveMeshShapeToBuffer: it reads the layout that method writes, so a
        // change to one must be matched in the other.
        iCollideShape* LoadMeshShapeFromBuffer(cBinaryBuffer* apBuffer) override;
        void SaveMeshShapeToBuffer(iCollideShape* apShape, cBinaryBuffer* apBuffer) override;
        bool GetMeshShapeTriangles(iCollideShape* apShape, std::vector<cVector3f>* apPositions,
                                   std::vector<unsigned int>* apIndices) override;
        iCollideShape* CreateCompundShape(tCollideShapeVec& avShapes) override;
        iCollideShape* CreateStaticSceneShape(tCollideShapeVec& avShapes) override;

        iPhysicsJointBall* CreateJointBall(const tString& asName, const cVector3f& avPivotPoint,
                                           const cVector3f& avPinDir, iPhysicsBody* apParentBody,
                                           iPhysicsBody* apChildBody) override;
        iPhysicsJointHinge* CreateJointHinge(const tString& asName, const cVector3f& avPivotPoint,
                                             const cVector3f& avPinDir, iPhysicsBody* apParentBody,
                                             iPhysicsBody* apChildBody) override;
        iPhysicsJointSlider* CreateJointSlider(const tString& asName, const cVector3f& avPivotPoint,
                                               const cVector3f& avPinDir,
                                               iPhysicsBody* apParentBody,
                                               iPhysicsBody* apChildBody) override;
        iPhysicsJointScrew* CreateJointScrew(const tString& asName, const cVector3f& avPivotPoint,
                                             const cVector3f& avPinDir, iPhysicsBody* apParentBody,
                                             iPhysicsBody* apChildBody) override;

        iPhysicsController* CreateController(const tString& asName) override;
        iPhysicsRope* CreateRope(const tString& asName, const cVector3f& avStart,
                                 const cVector3f& avEnd) override;
        iPhysicsMaterial* CreateMaterial(const tString& asName) override;
        iPhysicsMaterial* CreateMaterial(const tString& asName, float afElasticity,
                                         float afStaticFriction, float afKineticFriction,
                                         ePhysicsMaterialCombMode aElasticityMode,
                                         ePhysicsMaterialCombMode aFrictionMode) override;
        iPhysicsBody* CreateBody(const tString& asName, iCollideShape* apShape) override;
        void GetBodiesInBV(cBoundingVolume* apBV, std::vector<iPhysicsBody*>* apBodyVec) override;

        iCharacterBody* CreateCharacterBody(const tString& asName,
                                            const cVector3f& avSize) override;

        // The three abCalc flags decide which hit values are fresh when the callback sees them.
        // With abCalcDist true and abCalcNormal false, the distance belongs to this hit while the
        // normal may still be from an earlier one, so a callback should read only what its cast
        // requested.
        void CastRay(iPhysicsRayCallback* apCallback, const cVector3f& avOrigin,
                     const cVector3f& avEnd, bool abCalcDist, bool abCalcNormal, bool abCalcPoint,
                     bool abUsePrefilter) override;
        bool CheckShapeCollision(iCollideShape* apShapeA, const cMatrixf& a_mtxA,
                                 iCollideShape* apShapeB, const cMatrixf& a_mtxB,
                                 cCollideData& aCollideData, int alMaxPoints,
                                 bool abCorrectNormalDirection) override;

        // Gives out the raw Newton handle, which is usable only while the Newton world exists.
        NewtonWorld* GetNewtonWorld() const { return mpNewtonWorld; }

        // Debug drawing through the kit's polygon walk.
        void RenderShapeDebugGeometry(iCollideShape* apShape, const cMatrixf& a_mtxTransform,
                                      iLowLevelGraphics* apLowLevel, const cColor& aColor) override;

    private:
        iCollideShape* AddShape(iCollideShape* apShape);

        NewtonWorld* mpNewtonWorld = nullptr;
        // Gravity points down the negative y axis by default, so y is up.
        cVector3f mvGravity = cVector3f(0, -9.81f, 0);
        // About 0.0167 seconds. The float literals matter: 1 / 60 in integers would give 0.
        float mfMaxTimeStep = 1.0f / 60.0f;
        ePhysicsAccuracy mAccuracy = ePhysicsAccuracy_Medium;
        // Shared by all casts of the world: fields a cast did not ask for keep the last hit's.
        cPhysicsRayParams mRayParams;

        // Contact buffers of CheckShapeCollision, made once.
        static constexpr int kMaxContacts = 500;
        // Newton writes three floats per contact for a point, so room for 500 contacts means 1500
        // floats here, and the same for the normals. Unlike mpNewtonWorld these pointers have no
        // default value, so the constructor must set them before anything reads them.
        float* mpTempPoints;
        float* mpTempNormals;
        // One float per contact, so 500 are enough.
        float* mpTempDepths;
    };
} // namespace vyr
