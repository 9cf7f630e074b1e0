#pragma once
// One part of a model: a vertex buffer drawn with one material, its local transform, physics
// colliders and the vertex-to-bone weights that skin it.
#include <vector>

#include "math/Math.h"
#include "math/MathTypes.h"
#include "physics/CollideShapeType.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cMaterial;
    class cMaterialManager;
    class cMesh;
    class iCollideShape;
    class iPhysicsWorld;
    class iVertexBuffer;

    // One influence of a bone on a vertex.
    class cVertexBonePair
    {
    public:
        cVertexBonePair() : vtxIdx(0), boneIdx(0), weight(0) {}
        cVertexBonePair(int alVtx, int alBone, float afWeight)
            : vtxIdx(alVtx), boneIdx(alBone), weight(afWeight)
        {
        }

        int vtxIdx;  // into the sub mesh's vertex buffer
        int boneIdx; // into the skeleton's bone vector
        float weight;
    };

    typedef std::vector<cVertexBonePair> tVertexBonePairVec;
    typedef tVertexBonePairVec::iterator tVertexBonePairVecIt;

    // A physics shape stored with the model; owned by its sub mesh.
    class cMeshCollider
    {
    public:
        cMeshCollider()
            : mType(eCollideShapeType_Box), mvSize(0, 0, 0), m_mtxOffset(cMatrixf::Identity),
              mbCharCollider(false)
        {
        }

        tString msGroup; // the sub mesh the collider was meant for
        eCollideShapeType mType;
        cVector3f mvSize;
        cMatrixf m_mtxOffset; // in mesh space
        bool mbCharCollider;  // only blocks characters
    };

    typedef std::vector<cMeshCollider*> tMeshColliderVec;
    typedef tMeshColliderVec::iterator tMeshColliderVecIt;

    class cSubMesh
    {
        friend class cMesh;

    public:
        // The material manager releases the material; it is not owned.
        cSubMesh(const tString& asName, cMaterialManager* apMaterialManager);
        // Releases the material, deletes the vertex buffer, the weight arrays and colliders.
        ~cSubMesh();

        cSubMesh(const cSubMesh&) = delete;
        cSubMesh& operator=(const cSubMesh&) = delete;

        //------------------------------------------------------------------
        // Material and geometry

        // Releases a material set before and takes over the caller's user of the new one.
        void SetMaterial(cMaterial* apMaterial);
        cMaterial* GetMaterial() const { return mpMaterial; }

        // Takes ownership; a buffer set before is not deleted.
        void SetVertexBuffer(iVertexBuffer* apVtxBuffer) { mpVtxBuffer = apVtxBuffer; }
        iVertexBuffer* GetVertexBuffer() const { return mpVtxBuffer; }

        //------------------------------------------------------------------
        // Colliders

        // A new record with an empty group; the caller fills size, offset and flag.
        cMeshCollider* CreateCollider(eCollideShapeType aType);
        int GetColliderNum() const { return static_cast<int>(mvColliders.size()); }
        // Null when the index is out of range.
        cMeshCollider* GetCollider(int alIdx) const;

        // Null without colliders; one shape for one collider, else a compound of all.
        iCollideShape* CreateCollideShape(iPhysicsWorld* apWorld);
        // The size is scaled component-wise by avSizeMul; a null offset uses the collider's.
        static iCollideShape* CreateCollideShapeFromCollider(cMeshCollider* apCollider,
                                                             iPhysicsWorld* apWorld,
                                                             const cVector3f& avSizeMul,
                                                             cMatrixf* apOffsetMtx);

        //------------------------------------------------------------------
        // Vertex-bone pairs

        void AddVertexBonePair(const cVertexBonePair& aPair) { mvVtxBonePairs.push_back(aPair); }
        // New entries are zero; the caller fills them in.
        void ResizeVertexBonePairs(int alSize);
        // Room for that many pairs without changing the count.
        void ReserveVertexBonePairs(int alSize);
        void ClearVertexBonePairs() { mvVtxBonePairs.clear(); }
        int GetVertexBonePairNum() const { return static_cast<int>(mvVtxBonePairs.size()); }
        // Writable; null when the index is out of range.
        cVertexBonePair* GetVertexBonePair(int alIdx);

        //------------------------------------------------------------------
        // Compiling

        // CheckOneSided, CompileBonePairs, then the triangle data. Call once the buffer and
        // pairs are in place.
        void Compile();
        // One face record per triangle of the buffer; left empty when an index is out of range.
        void CompileTriangleData();
        tTriangleDataVec& GetTriangleVec() { return mvTriangles; }
        int GetTriangleNum() const { return static_cast<int>(mvTriangles.size()); }
        // Sets the one-sided flag when every triangle of a small sub mesh faces one way.
        void CheckOneSided();
        // Builds four weights and bone indices per vertex from the pairs.
        void CompileBonePairs();

        //------------------------------------------------------------------
        // Properties

        const tString& GetName() const { return msName; }

        const tString& GetMaterialName() const { return msMaterialName; }
        void SetMaterialName(const tString& asName) { msMaterialName = asName; }

        const cMatrixf& GetLocalTransform() const { return m_mtxLocalTransform; }
        void SetLocalTransform(const cMatrixf& a_mtxTrans) { m_mtxLocalTransform = a_mtxTrans; }

        const cVector3f& GetModelScale() const { return mvModelScale; }
        void SetModelScale(const cVector3f& avScale) { mvModelScale = avScale; }

        bool GetIsHidden() const { return mbIsHidden; }
        void SetIsHidden(bool abHidden) { mbIsHidden = abHidden; }

        bool GetIsOneSided() const { return mbIsOneSided; }
        void SetIsOneSided(bool abOneSided) { mbIsOneSided = abOneSided; }
        const cVector3f& GetOneSidedNormal() const { return mvOneSidedNormal; }
        void SetOneSidedNormal(const cVector3f& avNormal) { mvOneSidedNormal = avNormal; }
        const cVector3f& GetOneSidedPoint() const { return mvOneSidedPoint; }
        void SetOneSidedPoint(const cVector3f& avPoint) { mvOneSidedPoint = avPoint; }

        cMesh* GetParent() const { return mpParent; }
        void SetParent(cMesh* apParent) { mpParent = apParent; }

        // Four entries per vertex; null until CompileBonePairs has found pairs.
        float* GetBoneWeights() const { return mpBoneWeights; }
        unsigned char* GetBoneIndices() const { return mpBoneIdx; }

        cMaterialManager* GetMaterialManager() const { return mpMaterialManager; }

    private:
        void ReleaseMaterial();

        tString msName;
        tString msMaterialName;
        cMaterial* mpMaterial;
        iVertexBuffer* mpVtxBuffer;

        cMatrixf m_mtxLocalTransform;

        tVertexBonePairVec mvVtxBonePairs;
        tMeshColliderVec mvColliders;

        float* mpBoneWeights;
        unsigned char* mpBoneIdx;
        tTriangleDataVec mvTriangles;

        cVector3f mvModelScale;

        bool mbIsHidden;
        bool mbIsOneSided;
        cVector3f mvOneSidedNormal;
        cVector3f mvOneSidedPoint;

        cMaterialManager* mpMaterialManager;
        cMesh* mpParent;
    };

    typedef std::vector<cSubMesh*> tSubMeshVec;
    typedef tSubMeshVec::iterator tSubMeshVecIt;
} // namespace vyr
