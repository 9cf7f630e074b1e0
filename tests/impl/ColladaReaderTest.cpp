// The COLLADA library readers: geometry, images/effects/materials/lights and the visual scene,
// on generated models and on small inline documents for the error paths.
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "HeadlessGraphics.h"
#include "LogCapture.h"
#include "NearMatchers.h"
#include "TestSupport.h"
#include "graphics/VertexBuffer.h"
#include "impl/MeshLoaderCollada.h"
#include "impl/VertexBufferOGL_Array.h"
#include "math/Math.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    // Models of the project's content generator, written once for the whole program.
    class GeneratedContent
    {
    public:
        // The function-local static runs the generator on the first call and keeps the directory
        // until the program ends. The returned reference therefore stays valid for every test, and
        // a run that calls this from no test starts no Python.
        static const std::string& Dir()
        {
            static GeneratedContent content;
            return content.mDir.Path();
        }

    private:
        GeneratedContent()
        {
            // The source directory is a string literal supplied by the build and is joined to its
            // neighbours at compile time. The single quotes keep paths with spaces in one piece.
            // PYTHONPATH is set for this one command, and stderr is left open so that a Python
            // error still shows in the test output.
            const std::string sCmd = "PYTHONPATH='" VYR_TEST_SOURCE_DIR "/../tools' python3 -m "
                                     "contentgen --out '" +
                                     mDir.Path() + "' > /dev/null";
            mlResult = std::system(sCmd.c_str());
        }
        // Members are initialised before the constructor body runs, so the directory path exists
        // when the command line is put together.
        vyrtest::TempDir mDir;
        int mlResult = -1;
    };

    // A parsed document and quick access to its libraries.
    class Doc
    {
    public:
        // A parse error is recorded as a non-fatal failure and the document is still returned.
        // Root() may then be null, which Library() allows for.
        static std::unique_ptr<Doc> FromText(const std::string& asText)
        {
            std::unique_ptr<Doc> pDoc(new Doc());
            pDoc->mDoc.Parse(asText.c_str());
            EXPECT_FALSE(pDoc->mDoc.Error()) << pDoc->mDoc.ErrorDesc();
            return pDoc;
        }
        // The path is relative to the generated content. The first call in the program also pays
        // for running the generator, because it goes through GeneratedContent::Dir().
        static std::unique_ptr<Doc> FromModel(const std::string& asRelPath)
        {
            std::unique_ptr<Doc> pDoc(new Doc());
            const std::string sPath = GeneratedContent::Dir() + "/" + asRelPath;
            EXPECT_TRUE(pDoc->mDoc.LoadFile(sPath.c_str())) << sPath;
            return pDoc;
        }

        TiXmlElement* Root() { return mDoc.RootElement(); }
        // Finds the first direct child of the root with this tag; deeper elements are not
        // searched. The element belongs to mDoc, so a caller must keep the Doc alive while it uses
        // the pointer.
        TiXmlElement* Library(const char* apName)
        {
            TiXmlElement* pRoot = Root();
            return pRoot ? pRoot->FirstChildElement(apName) : nullptr;
        }
        // The text has to match exactly. A missing asset, a missing up_axis or an up_axis without
        // text all count as not Z up. The loader is not told the result; tests pass the axis to
        // SetZUp themselves.
        bool IsZUp()
        {
            TiXmlElement* pAsset = Library("asset");
            TiXmlElement* pUp = pAsset ? pAsset->FirstChildElement("up_axis") : nullptr;
            return pUp && pUp->GetText() && std::string(pUp->GetText()) == "Z_UP";
        }

    private:
        // Owns the whole element tree, so the pointers handed out by Root() and Library() die with
        // this object.
        TiXmlDocument mDoc;
    };

    // A geometry library holding one mesh; the pieces are spliced in as written.
    std::string GeometryLib(const std::string& asName, const std::string& asSources,
                            const std::string& asVertices, const std::string& asPrimitive)
    {
        // The id gets the suffix "-mesh" while the name attribute stays as given. That is why the
        // expected log messages below quote 'box' and not 'box-mesh'.
        return "<library_geometries><geometry id=\"" + asName + "-mesh\" name=\"" + asName +
               "\"><mesh>" + asSources + asVertices + asPrimitive +
               "</mesh></geometry></library_geometries>";
    }

    // Count and stride are written as passed and are not checked against the values, so a test can
    // declare more than it stores. Source("pos", 3, 3, "0 0 0 1 0 0") promises 3 x 3 = 9 numbers
    // and holds 6.
    std::string Source(const std::string& asId, int alCount, int alStride,
                       const std::string& asValues)
    {
        return "<source id=\"" + asId + "\"><float_array>" + asValues +
               "</float_array><technique_common><accessor count=\"" + std::to_string(alCount) +
               "\" stride=\"" + std::to_string(alStride) + "\"/></technique_common></source>";
    }

    // A triangle of positions, one normal per corner and three texture coordinates.
    const std::string kTriSources = Source("pos", 3, 3, "0 0 0 1 0 0 0 1 0") +
                                    Source("norm", 3, 3, "0 0 1 0 0 1 0 0 1") +
                                    Source("uv", 3, 2, "0 0 1 0.25 0.25 0.75");
    // The VERTEX input of a primitive refers to this element, which refers on to the positions:
    // "#verts" leads to verts, and that leads to "#pos".
    const std::string kTriVertices =
        "<vertices id=\"verts\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices>";
    // Offsets 0, 1 and 2 make a corner three integers long, in the order position, normal, texture
    // coordinate. "0 0 0 1 1 1 2 2 2" is thus three corners, not nine.
    const std::string kTriInputs = "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>"
                                   "<input semantic=\"NORMAL\" source=\"#norm\" offset=\"1\"/>"
                                   "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"2\"/>";

    // The count attribute is fixed at 1 whatever asP holds. Tests below pass six or ten corners
    // and expect two or three triangles, so the number of triangles has to come from the integers
    // in "p".
    std::string Triangles(const std::string& asP, const std::string& asInputs = kTriInputs)
    {
        return "<triangles material=\"#mat\" count=\"1\">" + asInputs + "<p>" + asP +
               "</p></triangles>";
    }

    // GoogleTest builds a new fixture for each test, so the axis setting, the read error and the
    // captured log do not carry over from one test to the next. Inside a test they do persist, and
    // loops have to reset them.
    class ColladaReaderTest : public ::testing::Test
    {
    protected:
        // The loader gets no graphics object. Reading records does not need one here; the test
        // that creates a vertex buffer builds its own loader with headless graphics.
        ColladaReaderTest() : mLoader(nullptr, nullptr, false) {}

        // Uses EXPECT and an early return because ASSERT macros work only in functions returning
        // void. When the library is missing the result is an empty vector and *apResult is left
        // untouched, so callers set it beforehand.
        tColladaGeometryVec ReadGeometries(Doc& aDoc, bool* apResult = nullptr)
        {
            tColladaGeometryVec vGeoms;
            TiXmlElement* pLib = aDoc.Library("library_geometries");
            EXPECT_NE(pLib, nullptr);
            if (pLib == nullptr)
                return vGeoms;
            bool bResult = mLoader.LoadGeometry(pLib, vGeoms);
            if (apResult)
                *apResult = bResult;
            return vGeoms;
        }

        // The parsed document is destroyed on return, so the geometry records have to stand on
        // their own without the XML behind them.
        tColladaGeometryVec ReadGeometryText(const std::string& asLib, bool* apResult = nullptr)
        {
            std::unique_ptr<Doc> pDoc = Doc::FromText("<COLLADA>" + asLib + "</COLLADA>");
            return ReadGeometries(*pDoc, apResult);
        }

        // Declared before mLoader, so it is constructed first and destroyed last, and spans the
        // whole life of the loader.
        vyrtest::LogCapture mLog;
        cMeshLoaderCollada mLoader;
    };

} // namespace

//------------------------------------------------------------------
// Geometry

TEST_F(ColladaReaderTest, GeneratedCubeSplitsIntoTwentyFourVerticesAndThirtySixIndices)
{
    // A cube has 8 positions, but its three faces at a corner need different normals. That gives 6
    // faces x 4 corners = 24 vertices, and 6 faces x 2 triangles x 3 corners = 36 indices.
    std::unique_ptr<Doc> pDoc = Doc::FromModel("test/models/test_cube.dae");
    bool bResult = false;
    tColladaGeometryVec vGeoms = ReadGeometries(*pDoc, &bResult);
    EXPECT_TRUE(bResult);
    // The return value and the read error are separate signals: a faulty geometry can set the
    // error while the library is still read to its end with a result of true. A good model must
    // pass both.
    EXPECT_FALSE(mLoader.GetReadError());
    ASSERT_EQ(vGeoms.size(), 1u);
    const cColladaGeometry& geom = vGeoms[0];

    EXPECT_EQ(geom.msName, "Cube");
    EXPECT_EQ(geom.msMaterial, "test_checker-material");
    ASSERT_EQ(geom.mvVertexVec.size(), 24u);
    ASSERT_EQ(geom.mvIndexVec.size(), 36u);
    // There are four tangent floats per vertex, 96 in total. The extra-vertex table on the next
    // line has one entry per position, hence 8 and not 24.
    EXPECT_EQ(geom.mvTangents.size(), 24u * 4u);
    EXPECT_EQ(geom.mvExtraVtxVec.size(), 8u);

    // The first corner met at each position keeps that position's index; the first two
    // triangles of the document are (0 4 6) and (0 6 2), the third starts a new face at 5.
    const unsigned int vFirst[] = {0, 4, 6, 0, 6, 2, 5, 1, 3};
    // These nine corners use the eight slots that belong to positions. Corners 0 and 6 return in
    // the second triangle with the same normal and texture coordinate, so they are shared and not
    // split.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(geom.mvIndexVec[i], vFirst[i]) << i;
    // Split vertices are appended behind the first 8, so valid indices run from 0 to 23.
    for (unsigned int lIdx : geom.mvIndexVec)
        EXPECT_LT(lIdx, 24u);
    // Position 5 was first met with normal 4: (1, 0, 0).
    EXPECT_THAT(geom.mvVertexVec[5].pos, IsNear(cVector3f(1, -1, 1), 1e-5f));
    EXPECT_THAT(geom.mvVertexVec[5].norm, IsNear(cVector3f(1, 0, 0), 1e-5f));
    for (const cVertex& vtx : geom.mvVertexVec)
    {
        // Alpha is 1 even for a position no corner uses, so it proves little by itself. Red turns
        // 1 once a corner has filled the vertex, which makes the next check the telling one.
        EXPECT_EQ(vtx.col.a, 1.0f);
        EXPECT_EQ(vtx.col.r, 1.0f) << "every position is used by a corner";
        EXPECT_NEAR(vtx.norm.Length(), 1.0f, 1e-5f);
    }

    // The working data is gone once the vertices exist.
    EXPECT_TRUE(geom.mvIndices.empty());
    // The arrays themselves remain in the list with their ids; what has been emptied is the number
    // data inside them.
    for (const cColladaVtxArray& vtxArray : geom.mvArrayVec)
        EXPECT_TRUE(vtxArray.mvArray.empty());
    // The positions source now carries the id of the vertices element.
    EXPECT_EQ(geom.mvArrayVec[geom.mlPosArrayIdx].msId, "Cube-mesh-vertices");
}

// Reads each model in both forms, with the loader set to the matching axis, and expects the same
// vertices, indices and node matrices. This checks the conversion on whole models and not just on
// single vectors.
TEST_F(ColladaReaderTest, ZUpTwinsReadLikeTheirYUpOriginals)
{
    for (const char* pModel : {"test_cube", "test_hierarchy"})
    {
        SCOPED_TRACE(pModel);
        std::unique_ptr<Doc> pYDoc = Doc::FromModel(std::string("test/models/") + pModel + ".dae");
        std::unique_ptr<Doc> pZDoc =
            Doc::FromModel(std::string("test/models/") + pModel + "_zup.dae");
        // The files must really state different axes, or the comparison would say nothing about
        // the conversion.
        ASSERT_FALSE(pYDoc->IsZUp());
        ASSERT_TRUE(pZDoc->IsZUp());

        // The axis is state of the loader and stays set between reads. It has to be set before
        // both reads in every round, since the round before left it at Z up.
        mLoader.SetZUp(false);
        tColladaGeometryVec vY = ReadGeometries(*pYDoc);
        mLoader.SetZUp(true);
        tColladaGeometryVec vZ = ReadGeometries(*pZDoc);
        ASSERT_EQ(vY.size(), vZ.size());
        for (size_t g = 0; g < vY.size(); ++g)
        {
            ASSERT_EQ(vY[g].mvVertexVec.size(), vZ[g].mvVertexVec.size());
            // Equal indices are right because the conversion (x, y, z) to (-x, z, y) is a pure
            // rotation with determinant +1. It keeps the winding, so no triangle has to be turned
            // round.
            EXPECT_EQ(vY[g].mvIndexVec, vZ[g].mvIndexVec);
            for (size_t v = 0; v < vY[g].mvVertexVec.size(); ++v)
            {
                const cVertex& a = vY[g].mvVertexVec[v];
                const cVertex& b = vZ[g].mvVertexVec[v];
                EXPECT_THAT(b.pos, IsNear(a.pos, 1e-5f));
                EXPECT_THAT(b.norm, IsNear(a.norm, 1e-5f));
                EXPECT_THAT(b.tex, IsNear(a.tex, 1e-5f));
            }
        }

        // Node matrices too: the scene reader converts translations, axes and scales.
        cColladaScene sceneY, sceneZ;
        // The tuples carry pointers, so the copies made by the loop still write into sceneY and
        // sceneZ.
        for (auto [pDoc, pScene, bZUp] : {std::make_tuple(pYDoc.get(), &sceneY, false),
                                          std::make_tuple(pZDoc.get(), &sceneZ, true)})
        {
            // The geometry part above left the loader at Z up, so the Y-up scene needs the flag
            // put back before its nodes are read.
            mLoader.SetZUp(bZUp);
            TiXmlElement* pVisual =
                pDoc->Library("library_visual_scenes")->FirstChildElement("visual_scene");
            // The loop covers the top-level nodes; LoadColladaScene goes down into child nodes
            // itself and adds them to the same list. Looping over descendants here would read them
            // twice.
            for (TiXmlElement* pNode = pVisual->FirstChildElement("node"); pNode;
                 pNode = pNode->NextSiblingElement("node"))
                mLoader.LoadColladaScene(pNode, &pScene->mRoot, pScene, nullptr);
        }
        // The two lists are walked in step below with a single end test, so equal lengths must be
        // certain before the first step.
        ASSERT_EQ(sceneY.mlstNodes.size(), sceneZ.mlstNodes.size());
        auto itZ = sceneZ.mlstNodes.begin();
        for (cColladaNode* pNodeY : sceneY.mlstNodes)
        {
            SCOPED_TRACE(pNodeY->msId);
            EXPECT_THAT(pNodeY->m_mtxWorldTransform, IsNear((*itZ)->m_mtxWorldTransform, 1e-5f));
            EXPECT_THAT((*itZ)->mvScale, IsNear(pNodeY->mvScale, 1e-5f));
            ++itZ;
        }
        // The node list holds raw pointers which the test has to free. The root is a member of the
        // scene and is not in the list, so it is not deleted here.
        STLDeleteAll(sceneY.mlstNodes);
        STLDeleteAll(sceneZ.mlstNodes);
    }
}

TEST_F(ColladaReaderTest, ZUpConvertsPositionsAndNormalsButNotTextureCoordinates)
{
    // Three different numbers per position make a swapped axis or a wrong sign visible, which
    // zeros and equal values would hide.
    const std::string sLib = GeometryLib("tri",
                                         Source("pos", 3, 3, "1 2 3 4 5 6 7 8 9") +
                                             Source("norm", 3, 3, "0 0 1 0 0 1 0 0 1") +
                                             Source("uv", 3, 2, "0.25 0.75 0 0 1 1"),
                                         kTriVertices, Triangles("0 0 0 1 1 1 2 2 2"));
    mLoader.SetZUp(true);
    tColladaGeometryVec vGeoms = ReadGeometryText(sLib);
    ASSERT_EQ(vGeoms.size(), 1u);
    ASSERT_EQ(vGeoms[0].mvVertexVec.size(), 3u);
    // The first corner traces the rules: position (1, 2, 3) becomes (-1, 3, 2) and normal (0, 0,
    // 1) becomes (0, 1, 0). Texture coordinate (0.25, 0.75) keeps its axes and only has v flipped,
    // 1 - 0.75 = 0.25.
    const cVertex& vtx = vGeoms[0].mvVertexVec[0];
    EXPECT_THAT(vtx.pos, IsNear(cVector3f(-1, 3, 2), 1e-5f));
    EXPECT_THAT(vtx.norm, IsNear(cVector3f(0, 1, 0), 1e-5f));
    EXPECT_THAT(vtx.tex, IsNear(cVector3f(0.25f, 0.25f, 0), 1e-5f));

    // A scale swaps y and z like a position but keeps the sign of x, since a negated factor would
    // mirror the object. So (1, 2, 3) gives (1, 3, 2), where a position gives (-1, 3, 2).
    float vScale[3] = {1, 2, 3};
    EXPECT_THAT(mLoader.GetVectorScaleFromPtr(vScale), IsNear(cVector3f(1, 3, 2), 1e-5f));
    // With Z up switched off both functions must pass the three numbers through unchanged.
    mLoader.SetZUp(false);
    EXPECT_THAT(mLoader.GetVectorPosFromPtr(vScale), IsNear(cVector3f(1, 2, 3), 1e-5f));
    EXPECT_THAT(mLoader.GetVectorScaleFromPtr(vScale), IsNear(cVector3f(1, 2, 3), 1e-5f));
}

TEST_F(ColladaReaderTest, SplitVerticesSharesOnlyIdenticalCornersAndKeepsUnusedPositions)
{
    // Four positions, position 3 unused. Triangle 2 repeats corner (0,0,0) and (1,1,1) and
    // meets position 2 with another texture index.
    const std::string sLib = GeometryLib(
        "quad",
        Source("pos", 4, 3, "0 0 0 1 0 0 0 1 0 5 5 5") + Source("norm", 3, 3, "0 0 1 0 0 1 0 0 1") +
            Source("uv", 3, 2, "0 0 1 0.25 0.25 0.75"),
        kTriVertices, Triangles("0 0 0 1 1 1 2 2 2 0 0 0 1 1 1 2 2 1"));
    // The four positions reserve vertices 0 to 3. Corners (0,0,0), (1,1,1) and (2,2,2) fill the
    // first three, the next two match them in all three indices, and (2,2,1) differs in the
    // texture index and becomes vertex 4.
    tColladaGeometryVec vGeoms = ReadGeometryText(sLib);
    ASSERT_EQ(vGeoms.size(), 1u);
    const cColladaGeometry& geom = vGeoms[0];

    // Four reserved slots plus one split vertex. The unused position still takes its slot; leaving
    // it out would shift the indices behind it.
    ASSERT_EQ(geom.mvVertexVec.size(), 5u);
    EXPECT_EQ(geom.mvIndexVec, (std::vector<unsigned int>{0, 1, 2, 0, 1, 4}));
    // The new combination is appended at the end with its own texture coordinate.
    EXPECT_THAT(geom.mvVertexVec[4].pos, IsNear(cVector3f(0, 1, 0), 1e-5f));
    // Texture index 1 holds (1, 0.25), stored as (1, 1 - 0.25). Vertex 2 keeps index 2, (0.25,
    // 0.75), stored as (0.25, 0.25), so the split did not overwrite the original.
    EXPECT_THAT(geom.mvVertexVec[4].tex, IsNear(cVector3f(1, 0.75f, 0), 1e-5f));
    EXPECT_THAT(geom.mvVertexVec[2].tex, IsNear(cVector3f(0.25f, 0.25f, 0), 1e-5f));
    // The unused position keeps a zero vertex of opaque black.
    EXPECT_THAT(geom.mvVertexVec[3].pos, IsNear(cVector3f(0, 0, 0), 1e-5f));
    // The source holds 5 5 5 for this position, so the zeros show that a slot is filled by a
    // corner naming it and not by copying the positions array. Red 0 marks such a slot.
    EXPECT_EQ(geom.mvVertexVec[3].col.r, 0.0f);
    EXPECT_EQ(geom.mvVertexVec[3].col.a, 1.0f);
    // Position 2 lists both of its vertices, the original in slot 2 and the appended one. A later
    // corner at this position is compared with the entries of this list.
    ASSERT_EQ(geom.mvExtraVtxVec[2].size(), 2u);
    EXPECT_EQ(geom.mvExtraVtxVec[2].back().mlNewVtx, 4);
}

TEST_F(ColladaReaderTest, CornerRunsIgnoreLeftoversAndNormalsMayComeThroughVertices)
{
    // Ten corners with one index each make three triangles; normals and texture coordinates
    // given in "vertices" use the VERTEX offset.
    const std::string sSources = Source("pos", 4, 3, "0 0 0 1 0 0 0 1 0 1 1 0") +
                                 Source("norm", 4, 3, "0 0 1 0 0 1 0 0 1 0 0 1") +
                                 Source("uv", 4, 2, "0 0 1 0 0 1 1 1");
    // The inputs in "vertices" carry no offset of their own. They share the index given by the
    // VERTEX input of the primitive.
    const std::string sVertices = "<vertices id=\"verts\">"
                                  "<input semantic=\"POSITION\" source=\"#pos\"/>"
                                  "<input semantic=\"NORMAL\" source=\"#norm\"/>"
                                  "<input semantic=\"TEXCOORD\" source=\"#uv\"/></vertices>";
    // Offset 0 is the largest one in use, so a corner is a single integer long.
    const std::string sInputs = "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>";
    // Ten corners divide into three triangles with one left over, which is dropped: 10 / 3 = 3, so
    // 9 indices. A corner uses one number for position, normal and texture alike, so no position
    // is split and four vertices are enough.
    tColladaGeometryVec vGeoms = ReadGeometryText(
        GeometryLib("strip", sSources, sVertices, Triangles("0 1 2 2 1 3 0 2 3 1", sInputs)));
    ASSERT_EQ(vGeoms.size(), 1u);
    EXPECT_EQ(vGeoms[0].mvIndexVec.size(), 9u);
    EXPECT_EQ(vGeoms[0].mvVertexVec.size(), 4u);
    // Both values are the offset taken over from the VERTEX input, here 0. The triangles have no
    // NORMAL or TEXCOORD input that could have supplied it.
    EXPECT_EQ(vGeoms[0].mlNormIdxNum, 0);
    EXPECT_EQ(vGeoms[0].mlTexIdxNum, 0);
    EXPECT_FALSE(mLoader.GetReadError());

    // A "polygons" quad gives the triangle of its first three corners.
    const std::string sPolygons = "<polygons count=\"1\">" + sInputs + "<p>0 1 3 2</p></polygons>";
    // The quad goes the same way as the run above: 4 corners give one triangle and the fourth
    // corner is left over. Index 2 stands last in "p" and so does not appear.
    vGeoms = ReadGeometryText(GeometryLib("quad", sSources, sVertices, sPolygons));
    ASSERT_EQ(vGeoms.size(), 1u);
    EXPECT_EQ(vGeoms[0].mvIndexVec, (std::vector<unsigned int>{0, 1, 3}));
}

TEST_F(ColladaReaderTest, NamesComeFromTheIdAndReservedNamesAreNotRead)
{
    // The same valid mesh is used three times, so differences between the results come from the id
    // and name alone.
    const std::string sBody =
        "<mesh>" + kTriSources + kTriVertices + Triangles("0 0 0 1 1 1 2 2 2") + "</mesh>";
    const std::string sLib = "<library_geometries>"
                             "<geometry id=\"Crate-lib\">" +
                             sBody +
                             "</geometry>"
                             "<geometry id=\"-odd\">" +
                             sBody +
                             "</geometry>"
                             "<geometry id=\"spline\"><spline/></geometry>"
                             "<geometry id=\"r\" name=\"_ref_door\">" +
                             sBody +
                             "</geometry>"
                             "</library_geometries>";
    tColladaGeometryVec vGeoms = ReadGeometryText(sLib);
    // Four geometry elements give three records: the one holding a spline has no mesh and is
    // passed over without a record and without a read error.
    ASSERT_EQ(vGeoms.size(), 3u);
    // Without a name attribute the name is the part of the id before the dash, "Crate-lib" giving
    // "Crate". For "-odd" that part would have no characters, so the whole id is kept.
    EXPECT_EQ(vGeoms[0].msName, "Crate");
    EXPECT_EQ(vGeoms[0].mvVertexVec.size(), 3u);
    EXPECT_EQ(vGeoms[1].msName, "-odd");
    EXPECT_EQ(vGeoms[2].msName, "_ref_door");
    // The record of a reserved name exists with its name but without data, although the mesh in
    // the document is complete. Code that uses such records has to cope with empty vectors.
    EXPECT_TRUE(vGeoms[2].mvVertexVec.empty());
    EXPECT_TRUE(vGeoms[2].mvArrayVec.empty());
    EXPECT_FALSE(mLoader.GetReadError()) << "reserved names are empty on purpose";
}

// Runs a table of faulty geometries through one loader. A row checks the message, whether the rest
// of the library is still read, the read error flag and whether the faulty geometry kept its
// vertices.
TEST_F(ColladaReaderTest, GeometryFaultsGiveTheirMessagesAndNeverReadOutsideArrays)
{
    const std::string sPolylistInputs = kTriInputs;
    struct Case
    {
        // Shown by SCOPED_TRACE to tell which row failed.
        const char* mpName;
        std::string msLib;
        // Searched for as a part of the log, so a row may give just the beginning of a message
        // whose end it does not want to fix.
        const char* mpMessage;
        // True when LoadGeometry is expected to return false and stop, leaving the geometries
        // after the faulty one unread.
        bool mbLibraryEnds;
        // Independent of mbLibraryEnds: a skipped geometry sets the flag while reading goes on.
        // Rows where the geometry is still usable expect it to stay clear.
        bool mbReadError;
        // Concerns the first record, the faulty geometry. It is added to the result even when it
        // ends up without vertices.
        bool mbHasVertices;
    };
    // Some rows need arithmetic. "Short position array" declares 9 values and stores 6, so corner
    // 2 would need values 6 to 8, yet vertices are still expected. "Corner index past the normals"
    // uses 7 where indices 0 to 2 exist. With offset 2147483647 a corner is 2147483647 + 1
    // integers long, one more than a 32-bit int can hold. The absurd count promises 2000000000 x 3
    // numbers, so memory must follow the 9 stored values and not the declared count.
    const Case vCases[] = {
        {"no vertices", GeometryLib("box", kTriSources, "", Triangles("0 0 0 1 1 1 2 2 2")),
         "ERROR: Vertices not found!\n", true, true, false},
        {"no polygons", GeometryLib("box", kTriSources, kTriVertices, ""),
         "ERROR: No Polygons found!\n", true, true, false},
        {"p without text", GeometryLib("box", kTriSources, kTriVertices, Triangles("")),
         "ERROR: No tri data found!\n", true, true, false},
        {"no normals",
         GeometryLib("box", kTriSources, kTriVertices,
                     Triangles("0 0 1 1 2 2",
                               "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>"
                               "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"1\"/>")),
         "WARNING: No normals for geometry 'box'\n", false, true, false},
        {"no tex coords",
         GeometryLib("box", kTriSources, kTriVertices,
                     Triangles("0 0 1 1 2 2",
                               "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>"
                               "<input semantic=\"NORMAL\" source=\"#norm\" offset=\"1\"/>")),
         "WARNING: No tex coords for geometry 'box'\n", false, true, false},
        {"second triangles",
         GeometryLib("box", kTriSources, kTriVertices,
                     Triangles("0 0 0 1 1 1 2 2 2") + Triangles("0 0 0 1 1 1 2 2 2")),
         "WARNING: Geometry 'box' seem to have multitexturing!\n", false, false, true},
        {"source without technique",
         GeometryLib("box", kTriSources + "<source id=\"x\"><float_array>1</float_array></source>",
                     kTriVertices, Triangles("0 0 0 1 1 1 2 2 2")),
         "WARNING: No technique or technique_common element found!\n", false, false, true},
        {"technique without accessor",
         GeometryLib("box", kTriSources + "<source id=\"x\"><technique_common/></source>",
                     kTriVertices, Triangles("0 0 0 1 1 1 2 2 2")),
         "WARNING: No accessor element for source data found!\n", false, false, true},
        {"source without data",
         GeometryLib("box",
                     kTriSources + "<source id=\"x\"><technique_common><accessor count=\"1\" "
                                   "stride=\"1\"/></technique_common></source>",
                     kTriVertices, Triangles("0 0 0 1 1 1 2 2 2")),
         "WARNING: No data found!\n", false, false, true},
        {"data without text",
         GeometryLib("box",
                     kTriSources + "<source id=\"x\"><float_array/><technique_common><accessor "
                                   "count=\"1\" stride=\"1\"/></technique_common></source>",
                     kTriVertices, Triangles("0 0 0 1 1 1 2 2 2")),
         "WARNING: No text found!\n", false, false, true},
        {"short position array: corner 2 is outside it",
         GeometryLib("box",
                     Source("pos", 3, 3, "0 0 0 1 0 0") +
                         Source("norm", 3, 3, "0 0 1 0 0 1 0 0 1") +
                         Source("uv", 3, 2, "0 0 1 0 1 1"),
                     kTriVertices, Triangles("0 0 0 1 1 1 2 2 2")),
         "WARNING: Vertex array in does not have correct number of values stored. 6 instead of "
         "9\n",
         false, false, true},
        {"absurd accessor count: the array holds only what is stored",
         GeometryLib("box",
                     Source("pos", 2000000000, 3, "0 0 0 1 0 0 0 1 0") +
                         Source("norm", 3, 3, "0 0 1 0 0 1 0 0 1") +
                         Source("uv", 3, 2, "0 0 1 0 1 1"),
                     kTriVertices, Triangles("0 0 0 1 1 1 2 2 2")),
         "WARNING: Vertex array in does not have correct number of values stored. 9 instead of ",
         false, false, true},
        {"corner index past the normals",
         GeometryLib("box", kTriSources, kTriVertices, Triangles("0 0 0 1 1 1 2 7 2")),
         "WARNING: Geometry 'box' has a corner (2, 7, 2) outside its arrays", false, true, false},
        {"negative corner index",
         GeometryLib("box", kTriSources, kTriVertices, Triangles("0 0 0 -1 1 1 2 2 2")),
         "WARNING: Geometry 'box' has a corner (-1, 1, 1) outside its arrays", false, true, false},
        {"normal input without offset",
         GeometryLib("box", kTriSources, kTriVertices,
                     Triangles("0 0 1 1 2 2",
                               "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>"
                               "<input semantic=\"NORMAL\" source=\"#norm\"/>"
                               "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"1\"/>")),
         "WARNING: Geometry 'box' has a position, normal or texture input without source or "
         "offset",
         false, true, false},
        {"vertex input naming no array",
         GeometryLib("box", kTriSources, kTriVertices,
                     Triangles("0 0 0 1 1 1 2 2 2",
                               "<input semantic=\"VERTEX\" source=\"#nothing\" offset=\"0\"/>"
                               "<input semantic=\"NORMAL\" source=\"#norm\" offset=\"1\"/>"
                               "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"2\"/>")),
         "WARNING: Geometry 'box' has a position, normal or texture input without source or "
         "offset",
         false, true, false},
        {"stride 0",
         GeometryLib("box",
                     "<source id=\"pos\"><float_array>0 0 0 1 0 0 0 1 0</float_array>"
                     "<technique_common><accessor count=\"3\"/></technique_common></source>" +
                         Source("norm", 3, 3, "0 0 1 0 0 1 0 0 1") +
                         Source("uv", 3, 2, "0 0 1 0 1 1"),
                     kTriVertices, Triangles("0 0 0 1 1 1 2 2 2")),
         "WARNING: Vertex array has stride 0 and count 3; no values read\n", false, true, false},
        {"polylist of a quad",
         GeometryLib("box", kTriSources, kTriVertices,
                     "<polylist count=\"1\">" + sPolylistInputs +
                         "<vcount>4</vcount><p>0 0 0 1 1 1 2 2 2 0 0 0</p></polylist>"),
         "WARNING: Geometry 'box' has a polylist with a polygon of 4 corners; only triangles "
         "are read, the geometry is skipped\n",
         false, true, false},
        {"largest offset: a corner would be 2^31 integers long",
         GeometryLib("box", kTriSources, kTriVertices,
                     Triangles("0 0 0 1 1 1 2 2 2",
                               "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>"
                               "<input semantic=\"NORMAL\" source=\"#norm\" offset=\"1\"/>"
                               "<input semantic=\"TEXCOORD\" source=\"#uv\" "
                               "offset=\"2147483647\"/>")),
         "WARNING: Geometry 'box' has no triangles\n", false, true, false},
    };

    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mpName);
        // A fresh capture per row, so a message from an earlier row cannot satisfy this one.
        vyrtest::LogCapture log;
        // One loader serves the whole table, so the flag has to be cleared before each row;
        // otherwise rows expecting no read error would depend on the ones before them.
        mLoader.ClearReadError();
        bool bResult = true;
        // A geometry after the faulty one shows whether the library went on.
        const std::string sNext =
            GeometryLib("next", kTriSources, kTriVertices, Triangles("0 0 0 1 1 1 2 2 2"));
        std::string sLib = c.msLib;
        // Puts the second geometry in front of the closing tag, so that both sit in one library.
        // The opening tag has 20 characters and the closing one 21, so the part taken from sNext
        // starts at 20 and is 41 shorter than the whole.
        sLib.insert(sLib.size() - std::string("</library_geometries>").size(),
                    sNext.substr(std::string("<library_geometries>").size(),
                                 sNext.size() - std::string("<library_geometries>").size() -
                                     std::string("</library_geometries>").size()));
        tColladaGeometryVec vGeoms = ReadGeometryText(sLib, &bResult);

        EXPECT_TRUE(log.Contains(c.mpMessage)) << log.Text();
        EXPECT_EQ(bResult, !c.mbLibraryEnds);
        EXPECT_EQ(mLoader.GetReadError(), c.mbReadError);
        // Fatal, because the next lines read vGeoms[0]. It also states that a faulty geometry
        // still leaves its record.
        ASSERT_FALSE(vGeoms.empty());
        EXPECT_EQ(!vGeoms[0].mvVertexVec.empty(), c.mbHasVertices);
        // Vertices and indices go together: a geometry given up half way must not keep indices
        // that point at vertices it does not have.
        if (!c.mbHasVertices)
        {
            EXPECT_TRUE(vGeoms[0].mvIndexVec.empty());
        }
        // The next geometry is read unless the library ended.
        ASSERT_EQ(vGeoms.size(), c.mbLibraryEnds ? 1u : 2u);
        if (!c.mbLibraryEnds)
        {
            // A full set of three vertices shows that the fault left nothing behind in the loader
            // that disturbs the next mesh.
            EXPECT_EQ(vGeoms[1].mvVertexVec.size(), 3u);
        }
    }
}

// The counterpart of two fault rows: a polylist is accepted when its polygons have three corners,
// and missing texture coordinates are accepted when the name starts with an underscore, where
// 'box' would be skipped.
TEST_F(ColladaReaderTest, TriangularPolylistAndUnderscoreGeometryWithoutTexCoordsAreRead)
{
    const std::string sNoTexInputs = "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>"
                                     "<input semantic=\"NORMAL\" source=\"#norm\" offset=\"1\"/>";
    // The second triangle names the same corners in reverse, 2 1 0. This gives six indices but
    // still three vertices, because a corner is shared whatever its place in the triangle.
    tColladaGeometryVec vGeoms = ReadGeometryText(
        GeometryLib("_collider_box", kTriSources, kTriVertices,
                    "<polylist count=\"2\">" + sNoTexInputs +
                        "<vcount>3 3</vcount><p>0 0 1 1 2 2 2 2 1 1 0 0</p></polylist>"));
    ASSERT_EQ(vGeoms.size(), 1u);
    EXPECT_EQ(vGeoms[0].mvIndexVec.size(), 6u);
    ASSERT_EQ(vGeoms[0].mvVertexVec.size(), 3u);
    // Without texture coordinates v is still flipped: (0, 1, 0).
    EXPECT_THAT(vGeoms[0].mvVertexVec[0].tex, IsNear(cVector3f(0, 1, 0), 1e-5f));
    EXPECT_FALSE(mLoader.GetReadError());
    EXPECT_FALSE(mLog.Contains("WARNING")) << mLog.Text();
}

TEST_F(ColladaReaderTest, VertexBufferReversesWindingAndCarriesEveryElement)
{
    // Declared before the loader and the buffer, so it is destroyed after both. The loader is
    // given its address.
    vyrtools::cHeadlessGraphics graphics;
    cMeshLoaderCollada loader(&graphics, nullptr, false);

    tColladaGeometryVec vGeoms;
    std::unique_ptr<Doc> pDoc = Doc::FromModel("test/models/test_cube.dae");
    ASSERT_TRUE(loader.LoadGeometry(pDoc->Library("library_geometries"), vGeoms));
    ASSERT_EQ(vGeoms.size(), 1u);
    const cColladaGeometry& geom = vGeoms[0];

    // The caller owns the buffer that comes back; the unique_ptr releases it before the loader and
    // the graphics object go.
    std::unique_ptr<iVertexBuffer> pVB(
        loader.CreateVertexBuffer(vGeoms[0], eVertexBufferUsageType_Static));
    ASSERT_NE(pVB, nullptr);
    ASSERT_EQ(pVB->GetVertexNum(), 24);
    ASSERT_EQ(pVB->GetIndexNum(), 36);
    const unsigned int* pIdx = pVB->GetIndices();
    // A triangle (a b c) is stored as (c b a): the first one, (0 4 6), becomes (6 4 0). The middle
    // corner stays, which is enough to reverse the winding. 36 indices make the 12 rounds.
    for (int t = 0; t < 12; ++t)
    {
        EXPECT_EQ(pIdx[t * 3 + 0], geom.mvIndexVec[t * 3 + 2]);
        EXPECT_EQ(pIdx[t * 3 + 1], geom.mvIndexVec[t * 3 + 1]);
        EXPECT_EQ(pIdx[t * 3 + 2], geom.mvIndexVec[t * 3 + 0]);
    }

    // The numbers are floats per vertex and set the step used to walk the arrays below: 4 for
    // positions, colours and tangents, 3 for texture coordinates. A changed size here needs
    // changed steps there.
    EXPECT_EQ(pVB->GetElementNum(eVertexBufferElement_Position), 4);
    EXPECT_EQ(pVB->GetElementNum(eVertexBufferElement_Normal), 3);
    EXPECT_EQ(pVB->GetElementNum(eVertexBufferElement_Texture0), 3);
    EXPECT_EQ(pVB->GetElementNum(eVertexBufferElement_Color0), 4);
    EXPECT_EQ(pVB->GetElementNum(eVertexBufferElement_Texture1Tangent), 4);
    const float* pPos = pVB->GetFloatArray(eVertexBufferElement_Position);
    const float* pTex = pVB->GetFloatArray(eVertexBufferElement_Texture0);
    const float* pCol = pVB->GetFloatArray(eVertexBufferElement_Color0);
    const float* pTan = pVB->GetFloatArray(eVertexBufferElement_Texture1Tangent);
    for (int v = 0; v < 24; ++v)
    {
        EXPECT_EQ(pPos[v * 4 + 0], geom.mvVertexVec[v].pos.x);
        EXPECT_EQ(pPos[v * 4 + 2], geom.mvVertexVec[v].pos.z);
        // The fourth position float is not in cVertex, whose position has three components; it is
        // filled with 1 when the buffer is made.
        EXPECT_EQ(pPos[v * 4 + 3], 1.0f);
        EXPECT_EQ(pTex[v * 3 + 1], geom.mvVertexVec[v].tex.y);
        // White is expected for this model because a corner uses each of the cube's positions. An
        // unused position would show up as opaque black.
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(pCol[v * 4 + c], 1.0f);
        // The tangents already lie in the geometry as four floats per vertex, so they are compared
        // float by float with no conversion.
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(pTan[v * 4 + c], geom.mvTangents[v * 4 + c]);
    }
}

//------------------------------------------------------------------
// Images, effects, materials and lights

namespace
{
    // The records refer to one another by id and not by pointer, so the vectors can be filled one
    // by one and the links followed later.
    struct MaterialLibs
    {
        tColladaImageVec mvImages;
        tColladaTextureVec mvTextures;
        tColladaMaterialVec mvMaterials;
        tColladaLightVec mvLights;
    };

    // A library that is absent is simply left out and its vector stays as it was, which lets a
    // test supply a single library. The loaders' return values are ignored; the tests judge by the
    // records and the log.
    void ReadMaterialLibs(cMeshLoaderCollada& aLoader, Doc& aDoc, MaterialLibs& aLibs)
    {
        if (TiXmlElement* pLib = aDoc.Library("library_images"))
            aLoader.LoadImages(pLib, aLibs.mvImages);
        if (TiXmlElement* pLib = aDoc.Library("library_effects"))
            aLoader.LoadTextures(pLib, aLibs.mvTextures);
        if (TiXmlElement* pLib = aDoc.Library("library_materials"))
            aLoader.LoadMaterials(pLib, aLibs.mvMaterials);
        if (TiXmlElement* pLib = aDoc.Library("library_lights"))
            aLoader.LoadLights(pLib, aLibs.mvLights);
    }
} // namespace

// Follows the links from material to effect to image, first on a generated model and then on a
// document holding the newer and older forms, a loop and links that lead nowhere.
TEST_F(ColladaReaderTest, MaterialResolvesThroughSamplerAndSurfaceToTheImageFile)
{
    MaterialLibs libs;
    std::unique_ptr<Doc> pGenerated = Doc::FromModel("test/models/test_cube.dae");
    ReadMaterialLibs(mLoader, *pGenerated, libs);
    EXPECT_EQ(mLoader.GetMaterialTextureFile("test_checker-material", libs.mvMaterials,
                                             libs.mvTextures, libs.mvImages),
              "test_checker.tga");

    // The longest chain is wood-mat, wood-fx, wood-sampler, wood-surface, wood-image and finally
    // ../textures/wood.dds. The direct effect names the image without parameters, and the older
    // pair uses "input" elements in place of instance_effect and diffuse.
    std::unique_ptr<Doc> pDoc = Doc::FromText(R"(<COLLADA>
      <library_images>
        <image id="wood-image" name="wood"><init_from>../textures/wood.dds</init_from></image>
        <image id="old-image" source="C:\maps\old.tga"/>
      </library_images>
      <library_effects>
        <effect id="wood-fx"><profile_COMMON>
          <newparam sid="wood-surface"><surface type="2D"><init_from>wood-image</init_from></surface></newparam>
          <newparam sid="wood-sampler"><sampler2D><source>wood-surface</source></sampler2D></newparam>
          <technique sid="common"><extra/><phong><diffuse><texture texture="wood-sampler"/></diffuse></phong></technique>
        </profile_COMMON></effect>
        <effect id="direct-fx"><profile_COMMON><technique><lambert><diffuse><texture texture="old-image"/></diffuse></lambert></technique></profile_COMMON></effect>
        <effect id="colour-fx"><profile_COMMON><technique><lambert><diffuse><color>1 0 0 1</color></diffuse></lambert></technique></profile_COMMON></effect>
        <effect id="loop-fx"><profile_COMMON>
          <newparam sid="a"><sampler2D><source>b</source></sampler2D></newparam>
          <newparam sid="b"><sampler2D><source>a</source></sampler2D></newparam>
          <technique><lambert><diffuse><texture texture="a"/></diffuse></lambert></technique>
        </profile_COMMON></effect>
        <effect id="older-fx"><technique profile="X"><input semantic="IMAGE" source="#wood-image"/></technique></effect>
        <effect id="lost-fx"><profile_COMMON><technique><lambert><diffuse><texture texture="nowhere"/></diffuse></lambert></technique></profile_COMMON></effect>
      </library_effects>
      <library_materials>
        <material id="wood-mat" name="wood"><instance_effect url="#wood-fx"/></material>
        <material id="direct-mat"><instance_effect url="#direct-fx"/></material>
        <material id="colour-mat"><instance_effect url="#colour-fx"/></material>
        <material id="loop-mat"><instance_effect url="#loop-fx"/></material>
        <material id="older-mat"><shader><technique><pass><input semantic="TEXTURE" source="#older-fx"/></pass></technique></shader></material>
        <material id="lost-mat"><instance_effect url="#lost-fx"/></material>
      </library_materials>
    </COLLADA>)");
    // Starts with empty vectors, so the sizes and positions checked below belong to this document
    // and not to the generated cube.
    libs = MaterialLibs();
    ReadMaterialLibs(mLoader, *pDoc, libs);
    ASSERT_EQ(libs.mvImages.size(), 2u);
    // The image record keeps the path as written, backslashes included. The directory is cut off
    // later by GetMaterialTextureFile, which gives "old.tga".
    EXPECT_EQ(libs.mvImages[1].msSource, "C:\\maps\\old.tga");
    // All six effects leave a record, even the one with a plain colour, the loop and the one whose
    // image does not exist. Those faults show when the file is asked for.
    ASSERT_EQ(libs.mvTextures.size(), 6u);
    // The sampler and surface have already been followed while the effect was read, so the record
    // holds the image id. The material on the next line still has the "#" of its url.
    EXPECT_EQ(libs.mvTextures[0].msImage, "wood-image");
    EXPECT_EQ(libs.mvMaterials[0].msTexture, "#wood-fx");
    EXPECT_EQ(libs.mvMaterials[0].mDiffuseColor, cColor(0, 0, 0, 1));

    struct Case
    {
        const char* mpMaterial;
        const char* mpFile;
        const char* mpWarning; // null: no warning at all
    };
    // The rows cover both directory separators, the older form and the ways a link can break. A
    // material that is missing is reported under its own id, one whose effect has no image under
    // the effect's id. The loop row stops at the opening quote, so it does not fix which of the
    // two parameters the walk ends on.
    const Case vCases[] = {
        {"wood-mat", "wood.dds", nullptr},
        {"direct-mat", "old.tga", nullptr},
        {"older-mat", "wood.dds", nullptr},
        {"", "", nullptr},
        {"colour-mat", "", "WARNING: Texture 'colour-fx' was not found!\n"},
        {"missing-mat", "", "WARNING: Material 'missing-mat' was not found!\n"},
        {"lost-mat", "", "WARNING: Couldn't file image file id 'nowhere'\n"},
        // A looping chain ends after as many steps as there are parameters.
        {"loop-mat", "", "WARNING: Couldn't file image file id '"},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mpMaterial);
        // Declared inside the loop so that a row expecting no warning is not failed by a warning
        // from the row before.
        vyrtest::LogCapture log;
        EXPECT_EQ(mLoader.GetMaterialTextureFile(c.mpMaterial, libs.mvMaterials, libs.mvTextures,
                                                 libs.mvImages),
                  c.mpFile);
        if (c.mpWarning)
        {
            EXPECT_TRUE(log.Contains(c.mpWarning)) << log.Text();
        }
        else
        {
            EXPECT_FALSE(log.Contains("WARNING")) << log.Text();
        }
    }
}

TEST_F(ColladaReaderTest, EffectAndMaterialFaultsSkipOrEmptyTheRecordWithTheirWarning)
{
    // A row gives one faulty library, the warning it causes and how many texture and material
    // records remain.
    struct Case
    {
        const char* mpName;
        // A complete library element; the COLLADA root is added when the row runs.
        const char* mpLibs;
        const char* mpWarning;
        // 1 means the fault was noted but the record was kept, 0 that the effect was dropped.
        size_t mlTextures;
        size_t mlMaterials;
    };
    // An effect is dropped when its technique or shading element is missing. It is kept when
    // merely the diffuse element is missing or a parameter leads nowhere. The three incomplete
    // materials of the older form are all dropped.
    const Case vCases[] = {
        {"newparam without data",
         "<library_effects><effect id=\"e\"><profile_COMMON><newparam sid=\"s\"><sampler2D/>"
         "</newparam><technique><lambert><diffuse><texture texture=\"s\"/></diffuse></lambert>"
         "</technique></profile_COMMON></effect></library_effects>",
         "WARNING: Data element 'source' missing from newparam 's'\n", 1, 0},
        {"no technique",
         "<library_effects><effect id=\"e\"><profile_COMMON/></effect></library_effects>",
         "WARNING: No effect technique element found!\n", 0, 0},
        {"no shading element",
         "<library_effects><effect id=\"e\"><profile_COMMON><technique><extra/></technique>"
         "</profile_COMMON></effect></library_effects>",
         "WARNING: No effect type element found!\n", 0, 0},
        {"no diffuse",
         "<library_effects><effect id=\"e\"><profile_COMMON><technique><lambert/></technique>"
         "</profile_COMMON></effect></library_effects>",
         "WARNING: No diffuse effect element!\n", 1, 0},
        {"older material without shader",
         "<library_materials><material id=\"m\"/></library_materials>",
         "WARNING: No shader found!\n", 0, 0},
        {"older material without technique",
         "<library_materials><material id=\"m\"><shader/></material></library_materials>",
         "WARNING: No technique found!\n", 0, 0},
        {"older material without pass",
         "<library_materials><material id=\"m\"><shader><technique/></shader></material>"
         "</library_materials>",
         "WARNING: No pass found!\n", 0, 0},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mpName);
        vyrtest::LogCapture log;
        std::unique_ptr<Doc> pDoc =
            Doc::FromText(std::string("<COLLADA>") + c.mpLibs + "</COLLADA>");
        MaterialLibs libs;
        ReadMaterialLibs(mLoader, *pDoc, libs);
        EXPECT_TRUE(log.Contains(c.mpWarning)) << log.Text();
        EXPECT_EQ(libs.mvTextures.size(), c.mlTextures);
        EXPECT_EQ(libs.mvMaterials.size(), c.mlMaterials);
        // Runs zero times for rows without texture records, so it tests just the effects that were
        // kept despite their fault.
        for (const cColladaTexture& texture : libs.mvTextures)
            EXPECT_EQ(texture.msImage, "");
    }
}

TEST_F(ColladaReaderTest, LightsOfBothFormsGetTypeColourAndAngle)
{
    // The lights differ in what they leave out: a colour, two colour components or the type
    // itself. The last one uses the older form, with the type as an attribute and the values in
    // named "param" elements.
    std::unique_ptr<Doc> pDoc = Doc::FromText(R"(<COLLADA><library_lights>
      <light id="plain" name="Plain"><technique_common><point/></technique_common></light>
      <light id="orange"><technique_common><spot><color>1 0.5 0</color><falloff_angle>45</falloff_angle></spot></technique_common></light>
      <light id="short"><technique_common><point><color>0.5</color></point></technique_common></light>
      <light id="typeless"><technique_common/></light>
      <light id="older" type="POINT"><param name="COLOR">0.2 0.4 0.6</param><param name="ANGLE">30</param></light>
    </library_lights></COLLADA>)");
    MaterialLibs libs;
    ReadMaterialLibs(mLoader, *pDoc, libs);

    // Five lights give four records, since the one without a type is dropped. From there on
    // positions shift, and "older" is found at index 3.
    ASSERT_EQ(libs.mvLights.size(), 4u);
    EXPECT_TRUE(mLog.Contains("No Type element found!\n"));
    EXPECT_FALSE(mLog.Contains("WARNING: No Type")) << "a plain log line";

    EXPECT_EQ(libs.mvLights[0].msName, "Plain");
    EXPECT_EQ(libs.mvLights[0].msType, "point");
    // A light without a colour element is white, and without a falloff angle its angle is 0.
    EXPECT_EQ(libs.mvLights[0].mDiffuseColor, cColor(1, 1, 1, 1));
    EXPECT_EQ(libs.mvLights[0].mfAngle, 0.0f);
    EXPECT_EQ(libs.mvLights[1].msType, "spot");
    EXPECT_EQ(libs.mvLights[1].mDiffuseColor, cColor(1, 0.5f, 0, 1));
    EXPECT_EQ(libs.mvLights[1].mfAngle, 45.0f);
    // A colour that is given but too short is filled with zeros, not with white: "0.5" becomes
    // (0.5, 0, 0). Alpha is 1 in either case.
    EXPECT_EQ(libs.mvLights[2].mDiffuseColor, cColor(0.5f, 0, 0, 1));
    EXPECT_EQ(libs.mvLights[3].msId, "older");
    // The attribute says "POINT". It is stored in lower case, so both forms can be compared with
    // the same strings.
    EXPECT_EQ(libs.mvLights[3].msType, "point");
    EXPECT_EQ(libs.mvLights[3].mDiffuseColor, cColor(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(libs.mvLights[3].mfAngle, 30.0f);

    // The result points into the vector that was passed in, so it must not be used after that
    // vector is changed or destroyed. An unknown id gives null.
    EXPECT_EQ(mLoader.GetLight("orange", libs.mvLights), &libs.mvLights[1]);
    EXPECT_EQ(mLoader.GetLight("nothing", libs.mvLights), nullptr);
}

//------------------------------------------------------------------
// Visual scene

namespace
{
    // Reads nodes from text and owns the resulting scene. The unique_ptr member makes the class
    // impossible to copy, so the raw node pointers are deleted by one object.
    class SceneReader
    {
    public:
        // The reading happens here, so the loader's axis must be set before a SceneReader is
        // constructed. The text holds bare "node" elements, and the wrapper becomes the document
        // root.
        SceneReader(cMeshLoaderCollada& aLoader, const std::string& asNodes,
                    tColladaLightVec* apLights = nullptr)
        {
            mpDoc = Doc::FromText("<visual_scene>" + asNodes + "</visual_scene>");
            for (TiXmlElement* pNode = mpDoc->Root()->FirstChildElement("node"); pNode;
                 pNode = pNode->NextSiblingElement("node"))
                aLoader.LoadColladaScene(pNode, &mScene.mRoot, &mScene, apLights);
        }
        // Pointers obtained from Node() become invalid here. The root is a plain member and needs
        // no delete.
        ~SceneReader() { STLDeleteAll(mScene.mlstNodes); }

        // An unknown id is reported as a failure and the scene's root is returned, so the caller
        // can go on dereferencing the result without a null check.
        cColladaNode* Node(const std::string& asId)
        {
            for (cColladaNode* pNode : mScene.mlstNodes)
                if (pNode->msId == asId)
                    return pNode;
            ADD_FAILURE() << "no node " << asId;
            return &mScene.mRoot;
        }

        cColladaScene mScene;
        std::unique_ptr<Doc> mpDoc;
    };
} // namespace

TEST_F(ColladaReaderTest, NodeMatricesFollowDocumentOrderAndChildrenComeAfterParents)
{
    // A carries one transform of each kind plus geometry and materials, A1 and A1a check the chain
    // of parents, A2 refers to another file, and B has a light without url and a translate with a
    // missing number.
    SceneReader reader(mLoader, R"(
      <node id="A" name="Alpha" sid="a" type="NODE">
        <translate sid="t">1 2 3</translate>
        <rotate sid="r">0 1 0 90</rotate>
        <scale sid="s">2 2 2</scale>
        <matrix sid="m">1 0 0 9 0 1 0 9 0 0 1 9 0 0 0 1</matrix>
        <instance_geometry url="#Box01-mesh"><bind_material><technique_common>
          <instance_material symbol="x" target="#wood-mat"/>
          <instance_material symbol="y" target="#other-mat"/>
        </technique_common></bind_material></instance_geometry>
        <node id="A1"><translate>0 0 1</translate><node id="A1a"/></node>
        <node id="A2"><instance url="other.dae#Thing"/></node>
      </node>
      <node id="B"><instance_light/><translate>1 1</translate></node>)");
    cColladaScene& scene = reader.mScene;

    // A node enters the list before its children, and these before its next sibling. Walking the
    // list from front to back therefore meets a parent before the nodes that depend on its world
    // matrix.
    std::vector<std::string> vOrder;
    for (cColladaNode* pNode : scene.mlstNodes)
        vOrder.push_back(pNode->msId);
    EXPECT_EQ(vOrder, (std::vector<std::string>{"A", "A1", "A1a", "A2", "B"}));
    // The root's children are just A and B; deeper nodes hang from their own parents. The root
    // does not appear in the list above.
    EXPECT_EQ(scene.mRoot.mlstChildren.size(), 2u);

    cColladaNode* pA = reader.Node("A");
    EXPECT_EQ(pA->mpParent, &scene.mRoot);
    EXPECT_EQ(pA->msName, "Alpha");
    EXPECT_EQ(pA->msSid, "a");
    EXPECT_EQ(pA->msType, "NODE");
    // The "#" is removed from a reference within the document, and of the two instance_material
    // elements the first one counts.
    EXPECT_EQ(pA->msSource, "Box01-mesh");
    EXPECT_FALSE(pA->mbSourceIsFile);
    EXPECT_EQ(pA->msInstanceMaterial, "wood-mat");

    // The transforms multiply in document order: translate, then rotate, then scale. The "matrix"
    // element is recorded but has no part in the result; its offset of 9 9 9 would otherwise show
    // here.
    cMatrixf mtxExpected =
        cMath::MatrixMul(cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(1, 2, 3)),
                                          cMath::MatrixRotateY(cMath::ToRad(90))),
                         cMath::MatrixScale(cVector3f(2, 2, 2)));
    EXPECT_THAT(pA->m_mtxTransform, IsNear(mtxExpected, 1e-5f));
    // The world matrix equals the local one because the parent is the root, which adds no
    // transform of its own.
    EXPECT_THAT(pA->m_mtxWorldTransform, IsNear(mtxExpected, 1e-5f));
    EXPECT_THAT(pA->mvScale, IsNear(cVector3f(2, 2, 2), 1e-5f));

    // The record keeps all four transforms with type, sid and numbers, including the matrix that
    // is not applied.
    ASSERT_EQ(pA->mlstTransforms.size(), 4u);
    std::vector<std::string> vTypes;
    for (const cColladaTransform& transform : pA->mlstTransforms)
        vTypes.push_back(transform.msType + ":" + transform.msSid);
    EXPECT_EQ(vTypes, (std::vector<std::string>{"translate:t", "rotate:r", "scale:s", "matrix:m"}));
    EXPECT_EQ(pA->mlstTransforms.front().mvValues, (tFloatVec{1, 2, 3}));
    EXPECT_EQ(pA->mlstTransforms.back().mvValues.size(), 16u);

    // World = parent's world x local; a node without transforms sits at its parent.
    cColladaNode* pA1 = reader.Node("A1");
    EXPECT_THAT(
        pA1->m_mtxWorldTransform,
        IsNear(cMath::MatrixMul(mtxExpected, cMath::MatrixTranslate(cVector3f(0, 0, 1))), 1e-5f));
    EXPECT_THAT(reader.Node("A1a")->m_mtxWorldTransform, IsNear(pA1->m_mtxWorldTransform, 1e-5f));
    EXPECT_THAT(reader.Node("A1a")->m_mtxTransform, IsNear(cMatrixf::Identity, 1e-5f));

    cColladaNode* pA2 = reader.Node("A2");
    // A url with a file name in front of the "#" is kept whole, so the part after it can still be
    // told from the file.
    EXPECT_TRUE(pA2->mbSourceIsFile);
    EXPECT_EQ(pA2->msSource, "other.dae#Thing");

    // An instance without url counts as a file; a short translate reads 0 for what is missing.
    cColladaNode* pB = reader.Node("B");
    EXPECT_TRUE(pB->mbSourceIsFile);
    EXPECT_EQ(pB->msSource, "");
    // The translation stands in the last column, indexed as row and then column. "1 1" gives (1,
    // 1, 0).
    EXPECT_THAT(cVector3f(pB->m_mtxTransform.m[0][3], pB->m_mtxTransform.m[1][3],
                          pB->m_mtxTransform.m[2][3]),
                IsNear(cVector3f(1, 1, 0), 1e-5f));
    EXPECT_EQ(mLog.Text().find("WARNING"), std::string::npos);
}

TEST_F(ColladaReaderTest, ZUpNodeConvertsTranslationAndAxisButKeepsTheRecordAsWritten)
{
    // Must come before the reader below, whose constructor does the conversion.
    mLoader.SetZUp(true);
    SceneReader reader(mLoader, R"(<node id="N"><translate>1 2 3</translate>
                                   <rotate>0 1 0 90</rotate><scale>1 2 3</scale></node>)");
    cColladaNode* pN = reader.Node("N");
    // The translation turns as a position does, (1, 2, 3) to (-1, 3, 2). The axis (0, 1, 0)
    // becomes (0, 0, 1), so the rotation is about z with the angle unchanged. The scale swaps y
    // and z without a sign.
    cMatrixf mtxExpected =
        cMath::MatrixMul(cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(-1, 3, 2)),
                                          cMath::MatrixRotateZ(cMath::ToRad(90))),
                         cMath::MatrixScale(cVector3f(1, 3, 2)));
    EXPECT_THAT(pN->m_mtxTransform, IsNear(mtxExpected, 1e-5f));
    EXPECT_THAT(pN->mvScale, IsNear(cVector3f(1, 3, 2), 1e-5f));
    // The recorded values stay in the document's own axes. Code that takes them from the list has
    // to convert them itself, unlike m_mtxTransform and mvScale.
    EXPECT_EQ(pN->mlstTransforms.front().mvValues, (tFloatVec{1, 2, 3}));
    EXPECT_EQ((++pN->mlstTransforms.begin())->mvValues, (tFloatVec{0, 1, 0, 90}));
}

TEST_F(ColladaReaderTest, CollidersAreasAndLightsKeepTheirScaleOutOfTheMatrix)
{
    // A single record whose id matches the url of the Lamp node without its "#".
    tColladaLightVec vLights(1);
    vLights[0].msId = "lamp-light";
    const char* pNodes = R"(
      <node id="c" name="_collider_box"><translate>1 0 0</translate><scale>2 1 1</scale></node>
      <node id="cc" name="_CharCollider"><scale>3 3 3</scale></node>
      <node id="ar" name="_area_trigger"><scale>4 4 4</scale></node>
      <node id="l" name="Lamp"><instance_light url="#lamp-light"/><scale>5 5 5</scale></node>
      <node id="plain" name="collider"><scale>6 6 6</scale></node>)";

    // For colliders, areas and lights the size is handed over in mvScale alone, while the
    // translation still goes into the matrix: node c keeps its offset of 1 along x but shows no
    // factor of 2.
    SceneReader reader(mLoader, pNodes, &vLights);
    EXPECT_THAT(reader.Node("c")->m_mtxTransform,
                IsNear(cMath::MatrixTranslate(cVector3f(1, 0, 0)), 1e-5f));
    EXPECT_THAT(reader.Node("c")->mvScale, IsNear(cVector3f(2, 1, 1), 1e-5f));
    EXPECT_THAT(reader.Node("cc")->m_mtxTransform, IsNear(cMatrixf::Identity, 1e-5f));
    EXPECT_THAT(reader.Node("ar")->m_mtxTransform, IsNear(cMatrixf::Identity, 1e-5f));
    EXPECT_THAT(reader.Node("l")->m_mtxTransform, IsNear(cMatrixf::Identity, 1e-5f));
    // The scale is not lost when it is left out of the matrix; code that needs the size of a light
    // reads it here.
    EXPECT_THAT(reader.Node("l")->mvScale, IsNear(cVector3f(5, 5, 5), 1e-5f));
    // The name test starts at the second character.
    EXPECT_THAT(reader.Node("plain")->m_mtxTransform,
                IsNear(cMath::MatrixScale(cVector3f(6, 6, 6)), 1e-5f));

    // Without light records a light's scale is applied like any other.
    SceneReader noLights(mLoader, pNodes, nullptr);
    // Same text, same loader, but null in place of the light vector: Lamp is now treated as an
    // ordinary node and the factor of 5 lands in its matrix.
    EXPECT_THAT(noLights.Node("l")->m_mtxTransform,
                IsNear(cMath::MatrixScale(cVector3f(5, 5, 5)), 1e-5f));
}
