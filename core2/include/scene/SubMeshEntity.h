#pragma once
// The drawable of one sub mesh of a mesh entity. It hands the renderers the sub mesh's
// material and vertex buffer; for a skinned mesh it keeps its own copy of the vertices and
// deforms it with the mesh entity's bone matrices once per frame.
#include <vector>

#include "graphics/Renderable.h"
#include "math/Math.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cMaterial;
    class cMaterialManager;
    class cMeshEntity;
    class cNode3D;
    class cSubMesh;
    class iVertexBuffer;

    class cSubMeshEntity : public iRenderable
    {
        friend class cMeshEntity;

    public:
        // Neither the owner, the sub mesh nor the manager is owned.
        cSubMeshEntity(const tString& asName, cMeshEntity* apMeshEntity, cSubMesh* apSubMesh,
                       cMaterialManager* apMaterialManager);
        ~cSubMeshEntity() override;

        tString GetEntityType() override { return "SubMesh"; }
        // The mesh entity runs the logic.
        void UpdateLogic(float afTimeStep) override { (void)afTimeStep; }
        // A skinned sub mesh answers with the mesh entity's volume: its bones can move the
        // vertices anywhere inside it.
        cBoundingVolume* GetBoundingVolume() override;
        void OnTransformUpdated() override;

        cMaterial* GetMaterial() override;
        iVertexBuffer* GetVertexBuffer() override;

        // Null (identity) for a static entity that stands exactly at the identity.
        cMatrixf* GetModelMatrix(cFrustum* apFrustum) override;
        int GetRenderType() override { return eRenderableType_SubMesh; }

        // Brings the owner's bone matrices up to date, then skins the vertex copy.
        void UpdateGraphicsForFrame(float afFrameTime) override;

        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }

        //------------------------------------------------------------------

        cSubMesh* GetSubMesh() const { return mpSubMesh; }
        cMeshEntity* GetMeshEntity() const { return mpMeshEntity; }

        // Hangs the entity on the node, so the node's transform moves it.
        void SetLocalNode(cNode3D* apNode);
        cNode3D* GetLocalNode() const { return mpLocalNode; }

        // Null returns to the sub mesh's material.
        void SetCustomMaterial(cMaterial* apMaterial, bool abDestroyOldCustom = true);
        cMaterial* GetCustomMaterial() const { return mpMaterial; }

        // The skinned copy of the triangles when there is one, else the sub mesh's.
        int GetTriangleNum();
        cTriangleData& GetTriangle(int alIndex);
        tTriangleDataVec* GetTriangleVecPtr();

        // Set after each skinning; cleared by the mesh entity.
        bool GetGraphicsUpdated() const { return mbGraphicsUpdated; }
        void SetGraphicsUpdated(bool abX) { mbGraphicsUpdated = abX; }

    private:
        void SkinVertices();

        cSubMesh* mpSubMesh;
        cMeshEntity* mpMeshEntity;

        cMaterial* mpMaterial;
        cNode3D* mpLocalNode;
        cMaterialManager* mpMaterialManager;

        iVertexBuffer* mpDynVtxBuffer;
        tTriangleDataVec mvDynTriangles;

        // 0 not tested yet, 1 the world matrix is the identity, -1 it is not.
        signed char mlStaticNullMatrixCount;

        bool mbGraphicsUpdated;
    };

    typedef std::vector<cSubMeshEntity*> tSubMeshEntityVec;
    typedef tSubMeshEntityVec::iterator tSubMeshEntityVecIt;
} // namespace vyr
