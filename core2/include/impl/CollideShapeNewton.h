#pragma once
// A collide shape over one kit collision.
#include <Newton.h>

#include "physics/CollideShape.h"
#include "physics/PhysicsWorld.h"

namespace vyr
{
    class cBinaryBuffer;

    class cCollideShapeNewton : public iCollideShape
    {
    public:
        // Builds a primitive; mesh, compound and scene shapes are built by the calls below.
        cCollideShapeNewton(eCollideShapeType aType, const cVector3f& avSize, cMatrixf* apOffsetMtx,
                            NewtonWorld* apNewtonWorld, iPhysicsWorld* apWorld);
        ~cCollideShapeNewton() override;

        iCollideShape* GetSubShape(int alIdx) override;
        int GetSubShapeNum() override;

        void CreateFromVertices(const unsigned int* apIndexArray, int alIndexNum,
                                const float* apVertexArray, int alVtxStride, int alVtxNum);
        void CreateCompoundFromShapeVec(tCollideShapeVec& avShapes);
        void CreateStaticSceneFromShapeVec(tCollideShapeVec& avShapes);

        // A mesh's triangles as CreateFromVertices was given them, corners welded; false for a
        // shape without a triangle tree.
        bool GetMeshTriangles(std::vector<cVector3f>* apPositions,
                              std::vector<unsigned int>* apIndices) const;

        void SaveToSerializedData(cBinaryBuffer* apBuffer);
        // False (logged) when the record is damaged; the shape then has no collision.
        bool CreateFromSerializedData(cBinaryBuffer* apBuffer);

        // A diagonal estimate; bodies take theirs from the kit.
        cVector3f GetInertia(float afMass);

        NewtonCollision* GetNewtonCollision() const { return mpNewtonCollision; }

    private:
        NewtonCollision* mpNewtonCollision = nullptr;
        NewtonWorld* mpNewtonWorld;
        tCollideShapeVec mvSubShapes;
    };
} // namespace vyr
