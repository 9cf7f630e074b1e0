// The binary mesh and animation cache: the bytes written (against an independent writer,
// tools/meshcache_golden.py, and a hand-checked fixture), reading every field back, and
// refusing damaged files (wrong header, every truncation, absurd counts) without crashing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Bone.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "impl/MeshLoaderMSH.h"
#include "scene/Node3D.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // The constructor takes the matrix row by row, with the translation in the last value of the
    // first three rows, so this one moves by (0, 1, 0). The numbers in these matrices are exact in
    // binary floating point, which lets the tests compare for equality after a round trip instead
    // of allowing a tolerance.
    const cMatrixf kMtxHip(1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1);
    // A quarter turn about z plus a move by (0.5, 0, 2). It is not symmetric, so a writer or
    // reader that swapped rows and columns would give a different matrix.
    const cMatrixf kMtxSpine(0, -1, 0, 0.5f, 1, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 1);
    const cMatrixf kMtxHead(1, 0, 0, 0, 0, 1, 0, 0.25f, 0, 0, 1, 0, 0, 0, 0, 1);
    const cMatrixf kMtxLeg(2, 0, 0, 0.25f, 0, 2, 0, -0.5f, 0, 0, 2, 0, 0, 0, 0, 1);
    const cMatrixf kMtxBody(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1);

    // The mesh BuildTestMesh makes, described for the independent writer. Elements are listed
    // out of code order on purpose: the file holds them in ascending code.
    const char* const kWalkJson = R"({"name": "walk", "length": 1.5, "tracks": [
        {"name": "hip", "flags": 5, "keys": [
            {"time": 0, "trans": [0, 0, 0], "rot": [0, 0, 0, 1]},
            {"time": 0.5, "trans": [0, 0.25, 0], "rot": [0, 0.5, 0, 0.75]}]},
        {"name": "spine", "flags": 4, "keys": [
            {"time": 1.25, "trans": [1, 2, 3], "rot": [0.5, 0.5, 0.5, 0.5]}]}]})";

    // Must describe the same mesh as BuildTestMesh, value for value, or the byte comparison fails.
    // The text stops inside the open animations list, which MeshJson fills and closes. Fields left
    // out, such as the matrix of "prop" and "root_b", are ones BuildTestMesh does not set either.
    // The skeleton and node lists start with the children of the root, because the root itself is
    // not stored.
    const char* const kMeshJsonHead = R"({
      "skeleton": [
        {"name": "hip", "sid": "hip_sid", "matrix": [1,0,0,0, 0,1,0,1, 0,0,1,0, 0,0,0,1],
         "children": [
           {"name": "spine", "sid": "s1", "matrix": [0,-1,0,0.5, 1,0,0,0, 0,0,1,2, 0,0,0,1],
            "children": [
              {"name": "head", "sid": "h", "matrix": [1,0,0,0, 0,1,0,0.25, 0,0,1,0, 0,0,0,1]}]},
           {"name": "leg", "sid": "l", "matrix": [2,0,0,0.25, 0,2,0,-0.5, 0,0,2,0, 0,0,0,1]}]},
        {"name": "prop", "sid": ""}],
      "nodes": [
        {"name": "root_a", "matrix": [0,-1,0,0.5, 1,0,0,0, 0,0,1,2, 0,0,0,1], "source": 1,
         "children": [
           {"name": "child", "matrix": [1,0,0,0, 0,1,0,0.25, 0,0,1,0, 0,0,0,1]}]},
        {"name": "root_b"}],
      "submeshes": [
        {"name": "body", "material": "skin.mat",
         "matrix": [1,0,0,1, 0,1,0,2, 0,0,1,3, 0,0,0,1], "scale": [1, 2, 0.5],
         "colliders": [
           {"type": 1, "matrix": [1,0,0,0, 0,1,0,0.25, 0,0,1,0, 0,0,0,1], "size": [1, 2, 3]},
           {"type": 4, "size": [0.5, 2, 0], "char": true}],
         "pairs": [[0, 0, 1], [1, 0, 0.5], [1, 1, 0.5], [2, 2, 0.75], [2, 3, 0.25]],
         "vertices": 3,
         "elements": [
           {"element": 1, "components": 4, "data": [0,0,0,1, 1,0,0,1, 0,1,0,1]},
           {"element": 10, "format": 1, "var": 3, "components": 2,
            "data": [1, -2, 300, 70000, -2147483648, 2147483647]},
           {"element": 0, "components": 3, "data": [0,0,1, 0,0,1, 0,0,1]},
           {"element": 5, "components": 3, "data": [0,0,0, 1,0,0, 0,1,0]},
           {"element": 2, "format": 2, "components": 4,
            "data": [255,0,0,255, 0,255,0,128, 0,0,255,1]},
           {"element": 4, "var": 2, "components": 4,
            "data": [1,0,0,1, 1,0,0,-1, 0.5,0.5,0,1]}],
         "indices": [0, 1, 2]},
        {"name": "hidden_part", "hidden": true,
         "vertices": 4,
         "elements": [
           {"element": 6, "var": 1, "components": 2, "data": [0,0, 1,0, 0,1, 1,1]},
           {"element": 1, "components": 3, "data": [0,0,0, 1,0,0, 0,1,0, 1,1,0]}],
         "indices": [0, 1, 2, 2, 1, 3]}],
      "animations": [)";
    // Has no track list, so it covers an animation with zero tracks.
    const char* const kIdleJson = R"({"name": "idle", "length": 0})";

    // Puts the two animations into the list kMeshJsonHead leaves open, in the order BuildTestMesh
    // adds them, then closes the list and the outer object.
    std::string MeshJson()
    {
        return std::string(kMeshJsonHead) + kWalkJson + ", " + kIdleJson + "]}";
    }

    // Builds in memory what kWalkJson describes, so the two must be changed together. The caller
    // takes over the returned object: BuildTestMesh hands it to its mesh, and the animation tests
    // hold it in a unique_ptr.
    cAnimation* BuildWalkAnimation()
    {
        cAnimation* pAnim = new cAnimation("walk", L"", "walk.dae");
        pAnim->SetLength(1.5f);
        cAnimationTrack* pHip = pAnim->CreateTrack("hip", 5);
        cKeyFrame* pKey = pHip->CreateKeyFrame(0);
        pKey->trans = cVector3f(0, 0, 0);
        // The constructor takes w first, while the description lists x, y, z, w. No rotation is
        // therefore (1, 0, 0, 0) here and [0, 0, 0, 1] there.
        pKey->rotation = cQuaternion(1, 0, 0, 0);
        pKey = pHip->CreateKeyFrame(0.5f);
        pKey->trans = cVector3f(0, 0.25f, 0);
        // The same change of order with unequal numbers: w 0.75 and y 0.5 appear in the
        // description as [0, 0.5, 0, 0.75]. A writer that put w in the wrong place would be caught
        // by this key.
        pKey->rotation = cQuaternion(0.75f, 0, 0.5f, 0);
        cAnimationTrack* pSpine = pAnim->CreateTrack("spine", 4);
        // This track has one key, at a time other than zero, where the hip track has two; a reader
        // that assumed equal key counts would lose its place in the file.
        pKey = pSpine->CreateKeyFrame(1.25f);
        pKey->trans = cVector3f(1, 2, 3);
        pKey->rotation = cQuaternion(0.5f, 0.5f, 0.5f, 0.5f);
        return pAnim;
    }

    // Creates one element array and copies the values in as raw memory. T has to be the type that
    // belongs to aFormat (float, int or unsigned char), since the copy length comes from sizeof(T)
    // and nothing is converted.
    template <typename T>
    void FillElement(iVertexBuffer* apVB, eVertexBufferElement aElement,
                     eVertexBufferElementFormat aFormat, int alComponents, int alVarIndex,
                     const std::vector<T>& avValues)
    {
        apVB->CreateElementArray(aElement, aFormat, alComponents, alVarIndex);
        // The size is the number of single values, not of vertices or bytes: three vertices of
        // four floats give 12. It has to be set before the copy below, which writes straight into
        // the array.
        apVB->ResizeArray(aElement, static_cast<int>(avValues.size()));
        void* pDest = aFormat == eVertexBufferElementFormat_Float
                          ? static_cast<void*>(apVB->GetFloatArray(aElement))
                      : aFormat == eVertexBufferElementFormat_Int
                          ? static_cast<void*>(apVB->GetIntArray(aElement))
                          : static_cast<void*>(apVB->GetByteArray(aElement));
        memcpy(pDest, avValues.data(), avValues.size() * sizeof(T));
    }

    // Everything a cache file can hold: a skeleton two levels deep, a node tree, a skinned sub
    // mesh with colliders and elements of all three formats (tangents among them), a hidden
    // sub mesh using the second texture coordinates, and two animations.
    cMesh* BuildTestMesh(iLowLevelGraphics* apDevice)
    {
        // The names and the order in which things are created below matter as much as the values,
        // because the file stores bones, nodes, sub meshes, colliders and animations as ordered
        // lists.
        cMesh* pMesh = new cMesh("test.dae", L"/models/test.dae", nullptr, nullptr);

        cSkeleton* pSkeleton = new cSkeleton();
        // Bones are created parent first and branch by branch, giving hip, spine, head, leg, prop.
        // The vertex-bone pairs below refer to them by number, so 2 is the head and 3 is the leg.
        cBone* pHip = pSkeleton->GetRootBone()->CreateChildBone("hip", "hip_sid");
        pHip->SetTransform(kMtxHip);
        cBone* pSpine = pHip->CreateChildBone("spine", "s1");
        pSpine->SetTransform(kMtxSpine);
        pSpine->CreateChildBone("head", "h")->SetTransform(kMtxHead);
        pHip->CreateChildBone("leg", "l")->SetTransform(kMtxLeg);
        // A second child of the root, with an empty sid and no transform set, so the file also
        // holds an empty string and a tree with more than one top-level bone.
        pSkeleton->GetRootBone()->CreateChildBone("prop", "");
        pMesh->SetSkeleton(pSkeleton);

        cNode3D* pRootA = pMesh->GetRootNode()->CreateChild("root_a", true);
        pRootA->SetMatrix(kMtxSpine, true);
        pRootA->SetSource(1);
        // Creating a child places it in the tree, and AddNode enters it in the mesh's flat node
        // list as well. ReadsEveryFieldBack expects that list to come back as root_a, child,
        // root_b.
        pMesh->AddNode(pRootA);
        cNode3D* pChild = pRootA->CreateChild("child", true);
        pChild->SetMatrix(kMtxHead, true);
        pMesh->AddNode(pChild);
        pMesh->AddNode(pMesh->GetRootNode()->CreateChild("root_b", true));

        cSubMesh* pBody = pMesh->CreateSubMesh("body");
        pBody->SetMaterialName("skin.mat");
        pBody->SetLocalTransform(kMtxBody);
        pBody->SetModelScale(cVector3f(1, 2, 0.5f));
        // The shape type is stored as a number; the description has 1 for this box and 4 for the
        // capsule below.
        cMeshCollider* pBox = pBody->CreateCollider(eCollideShapeType_Box);
        pBox->msGroup = "body"; // not stored
        pBox->m_mtxOffset = kMtxHead;
        pBox->mvSize = cVector3f(1, 2, 3);
        cMeshCollider* pCapsule = pBody->CreateCollider(eCollideShapeType_Capsule);
        pCapsule->mvSize = cVector3f(0.5f, 2, 0);
        pCapsule->mbCharCollider = true;
        // The arguments are vertex, bone and weight, and the weights of each vertex add up to 1.
        // Vertex 2 has the uneven split, 0.75 to bone 2 and 0.25 to bone 3, which the check of the
        // compiled weights relies on.
        pBody->AddVertexBonePair(cVertexBonePair(0, 0, 1));
        pBody->AddVertexBonePair(cVertexBonePair(1, 0, 0.5f));
        pBody->AddVertexBonePair(cVertexBonePair(1, 1, 0.5f));
        pBody->AddVertexBonePair(cVertexBonePair(2, 2, 0.75f));
        pBody->AddVertexBonePair(cVertexBonePair(2, 3, 0.25f));

        iVertexBuffer* pVB =
            apDevice->CreateVertexBuffer(eVertexBufferType_Hardware, eVertexBufferDrawType_Tri,
                                         eVertexBufferUsageType_Static, 0, 0);
        const eVertexBufferElementFormat kFloat = eVertexBufferElementFormat_Float;
        FillElement<float>(pVB, eVertexBufferElement_Position, kFloat, 4, 0,
                           {0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1});
        // These values show up a wrong integer path: 70000 does not fit in 16 bits, the largest
        // int cannot be held exactly by a float, and the negative ones test the sign. The last
        // argument before the values, 3, is the program variable index, which is stored too.
        FillElement<int>(pVB, eVertexBufferElement_User0, eVertexBufferElementFormat_Int, 2, 3,
                         {1, -2, 300, 70000, INT32_MIN, INT32_MAX});
        FillElement<float>(pVB, eVertexBufferElement_Normal, kFloat, 3, 0,
                           {0, 0, 1, 0, 0, 1, 0, 0, 1});
        FillElement<float>(pVB, eVertexBufferElement_Texture0, kFloat, 3, 0,
                           {0, 0, 0, 1, 0, 0, 0, 1, 0});
        // 255 and 128 lie above the range of a signed char, so they would change if the bytes were
        // widened with a sign.
        FillElement<unsigned char>(pVB, eVertexBufferElement_Color0,
                                   eVertexBufferElementFormat_Byte, 4, 0,
                                   {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 1});
        // The tangents sit in this sub mesh and the Texture1 coordinates in the hidden one. They
        // cannot share a buffer here, because a file holding both for the same sub mesh is
        // expected to be refused.
        FillElement<float>(pVB, eVertexBufferElement_Texture1Tangent, kFloat, 4, 2,
                           {1, 0, 0, 1, 1, 0, 0, -1, 0.5f, 0.5f, 0, 1});
        for (unsigned int lIdx : {0u, 1u, 2u})
            pVB->AddIndex(lIdx);
        pVB->Compile(0);
        pBody->SetVertexBuffer(pVB);

        cSubMesh* pHidden = pMesh->CreateSubMesh("hidden_part");
        // The description gives no scale for this sub mesh, so the value set here has to be the
        // one the independent writer uses when the scale is left out.
        pHidden->SetModelScale(cVector3f(1, 1, 1));
        pHidden->SetIsHidden(true);
        pVB = apDevice->CreateVertexBuffer(eVertexBufferType_Hardware, eVertexBufferDrawType_Tri,
                                           eVertexBufferUsageType_Static, 0, 0);
        FillElement<float>(pVB, eVertexBufferElement_Texture1, kFloat, 2, 1,
                           {0, 0, 1, 0, 0, 1, 1, 1});
        FillElement<float>(pVB, eVertexBufferElement_Position, kFloat, 3, 0,
                           {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0});
        // Two triangles sharing an edge, six indices over four vertices. The count differs from
        // the vertex count, so a mix-up of the two would be noticed.
        for (unsigned int lIdx : {0u, 1u, 2u, 2u, 1u, 3u})
            pVB->AddIndex(lIdx);
        pVB->Compile(0);
        pHidden->SetVertexBuffer(pVB);

        pMesh->AddAnimation(BuildWalkAnimation());
        // Neither length nor tracks are set; the description gives this animation a length of 0
        // and no tracks.
        cAnimation* pIdle = new cAnimation("idle", L"", "idle.dae");
        pMesh->AddAnimation(pIdle);
        return pMesh;
    }

    //------------------------------------------------------------------

    std::string GoldenScript()
    {
        // VYR_TEST_SOURCE_DIR comes from the build and must be a string literal for the tests'
        // source folder, so the script is found whatever the working directory is.
        return std::string(VYR_TEST_SOURCE_DIR) + "/../tools/meshcache_golden.py";
    }

    // Runs the independent writer on a description; the file's bytes, or a failed assertion.
    void RunGoldenWriter(const vyrtest::TempDir& aDir, const char* apKind,
                         const std::string& asJson, std::string* apBytes)
    {
        // The kind does two jobs: it is passed to the script to choose what to write, and it names
        // the two scratch files, for example mesh.json and mesh.golden. These do not clash with
        // the test.msh and walk.anm files written by the loader.
        const std::string sJson = aDir.File(std::string(apKind) + ".json");
        const std::string sOut = aDir.File(std::string(apKind) + ".golden");
        ASSERT_TRUE(vyrtest::WriteFile(sJson, asJson));
        const std::string sCmd =
            "python3 '" + GoldenScript() + "' " + apKind + " '" + sJson + "' '" + sOut + "'";
        // ASSERT macros return from the function they stand in and need it to return void, which
        // is why the bytes go out through a pointer. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE, as the return alone would not stop the test.
        ASSERT_EQ(std::system(sCmd.c_str()), 0) << sCmd;
        *apBytes = vyrtest::ReadFile(sOut);
        // An empty result would otherwise be compared as if it were a real file, giving a
        // misleading size message.
        ASSERT_FALSE(apBytes->empty());
    }

    // Equal bytes, or the first offset where they differ.
    ::testing::AssertionResult SameBytes(const std::string& asActual, const std::string& asWant)
    {
        // Contents are compared before sizes, so a field that was written too long is reported at
        // the place where it starts to differ. Sizes are reported when one file is the beginning
        // of the other, such as "abc" against "abcd", which gives 3 vs 4.
        const size_t lCommon = std::min(asActual.size(), asWant.size());
        for (size_t i = 0; i < lCommon; ++i)
            if (asActual[i] != asWant[i])
                return ::testing::AssertionFailure()
                       << "first difference at byte " << i << ": "
                       << static_cast<int>(static_cast<unsigned char>(asActual[i])) << " vs "
                       << static_cast<int>(static_cast<unsigned char>(asWant[i]));
        // Reached when the common part is equal, so a difference here means bytes missing or added
        // at the end.
        if (asActual.size() != asWant.size())
            return ::testing::AssertionFailure()
                   << "sizes " << asActual.size() << " vs " << asWant.size();
        return ::testing::AssertionSuccess();
    }

    // Turns pairs of lower-case hex digits into bytes and skips every other character, so the
    // fixture can be spaced into fields. "6100 00" gives the three bytes 0x61, 0, 0. A last digit
    // without a partner is dropped.
    std::string FromHex(const char* apHex)
    {
        std::string sOut;
        // Holds the high half of a byte until its partner arrives; -1 means no half is waiting.
        // Zero cannot serve as that mark because it is a valid digit.
        int lNibble = -1;
        for (const char* p = apHex; *p; ++p)
        {
            int lValue = -1;
            if (*p >= '0' && *p <= '9')
                lValue = *p - '0';
            else if (*p >= 'a' && *p <= 'f')
                lValue = *p - 'a' + 10;
            if (lValue < 0)
                continue;
            if (lNibble < 0)
                lNibble = lValue;
            else
            {
                // With '6' waiting and '9' read, this is 6 * 16 + 9 = 105, or 0x69.
                sOut.push_back(static_cast<char>(lNibble * 16 + lValue));
                lNibble = -1;
            }
        }
        return sOut;
    }

    //------------------------------------------------------------------
    // Field-by-field comparison of a mesh with the one read back from its cache

    void ExpectSameBones(cBone* apWant, cBone* apGot, const std::string& asPath)
    {
        // Compares this bone, then walks both child lists in step and calls itself for each pair,
        // so children must match in order as well as in content. The path grows on the way down,
        // and a failure at the head reads "/hip/spine/head". The roots are compared too, although
        // the file does not store them.
        EXPECT_EQ(apGot->GetName(), apWant->GetName()) << asPath;
        EXPECT_EQ(apGot->GetSid(), apWant->GetSid()) << asPath;
        EXPECT_EQ(apGot->GetLocalTransform(), apWant->GetLocalTransform()) << asPath;
        cBoneIterator itWant = apWant->GetChildIterator();
        cBoneIterator itGot = apGot->GetChildIterator();
        while (itWant.HasNext())
        {
            // Checked before Next is called on the second list, which may be the shorter one. The
            // assertion leaves this call only; the callers further up go on with their remaining
            // children.
            ASSERT_TRUE(itGot.HasNext()) << asPath << " lost a child";
            cBone* pWant = itWant.Next();
            ExpectSameBones(pWant, itGot.Next(), asPath + "/" + pWant->GetName());
        }
        // The loop is driven by the expected list, so additional children in the loaded one have
        // to be looked for separately.
        EXPECT_FALSE(itGot.HasNext()) << asPath << " gained a child";
    }

    // The same walk as ExpectSameBones, for scene nodes, with the source number in place of the
    // sid. The local matrix is compared, so a wrong parent matrix is reported at the parent and
    // not again at its children.
    void ExpectSameNodes(cNode3D* apWant, cNode3D* apGot, const std::string& asPath)
    {
        EXPECT_EQ(apGot->GetName(), apWant->GetName()) << asPath;
        EXPECT_EQ(apGot->GetLocalMatrix(), apWant->GetLocalMatrix()) << asPath;
        EXPECT_EQ(apGot->GetSource(), apWant->GetSource()) << asPath;
        cNodeIterator itWant = apWant->GetChildIterator();
        cNodeIterator itGot = apGot->GetChildIterator();
        while (itWant.HasNext())
        {
            ASSERT_TRUE(itGot.HasNext()) << asPath << " lost a child";
            cNode3D* pWant = itWant.Next();
            ExpectSameNodes(pWant, itGot.Next(), asPath + "/" + pWant->GetName());
        }
        EXPECT_FALSE(itGot.HasNext()) << asPath << " gained a child";
    }

    void ExpectSameVertexBuffer(iVertexBuffer* apWant, iVertexBuffer* apGot,
                                const std::string& asWhat)
    {
        ASSERT_NE(apGot, nullptr) << asWhat;
        // Counts and formats are asserted before data is looked at, because the memcmp calls below
        // take their length from the expected buffer and would read past the end of a smaller one.
        ASSERT_EQ(apGot->GetVertexNum(), apWant->GetVertexNum()) << asWhat;
        // Goes through every element code and not just those the expected buffer has, so an
        // element that appears in the loaded buffer by mistake is found: its component count is
        // compared with 0.
        for (int lElem = 0; lElem < eVertexBufferElement_LastEnum; ++lElem)
        {
            const eVertexBufferElement element = static_cast<eVertexBufferElement>(lElem);
            const std::string sWhat = asWhat + " element " + std::to_string(lElem);
            const int lComponents = apWant->GetElementNum(element);
            ASSERT_EQ(apGot->GetElementNum(element), lComponents) << sWhat;
            if (lComponents == 0)
                continue;
            const eVertexBufferElementFormat format = apWant->GetElementFormat(element);
            ASSERT_EQ(apGot->GetElementFormat(element), format) << sWhat;
            // A wrong program variable index does not make the data unreadable, so this is an
            // EXPECT and the comparison goes on.
            EXPECT_EQ(apGot->GetElementProgramVarIndex(element),
                      apWant->GetElementProgramVarIndex(element))
                << sWhat;

            const size_t lValues = static_cast<size_t>(apWant->GetVertexNum()) * lComponents;
            // GetByteArray is used here as a plain pointer to the element's memory whatever its
            // format, so floats and ints are compared bit by bit.
            const void* pWant = apWant->GetByteArray(element);
            const void* pGot = apGot->GetByteArray(element);
            // Byte elements take 1 byte per value, floats and ints take 4. The User0 element of
            // the body has 3 vertices with 2 ints each, so 24 bytes are compared.
            const size_t lBytes = lValues * (format == eVertexBufferElementFormat_Byte ? 1 : 4);
            EXPECT_EQ(memcmp(pGot, pWant, lBytes), 0) << sWhat << " data";
        }
        ASSERT_EQ(apGot->GetIndexNum(), apWant->GetIndexNum()) << asWhat;
        // Indices are held as 32-bit numbers, hence the factor 4.
        EXPECT_EQ(memcmp(apGot->GetIndices(), apWant->GetIndices(),
                         static_cast<size_t>(apWant->GetIndexNum()) * 4),
                  0)
            << asWhat << " indices";
    }

    // Leaves the animation's name out, because a loaded animation is named after its file and not
    // after the stored name; callers check the name themselves.
    void ExpectSameTracks(cAnimation* apWant, cAnimation* apGot)
    {
        EXPECT_EQ(apGot->GetLength(), apWant->GetLength());
        // The counts are asserted, not just expected, since the loops use the expected counts to
        // index into the loaded animation.
        ASSERT_EQ(apGot->GetTrackNum(), apWant->GetTrackNum());
        for (int lTrack = 0; lTrack < apWant->GetTrackNum(); ++lTrack)
        {
            cAnimationTrack* pWant = apWant->GetTrack(lTrack);
            cAnimationTrack* pGot = apGot->GetTrack(lTrack);
            EXPECT_EQ(pGot->GetName(), pWant->GetName());
            EXPECT_EQ(pGot->GetTransformFlags(), pWant->GetTransformFlags());
            ASSERT_EQ(pGot->GetKeyFrameNum(), pWant->GetKeyFrameNum()) << pWant->GetName();
            for (int lKey = 0; lKey < pWant->GetKeyFrameNum(); ++lKey)
            {
                const cKeyFrame* pKW = pWant->GetKeyFrame(lKey);
                const cKeyFrame* pKG = pGot->GetKeyFrame(lKey);
                // Times and transforms are compared exactly. The file holds the float bits, so no
                // rounding is allowed for.
                EXPECT_EQ(pKG->time, pKW->time);
                EXPECT_EQ(pKG->trans, pKW->trans);
                EXPECT_EQ(pKG->rotation.v, pKW->rotation.v);
                EXPECT_EQ(pKG->rotation.w, pKW->rotation.w);
            }
        }
    }

    //------------------------------------------------------------------
    // Hand-made cache files for the damaged-file cases

    class cBytes
    {
    public:
        // Writes the lowest byte first, whatever the machine's own byte order. The cast to
        // unsigned keeps the shift free of sign extension: -1 gives ff ff ff ff and 0x40000000
        // gives 00 00 00 40. Returning the object lets the cases chain fields in file order.
        cBytes& I32(int32_t alX)
        {
            for (int i = 0; i < 4; ++i)
                msData.push_back(static_cast<char>((static_cast<uint32_t>(alX) >> (8 * i)) & 0xff));
            return *this;
        }
        // Element codes, element formats, collider types and track flags take two bytes in the
        // file, unlike the counts, which take four.
        cBytes& I16(int16_t alX)
        {
            msData.push_back(static_cast<char>(static_cast<uint16_t>(alX) & 0xff));
            msData.push_back(static_cast<char>(static_cast<uint16_t>(alX) >> 8));
            return *this;
        }
        cBytes& U8(uint8_t alX)
        {
            msData.push_back(static_cast<char>(alX));
            return *this;
        }
        cBytes& F32(float afX)
        {
            // Copies the bits instead of converting the value, so 1.0f becomes 0x3f800000 and is
            // written as 00 00 80 3f.
            int32_t lBits;
            memcpy(&lBits, &afX, 4);
            return I32(lBits);
        }
        // Strings have no length in front and end with a zero byte, so an empty string is a single
        // zero byte.
        cBytes& Str(const char* apText)
        {
            msData.append(apText);
            msData.push_back(0);
            return *this;
        }
        cBytes& Identity()
        {
            // Positions 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, the ones divisible by 5.
            for (int i = 0; i < 16; ++i)
                F32(i % 5 == 0 ? 1.0f : 0.0f);
            return *this;
        }

        // Public so that a case can add raw bytes that the methods above would not produce, such
        // as a string without its zero. A std::string can hold the many zero bytes in between.
        std::string msData;
    };

    // Writes the 17 bytes every mesh case starts with. The fourth number is the header's animation
    // count and stays 0, even in cases that give another count at the end of the file. With
    // abSkeleton set, the caller must continue with a bone tree; without it, the node count comes
    // next.
    void MeshHeader(cBytes& b, int32_t alSubMeshes, bool abSkeleton)
    {
        b.I32(cMeshLoaderMSH::kMagic).I32(cMeshLoaderMSH::kVersion).I32(alSubMeshes).I32(0);
        b.U8(abSkeleton ? 1 : 0);
    }
    // Name, material, transform, scale and hidden flag.
    void SubMeshHead(cBytes& b)
    {
        // The name "s" is the one the dropped-pairs warning is checked for. The caller has to go
        // on with the collider count and the pair count before the vertex data.
        b.Str("s").Str("").Identity().F32(1).F32(1).F32(1).U8(0);
    }
    // Writes the 12 bytes in front of an element's data: code, format, a program variable index of
    // 0 and the component count. Nothing is checked here, so the cases can pass codes, formats and
    // counts the loader must refuse. The data itself is up to the caller.
    void Element(cBytes& b, int alCode, int alFormat, int32_t alComponents)
    {
        b.I16(static_cast<int16_t>(alCode)).I16(static_cast<int16_t>(alFormat)).I32(0);
        b.I32(alComponents);
    }
    // One vertex with a 3-float position, no indices, no animations.
    void PlainVertexBufferAndEnd(cBytes& b)
    {
        // One vertex, then one element. The data below has to agree with both numbers: 1 vertex
        // times 3 components is three floats.
        b.I32(1).I32(1);
        Element(b, eVertexBufferElement_Position, 0, 3);
        b.F32(1).F32(2).F32(3);
        // The first zero is the index count of this sub mesh, the second is the animation count
        // that ends the file. This helper therefore fits after the last sub mesh only.
        b.I32(0).I32(0);
    }
    // Each bone is followed by its child count and then directly by its children, so a chain is a
    // flat run of records with count 1 and a last one with 0. Depth 2 gives a root count of 1, a
    // bone with 1 child and a bone with none. alDepth must be at least 1, because the root count
    // promises one bone.
    void BoneChain(cBytes& b, int alDepth)
    {
        b.I32(1);
        for (int i = 0; i < alDepth; ++i)
            b.Str("b").Str("").Identity().I32(i + 1 < alDepth ? 1 : 0);
    }

    //------------------------------------------------------------------

    class MeshCacheTest : public vyrtest::GLTest
    {
    protected:
        void SetUp() override
        {
            // The base class goes first, since the device it opens is handed to the loader below.
            vyrtest::GLTest::SetUp();
            // After the device is open: opening it the first time takes the log over.
            mpLog.reset(new vyrtest::LogCapture());
            mpLoader.reset(new cMeshLoaderMSH(mpDevice));
        }

        std::string Path(const std::string& asName) const { return mDir.File(asName); }
        // The loader takes wide paths, while its log lines are checked against the narrow ones
        // from Path, so both forms of the same file name are needed.
        tWString WPath(const std::string& asName) const { return cString::To16Char(Path(asName)); }

        // Writes the bytes and loads them as a mesh; the mesh is deleted again.
        bool LoadsAsMesh(const std::string& asBytes, const char* apName = "case.msh")
        {
            // EXPECT and not ASSERT, because an ASSERT cannot be used in a function returning
            // bool. A failed write is still recorded as a test failure. With the default name each
            // call overwrites the file of the one before, so log checks that look for a path need
            // a name of their own.
            EXPECT_TRUE(vyrtest::WriteFile(Path(apName), asBytes));
            std::unique_ptr<cMesh> pMesh(mpLoader->LoadMesh(WPath(apName), 0));
            return pMesh != nullptr;
        }
        bool LoadsAsAnimation(const std::string& asBytes, const char* apName = "case.anm")
        {
            // Same pattern as LoadsAsMesh with the animation entry point. The result is deleted on
            // return, so a load that succeeds also exercises the destruction of what was built.
            EXPECT_TRUE(vyrtest::WriteFile(Path(apName), asBytes));
            std::unique_ptr<cAnimation> pAnim(mpLoader->LoadAnimation(WPath(apName)));
            return pAnim != nullptr;
        }

        // Members are destroyed in reverse order: the loader, then the log capture, then the
        // folder with the files.
        vyrtest::TempDir mDir;
        std::unique_ptr<vyrtest::LogCapture> mpLog;
        std::unique_ptr<cMeshLoaderMSH> mpLoader;
    };

    //------------------------------------------------------------------

    TEST_F(MeshCacheTest, MeshFileMatchesTheIndependentWriterByteForByte)
    {
        std::unique_ptr<cMesh> pMesh(BuildTestMesh(mpDevice));
        ASSERT_TRUE(mpLoader->SaveMesh(pMesh.get(), WPath("test.msh")));

        std::string sGolden;
        // A fatal failure inside the helper returns from the helper alone; this wrapper ends the
        // test too, so an empty golden string is not compared.
        ASSERT_NO_FATAL_FAILURE(RunGoldenWriter(mDir, "mesh", MeshJson(), &sGolden));
        EXPECT_TRUE(SameBytes(vyrtest::ReadFile(Path("test.msh")), sGolden));
    }

    TEST_F(MeshCacheTest, AnimationFileMatchesTheIndependentWriterAndReadsBack)
    {
        std::unique_ptr<cAnimation> pAnim(BuildWalkAnimation());
        ASSERT_TRUE(mpLoader->SaveAnimation(pAnim.get(), WPath("walk.anm")));

        std::string sGolden;
        // The animation description is passed by itself here, while the mesh test embeds the same
        // text in its list. One description thus covers the animation record in both kinds of
        // file.
        ASSERT_NO_FATAL_FAILURE(RunGoldenWriter(mDir, "anim", kWalkJson, &sGolden));
        EXPECT_TRUE(SameBytes(vyrtest::ReadFile(Path("walk.anm")), sGolden));

        // Continues with the file just compared, so a reader that fails here does so on bytes
        // known to match the independent writer.
        std::unique_ptr<cAnimation> pRead(mpLoader->LoadAnimation(WPath("walk.anm")));
        ASSERT_NE(pRead.get(), nullptr) << mpLog->Text();
        // Named after the file it came from, not the stored name.
        EXPECT_EQ(pRead->GetName(), Path("walk.anm"));
        EXPECT_EQ(pRead->GetFileName(), "walk.anm");
        EXPECT_EQ(pRead->GetFullPath(), WPath("walk.anm"));
        ExpectSameTracks(pAnim.get(), pRead.get());
    }

    // A hand-checked file: no skeleton, nodes, pairs or animations, one sub mesh with one
    // vertex of a 3-float position.
    TEST_F(MeshCacheTest, BareMeshWritesTheHandCheckedBytes)
    {
        // The mesh is not drawn or loaded by a manager, so null is passed for both. No skeleton is
        // set, which the file shows as a zero flag byte in the header and no bone data after it.
        cMesh mesh("bare", L"", nullptr, nullptr);
        cSubMesh* pSub = mesh.CreateSubMesh("a");
        // Set explicitly because the scale is part of the expected bytes, as three floats of 1
        // after the matrix.
        pSub->SetModelScale(cVector3f(1, 1, 1));
        iVertexBuffer* pVB =
            mpDevice->CreateVertexBuffer(eVertexBufferType_Hardware, eVertexBufferDrawType_Tri,
                                         eVertexBufferUsageType_Static, 0, 0);
        pVB->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 3,
                                0);
        pVB->AddVertexVec3f(eVertexBufferElement_Position, cVector3f(0.5f, 1, 2));
        pVB->Compile(0);
        pSub->SetVertexBuffer(pVB);
        ASSERT_TRUE(mpLoader->SaveMesh(&mesh, WPath("bare.msh")));

        // 149 bytes in file order, with numbers lowest byte first. Floats can be read backwards:
        // 0000003f is 0x3f000000, which is 0.5. The matrix is written row by row, with each row on
        // a line of its own. A change to the file layout has to be made here by hand, together
        // with the version number in the first row.
        const std::string sWant = FromHex("69450376 07000000"    // magic, version
                                          "01000000 00000000 00" // 1 sub mesh, 0 anims, no skel
                                          "00000000"             // no nodes
                                          "6100 00"              // "a", no material
                                          "0000803f 00000000 00000000 00000000"
                                          "00000000 0000803f 00000000 00000000"
                                          "00000000 00000000 0000803f 00000000"
                                          "00000000 00000000 00000000 0000803f"
                                          "0000803f 0000803f 0000803f 00" // scale, not hidden
                                          "00000000 00000000"             // colliders, pairs
                                          "01000000 01000000"             // 1 vertex, 1 element
                                          "0100 0000 00000000 03000000"   // position, float
                                          "0000003f 0000803f 00000040"    // 0.5 1 2
                                          "00000000"                      // no indices
                                          "00000000");                    // no animations
        EXPECT_TRUE(SameBytes(vyrtest::ReadFile(Path("bare.msh")), sWant));
    }

    TEST_F(MeshCacheTest, ReadsEveryFieldBack)
    {
        std::unique_ptr<cMesh> pWant(BuildTestMesh(mpDevice));
        ASSERT_TRUE(mpLoader->SaveMesh(pWant.get(), WPath("test.msh")));
        std::unique_ptr<cMesh> pGot(mpLoader->LoadMesh(WPath("test.msh"), 0));
        ASSERT_NE(pGot.get(), nullptr) << mpLog->Text();

        // A mesh is named after its file without the folder. Its animations differ in this: their
        // name is the full path, as checked at the end of this test.
        EXPECT_EQ(pGot->GetName(), "test.msh");
        EXPECT_EQ(pGot->GetFullPath(), WPath("test.msh"));

        ASSERT_NE(pGot->GetSkeleton(), nullptr);
        EXPECT_EQ(pGot->GetSkeleton()->GetBoneNum(), pWant->GetSkeleton()->GetBoneNum());
        ExpectSameBones(pWant->GetSkeleton()->GetRootBone(), pGot->GetSkeleton()->GetRootBone(),
                        "");
        ExpectSameNodes(pWant->GetRootNode(), pGot->GetRootNode(), "");
        // Loading must fill the flat node list as well as the tree, with a parent before its
        // children and one branch finished before the next.
        ASSERT_EQ(pGot->GetNodeNum(), 3);
        EXPECT_EQ(pGot->GetNode(0)->GetName(), "root_a");
        EXPECT_EQ(pGot->GetNode(1)->GetName(), "child");
        EXPECT_EQ(pGot->GetNode(2)->GetName(), "root_b");

        ASSERT_EQ(pGot->GetSubMeshNum(), pWant->GetSubMeshNum());
        // The two sub meshes cover different ground: the first has pairs, colliders and a
        // material, the second has none of these but is hidden, so empty lists are read back as
        // well.
        for (int lSub = 0; lSub < pWant->GetSubMeshNum(); ++lSub)
        {
            cSubMesh* pW = pWant->GetSubMesh(lSub);
            cSubMesh* pG = pGot->GetSubMesh(lSub);
            SCOPED_TRACE(pW->GetName());
            EXPECT_EQ(pG->GetName(), pW->GetName());
            EXPECT_EQ(pG->GetMaterialName(), pW->GetMaterialName());
            EXPECT_EQ(pG->GetLocalTransform(), pW->GetLocalTransform());
            EXPECT_EQ(pG->GetModelScale(), pW->GetModelScale());
            EXPECT_EQ(pG->GetIsHidden(), pW->GetIsHidden());
            // The parent must be the newly loaded mesh, not the one that was saved.
            EXPECT_EQ(pG->GetParent(), pGot.get());

            ASSERT_EQ(pG->GetColliderNum(), pW->GetColliderNum());
            for (int i = 0; i < pW->GetColliderNum(); ++i)
            {
                // The box had the group "body" when it was saved. The file has no place for it, so
                // the loaded collider must have an empty one.
                EXPECT_EQ(pG->GetCollider(i)->msGroup, "");
                EXPECT_EQ(pG->GetCollider(i)->mType, pW->GetCollider(i)->mType);
                EXPECT_EQ(pG->GetCollider(i)->mvSize, pW->GetCollider(i)->mvSize);
                EXPECT_EQ(pG->GetCollider(i)->m_mtxOffset, pW->GetCollider(i)->m_mtxOffset);
                EXPECT_EQ(pG->GetCollider(i)->mbCharCollider, pW->GetCollider(i)->mbCharCollider);
            }

            ASSERT_EQ(pG->GetVertexBonePairNum(), pW->GetVertexBonePairNum());
            for (int i = 0; i < pW->GetVertexBonePairNum(); ++i)
            {
                // Weights are compared as stored. That they were also turned into per-vertex
                // arrays is checked after the loop.
                EXPECT_EQ(pG->GetVertexBonePair(i)->vtxIdx, pW->GetVertexBonePair(i)->vtxIdx);
                EXPECT_EQ(pG->GetVertexBonePair(i)->boneIdx, pW->GetVertexBonePair(i)->boneIdx);
                EXPECT_EQ(pG->GetVertexBonePair(i)->weight, pW->GetVertexBonePair(i)->weight);
            }

            ExpectSameVertexBuffer(pW->GetVertexBuffer(), pG->GetVertexBuffer(), pW->GetName());
        }

        // What is not stored is rebuilt: compiled weights, the one-sided test, bone radii.
        cSubMesh* pBody = pGot->GetSubMesh(0);
        ASSERT_NE(pBody->GetBoneWeights(), nullptr);
        // The compiled arrays have four slots per vertex, so 4 * 2 is the first slot of vertex 2.
        // Its pairs were added as bone 2 with 0.75 and bone 3 with 0.25, giving 0.75 in slot 0 and
        // bone 3 in slot 1.
        EXPECT_FLOAT_EQ(pBody->GetBoneWeights()[4 * 2 + 0], 0.75f);
        EXPECT_EQ(pBody->GetBoneIndices()[4 * 2 + 1], 3);
        EXPECT_TRUE(pBody->GetIsOneSided());
        // One radius per bone: hip, spine, head, leg and prop. The prop bone counts although no
        // vertex is attached to it.
        EXPECT_EQ(pGot->GetBoneBoundingRadii().size(), 5u);

        // Animations are named after the cache file.
        ASSERT_EQ(pGot->GetAnimationNum(), 2);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(pGot->GetAnimation(i)->GetName(), Path("test.msh"));
            EXPECT_EQ(pGot->GetAnimation(i)->GetFileName(), "test.msh");
            ExpectSameTracks(pWant->GetAnimation(i), pGot->GetAnimation(i));
        }
    }

    TEST_F(MeshCacheTest, WrongHeaderOrMissingFileIsRefused)
    {
        std::unique_ptr<cMesh> pMesh(BuildTestMesh(mpDevice));
        ASSERT_TRUE(mpLoader->SaveMesh(pMesh.get(), WPath("good.msh")));
        std::unique_ptr<cAnimation> pAnim(BuildWalkAnimation());
        ASSERT_TRUE(mpLoader->SaveAnimation(pAnim.get(), WPath("good.anm")));
        const std::string sMesh = vyrtest::ReadFile(Path("good.msh"));
        const std::string sAnim = vyrtest::ReadFile(Path("good.anm"));

        auto Patched = [](std::string asData, size_t alOffset, const char* apBytes)
        {
            // The length 4 is passed explicitly because the patches contain zero bytes; without it
            // "\x06\x00\x00\x00" would be taken as one byte and the file would shrink by three.
            asData.replace(alOffset, 4, apBytes, 4);
            return asData;
        };
        const char kMagicError[] = "does not have right MSH magic number! Invalid header!\n";
        const char kVersionError[] = "does not have right MSH version!\n";
        // The magic number sits at offset 0 and the version at offset 4. Versions 6 and 8 are the
        // direct neighbours of the accepted 7, so older and newer files are both turned away. The
        // cut header keeps the four magic bytes and two of the version bytes, so it passes the
        // first check and must fail the second.
        const struct
        {
            const char* mpName;
            bool mbAnimation;
            std::string msData; // empty: no file at all
            const char* mpLogLine;
        } kCases[] = {
            {"mesh magic", false, Patched(sMesh, 0, "\x69\x45\x03\x77"), kMagicError},
            {"mesh magic byte order", false, Patched(sMesh, 0, "\x76\x03\x45\x69"), kMagicError},
            {"mesh version 6", false, Patched(sMesh, 4, "\x06\x00\x00\x00"), kVersionError},
            {"mesh version 8", false, Patched(sMesh, 4, "\x08\x00\x00\x00"), kVersionError},
            {"mesh header cut", false, sMesh.substr(0, 6), kVersionError},
            {"mesh missing", false, "", "in MSH loader.\n"},
            {"anim magic", true, Patched(sAnim, 0, "\x00\x00\x00\x00"), kMagicError},
            {"anim version 6", true, Patched(sAnim, 4, "\x06\x00\x00\x00"), kVersionError},
            {"anim missing", true, "", "in MSH loader.\n"},
        };
        int lCase = 0;
        for (const auto& c : kCases)
        {
            SCOPED_TRACE(c.mpName);
            // A fresh name per case ties the log check below to that case. With a shared name, a
            // line logged by an earlier case could satisfy it.
            const std::string sName =
                "case" + std::to_string(lCase++) + (c.mbAnimation ? ".anm" : ".msh");
            if (c.msData.empty() == false)
            {
                ASSERT_TRUE(vyrtest::WriteFile(Path(sName), c.msData));
            }
            if (c.mbAnimation)
            {
                std::unique_ptr<cAnimation> pRead(mpLoader->LoadAnimation(WPath(sName)));
                EXPECT_EQ(pRead.get(), nullptr);
            }
            else
            {
                std::unique_ptr<cMesh> pRead(mpLoader->LoadMesh(WPath(sName), 0));
                EXPECT_EQ(pRead.get(), nullptr);
            }
            // The wording depends on how far the loader got: a file that was read but has a bad
            // header is reported in the first form, one that could not be opened in the second.
            // The table holds just the end of the line.
            EXPECT_TRUE(
                mpLog->Contains("ERROR: File '" + Path(sName) + "' " + c.mpLogLine) ||
                mpLog->Contains("ERROR: Could not load file '" + Path(sName) + "' " + c.mpLogLine))
                << mpLog->Text();
        }
    }

    // Every proper prefix of a valid file is damaged somewhere; each must fail on its own.
    TEST_F(MeshCacheTest, EveryTruncationFailsCleanly)
    {
        std::unique_ptr<cMesh> pMesh(BuildTestMesh(mpDevice));
        ASSERT_TRUE(mpLoader->SaveMesh(pMesh.get(), WPath("good.msh")));
        std::unique_ptr<cAnimation> pAnim(BuildWalkAnimation());
        ASSERT_TRUE(mpLoader->SaveAnimation(pAnim.get(), WPath("good.anm")));
        const std::string sMesh = vyrtest::ReadFile(Path("good.msh"));
        const std::string sAnim = vyrtest::ReadFile(Path("good.anm"));

        // Starts at 0, so an empty file is tried too, and stops one byte short of the full size.
        // Even the loss of a single byte must be noticed, as the file ends with a count that is
        // then incomplete.
        for (size_t lCut = 0; lCut < sMesh.size(); ++lCut)
            EXPECT_FALSE(LoadsAsMesh(sMesh.substr(0, lCut))) << "mesh cut to " << lCut;
        for (size_t lCut = 0; lCut < sAnim.size(); ++lCut)
            EXPECT_FALSE(LoadsAsAnimation(sAnim.substr(0, lCut))) << "animation cut to " << lCut;

        // The uncut files still load, so the failures above are the cuts'.
        EXPECT_TRUE(LoadsAsMesh(sMesh));
        EXPECT_TRUE(LoadsAsAnimation(sAnim));
    }

    TEST_F(MeshCacheTest, AbsurdCountsAndValuesFailCleanly)
    {
        typedef std::function<void(cBytes&)> tBuild;
        // mbLoads is the expected outcome and mBuild appends the whole file to an empty cBytes.
        // Building by function keeps the damaged value visible next to its neighbours.
        const struct
        {
            const char* mpName;
            bool mbLoads;
            tBuild mBuild;
        } kCases[] = {
            // Controls: the builders make loadable files.
            {"plain file", true,
             [](cBytes& b)
             {
                 // The layout the damaged cases below vary: header, node count, sub mesh head,
                 // collider count and pair count, then the vertex data and the closing animation
                 // count.
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 b.I32(0).I32(0);
                 PlainVertexBufferAndEnd(b);
             }},
            {"bone chain of 1000", true,
             [](cBytes& b)
             {
                 // Shows that depth alone is not refused; together with the "too deep" case below
                 // it brackets the limit.
                 MeshHeader(b, 0, true);
                 BoneChain(b, 1000);
                 b.I32(0).I32(0);
             }},

            {"sub-mesh count huge", false,
             [](cBytes& b)
             {
                 // Promises 2147483647 sub meshes and has eight bytes left, so the count has to be
                 // measured against the data before memory is set aside for it.
                 MeshHeader(b, INT32_MAX, false);
                 b.I32(0).I32(0);
             }},
            {"sub-mesh count negative", false,
             [](cBytes& b)
             {
                 // A plain counting loop would run zero times for -1 and then take the two zeros
                 // for a complete, empty file. The sign has to be checked for this to be refused.
                 MeshHeader(b, -1, false);
                 b.I32(0).I32(0);
             }},
            {"bone count huge", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 0, true);
                 b.I32(0x40000000).I32(0).I32(0);
             }},
            {"bone child count huge", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 0, true);
                 // The first bone is complete and it is the count inside it that is wrong, so the
                 // check has to be made at each level of the tree and not just for the root.
                 b.I32(1).Str("b").Str("").Identity().I32(INT32_MAX);
                 b.I32(0).I32(0);
             }},
            {"bone chain too deep", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 0, true);
                 // One level more than allowed, with every record well formed, so depth is the one
                 // reason to refuse it. The tree is nested as deep as the file says, and without a
                 // limit a reader that calls itself per level could run out of stack.
                 BoneChain(b, cMeshLoaderMSH::kMaxTreeDepth + 1);
                 b.I32(0).I32(0);
             }},
            {"node count huge", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 0, false);
                 b.I32(INT32_MAX).I32(0);
             }},
            {"node child count negative", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 0, false);
                 // After the matrix come the source number, 0, and then the child count, so -5 is
                 // the damaged field.
                 b.I32(1).Str("n").Identity().I32(0).I32(-5);
                 b.I32(0);
             }},
            {"collider count huge", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 b.I32(INT32_MAX).I32(0);
                 PlainVertexBufferAndEnd(b);
             }},
            {"collider shape type unknown", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 // The collider record is complete, with type, matrix, three sizes and the
                 // character flag, so the reader does not run out of bytes. The type 9 itself has
                 // to be rejected.
                 b.I32(1).I16(9).Identity().F32(1).F32(1).F32(1).U8(0);
                 b.I32(0);
                 PlainVertexBufferAndEnd(b);
             }},
            {"pair count huge", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 // A pair takes 12 bytes, so this count times the record size does not fit in 32
                 // bits; a size check has to allow for that.
                 b.I32(0).I32(0x7ffffff0);
                 PlainVertexBufferAndEnd(b);
             }},
            {"vertex count huge", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 // The count is multiplied by 4 components and 4 bytes, which overflows 32 bits.
                 // The data below is one ordinary vertex.
                 b.I32(0).I32(0).I32(INT32_MAX).I32(1);
                 Element(b, eVertexBufferElement_Position, 0, 4);
                 b.F32(1).F32(2).F32(3).F32(1).I32(0).I32(0);
             }},
            {"vertex count negative", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 // With no elements and no indices there is no data to contradict the -1, so the
                 // vertex count has to be checked by itself.
                 b.I32(0).I32(0).I32(-1).I32(0).I32(0).I32(0);
             }},
            {"element count huge", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 // The one element that follows is valid, so the reader gets past it if it trusts
                 // the count.
                 b.I32(0).I32(0).I32(1).I32(INT32_MAX);
                 Element(b, eVertexBufferElement_Position, 0, 3);
                 b.F32(1).F32(2).F32(3).I32(0).I32(0);
             }},
            {"components huge", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 b.I32(0).I32(0).I32(1).I32(1);
                 Element(b, eVertexBufferElement_Position, 0, INT32_MAX);
                 b.F32(1).F32(2).F32(3).I32(0).I32(0);
             }},
            {"components zero", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 b.I32(0).I32(0).I32(1).I32(1);
                 // Zero components need no data, so the rest of the file still lines up and lack
                 // of bytes cannot give the damage away.
                 Element(b, eVertexBufferElement_Position, 0, 0);
                 b.I32(0).I32(0);
             }},
            {"element code unknown", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 b.I32(0).I32(0).I32(1).I32(1);
                 // LastEnum is the first value after the valid codes, so this tests the exact
                 // upper bound.
                 Element(b, eVertexBufferElement_LastEnum, 0, 3);
                 b.F32(1).F32(2).F32(3).I32(0).I32(0);
             }},
            {"element format unknown", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 b.I32(0).I32(0).I32(1).I32(1);
                 // Formats 0, 1 and 2 are float, int and byte; 3 is the first one outside.
                 Element(b, eVertexBufferElement_Position, 3, 3);
                 b.F32(1).F32(2).F32(3).I32(0).I32(0);
             }},
            {"element twice", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 // Both elements are complete and the count is right. The second Position is
                 // refused because the code has already been used.
                 b.I32(0).I32(0).I32(1).I32(2);
                 Element(b, eVertexBufferElement_Position, 0, 3);
                 b.F32(1).F32(2).F32(3);
                 Element(b, eVertexBufferElement_Position, 0, 3);
                 b.F32(1).F32(2).F32(3).I32(0).I32(0);
             }},
            {"tangents and second texture coordinates", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 // Each element has the right amount of data for one vertex; what is wrong is that
                 // the two codes appear in the same buffer.
                 b.I32(0).I32(0).I32(1).I32(2);
                 Element(b, eVertexBufferElement_Texture1Tangent, 0, 2);
                 b.F32(1).F32(2);
                 Element(b, eVertexBufferElement_Texture1, 0, 2);
                 b.F32(1).F32(2).I32(0).I32(0);
             }},
            {"index count huge", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 b.I32(0).I32(0).I32(1).I32(1);
                 Element(b, eVertexBufferElement_Position, 0, 3);
                 // 0x40000000 indices of 4 bytes are 2^32 bytes, which turns into 0 in 32-bit
                 // arithmetic, so a size computed that way would look as if it fitted.
                 b.F32(1).F32(2).F32(3).I32(0x40000000).I32(0).I32(0);
             }},
            {"index past the vertices", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 SubMeshHead(b);
                 b.I32(0).I32(0).I32(1).I32(1);
                 Element(b, eVertexBufferElement_Position, 0, 3);
                 // One index with the value 1. There is one vertex, so 0 is the highest valid
                 // index and this is the smallest value that must be refused.
                 b.F32(1).F32(2).F32(3).I32(1).I32(1).I32(0);
             }},
            {"animation count huge", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 0, false);
                 // This is the count in front of the animation records, not the one in the header,
                 // which MeshHeader leaves at 0.
                 b.I32(0).I32(INT32_MAX);
             }},
            {"track count huge", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 0, false);
                 b.I32(0).I32(1).Str("a").F32(1).I32(INT32_MAX);
             }},
            {"key count huge", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 0, false);
                 // A key is eight floats: time, three for the translation and four for the
                 // rotation. That makes 32 bytes, and 0x10000000 of them are 2^33, again 0 when
                 // cut to 32 bits. One full key follows, so reading can start before the data runs
                 // out.
                 b.I32(0).I32(1).Str("a").F32(1).I32(1).Str("t").I16(1).I32(0x10000000);
                 b.F32(0).F32(0).F32(0).F32(0).F32(0).F32(0).F32(0).F32(1);
             }},
            {"string without its end", false,
             [](cBytes& b)
             {
                 MeshHeader(b, 1, false);
                 b.I32(0);
                 // Appended directly because Str would add the closing zero. The search for the
                 // end of the sub mesh name has to stop at the end of the file.
                 b.msData.append(200, 'x');
             }},
        };

        int lCase = 0;
        for (const auto& c : kCases)
        {
            SCOPED_TRACE(c.mpName);
            cBytes bytes;
            c.mBuild(bytes);
            // Numbered names let the error line below be matched to this case, since the log keeps
            // the lines of the earlier ones.
            const std::string sName = "case" + std::to_string(lCase++) + ".msh";
            EXPECT_EQ(LoadsAsMesh(bytes.msData, sName.c_str()), c.mbLoads);
            if (c.mbLoads == false)
            {
                // A null result is not enough: the loader must also say which file is damaged. The
                // two controls are left out, as they load.
                EXPECT_TRUE(mpLog->Contains("ERROR: Mesh cache '" + Path(sName) +
                                            "' is truncated or damaged"))
                    << mpLog->Text();
            }
        }

        // Vertex-bone pairs naming a vertex or bone that is not there are dropped, the rest kept.
        {
            // One bone and one vertex, so 0 is the single valid number for both. The pairs use (0,
            // 0), then a vertex too high, a bone too high, and both negative. One pair must
            // survive and three must be counted, the last one once although both its numbers are
            // wrong.
            cBytes b;
            MeshHeader(b, 1, true);
            BoneChain(b, 1);
            b.I32(0);
            SubMeshHead(b);
            b.I32(0).I32(4);
            b.I32(0).I32(0).F32(1);
            b.I32(1).I32(0).F32(1);
            b.I32(0).I32(1).F32(1);
            b.I32(-1).I32(-1).F32(1);
            PlainVertexBufferAndEnd(b);
            ASSERT_TRUE(vyrtest::WriteFile(Path("pairs.msh"), b.msData));
            std::unique_ptr<cMesh> pMesh(mpLoader->LoadMesh(WPath("pairs.msh"), 0));
            ASSERT_NE(pMesh, nullptr) << mpLog->Text();
            cSubMesh* pSub = pMesh->GetSubMesh(0);
            ASSERT_EQ(pSub->GetVertexBonePairNum(), 1);
            EXPECT_EQ(pSub->GetVertexBonePair(0)->vtxIdx, 0);
            EXPECT_EQ(pSub->GetVertexBonePair(0)->boneIdx, 0);
            // Unlike the cases above, this damage does not cost the mesh; it is reported as a
            // warning with the number of pairs dropped.
            EXPECT_TRUE(mpLog->Contains("WARNING: 3 vertex-bone pairs of sub mesh 's' in '" +
                                        Path("pairs.msh") + "' name no vertex or bone; dropped\n"))
                << mpLog->Text();
        }

        // The animation file shares the record reader; one absurd count there too.
        cBytes anim;
        // An animation file has no counts or flags after the version; the animation record starts
        // at once with its name, length and track count.
        anim.I32(cMeshLoaderMSH::kMagic).I32(cMeshLoaderMSH::kVersion);
        anim.Str("a").F32(1).I32(1).Str("t").I16(1).I32(INT32_MAX);
        EXPECT_FALSE(LoadsAsAnimation(anim.msData));
    }

    TEST_F(MeshCacheTest, FailedWritesReturnFalseWithTheirErrorLine)
    {
        std::unique_ptr<cMesh> pMesh(BuildTestMesh(mpDevice));
        // The folder does not exist, so the file cannot be created and the save must fail without
        // leaving anything behind.
        const std::string sMeshPath = Path("no_such_folder/test.msh");
        EXPECT_FALSE(mpLoader->SaveMesh(pMesh.get(), cString::To16Char(sMeshPath)));
        EXPECT_TRUE(mpLog->Contains("ERROR: Couldn't save mesh to '" + sMeshPath + "'\n"));

        std::unique_ptr<cAnimation> pAnim(BuildWalkAnimation());
        const std::string sAnimPath = Path("no_such_folder/walk.anm");
        EXPECT_FALSE(mpLoader->SaveAnimation(pAnim.get(), cString::To16Char(sAnimPath)));
        EXPECT_TRUE(mpLog->Contains("ERROR: Couldn't save animation to '" + sAnimPath + "'\n"));
        EXPECT_FALSE(vyrtest::FileExists(sMeshPath));
    }

    TEST_F(MeshCacheTest, TraceSwitchLogsTheValuesBothWays)
    {
        std::unique_ptr<cMesh> pMesh(BuildTestMesh(mpDevice));
        // The switch is a global that outlives this test. It is turned off again before the first
        // ASSERT, because an early return would leave it on for the tests that follow.
        gbLogMSHLoad = true;
        const bool bSaved = mpLoader->SaveMesh(pMesh.get(), WPath("test.msh"));
        std::unique_ptr<cMesh> pRead(mpLoader->LoadMesh(WPath("test.msh"), 0));
        gbLogMSHLoad = false;
        ASSERT_TRUE(bSaved);
        ASSERT_NE(pRead.get(), nullptr);

        // The hip bone's matrix as the log prints it: one bracket per row, six decimals, with the
        // move by 1 in y at the end of the second row.
        const std::string sMatrix = "[1.000000 : 0.000000 : 0.000000 : 0.000000] "
                                    "[0.000000 : 1.000000 : 0.000000 : 1.000000] "
                                    "[0.000000 : 0.000000 : 1.000000 : 0.000000] "
                                    "[0.000000 : 0.000000 : 0.000000 : 1.000000]";
        // The list elements must share one type, so plain literals are wrapped in std::string.
        // "General: 2 2 1" is two sub meshes, two animations and a skeleton. The 2 after the hip
        // and the 0 after the head are child counts. "Nodes num: 2" counts the root's direct
        // children, root_a and root_b. "num: 3 typenum: 6" is the body's three vertices and six
        // elements, while "Indices: 6" comes from the hidden part. "walk: 1.500000 2" is length
        // and track count, and "spine: 4 1" is flags and key count.
        for (const std::string& sLine :
             {std::string("------ Saving ---------\n"), std::string("------ Loading ---------\n"),
              std::string("General: 2 2 1\n"), " Bone 'hip' 'hip_sid' 2 (" + sMatrix + ")\n",
              std::string("   Bone 'head' 'h' 0 ("), std::string("Nodes num: 2\n"),
              std::string(" Node 'root_a' 1 1 ("), std::string("Submesh 0: 'body' 'skin.mat'\n"),
              std::string(" Colliders: 2\n"), std::string(" VertexBonePairs: 5\n"),
              std::string(" VertexBuffers num: 3 typenum: 6\n"), std::string("  Vtx 4: 4 2 4\n"),
              std::string("   Vtx 5: 10 3 2\n"), std::string("Indices: 6\n"),
              std::string(" Animation num: 2\n"), std::string(" Animation walk: 1.500000 2\n"),
              std::string("  Track 1 spine: 4 1\n")})
            EXPECT_TRUE(mpLog->Contains(sLine)) << sLine;
    }
} // namespace
