// Writing the cache: the mesh or animation is walked in file order and every value goes through
// the buffer's fixed-width little-endian appends.
#include <cstdint>

#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Bone.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "impl/MeshLoaderMSH.h"
#include "scene/Node3D.h"
#include "system/BinaryBuffer.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    // The int and index arrays go to the buffer as 32-bit values unconverted.
    static_assert(sizeof(int) == 4 && sizeof(unsigned int) == 4, "32-bit int expected");

    namespace
    {
        // Counts the direct children only, by walking a fresh iterator to its end. The count has
        // to stand in the file before the child records, so each child list is walked twice: once
        // here and once by the caller that writes it.
        int32_t CountChildren(cBone* apBone)
        {
            int32_t lNum = 0;
            cBoneIterator it = apBone->GetChildIterator();
            while (it.HasNext())
            {
                it.Next();
                ++lNum;
            }
            return lNum;
        }

        // The node twin of the function above. SaveMesh writes its result for the root node and
        // AddNodeToBuffer for each node below, so a reader knows how many records to expect at
        // every level.
        int32_t CountChildren(cNode3D* apNode)
        {
            int32_t lNum = 0;
            cNodeIterator it = apNode->GetChildIterator();
            while (it.HasNext())
            {
                it.Next();
                ++lNum;
            }
            return lNum;
        }
    } // namespace

    //------------------------------------------------------------------

    bool cMeshLoaderMSH::SaveMesh(cMesh* apMesh, const tWString& asFile)
    {
        // The 8-bit name is for the log messages only; the buffer is opened with the wide name.
        const tString sFile = cString::To8Char(asFile);
        if (apMesh == nullptr)
        {
            Error("Couldn't save mesh to '%s': no mesh given\n", sFile.c_str());
            return false;
        }

        cBinaryBuffer binBuff(asFile);
        Trace("------ Saving ---------\n");

        // Header
        binBuff.AddInt32(kMagic);
        // The header is four 32-bit values: magic, version, sub mesh count and animation count, 16
        // bytes in all.
        binBuff.AddInt32(kVersion);
        // The only place where the sub mesh count is written. The sub mesh records further down
        // follow the nodes with no count of their own.
        binBuff.AddInt32(apMesh->GetSubMeshNum());
        binBuff.AddInt32(apMesh->GetAnimationNum());

        // Skeleton
        cSkeleton* pSkeleton = apMesh->GetSkeleton();
        // Tells a reader whether a bone block follows. Without a skeleton the next value is
        // already the node count.
        binBuff.AddBool(pSkeleton != nullptr);
        if (pSkeleton)
        {
            cBone* pRootBone = pSkeleton->GetRootBone();
            // The root bone gets no record of its own: its name, sid and transform are not saved,
            // just the number of its children and then their subtrees.
            binBuff.AddInt32(CountChildren(pRootBone));
            cBoneIterator it = pRootBone->GetChildIterator();
            while (it.HasNext())
                AddBoneToBuffer(it.Next(), &binBuff, 0);
        }

        // Nodes
        cNode3D* pRootNode = apMesh->GetRootNode();
        // As with the bones, the root node is left out and its children become the top level in
        // the file. There is no flag in front of this count, so a mesh without nodes simply has a
        // zero here.
        const int32_t lNodeNum = CountChildren(pRootNode);
        Trace("Nodes num: %d\n", lNodeNum);
        binBuff.AddInt32(lNodeNum);
        {
            cNodeIterator it = pRootNode->GetChildIterator();
            while (it.HasNext())
                AddNodeToBuffer(it.Next(), &binBuff, 0);
        }

        // Sub meshes
        for (int lSub = 0; lSub < apMesh->GetSubMeshNum(); ++lSub)
        {
            // Sub meshes go out in index order, each complete with colliders, bone pairs, vertex
            // elements and indices before the next one begins.
            cSubMesh* pSubMesh = apMesh->GetSubMesh(lSub);
            Trace("Submesh %d: '%s' '%s'\n", lSub, pSubMesh->GetName().c_str(),
                  pSubMesh->GetMaterialName().c_str());

            // The fields have no tags or offsets between them, so their order and widths are the
            // format itself. Adding, dropping or moving one here shifts everything after it and
            // needs the same change wherever the file is read.
            binBuff.AddString(pSubMesh->GetName());
            binBuff.AddString(pSubMesh->GetMaterialName());
            binBuff.AddMatrixf(pSubMesh->GetLocalTransform());
            binBuff.AddVector3f(pSubMesh->GetModelScale());
            binBuff.AddBool(pSubMesh->GetIsHidden());

            // Colliders; the group name is not kept.
            Trace(" Colliders: %d\n", pSubMesh->GetColliderNum());
            // The count goes ahead of the records and comes from the same getter as the loop limit
            // below, so the two agree as long as nothing changes the sub mesh during the save.
            binBuff.AddInt32(pSubMesh->GetColliderNum());
            for (int i = 0; i < pSubMesh->GetColliderNum(); ++i)
            {
                cMeshCollider* pColl = pSubMesh->GetCollider(i);
                Trace("  Collider%d: %d %s %s %d\n", i, static_cast<int>(pColl->mType),
                      MatrixText(pColl->m_mtxOffset).c_str(), VectorText(pColl->mvSize).c_str(),
                      pColl->mbCharCollider ? 1 : 0);
                // The type is narrowed to 16 bits, so its enum values must stay within the range
                // of int16_t.
                binBuff.AddShort16(static_cast<int16_t>(pColl->mType));
                binBuff.AddMatrixf(pColl->m_mtxOffset);
                binBuff.AddVector3f(pColl->mvSize);
                binBuff.AddBool(pColl->mbCharCollider);
            }

            // Vertex-bone pairs; the compiled weights are rebuilt on load.
            Trace(" VertexBonePairs: %d\n", pSubMesh->GetVertexBonePairNum());
            // Each pair takes 12 bytes: vertex index, bone index and weight at four bytes each.
            // Three pairs with their count make 4 + 3 * 12 = 40 bytes.
            binBuff.AddInt32(pSubMesh->GetVertexBonePairNum());
            for (int i = 0; i < pSubMesh->GetVertexBonePairNum(); ++i)
            {
                const cVertexBonePair* pPair = pSubMesh->GetVertexBonePair(i);
                binBuff.AddInt32(pPair->vtxIdx);
                binBuff.AddInt32(pPair->boneIdx);
                binBuff.AddFloat32(pPair->weight);
            }

            // Vertex buffer: one record per element present, in ascending element code. Each
            // element is asked for by itself, so an element sharing another's flag bit (the
            // tangents and the second texture coordinates) is still written exactly once.
            iVertexBuffer* pVtxBuff = pSubMesh->GetVertexBuffer();
            // A sub mesh without a vertex buffer still writes its counts: zero vertices, zero
            // elements and, further down, zero indices. The record keeps the same shape either
            // way.
            const int32_t lVtxNum = pVtxBuff ? pVtxBuff->GetVertexNum() : 0;
            // The elements are counted in a pass of their own because the number stands before the
            // records. The test used here, more than zero components, has to stay the exact
            // opposite of the skip in the writing loop, or the count would not match the records
            // that follow.
            int32_t lElementNum = 0;
            if (pVtxBuff)
            {
                for (int lElem = 0; lElem < eVertexBufferElement_LastEnum; ++lElem)
                    if (pVtxBuff->GetElementNum(static_cast<eVertexBufferElement>(lElem)) > 0)
                        ++lElementNum;
            }
            Trace(" VertexBuffers num: %d typenum: %d\n", lVtxNum, lElementNum);
            binBuff.AddInt32(lVtxNum);
            binBuff.AddInt32(lElementNum);

            // The null test sits in the loop condition, so a missing vertex buffer means no pass
            // at all.
            for (int lElem = 0; pVtxBuff && lElem < eVertexBufferElement_LastEnum; ++lElem)
            {
                const eVertexBufferElement element = static_cast<eVertexBufferElement>(lElem);
                // Components per vertex, for example 3 for x, y and z. Zero marks an element the
                // buffer does not have.
                const int lComponents = pVtxBuff->GetElementNum(element);
                if (lComponents <= 0)
                    continue;
                const eVertexBufferElementFormat format = pVtxBuff->GetElementFormat(element);
                const int lVarIndex = pVtxBuff->GetElementProgramVarIndex(element);
                Trace("  Vtx %d: %d %d %d\n", lElem, lElem, lVarIndex, lComponents);

                // Checked before the record starts, so a refused element leaves no half record.
                if (GetVertexBufferWithFormat(pVtxBuff, element, format) == nullptr)
                {
                    // Leaving here means Save is not reached, so one refused element gives up the
                    // whole mesh and not just its sub mesh.
                    Error("Couldn't save mesh to '%s'\n", sFile.c_str());
                    return false;
                }
                // A record opens with 12 bytes: element code and format at two bytes each, then
                // program variable index and component count at four each. The raw values follow
                // directly.
                binBuff.AddShort16(static_cast<int16_t>(element));
                binBuff.AddShort16(static_cast<int16_t>(format));
                binBuff.AddInt32(lVarIndex);
                binBuff.AddInt32(lComponents);
                // The last argument counts values, not bytes or vertices: 100 vertices with 3
                // components give 300 values. Both factors are widened before multiplying, so the
                // product is not formed in 32-bit int on a 64-bit build.
                AddBinaryBufferDataWithFormat(&binBuff, pVtxBuff, element, format,
                                              static_cast<size_t>(lVtxNum) *
                                                  static_cast<size_t>(lComponents));
            }

            // Indices
            const int32_t lIndexNum = pVtxBuff ? pVtxBuff->GetIndexNum() : 0;
            Trace("Indices: %d\n", lIndexNum);
            binBuff.AddInt32(lIndexNum);
            // The count is zero when there is no vertex buffer, so this test also keeps the null
            // pointer from being used. The cast relies on the size check at the top of the file.
            if (lIndexNum > 0)
                binBuff.AddInt32Array(reinterpret_cast<const int32_t*>(pVtxBuff->GetIndices()),
                                      static_cast<size_t>(lIndexNum));
        }

        // Animations
        Trace(" Animation num: %d\n", apMesh->GetAnimationNum());
        // The animation count appears a second time here, after the one in the header; both come
        // from the same getter.
        binBuff.AddInt32(apMesh->GetAnimationNum());
        for (int i = 0; i < apMesh->GetAnimationNum(); ++i)
            AddAnimation(apMesh->GetAnimation(i), &binBuff);

        // Save is called once, after everything has been appended, and its result decides what the
        // caller is told.
        if (binBuff.Save() == false)
        {
            Error("Couldn't save mesh to '%s'\n", sFile.c_str());
            return false;
        }
        return true;
    }

    //------------------------------------------------------------------

    bool cMeshLoaderMSH::SaveAnimation(cAnimation* apAnimation, const tWString& asFile)
    {
        const tString sFile = cString::To8Char(asFile);
        if (apAnimation == nullptr)
        {
            Error("Couldn't save animation to '%s': no animation given\n", sFile.c_str());
            return false;
        }

        cBinaryBuffer binBuff(asFile);
        Trace("------ Saving ---------\n");
        // An animation file begins with the same magic and version as a mesh file, and then holds
        // one animation with no count in front. These two values alone do not tell the two kinds
        // of file apart.
        binBuff.AddInt32(kMagic);
        binBuff.AddInt32(kVersion);
        AddAnimation(apAnimation, &binBuff);

        if (binBuff.Save() == false)
        {
            Error("Couldn't save animation to '%s'\n", sFile.c_str());
            return false;
        }
        return true;
    }

    //------------------------------------------------------------------

    void cMeshLoaderMSH::AddBoneToBuffer(cBone* apBone, cBinaryBuffer* apBuffer, int alDepth)
    {
        // Taken first because the number is part of this bone's record, ahead of the children.
        const int32_t lChildNum = CountChildren(apBone);
        Trace("%s Bone '%s' '%s' %d (%s)\n", LevelSpaces(alDepth).c_str(),
              apBone->GetName().c_str(), apBone->GetSid().c_str(), lChildNum,
              MatrixText(apBone->GetLocalTransform()).c_str());

        // Parents come before their children, depth first. If bone A has children B and C, and D
        // is a sibling of A, the order is A with 2, B with 0, C with 0, D with 0. The counts alone
        // are enough to rebuild the tree.
        apBuffer->AddString(apBone->GetName());
        apBuffer->AddString(apBone->GetSid());
        apBuffer->AddMatrixf(apBone->GetLocalTransform());
        apBuffer->AddInt32(lChildNum);

        // A bone without children ends the recursion here. The depth only indents the trace and is
        // not saved.
        cBoneIterator it = apBone->GetChildIterator();
        while (it.HasNext())
            AddBoneToBuffer(it.Next(), apBuffer, alDepth + 1);
    }

    // Writes one node and then its whole subtree, in the same parent-first order as the bones. The
    // record differs: there is no sid, and the source number stands between the matrix and the
    // child count.
    void cMeshLoaderMSH::AddNodeToBuffer(cNode3D* apNode, cBinaryBuffer* apBuffer, int alDepth)
    {
        const int32_t lChildNum = CountChildren(apNode);
        Trace("%s Node '%s' %d %d (%s)\n", LevelSpaces(alDepth).c_str(), apNode->GetName().c_str(),
              apNode->GetSource(), lChildNum, MatrixText(apNode->GetLocalMatrix()).c_str());

        apBuffer->AddString(apNode->GetName());
        apBuffer->AddMatrixf(apNode->GetLocalMatrix());
        apBuffer->AddInt32(apNode->GetSource());
        apBuffer->AddInt32(lChildNum);

        cNodeIterator it = apNode->GetChildIterator();
        while (it.HasNext())
            AddNodeToBuffer(it.Next(), apBuffer, alDepth + 1);
    }

    // Shared by both save paths, so an animation has the same layout inside a mesh file and in a
    // file of its own. Changing it changes both.
    void cMeshLoaderMSH::AddAnimation(cAnimation* apAnimation, cBinaryBuffer* apBuffer)
    {
        Trace(" Animation %s: %f %d\n", apAnimation->GetName().c_str(), apAnimation->GetLength(),
              apAnimation->GetTrackNum());

        apBuffer->AddString(apAnimation->GetName());
        apBuffer->AddFloat32(apAnimation->GetLength());
        apBuffer->AddInt32(apAnimation->GetTrackNum());

        for (int lTrack = 0; lTrack < apAnimation->GetTrackNum(); ++lTrack)
        {
            cAnimationTrack* pTrack = apAnimation->GetTrack(lTrack);
            Trace("  Track %d %s: %d %d\n", lTrack, pTrack->GetName().c_str(),
                  static_cast<int>(pTrack->GetTransformFlags()), pTrack->GetKeyFrameNum());

            apBuffer->AddString(pTrack->GetName());
            // The transform flags are cut to 16 bits, so a flag above that range would be lost.
            apBuffer->AddShort16(static_cast<int16_t>(pTrack->GetTransformFlags()));
            apBuffer->AddInt32(pTrack->GetKeyFrameNum());
            for (int lKey = 0; lKey < pTrack->GetKeyFrameNum(); ++lKey)
            {
                cKeyFrame* pKey = pTrack->GetKeyFrame(lKey);
                // A key is time, translation and rotation, in that order. All three are written
                // whatever the transform flags say, so every key has the same size.
                apBuffer->AddFloat32(pKey->time);
                apBuffer->AddVector3f(pKey->trans);
                apBuffer->AddQuaternion(pKey->rotation);
            }
        }
    }

    // Appends the values as they lie in the vertex buffer, with neither format nor count in front;
    // SaveMesh has written those already. The format must be the one the element really has, since
    // it picks the array getter.
    bool cMeshLoaderMSH::AddBinaryBufferDataWithFormat(cBinaryBuffer* apBuffer,
                                                       iVertexBuffer* apVtxBuffer,
                                                       eVertexBufferElement aElement,
                                                       eVertexBufferElementFormat aFormat,
                                                       size_t alValues)
    {
        switch (aFormat)
        {
        case eVertexBufferElementFormat_Float:
            apBuffer->AddFloat32Array(apVtxBuffer->GetFloatArray(aElement), alValues);
            return true;
        case eVertexBufferElementFormat_Int:
            apBuffer->AddInt32Array(
                reinterpret_cast<const int32_t*>(apVtxBuffer->GetIntArray(aElement)), alValues);
            return true;
        case eVertexBufferElementFormat_Byte:
            // One byte per value. The cast from unsigned to plain char changes the type only, the
            // bits stay the same.
            apBuffer->AddCharArray(
                reinterpret_cast<const char*>(apVtxBuffer->GetByteArray(aElement)), alValues);
            return true;
        // Nothing is appended for a format not listed above, so the buffer stays as it was.
        default:
            Error("Vertex buffer has incorrect format when adding binary data during loading of "
                  "MSH file!\n");
            return false;
        }
    }
} // namespace vyr
