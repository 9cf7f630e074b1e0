// The merge rules on small maps: the index limit of a static body, the fast-physics rule,
// the static-object readers' choices, object combos, and the defaults a merged mesh gets for
// arrays a sub-mesh lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StaticGeometryFixture.h"
#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "physics/Physics.h"
#include "graphics/Material.h"
#include "resources/MaterialManager.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // The names serve twice: to open a model directly through the mesh manager and as entries of
    // the file list given to StaticMap, so both routes reach the same mesh.
    const char* kSphere = "core_12_12_sphere.dae";
    const char* kCube = "test_cube.dae";

    // Modules are created before and destroyed after every test, so a resource changed in one
    // test, such as a resized cube, does not leak into the next. Changes do last between loads
    // within one test.
    class StaticCombiningTest : public ::testing::Test, public StaticMapModules
    {
    protected:
        void SetUp() override { CreateStaticModules(); }
        void TearDown() override { DestroyMapModules(); }

        // Indices of the first sub-mesh of a content model.
        int IndexNumOf(const char* apFile)
        {
            // Direct use of the mesh or material manager in these tests comes after this call;
            // tests that only load a map leave it out.
            IndexWithContent();
            cMesh* pMesh = mpResources->GetMeshManager()->CreateMesh(apFile);
            EXPECT_NE(pMesh, nullptr) << apFile;
            // The count is copied before the mesh is given back, since the vertex buffer belongs
            // to it.
            const int lNum = pMesh->GetSubMesh(0)->GetVertexBuffer()->GetIndexNum();
            mpResources->GetMeshManager()->Destroy(pMesh);
            return lNum;
        }

        // Sizes of the triangle bodies in stored order, so one vector comparison checks how many
        // bodies there are, their order and their size. Bodies built from collider shapes are in
        // mvShapeBodies and do not show up here.
        std::vector<size_t> BodyIndexNums()
        {
            std::vector<size_t> v;
            for (const cVyrMapCombinedBody& body : Geometry().mvBodies)
                v.push_back(body.mvIndices.size());
            return v;
        }

        // The text grows over all loads of a test. Tests that load in a loop therefore remember
        // the length before each load and search only from there.
        vyrtest::LogCapture mLog;
    };
} // namespace

TEST_F(StaticCombiningTest, ABodyIsClosedByTheSubMeshThatPassesFiftyThousandIndices)
{
    const int lPerSphere = IndexNumOf(kSphere);
    ASSERT_GT(lPerSphere, 0);
    // The limit as a number: the loader's constant could drift. Spheres on one spot share
    // one tree node.
    const int kLimit = 50000;
    // The smallest number of spheres whose indices exceed the limit. With 792 indices each, 50000
    // / 792 is 63, and the 64th sphere brings the total to 50688. If the division is exact the +1
    // still holds, because reaching the limit is not passing it.
    const int lInFirst = kLimit / lPerSphere + 1;
    std::string sObjects;
    // Two spheres more than the first body takes, so that a second body has to be opened and its
    // size can be checked too.
    for (int i = 0; i < lInFirst + 2; ++i)
        sObjects += StaticObject("s" + std::to_string(i), "1 1 1");
    ASSERT_NE(LoadMap(StaticMap("<StaticObjects>" + sObjects + "</StaticObjects>", {kSphere})),
              nullptr);

    // The sub-mesh that passes the limit stays in the body it closes. The first body therefore
    // ends above 50000, and the next one starts with the sphere after it.
    EXPECT_EQ(BodyIndexNums(), (std::vector<size_t>{static_cast<size_t>(lInFirst * lPerSphere),
                                                    static_cast<size_t>(2 * lPerSphere)}));
    // These two checks guard the arithmetic above: the first body is over the limit with its last
    // sphere and not over it without.
    EXPECT_GT(lInFirst * lPerSphere, kLimit);
    EXPECT_LE((lInFirst - 1) * lPerSphere, kLimit);
    // The mesh has no such limit.
    ASSERT_EQ(Geometry().mvMeshes.size(), 1u);
    EXPECT_EQ(Geometry().mvMeshes[0].mvIndices.size(),
              static_cast<size_t>((lInFirst + 2) * lPerSphere));
}

TEST_F(StaticCombiningTest, FastPhysicsLeavesSubMeshesOfMoreThanThirtyIndicesOutOfTheBodies)
{
    // The table below relies on this count: 36 indices are above the threshold of thirty, and
    // dropping two triangles lands exactly on it.
    ASSERT_EQ(IndexNumOf(kCube), 36);
    const std::string sMap = StaticMap("<StaticObjects>" + StaticObject("cube", "0 0 0") +
                                           "</StaticObjects><Primitives>" +
                                           Plane("floor", "0 0 0", "2 0 2") + "</Primitives>",
                                       {kCube});
    const struct
    {
        int mlCubeIndices;
        unsigned int mlFlags;
        // Expected index counts, the plane's 6 before the cube's. A cube that is left out gives no
        // entry, not an empty body.
        std::vector<size_t> mvBodies;
    } vCases[] = {
        // The plane has no physics material and the cube's is "Default": two bodies.
        {36, 0, {6, 36}},
        {36, eWorldLoadFlag_FastPhysicsLoad, {6}},
        // Thirty is not more than thirty.
        {30, eWorldLoadFlag_FastPhysicsLoad, {6, 30}},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(std::to_string(c.mlCubeIndices) + " " + std::to_string(c.mlFlags));
        // The mesh manager shares this cube with the map: an open box of ten triangles.
        IndexWithContent();
        cMesh* pCube = mpResources->GetMeshManager()->CreateMesh(kCube);
        ASSERT_NE(pCube, nullptr);
        // This has to come before the load, which reads the index count from this same shared
        // buffer. In the first two cases the size stays 36; in the third it drops to 30.
        pCube->GetSubMesh(0)->GetVertexBuffer()->ResizeIndices(c.mlCubeIndices);

        ASSERT_NE(LoadMap(sMap, c.mlFlags), nullptr);
        EXPECT_EQ(BodyIndexNums(), c.mvBodies);
        // Drawing is not affected.
        EXPECT_EQ(Geometry().mvMeshes.size(), 2u);
        // Held until the checks are done, so the changed mesh stays loaded while the map uses it.
        mpResources->GetMeshManager()->Destroy(pCube);
    }
}

TEST_F(StaticCombiningTest, StaticObjectReadersFollowTheirAttributes)
{
    const struct
    {
        const char* mpWhat;
        std::string msObjects;
        size_t mlMeshes;
        std::vector<size_t> mvBodies;
        // Bodies made from a mesh's colliders, counted apart from the triangle bodies. A model
        // with colliders fills this one and leaves mvBodies empty.
        size_t mlShapeBodies;
        // Text the load must write, or null when none is expected. A text that starts with "ERROR"
        // also means the loader has to count a load error.
        const char* mpLog;
    } vCases[] = {
        {"MeshFilename before Filename",
         "<StaticObject Name=\"a\" MeshFilename=\"test_cube.dae\" Filename=\"nothing.dae\"/>",
         1,
         {36},
         0,
         nullptr},
        {"Filename alone",
         "<StaticObject Name=\"a\" Filename=\"test_cube.dae\"/>",
         1,
         {36},
         0,
         nullptr},
        {"a file index past the index",
         "<StaticObject Name=\"far\" FileIndex=\"3\"/>" + StaticObject("ok", "0 0 0"),
         1,
         {36},
         0,
         "ERROR: Could not load static object 'far', File index: 3 does is out of bounds!\n"},
        {"a missing mesh",
         "<StaticObject Name=\"a\" Filename=\"nothing.dae\"/>",
         0,
         {},
         0,
         "ERROR: Could not load mesh 'nothing.dae'\n"},
        {"a position past the limit",
         StaticObject("away", "0 10001 0"),
         0,
         {},
         0,
         "The object away has an invalid position"},
        {"not colliding", StaticObject("a", "0 0 0", 0, "Collides=\"false\""), 1, {}, 0, nullptr},
        // The door's colliders: five ordinary ones in one body, one for characters only.
        {"colliders", StaticObject("door", "0 0 0", 1), 1, {}, 2, nullptr},
        {"colliders, not colliding",
         StaticObject("door", "0 0 0", 1, "Collides=\"false\""),
         1,
         {},
         0,
         nullptr},
    };
    for (const auto& c : vCases)
    {
        const size_t lLogStart = mLog.Text().size();
        // The map itself loads in every case: a bad object is dropped and reported, and the others
        // remain. In the file index case, index 3 is outside the two-entry list, yet the object
        // "ok" still gives a mesh and a body.
        ASSERT_NE(LoadMap(StaticMap("<StaticObjects>" + c.msObjects + "</StaticObjects>",
                                    {kCube, "test_colliders.dae"})),
                  nullptr)
            << c.mpWhat;
        EXPECT_EQ(Geometry().mvMeshes.size(), c.mlMeshes) << c.mpWhat;
        EXPECT_EQ(BodyIndexNums(), c.mvBodies) << c.mpWhat;
        EXPECT_EQ(Geometry().mvShapeBodies.size(), c.mlShapeBodies) << c.mpWhat;
        const std::string sLog = mLog.Text().substr(lLogStart);
        if (c.mpLog != nullptr)
        {
            EXPECT_NE(sLog.find(c.mpLog), std::string::npos) << c.mpWhat << "\n" << sLog;
        }
        // find() == 0 means the text begins with "ERROR". The invalid position message does not,
        // so that case expects no counted error although the object is dropped. The null test
        // comes first because a std::string must not be built from a null pointer.
        EXPECT_EQ(MapLoader()->GetStaticLoadErrors() > 0,
                  c.mpLog != nullptr && std::string(c.mpLog).find("ERROR") == 0)
            << c.mpWhat;
    }
}

TEST_F(StaticCombiningTest, ObjectCombosMergeTheirMembersApartFromTheTree)
{
    // Four planes in one spot: a combo takes two of them (the second ID twice, and one that
    // does not exist), the tree merges the other two.
    const std::string sPlanes =
        Plane("a", "0 0 0", "1 0 1", "ID=\"1\"") + Plane("b", "0 0 0", "1 0 1", "ID=\"2\"") +
        Plane("c", "0 0 0", "1 0 1", "ID=\"3\"") + Plane("d", "0 0 0", "1 0 1", "ID=\"4\"");
    // The ID list mixes comma, space and tab as separators and reads as 1, 2, 2, 9.
    ASSERT_NE(LoadMap(StaticMap("<Primitives>" + sPlanes +
                                "</Primitives><StaticObjectCombos><Combo ID=\"7\" "
                                "ObjIds=\"1, 2\t2 9\"/></StaticObjectCombos>")),
              nullptr);
    // The first 2 finds its plane; the repeated 2 is reported just like the unknown 9, so a member
    // can be taken only once.
    EXPECT_EQ(mLog.Count(" Object id 2 in group 7 does not exist!\n"), 1);
    EXPECT_EQ(mLog.Count(" Object id 9 in group 7 does not exist!\n"), 1);
    // All four planes share a spot and a material, so without the combo they would merge into one
    // mesh of 16 vertices. The combo's mesh comes first, and each pair has 2 x 4 vertices and 2 x
    // 6 indices.
    ASSERT_EQ(Geometry().mvMeshes.size(), 2u);
    EXPECT_EQ(Geometry().mvMeshes[0].mlVertexCount, 8) << "the combo's two planes";
    EXPECT_EQ(Geometry().mvMeshes[1].mlVertexCount, 8) << "the other two";
    EXPECT_EQ(BodyIndexNums(), (std::vector<size_t>{12, 12}));
    EXPECT_TRUE(mLog.Contains("    Object Combining: "));
}

TEST_F(StaticCombiningTest, FastStaticLoadSkipsDecalsAndGivesPrimitivesTheFastMaterial)
{
    // Set once, ahead of both loads. The first load, without the flag, shows that naming a fast
    // material changes nothing by itself.
    mpResources->GetMeshManager()->SetFastloadMaterial("static_wood.mat");
    // One triangle written out by hand. Positions and tangents take four numbers per vertex,
    // normals and texture coordinates three, so three vertices need 12, 12, 9 and 9 values.
    const std::string sDecal =
        "<Decals><Decal Name=\"d\" Material=\"static_decal.mat\"><DecalMesh NumVerts=\"3\" "
        "NumInds=\"3\"><Positions Array=\"0 0 0 1 1 0 0 1 0 0 1 1\"/><Normals Array=\"0 1 0 0 1 "
        "0 0 1 0\"/><TexCoords Array=\"0 0 0 1 0 0 0 1 0\"/><Tangents Array=\"1 0 0 1 1 0 0 1 1 "
        "0 0 1\"/><Indices Array=\"0 1 2\"/></DecalMesh></Decal></Decals>";
    const std::string sMap =
        StaticMap("<Primitives>" + Plane("p", "0 0 0", "1 0 1") + "</Primitives>" + sDecal);
    for (unsigned int lFlags : {0u, static_cast<unsigned int>(eWorldLoadFlag_FastStaticLoad)})
    {
        const size_t lLogStart = mLog.Text().size();
        ASSERT_NE(LoadMap(sMap, lFlags), nullptr);
        const bool bFast = lFlags != 0;
        EXPECT_EQ(Geometry().mvMeshes.size(), bFast ? 1u : 2u);
        // Searching from lLogStart matters here: the first load does write this line, and a search
        // of the whole log would find it again during the fast load.
        EXPECT_EQ(mLog.Text().find("    Decal Loading: ", lLogStart) != std::string::npos, !bFast);
        // The file's material name stays with the sub-mesh either way. The decal casts no
        // shadow and comes first.
        const cVyrMapCombinedMesh& plane = Geometry().mvMeshes.back();
        EXPECT_EQ(plane.msMaterial, "static_stone.mat");
        // The material the drawn entity really uses, as opposed to msMaterial, which keeps the
        // name from the map file. Only this one changes with the flag.
        cMaterial* pMaterial = plane.mpEntity->GetMesh()->GetSubMesh(0)->GetMaterial();
        ASSERT_NE(pMaterial, nullptr);
        EXPECT_EQ(cString::GetFileName(pMaterial->GetName()),
                  bFast ? "static_wood.mat" : "static_stone.mat");
        // Whether the load was fast or not, the mesh manager must be out of fast material mode
        // afterwards, so later meshes get their own materials.
        EXPECT_FALSE(mpResources->GetMeshManager()->GetUseFastloadMaterial());
    }
}

TEST_F(StaticCombiningTest, MergedMeshesGetDefaultsForArraysASubMeshLacks)
{
    // The loaders give every sub-mesh colours and tangents; the mesh manager shares this cube
    // with the map after both are taken out of it.
    IndexWithContent();
    cMesh* pCube = mpResources->GetMeshManager()->CreateMesh(kCube);
    ASSERT_NE(pCube, nullptr);
    cSubMesh* pCubeSub = pCube->GetSubMesh(0);
    iVertexBuffer* pFull = pCubeSub->GetVertexBuffer();
    // The copy keeps positions, normals and the first texture coordinates only. The old buffer is
    // the copy's source, so it is deleted last, once the sub-mesh points to the new one.
    pCubeSub->SetVertexBuffer(pFull->CreateCopy(
        eVertexBufferType_Software, eVertexBufferUsageType_Static,
        eVertexElementFlag_Position | eVertexElementFlag_Normal | eVertexElementFlag_Texture0));
    delete pFull;
    // Without these two checks the test could pass on the cube's own colours and tangents and
    // prove nothing about the defaults.
    ASSERT_EQ(pCubeSub->GetVertexBuffer()->GetElementNum(eVertexBufferElement_Color0), 0);
    ASSERT_EQ(pCubeSub->GetVertexBuffer()->GetElementNum(eVertexBufferElement_Texture1Tangent), 0);

    // A merged mesh still has white colours and unit tangents for every vertex, and every
    // value of every array is a number.
    ASSERT_NE(LoadMap(StaticMap("<StaticObjects>" + StaticObject("a", "0 0 0") +
                                    StaticObject("b", "0.5 0 0") + "</StaticObjects>",
                                {kCube})),
              nullptr);
    ASSERT_EQ(Geometry().mvMeshes.size(), 1u);
    const cVyrMapCombinedMesh& mesh = Geometry().mvMeshes[0];
    // Two cubes of 24 vertices each.
    EXPECT_EQ(mesh.mlVertexCount, 48);
    const struct
    {
        eVertexBufferElement mElement;
        // The value expected for one vertex, repeated over the whole array.
        std::vector<float> mvDefault;
    } vDefaults[] = {
        {eVertexBufferElement_Color0, {1, 1, 1, 1}},
        {eVertexBufferElement_Texture1Tangent, {1, 0, 0, 1}},
    };
    for (const auto& d : vDefaults)
    {
        const cMapCacheElementArray* pArray = mesh.GetArray(d.mElement);
        ASSERT_NE(pArray, nullptr) << d.mElement;
        ASSERT_EQ(pArray->mvFloats.size(), 48u * 4) << d.mElement;
        // i % 4 picks the component within a vertex: float 7 is the fourth component of the second
        // vertex, which is 1 in both defaults.
        for (size_t i = 0; i < pArray->mvFloats.size(); ++i)
            ASSERT_EQ(pArray->mvFloats[i], d.mvDefault[i % 4]) << d.mElement << " " << i;
    }
    for (const cMapCacheElementArray& array : mesh.mvElements)
    {
        // Each array has its own number of components, but all must cover the same 48 vertices,
        // because one index addresses every array.
        EXPECT_EQ(array.mvFloats.size(), static_cast<size_t>(48 * array.mlComponents));
        EXPECT_TRUE(std::all_of(array.mvFloats.begin(), array.mvFloats.end(),
                                [](float f) { return std::isfinite(f); }))
            << array.mElement;
    }
    // The five arrays in ascending element order, as the cache stores them.
    std::vector<int> vElements;
    for (const cMapCacheElementArray& array : mesh.mvElements)
        vElements.push_back(array.mElement);
    EXPECT_EQ(vElements, (std::vector<int>{0, 1, 2, 4, 5}));
    // Positions are in world space with w = 1: the second cube lies half a metre further on.
    const cBounds bounds = BoundsOf(mesh);
    // The cube at the origin reaches x = 1, so the one moved by 0.5 reaches 1.5. Positions left in
    // local space would give 1.
    EXPECT_FLOAT_EQ(bounds.mvMax[0], 1.5f);
    EXPECT_FLOAT_EQ(mesh.GetArray(eVertexBufferElement_Position)->mvFloats[3], 1.0f);
    mpResources->GetMeshManager()->Destroy(pCube);
}

TEST_F(StaticCombiningTest, AColliderOfUnknownTypeIsSkippedNotANullShape)
{
    // The mesh manager shares the loaded mesh with the map; its first collider gets a type
    // no reader knows.
    IndexWithContent();
    cMesh* pMesh = mpResources->GetMeshManager()->CreateMesh("test_colliders.dae");
    ASSERT_NE(pMesh, nullptr);
    cSubMesh* pDoor = pMesh->GetSubMeshName("Door");
    ASSERT_NE(pDoor, nullptr);
    // More than two colliders, so that ordinary ones remain after one is skipped and there is
    // still one for characters only.
    ASSERT_GT(pDoor->GetColliderNum(), 2);
    int lOrdinary = 0;
    for (int i = 0; i < pDoor->GetColliderNum(); ++i)
        lOrdinary += !pDoor->GetCollider(i)->mbCharCollider;
    // The altered collider must be an ordinary one, since the shape count below is expected to
    // drop in the ordinary body.
    ASSERT_FALSE(pDoor->GetCollider(0)->mbCharCollider);
    pDoor->GetCollider(0)->mType = static_cast<eCollideShapeType>(5);

    ASSERT_NE(
        LoadMap(StaticMap("<StaticObjects>" + StaticObject("door", "0 0 0") + "</StaticObjects>",
                          {"test_colliders.dae"})),
        nullptr);
    EXPECT_TRUE(mLog.Contains("has unknown shape type 5, skipped\n")) << mLog.Text();
    // Losing one shape does not lose its body: the ordinary colliders and the character collider
    // still give one body each.
    ASSERT_EQ(Geometry().mvShapeBodies.size(), 2u);
    // The ordinary body comes first. With five ordinary colliders, four shapes are left.
    EXPECT_EQ(static_cast<int>(Geometry().mvShapeBodies[0].mvShapes.size()), lOrdinary - 1);
    for (const cVyrMapShapeBody& body : Geometry().mvShapeBodies)
        for (const cMapCacheShape& shape : body.mvShapes)
            EXPECT_NE(shape.mlType, 5);
    mpResources->GetMeshManager()->Destroy(pMesh);
}

// One material in one node: the shadow setting alone splits both the meshes and the bodies,
// unshadowed first.
TEST_F(StaticCombiningTest, TheShadowSettingSplitsARunOfOneMaterial)
{
    // The unshadowed plane stands between the other two in the map, yet these still end up
    // together. The split follows the setting, not the order in the file.
    ASSERT_NE(LoadMap(StaticMap("<Primitives>" + Plane("a", "0 0 0", "1 0 1") + "" +
                                Plane("b", "0 0 0", "1 0 1", "CastShadows=\"false\"") +
                                Plane("c", "0 0 0", "1 0 1") + "</Primitives>")),
              nullptr);
    const cVyrMapStaticGeometry& geo = Geometry();
    ASSERT_EQ(geo.mvMeshes.size(), 2u);
    EXPECT_FALSE(geo.mvMeshes[0].mbCastShadows);
    // Plane b alone: 4 vertices and 6 indices. Planes a and c together give 8 and 12.
    EXPECT_EQ(geo.mvMeshes[0].mlVertexCount, 4);
    EXPECT_TRUE(geo.mvMeshes[1].mbCastShadows);
    EXPECT_EQ(geo.mvMeshes[1].mlVertexCount, 8);
    EXPECT_EQ(BodyIndexNums(), (std::vector<size_t>{6, 12}));
    ASSERT_EQ(geo.mvBodies.size(), 2u);
    // A body takes its light blocking from the shadow setting of its sub-meshes, which is why one
    // body cannot hold both kinds.
    EXPECT_FALSE(geo.mvBodies[0].mbBlocksLight);
    EXPECT_TRUE(geo.mvBodies[1].mbBlocksLight);
}

TEST_F(StaticCombiningTest, OneSidedSubMeshesWithAReflectingMaterialKeepMeshesOfTheirOwn)
{
    const std::string sMap =
        StaticMap("<Primitives>" + Plane("a", "0 0 0", "1 0 1") + Plane("b", "0 0 0", "1 0 1") +
                  Plane("c", "0 0 0", "1 0 1") + "</Primitives>");
    IndexWithContent();
    // The same material the planes use, shared through the manager, so the flag set here is what
    // the loader sees.
    cMaterial* pMaterial = mpResources->GetMaterialManager()->CreateMaterial("static_stone.mat");
    ASSERT_NE(pMaterial, nullptr);
    for (bool bReflects : {false, true})
    {
        // Set before each load, because the choice is made while merging. The load without
        // reflection comes first and shows that the three planes do merge otherwise.
        pMaterial->SetHasWorldReflection(bReflects);
        ASSERT_NE(LoadMap(sMap), nullptr);
        ASSERT_FALSE(Geometry().mvMeshes.empty());
        ASSERT_TRUE(Geometry().mvMeshes[0].mpEntity->GetMesh() != nullptr);
        EXPECT_EQ(Geometry().mvMeshes.size(), bReflects ? 3u : 1u) << bReflects;
        // The physics does not care.
        EXPECT_EQ(BodyIndexNums(), (std::vector<size_t>{18})) << bReflects;
    }
    // Released only after both loads, so the flag is not lost with the material in between.
    mpResources->GetMaterialManager()->Destroy(pMaterial);
}
