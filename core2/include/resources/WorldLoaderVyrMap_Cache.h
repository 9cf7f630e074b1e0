#pragma once
// The map cache file: the combined static geometry of a map load (static bodies, collider body
// descriptions and combined meshes) as plain records, and the byte layout they are written in.
// The reader takes a file apart into these records and checks every count, code and index
// against the data before anything is made from them, so a damaged file is only ever a miss.
#include <cstdint>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBinaryBuffer;

    const uint32_t kMapCacheMagic = 0xF441451F;
    const int32_t kMapCacheVersion = 10;

    enum eMapCachePacking
    {
        eMapCachePacking_Raw = 0,
        // One byte per value: the value times 255.
        eMapCachePacking_Unsigned8 = 1,
        // One signed byte per value: the value times 127.
        eMapCachePacking_Signed8 = 2,
        // One signed 16-bit value per value: the value times 32767. Read, never written.
        eMapCachePacking_Signed16 = 3,
    };

    // One vertex element array. Float arrays hold the decoded values whatever their packing;
    // int and byte arrays are always raw.
    struct cMapCacheElementArray
    {
        eVertexBufferElement mElement = eVertexBufferElement_Position;
        eVertexBufferElementFormat mFormat = eVertexBufferElementFormat_Float;
        int mlProgramVarIndex = 0;
        int mlComponents = 0;
        // How the array was (reading) or is to be (writing, chosen by the element) stored.
        eMapCachePacking mPacking = eMapCachePacking_Raw;
        std::vector<float> mvFloats;
        std::vector<int32_t> mvInts;
        std::vector<unsigned char> mvBytes;
    };

    struct cMapCacheMesh
    {
        tString msName;
        // The sub-mesh's material file; empty for none.
        tString msMaterial;
        bool mbCastShadows = false;
        int mlVertexCount = 0;
        // In ascending element order.
        std::vector<cMapCacheElementArray> mvElements;
        std::vector<uint32_t> mvIndices;
    };

    struct cMapCacheBody
    {
        tString msName;
        tString msMaterial;
        bool mbBlocksLight = false;
        bool mbCharacterOnly = false;
        // The mesh shape as the physics world saves it: its local box, then the physics layer's
        // own record, which carries its magic, version and length.
        std::vector<unsigned char> mvShape;
    };

    struct cMapCacheShape
    {
        // eCollideShapeType: box, sphere, cylinder or capsule.
        int mlType = 0;
        cVector3f mvSize;
        cMatrixf m_mtxOffset;
    };

    struct cMapCacheShapeBody
    {
        tString msMaterial;
        cMatrixf m_mtxBody;
        bool mbCharacterOnly = false;
        bool mbBlocksLight = false;
        std::vector<cMapCacheShape> mvShapes;
    };

    struct cMapCacheData
    {
        std::vector<cMapCacheBody> mvBodies;
        std::vector<cMapCacheShapeBody> mvShapeBodies;
        std::vector<cMapCacheMesh> mvMeshes;
    };

    // Decoding tables of the packed values, indexed by the stored bit pattern.
    struct cMapCacheTables
    {
        const float* mpUnsigned8 = nullptr;
        const float* mpSigned8 = nullptr;
        const float* mpSigned16 = nullptr;
    };

    class cMapCacheFile
    {
    public:
        // Appends the whole file. Float normals and tangents are packed as signed bytes, float
        // colour 0 as unsigned bytes; everything else is written raw. Arrays without
        // components are left out.
        static void Write(const cMapCacheData& aData, cBinaryBuffer* apBuffer);

        // Reads a whole file from the buffer's position into apData. False, with a log line
        // naming asMapName, for a wrong magic or version and for any damage: a short file,
        // counts past the data, unknown codes, indices past the vertices, bytes left over.
        // apData is only filled on success.
        static bool Read(cBinaryBuffer* apBuffer, const cMapCacheTables& aTables,
                         const tString& asMapName, cMapCacheData* apData);

        // The values as the writer stores them.
        static unsigned char PackUnsigned8(float afX);
        static signed char PackSigned8(float afX);
    };
} // namespace vyr
