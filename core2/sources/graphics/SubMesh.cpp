/*
 * Holds one piece of a mesh (vertex buffer, material, collider descriptions and vertex-bone pairs)
 * and compiles it into skinning tables, triangle data and a one-sidedness verdict. The vertex
 * buffer and the pairs must be in place before Compile, because each pass simply returns when its
 * input is missing. The bone pass also asks the parent mesh for its skeleton, so the parent has to
 * be attached by then. Colliders are kept as plain descriptions and become physics shapes only
 * when a world is passed in.
 */
#include "graphics/SubMesh.h"

#include <cstring>
#include <memory>

#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/VertexBuffer.h"
#include "math/Math.h"
#include "physics/PhysicsWorld.h"
#include "resources/MaterialManager.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // Sub meshes this large are never tested for one-sidedness.
        constexpr int kMaxOneSidedIndices = 1200;
        // The compiled bone index is 8 bits wide.
        constexpr int kMaxSkinnedBones = 256;
        // Cosine of the widest angle, about 25.8 degrees, that a triangle's normal may have to the
        // first triangle's normal.
        constexpr float kOneSidedMinDot = 0.9f;

        // A sub mesh without a parent yields an empty name, so the warnings below can be printed
        // before it is attached to a mesh.
        const char* MeshNameOf(const cMesh* apMesh)
        {
            return apMesh != nullptr ? apMesh->GetName().c_str() : "";
        }
    } // namespace

    cSubMesh::cSubMesh(const tString& asName, cMaterialManager* apMaterialManager)
        : msName(asName), mpMaterial(nullptr), mpVtxBuffer(nullptr),
          m_mtxLocalTransform(cMatrixf::Identity), mpBoneWeights(nullptr), mpBoneIdx(nullptr),
          mbIsHidden(false), mbIsOneSided(false), mvOneSidedNormal(0, 0, 0),
          mvOneSidedPoint(0, 0, 0), mpMaterialManager(apMaterialManager), mpParent(nullptr)
    {
    }

    cSubMesh::~cSubMesh()
    {
        // The material is handed back to its manager and not deleted here, so the manager must
        // outlive this sub mesh.
        ReleaseMaterial();
        delete mpVtxBuffer;
        delete[] mpBoneWeights;
        delete[] mpBoneIdx;
        STLDeleteAll(mvColliders);
    }

    //--------------------------------------------------------------------------

    void cSubMesh::ReleaseMaterial()
    {
        // Without a manager there is nobody to hand the material back to, and the pointer is only
        // dropped.
        if (mpMaterial != nullptr && mpMaterialManager != nullptr)
            mpMaterialManager->Destroy(mpMaterial);
        // Cleared so that a second release cannot hand the same use back twice.
        mpMaterial = nullptr;
    }

    void cSubMesh::SetMaterial(cMaterial* apMaterial)
    {
        // Also for the same material: the caller hands over a user of its own.
        ReleaseMaterial();
        mpMaterial = apMaterial;
    }

    //--------------------------------------------------------------------------

    cMeshCollider* cSubMesh::CreateCollider(eCollideShapeType aType)
    {
        // Only the type is set here; size and offset keep what the cMeshCollider constructor gives
        // them until the caller fills them in. The sub mesh keeps ownership and deletes the
        // collider in its destructor.
        cMeshCollider* pCollider = new cMeshCollider();
        pCollider->mType = aType;
        mvColliders.push_back(pCollider);
        return pCollider;
    }

    cMeshCollider* cSubMesh::GetCollider(int alIdx) const
    {
        if (alIdx < 0 || alIdx >= GetColliderNum())
            return nullptr;
        return mvColliders[alIdx];
    }

    iCollideShape* cSubMesh::CreateCollideShape(iPhysicsWorld* apWorld)
    {
        if (mvColliders.empty() || apWorld == nullptr)
            return nullptr;

        // A multiplier of one keeps the stored collider sizes.
        const cVector3f vOne(1, 1, 1);
        // A lone collider is returned as its own shape, with no compound around it.
        if (mvColliders.size() == 1)
            return CreateCollideShapeFromCollider(mvColliders[0], apWorld, vOne, nullptr);

        tCollideShapeVec vShapes;
        vShapes.reserve(mvColliders.size());
        for (cMeshCollider* pCollider : mvColliders)
        {
            // A collider of an unknown type has no shape; the compound must not hold a null.
            iCollideShape* pShape =
                CreateCollideShapeFromCollider(pCollider, apWorld, vOne, nullptr);
            if (pShape != nullptr)
                vShapes.push_back(pShape);
        }
        return apWorld->CreateCompundShape(vShapes);
    }

    // Builds the primitive with its stored size scaled by avSizeMul. An offset matrix passed in
    // replaces the collider's own, it is not combined with it, and neither of them is scaled by
    // avSizeMul.
    iCollideShape* cSubMesh::CreateCollideShapeFromCollider(cMeshCollider* apCollider,
                                                            iPhysicsWorld* apWorld,
                                                            const cVector3f& avSizeMul,
                                                            cMatrixf* apOffsetMtx)
    {
        if (apCollider == nullptr || apWorld == nullptr)
            return nullptr;

        cMatrixf* pOffset = apOffsetMtx != nullptr ? apOffsetMtx : &apCollider->m_mtxOffset;
        cVector3f vSize = apCollider->mvSize * avSizeMul;

        switch (apCollider->mType)
        {
        case eCollideShapeType_Box:
            return apWorld->CreateBoxShape(vSize, pOffset);
        case eCollideShapeType_Sphere:
            return apWorld->CreateSphereShape(vSize, pOffset);
        case eCollideShapeType_Cylinder:
            // Cylinders and capsules take only x and y of the size; z has no effect on them.
            return apWorld->CreateCylinderShape(vSize.x, vSize.y, pOffset);
        case eCollideShapeType_Capsule:
            return apWorld->CreateCapsuleShape(vSize.x, vSize.y, pOffset);
        default:
            // Colliders are primitives only.
            return nullptr;
        }
    }

    //--------------------------------------------------------------------------

    void cSubMesh::ResizeVertexBonePairs(int alSize)
    {
        // Zero or a negative size empties the list; otherwise pairs below the new size keep their
        // values.
        mvVtxBonePairs.resize(alSize > 0 ? static_cast<size_t>(alSize) : 0);
    }

    void cSubMesh::ReserveVertexBonePairs(int alSize)
    {
        // Reserving changes the capacity only, so the number of pairs, and with it the valid index
        // range, stays the same.
        if (alSize > 0)
            mvVtxBonePairs.reserve(static_cast<size_t>(alSize));
    }

    cVertexBonePair* cSubMesh::GetVertexBonePair(int alIdx)
    {
        if (alIdx < 0 || alIdx >= GetVertexBonePairNum())
            return nullptr;
        // Points into the vector: a later resize or reserve may move the pairs and leave this
        // pointer dangling.
        return &mvVtxBonePairs[alIdx];
    }

    //--------------------------------------------------------------------------

    void cSubMesh::Compile()
    {
        // None of the three passes reads what another one writes, so their order is free.
        CheckOneSided();
        CompileBonePairs();
        CompileTriangleData();
    }

    void cSubMesh::CompileTriangleData()
    {
        // Emptied before any check, so an early return leaves no triangles from a former buffer.
        mvTriangles.clear();
        if (mpVtxBuffer == nullptr)
            return;
        const float* pPos = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        const int lStride = mpVtxBuffer->GetElementNum(eVertexBufferElement_Position);
        const unsigned int* pIdx = mpVtxBuffer->GetIndices();
        const int lIdxNum = mpVtxBuffer->GetIndexNum();
        const unsigned int lVtxNum = static_cast<unsigned int>(mpVtxBuffer->GetVertexNum());
        if (pPos == nullptr || pIdx == nullptr || lStride < 3 || lIdxNum < 3)
            return;
        // One index past the vertices rejects the whole list, as it would make the builder read
        // beyond the positions. With 4 vertices a largest index of 3 passes and 4 does not.
        if (cMath::MaxIndex(pIdx, lIdxNum) >= lVtxNum)
            return;
        cMath::CreateTriangleData(mvTriangles, pIdx, lIdxNum, pPos, lStride,
                                  static_cast<int>(lVtxNum));
    }

    void cSubMesh::CheckOneSided()
    {
        if (mpVtxBuffer == nullptr)
            return;
        const int lIndexNum = mpVtxBuffer->GetIndexNum();
        // The limit itself is still tested: 1200 indices, or 400 triangles.
        if (lIndexNum > kMaxOneSidedIndices)
            return;

        const unsigned int* pIndices = mpVtxBuffer->GetIndices();
        const float* pPositions = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        const int lStride = mpVtxBuffer->GetElementNum(eVertexBufferElement_Position);
        const unsigned int lVtxNum = static_cast<unsigned int>(mpVtxBuffer->GetVertexNum());
        const int lTriNum = lIndexNum / 3;
        // Missing arrays matter only when there are triangles to read. An empty buffer goes on to
        // the end and counts as one-sided with a zero normal.
        if (lTriNum > 0 && (pIndices == nullptr || pPositions == nullptr || lStride < 3))
            return;

        // Reads x, y and z and skips further components: with a stride of 4, index 2 starts at
        // float 8.
        auto Corner = [&](unsigned int alIdx)
        {
            const float* pPos = &pPositions[static_cast<size_t>(alIdx) * lStride];
            return cVector3f(pPos[0], pPos[1], pPos[2]);
        };

        cVector3f vFirstNormal(0, 0, 0);
        cVector3f vNormalSum(0, 0, 0);
        cVector3f vPointSum(0, 0, 0);
        for (int lTri = 0; lTri < lTriNum; ++lTri)
        {
            const unsigned int* pTri = &pIndices[lTri * 3];
            // An index past the vertices names no corner: such a buffer cannot be judged.
            if (pTri[0] >= lVtxNum || pTri[1] >= lVtxNum || pTri[2] >= lVtxNum)
                return;

            cVector3f vP0 = Corner(pTri[0]);
            cVector3f vP1 = Corner(pTri[1]);
            cVector3f vP2 = Corner(pTri[2]);
            // The operand order decides which side the normal faces; swapping the two edges would
            // flip mvOneSidedNormal.
            cVector3f vNormal = cMath::Vector3Cross(vP2 - vP0, vP1 - vP0);
            vNormal.Normalize();

            // Each normal is held against the first one, not its neighbour, so a slowly bending
            // strip fails too. Normals at 0, 20 and 40 degrees stop at the third, whose dot
            // product is about 0.77.
            if (lTri == 0)
                vFirstNormal = vNormal;
            else if (cMath::Vector3Dot(vFirstNormal, vNormal) < kOneSidedMinDot)
                return;

            vNormalSum += vNormal;
            // Only the first corner of each triangle is summed, so the point is an average of
            // those corners and not the exact centre.
            vPointSum += vP0;
        }

        mbIsOneSided = true;
        // Handled apart because the averages below divide by the triangle count.
        if (lTriNum == 0)
        {
            mvOneSidedNormal = cVector3f(0, 0, 0);
            mvOneSidedPoint = cVector3f(0, 0, 0);
            return;
        }
        // The mean of unit vectors that differ is shorter than one, hence the second
        // normalisation: two normals 20 degrees apart average to a length of about 0.985.
        mvOneSidedNormal = vNormalSum / static_cast<float>(lTriNum);
        mvOneSidedNormal.Normalize();
        mvOneSidedPoint = vPointSum / static_cast<float>(lTriNum);
    }

    void cSubMesh::CompileBonePairs()
    {
        if (mvVtxBonePairs.empty() || mpVtxBuffer == nullptr)
            return;

        // Tables of an earlier Compile are freed, and nulled at once because the return below
        // would otherwise leave dangling pointers for the destructor.
        delete[] mpBoneWeights;
        delete[] mpBoneIdx;
        mpBoneWeights = nullptr;
        mpBoneIdx = nullptr;

        const int lVtxNum = mpVtxBuffer->GetVertexNum();
        if (lVtxNum <= 0)
            return;

        // Without a skeleton the bone count is 0, so every pair is counted as bad and dropped.
        const cSkeleton* pSkeleton = mpParent != nullptr ? mpParent->GetSkeleton() : nullptr;
        const int lBoneNum = pSkeleton != nullptr ? pSkeleton->GetBoneNum() : 0;

        // Four slots per vertex, back to back: vertex 3 owns slots 12 to 15 in both arrays.
        const size_t lSlots = static_cast<size_t>(lVtxNum) * 4;
        mpBoneWeights = new float[lSlots];
        mpBoneIdx = new unsigned char[lSlots];
        // A zero weight marks an unused slot, which the normalising loop further down relies on.
        std::memset(mpBoneWeights, 0, lSlots * sizeof(float));
        std::memset(mpBoneIdx, 0, lSlots);

        // Slots taken per vertex: the slots below it hold non-zero weights, so it is the first
        // free one. A zero weight fills its slot but leaves it free for the next pair.
        std::unique_ptr<unsigned char[]> pSlotsUsed(new unsigned char[lVtxNum]());
        // Held in locals: the stores through them would make the members be read again.
        float* const pAllWeights = mpBoneWeights;
        unsigned char* const pAllBones = mpBoneIdx;

        int lBadBones = 0;
        int lBadVertices = 0;
        // With 300 bones the limit is 256, so 255 is the last bone index accepted.
        const int lBoneLimit = lBoneNum < kMaxSkinnedBones ? lBoneNum : kMaxSkinnedBones;
        // A vertex's pairs mostly come one after another: its slot count stays in a register
        // while they do, and goes back to the table when another vertex comes.
        int lCurrentVtx = -1;
        unsigned int lCurrentSlot = 0;
        for (const cVertexBonePair& pair : mvVtxBonePairs)
        {
            // A bone outside the skeleton (or past what 8 bits address) would skin the
            // vertex with some other bone; a vertex outside the buffer has no slots.
            if (static_cast<unsigned int>(pair.boneIdx) >= static_cast<unsigned int>(lBoneLimit))
            {
                ++lBadBones;
                continue;
            }
            // The unsigned cast covers negative numbers with the same comparison, since -1 turns
            // into a huge value.
            if (static_cast<unsigned int>(pair.vtxIdx) >= static_cast<unsigned int>(lVtxNum))
            {
                ++lBadVertices;
                continue;
            }

            // The starting value of -1 matches no accepted vertex, so the first pair always loads
            // its count. For pairs of vertices 5, 5, 2, 5 with non-zero weights, the count 2 is
            // stored for vertex 5, and its last pair resumes at slot 2.
            if (pair.vtxIdx != lCurrentVtx)
            {
                if (lCurrentVtx >= 0)
                    pSlotsUsed[lCurrentVtx] = static_cast<unsigned char>(lCurrentSlot);
                lCurrentVtx = pair.vtxIdx;
                lCurrentSlot = pSlotsUsed[lCurrentVtx];
            }
            // The first four non-zero pairs in list order are kept, whatever their size; later
            // ones are dropped with a warning each.
            if (lCurrentSlot == 4)
            {
                Warning("More than 4 bones on a vertex in submesh '%s' in mesh '%s' !\n",
                        msName.c_str(), MeshNameOf(mpParent));
                continue;
            }
            const size_t lAt = static_cast<size_t>(pair.vtxIdx) * 4 + lCurrentSlot;
            pAllWeights[lAt] = pair.weight;
            // The limit check above keeps the index below 256, so the narrowing loses nothing.
            pAllBones[lAt] = static_cast<unsigned char>(pair.boneIdx & 0xff);
            if (pair.weight != 0)
                ++lCurrentSlot;
        }

        if (lBadBones > 0)
            Warning("%d vertex-bone pairs in submesh '%s' in mesh '%s' name a bone outside the "
                    "skeleton's %d bones and are dropped!\n",
                    lBadBones, msName.c_str(), MeshNameOf(mpParent),
                    lBoneNum < kMaxSkinnedBones ? lBoneNum : kMaxSkinnedBones);
        if (lBadVertices > 0)
            Warning("%d vertex-bone pairs in submesh '%s' in mesh '%s' name a vertex outside "
                    "the %d vertices and are dropped!\n",
                    lBadVertices, msName.c_str(), MeshNameOf(mpParent), lVtxNum);

        bool bUnconnected = false;
        for (int lVtx = 0; lVtx < lVtxNum; ++lVtx)
        {
            float* pWeights = &mpBoneWeights[static_cast<size_t>(lVtx) * 4];
            // Slots fill from the front, so a zero here means that the vertex has no non-zero
            // weight at all.
            if (pWeights[0] == 0)
            {
                bUnconnected = true;
                continue;
            }
            int lUsed = 0;
            float fSum = 0;
            while (lUsed < 4 && pWeights[lUsed] != 0)
                fSum += pWeights[lUsed++];
            if (fSum == 0)
                continue; // weights of opposite sign cancel; nothing sane to scale by
            // Scales the weights to a sum of 1, also when a fifth one was dropped: 2, 1, 1 become
            // 0.5, 0.25, 0.25.
            for (int i = 0; i < lUsed; ++i)
                pWeights[i] /= fSum;
        }

        if (bUnconnected)
            Warning("Some vertices in sub mesh '%s' in mesh '%s' are not connected to a bone!\n",
                    msName.c_str(), MeshNameOf(mpParent));
    }
} // namespace vyr
