// Built-in shapes on the GL test device: vertex and index orders, normals, winding, planes and
// their refusals, and the meshes that wrap the buffers.
#include "NearMatchers.h"
#include "graphics/MeshCreator.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "NullLowLevelSystem.h"
#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "math/Math.h"
#include "resources/Resources.h"
#include "system/System.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    // Buffers made by the CreateXVertexBuffer calls belong to the caller, so the tests hold them
    // in this owner. A buffer fetched from a sub mesh is only borrowed and stays a raw pointer.
    typedef std::unique_ptr<iVertexBuffer> tVBPtr;

    const float kTwoPi = 6.2831855f;

    // The element count doubles as the stride in floats, so vertex 2 of a four-float position
    // starts at float 8. A fourth component is dropped, and a two-float element reads as z = 0,
    // which lets positions, normals and texture coordinates share one comparison type.
    cVector3f Element(iVertexBuffer* apVB, eVertexBufferElement aElement, int alVtx)
    {
        const int lStride = apVB->GetElementNum(aElement);
        const float* pData = apVB->GetFloatArray(aElement) + alVtx * lStride;
        return cVector3f(pData[0], pData[1], lStride > 2 ? pData[2] : 0);
    }
    cVector3f Pos(iVertexBuffer* apVB, int alVtx)
    {
        return Element(apVB, eVertexBufferElement_Position, alVtx);
    }
    cVector3f Normal(iVertexBuffer* apVB, int alVtx)
    {
        return Element(apVB, eVertexBufferElement_Normal, alVtx);
    }
    cVector3f Tex(iVertexBuffer* apVB, int alVtx)
    {
        return Element(apVB, eVertexBufferElement_Texture0, alVtx);
    }
    // Copies the indices into a vector so that whole runs can be compared with == and printed by a
    // failing check.
    std::vector<unsigned int> Indices(iVertexBuffer* apVB)
    {
        return std::vector<unsigned int>(apVB->GetIndices(),
                                         apVB->GetIndices() + apVB->GetIndexNum());
    }

    // The engine's front face: (p2 - p0) x (p1 - p0) points out of the surface.
    cVector3f FaceNormal(iVertexBuffer* apVB, unsigned int a, unsigned int b, unsigned int c)
    {
        // The result is not normalised: its length is twice the triangle's area, and a degenerate
        // triangle gives zero. For the first triangle of the 2 x 4 x 6 box, (-1, 2, 3), (-1, -2,
        // 3), (-1, -2, -3), the edges are (0, -4, -6) and (0, -4, 0) and the cross product is
        // (-24, 0, 0), out through the -x face.
        const cVector3f p0 = Pos(apVB, a), p1 = Pos(apVB, b), p2 = Pos(apVB, c);
        return cMath::Vector3Cross(p2 - p0, p1 - p0);
    }

    // Every triangle has its front towards the outside of a shape centred on the y axis
    // (away from the axis point at the triangle's height for the sides, away from the
    // centre for the caps): a wrong index order anywhere flips one.
    void ExpectAllTrianglesFaceOutwards(iVertexBuffer* apVB)
    {
        const std::vector<unsigned int> vIdx = Indices(apVB);
        // A fatal failure here leaves only this helper; the calling test carries on with its next
        // statement.
        ASSERT_EQ(vIdx.size() % 3, 0u);
        for (size_t i = 0; i < vIdx.size(); i += 3)
        {
            // The centroid is taken from the origin, so the shape has to enclose the origin for
            // the sign to mean "outwards". A triangle without area, or one whose plane passes
            // through the origin, gives exactly 0 and fails the strict comparison too.
            const cVector3f vCentroid =
                (Pos(apVB, vIdx[i]) + Pos(apVB, vIdx[i + 1]) + Pos(apVB, vIdx[i + 2])) / 3.0f;
            EXPECT_GT(
                cMath::Vector3Dot(FaceNormal(apVB, vIdx[i], vIdx[i + 1], vIdx[i + 2]), vCentroid),
                0)
                << "triangle " << i / 3 << " (" << vIdx[i] << ", " << vIdx[i + 1] << ", "
                << vIdx[i + 2] << ")";
        }
    }

    // Gives each test a fresh creator on the GL test device, with real resources behind it and a
    // log capture that is already running when those resources are initialised.
    class MeshCreatorTest : public vyrtest::GLTest
    {
    protected:
        void SetUp() override
        {
            // The base set-up comes first because the device it provides is handed to the
            // resources and the creator below.
            vyrtest::GLTest::SetUp();
            mpLog.reset(new vyrtest::LogCapture());
            mpResources.reset(new cResources(nullptr, mpDevice));
            mpResources->Init(nullptr, &mSystem, nullptr, nullptr, nullptr, nullptr);
            // The creator gets a bare pointer to the resources, so they have to exist before it
            // and stay alive as long as it does.
            mpCreator.reset(new cMeshCreator(mpDevice, mpResources.get()));
        }
        void TearDown() override
        {
            // Released in the reverse of the order of creation: the creator goes before the
            // resources it points to.
            mpCreator.reset();
            mpResources.reset();
        }

        std::unique_ptr<vyrtest::LogCapture> mpLog;
        vyrtest::cNullLowLevelSystem mNullSystem;
        // Built from the address of mNullSystem, so it must stay declared after it: members are
        // constructed in declaration order and destroyed in reverse.
        cSystem mSystem{&mNullSystem};
        std::unique_ptr<cResources> mpResources;
        std::unique_ptr<cMeshCreator> mpCreator;
    };
} // namespace

//------------------------------------------------------------------
// Boxes

TEST_F(MeshCreatorTest, BoxBufferWalksTheFacesInOrderWithTheirCornersAndTextureCoordinates)
{
    // Three different sizes give half extents of 1, 2 and 3, so two swapped axes cannot go
    // unnoticed in the position checks.
    tVBPtr pVB(mpCreator->CreateBoxVertexBuffer(cVector3f(2, 4, 6)));
    ASSERT_NE(pVB, nullptr);
    // Six faces with four vertices each: a corner is repeated for each face that meets there,
    // because each face needs its own normal. The 36 indices are two triangles of three for each
    // face.
    ASSERT_EQ(pVB->GetVertexNum(), 24);
    ASSERT_EQ(pVB->GetIndexNum(), 36);
    EXPECT_EQ(pVB->GetDrawType(), eVertexBufferDrawType_Tri);
    EXPECT_EQ(pVB->GetUsageType(), eVertexBufferUsageType_Static);
    EXPECT_EQ(pVB->GetElementNum(eVertexBufferElement_Position), 4);
    EXPECT_EQ(pVB->GetElementNum(eVertexBufferElement_Color0), 4);
    EXPECT_EQ(pVB->GetElementNum(eVertexBufferElement_Texture1Tangent), 4)
        << "compiled with tangents";

    // The faces come in the order -x, -y, -z, +z, +y, +x, so face i lies opposite face 5 - i.
    const cVector3f vFaceNormals[6] = {cVector3f(-1, 0, 0), cVector3f(0, -1, 0),
                                       cVector3f(0, 0, -1), cVector3f(0, 0, 1),
                                       cVector3f(0, 1, 0),  cVector3f(1, 0, 0)};
    for (int lFace = 0; lFace < 6; ++lFace)
    {
        for (int v = lFace * 4; v < lFace * 4 + 4; ++v)
        {
            EXPECT_EQ(Normal(pVB.get(), v), vFaceNormals[lFace]) << "vertex " << v;
            const cVector3f vPos = Pos(pVB.get(), v);
            EXPECT_EQ(std::fabs(vPos.x), 1.0f);
            EXPECT_EQ(std::fabs(vPos.y), 2.0f);
            EXPECT_EQ(std::fabs(vPos.z), 3.0f);
            // The absolute values above leave the signs open; a positive dot product puts the
            // vertex on the side its normal points to.
            EXPECT_GT(cMath::Vector3Dot(vPos, vFaceNormals[lFace]), 0) << "vertex " << v;
            EXPECT_EQ(pVB->GetFloatArray(eVertexBufferElement_Position)[v * 4 + 3], 1.0f);
        }
        // Both triangles share the diagonal from the first to the third corner. Face 1, for
        // example, starts at vertex 4 and must list 4, 5, 6, 6, 7, 4.
        const unsigned int b = lFace * 4;
        const std::vector<unsigned int> vExpected = {b, b + 1, b + 2, b + 2, b + 3, b};
        const std::vector<unsigned int> vIdx = Indices(pVB.get());
        EXPECT_EQ(std::vector<unsigned int>(vIdx.begin() + lFace * 6, vIdx.begin() + lFace * 6 + 6),
                  vExpected);
    }
    ExpectAllTrianglesFaceOutwards(pVB.get());

    // The first face (-x) takes corners 0..3, the last (+x) 3..0; the texture coordinate
    // follows the walk position, not the corner.
    struct
    {
        int mlVtx;
        cVector3f mvPos;
        cVector3f mvTex;
    } vCases[] = {
        {0, cVector3f(-1, 2, 3), cVector3f(0, 0, 0)},
        {1, cVector3f(-1, -2, 3), cVector3f(0, 1, 0)},
        {2, cVector3f(-1, -2, -3), cVector3f(1, 1, 0)},
        {3, cVector3f(-1, 2, -3), cVector3f(1, 0, 0)},
        {20, cVector3f(1, 2, -3), cVector3f(1, 1, 0)},
        {21, cVector3f(1, -2, -3), cVector3f(1, 0, 0)},
        {22, cVector3f(1, -2, 3), cVector3f(0, 0, 0)},
        {23, cVector3f(1, 2, 3), cVector3f(0, 1, 0)},
    };
    // Vertices 0 and 23 are the same corner mirrored in x, yet have the texture coordinates (0, 0)
    // and (0, 1), so the table spells out both faces instead of deriving one from the other.
    for (const auto& c : vCases)
    {
        EXPECT_EQ(Pos(pVB.get(), c.mlVtx), c.mvPos) << "vertex " << c.mlVtx;
        EXPECT_EQ(Tex(pVB.get(), c.mlVtx), c.mvTex) << "vertex " << c.mlVtx;
    }
}

TEST_F(MeshCreatorTest, SkyBoxIsInwardQuadsWhoseTextureCoordinatesArePositionsOverSize)
{
    // The argument is the distance from the centre to a face, not the edge length: with 2 the
    // corners lie at plus and minus 2 on each axis.
    tVBPtr pVB(mpCreator->CreateSkyBoxVertexBuffer(2));
    ASSERT_NE(pVB, nullptr);
    ASSERT_EQ(pVB->GetVertexNum(), 24);
    EXPECT_EQ(pVB->GetDrawType(), eVertexBufferDrawType_Quad);
    EXPECT_EQ(pVB->GetElementNum(eVertexBufferElement_Normal), 0);
    EXPECT_EQ(pVB->GetElementNum(eVertexBufferElement_Texture1Tangent), 0) << "no tangents";

    // Quads share no vertices, so the index list simply counts from 0 to 23.
    std::vector<unsigned int> vExpected;
    for (unsigned int i = 0; i < 24; ++i)
        vExpected.push_back(i);
    EXPECT_EQ(Indices(pVB.get()), vExpected);

    // First vertex: the -x face walked backwards starts at its last corner.
    EXPECT_EQ(Tex(pVB.get(), 0), cVector3f(-1, 1, -1));
    for (int v = 0; v < 24; ++v)
    {
        const cVector3f vTex = Tex(pVB.get(), v);
        EXPECT_EQ(Pos(pVB.get(), v), vTex * 2.0f) << "vertex " << v;
        // A corner's three components are each 1 or -1, so their absolute values add up to 3.
        // Vertex 0 has the texture coordinate (-1, 1, -1) and so the position (-2, 2, -2).
        EXPECT_EQ(std::fabs(vTex.x) + std::fabs(vTex.y) + std::fabs(vTex.z), 3.0f);
    }
    for (int q = 0; q < 24; q += 4)
    {
        const cVector3f vCenter = (Pos(pVB.get(), q) + Pos(pVB.get(), q + 1) +
                                   Pos(pVB.get(), q + 2) + Pos(pVB.get(), q + 3)) /
                                  4.0f;
        // The first three corners give the quad's winding. The sign is the opposite of the one
        // ExpectAllTrianglesFaceOutwards asks for, since here the front has to point back at the
        // origin.
        EXPECT_LT(cMath::Vector3Dot(FaceNormal(pVB.get(), q, q + 1, q + 2), vCenter), 0)
            << "quad " << q / 4 << " must face the viewer inside";
    }
}

TEST_F(MeshCreatorTest, WireframeCopyListsEveryTriangleEdgeOnTheSameVertices)
{
    tVBPtr pBox(mpCreator->CreateBoxVertexBuffer(cVector3f(1, 1, 1)));
    ASSERT_NE(pBox, nullptr);
    tVBPtr pWire(mpCreator->CreateWireframeVertexBuffer(pBox.get()));
    ASSERT_NE(pWire, nullptr);
    // Twelve triangles with three edges of two indices each. Edges shared by two triangles are not
    // merged.
    ASSERT_EQ(pWire->GetIndexNum(), 72);
    EXPECT_EQ(pWire->GetVertexNum(), 24);
    EXPECT_EQ(pWire->GetElementNum(eVertexBufferElement_Normal), 3);

    const std::vector<unsigned int> vTri = Indices(pBox.get());
    const std::vector<unsigned int> vWire = Indices(pWire.get());
    for (size_t t = 0; t < 12; ++t)
    {
        const unsigned int a = vTri[t * 3], b = vTri[t * 3 + 1], c = vTri[t * 3 + 2];
        // Each triangle a, b, c becomes the lines ab, bc, ca. The box's first two triangles, 0, 1,
        // 2 and 2, 3, 0, give 0, 1, 1, 2, 2, 0 and 2, 3, 3, 0, 0, 2, so their diagonal appears
        // twice, once in each direction.
        EXPECT_EQ(std::vector<unsigned int>(vWire.begin() + t * 6, vWire.begin() + t * 6 + 6),
                  (std::vector<unsigned int>{a, b, b, c, c, a}))
            << "triangle " << t;
    }
    EXPECT_EQ(Indices(pBox.get()).size(), 36u) << "the source keeps its triangles";
}

//------------------------------------------------------------------
// Circles and shapes of revolution

TEST_F(MeshCreatorTest, CircumferenceGivesOnePointPerSegmentRoundedToSixDecimals)
{
    // Steps such as a seventh or a thousandth of a turn are not exact in float, so adding them up
    // may end slightly before or after the full turn. The count must still come out right, without
    // a second point on the start or a missing last one.
    for (int lSegments : {1, 3, 7, 8, 16, 100, 1000})
    {
        tVector3fVec vPoints;
        mpCreator->CreateCircumference(2, kTwoPi / static_cast<float>(lSegments), 0.5f, vPoints);
        ASSERT_EQ(vPoints.size(), static_cast<size_t>(lSegments)) << lSegments << " segments";
        EXPECT_EQ(vPoints[0], cVector3f(2, 0.5f, 0));
    }

    tVector3fVec vPoints;
    // With 16 segments a step is 22.5 degrees: point 2 is at 45 degrees, point 4 at 90 and point 8
    // at 180. The angle runs from +x towards +z. The rounding to six decimals also applies to the
    // height, and it is what allows exact comparisons here.
    mpCreator->CreateCircumference(1, kTwoPi / 16, 0.12345678f, vPoints);
    ASSERT_EQ(vPoints.size(), 16u);
    EXPECT_EQ(vPoints[4], cVector3f(0, 0.123457f, 1)) << "cos of a quarter turn rounds to 0";
    EXPECT_EQ(vPoints[8], cVector3f(-1, 0.123457f, 0));
    EXPECT_EQ(vPoints[2].x, 0.707107f);
    EXPECT_EQ(vPoints[2].z, 0.707107f);

    // Steps that never complete a turn, or exceed one, add nothing (and never loop).
    for (float fStep : {kTwoPi * 1.01f, 0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()})
    {
        tVector3fVec vNone;
        mpCreator->CreateCircumference(1, fStep, 0, vNone);
        EXPECT_TRUE(vNone.empty()) << "step " << fStep;
    }
}

TEST_F(MeshCreatorTest, ShapesOfRevolutionHaveTheirCountsAndFaceOutwards)
{
    cVector2f vSize(1, 4);
    struct
    {
        const char* msShape;
        cMesh* mpMesh;
        int mlVertices;
        int mlIndices;
    } vCases[] = {
        {"cone", mpCreator->CreateCone("Cone", vSize, 8, ""), 10, 48},
        {"cylinder", mpCreator->CreateCylinder("Cylinder", vSize, 8, ""), 18, 96},
        {"sphere", mpCreator->CreateSphere("Sphere", 2, 8, 4, ""), 26, 144},
        {"capsule", mpCreator->CreateCapsule("Capsule", vSize, 8, 4, ""), 66, 384},
        {"sphere, 2 rings", mpCreator->CreateSphere("Sphere2", 1, 5, 2, ""), 7, 30},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msShape);
        // The table has already created the meshes as raw pointers; each pass takes ownership of
        // its own one.
        std::unique_ptr<cMesh> pMesh(c.mpMesh);
        ASSERT_EQ(pMesh->GetSubMeshNum(), 1);
        iVertexBuffer* pVB = pMesh->GetSubMesh(0)->GetVertexBuffer();
        ASSERT_NE(pVB, nullptr);
        EXPECT_EQ(pVB->GetVertexNum(), c.mlVertices);
        EXPECT_EQ(pVB->GetIndexNum(), c.mlIndices);
        EXPECT_EQ(pVB->GetElementNum(eVertexBufferElement_Texture1Tangent), 4);

        // Poles first and last; the upper cap fans from vertex 0 over the first ring.
        const int lLast = pVB->GetVertexNum() - 1;
        EXPECT_EQ(Normal(pVB, 0), cVector3f(0, 1, 0));
        EXPECT_EQ(Normal(pVB, lLast), cVector3f(0, -1, 0));
        // Opposite poles mean the shape is centred on the origin, which the outward check at the
        // end of the loop relies on.
        EXPECT_EQ(Pos(pVB, lLast), Pos(pVB, 0) * -1.0f);
        const std::vector<unsigned int> vIdx = Indices(pVB);
        EXPECT_EQ(std::vector<unsigned int>(vIdx.begin(), vIdx.begin() + 3),
                  (std::vector<unsigned int>{0, 1, 2}));
        // The last ring vertex sits just before the lower pole. For the cone that is vertex 8,
        // with the pole at 9.
        EXPECT_EQ(vIdx.back(), static_cast<unsigned int>(lLast - 1)) << "lower cap closes last";
        for (int v = 0; v <= lLast; ++v)
            EXPECT_EQ(Tex(pVB, v), cVector3f(0, 0, 0));
        ExpectAllTrianglesFaceOutwards(pVB);
    }
}

TEST_F(MeshCreatorTest, SphereRingsRunFromTopToBottomEachStartingOnPlusX)
{
    std::unique_ptr<cMesh> pMesh(mpCreator->CreateSphere("Ball", 2, 8, 4, ""));
    iVertexBuffer* pVB = pMesh->GetSubMesh(0)->GetVertexBuffer();
    ASSERT_NE(pVB, nullptr);
    EXPECT_EQ(Pos(pVB, 0), cVector3f(0, 2, 0));

    // Four rings split the half turn from pole to pole into steps of 45 degrees, leaving three
    // rings of vertices. With radius 2 the outer two have height and radius 2 * cos 45 = sqrt(2),
    // and the middle one lies on the equator.
    const float fRingY[3] = {std::sqrt(2.0f), 0, -std::sqrt(2.0f)};
    const float fRingRadius[3] = {std::sqrt(2.0f), 2, std::sqrt(2.0f)};
    for (int lRing = 0; lRing < 3; ++lRing)
    {
        // Vertex 0 is the top pole, so the rings start at 1, 9 and 17.
        const int lFirst = 1 + lRing * 8;
        EXPECT_THAT(Pos(pVB, lFirst),
                    IsNear(cVector3f(fRingRadius[lRing], fRingY[lRing], 0), 1e-5f));
        EXPECT_THAT(Pos(pVB, lFirst + 2),
                    IsNear(cVector3f(0, fRingY[lRing], fRingRadius[lRing]), 1e-5f))
            << "a quarter turn later, towards +z";
        for (int v = lFirst; v < lFirst + 8; ++v)
        {
            const cVector3f vPos = Pos(pVB, v);
            EXPECT_NEAR(vPos.Length(), 2.0f, 1e-5f) << "vertex " << v;
            EXPECT_THAT(Normal(pVB, v), IsNear(vPos / vPos.Length(), 1e-5f)) << "vertex " << v;
        }
    }
}

TEST_F(MeshCreatorTest, CapsuleHalfSpheresAreCentredOnTheEndsOfTheStraightPart)
{
    // The straight half is half the height less the radius, but not below zero, and the end is
    // that plus the radius. Radius 0.5 and height 5 give 2.5 - 0.5 = 2 and an end at 2.5. Radius 2
    // and height 2 would give -1, which becomes 0, so the end lies at 2 and the shape is taller
    // than the height asked for.
    struct
    {
        float mfRadius;
        float mfHeight;
        float mfStraightHalf;
        float mfEnd;
    } vCases[] = {
        {1, 4, 1, 2}, // half height 2: a straight part from -1 to 1
        {2, 2, 0, 2}, // the radius fills the height: no straight part, ends at the radius
        {0.5f, 5, 2, 2.5f},
    };
    const int lSegments = 6, lRings = 3;
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << "radius " << c.mfRadius << " height " << c.mfHeight);
        cVector2f vSize(c.mfRadius, c.mfHeight);
        std::unique_ptr<cMesh> pMesh(
            mpCreator->CreateCapsule("Capsule", vSize, lSegments, lRings, ""));
        iVertexBuffer* pVB = pMesh->GetSubMesh(0)->GetVertexBuffer();
        ASSERT_NE(pVB, nullptr);
        ASSERT_EQ(pVB->GetVertexNum(), 2 + 2 * lRings * lSegments);
        EXPECT_EQ(Pos(pVB, 0), cVector3f(0, c.mfEnd, 0));
        EXPECT_EQ(Pos(pVB, pVB->GetVertexNum() - 1), cVector3f(0, -c.mfEnd, 0));

        const cVector3f vUpper(0, c.mfStraightHalf, 0), vLower(0, -c.mfStraightHalf, 0);
        // Each half sphere has lRings - 1 rings of its own, and the straight part adds one at
        // either end. With 6 segments and 3 rings, vertices 1 to 12 are the upper half, 13 to 24
        // the straight part, 25 to 36 the lower half and 37 the bottom pole.
        const int lHalfRings = (lRings - 1) * lSegments;
        const int lStraightFirst = 1 + lHalfRings;
        const int lLowerFirst = lStraightFirst + 2 * lSegments;
        for (int v = 1; v < lStraightFirst; ++v)
        {
            const cVector3f vFromCenter = Pos(pVB, v) - vUpper;
            EXPECT_NEAR(vFromCenter.Length(), c.mfRadius, 1e-5f) << "vertex " << v;
            EXPECT_THAT(Normal(pVB, v), IsNear(vFromCenter / vFromCenter.Length(), 1e-5f))
                << "upper vertex " << v;
            // The lower half mirrors the upper one ring by ring, nearest the middle first.
            const int lRing = (v - 1) / lSegments;
            // Rings are mirrored while the place within the ring is kept. Vertex 1, in the ring
            // next to the top pole, pairs with 25 + 1 * 6 = 31, next to the bottom pole; vertex 7
            // pairs with 25.
            const int lMirror =
                lLowerFirst + (lRings - 2 - lRing) * lSegments + (v - 1) % lSegments;
            const cVector3f vMirror = Pos(pVB, lMirror);
            EXPECT_THAT(vMirror,
                        IsNear(cVector3f(Pos(pVB, v).x, -Pos(pVB, v).y, Pos(pVB, v).z), 1e-5f))
                << "lower vertex " << lMirror;
            const cVector3f vFromLower = vMirror - vLower;
            EXPECT_THAT(Normal(pVB, lMirror), IsNear(vFromLower / vFromLower.Length(), 1e-5f))
                << "lower vertex " << lMirror;
        }
        for (int v = lStraightFirst; v < lLowerFirst; ++v)
        {
            const cVector3f vPos = Pos(pVB, v);
            const float fY = v < lStraightFirst + lSegments ? c.mfStraightHalf : -c.mfStraightHalf;
            EXPECT_EQ(vPos.y, fY) << "vertex " << v;
            EXPECT_NEAR(std::sqrt(vPos.x * vPos.x + vPos.z * vPos.z), c.mfRadius, 1e-5f);
            // Normals on the straight part are measured from the middle of the whole capsule,
            // unlike those of the half spheres, which start at their own centres. For radius 1 and
            // a straight half of 1, the ring's first vertex (1, 1, 0) gets about (0.707, 0.707,
            // 0).
            EXPECT_THAT(Normal(pVB, v), IsNear(vPos / vPos.Length(), 1e-5f)) << "vertex " << v;
        }
        // Without a straight part its two rings coincide, the triangles between them have no area,
        // and the strict check would fail on them.
        if (c.mfStraightHalf > 0)
            ExpectAllTrianglesFaceOutwards(pVB);
    }
}

// A refused shape still comes back as a mesh with one sub mesh; only the vertex buffer is null.
// Callers therefore have to test the buffer, not the mesh.
TEST_F(MeshCreatorTest, ShapesWithoutSegmentsOrRingsGetNoBufferAndSayWhy)
{
    cVector2f vSize(1, 2);
    struct
    {
        cMesh* mpMesh;
        const char* msError;
    } vCases[] = {
        {mpCreator->CreateCone("c", vSize, 0, ""),
         "ERROR: Cone 'c' needs at least one segment, got 0!\n"},
        {mpCreator->CreateCylinder("y", vSize, -3, ""),
         "ERROR: Cylinder 'y' needs at least one segment, got -3!\n"},
        {mpCreator->CreateSphere("s", 1, 8, 1, ""),
         "ERROR: Sphere 's' needs at least one segment and two rings, got 8 and 1!\n"},
        {mpCreator->CreateCapsule("p", vSize, 8, 0, ""),
         "ERROR: Capsule 'p' needs at least one segment and one ring, got 8 and 0!\n"},
    };
    for (const auto& c : vCases)
    {
        std::unique_ptr<cMesh> pMesh(c.mpMesh);
        ASSERT_EQ(pMesh->GetSubMeshNum(), 1);
        EXPECT_EQ(pMesh->GetSubMesh(0)->GetVertexBuffer(), nullptr) << c.msError;
        EXPECT_TRUE(mpLog->Contains(c.msError)) << c.msError;
    }
}

//------------------------------------------------------------------
// Planes

TEST_F(MeshCreatorTest, PlaneCornersGoIntoSlotsRelativeToTheLowestCorner)
{
    // One texture coordinate for each slot. On the plane's first and second axis the slots are
    // low-high, low-low, high-low and high-high.
    const cVector2f vUV[4] = {cVector2f(0, 1), cVector2f(0, 0), cVector2f(1, 0), cVector2f(1, 1)};
    // Two floats one step apart whose midpoint rounds onto the larger one.
    const float fA = 1.0f + std::numeric_limits<float>::epsilon();
    const float fB = 1.0f + 2 * std::numeric_limits<float>::epsilon();
    const float fStep = fB - fA;
    struct
    {
        cVector3f mvCorner1, mvCorner2;
        cVector3f mvSlots[4];
    } vCases[] = {
        {cVector3f(1, 5, 1),
         cVector3f(3, 5, 4),
         {cVector3f(0, 0, 3), cVector3f(0, 0, 0), cVector3f(2, 0, 0), cVector3f(2, 0, 3)}},
        // The same plane from its other two corners, and from the corners swapped.
        {cVector3f(1, 5, 4),
         cVector3f(3, 5, 1),
         {cVector3f(0, 0, 3), cVector3f(0, 0, 0), cVector3f(2, 0, 0), cVector3f(2, 0, 3)}},
        {cVector3f(3, 5, 4),
         cVector3f(1, 5, 1),
         {cVector3f(0, 0, 3), cVector3f(0, 0, 0), cVector3f(2, 0, 0), cVector3f(2, 0, 3)}},
        // Normal along x: the plane spans y (first) and z.
        {cVector3f(2, 1, 1),
         cVector3f(2, 3, 4),
         {cVector3f(0, 0, 3), cVector3f(0, 0, 0), cVector3f(0, 2, 0), cVector3f(0, 2, 3)}},
        // Normal along z: x and y.
        {cVector3f(-1, -1, 7),
         cVector3f(1, 1, 7),
         {cVector3f(0, 2, 0), cVector3f(0, 0, 0), cVector3f(2, 0, 0), cVector3f(2, 2, 0)}},
        {cVector3f(fA, 0, 0),
         cVector3f(fB, 0, 1),
         {cVector3f(0, 0, 1), cVector3f(0, 0, 0), cVector3f(fStep, 0, 0), cVector3f(fStep, 0, 1)}},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << "corners (" << c.mvCorner1.x << ", " << c.mvCorner1.y
                                        << ", " << c.mvCorner1.z << ") (" << c.mvCorner2.x << ", "
                                        << c.mvCorner2.y << ", " << c.mvCorner2.z << ")");
        // Texture coordinates belong to slots, not to the corners passed in, so the first three
        // cases must give identical vertices although their corners differ. For (1, 5, 1) and (3,
        // 5, 4) the lowest corner becomes the origin and the opposite one (2, 0, 3).
        std::unique_ptr<cMesh> pMesh(mpCreator->CreatePlane(
            "Floor", c.mvCorner1, c.mvCorner2, vUV[0], vUV[1], vUV[2], vUV[3], "floor.mat"));
        ASSERT_NE(pMesh, nullptr);
        EXPECT_EQ(pMesh->GetName(), "Floor");
        cSubMesh* pSubMesh = pMesh->GetSubMesh(0);
        EXPECT_EQ(pSubMesh->GetName(), "Main");
        EXPECT_EQ(pSubMesh->GetMaterialName(), "floor.mat");
        iVertexBuffer* pVB = pSubMesh->GetVertexBuffer();
        ASSERT_NE(pVB, nullptr);
        EXPECT_EQ(pVB->GetUsageType(), eVertexBufferUsageType_Dynamic);
        ASSERT_EQ(pVB->GetVertexNum(), 4);
        for (int s = 0; s < 4; ++s)
        {
            EXPECT_EQ(Pos(pVB, s), c.mvSlots[s]) << "slot " << s;
            EXPECT_EQ(Tex(pVB, s), cVector3f(vUV[s].x, vUV[s].y, 0)) << "slot " << s;
            EXPECT_EQ(Normal(pVB, s), cVector3f(0, 1, 0)) << "whatever the plane's axis";
        }
        EXPECT_EQ(Indices(pVB), (std::vector<unsigned int>{0, 1, 2, 2, 3, 0}));
    }
}

// The corners must agree on exactly one axis, the plane's normal. Agreeing on all three is a
// point, on two a line such as (0, 0, 0) to (0, 0, 5), and on none a box diagonal; the last two
// share one message.
TEST_F(MeshCreatorTest, PlaneCornersThatSpanNoAxisAlignedRectangleAreRefused)
{
    const cVector2f vUV(0, 0);
    struct
    {
        cVector3f mvCorner1, mvCorner2;
        const char* msError;
    } vCases[] = {
        {cVector3f(1, 2, 3), cVector3f(1, 2, 3),
         "ERROR: CreatePlane failed: plane corners are coincident. Plane name: Bad\n"},
        {cVector3f(0, 0, 0), cVector3f(0, 0, 5),
         "ERROR: CreatePlane failed: plane corners are not coplanar. Plane name: Bad\n"},
        {cVector3f(0, 0, 0), cVector3f(1, 1, 1),
         "ERROR: CreatePlane failed: plane corners are not coplanar. Plane name: Bad\n"},
    };
    for (const auto& c : vCases)
    {
        // A new capture for each case, because the last two expect the same text and an earlier
        // message in a shared log could satisfy the later check.
        vyrtest::LogCapture log;
        // Unlike the shapes without segments, a refused plane gives no mesh at all.
        EXPECT_EQ(mpCreator->CreatePlane("Bad", c.mvCorner1, c.mvCorner2, vUV, vUV, vUV, vUV, ""),
                  nullptr);
        EXPECT_TRUE(log.Contains(c.msError)) << c.msError << "got:\n" << log.Text();
    }
}

//------------------------------------------------------------------
// Shape meshes

TEST_F(MeshCreatorTest, ShapeMeshCarriesTheResourcesManagersAndNoMaterialWhenItIsMissing)
{
    // The material name is given without an extension, and the logged name shows ".mat" added to
    // it. A material that cannot be created does not stop the box: the sub mesh keeps a null
    // material and all 36 indices.
    std::unique_ptr<cMesh> pMesh(mpCreator->CreateBox("Crate", cVector3f(1, 2, 3), "nothere"));
    ASSERT_NE(pMesh, nullptr);
    EXPECT_EQ(pMesh->GetName(), "Crate");
    EXPECT_TRUE(pMesh->GetFullPath().empty());
    // The mesh has to carry the same managers as the resources the creator was built with, not
    // ones of its own.
    EXPECT_EQ(pMesh->GetMaterialManager(), mpResources->GetMaterialManager());
    EXPECT_EQ(pMesh->GetAnimationManager(), mpResources->GetAnimationManager());
    ASSERT_EQ(pMesh->GetSubMeshNum(), 1);
    cSubMesh* pSubMesh = pMesh->GetSubMesh(0);
    EXPECT_EQ(pSubMesh->GetName(), "Main");
    EXPECT_EQ(pSubMesh->GetMaterial(), nullptr);
    EXPECT_TRUE(mpLog->Contains("Couldn't create material 'nothere.mat'"));
    ASSERT_NE(pSubMesh->GetVertexBuffer(), nullptr);
    EXPECT_EQ(pSubMesh->GetVertexBuffer()->GetIndexNum(), 36);
}
