// Seeded damage to a map's static sections: every damaged map loads or fails cleanly, and
// what it loads is whole (indices inside their vertices, arrays as long as their counts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StaticGeometryFixture.h"
#include "XmlMutation.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Undamaged source for all the mutants, with each static section filled so that damage can
    // land in any of them. Objects are named both by FileIndex and by MeshFilename, and the
    // combo's ids 1, 5 and 7 refer to the cube, the floor plane and the decal, one from each
    // section. The references and counts must stay consistent, since the test first loads this
    // text as it is.
    const char* kStaticMap =
        "<Level><MapData><MapContents>\n"
        " <FileIndex_Decals NumOfFiles=\"1\"><File Id=\"0\" Path=\"static_decal.mat\"/>"
        "</FileIndex_Decals>\n"
        " <FileIndex_StaticObjects NumOfFiles=\"3\"><File Id=\"0\" Path=\"test_cube.dae\"/>"
        "<File Id=\"1\" Path=\"test_colliders.dae\"/><File Id=\"2\" Path=\"static_pillar.dae\"/>"
        "</FileIndex_StaticObjects>\n"
        " <StaticObjects>\n"
        "  <StaticObject Name=\"cube\" ID=\"1\" FileIndex=\"0\" WorldPos=\"1 0 1\" "
        "Rotation=\"0 0.5 0\" Scale=\"1 2 1\" CastShadows=\"false\"/>\n"
        "  <StaticObject Name=\"door\" ID=\"2\" FileIndex=\"1\" WorldPos=\"-1 0 1\" "
        "Scale=\"2 2 2\"/>\n"
        "  <StaticObject Name=\"pillar\" ID=\"3\" FileIndex=\"2\" WorldPos=\"0 0 -2\"/>\n"
        "  <StaticObject Name=\"named\" ID=\"4\" MeshFilename=\"test_cube.dae\" "
        "WorldPos=\"3 0 3\" Collides=\"false\"/>\n"
        " </StaticObjects>\n"
        " <Primitives>\n"
        "  <Plane Name=\"floor\" ID=\"5\" Material=\"static_stone.mat\" WorldPos=\"-5 0 -5\" "
        "StartCorner=\"-5 0 -5\" EndCorner=\"5 0 5\" Corner2UV=\"1 0\" Corner3UV=\"1 1\"/>\n"
        "  <Plane Name=\"wall\" ID=\"6\" Material=\"static_wood.mat\" StartCorner=\"0 0 0\" "
        "EndCorner=\"4 3 0\" CastShadows=\"false\"/>\n"
        " </Primitives>\n"
        " <Decals>\n"
        "  <Decal Name=\"stain\" ID=\"7\" MaterialIndex=\"0\" Color=\"1 0 0 1\">"
        "<DecalMesh NumVerts=\"4\" NumInds=\"6\"><Positions Array=\"0 0 0 1 1 0 0 1 1 0 1 1 0 0 "
        "1 1\"/><Normals Array=\"0 1 0 0 1 0 0 1 0 0 1 0\"/><TexCoords Array=\"0 0 0 1 0 0 1 1 0 "
        "0 1 0\"/><Tangents Array=\"1 0 0 1 1 0 0 1 1 0 0 1 1 0 0 1\"/><Indices Array=\"0 2 1 0 "
        "3 2\"/></DecalMesh></Decal>\n"
        " </Decals>\n"
        " <StaticObjectCombos><Combo ID=\"1\" ObjIds=\"1 5 7\"/></StaticObjectCombos>\n"
        "</MapContents></MapData></Level>\n";

    class StaticHostileInputTest : public ::testing::Test, public StaticMapModules
    {
    protected:
        // No indexing here: LoadMap does its own, and the test indexes again once the mutants are
        // written.
        void SetUp() override { CreateStaticModules(); }
        void TearDown() override { DestroyMapModules(); }
        vyrtest::LogCapture mLog;
    };

    // Empty when the records are whole; else what is wrong.
    std::string CheckWhole(const cVyrMapStaticGeometry& aGeo)
    {
        // Returns at the first fault found. Geometry with no records passes too, so a caller that
        // needs content must check for it separately.
        for (const cVyrMapCombinedMesh& mesh : aGeo.mvMeshes)
        {
            // Ruling out counts of zero or less first makes the casts to unsigned below valid.
            if (mesh.mlVertexCount <= 0 || mesh.mvIndices.empty() || mesh.mpEntity == nullptr)
                return mesh.msName + " is empty";
            // Indices are unsigned, so a -1 that slipped through would read as 4294967295 and fail
            // this same comparison.
            for (uint32_t i : mesh.mvIndices)
                if (i >= static_cast<uint32_t>(mesh.mlVertexCount))
                    return mesh.msName + " has an index past its vertices";
            // The length must match exactly, so a longer array fails as well: 24 vertices of 4
            // components need 96 floats.
            for (const cMapCacheElementArray& array : mesh.mvElements)
                if (array.mvFloats.size() !=
                    static_cast<size_t>(mesh.mlVertexCount) * array.mlComponents)
                    return mesh.msName + " has a short array";
        }
        for (const cVyrMapCombinedBody& body : aGeo.mvBodies)
        {
            if (body.mpBody == nullptr || body.mpShape == nullptr)
                return body.msName + " has no body";
            // Bodies store no vertex count; it comes from four floats a position. The division
            // rounds down, so 10 floats count as 2 vertices and an incomplete third can't be
            // indexed.
            for (uint32_t i : body.mvIndices)
                if (i >= body.mvPositions.size() / 4)
                    return body.msName + " has an index past its vertices";
        }
        for (const cVyrMapShapeBody& body : aGeo.mvShapeBodies)
            for (const cMapCacheShape& shape : body.mvShapes)
                if (shape.mlType < eCollideShapeType_Box ||
                    shape.mlType > eCollideShapeType_Capsule)
                    return "a collider body holds an unknown shape";
        return "";
    }
} // namespace

TEST_F(StaticHostileInputTest, DamagedStaticSectionsLoadOrFailCleanly)
{
    // The undamaged map has to load whole and give both meshes and collider bodies, or the checks
    // on the mutants could pass with nothing to look at.
    ASSERT_NE(LoadMap(kStaticMap), nullptr);
    ASSERT_EQ(CheckWhole(Geometry()), "");
    ASSERT_FALSE(Geometry().mvMeshes.empty());
    ASSERT_FALSE(Geometry().mvShapeBodies.empty());
    // The world list must be empty before the loop, because a failed load is checked by finding no
    // world left.
    mpScene->DestroyWorld(mpScene->GetWorldList().front());

    const int kNum = 250;
    // Mutant i uses seed 30100 + i, which is also the number in its file name, so the files run
    // from damaged30100.map to damaged30349.map.
    const uint32_t kFirstSeed = 30100;
    std::vector<vyrtest::cXmlMutant> vMutants;
    ASSERT_TRUE(vyrtest::cXmlMutator(kStaticMap)
                    .WriteAll(mDir.File("damaged"), ".map", kFirstSeed, kNum, vMutants));
    // The mutants were written after LoadMap built its index, so they can't be found by name until
    // it is built again.
    IndexWithContent();

    int lLoaded = 0;
    for (int i = 0; i < kNum; ++i)
    {
        const std::string& sWhat = vMutants[i].msWhat;
        for (unsigned int lFlags : {0u, static_cast<unsigned int>(eWorldLoadFlag_FastPhysicsLoad |
                                                                  eWorldLoadFlag_FastStaticLoad)})
        {
            cWorld* pWorld =
                mpScene->LoadWorld("damaged" + std::to_string(kFirstSeed + i) + ".map", lFlags);
            if (pWorld == nullptr)
            {
                // A load that gives up must take back what it had already built: no world in the
                // list and no physics object still counted as live.
                ASSERT_TRUE(mpScene->GetWorldList().empty()) << sWhat;
                ASSERT_EQ(mLowLevelPhysics.mlLive, 0) << sWhat;
                continue;
            }
            ++lLoaded;
            ASSERT_EQ(CheckWhole(Geometry()), "") << sWhat;
            // A few frames are stepped because bad geometry might only show once the world is in
            // use.
            for (int j = 0; j < 3; ++j)
                pWorld->Update(1.0f / 60.0f);
            mpScene->DestroyWorld(pWorld);
            // Checked after every load, so a leak is reported against the mutant that caused it.
            ASSERT_EQ(mLowLevelPhysics.mlLive, 0) << sWhat;
        }
    }
    // Counts loads, not files: 250 mutants with two flag sets give at most 500, and more than 125
    // must succeed. Otherwise the run would hardly reach the whole-geometry checks.
    EXPECT_GT(lLoaded, kNum / 2);
}
