#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RayCastBoxWorld.h"
#include "ai/AINodeContainer.h"
#include "ai/AStar.h"

using namespace vyr;
using vyrtest::cRayCastBoxWorld;

namespace
{
    std::vector<std::string> Names(const tAINodeList& alstNodes)
    {
        std::vector<std::string> vNames;
        for (cAINode* pNode : alstNodes)
            vNames.push_back(pNode->GetName());
        return vNames;
    }

    // A map of rows, the first row at z 0, one column per unit of x: '.' is a node named
    // "xz", '#' a blocked spot with no node. Edges are compiled (one unit, no diagonals).
    std::unique_ptr<cAINodeContainer> MakeGrid(const std::vector<std::string>& avRows,
                                               iPhysicsWorld* apWorld = nullptr)
    {
        std::unique_ptr<cAINodeContainer> pContainer(
            new cAINodeContainer("grid", "Default", apWorld, cVector3f(0.2f, 0.2f, 0.2f)));
        pContainer->SetMaxEdgeDistance(1);
        pContainer->SetMinEdges(0);
        int lID = 0;
        for (size_t z = 0; z < avRows.size(); ++z)
            for (size_t x = 0; x < avRows[z].size(); ++x)
                if (avRows[z][x] == '.')
                    pContainer->AddNode(std::to_string(x) + std::to_string(z), lID++,
                                        cVector3f(float(x), 0, float(z)), nullptr);
        pContainer->Compile();
        return pContainer;
    }

    // Start and goal 0.2 apart in height: more than 1.5 x the maximum height, so the
    // direct way is never tried and the search always runs.
    const cVector3f kStart(0, 0.1f, 0);
    const cVector3f kGoal(4, -0.1f, 0);

    class CountingFilter : public iAStarFilter
    {
    public:
        bool IsNodeValid(cAINode* apParentNode, cAINode* apNode) override
        {
            mSetExpanded.insert(apParentNode->GetName());
            return mBlocked.count(apNode->GetName()) == 0;
        }
        std::set<std::string> mSetExpanded;
        std::set<std::string> mBlocked;
    };
} // namespace

//------------------------------------------------------------------

TEST(AStarPath, FollowsTheOnlyWayAroundBlockedNodesGoalFirst)
{
    struct
    {
        const char* mpName;
        std::vector<std::string> mvRows;
        std::vector<std::string> mvPath;
    } cases[] = {
        {"straight", {".....", ".#.#.", "....."}, {"30", "20", "10"}},
        {"over the top", {"..#..", ".###.", "....."}, {"41", "42", "32", "22", "12", "02", "01"}},
        {"past a dead end",
         {"..#..", ".#.#.", "....."},
         {"41", "42", "32", "22", "12", "02", "01"}},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<cAINodeContainer> pContainer = MakeGrid(c.mvRows);
        cAStarHandler handler(pContainer.get());
        tAINodeList lstPath;
        EXPECT_TRUE(handler.GetPath(kStart, kGoal, &lstPath)) << c.mpName;
        EXPECT_EQ(Names(lstPath), c.mvPath) << c.mpName;
        ASSERT_NE(handler.GetGoalNode(), nullptr);
        EXPECT_EQ(handler.GetGoalNode()->mpAINode->GetName(), c.mvPath.front());
    }
}

TEST(AStarPath, AppendsToTheListAndAcceptsNoList)
{
    std::unique_ptr<cAINodeContainer> pContainer = MakeGrid({".....", ".#.#.", "....."});
    cAStarHandler handler(pContainer.get());
    tAINodeList lstPath;
    lstPath.push_back(pContainer->GetNodeFromName("22"));
    EXPECT_TRUE(handler.GetPath(kStart, kGoal, &lstPath));
    EXPECT_EQ(Names(lstPath), (std::vector<std::string>{"22", "30", "20", "10"}));

    EXPECT_TRUE(handler.GetPath(kStart, kGoal, nullptr));
    EXPECT_NE(handler.GetGoalNode(), nullptr);
}

TEST(AStarPath, UnreachableGoalExpandsEverythingReachableAndFails)
{
    struct
    {
        const char* mpName;
        std::vector<std::string> mvRows;
        cVector3f mvGoal;
        std::set<std::string> mSetExpanded;
    } cases[] = {
        // A wall of blocked nodes cuts the goal off.
        {"walled off", {"..#..", "..#..", "..#.."}, kGoal, {"00", "10", "01", "11", "02", "12"}},
        // No node near the goal at all.
        {"no goal node",
         {"...", "..."},
         cVector3f(20, -0.1f, 20),
         {"00", "10", "20", "01", "11", "21"}},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<cAINodeContainer> pContainer = MakeGrid(c.mvRows);
        cAStarHandler handler(pContainer.get());
        CountingFilter filter;
        handler.SetNodeFilter(&filter);
        tAINodeList lstPath;
        lstPath.push_back(pContainer->GetNode(0));
        EXPECT_FALSE(handler.GetPath(kStart, c.mvGoal, &lstPath)) << c.mpName;
        EXPECT_EQ(lstPath.size(), 1u) << c.mpName;
        EXPECT_EQ(handler.GetGoalNode(), nullptr);
        EXPECT_EQ(filter.mSetExpanded, c.mSetExpanded) << c.mpName;
    }

    // Nothing near the start: nothing is opened.
    std::unique_ptr<cAINodeContainer> pContainer = MakeGrid({"...", "..."});
    cAStarHandler handler(pContainer.get());
    CountingFilter filter;
    handler.SetNodeFilter(&filter);
    EXPECT_FALSE(handler.GetPath(cVector3f(-10, 0.1f, -10), cVector3f(2, -0.1f, 0), nullptr));
    EXPECT_TRUE(filter.mSetExpanded.empty());
}

TEST(AStarPath, FilterRefusesNeighbours)
{
    std::unique_ptr<cAINodeContainer> pContainer = MakeGrid({".....", ".#.#.", "....."});
    cAStarHandler handler(pContainer.get());
    CountingFilter filter;
    filter.mBlocked.insert("20"); // the bottom row is closed: over the top instead
    handler.SetNodeFilter(&filter);
    tAINodeList lstPath;
    EXPECT_TRUE(handler.GetPath(kStart, kGoal, &lstPath));
    EXPECT_EQ(Names(lstPath), (std::vector<std::string>{"41", "42", "32", "22", "12", "02", "01"}));
}

TEST(AStarPath, IterationLimitStopsTheSearch)
{
    // The straight case takes "10" and "20" and then the goal node "30" in the third step.
    struct
    {
        int mlMax;
        bool mbFound;
    } cases[] = {{-1, true}, {0, false}, {1, false}, {2, false}, {3, true}, {100, true}};
    for (const auto& c : cases)
    {
        std::unique_ptr<cAINodeContainer> pContainer = MakeGrid({".....", ".#.#.", "....."});
        cAStarHandler handler(pContainer.get());
        EXPECT_EQ(handler.GetMaxIterations(), -1);
        handler.SetMaxIterations(c.mlMax);
        tAINodeList lstPath;
        EXPECT_EQ(handler.GetPath(kStart, kGoal, &lstPath), c.mbFound) << c.mlMax;
        EXPECT_EQ(lstPath.empty(), !c.mbFound) << c.mlMax;
    }
}

//------------------------------------------------------------------
// The direct way

TEST(AStarDirectWay, FreeLineAtOneHeightNeedsNoNodes)
{
    // Within 1.5 x the maximum height (0.15) the direct way is taken; beyond it the search
    // runs over the nodes even though nothing is in the way.
    struct
    {
        float mfStartY, mfGoalY;
        bool mbDirect;
    } cases[] = {{0, 0, true},
                 {0.075f, -0.075f, true},
                 {-0.075f, 0.075f, true},
                 {0.08f, -0.08f, false},
                 {-0.08f, 0.08f, false}};
    for (const auto& c : cases)
    {
        std::unique_ptr<cAINodeContainer> pContainer = MakeGrid({".....", ".#.#.", "....."});
        cAStarHandler handler(pContainer.get());
        tAINodeList lstPath;
        EXPECT_TRUE(
            handler.GetPath(cVector3f(0, c.mfStartY, 0), cVector3f(4, c.mfGoalY, 0), &lstPath));
        EXPECT_EQ(lstPath.empty(), c.mbDirect) << c.mfStartY << " to " << c.mfGoalY;
        EXPECT_EQ(handler.GetGoalNode() == nullptr, c.mbDirect);
    }
}

TEST(AStarDirectWay, StaticWallsBlockItAndMovingBodiesDoNot)
{
    struct
    {
        const char* mpName;
        bool mbBox;
        float mfMass;
        std::vector<std::string> mvPath; // empty: the direct way
    } cases[] = {
        {"nothing in the way", false, 0, {}},
        {"static wall", true, 0, {"31", "32", "22", "12", "11"}},
        {"dynamic crate", true, 25, {}},
    };
    for (const auto& c : cases)
    {
        cRayCastBoxWorld world;
        if (c.mbBox) // across the line, under the top row
            world.AddBox(cVector3f(1.6f, -1, -0.5f), cVector3f(2.4f, 1, 1.5f), c.mfMass);
        std::unique_ptr<cAINodeContainer> pContainer =
            MakeGrid({".....", ".....", "....."}, &world);
        cAStarHandler handler(pContainer.get());
        tAINodeList lstPath;
        EXPECT_TRUE(handler.GetPath(cVector3f(0, 0, 0), cVector3f(4, 0, 0), &lstPath)) << c.mpName;
        EXPECT_EQ(Names(lstPath), c.mvPath) << c.mpName;
    }
}

TEST(AStarDirectWay, LeavesTheRecordsOfTheLastSearchAlone)
{
    std::unique_ptr<cAINodeContainer> pContainer = MakeGrid({".....", ".#.#.", "....."});
    cAStarHandler handler(pContainer.get());
    EXPECT_TRUE(handler.GetPath(kStart, kGoal, nullptr));
    cAStarNode* pGoal = handler.GetGoalNode();
    ASSERT_NE(pGoal, nullptr);
    EXPECT_TRUE(handler.GetPath(cVector3f(0, 0, 0), cVector3f(1, 0, 0), nullptr));
    EXPECT_EQ(handler.GetGoalNode(), nullptr);
    // The chain of the earlier search is still allocated and intact.
    EXPECT_EQ(pGoal->mpAINode->GetName(), "30");
    ASSERT_NE(pGoal->mpParent, nullptr);
    EXPECT_EQ(pGoal->mpParent->mpAINode->GetName(), "20");
}

//------------------------------------------------------------------
// Records

TEST(AStarRecords, HeightStepInflatesOnlyTheEstimate)
{
    // A -> B climbs 1 over a path length of 4; B -> C is level and 3 long; the goal is C.
    cAINodeContainer container("c", "t", nullptr, cVector3f(1, 1, 1));
    container.SetMaxEdgeDistance(1);
    float fX = std::sqrt(15.0f);
    container.AddNode("A", 0, cVector3f(0, 0, 0), nullptr);
    container.AddNode("B", 1, cVector3f(fX, 1, 0), nullptr);
    container.AddNode("C", 2, cVector3f(fX + 3, 1, 0), nullptr);
    container.GetNode(0)->AddEdge(container.GetNode(1));
    container.GetNode(1)->AddEdge(container.GetNode(2));
    container.BuildNodeGridMap();

    cAStarHandler handler(&container);
    EXPECT_FLOAT_EQ(handler.Cost(4, container.GetNode(1), nullptr), 4);

    tAINodeList lstPath;
    ASSERT_TRUE(handler.GetPath(cVector3f(0, 0, 0), container.GetNode(2)->GetPosition(), &lstPath));
    ASSERT_EQ(lstPath.size(), 3u);
    cAStarNode* pC = handler.GetGoalNode();
    cAStarNode* pB = pC->mpParent;
    ASSERT_NE(pB, nullptr);
    EXPECT_NEAR(pB->mfDistance, 4, 1e-5);
    EXPECT_NEAR(pB->mfCost, 8 + 3, 1e-5); // 4 x (1 + 1) plus the heuristic
    EXPECT_NEAR(handler.Cost(4, pB->mpAINode, pB->mpParent), 8, 1e-5);
    EXPECT_NEAR(pC->mfDistance, 7, 1e-5); // 4 + 3, not 8 + 3
    EXPECT_NEAR(pC->mfCost, 7, 1e-5);
    EXPECT_EQ(pB->mpParent->mpParent, nullptr);
    EXPECT_FLOAT_EQ(pB->mpParent->mfDistance, 0);
}

TEST(AStarRecords, FirstWayToANodeStaysEvenWhenALaterOneIsShorter)
{
    // From R, A looks best (level) and B looks worse (its step up inflates its estimate),
    // but the way to X over B is shorter. A opens X first; B, expanded before X is taken,
    // cannot replace it.
    cAINodeContainer container("c", "t", nullptr, cVector3f(1, 1, 1));
    container.SetMaxEdgeDistance(2);
    cVector3f vGoal(20, -0.1f, 0), vA(8, 0, 6), vB(10, 0.5f, 0);
    cVector3f vAway = cVector3f(vGoal.x - vA.x, 0, vGoal.z - vA.z);
    vAway.Normalize();
    cVector3f vX(vGoal.x + vAway.x * 3, 0, vGoal.z + vAway.z * 3);
    container.AddNode("R", 0, cVector3f(0, 0, 0), nullptr);
    container.AddNode("A", 1, vA, nullptr);
    container.AddNode("B", 2, vB, nullptr);
    container.AddNode("X", 3, vX, nullptr);
    cAINode* pR = container.GetNode(0);
    pR->AddEdge(container.GetNode(1));
    pR->AddEdge(container.GetNode(2));
    container.GetNode(1)->AddEdge(container.GetNode(3));
    container.GetNode(2)->AddEdge(container.GetNode(3));
    container.BuildNodeGridMap();

    float fViaA = (vA - pR->GetPosition()).Length() + (vX - vA).Length();
    float fViaB = (vB - pR->GetPosition()).Length() + (vX - vB).Length();
    ASSERT_LT(fViaB, fViaA);

    cAStarHandler handler(&container);
    CountingFilter filter;
    handler.SetNodeFilter(&filter);
    tAINodeList lstPath;
    ASSERT_TRUE(handler.GetPath(cVector3f(0, 0.1f, 0), vGoal, &lstPath));
    EXPECT_EQ(filter.mSetExpanded, (std::set<std::string>{"R", "A", "B"}));
    EXPECT_EQ(Names(lstPath), (std::vector<std::string>{"X", "A", "R"}));
}

TEST(AStarRecords, EqualEstimatesGoToTheLowerNodeAddress)
{
    cAINodeContainer container("c", "t", nullptr, cVector3f(1, 1, 1));
    container.AddNode("a", 0, cVector3f(1, 0, 0), nullptr);
    container.AddNode("b", 1, cVector3f(-1, 0, 0), nullptr);
    container.AddNode("c", 2, cVector3f(0, 0, 1), nullptr);
    cAINode* vNodes[] = {container.GetNode(0), container.GetNode(1), container.GetNode(2)};

    cAStarHandler handler(&container); // goal (0, 0, 0): all three estimates equal
    handler.AddOpenNode(vNodes[2], nullptr, 2);
    handler.AddOpenNode(vNodes[0], nullptr, 2);
    handler.AddOpenNode(vNodes[1], nullptr, 2);
    handler.AddOpenNode(vNodes[1], nullptr, 0.5f); // already open: ignored

    std::vector<cAINode*> vSorted(vNodes, vNodes + 3);
    std::sort(vSorted.begin(), vSorted.end(), std::less<cAINode*>());
    for (cAINode* pExpected : vSorted)
    {
        cAStarNode* pBest = handler.GetBestNode();
        ASSERT_NE(pBest, nullptr);
        EXPECT_EQ(pBest->mpAINode, pExpected);
        EXPECT_FLOAT_EQ(pBest->mfCost, 3);
        handler.AddOpenNode(pExpected, nullptr, 0); // closed: ignored
    }
    EXPECT_EQ(handler.GetBestNode(), nullptr);

    // A strictly lower estimate wins over any address.
    cAStarHandler second(&container);
    second.AddOpenNode(vSorted[0], nullptr, 2);
    second.AddOpenNode(vSorted[2], nullptr, 1.5f);
    EXPECT_EQ(second.GetBestNode()->mpAINode, vSorted[2]);
}

TEST(AStarRecords, BestNodeMatchesAScanOfTheOpenListInAddressOrder)
{
    // The scan takes the first record by node address and replaces it only by a strictly
    // lower estimate. Estimates from a small set (ties) with some that are not numbers,
    // opened and taken in a shuffled mix.
    cAINodeContainer container("c", "t", nullptr, cVector3f(1, 1, 1));
    const int kNodes = 300;
    for (int i = 0; i < kNodes; ++i)
        container.AddNode(std::to_string(i), i, cVector3f(0, 0, 0), nullptr); // heuristic 0

    const float vCosts[] = {0, 1, 1, 2, 3, NAN};
    unsigned lRand = 12345;
    auto Next = [&lRand]() { return (lRand = lRand * 1103515245u + 12345u) >> 8; };

    cAStarHandler handler(&container);
    std::map<cAINode*, float, std::less<cAINode*>> mapOpen; // the open list as the scan sees it
    int lOpened = 0;
    while (lOpened < kNodes || mapOpen.empty() == false)
    {
        if (lOpened < kNodes && (mapOpen.empty() || Next() % 3 != 0))
        {
            float fCost = vCosts[Next() % 6];
            handler.AddOpenNode(container.GetNode(lOpened), nullptr, fCost);
            mapOpen[container.GetNode(lOpened)] = fCost;
            ++lOpened;
            continue;
        }
        auto best = mapOpen.begin();
        for (auto it = mapOpen.begin(); it != mapOpen.end(); ++it)
            if (it->second < best->second)
                best = it;
        cAStarNode* pRecord = handler.GetBestNode();
        ASSERT_NE(pRecord, nullptr);
        ASSERT_EQ(pRecord->mpAINode, best->first) << "after " << lOpened << " opened";
        mapOpen.erase(best);
    }
    EXPECT_EQ(handler.GetBestNode(), nullptr);
}
