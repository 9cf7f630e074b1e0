#pragma once
// A small map cache built from records: two combined meshes (one with every element the
// combining writes, one with positions and normals only), two combined static bodies whose
// shapes the physics world saved, and one collider body of a box and a sphere.
#include <memory>
#include <string>
#include <vector>

#include "impl/PhysicsWorldNewton.h"
#include "impl/VertexBufferOGL_Array.h"
#include "math/Math.h"
#include "physics/CollideShape.h"
#include "physics/CollideShapeType.h"
#include "resources/WorldLoaderVyrMap_Cache.h"
#include "system/BinaryBuffer.h"

namespace mapcachetest
{
    using namespace vyr;

    // Not round numbers: a cache that loses bits of a position shows.
    inline std::vector<float> QuadPositions()
    {
        return {0.1f, 1.0f, 0.3f, 1, 2.0333f, 1.0f, 0.3f, 1,
                0.1f, 1.0f, 2.7f, 1, 2.0333f, 1.0f, 2.7f, 1};
    }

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
        cVertexBufferOGL_Array vb(nullptr, eVertexBufferDrawType_Tri,
                                  eVertexBufferUsageType_Dynamic, 0, 0);
        vb.CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4);
        for (size_t i = 0; i + 3 < avPositions.size(); i += 4)
            vb.AddVertexVec3f(eVertexBufferElement_Position,
                              cVector3f(avPositions[i], avPositions[i + 1], avPositions[i + 2]));
        for (unsigned lIndex : avIndices)
            vb.AddIndex(lIndex);
        vb.Compile(0);
        cPhysicsWorldNewton world;
        cBinaryBuffer buffer;
        world.SaveMeshShapeToBuffer(world.CreateMeshShape(&vb), &buffer);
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
        quad.mvElements.push_back(FloatArray(eVertexBufferElement_Normal, 3,
                                             {0, 1, 0, 0.6f, 0.8f, 0, 0, 0, 1, -1, 0, 0}));
        quad.mvElements.push_back(FloatArray(eVertexBufferElement_Position, 4, QuadPositions()));
        quad.mvElements.push_back(
            FloatArray(eVertexBufferElement_Color0, 4,
                       {1, 0.5f, 0.25f, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0.2f, 0.4f, 0.6f, 0.8f}));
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
        tri.mvElements.push_back(
            FloatArray(eVertexBufferElement_Normal, 3, {0, 0, 1, 0, 0, 1, 0, 0, 1}));
        tri.mvElements.push_back(FloatArray(eVertexBufferElement_Position, 4,
                                            {-3, 0, 5, 1, -1, 0, 5, 1, -2, 2.5f, 5, 1}));
        tri.mvIndices = {0, 1, 2};
        data.mvMeshes.push_back(tri);

        cMapCacheBody floor;
        floor.msName = "CombinedObjects0";
        floor.msMaterial = "Default";
        floor.mbBlocksLight = true;
        floor.mvShape = ShapeRecord(QuadPositions(), {0, 1, 2, 2, 1, 3});
        data.mvBodies.push_back(floor);

        cMapCacheBody wall;
        wall.msName = "CombinedObjects1";
        wall.mbCharacterOnly = true;
        wall.mvShape = ShapeRecord({-3, 0, 5, 1, -1, 0, 5, 1, -2, 2.5f, 5, 1}, {0, 1, 2});
        data.mvBodies.push_back(wall);

        cMapCacheShapeBody crate;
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

    inline std::string Bytes(const cMapCacheData& aData)
    {
        cBinaryBuffer buffer;
        cMapCacheFile::Write(aData, &buffer);
        return std::string(reinterpret_cast<const char*>(buffer.GetDataPointer()),
                           buffer.GetSize());
    }
} // namespace mapcachetest
