/*
 * Checks how a world turns recorded AI nodes into containers and lets path searches run on them.
 * Nodes are recorded per type first; creating a container then copies those of its type and
 * compiles edges by casting rays in the fake physics world, or reads the edges from a node file
 * beside the map. The ray counter and the captured log tell the two ways apart. Nodes must be
 * recorded before the container is created, since later ones do not reach it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <utime.h>

#include "FakePhysicsWorld.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "ai/AI.h"
#include "ai/AINodeContainer.h"
#include "ai/AINodeGenerator.h"
#include "ai/AStar.h"
#include "scene/World.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cFakePhysicsWorld;

namespace
{
    tWString W(const std::string& asPath)
    {
        return cString::To16Char(asPath);
    }

    void SetFileTime(const std::string& asPath, time_t alTime)
    {
        // Access and modification time get the same value. The fixed time lies in the past, so a
        // file written during the test is newer than the map.
        utimbuf times{alTime, alTime};
        ASSERT_EQ(utime(asPath.c_str(), &times), 0) << asPath;
    }

    // Every edge of the container as "from>to", in node and edge order.
    std::vector<std::string> AllEdges(cAINodeContainer* apContainer)
    {
        // Edges have a direction: a link that works both ways gives two entries, "a>b" and "b>a".
        // Comparing two such lists therefore compares order as well as content.
        std::vector<std::string> vEdges;
        for (int i = 0; i < apContainer->GetNodeNum(); ++i)
        {
            cAINode* pNode = apContainer->GetNode(i);
            for (int e = 0; e < pNode->GetEdgeNum(); ++e)
                vEdges.push_back(pNode->GetName() + ">" + pNode->GetEdge(e)->mpNode->GetName());
        }
        return vEdges;
    }

    class WorldAITest : public ::testing::Test
    {
    protected:
        std::unique_ptr<cWorld> MakeWorld(cAI* apAI = nullptr)
        {
            auto pWorld = std::make_unique<cWorld>("w", nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, apAI, nullptr);
            // The physics world is borrowed from the fixture, which outlives the worlds because
            // tests hold those in locals.
            pWorld->SetPhysicsWorld(&mPhysics);
            return pWorld;
        }

        // A row of five nodes one unit apart along x, IDs 10 to 14, recorded out of name order.
        static void AddRow(cWorld* apWorld, const tString& asType)
        {
            // The names run against the IDs and positions: "e" is ID 10 at x = 0 and "a" is ID 14
            // at x = 4. A container that sorted its nodes by name would be noticed.
            const char* vNames[] = {"e", "d", "c", "b", "a"};
            for (int i = 0; i < 5; ++i)
                apWorld->AddAINode(vNames[i], 10 + i, asType, cVector3f(float(i), 0, 0));
        }

        cAINodeContainer* MakeContainer(cWorld* apWorld, const tString& asName = "Grunt")
        {
            // The last four numbers are the least and most edges, the edge distance and the
            // height. With nodes one unit apart, 2.5 covers neighbours at 1 and 2 units but not at
            // 3.
            return apWorld->CreateAINodeContainer(asName, "Default", cVector3f(0.5f, 1.8f, 0.5f),
                                                  false, 1, 3, 2.5f, 0.2f);
        }

        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        cFakePhysicsWorld mPhysics;
    };
} // namespace

TEST_F(WorldAITest, RecordsNodesPerTypeInOrder)
{
    auto pWorld = MakeWorld();
    EXPECT_EQ(&mPhysics, pWorld->GetPhysicsWorld());

    pWorld->AddAINode("a", 1, "Default", cVector3f(1, 2, 3));
    pWorld->AddAINode("x", 7, "Crawler", cVector3f(0, 0, 0));
    pWorld->AddAINode("b", 2, "Default", cVector3f(4, 5, 6));

    tTempAiNodeList* pDefault = pWorld->GetAINodeList("Default");
    ASSERT_EQ(2u, pDefault->size());
    EXPECT_EQ("a", pDefault->front().msName);
    EXPECT_EQ(1, pDefault->front().mlID);
    EXPECT_EQ(cVector3f(1, 2, 3), pDefault->front().mvPos);
    EXPECT_EQ("b", pDefault->back().msName);
    EXPECT_EQ(1u, pWorld->GetAINodeList("Crawler")->size());

    // An unknown type gets an empty list, the same one every time.
    tTempAiNodeList* pNew = pWorld->GetAINodeList("Flyer");
    ASSERT_NE(nullptr, pNew);
    EXPECT_TRUE(pNew->empty());
    // Asking for an unknown type creates its list, so the second call must find that list instead
    // of making another.
    EXPECT_EQ(pNew, pWorld->GetAINodeList("Flyer"));
}

TEST_F(WorldAITest, ANodeTypeWithoutNodesGivesNoContainer)
{
    auto pWorld = MakeWorld();
    AddRow(pWorld.get(), "Other");

    EXPECT_EQ(nullptr, MakeContainer(pWorld.get()));
    EXPECT_TRUE(mLog.Contains("WARNING: AI node type 'Default' does not exist!\n")) << mLog.Text();

    // A list that exists but was never filled holds no node of the type either.
    pWorld->GetAINodeList("Default");
    // A fresh capture, so that the first warning, already held by mLog, cannot satisfy the second
    // check.
    vyrtest::LogCapture log;
    EXPECT_EQ(nullptr, MakeContainer(pWorld.get()));
    EXPECT_TRUE(log.Contains("WARNING: AI node type 'Default' does not exist!\n")) << log.Text();
}

TEST_F(WorldAITest, FillsTheContainerWithTheRecordedNodesAndItsSettings)
{
    auto pWorld = MakeWorld();
    AddRow(pWorld.get(), "Default");
    // A node of another type must stay out, which the count of five below confirms.
    pWorld->AddAINode("other", 99, "Crawler", cVector3f(0, 0, 0));

    cAINodeContainer* pContainer = MakeContainer(pWorld.get());
    ASSERT_NE(nullptr, pContainer);
    EXPECT_EQ("Grunt", pContainer->GetName());
    EXPECT_EQ("Default", pContainer->GetNodeType());
    EXPECT_EQ(&mPhysics, pContainer->GetPhysicsWorld());
    EXPECT_EQ(cVector3f(0.5f, 1.8f, 0.5f), pContainer->GetCollideSize());
    EXPECT_FALSE(pContainer->GetNodeIsAtCenter());
    EXPECT_EQ(1, pContainer->GetMinEdges());
    EXPECT_EQ(3, pContainer->GetMaxEdges());
    EXPECT_EQ(2.5f, pContainer->GetMaxEdgeDistance());
    EXPECT_EQ(0.2f, pContainer->GetMaxHeight());

    ASSERT_EQ(5, pContainer->GetNodeNum());
    const char* vNames[] = {"e", "d", "c", "b", "a"};
    for (int i = 0; i < 5; ++i)
    {
        cAINode* pNode = pContainer->GetNode(i);
        EXPECT_EQ(vNames[i], pNode->GetName());
        EXPECT_EQ(10 + i, pNode->GetID());
        EXPECT_EQ(cVector3f(float(i), 0, 0), pNode->GetPosition());
        EXPECT_EQ(nullptr, pNode->GetUserData());
    }
    // Compiled (no world file to read from): the middle node reaches its neighbours.
    EXPECT_GT(pContainer->GetNode(2)->GetEdgeNum(), 0);
    // Rays were cast, so the edges were worked out here and not read from a file.
    EXPECT_GT(mPhysics.mlCastNum, 0);
}

TEST_F(WorldAITest, AnExistingContainerIsReturnedAsItIs)
{
    auto pWorld = MakeWorld();
    AddRow(pWorld.get(), "Default");
    cAINodeContainer* pFirst = MakeContainer(pWorld.get());
    ASSERT_NE(nullptr, pFirst);
    const std::vector<std::string> vEdges = AllEdges(pFirst);
    // The edges and the ray count are noted before the late node is added. Unchanged values
    // afterwards show that the second call compiled nothing.
    const int lCasts = mPhysics.mlCastNum;
    pWorld->AddAINode("late", 20, "Default", cVector3f(9, 0, 0));

    // Same name, other arguments: nothing new is built, set or compiled.
    cAINodeContainer* pAgain = pWorld->CreateAINodeContainer("Grunt", "Crawler", cVector3f(1, 1, 1),
                                                             true, 5, 9, 9.0f, 9.0f);
    EXPECT_EQ(pFirst, pAgain);
    EXPECT_EQ(pFirst, pWorld->GetAINodeContainer("Grunt"));
    EXPECT_EQ(5, pAgain->GetNodeNum());
    EXPECT_EQ(3, pAgain->GetMaxEdges());
    EXPECT_EQ(vEdges, AllEdges(pAgain));
    EXPECT_EQ(lCasts, mPhysics.mlCastNum);

    // Another name is another container, with the node recorded since.
    cAINodeContainer* pOther = MakeContainer(pWorld.get(), "Worm");
    ASSERT_NE(nullptr, pOther);
    EXPECT_NE(pFirst, pOther);
    // The five nodes of the row and the late one. The first container keeps its five because it
    // copied the list when it was made.
    EXPECT_EQ(6, pOther->GetNodeNum());
}

TEST_F(WorldAITest, WritesTheNodeCacheBesideTheWorldFileAndUsesItNextTime)
{
    const std::string sMap = mDir.File("level01.map");
    // The file name joins the map name without its extension and the container name: "level01",
    // "_Grunt" and ".nodes".
    const std::string sNodes = mDir.File("level01_Grunt.nodes");
    ASSERT_TRUE(vyrtest::WriteFile(sMap, "map"));
    SetFileTime(sMap, 1600000000);

    // Declared outside the block so that the edges survive the first world. That world is
    // destroyed at the end of the block, leaving the file as the only source for the second run.
    std::vector<std::string> vCompiled;
    {
        auto pWorld = MakeWorld();
        pWorld->SetFileName(W(sMap));
        EXPECT_EQ(W(sMap), pWorld->GetFileName());
        AddRow(pWorld.get(), "Default");
        cAINodeContainer* pContainer = MakeContainer(pWorld.get());
        ASSERT_NE(nullptr, pContainer);
        EXPECT_TRUE(mLog.Contains("Rebuilding node connections and saving to '" + sNodes + "'\n"))
            << mLog.Text();
        ASSERT_TRUE(vyrtest::FileExists(sNodes));
        vCompiled = AllEdges(pContainer);
        ASSERT_FALSE(vCompiled.empty());
    }

    // The same map again: the edges come from the file, without a single ray.
    mPhysics.mlCastNum = 0;
    // A new capture is needed because mLog already holds the rebuilding message of the first run.
    vyrtest::LogCapture log;
    auto pWorld = MakeWorld();
    pWorld->SetFileName(W(sMap));
    // The nodes have to be recorded again: a new world starts without any, and a type without
    // nodes gives no container.
    AddRow(pWorld.get(), "Default");
    cAINodeContainer* pContainer = MakeContainer(pWorld.get());
    ASSERT_NE(nullptr, pContainer);
    EXPECT_EQ(vCompiled, AllEdges(pContainer));
    EXPECT_EQ(0, mPhysics.mlCastNum);
    EXPECT_FALSE(log.Contains("Rebuilding")) << log.Text();
}

TEST_F(WorldAITest, AStarHandlersSearchTheWorldsContainers)
{
    auto pWorld = MakeWorld();
    AddRow(pWorld.get(), "Default");
    cAINodeContainer* pContainer = MakeContainer(pWorld.get());
    ASSERT_NE(nullptr, pContainer);

    cAStarHandler* pHandler = pWorld->CreateAStarHandler(pContainer);
    ASSERT_NE(nullptr, pHandler);
    EXPECT_EQ(pContainer, pHandler->GetContainer());

    // A wall put up after the edges were compiled closes the direct way only.
    mPhysics.AddBox(cVector3f(1.9f, -5, -5), cVector3f(2.1f, 5, 5));
    tAINodeList lstPath;
    // The wall spans x from 1.9 to 2.1, between start and goal, so no straight line joins them.
    // The compiled edges are not recomputed and still lead past it.
    ASSERT_TRUE(pHandler->GetPath(cVector3f(0, 0, 0), cVector3f(4, 0, 0), &lstPath));
    ASSERT_GE(lstPath.size(), 2u);
    // From the node next to the goal back to the node next to the start.
    EXPECT_GT(lstPath.front()->GetPosition().x, 2.0f);
    // The list runs backwards: its front lies on the goal's side of the wall and its back on the
    // start's side.
    EXPECT_LT(lstPath.back()->GetPosition().x, 2.0f);

    cAStarHandler* pSecond = pWorld->CreateAStarHandler(pContainer);
    // Destroying one handler must leave the other and the shared container intact. A null handler
    // is accepted.
    pWorld->DestroyAStarHandler(pHandler);
    pWorld->DestroyAStarHandler(nullptr);
    EXPECT_EQ(pContainer, pSecond->GetContainer());
    // pSecond and the container go with the world.
}

TEST_F(WorldAITest, GeneratesNodesThroughTheAIModule)
{
    // Declared before the world, which keeps a pointer to it, so the world is destroyed first.
    cAI ai;
    const std::string sMap = mDir.File("gen.map");
    ASSERT_TRUE(vyrtest::WriteFile(sMap, "map"));
    SetFileTime(sMap, 1600000000);

    // The top of this box, at y = 0, is the ground for the generated nodes. They are expected at
    // about y = 0.1, just above it.
    mPhysics.AddBox(cVector3f(0, -1, 0), cVector3f(2, 0, 2));
    auto pWorld = MakeWorld(&ai);
    pWorld->SetFileName(W(sMap));

    cAINodeGeneratorParams params;
    params.msNodeType = "Generated";
    params.mfGridSize = 0.5f;
    pWorld->GenerateAINodes(&params);

    tTempAiNodeList* pNodes = pWorld->GetAINodeList("Generated");
    ASSERT_FALSE(pNodes->empty());
    EXPECT_NEAR(0.1f, pNodes->front().mvPos.y, 1e-5f);
    // Generated nodes are also written beside the map under its name, without a container name,
    // since no container exists yet.
    EXPECT_TRUE(vyrtest::FileExists(mDir.File("gen.ainodes")));

    // Containers of the type take the generated nodes up.
    cAINodeContainer* pContainer = pWorld->CreateAINodeContainer(
        "Gen", "Generated", cVector3f(0.5f, 1, 0.5f), true, 2, 5, 3.0f, 0.1f);
    ASSERT_NE(nullptr, pContainer);
    EXPECT_EQ(static_cast<int>(pNodes->size()), pContainer->GetNodeNum());
}

TEST_F(WorldAITest, GeneratingWithoutAnAIModuleOnlyWarns)
{
    auto pWorld = MakeWorld();
    mPhysics.AddBox(cVector3f(0, -1, 0), cVector3f(2, 0, 2));
    cAINodeGeneratorParams params;
    pWorld->GenerateAINodes(&params);
    // The lookup itself creates the list if the type is unknown, so the pointer can be used
    // directly and the list is simply empty.
    EXPECT_TRUE(pWorld->GetAINodeList(params.msNodeType)->empty());
    EXPECT_TRUE(mLog.Contains("WARNING: Cannot generate AI nodes: the world has no AI module\n"));
}
