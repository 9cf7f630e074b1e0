// The map cache layout: the header and packed values byte by byte, records read back as they
// were written, and the whole file against tools/mapcache_golden.py, an independent writer
// (all but the physics layer's own record inside each body shape).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MapCacheFixture.h"
#include "TestSupport.h"
#include "resources/WorldLoaderVyrMap.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Runs a byte string through the reader and returns its verdict. The packing tables come from
    // a loader that is built once and shared by the calls, and "level.map" is the name that shows
    // up in the log messages.
    bool ReadBytes(const std::string& asBytes, cMapCacheData* apData)
    {
        static const cWorldLoaderVyrMap loader;
        cBinaryBuffer buffer;
        buffer.AddData(asBytes.data(), asBytes.size());
        // Reading has to start at the header, not behind the bytes just added.
        buffer.SetPos(0);
        return cMapCacheFile::Read(&buffer, loader.GetCacheTables(), "level.map", apData);
    }

    // Gives the byte as unsigned, so that 0x81 compares as 129 and not as a negative char. An
    // offset past the end throws instead of reading outside the string.
    unsigned char At(const std::string& asBytes, size_t alOffset)
    {
        return static_cast<unsigned char>(asBytes.at(alOffset));
    }

    // A cache of one mesh "m" of one vertex with one float element.
    cMapCacheData OneValueMesh(eVertexBufferElement aElement, std::vector<float> avValues)
    {
        cMapCacheData data;
        cMapCacheMesh mesh;
        mesh.msName = "m";
        mesh.mlVertexCount = 1;
        // Taken before avValues is moved from in the next statement, after which its size could no
        // longer be relied on.
        const int lComponents = static_cast<int>(avValues.size());
        mesh.mvElements.push_back(FloatArray(aElement, lComponents, std::move(avValues)));
        data.mvMeshes.push_back(mesh);
        return data;
    }
    // Header 20, "m" 2, no material 1, shadows 1, vertex and element counts 8, element head 16.
    const size_t kFirstValue = 48;
} // namespace

TEST(MapCacheFile, AnEmptyLoadWritesTheTwentyByteHeader)
{
    const std::string sBytes = Bytes(cMapCacheData());
    const unsigned char vWant[20] = {0x1F, 0x45, 0x41, 0xF4, 10, 0, 0, 0, 0, 0,
                                     0,    0,    0,    0,    0,  0, 0, 0, 0, 0};
    // The length is passed because the header contains zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(sBytes, std::string(reinterpret_cast<const char*>(vWant), 20));
    // Starts out filled, so the check after the read shows that reading replaces old records and
    // does not add to them.
    cMapCacheData data = SampleCache();
    ASSERT_TRUE(ReadBytes(sBytes, &data));
    EXPECT_TRUE(data.mvBodies.empty() && data.mvShapeBodies.empty() && data.mvMeshes.empty());
}

TEST(MapCacheFile, PackedValuesAreStoredAndReadBackAsTheLayoutSays)
{
    // Each case gives the floats written, the packing type, the bytes expected in the file and the
    // floats read back. Packing 2 scales by 127 into a signed byte and packing 1 by 255 into an
    // unsigned one, with halves rounded away from zero: -0.5 * 127 = -63.5 becomes -64, stored as
    // 0xC0. For the wrapped colours, 2 * 255 = 510 leaves 254, and -0.004 * 255 rounds to -1,
    // stored as 255.
    const struct
    {
        eVertexBufferElement mElement;
        std::vector<float> mvValues;
        int mlPacking;
        std::vector<unsigned char> mvStored;
        std::vector<float> mvRead;
    } vCases[] = {
        {eVertexBufferElement_Normal, {0, 0, 1}, 2, {0, 0, 127}, {0, 0, 1}},
        {eVertexBufferElement_Normal,
         {-1, 0.5f, -0.5f},
         2,
         {0x81, 64, 0xC0},
         {-1, 64.0f / 127, -64.0f / 127}},
        {eVertexBufferElement_Texture1Tangent,
         {1, -1, 0, 1},
         2,
         {127, 0x81, 0, 127},
         {1, -1, 0, 1}},
        {eVertexBufferElement_Color0,
         {1, 0, 0.2f, 0.5f},
         1,
         {255, 0, 51, 128},
         {1, 0, 0.2f, 128.0f / 255}},
        // Out of range: taken modulo 256; not a number or past any integer: 0.
        {eVertexBufferElement_Color0,
         {2, -0.004f, std::nanf(""), 1e30f},
         1,
         {254, 255, 0, 0},
         {254.0f / 255, 1, 0, 0}},
        {eVertexBufferElement_Normal, {INFINITY, -1e30f, 0.1f}, 2, {0, 0, 13}, {0, 0, 13.0f / 127}},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mElement);
        const std::string sBytes = Bytes(OneValueMesh(c.mElement, c.mvValues));
        // The packing type is the last field of the element head, so it begins four bytes before
        // the first value.
        EXPECT_EQ(At(sBytes, kFirstValue - 4), c.mlPacking);
        for (size_t i = 0; i < c.mvStored.size(); ++i)
            EXPECT_EQ(At(sBytes, kFirstValue + i), c.mvStored[i]) << i;
        // One byte per component, then four more bytes to the end: a three-component normal gives
        // 48 + 3 + 4 = 55.
        EXPECT_EQ(sBytes.size(), kFirstValue + c.mvStored.size() + 4);

        cMapCacheData data;
        ASSERT_TRUE(ReadBytes(sBytes, &data));
        const std::vector<float>& vRead = data.mvMeshes.at(0).mvElements.at(0).mvFloats;
        ASSERT_EQ(vRead.size(), c.mvRead.size());
        for (size_t i = 0; i < vRead.size(); ++i)
            EXPECT_FLOAT_EQ(vRead[i], c.mvRead[i]) << i;
    }
}

// The writer never packs to 16 bits, but a file that does is read through its table.
TEST(MapCacheFile, SixteenBitPackingIsRead)
{
    // Texture0 is written as raw floats, which leaves a known 12-byte stretch to swap for packed
    // values.
    std::string sBytes = Bytes(OneValueMesh(eVertexBufferElement_Texture0, {1, 1, 1}));
    // Raw floats (12 bytes) become three 16-bit values: 32767, -32767, 0.
    sBytes[kFirstValue - 4] = 3;
    // Low byte first: FF 7F is 32767 and 01 80 is -32767, which divide by 32767 to exactly 1 and
    // -1. The length of 6 keeps the zero bytes.
    const std::string sValues("\xFF\x7F\x01\x80\x00\x00", 6);
    sBytes.replace(kFirstValue, 12, sValues);
    cMapCacheData data;
    ASSERT_TRUE(ReadBytes(sBytes, &data));
    EXPECT_EQ(data.mvMeshes[0].mvElements[0].mvFloats, (std::vector<float>{1, -1, 0}));
}

TEST(MapCacheFile, RecordsReadBackAsWritten)
{
    const cMapCacheData want = SampleCache();
    cMapCacheData got;
    ASSERT_TRUE(ReadBytes(Bytes(want), &got));
    ASSERT_EQ(got.mvBodies.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(got.mvBodies[i].msName, want.mvBodies[i].msName);
        EXPECT_EQ(got.mvBodies[i].msMaterial, want.mvBodies[i].msMaterial);
        EXPECT_EQ(got.mvBodies[i].mbBlocksLight, want.mvBodies[i].mbBlocksLight);
        EXPECT_EQ(got.mvBodies[i].mbCharacterOnly, want.mvBodies[i].mbCharacterOnly);
        EXPECT_EQ(got.mvBodies[i].mvShape, want.mvBodies[i].mvShape);
    }
    ASSERT_EQ(got.mvShapeBodies.size(), 1u);
    EXPECT_EQ(got.mvShapeBodies[0].m_mtxBody, want.mvShapeBodies[0].m_mtxBody);
    EXPECT_TRUE(got.mvShapeBodies[0].mbCharacterOnly);
    ASSERT_EQ(got.mvShapeBodies[0].mvShapes.size(), 2u);
    EXPECT_EQ(got.mvShapeBodies[0].mvShapes[1].mlType, eCollideShapeType_Sphere);
    EXPECT_EQ(got.mvShapeBodies[0].mvShapes[1].m_mtxOffset,
              want.mvShapeBodies[0].mvShapes[1].m_mtxOffset);
    ASSERT_EQ(got.mvMeshes.size(), 2u);
    EXPECT_EQ(got.mvMeshes[0].mvIndices, want.mvMeshes[0].mvIndices);
    EXPECT_TRUE(got.mvMeshes[0].mbCastShadows);
    // Positions are raw, so exact.
    EXPECT_EQ(got.mvMeshes[0].mvElements[1].mvFloats, QuadPositions());
    // Element 3 is the tangent array, the one that SampleCache gives a program variable index
    // other than 0.
    EXPECT_EQ(got.mvMeshes[0].mvElements[3].mlProgramVarIndex, 3);
}

//------------------------------------------------------------------
// Against the independent writer

TEST(MapCacheFile, MatchesTheIndependentWriterOutsideThePhysicsRecords)
{
    // The triangle lists follow the order of mvBodies, floor and then wall, and repeat the
    // positions their shapes were built from. A change to either body in SampleCache has to be
    // made here too.
    const cMapCacheData data = SampleCache();
    EXPECT_TRUE(MatchesGoldenWriter(
        data, {QuadPositions(), {-3, 0, 5, 1, -1, 0, 5, 1, -2, 2.5f, 5, 1}}, Bytes(data)));
}

// Reading is all or nothing: a refused file leaves the records handed in untouched.
TEST(MapCacheFile, ARefusedFileLeavesTheRecordsAlone)
{
    const std::string sGood = Bytes(SampleCache());
    vyrtest::LogCapture log;
    cMapCacheData data;
    // Seven differs from the two meshes in the file, so neither a partial read nor a reset could
    // leave this count by chance.
    data.mvMeshes.resize(7);
    // The cut is at the very end, so a reader that filled the records as it went would already
    // have changed them when it met the damage.
    EXPECT_FALSE(ReadBytes(sGood.substr(0, sGood.size() - 2), &data));
    EXPECT_EQ(data.mvMeshes.size(), 7u);
    EXPECT_TRUE(log.Contains("Map cache of 'level.map' is damaged")) << log.Text();
}
