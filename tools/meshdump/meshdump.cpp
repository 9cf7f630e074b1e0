// meshdump: prints what a model file holds, loaded through the engine's own loaders.
//
//   meshdump [--no-cache] [--log FILE] MODEL
//
// MODEL is a ".dae" or ".msh" mesh, or a ".dae_anim" or ".anm" animation. A ".dae" is built
// by the COLLADA loader, which reads its ".msh" cache when that is newer and writes it after a
// build (unless --no-cache). The output is plain text and depends only on the loaded data, so
// two loads of the same model can be compared line by line; vertex data is summarised by a
// hash per element. The engine log goes to FILE, or to a temporary file that is removed.
//
// Exit status: 0 printed, 1 the file could not be loaded (one line on stderr), 2 bad usage.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

#include "HeadlessGraphics.h"
#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Bone.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "impl/MeshLoaderCollada.h"
#include "impl/MeshLoaderMSH.h"
#include "scene/Node3D.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const char* const kUsage = "usage: meshdump [--no-cache] [--log FILE] MODEL"
                               " (MODEL: .dae, .msh, .dae_anim or .anm)";

    //------------------------------------------------------------------
    // Formatting

    std::string Num(float afX)
    {
        // Negative zero prints as 0 so that sign noise does not read as a difference.
        if (afX == 0.0f)
            afX = 0.0f;
        // Six significant digits are kept, so 1234567 prints as 1.23457e+06 and two floats that
        // differ beyond the sixth digit print alike. The longest result for a finite float, such
        // as -1.23457e-38, has 12 characters and fits the buffer with room to spare.
        char sBuf[32];
        snprintf(sBuf, sizeof(sBuf), "%.6g", static_cast<double>(afX));
        return sBuf;
    }

    std::string Vec(const cVector3f& avV)
    {
        return "(" + Num(avV.x) + ", " + Num(avV.y) + ", " + Num(avV.z) + ")";
    }

    // The three upper rows; the bottom row of an affine matrix says nothing.
    std::string Mtx(const cMatrixf& a_mtxM)
    {
        // Bars part the rows and spaces the columns, so an identity matrix prints as [1 0 0 0 | 0
        // 1 0 0 | 0 0 1 0].
        std::string sOut = "[";
        for (int lRow = 0; lRow < 3; ++lRow)
        {
            if (lRow > 0)
                sOut += " | ";
            for (int lCol = 0; lCol < 4; ++lCol)
            {
                if (lCol > 0)
                    sOut += " ";
                sOut += Num(a_mtxM.m[lRow][lCol]);
            }
        }
        return sOut + "]";
    }

    // The quotes keep an empty name or a trailing space visible in the output. The text is not
    // escaped, so a quote inside a name prints as it is.
    std::string Quoted(const std::string& asText)
    {
        return "\"" + asText + "\"";
    }

    std::string YesNo(bool abX)
    {
        return abX ? "yes" : "no";
    }

    std::string Indent(int alDepth)
    {
        // The product becomes an unsigned string length, so the depth must not be negative.
        // Callers start at 0, 1 or 2 and the recursion only adds to it.
        return std::string(2 * alDepth, ' ');
    }

    // FNV-1a, 64 bits: a stable digest of vertex data for comparing two loads.
    std::string Hash(const void* apData, size_t alBytes)
    {
        uint64_t lHash = 1469598103934665603ull;
        // Read as unsigned char, a byte of 0x80 or more is not sign-extended, so the XOR touches
        // the low eight bits alone.
        const unsigned char* pBytes = static_cast<const unsigned char*>(apData);
        for (size_t i = 0; i < alBytes; ++i)
        {
            lHash ^= pBytes[i];
            // The unsigned product wraps modulo 2^64 by definition. Each step feeds on the one
            // before, so the digest depends on the order of the bytes as well as on their values.
            // Raw bytes are hashed, so -0 and 0 differ here although Num prints them alike.
            lHash *= 1099511628211ull;
        }
        char sBuf[24];
        // Zero padding gives 16 digits for any value, which with the terminator takes 17 of the 24
        // bytes.
        snprintf(sBuf, sizeof(sBuf), "%016llx", static_cast<unsigned long long>(lHash));
        return sBuf;
    }

    const char* ElementName(int alElement)
    {
        // The enum value is the index, so the names must stand in the enum's order. An element
        // added to the enum without a name here would leave a null pointer at the end of the
        // table.
        static const char* const kNames[eVertexBufferElement_LastEnum] = {
            "normal",   "position", "color0",   "color1", "tangent", "texture0", "texture1",
            "texture2", "texture3", "texture4", "user0",  "user1",   "user2",    "user3"};
        // The range is tested before the table is read, so a value outside the enum yields "?" and
        // no stray read.
        return alElement >= 0 && alElement < eVertexBufferElement_LastEnum ? kNames[alElement]
                                                                           : "?";
    }

    const char* ShapeName(eCollideShapeType aType)
    {
        switch (aType)
        {
        case eCollideShapeType_Box:
            return "box";
        case eCollideShapeType_Sphere:
            return "sphere";
        case eCollideShapeType_Cylinder:
            return "cylinder";
        case eCollideShapeType_Capsule:
            return "capsule";
        default:
            return "unknown";
        }
    }

    //------------------------------------------------------------------
    // Printing

    void PrintVertexBuffer(iVertexBuffer* apVB, int alDepth)
    {
        // Walks the whole element enum in its fixed order, so the lines come out in the same order
        // however the buffer was filled.
        const int lVtxNum = apVB->GetVertexNum();
        for (int lElem = 0; lElem < eVertexBufferElement_LastEnum; ++lElem)
        {
            const eVertexBufferElement element = static_cast<eVertexBufferElement>(lElem);
            // A component count of zero or less marks an element that this buffer does not carry,
            // and it gets no line.
            const int lComponents = apVB->GetElementNum(element);
            if (lComponents <= 0)
                continue;
            const eVertexBufferElementFormat format = apVB->GetElementFormat(element);
            // The count is in single values: 100 vertices with 4 components give 400 values, or
            // 1600 bytes as floats. A negative vertex count is taken as 0 before the cast, which
            // would otherwise turn it into a huge size.
            const size_t lValues =
                static_cast<size_t>(lComponents) * static_cast<size_t>(lVtxNum > 0 ? lVtxNum : 0);
            // These defaults remain when the format is none of the three below. A known format
            // whose array pointer is null still prints its name, with "-" for the hash.
            const char* sFormat = "?";
            std::string sHash = "-";
            if (format == eVertexBufferElementFormat_Float)
            {
                sFormat = "float";
                if (const float* pData = apVB->GetFloatArray(element))
                    sHash = Hash(pData, lValues * sizeof(float));
            }
            else if (format == eVertexBufferElementFormat_Int)
            {
                sFormat = "int";
                if (const int* pData = apVB->GetIntArray(element))
                    sHash = Hash(pData, lValues * sizeof(int));
            }
            else if (format == eVertexBufferElementFormat_Byte)
            {
                sFormat = "byte";
                // A byte element has one byte per value, so the value count is already the length
                // to hash.
                if (const unsigned char* pData = apVB->GetByteArray(element))
                    sHash = Hash(pData, lValues);
            }
            // The strings made by Indent are temporaries that live until the end of the full call,
            // so their c_str pointers stay valid while printf runs.
            printf("%selement %s: %s x%d, var %d, hash %s\n", Indent(alDepth).c_str(),
                   ElementName(lElem), sFormat, lComponents,
                   apVB->GetElementProgramVarIndex(element), sHash.c_str());
        }
        const int lIdxNum = apVB->GetIndexNum();
        std::string sIdxHash = "-";
        // The hash covers the index values in order, so the same triangles listed in another order
        // give another digest. With no indices or a null array the dash stays.
        if (lIdxNum > 0 && apVB->GetIndices())
            sIdxHash = Hash(apVB->GetIndices(), static_cast<size_t>(lIdxNum) * sizeof(unsigned));
        printf("%sindices hash %s\n", Indent(alDepth).c_str(), sIdxHash.c_str());
    }

    void PrintCollider(const cMeshCollider* apCol, int alDepth)
    {
        printf("%s%s size %s, character %s, offset %s\n", Indent(alDepth).c_str(),
               ShapeName(apCol->mType), Vec(apCol->mvSize).c_str(),
               YesNo(apCol->mbCharCollider).c_str(), Mtx(apCol->m_mtxOffset).c_str());
    }

    void PrintSubMesh(cSubMesh* apSub, int alIndex)
    {
        // The buffer pointer may be null. The counts then print as 0 and a line of its own says
        // so, which keeps such a sub mesh apart from one with an empty buffer.
        iVertexBuffer* pVB = apSub->GetVertexBuffer();
        printf("  sub mesh %d %s\n", alIndex, Quoted(apSub->GetName()).c_str());
        printf("    material %s\n", Quoted(apSub->GetMaterialName()).c_str());
        printf("    vertices %d, indices %d, bone pairs %d, colliders %d\n",
               pVB ? pVB->GetVertexNum() : 0, pVB ? pVB->GetIndexNum() : 0,
               apSub->GetVertexBonePairNum(), apSub->GetColliderNum());
        printf("    hidden %s, one-sided %s\n", YesNo(apSub->GetIsHidden()).c_str(),
               YesNo(apSub->GetIsOneSided()).c_str());
        printf("    model scale %s\n", Vec(apSub->GetModelScale()).c_str());
        printf("    local transform %s\n", Mtx(apSub->GetLocalTransform()).c_str());
        if (pVB)
            PrintVertexBuffer(pVB, 2);
        else
            printf("    no vertex buffer\n");

        if (apSub->GetVertexBonePairNum() > 0)
        {
            // Field by field: the record may hold padding.
            std::string sAll;
            for (int i = 0; i < apSub->GetVertexBonePairNum(); ++i)
            {
                const cVertexBonePair* pPair = apSub->GetVertexBonePair(i);
                // The two indices are copied into 32-bit integers and the weight follows as a
                // float, so a pair adds 12 bytes: 10 pairs hash 120 bytes. Hashing the structs
                // directly would mix in padding bytes, whose values are not defined.
                const int32_t vInts[2] = {pPair->vtxIdx, pPair->boneIdx};
                sAll.append(reinterpret_cast<const char*>(vInts), sizeof(vInts));
                sAll.append(reinterpret_cast<const char*>(&pPair->weight), sizeof(float));
            }
            printf("    bone pairs hash %s\n", Hash(sAll.data(), sAll.size()).c_str());
        }
    }

    void PrintBone(cBone* apBone, int alDepth)
    {
        // The bone prints before its children and they go one level deeper, so the indentation
        // alone shows the parent. Siblings keep the order of the iterator.
        printf("%s%s sid %s local %s\n", Indent(alDepth).c_str(), Quoted(apBone->GetName()).c_str(),
               Quoted(apBone->GetSid()).c_str(), Mtx(apBone->GetLocalTransform()).c_str());
        cBoneIterator it = apBone->GetChildIterator();
        while (it.HasNext())
            PrintBone(it.Next(), alDepth + 1);
    }

    void PrintNode(cNode3D* apNode, int alDepth)
    {
        // Walks the tree as PrintBone does, parent first, with one recursive call per child.
        printf("%s%s source %d local %s\n", Indent(alDepth).c_str(),
               Quoted(apNode->GetName()).c_str(), apNode->GetSource(),
               Mtx(apNode->GetLocalMatrix()).c_str());
        cNodeIterator it = apNode->GetChildIterator();
        while (it.HasNext())
            PrintNode(it.Next(), alDepth + 1);
    }

    void PrintAnimation(cAnimation* apAnim, int alIndex, int alDepth)
    {
        printf("%sanimation %d %s, length %s, tracks %d\n", Indent(alDepth).c_str(), alIndex,
               Quoted(apAnim->GetAnimationName()).c_str(), Num(apAnim->GetLength()).c_str(),
               apAnim->GetTrackNum());
        // Tracks are printed in stored order and are not sorted, so a loader that orders them
        // differently shows up as a difference.
        for (int i = 0; i < apAnim->GetTrackNum(); ++i)
        {
            cAnimationTrack* pTrack = apAnim->GetTrack(i);
            const int lKeys = pTrack->GetKeyFrameNum();
            // The line is left open here: the time range and hash are added only when there are
            // keys, and the newline after the block ends it in both cases.
            printf("%strack %s, flags %u, keys %d", Indent(alDepth + 1).c_str(),
                   Quoted(pTrack->GetName()).c_str(), pTrack->GetTransformFlags(), lKeys);
            if (lKeys > 0)
            {
                // Key times and poses as one digest; the range is there to read.
                std::string sAll;
                for (int k = 0; k < lKeys; ++k)
                {
                    const cKeyFrame* pKey = pTrack->GetKeyFrame(k);
                    // Eight floats per key, the time, three of translation and four of rotation,
                    // make 32 bytes. Copying them out fixes their order and leaves out whatever
                    // else the key record holds.
                    const float vValues[8] = {pKey->time,         pKey->trans.x,
                                              pKey->trans.y,      pKey->trans.z,
                                              pKey->rotation.v.x, pKey->rotation.v.y,
                                              pKey->rotation.v.z, pKey->rotation.w};
                    sAll.append(reinterpret_cast<const char*>(vValues), sizeof(vValues));
                }
                // The first and last keys give the range as stored; no minimum or maximum is
                // searched for. Both lookups need at least one key, which the enclosing test
                // ensures.
                printf(", time %s to %s, hash %s", Num(pTrack->GetKeyFrame(0)->time).c_str(),
                       Num(pTrack->GetKeyFrame(lKeys - 1)->time).c_str(),
                       Hash(sAll.data(), sAll.size()).c_str());
            }
            printf("\n");
        }
    }

    int CountChildren(cNode3D* apNode)
    {
        // Counts direct children by stepping through the iterator. Grandchildren are not included,
        // so the figure can be smaller than the node total printed beside it.
        int lCount = 0;
        cNodeIterator it = apNode->GetChildIterator();
        while (it.HasNext())
        {
            it.Next();
            ++lCount;
        }
        return lCount;
    }

    void PrintMesh(cMesh* apMesh)
    {
        // Sections follow a fixed order and each starts with a count or a "no ..." line, so an
        // empty section still leaves a line to compare.
        printf("mesh %s\n", Quoted(apMesh->GetName()).c_str());
        printf("triangles %d\n", apMesh->GetTriangleCount());

        printf("sub meshes %d\n", apMesh->GetSubMeshNum());
        for (int i = 0; i < apMesh->GetSubMeshNum(); ++i)
            PrintSubMesh(apMesh->GetSubMesh(i), i);

        cSkeleton* pSkeleton = apMesh->GetSkeleton();
        if (pSkeleton)
        {
            printf("skeleton, bones %d\n", pSkeleton->GetBoneNum());
            // The root bone itself is not printed. The listing starts with its children at depth
            // 1.
            cBoneIterator it = pSkeleton->GetRootBone()->GetChildIterator();
            while (it.HasNext())
                PrintBone(it.Next(), 1);
        }
        else
        {
            printf("no skeleton\n");
        }

        printf("animations %d\n", apMesh->GetAnimationNum());
        for (int i = 0; i < apMesh->GetAnimationNum(); ++i)
            PrintAnimation(apMesh->GetAnimation(i), i, 1);

        // The total is printed ahead of the list, so the colliders are summed in a pass of their
        // own. Two sub meshes with 2 and 3 colliders give 5.
        int lColliders = 0;
        for (int i = 0; i < apMesh->GetSubMeshNum(); ++i)
            lColliders += apMesh->GetSubMesh(i)->GetColliderNum();
        printf("colliders %d\n", lColliders);
        for (int i = 0; i < apMesh->GetSubMeshNum(); ++i)
        {
            cSubMesh* pSub = apMesh->GetSubMesh(i);
            for (int c = 0; c < pSub->GetColliderNum(); ++c)
            {
                // Depth 0 adds no indentation, because this call has already begun the line with
                // the name of the sub mesh.
                printf("  on %s: ", Quoted(pSub->GetName()).c_str());
                PrintCollider(pSub->GetCollider(c), 0);
            }
        }

        printf("nodes %d, top level %d\n", apMesh->GetNodeNum(),
               CountChildren(apMesh->GetRootNode()));
        cNodeIterator it = apMesh->GetRootNode()->GetChildIterator();
        while (it.HasNext())
            PrintNode(it.Next(), 1);
    }

    //------------------------------------------------------------------
    // The engine log

    // The text of the first error line in the log, or "".
    std::string FirstLoggedError(const std::string& asLogFile, int* apErrors, int* apWarnings)
    {
        // A log that cannot be opened reads as having no lines: both counts stay 0 and the result
        // is empty.
        std::ifstream file(asLogFile);
        std::string sLine, sFirst;
        *apErrors = 0;
        *apWarnings = 0;
        while (std::getline(file, sLine))
        {
            // The prefix must stand at the very start of the line. A line shorter than seven
            // characters is compared as far as it goes and simply does not match.
            if (sLine.compare(0, 7, "ERROR: ") == 0)
            {
                // The count is still 0 at the first error, so the test keeps that text and later
                // errors are merely counted.
                if (*apErrors == 0)
                    sFirst = sLine.substr(7);
                ++*apErrors;
            }
            else if (sLine.compare(0, 9, "WARNING: ") == 0)
            {
                ++*apWarnings;
            }
        }
        return sFirst;
    }

    // A fresh empty file in the temp folder for the log, or "".
    std::string MakeTempLog()
    {
        const char* sDir = getenv("TMPDIR");
        // An empty TMPDIR counts as unset, since it would otherwise put the file in the root
        // folder.
        std::string sTemplate = std::string(sDir && sDir[0] ? sDir : "/tmp") + "/meshdump-XXXXXX";
        std::string sBuf = sTemplate;
        // mkstemp replaces the six X characters in place and creates the file under that name, so
        // it needs a writable buffer and cannot be given a c_str pointer.
        int lFd = mkstemp(&sBuf[0]);
        if (lFd < 0)
            return "";
        // The log is opened later by its name, so the descriptor is not needed.
        close(lFd);
        return sBuf;
    }

    // Returns the exit status for a failed load, so main can print the reason and leave in one
    // statement.
    int Fail(const std::string& asMessage)
    {
        fprintf(stderr, "meshdump: %s\n", asMessage.c_str());
        return 1;
    }
} // namespace

int main(int argc, char** argv)
{
    bool bUseCache = true;
    std::string sLogFile, sModel;
    for (int i = 1; i < argc; ++i)
    {
        const std::string sArg = argv[i];
        if (sArg == "--no-cache")
        {
            bUseCache = false;
        }
        else if (sArg == "--log" && i + 1 < argc)
        {
            // The next argument is taken as it stands, even if it starts with a dash. A final
            // --log with no value does not get here and ends as an unexpected argument with status
            // 2.
            sLogFile = argv[++i];
        }
        else if (sArg == "-h" || sArg == "--help")
        {
            printf("%s\n", kUsage);
            return 0;
        }
        else if (sArg.empty() || sArg[0] == '-' || sModel.empty() == false)
        {
            // Empty arguments, unknown options and a second model all end here, so exactly one
            // model can be given.
            fprintf(stderr, "meshdump: unexpected argument '%s'\n%s\n", sArg.c_str(), kUsage);
            return 2;
        }
        else
        {
            sModel = sArg;
        }
    }
    if (sModel.empty())
    {
        fprintf(stderr, "%s\n", kUsage);
        return 2;
    }

    // Lower-casing the extension lets "MODEL.DAE" through as "dae".
    const tString sExt = cString::ToLowerCase(cString::GetFileExt(sModel));
    const bool bMesh = sExt == "dae" || sExt == "msh";
    const bool bAnim = sExt == "dae_anim" || sExt == "anm";
    if (!bMesh && !bAnim)
        return Fail("'" + sModel + "' is not a .dae, .msh, .dae_anim or .anm file");

    const tWString sPath = cString::To16Char(sModel);
    // The extension and existence checks come before the temporary log is made, so these early
    // exits leave no file behind.
    if (cPlatform::FileExists(sPath) == false)
        return Fail("'" + sModel + "' does not exist");

    // The flag must be taken before the name is filled in, because it later decides whether the
    // log is removed. An empty --log value also selects a temporary file.
    const bool bTempLog = sLogFile.empty();
    if (bTempLog)
        sLogFile = MakeTempLog();
    if (sLogFile.empty())
        return Fail("can't create a temporary log file");
    // Set before the loaders are created and used, so that their messages go to the file that is
    // searched afterwards.
    SetLogFile(cString::To16Char(sLogFile));

    // Both loaders receive the address of the device, and the COLLADA loader also that of the MSH
    // loader. Locals are destroyed in reverse order, so what they point to outlives them.
    vyrtools::cHeadlessGraphics device;
    cMeshLoaderMSH mshLoader(&device);
    cMeshLoaderCollada colladaLoader(&device, &mshLoader, bUseCache);
    // The casts give both branches the common base type, without which the conditional expression
    // would not compile.
    iMeshLoader* pLoader = (sExt == "msh" || sExt == "anm")
                               ? static_cast<iMeshLoader*>(&mshLoader)
                               : static_cast<iMeshLoader*>(&colladaLoader);

    // Just one of the two pointers is assigned, by the kind of model, so both being null
    // afterwards means that the load failed.
    cMesh* pMesh = nullptr;
    cAnimation* pAnim = nullptr;
    if (bMesh)
        pMesh = pLoader->LoadMesh(sPath, 0);
    else
        pAnim = pLoader->LoadAnimation(sPath);

    int lErrors = 0, lWarnings = 0;
    // The log is read before the result is judged, since a failure message quotes its first error.
    const std::string sFirstError = FirstLoggedError(sLogFile, &lErrors, &lWarnings);
    int lResult = 0;
    if (pMesh == nullptr && pAnim == nullptr)
    {
        lResult = Fail("can't load '" + sModel + "'" +
                       (sFirstError.empty() ? std::string() : ": " + sFirstError));
    }
    else
    {
        printf("file %s\n", Quoted(cString::GetFileName(sModel)).c_str());
        if (pMesh)
            PrintMesh(pMesh);
        else
            PrintAnimation(pAnim, 0, 0);
        // Flushed before stderr is written, so the summary follows the dump when both streams go
        // to the same place. Logged errors do not change the exit status once a model has loaded.
        fflush(stdout);
        // The loaded data is printed; what the loader complained of goes beside it.
        if (lErrors > 0 || lWarnings > 0)
            fprintf(stderr, "meshdump: the loader logged %d errors and %d warnings%s\n", lErrors,
                    lWarnings, bTempLog ? " (use --log FILE to keep them)" : "");
    }

    // One of these pointers is null, or both are, and deleting null does nothing. The mesh or
    // animation is freed while the loaders and the device still exist.
    delete pMesh;
    delete pAnim;
    if (bTempLog)
        remove(sLogFile.c_str());
    // From the creation of the temporary log on there is no early return, so a failed load also
    // passes the removal above.
    return lResult;
}
