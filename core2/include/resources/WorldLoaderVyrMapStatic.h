#pragma once
// The combined static geometry of one map load: what the static pass made (merged meshes,
// merged static bodies, collider bodies), in creation order, each the map cache's own record
// with the world objects made from it. Nothing here owns a world object.
#include <cstdint>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "physics/CollideShapeType.h"
#include "resources/WorldLoaderVyrMap_Cache.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cMeshEntity;
    class iCollideShape;
    class iPhysicsBody;

    // What the static pass knows of one sub-mesh in its tree (the sub-mesh entity's user data).
    class cVyrMapStaticUserData
    {
    public:
        cVector3f mvScale = cVector3f(1, 1, 1);
        // Part of the merged static bodies.
        bool mbCollides = false;
        // Its bodies collide with characters only.
        bool mbCharCollider = false;
        // False starts a new merged mesh at this sub-mesh.
        bool mbCombinable = true;
        // Part of the merged meshes; false for collider sub-meshes.
        bool mbVisible = true;
        // Order of the sub-mesh in the pass: the sort key where pointers would decide.
        int mlOrder = 0;
    };

    // A body built from the colliders a mesh file gives one of its sub-meshes: never merged.
    // Sizes and offsets of its shapes already carry the object's scale; a shape's type is
    // kept as read, as a cache may hold a code outside the named values. The material is
    // empty when the sub-mesh's material names no physics material.
    typedef cMapCacheShapeBody cVyrMapShapeBody;

    // One merged static body, its cache record (the shape bytes are only filled for writing)
    // and what this load made of it.
    class cVyrMapCombinedBody : public cMapCacheBody
    {
    public:
        // The triangles of the body's shape in world coordinates: 4 floats a vertex (w = 1),
        // equal corners shared, and the indices in the winding of the merged meshes. Faces
        // without area are not kept (nothing can hit them).
        std::vector<float> mvPositions;
        std::vector<uint32_t> mvIndices;
        // The physics world's objects for this load; null until the body is made.
        iCollideShape* mpShape = nullptr;
        iPhysicsBody* mpBody = nullptr;
    };

    // One merged mesh entity (one sub-mesh, one material), its cache record and the entity
    // this load made of it. The arrays are float arrays: position (4), normal (3), colour 0
    // (4), texture 0 (3), texture 1 tangent (4), in ascending element order.
    class cVyrMapCombinedMesh : public cMapCacheMesh
    {
    public:
        // The world's entity for this load; null until it is made.
        cMeshEntity* mpEntity = nullptr;

        // Null when the mesh has no such element.
        const cMapCacheElementArray* GetArray(eVertexBufferElement aElement) const
        {
            for (const cMapCacheElementArray& array : mvElements)
                if (array.mElement == aElement)
                    return &array;
            return nullptr;
        }
    };

    // Everything the static pass of one load produced, each list in creation order.
    class cVyrMapStaticGeometry
    {
    public:
        std::vector<cVyrMapCombinedBody> mvBodies;
        std::vector<cVyrMapShapeBody> mvShapeBodies;
        std::vector<cVyrMapCombinedMesh> mvMeshes;

        void Clear()
        {
            mvBodies.clear();
            mvShapeBodies.clear();
            mvMeshes.clear();
        }
    };
} // namespace vyr
