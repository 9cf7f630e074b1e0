#pragma once
// One placed instance of a mesh. The mesh is shared and never changes; the entity holds what
// differs per instance: a sub-mesh entity per sub mesh, an animation state per animation, and
// either bone states (skinned meshes, with the skinning matrices and the optional physics-driven
// skeleton) or node states copying the mesh's node tree (unskinned animated meshes).
#include <list>
#include <map>
#include <vector>

#include "math/MathTypes.h"
#include "scene/Entity3D.h"
#include "scene/SubMeshEntity.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAnimation;
    class cAnimationEvent;
    class cAnimationManager;
    class cAnimationState;
    class cBoneState;
    class cMaterialManager;
    class cMesh;
    class cMeshManager;
    class cNode3D;
    class cWorld;
    class iCollideShape;
    class iPhysicsWorld;

    typedef std::multimap<tString, cSubMeshEntity*> tSubMeshEntityMap;
    typedef tSubMeshEntityMap::iterator tSubMeshEntityMapIt;

    typedef std::vector<cAnimationState*> tAnimationStateVec;
    typedef tAnimationStateVec::iterator tAnimationStateVecIt;

    typedef std::vector<cBoneState*> tNodeStateVec;
    typedef tNodeStateVec::iterator tNodeStateVecIt;

    typedef std::map<tString, int> tNodeStateIndexMap;
    typedef tNodeStateIndexMap::iterator tNodeStateIndexMapIt;

    class cMeshEntity : public iEntity3D
    {
        friend class cSubMeshEntity;

    public:
        // The caller's user of the mesh passes to the entity, which releases it through the
        // mesh manager when it dies. No manager is owned; any of them may be null.
        cMeshEntity(const tString& asName, cMesh* apMesh, cMaterialManager* apMaterialManager,
                    cMeshManager* apMeshManager, cAnimationManager* apAnimationManager);
        ~cMeshEntity() override;

        tString GetEntityType() override { return "MeshEntity"; }
        void UpdateLogic(float afTimeStep) override;
        // In world coordinates: from the sub-mesh entities' boxes, or from the bones.
        cBoundingVolume* GetBoundingVolume() override;

        cMesh* GetMesh() const { return mpMesh; }

        // Set by the world; event sounds are created in it.
        void SetWorld(cWorld* apWorld) { mpWorld = apWorld; }
        cWorld* GetWorld() const { return mpWorld; }

        //------------------------------------------------------------------
        // Sub-mesh entities

        int GetSubMeshEntityNum() const { return static_cast<int>(mvSubMeshes.size()); }
        // Null when the index is not below the count.
        cSubMeshEntity* GetSubMeshEntity(unsigned int alIdx) const;
        // The first one made from a sub mesh of that name, or null.
        cSubMeshEntity* GetSubMeshEntityName(const tString& asName);

        //------------------------------------------------------------------
        // Animation

        int GetAnimationStateNum() const { return static_cast<int>(mvAnimationStates.size()); }
        // Null for an index out of range.
        cAnimationState* GetAnimationState(int alIndex) const;
        int GetAnimationStateIndex(const tString& asName);
        cAnimationState* GetAnimationStateFromName(const tString& asName);
        // False, with a warning, for a name no state has.
        bool AnimationIsOver(const tString& asName);

        void Play(int alIndex, bool abLoop, bool abStopPrev);
        void PlayName(const tString& asName, bool abLoop, bool abStopPrev);
        // Fades every playing state out and the target in over the time.
        void PlayFadeTo(int alIndex, bool abLoop, float afTime);
        void PlayFadeToName(const tString& asName, bool abLoop, float afTime);
        void Stop();

        // The state releases the animation through the entity's animation manager when it is
        // deleted. A name already indexed keeps pointing at the older state.
        cAnimationState* AddAnimation(cAnimation* apAnimation, const tString& asName,
                                      float afBaseSpeed);
        void ClearAnimations();

        // The factor every track weight is multiplied by, so the active weights add up to 1.
        float GetAnimationWeightMul();
        void SetNormalizeAnimationWeights(bool abX) { mbNormalizeAnimationWeights = abX; }
        bool GetNormalizeAnimationWeights() const { return mbNormalizeAnimationWeights; }

        void HandleAnimationEvent(cAnimationEvent* apEvent);

        //------------------------------------------------------------------
        // Bone and node states

        int GetBoneStateNum() const { return static_cast<int>(mvBoneStates.size()); }
        // Null for an index out of range.
        cBoneState* GetBoneState(int alIndex) const;
        int GetBoneStateIndex(const tString& asName);
        cBoneState* GetBoneStateFromName(const tString& asName);
        // -1 unless the state is one of this entity's bone states.
        int GetBoneStateIndexFromPtr(cBoneState* apBoneState) const;

        int GetNodeStateNum() const { return static_cast<int>(mvNodeStates.size()); }
        // Null for an index out of range.
        cBoneState* GetNodeState(int alIndex) const;
        int GetNodeStateIndex(const tString& asName);
        cBoneState* GetNodeStateFromName(const tString& asName);

        // The node the bone states hang under; null for an unskinned mesh.
        cNode3D* GetBoneStateRoot() const { return mpRootNode; }

        //------------------------------------------------------------------
        // Skeleton physics

        void SetSkeletonPhysicsActive(bool abX);
        bool GetSkeletonPhysicsActive() const { return mbSkeletonPhysics; }
        void SetSkeletonPhysicsWeight(float afX) { mfSkeletonPhysicsWeight = afX; }
        float GetSkeletonPhysicsWeight() const { return mfSkeletonPhysicsWeight; }
        // Blends the pose back from the bodies to the animation over the time.
        void FadeSkeletonPhysicsWeight(float afTime);
        bool GetSkeletonPhysicsFading() const { return mbSkeletonPhysicsFading; }

        void SetSkeletonCollidersActive(bool abX);
        bool GetSkeletonCollidersActive() const { return mbSkeletonColliders; }

        void AlignBodiesToSkeleton(bool abCalculateSpeed);

        // Tests the shape against every bone's collider body. With neither list given it stops
        // at the first hit; otherwise it collects every hit's first contact and bone index.
        bool CheckColliderShapeCollision(iPhysicsWorld* apWorld, iCollideShape* apShape,
                                         const cMatrixf& a_mtxShape,
                                         std::list<cVector3f>* apPosList,
                                         std::list<int>* apNumList);

        // A turn about y and the position of the top bone, for placing the entity where its
        // rag doll lies.
        cMatrixf CalculateTransformFromSkeleton(cVector3f* apPostion, cVector3f* apAngles);

        //------------------------------------------------------------------
        // Rendering switches, passed on to every sub-mesh entity

        void SetVisible(bool abVisible);
        bool IsVisible() const { return mbVisible; }
        void SetIlluminationAmount(float afX);
        float GetIlluminationAmount() const { return mfIlluminationAmount; }
        void SetCoverageAmount(float afX);
        float GetCoverageAmount() const { return mfCoverageAmount; }
        void SetRenderFlagBit(unsigned int alFlagBit, bool abSet);
        // A static entity skips UpdateLogic.
        void SetStatic(bool abX);
        bool IsStatic() const { return mbStatic; }
        void ResetGraphicsUpdated();

        //------------------------------------------------------------------
        // Graphics

        // Builds the skinning matrices, at most once per logic step or move.
        void UpdateGraphicsForFrame(float afFrameTime);
        // One per bone: entity space to entity space, from bind pose to current pose.
        const tMatrixfVec& GetBoneMatrices() const { return mvBoneMatrices; }

        // Bone 0's position and every later bone grown by its bounding radius, in world space.
        void GetAABBFromBones(cVector3f& avMin, cVector3f& avMax);
        void UpdateBVFromSkeleton();

    private:
        void CreateNodes();
        void UpdateNodeMatrixRec(cNode3D* apNode);
        void SetBoneMatrixFromBodyRec(const cMatrixf& a_mtxParentWorld, cBoneState* apBoneState);
        void UpdateSkinnedPose(float afTimeStep, bool abPlaying);
        void UpdateNodePose(float afTimeStep, bool abPlaying);
        void FireAnimationEvents();

        cMaterialManager* mpMaterialManager;
        cMeshManager* mpMeshManager;
        cAnimationManager* mpAnimationManager;

        cWorld* mpWorld;

        bool mbVisible;
        float mfIlluminationAmount;
        float mfCoverageAmount;

        bool mbUpdatedBones;
        int mlBoneMatricesUpdateCount;

        cMatrixf m_mtxInvWorld;
        int mlInvWorldUpdateCount;

        bool mbStatic;

        tSubMeshEntityVec mvSubMeshes;
        tSubMeshEntityMap m_mapSubMeshes;

        tAnimationStateVec mvAnimationStates;
        tNodeStateIndexMap m_mapAnimationStateIndices;

        cNode3D* mpRootNode;
        tNodeStateVec mvBoneStates;
        tNodeStateIndexMap m_mapBoneStateIndices;
        tNodeStateVec mvTempBoneStates;
        tMatrixfVec mvBoneMatrices;

        bool mbSkeletonPhysics;
        bool mbSkeletonPhysicsFading;
        float mfSkeletonPhysicsFadeSpeed;
        float mfSkeletonPhysicsWeight;

        bool mbSkeletonColliders;

        bool mbNormalizeAnimationWeights;

        bool mbNodeStatesAnimated;
        tNodeStateVec mvNodeStates;
        tNodeStateIndexMap m_mapNodeStateIndices;

        cMesh* mpMesh;
    };
} // namespace vyr
