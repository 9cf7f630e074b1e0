/*
 * Draws one sub mesh of a mesh entity, with its own transform and optional custom material. For a
 * mesh with a skeleton it keeps a private dynamic copy of the vertex buffer, and each graphics
 * update blends the shared bind pose by the mesh entity's bone matrices into that copy. Without a
 * skeleton the sub mesh's own buffer and triangles are handed out directly. Whether mpDynVtxBuffer
 * is set decides between the two paths.
 */
#include "scene/SubMeshEntity.h"

#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "resources/MaterialManager.h"
#include "scene/MeshEntity.h"
#include "scene/Node3D.h"

namespace vyr
{
    cSubMeshEntity::cSubMeshEntity(const tString& asName, cMeshEntity* apMeshEntity,
                                   cSubMesh* apSubMesh, cMaterialManager* apMaterialManager)
        : iRenderable(asName), mpSubMesh(apSubMesh), mpMeshEntity(apMeshEntity),
          mpMaterial(nullptr), mpLocalNode(nullptr), mpMaterialManager(apMaterialManager),
          mpDynVtxBuffer(nullptr), mlStaticNullMatrixCount(0), mbGraphicsUpdated(false)
    {
        if (mpSubMesh != nullptr)
        {
            mbIsOneSided = mpSubMesh->GetIsOneSided();
            mvOneSidedNormal = mpSubMesh->GetOneSidedNormal();
        }

        // The copy is made only when there is a mesh with a skeleton and a source buffer. A set
        // mpDynVtxBuffer therefore proves that mpMeshEntity and mpSubMesh are not null, which
        // SkinVertices relies on.
        cMesh* pMesh = mpMeshEntity != nullptr ? mpMeshEntity->GetMesh() : nullptr;
        if (pMesh != nullptr && pMesh->GetSkeleton() != nullptr && mpSubMesh != nullptr &&
            mpSubMesh->GetVertexBuffer() != nullptr)
        {
            mpDynVtxBuffer = mpSubMesh->GetVertexBuffer()->CreateCopy(
                eVertexBufferType_Hardware, eVertexBufferUsageType_Dynamic, kVertexElementFlag_All);
            mvDynTriangles = mpSubMesh->GetTriangleVec();
        }
    }

    // The buffer copy and the custom material belong to this entity; the shared buffer and the sub
    // mesh's material do not and are left alone.
    cSubMeshEntity::~cSubMeshEntity()
    {
        delete mpDynVtxBuffer;
        if (mpMaterial != nullptr && mpMaterialManager != nullptr)
            mpMaterialManager->Destroy(mpMaterial);
    }

    //------------------------------------------------------------------

    cBoundingVolume* cSubMeshEntity::GetBoundingVolume()
    {
        // Bones can carry vertices outside the sub mesh's own box, so a skinned sub mesh uses the
        // volume of the whole mesh entity.
        if (mpMeshEntity != nullptr && mpMeshEntity->GetMesh() != nullptr &&
            mpMeshEntity->GetMesh()->GetSkeleton() != nullptr)
        {
            return mpMeshEntity->GetBoundingVolume();
        }

        // The transform is applied only when asked for after a change, however many times the
        // volume is read.
        if (mbUpdateBoundingVolume)
        {
            mBoundingVolume.SetTransform(GetWorldMatrix());
            mbUpdateBoundingVolume = false;
        }
        return &mBoundingVolume;
    }

    // Moving a part can change the extent of the whole, so the mesh entity's volume is marked as
    // out of date.
    void cSubMeshEntity::OnTransformUpdated()
    {
        if (mpMeshEntity != nullptr)
            mpMeshEntity->mbUpdateBoundingVolume = true;
    }

    cMaterial* cSubMeshEntity::GetMaterial()
    {
        // A custom material hides the sub mesh's own. The result is null when there is neither.
        if (mpMaterial != nullptr)
            return mpMaterial;
        return mpSubMesh != nullptr ? mpSubMesh->GetMaterial() : nullptr;
    }

    iVertexBuffer* cSubMeshEntity::GetVertexBuffer()
    {
        if (mpDynVtxBuffer != nullptr)
            return mpDynVtxBuffer;
        return mpSubMesh != nullptr ? mpSubMesh->GetVertexBuffer() : nullptr;
    }

    // A null result stands for the identity matrix, so callers must accept it.
    // mlStaticNullMatrixCount is 0 before the test, then 1 for identity or -1 for any other
    // matrix.
    cMatrixf* cSubMeshEntity::GetModelMatrix(cFrustum* apFrustum)
    {
        (void)apFrustum;
        if (!IsStatic())
            return &GetWorldMatrix();

        // A static entity never moves, so the test is made once for its life.
        if (mlStaticNullMatrixCount == 0)
            mlStaticNullMatrixCount = GetWorldMatrix() == cMatrixf::Identity ? 1 : -1;

        if (mlStaticNullMatrixCount == 1)
            return nullptr;
        return &GetWorldMatrix();
    }

    //------------------------------------------------------------------

    void cSubMeshEntity::SetLocalNode(cNode3D* apNode)
    {
        mpLocalNode = apNode;
        if (mpLocalNode != nullptr)
            mpLocalNode->AddEntity(this);
    }

    // Passing null goes back to the sub mesh's material. With abDestroyOldCustom, apMaterial must
    // not be the current custom material, or a destroyed one would be kept. Without it, the old
    // material is no longer tracked here and is the caller's to release.
    void cSubMeshEntity::SetCustomMaterial(cMaterial* apMaterial, bool abDestroyOldCustom)
    {
        if (abDestroyOldCustom && mpMaterial != nullptr && mpMaterialManager != nullptr)
            mpMaterialManager->Destroy(mpMaterial);
        mpMaterial = apMaterial;
    }

    //------------------------------------------------------------------

    tTriangleDataVec* cSubMeshEntity::GetTriangleVecPtr()
    {
        // Without a sub mesh this is the entity's own empty list, so the pointer is never null and
        // GetTriangleNum gives 0.
        if (mpDynVtxBuffer != nullptr || mpSubMesh == nullptr)
            return &mvDynTriangles;
        return &mpSubMesh->GetTriangleVec();
    }

    int cSubMeshEntity::GetTriangleNum()
    {
        return static_cast<int>(GetTriangleVecPtr()->size());
    }

    // alIndex is not checked and must lie from 0 to GetTriangleNum() - 1.
    cTriangleData& cSubMeshEntity::GetTriangle(int alIndex)
    {
        return (*GetTriangleVecPtr())[alIndex];
    }

    //------------------------------------------------------------------

    void cSubMeshEntity::UpdateGraphicsForFrame(float afFrameTime)
    {
        // The mesh entity goes first, since SkinVertices reads the bone matrices it holds.
        if (mpMeshEntity != nullptr)
            mpMeshEntity->UpdateGraphicsForFrame(afFrameTime);

        if (mpDynVtxBuffer == nullptr)
            return;

        SkinVertices();
        mbGraphicsUpdated = true;
    }

    // Blends each vertex from the untouched source buffer into the copy. Starting from the bind
    // pose every time keeps one frame's result from feeding into the next. Missing weights, bone
    // indices or source buffer leave the copy as it is.
    void cSubMeshEntity::SkinVertices()
    {
        iVertexBuffer* pSrc = mpSubMesh->GetVertexBuffer();
        const float* pWeights = mpSubMesh->GetBoneWeights();
        const unsigned char* pBoneIdx = mpSubMesh->GetBoneIndices();
        if (pSrc == nullptr || pWeights == nullptr || pBoneIdx == nullptr)
            return;

        const tMatrixfVec& vBones = mpMeshEntity->mvBoneMatrices;
        const int lBoneNum = static_cast<int>(vBones.size());

        // Strides count floats per vertex. Both buffers are indexed with the same stride, so a
        // difference between them would read the wrong vertices; positions that don't match end
        // the whole pass.
        const int lPosStride = mpDynVtxBuffer->GetElementNum(eVertexBufferElement_Position);
        const float* pSrcPos = pSrc->GetFloatArray(eVertexBufferElement_Position);
        float* pDstPos = mpDynVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        if (lPosStride < 3 || pSrcPos == nullptr || pDstPos == nullptr ||
            pSrc->GetElementNum(eVertexBufferElement_Position) != lPosStride)
        {
            return;
        }

        // Normals and tangents are skinned only when both buffers have them in a usable shape.
        const int lNrmStride = mpDynVtxBuffer->GetElementNum(eVertexBufferElement_Normal);
        const float* pSrcNrm = pSrc->GetFloatArray(eVertexBufferElement_Normal);
        float* pDstNrm = mpDynVtxBuffer->GetFloatArray(eVertexBufferElement_Normal);
        const bool bNormals = lNrmStride >= 3 && pSrcNrm != nullptr && pDstNrm != nullptr &&
                              pSrc->GetElementNum(eVertexBufferElement_Normal) == lNrmStride;

        const int lTanStride = mpDynVtxBuffer->GetElementNum(eVertexBufferElement_Texture1Tangent);
        const float* pSrcTan = pSrc->GetFloatArray(eVertexBufferElement_Texture1Tangent);
        float* pDstTan = mpDynVtxBuffer->GetFloatArray(eVertexBufferElement_Texture1Tangent);
        const bool bTangents =
            lTanStride >= 3 && pSrcTan != nullptr && pDstTan != nullptr &&
            pSrc->GetElementNum(eVertexBufferElement_Texture1Tangent) == lTanStride;

        // The weight arrays were sized from the sub mesh's buffer; never step past either.
        int lVtxNum = pSrc->GetVertexNum();
        if (mpDynVtxBuffer->GetVertexNum() < lVtxNum)
            lVtxNum = mpDynVtxBuffer->GetVertexNum();

        for (int i = 0; i < lVtxNum; ++i)
        {
            // Each vertex has four weights, with the used ones first. A zero in front means no
            // bones at all, and in the loop below the first zero ends the list: 0.7, 0.3, 0, 0
            // takes two passes.
            const float* pW = &pWeights[i * 4];
            if (pW[0] == 0.0f)
                continue; // keeps its bind pose

            const unsigned char* pIdx = &pBoneIdx[i * 4];
            const float* pP = &pSrcPos[i * lPosStride];
            cVector3f vPos(0, 0, 0);
            cVector3f vNrm(0, 0, 0);
            cVector3f vTan(0, 0, 0);

            for (int w = 0; w < 4 && pW[w] != 0.0f; ++w)
            {
                // Compiling drops pairs of bones the skeleton does not have; a stray index
                // still must not read past the matrices.
                if (pIdx[w] >= lBoneNum)
                    continue;
                const cMatrixf& m = vBones[pIdx[w]];
                const float fW = pW[w];

                // Each bone moves the bind position and adds its share. With x = 1, a bone that
                // shifts x by 4 at weight 0.75 and an identity bone at 0.25 give 0.75 * 5 + 0.25 *
                // 1 = 4.
                vPos.x +=
                    fW * (m.m[0][0] * pP[0] + m.m[0][1] * pP[1] + m.m[0][2] * pP[2] + m.m[0][3]);
                vPos.y +=
                    fW * (m.m[1][0] * pP[0] + m.m[1][1] * pP[1] + m.m[1][2] * pP[2] + m.m[1][3]);
                vPos.z +=
                    fW * (m.m[2][0] * pP[0] + m.m[2][1] * pP[1] + m.m[2][2] * pP[2] + m.m[2][3]);

                if (bNormals)
                {
                    // Directions leave out column 3, because a bone's translation must not turn a
                    // normal or a tangent.
                    const float* pN = &pSrcNrm[i * lNrmStride];
                    vNrm.x += fW * (m.m[0][0] * pN[0] + m.m[0][1] * pN[1] + m.m[0][2] * pN[2]);
                    vNrm.y += fW * (m.m[1][0] * pN[0] + m.m[1][1] * pN[1] + m.m[1][2] * pN[2]);
                    vNrm.z += fW * (m.m[2][0] * pN[0] + m.m[2][1] * pN[1] + m.m[2][2] * pN[2]);
                }
                if (bTangents)
                {
                    const float* pT = &pSrcTan[i * lTanStride];
                    vTan.x += fW * (m.m[0][0] * pT[0] + m.m[0][1] * pT[1] + m.m[0][2] * pT[2]);
                    vTan.y += fW * (m.m[1][0] * pT[0] + m.m[1][1] * pT[1] + m.m[1][2] * pT[2]);
                    vTan.z += fW * (m.m[2][0] * pT[0] + m.m[2][1] * pT[1] + m.m[2][2] * pT[2]);
                }
            }

            // Only x, y and z are written; a fourth float in the position stays as copied.
            float* pDP = &pDstPos[i * lPosStride];
            pDP[0] = vPos.x;
            pDP[1] = vPos.y;
            pDP[2] = vPos.z;
            if (bNormals)
            {
                float* pDN = &pDstNrm[i * lNrmStride];
                pDN[0] = vNrm.x;
                pDN[1] = vNrm.y;
                pDN[2] = vNrm.z;
            }
            if (bTangents)
            {
                // The handedness in w stays as copied.
                float* pDT = &pDstTan[i * lTanStride];
                pDT[0] = vTan.x;
                pDT[1] = vTan.y;
                pDT[2] = vTan.z;
            }
        }

        // The loop changed only the arrays in memory, so the buffer is told once, after all
        // vertices, which elements are new. Tangents fall under the Texture1 flag.
        mpDynVtxBuffer->UpdateData(eVertexElementFlag_Normal | eVertexElementFlag_Position |
                                       eVertexElementFlag_Texture1,
                                   false);
    }
} // namespace vyr
