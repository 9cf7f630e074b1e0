/*
 * Keeps the parts of a mesh together and looks them up by index or by name: submeshes, animations,
 * nodes and an optional skeleton. Vectors hold the parts, and for submeshes and animations a map
 * beside the vector serves lookups by name, so a change to one side has to reach the other. A
 * lookup that finds nothing gives null or -1. Once the skeleton and the submeshes with their
 * vertex buffers and bone pairs are in place, CompileBonesAndSubMeshes measures how far the
 * vertices tied to a bone lie from it.
 */
#include "graphics/Mesh.h"

#include <cmath>
#include <vector>

#include "graphics/Animation.h"
#include "graphics/Bone.h"
#include "graphics/Skeleton.h"
#include "graphics/VertexBuffer.h"
#include "scene/Node3D.h"

namespace vyr
{
    cMesh::cMesh(const tString& asName, const tWString& asFullPath,
                 cMaterialManager* apMaterialManager, cAnimationManager* apAnimationManager)
        : iResourceBase(asName, asFullPath, 0), mpMaterialManager(apMaterialManager),
          mpAnimationManager(apAnimationManager), mpSkeleton(nullptr),
          mpRootNode(new cNode3D("", true))
    {
    }

    cMesh::~cMesh()
    {
        // The mesh owns its submeshes and deletes them here; the map holds the same pointers and
        // is just cleared. The two managers are borrowed and not deleted.
        STLDeleteAll(mvSubMeshes);
        m_mapSubMeshes.clear();
        delete mpSkeleton;
        STLDeleteAll(mvAnimations);
        delete mpRootNode;
    }

    bool cMesh::CreateFromFile(const tString& asFile)
    {
        (void)asFile;
        return false;
    }

    //--------------------------------------------------------------------------

    cSubMesh* cMesh::CreateSubMesh(const tString& asName)
    {
        cSubMesh* pSubMesh = new cSubMesh(asName, mpMaterialManager);
        pSubMesh->SetParent(this);
        mvSubMeshes.push_back(pSubMesh);
        // A multimap keeps equal keys in insertion order, so find() gives the first one.
        m_mapSubMeshes.insert(tSubMeshMap::value_type(asName, pSubMesh));
        return pSubMesh;
    }

    cSubMesh* cMesh::GetSubMesh(unsigned int alIdx) const
    {
        // The unsigned index makes one comparison enough: the -1 that GetSubMeshIndex gives for an
        // unknown name turns into the largest unsigned value and yields null.
        if (alIdx >= mvSubMeshes.size())
            return nullptr;
        return mvSubMeshes[alIdx];
    }

    int cMesh::GetSubMeshIndex(const tString& asName) const
    {
        for (size_t i = 0; i < mvSubMeshes.size(); ++i)
        {
            if (mvSubMeshes[i]->GetName() == asName)
                return static_cast<int>(i);
        }
        return -1;
    }

    cSubMesh* cMesh::GetSubMeshName(const tString& asName) const
    {
        auto it = m_mapSubMeshes.find(asName);
        return it != m_mapSubMeshes.end() ? it->second : nullptr;
    }

    //--------------------------------------------------------------------------

    void cMesh::AddAnimation(cAnimation* apAnimation)
    {
        if (apAnimation == nullptr)
            return;
        // The mesh takes ownership. The push comes before the insert because the stored index is
        // the new size minus 1: the third animation gets 2.
        mvAnimations.push_back(apAnimation);
        // insert leaves an existing entry alone: the first animation of a name wins.
        m_mapAnimIndices.insert(tAnimationIndexMap::value_type(
            apAnimation->GetName(), static_cast<int>(mvAnimations.size()) - 1));
    }

    cAnimation* cMesh::GetAnimation(int alIndex) const
    {
        if (alIndex < 0 || alIndex >= GetAnimationNum())
            return nullptr;
        return mvAnimations[alIndex];
    }

    cAnimation* cMesh::GetAnimationFromName(const tString& asName) const
    {
        return GetAnimation(GetAnimationIndex(asName));
    }

    int cMesh::GetAnimationIndex(const tString& asName) const
    {
        auto it = m_mapAnimIndices.find(asName);
        return it != m_mapAnimIndices.end() ? it->second : -1;
    }

    void cMesh::ClearAnimations(bool abDeleteAll)
    {
        // Without abDeleteAll the pointers are dropped undeleted, so someone else must hold them.
        // The index map is emptied as well, since an old entry could point at a different
        // animation once new ones are added.
        if (abDeleteAll)
            STLDeleteAll(mvAnimations);
        mvAnimations.clear();
        m_mapAnimIndices.clear();
    }

    //--------------------------------------------------------------------------

    cNode3D* cMesh::GetNode(int alIdx) const
    {
        if (alIdx < 0 || alIdx >= GetNodeNum())
            return nullptr;
        return mvNodes[alIdx];
    }

    cNode3D* cMesh::GetNodeByName(const tString& asName) const
    {
        for (cNode3D* pNode : mvNodes)
        {
            if (pNode->GetName() == asName)
                return pNode;
        }
        return nullptr;
    }

    //--------------------------------------------------------------------------

    int cMesh::GetTriangleCount() const
    {
        int lCount = 0;
        for (cSubMesh* pSubMesh : mvSubMeshes)
        {
            iVertexBuffer* pVtxBuffer = pSubMesh->GetVertexBuffer();
            // Counts triangle lists: 36 indices add 12, and a remainder of one or two indices is
            // dropped.
            if (pVtxBuffer != nullptr)
                lCount += pVtxBuffer->GetIndexNum() / 3;
        }
        return lCount;
    }

    float cMesh::GetBoneBoundingRadius(int alIdx) const
    {
        if (alIdx < 0 || alIdx >= static_cast<int>(mvBoneBoundingRadii.size()))
            return 0;
        return mvBoneBoundingRadii[alIdx];
    }

    void cMesh::CompileBonesAndSubMeshes()
    {
        if (mpSkeleton == nullptr)
            return;

        const int lBoneNum = mpSkeleton->GetBoneNum();
        // Radii from an earlier run survive the resize and new bones start at 0. Together with the
        // maximum below this means that a repeated call can raise a radius but not lower it.
        mvBoneBoundingRadii.resize(static_cast<size_t>(lBoneNum), 0.0f);

        // Looked up once per bone rather than once per pair: a skinned mesh has several pairs
        // per vertex.
        std::vector<cVector3f> vBonePositions(static_cast<size_t>(lBoneNum));
        for (int i = 0; i < lBoneNum; ++i)
            vBonePositions[i] = mpSkeleton->GetBoneByIndex(i)->GetWorldTransform().GetTranslation();

        // The largest squared distance per bone; one root each at the end.
        std::vector<float> vMaxDistSqr(static_cast<size_t>(lBoneNum));
        for (int i = 0; i < lBoneNum; ++i)
            vMaxDistSqr[i] = mvBoneBoundingRadii[i] * mvBoneBoundingRadii[i];
        float* pMaxDistSqr = vMaxDistSqr.data();
        for (cSubMesh* pSubMesh : mvSubMeshes)
        {
            iVertexBuffer* pVtxBuffer = pSubMesh->GetVertexBuffer();
            if (pVtxBuffer == nullptr || pSubMesh->GetVertexBonePairNum() == 0)
                continue;
            const float* pPositions = pVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
            const int lStride = pVtxBuffer->GetElementNum(eVertexBufferElement_Position);
            const int lVtxNum = pVtxBuffer->GetVertexNum();
            if (pPositions == nullptr || lStride < 3)
                continue;

            // A negative index becomes huge as unsigned, so one comparison per index covers both
            // ends of the range.
            for (const cVertexBonePair& pair : pSubMesh->mvVtxBonePairs)
            {
                // Pairs outside the skeleton or the buffer were dropped when compiling.
                if (static_cast<unsigned int>(pair.boneIdx) >=
                        static_cast<unsigned int>(lBoneNum) ||
                    static_cast<unsigned int>(pair.vtxIdx) >= static_cast<unsigned int>(lVtxNum))
                    continue;

                // The stride counts floats: with 4 per vertex, vertex 2 starts at float 8. The
                // position is compared untransformed with the bone's world position, so both must
                // be in the same space.
                const float* pPos = &pPositions[static_cast<size_t>(pair.vtxIdx) * lStride];
                const cVector3f& vBonePos = vBonePositions[pair.boneIdx];
                const float fX = pPos[0] - vBonePos.x;
                const float fY = pPos[1] - vBonePos.y;
                const float fZ = pPos[2] - vBonePos.z;
                // Squares keep the order of the distances, so the root can wait: an offset of (3,
                // 4, 0) gives 25 here and a radius of 5 below.
                const float fDistSqr = fX * fX + fY * fY + fZ * fZ;
                float& fMax = pMaxDistSqr[pair.boneIdx];
                fMax = fDistSqr > fMax ? fDistSqr : fMax;
            }
        }
        for (int i = 0; i < lBoneNum; ++i)
        {
            const float fRadius = std::sqrt(vMaxDistSqr[i]);
            // Squaring an old radius and taking the root can round it slightly down; the test
            // keeps the old value then.
            if (fRadius > mvBoneBoundingRadii[i])
                mvBoneBoundingRadii[i] = fRadius;
        }
    }
} // namespace vyr
