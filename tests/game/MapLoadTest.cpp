// A fixture map loaded through cKazMap in the booted game: its script runs only while it is
// current, its areas, nodes and static props are there, and what a level script can name is
// checked before it is called.
#include <gtest/gtest.h>

#include <cmath>

#include "TextSearch.h"
#include "MapTestFixture.h"
#include "ai/AI.h"
#include "core/KazBase.h"
#include "map/AreaNodes.h"
#include "map/Area_Script.h"
#include "map/Entity.h"
#include "physics/PhysicsBody.h"
#include "graphics/Renderable.h"
#include "scene/MeshEntity.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"
#include "system/Script.h"

using namespace vyr;
using vyrtest::MapTest;

namespace
{
    using vyrtest::Has;

    cMeshEntity* StaticMesh(cKazMap* apMap, const std::string& asName)
    {
        cMeshEntityIterator it = apMap->GetWorld()->GetStaticMeshEntityIterator();
        while (it.HasNext())
        {
            cMeshEntity* pEntity = it.Next();
            if (pEntity->GetName() == asName)
                return pEntity;
        }
        return nullptr;
    }
} // namespace

TEST_F(MapTest, AFixtureMapLoadsWithItsScriptWhichRunsOnlyWhileCurrent)
{
    BootGame();
    cKazMap* pMap = LoadMap("test_a.map");
    ASSERT_NE(pMap->GetWorld(), nullptr);
    ASSERT_NE(pMap->GetScript(), nullptr);
    EXPECT_EQ(pMap->GetPhysicsWorld(), pMap->GetWorld()->GetPhysicsWorld());
    EXPECT_EQ(gpBase->mpMapBeingLoaded, nullptr);

    // Not current: the call texts of timers and callbacks run nothing.
    pMap->RunScript("OnTimerA(\"direct\")");
    EXPECT_FALSE(Has(NewLog(), "test_a: timer direct"));

    MakeCurrent(pMap);
    pMap->OnEnter(true, true);
    std::string sLog = NewLog();
    EXPECT_TRUE(Has(sLog, "test_a: OnStart"));
    EXPECT_TRUE(Has(sLog, "test_a: OnEnter"));
    EXPECT_LT(sLog.find("test_a: OnStart"), sLog.find("test_a: OnEnter"));
    ASSERT_NE(pMap->GetTimer("TimerA"), nullptr);

    // The timer OnStart set fires once, after its half second, and is gone.
    pMap->Update(0.25f);
    EXPECT_FALSE(Has(NewLog(), "test_a: timer"));
    pMap->Update(0.3f);
    EXPECT_TRUE(Has(NewLog(), "test_a: timer TimerA"));
    EXPECT_EQ(pMap->GetTimer("TimerA"), nullptr);

    // A later entry runs OnEnter only; leaving runs OnLeave.
    pMap->OnEnter(true, false);
    sLog = NewLog();
    EXPECT_FALSE(Has(sLog, "OnStart"));
    EXPECT_TRUE(Has(sLog, "test_a: OnEnter"));
    pMap->OnLeave(true);
    EXPECT_TRUE(Has(NewLog(), "test_a: OnLeave"));
    pMap->OnEnter(false, false);
    EXPECT_FALSE(Has(NewLog(), "test_a:"));
}

TEST_F(MapTest, TheMapsAreasNodesAndStaticPropsAreLoaded)
{
    BootGame();
    cKazMap* pMap = LoadMap("test_a.map");

    // Script areas are entities with their file IDs; the loader read the trigger's variables.
    iKazEntity* pTrigger =
        pMap->GetEntityByName("SCRIPTAREA_trigger", eKazEntityType_Area, eKazAreaType_Script);
    ASSERT_NE(pTrigger, nullptr);
    EXPECT_EQ(pTrigger->GetID(), 10);
    EXPECT_EQ(pMap->GetEntityByID(11, eKazEntityType_LastEnum, -1)->GetName(), "ScriptArea_Mover");
    EXPECT_EQ(pTrigger->GetInteractCallback(), "OnTriggerInteract");
    EXPECT_TRUE(pTrigger->GetInteractCallbackRemove());
    EXPECT_TRUE(pTrigger->CanInteract(nullptr));
    EXPECT_EQ(pTrigger->GetFocusCrosshair(nullptr, cVector3f(0)), eKazFocusCrosshair_Grab);
    iKazEntity* pMover = pMap->GetEntityByName("ScriptArea_Mover", eKazEntityType_Area, -1);
    ASSERT_NE(pMover, nullptr);
    EXPECT_FALSE(pMover->CanInteract(nullptr));
    EXPECT_EQ(pMover->GetFocusCrosshair(nullptr, cVector3f(0)), eKazFocusCrosshair_Default);
    ASSERT_NE(pTrigger->GetBody(5), nullptr);
    EXPECT_EQ(pTrigger->GetBody(5)->GetUserData(), pTrigger);
    EXPECT_NEAR(pTrigger->GetBody(0)->GetWorldPosition().z, 5.0f, 1e-5f);
    // Static props and nodes are no entities.
    EXPECT_EQ(pMap->GetEntityList().size(), 2u);

    // Player starts: 0.05 above the floor, facing from the rotation; the first by name.
    cKazNode_PlayerStart* pStart = pMap->GetPlayerStart("PlayerStart_A");
    ASSERT_NE(pStart, nullptr);
    EXPECT_NEAR(pStart->mvPos.x, 1.0f, 1e-5f);
    EXPECT_NEAR(pStart->mvPos.y, 0.05f, 1e-5f);
    EXPECT_NEAR(pStart->mfAngle, -3.14158f, 1e-4f);
    cKazNode_PlayerStart* pBack = pMap->GetPlayerStart("PlayerStart_Back");
    ASSERT_NE(pBack, nullptr);
    EXPECT_NEAR(pBack->mvPos.y, 2.05f, 1e-5f);
    EXPECT_NEAR(pBack->mfAngle, -1.57081f, 1e-4f);
    EXPECT_EQ(pMap->GetFirstPlayerStart(), pStart);
    ASSERT_EQ(pMap->GetPlayerStartVec().size(), 2u);
    EXPECT_EQ(pMap->GetPlayerStartVec()[1], pBack);
    EXPECT_EQ(pMap->GetPlayerStart("playerstart_a"), nullptr);

    // A position node keeps its height; path nodes go to the world's AI nodes, raised.
    cKazNode_Pos* pPos = pMap->GetPosNode("PosNode_Hook");
    ASSERT_NE(pPos, nullptr);
    EXPECT_NEAR(pPos->mvPos.y, 2.0f, 1e-5f);
    tTempAiNodeList* pNodes = pMap->GetWorld()->GetAINodeList("Default");
    ASSERT_NE(pNodes, nullptr);
    ASSERT_EQ(pNodes->size(), 3u);
    EXPECT_EQ(pNodes->front().msName, "PathNode_1");
    EXPECT_NEAR(pNodes->front().mvPos.y, 0.05f, 1e-5f);

    // The pillars are static mesh entities of the world; one casts no shadow.
    cMeshEntity* pPillar1 = StaticMesh(pMap, "pillar_1");
    cMeshEntity* pPillar2 = StaticMesh(pMap, "pillar_2");
    ASSERT_NE(pPillar1, nullptr);
    ASSERT_NE(pPillar2, nullptr);
    EXPECT_TRUE(pPillar1->IsStatic());
    EXPECT_TRUE(pPillar1->GetSubMeshEntity(0)->GetRenderFlagBit(eRenderableFlag_ShadowCaster));
    EXPECT_FALSE(pPillar2->GetSubMeshEntity(0)->GetRenderFlagBit(eRenderableFlag_ShadowCaster));
}

TEST_F(MapTest, AMapLoadedForASavedGameHasItsNodesAndStaticPropsButNoEntities)
{
    BootGame();
    cKazMap map("test_a");
    ASSERT_TRUE(map.LoadFromFile("test_a.map", false));
    // Entities come from the save; nodes and static props always from the map file.
    EXPECT_TRUE(map.GetEntityList().empty());
    EXPECT_EQ(map.GetPlayerStartVec().size(), 2u);
    EXPECT_NE(map.GetPosNode("PosNode_Hook"), nullptr);
    ASSERT_NE(map.GetWorld()->GetAINodeList("Default"), nullptr);
    EXPECT_EQ(map.GetWorld()->GetAINodeList("Default")->size(), 3u);
    EXPECT_NE(StaticMesh(&map, "pillar_1"), nullptr);
    EXPECT_NE(StaticMesh(&map, "pillar_2"), nullptr);
}
