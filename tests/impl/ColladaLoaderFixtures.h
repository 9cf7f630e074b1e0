/*
 * Builds small COLLADA documents as strings and checks that two loaded meshes or animations agree.
 * Text is put together from the inside out: geometry and node pieces go into Document, which wraps
 * them in one scene. References are made from the ids passed in, so a geometry and the node that
 * uses it have to be given the same id. CopyModel is the other way in and puts a finished model
 * file into a temporary folder. The comparisons walk both objects by index, so order counts as
 * well as content, and a failed assert ends only the function it stands in.
 */
#pragma once
// Shared pieces of the COLLADA loader tests: small documents written inline and a comparison of
// two loaded meshes. The device is the headless one, whose vertex buffers need no GL.
#include <cmath>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "HeadlessGraphics.h"
#include "NearMatchers.h"
#include "TestSupport.h"
#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Bone.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "impl/VertexBufferOGL_Array.h"
#include "math/Quaternion.h"
#include "scene/Node3D.h"
#include "system/String.h"

namespace vyrtest
{
    using namespace vyr;
    using vyrtest::IsNear;
    using vyrtest::IsSameRotation;
    using vyrtest::SetFileTime;
    using vyrtest::W;
    using vyrtools::cHeadlessGraphics;

    // The model of the generated content, copied into the folder under asName, so caches
    // written beside it never land in the build's content folder.
    inline std::string CopyModel(const vyrtest::TempDir& aDir, const std::string& asModel,
                                 const std::string& asName)
    {
        const std::string sData =
            vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) + "/test/models/" + asModel);
        // ASSERT macros need a function that returns nothing, and this one returns a path. A
        // failed read or write is therefore recorded with EXPECT, and the caller still gets the
        // path.
        EXPECT_FALSE(sData.empty()) << asModel;
        EXPECT_TRUE(vyrtest::WriteFile(aDir.File(asName), sData));
        return aDir.File(asName);
    }

    //------------------------------------------------------------------
    // Inline documents

    // One triangle with texture coordinates; every corner has the given normal.
    inline std::string TriangleGeometry(const std::string& asId,
                                        const std::string& asNormal = "0 1 0")
    {
        // Writes one data source for the three corners. The float count follows from the stride: 3
        // * 3 = 9 for positions and normals, 3 * 2 = 6 for texture coordinates, so asValues has to
        // hold that many numbers. Ids start with asId, which keeps several geometries in one
        // document apart.
        auto Source = [&](const std::string& asSuffix, const std::string& asValues, int alStride)
        {
            return "<source id=\"" + asId + asSuffix + "\"><float_array count=\"" +
                   std::to_string(3 * alStride) + "\">" + asValues +
                   "</float_array><technique_common><accessor count=\"3\" stride=\"" +
                   std::to_string(alStride) + "\"/></technique_common></source>";
        };
        auto Input = [&](const char* apSemantic, const std::string& asSuffix, int alOffset)
        {
            return "<input semantic=\"" + std::string(apSemantic) + "\" source=\"#" + asId +
                   asSuffix + "\" offset=\"" + std::to_string(alOffset) + "\"/>";
        };
        // VERTEX points at the vertices element, which in turn names the position source; normals
        // and texture coordinates are named directly. Three offsets split the p list into groups
        // of three, so 0 0 0, 1 1 1 and 2 2 2 are the corners, each taking the same index from all
        // three sources. The corners (0,0,0), (1,0,0) and (0,0,1) lie in the plane y = 0, which
        // the default normal fits.
        return "<geometry id=\"" + asId + "\" name=\"" + asId + "\"><mesh>" +
               Source("-p", "0 0 0 1 0 0 0 0 1", 3) +
               Source("-n", asNormal + " " + asNormal + " " + asNormal, 3) +
               Source("-t", "0 0 1 0 0 1", 2) + "<vertices id=\"" + asId +
               "-v\"><input semantic=\"POSITION\" source=\"#" + asId +
               "-p\"/></vertices><triangles count=\"1\">" + Input("VERTEX", "-v", 0) +
               Input("NORMAL", "-n", 1) + Input("TEXCOORD", "-t", 2) +
               "<p>0 0 0 1 1 1 2 2 2</p></triangles></mesh></geometry>";
    }

    inline std::string GeometryNode(const std::string& asName, const std::string& asGeometry,
                                    const std::string& asInner = "")
    {
        // The id carries a suffix and the name does not: Tri gives the id Tri-node and the name
        // Tri, so a lookup by one does not match the other. asInner goes before the instance, the
        // place for transforms.
        return "<node id=\"" + asName + "-node\" name=\"" + asName + "\">" + asInner +
               "<instance_geometry url=\"#" + asGeometry + "\"/></node>";
    }

    inline std::string SceneTimes(const std::string& asStart, const std::string& asEnd)
    {
        return "<extra><technique profile=\"FCOLLADA\"><start_time>" + asStart +
               "</start_time><end_time>" + asEnd + "</end_time></technique></extra>";
    }

    // asExtra follows the nodes in the visual scene; "" leaves the scene without times.
    inline std::string Document(const std::string& asLibraries, const std::string& asNodes,
                                const std::string& asUpAxis = "Y_UP",
                                const std::string& asExtra = SceneTimes("0", "1"))
    {
        // The libraries are joined as given and have to bring their own enclosing elements, such
        // as library_geometries. asNodes lands directly inside the visual scene, so other scene
        // content can be appended to it.
        return "<?xml version=\"1.0\"?><COLLADA><asset><up_axis>" + asUpAxis +
               "</up_axis></asset>" + asLibraries +
               "<library_visual_scenes><visual_scene id=\"Scene\">" + asNodes + asExtra +
               "</visual_scene></library_visual_scenes></COLLADA>";
    }

    // One animated transform of a node: "translate" takes three values per key, a rotation
    // member such as "rx.ANGLE" one.
    inline std::string Channel(const std::string& asId, const std::string& asNode,
                               const std::string& asTarget, const std::string& asTimes,
                               const std::string& asValues)
    {
        // One source holds the key times and one the values; the sampler joins them, and the
        // channel ties the sampler to a member of the node. Node Arm with target rx.ANGLE gives
        // Arm/rx.ANGLE. Times "0 1" then need two values, while translate would need six.
        return "<animation id=\"" + asId + "\"><source id=\"" + asId + "-t\"><float_array>" +
               asTimes + "</float_array></source><source id=\"" + asId + "-v\"><float_array>" +
               asValues + "</float_array></source><sampler id=\"" + asId +
               "-s\"><input semantic=\"INPUT\" source=\"#" + asId +
               "-t\"/><input semantic=\"OUTPUT\" source=\"#" + asId +
               "-v\"/></sampler><channel source=\"#" + asId + "-s\" target=\"" + asNode + "/" +
               asTarget + "\"/></animation>";
    }

    //------------------------------------------------------------------
    // Comparison

    inline void ExpectSameAnimation(cAnimation* a, cAnimation* b, float afTol,
                                    bool abCompareNames = true)
    {
        // Animations loaded from different files differ in name, file name and path by nature, so
        // a caller comparing such a pair passes false. The animation name and everything below are
        // compared either way.
        if (abCompareNames)
        {
            EXPECT_EQ(a->GetName(), b->GetName());
            EXPECT_EQ(a->GetFileName(), b->GetFileName());
            EXPECT_EQ(a->GetFullPath(), b->GetFullPath());
        }
        EXPECT_EQ(a->GetAnimationName(), b->GetAnimationName());
        EXPECT_NEAR(a->GetLength(), b->GetLength(), afTol);
        // The loops below index both sides by the counts of a, so unequal counts have to end the
        // comparison before it runs past the end of b.
        ASSERT_EQ(a->GetTrackNum(), b->GetTrackNum());
        for (int t = 0; t < a->GetTrackNum(); ++t)
        {
            cAnimationTrack* pA = a->GetTrack(t);
            cAnimationTrack* pB = b->GetTrack(t);
            const std::string sTrack = "track " + pA->GetName();
            EXPECT_EQ(pA->GetName(), pB->GetName());
            EXPECT_EQ(pA->GetTransformFlags(), pB->GetTransformFlags()) << sTrack;
            ASSERT_EQ(pA->GetKeyFrameNum(), pB->GetKeyFrameNum()) << sTrack;
            for (int k = 0; k < pA->GetKeyFrameNum(); ++k)
            {
                const std::string sKey = sTrack + " key " + std::to_string(k);
                EXPECT_NEAR(pA->GetKeyFrame(k)->time, pB->GetKeyFrame(k)->time, afTol) << sKey;
                EXPECT_THAT(pA->GetKeyFrame(k)->trans, IsNear(pB->GetKeyFrame(k)->trans, afTol))
                    << sKey;
                EXPECT_THAT(pA->GetKeyFrame(k)->rotation,
                            IsSameRotation(pB->GetKeyFrame(k)->rotation, afTol))
                    << sKey;
            }
        }
    }

    // Everything a later user of the mesh sees. afTol covers numbers that went through text.
    inline void ExpectSameMesh(cMesh* a, cMesh* b, float afTol, bool abCompareNames = true)
    {
        if (abCompareNames)
        {
            EXPECT_EQ(a->GetName(), b->GetName());
            EXPECT_EQ(a->GetFullPath(), b->GetFullPath());
        }

        ASSERT_EQ(a->GetSubMeshNum(), b->GetSubMeshNum());
        for (int i = 0; i < a->GetSubMeshNum(); ++i)
        {
            cSubMesh* pA = a->GetSubMesh(i);
            cSubMesh* pB = b->GetSubMesh(i);
            const std::string sSub = "sub mesh " + pA->GetName();
            EXPECT_EQ(pA->GetName(), pB->GetName());
            EXPECT_EQ(pA->GetIsHidden(), pB->GetIsHidden()) << sSub;
            EXPECT_EQ(pA->GetMaterialName(), pB->GetMaterialName()) << sSub;

            iVertexBuffer* pVbA = pA->GetVertexBuffer();
            iVertexBuffer* pVbB = pB->GetVertexBuffer();
            ASSERT_TRUE(pVbA && pVbB) << sSub;
            ASSERT_EQ(pVbA->GetVertexNum(), pVbB->GetVertexNum()) << sSub;
            ASSERT_EQ(pVbA->GetIndexNum(), pVbB->GetIndexNum()) << sSub;
            // Indices have to agree exactly and in order; the same triangles listed from another
            // vertex order count as a difference.
            for (int n = 0; n < pVbA->GetIndexNum(); ++n)
                ASSERT_EQ(pVbA->GetIndices()[n], pVbB->GetIndices()[n]) << sSub << " index " << n;
            for (eVertexBufferElement elem :
                 {eVertexBufferElement_Position, eVertexBufferElement_Normal,
                  eVertexBufferElement_Texture0})
            {
                const float* pFa = pVbA->GetFloatArray(elem);
                const float* pFb = pVbB->GetFloatArray(elem);
                ASSERT_TRUE(pFa && pFb) << sSub;
                // Vertices times floats per vertex: positions take 4, so 24 vertices give 96
                // numbers. The product comes from a alone, which is why the element sizes are
                // asserted equal before the loop reads the array of b.
                const int lNum = pVbA->GetVertexNum() * pVbA->GetElementNum(elem);
                ASSERT_EQ(pVbA->GetElementNum(elem), pVbB->GetElementNum(elem)) << sSub;
                for (int n = 0; n < lNum; ++n)
                    ASSERT_NEAR(pFa[n], pFb[n], afTol) << sSub << " element " << elem << " " << n;
            }

            ASSERT_EQ(pA->GetVertexBonePairNum(), pB->GetVertexBonePairNum()) << sSub;
            for (int p = 0; p < pA->GetVertexBonePairNum(); ++p)
            {
                EXPECT_EQ(pA->GetVertexBonePair(p)->vtxIdx, pB->GetVertexBonePair(p)->vtxIdx);
                EXPECT_EQ(pA->GetVertexBonePair(p)->boneIdx, pB->GetVertexBonePair(p)->boneIdx);
                EXPECT_NEAR(pA->GetVertexBonePair(p)->weight, pB->GetVertexBonePair(p)->weight,
                            afTol);
            }

            ASSERT_EQ(pA->GetColliderNum(), pB->GetColliderNum()) << sSub;
            for (int c = 0; c < pA->GetColliderNum(); ++c)
            {
                cMeshCollider* pCa = pA->GetCollider(c);
                cMeshCollider* pCb = pB->GetCollider(c);
                // The group is not part of the binary cache; the sub mesh holding it is.
                EXPECT_EQ(pCa->mType, pCb->mType);
                EXPECT_EQ(pCa->mbCharCollider, pCb->mbCharCollider);
                EXPECT_THAT(pCa->mvSize, IsNear(pCb->mvSize, afTol)) << sSub + " collider size";
                EXPECT_THAT(pCa->m_mtxOffset, IsNear(pCb->m_mtxOffset, afTol))
                    << sSub + " collider offset";
            }
        }

        // Comparing with nullptr turns both pointers into yes or no, so this asks that both meshes
        // have a skeleton or neither has. After it, testing a alone is enough to use both.
        ASSERT_EQ(a->GetSkeleton() != nullptr, b->GetSkeleton() != nullptr);
        if (a->GetSkeleton())
        {
            cSkeleton* pSa = a->GetSkeleton();
            cSkeleton* pSb = b->GetSkeleton();
            ASSERT_EQ(pSa->GetBoneNum(), pSb->GetBoneNum());
            for (int i = 0; i < pSa->GetBoneNum(); ++i)
            {
                cBone* pA = pSa->GetBoneByIndex(i);
                cBone* pB = pSb->GetBoneByIndex(i);
                EXPECT_EQ(pA->GetName(), pB->GetName());
                EXPECT_THAT(pA->GetLocalTransform(), IsNear(pB->GetLocalTransform(), afTol))
                    << "bone " + pA->GetName();
            }
        }

        ASSERT_EQ(a->GetNodeNum(), b->GetNodeNum());
        for (int i = 0; i < a->GetNodeNum(); ++i)
        {
            cNode3D* pA = a->GetNode(i);
            cNode3D* pB = b->GetNode(i);
            EXPECT_EQ(pA->GetName(), pB->GetName());
            EXPECT_EQ(pA->GetSource(), pB->GetSource()) << pA->GetName();
            EXPECT_THAT(pA->GetLocalMatrix(), IsNear(pB->GetLocalMatrix(), afTol))
                << "node " + pA->GetName();
        }

        ASSERT_EQ(a->GetAnimationNum(), b->GetAnimationNum());
        for (int i = 0; i < a->GetAnimationNum(); ++i)
        {
            ExpectSameAnimation(a->GetAnimation(i), b->GetAnimation(i), afTol, abCompareNames);
            // A lookup by name has to lead back to the very object at this index, so two
            // animations of one mesh under the same name would fail here for at least one of them.
            // abCompareNames does not switch this off, because each mesh is checked only against
            // itself.
            EXPECT_EQ(a->GetAnimationFromName(a->GetAnimation(i)->GetName()), a->GetAnimation(i));
            EXPECT_EQ(b->GetAnimationFromName(b->GetAnimation(i)->GetName()), b->GetAnimation(i));
        }
    }
} // namespace vyrtest
