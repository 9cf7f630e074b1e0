#pragma once
// A collision shape made and owned by a physics world. Bodies made from it count as its users;
// the world deletes it when the last user lets go (iPhysicsWorld::DestroyShape).
#include "math/BoundingVolume.h"
#include "math/MathTypes.h"
#include "physics/CollideShapeType.h"

namespace vyr
{
    class iPhysicsWorld;

    class iCollideShape
    {
    public:
        explicit iCollideShape(iPhysicsWorld* apWorld = nullptr,
                               eCollideShapeType aType = eCollideShapeType_Null)
            : mType(aType), m_mtxOffset(cMatrixf::Identity), mpWorld(apWorld)
        {
        }
        virtual ~iCollideShape() {}

        iCollideShape(const iCollideShape&) = delete;
        iCollideShape& operator=(const iCollideShape&) = delete;

        // A compound's parts; any other shape is its own single part.
        virtual iCollideShape* GetSubShape(int alIdx)
        {
            (void)alIdx;
            return this;
        }
        virtual int GetSubShapeNum() { return 1; }

        // Box edges; for a sphere x is the radius; (radius, height, radius) for cylinders and
        // capsules; zero for the rest.
        const cVector3f& GetSize() const { return mvSize; }
        eCollideShapeType GetType() const { return mType; }
        const cMatrixf& GetOffset() const { return m_mtxOffset; }
        float GetVolume() const { return mfVolume; }
        cBoundingVolume& GetBoundingVolume() { return mBoundingVolume; }
        iPhysicsWorld* GetWorld() const { return mpWorld; }

        int GetUserCount() const { return mlUserCount; }
        void IncUserCount() { ++mlUserCount; }
        void DecUserCount() { --mlUserCount; }
        // Bodies built on the shape right now; it is never deleted under one of them.
        int GetBodyCount() const { return mlBodyCount; }
        void AddBody() { ++mlBodyCount; }
        void RemoveBody() { --mlBodyCount; }

    protected:
        cVector3f mvSize = cVector3f(0, 0, 0);
        eCollideShapeType mType;
        cMatrixf m_mtxOffset;
        int mlUserCount = 0;
        int mlBodyCount = 0;
        iPhysicsWorld* mpWorld;
        float mfVolume = 0.0f;
        cBoundingVolume mBoundingVolume;
    };
} // namespace vyr
