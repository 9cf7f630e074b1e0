// The generated room through a full map load: merged meshes per tree node and material,
// static bodies per physics material and collider kind, collider bodies, the decal and the
// object combo; two loads give the same records.
#include <gtest/gtest.h>

#include <cstdio>
#include <tinyxml.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "StaticGeometryFixture.h"
#include "graphics/Mesh.h"
#include "graphics/MeshCreator.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "math/Math.h"
#include "physics/Physics.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "scene/RenderableContainer_BoxTree.h"
#include "scene/SubMeshEntity.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    const std::string kRoom = std::string(VYR_CONTENT_DIR) + "/test/static/static_room.map";

    // (material file, casts shadows, vertices) of one merged mesh.
    typedef std::tuple<std::string, bool, int> tMeshRun;

    class StaticRoomTest : public ::testing::Test, public StaticMapModules
    {
    protected:
        void SetUp() override
        {
            CreateStaticModules();
            for (const char* pName : {"Rock", "Wood", "Metal"})
                mpPhysics->CreateSurfaceData(pName);
        }
        void TearDown() override { DestroyMapModules(); }

        cWorld* LoadRoom(unsigned int alFlags = 0)
        {
            // A copy in the test's own folder: the static pass itself, never a cache another
            // load wrote beside the generated map.
            AddFile("room_copy.map", vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) +
                                                       "/test/static/static_room.map"));
            std::remove(mDir.File("room_copy.map_cache").c_str());
            IndexWithContent();
            return mpScene->LoadWorld("room_copy.map", alFlags);
        }

        // The runs the merge must give, found apart from the loader: the room's drawn
        // sub-meshes (combo members left out) in a tree tuned as the map pass tunes its own,
        // grouped per node by shadow setting and material.
        std::multiset<tMeshRun> ExpectedTreeRuns()
        {
            TiXmlDocument doc;
            EXPECT_TRUE(doc.LoadFile(kRoom.c_str()));
            TiXmlElement* pContents =
                doc.RootElement()->FirstChildElement("MapData")->FirstChildElement("MapContents");
            std::vector<std::string> vFiles;
            for (TiXmlElement* p =
                     pContents->FirstChildElement("FileIndex_StaticObjects")->FirstChildElement();
                 p != nullptr; p = p->NextSiblingElement())
                vFiles.push_back(p->Attribute("Path"));
            std::set<int> setCombo;
            for (TiXmlElement* p =
                     pContents->FirstChildElement("StaticObjectCombos")->FirstChildElement();
                 p != nullptr; p = p->NextSiblingElement())
            {
                tIntVec vIds;
                cString::GetIntVec(p->Attribute("ObjIds"), vIds);
                setCombo.insert(vIds.begin(), vIds.end());
            }

            cRenderableContainer_BoxTree tree;
            tree.SetTuning(200, 3.0f, 30.0f, 0.03f, 400, 0.8f);
            std::vector<std::unique_ptr<cMeshEntity>> vEntities;
            auto Place = [&](cMesh* apMesh, const cVector3f& avPos, bool abShadows)
            {
                vEntities.emplace_back(new cMeshEntity(
                    "e", apMesh, mpResources->GetMaterialManager(), mpResources->GetMeshManager(),
                    mpResources->GetAnimationManager()));
                cMeshEntity* pEntity = vEntities.back().get();
                pEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster, abShadows);
                pEntity->SetMatrix(cMath::MatrixTranslate(avPos));
                for (int i = 0; i < pEntity->GetSubMeshEntityNum(); ++i)
                    if (pEntity->GetSubMeshEntity(i)->GetSubMesh()->GetName()[0] != '_')
                        tree.Add(pEntity->GetSubMeshEntity(i));
            };
            auto Bool = [](TiXmlElement* p, const char* apName) {
                return p->Attribute(apName) == nullptr ||
                       std::string(p->Attribute(apName)) != "false";
            };
            for (TiXmlElement* p =
                     pContents->FirstChildElement("StaticObjects")->FirstChildElement();
                 p != nullptr; p = p->NextSiblingElement())
            {
                if (setCombo.count(std::stoi(p->Attribute("ID"))))
                    continue;
                cMesh* pMesh = mpResources->GetMeshManager()->CreateMesh(
                    vFiles[std::stoi(p->Attribute("FileIndex"))]);
                Place(pMesh, cString::ToVector3f(p->Attribute("WorldPos"), cVector3f(0)),
                      Bool(p, "CastShadows"));
            }
            for (TiXmlElement* p = pContents->FirstChildElement("Primitives")->FirstChildElement();
                 p != nullptr; p = p->NextSiblingElement())
            {
                cMesh* pMesh = mpGraphics->GetMeshCreator()->CreatePlane(
                    "p", cString::ToVector3f(p->Attribute("StartCorner"), cVector3f(0)),
                    cString::ToVector3f(p->Attribute("EndCorner"), cVector3f(0)), cVector2f(0),
                    cVector2f(0), cVector2f(0), cVector2f(0), p->Attribute("Material"));
                pMesh->GetSubMesh(0)->SetMaterialName(p->Attribute("Material"));
                Place(pMesh, cString::ToVector3f(p->Attribute("WorldPos"), cVector3f(0)),
                      Bool(p, "CastShadows"));
            }
            // The decal's material is its own: it is one run wherever its node is.
            tree.Compile();

            std::multiset<tMeshRun> runs;
            std::vector<iRenderableContainerNode*> vStack{tree.GetRoot()};
            while (!vStack.empty())
            {
                iRenderableContainerNode* pNode = vStack.back();
                vStack.pop_back();
                for (iRenderableContainerNode* pChild : *pNode->GetChildNodeList())
                    vStack.push_back(pChild);
                std::map<std::pair<std::string, bool>, int> mapRuns;
                for (iRenderable* pObject : *pNode->GetObjectList())
                {
                    auto* pSub = static_cast<cSubMeshEntity*>(pObject);
                    mapRuns[{pSub->GetSubMesh()->GetMaterialName(),
                             pObject->GetRenderFlagBit(eRenderableFlag_ShadowCaster)}] +=
                        pObject->GetVertexBuffer()->GetVertexNum();
                }
                for (const auto& run : mapRuns)
                    runs.insert(tMeshRun(run.first.first, run.first.second, run.second));
            }
            for (int i = 0; i < static_cast<int>(vEntities.size()); ++i)
                for (int s = 0; s < vEntities[i]->GetSubMeshEntityNum(); ++s)
                    tree.Remove(vEntities[i]->GetSubMeshEntity(s));
            return runs;
        }

        vyrtest::LogCapture mLog;
    };

    std::string MaterialOf(const std::string& asPath)
    {
        return cString::GetFileName(asPath);
    }
} // namespace

TEST_F(StaticRoomTest, MeshesAreMergedPerTreeNodeAndMaterial)
{
    cWorld* pWorld = LoadRoom();
    ASSERT_NE(pWorld, nullptr);
    const cVyrMapStaticGeometry& geo = Geometry();

    std::multiset<tMeshRun> actual;
    std::multiset<tMeshRun> combo;
    for (const cVyrMapCombinedMesh& mesh : geo.mvMeshes)
    {
        // Each name once, numbered in creation order.
        EXPECT_EQ(mesh.msName, "CombinedObjects" + std::to_string(&mesh - geo.mvMeshes.data()));
        ASSERT_NE(mesh.mpEntity, nullptr);
        EXPECT_EQ(
            mesh.mpEntity->GetSubMeshEntity(0)->GetRenderFlagBit(eRenderableFlag_ShadowCaster),
            mesh.mbCastShadows);
        EXPECT_EQ(mesh.mvIndices.size() * 2, static_cast<size_t>(mesh.mlVertexCount) * 3)
            << "boxes, planes and the decal: 2 triangles for every 4 vertices";
        if (MaterialOf(mesh.msMaterial) == "static_decal.mat")
            continue;
        // The combo comes first: before the tree is compiled.
        if (&mesh - geo.mvMeshes.data() < 3)
            combo.insert(
                tMeshRun(MaterialOf(mesh.msMaterial), mesh.mbCastShadows, mesh.mlVertexCount));
        else
            actual.insert(tMeshRun(mesh.msMaterial, mesh.mbCastShadows, mesh.mlVertexCount));
    }
    EXPECT_EQ(combo, (std::multiset<tMeshRun>{{"static_stone.mat", true, 24},
                                              {"static_wood.mat", true, 24},
                                              {"static_metal.mat", true, 24}}));
    const std::multiset<tMeshRun> expected = ExpectedTreeRuns();
    EXPECT_GT(expected.size(), 16u) << "the room spreads over several nodes";
    EXPECT_EQ(actual, expected);

    const int lDecals =
        static_cast<int>(std::count_if(geo.mvMeshes.begin(), geo.mvMeshes.end(),
                                       [](const cVyrMapCombinedMesh& m)
                                       { return MaterialOf(m.msMaterial) == "static_decal.mat"; }));
    EXPECT_EQ(lDecals, 1);
    // The world holds the merged meshes and nothing of the temporary objects.
    std::set<cMeshEntity*> setWorld;
    cMeshEntityIterator it = pWorld->GetStaticMeshEntityIterator();
    while (it.HasNext())
        setWorld.insert(it.Next());
    std::set<cMeshEntity*> setRecords;
    for (const cVyrMapCombinedMesh& mesh : geo.mvMeshes)
        setRecords.insert(mesh.mpEntity);
    EXPECT_EQ(setWorld, setRecords);
    EXPECT_TRUE(mLog.Contains("  Static Objects: "));
    EXPECT_TRUE(mLog.Contains("    Combining: "));
    EXPECT_TRUE(mLog.Contains("  Meshes created: " + std::to_string(geo.mvMeshes.size()) + "\n"));
}

TEST_F(StaticRoomTest, BodiesArePerPhysicsMaterialShadowAndColliderKind)
{
    cWorld* pWorld = LoadRoom();
    ASSERT_NE(pWorld, nullptr);
    const cVyrMapStaticGeometry& geo = Geometry();

    // Index sums per (physics material, blocks light, characters only), from the room:
    // 200 boxes of 36 indices, each cluster 13 stone, 13 wood, 12 metal and 12 plaster, stone
    // and plaster both "Rock"; ten of them unshadowed (three stone, three wood, two metal, two
    // plaster); the pillar's plinth (a
    // "_collider" sub-mesh without material) and its fence (characters only); the floor
    // (plaster, Rock) and the unshadowed wall (stone, Rock). The pillar's drawn box has
    // collider sub-meshes and the loose box does not collide: neither is in a body.
    std::map<std::tuple<std::string, bool, bool>, int> sums;
    for (const cVyrMapCombinedBody& body : geo.mvBodies)
    {
        EXPECT_EQ(body.msName, "CombinedObjects" + std::to_string(&body - geo.mvBodies.data()));
        ASSERT_NE(body.mpBody, nullptr);
        EXPECT_EQ(body.mpBody->GetMass(), 0.0f);
        EXPECT_EQ(body.mpBody->GetCollide(), !body.mbCharacterOnly);
        EXPECT_EQ(body.mpBody->GetBlocksLight(), body.mbBlocksLight);
        EXPECT_EQ(body.mpBody->GetShape(), body.mpShape);
        const uint32_t lVerts = static_cast<uint32_t>(body.mvPositions.size() / 4);
        EXPECT_TRUE(std::all_of(body.mvIndices.begin(), body.mvIndices.end(),
                                [lVerts](uint32_t i) { return i < lVerts; }))
            << body.msName;
        sums[{body.msMaterial, body.mbBlocksLight, body.mbCharacterOnly}] +=
            static_cast<int>(body.mvIndices.size());
    }
    const std::map<std::tuple<std::string, bool, bool>, int> expected = {
        {{"Rock", true, false}, (95 * 36) + 6},
        {{"Wood", true, false}, 49 * 36},
        {{"Metal", true, false}, 46 * 36},
        {{"Rock", false, false}, (5 * 36) + 6},
        {{"Wood", false, false}, 3 * 36},
        {{"Metal", false, false}, 2 * 36},
        {{"", true, false}, 36},
        {{"", true, true}, 36},
    };
    EXPECT_EQ(sums, expected);

    // The pillar's box collider is a body of its own at the pillar, not counted as created.
    ASSERT_EQ(geo.mvShapeBodies.size(), 1u);
    const cVyrMapShapeBody& shapes = geo.mvShapeBodies[0];
    EXPECT_EQ(shapes.msMaterial, "Rock");
    EXPECT_FALSE(shapes.mbCharacterOnly);
    EXPECT_EQ(shapes.m_mtxBody.GetTranslation(), cVector3f(-17, 0, -14));
    ASSERT_EQ(shapes.mvShapes.size(), 1u);
    EXPECT_EQ(shapes.mvShapes[0].mlType, eCollideShapeType_Box);
    EXPECT_NEAR(shapes.mvShapes[0].mvSize.y, 3.0f, 1e-4f);
    int lShapeBodies = 0;
    cPhysicsBodyIterator it = pWorld->GetPhysicsWorld()->GetBodyIterator();
    while (it.HasNext())
        lShapeBodies += it.Next()->GetName() == "ShapeBody";
    EXPECT_EQ(lShapeBodies, 1);
    EXPECT_TRUE(mLog.Contains("  Bodies created: " + std::to_string(geo.mvBodies.size()) + "\n"));
}

TEST_F(StaticRoomTest, TwoLoadsGiveTheSameRecordsInTheSameOrder)
{
    auto Snapshot = [this]()
    {
        std::vector<std::string> v;
        const cVyrMapStaticGeometry& geo = Geometry();
        for (const cVyrMapCombinedMesh& m : geo.mvMeshes)
        {
            std::string s = m.msName + "|" + m.msMaterial + "|" + std::to_string(m.mbCastShadows);
            for (const cMapCacheElementArray& a : m.mvElements)
                s += "|" + std::to_string(a.mElement) + ":" +
                     std::string(reinterpret_cast<const char*>(a.mvFloats.data()),
                                 a.mvFloats.size() * sizeof(float));
            s += std::string(reinterpret_cast<const char*>(m.mvIndices.data()),
                             m.mvIndices.size() * 4);
            v.push_back(s);
        }
        for (const cVyrMapCombinedBody& b : geo.mvBodies)
            v.push_back(b.msName + "|" + b.msMaterial +
                        std::string(reinterpret_cast<const char*>(b.mvPositions.data()),
                                    b.mvPositions.size() * 4) +
                        std::string(reinterpret_cast<const char*>(b.mvIndices.data()),
                                    b.mvIndices.size() * 4));
        return v;
    };
    cWorld* pFirst = LoadRoom();
    ASSERT_NE(pFirst, nullptr);
    const std::vector<std::string> vFirst = Snapshot();
    // Allocations of the first world stay alive, so the second load's objects lie elsewhere.
    cWorld* pSecond = LoadRoom();
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(Snapshot(), vFirst);
}
