#pragma once
// The combined static geometry of one map load as plain data: what the static pass made
// (merged meshes, merged static bodies, collider bodies), in creation order. The map cache
// writes these records and reads them back; nothing here owns a world object.
#include <cstdint>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "physics/CollideShapeType.h"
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

    // One collider shape of a collider body. Sizes and offsets already carry the object's
    // scale. The type is kept as read: a cache may hold a code outside the named values.
    class cVyrMapShape
    {
    public:
        eCollideShapeType mType = eCollideShapeType_Null;
        cVector3f mvSize = cVector3f(0, 0, 0);
        cMatrixf m_mtxOffset = cMatrixf::Identity;
    };

    // A body built from the colliders a mesh file gives one of its sub-meshes: never merged.
    class cVyrMapShapeBody
    {
    public:
        // Empty when the sub-mesh's material names no physics material.
        tString msMaterial;
        // Collides with characters only.
        bool mbCharacter = false;
        bool mbBlocksLight = false;
        cMatrixf m_mtxTransform = cMatrixf::Identity;
        std::vector<cVyrMapShape> mvShapes;
    };

    // One merged static body: world-space triangles in one mesh shape.
    class cVyrMapCombinedBody
    {
    public:
        // "CombinedObjects" and the body counter.
        tString msName;
        tString msMaterial;
        bool mbBlocksLight = false;
        // The opposite of the body's collide-non-character flag.
        bool mbCharacter = false;
        // The triangles of the body's shape in world coordinates: 4 floats a vertex (w = 1),
        // equal corners shared, and the indices in the winding of the merged meshes. Faces
        // without area are not kept (nothing can hit them).
        std::vector<float> mvPositions;
        std::vector<uint32_t> mvIndices;
        // The physics world's objects for this load; null until the body is made.
        iCollideShape* mpShape = nullptr;
        iPhysicsBody* mpBody = nullptr;
    };

    // One vertex element of a merged mesh, as the vertex buffer holds it.
    class cVyrMapVertexArray
    {
    public:
        eVertexBufferElement mElement = eVertexBufferElement_Position;
        eVertexBufferElementFormat mFormat = eVertexBufferElementFormat_Float;
        int mlProgramVarIndex = 0;
        // Values per vertex.
        int mlComponents = 0;
        // mlComponents x vertex count values.
        std::vector<float> mvData;
    };

    // One merged mesh entity: one sub-mesh, one material.
    class cVyrMapCombinedMesh
    {
    public:
        // "CombinedObjects" and the mesh counter; also the mesh's name.
        tString msName;
        // The sub-mesh's material file name; empty when none.
        tString msMaterial;
        bool mbCastShadows = false;
        int mlVertexNum = 0;
        // Position (4), normal (3), colour 0 (4), texture 0 (3), texture 1 tangent (4), in
        // ascending element order.
        std::vector<cVyrMapVertexArray> mvArrays;
        std::vector<uint32_t> mvIndices;
        // The world's entity for this load; null until it is made.
        cMeshEntity* mpEntity = nullptr;

        // Null when the mesh has no such element.
        const cVyrMapVertexArray* GetArray(eVertexBufferElement aElement) const
        {
            for (const cVyrMapVertexArray& array : mvArrays)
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
