#pragma once
// Vertex buffers and meshes of simple shapes built in code: the sky box of every world, the flat
// planes of map files, and boxes, cones, cylinders, spheres, capsules and line copies of
// triangle buffers. Everything it returns is new and belongs to the caller.
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iLowLevelGraphics;
    class iVertexBuffer;
    class cMesh;
    class cResources;

    class cMeshCreator
    {
    public:
        // Neither pointer is owned. Without resources the meshes get no managers and no
        // materials.
        cMeshCreator(iLowLevelGraphics* apLowLevelGraphics, cResources* apResources);
        ~cMeshCreator();

        cMeshCreator(const cMeshCreator&) = delete;
        cMeshCreator& operator=(const cMeshCreator&) = delete;

        //------------------------------------------------------------------
        // Vertex buffers; null when the buffer does not compile.

        // Quads facing inwards with texture coordinates on the unit cube, for cube maps.
        iVertexBuffer* CreateSkyBoxVertexBuffer(float afSize);
        iVertexBuffer* CreateBoxVertexBuffer(cVector3f avSize);
        // A copy of a triangle buffer whose indices list each triangle's three edges as pairs.
        iVertexBuffer* CreateWireframeVertexBuffer(iVertexBuffer* apSrc);

        //------------------------------------------------------------------
        // Meshes of one sub mesh "Main". A sub mesh whose buffer does not compile has none.

        cMesh* CreateBox(const tString& asName, cVector3f avSize, const tString& asMaterial);
        // Size x is the radius, y the height.
        cMesh* CreateCone(const tString& asName, cVector2f& avSize, int alSegments,
                          const tString& asMaterial);
        cMesh* CreateCylinder(const tString& asName, cVector2f& avSize, int alSegments,
                              const tString& asMaterial);
        cMesh* CreateSphere(const tString& asName, float afRadius, int alSegments, int alRings,
                            const tString& asMaterial);
        // Size x is the radius, y the total height; the rings are per half sphere.
        cMesh* CreateCapsule(const tString& asName, cVector2f& avSize, int alSegments, int alRings,
                             const tString& asMaterial);
        // An axis-aligned rectangle spanned by two opposite corners, its positions relative to
        // its lowest corner; null with an error line when the corners do not span one.
        cMesh* CreatePlane(const tString& asName, const cVector3f& avCorner1,
                           const cVector3f& avCorner2, const cVector2f& avCorner1UV,
                           const cVector2f& avCorner2UV, const cVector2f& avCorner3UV,
                           const cVector2f& avCorner4UV, const tString& asMaterial);

        //------------------------------------------------------------------
        // Building blocks

        // Appends the points of a circle in the xz plane at the height, starting on +x, one
        // per angle step below a full turn, each coordinate rounded to six decimals.
        void CreateCircumference(float afRadius, float afAngleStep, float afHeight,
                                 tVector3fVec& avPoints);
        // Triangles joining the ring at alFirstRing to the next ring of alCount vertices.
        void WrapSides(iVertexBuffer* apVtxBuffer, int alFirstRing, int alCount);
        void WrapUpperCap(iVertexBuffer* apVtxBuffer, int alCenter, int alFirstRing, int alCount);
        void WrapLowerCap(iVertexBuffer* apVtxBuffer, int alCenter, int alFirstRing, int alCount);

    private:
        // The corner of the face table that vertex alNum of the face (x, y, z) uses.
        int GetBoxIdx(int alNum, int alX, int alY, int alZ);
        // The texture coordinate of corner alNum of the face (x, y, z).
        cVector3f GetBoxTex(int alNum, int alX, int alY, int alZ, const cVector3f* apAdd);

        // Empty triangle buffer with position, normal, colour and texture 0 arrays.
        iVertexBuffer* CreateStandardVertexBuffer(eVertexBufferUsageType aUsage, int alReserveVtx,
                                                  int alReserveIdx);
        // A vertex of a shape of revolution: white, texture (0, 0, 0).
        void AddRevolutionVertex(iVertexBuffer* apVtxBuffer, const cVector3f& avPos,
                                 const cVector3f& avNormal);
        // A ring vertex whose normal is its direction from avCenter.
        void AddRingVertex(iVertexBuffer* apVtxBuffer, const cVector3f& avPos,
                           const cVector3f& avCenter);
        // The caps and compile step every shape of revolution ends with; null when the
        // buffer does not compile (it is then deleted).
        iVertexBuffer* FinishRevolution(iVertexBuffer* apVtxBuffer, int alSegments);
        // The mesh of one sub mesh "Main" with the material and the buffer (may be null).
        cMesh* CreateShapeMesh(const tString& asName, iVertexBuffer* apVtxBuffer,
                               const tString& asMaterial);

        iLowLevelGraphics* mpLowLevelGraphics;
        cResources* mpResources;
    };
} // namespace vyr
