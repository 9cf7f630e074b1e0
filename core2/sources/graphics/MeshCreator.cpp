/*
 * Builds vertex buffers for simple shapes, and meshes with a single submesh around them. A shape
 * method creates a buffer, adds vertices, adds indices, compiles it and hands it to
 * CreateShapeMesh. Cone, cylinder, sphere and capsule share one vertex layout: the top centre,
 * rings of equal size from top to bottom, then the bottom centre. The wrapping methods compute
 * their indices from that layout alone, so the vertices must be added in exactly that order. A
 * box, sky box or revolved buffer that fails to compile is deleted and replaced by null.
 */
#include "graphics/MeshCreator.h"

#include <algorithm>
#include <cmath>

#include "graphics/LowLevelGraphics.h"
#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "math/Math.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        void AddTriangle(iVertexBuffer* apVtxBuffer, int a, int b, int c)
        {
            apVtxBuffer->AddIndex(static_cast<unsigned int>(a));
            apVtxBuffer->AddIndex(static_cast<unsigned int>(b));
            apVtxBuffer->AddIndex(static_cast<unsigned int>(c));
        }

        // The float values the shapes are defined with, so that every build gives the same
        // bits.
        constexpr float kTwoPi = 6.2831855f;
        constexpr float kPi = 3.1415927f;
        constexpr float kHalfPi = 1.5707964f;

        const cColor kWhite(1, 1, 1, 1);

        // Corner offsets of a box face in its plane, by the face's axis (x, y, z).
        const cVector3f kBoxCorners[3][4] = {
            {cVector3f(0, 1, 1), cVector3f(0, -1, 1), cVector3f(0, -1, -1), cVector3f(0, 1, -1)},
            {cVector3f(1, 0, 1), cVector3f(1, 0, -1), cVector3f(-1, 0, -1), cVector3f(-1, 0, 1)},
            {cVector3f(1, 1, 0), cVector3f(-1, 1, 0), cVector3f(-1, -1, 0), cVector3f(1, -1, 0)},
        };

        // The six box faces in build order: -x, -y, -z, +z, +y, +x.
        struct cBoxFace
        {
            // The face's outward normal: one component is -1 or 1 and the other two are 0.
            int x, y, z;
        };
        std::vector<cBoxFace> BoxFaces()
        {
            std::vector<cBoxFace> vFaces;
            // Of the 27 combinations, the six with a single non-zero component pass the test. The
            // nesting, with x outermost, fixes the build order, and with it which vertices belong
            // to which face.
            for (int x = -1; x <= 1; ++x)
                for (int y = -1; y <= 1; ++y)
                    for (int z = -1; z <= 1; ++z)
                        if (std::abs(x) + std::abs(y) + std::abs(z) == 1)
                            vFaces.push_back({x, y, z});
            return vFaces;
        }

        // Needs no z argument: a face that is neither an x nor a y face must be a z face. Adding
        // the face normal to an offset gives a corner of the cube from -1 to 1, such as (1, 0, 0)
        // + (0, 1, 1) = (1, 1, 1).
        const cVector3f* FaceCorners(int alX, int alY)
        {
            if (alX != 0)
                return kBoxCorners[0];
            if (alY != 0)
                return kBoxCorners[1];
            return kBoxCorners[2];
        }

        float RoundToSixDecimals(float afValue)
        {
            // Adding half a millionth before the floor rounds to the nearest millionth. The cosine
            // of a quarter turn comes out near -0.00000004 in float; it becomes 0.456 millionths
            // after the shift and the floor makes it a plain 0. The sum is done in double because
            // a float has too few digits for it.
            return static_cast<float>(
                std::floor((static_cast<double>(afValue) + 0.0000005) * 1000000.0) / 1000000.0);
        }

        cVector3f NormalFrom(const cVector3f& avPos, const cVector3f& avCenter)
        {
            cVector3f vNormal = avPos - avCenter;
            vNormal.Normalize();
            return vNormal;
        }

        // The radius of a sphere's ring at the height, as cos(asin(y / r)) * r; the ratio
        // is kept inside asin's domain.
        float RingRadius(float afRadius, float afHeightOnSphere)
        {
            // A radius of 5 at height 3 gives the ratio 0.6, whose asin has the cosine 0.8, so the
            // ring's radius is 4. Rounding can push the ratio just past 1 near a pole, where asin
            // would return NaN.
            const float fRatio = cMath::Clamp(afHeightOnSphere / afRadius, -1.0f, 1.0f);
            return afRadius * std::cos(std::asin(fRatio));
        }
    } // namespace

    // Both pointers are borrowed. The graphics pointer is used without a test whenever a buffer is
    // created, so it must not be null; apResources may be null, and the meshes then get no
    // managers and no material.
    cMeshCreator::cMeshCreator(iLowLevelGraphics* apLowLevelGraphics, cResources* apResources)
        : mpLowLevelGraphics(apLowLevelGraphics), mpResources(apResources)
    {
    }

    cMeshCreator::~cMeshCreator() {}

    //////////////////////////////////////////////////////////////////////////
    // Vertex buffers
    //////////////////////////////////////////////////////////////////////////

    iVertexBuffer* cMeshCreator::CreateSkyBoxVertexBuffer(float afSize)
    {
        iVertexBuffer* pVtxBuffer = mpLowLevelGraphics->CreateVertexBuffer(
            eVertexBufferType_Hardware, eVertexBufferDrawType_Quad, eVertexBufferUsageType_Static,
            0, 0);
        if (pVtxBuffer == nullptr)
            return nullptr;
        pVtxBuffer->CreateElementArray(eVertexBufferElement_Color0,
                                       eVertexBufferElementFormat_Float, 4);
        pVtxBuffer->CreateElementArray(eVertexBufferElement_Texture0,
                                       eVertexBufferElementFormat_Float, 3);
        pVtxBuffer->CreateElementArray(eVertexBufferElement_Position,
                                       eVertexBufferElementFormat_Float, 4);

        for (const cBoxFace& face : BoxFaces())
        {
            // The direction out of the cube's centre, which also picks the corner table and the
            // corner order for this face.
            const cVector3f vNormal(static_cast<float>(face.x), static_cast<float>(face.y),
                                    static_cast<float>(face.z));
            const cVector3f* pCorners = FaceCorners(face.x, face.y);
            // The reverse corner order of the box: the faces are seen from inside.
            const bool bNegative = face.x + face.y + face.z < 0;
            for (int l = 0; l < 4; ++l)
            {
                // The unscaled corner doubles as the three-component texture coordinate, so the
                // lookup direction does not depend on the size. With afSize 10, the first vertex
                // of the +x face lies at (10, 10, 10) and has the coordinate (1, 1, 1).
                const cVector3f vDir = vNormal + pCorners[bNegative ? 3 - l : l];
                pVtxBuffer->AddVertexColor(eVertexBufferElement_Color0, kWhite);
                pVtxBuffer->AddVertexVec3f(eVertexBufferElement_Position, vDir * afSize);
                pVtxBuffer->AddVertexVec3f(eVertexBufferElement_Texture0, vDir);
            }
        }
        // The buffer draws quads and the corners were added in drawing order, so the 6 * 4
        // vertices are simply numbered through, without the two extra indices per face that
        // triangles need.
        for (unsigned int i = 0; i < 24; ++i)
            pVtxBuffer->AddIndex(i);

        if (!pVtxBuffer->Compile(0))
        {
            // The caller only gets null, so nobody else could free the buffer.
            delete pVtxBuffer;
            return nullptr;
        }
        return pVtxBuffer;
    }

    //-----------------------------------------------------------------------

    iVertexBuffer* cMeshCreator::CreateBoxVertexBuffer(cVector3f avSize)
    {
        iVertexBuffer* pVtxBuffer = CreateStandardVertexBuffer(eVertexBufferUsageType_Static, 0, 0);
        if (pVtxBuffer == nullptr)
            return nullptr;
        // The corners run from -1 to 1, an edge of 2, so half the size scales them to the full
        // size with the box centred on the origin.
        const cVector3f vHalf = avSize * 0.5f;

        for (const cBoxFace& face : BoxFaces())
        {
            const cVector3f vNormal(static_cast<float>(face.x), static_cast<float>(face.y),
                                    static_cast<float>(face.z));
            const cVector3f* pCorners = FaceCorners(face.x, face.y);
            for (int l = 0; l < 4; ++l)
            {
                // For a size of (2, 4, 6), the first vertex of the +x face takes corner 3, (0, 1,
                // -1). With the normal added this is (1, 1, -1), and the half size turns it into
                // (1, 2, -3).
                const int lCorner = GetBoxIdx(l, face.x, face.y, face.z);
                pVtxBuffer->AddVertexColor(eVertexBufferElement_Color0, kWhite);
                pVtxBuffer->AddVertexVec3f(eVertexBufferElement_Position,
                                           (vNormal + pCorners[lCorner]) * vHalf);
                // The four vertices of a face carry its own normal and are not shared with
                // neighbouring faces. That costs 24 vertices instead of 8 but keeps the edges
                // hard.
                pVtxBuffer->AddVertexVec3f(eVertexBufferElement_Normal, vNormal);
                pVtxBuffer->AddVertexVec3f(eVertexBufferElement_Texture0,
                                           GetBoxTex(l, face.x, face.y, face.z, pCorners));
            }
        }
        // Splits a face along the diagonal between its first and third vertex: face 0 gives 0, 1,
        // 2 and 2, 3, 0. Both halves run the same way round, so they face the same side. Six faces
        // make 36 indices.
        for (unsigned int lFirst = 0; lFirst < 24; lFirst += 4)
        {
            const unsigned int vFace[6] = {lFirst,     lFirst + 1, lFirst + 2,
                                           lFirst + 2, lFirst + 3, lFirst};
            for (unsigned int lIdx : vFace)
                pVtxBuffer->AddIndex(lIdx);
        }

        // Compiling comes last because the tangents asked for here depend on the positions,
        // normals, texture coordinates and triangles added above.
        if (!pVtxBuffer->Compile(eVertexCompileFlag_CreateTangents))
        {
            delete pVtxBuffer;
            return nullptr;
        }
        return pVtxBuffer;
    }

    //-----------------------------------------------------------------------

    iVertexBuffer* cMeshCreator::CreateWireframeVertexBuffer(iVertexBuffer* apSrc)
    {
        if (apSrc == nullptr)
            return nullptr;
        // The source keeps its triangles; the edges go into a copy that holds the same vertex
        // elements and is handed to the caller.
        iVertexBuffer* pCopy =
            apSrc->CreateCopy(eVertexBufferType_Hardware, eVertexBufferUsageType_Static,
                              apSrc->GetVertexElementFlags());
        if (pCopy == nullptr)
            return nullptr;

        // Only whole triangles have edges; a trailing index or two is dropped rather than
        // turned into lines to vertex 0.
        const int lTriNum = apSrc->GetIndexNum() / 3;
        const unsigned int* pSrcIdx = apSrc->GetIndices();
        // Three edges of two indices each make 6 per triangle, so the 12 triangles of a box need
        // 72. The pointer is fetched after the resize, since resizing may move the storage.
        pCopy->ResizeIndices(lTriNum * 6);
        unsigned int* pDestIdx = pCopy->GetIndices();
        for (int t = 0; t < lTriNum; ++t)
        {
            const unsigned int* pTri = &pSrcIdx[t * 3];
            unsigned int* pEdges = &pDestIdx[t * 6];
            pEdges[0] = pTri[0];
            pEdges[1] = pTri[1];
            pEdges[2] = pTri[1];
            pEdges[3] = pTri[2];
            pEdges[4] = pTri[2];
            pEdges[5] = pTri[0];
        }
        // Only the indices differ from the source, so no vertex element flag is passed.
        pCopy->UpdateData(0, true);
        return pCopy;
    }

    //////////////////////////////////////////////////////////////////////////
    // Meshes
    //////////////////////////////////////////////////////////////////////////

    cMesh* cMeshCreator::CreateBox(const tString& asName, cVector3f avSize,
                                   const tString& asMaterial)
    {
        // A null buffer is passed on as it is; CreateShapeMesh still returns a mesh then.
        return CreateShapeMesh(asName, CreateBoxVertexBuffer(avSize), asMaterial);
    }

    //-----------------------------------------------------------------------

    cMesh* cMeshCreator::CreateCone(const tString& asName, cVector2f& avSize, int alSegments,
                                    const tString& asMaterial)
    {
        iVertexBuffer* pVtxBuffer = nullptr;
        // The test has to come before the angle step below, which divides by alSegments. After the
        // error the buffer stays null, the building is skipped and the caller still gets a mesh,
        // so a non-null result does not prove that there is geometry.
        if (alSegments < 1)
            Error("Cone '%s' needs at least one segment, got %d!\n", asName.c_str(), alSegments);
        else
            pVtxBuffer = CreateStandardVertexBuffer(eVertexBufferUsageType_Static, 0, 0);

        if (pVtxBuffer)
        {
            // avSize.x is the radius and avSize.y the full height, so the shape reaches equally
            // far above and below the origin.
            const float fHalfHeight = avSize.y * 0.5f;
            const cVector3f vOrigin(0, 0, 0);

            // The apex must be vertex 0. With 4 segments the ring then takes 1 to 4 and the centre
            // of the base takes 5, the numbers that the two caps below count on.
            AddRevolutionVertex(pVtxBuffer, cVector3f(0, fHalfHeight, 0), cVector3f(0, 1, 0));
            tVector3fVec vRing;
            CreateCircumference(avSize.x, kTwoPi / static_cast<float>(alSegments), -fHalfHeight,
                                vRing);
            // The slope and the base share these vertices, so their normals point away from the
            // origin and the shading runs smoothly over the rim.
            for (const cVector3f& vPoint : vRing)
                AddRingVertex(pVtxBuffer, vPoint, vOrigin);
            AddRevolutionVertex(pVtxBuffer, cVector3f(0, -fHalfHeight, 0), cVector3f(0, -1, 0));

            WrapUpperCap(pVtxBuffer, 0, 1, alSegments);
            pVtxBuffer = FinishRevolution(pVtxBuffer, alSegments);
        }
        return CreateShapeMesh(asName, pVtxBuffer, asMaterial);
    }

    //-----------------------------------------------------------------------

    cMesh* cMeshCreator::CreateCylinder(const tString& asName, cVector2f& avSize, int alSegments,
                                        const tString& asMaterial)
    {
        iVertexBuffer* pVtxBuffer = nullptr;
        if (alSegments < 1)
            Error("Cylinder '%s' needs at least one segment, got %d!\n", asName.c_str(),
                  alSegments);
        else
            pVtxBuffer = CreateStandardVertexBuffer(eVertexBufferUsageType_Static, 0, 0);

        if (pVtxBuffer)
        {
            const float fHalfHeight = avSize.y * 0.5f;
            const cVector3f vOrigin(0, 0, 0);

            tVector3fVec vRing;
            // One ring at height 0 serves both ends, so the upper and lower points lie exactly
            // above each other.
            CreateCircumference(avSize.x, kTwoPi / static_cast<float>(alSegments), 0, vRing);

            AddRevolutionVertex(pVtxBuffer, cVector3f(0, fHalfHeight, 0), cVector3f(0, 1, 0));
            for (float fY : {fHalfHeight, -fHalfHeight})
            {
                // The points are taken by value, because setting y on a reference would change the
                // shared ring.
                for (cVector3f vPoint : vRing)
                {
                    vPoint.y = fY;
                    AddRingVertex(pVtxBuffer, vPoint, vOrigin);
                }
            }
            AddRevolutionVertex(pVtxBuffer, cVector3f(0, -fHalfHeight, 0), cVector3f(0, -1, 0));

            // With 8 segments the top centre is 0, the upper ring 1 to 8, the lower ring 9 to 16
            // and the bottom centre 17. The cap and the sides both start at vertex 1, because they
            // share the upper ring.
            WrapUpperCap(pVtxBuffer, 0, 1, alSegments);
            WrapSides(pVtxBuffer, 1, alSegments);
            pVtxBuffer = FinishRevolution(pVtxBuffer, alSegments);
        }
        return CreateShapeMesh(asName, pVtxBuffer, asMaterial);
    }

    //-----------------------------------------------------------------------

    cMesh* cMeshCreator::CreateSphere(const tString& asName, float afRadius, int alSegments,
                                      int alRings, const tString& asMaterial)
    {
        iVertexBuffer* pVtxBuffer = nullptr;
        // alRings counts the bands between the poles, not the rings of vertices. Two is the least
        // that leaves one vertex ring for the caps to attach to.
        if (alSegments < 1 || alRings < 2)
            Error("Sphere '%s' needs at least one segment and two rings, got %d and %d!\n",
                  asName.c_str(), alSegments, alRings);
        else
            pVtxBuffer = CreateStandardVertexBuffer(eVertexBufferUsageType_Static, 0, 0);

        if (pVtxBuffer)
        {
            const float fAngleStep = kTwoPi / static_cast<float>(alSegments);
            const cVector3f vOrigin(0, 0, 0);

            AddRevolutionVertex(pVtxBuffer, cVector3f(0, afRadius, 0), cVector3f(0, 1, 0));
            // The poles, at i = 0 and i = alRings, are single vertices added separately; alRings 4
            // gives three rings, at 45, 90 and 135 degrees from the top.
            for (int i = 1; i < alRings; ++i)
            {
                const float fAngle = static_cast<float>(i) * kPi / static_cast<float>(alRings);
                // sin(a - pi/2) equals -cos(a), so this is afRadius * cos(a). For radius 1 and 45
                // degrees it is 1 - (-0.7071 + 1) = 0.7071. The heights fall from ring to ring, as
                // the layout needs.
                const float fY = afRadius - (std::sin(fAngle - kHalfPi) + 1.0f) * afRadius;
                tVector3fVec vRing;
                CreateCircumference(RingRadius(afRadius, fY), fAngleStep, fY, vRing);
                for (const cVector3f& vPoint : vRing)
                    AddRingVertex(pVtxBuffer, vPoint, vOrigin);
            }
            AddRevolutionVertex(pVtxBuffer, cVector3f(0, -afRadius, 0), cVector3f(0, -1, 0));

            WrapUpperCap(pVtxBuffer, 0, 1, alSegments);
            // alRings - 1 vertex rings have alRings - 2 gaps: 4 gives the passes 0 and 1. With 2
            // the limit is -1 and no side is wrapped, as both caps meet at the one ring.
            for (int b = 0; b <= alRings - 3; ++b)
                WrapSides(pVtxBuffer, 1 + b * alSegments, alSegments);
            pVtxBuffer = FinishRevolution(pVtxBuffer, alSegments);
        }
        return CreateShapeMesh(asName, pVtxBuffer, asMaterial);
    }

    //-----------------------------------------------------------------------

    cMesh* cMeshCreator::CreateCapsule(const tString& asName, cVector2f& avSize, int alSegments,
                                       int alRings, const tString& asMaterial)
    {
        iVertexBuffer* pVtxBuffer = nullptr;
        // One ring is enough here, unlike for the sphere, because the two rings at the ends of the
        // straight part are added in any case.
        if (alSegments < 1 || alRings < 1)
            Error("Capsule '%s' needs at least one segment and one ring, got %d and %d!\n",
                  asName.c_str(), alSegments, alRings);
        else
            pVtxBuffer = CreateStandardVertexBuffer(eVertexBufferUsageType_Static, 0, 0);

        if (pVtxBuffer)
        {
            const float fAngleStep = kTwoPi / static_cast<float>(alSegments);
            const float fRadius = avSize.x;
            const float fHalfHeight = avSize.y * 0.5f;
            // Half the length of the straight part; 0 when the radius fills the height.
            const float fStraight = cMath::Clamp(fHalfHeight - fRadius, 0, fHalfHeight - fRadius);
            // A capsule cannot be lower than its own diameter. Radius 1 and height 4 give an end
            // at 2; radius 3 and height 4 give 3, so the shape grows past the height asked for.
            const float fEnd = std::max(fHalfHeight, fRadius);
            const cVector3f vOrigin(0, 0, 0);
            // Each half sphere's normals point away from its own centre.
            const cVector3f vUpperCenter(0, fStraight, 0);
            const cVector3f vLowerCenter(0, -fStraight, 0);

            std::vector<float> vRingY;
            // Stops before i = alRings, which would be the edge of the half sphere; that ring is
            // added with the straight part. With alRings 1 the list stays empty and the caps span
            // straight to those rings.
            for (int i = 1; i < alRings; ++i)
            {
                const float fAngle = static_cast<float>(i) * kHalfPi / static_cast<float>(alRings);
                // Radius 1, a straight half of 1 and alRings 2 give one ring at 45 degrees: 2 -
                // (-0.7071 + 1) = 1.7071.
                vRingY.push_back((fRadius + fStraight) -
                                 (std::sin(fAngle - kHalfPi) + 1.0f) * fRadius);
            }

            AddRevolutionVertex(pVtxBuffer, cVector3f(0, fEnd, 0), cVector3f(0, 1, 0));
            for (float fY : vRingY)
            {
                tVector3fVec vRing;
                // RingRadius expects the height above the sphere's centre, so the straight part is
                // taken off first, while the ring itself is placed at the full height.
                CreateCircumference(RingRadius(fRadius, fY - fStraight), fAngleStep, fY, vRing);
                for (const cVector3f& vPoint : vRing)
                    AddRingVertex(pVtxBuffer, vPoint, vUpperCenter);
            }
            // Both rings are added even when fStraight is 0 and they coincide, so the vertex count
            // depends on the segments and rings alone and the band count below stays right.
            for (float fY : {fStraight, -fStraight})
            {
                tVector3fVec vRing;
                CreateCircumference(fRadius, fAngleStep, fY, vRing);
                for (const cVector3f& vPoint : vRing)
                    AddRingVertex(pVtxBuffer, vPoint, vOrigin);
            }
            // The list runs from the top towards the middle. The lower half needs the opposite
            // order to keep going down, so it is read backwards with the sign of the height
            // flipped.
            for (auto it = vRingY.rbegin(); it != vRingY.rend(); ++it)
            {
                tVector3fVec vRing;
                CreateCircumference(RingRadius(fRadius, *it - fStraight), fAngleStep, -*it, vRing);
                for (const cVector3f& vPoint : vRing)
                    AddRingVertex(pVtxBuffer, vPoint, vLowerCenter);
            }
            AddRevolutionVertex(pVtxBuffer, cVector3f(0, -fEnd, 0), cVector3f(0, -1, 0));

            WrapUpperCap(pVtxBuffer, 0, 1, alSegments);
            // There are alRings - 1 rings in each half sphere and 2 at the straight part, 2 *
            // alRings in total, which leaves 2 * alRings - 1 gaps. With alRings 1 that is the
            // single pass b = 0.
            for (int b = 0; b <= 2 * alRings - 2; ++b)
                WrapSides(pVtxBuffer, 1 + b * alSegments, alSegments);
            pVtxBuffer = FinishRevolution(pVtxBuffer, alSegments);
        }
        return CreateShapeMesh(asName, pVtxBuffer, asMaterial);
    }

    //-----------------------------------------------------------------------

    cMesh* cMeshCreator::CreatePlane(const tString& asName, const cVector3f& avCorner1,
                                     const cVector3f& avCorner2, const cVector2f& avCorner1UV,
                                     const cVector2f& avCorner2UV, const cVector2f& avCorner3UV,
                                     const cVector2f& avCorner4UV, const tString& asMaterial)
    {
        // Invalid corners end in null here, before a mesh exists, while the other shapes return a
        // mesh even after an error.
        if (avCorner1 == avCorner2)
        {
            Error("CreatePlane failed: plane corners are coincident. Plane name: %s\n",
                  asName.c_str());
            return nullptr;
        }

        // The one axis along which the corners do not differ is the plane's normal.
        const float vDiff[3] = {avCorner2.x - avCorner1.x, avCorner2.y - avCorner1.y,
                                avCorner2.z - avCorner1.z};
        int lNormalAxis = -1;
        int lZeroNum = 0;
        for (int i = 0; i < 3; ++i)
        {
            // The comparison is exact, so a tiny difference on the third axis counts as a
            // difference. Corners (0, 0, 0) and (2, 0, 3) differ on x and z, which makes y the
            // normal axis.
            if (vDiff[i] == 0)
            {
                lNormalAxis = i;
                ++lZeroNum;
            }
        }
        // Two zeros mean that the corners span just a line; none means that the plane would not be
        // aligned with the axes, and two corners alone could not define it.
        if (lZeroNum != 1)
        {
            Error("CreatePlane failed: plane corners are not coplanar. Plane name: %s\n",
                  asName.c_str());
            return nullptr;
        }
        // The two remaining axes in ascending order: y and z for normal x, x and z for normal y, x
        // and y for normal z.
        const int lAxis0 = lNormalAxis == 0 ? 1 : 0;
        const int lAxis1 = lNormalAxis == 2 ? 1 : 2;

        auto Get = [](const cVector3f& avV, int alAxis) -> float
        { return alAxis == 0 ? avV.x : (alAxis == 1 ? avV.y : avV.z); };
        auto Set = [](cVector3f& avV, int alAxis, float afValue)
        { (alAxis == 0 ? avV.x : (alAxis == 1 ? avV.y : avV.z)) = afValue; };

        // The other two corners mix the given ones: (0, 0, 0) and (2, 0, 3) are joined by (0, 0,
        // 3) and (2, 0, 0).
        cVector3f vCorners[4] = {avCorner1, avCorner2, avCorner1, avCorner1};
        Set(vCorners[2], lAxis1, Get(avCorner2, lAxis1));
        Set(vCorners[3], lAxis0, Get(avCorner2, lAxis0));

        // Slots: 0 low/high, 1 low/low, 2 high/low, 3 high/high on (axis 0, axis 1). A corner
        // is "high" on an axis when it takes the larger of the two values there; the values
        // differ, so every slot gets exactly one corner (a midpoint between two floats one
        // step apart could equal one of them).
        const float fHigh0 = std::max(Get(avCorner1, lAxis0), Get(avCorner2, lAxis0));
        const float fHigh1 = std::max(Get(avCorner1, lAxis1), Get(avCorner2, lAxis1));
        cVector3f vSlots[4];
        for (const cVector3f& vCorner : vCorners)
        {
            // Equality is reliable here because fHigh0 and fHigh1 are copies of corner values, not
            // computed results.
            const bool bHigh0 = Get(vCorner, lAxis0) == fHigh0;
            const bool bHigh1 = Get(vCorner, lAxis1) == fHigh1;
            const int lSlot = bHigh0 ? (bHigh1 ? 3 : 2) : (bHigh1 ? 0 : 1);
            // In the example, (0, 0, 3) goes to slot 0, (0, 0, 0) to 1, (2, 0, 0) to 2 and (2, 0,
            // 3) to 3. Swapping the two given corners leads to the same slots.
            vSlots[lSlot] = vCorner;
        }
        // This must be a copy: the loop turns slot 1 itself into zero, and a reference would leave
        // slots 2 and 3 unshifted. The mesh thus starts at its low corner, and the caller has to
        // place it in the world.
        const cVector3f vBase = vSlots[1];
        for (cVector3f& vSlot : vSlots)
            vSlot -= vBase;

        iVertexBuffer* pVtxBuffer =
            CreateStandardVertexBuffer(eVertexBufferUsageType_Dynamic, 4, 6);
        if (pVtxBuffer)
        {
            // The texture coordinates follow the slots, not the corners passed in: avCorner1UV
            // goes to the low/high slot wherever avCorner1 itself ended up.
            const cVector2f* vUVs[4] = {&avCorner1UV, &avCorner2UV, &avCorner3UV, &avCorner4UV};
            for (int s = 0; s < 4; ++s)
            {
                pVtxBuffer->AddVertexVec3f(eVertexBufferElement_Position, vSlots[s]);
                pVtxBuffer->AddVertexColor(eVertexBufferElement_Color0, kWhite);
                pVtxBuffer->AddVertexVec3f(eVertexBufferElement_Texture0,
                                           cVector3f(vUVs[s]->x, vUVs[s]->y, 0));
                pVtxBuffer->AddVertexVec3f(eVertexBufferElement_Normal, cVector3f(0, 1, 0));
            }
            for (unsigned int lIdx : {0u, 1u, 2u, 2u, 3u, 0u})
                pVtxBuffer->AddIndex(lIdx);
            pVtxBuffer->Compile(eVertexCompileFlag_CreateTangents);
        }

        cMesh* pMesh = CreateShapeMesh(asName, pVtxBuffer, asMaterial);
        // Submesh 0 exists because CreateShapeMesh creates it unconditionally. The name is set
        // even when there was no material manager to create the material.
        pMesh->GetSubMesh(0)->SetMaterialName(asMaterial);
        return pMesh;
    }

    //////////////////////////////////////////////////////////////////////////
    // Building blocks
    //////////////////////////////////////////////////////////////////////////

    void cMeshCreator::CreateCircumference(float afRadius, float afAngleStep, float afHeight,
                                           tVector3fVec& avPoints)
    {
        // A step of 0, below 0 or NaN would never reach a full turn.
        if (!(afAngleStep > 0) || afAngleStep > kTwoPi)
            return;

        // Angles k * step up to and including 2pi - step; the slack keeps the last point of
        // 2pi / n despite rounding, so n segments give n points.
        const float fLast = kTwoPi - afAngleStep + afAngleStep * 0.001f;
        // The angle is multiplied out for each point, so rounding errors do not add up. For 4
        // segments the limit is about 4.714: k = 3 gives 4.712 and stays, k = 4 gives 6.283 and
        // ends the loop.
        for (int k = 0;; ++k)
        {
            const float fAngle = static_cast<float>(k) * afAngleStep;
            if (fAngle > fLast)
                break;
            // Points are appended without clearing avPoints, so callers that want one ring pass an
            // empty vector. They start on the +x axis and turn towards +z.
            avPoints.push_back(cVector3f(RoundToSixDecimals(afRadius * std::cos(fAngle)),
                                         RoundToSixDecimals(afHeight),
                                         RoundToSixDecimals(afRadius * std::sin(fAngle))));
        }
    }

    //-----------------------------------------------------------------------

    void cMeshCreator::WrapSides(iVertexBuffer* apVtxBuffer, int alFirstRing, int alCount)
    {
        // L is the first vertex of one ring and U that of the ring stored right after it, so the
        // two rings must be adjacent in the buffer and have alCount points each.
        const int L = alFirstRing;
        const int U = alFirstRing + alCount;
        auto Tri = [apVtxBuffer](int a, int b, int c) { AddTriangle(apVtxBuffer, a, b, c); };
        for (int m = 0; m <= alCount - 2; ++m)
        {
            // With alFirstRing 1 and alCount 4, the first pass gives 1, 5, 2 and 2, 5, 6, the two
            // halves of one quad.
            Tri(L + m, U + m, L + m + 1);
            Tri(L + m + 1, U + m, U + m + 1);
        }
        // The last quad leads back to the start of both rings, 4, 8, 1 and 1, 8, 5 in the same
        // example. Inside the loop, m + 1 would run over into the next ring.
        Tri(L + alCount - 1, U + alCount - 1, L);
        Tri(L, U + alCount - 1, U);
    }

    //-----------------------------------------------------------------------

    void cMeshCreator::WrapUpperCap(iVertexBuffer* apVtxBuffer, int alCenter, int alFirstRing,
                                    int alCount)
    {
        auto Tri = [apVtxBuffer](int a, int b, int c) { AddTriangle(apVtxBuffer, a, b, c); };
        // A fan around the centre: centre 0 and a ring from 1 with 4 points give 0, 1, 2, then 0,
        // 2, 3 and 0, 3, 4. The line after the loop closes it with 0, 4, 1.
        for (int m = 0; m <= alCount - 2; ++m)
            Tri(alCenter, alFirstRing + m, alFirstRing + m + 1);
        Tri(alCenter, alFirstRing + alCount - 1, alFirstRing);
    }

    //-----------------------------------------------------------------------

    void cMeshCreator::WrapLowerCap(iVertexBuffer* apVtxBuffer, int alCenter, int alFirstRing,
                                    int alCount)
    {
        auto Tri = [apVtxBuffer](int a, int b, int c) { AddTriangle(apVtxBuffer, a, b, c); };
        // The two ring vertices are swapped compared with the upper cap, so that the triangles
        // face down. Centre 5 and a ring from 1 with 4 points start with 5, 2, 1 and close with 5,
        // 1, 4.
        for (int m = 0; m <= alCount - 2; ++m)
            Tri(alCenter, alFirstRing + m + 1, alFirstRing + m);
        Tri(alCenter, alFirstRing, alFirstRing + alCount - 1);
    }

    //////////////////////////////////////////////////////////////////////////
    // Private
    //////////////////////////////////////////////////////////////////////////

    int cMeshCreator::GetBoxIdx(int alNum, int alX, int alY, int alZ)
    {
        // One component is non-zero, so the sum is the sign of the face. Positive faces read the
        // corners backwards, 0 becoming 3, because the same table seen from the opposite side runs
        // the other way round.
        return alX + alY + alZ < 0 ? alNum : 3 - alNum;
    }

    //-----------------------------------------------------------------------

    cVector3f cMeshCreator::GetBoxTex(int alNum, int alX, int alY, int alZ, const cVector3f* apAdd)
    {
        const cVector3f& vCorner = apAdd[alNum];
        // The coordinate along the face's axis is 0 at all four corners, so the other two become
        // the texture axes.
        cVector2f vTex;
        if (alX != 0)
            vTex = cVector2f(vCorner.z, vCorner.y);
        else if (alY != 0)
            vTex = cVector2f(vCorner.x, vCorner.z);
        else
            vTex = cVector2f(vCorner.x, vCorner.y);
        // Negative faces get the texture turned by half a circle: corner (0, 1, 1) ends at (0, 0)
        // on the -x face and at (1, 1) on the +x face. The last line maps -1 to 1 onto 0 to 1.
        if (alX + alY + alZ < 0)
            vTex = cVector2f(-vTex.x, -vTex.y);
        return cVector3f((1 + vTex.x) * 0.5f, (1 + vTex.y) * 0.5f, 0);
    }

    //-----------------------------------------------------------------------

    iVertexBuffer* cMeshCreator::CreateStandardVertexBuffer(eVertexBufferUsageType aUsage,
                                                            int alReserveVtx, int alReserveIdx)
    {
        iVertexBuffer* pVtxBuffer = mpLowLevelGraphics->CreateVertexBuffer(
            eVertexBufferType_Hardware, eVertexBufferDrawType_Tri, aUsage, alReserveVtx,
            alReserveIdx);
        if (pVtxBuffer == nullptr)
            return nullptr;
        // Each vertex has to be given a value for all four elements, or the arrays would drift
        // apart and an index would pick values of different vertices.
        pVtxBuffer->CreateElementArray(eVertexBufferElement_Position,
                                       eVertexBufferElementFormat_Float, 4);
        pVtxBuffer->CreateElementArray(eVertexBufferElement_Normal,
                                       eVertexBufferElementFormat_Float, 3);
        pVtxBuffer->CreateElementArray(eVertexBufferElement_Color0,
                                       eVertexBufferElementFormat_Float, 4);
        pVtxBuffer->CreateElementArray(eVertexBufferElement_Texture0,
                                       eVertexBufferElementFormat_Float, 3);
        return pVtxBuffer;
    }

    //-----------------------------------------------------------------------

    void cMeshCreator::AddRevolutionVertex(iVertexBuffer* apVtxBuffer, const cVector3f& avPos,
                                           const cVector3f& avNormal)
    {
        apVtxBuffer->AddVertexVec3f(eVertexBufferElement_Position, avPos);
        apVtxBuffer->AddVertexVec3f(eVertexBufferElement_Normal, avNormal);
        apVtxBuffer->AddVertexColor(eVertexBufferElement_Color0, kWhite);
        // The revolved shapes have no texture mapping; all their vertices share one coordinate, so
        // a texture shows a single point of itself.
        apVtxBuffer->AddVertexVec3f(eVertexBufferElement_Texture0, cVector3f(0, 0, 0));
    }

    //-----------------------------------------------------------------------

    void cMeshCreator::AddRingVertex(iVertexBuffer* apVtxBuffer, const cVector3f& avPos,
                                     const cVector3f& avCenter)
    {
        // The point must differ from the centre, as a zero difference has no direction to make a
        // normal from.
        AddRevolutionVertex(apVtxBuffer, avPos, NormalFrom(avPos, avCenter));
    }

    //-----------------------------------------------------------------------

    iVertexBuffer* cMeshCreator::FinishRevolution(iVertexBuffer* apVtxBuffer, int alSegments)
    {
        // Counts back from the end, so the bottom centre must be the last vertex and the lowest
        // ring must lie right before it. A cone with 4 segments has 6 vertices, which gives centre
        // 5 and ring start 1.
        const int lVtxNum = apVtxBuffer->GetVertexNum();
        WrapLowerCap(apVtxBuffer, lVtxNum - 1, lVtxNum - 1 - alSegments, alSegments);
        if (!apVtxBuffer->Compile(eVertexCompileFlag_CreateTangents))
        {
            // The buffer is used up on failure, so callers must go on with the returned pointer
            // and not with the one they passed in.
            delete apVtxBuffer;
            return nullptr;
        }
        return apVtxBuffer;
    }

    //-----------------------------------------------------------------------

    cMesh* cMeshCreator::CreateShapeMesh(const tString& asName, iVertexBuffer* apVtxBuffer,
                                         const tString& asMaterial)
    {
        cMaterialManager* pMaterialManager =
            mpResources ? mpResources->GetMaterialManager() : nullptr;
        cAnimationManager* pAnimationManager =
            mpResources ? mpResources->GetAnimationManager() : nullptr;

        cMesh* pMesh = new cMesh(asName, tWString(), pMaterialManager, pAnimationManager);
        // The single submesh gets index 0, which CreatePlane relies on.
        cSubMesh* pSubMesh = pMesh->CreateSubMesh("Main");
        if (pMaterialManager)
            pSubMesh->SetMaterial(pMaterialManager->CreateMaterial(asMaterial));
        // apVtxBuffer may be null after an error in a shape method; the mesh is returned all the
        // same.
        pSubMesh->SetVertexBuffer(apVtxBuffer);
        return pMesh;
    }
} // namespace vyr
