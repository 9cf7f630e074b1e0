// Decal geometry from a map's DecalMesh element: the vertex arrays as stored with the decal's
// colour, and elements whose counts and arrays disagree.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StaticGeometryFixture.h"
#include "graphics/Color.h"
#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "resources/EngineFileLoading.h"
#include "resources/XmlDocument.h"
#include "resources/LowLevelResources.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Text of one DecalMesh element, by default a quad whose counts and arrays agree. Everything
    // is a string, so a test can overwrite one field with a value that doesn't fit and leave the
    // rest valid; the warning it gets then comes from that one field.
    struct cArrays
    {
        std::string msVerts = "4";
        std::string msInds = "6";
        // Four floats a vertex, so 16 values make 4 vertices; the tangents are laid out the same
        // way. Normals and texture coordinates take three, so 12 values.
        std::string msPositions = "0 0 0 1 1 0 0 1 1 0 1 1 0 0 1 1";
        std::string msNormals = "0 1 0 0 1 0 0 1 0 0 1 0";
        std::string msTexCoords = "0 0 0 1 0 0 1 1 0 0 1 0";
        // Only the last vertex has w = -1, which shows whether the loader carries w through or
        // fills in a constant.
        std::string msTangents = "1 0 0 1 1 0 0 1 1 0 0 1 1 0 0 -1";
        std::string msIndices = "0 2 1 0 3 2";
    };

    // The counts are copied from their own fields and not worked out from the arrays, which is
    // what lets the two disagree. Nothing is escaped, so field values must not hold quotes or
    // angle brackets.
    std::string DecalMeshXml(const cArrays& a)
    {
        return "<DecalMesh NumVerts=\"" + a.msVerts + "\" NumInds=\"" + a.msInds +
               "\"><Positions Array=\"" + a.msPositions + "\"/><Normals Array=\"" + a.msNormals +
               "\"/><TexCoords Array=\"" + a.msTexCoords + "\"/><Tangents Array=\"" + a.msTangents +
               "\"/><Indices Array=\"" + a.msIndices + "\"/></DecalMesh>";
    }

    class StaticDecalMeshTest : public ::testing::Test, public StaticMapModules
    {
    protected:
        // The modules come first: indexing works through the resource system they create. Without
        // the indexed content the decal material could not be found by name.
        void SetUp() override
        {
            CreateStaticModules();
            IndexWithContent();
        }
        void TearDown() override { DestroyMapModules(); }

        // Runs the element text through a real file and parser before handing it to the loader.
        // The caller owns the mesh; the document is gone by the time a test looks at it, so the
        // mesh must hold its own copy of the data. An empty string gives a Decal root with no
        // DecalMesh child.
        std::unique_ptr<cMesh> Build(const std::string& asXml)
        {
            std::unique_ptr<iXmlDocument> pDoc(
                mpResources->GetLowLevel()->CreateXmlDocument("Decal"));
            const std::string sPath = AddFile("decal.xml", "<Decal>" + asXml + "</Decal>");
            EXPECT_TRUE(pDoc->CreateFromFile(cString::To16Char(sPath)));
            // The colour parts are all different and exact in binary, so swapped channels show and
            // the floats can be compared with plain equality.
            return std::unique_ptr<cMesh>(cEngineFileLoading::LoadDecalMeshHelper(
                pDoc->GetFirstElement("DecalMesh"), mpGraphics.get(), mpResources.get(), "stain",
                "static_decal.mat", cColor(0.5f, 0.25f, 0.125f, 1)));
        }

        vyrtest::LogCapture mLog;
    };
} // namespace

TEST_F(StaticDecalMeshTest, TheArraysGoIntoTheBufferAsStoredWithTheColour)
{
    std::unique_ptr<cMesh> pMesh = Build(DecalMeshXml(cArrays()));
    ASSERT_NE(pMesh, nullptr);
    EXPECT_EQ(pMesh->GetName(), "stain");
    ASSERT_EQ(pMesh->GetSubMeshNum(), 1);
    cSubMesh* pSub = pMesh->GetSubMesh(0);
    EXPECT_EQ(pSub->GetName(), "Main");
    EXPECT_EQ(pSub->GetMaterialName(), "static_decal.mat");
    EXPECT_NE(pSub->GetMaterial(), nullptr);
    iVertexBuffer* pVtx = pSub->GetVertexBuffer();
    ASSERT_NE(pVtx, nullptr);
    EXPECT_EQ(pVtx->GetVertexNum(), 4);
    EXPECT_EQ(pVtx->GetIndexNum(), 6);
    // Each row gives an element, its floats per vertex and the values of the first two vertices,
    // so a row holds twice its component count: 8 for positions, 6 for normals. The colour row has
    // no array in the XML; its values come from the colour passed by Build, repeated for each
    // vertex.
    const struct
    {
        eVertexBufferElement mElement;
        int mlComponents;
        std::vector<float> mvFirstTwo; // vertices 0 and 1
    } vCases[] = {
        {eVertexBufferElement_Position, 4, {0, 0, 0, 1, 1, 0, 0, 1}},
        {eVertexBufferElement_Normal, 3, {0, 1, 0, 0, 1, 0}},
        {eVertexBufferElement_Texture0, 3, {0, 0, 0, 1, 0, 0}},
        {eVertexBufferElement_Texture1Tangent, 4, {1, 0, 0, 1, 1, 0, 0, 1}},
        {eVertexBufferElement_Color0, 4, {0.5f, 0.25f, 0.125f, 1, 0.5f, 0.25f, 0.125f, 1}},
    };
    for (const auto& c : vCases)
    {
        // Stops the test on a wrong component count, because the pointer read below relies on it
        // to stay inside the array.
        ASSERT_EQ(pVtx->GetElementNum(c.mElement), c.mlComponents) << c.mElement;
        const float* pValues = pVtx->GetFloatArray(c.mElement);
        EXPECT_EQ(std::vector<float>(pValues, pValues + c.mvFirstTwo.size()), c.mvFirstTwo)
            << c.mElement;
    }
    // The last tangent's w is kept, not forced to 1.
    EXPECT_EQ(pVtx->GetFloatArray(eVertexBufferElement_Texture1Tangent)[15], -1.0f);
    const unsigned int* pIndices = pVtx->GetIndices();
    EXPECT_EQ(std::vector<unsigned int>(pIndices, pIndices + 6),
              (std::vector<unsigned int>{0, 2, 1, 0, 3, 2}));
}

TEST_F(StaticDecalMeshTest, CountsTheArraysDoNotBackAreSkippedWithAWarning)
{
    // Starts from fresh defaults on every call, so a change made for one case never carries into
    // the next.
    auto With = [](auto aChange)
    {
        cArrays a;
        aChange(a);
        return DecalMeshXml(a);
    };
    // The arrays miss by little where that matters: 11 normal floats against the 12 needed, and
    // index 4 where 0 to 3 are valid. A count of 1000000000 would need 4000000000 position floats,
    // more than a signed 32-bit int holds, so the size check must not wrap. Index -1 has to be
    // reported as -1, not as a large unsigned number. With no children at all, Positions is the
    // array named.
    const struct
    {
        const char* mpWhat;
        std::string msXml;
        const char* mpWarning;
    } vCases[] = {
        {"no NumInds", With([](cArrays& a) { a.msInds = "0"; }), "is missing geometry"},
        {"negative NumVerts", With([](cArrays& a) { a.msVerts = "-4"; }), "is missing geometry"},
        {"short positions", With([](cArrays& a) { a.msPositions = "0 0 0 1 1 0 0 1"; }),
         "has fewer Positions than its 4 vertices"},
        {"short normals", With([](cArrays& a) { a.msNormals = "0 1 0 0 1 0 0 1 0 0 1"; }),
         "has fewer Normals than its 4 vertices"},
        {"no tangents", With([](cArrays& a) { a.msTangents = ""; }),
         "has fewer Tangents than its 4 vertices"},
        {"vertex count beyond the arrays", With([](cArrays& a) { a.msVerts = "1000000000"; }),
         "has fewer Positions than its 1000000000 vertices"},
        {"short indices", With([](cArrays& a) { a.msIndices = "0 2 1"; }),
         "has fewer than its 6 indices"},
        {"index past the vertices", With([](cArrays& a) { a.msIndices = "0 2 1 0 4 2"; }),
         "has index 4 outside its 4 vertices"},
        {"negative index", With([](cArrays& a) { a.msIndices = "0 2 1 0 -1 2"; }),
         "has index -1 outside its 4 vertices"},
        {"no children", "<DecalMesh NumVerts=\"4\" NumInds=\"6\"/>",
         "has fewer Positions than its 4 vertices"},
    };
    for (const auto& c : vCases)
    {
        // The capture keeps growing over the whole test, so the search is limited to text written
        // after this point; otherwise an earlier case's warning could satisfy a later one.
        const size_t lLogStart = mLog.Text().size();
        EXPECT_EQ(Build(c.msXml), nullptr) << c.mpWhat;
        const std::string sLog = mLog.Text().substr(lLogStart);
        EXPECT_NE(sLog.find(std::string("WARNING: Decal stain ") + c.mpWarning), std::string::npos)
            << c.mpWhat << "\n"
            << sLog;
    }
    // No element at all is no decal, and nothing to say.
    const size_t lLogStart = mLog.Text().size();
    EXPECT_EQ(Build(""), nullptr);
    EXPECT_EQ(mLog.Text().substr(lLogStart).find("WARNING"), std::string::npos);
}

TEST_F(StaticDecalMeshTest, MapDecalsTakeTheirMaterialFromTheFileIndexOrTheirAttribute)
{
    const std::string sMesh = DecalMeshXml(cArrays());
    const std::string sIndex = "<FileIndex_Decals NumOfFiles=\"1\"><File Id=\"0\" "
                               "Path=\"static_decal.mat\"/></FileIndex_Decals>";
    // Decal b asks for index 1 while the file index holds only Id 0. It alone is dropped and the
    // map still loads; c needs no index because it names its material directly.
    ASSERT_NE(LoadMap(StaticMap("<Decals><Decal Name=\"a\" MaterialIndex=\"0\">" + sMesh +
                                    "</Decal><Decal Name=\"b\" MaterialIndex=\"1\">" + sMesh +
                                    "</Decal><Decal Name=\"c\" Material=\"static_wood.mat\">" +
                                    sMesh + "</Decal></Decals>",
                                {}, sIndex)),
              nullptr);
    EXPECT_TRUE(mLog.Contains("ERROR: Could not load decal 'b'! File index 1 is out of bounds!\n"));
    // The two remaining decals have different materials, so they stay separate meshes, in map
    // order.
    ASSERT_EQ(Geometry().mvMeshes.size(), 2u);
    EXPECT_EQ(Geometry().mvMeshes[0].msMaterial, "static_decal.mat");
    EXPECT_EQ(Geometry().mvMeshes[1].msMaterial, "static_wood.mat");
    // Decals are drawn only.
    EXPECT_TRUE(Geometry().mvBodies.empty());
}
