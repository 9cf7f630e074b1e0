// Reading the cache. Nothing in the file is trusted: every count is checked against the bytes
// still unread before anything is sized from it, every record ends with a check of the
// buffer's read-error flag, and the first damage found ends the load with a null result.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Bone.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "impl/MeshLoaderMSH.h"
#include "resources/MaterialManager.h"
#include "resources/MeshManager.h"
#include "scene/Node3D.h"
#include "system/BinaryBuffer.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    // Indices are read into unsigned int storage through an int32_t pointer, and stored 32-bit
    // counts are kept in int, so both types must be exactly four bytes wide.
    static_assert(sizeof(int) == 4 && sizeof(unsigned int) == 4, "32-bit int expected");

    namespace
    {
        // The fewest bytes each record can take (empty strings, no children, no data): a count
        // of records cannot be larger than the unread bytes divided by these.
        const size_t kBoneRecordMin = 1 + 1 + 64 + 4;
        // Name, matrix, source and child count, 73 bytes in all. Adding a field to the node record
        // means raising this sum too; a minimum above the true size would refuse good files.
        const size_t kNodeRecordMin = 1 + 64 + 4 + 4;
        // Two names, matrix, scale and hidden flag, then five counts that are present even when
        // they are zero: colliders, pairs, vertices, vertex elements and indices. That makes 99
        // bytes.
        const size_t kSubMeshRecordMin = 1 + 1 + 64 + 12 + 1 + 4 + 4 + 4 + 4 + 4;
        const size_t kColliderRecordMin = 2 + 64 + 12 + 1;
        const size_t kPairRecordSize = 4 + 4 + 4;
        // Element code, format, variable index and component count. The values that follow are
        // left out because a buffer with no vertices has none.
        const size_t kElementRecordMin = 2 + 2 + 4 + 4;
        const size_t kIndexSize = 4;
        const size_t kAnimationRecordMin = 1 + 4 + 4;
        const size_t kTrackRecordMin = 1 + 2 + 4;
        // Time, translation and rotation. The record has no variable part, so 32 bytes is its
        // exact size and a count that passes GetCount guarantees that all the keys are there.
        const size_t kKeyRecordSize = 4 + 12 + 16;

        size_t FormatByteSize(eVertexBufferElementFormat aFormat)
        {
            return aFormat == eVertexBufferElementFormat_Byte ? 1 : 4;
        }

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
        // Puts the value together from its bytes, so the result does not depend on the host's byte
        // order: 01 02 00 00 gives 1 + 512 = 513. Each byte is widened to uint32_t before the
        // shift, since a byte of 128 or more shifted by 24 would overflow a signed int.
        int32_t LittleEndianInt32(const unsigned char* apBytes)
        {
            const uint32_t lBits = static_cast<uint32_t>(apBytes[0]) |
                                   (static_cast<uint32_t>(apBytes[1]) << 8) |
                                   (static_cast<uint32_t>(apBytes[2]) << 16) |
                                   (static_cast<uint32_t>(apBytes[3]) << 24);
            int32_t lValue;
            std::memcpy(&lValue, &lBits, sizeof(lValue));
            return lValue;
        }

        // Copies the bits instead of converting the number, so the float comes out with exactly
        // the stored pattern.
        float LittleEndianFloat32(const unsigned char* apBytes)
        {
            const int32_t lBits = LittleEndianInt32(apBytes);
            float fValue;
            std::memcpy(&fValue, &lBits, sizeof(fValue));
            return fValue;
        }

#endif

        // alCount records of vertex, bone and weight.
        bool ReadPairs(cBinaryBuffer* apBuffer, cVertexBonePair* apPairs, int alCount)
        {
            // The count must already have passed GetCount: a negative one would turn into a huge
            // size here. Three pairs make 36 bytes.
            const size_t lBytes = static_cast<size_t>(alCount) * kPairRecordSize;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            // The records are read straight over the array, so size and member offsets must match
            // the file. Adding or reordering a member of the pair stops the build here instead of
            // scrambling weights at run time.
            static_assert(sizeof(cVertexBonePair) == kPairRecordSize &&
                              offsetof(cVertexBonePair, boneIdx) == 4 &&
                              offsetof(cVertexBonePair, weight) == 8,
                          "a pair is laid out as its record");
            return apBuffer->GetData(apPairs, lBytes);
#else
            // On other hosts the records go through a temporary block and are decoded field by
            // field, at offsets 0, 4 and 8.
            std::unique_ptr<unsigned char[]> pBytes(new unsigned char[lBytes]);
            if (apBuffer->GetData(pBytes.get(), lBytes) == false)
                return false;
            for (int i = 0; i < alCount; ++i)
            {
                const unsigned char* pRecord = &pBytes[static_cast<size_t>(i) * kPairRecordSize];
                apPairs[i] =
                    cVertexBonePair(LittleEndianInt32(pRecord), LittleEndianInt32(pRecord + 4),
                                    LittleEndianFloat32(pRecord + 8));
            }
            return true;
#endif
        }

        // Takes the raw number so that it can be tested before it is cast to the enum. The range
        // test relies on Float being the lowest enumerator and Byte the highest; a format added
        // outside that range would be refused.
        bool IsValidFormat(int alFormat)
        {
            return alFormat >= eVertexBufferElementFormat_Float &&
                   alFormat <= eVertexBufferElementFormat_Byte;
        }
    } // namespace

    //------------------------------------------------------------------

    cMesh* cMeshLoaderMSH::LoadMesh(const tWString& asFile, unsigned int alFlags)
    {
        (void)alFlags;
        const tString sFile = cString::To8Char(asFile);

        cBinaryBuffer binBuff(asFile);
        if (binBuff.Load() == false)
        {
            Error("Could not load file '%s' in MSH loader.\n", sFile.c_str());
            return nullptr;
        }
        Trace("------ Loading ---------\n");
        if (CheckHeader(&binBuff, sFile) == false)
            return nullptr;

        // The sub-mesh records come only after the skeleton and the nodes, so this bound is a
        // loose one. A count that passes here can still run out of data later, which the check
        // inside the sub-mesh loop catches.
        int lSubMeshNum = 0;
        if (GetCount(&binBuff, kSubMeshRecordMin, "sub-mesh count", &lSubMeshNum) == false)
            return nullptr;
        // Repeated before the animation records, where it counts; this copy is only logged.
        const int32_t lFirstAnimNum = binBuff.GetInt32();
        const bool bHasSkeleton = binBuff.GetBool();
        if (binBuff.HasReadError())
        {
            ReportDamage(&binBuff, "header");
            return nullptr;
        }
        Trace("General: %d %d %d\n", lSubMeshNum, lFirstAnimNum, bHasSkeleton ? 1 : 0);

        // GetVertexBufferFromBuffer uses the device without testing it, so a loader without one
        // has to stop here. LoadAnimation creates no buffers and needs no such test.
        if (mpLowLevelGraphics == nullptr)
        {
            Error("Could not load file '%s' in MSH loader: no graphics device for its vertex "
                  "buffers\n",
                  sFile.c_str());
            return nullptr;
        }

        // Deleted with everything read so far when the file turns out damaged.
        std::unique_ptr<cMesh> pMesh(
            new cMesh(cString::GetFileName(sFile), asFile, mpMaterialManager, mpAnimationManager));

        // Skeleton
        if (bHasSkeleton)
        {
            // Attached to the mesh before any bone is read, so the early returns below have
            // nothing extra to clean up.
            cSkeleton* pSkeleton = new cSkeleton();
            pMesh->SetSkeleton(pSkeleton);

            int lBoneNum = 0;
            // Counts only the bones directly under the root. Each record brings its own children
            // with it, so GetBoneFromBuffer consumes a whole subtree per call.
            if (GetCount(&binBuff, kBoneRecordMin, "bone count", &lBoneNum) == false)
                return nullptr;
            for (int i = 0; i < lBoneNum; ++i)
                if (GetBoneFromBuffer(pSkeleton->GetRootBone(), &binBuff, 0) == false)
                    return nullptr;
        }

        // Nodes
        int lNodeNum = 0;
        // As with bones, this is the number of top-level nodes, not the total. The count is stored
        // even when the mesh has no skeleton.
        if (GetCount(&binBuff, kNodeRecordMin, "node count", &lNodeNum) == false)
            return nullptr;
        Trace("Nodes num: %d\n", lNodeNum);
        for (int i = 0; i < lNodeNum; ++i)
            if (GetNodeFromBuffer(pMesh->GetRootNode(), pMesh.get(), &binBuff, 0) == false)
                return nullptr;

        // Sub meshes
        for (int lSub = 0; lSub < lSubMeshNum; ++lSub)
        {
            tString sName, sMaterialName;
            cMatrixf mtxLocal;
            cVector3f vScale;
            // The reads follow the order of the record and must not be rearranged. They go into
            // locals, and the error flag is tested once after the last of them, so a cut-off
            // record never creates a sub mesh.
            binBuff.GetString(&sName);
            binBuff.GetString(&sMaterialName);
            binBuff.GetMatrixf(&mtxLocal);
            binBuff.GetVector3f(&vScale);
            const bool bHidden = binBuff.GetBool();
            if (binBuff.HasReadError())
            {
                ReportDamage(&binBuff, "sub mesh");
                return nullptr;
            }
            Trace("Submesh %d: '%s' '%s'\n", lSub, sName.c_str(), sMaterialName.c_str());

            cSubMesh* pSubMesh = pMesh->CreateSubMesh(sName);
            pSubMesh->SetMaterialName(sMaterialName);
            pSubMesh->SetLocalTransform(mtxLocal);
            pSubMesh->SetModelScale(vScale);
            pSubMesh->SetIsHidden(bHidden);

            // Material; a missing one leaves the sub mesh without (the manager says why).
            if (sMaterialName.empty() == false && mpMaterialManager)
            {
                // The fastload material replaces only the material that is created. The sub mesh
                // keeps the stored name set above, so the name and the material in use can differ.
                // An empty stored name gets no material at all, even with fastload on.
                tString sUsed = sMaterialName;
                if (mpMeshManager && mpMeshManager->GetUseFastloadMaterial() &&
                    mpMeshManager->GetFastloadMaterial().empty() == false)
                    sUsed = mpMeshManager->GetFastloadMaterial();
                cMaterial* pMaterial = mpMaterialManager->CreateMaterial(sUsed);
                if (pMaterial)
                    pSubMesh->SetMaterial(pMaterial);
            }

            // Colliders
            int lColliderNum = 0;
            if (GetCount(&binBuff, kColliderRecordMin, "collider count", &lColliderNum) == false)
                return nullptr;
            Trace(" Colliders: %d\n", lColliderNum);
            for (int i = 0; i < lColliderNum; ++i)
            {
                // Held as an int until the range test below has passed, because the value comes
                // from the file and may match no enumerator.
                const int lType = binBuff.GetShort16();
                cMatrixf mtxOffset;
                cVector3f vSize;
                binBuff.GetMatrixf(&mtxOffset);
                binBuff.GetVector3f(&vSize);
                const bool bCharCollider = binBuff.GetBool();
                if (binBuff.HasReadError())
                {
                    ReportDamage(&binBuff, "collider");
                    return nullptr;
                }
                // Depends on Box being the first and Capsule the last shape in the enum. The test
                // comes after the error check, so a short read is reported as a damaged collider
                // and not as a strange type.
                if (lType < eCollideShapeType_Box || lType > eCollideShapeType_Capsule)
                {
                    tString sWhat = "collider shape type " + cString::ToString(lType, 0);
                    ReportDamage(&binBuff, sWhat.c_str());
                    return nullptr;
                }
                Trace("  Collider%d: %d %s %s %d\n", i, lType, MatrixText(mtxOffset).c_str(),
                      VectorText(vSize).c_str(), bCharCollider ? 1 : 0);

                cMeshCollider* pColl =
                    pSubMesh->CreateCollider(static_cast<eCollideShapeType>(lType));
                pColl->m_mtxOffset = mtxOffset;
                pColl->mvSize = vSize;
                pColl->mbCharCollider = bCharCollider;
            }

            // Vertex-bone pairs. They are kept once the vertex buffer shows which vertices
            // exist: a pair naming a vertex or bone that does not is dropped.
            int lPairNum = 0;
            if (GetCount(&binBuff, kPairRecordSize, "vertex-bone pair count", &lPairNum) == false)
                return nullptr;
            Trace(" VertexBonePairs: %d\n", lPairNum);
            // Read as they are stored and checked once the vertex count is known; GetCount has
            // made sure they are all there. A pair's record is its memory on a little-endian
            // host.
            pSubMesh->ResizeVertexBonePairs(lPairNum);
            // This pointer stays in use until the pairs have been filtered below, so nothing may
            // resize the array before then. With no pairs it is neither read nor written through.
            cVertexBonePair* pPairs = pSubMesh->GetVertexBonePair(0);
            if (lPairNum > 0 && ReadPairs(&binBuff, pPairs, lPairNum) == false)
            {
                ReportDamage(&binBuff, "vertex-bone pairs");
                return nullptr;
            }

            // The function has already reported the reason when it returns null, so no second
            // message is needed here.
            iVertexBuffer* pVtxBuff = GetVertexBufferFromBuffer(&binBuff);
            if (pVtxBuff == nullptr)
                return nullptr;
            pSubMesh->SetVertexBuffer(pVtxBuff);

            const int lVtxNum = pVtxBuff->GetVertexNum();
            // The skeleton was completed before the first sub mesh, so this count is final.
            // Without a skeleton it is 0 and every pair is dropped.
            const int lBoneNum = pMesh->GetSkeleton() ? pMesh->GetSkeleton()->GetBoneNum() : 0;
            int lKept = 0;
            // Packs the valid pairs to the front in place and keeps their order. lKept never
            // passes i, so no unread pair is overwritten. Of five pairs with the second and fourth
            // invalid, entries 0, 2 and 4 move to 0, 1 and 2, lKept ends at 3 and the warning
            // reports 2.
            for (int i = 0; i < lPairNum; ++i)
            {
                const cVertexBonePair& pair = pPairs[i];
                if (pair.vtxIdx < 0 || pair.vtxIdx >= lVtxNum || pair.boneIdx < 0 ||
                    pair.boneIdx >= lBoneNum)
                    continue;
                pPairs[lKept++] = pair;
            }
            // Cuts off the leftovers behind the kept pairs. It has to come before Compile, which
            // would otherwise see stale entries.
            pSubMesh->ResizeVertexBonePairs(lKept);
            if (lKept < lPairNum)
                Warning("%d vertex-bone pairs of sub mesh '%s' in '%s' name no vertex or bone; "
                        "dropped\n",
                        lPairNum - lKept, sName.c_str(), sFile.c_str());
            pSubMesh->Compile();
        }

        // Runs once all bones, nodes and sub meshes are in place, and before the animations are
        // read.
        pMesh->CompileBonesAndSubMeshes();

        // Animations
        int lAnimNum = 0;
        // This count drives the loop; a mismatch with the one in the header is not treated as
        // damage.
        if (GetCount(&binBuff, kAnimationRecordMin, "animation count", &lAnimNum) == false)
            return nullptr;
        Trace(" Animation num: %d\n", lAnimNum);
        for (int i = 0; i < lAnimNum; ++i)
        {
            cAnimation* pAnimation = GetAnimation(&binBuff, asFile);
            if (pAnimation == nullptr)
                return nullptr;
            pMesh->AddAnimation(pAnimation);
        }

        // Gives up ownership only after the last record has been read, so the caller receives
        // either a complete mesh or null.
        return pMesh.release();
    }

    //------------------------------------------------------------------

    cAnimation* cMeshLoaderMSH::LoadAnimation(const tWString& asFile)
    {
        const tString sFile = cString::To8Char(asFile);

        cBinaryBuffer binBuff(asFile);
        if (binBuff.Load() == false)
        {
            Error("Could not load file '%s' in MSH loader.\n", sFile.c_str());
            return nullptr;
        }
        Trace("------ Loading Anim ---------\n");
        // A wrong version fails here too: the record layout may differ.
        if (CheckHeader(&binBuff, sFile) == false)
            return nullptr;

        // An animation file holds one animation record directly after the header, with no count in
        // front of it. Bytes after that record are not looked at.
        return GetAnimation(&binBuff, asFile);
    }

    //------------------------------------------------------------------

    iVertexBuffer* cMeshLoaderMSH::GetVertexBufferFromBuffer(cBinaryBuffer* apBuffer)
    {
        // GetCount cannot check this number, because the bytes per vertex depend on elements not
        // yet read. Only negative values are refused here; the upper bound is tested for each
        // element, against the data that element needs.
        const int32_t lVtxNum = apBuffer->GetInt32();
        if (apBuffer->HasReadError() || lVtxNum < 0)
        {
            ReportDamage(apBuffer, "vertex count");
            return nullptr;
        }
        int lElementNum = 0;
        if (GetCount(apBuffer, kElementRecordMin, "vertex element count", &lElementNum) == false)
            return nullptr;
        Trace(" VertexBuffers num: %d typenum: %d\n", lVtxNum, lElementNum);

        // Held by a unique_ptr until the end, since almost every step below can fail and return
        // null.
        std::unique_ptr<iVertexBuffer> pVtxBuff(mpLowLevelGraphics->CreateVertexBuffer(
            eVertexBufferType_Hardware, eVertexBufferDrawType_Tri, eVertexBufferUsageType_Static, 0,
            0));
        if (!pVtxBuff)
        {
            Error("Could not create a vertex buffer for mesh cache '%s'\n",
                  cString::To8Char(apBuffer->GetFileName()).c_str());
            return nullptr;
        }

        for (int i = 0; i < lElementNum; ++i)
        {
            const int lElement = apBuffer->GetShort16();
            const int lFormat = apBuffer->GetShort16();
            const int32_t lVarIndex = apBuffer->GetInt32();
            const int32_t lComponents = apBuffer->GetInt32();
            if (apBuffer->HasReadError())
            {
                ReportDamage(apBuffer, "vertex element");
                return nullptr;
            }
            Trace("   Vtx %d: %d %d %d\n", i, lElement, lVarIndex, lComponents);

            // Must come before the cast and before the code is used to look up a flag or create an
            // array.
            if (lElement < 0 || lElement >= eVertexBufferElement_LastEnum)
            {
                tString sWhat = "vertex element code " + cString::ToString(lElement, 0);
                ReportDamage(apBuffer, sWhat.c_str());
                return nullptr;
            }
            if (IsValidFormat(lFormat) == false)
            {
                Error("Vertex buffer has incorrect format when getting binary data during loading "
                      "of MSH file!\n");
                ReportDamage(apBuffer, "vertex element format");
                return nullptr;
            }
            const eVertexBufferElement element = static_cast<eVertexBufferElement>(lElement);
            const eVertexBufferElementFormat format =
                static_cast<eVertexBufferElementFormat>(lFormat);

            // The data must be in the file before any of it is allocated.
            const uint64_t lValues =
                static_cast<uint64_t>(lVtxNum) * static_cast<uint64_t>(lComponents);
            // 100 vertices with 3 float components make 300 values and need 1200 bytes. The
            // product of two 31-bit numbers fits in 64 bits, and limiting it to INT_MAX keeps the
            // later multiplication by the byte size from overflowing as well.
            const uint64_t lRemaining = apBuffer->GetSize() - apBuffer->GetPos();
            // The component test stands first because a negative count becomes enormous when cast
            // to unsigned, which makes lValues meaningless; the short circuit then skips the other
            // two tests.
            if (lComponents < 1 || lValues > static_cast<uint64_t>(INT_MAX) ||
                lValues * FormatByteSize(format) > lRemaining)
            {
                ReportDamage(apBuffer, "vertex element size");
                return nullptr;
            }

            // A repeated element, or one sharing the flag bit of an element already read (the
            // tangents and the second texture coordinates), would be refused by the buffer.
            if (pVtxBuff->GetVertexElementFlags() & GetVertexElementFlagFromEnum(element))
            {
                ReportDamage(apBuffer, "repeated vertex element");
                return nullptr;
            }
            // No result is returned, so the component number and format are read back to find out
            // whether the array was really created as asked. Writing the data without that check
            // could use an array of another size or type.
            pVtxBuff->CreateElementArray(element, format, lComponents, lVarIndex);
            if (pVtxBuff->GetElementNum(element) != lComponents ||
                pVtxBuff->GetElementFormat(element) != format)
            {
                ReportDamage(apBuffer, "vertex element refused");
                return nullptr;
            }
            // The cast cannot lose anything, as lValues was limited to INT_MAX above. The new
            // contents count as undefined until the read below has filled them, so a failed read
            // must discard the buffer.
            pVtxBuff->ResizeArrayForOverwrite(element, static_cast<int>(lValues));
            if (GetBinaryBufferDataWithFormat(apBuffer, pVtxBuff.get(), element, format,
                                              static_cast<size_t>(lValues)) == false)
            {
                ReportDamage(apBuffer, "vertex data");
                return nullptr;
            }
        }

        int lIndexNum = 0;
        if (GetCount(apBuffer, kIndexSize, "index count", &lIndexNum) == false)
            return nullptr;
        Trace("Indices: %d\n", lIndexNum);
        // The same pattern as for the elements: size first, then fill completely or fail. GetCount
        // has already matched the number against the unread bytes.
        pVtxBuff->ResizeIndicesForOverwrite(lIndexNum);
        if (lIndexNum > 0 &&
            apBuffer->GetInt32Array(reinterpret_cast<int32_t*>(pVtxBuff->GetIndices()),
                                    static_cast<size_t>(lIndexNum)) == false)
        {
            ReportDamage(apBuffer, "indices");
            return nullptr;
        }
        // The largest index without a branch per index, so that the pass vectorises.
        const unsigned int* pIndices = pVtxBuff->GetIndices();
        // Taken from the buffer and not from the stored vertex count, because the indices must fit
        // the data that was really created. A file that claims vertices but has no elements cannot
        // pass on its claim alone.
        const unsigned int lVtxCount = static_cast<unsigned int>(pVtxBuff->GetVertexNum());
        unsigned int lLargest = 0;
        for (int i = 0; i < lIndexNum; ++i)
            lLargest = pIndices[i] > lLargest ? pIndices[i] : lLargest;
        // The comparison is unsigned, so a stored -1 appears as 4294967295 and is caught by the
        // same test. With 4 vertices the largest index allowed is 3. An empty index list is
        // accepted even when there are no vertices.
        if (lIndexNum > 0 && lLargest >= lVtxCount)
        {
            ReportDamage(apBuffer, "index past the vertices");
            return nullptr;
        }

        // Compiled last, when both the elements and the indices are known to be complete and in
        // range.
        pVtxBuff->Compile(0);
        return pVtxBuff.release();
    }

    //------------------------------------------------------------------

    bool cMeshLoaderMSH::GetBoneFromBuffer(cBone* apParent, cBinaryBuffer* apBuffer, int alDepth)
    {
        // GetCount limits how many children a bone has, but not how deeply they nest: a chain of
        // single children costs only about 70 bytes a level and could exhaust the stack. Top-level
        // calls pass 0, so the deepest level accepted is kMaxTreeDepth - 1.
        if (alDepth >= kMaxTreeDepth)
            return ReportDamage(apBuffer, "bone tree too deep");

        tString sName, sSid;
        cMatrixf mtxTransform;
        apBuffer->GetString(&sName);
        apBuffer->GetString(&sSid);
        apBuffer->GetMatrixf(&mtxTransform);
        if (apBuffer->HasReadError())
            return ReportDamage(apBuffer, "bone");
        int lChildNum = 0;
        if (GetCount(apBuffer, kBoneRecordMin, "bone child count", &lChildNum) == false)
            return false;
        Trace("%s Bone '%s' '%s' %d (%s)\n", LevelSpaces(alDepth).c_str(), sName.c_str(),
              sSid.c_str(), lChildNum, MatrixText(mtxTransform).c_str());

        // Created before its children are read, because they attach to it. If a child fails, the
        // partial tree stays under the root and goes away with the mesh in LoadMesh.
        cBone* pBone = apParent->CreateChildBone(sName, sSid);
        pBone->SetTransform(mtxTransform);

        // Children follow their parent directly in the file, so the recursion must consume each
        // subtree completely before the next sibling is read. Returning false at the first failure
        // matters, as the position is then no longer at a record start.
        for (int i = 0; i < lChildNum; ++i)
            if (GetBoneFromBuffer(pBone, apBuffer, alDepth + 1) == false)
                return false;
        return true;
    }

    bool cMeshLoaderMSH::GetNodeFromBuffer(cNode3D* apParent, cMesh* apMesh,
                                           cBinaryBuffer* apBuffer, int alDepth)
    {
        // The same recursion limit as for bones; a node level takes even fewer bytes, 73 with an
        // empty name but no second string to fill.
        if (alDepth >= kMaxTreeDepth)
            return ReportDamage(apBuffer, "node tree too deep");

        tString sName;
        cMatrixf mtxTransform;
        apBuffer->GetString(&sName);
        apBuffer->GetMatrixf(&mtxTransform);
        const int32_t lSource = apBuffer->GetInt32();
        if (apBuffer->HasReadError())
            return ReportDamage(apBuffer, "node");
        int lChildNum = 0;
        if (GetCount(apBuffer, kNodeRecordMin, "node child count", &lChildNum) == false)
            return false;
        Trace("%s Node '%s' %d %d (%s)\n", LevelSpaces(alDepth).c_str(), sName.c_str(), lSource,
              lChildNum, MatrixText(mtxTransform).c_str());

        cNode3D* pNode = apParent->CreateChild(sName, true);
        // Each node is put in the mesh's own list as well as in the tree. This happens before the
        // recursion, so parents are added ahead of their children.
        apMesh->AddNode(pNode);
        pNode->SetMatrix(mtxTransform, true);
        pNode->SetSource(lSource);

        for (int i = 0; i < lChildNum; ++i)
            if (GetNodeFromBuffer(pNode, apMesh, apBuffer, alDepth + 1) == false)
                return false;
        return true;
    }

    cAnimation* cMeshLoaderMSH::GetAnimation(cBinaryBuffer* apBuffer, const tWString& asFile)
    {
        // Every animation of a file is named after the file, whatever name was stored.
        tString sStoredName;
        // Has to be read even though it is only traced, since the length starts right behind it.
        apBuffer->GetString(&sStoredName);
        const float fLength = apBuffer->GetFloat32();
        if (apBuffer->HasReadError())
        {
            ReportDamage(apBuffer, "animation");
            return nullptr;
        }
        int lTrackNum = 0;
        if (GetCount(apBuffer, kTrackRecordMin, "animation track count", &lTrackNum) == false)
            return nullptr;
        Trace(" Animation %s: %f %d\n", sStoredName.c_str(), fLength, lTrackNum);

        const tString sPath = cString::To8Char(asFile);
        // The path becomes the animation's name and the bare file name is passed separately.
        // Several animations from one mesh file therefore share both.
        std::unique_ptr<cAnimation> pAnimation(
            new cAnimation(sPath, asFile, cString::GetFileName(sPath)));
        pAnimation->SetLength(fLength);
        pAnimation->ReserveTrackNum(lTrackNum);

        for (int lTrack = 0; lTrack < lTrackNum; ++lTrack)
        {
            tString sTrackName;
            apBuffer->GetString(&sTrackName);
            // Read as a signed short and cast to unsigned when the track is created, so that a set
            // top bit does not spread into the higher bits: -32768 becomes 32768.
            const int16_t lFlags = apBuffer->GetShort16();
            if (apBuffer->HasReadError())
            {
                ReportDamage(apBuffer, "animation track");
                return nullptr;
            }
            int lKeyNum = 0;
            if (GetCount(apBuffer, kKeyRecordSize, "key frame count", &lKeyNum) == false)
                return nullptr;
            Trace("  Track %d %s: %d %d\n", lTrack, sTrackName.c_str(), static_cast<int>(lFlags),
                  lKeyNum);

            cAnimationTrack* pTrack =
                pAnimation->CreateTrack(sTrackName, static_cast<uint16_t>(lFlags));
            pTrack->ResizeKeyFrames(lKeyNum);
            // The key is filled through its pointer before the next one is created. There is no
            // check inside the loop, because GetCount has reserved 32 bytes for each key and the
            // single test of the flag afterwards covers all of them.
            for (int lKey = 0; lKey < lKeyNum; ++lKey)
            {
                const float fTime = apBuffer->GetFloat32();
                cKeyFrame* pKey = pTrack->CreateKeyFrame(fTime);
                apBuffer->GetVector3f(&pKey->trans);
                apBuffer->GetQuaternion(&pKey->rotation);
            }
            if (apBuffer->HasReadError())
            {
                ReportDamage(apBuffer, "key frames");
                return nullptr;
            }
        }
        // Ownership passes to the caller: LoadMesh adds the animation to its mesh, LoadAnimation
        // hands it on.
        return pAnimation.release();
    }

    //------------------------------------------------------------------

    void* cMeshLoaderMSH::GetVertexBufferWithFormat(iVertexBuffer* apVtxBuffer,
                                                    eVertexBufferElement aElement,
                                                    eVertexBufferElementFormat aFormat)
    {
        // The untyped pointer returned here has the element type that belongs to aFormat, and
        // GetBinaryBufferDataWithFormat casts it back by the same value. A new format needs a case
        // in both switches and in FormatByteSize.
        switch (aFormat)
        {
        case eVertexBufferElementFormat_Float:
            return apVtxBuffer->GetFloatArray(aElement);
        case eVertexBufferElementFormat_Int:
            return apVtxBuffer->GetIntArray(aElement);
        case eVertexBufferElementFormat_Byte:
            return apVtxBuffer->GetByteArray(aElement);
        default:
            Error("Vertex buffer has incorrect format when getting vertexbuffer data during "
                  "loading of MSH file!\n");
            return nullptr;
        }
    }

    bool cMeshLoaderMSH::GetBinaryBufferDataWithFormat(cBinaryBuffer* apBuffer,
                                                       iVertexBuffer* apVtxBuffer,
                                                       eVertexBufferElement aElement,
                                                       eVertexBufferElementFormat aFormat,
                                                       size_t alValues)
    {
        // An element of a buffer without vertices has nothing to read. Leaving early keeps a null
        // pointer for an empty array from being taken as a failure below.
        if (alValues == 0)
            return true;
        void* pDest = GetVertexBufferWithFormat(apVtxBuffer, aElement, aFormat);
        if (pDest == nullptr)
            return false;

        // alValues counts single numbers, not vertices or bytes: 300 for 100 vertices of 3
        // components. The array must already be sized for that many, as nothing here checks its
        // length.
        switch (aFormat)
        {
        case eVertexBufferElementFormat_Float:
            return apBuffer->GetFloat32Array(static_cast<float*>(pDest), alValues);
        case eVertexBufferElementFormat_Int:
            return apBuffer->GetInt32Array(static_cast<int32_t*>(pDest), alValues);
        case eVertexBufferElementFormat_Byte:
            return apBuffer->GetCharArray(static_cast<char*>(pDest), alValues);
        default:
            Error("Vertex buffer has incorrect format when getting binary data during loading of "
                  "MSH file!\n");
            return false;
        }
    }
} // namespace vyr
