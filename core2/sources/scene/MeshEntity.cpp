/*
 * Joins a mesh to the world: makes one entity per sub-mesh and poses them by bones, by animated
 * nodes or by fixed node placement, whichever the mesh offers. UpdateLogic moves the ragdoll fade
 * on, builds the pose from animation tracks and physics bodies, updates the sub-meshes and then
 * fires animation events. UpdateGraphicsForFrame later turns the bone states into skinning
 * matrices, guarded by mbUpdatedBones and the transform update count. Bone and node states keep
 * the same index as the mesh's bones and nodes, and much of the code relies on that. The bounding
 * volume is kept in world coordinates and rebuilt on demand.
 */
#include "scene/MeshEntity.h"

#include <cmath>

#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Bone.h"
#include "graphics/BoneState.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "math/Math.h"
#include "physics/CollideData.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "resources/MeshManager.h"
#include "scene/AnimationState.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // A track whose name no bone has; it is neither reported nor applied again.
        const int kTrackHasNoBone = -2;

        // The box of a sub-mesh's positions as the volume's own point pass makes it (the same
        // start and comparisons), in one loop the compiler can keep in registers: every mesh
        // entity made walks all its vertices.
        void LocalBoxOfPoints(const float* apPositions, int alNum, int alStride, cVector3f& avMin,
                              cVector3f& avMax)
        {
            // With no points at all the start values come out unchanged, as a box whose minimum
            // lies above its maximum.
            float fMinX = 100000, fMinY = 100000, fMinZ = 100000;
            float fMaxX = -100000, fMaxY = -100000, fMaxZ = -100000;
            for (int i = 0; i < alNum; ++i)
            {
                // The stride counts floats, not bytes: with a stride of 4, point 2 starts at float
                // 8. Just the first three floats of each point are read.
                const float* pPoint = &apPositions[i * alStride];
                if (pPoint[0] < fMinX)
                    fMinX = pPoint[0];
                if (pPoint[1] < fMinY)
                    fMinY = pPoint[1];
                if (pPoint[2] < fMinZ)
                    fMinZ = pPoint[2];
                if (pPoint[0] > fMaxX)
                    fMaxX = pPoint[0];
                if (pPoint[1] > fMaxY)
                    fMaxY = pPoint[1];
                if (pPoint[2] > fMaxZ)
                    fMaxZ = pPoint[2];
            }
            avMin = cVector3f(fMinX, fMinY, fMinZ);
            avMax = cVector3f(fMaxX, fMaxY, fMaxZ);
        }

        int FindIndex(const tNodeStateIndexMap& aMap, const tString& asName)
        {
            tNodeStateIndexMap::const_iterator it = aMap.find(asName);
            // The -1 for an unknown name is turned into null by the index getters, so name lookups
            // can be chained into them without a test.
            return it == aMap.end() ? -1 : it->second;
        }
    } // namespace

    cMeshEntity::cMeshEntity(const tString& asName, cMesh* apMesh,
                             cMaterialManager* apMaterialManager, cMeshManager* apMeshManager,
                             cAnimationManager* apAnimationManager)
        : iEntity3D(asName), mpMaterialManager(apMaterialManager), mpMeshManager(apMeshManager),
          mpAnimationManager(apAnimationManager), mpWorld(nullptr), mbVisible(true),
          mfIlluminationAmount(1.0f), mfCoverageAmount(1.0f), mbUpdatedBones(true),
          mlBoneMatricesUpdateCount(-1), m_mtxInvWorld(cMatrixf::Identity),
          mlInvWorldUpdateCount(-1), mbStatic(false), mpRootNode(nullptr), mbSkeletonPhysics(false),
          mbSkeletonPhysicsFading(false), mfSkeletonPhysicsFadeSpeed(1.0f),
          mfSkeletonPhysicsWeight(1.0f), mbSkeletonColliders(false),
          mbNormalizeAnimationWeights(true), mbNodeStatesAnimated(true), mpMesh(apMesh)
    {
        // The entity keeps its volume in world coordinates itself.
        mbApplyTransformToBV = false;

        // The entity stays usable without a mesh, but empty: it has no sub-meshes, states or root
        // node, which is why later methods test mpMesh or mpRootNode.
        if (mpMesh == nullptr)
        {
            Error("Mesh entity '%s' created without a mesh!\n", msName.c_str());
            return;
        }

        // Sub-mesh entities
        for (int i = 0; i < mpMesh->GetSubMeshNum(); ++i)
        {
            cSubMesh* pSubMesh = mpMesh->GetSubMesh(static_cast<unsigned int>(i));
            cSubMeshEntity* pSub = new cSubMeshEntity(msName + "_" + pSubMesh->GetName(), this,
                                                      pSubMesh, mpMaterialManager);
            mvSubMeshes.push_back(pSub);
            m_mapSubMeshes.insert(tSubMeshEntityMap::value_type(pSubMesh->GetName(), pSub));

            iVertexBuffer* pVtx = pSubMesh->GetVertexBuffer();
            const float* pPositions =
                pVtx != nullptr ? pVtx->GetFloatArray(eVertexBufferElement_Position) : nullptr;
            // A sub-mesh without float positions keeps the volume it was made with.
            if (pPositions != nullptr)
            {
                cVector3f vMin, vMax;
                LocalBoxOfPoints(pPositions, pVtx->GetVertexNum(),
                                 pVtx->GetElementNum(eVertexBufferElement_Position), vMin, vMax);
                pSub->mBoundingVolume.SetLocalMinMax(vMin, vMax);
            }
        }

        // The mesh owns its animations, so these states do not release them.
        for (int i = 0; i < mpMesh->GetAnimationNum(); ++i)
        {
            cAnimation* pAnimation = mpMesh->GetAnimation(i);
            cAnimationState* pState =
                new cAnimationState(pAnimation, pAnimation->GetName(), nullptr);
            mvAnimationStates.push_back(pState);
            // The state has already been pushed, so its index is the size less one.
            m_mapAnimationStateIndices.insert(tNodeStateIndexMap::value_type(
                pAnimation->GetName(), static_cast<int>(mvAnimationStates.size()) - 1));
        }

        cSkeleton* pSkeleton = mpMesh->GetSkeleton();
        // Three layouts follow: a skeleton gives bone states under an extra root node; animations
        // without a skeleton give node states; a mesh with neither gets its sub-meshes placed once
        // from the mesh's nodes.
        if (pSkeleton != nullptr)
        {
            mpRootNode = new cNode3D("BoneStateRoot", false);
            AddNodeChild(mpRootNode);

            const int lBoneNum = pSkeleton->GetBoneNum();
            mvBoneStates.reserve(lBoneNum);
            // All states are made before any is linked, because the parents are looked up by name
            // and a bone may come before its parent in the list.
            for (int i = 0; i < lBoneNum; ++i)
            {
                cBone* pBone = pSkeleton->GetBoneByIndex(i);
                cBoneState* pState = new cBoneState(pBone->GetName(), false);
                pState->SetMatrix(pBone->GetLocalTransform(), true);
                mvBoneStates.push_back(pState);
                m_mapBoneStateIndices.insert(tNodeStateIndexMap::value_type(pBone->GetName(), i));
            }

            for (int i = 0; i < lBoneNum; ++i)
            {
                cBone* pParentBone = pSkeleton->GetBoneByIndex(i)->GetParent();
                cBoneState* pParentState =
                    pParentBone != nullptr ? GetBoneStateFromName(pParentBone->GetName()) : nullptr;
                // A bone without a parent hangs on the extra root, so a walk from mpRootNode
                // reaches the entire pose.
                mvBoneStates[i]->SetParent(pParentState != nullptr ? pParentState : mpRootNode);
            }

            mvBoneMatrices.resize(lBoneNum, cMatrixf::Identity);

            for (int i = 0; i < lBoneNum; ++i)
                mvBoneStates[i]->SetMatrix(pSkeleton->GetBoneByIndex(i)->GetLocalTransform(), true);

            // These spare states are not linked to each other. They lend their local matrices to
            // the blend between physics and the bind pose.
            mvTempBoneStates.reserve(lBoneNum);
            for (int i = 0; i < lBoneNum; ++i)
                mvTempBoneStates.push_back(new cBoneState(mvBoneStates[i]->GetName(), false));

            // Skinned sub meshes follow the entity and are deformed by the bone matrices.
            for (cSubMeshEntity* pSub : mvSubMeshes)
                AddChild(pSub);
        }
        else if (!mvAnimationStates.empty())
        {
            CreateNodes();
        }
        else
        {
            for (cSubMeshEntity* pSub : mvSubMeshes)
            {
                // The placement is baked in once from the node's world matrix, as no node states
                // exist to move the sub-mesh. A missing node is reported, but the sub-mesh is
                // still attached.
                if (mpMesh->GetNodeNum() > 0)
                {
                    const tString& sName = pSub->GetSubMesh()->GetName();
                    cNode3D* pNode = mpMesh->GetNodeByName(sName);
                    if (pNode != nullptr)
                        pSub->SetMatrix(pNode->GetWorldMatrix());
                    else
                        Error("Cannot find node '%s' in mesh '%s'\n", sName.c_str(),
                              mpMesh->GetName().c_str());
                }
                AddChild(pSub);
            }
        }
    }

    cMeshEntity::~cMeshEntity()
    {
        // The sub-mesh entities go first: they point at sub-meshes of mpMesh, which is given back
        // further down. Each is detached before its deletion so that its parent keeps no dead
        // pointer.
        for (cSubMeshEntity* pSub : mvSubMeshes)
        {
            if (pSub->GetEntityParent() != nullptr)
                pSub->GetEntityParent()->RemoveChild(pSub);
            delete pSub;
        }
        mvSubMeshes.clear();
        m_mapSubMeshes.clear();

        delete mpRootNode;
        mpRootNode = nullptr;

        if (mpMeshManager != nullptr && mpMesh != nullptr)
            mpMeshManager->Destroy(mpMesh);

        STLDeleteAll(mvNodeStates);
        STLDeleteAll(mvBoneStates);
        STLDeleteAll(mvTempBoneStates);
        STLDeleteAll(mvAnimationStates);
    }

    //------------------------------------------------------------------
    // Node states

    void cMeshEntity::CreateNodes()
    {
        // May be called repeatedly: it does nothing once the states exist. Skinned meshes are left
        // out since their bones do this work.
        if (!mvNodeStates.empty() || mpMesh == nullptr || mpMesh->GetSkeleton() != nullptr ||
            mpMesh->GetNodeNum() <= 0)
        {
            return;
        }

        for (cSubMeshEntity* pSub : mvSubMeshes)
        {
            // A mesh that began as fixed has its sub-meshes attached with baked placements. Both
            // are undone here, or the baked matrix would be applied on top of the node's.
            RemoveChild(pSub);
            pSub->SetMatrix(cMatrixf::Identity);
        }

        const int lNodeNum = mpMesh->GetNodeNum();
        mvNodeStates.reserve(lNodeNum);
        for (int i = 0; i < lNodeNum; ++i)
        {
            cNode3D* pNode = mpMesh->GetNode(i);
            cBoneState* pState = new cBoneState(pNode->GetName(), false);
            // The local matrix is used here, not the world matrix of the fixed layout, because the
            // parents' transforms now come in through the state hierarchy.
            pState->SetMatrix(pNode->GetLocalMatrix(), true);
            mvNodeStates.push_back(pState);
            m_mapNodeStateIndices.insert(tNodeStateIndexMap::value_type(pNode->GetName(), i));

            cSubMeshEntity* pSub = GetSubMeshEntityName(pNode->GetName());
            // A sub-mesh follows the node that shares its name; nodes without such a sub-mesh
            // still get a state, as they may be parents of others.
            if (pSub != nullptr)
                pSub->SetLocalNode(pState);
        }

        // Linking needs a second pass, since a parent may stand later in the list than its child.
        for (int i = 0; i < lNodeNum; ++i)
        {
            cNode3D* pParent = mpMesh->GetNode(i)->GetParent();
            cBoneState* pParentState =
                pParent != nullptr ? GetNodeStateFromName(pParent->GetName()) : nullptr;
            // A node named like its own parent must not become its own parent.
            if (pParentState == nullptr || pParentState == mvNodeStates[i])
                AddNodeChild(mvNodeStates[i]);
            else
                mvNodeStates[i]->SetParent(pParentState);
        }

        SetTransformUpdated(true);
    }

    //------------------------------------------------------------------
    // Sub-mesh entities

    cSubMeshEntity* cMeshEntity::GetSubMeshEntity(unsigned int alIdx) const
    {
        // The index is unsigned, so a negative number passed in becomes a huge one and is rejected
        // by this single test.
        if (alIdx >= mvSubMeshes.size())
            return nullptr;
        return mvSubMeshes[alIdx];
    }

    cSubMeshEntity* cMeshEntity::GetSubMeshEntityName(const tString& asName)
    {
        tSubMeshEntityMapIt it = m_mapSubMeshes.find(asName);
        return it == m_mapSubMeshes.end() ? nullptr : it->second;
    }

    //------------------------------------------------------------------
    // Animation states

    cAnimationState* cMeshEntity::GetAnimationState(int alIndex) const
    {
        if (alIndex < 0 || alIndex >= static_cast<int>(mvAnimationStates.size()))
            return nullptr;
        return mvAnimationStates[alIndex];
    }

    int cMeshEntity::GetAnimationStateIndex(const tString& asName)
    {
        return FindIndex(m_mapAnimationStateIndices, asName);
    }

    cAnimationState* cMeshEntity::GetAnimationStateFromName(const tString& asName)
    {
        return GetAnimationState(GetAnimationStateIndex(asName));
    }

    bool cMeshEntity::AnimationIsOver(const tString& asName)
    {
        cAnimationState* pState = GetAnimationStateFromName(asName);
        if (pState == nullptr)
        {
            Warning("Can not find animation '%s' in mesh entity '%s'\n", asName.c_str(),
                    msName.c_str());
            // An unknown name counts as not over, so code that waits for the end of a misspelt
            // animation goes on waiting.
            return false;
        }
        return pState->IsOver();
    }

    void cMeshEntity::Stop()
    {
        // Stops and rewinds each state but leaves its weight, which is why Play sets the weight
        // again.
        for (cAnimationState* pState : mvAnimationStates)
        {
            pState->SetActive(false);
            pState->SetTimePosition(0);
        }
    }

    void cMeshEntity::Play(int alIndex, bool abLoop, bool abStopPrev)
    {
        // Stopping comes before the index is checked, so a bad index with abStopPrev set leaves
        // nothing playing. PlayName rejects unknown names earlier and then stops nothing.
        if (abStopPrev)
            Stop();

        cAnimationState* pState = GetAnimationState(alIndex);
        if (pState == nullptr)
            return;

        pState->SetActive(true);
        pState->SetTimePosition(0);
        pState->SetLoop(abLoop);
        // An earlier fade may have left the weight low. Without abStopPrev, two states at weight 1
        // share the pose, half each, when weights are normalized.
        pState->SetWeight(1);
    }

    void cMeshEntity::PlayName(const tString& asName, bool abLoop, bool abStopPrev)
    {
        const int lIndex = GetAnimationStateIndex(asName);
        if (lIndex < 0)
        {
            Warning("Can not find animation '%s' in meshentity '%s'\n", asName.c_str(),
                    msName.c_str());
            return;
        }
        Play(lIndex, abLoop, abStopPrev);
    }

    void cMeshEntity::PlayFadeTo(int alIndex, bool abLoop, float afTime)
    {
        // Nothing changes for an index that names no state, not even the fades.
        cAnimationState* pTarget = GetAnimationState(alIndex);
        if (pTarget == nullptr)
            return;

        // The target itself may be active and be told to fade out here, so its FadeIn has to come
        // after this loop.
        for (cAnimationState* pState : mvAnimationStates)
        {
            if (pState->IsActive())
                pState->FadeOut(afTime);
        }

        // An idle target starts from nothing. One that is already active keeps its weight and
        // rises from there, which avoids a jump in the pose.
        if (!pTarget->IsActive())
            pTarget->SetWeight(0);
        pTarget->SetActive(true);
        pTarget->SetTimePosition(0);
        pTarget->SetLoop(abLoop);
        pTarget->FadeIn(afTime);
    }

    void cMeshEntity::PlayFadeToName(const tString& asName, bool abLoop, float afTime)
    {
        const int lIndex = GetAnimationStateIndex(asName);
        if (lIndex < 0)
        {
            Warning("Can not find animation '%s' in mesh entity '%s'\n", asName.c_str(),
                    msName.c_str());
            return;
        }
        PlayFadeTo(lIndex, abLoop, afTime);
    }

    // Adds an animation that does not come with the mesh. The new state gets the animation
    // manager, unlike the states made in the constructor, so that it can release the animation.
    // The entity owns the returned state.
    cAnimationState* cMeshEntity::AddAnimation(cAnimation* apAnimation, const tString& asName,
                                               float afBaseSpeed)
    {
        // A mesh with neither a skeleton nor animations has no node states yet; they must exist
        // before a track can move anything.
        CreateNodes();

        cAnimationState* pState = new cAnimationState(apAnimation, asName, mpAnimationManager);
        pState->SetBaseSpeed(afBaseSpeed);
        mvAnimationStates.push_back(pState);
        m_mapAnimationStateIndices.insert(
            tNodeStateIndexMap::value_type(asName, static_cast<int>(mvAnimationStates.size()) - 1));
        return pState;
    }

    void cMeshEntity::ClearAnimations()
    {
        // Deletes the mesh's own states along with the added ones, so state pointers fetched
        // earlier are dead afterwards.
        STLDeleteAll(mvAnimationStates);
        // Old names must not survive, or they would find whichever animation later takes their
        // index.
        m_mapAnimationStateIndices.clear();
    }

    // Gives the factor that makes the active weights add up to 1. Weights of 1 and 0.25 sum to
    // 1.25, so the factor is 0.8 and the shares become 0.8 and 0.2. A lone state at 0.25 gets a
    // factor of 4 and so shows in full.
    float cMeshEntity::GetAnimationWeightMul()
    {
        if (!mbNormalizeAnimationWeights)
            return 1.0f;

        float fSum = 0.0f;
        int lActive = 0;
        for (cAnimationState* pState : mvAnimationStates)
        {
            if (pState->IsActive())
            {
                fSum += pState->GetWeight();
                ++lActive;
            }
        }
        // A sum of zero, as at the very start of a fade-in with nothing else playing, must not be
        // divided by; the weights are then used as they are.
        if (lActive > 0 && fSum > 0.0f)
            return 1.0f / fSum;
        return 1.0f;
    }

    void cMeshEntity::HandleAnimationEvent(cAnimationEvent* apEvent)
    {
        // Sound is the one event type acted on; others, empty names and entities outside a world
        // are ignored quietly.
        if (apEvent == nullptr || apEvent->mType != eAnimationEventType_PlaySound ||
            apEvent->msValue.empty() || mpWorld == nullptr)
        {
            return;
        }

        cSoundEntity* pSound = mpWorld->CreateSoundEntity("AnimEvent", apEvent->msValue, true);
        if (pSound == nullptr)
            return;
        pSound->SetSaved(false);

        cNode3D* pTop = nullptr;
        if (mpRootNode != nullptr)
        {
            cNodeIterator it = mpRootNode->GetChildIterator();
            // The first child of the root is the top bone, so the sound travels with the skeleton.
            // Meshes without bones get the sound at the centre of their volume.
            if (it.HasNext())
                pTop = it.Next();
        }
        if (pTop != nullptr)
            pTop->AddEntity(pSound);
        else
            pSound->SetPosition(mBoundingVolume.GetWorldCenter());
    }

    //------------------------------------------------------------------
    // Bone and node states

    cBoneState* cMeshEntity::GetBoneState(int alIndex) const
    {
        if (alIndex < 0 || alIndex >= static_cast<int>(mvBoneStates.size()))
            return nullptr;
        return mvBoneStates[alIndex];
    }

    int cMeshEntity::GetBoneStateIndex(const tString& asName)
    {
        return FindIndex(m_mapBoneStateIndices, asName);
    }

    cBoneState* cMeshEntity::GetBoneStateFromName(const tString& asName)
    {
        return GetBoneState(GetBoneStateIndex(asName));
    }

    // A linear search by address, unlike the name lookup, so its cost grows with the number of
    // bones.
    int cMeshEntity::GetBoneStateIndexFromPtr(cBoneState* apBoneState) const
    {
        for (size_t i = 0; i < mvBoneStates.size(); ++i)
        {
            if (mvBoneStates[i] == apBoneState)
                return static_cast<int>(i);
        }
        return -1;
    }

    cBoneState* cMeshEntity::GetNodeState(int alIndex) const
    {
        if (alIndex < 0 || alIndex >= static_cast<int>(mvNodeStates.size()))
            return nullptr;
        return mvNodeStates[alIndex];
    }

    int cMeshEntity::GetNodeStateIndex(const tString& asName)
    {
        return FindIndex(m_mapNodeStateIndices, asName);
    }

    cBoneState* cMeshEntity::GetNodeStateFromName(const tString& asName)
    {
        return GetNodeState(GetNodeStateIndex(asName));
    }

    //------------------------------------------------------------------
    // Logic

    void cMeshEntity::UpdateLogic(float afTimeStep)
    {
        // A static entity skips everything below: its animations do not advance and no events
        // fire.
        if (mbStatic || mpMesh == nullptr)
            return;

        if (mbSkeletonPhysicsFading && mbSkeletonPhysics)
        {
            // The speed is the inverse of the fade time: a fade of 2 seconds gives 0.5, so a step
            // of 0.1 takes 0.05 off the weight and about twenty steps use it up.
            mfSkeletonPhysicsWeight -= afTimeStep * mfSkeletonPhysicsFadeSpeed;
            if (mfSkeletonPhysicsWeight <= 0.0f)
            {
                mbSkeletonPhysicsFading = false;
                mfSkeletonPhysicsWeight = 1.0f;
                // At the end of the fade physics is switched off before the pose is built, so this
                // same step already shows pure animation.
                SetSkeletonPhysicsActive(false);
            }
        }

        // Active physics needs a new pose even when the mesh has no animations.
        if (!mvAnimationStates.empty() || mbSkeletonPhysics)
        {
            bool bPlaying = false;
            for (cAnimationState* pState : mvAnimationStates)
            {
                if (pState->IsActive())
                {
                    bPlaying = true;
                    break;
                }
            }

            if (mpMesh->GetSkeleton() != nullptr)
                UpdateSkinnedPose(afTimeStep, bPlaying);
            else
                UpdateNodePose(afTimeStep, bPlaying);
        }

        for (cSubMeshEntity* pSub : mvSubMeshes)
            pSub->UpdateLogic(afTimeStep);

        // Runs after the pose code, which has moved the time positions on; events are matched
        // against the stretch of time just covered.
        FireAnimationEvents();

        // Makes UpdateGraphicsForFrame rebuild the skinning matrices even if the entity itself has
        // not moved.
        if (mpMesh->GetSkeleton() != nullptr)
            mbUpdatedBones = true;
    }

    // Builds the pose in stages whose order matters: bind pose, bodies, blend, tracks, matrices
    // down the tree, then everything that hangs on the bones. Bodies and tracks write local
    // matrices, so the world matrices read by the later stages depend on them.
    void cMeshEntity::UpdateSkinnedPose(float afTimeStep, bool abPlaying)
    {
        cSkeleton* pSkeleton = mpMesh->GetSkeleton();
        const int lBoneNum = static_cast<int>(mvBoneStates.size());
        // At full physics weight there is nothing to mix, and the spare states need no reset.
        const bool bBlendPhysics = mbSkeletonPhysics && mfSkeletonPhysicsWeight != 1.0f;

        // Back to the bind pose; the tracks add their share on top.
        for (int i = 0; i < lBoneNum; ++i)
        {
            const cMatrixf& mtxBind = pSkeleton->GetBoneByIndex(i)->GetLocalTransform();
            mvBoneStates[i]->SetMatrix(mtxBind, false);
            if (bBlendPhysics)
                mvTempBoneStates[i]->SetMatrix(mtxBind, false);
        }

        if (mbSkeletonPhysics)
        {
            const cMatrixf mtxRoot = mpRootNode->GetWorldMatrix();
            cNodeIterator it = mpRootNode->GetChildIterator();
            while (it.HasNext())
            {
                // Other things than bones may hang on the root, such as nodes attached from
                // outside, so the type is checked.
                cBoneState* pChild = dynamic_cast<cBoneState*>(it.Next());
                if (pChild != nullptr)
                    SetBoneMatrixFromBodyRec(mtxRoot, pChild);
            }

            // The spare states hold the bind pose and the real ones the pose of the bodies. As the
            // weight falls from 1 towards 0, the result moves from the bodies to the bind pose.
            if (mfSkeletonPhysicsWeight != 1.0f)
            {
                for (int i = 0; i < lBoneNum; ++i)
                {
                    mvBoneStates[i]->SetMatrix(
                        cMath::MatrixSlerp(mfSkeletonPhysicsWeight,
                                           mvTempBoneStates[i]->GetLocalMatrix(),
                                           mvBoneStates[i]->GetLocalMatrix(), true),
                        false);
                }
            }
        }

        // Computed once before the loop, so that all states in this step are scaled alike although
        // each one is updated within it.
        const float fWeightMul = GetAnimationWeightMul();
        for (cAnimationState* pState : mvAnimationStates)
        {
            if (!pState->IsActive())
                continue;

            cAnimation* pAnim = pState->GetAnimation();
            const int lTrackNum = pAnim != nullptr ? pAnim->GetTrackNum() : 0;
            for (int i = 0; i < lTrackNum; ++i)
            {
                cAnimationTrack* pTrack = pAnim->GetTrack(i);
                int lIdx = pTrack->GetNodeIndex();
                // The marker is negative too, so it has to be tested before the general "not
                // resolved yet" case below; otherwise the name would be looked up on each update.
                if (lIdx == kTrackHasNoBone)
                    continue;
                if (lIdx < 0)
                {
                    lIdx = pSkeleton->GetBoneIndexByName(pTrack->GetName());
                    if (lIdx < 0)
                    {
                        // The loader keeps a track for every node of the scene, the skinned
                        // mesh's own node among them: that one has no bone to move.
                        if (mpMesh->GetSubMeshName(pTrack->GetName()) == nullptr)
                            Error("Track '%s' in '%s' does not have a corresponding bone! "
                                  "Skeleton bone name mismatch?\n",
                                  pTrack->GetName().c_str(), mpMesh->GetName().c_str());
                        pTrack->SetNodeIndex(kTrackHasNoBone);
                        continue;
                    }
                    // The found index is kept on the track, which saves the name search on later
                    // updates.
                    pTrack->SetNodeIndex(lIdx);
                }
                // The index lives in the shared animation; another mesh may have resolved it.
                if (lIdx >= lBoneNum)
                    continue;
                // Sampled at the time before Update moves it on, so a newly started animation
                // shows its first frame.
                pTrack->ApplyToNode(mvBoneStates[lIdx], pState->GetTimePosition(),
                                    fWeightMul * pState->GetWeight());
            }
            pState->Update(afTimeStep);
        }

        if (abPlaying)
        {
            // Starts at the root's children because the root itself is not animated; the recursion
            // covers the rest.
            cNodeIterator it = mpRootNode->GetChildIterator();
            while (it.HasNext())
                UpdateNodeMatrixRec(it.Next());
        }
        if (abPlaying || mbSkeletonPhysics)
        {
            // Entities attached to bones have to move after the bones' matrices are final.
            for (cBoneState* pState : mvBoneStates)
                pState->UpdateEntityChildren();
        }

        // Colliders trail the animated bones. While physics drives the skeleton they are left
        // alone, as the ragdoll bodies then stand for the bones.
        if (mbSkeletonColliders && !mbSkeletonPhysics)
        {
            for (cBoneState* pState : mvBoneStates)
            {
                iPhysicsBody* pBody = pState->GetColliderBody();
                if (pBody != nullptr)
                    pBody->SetMatrix(
                        cMath::MatrixMul(pState->GetWorldMatrix(), pState->GetBodyMatrix()));
            }
        }

        for (cSubMeshEntity* pSub : mvSubMeshes)
            pSub->SetTransformUpdated(true);
    }

    // The counterpart of UpdateSkinnedPose for meshes without a skeleton. Ragdoll physics plays no
    // part here, and nothing is done when no animation plays and the rest pose is already in
    // place.
    void cMeshEntity::UpdateNodePose(float afTimeStep, bool abPlaying)
    {
        if (abPlaying)
        {
            // Starts from identity, not from the rest pose, so here the tracks supply a node's
            // whole transform and not an addition to it.
            for (cBoneState* pState : mvNodeStates)
                pState->SetMatrix(cMatrixf::Identity, true);

            const float fWeightMul = GetAnimationWeightMul();
            const int lNodeNum = static_cast<int>(mvNodeStates.size());
            for (cAnimationState* pState : mvAnimationStates)
            {
                if (!pState->IsActive())
                    continue;

                cAnimation* pAnim = pState->GetAnimation();
                const int lTrackNum = pAnim != nullptr ? pAnim->GetTrackNum() : 0;
                for (int i = 0; i < lTrackNum; ++i)
                {
                    cAnimationTrack* pTrack = pAnim->GetTrack(i);
                    int lIdx = pTrack->GetNodeIndex();
                    // A track without a node of its name is looked up again next time: the
                    // animation may be shared with a mesh that has the node.
                    if (lIdx < 0)
                    {
                        lIdx = GetNodeStateIndex(pTrack->GetName());
                        if (lIdx < 0)
                            continue;
                        pTrack->SetNodeIndex(lIdx);
                    }
                    // The index may have been stored by another mesh that shares this animation
                    // and has more nodes.
                    if (lIdx >= lNodeNum)
                        continue;
                    pTrack->ApplyToNode(mvNodeStates[lIdx], pState->GetTimePosition(),
                                        fWeightMul * pState->GetWeight());
                }
                pState->Update(afTimeStep);
            }

            for (cBoneState* pState : mvNodeStates)
            {
                // Only nodes that hang directly on the entity start a walk; the others are reached
                // through their parents, and starting from them as well would repeat the work.
                if (pState->GetEntityParent() == this)
                    UpdateNodeMatrixRec(pState);
            }
            mbNodeStatesAnimated = true;
        }
        else if (mbNodeStatesAnimated)
        {
            // Puts the rest pose back once after playing ends. The flag then keeps idle entities
            // from rewriting it on each update; it starts out true, so the first idle update also
            // does this.
            for (size_t i = 0; i < mvNodeStates.size(); ++i)
                mvNodeStates[i]->SetMatrix(mpMesh->GetNode(static_cast<int>(i))->GetLocalMatrix(),
                                           true);
            mbNodeStatesAnimated = false;
        }
    }

    void cMeshEntity::FireAnimationEvents()
    {
        for (cAnimationState* pState : mvAnimationStates)
        {
            if (!pState->IsActive() || pState->IsPaused())
                continue;

            const float fPrev = pState->GetPreviousTimePosition();
            const float fNow = pState->GetTimePosition();
            for (int i = 0; i < pState->GetEventNum(); ++i)
            {
                cAnimationEvent* pEvent = pState->GetEvent(i);
                // The window includes its start but not its end. From 0.48 to 0.52 an event at
                // 0.50 fires, while one at 0.52 waits for the next step, which begins there, so it
                // fires once and not twice.
                if (fPrev <= pEvent->mfTime && pEvent->mfTime < fNow)
                    HandleAnimationEvent(pEvent);
            }
        }
    }

    void cMeshEntity::UpdateNodeMatrixRec(cNode3D* apNode)
    {
        // The node's matrix has to be brought up to date before the children are visited, because
        // theirs build on it.
        apNode->UpdateMatrix(false);
        if (apNode->GetUsePreAnimTransform())
            apNode->SetMatrix(
                cMath::MatrixMul(apNode->GetLocalMatrix(), apNode->GetPreAnimTransform()), false);

        cNodeIterator it = apNode->GetChildIterator();
        while (it.HasNext())
            UpdateNodeMatrixRec(it.Next());
    }

    // Turns body placements into local bone matrices, parents before children. The parent's world
    // matrix is passed down as just computed, so a child's local matrix is relative to where the
    // parent's body has put it.
    void cMeshEntity::SetBoneMatrixFromBodyRec(const cMatrixf& a_mtxParentWorld,
                                               cBoneState* apBoneState)
    {
        iPhysicsBody* pBody = apBoneState->GetBody();
        cMatrixf mtxBoneWorld;
        if (pBody != nullptr)
        {
            // With offsets along x only: a body at 5 that sits 1 away from its bone puts the bone
            // at 4, and with the parent at 3 the local offset becomes 1.
            mtxBoneWorld =
                cMath::MatrixMul(pBody->GetWorldMatrix(), apBoneState->GetInvBodyMatrix());
            apBoneState->SetMatrix(
                cMath::MatrixMul(cMath::MatrixInverse(a_mtxParentWorld), mtxBoneWorld), false);
        }
        else
        {
            // A bone without a body keeps the local pose set earlier and follows its parent; its
            // world matrix then serves as the base for its children.
            mtxBoneWorld = apBoneState->GetWorldMatrix();
        }

        cNodeIterator it = apBoneState->GetChildIterator();
        while (it.HasNext())
        {
            cBoneState* pChild = dynamic_cast<cBoneState*>(it.Next());
            if (pChild != nullptr)
                SetBoneMatrixFromBodyRec(mtxBoneWorld, pChild);
        }
    }

    //------------------------------------------------------------------
    // Skeleton physics

    void cMeshEntity::SetSkeletonPhysicsActive(bool abX)
    {
        mbSkeletonPhysics = abX;
        ResetGraphicsUpdated();
        mbSkeletonPhysicsFading = false;
        mfSkeletonPhysicsWeight = 1.0f;

        for (cBoneState* pState : mvBoneStates)
        {
            iPhysicsBody* pBody = pState->GetBody();
            if (pBody == nullptr)
                continue;

            pBody->SetActive(abX);
            pBody->Enable();
            if (!abX)
            {
                // Leftover speed would otherwise still be on the body when physics is switched on
                // again.
                pBody->SetLinearVelocity(cVector3f(0, 0, 0));
                pBody->SetAngularVelocity(cVector3f(0, 0, 0));
            }

            // Ragdoll body and collider take turns, so the two shapes of one bone do not both act
            // at the same time.
            if (mbSkeletonColliders && pState->GetColliderBody() != nullptr)
                pState->GetColliderBody()->SetActive(!abX);
        }
    }

    void cMeshEntity::FadeSkeletonPhysicsWeight(float afTime)
    {
        // There is nothing to fade out of when physics is off. The time must be above zero, as the
        // speed is its inverse.
        if (!mbSkeletonPhysics)
            return;

        mbSkeletonPhysicsFading = true;
        mfSkeletonPhysicsFadeSpeed = 1.0f / afTime;

        // The bodies freeze while the pose blends back.
        for (cBoneState* pState : mvBoneStates)
        {
            if (pState->GetBody() != nullptr)
                pState->GetBody()->SetActive(false);
        }
    }

    void cMeshEntity::SetSkeletonCollidersActive(bool abX)
    {
        mbSkeletonColliders = abX;
        for (cBoneState* pState : mvBoneStates)
        {
            iPhysicsBody* pBody = pState->GetColliderBody();
            // While the ragdoll is active the request is just remembered in mbSkeletonColliders;
            // SetSkeletonPhysicsActive(false) then brings the colliders in.
            if (pBody != nullptr)
                pBody->SetActive(abX && !mbSkeletonPhysics);
        }
    }

    void cMeshEntity::AlignBodiesToSkeleton(bool abCalculateSpeed)
    {
        (void)abCalculateSpeed;
        for (cBoneState* pState : mvBoneStates)
        {
            iPhysicsBody* pBody = pState->GetBody();
            // Bone world matrix times body offset gives the body's place, the reverse of the step
            // in SetBoneMatrixFromBodyRec. Done before physics is switched on, it lets the ragdoll
            // start from the pose on show.
            if (pBody != nullptr)
                pBody->SetMatrix(
                    cMath::MatrixMul(pState->GetWorldMatrix(), pState->GetBodyMatrix()));
        }
    }

    // Tests a shape against the bone colliders. With no list given it stops at the first hit; with
    // a list it visits each collider and appends to it without clearing. With both lists, entry n
    // of one belongs to entry n of the other.
    bool cMeshEntity::CheckColliderShapeCollision(iPhysicsWorld* apWorld, iCollideShape* apShape,
                                                  const cMatrixf& a_mtxShape,
                                                  std::list<cVector3f>* apPosList,
                                                  std::list<int>* apNumList)
    {
        if (apWorld == nullptr || apShape == nullptr)
            return false;

        bool bCollision = false;
        cCollideData collideData;
        collideData.SetMaxSize(1);

        for (size_t i = 0; i < mvBoneStates.size(); ++i)
        {
            cBoneState* pState = mvBoneStates[i];
            iPhysicsBody* pBody = pState->GetColliderBody();
            if (pBody == nullptr)
                continue;

            // The collider is moved to its bone first, so the test also holds when the bones have
            // moved since the colliders were last placed.
            pBody->SetMatrix(cMath::MatrixMul(pState->GetWorldMatrix(), pState->GetBodyMatrix()));

            // The same data object serves all bones, so the points of the previous test are
            // cleared.
            collideData.mlNumOfPoints = 0;
            if (!apWorld->CheckShapeCollision(pBody->GetShape(), pBody->GetLocalMatrix(), apShape,
                                              a_mtxShape, collideData, 1, false))
            {
                continue;
            }

            if (apPosList == nullptr && apNumList == nullptr)
                return true;

            bCollision = true;
            if (apPosList != nullptr)
                apPosList->push_back(collideData.mvContactPoints[0].mvPoint);
            if (apNumList != nullptr)
                apNumList->push_back(static_cast<int>(i));
        }
        return bCollision;
    }

    // Finds where an upright entity should stand to match the skeleton: the top bone's world
    // position and a turn about y alone. Tilt is dropped, so a ragdoll lying on the floor still
    // gives a level transform. Either output pointer may be null.
    cMatrixf cMeshEntity::CalculateTransformFromSkeleton(cVector3f* apPostion, cVector3f* apAngles)
    {
        cNode3D* pTopState = nullptr;
        if (mpRootNode != nullptr)
        {
            cNodeIterator it = mpRootNode->GetChildIterator();
            if (it.HasNext())
                pTopState = it.Next();
        }
        cBone* pTopBone = nullptr;
        if (mpMesh != nullptr && mpMesh->GetSkeleton() != nullptr)
        {
            // The skeleton's root bone is a holder, like mpRootNode among the states, so its first
            // child is the partner of the first child there.
            cBoneIterator it = mpMesh->GetSkeleton()->GetRootBone()->GetChildIterator();
            if (it.HasNext())
                pTopBone = it.Next();
        }

        // No skeleton to read a pose from.
        if (pTopState == nullptr || pTopBone == nullptr)
        {
            if (apPostion != nullptr)
                *apPostion = cVector3f(0, 0, 0);
            if (apAngles != nullptr)
                *apAngles = cVector3f(0, 0, 0);
            return cMatrixf::Identity;
        }

        // In the inverse of a pure rotation, row 2 is the z axis of the original. Its x and z
        // parts give the heading in the bind pose, and the same is done below for the current
        // pose; the turn is the difference of the two angles.
        const cMatrixf& mtxBoneInv = pTopBone->GetInvWorldTransform();
        const float fBoneAngle = cMath::GetAngleFromPoints2D(
            cVector2f(0, 0), cVector2f(-mtxBoneInv.m[2][0], -mtxBoneInv.m[2][2]));

        const cMatrixf mtxStateInv = cMath::MatrixInverse(pTopState->GetWorldMatrix());
        const float fStateAngle = cMath::GetAngleFromPoints2D(
            cVector2f(0, 0), cVector2f(-mtxStateInv.m[2][0], -mtxStateInv.m[2][2]));

        const cVector3f vPos = pTopState->GetWorldPosition();
        cMatrixf mtxResult = cMath::MatrixRotateY(fBoneAngle - fStateAngle);
        mtxResult.SetTranslation(vPos);

        if (apPostion != nullptr)
            *apPostion = vPos;
        if (apAngles != nullptr)
            *apAngles = cVector3f(0, fBoneAngle - fStateAngle, 0);
        return mtxResult;
    }

    //------------------------------------------------------------------
    // Rendering switches

    void cMeshEntity::SetVisible(bool abVisible)
    {
        // A repeated value stops here, so a sub-mesh whose visibility was set on its own is not
        // brought back in line by it.
        if (mbVisible == abVisible)
            return;
        mbVisible = abVisible;
        for (cSubMeshEntity* pSub : mvSubMeshes)
            pSub->SetVisible(abVisible);
    }

    void cMeshEntity::SetIlluminationAmount(float afX)
    {
        if (mfIlluminationAmount == afX)
            return;
        mfIlluminationAmount = afX;
        for (cSubMeshEntity* pSub : mvSubMeshes)
            pSub->SetIlluminationAmount(afX);
    }

    void cMeshEntity::SetCoverageAmount(float afX)
    {
        if (mfCoverageAmount == afX)
            return;
        mfCoverageAmount = afX;
        for (cSubMeshEntity* pSub : mvSubMeshes)
            pSub->SetCoverageAmount(afX);
    }

    void cMeshEntity::SetRenderFlagBit(unsigned int alFlagBit, bool abSet)
    {
        // The entity keeps no copy of the flags, so there is no early exit and the call reaches
        // each sub-mesh.
        for (cSubMeshEntity* pSub : mvSubMeshes)
            pSub->SetRenderFlagBit(alFlagBit, abSet);
    }

    void cMeshEntity::SetStatic(bool abX)
    {
        if (mbStatic == abX)
            return;
        // Besides passing the setting on, this makes UpdateLogic return at once.
        mbStatic = abX;
        for (cSubMeshEntity* pSub : mvSubMeshes)
            pSub->SetStatic(abX);
    }

    void cMeshEntity::ResetGraphicsUpdated()
    {
        for (cSubMeshEntity* pSub : mvSubMeshes)
            pSub->SetGraphicsUpdated(false);
    }

    //------------------------------------------------------------------
    // Graphics

    void cMeshEntity::UpdateGraphicsForFrame(float afFrameTime)
    {
        (void)afFrameTime;
        // Both causes matter: new bone poses raise mbUpdatedBones, while moving the entity changes
        // the count. With neither, the matrices are still right.
        const int lCount = GetTransformUpdateCount();
        if (!mbUpdatedBones && mlBoneMatricesUpdateCount == lCount)
            return;
        mlBoneMatricesUpdateCount = lCount;
        mbUpdatedBones = false;

        if (mpMesh == nullptr || mpMesh->GetSkeleton() == nullptr)
            return;

        // The inverse has a count of its own, so an entity that animates on the spot does not
        // invert its world matrix again each frame.
        if (mlInvWorldUpdateCount != lCount)
        {
            m_mtxInvWorld = cMath::MatrixInverse(GetWorldMatrix());
            mlInvWorldUpdateCount = lCount;
        }

        cSkeleton* pSkeleton = mpMesh->GetSkeleton();
        for (size_t i = 0; i < mvBoneStates.size(); ++i)
        {
            cBone* pBone = pSkeleton->GetBoneByIndex(static_cast<int>(i));
            mvBoneMatrices[i] =
                cMath::MatrixMul(cMath::MatrixMul(m_mtxInvWorld, mvBoneStates[i]->GetWorldMatrix()),
                                 pBone->GetInvWorldTransform());
        }
    }

    cBoundingVolume* cMeshEntity::GetBoundingVolume()
    {
        // Sub-meshes and bones are looked at only when the volume is marked as stale.
        if (!mbUpdateBoundingVolume)
            return &mBoundingVolume;

        if (mpMesh != nullptr && mpMesh->GetSkeleton() != nullptr)
        {
            UpdateBVFromSkeleton();
            mbUpdateBoundingVolume = false;
            return &mBoundingVolume;
        }

        mbUpdateBoundingVolume = false;
        if (mvSubMeshes.empty())
        {
            // Nothing to wrap: a point at the entity.
            mBoundingVolume.SetTransform(cMatrixf::Identity);
            const cVector3f vPos = GetWorldPosition();
            mBoundingVolume.SetLocalMinMax(vPos, vPos);
            return &mBoundingVolume;
        }

        // Starting from the first box avoids made-up start values. Boxes spanning 0 to 2 and 1 to
        // 5 along x join to 0 to 5.
        cVector3f vMin = mvSubMeshes[0]->GetBoundingVolume()->GetMin();
        cVector3f vMax = mvSubMeshes[0]->GetBoundingVolume()->GetMax();
        for (size_t i = 1; i < mvSubMeshes.size(); ++i)
        {
            cBoundingVolume* pBV = mvSubMeshes[i]->GetBoundingVolume();
            const cVector3f& vSubMin = pBV->GetMin();
            const cVector3f& vSubMax = pBV->GetMax();
            vMin = cVector3f(std::fmin(vMin.x, vSubMin.x), std::fmin(vMin.y, vSubMin.y),
                             std::fmin(vMin.z, vSubMin.z));
            vMax = cVector3f(std::fmax(vMax.x, vSubMax.x), std::fmax(vMax.y, vSubMax.y),
                             std::fmax(vMax.z, vSubMax.z));
        }
        // The minimum and maximum are already in world coordinates; a transform left on the volume
        // would move the box a second time.
        mBoundingVolume.SetTransform(cMatrixf::Identity);
        mBoundingVolume.SetLocalMinMax(vMin, vMax);
        return &mBoundingVolume;
    }

    void cMeshEntity::UpdateBVFromSkeleton()
    {
        if (mpMesh == nullptr || mpMesh->GetSkeleton() == nullptr)
            return;

        // Bone positions are the first choice because they follow the pose. The vertices serve as
        // a fallback when there are no bone states.
        if (!mvBoneStates.empty())
        {
            cVector3f vMin, vMax;
            GetAABBFromBones(vMin, vMax);
            mBoundingVolume.SetTransform(cMatrixf::Identity);
            mBoundingVolume.SetLocalMinMax(vMin, vMax);
            return;
        }

        int lStride = 0;
        for (cSubMeshEntity* pSub : mvSubMeshes)
        {
            iVertexBuffer* pVtx = pSub->GetVertexBuffer();
            if (pVtx == nullptr || pVtx->GetFloatArray(eVertexBufferElement_Position) == nullptr)
                continue;
            // Every queued array is read with one stride: leave out those that differ.
            const int lElemNum = pVtx->GetElementNum(eVertexBufferElement_Position);
            if (lStride == 0)
                lStride = lElemNum;
            if (lElemNum != lStride)
                continue;
            mBoundingVolume.AddArrayPoints(pVtx->GetFloatArray(eVertexBufferElement_Position),
                                           pVtx->GetVertexNum());
        }
        // If no sub-mesh had positions, the volume stays as it was.
        if (lStride > 0)
            mBoundingVolume.CreateFromPoints(lStride);
    }

    void cMeshEntity::GetAABBFromBones(cVector3f& avMin, cVector3f& avMax)
    {
        if (mvBoneStates.empty())
        {
            avMin = avMax = GetWorldPosition();
            return;
        }

        // The box begins as a single point, so later bones can only widen it, and no start values
        // far out are needed.
        avMin = avMax = mvBoneStates[0]->GetWorldPosition();
        for (size_t i = 1; i < mvBoneStates.size(); ++i)
        {
            const cVector3f vPos = mvBoneStates[i]->GetWorldPosition();
            // Bones are points, and the mesh stands out around them, so each is widened by its
            // radius: a bone at x = 2 with radius 0.5 covers 1.5 to 2.5. The radius is looked up
            // by the index shared with the mesh's bones.
            const float fR = mpMesh->GetBoneBoundingRadius(static_cast<int>(i));
            avMax = cVector3f(std::fmax(avMax.x, vPos.x + fR), std::fmax(avMax.y, vPos.y + fR),
                              std::fmax(avMax.z, vPos.z + fR));
            avMin = cVector3f(std::fmin(avMin.x, vPos.x - fR), std::fmin(avMin.y, vPos.y - fR),
                              std::fmin(avMin.z, vPos.z - fR));
        }
    }
} // namespace vyr
