/*
 * Builds an engine animation from parsed records and a scene, and turns marked geometries into
 * colliders. Each animation record becomes a track, after which bones and nodes without one get a
 * single key that holds their pose. Colliders take two steps: a shape is fitted to a geometry's
 * points and placed by its scene node, then the collected records are copied onto the sub meshes,
 * which must exist by then. A geometry finds its node by comparing the node's source string with
 * its own id.
 */
#include "impl/MeshLoaderColladaHelpers.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "impl/MeshLoaderCollada.h"

#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Bone.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "math/Quaternion.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    // The records carry no behaviour but the scene's node lookup; what lives here are the
    // loader's small lookups, the up-axis conversions every reader shares, the animation
    // assembly and the collider nodes.

    cColladaNode* cColladaScene::GetNodeFromSource(const tString& asSource) const
    {
        // The first match in list order wins when several nodes share a source. Null means no
        // match, and callers have to check for it.
        for (cColladaNode* pNode : mlstNodes)
            if (pNode->msSource == asSource)
                return pNode;
        return nullptr;
    }

    //------------------------------------------------------------------

    cVector3f cMeshLoaderCollada::GetVectorPos(const cVector3f& avVec)
    {
        // Swaps y and z and negates x, so (1, 2, 3) becomes (-1, 3, 2). The swap alone would
        // mirror the model; the changed sign makes it a pure rotation. Applying it twice gives the
        // old vector back.
        if (mbZUp)
            return cVector3f(-avVec.x, avVec.z, avVec.y);
        return avVec;
    }

    // The same conversion for raw data; apVec must point at three readable floats.
    cVector3f cMeshLoaderCollada::GetVectorPosFromPtr(const float* apVec)
    {
        if (mbZUp)
            return cVector3f(-apVec[0], apVec[2], apVec[1]);
        return cVector3f(apVec[0], apVec[1], apVec[2]);
    }

    // A scale only changes places with its axes and keeps its signs: (1, 2, 3) becomes (1, 3, 2).
    // Negating x as for positions would mirror the object.
    cVector3f cMeshLoaderCollada::GetVectorScaleFromPtr(const float* apVec)
    {
        if (mbZUp)
            return cVector3f(apVec[0], apVec[2], apVec[1]);
        return cVector3f(apVec[0], apVec[1], apVec[2]);
    }

    // The result points into the vector, so it is good only until the vector grows or is
    // destroyed.
    cColladaLight* cMeshLoaderCollada::GetLight(const tString& asId, tColladaLightVec& avLightVec)
    {
        for (cColladaLight& light : avLightVec)
            if (light.msId == asId)
                return &light;
        return nullptr;
    }

    // Gives the part after the last dash: "a-b-c" gives "c". Text without a dash, or with one at
    // the end, gives an empty string.
    tString cMeshLoaderCollada::GetTopString(const tString& asText)
    {
        size_t lPos = asText.find_last_of('-');
        if (lPos == tString::npos)
            return "";
        return asText.substr(lPos + 1);
    }

    //------------------------------------------------------------------

    cColladaGeometry* cMeshLoaderCollada::GetGeometry(const tString& asId,
                                                      tColladaGeometryVec& avGeomVec)
    {
        for (cColladaGeometry& geom : avGeomVec)
            if (geom.msId == asId)
                return &geom;
        return nullptr;
    }

    // A parent that places a known geometry answers with the geometry's name; otherwise its own
    // node name is used. A null geometry list skips that lookup, and a node without a parent gives
    // an empty string.
    tString cMeshLoaderCollada::GetParentName(cColladaNode* apNode,
                                              tColladaGeometryVec* apColladaGeometries)
    {
        if (apNode->mpParent == nullptr)
            return "";
        cColladaNode* pParent = apNode->mpParent;
        if (!pParent->msSource.empty() && apColladaGeometries)
        {
            if (cColladaGeometry* pGeom = GetGeometry(pParent->msSource, *apColladaGeometries))
                return pGeom->msName;
        }
        return pParent->msName;
    }

    //------------------------------------------------------------------

    bool cMeshLoaderCollada::CreateAnimationTracks(cAnimation* apAnimation, cSkeleton* apSkeleton,
                                                   tColladaAnimationVec& avAnimations,
                                                   cColladaScene& aScene)
    {
        apAnimation->ReserveTrackNum(static_cast<int>(avAnimations.size()));

        bool bAllTracks = true;
        // The bounds start the wrong way round, so fLatest < fEarliest after the loop means that
        // no key was found.
        float fEarliest = 9999999.0f;
        float fLatest = 0.0f;
        for (cColladaAnimation& anim : avAnimations)
        {
            cAnimationTrack* pTrack = CreateAnimTrack(apAnimation, apSkeleton, anim, &aScene);
            if (pTrack == nullptr)
            {
                // One failed track doesn't stop the others. The animation is still completed, and
                // the false result only tells that something is missing from it.
                bAllTracks = false;
                continue;
            }
            const int lKeyNum = pTrack->GetKeyFrameNum();
            if (lKeyNum <= 0)
                continue;
            // Only the end keys are read, which relies on the keys being in time order.
            const float fFirst = pTrack->GetKeyFrame(0)->time;
            const float fLast = pTrack->GetKeyFrame(lKeyNum - 1)->time;
            if (fFirst < fEarliest)
                fEarliest = fFirst;
            if (fLast > fLatest)
                fLatest = fLast;
        }

        // The scene's own time span wins over the keys, and 0 counts as given. Otherwise keys from
        // 1.0 to 3.0 give a length of 2.0.
        if (aScene.mfDeltaTime >= 0)
            apAnimation->SetLength(aScene.mfDeltaTime);
        else if (fLatest >= fEarliest)
            apAnimation->SetLength(fLatest - fEarliest);
        else
            // No key anywhere and no scene times: an empty animation, not a negative length.
            apAnimation->SetLength(0);

        // Has to run after the loop, since it takes a bone or node without a track to be a still
        // one.
        CleanUpNonAnimatedNodes(apAnimation, apSkeleton, &aScene);
        return bAllTracks;
    }

    void cMeshLoaderCollada::CleanUpNonAnimatedNodes(cAnimation* apAnimation, cSkeleton* apSkeleton,
                                                     cColladaScene* apColladaScene)
    {
        // Looked up by name once per bone and node, so a wide scene stays linear.
        std::unordered_set<tString> setTracks;
        for (int t = 0; t < apAnimation->GetTrackNum(); ++t)
            setTracks.insert(apAnimation->GetTrack(t)->GetName());
        // The first node in list order whose id or name it is.
        std::unordered_map<tString, cColladaNode*> mapNodes;
        for (cColladaNode* pNode : apColladaScene->mlstNodes)
        {
            // emplace keeps an entry that is already there, so an earlier node isn't replaced by a
            // later one with the same id or name.
            mapNodes.emplace(pNode->msId, pNode);
            mapNodes.emplace(pNode->msName, pNode);
        }

        if (apSkeleton)
        {
            for (int i = 0; i < apSkeleton->GetBoneNum(); ++i)
            {
                cBone* pBone = apSkeleton->GetBoneByIndex(i);
                if (setTracks.count(pBone->GetName()))
                    continue;

                auto itNode = mapNodes.find(pBone->GetName());
                if (itNode == mapNodes.end())
                {
                    Warning("Couldn't find node for bone '%s'\n", pBone->GetName().c_str());
                    continue;
                }
                cColladaNode* pNode = itNode->second;

                // A bone state applies the key after the bone's own rotation and adds the key's
                // translation, so the key is what turns the bind pose into the node's pose.
                const cMatrixf& mtxNode = pNode->m_mtxTransform;
                const cMatrixf& mtxBone = pBone->GetLocalTransform();
                // With the bone turned 30 degrees about an axis and the node 50 about the same
                // one, the key holds 20. A node that matches its bone gets an identity key.
                const cMatrixf mtxRot = cMath::MatrixMul(
                    cMath::MatrixInverse(mtxBone.GetRotation()), mtxNode.GetRotation());

                cAnimationTrack* pTrack = apAnimation->CreateTrack(pBone->GetName(), 3);
                // Keeps the node loop below from adding a second track under the same name.
                setTracks.insert(pBone->GetName());
                cKeyFrame* pKey = pTrack->CreateKeyFrame(0);
                pKey->trans = mtxNode.GetTranslation() - mtxBone.GetTranslation();
                pKey->rotation.FromRotationMatrix(mtxRot);
            }
        }

        for (cColladaNode* pNode : apColladaScene->mlstNodes)
        {
            // insert reports false for a name that is already taken, which skips animated nodes,
            // bones handled above and repeated ids in one test. The key here is the node's full
            // local transform, not a difference as for bones.
            if (!setTracks.insert(pNode->msId).second)
                continue;
            cAnimationTrack* pTrack = apAnimation->CreateTrack(pNode->msId, 3);
            cKeyFrame* pKey = pTrack->CreateKeyFrame(0);
            pKey->trans = pNode->m_mtxTransform.GetTranslation();
            pKey->rotation.FromRotationMatrix(pNode->m_mtxTransform.GetRotation());
        }
    }

    //------------------------------------------------------------------

    void cMeshLoaderCollada::CreateColliderFromGeometry(const cColladaGeometry& aGeometry,
                                                        const tStringVec& avNameWords,
                                                        cColladaScene& aScene,
                                                        std::vector<cMeshCollider>& avColliders)
    {
        if (aGeometry.mvVertexVec.empty())
        {
            // Nothing to fit a shape to.
            Warning("Collider geometry '%s' has no vertices, no collider made\n",
                    aGeometry.msId.c_str());
            return;
        }

        tFloatVec vPoints;
        vPoints.reserve(aGeometry.mvVertexVec.size() * 3);
        for (const cVertex& vtx : aGeometry.mvVertexVec)
        {
            vPoints.push_back(vtx.pos.x);
            vPoints.push_back(vtx.pos.y);
            vPoints.push_back(vtx.pos.z);
        }
        cBoundingVolume bv;
        // The count is in points, a third of the floats in the array.
        bv.AddArrayPoints(vPoints.data(), static_cast<int>(aGeometry.mvVertexVec.size()));
        bv.CreateFromPoints(3);
        cVector3f vSize = bv.GetSize();

        // The second word of the name picks the shape, in upper or lower case. A missing or
        // unknown word leaves a box.
        const tString sShape = avNameWords.size() > 1 ? cString::ToLowerCase(avNameWords[1]) : "";
        eCollideShapeType type = eCollideShapeType_Box;
        if (sShape == "sphere")
        {
            type = eCollideShapeType_Sphere;
            vSize = vSize * 0.5f;
        }
        else if (sShape == "capsule" || sShape == "cylinder")
        {
            type = sShape == "capsule" ? eCollideShapeType_Capsule : eCollideShapeType_Cylinder;
            // Only x goes from width to radius; a size of (2, 6, 2) becomes (1, 6, 2).
            vSize.x *= 0.5f;
        }
        // Needs at least one word in avNameWords.
        const bool bCharCollider = cString::ToLowerCase(avNameWords[0]) == "charcollider";

        cColladaNode* pNode = aScene.GetNodeFromSource(aGeometry.msId);
        if (pNode == nullptr)
        {
            Warning("No node for geometry '%s' when creating collider!\n", aGeometry.msId.c_str());
            return;
        }

        cMeshCollider collider;
        // An empty group makes AttachColliders use the first sub mesh.
        collider.msGroup = pNode->mpParent ? pNode->mpParent->msName : "";
        collider.mType = type;
        collider.mbCharCollider = bCharCollider;

        // The shape sits at the centre of the points, which the node's scale and rotation move.
        const cVector3f vNodePos = pNode->m_mtxWorldTransform.GetTranslation();
        bv.SetPosition(vNodePos);
        const cVector3f vCenter = bv.GetWorldCenter();
        collider.m_mtxOffset = pNode->m_mtxWorldTransform;
        if (vCenter.x != vNodePos.x || vCenter.y != vNodePos.y || vCenter.z != vNodePos.z)
        {
            // The offset is scaled before it is rotated. A node at (10, 0, 0) with scale 2, a
            // quarter turn about z and a local centre of (1, 0, 0) gives (2, 0, 0), then (0, 2,
            // 0), so the shape ends up at (10, 2, 0).
            cVector3f vOffset = (vCenter - vNodePos) * pNode->mvScale;
            vOffset = cMath::MatrixMul(pNode->m_mtxWorldTransform.GetRotation(), vOffset);
            collider.m_mtxOffset.SetTranslation(vNodePos + vOffset);
        }

        collider.mvSize = vSize * pNode->mvScale;
        // The turn is the right-hand factor, so it acts in the shape's own space and leaves the
        // position alone.
        if (type == eCollideShapeType_Cylinder || type == eCollideShapeType_Capsule)
            collider.m_mtxOffset =
                cMath::MatrixMul(collider.m_mtxOffset, cMath::MatrixRotateZ(cMath::ToRad(90)));
        avColliders.push_back(collider);
    }

    void cMeshLoaderCollada::AttachColliders(cMesh* apMesh,
                                             const std::vector<cMeshCollider>& avColliders)
    {
        // Records without a group fall back to sub mesh 0, so there has to be one.
        if (apMesh->GetSubMeshNum() <= 0)
            return;
        for (const cMeshCollider& record : avColliders)
        {
            cSubMesh* pSubMesh = record.msGroup.empty() ? apMesh->GetSubMesh(0)
                                                        : apMesh->GetSubMeshName(record.msGroup);
            if (pSubMesh == nullptr)
            {
                Log("Sub mesh '%s' for collider was not found!\n", record.msGroup.c_str());
                continue;
            }
            // The fields are copied one by one; a field added to the record has to be copied here
            // as well.
            cMeshCollider* pCollider = pSubMesh->CreateCollider(record.mType);
            pCollider->msGroup = record.msGroup;
            pCollider->mType = record.mType;
            pCollider->mvSize = record.mvSize;
            pCollider->m_mtxOffset = record.m_mtxOffset;
            pCollider->mbCharCollider = record.mbCharCollider;
        }
    }
} // namespace vyr
