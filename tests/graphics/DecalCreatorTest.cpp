// Decals on the GL test device: cutting sub meshes at the box, the triangle limit, texture
// tiles, rebuilding only after changes, the box volume, materials and the decal mesh.
#include "NearMatchers.h"
#include "graphics/DecalCreator.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "impl/LowLevelResourcesSDL.h"
#include "math/Math.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "scene/SubMeshEntity.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    // Reads the first three floats of one vertex. The stride is the element's own float count, so
    // four-float positions and colours are stepped correctly and their fourth value is dropped.
    // The element needs at least three floats, and alVtx must be below the vertex count, as
    // nothing is checked here.
    cVector3f Element(iVertexBuffer* apVB, eVertexBufferElement aElement, int alVtx)
    {
        const int lStride = apVB->GetElementNum(aElement);
        const float* pData = apVB->GetFloatArray(aElement) + alVtx * lStride;
        return cVector3f(pData[0], pData[1], pData[2]);
    }

    std::vector<cVector3f> Elements(iVertexBuffer* apVB, eVertexBufferElement aElement)
    {
        std::vector<cVector3f> vOut;
        for (int i = 0; i < apVB->GetVertexNum(); ++i)
            vOut.push_back(Element(apVB, aElement, i));
        return vOut;
    }

    // Returns a copy, so the list stays as it was when the buffer is rebuilt later.
    std::vector<unsigned int> Indices(iVertexBuffer* apVB)
    {
        return std::vector<unsigned int>(apVB->GetIndices(),
                                         apVB->GetIndices() + apVB->GetIndexNum());
    }

    // Triangles in the xz plane at y = 0, wound to face +y (the engine's front face:
    // (p2 - p0) x (p1 - p0) points out).
    struct cTri
    {
        cVector3f p0, p1, p2;
    };
    // Takes x, z pairs and does not reorder them, so the caller's order decides the facing. For
    // (0, 0), (1, 0), (0, 1) the product is (0, 0, 1) x (1, 0, 0) = (0, 1, 0), which points up.
    cTri UpTri(float x0, float z0, float x1, float z1, float x2, float z2)
    {
        return {cVector3f(x0, 0, z0), cVector3f(x1, 0, z1), cVector3f(x2, 0, z2)};
    }
    // Swapping the last two corners turns the normal to -y without moving the triangle.
    cTri Flipped(const cTri& aTri)
    {
        return {aTri.p0, aTri.p2, aTri.p1};
    }

    // A sub mesh of separate triangles and the entity that places it.
    class cSource
    {
    public:
        // Gives each triangle three vertices of its own, so the indices simply count up from zero
        // and a triangle's index and vertex ranges match. Without abNormals the buffer has no
        // normal array at all, which is how a source that cannot carry a decal is made.
        cSource(iLowLevelGraphics* apDevice, const std::vector<cTri>& avTris,
                const cMatrixf& a_mtxWorld = cMatrixf::Identity, bool abNormals = true)
        {
            iVertexBuffer* pVB =
                apDevice->CreateVertexBuffer(eVertexBufferType_Hardware, eVertexBufferDrawType_Tri,
                                             eVertexBufferUsageType_Static, 0, 0);
            pVB->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float,
                                    4);
            if (abNormals)
                pVB->CreateElementArray(eVertexBufferElement_Normal,
                                        eVertexBufferElementFormat_Float, 3);
            for (const cTri& tri : avTris)
            {
                // The same corner order as the front face rule above, so the stored normal agrees
                // with the winding.
                cVector3f vNormal = cMath::Vector3Cross(tri.p2 - tri.p0, tri.p1 - tri.p0);
                vNormal.Normalize();
                for (const cVector3f& p : {tri.p0, tri.p1, tri.p2})
                {
                    // Read before the vertex is added, the count is the number of the vertex about
                    // to be appended. After the adds it would point one past it.
                    pVB->AddIndex(static_cast<unsigned int>(pVB->GetVertexNum()));
                    pVB->AddVertexVec3f(eVertexBufferElement_Position, p);
                    if (abNormals)
                        pVB->AddVertexVec3f(eVertexBufferElement_Normal, vNormal);
                }
            }
            pVB->Compile(0);
            mpSubMesh.reset(new cSubMesh("Part", nullptr));
            mpSubMesh->SetVertexBuffer(pVB);
            mpEntity.reset(new cSubMeshEntity("Thing_Part", nullptr, mpSubMesh.get(), nullptr));
            // AddSubMesh compares the entity's volume with the decal box, so the volume has to be
            // built from the mesh points. The 4 passed below is the float stride of the positions.
            mpEntity->GetBoundingVolume()->AddArrayPoints(
                pVB->GetFloatArray(eVertexBufferElement_Position), pVB->GetVertexNum());
            mpEntity->GetBoundingVolume()->CreateFromPoints(4);
            mpEntity->SetMatrix(a_mtxWorld);
        }

        cSubMeshEntity* Entity() const { return mpEntity.get(); }
        iVertexBuffer* VB() const { return mpSubMesh->GetVertexBuffer(); }

    private:
        // The sub mesh outlives its entity.
        std::unique_ptr<cSubMesh> mpSubMesh;
        // Declared after the sub mesh because members are destroyed in reverse order: the entity
        // goes first, while the sub mesh it points to still exists.
        std::unique_ptr<cSubMeshEntity> mpEntity;
    };

    class DecalCreatorTest : public vyrtest::GLTest, public vyrtest::cTestEngine
    {
    protected:
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            // The capture starts before the engine does, so warnings from any later step can be
            // looked up in it.
            mpLog.reset(new vyrtest::LogCapture());
            // Resources without a graphics module; materials read as physics-only need no
            // material types or textures.
            vyrtest::cTestEngineSetup setup;
            setup.mSystem = vyrtest::eTestSystem::Null;
            setup.mGraphics = vyrtest::eTestGraphics::Device;
            setup.mpGraphicsDevice = mpDevice;
            setup.mbGraphicsModule = false;
            setup.mbPhysicsMaterialsOnly = true;
            ASSERT_TRUE(Start(setup)) << Failure();
            const char* sMaterial = "<Material><Main Type=\"decal\"/></Material>\n";
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File("blood.mat"), sMaterial));
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File("scorch.mat"), sMaterial));
            mpResources->AddResourceDir(cString::To16Char(mDir.Path()));

            mpCreator.reset(new cDecalCreator(mpDevice, mpResources.get()));
        }
        // The creator goes first: it points at entities owned by mvSources and gives its material
        // back to the manager, so both must still exist. The sources follow, and the engine stops
        // last.
        void TearDown() override
        {
            mpCreator.reset();
            mvSources.clear();
            Stop();
        }

        // The fixture owns the source, and the returned entity stays valid until TearDown. Each
        // source sits behind its own pointer, so growth of the vector does not move it.
        cSubMeshEntity* AddSource(const std::vector<cTri>& avTris,
                                  const cMatrixf& a_mtxWorld = cMatrixf::Identity)
        {
            mvSources.emplace_back(new cSource(mpDevice, avTris, a_mtxWorld));
            return mvSources.back()->Entity();
        }

        // A 2 x 2 x 2 box at the origin with the default axes.
        void UseUnitBox()
        {
            mpCreator->SetDecalPosition(cVector3f(0, 0, 0));
            mpCreator->SetDecalSize(cVector3f(2, 2, 2));
        }

        cMaterialManager* Materials() { return mpResources->GetMaterialManager(); }

        vyrtest::TempDir mDir;
        std::unique_ptr<vyrtest::LogCapture> mpLog;
        std::vector<std::unique_ptr<cSource>> mvSources;
        std::unique_ptr<cDecalCreator> mpCreator;
    };
} // namespace

//------------------------------------------------------------------
// Cutting at the box

TEST_F(DecalCreatorTest, TrianglesAreCutExactlyAtTheBoxFacesAndOnlyUpFacingOnesKept)
{
    // Vertices are listed in the order the clipper leaves them, and a polygon is split as a fan
    // around its first vertex: five corners give 0 1 2, 0 2 3, 0 3 4. In the quadrilateral case
    // the edge from (1.5, -0.5) to (-0.5, 0.5) reaches x = 1 after a quarter of its length, which
    // puts the new corner at z = -0.25.
    struct
    {
        const char* msCase;
        cTri mTri;
        std::vector<cVector3f> mvVertices;
        std::vector<unsigned int> mvIndices;
    } vCases[] = {
        {"inside, facing up",
         UpTri(-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f),
         {cVector3f(-0.5f, 0, -0.5f), cVector3f(0.5f, 0, -0.5f), cVector3f(-0.5f, 0, 0.5f)},
         {0, 1, 2}},
        {"inside, facing down", Flipped(UpTri(-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f)), {}, {}},
        {"one corner past +x: a quadrilateral",
         UpTri(-0.5f, -0.5f, 1.5f, -0.5f, -0.5f, 0.5f),
         {cVector3f(-0.5f, 0, -0.5f), cVector3f(1, 0, -0.5f), cVector3f(1, 0, -0.25f),
          cVector3f(-0.5f, 0, 0.5f)},
         {0, 1, 2, 0, 2, 3}},
        {"two corners past +z: a triangle",
         UpTri(0, 0, 0.5f, 2, -0.5f, 2),
         {cVector3f(-0.25f, 0, 1), cVector3f(0, 0, 0), cVector3f(0.25f, 0, 1)},
         {0, 1, 2}},
        {"a corner past -x and -z: a pentagon",
         UpTri(-1.5f, -1.5f, 0.5f, -0.5f, -0.5f, 0.5f),
         {cVector3f(-1, 0, -0.5f), cVector3f(-1, 0, -1), cVector3f(-0.5f, 0, -1),
          cVector3f(0.5f, 0, -0.5f), cVector3f(-0.5f, 0, 0.5f)},
         {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {"outside the box", UpTri(3, 3, 4, 3, 3, 4), {}, {}},
        {"above the box",
         {cVector3f(-0.5f, 1.5f, -0.5f), cVector3f(0.5f, 1.5f, -0.5f),
          cVector3f(-0.5f, 1.5f, 0.5f)},
         {},
         {}},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msCase);
        // One creator serves all cases, so the source of the previous case has to be dropped or
        // its pieces would be counted again.
        mpCreator->ClearMeshes();
        UseUnitBox();
        mpCreator->AddAffectedSubMesh(AddSource({c.mTri}));
        // Compiling succeeds even when nothing survives the cut. The empty cases then expect a
        // real buffer with no vertices, not a null one.
        EXPECT_TRUE(mpCreator->Compile());
        iVertexBuffer* pVB = mpCreator->GetVertexBuffer();
        ASSERT_NE(pVB, nullptr);
        EXPECT_THAT(Elements(pVB, eVertexBufferElement_Position), IsNear(c.mvVertices, 1e-5f));
        EXPECT_EQ(Indices(pVB), c.mvIndices);
        EXPECT_EQ(mpCreator->GetVertexCount(), static_cast<int>(c.mvVertices.size()));
        EXPECT_EQ(mpCreator->GetTriangleCount(), static_cast<int>(c.mvIndices.size() / 3));
        for (const cVector3f& vNormal : Elements(pVB, eVertexBufferElement_Normal))
            EXPECT_THAT(vNormal, IsNear(cVector3f(0, 1, 0), 1e-5f));
    }
}

TEST_F(DecalCreatorTest, ClipPlanesFaceIntoTheBoxRightUpForwardEachPlusThenMinus)
{
    mpCreator->SetDecalPosition(cVector3f(10, 0, 0));
    mpCreator->SetDecalSize(cVector3f(2, 4, 6));
    // Compile refuses to run without an affected sub mesh. This one lies outside the box, which
    // spans x from 9 to 11, but the planes are built all the same.
    mpCreator->AddAffectedSubMesh(AddSource({UpTri(0, 0, 1, 0, 0, 1)}));
    mpCreator->Compile();
    const tPlanefVec& vPlanes = mpCreator->GetClipPlanes();
    ASSERT_EQ(vPlanes.size(), 6u);
    // A point is inside where a * x + b * y + c * z + d is not negative. With the centre at x = 10
    // and width 2, the first plane reads x - 9 and the second 11 - x. Height 4 and depth 6 give
    // distances of 2 and 3 around zero.
    const cPlanef vExpected[6] = {cPlanef(1, 0, 0, -9), cPlanef(-1, 0, 0, 11),
                                  cPlanef(0, 1, 0, 2),  cPlanef(0, -1, 0, 2),
                                  cPlanef(0, 0, 1, 3),  cPlanef(0, 0, -1, 3)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(vPlanes[i], vExpected[i]) << "plane " << i;
}

TEST_F(DecalCreatorTest, AnEdgeWithinTheClipToleranceOfAFaceIsNotStretchedPastTheTriangle)
{
    // A and B both lie a hair inside the -x face, A just beyond the tolerance and B just
    // short of it: the zero crossing of the line through them lies far beyond B. The
    // piece must stay on the source triangle (z from -0.5 to 0.5).
    const cVector3f vA(-1 + 1.05e-4f, 0, -0.5f), vB(-1 + 0.95e-4f, 0, 0.5f), vC(0.5f, 0, 0);
    UseUnitBox();
    // The order A, C, B makes the triangle face up; A, B, C would be dropped as facing down before
    // the cut could be judged. From A to B the distance to the face shrinks by only 1e-5 over one
    // unit of z, so the line through them reaches zero about 10.5 units from A, near z = 10.
    mpCreator->AddAffectedSubMesh(AddSource({{vA, vC, vB}}));
    ASSERT_TRUE(mpCreator->Compile());
    iVertexBuffer* pVB = mpCreator->GetVertexBuffer();
    // Without this the loop below would pass on an empty result.
    ASSERT_GT(pVB->GetVertexNum(), 0);
    for (const cVector3f& vPos : Elements(pVB, eVertexBufferElement_Position))
    {
        EXPECT_GE(vPos.z, -0.5f - 1e-5f);
        EXPECT_LE(vPos.z, 0.5f + 1e-5f);
        // No slack on this side: clipping may not leave a vertex outside the face, not even by
        // rounding.
        EXPECT_GE(vPos.x, -1.0f);
    }
}

TEST_F(DecalCreatorTest, SurfacesArePlacedByTheEntityAndLiftedAlongTheirNormals)
{
    // The triangle lies in the local yz plane facing +x; turning the entity a quarter about z
    // makes it face world +y, and it stands at (5, 0, 0).
    const cMatrixf mtxWorld = cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(5, 0, 0)),
                                               cMath::MatrixRotateZ(1.5707964f));
    const cTri local = {cVector3f(0, 0.5f, -0.5f), cVector3f(0, -0.5f, -0.5f),
                        cVector3f(0, 0.5f, 0.5f)};
    // Guards the test's own input: if the turned triangle did not face up, the creator would drop
    // it and the checks below would fail for the wrong reason.
    ASSERT_GT(
        cMath::MatrixMul3x3(mtxWorld, cMath::Vector3Cross(local.p2 - local.p0, local.p1 - local.p0))
            .y,
        0);
    mpCreator->SetDecalPosition(cVector3f(5, 0, 0));
    mpCreator->SetDecalSize(cVector3f(2, 2, 2));
    mpCreator->SetDecalOffset(0.25f);
    mpCreator->AddAffectedSubMesh(AddSource({local}, mtxWorld));
    ASSERT_TRUE(mpCreator->Compile());

    iVertexBuffer* pVB = mpCreator->GetVertexBuffer();
    std::vector<cVector3f> vExpected;
    // The lift is added in local space, along the local normal +x, and then transformed. The
    // quarter turn takes local +x to world +y, so the 0.25 shows up as height and leaves world x
    // and z alone.
    for (const cVector3f& p : {local.p0, local.p1, local.p2})
        vExpected.push_back(cMath::MatrixMul(mtxWorld, p + cVector3f(0.25f, 0, 0)));
    EXPECT_THAT(Elements(pVB, eVertexBufferElement_Position), IsNear(vExpected, 1e-5f));
    for (const cVector3f& vPos : vExpected)
        EXPECT_NEAR(vPos.y, 0.25f, 1e-5f);
    EXPECT_THAT(Elements(pVB, eVertexBufferElement_Normal),
                IsNear(std::vector<cVector3f>(3, cVector3f(0, 1, 0)), 1e-5f));
}

TEST_F(DecalCreatorTest, TheTriangleLimitDropsThePolygonThatWouldPassItAndTheRestOfItsSubMesh)
{
    UseUnitBox();
    EXPECT_EQ(mpCreator->GetMaxTriangleCount(), 250);
    // 249 triangles, then one cut into two by the +x face (251 would be too many), then
    // one that would still fit but belongs to the sub mesh that was stopped.
    std::vector<cTri> vFirst(249, UpTri(-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f));
    // Corner x = 1.5 lies past the face at x = 1, so this triangle becomes a quadrilateral and
    // needs two triangles where only one is left.
    vFirst.push_back(UpTri(-0.5f, -0.5f, 1.5f, -0.5f, -0.5f, 0.5f));
    vFirst.push_back(UpTri(0, 0, 0.1f, 0, 0, 0.1f));
    mpCreator->AddAffectedSubMesh(AddSource(vFirst));
    // The next sub mesh is still clipped.
    mpCreator->AddAffectedSubMesh(AddSource({UpTri(0, 0, 0.2f, 0, 0, 0.2f)}));
    ASSERT_TRUE(mpCreator->Compile());

    // 249 whole triangles from the first sub mesh and one from the second. The vertex count is
    // three times that, since neighbouring triangles do not share vertices.
    EXPECT_EQ(mpCreator->GetTriangleCount(), 250);
    EXPECT_EQ(mpCreator->GetVertexCount(), 250 * 3);
    iVertexBuffer* pVB = mpCreator->GetVertexBuffer();
    EXPECT_EQ(pVB->GetIndexNum(), 250 * 3);
    // Vertex 748 is the second corner of the last triangle. Its x tells the sources apart: 0.2
    // comes from the second sub mesh, while 0.1 would be the triangle after the stop.
    EXPECT_THAT(Element(pVB, eVertexBufferElement_Position, 249 * 3 + 1),
                IsNear(cVector3f(0.2f, 0, 0), 1e-5f))
        << "the last triangle comes from the second sub mesh";
}

TEST_F(DecalCreatorTest, ADecalOverALargeSubMeshStaysInsideItsBoxAndUnderTheLimit)
{
    // A 40 x 40 grid of quads over 8 x 8 units; the 1.5 x 1 x 1.5 box cuts out a patch.
    std::vector<cTri> vGrid;
    const float fCell = 0.2f;
    for (int i = 0; i < 40; ++i)
    {
        for (int j = 0; j < 40; ++j)
        {
            const float x = -4 + i * fCell, z = -4 + j * fCell;
            // Both halves of the quad are wound to face up. A half facing down would be dropped
            // and leave holes in the area measured below.
            vGrid.push_back(UpTri(x, z, x + fCell, z, x, z + fCell));
            vGrid.push_back(UpTri(x + fCell, z, x + fCell, z + fCell, x, z + fCell));
        }
    }
    // The box spans x from -0.45 to 1.05 and z from -0.85 to 0.65. These borders do not fall on
    // cell borders in x and z alike, so the patch contains cut pieces as well as whole triangles.
    mpCreator->SetDecalPosition(cVector3f(0.3f, 0, -0.1f));
    mpCreator->SetDecalSize(cVector3f(1.5f, 1, 1.5f));
    mpCreator->SetDecalOffset(0.01f);
    cSubMeshEntity* pEntity = AddSource(vGrid);
    ASSERT_TRUE(mpCreator->AddSubMesh(pEntity));
    ASSERT_TRUE(mpCreator->Compile());

    iVertexBuffer* pVB = mpCreator->GetVertexBuffer();
    // A cell triangle covers 0.02 square units, so the footprint of 2.25 cannot be covered by
    // fewer than 113 pieces. The count must also stay below the limit, or missing pieces would
    // spoil the area sum.
    EXPECT_GT(mpCreator->GetTriangleCount(), 100);
    EXPECT_LE(mpCreator->GetTriangleCount(), 250);
    EXPECT_EQ(pVB->GetIndexNum(), mpCreator->GetTriangleCount() * 3);
    EXPECT_EQ(pVB->GetVertexNum(), mpCreator->GetVertexCount());
    for (const cVector3f& vPos : Elements(pVB, eVertexBufferElement_Position))
    {
        EXPECT_GE(vPos.x, 0.3f - 0.75f - 1e-5f);
        EXPECT_LE(vPos.x, 0.3f + 0.75f + 1e-5f);
        EXPECT_GE(vPos.z, -0.1f - 0.75f - 1e-5f);
        EXPECT_LE(vPos.z, -0.1f + 0.75f + 1e-5f);
        EXPECT_NEAR(vPos.y, 0.01f, 1e-6f);
    }
    for (unsigned int lIdx : Indices(pVB))
        EXPECT_LT(lIdx, static_cast<unsigned int>(pVB->GetVertexNum()));

    // The pieces cover the box's footprint exactly: the area of the triangles is the area
    // of the box seen from above.
    float fArea = 0;
    const std::vector<unsigned int> vIdx = Indices(pVB);
    for (size_t t = 0; t < vIdx.size(); t += 3)
    {
        const cVector3f p0 = Element(pVB, eVertexBufferElement_Position, vIdx[t]);
        const cVector3f p1 = Element(pVB, eVertexBufferElement_Position, vIdx[t + 1]);
        const cVector3f p2 = Element(pVB, eVertexBufferElement_Position, vIdx[t + 2]);
        // Half the length of the cross product of two edges is the area of the triangle.
        fArea += cMath::Vector3Cross(p2 - p0, p1 - p0).Length() * 0.5f;
    }
    // Gaps would lower the sum and overlapping pieces would raise it, which the bounds checks
    // above could not show.
    EXPECT_NEAR(fArea, 1.5f * 1.5f, 1e-3f);
}

TEST_F(DecalCreatorTest, SourcesThatCannotBeReadAreSkipped)
{
    UseUnitBox();
    cSource noNormals(mpDevice, {UpTri(0, 0, 0.5f, 0, 0, 0.5f)}, cMatrixf::Identity, false);
    mpCreator->AddAffectedSubMesh(noNormals.Entity());

    cSource badIndex(mpDevice, {UpTri(0, 0, 0.5f, 0, 0, 0.5f), UpTri(0, 0, 0.1f, 0, 0, 0.1f)});
    // The buffer has six vertices, so index 1000 points at none. It belongs to the first triangle,
    // and only that one may be lost.
    badIndex.VB()->GetIndices()[1] = 1000;
    mpCreator->AddAffectedSubMesh(badIndex.Entity());

    ASSERT_TRUE(mpCreator->Compile());
    EXPECT_EQ(mpCreator->GetTriangleCount(), 1) << "only the readable triangle";
    // The second corner at x = 0.1 identifies the second triangle; the broken one had 0.5 there.
    EXPECT_THAT(Element(mpCreator->GetVertexBuffer(), eVertexBufferElement_Position, 1),
                IsNear(cVector3f(0.1f, 0, 0), 1e-5f));
    EXPECT_TRUE(mpLog->Contains("WARNING: Sub mesh entity 'Thing_Part' has no float positions "
                                "and normals to put a decal on\n"));
}

//------------------------------------------------------------------
// Vertex data

TEST_F(DecalCreatorTest, TextureCoordinatesPickTheTileOfTheCurrentSubDivision)
{
    // At this size one unit along right or forward is a quarter of the box. The centre maps to
    // (0.5, 0.5), a step along right raises u to 0.75 and a step along forward lowers v to 0.25.
    mpCreator->SetDecalSize(cVector3f(4, 2, 4));
    mpCreator->SetColor(cColor(1, 0.5f, 0.25f, 0.5f));
    mpCreator->AddAffectedSubMesh(AddSource({UpTri(0, 0, 1, 0, 0, 1)}));
    // A tile scales and shifts the full-box coordinates. In the 2x2 grid, tile 3 is column 1, row
    // 1: u at the centre is (1 + 0.5) / 2 = 0.75, and v is 0.25 because rows run towards smaller
    // v. The steps halve to 0.125. In the 4x1 grid, tile 1 is the second column, so u is 1.5 / 4 =
    // 0.375.
    struct
    {
        cVector2l mvSubDivs;
        int mlCurrent;
        std::vector<cVector3f> mvUVs; // at the box centre, 1 along right, 1 along forward
    } vCases[] = {
        {cVector2l(1, 1),
         0,
         {cVector3f(0.5f, 0.5f, 0), cVector3f(0.75f, 0.5f, 0), cVector3f(0.5f, 0.25f, 0)}},
        {cVector2l(2, 2),
         3,
         {cVector3f(0.75f, 0.25f, 0), cVector3f(0.875f, 0.25f, 0), cVector3f(0.75f, 0.125f, 0)}},
        {cVector2l(4, 1),
         1,
         {cVector3f(0.375f, 0.5f, 0), cVector3f(0.4375f, 0.5f, 0), cVector3f(0.375f, 0.25f, 0)}},
        // A grid without columns or rows counts as a single tile.
        {cVector2l(0, 0),
         0,
         {cVector3f(0.5f, 0.5f, 0), cVector3f(0.75f, 0.5f, 0), cVector3f(0.5f, 0.25f, 0)}},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.mvSubDivs.x << "x" << c.mvSubDivs.y << " tile " << c.mlCurrent);
        mpCreator->SetUVSubDivisions(c.mvSubDivs);
        mpCreator->SetCurrentSubDiv(c.mlCurrent);
        ASSERT_TRUE(mpCreator->Compile());
        iVertexBuffer* pVB = mpCreator->GetVertexBuffer();
        EXPECT_THAT(Elements(pVB, eVertexBufferElement_Texture0), IsNear(c.mvUVs, 1e-5f));
        for (int v = 0; v < 3; ++v)
        {
            // Read directly with a stride of four, because Element would drop the alpha.
            const float* pColor = pVB->GetFloatArray(eVertexBufferElement_Color0) + v * 4;
            EXPECT_EQ(cColor(pColor[0], pColor[1], pColor[2], pColor[3]),
                      cColor(1, 0.5f, 0.25f, 0.5f));
        }
        EXPECT_EQ(pVB->GetElementNum(eVertexBufferElement_Texture1Tangent), 4);
    }
}

//------------------------------------------------------------------
// Compiling

TEST_F(DecalCreatorTest, CompileNeedsSubMeshesAndABoxWithWidthAndHeight)
{
    EXPECT_FALSE(mpCreator->Compile()) << "no sub meshes";
    // A null entity is ignored and not stored, so the list stays empty.
    mpCreator->AddAffectedSubMesh(nullptr);
    EXPECT_TRUE(mpCreator->GetAffectedSubMeshes().empty());
    mpCreator->AddAffectedSubMesh(AddSource({UpTri(0, 0, 0.1f, 0, 0, 0.1f)}));

    // Width and height count by absolute value and must reach 0.0001: exactly that passes, 0.00009
    // fails with either sign, and a width of -1 is accepted.
    struct
    {
        cVector3f mvSize;
        bool mbCompiles;
    } vCases[] = {
        {cVector3f(1, 1, 1), true},
        {cVector3f(0.00009f, 1, 1), false},
        {cVector3f(1, -0.00009f, 1), false},
        // Depth is not tested (though nothing lies deeper than the tolerance in a flat box).
        {cVector3f(1, 1, 0), true},
        {cVector3f(-1, 1, 1), true},
        {cVector3f(0.0001f, 0.0001f, 1), true},
    };
    for (const auto& c : vCases)
    {
        mpCreator->SetDecalSize(c.mvSize);
        EXPECT_EQ(mpCreator->Compile(), c.mbCompiles)
            << c.mvSize.x << ", " << c.mvSize.y << ", " << c.mvSize.z;
        EXPECT_EQ(mpCreator->CanCreateDecal(), c.mbCompiles) << "a failed compile stays dirty";
    }
}

TEST_F(DecalCreatorTest, GeometryIsRebuiltOnlyAfterAChange)
{
    UseUnitBox();
    cSubMeshEntity* pEntity = AddSource({UpTri(0, 0, 0.5f, 0, 0, 0.5f)});
    mpCreator->AddAffectedSubMesh(pEntity);
    ASSERT_TRUE(mpCreator->Compile());

    // Move the source under the creator's feet: only a rebuild would see it.
    float* pPos = mvSources.back()->VB()->GetFloatArray(eVertexBufferElement_Position);
    // The creator is not told about this edit. Its own buffer keeps x = 0 until something else
    // makes it rebuild, and then shows 0.25.
    pPos[0] = 0.25f;
    auto FirstX = [this]()
    { return Element(mpCreator->GetVertexBuffer(), eVertexBufferElement_Position, 0).x; };

    // The step that rebuilds has to stay last. Once the geometry has picked up 0.25, a later step
    // that expects the old 0 would fail even if it rebuilt nothing. The longer up vector counts as
    // unchanged because axes are stored at unit length.
    struct
    {
        const char* msStep;
        std::function<void()> mDo;
        bool mbRebuilt;
    } vSteps[] = {
        {"nothing", [] {}, false},
        {"same position", [this] { mpCreator->SetDecalPosition(cVector3f(0, 0, 0)); }, false},
        {"same size", [this] { mpCreator->SetDecalSize(cVector3f(2, 2, 2)); }, false},
        {"same colour", [this] { mpCreator->SetColor(cColor(1, 1)); }, false},
        {"same tile", [this] { mpCreator->SetCurrentSubDiv(0); }, false},
        {"same up, longer", [this] { mpCreator->SetDecalUp(cVector3f(0, 3, 0), false); }, false},
        {"other colour", [this] { mpCreator->SetColor(cColor(0.5f, 1)); }, true},
    };
    for (const auto& step : vSteps)
    {
        step.mDo();
        EXPECT_TRUE(mpCreator->Compile()) << step.msStep;
        EXPECT_EQ(FirstX(), step.mbRebuilt ? 0.25f : 0.0f) << step.msStep;
    }

    // Every setter that changes something marks the geometry.
    const std::vector<std::function<void()>> vChanges = {
        [this] { mpCreator->SetDecalPosition(cVector3f(0, 0.1f, 0)); },
        [this] { mpCreator->SetDecalOffset(0.01f); },
        [this] { mpCreator->SetDecalSize(cVector3f(2, 2, 3)); },
        [this] { mpCreator->SetDecalRight(cVector3f(1, 0, 0.01f), false); },
        [this] { mpCreator->SetDecalUp(cVector3f(0.01f, 1, 0), false); },
        [this] { mpCreator->SetDecalForward(cVector3f(0, 0.01f, 1), false); },
        [this] { mpCreator->SetUVSubDivisions(cVector2l(2, 1)); },
        [this] { mpCreator->SetCurrentSubDiv(1); },
        [this] { mpCreator->SetMaterial("blood"); },
        [this, pEntity] { mpCreator->AddAffectedSubMesh(pEntity); },
        [this, pEntity]
        {
            // The list ends up holding an entity it already had, but clearing and adding still
            // mark the geometry.
            mpCreator->ClearMeshes();
            mpCreator->AddAffectedSubMesh(pEntity);
        },
    };
    for (size_t i = 0; i < vChanges.size(); ++i)
    {
        // Each round puts a new value into the source, from 0 for the first change up to 0.1 for
        // the last, so a buffer left over from the round before cannot match. The changes pile up,
        // as nothing is reset between rounds.
        pPos[0] = static_cast<float>(i) * 0.01f;
        vChanges[i]();
        ASSERT_TRUE(mpCreator->Compile()) << "change " << i;
        EXPECT_EQ(FirstX(), pPos[0]) << "change " << i << " did not rebuild";
    }
}

//------------------------------------------------------------------
// The box

TEST_F(DecalCreatorTest, BoxVolumeFollowsPositionAxesAndSize)
{
    mpCreator->SetDecalPosition(cVector3f(1, 2, 3));
    mpCreator->SetDecalSize(cVector3f(2, 4, 2));
    cBoundingVolume* pBV = mpCreator->GetDecalBoundingVolume();
    // Centre plus and minus half the size: 1 - 1 = 0 to 2 in x, 2 - 2 = 0 to 4 in y, and 3 - 1 = 2
    // to 4 in z.
    EXPECT_THAT((std::vector<cVector3f>{pBV->GetMin(), pBV->GetMax()}),
                IsNear(std::vector<cVector3f>{cVector3f(0, 0, 2), cVector3f(2, 4, 4)}, 1e-5f));

    // Turned an eighth about y, the square footprint reaches sqrt(2) along x and z.
    const float s = std::sqrt(0.5f);
    mpCreator->SetDecalRight(cVector3f(s, 0, -s), false);
    mpCreator->SetDecalForward(cVector3f(s, 0, s), false);
    // Each of the two turned axes adds its half extent 1 times sqrt(0.5) along x, which together
    // makes sqrt(2). The same holds for z, and y is untouched.
    const float r = std::sqrt(2.0f);
    pBV = mpCreator->GetDecalBoundingVolume();
    EXPECT_THAT(
        (std::vector<cVector3f>{pBV->GetMin(), pBV->GetMax()}),
        IsNear(std::vector<cVector3f>{cVector3f(1 - r, 0, 3 - r), cVector3f(1 + r, 4, 3 + r)},
               1e-5f));

    // A new size alone reaches the volume too.
    mpCreator->SetDecalSize(cVector3f(2, 8, 2));
    // Height 8 reaches 4 either way from y = 2, hence -2 to 6, while the turned footprint stays as
    // it was.
    pBV = mpCreator->GetDecalBoundingVolume();
    EXPECT_THAT(
        (std::vector<cVector3f>{pBV->GetMin(), pBV->GetMax()}),
        IsNear(std::vector<cVector3f>{cVector3f(1 - r, -2, 3 - r), cVector3f(1 + r, 6, 3 + r)},
               1e-5f));
}

TEST_F(DecalCreatorTest, AddSubMeshTakesOnlyEntitiesTouchingTheBox)
{
    UseUnitBox();
    EXPECT_FALSE(mpCreator->AddSubMesh(nullptr));
    cSubMeshEntity* pNear = AddSource({UpTri(0, 0, 1, 0, 0, 1)});
    cSubMeshEntity* pFar =
        AddSource({UpTri(0, 0, 1, 0, 0, 1)}, cMath::MatrixTranslate(cVector3f(2.5f, 0, 0)));
    EXPECT_TRUE(mpCreator->AddSubMesh(pNear));
    // The far triangle starts at x = 2.5 and the box ends at 1. A refused entity must not be
    // listed either, which the next check confirms.
    EXPECT_FALSE(mpCreator->AddSubMesh(pFar));
    EXPECT_EQ(mpCreator->GetAffectedSubMeshes(), (tSubMeshEntityVec{pNear}));

    // After the volume was built, growing the box alone must let the far one in.
    mpCreator->SetDecalSize(cVector3f(5.5f, 2, 2));
    EXPECT_TRUE(mpCreator->AddSubMesh(pFar));
    EXPECT_EQ(mpCreator->GetAffectedSubMeshes(), (tSubMeshEntityVec{pNear, pFar}));
}

TEST_F(DecalCreatorTest, AxesAreStoredAtUnitLengthAndCanBeMadeOrthonormalAroundUp)
{
    mpCreator->SetDecalRight(cVector3f(3, 0, 0), false);
    EXPECT_EQ(mpCreator->GetDecalRight(), cVector3f(1, 0, 0));
    mpCreator->SetDecalUp(cVector3f(0, 2, 2), false);
    const float s = std::sqrt(0.5f);
    EXPECT_THAT(mpCreator->GetDecalUp(), IsNear(cVector3f(0, s, s), 1e-5f));
    EXPECT_EQ(mpCreator->GetDecalForward(), cVector3f(0, 0, 1)) << "not orthonormalised yet";

    // Passing true rebuilds the set around up, which stays as it is. Taking the part along up, (0,
    // 0.5, 0.5), out of (0, 0, 1) leaves (0, -0.5, 0.5), and at unit length that is (0, -s, s).
    mpCreator->SetDecalForward(cVector3f(0, 0, 5), true);
    EXPECT_THAT(
        (std::vector<cVector3f>{mpCreator->GetDecalUp(), mpCreator->GetDecalRight(),
                                mpCreator->GetDecalForward()}),
        IsNear(std::vector<cVector3f>{cVector3f(0, s, s), cVector3f(1, 0, 0), cVector3f(0, -s, s)},
               1e-5f));
}

//------------------------------------------------------------------
// Materials and the decal mesh

TEST_F(DecalCreatorTest, MaterialIsHeldOnceAndDroppedWhenUnknown)
{
    mpCreator->SetMaterial("blood.mat");
    cMaterial* pBlood = mpCreator->GetMaterial();
    ASSERT_NE(pBlood, nullptr);
    EXPECT_EQ(mpCreator->GetMaterialName(), "blood.mat");
    // The creator is the only user so far, which is the baseline for the counts that follow.
    EXPECT_EQ(pBlood->GetUserCount(), 1u);

    // Another name for the same file gives the same material: the extra user goes back and
    // the stored name stays.
    mpCreator->SetMaterial("blood");
    EXPECT_EQ(mpCreator->GetMaterial(), pBlood);
    EXPECT_EQ(mpCreator->GetMaterialName(), "blood.mat");
    EXPECT_EQ(pBlood->GetUserCount(), 1u);

    // Keep the blood material alive to watch its users.
    cMaterial* pExtra = Materials()->CreateMaterial("blood.mat");
    ASSERT_EQ(pExtra, pBlood);
    mpCreator->SetMaterial("scorch.mat");
    EXPECT_NE(mpCreator->GetMaterial(), nullptr);
    EXPECT_NE(mpCreator->GetMaterial(), pBlood);
    EXPECT_EQ(pBlood->GetUserCount(), 1u) << "the old material was released";

    // A failed load does not keep the previous material: both the pointer and the name are
    // cleared.
    mpCreator->SetMaterial("missing.mat");
    EXPECT_EQ(mpCreator->GetMaterial(), nullptr);
    EXPECT_EQ(mpCreator->GetMaterialName(), "");

    mpCreator->SetMaterial("blood.mat");
    EXPECT_EQ(pBlood->GetUserCount(), 2u);
    mpCreator.reset();
    EXPECT_EQ(pBlood->GetUserCount(), 1u) << "the creator releases its material when it dies";
    // Gives back the test's own user, the last one left.
    Materials()->Destroy(pExtra);
}

TEST_F(DecalCreatorTest, DecalMeshIsACopyOfTheGeometryWithItsOwnMaterialUser)
{
    UseUnitBox();
    // This triangle is cut into a quadrilateral, so the copy has to reproduce four vertices shared
    // by six indices and not just a plain list.
    mpCreator->AddAffectedSubMesh(AddSource({UpTri(-0.5f, -0.5f, 1.5f, -0.5f, -0.5f, 0.5f)}));
    EXPECT_EQ(mpCreator->CreateDecalMesh(), nullptr) << "no material";
    EXPECT_TRUE(mpCreator->CanCreateDecal()) << "the geometry alone is fine";

    mpCreator->SetMaterial("blood.mat");
    cMaterial* pBlood = mpCreator->GetMaterial();
    ASSERT_NE(pBlood, nullptr);
    // The caller owns the mesh. Compile is not called anywhere in this test, since CreateDecalMesh
    // brings the geometry up to date itself.
    std::unique_ptr<cMesh> pMesh(mpCreator->CreateDecalMesh());
    ASSERT_NE(pMesh, nullptr);
    EXPECT_EQ(pMesh->GetName(), "");
    EXPECT_EQ(pMesh->GetMaterialManager(), Materials());
    EXPECT_EQ(pMesh->GetAnimationManager(), mpResources->GetAnimationManager());
    ASSERT_EQ(pMesh->GetSubMeshNum(), 1);
    cSubMesh* pSubMesh = pMesh->GetSubMesh(0);
    EXPECT_EQ(pSubMesh->GetName(), "Decal");
    EXPECT_EQ(pSubMesh->GetMaterial(), pBlood);
    // One user is the creator's and the other belongs to the new sub mesh, so either can go first
    // without taking the material from the other.
    EXPECT_EQ(pBlood->GetUserCount(), 2u);

    iVertexBuffer* pCopy = pSubMesh->GetVertexBuffer();
    ASSERT_NE(pCopy, nullptr);
    // A separate buffer, so later rebuilds in the creator do not alter a mesh that was already
    // handed out.
    EXPECT_NE(pCopy, mpCreator->GetVertexBuffer());
    EXPECT_EQ(Indices(pCopy), Indices(mpCreator->GetVertexBuffer()));
    for (eVertexBufferElement element :
         {eVertexBufferElement_Position, eVertexBufferElement_Normal, eVertexBufferElement_Texture0,
          eVertexBufferElement_Color0})
        EXPECT_THAT(Elements(pCopy, element),
                    IsNear(Elements(mpCreator->GetVertexBuffer(), element), 1e-5f))
            << "element " << element;
    EXPECT_EQ(pCopy->GetElementNum(eVertexBufferElement_Texture1Tangent), 4);

    // Destroying the mesh must release only what it holds itself: its material user and its own
    // buffer.
    pMesh.reset();
    EXPECT_EQ(pBlood->GetUserCount(), 1u) << "the mesh gave its user back";
    EXPECT_NE(mpCreator->GetVertexBuffer(), nullptr) << "the creator keeps its geometry";
}
