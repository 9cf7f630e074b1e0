#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NearMatchers.h"
#include "math/Math.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    // A flat mesh with positions (stride floats apart), texture coordinates and normals (three
    // floats each) and the tangents written for it.
    class cMeshFixture
    {
    public:
        explicit cMeshFixture(int alStride = 3) : mlStride(alStride) {}

        int AddVertex(const cVector3f& avPos, float afU, float afV, const cVector3f& avNormal)
        {
            mvPos.push_back(avPos.x);
            mvPos.push_back(avPos.y);
            mvPos.push_back(avPos.z);
            for (int i = 3; i < mlStride; ++i)
                mvPos.push_back(-99.0f); // other vertex data
            mvTex.insert(mvTex.end(), {afU, afV, 0});
            mvNormals.insert(mvNormals.end(), {avNormal.x, avNormal.y, avNormal.z});
            return VertexNum() - 1;
        }
        void AddTriangle(unsigned int a, unsigned int b, unsigned int c)
        {
            mvIndices.insert(mvIndices.end(), {a, b, c});
        }

        int VertexNum() const { return static_cast<int>(mvNormals.size() / 3); }

        bool CreateTangents()
        {
            mvTangents.assign(static_cast<size_t>(VertexNum()) * 4, -99.0f);
            return cMath::CreateTriTangentVectors(
                mvTangents.data(), mvIndices.data(), static_cast<int>(mvIndices.size()),
                mvPos.data(), mlStride, mvTex.data(), mvNormals.data(), VertexNum());
        }
        cVector3f Tangent(int i) const
        {
            return cVector3f(mvTangents[i * 4], mvTangents[i * 4 + 1], mvTangents[i * 4 + 2]);
        }
        float Handedness(int i) const { return mvTangents[i * 4 + 3]; }

        bool CreateEdges(tTriEdgeVec& avEdges, bool* apOpen)
        {
            return cMath::CreateEdges(avEdges, mvIndices.data(), static_cast<int>(mvIndices.size()),
                                      mvPos.data(), mlStride, VertexNum(), apOpen);
        }
        cVector3f Pos(int i) const
        {
            return cVector3f(mvPos[i * mlStride], mvPos[i * mlStride + 1], mvPos[i * mlStride + 2]);
        }

        int mlStride;
        std::vector<float> mvPos, mvTex, mvNormals, mvTangents;
        std::vector<unsigned int> mvIndices;
    };

    // A unit quad in the x-y plane facing +z, texture u along uDir and v along vDir.
    void BuildQuad(cMeshFixture& aMesh, float afUScale, float afVScale)
    {
        const cVector3f vN(0, 0, 1);
        aMesh.AddVertex(cVector3f(0, 0, 0), 0, 0, vN);
        aMesh.AddVertex(cVector3f(1, 0, 0), afUScale, 0, vN);
        aMesh.AddVertex(cVector3f(1, 1, 0), afUScale, afVScale, vN);
        aMesh.AddVertex(cVector3f(0, 1, 0), 0, afVScale, vN);
        aMesh.AddTriangle(0, 1, 2);
        aMesh.AddTriangle(0, 2, 3);
    }
} // namespace

//-----------------------------------------------------------------------
// Triangle normals

TEST(MathTriangleData, NormalsAreUnnormalisedAndExtraRecordsStay)
{
    cMeshFixture mesh(5);
    const cVector3f vN(0, 0, 1);
    mesh.AddVertex(cVector3f(0, 0, 0), 0, 0, vN);
    mesh.AddVertex(cVector3f(1, 0, 0), 0, 0, vN);
    mesh.AddVertex(cVector3f(0, 1, 0), 0, 0, vN);
    mesh.AddVertex(cVector3f(0, 0, 3), 0, 0, vN);
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(0, 3, 1);

    tTriangleDataVec vTriangles(3);
    vTriangles[0].facingLight = true;
    vTriangles[2].normal = cVector3f(7, 7, 7);
    EXPECT_TRUE(cMath::CreateTriangleData(vTriangles, mesh.mvIndices.data(), 6, mesh.mvPos.data(),
                                          5, mesh.VertexNum()));

    ASSERT_EQ(3u, vTriangles.size());
    EXPECT_EQ(cVector3f(0, 0, -1), vTriangles[0].normal);
    EXPECT_EQ(cVector3f(0, -3, 0), vTriangles[1].normal);
    EXPECT_TRUE(vTriangles[0].facingLight); // flags are left alone
    EXPECT_EQ(cVector3f(7, 7, 7), vTriangles[2].normal);

    tTriangleDataVec vEmpty;
    cMath::CreateTriangleData(vEmpty, mesh.mvIndices.data(), 6, mesh.mvPos.data(), 5,
                              mesh.VertexNum());
    EXPECT_EQ(2u, vEmpty.size());
}

//-----------------------------------------------------------------------
// Tangents

// Index checks of every loaded mesh run through this: the largest must be found wherever it
// sits (in the wide part or the tail) and above 2^31 too.
TEST(MathTriangleData, MaxIndexFindsTheLargestAnywhere)
{
    EXPECT_EQ(0u, cMath::MaxIndex(nullptr, 0));
    for (int lCount : {1, 7, 8, 9, 16, 23, 64})
    {
        for (unsigned int lBig : {1u, 1000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu})
        {
            for (int lAt : {0, lCount / 2, lCount - 1})
            {
                std::vector<unsigned int> vIdx(static_cast<size_t>(lCount));
                for (int i = 0; i < lCount; ++i)
                    vIdx[i] = static_cast<unsigned int>(i % 5) * (lBig > 5 ? 1u : 0u);
                vIdx[lAt] = lBig;
                unsigned int lWanted = 0;
                for (unsigned int lIdx : vIdx)
                    lWanted = lIdx > lWanted ? lIdx : lWanted;
                EXPECT_EQ(lWanted, cMath::MaxIndex(vIdx.data(), lCount))
                    << lCount << " indices, " << lBig << " at " << lAt;
            }
        }
    }
}

TEST(MathTangents, QuadTangentsFollowTheTextureU)
{
    struct Case
    {
        const char* name;
        float uScale, vScale;
        cVector3f tangent;
        float handedness;
    };
    const Case vCases[] = {
        {"plain", 1, 1, cVector3f(1, 0, 0), 1},
        {"u mirrored", -1, 1, cVector3f(-1, 0, 0), -1},
        {"v mirrored", 1, -1, cVector3f(1, 0, 0), -1},
        {"both mirrored", -2, -0.5f, cVector3f(-1, 0, 0), 1},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.name);
        cMeshFixture mesh(8);
        BuildQuad(mesh, c.uScale, c.vScale);
        EXPECT_TRUE(mesh.CreateTangents());
        for (int i = 0; i < mesh.VertexNum(); ++i)
        {
            EXPECT_THAT(mesh.Tangent(i), IsNear(c.tangent, 1e-5f));
            EXPECT_EQ(c.handedness, mesh.Handedness(i));
        }
    }
}

TEST(MathTangents, TangentsAreMadePerpendicularToTheNormal)
{
    cMeshFixture mesh;
    BuildQuad(mesh, 1, 1);
    // Tilt the normals towards +x: the tangent loses its normal part and is renormalised.
    const float fS = std::sqrt(0.5f);
    for (int i = 0; i < mesh.VertexNum(); ++i)
    {
        mesh.mvNormals[i * 3 + 0] = fS;
        mesh.mvNormals[i * 3 + 2] = fS;
    }
    mesh.CreateTangents();
    EXPECT_THAT(mesh.Tangent(0), IsNear(cVector3f(fS, 0, -fS), 1e-5f));

    // A tangent parallel to the normal leaves a zero remainder, kept as it is (not NaN).
    for (int i = 0; i < mesh.VertexNum(); ++i)
    {
        mesh.mvNormals[i * 3 + 0] = 1;
        mesh.mvNormals[i * 3 + 2] = 0;
    }
    mesh.CreateTangents();
    EXPECT_THAT(mesh.Tangent(1), IsNear(cVector3f(0, 0, 0), 1e-5f));
}

TEST(MathTangents, SeamVerticesShareTangentsUnlessOpposite)
{
    // Two triangles over the same three positions through separate vertices with equal
    // normals (a texture seam). Texture u runs along +x on the first triangle; on the second
    // it runs along +y or along -x.
    struct Case
    {
        const char* name;
        float u1, v1, u2, v2; // texture coordinates of the second triangle's far corners
        cVector3f seamTangent0, seamTangent3;
    };
    const float fS = std::sqrt(0.5f);
    const Case vCases[] = {
        // Tangent sums (2, 0, 0) and (0, 2, 0): dot 0, merged.
        {"merged", 0, -0.5f, 0.5f, 0, cVector3f(fS, fS, 0), cVector3f(fS, fS, 0)},
        // Sums (2, 0, 0) and (-2, 0, 0): dot -4 < -1, kept apart.
        {"opposite", -0.5f, 0, 0, 0.5f, cVector3f(1, 0, 0), cVector3f(-1, 0, 0)},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.name);
        cMeshFixture mesh;
        const cVector3f vN(0, 0, 1);
        mesh.AddVertex(cVector3f(0, 0, 0), 0, 0, vN);
        mesh.AddVertex(cVector3f(1, 0, 0), 0.5f, 0, vN);
        mesh.AddVertex(cVector3f(0, 1, 0), 0, 0.5f, vN);
        mesh.AddVertex(cVector3f(0, 0, 0), 0, 0, vN); // seam twin of vertex 0
        mesh.AddVertex(cVector3f(1, 0, 0), c.u1, c.v1, vN);
        mesh.AddVertex(cVector3f(0, 1, 0), c.u2, c.v2, vN);
        mesh.AddTriangle(0, 1, 2);
        mesh.AddTriangle(3, 4, 5);
        mesh.CreateTangents();

        EXPECT_THAT(mesh.Tangent(0), IsNear(c.seamTangent0, 1e-5f));
        EXPECT_THAT(mesh.Tangent(3), IsNear(c.seamTangent3, 1e-5f));
        // Vertices 1/4 and 2/5 are seam twins too and behave the same way.
        EXPECT_THAT(mesh.Tangent(1), IsNear(mesh.Tangent(0), 1e-5f));
        EXPECT_THAT(mesh.Tangent(4), IsNear(mesh.Tangent(3), 1e-5f));
    }

    // A different normal is no seam.
    cMeshFixture mesh;
    mesh.AddVertex(cVector3f(0, 0, 0), 0, 0, cVector3f(0, 0, 1));
    mesh.AddVertex(cVector3f(1, 0, 0), 0.5f, 0, cVector3f(0, 0, 1));
    mesh.AddVertex(cVector3f(0, 1, 0), 0, 0.5f, cVector3f(0, 0, 1));
    mesh.AddVertex(cVector3f(0, 0, 0), 0, 0, cVector3f(0, 0, -1));
    mesh.AddVertex(cVector3f(1, 0, 0), 0, 0.5f, cVector3f(0, 0, -1));
    mesh.AddVertex(cVector3f(0, 1, 0), -0.5f, 0, cVector3f(0, 0, -1));
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(3, 4, 5);
    mesh.CreateTangents();
    EXPECT_THAT(mesh.Tangent(0), IsNear(cVector3f(1, 0, 0), 1e-5f));
    EXPECT_THAT(mesh.Tangent(3), IsNear(cVector3f(0, -1, 0), 1e-5f));
}

TEST(MathTangents, TrianglesWithMissingVerticesAreSkipped)
{
    cMeshFixture mesh;
    BuildQuad(mesh, 1, 1);
    mesh.AddTriangle(0, 1, 40);  // names a vertex that does not exist
    mesh.mvIndices.push_back(2); // and a trailing partial triangle
    EXPECT_TRUE(mesh.CreateTangents());
    for (int i = 0; i < mesh.VertexNum(); ++i)
        EXPECT_THAT(mesh.Tangent(i), IsNear(cVector3f(1, 0, 0), 1e-5f));
}

TEST(MathTangents, TextureCoordinatesWithoutAreaGiveNoDirectionAndNoNaN)
{
    // A plane whose corners all sample one texel, and one whose corners lie on one line of the
    // texture: neither has a texture direction, so the tangent is left at zero like one
    // parallel to the normal, never NaN.
    struct sCase
    {
        const char* msName;
        float mfUScale, mfVScale;
    };
    const sCase vCases[] = {{"one texel", 0, 0}, {"one line", 1, 0}};
    for (const sCase& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        cMeshFixture mesh;
        BuildQuad(mesh, c.mfUScale, c.mfVScale);
        EXPECT_TRUE(mesh.CreateTangents());
        for (int i = 0; i < mesh.VertexNum(); ++i)
        {
            const cVector3f vT = mesh.Tangent(i);
            EXPECT_THAT(vT, IsNear(cVector3f(0, 0, 0), 1e-6f));
            EXPECT_TRUE(mesh.Handedness(i) == 1.0f || mesh.Handedness(i) == -1.0f);
        }
    }
}

//-----------------------------------------------------------------------
// Edges

namespace
{
    // Every edge runs against the winding of its first triangle: in tri1 the corner after
    // point2 is point1.
    void ExpectOrientedAgainstTri1(const cMeshFixture& aMesh, const cTriEdge& aEdge)
    {
        const unsigned int* pTri = &aMesh.mvIndices[aEdge.tri1 * 3];
        bool bFound = false;
        for (int j = 0; j < 3; ++j)
        {
            if (aMesh.Pos(pTri[j]) == aMesh.Pos(aEdge.point2))
            {
                EXPECT_EQ(aMesh.Pos(aEdge.point1), aMesh.Pos(pTri[(j + 1) % 3]));
                bFound = true;
            }
        }
        EXPECT_TRUE(bFound);
    }
} // namespace

TEST(MathEdges, QuadHasOneSharedAndFourOpenEdges)
{
    cMeshFixture mesh(4);
    BuildQuad(mesh, 1, 1);

    tTriEdgeVec vEdges(1); // the vector is appended to, not cleared
    bool bOpen = false;
    EXPECT_TRUE(mesh.CreateEdges(vEdges, &bOpen));
    EXPECT_TRUE(bOpen);
    ASSERT_EQ(6u, vEdges.size());
    EXPECT_EQ(-1, vEdges[0].point1);

    int lShared = 0;
    for (size_t i = 1; i < vEdges.size(); ++i)
    {
        const cTriEdge& edge = vEdges[i];
        EXPECT_EQ(edge.tri2 == -1, edge.open);
        if (!edge.open)
        {
            ++lShared;
            // The diagonal 0-2 joins both triangles.
            EXPECT_EQ(cVector3f(1, 1, 0), mesh.Pos(edge.point1) + mesh.Pos(edge.point2));
            EXPECT_NE(edge.tri1, edge.tri2);
        }
        ExpectOrientedAgainstTri1(mesh, edge);
    }
    EXPECT_EQ(1, lShared);
}

TEST(MathEdges, ClosedMeshesAndWelding)
{
    // A tetrahedron: six edges, all shared.
    cMeshFixture tetra;
    const cVector3f vN(0, 1, 0);
    tetra.AddVertex(cVector3f(0, 0, 0), 0, 0, vN);
    tetra.AddVertex(cVector3f(1, 0, 0), 0, 0, vN);
    tetra.AddVertex(cVector3f(0, 1, 0), 0, 0, vN);
    tetra.AddVertex(cVector3f(0, 0, 1), 0, 0, vN);
    tetra.AddTriangle(0, 2, 1);
    tetra.AddTriangle(0, 1, 3);
    tetra.AddTriangle(0, 3, 2);
    tetra.AddTriangle(1, 2, 3);

    tTriEdgeVec vEdges;
    bool bOpen = true;
    tetra.CreateEdges(vEdges, &bOpen);
    EXPECT_FALSE(bOpen);
    ASSERT_EQ(6u, vEdges.size());
    for (const cTriEdge& edge : vEdges)
    {
        EXPECT_FALSE(edge.open);
        EXPECT_NE(-1, edge.tri2);
        ExpectOrientedAgainstTri1(tetra, edge);
    }

    // A quad whose triangles use separate vertices on the diagonal: welded by position.
    cMeshFixture split;
    const cVector3f vZ(0, 0, 1);
    split.AddVertex(cVector3f(0, 0, 0), 0, 0, vZ);
    split.AddVertex(cVector3f(1, 0, 0), 0, 0, vZ);
    split.AddVertex(cVector3f(1, 1, 0), 0, 0, vZ);
    split.AddVertex(cVector3f(0, 0, 0), 0, 0, vZ);
    split.AddVertex(cVector3f(1, 1, 0), 0, 0, vZ);
    split.AddVertex(cVector3f(0, 1, 0), 0, 0, vZ);
    split.AddTriangle(0, 1, 2);
    split.AddTriangle(3, 4, 5);
    vEdges.clear();
    split.CreateEdges(vEdges, &bOpen);
    EXPECT_TRUE(bOpen);
    EXPECT_EQ(5u, vEdges.size());
}

TEST(MathEdges, TrailingPartialTriangleIsIgnored)
{
    cMeshFixture mesh;
    BuildQuad(mesh, 1, 1);
    mesh.mvIndices.resize(4); // one whole triangle and a stray index

    tTriEdgeVec vEdges;
    bool bOpen = false;
    mesh.CreateEdges(vEdges, &bOpen);
    EXPECT_TRUE(bOpen);
    ASSERT_EQ(3u, vEdges.size());
    for (const cTriEdge& edge : vEdges)
        EXPECT_EQ(0, edge.tri1);
}
