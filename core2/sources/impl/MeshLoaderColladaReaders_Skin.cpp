// The skin controller reader and the skeleton built from the scene's joint nodes. Influence
// lists are cut by the vcount entries and every index a document gives is checked before use.
#include <algorithm>

#include <tinyxml.h>

#include "graphics/Bone.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "MeshLoaderColladaText.h"
#include "impl/MeshLoaderCollada.h"
#include "math/Math.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    using namespace collada;

    namespace
    {
        // A matrix of a Z_UP document in the engine's frame: the axis swap (x, y, z) -> (-x, z, y)
        // applied on both sides, as positions and node transforms are converted.
        cMatrixf ZUpToYUp(const cMatrixf& a_mtxDoc)
        {
            // Rows 1 and 2 trade places and x is negated, so a translation of (1, 2, 3) comes out
            // as (-1, 3, 2). Applying the swap on both sides turns a scale of (1, 2, 3) into (1,
            // 3, 2), without a sign change, since the two negations of x cancel.
            cMatrixf mtxSwap = cMatrixf::Identity;
            mtxSwap.m[0][0] = -1;
            mtxSwap.m[1][1] = 0;
            mtxSwap.m[1][2] = 1;
            mtxSwap.m[2][1] = 1;
            mtxSwap.m[2][2] = 0;
            // The swap is its own inverse.
            return cMath::MatrixMul(cMath::MatrixMul(mtxSwap, a_mtxDoc), mtxSwap);
        }

        // The influences of "v" shared out by "vcount". Each influence takes one integer per
        // input (alMaxOffset plus one); a vertex with a count of 0 gets none.
        void DistributeInfluences(cColladaController& aCtrl, const tIntVec& avCounts,
                                  const tIntVec& avValues, int alJointOffset, int alWeightOffset,
                                  int alMaxOffset)
        {
            // Sized before any early return, so mvPairs has one list per vcount entry even when no
            // weights are read, and AddControllerBonePairs can index it by vertex.
            aCtrl.mvPairs.resize(avCounts.size());
            // An offset of -1 comes from LoadControllers when the input or its offset attribute is
            // missing. Past this test both offsets are non-negative, which the index arithmetic
            // below depends on.
            if (alJointOffset < 0 || alWeightOffset < 0)
            {
                Warning("Controller '%s' lacks the JOINT or WEIGHT offset, no weights read\n",
                        aCtrl.msId.c_str());
                return;
            }

            // Taking the largest of the three offsets keeps both reads inside one group of
            // integers. With JOINT at 0, WEIGHT at 1 and a further input at 2, the stride is 3 and
            // the third integer of each group is stepped over.
            const size_t lStride = static_cast<size_t>(std::max(
                                       alMaxOffset, std::max(alJointOffset, alWeightOffset))) +
                                   1;
            // The division drops an incomplete group at the end: 7 integers with a stride of 2
            // make 3 influences. Every read below this count therefore stays inside avValues.
            const size_t lInfluenceNum = avValues.size() / lStride;
            size_t lInfluence = 0;
            // lInfluence runs on across vertices. With counts "2 0 1", vertex 0 takes influences 0
            // and 1, vertex 1 takes none and vertex 2 takes influence 2. A negative count acts
            // like 0, as the inner loop does not run.
            for (size_t lVtx = 0; lVtx < avCounts.size(); ++lVtx)
            {
                for (int i = 0; i < avCounts[lVtx]; ++i)
                {
                    if (lInfluence >= lInfluenceNum)
                    {
                        Warning("Controller '%s' has fewer influences than its vcount lists\n",
                                aCtrl.msId.c_str());
                        // Pairs handed out so far are kept; the remaining vertices have empty
                        // lists.
                        return;
                    }
                    const size_t lBase = lInfluence * lStride;
                    // The two indices are stored as the document gives them. Their range is tested
                    // in AddControllerBonePairs, where the joint and weight arrays are used.
                    aCtrl.mvPairs[lVtx].push_back(cColladaJointPair(
                        avValues[lBase + alJointOffset], avValues[lBase + alWeightOffset]));
                    ++lInfluence;
                }
            }
            if (lInfluence < lInfluenceNum)
                Warning("Controller '%s' has more influences than its vcount lists\n",
                        aCtrl.msId.c_str());
        }

        // The integers of a "vcount" or "v" child; false (with its message) when it is missing or
        // without text.
        bool ReadIntChild(TiXmlElement* apWeightsElem, const char* apName,
                          const char* apMissingMessage, tIntVec& avValues, bool& abError)
        {
            TiXmlElement* pElem = apWeightsElem->FirstChildElement(apName);
            // A missing child is just a warning, but a child without text also raises abError. The
            // flag is set here and not cleared, so an error from an earlier controller survives a
            // later successful read.
            if (pElem == nullptr)
            {
                Warning(apMissingMessage);
                return false;
            }
            const char* pText = ElementText(pElem);
            if (pText == nullptr)
            {
                Error("No value data found!\n");
                abError = true;
                return false;
            }
            cString::GetIntVec(pText, avValues);
            return true;
        }
    } // namespace

    //------------------------------------------------------------------

    void cMeshLoaderCollada::LoadControllers(TiXmlElement* apRootElem,
                                             tColladaControllerVec& avColladaControllerVec,
                                             tColladaGeometryVec* apColladaGeometryVec)
    {
        (void)apColladaGeometryVec;

        for (TiXmlElement* pCtrlElem = apRootElem->FirstChildElement("controller"); pCtrlElem;
             pCtrlElem = pCtrlElem->NextSiblingElement("controller"))
        {
            // Filled in place: copying a record copies all its vectors.
            avColladaControllerVec.push_back(cColladaController());
            // The reference stays valid for the whole pass because the next push_back comes with
            // the next controller. The record is already in the vector, so each early exit below
            // leaves a partly filled controller behind, and users of the vector must cope with
            // empty joint, matrix or pair lists.
            cColladaController& ctrl = avColladaControllerVec.back();
            ctrl.msId = AttributeString(pCtrlElem, "id");

            TiXmlElement* pSkinElem = pCtrlElem->FirstChildElement("skin");
            if (pSkinElem == nullptr)
            {
                Error("No Skin found in controller!\n");
                mbReadError = true;
                continue;
            }
            ctrl.msTarget = RemoveHash(AttributeString(pSkinElem, "source"));

            // Bind shape matrix
            TiXmlElement* pBindElem = pSkinElem->FirstChildElement("bind_shape_matrix");
            // A bind element without text leaves vBindValues empty and so takes the short matrix
            // branch below, not the missing element one.
            const char* pBindText = pBindElem ? ElementText(pBindElem) : nullptr;
            tFloatVec vBindValues;
            if (pBindText)
                cString::GetFloatVec(pBindText, vBindValues);
            if (pBindElem == nullptr)
            {
                Warning("No bind matrix in controller '%s' using identity\n", ctrl.msId.c_str());
                ctrl.m_mtxBindShapeMatrix = cMatrixf::Identity;
            }
            else if (vBindValues.size() < 16)
            {
                Warning("Bind matrix in controller '%s' is short, using identity\n",
                        ctrl.msId.c_str());
                ctrl.m_mtxBindShapeMatrix = cMatrixf::Identity;
            }
            else
            {
                ctrl.m_mtxBindShapeMatrix = MatrixFromValues(vBindValues, 0);
                // The bind shape matrix has to be in the same frame as the inverse bind matrices,
                // which are converted under the same condition further down.
                if (mbZUp)
                    ctrl.m_mtxBindShapeMatrix = ZUpToYUp(ctrl.m_mtxBindShapeMatrix);
            }

            // Joints
            TiXmlElement* pJointsElem = pSkinElem->FirstChildElement("joints");
            if (pJointsElem == nullptr)
            {
                Warning("Couldn't find joint element for controller!\n");
                continue;
            }
            tString sJointSource, sInvBindSource, sWeightSource;
            for (TiXmlElement* pInputElem = pJointsElem->FirstChildElement("input"); pInputElem;
                 pInputElem = pInputElem->NextSiblingElement("input"))
            {
                tString sSemantic = AttributeString(pInputElem, "semantic");
                tString sSource = RemoveHash(AttributeString(pInputElem, "source"));
                // These ids are collected before the sources are visited, because the source loop
                // recognises each array by comparing its id with them.
                if (sSemantic == "JOINT")
                    sJointSource = sSource;
                else if (sSemantic == "INV_BIND_MATRIX")
                    sInvBindSource = sSource;
            }

            // Weight inputs
            TiXmlElement* pWeightsElem = pSkinElem->FirstChildElement("vertex_weights");
            if (pWeightsElem == nullptr)
            {
                Warning("Couldn't find vertex_weights element for controller!\n");
                continue;
            }
            // The value -1 marks an offset that was not found, so that DistributeInfluences can
            // tell it from a real offset of 0.
            int lJointOffset = -1;
            int lWeightOffset = -1;
            int lMaxOffset = 0;
            for (TiXmlElement* pInputElem = pWeightsElem->FirstChildElement("input"); pInputElem;
                 pInputElem = pInputElem->NextSiblingElement("input"))
            {
                tString sSemantic = AttributeString(pInputElem, "semantic");
                // Every input counts here, whatever its semantic, since each one takes a place in
                // the "v" groups. A missing offset counts as 0 for the maximum, yet stays -1 for
                // JOINT and WEIGHT below.
                lMaxOffset = std::max(lMaxOffset, IntAttribute(pInputElem, "offset", 0));
                if (sSemantic == "JOINT")
                {
                    // Only the offset is taken from this JOINT input; the joint names come from
                    // the source named in the "joints" element.
                    lJointOffset = IntAttribute(pInputElem, "offset", -1);
                }
                else if (sSemantic == "WEIGHT")
                {
                    sWeightSource = RemoveHash(AttributeString(pInputElem, "source"));
                    lWeightOffset = IntAttribute(pInputElem, "offset", -1);
                }
            }

            // Sources
            for (TiXmlElement* pSourceElem = pSkinElem->FirstChildElement("source"); pSourceElem;
                 pSourceElem = pSourceElem->NextSiblingElement("source"))
            {
                tString sId = AttributeString(pSourceElem, "id");
                if (sId == sJointSource)
                {
                    TiXmlElement* pNameElem = pSourceElem->FirstChildElement("Name_array");
                    if (pNameElem == nullptr)
                    {
                        Warning("Couldn't find name array!\n");
                        // This continues the source loop, so the controller's other sources are
                        // still read.
                        continue;
                    }
                    // The count is the document's word only: the names are what the text holds.
                    const int lNameCount = IntAttribute(pNameElem, "count", -1);
                    const char* pText = ElementText(pNameElem);
                    if (pText == nullptr)
                    {
                        Error("No joint name data found!\n");
                        mbReadError = true;
                        continue;
                    }
                    cString::GetStringVec(pText, ctrl.mvJoints);
                    // The sign is tested before the cast, as a negative count would turn into a
                    // huge size_t. A missing count reads as -1 and is not compared. The result
                    // affects the warning alone, not the names kept.
                    if (lNameCount >= 0 && static_cast<size_t>(lNameCount) != ctrl.mvJoints.size())
                        Warning("Name array of controller '%s' holds %d names, its count says %d\n",
                                ctrl.msId.c_str(), static_cast<int>(ctrl.mvJoints.size()),
                                lNameCount);
                }
                else if (sId == sWeightSource || sId == sInvBindSource)
                {
                    TiXmlElement* pArrayElem = pSourceElem->FirstChildElement("float_array");
                    if (pArrayElem == nullptr)
                    {
                        Warning("Couldn't find name array!\n");
                        continue;
                    }
                    // Clamped at 0 because the value is cast to size_t below, where a negative one
                    // would pass for a very large count.
                    int lCount = std::max(0, IntAttribute(pArrayElem, "count", 0));
                    const char* pText = ElementText(pArrayElem);
                    if (pText == nullptr)
                    {
                        Error("No value data found!\n");
                        mbReadError = true;
                        return;
                    }
                    tFloatVec vValues;
                    cString::GetFloatVec(pText, vValues);
                    if (sId == sWeightSource)
                    {
                        // Weights are taken as the text holds them; the count limits the inverse
                        // bind matrices alone.
                        ctrl.mvWeights = vValues;
                    }
                    else
                    {
                        // Only whole matrices that the text really holds.
                        size_t lNum = std::min(static_cast<size_t>(lCount), vValues.size()) / 16;
                        // With a count of 32 and 20 values in the text, min(32, 20) / 16 gives one
                        // matrix and this warning. With a count of 32 and 40 values it gives two
                        // matrices, and the last 8 values are ignored. A missing count reads as 0
                        // and gives none.
                        if (static_cast<size_t>(lCount) > vValues.size())
                            Warning("Inverse bind array of controller '%s' is short\n",
                                    ctrl.msId.c_str());
                        for (size_t k = 0; k < lNum; ++k)
                        {
                            // Matrix k starts at value k * 16 and belongs to joint k of mvJoints.
                            // CreateSkeletonFromControllers pairs the two lists by index, so no
                            // entry may be left out here.
                            cMatrixf mtxInvBind = MatrixFromValues(vValues, k * 16);
                            ctrl.mvMatrices.push_back(mbZUp ? ZUpToYUp(mtxInvBind) : mtxInvBind);
                        }
                    }
                }
            }

            // Influences
            tIntVec vCounts, vValues;
            // Both lists are needed to share out influences. If either cannot be read, the
            // controller keeps its joints, weights and matrices but has no pairs.
            if (!ReadIntChild(pWeightsElem, "vcount",
                              "Couldn't find vertex_weights vcount element for controller!\n",
                              vCounts, mbReadError))
                continue;
            if (!ReadIntChild(pWeightsElem, "v",
                              "Couldn't find vertex_weights v element for controller!\n", vValues,
                              mbReadError))
                continue;
            DistributeInfluences(ctrl, vCounts, vValues, lJointOffset, lWeightOffset, lMaxOffset);
        }
    }

    //------------------------------------------------------------------

    void cMeshLoaderCollada::CreateSkeletonBone(cColladaNode* apColladaNode, cBone* apParentBone)
    {
        // A node of another type ends its branch: neither it nor the joints below it become bones.
        if (apColladaNode->msType != "JOINT")
            return;

        // The sid matters most later on: controllers name their joints by it, and both
        // GetBoneBySid and GetBoneIndexBySid search with it.
        cBone* pBone = apParentBone->CreateChildBone(apColladaNode->msId, apColladaNode->msSid);
        // The scene's local matrix is the starting pose. It remains for bones that no controller
        // supplies a matrix for.
        pBone->SetTransform(apColladaNode->m_mtxTransform);

        for (cColladaNode* pChild : apColladaNode->mlstChildren)
            CreateSkeletonBone(pChild, pBone);
    }

    //------------------------------------------------------------------

    void cMeshLoaderCollada::CalcLocalMatrixAfterControllerBindMatrixRec(cBone* apBone,
                                                                         cMatrixf a_mtxParentWorld,
                                                                         int alDepth)
    {
        // Turns bind matrices into local ones, from parent to child. On entry a bone with a
        // non-zero value holds its world bind matrix in the local slot, put there by
        // CreateSkeletonFromControllers. The value is not reset, so a second run over the same
        // skeleton would take finished local matrices for world ones. alDepth is merely passed
        // along and does not affect the result.
        cMatrixf mtxWorld;
        if (apBone->GetValue() != 0)
        {
            // Read before SetTransform overwrites it, because the children need this world matrix
            // as their parent. With the parent at x = 10 and this bone at x = 15 in the world, and
            // no rotation or scale, the new local x is 5.
            mtxWorld = apBone->GetLocalTransform();
            apBone->SetTransform(
                cMath::MatrixMul(cMath::MatrixInverse(a_mtxParentWorld), mtxWorld));
        }
        else
        {
            // This bone still has its local matrix from the scene. Its ancestors were visited
            // first and hold local matrices again, so the world matrix can be asked of the bone
            // itself.
            mtxWorld = apBone->GetWorldTransform();
        }

        cBoneIterator it = apBone->GetChildIterator();
        while (it.HasNext())
            CalcLocalMatrixAfterControllerBindMatrixRec(it.Next(), mtxWorld, alDepth + 1);
    }

    //------------------------------------------------------------------

    cSkeleton*
    cMeshLoaderCollada::CreateSkeletonFromControllers(tColladaControllerVec& avColladaControllerVec,
                                                      cColladaScene& aColladaScene,
                                                      bool abForAnimation)
    {
        // Works in three passes whose order matters: build all bones from the scene, overwrite the
        // bound ones with world bind matrices, then make those local again. Bones must exist
        // before the lookup by sid, and the last pass needs every controller's matrices in place.
        // The caller receives the new skeleton.
        cSkeleton* pSkeleton = new cSkeleton();
        for (cColladaNode* pNode : aColladaScene.mRoot.mlstChildren)
            CreateSkeletonBone(pNode, pSkeleton->GetRootBone());

        for (cColladaController& ctrl : avColladaControllerVec)
        {
            for (size_t j = 0; j < ctrl.mvJoints.size(); ++j)
            {
                cBone* pBone = pSkeleton->GetBoneBySid(ctrl.mvJoints[j]);
                if (pBone == nullptr)
                {
                    Log(abForAnimation ? "Bone '%s' does not exist.\n"
                                       : "Bone '%s' does not exist\n",
                        ctrl.mvJoints[j].c_str());
                    // A joint without a bone is skipped, while j still advances, so the later
                    // joints keep their own matrices.
                    continue;
                }
                // mvMatrices can be shorter than mvJoints when the inverse bind array was short or
                // missing. Such a bone keeps its scene matrix, unless another controller supplies
                // one.
                if (j >= ctrl.mvMatrices.size())
                {
                    Warning("No bind matrix for joint '%s' in controller '%s'\n",
                            ctrl.mvJoints[j].c_str(), ctrl.msId.c_str());
                    continue;
                }
                // Inverting the inverse bind matrix gives the bone's world matrix in the bind
                // pose. It sits in the local slot until the last pass, and the value 1 set next
                // tells that pass to convert it. If several controllers bind the same bone, the
                // last one in the vector decides.
                pBone->SetTransform(cMath::MatrixInverse(ctrl.mvMatrices[j]));
                pBone->SetValue(1);
            }
        }

        // The pass starts below the root bone with an identity parent, so the root itself is left
        // unchanged and its direct children get their world matrix as their local one.
        cBoneIterator it = pSkeleton->GetRootBone()->GetChildIterator();
        while (it.HasNext())
            CalcLocalMatrixAfterControllerBindMatrixRec(it.Next(), cMatrixf::Identity, 0);

        return pSkeleton;
    }

    //------------------------------------------------------------------

    void cMeshLoaderCollada::AddControllerBonePairs(cSubMesh* apSubMesh,
                                                    const cColladaController& aController,
                                                    const cColladaGeometry& aGeometry,
                                                    cSkeleton* apSkeleton)
    {
        // Each fault is reported once per sub mesh, not once per vertex.
        tStringSet setUnknownJoints;
        bool bBadIndexReported = false;

        // Entry v of both lists stands for the same document vertex. Taking the smaller size
        // leaves out vertices that have no counterpart in the other list.
        const size_t lVtxNum = std::min(aController.mvPairs.size(), aGeometry.mvExtraVtxVec.size());
        for (size_t v = 0; v < lVtxNum; ++v)
        {
            // One document vertex may have become several mesh vertices, and each of them needs
            // the full set of influences: two new vertices with three pairs give six bone pairs.
            for (const cColladaExtraVtx& extra : aGeometry.mvExtraVtxVec[v])
            {
                for (const cColladaJointPair& pair : aController.mvPairs[v])
                {
                    // This has to come before the array accesses below, since the pairs hold the
                    // document's indices untested. The sizes are cast to int to keep the
                    // comparison signed.
                    if (pair.mlJoint < 0 ||
                        pair.mlJoint >= static_cast<int>(aController.mvJoints.size()) ||
                        pair.mlWeight < 0 ||
                        pair.mlWeight >= static_cast<int>(aController.mvWeights.size()))
                    {
                        if (!bBadIndexReported)
                            Warning("Controller '%s' has a joint or weight index out of range, "
                                    "its weight is dropped\n",
                                    aController.msId.c_str());
                        bBadIndexReported = true;
                        continue;
                    }

                    const tString& sJoint = aController.mvJoints[pair.mlJoint];
                    // The pair's joint index counts in this controller's name list, not in the
                    // skeleton, so it is translated through the sid: joint 0 here may be bone 7
                    // there.
                    int lBone = apSkeleton->GetBoneIndexBySid(sJoint);
                    if (lBone < 0)
                    {
                        // insert().second is true just the first time a name goes in, which gives
                        // one warning per joint name.
                        if (setUnknownJoints.insert(sJoint).second)
                            Warning("Joint '%s' of controller '%s' has no bone, its weights are "
                                    "dropped\n",
                                    sJoint.c_str(), aController.msId.c_str());
                        continue;
                    }
                    // The pair uses the index of the new mesh vertex, not v. The weight is passed
                    // on as read, without normalising.
                    apSubMesh->AddVertexBonePair(cVertexBonePair(
                        extra.mlNewVtx, lBone, aController.mvWeights[pair.mlWeight]));
                }
            }
        }
    }
} // namespace vyr
