// The map cache layout: the header and packed values byte by byte, records read back as they
// were written, and the whole file against tools/mapcache_golden.py, an independent writer
// (all but the physics layer's own record inside each body shape).
#include <gtest/gtest.h>

#include <algorithm>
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
using namespace mapcachetest;

namespace
{
    bool ReadBytes(const std::string& asBytes, cMapCacheData* apData)
    {
        static const cWorldLoaderVyrMap loader;
        cBinaryBuffer buffer;
        buffer.AddData(asBytes.data(), asBytes.size());
        buffer.SetPos(0);
        return cMapCacheFile::Read(&buffer, loader.GetCacheTables(), "level.map", apData);
    }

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
    EXPECT_EQ(sBytes, std::string(reinterpret_cast<const char*>(vWant), 20));
    cMapCacheData data = SampleCache();
    ASSERT_TRUE(ReadBytes(sBytes, &data));
    EXPECT_TRUE(data.mvBodies.empty() && data.mvShapeBodies.empty() && data.mvMeshes.empty());
}

TEST(MapCacheFile, PackedValuesAreStoredAndReadBackAsTheLayoutSays)
{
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
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mElement);
        const std::string sBytes = Bytes(OneValueMesh(c.mElement, c.mvValues));
        EXPECT_EQ(At(sBytes, kFirstValue - 4), c.mlPacking);
        for (size_t i = 0; i < c.mvStored.size(); ++i)
            EXPECT_EQ(At(sBytes, kFirstValue + i), c.mvStored[i]) << i;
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
    std::string sBytes = Bytes(OneValueMesh(eVertexBufferElement_Texture0, {1, 1, 1}));
    // Raw floats (12 bytes) become three 16-bit values: 32767, -32767, 0.
    sBytes[kFirstValue - 4] = 3;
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
    EXPECT_EQ(got.mvMeshes[0].mvElements[3].mlProgramVarIndex, 3);
}

//------------------------------------------------------------------
// Against the independent writer

namespace
{
    std::string FloatList(const float* apValues, size_t alCount)
    {
        std::ostringstream out;
        out.precision(9);
        out << "[";
        for (size_t i = 0; i < alCount; ++i)
            out << (i ? ", " : "") << apValues[i];
        out << "]";
        return out.str();
    }
    std::string Matrix(const cMatrixf& a_mtx)
    {
        return FloatList(&a_mtx.m[0][0], 16);
    }

    // The box of a body's triangles, worked out here rather than taken from the shape.
    void BoxOf(const std::vector<float>& avPositions, cVector3f* apMin, cVector3f* apMax)
    {
        *apMin = cVector3f(avPositions[0], avPositions[1], avPositions[2]);
        *apMax = *apMin;
        for (size_t i = 0; i + 3 < avPositions.size(); i += 4)
            for (int k = 0; k < 3; ++k)
            {
                float* pMin = &apMin->x + k;
                float* pMax = &apMax->x + k;
                *pMin = std::min(*pMin, avPositions[i + k]);
                *pMax = std::max(*pMax, avPositions[i + k]);
            }
    }

    std::string Json(const cMapCacheData& aData, const std::vector<std::vector<float>>& avBodyTris)
    {
        std::ostringstream out;
        out << "{\"bodies\": [";
        for (size_t i = 0; i < aData.mvBodies.size(); ++i)
        {
            const cMapCacheBody& body = aData.mvBodies[i];
            cVector3f vMin, vMax;
            BoxOf(avBodyTris[i], &vMin, &vMax);
            out << (i ? ", " : "") << "{\"name\": \"" << body.msName << "\", \"material\": \""
                << body.msMaterial
                << "\", \"blocks_light\": " << (body.mbBlocksLight ? "true" : "false")
                << ", \"char_only\": " << (body.mbCharacterOnly ? "true" : "false")
                << ", \"box_min\": " << FloatList(&vMin.x, 3)
                << ", \"box_max\": " << FloatList(&vMax.x, 3) << "}";
        }
        out << "], \"shape_bodies\": [";
        for (size_t i = 0; i < aData.mvShapeBodies.size(); ++i)
        {
            const cMapCacheShapeBody& body = aData.mvShapeBodies[i];
            out << (i ? ", " : "") << "{\"material\": \"" << body.msMaterial
                << "\", \"matrix\": " << Matrix(body.m_mtxBody)
                << ", \"char_only\": " << (body.mbCharacterOnly ? "true" : "false")
                << ", \"blocks_light\": " << (body.mbBlocksLight ? "true" : "false")
                << ", \"shapes\": [";
            for (size_t s = 0; s < body.mvShapes.size(); ++s)
                out << (s ? ", " : "") << "{\"type\": " << body.mvShapes[s].mlType
                    << ", \"size\": " << FloatList(&body.mvShapes[s].mvSize.x, 3)
                    << ", \"matrix\": " << Matrix(body.mvShapes[s].m_mtxOffset) << "}";
            out << "]}";
        }
        out << "], \"meshes\": [";
        for (size_t i = 0; i < aData.mvMeshes.size(); ++i)
        {
            const cMapCacheMesh& mesh = aData.mvMeshes[i];
            out << (i ? ", " : "") << "{\"name\": \"" << mesh.msName << "\", \"material\": \""
                << mesh.msMaterial
                << "\", \"cast_shadows\": " << (mesh.mbCastShadows ? "true" : "false")
                << ", \"vertices\": " << mesh.mlVertexCount << ", \"elements\": [";
            for (size_t e = 0; e < mesh.mvElements.size(); ++e)
            {
                const cMapCacheElementArray& array = mesh.mvElements[e];
                out << (e ? ", " : "") << "{\"element\": " << array.mElement
                    << ", \"format\": 0, \"var\": " << array.mlProgramVarIndex
                    << ", \"components\": " << array.mlComponents
                    << ", \"data\": " << FloatList(array.mvFloats.data(), array.mvFloats.size())
                    << "}";
            }
            out << "], \"indices\": [";
            for (size_t k = 0; k < mesh.mvIndices.size(); ++k)
                out << (k ? ", " : "") << mesh.mvIndices[k];
            out << "]}";
        }
        out << "]}";
        return out.str();
    }
} // namespace

TEST(MapCacheFile, MatchesTheIndependentWriterOutsideThePhysicsRecords)
{
    const cMapCacheData data = SampleCache();
    const std::vector<std::vector<float>> vBodyTris = {QuadPositions(),
                                                       {-3, 0, 5, 1, -1, 0, 5, 1, -2, 2.5f, 5, 1}};
    vyrtest::TempDir dir;
    ASSERT_TRUE(vyrtest::WriteFile(dir.File("cache.json"), Json(data, vBodyTris)));
    const std::string sCmd = "python3 '" + std::string(VYR_TEST_SOURCE_DIR) +
                             "/../tools/mapcache_golden.py' '" + dir.File("cache.json") + "' '" +
                             dir.File("golden") + "'";
    ASSERT_EQ(std::system(sCmd.c_str()), 0) << sCmd;
    const std::string sGolden = vyrtest::ReadFile(dir.File("golden"));
    std::istringstream blobs(vyrtest::ReadFile(dir.File("golden.blobs")));
    const std::string sEngine = Bytes(data);

    // Walk both files; at each place the writer left for a physics record, step over the
    // engine's record by the length its own header gives.
    size_t lGolden = 0, lEngine = 0;
    size_t lBlob = 0;
    int lBlobs = 0;
    while (true)
    {
        const bool bMore = static_cast<bool>(blobs >> lBlob);
        const size_t lEnd = bMore ? lBlob : sGolden.size();
        const size_t lLen = lEnd - lGolden;
        ASSERT_EQ(sEngine.substr(lEngine, lLen), sGolden.substr(lGolden, lLen))
            << "in the stretch from golden byte " << lGolden;
        lGolden = lEnd;
        lEngine += lLen;
        if (!bMore)
            break;
        ++lBlobs;
        ASSERT_LE(lEngine + 28, sEngine.size());
        uint32_t vHeader[3];
        std::memcpy(vHeader, sEngine.data() + lEngine, sizeof vHeader);
        EXPECT_EQ(vHeader[0], 0x52544b50u); // the physics layer's magic
        lEngine += 28 + 4 * static_cast<size_t>(vHeader[2]);
    }
    EXPECT_EQ(lBlobs, 2);
    EXPECT_EQ(lEngine, sEngine.size());
}

// Reading is all or nothing: a refused file leaves the records handed in untouched.
TEST(MapCacheFile, ARefusedFileLeavesTheRecordsAlone)
{
    const std::string sGood = Bytes(SampleCache());
    vyrtest::LogCapture log;
    cMapCacheData data;
    data.mvMeshes.resize(7);
    EXPECT_FALSE(ReadBytes(sGood.substr(0, sGood.size() - 2), &data));
    EXPECT_EQ(data.mvMeshes.size(), 7u);
    EXPECT_TRUE(log.Contains("Map cache of 'level.map' is damaged")) << log.Text();
}
