/*
 * Supplies sample map cache records and a way to check the engine's file against a second writer.
 * SampleCache builds the records and Bytes turns them into a file through cMapCacheFile::Write.
 * Json describes the same records as text, which MatchesGoldenWriter hands to the Python script
 * before comparing the two outputs stretch by stretch. Physics records come from the engine's own
 * physics code, so they are stepped over there, and just the bounding boxes of the bodies are
 * worked out separately. The functions are inline because the header may be included by several
 * sources.
 */
#pragma once
// A small map cache built from records: two combined meshes (one with every element the
// combining writes, one with positions and normals only), two combined static bodies whose
// shapes the physics world saved, and one collider body of a box and a sphere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

#include "impl/PhysicsWorldNewton.h"
#include "impl/VertexBufferOGL_Array.h"
#include "math/Math.h"
#include "physics/CollideShape.h"
#include "physics/CollideShapeType.h"
#include "resources/WorldLoaderVyrMap_Cache.h"
#include "system/BinaryBuffer.h"

namespace vyrtest
{
    using namespace vyr;

    // Not round numbers: a cache that loses bits of a position shows.
    inline std::vector<float> QuadPositions()
    {
        // Four vertices of x, y, z and a fourth value of 1, all at height 1. The index list 0, 1,
        // 2, 2, 1, 3 used with them makes two triangles sharing the edge from vertex 1 to vertex
        // 2.
        return {0.1f, 1.0f, 0.3f, 1, 2.0333f, 1.0f, 0.3f, 1,
                0.1f, 1.0f, 2.7f, 1, 2.0333f, 1.0f, 2.7f, 1};
    }

    // Wraps plain floats as an element array. The lengths are not checked here: avValues should
    // hold alComponents values for each vertex of the mesh, so 12 for four normals.
    inline cMapCacheElementArray FloatArray(eVertexBufferElement aElement, int alComponents,
                                            std::vector<float> avValues, int alVar = 0)
    {
        cMapCacheElementArray array;
        array.mElement = aElement;
        array.mFormat = eVertexBufferElementFormat_Float;
        array.mlComponents = alComponents;
        array.mlProgramVarIndex = alVar;
        array.mvFloats = std::move(avValues);
        return array;
    }

    // The shape record as the physics world saves it, from triangles in world coordinates.
    inline std::vector<unsigned char> ShapeRecord(const std::vector<float>& avPositions,
                                                  const std::vector<unsigned>& avIndices)
    {
        // The shape is made by the engine itself, from a vertex buffer to a physics shape to saved
        // bytes, so the record has the real layout.
        cVertexBufferOGL_Array vb(nullptr, eVertexBufferDrawType_Tri,
                                  eVertexBufferUsageType_Dynamic, 0, 0);
        vb.CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4);
        // Steps over four floats per vertex and passes on three. Writing the test as i + 3 < size
        // leaves out an incomplete last vertex and avoids subtracting from an unsigned size, which
        // would wrap for an empty list.
        for (size_t i = 0; i + 3 < avPositions.size(); i += 4)
            vb.AddVertexVec3f(eVertexBufferElement_Position,
                              cVector3f(avPositions[i], avPositions[i + 1], avPositions[i + 2]));
        for (unsigned lIndex : avIndices)
            vb.AddIndex(lIndex);
        // Comes after the last vertex and index, so the shape is created from the finished buffer.
        vb.Compile(0);
        cPhysicsWorldNewton world;
        cBinaryBuffer buffer;
        world.SaveMeshShapeToBuffer(world.CreateMeshShape(&vb), &buffer);
        // Copies the bytes out, because the buffer that owns them ends with this function.
        return std::vector<unsigned char>(buffer.GetDataPointer(),
                                          buffer.GetDataPointer() + buffer.GetSize());
    }

    inline cMapCacheData SampleCache()
    {
        cMapCacheData data;

        cMapCacheMesh quad;
        quad.msName = "CombinedObjects0";
        quad.mbCastShadows = true;
        quad.mlVertexCount = 4;
        // The order of the arrays is part of the fixture: tests take index 1 as the positions and
        // index 3 as the tangents.
        quad.mvElements.push_back(FloatArray(eVertexBufferElement_Normal, 3,
                                             {0, 1, 0, 0.6f, 0.8f, 0, 0, 0, 1, -1, 0, 0}));
        quad.mvElements.push_back(FloatArray(eVertexBufferElement_Position, 4, QuadPositions()));
        quad.mvElements.push_back(
            FloatArray(eVertexBufferElement_Color0, 4,
                       {1, 0.5f, 0.25f, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0.2f, 0.4f, 0.6f, 0.8f}));
        // The last argument gives this array a program variable index of 3, so a lost or misplaced
        // index is noticed. The fourth component is 1 or -1, which covers both signs.
        quad.mvElements.push_back(
            FloatArray(eVertexBufferElement_Texture1Tangent, 4,
                       {1, 0, 0, 1, 1, 0, 0, -1, 0, 0, 1, 1, 0.6f, 0, 0.8f, 1}, 3));
        quad.mvElements.push_back(FloatArray(eVertexBufferElement_Texture0, 3,
                                             {0, 0, 0, 1.5f, 0, 0, 0, 2.25f, 0, 1.5f, 2.25f, 0}));
        quad.mvIndices = {0, 1, 2, 2, 1, 3};
        data.mvMeshes.push_back(quad);

        cMapCacheMesh tri;
        tri.msName = "CombinedObjects1";
        tri.mlVertexCount = 3;
        // No colours, tangents or texture coordinates here, so the file also covers a mesh whose
        // element count differs from the first one's.
        tri.mvElements.push_back(
            FloatArray(eVertexBufferElement_Normal, 3, {0, 0, 1, 0, 0, 1, 0, 0, 1}));
        tri.mvElements.push_back(FloatArray(eVertexBufferElement_Position, 4,
                                            {-3, 0, 5, 1, -1, 0, 5, 1, -2, 2.5f, 5, 1}));
        tri.mvIndices = {0, 1, 2};
        data.mvMeshes.push_back(tri);

        cMapCacheBody floor;
        floor.msName = "CombinedObjects0";
        floor.msMaterial = "Default";
        // This body sets the light flag and the next one the character flag, so the two flags are
        // told apart when they are compared.
        floor.mbBlocksLight = true;
        floor.mvShape = ShapeRecord(QuadPositions(), {0, 1, 2, 2, 1, 3});
        data.mvBodies.push_back(floor);

        cMapCacheBody wall;
        wall.msName = "CombinedObjects1";
        wall.mbCharacterOnly = true;
        // The same triangle as the second mesh. Its x values are all below zero, which makes it a
        // useful case for the bounding box.
        wall.mvShape = ShapeRecord({-3, 0, 5, 1, -1, 0, 5, 1, -2, 2.5f, 5, 1}, {0, 1, 2});
        data.mvBodies.push_back(wall);

        cMapCacheShapeBody crate;
        // The body and the ball have different offsets, (5, 0.5, -1) and (0, 1, 0), so mixing up
        // the body matrix and a shape matrix changes the bytes.
        crate.m_mtxBody = cMath::MatrixTranslate(cVector3f(5, 0.5f, -1));
        crate.mbCharacterOnly = true;
        cMapCacheShape box;
        box.mlType = eCollideShapeType_Box;
        box.mvSize = cVector3f(1, 2, 3);
        box.m_mtxOffset = cMatrixf::Identity;
        cMapCacheShape ball;
        ball.mlType = eCollideShapeType_Sphere;
        ball.mvSize = cVector3f(0.5f, 0.5f, 0.5f);
        ball.m_mtxOffset = cMath::MatrixTranslate(cVector3f(0, 1, 0));
        crate.mvShapes = {box, ball};
        data.mvShapeBodies.push_back(crate);
        return data;
    }

    // Gives the file as a string that can be cut, patched and compared. The size is passed along
    // because the data holds zero bytes.
    inline std::string Bytes(const cMapCacheData& aData)
    {
        cBinaryBuffer buffer;
        cMapCacheFile::Write(aData, &buffer);
        return std::string(reinterpret_cast<const char*>(buffer.GetDataPointer()),
                           buffer.GetSize());
    }
    inline std::string FloatList(const float* apValues, size_t alCount)
    {
        std::ostringstream out;
        // Nine significant digits are enough to bring a 32-bit float back bit for bit: 0.1f is
        // written as 0.100000001. With the stream's default of six, the script could read a
        // different float and the files would differ.
        out.precision(9);
        out << "[";
        // The separator goes before every value but the first, so an empty list gives "[]". Values
        // have to be finite, as the stream's text for infinity or not-a-number is no JSON number.
        for (size_t i = 0; i < alCount; ++i)
            out << (i ? ", " : "") << apValues[i];
        out << "]";
        return out.str();
    }
    inline std::string Matrix(const cMatrixf& a_mtx)
    {
        // Writes the 16 floats in the order they lie in memory, counting on the matrix being one
        // unbroken block.
        return FloatList(&a_mtx.m[0][0], 16);
    }

    // The box of a body's triangles, worked out here rather than taken from the shape.
    inline void BoxOf(const std::vector<float>& avPositions, cVector3f* apMin, cVector3f* apMax)
    {
        *apMin = cVector3f(avPositions[0], avPositions[1], avPositions[2]);
        *apMax = *apMin;
        // The box starts at the first vertex and not at zero, so avPositions must hold at least
        // one vertex. For the wall this gives (-3, 0, 5) to (-1, 2.5, 5); a start at zero would
        // stretch x up to 0.
        for (size_t i = 0; i + 3 < avPositions.size(); i += 4)
            for (int k = 0; k < 3; ++k)
            {
                // Steps from x to y and z by offset, so the vector's three floats have to lie next
                // to each other in that order.
                float* pMin = &apMin->x + k;
                float* pMax = &apMax->x + k;
                *pMin = std::min(*pMin, avPositions[i + k]);
                *pMax = std::max(*pMax, avPositions[i + k]);
            }
    }

    // Describes the records for the script. avBodyTris needs one entry per body, in the order of
    // mvBodies. Names and materials are put between quotes unchanged, so they must not contain
    // quotes or backslashes.
    inline std::string Json(const cMapCacheData& aData,
                            const std::vector<std::vector<float>>& avBodyTris)
    {
        std::ostringstream out;
        out << "{\"bodies\": [";
        for (size_t i = 0; i < aData.mvBodies.size(); ++i)
        {
            const cMapCacheBody& body = aData.mvBodies[i];
            cVector3f vMin, vMax;
            BoxOf(avBodyTris[i], &vMin, &vMax);
            // The shape bytes are left out and the box stands in their place, so the script has to
            // work from the triangles' extent alone. Flags are spelled out because the stream
            // would print a bool as 1 or 0.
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
                // The format is written as a fixed 0, so the description fits the float arrays
                // built by FloatArray and not arrays of another format.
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

    // The engine's bytes against tools/mapcache_golden.py run on the same records, given the
    // triangles of each body (for its box). At each place the independent writer leaves for a
    // physics record, the engine's record is stepped over by the length its own header gives.
    inline ::testing::AssertionResult
    MatchesGoldenWriter(const cMapCacheData& aData,
                        const std::vector<std::vector<float>>& avBodyTris,
                        const std::string& asEngine)
    {
        vyrtest::TempDir dir;
        if (!vyrtest::WriteFile(dir.File("cache.json"), Json(aData, avBodyTris)))
            return ::testing::AssertionFailure() << "cannot write the description";
        // The paths are in single quotes so that spaces in them survive the shell.
        // VYR_TEST_SOURCE_DIR has to be set by the build, and python3 has to be on the search
        // path.
        const std::string sCmd = "python3 '" + std::string(VYR_TEST_SOURCE_DIR) +
                                 "/../tools/mapcache_golden.py' '" + dir.File("cache.json") +
                                 "' '" + dir.File("golden") + "'";
        // A missing interpreter also ends up here, so the check fails and is not skipped. The
        // message carries the command and the description for a run by hand.
        if (std::system(sCmd.c_str()) != 0)
            return ::testing::AssertionFailure() << sCmd << "\n" << Json(aData, avBodyTris);
        const std::string sGolden = vyrtest::ReadFile(dir.File("golden"));
        std::istringstream blobs(vyrtest::ReadFile(dir.File("golden.blobs")));

        // lGolden and lEngine are the positions in the two files. They drift apart, because the
        // engine's file holds the physics records and the golden one does not.
        size_t lGolden = 0, lEngine = 0, lBlob = 0, lBlobs = 0;
        while (true)
        {
            // The blobs file lists offsets into the golden file, which have to ascend. When none
            // is left, one last round compares the tail up to the golden file's end.
            const bool bMore = static_cast<bool>(blobs >> lBlob);
            const size_t lEnd = bMore ? lBlob : sGolden.size();
            const size_t lLen = lEnd - lGolden;
            // If the engine's file ends too early, compare sees a shorter stretch and reports a
            // difference.
            if (asEngine.compare(lEngine, lLen, sGolden, lGolden, lLen) != 0)
                return ::testing::AssertionFailure()
                       << "differs in the stretch from golden byte " << lGolden;
            lGolden = lEnd;
            lEngine += lLen;
            if (!bMore)
                break;
            ++lBlobs;
            // The 28 bytes of the record's header must be there before any of it is copied out.
            if (lEngine + 28 > asEngine.size())
                return ::testing::AssertionFailure() << "no physics record at " << lEngine;
            // Copied with memcpy because the record can start at any offset, aligned or not. The
            // values are taken in the byte order of the machine.
            uint32_t vHeader[3];
            std::memcpy(vHeader, asEngine.data() + lEngine, sizeof vHeader);
            if (vHeader[0] != 0x52544b50u) // the physics layer's magic
                return ::testing::AssertionFailure() << "no physics record at " << lEngine;
            // The third header value counts four-byte units behind the header, so a count of 10
            // steps over 28 + 40 = 68 bytes.
            lEngine += 28 + 4 * static_cast<size_t>(vHeader[2]);
        }
        // Catches a script that left room for too few or too many records.
        if (lBlobs != aData.mvBodies.size())
            return ::testing::AssertionFailure() << lBlobs << " physics records";
        // The loop compares no further than the golden file reaches, so extra bytes at the end of
        // the engine's file show up just here.
        if (lEngine != asEngine.size())
            return ::testing::AssertionFailure() << "engine file has bytes after " << lEngine;
        return ::testing::AssertionSuccess();
    }
} // namespace vyrtest
