/*
 * Builds collision shapes on the Newton physics library and keeps the engine's own offset, bounds
 * and volume beside them. The constructor creates the simple shapes at once; for other types it
 * stores only size and offset, and one of the Create methods must follow to make
 * mpNewtonCollision. Compounds and static scenes take over the shapes they are given and destroy
 * them with themselves. A collision can also be written to a binary buffer and rebuilt from it,
 * through callbacks that Newton calls for its stream.
 */
#include "impl/CollideShapeNewton.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "impl/NewtonHelpers.h"
#include "system/BinaryBuffer.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        const float kSphereVolume = 4.1887903f; // 4/3 pi
        const float kPi = 3.1415927f;

        // The copy gives AddInt32Array aligned, properly typed words whatever apData points at.
        void WriteToBinaryBuffer(void* apHandle, const void* apData, int alSize)
        {
            // The kit's streams are whole 32-bit words.
            std::vector<int32_t> vWords(static_cast<size_t>(alSize) / 4);
            std::memcpy(vWords.data(), apData, vWords.size() * 4);
            static_cast<cBinaryBuffer*>(apHandle)->AddInt32Array(vWords.data(), vWords.size());
        }

        // Travels through the kit's void* handle. The read callback returns nothing, so mbFailed
        // is how CreateFromSerializedData learns that the buffer ran short.
        struct cReadState
        {
            cBinaryBuffer* mpBuffer;
            bool mbFailed;
        };

        // Straight into the kit's memory: a map's collision records are read on every load.
        void ReadFromBinaryBuffer(void* apHandle, void* apData, int alSize)
        {
            // A negative size would turn into a huge size_t below.
            if (alSize <= 0)
                return;
            cReadState* pState = static_cast<cReadState*>(apHandle);
            const size_t lSize = static_cast<size_t>(alSize);
            // A size of 10 gives 2 words taken from the buffer and leaves 2 bytes to be zeroed at
            // the end.
            const size_t lWords = lSize / 4;
            // After one failed read the buffer is not touched again and the later pieces are zeros
            // too, so the kit gets no data from a wrong position.
            if (pState->mbFailed ||
                pState->mpBuffer->GetInt32Array(static_cast<int32_t*>(apData), lWords) == false)
            {
                // A short record: hand the kit zeros, which its checksum refuses.
                pState->mbFailed = true;
                std::memset(apData, 0, lSize);
                return;
            }
            // Bytes past the last whole word are zeros.
            std::memset(static_cast<char*>(apData) + lWords * 4, 0, lSize - lWords * 4);
        }
    } // namespace

    // The meaning of avSize depends on the type: full side lengths for a box, x as the radius of a
    // sphere, cylinder or capsule, and y as the length of the last two.
    cCollideShapeNewton::cCollideShapeNewton(eCollideShapeType aType, const cVector3f& avSize,
                                             cMatrixf* apOffsetMtx, NewtonWorld* apNewtonWorld,
                                             iPhysicsWorld* apWorld)
        : iCollideShape(apWorld, aType), mpNewtonWorld(apNewtonWorld)
    {
        mvSize = avSize;
        if (apOffsetMtx != nullptr)
            m_mtxOffset = *apOffsetMtx;

        // Needs a named local, because pOffset points into it until the create calls below are
        // done. Without an offset matrix the kit is given null.
        cMatrixf mtxKitOffset = ToNewtonMatrix(m_mtxOffset);
        const float* pOffset = apOffsetMtx != nullptr ? mtxKitOffset.v : nullptr;

        const float fRadius = mvSize.x;
        switch (aType)
        {
        case eCollideShapeType_Null:
            mpNewtonCollision = NewtonCreateNull(mpNewtonWorld);
            break;
        case eCollideShapeType_Box:
            mpNewtonCollision =
                NewtonCreateBox(mpNewtonWorld, mvSize.x, mvSize.y, mvSize.z, 0, pOffset);
            mBoundingVolume.SetSize(mvSize);
            mfVolume = mvSize.x * mvSize.y * mvSize.z;
            break;
        case eCollideShapeType_Sphere:
            mpNewtonCollision =
                NewtonCreateSphere(mpNewtonWorld, fRadius, fRadius, fRadius, 0, pOffset);
            // The bounds take full extents, so a radius of 0.5 gives a box of 1 x 1 x 1.
            mBoundingVolume.SetSize(mvSize * 2.0f);
            mfVolume = kSphereVolume * fRadius * fRadius * fRadius;
            break;
        case eCollideShapeType_Cylinder:
            mpNewtonCollision = NewtonCreateCylinder(mpNewtonWorld, fRadius, mvSize.y, 0, pOffset);
            // Newton lays cylinders and capsules along their x axis, so the length goes into x and
            // the diameter into y and z.
            mBoundingVolume.SetSize(cVector3f(mvSize.y, fRadius * 2, fRadius * 2));
            mfVolume = kPi * fRadius * fRadius * mvSize.y;
            break;
        case eCollideShapeType_Capsule:
        {
            mpNewtonCollision = NewtonCreateCapsule(mpNewtonWorld, fRadius, mvSize.y, 0, pOffset);
            mBoundingVolume.SetSize(cVector3f(mvSize.y, fRadius * 2, fRadius * 2));
            // The length of a capsule includes its two round caps. Radius 0.5 and length 2 leave a
            // tube of 1, and the volume is 0.5236 for the caps plus 0.7854 for the tube, 1.3090 in
            // all. If the length is no more than the diameter, only the sphere counts.
            const float fTube = mvSize.y - 2 * fRadius;
            mfVolume = kSphereVolume * fRadius * fRadius * fRadius;
            if (fTube > 0)
                mfVolume += kPi * fRadius * fRadius * fTube;
            break;
        }
        default:
            break;
        }
        // The sizes set above know nothing of the offset; it enters the bounds here.
        mBoundingVolume.SetTransform(m_mtxOffset);
    }

    cCollideShapeNewton::~cCollideShapeNewton()
    {
        if (mpNewtonCollision != nullptr)
            NewtonReleaseCollision(mpNewtonWorld, mpNewtonCollision);
        // Sub-shapes are given back through the world rather than deleted directly. Shapes handed
        // to a compound or static scene must therefore not be destroyed separately by their former
        // owner.
        for (iCollideShape* pShape : mvSubShapes)
            mpWorld->DestroyShape(pShape);
    }

    // A shape that is not a compound counts as its own single sub-shape, whatever the index, so
    // callers can loop up to GetSubShapeNum without asking for the type. In a compound an index
    // out of range gives null.
    iCollideShape* cCollideShapeNewton::GetSubShape(int alIdx)
    {
        if (mType == eCollideShapeType_Compound)
        {
            if (alIdx < 0 || alIdx >= static_cast<int>(mvSubShapes.size()))
                return nullptr;
            return mvSubShapes[static_cast<size_t>(alIdx)];
        }
        return this;
    }

    int cCollideShapeNewton::GetSubShapeNum()
    {
        if (mType == eCollideShapeType_Compound)
            return static_cast<int>(mvSubShapes.size());
        return 1;
    }

    // alVtxStride counts floats, not bytes: with a stride of 4, vertex 2 starts at float 8. Each
    // position is the first three floats of its vertex, and each index must be below alVtxNum.
    void cCollideShapeNewton::CreateFromVertices(const unsigned int* apIndexArray, int alIndexNum,
                                                 const float* apVertexArray, int alVtxStride,
                                                 int alVtxNum)
    {
        mpNewtonCollision = NewtonCreateTreeCollision(mpNewtonWorld, 0);
        NewtonTreeCollisionBeginBuild(mpNewtonCollision);
        float vCorners[9];
        // An incomplete triangle at the end is left out: 8 indices give two faces.
        for (int tri = 0; tri + 2 < alIndexNum; tri += 3)
        {
            // Reversed: the kit's faces wind the other way.
            for (int corner = 0; corner < 3; ++corner)
            {
                const float* pPos = &apVertexArray[apIndexArray[tri + 2 - corner] *
                                                   static_cast<unsigned>(alVtxStride)];
                vCorners[corner * 3 + 0] = pPos[0];
                vCorners[corner * 3 + 1] = pPos[1];
                vCorners[corner * 3 + 2] = pPos[2];
            }
            // 12 is the distance in bytes between the corners, three packed floats; the last
            // argument is the face's attribute.
            NewtonTreeCollisionAddFace(mpNewtonCollision, 3, vCorners, 12, 1);
        }
        // The 0 turns the kit's face optimisation off, so the faces stay triangles.
        // GetMeshTriangles depends on that, as it reads three indices per face.
        NewtonTreeCollisionEndBuild(mpNewtonCollision, 0);

        mBoundingVolume.AddArrayPoints(apVertexArray, alVtxNum);
        mBoundingVolume.CreateFromPoints(alVtxStride);
    }

    // The entries must be cCollideShapeNewton objects that already have their kit collision, since
    // the cast is unchecked. Volumes are simply added, so overlapping parts count more than once.
    // An empty list leaves volume and bounds at zero.
    void cCollideShapeNewton::CreateCompoundFromShapeVec(tCollideShapeVec& avShapes)
    {
        std::vector<NewtonCollision*> vCollisions;
        mfVolume = 0;
        cVector3f vMin(0, 0, 0), vMax(0, 0, 0);
        for (size_t i = 0; i < avShapes.size(); ++i)
        {
            cCollideShapeNewton* pShape = static_cast<cCollideShapeNewton*>(avShapes[i]);
            mvSubShapes.push_back(pShape);
            vCollisions.push_back(pShape->GetNewtonCollision());
            mfVolume += pShape->GetVolume();

            cBoundingVolume& subBV = pShape->GetBoundingVolume();
            const cVector3f& vSubMin = subBV.GetMin();
            const cVector3f& vSubMax = subBV.GetMax();
            // The first shape seeds the bounds. Growing them from zero would pull in the origin: a
            // lone shape from 5 to 6 would get bounds from 0 to 6.
            if (i == 0)
            {
                vMin = vSubMin;
                vMax = vSubMax;
                continue;
            }
            vMin = cVector3f(std::min(vMin.x, vSubMin.x), std::min(vMin.y, vSubMin.y),
                             std::min(vMin.z, vSubMin.z));
            vMax = cVector3f(std::max(vMax.x, vSubMax.x), std::max(vMax.y, vSubMax.y),
                             std::max(vMax.z, vSubMax.z));
        }
        mpNewtonCollision = NewtonCreateCompoundCollision(
            mpNewtonWorld, static_cast<int>(vCollisions.size()), vCollisions.data(), 0);
        mBoundingVolume.SetLocalMinMax(vMin, vMax);
    }

    void cCollideShapeNewton::CreateStaticSceneFromShapeVec(tCollideShapeVec& avShapes)
    {
        mpNewtonCollision = NewtonCreateSceneCollision(mpNewtonWorld, 0);
        for (iCollideShape* pShape : avShapes)
        {
            mvSubShapes.push_back(pShape);
            NewtonSceneCollisionCreateProxy(
                mpNewtonCollision, static_cast<cCollideShapeNewton*>(pShape)->GetNewtonCollision());
        }
        // Comes after the last proxy, so that the kit arranges the finished set.
        NewtonSceneCollisionOptimize(mpNewtonCollision);
    }

    // Both lists are emptied first, so a false result leaves them empty and earlier contents are
    // lost in any case.
    bool cCollideShapeNewton::GetMeshTriangles(std::vector<cVector3f>* apPositions,
                                               std::vector<unsigned int>* apIndices) const
    {
        apPositions->clear();
        apIndices->clear();
        if (mType != eCollideShapeType_Mesh || mpNewtonCollision == nullptr)
            return false;
        int lVertexNum = 0;
        const float* pVertices = nullptr;
        const int* pIndices = nullptr;
        const int lFaceNum =
            NewtonTreeCollisionGetFaces(mpNewtonCollision, &lVertexNum, &pVertices, &pIndices);
        // A negative count is the failure sign; a tree without faces still counts as success.
        if (lFaceNum < 0)
            return false;
        apPositions->reserve(static_cast<size_t>(lVertexNum));
        for (int i = 0; i < lVertexNum; ++i)
            apPositions->push_back(
                cVector3f(pVertices[i * 3], pVertices[i * 3 + 1], pVertices[i * 3 + 2]));
        // The tree holds each face reversed (see CreateFromVertices): turn it back.
        apIndices->reserve(static_cast<size_t>(lFaceNum) * 3);
        // A stored face 7, 8, 9 is handed out as 9, 8, 7.
        for (int i = 0; i < lFaceNum; ++i)
            for (int corner = 2; corner >= 0; --corner)
                apIndices->push_back(static_cast<unsigned int>(pIndices[i * 3 + corner]));
        return true;
    }

    // The order is fixed, as CreateFromSerializedData reads it back the same way: local minimum,
    // local maximum, then the kit's stream. Size, offset and volume are not written, so they have
    // to come from elsewhere.
    void cCollideShapeNewton::SaveToSerializedData(cBinaryBuffer* apBuffer)
    {
        apBuffer->AddVector3f(mBoundingVolume.GetLocalMin());
        apBuffer->AddVector3f(mBoundingVolume.GetLocalMax());
        NewtonCollisionSerialize(mpNewtonWorld, mpNewtonCollision, WriteToBinaryBuffer, apBuffer);
    }

    bool cCollideShapeNewton::CreateFromSerializedData(cBinaryBuffer* apBuffer)
    {
        cVector3f vMin, vMax;
        auto Finite = [](const cVector3f& v)
        { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
        // Reads minimum before maximum, in the order they were written, and refuses NaN or
        // infinite bounds before the kit's stream is touched.
        if (apBuffer->GetVector3f(&vMin) == false || apBuffer->GetVector3f(&vMax) == false ||
            Finite(vMin) == false || Finite(vMax) == false)
        {
            Error("Mesh collision record is damaged: bad bounds\n");
            return false;
        }
        cReadState state{apBuffer, false};
        mpNewtonCollision =
            NewtonCreateCollisionFromSerialization(mpNewtonWorld, ReadFromBinaryBuffer, &state);
        // Both checks are needed: a collision may come back even though the buffer ran short, and
        // it must then be released.
        if (mpNewtonCollision == nullptr || state.mbFailed)
        {
            if (mpNewtonCollision != nullptr)
                NewtonReleaseCollision(mpNewtonWorld, mpNewtonCollision);
            // The destructor releases a non-null collision, so a stale pointer left here would be
            // released twice.
            mpNewtonCollision = nullptr;
            Error("Mesh collision record is damaged\n");
            return false;
        }
        mBoundingVolume.SetLocalMinMax(vMin, vMax);
        return true;
    }

    cVector3f cCollideShapeNewton::GetInertia(float afMass)
    {
        const float fTwelfth = 0.083333336f;
        switch (mType)
        {
        case eCollideShapeType_Box:
        {
            // The solid box formula with full side lengths: mass 12 and sides 1, 2, 3 give 13, 10
            // and 5.
            const cVector3f& s = mvSize;
            return cVector3f(afMass * fTwelfth * (s.y * s.y + s.z * s.z),
                             afMass * fTwelfth * (s.x * s.x + s.z * s.z),
                             afMass * fTwelfth * (s.x * s.x + s.y * s.y));
        }
        case eCollideShapeType_Sphere:
        {
            // A solid sphere, two fifths of mass times radius squared: mass 10 and radius 0.5 give
            // 1 on each axis.
            const float fI = 0.4f * afMass * mvSize.x * mvSize.x;
            return cVector3f(fI, fI, fI);
        }
        case eCollideShapeType_Cylinder:
        case eCollideShapeType_Capsule:
        {
            const float fR2 = mvSize.x * mvSize.x;
            const float fSide = afMass * fR2 / 4 + afMass * mvSize.y * mvSize.y / 12;
            return cVector3f(fSide, fSide, afMass * fR2 / 2);
        }
        case eCollideShapeType_Compound:
        {
            const cVector3f s = mBoundingVolume.GetLocalMax() - mBoundingVolume.GetLocalMin();
            const float fFactor = mfVolume > 0 ? 1 - 0.3f * (s.x * s.y * s.z) / mfVolume : 0;
            return cVector3f(afMass * fTwelfth * (s.y * s.y + s.z * s.z),
                             afMass * fTwelfth * (s.x * s.x + s.z * s.z),
                             afMass * fTwelfth * (s.x * s.x + s.y * s.y)) *
                   fFactor;
        }
        default:
            // Types without a formula above, meshes among them, get ones whatever the mass.
            return cVector3f(1, 1, 1);
        }
    }
} // namespace vyr
