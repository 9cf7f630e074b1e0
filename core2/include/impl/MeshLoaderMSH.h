#pragma once
// The binary mesh ("msh") and animation ("anm") cache files: a flat little-endian sequence of
// fixed-width values written next to a model file so later loads skip the slow import.
//
// The reader trusts nothing in the file: every count is checked against the bytes that remain
// before anything is allocated for it, tree depth is bounded, and any damage makes the load
// fail with an error line (a cache miss), never read past the data.
#include <cstddef>
#include <cstdint>

#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "resources/MeshLoader.h"
#include "system/LowLevelSystem.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBinaryBuffer;
    class cBone;
    class cMesh;
    class cNode3D;
    class cScene;
    class cWorld;
    class iVertexBuffer;

    // Traces every value read and written to the engine log. Off; a switch for debugging.
    extern bool gbLogMSHLoad;

    class cMeshLoaderMSH : public iMeshLoader
    {
    public:
        static const int32_t kMagic = 0x76034569;
        static const int32_t kVersion = 7;
        // Deeper bone or node trees are refused as damage rather than recursed into.
        static const int kMaxTreeDepth = 1024;

        explicit cMeshLoaderMSH(iLowLevelGraphics* apLowLevelGraphics);
        ~cMeshLoaderMSH() override;

        // The flags are not used.
        cMesh* LoadMesh(const tWString& asFile, unsigned int alFlags) override;
        bool SaveMesh(cMesh* apMesh, const tWString& asFile) override;
        cAnimation* LoadAnimation(const tWString& asFile) override;
        bool SaveAnimation(cAnimation* apAnimation, const tWString& asFile) override;

        // Cache files hold no worlds.
        cWorld* LoadWorld(const tWString& asFile, cScene* apScene, unsigned int alFlags);

    private:
        //------------------------------------------------------------------
        // Writing (MeshLoaderMSH_Write.cpp)

        void AddBoneToBuffer(cBone* apBone, cBinaryBuffer* apBuffer, int alDepth);
        void AddNodeToBuffer(cNode3D* apNode, cBinaryBuffer* apBuffer, int alDepth);
        void AddAnimation(cAnimation* apAnimation, cBinaryBuffer* apBuffer);
        // False, writing nothing, for a format outside the three known ones.
        bool AddBinaryBufferDataWithFormat(cBinaryBuffer* apBuffer, iVertexBuffer* apVtxBuffer,
                                           eVertexBufferElement aElement,
                                           eVertexBufferElementFormat aFormat, size_t alValues);

        //------------------------------------------------------------------
        // Reading (MeshLoaderMSH_Read.cpp). Each returns false (or null) once the data is
        // found damaged, after logging why.

        bool GetBoneFromBuffer(cBone* apParent, cBinaryBuffer* apBuffer, int alDepth);
        bool GetNodeFromBuffer(cNode3D* apParent, cMesh* apMesh, cBinaryBuffer* apBuffer,
                               int alDepth);
        cAnimation* GetAnimation(cBinaryBuffer* apBuffer, const tWString& asFile);
        bool GetBinaryBufferDataWithFormat(cBinaryBuffer* apBuffer, iVertexBuffer* apVtxBuffer,
                                           eVertexBufferElement aElement,
                                           eVertexBufferElementFormat aFormat, size_t alValues);
        // Reads the sub-mesh records' vertex buffer part into a new buffer, or null.
        iVertexBuffer* GetVertexBufferFromBuffer(cBinaryBuffer* apBuffer);

        // The element's array of that format, or null (with an error for an unknown format).
        static void* GetVertexBufferWithFormat(iVertexBuffer* apVtxBuffer,
                                               eVertexBufferElement aElement,
                                               eVertexBufferElementFormat aFormat);

        //------------------------------------------------------------------
        // Shared (MeshLoaderMSH.cpp)

        // Reads a count and checks that alMinBytesEach bytes per item can still follow.
        static bool GetCount(cBinaryBuffer* apBuffer, size_t alMinBytesEach, const char* apWhat,
                             int* apCount);
        // Logs the damage with the file's name; always false.
        static bool ReportDamage(cBinaryBuffer* apBuffer, const char* apWhat);
        // Magic and version; false after the error line. Nothing is created before it passes.
        static bool CheckHeader(cBinaryBuffer* apBuffer, const tString& asFile);

        static void Trace(const char* apFormat, ...) VYR_PRINTF_FORMAT(1, 2);
        static tString MatrixText(const cMatrixf& a_mtxMat);
        static tString VectorText(const cVector3f& avVec);
        static tString LevelSpaces(int alDepth);
    };
} // namespace vyr
