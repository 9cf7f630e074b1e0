/*
 * Turns a map's static geometry into one binary block and reads it back. Write puts the magic, the
 * version and three counts first, then the body, collider body and mesh records, and Read takes
 * them in the same order through a cReader that moves along the same buffer. Record counts and
 * array lengths are held against the bytes left before memory is sized by them. The first fault
 * ends the read with a logged message and false. Floats may be stored as bytes, which the reader
 * expands through the caller's lookup tables.
 */
#include "resources/WorldLoaderVyrMap_Cache.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "physics/CollideShapeType.h"
#include "system/BinaryBuffer.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // The physics layer's mesh record starts with seven words: magic, version, payload word
        // count and four more; only the magic and the length matter here, the layer itself
        // refuses a version it does not know.
        const uint32_t kShapeLayerMagic = 0x52544b50;
        // Bytes that lie in front of the header words in a stored body shape; Body steps over them
        // to find the magic.
        const size_t kShapeBoxBytes = 24;
        const size_t kShapeHeaderWords = 7;

        // The smallest record of each kind, to bound counts by the bytes that are left.
        const size_t kBodyMin = 2 + 2 + kShapeBoxBytes + 4 * kShapeHeaderWords;
        const size_t kShapeBodyMin = 1 + 64 + 2 + 4;
        const size_t kShapeMin = 4 + 12 + 64;
        const size_t kMeshMin = 1 + 1 + 1 + 4 + 4 + 4;
        // Just the 16 bytes of fixed fields that Element reads first; values are not counted,
        // since a mesh may have no vertices.
        const size_t kElementMin = 2 + 2 + 4 + 4 + 4;

        // Picks how WriteElement stores an array. The reader does not call this but obeys the
        // packing code in the file, so a different choice here leaves the reading of existing
        // files unchanged.
        eMapCachePacking PackingFor(const cMapCacheElementArray& aArray)
        {
            if (aArray.mFormat != eVertexBufferElementFormat_Float)
                return eMapCachePacking_Raw;
            switch (aArray.mElement)
            {
            // One signed byte for each component covers -1 to 1 in steps of 1/127, a quarter of
            // the size of a float.
            case eVertexBufferElement_Normal:
            case eVertexBufferElement_Texture1Tangent:
                return eMapCachePacking_Signed8;
            case eVertexBufferElement_Color0:
                return eMapCachePacking_Unsigned8;
            default:
                return eMapCachePacking_Raw;
            }
        }

        // Refuses NaN and both infinities; an empty range passes. Callers also hand in the first
        // member of a vector or matrix, which relies on its floats lying side by side in memory.
        bool Finite(const float* apValues, size_t alCount)
        {
            for (size_t i = 0; i < alCount; ++i)
                if (std::isfinite(apValues[i]) == false)
                    return false;
            return true;
        }

        // Reads one record after another from the buffer's current position. When a method returns
        // false, the record it was filling may be half written, so the caller has to drop it, as
        // Read does with its whole local set.
        class cReader
        {
        public:
            cReader(cBinaryBuffer* apBuffer, const cMapCacheTables& aTables,
                    const tString& asMapName)
                : mpBuffer(apBuffer), mTables(aTables), msMapName(asMapName)
            {
            }

            // Gives false in every case, so a check can log and fail in a single return statement.
            // The byte in the message is where reading had got to, which is often just after the
            // bad value.
            bool Damaged(const char* apWhat)
            {
                Error("Map cache of '%s' is damaged (%s at byte %u); the map is loaded in full\n",
                      msMapName.c_str(), apWhat, static_cast<unsigned>(mpBuffer->GetPos()));
                return false;
            }

            size_t Left() const { return mpBuffer->GetSize() - mpBuffer->GetPos(); }

            // Refuses a count whose records could not fit even at their smallest, so a damaged
            // number cannot lead to a huge allocation. With 200 bytes left and collider shapes of
            // at least 80, a count of 2 passes while 3 would need 240 and fails. On failure
            // apCount keeps its old value.
            bool Count(size_t alRecordMin, const char* apWhat, int* apCount)
            {
                const int32_t lCount = mpBuffer->GetInt32();
                // The sign is tested before the cast, which would turn -1 into an enormous number.
                // Multiplying in 64 bits keeps a large count from wrapping round to a small size.
                if (mpBuffer->HasReadError() || lCount < 0 ||
                    static_cast<uint64_t>(lCount) * alRecordMin > Left())
                    return Damaged(apWhat);
                *apCount = lCount;
                return true;
            }

            // Keeps the shape as plain bytes for the physics world to parse later. The file stores
            // no length in front of it, so the length is worked out from the header inside the
            // shape.
            bool Body(cMapCacheBody* apBody)
            {
                mpBuffer->GetString(&apBody->msName);
                mpBuffer->GetString(&apBody->msMaterial);
                apBody->mbBlocksLight = mpBuffer->GetBool();
                apBody->mbCharacterOnly = mpBuffer->GetBool();
                if (mpBuffer->HasReadError())
                    return Damaged("body");

                const size_t lStart = mpBuffer->GetPos();
                if (Left() < kShapeBoxBytes + 4 * kShapeHeaderWords)
                    return Damaged("body shape");
                uint32_t vHeader[kShapeHeaderWords];
                // The header is copied out through the data pointer so that the position stays at
                // lStart; the GetData below must take the shape from its very beginning, box and
                // header included.
                std::memcpy(vHeader, mpBuffer->GetDataPointer() + lStart + kShapeBoxBytes,
                            sizeof vHeader);
                // Words are little-endian like the rest of the file.
                if (vHeader[0] != kShapeLayerMagic)
                    return Damaged("body shape of another physics layer");
                // A payload of 10 words gives 24 + 4 * (7 + 10) = 92 bytes. Without the 64-bit
                // cast a payload count near the 32-bit limit could wrap to a small length and pass
                // the next check.
                const uint64_t lBytes =
                    kShapeBoxBytes + 4 * (kShapeHeaderWords + static_cast<uint64_t>(vHeader[2]));
                if (lBytes > Left())
                    return Damaged("body shape length");
                apBody->mvShape.resize(static_cast<size_t>(lBytes));
                mpBuffer->GetData(apBody->mvShape.data(), apBody->mvShape.size());
                return true;
            }

            bool ShapeBody(cMapCacheShapeBody* apBody)
            {
                mpBuffer->GetString(&apBody->msMaterial);
                mpBuffer->GetMatrixf(&apBody->m_mtxBody);
                // These two flags come in the opposite order from those in Body. Write does the
                // same, and swapping one side alone would exchange their meanings without any
                // error.
                apBody->mbCharacterOnly = mpBuffer->GetBool();
                apBody->mbBlocksLight = mpBuffer->GetBool();
                if (mpBuffer->HasReadError() || Finite(&apBody->m_mtxBody.m[0][0], 16) == false)
                    return Damaged("collider body");
                int lShapes = 0;
                if (Count(kShapeMin, "collider shape count", &lShapes) == false)
                    return false;
                apBody->mvShapes.resize(static_cast<size_t>(lShapes));
                for (cMapCacheShape& shape : apBody->mvShapes)
                {
                    shape.mlType = mpBuffer->GetInt32();
                    mpBuffer->GetVector3f(&shape.mvSize);
                    mpBuffer->GetMatrixf(&shape.m_mtxOffset);
                    if (mpBuffer->HasReadError() || Finite(&shape.mvSize.x, 3) == false ||
                        Finite(&shape.m_mtxOffset.m[0][0], 16) == false)
                        return Damaged("collider shape");
                    // A range test, so it depends on the enumerators from box to capsule being
                    // consecutive collider types.
                    if (shape.mlType < eCollideShapeType_Box ||
                        shape.mlType > eCollideShapeType_Capsule)
                        return Damaged("collider shape type");
                }
                return true;
            }

            // Reads the fixed fields of one vertex array, then its alVertexCount * mlComponents
            // values. alPrevious is the element code read just before, or -1 for the first array.
            // The codes are checked as plain integers before being cast to their enums.
            bool Element(int alVertexCount, int alPrevious, cMapCacheElementArray* apArray)
            {
                const int lElement = mpBuffer->GetShort16();
                const int lFormat = mpBuffer->GetShort16();
                apArray->mlProgramVarIndex = mpBuffer->GetInt32();
                apArray->mlComponents = mpBuffer->GetInt32();
                const int32_t lPacking = mpBuffer->GetInt32();
                if (mpBuffer->HasReadError())
                    return Damaged("vertex element");
                // Ascending order also keeps an element from coming twice.
                if (lElement <= alPrevious || lElement >= eVertexBufferElement_LastEnum)
                    return Damaged("vertex element code");
                if (lFormat < 0 || lFormat >= eVertexBufferElementFormat_LastEnum)
                {
                    Error("Vertex buffer has incorrect format when getting binary data during "
                          "loading of MSH file!\n");
                    return Damaged("vertex element format");
                }
                // Integer and byte arrays must be marked raw. If they could carry a packing, the
                // size worked out below would not match the bytes their branches read.
                if (lPacking < eMapCachePacking_Raw || lPacking > eMapCachePacking_Signed16 ||
                    (lPacking != eMapCachePacking_Raw &&
                     lFormat != eVertexBufferElementFormat_Float))
                    return Damaged("vertex element packing");
                if (apArray->mlComponents < 1 || apArray->mlComponents > 4)
                    return Damaged("vertex element components");
                apArray->mElement = static_cast<eVertexBufferElement>(lElement);
                apArray->mFormat = static_cast<eVertexBufferElementFormat>(lFormat);
                apArray->mPacking = static_cast<eMapCachePacking>(lPacking);

                const size_t lValues =
                    static_cast<size_t>(alVertexCount) * static_cast<size_t>(apArray->mlComponents);
                // For 100 vertices of 3 components, 300 values take 1200 bytes as raw floats or
                // integers, 600 as Signed16, and 300 as raw bytes or in either 8-bit packing.
                const size_t lValueBytes =
                    lPacking == eMapCachePacking_Raw
                        ? (lFormat == eVertexBufferElementFormat_Byte ? 1 : 4)
                        : (lPacking == eMapCachePacking_Signed16 ? 2 : 1);
                if (static_cast<uint64_t>(lValues) * lValueBytes > Left())
                    return Damaged("vertex data length");

                if (lFormat == eVertexBufferElementFormat_Int)
                {
                    apArray->mvInts.resize(lValues);
                    mpBuffer->GetInt32Array(apArray->mvInts.data(), lValues);
                }
                else if (lFormat == eVertexBufferElementFormat_Byte)
                {
                    apArray->mvBytes.resize(lValues);
                    mpBuffer->GetData(apArray->mvBytes.data(), lValues);
                }
                else if (lPacking == eMapCachePacking_Raw)
                {
                    apArray->mvFloats.resize(lValues);
                    mpBuffer->GetFloat32Array(apArray->mvFloats.data(), lValues);
                    // Raw floats come straight from the file and can hold any bit pattern, so they
                    // are tested here; packed ones can only become values from the tables.
                    if (Finite(apArray->mvFloats.data(), lValues) == false)
                        return Damaged("vertex value");
                }
                else
                {
                    // The packed values come in one bulk read into a block the reader keeps for
                    // every array, then each is looked up.
                    apArray->mvFloats.resize(lValues);
                    float* pOut = apArray->mvFloats.data();
                    if (lPacking == eMapCachePacking_Signed16)
                    {
                        mvPacked16.resize(lValues);
                        mpBuffer->GetShort16Array(mvPacked16.data(), lValues);
                        // The stored bits are the index, not the signed value: -1 looks up entry
                        // 65535. The table therefore needs an entry for each of the 65536
                        // patterns.
                        for (size_t i = 0; i < lValues; ++i)
                            pOut[i] = mTables.mpSigned16[static_cast<uint16_t>(mvPacked16[i])];
                    }
                    else
                    {
                        // Both 8-bit tables are indexed by the raw byte, so in the signed one
                        // entry 129 stands for a stored -127.
                        const float* pTable = lPacking == eMapCachePacking_Signed8
                                                  ? mTables.mpSigned8
                                                  : mTables.mpUnsigned8;
                        mvPacked8.resize(lValues);
                        mpBuffer->GetData(mvPacked8.data(), lValues);
                        for (size_t i = 0; i < lValues; ++i)
                            pOut[i] = pTable[mvPacked8[i]];
                    }
                }
                if (mpBuffer->HasReadError())
                    return Damaged("vertex data");
                return true;
            }

            // The vertex count is read first because the size of each array and the range of each
            // index are checked against it.
            bool Mesh(cMapCacheMesh* apMesh)
            {
                mpBuffer->GetString(&apMesh->msName);
                mpBuffer->GetString(&apMesh->msMaterial);
                apMesh->mbCastShadows = mpBuffer->GetBool();
                apMesh->mlVertexCount = mpBuffer->GetInt32();
                if (mpBuffer->HasReadError() || apMesh->mlVertexCount < 0)
                    return Damaged("mesh");
                int lElements = 0;
                if (Count(kElementMin, "vertex element count", &lElements) == false)
                    return false;
                apMesh->mvElements.resize(static_cast<size_t>(lElements));
                // Lies below every valid element code, so the first array may have code 0.
                int lPrevious = -1;
                for (cMapCacheElementArray& array : apMesh->mvElements)
                {
                    if (Element(apMesh->mlVertexCount, lPrevious, &array) == false)
                        return false;
                    lPrevious = array.mElement;
                }
                int lIndices = 0;
                if (Count(4, "index count", &lIndices) == false)
                    return false;
                // Three indices make a triangle; a count of 7 is refused, while 0 is allowed.
                if (lIndices % 3 != 0)
                    return Damaged("index count of no whole triangles");
                apMesh->mvIndices.resize(static_cast<size_t>(lIndices));
                if (lIndices > 0)
                    mpBuffer->GetInt32Array(reinterpret_cast<int32_t*>(apMesh->mvIndices.data()),
                                            apMesh->mvIndices.size());
                // Makes sure each index names an existing vertex. A stored -1 appears here as
                // 4294967295 and fails too, and in a mesh without vertices any index fails.
                for (uint32_t lIndex : apMesh->mvIndices)
                    if (lIndex >= static_cast<uint32_t>(apMesh->mlVertexCount))
                        return Damaged("index past the vertices");
                return true;
            }

        private:
            // Not owned. Read uses the same buffer directly for the magic and version, so both
            // share one position.
            cBinaryBuffer* mpBuffer;
            cMapCacheTables mTables;
            // Held by reference, so the name has to outlive the reader; within Read it does.
            const tString& msMapName;
            std::vector<int16_t> mvPacked16;
            std::vector<unsigned char> mvPacked8;
        };

        // The counterpart of cReader::Element: the order and width of the fields must change in
        // both together. As Read takes only an equal version, such a change also needs a new
        // kMapCacheVersion.
        void WriteElement(const cMapCacheElementArray& aArray, int alVertexCount,
                          cBinaryBuffer* apBuffer)
        {
            const eMapCachePacking packing = PackingFor(aArray);
            const size_t lValues =
                static_cast<size_t>(alVertexCount) * static_cast<size_t>(aArray.mlComponents);
            apBuffer->AddShort16(static_cast<int16_t>(aArray.mElement));
            apBuffer->AddShort16(static_cast<int16_t>(aArray.mFormat));
            apBuffer->AddInt32(aArray.mlProgramVarIndex);
            apBuffer->AddInt32(aArray.mlComponents);
            apBuffer->AddInt32(packing);
            switch (aArray.mFormat)
            {
            case eVertexBufferElementFormat_Float:
                for (size_t i = 0; i < lValues; ++i)
                {
                    // An array that is too short is filled up with zeros. The number of values has
                    // to match the vertex and component counts, because the reader finds the start
                    // of the next record from them alone.
                    const float fX = i < aArray.mvFloats.size() ? aArray.mvFloats[i] : 0.0f;
                    if (packing == eMapCachePacking_Signed8)
                        apBuffer->AddChar(cMapCacheFile::PackSigned8(fX));
                    else if (packing == eMapCachePacking_Unsigned8)
                        apBuffer->AddUnsignedChar(cMapCacheFile::PackUnsigned8(fX));
                    else
                        apBuffer->AddFloat32(fX);
                }
                break;
            case eVertexBufferElementFormat_Int:
                for (size_t i = 0; i < lValues; ++i)
                    apBuffer->AddInt32(i < aArray.mvInts.size() ? aArray.mvInts[i] : 0);
                break;
            case eVertexBufferElementFormat_Byte:
                for (size_t i = 0; i < lValues; ++i)
                    apBuffer->AddUnsignedChar(i < aArray.mvBytes.size() ? aArray.mvBytes[i] : 0);
                break;
            default:
                Error("Vertex buffer has incorrect format when adding binary data during loading "
                      "of MSH file!\n");
                break;
            }
        }
    } // namespace

    // A value that is not a number (a tangent of a triangle without texture extent), or one too
    // large for an integer, packs as 0: converting it to an integer is undefined.
    unsigned char cMapCacheFile::PackUnsigned8(float afX)
    {
        const float fScaled = afX * 255.0f;
        // Written as a negated comparison on purpose: NaN compares false with everything, so it
        // lands here too, where a plain >= would let it through.
        if (!(std::fabs(fScaled) < 2147483648.0f))
            return 0;
        // lround takes ties away from zero, so 0.5 scales to 127.5 and packs as 128. Only the low
        // byte is kept, so values above 1 wrap and are not clamped: 1.5 becomes 383 and packs as
        // 127.
        return static_cast<unsigned char>(std::lround(fScaled) & 0xFF);
    }

    // Scales by 127 so that both ends fit a signed byte: 1 packs as 127 and -1 as -127. A tie such
    // as 0.5, scaled to 63.5, becomes 64.
    signed char cMapCacheFile::PackSigned8(float afX)
    {
        const float fScaled = afX * 127.0f;
        if (!(std::fabs(fScaled) < 2147483648.0f))
            return 0;
        // nearbyint rounds ties to even in the default rounding mode.
        return static_cast<signed char>(static_cast<long>(std::nearbyint(fScaled)) & 0xFF);
    }

    // Stores the fields in exactly the order Read takes them, with no padding or separators, so an
    // added or moved field shifts everything after it.
    void cMapCacheFile::Write(const cMapCacheData& aData, cBinaryBuffer* apBuffer)
    {
        apBuffer->AddInt32(static_cast<int32_t>(kMapCacheMagic));
        apBuffer->AddInt32(kMapCacheVersion);
        apBuffer->AddInt32(static_cast<int32_t>(aData.mvBodies.size()));
        apBuffer->AddInt32(static_cast<int32_t>(aData.mvShapeBodies.size()));
        apBuffer->AddInt32(static_cast<int32_t>(aData.mvMeshes.size()));

        for (const cMapCacheBody& body : aData.mvBodies)
        {
            apBuffer->AddString(body.msName);
            apBuffer->AddString(body.msMaterial);
            apBuffer->AddBool(body.mbBlocksLight);
            apBuffer->AddBool(body.mbCharacterOnly);
            // The bytes go out without a length of their own; cReader::Body gets it from the
            // payload count inside them.
            if (!body.mvShape.empty())
                apBuffer->AddData(body.mvShape.data(), body.mvShape.size());
        }

        for (const cMapCacheShapeBody& body : aData.mvShapeBodies)
        {
            apBuffer->AddString(body.msMaterial);
            apBuffer->AddMatrixf(body.m_mtxBody);
            apBuffer->AddBool(body.mbCharacterOnly);
            apBuffer->AddBool(body.mbBlocksLight);
            apBuffer->AddInt32(static_cast<int32_t>(body.mvShapes.size()));
            for (const cMapCacheShape& shape : body.mvShapes)
            {
                apBuffer->AddInt32(shape.mlType);
                apBuffer->AddVector3f(shape.mvSize);
                apBuffer->AddMatrixf(shape.m_mtxOffset);
            }
        }

        for (const cMapCacheMesh& mesh : aData.mvMeshes)
        {
            apBuffer->AddString(mesh.msName);
            apBuffer->AddString(mesh.msMaterial);
            apBuffer->AddBool(mesh.mbCastShadows);
            apBuffer->AddInt32(mesh.mlVertexCount);
            int32_t lWritten = 0;
            // The reader refuses an array with fewer than one component, so such arrays are left
            // out. The count must use the same test as the writing loop below, or the reader would
            // take index data for an element.
            for (const cMapCacheElementArray& array : mesh.mvElements)
                if (array.mlComponents > 0)
                    ++lWritten;
            apBuffer->AddInt32(lWritten);
            for (const cMapCacheElementArray& array : mesh.mvElements)
                if (array.mlComponents > 0)
                    WriteElement(array, mesh.mlVertexCount, apBuffer);
            apBuffer->AddInt32(static_cast<int32_t>(mesh.mvIndices.size()));
            for (uint32_t lIndex : mesh.mvIndices)
                apBuffer->AddInt32(static_cast<int32_t>(lIndex));
        }
    }

    // Reads from the buffer's current position and expects the data to run to its end. On true
    // apData holds the complete set; on false it is as the caller passed it, since records are
    // gathered in a local object and moved over last.
    bool cMapCacheFile::Read(cBinaryBuffer* apBuffer, const cMapCacheTables& aTables,
                             const tString& asMapName, cMapCacheData* apData)
    {
        cReader reader(apBuffer, aTables, asMapName);
        const uint32_t lMagic = static_cast<uint32_t>(apBuffer->GetInt32());
        const int32_t lVersion = apBuffer->GetInt32();
        if (apBuffer->HasReadError())
            return reader.Damaged("header");
        if (lMagic != kMapCacheMagic)
        {
            Error("File '%s' does not have right MAP_CACHE magic number (%X instead of %X)! "
                  "Invalid header!\n",
                  asMapName.c_str(), lMagic, kMapCacheMagic);
            return false;
        }
        // Only an equal version is accepted; older and newer data are both turned away, not
        // converted.
        if (lVersion != kMapCacheVersion)
        {
            Error("File '%s' does not have right MAP_CACHE version! Is %d, newest is %d\n",
                  asMapName.c_str(), lVersion, kMapCacheVersion);
            return false;
        }

        cMapCacheData data;
        int lBodies = 0, lShapeBodies = 0, lMeshes = 0;
        if (reader.Count(kBodyMin, "body count", &lBodies) == false ||
            reader.Count(kShapeBodyMin, "collider body count", &lShapeBodies) == false ||
            reader.Count(kMeshMin, "mesh count", &lMeshes) == false)
            return false;
        // Each count was bounded alone, but together they may still ask for too much. With 1000
        // bytes left, 10 bodies need 560 and 30 meshes 450: either fits, yet the sum of 1010 does
        // not.
        if (static_cast<uint64_t>(lBodies) * kBodyMin +
                static_cast<uint64_t>(lShapeBodies) * kShapeBodyMin +
                static_cast<uint64_t>(lMeshes) * kMeshMin >
            reader.Left())
            return reader.Damaged("counts past the data");

        data.mvBodies.resize(static_cast<size_t>(lBodies));
        for (cMapCacheBody& body : data.mvBodies)
            if (reader.Body(&body) == false)
                return false;
        data.mvShapeBodies.resize(static_cast<size_t>(lShapeBodies));
        for (cMapCacheShapeBody& body : data.mvShapeBodies)
            if (reader.ShapeBody(&body) == false)
                return false;
        data.mvMeshes.resize(static_cast<size_t>(lMeshes));
        for (cMapCacheMesh& mesh : data.mvMeshes)
            if (reader.Mesh(&mesh) == false)
                return false;
        // Remaining bytes show that the counts or lengths do not describe the data, so even
        // records that parsed well are given up.
        if (reader.Left() != 0)
            return reader.Damaged("bytes after the last record");

        *apData = std::move(data);
        return true;
    }
} // namespace vyr
