/*
 * Tests cAINodeContainer from node lookup and the cell grid through FreePath and Compile to the
 * node file and its use as a cache. Containers get either no physics world or a cRayCastBoxWorld,
 * whose boxes act as obstacles and whose mvRays records each cast, so a test can check both the
 * answer and whether rays were needed at all. Helpers reduce nodes and edges to names and
 * distances, which lets separately built containers be compared. The file tests share a fixture
 * with a 4 x 4 grid around a pillar and compare a loaded container with a compiled one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RayCastBoxWorld.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "ai/AINodeContainer.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cRayCastBoxWorld;
using vyrtest::SetFileTime;
using vyrtest::W;

namespace
{
    // Keeps the order in which the node stores its edges, so comparing the result as a vector
    // checks the order as well as the contents.
    std::vector<std::string> EdgeNames(cAINode* apNode)
    {
        std::vector<std::string> vNames;
        for (int i = 0; i < apNode->GetEdgeNum(); ++i)
            vNames.push_back(apNode->GetEdge(i)->mpNode->GetName());
        return vNames;
    }

    // Grid of nodes one unit apart at y 0, named "x,z", ID 100 x + z.
    void AddGrid(cAINodeContainer& aContainer, int alW, int alD)
    {
        // z is the outer loop, so the node index is z * alW + x. In a 4 x 4 grid "1,0" has index 1
        // and ID 100, while "0,1" has index 4 and ID 1. IDs stay unique as long as alD is at most
        // 100.
        for (int z = 0; z < alD; ++z)
            for (int x = 0; x < alW; ++x)
                aContainer.AddNode(std::to_string(x) + "," + std::to_string(z), 100 * x + z,
                                   cVector3f(float(x), 0, float(z)), nullptr);
    }

    // Collects names in a set, which drops the order of the cells. A set would also hide a node
    // returned twice, so the result of each insert is checked.
    std::set<std::string> IteratedNames(cAINodeContainer& aContainer, const cVector3f& avPos,
                                        float afRadius)
    {
        std::set<std::string> setNames;
        cAINodeIterator it = aContainer.GetNodeIterator(avPos, afRadius);
        while (it.HasNext())
            EXPECT_TRUE(setNames.insert(it.Next()->GetName()).second) << "node returned twice";
        return setNames;
    }
} // namespace

//------------------------------------------------------------------
// Nodes and lookups

TEST(AINodeContainerNodes, LookupsKeepTheFirstNodeOfANameOrID)
{
    // Duplicates are stored, not refused: all three nodes count. The second "a" can still be
    // reached by its ID 2 and "b" by its name, though ID 1 leads to the first node.
    cAINodeContainer container("Grunt", "Default", nullptr, cVector3f(1, 2, 1));
    int lData = 0;
    container.AddNode("a", 1, cVector3f(1, 2, 3), &lData);
    container.AddNode("a", 2, cVector3f(4, 5, 6), nullptr);
    container.AddNode("b", 1, cVector3f(7, 8, 9), nullptr);

    EXPECT_EQ(container.GetNodeNum(), 3);
    EXPECT_EQ(container.GetNodeFromName("a"), container.GetNode(0));
    EXPECT_EQ(container.GetNodeFromID(1), container.GetNode(0));
    EXPECT_EQ(container.GetNodeFromID(2), container.GetNode(1));
    EXPECT_EQ(container.GetNodeFromName("b"), container.GetNode(2));
    EXPECT_EQ(container.GetNodeFromName("c"), nullptr);
    EXPECT_EQ(container.GetNodeFromID(3), nullptr);
    // An index equal to the node count gives null, as do the unknown name and ID above.
    EXPECT_EQ(container.GetNode(3), nullptr);
    EXPECT_EQ(container.GetNode(0)->GetUserData(), &lData);
    EXPECT_EQ(container.GetNode(1)->GetPosition(), cVector3f(4, 5, 6));
    EXPECT_EQ(container.GetNode(0)->GetEdgeNum(), 0);
}

TEST(AINodeContainerNodes, AddEdgeMeasuresBothPositions)
{
    cAINodeContainer container("c", "t", nullptr, cVector3f(1, 1, 1));
    container.AddNode("a", 0, cVector3f(1, 1, 1), nullptr);
    // The offset from "a" is (3, 4, 0), so the squared distance is 9 + 16 = 25 and the distance 5.
    container.AddNode("b", 1, cVector3f(4, 5, 1), nullptr);
    container.GetNode(0)->AddEdge(container.GetNode(1));

    cAINodeEdge* pEdge = container.GetNode(0)->GetEdge(0);
    ASSERT_NE(pEdge, nullptr);
    EXPECT_FLOAT_EQ(pEdge->mfDistance, 5);
    EXPECT_FLOAT_EQ(pEdge->mfSqrDistance, 25);
    EXPECT_EQ(pEdge->mpNode, container.GetNode(1));
    EXPECT_EQ(container.GetNode(1)->GetEdgeNum(), 0); // one way
    EXPECT_EQ(container.GetNode(0)->GetEdge(1), nullptr);
}

//------------------------------------------------------------------
// Grid and iterator

TEST(AINodeContainerGrid, SideGrowsWithTheSquareRootOfTheNodeCount)
{
    // The expected indices fit round(sqrt(n / 6)) + 1. 13 nodes give sqrt(2.17) = 1.47 and so 2,
    // while 14 give sqrt(2.33) = 1.53 and so 3; this pair pins the rounding step. The index is the
    // last valid one, so the side has one cell more.
    struct
    {
        int mlNodes;
        int mlMaxIndex;
    } cases[] = {{1, 1}, {6, 2}, {13, 2}, {14, 3}, {60, 4}, {10000, 42}};
    for (const auto& c : cases)
    {
        cAINodeContainer container("c", "t", nullptr, cVector3f(1, 1, 1));
        for (int i = 0; i < c.mlNodes; ++i)
            container.AddNode(std::to_string(i), i, cVector3f(float(i), 0, float(2 * i)), nullptr);
        container.BuildNodeGridMap();
        EXPECT_EQ(container.GetGridMaxColumn(), c.mlMaxIndex) << c.mlNodes << " nodes";
        EXPECT_EQ(container.GetGridMaxRow(), c.mlMaxIndex) << c.mlNodes << " nodes";
    }
}

TEST(AINodeContainerGrid, NodesGoToTheCellOfTheirXAndZ)
{
    // Six nodes spanning x 0..4 and z 0..2: a 3 x 3 grid of cells 2 wide and 1 deep.
    cAINodeContainer container("c", "t", nullptr, cVector3f(1, 1, 1));
    // The heights of 50 and -50 must have no effect: the grid uses x and z alone.
    container.AddNode("min", 0, cVector3f(0, 50, 0), nullptr);
    container.AddNode("max", 1, cVector3f(4, -50, 2), nullptr);
    container.AddNode("mid", 2, cVector3f(2.5f, 0, 1.5f), nullptr);
    container.AddNode("a", 3, cVector3f(1.9f, 0, 0.1f), nullptr);
    container.AddNode("b", 4, cVector3f(0, 0, 2), nullptr);
    container.AddNode("c", 5, cVector3f(4, 0, 0), nullptr);
    container.BuildNodeGridMap();

    // The extent is divided by the highest index, not by the number of cells: 4 / 2 = 2 and 2 / 2
    // = 1. A node on the maximum line therefore falls in the last column or row, as "c" at x 4
    // does with 4 / 2 = 2.
    EXPECT_EQ(container.GetGridMin(), cVector2f(0, 0));
    EXPECT_EQ(container.GetGridMax(), cVector2f(4, 2));
    EXPECT_EQ(container.GetGridCellSize(), cVector2f(2, 1));

    // "mid" at (2.5, 1.5) gives 2.5 / 2 = 1.25 and 1.5 / 1 = 1.5, cut down to cell (1, 1). Cell
    // (0, 0) also checks that a cell lists its nodes in the order they were added.
    struct
    {
        cVector2l mvCell;
        std::vector<std::string> mvNames;
    } cells[] = {
        {cVector2l(0, 0), {"min", "a"}}, {cVector2l(2, 0), {"c"}},   {cVector2l(1, 1), {"mid"}},
        {cVector2l(0, 2), {"b"}},        {cVector2l(2, 2), {"max"}}, {cVector2l(1, 0), {}},
    };
    for (const auto& c : cells)
    {
        tAINodeList* pList = container.GetGrid(c.mvCell);
        ASSERT_NE(pList, nullptr);
        std::vector<std::string> vNames;
        for (cAINode* pNode : *pList)
            vNames.push_back(pNode->GetName());
        EXPECT_EQ(vNames, c.mvNames) << c.mvCell.x << "," << c.mvCell.y;
    }
    // A cell outside the grid gives null, unlike the empty cell (1, 0) above, which gives an empty
    // list.
    EXPECT_EQ(container.GetGrid(cVector2l(3, 0)), nullptr);
    EXPECT_EQ(container.GetGrid(cVector2l(0, -1)), nullptr);

    // Positions outside the grid clamp to the border cells.
    EXPECT_EQ(container.GetGridPosFromLocal(cVector2f(-5, 100)), cVector2l(0, 2));
    // 3.9 / 2 = 1.95 is cut down to column 1, not rounded up to 2.
    EXPECT_EQ(container.GetGridPosFromLocal(cVector2f(3.9f, 0.5f)), cVector2l(1, 0));
    // A NaN coordinate goes to index 0 on its own axis and leaves the other axis alone.
    EXPECT_EQ(container.GetGridPosFromLocal(cVector2f(NAN, 1.5f)), cVector2l(0, 1));
}

TEST(AINodeContainerGrid, IteratorReturnsEveryNodeOfTheCoveredCells)
{
    cAINodeContainer container("c", "t", nullptr, cVector3f(1, 1, 1));
    AddGrid(container, 10, 10); // 100 nodes: 6 x 6 cells of 1.8 units
    container.BuildNodeGridMap();
    ASSERT_EQ(container.GetGridMaxColumn(), 5);

    // With cells of 1.8 units, cell 0 holds the coordinates 0 and 1, cell 1 holds 2 and 3, and
    // cell 5 only 9, as 9 / 1.8 = 5. The second case reaches from 1.5 to 2.5 and so touches cells
    // 0 and 1 on both axes, which makes 16 nodes.
    struct
    {
        cVector3f mvPos;
        float mfRadius;
        std::set<std::string> mSetExpected;
    } cases[] = {
        // A tiny radius covers the one cell: nodes farther than the radius come too.
        {cVector3f(0, 0, 0), 0.1f, {"0,0", "1,0", "0,1", "1,1"}},
        // Cells 0 and 1 along both axes.
        {cVector3f(2, 0, 2),
         0.5f,
         {"0,0", "1,0", "2,0", "3,0", "0,1", "1,1", "2,1", "3,1", "0,2", "1,2", "2,2", "3,2", "0,3",
          "1,3", "2,3", "3,3"}},
        // Outside the extent: clamped to the border cell, which holds the maximum line.
        {cVector3f(50, 0, -50), 1, {"9,0", "9,1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IteratedNames(container, c.mvPos, c.mfRadius), c.mSetExpected)
            << c.mvPos.x << "," << c.mvPos.z;

    // A radius over the whole grid returns every node once.
    EXPECT_EQ(IteratedNames(container, cVector3f(4, 0, 4), 100).size(), 100u);
}

TEST(AINodeContainerGrid, IteratorOverNothingIsEmpty)
{
    // An iterator must be usable before BuildNodeGridMap has run and also after it ran without
    // nodes. In both cases it is at its end at once, and Next gives null there.
    cAINodeContainer empty("c", "t", nullptr, cVector3f(1, 1, 1));
    EXPECT_FALSE(empty.GetNodeIterator(cVector3f(0, 0, 0), 10).HasNext()); // no grid yet
    empty.BuildNodeGridMap();
    cAINodeIterator it = empty.GetNodeIterator(cVector3f(0, 0, 0), 10);
    EXPECT_FALSE(it.HasNext());
    EXPECT_EQ(it.Next(), nullptr);

    // All nodes on one spot: zero cell sizes put everything in cell (0, 0).
    cAINodeContainer same("c", "t", nullptr, cVector3f(1, 1, 1));
    for (int i = 0; i < 20; ++i)
        same.AddNode(std::to_string(i), i, cVector3f(3, 0, 3), nullptr);
    // The extent is zero on both axes, so the cell size is zero too. The query below lies far off
    // with radius 0 and must still find all 20 nodes, because its position clamps to the one cell
    // in use.
    same.BuildNodeGridMap();
    EXPECT_EQ(IteratedNames(same, cVector3f(-100, 0, 100), 0).size(), 20u);
}

//------------------------------------------------------------------
// FreePath

TEST(AINodeContainerFreePath, RayCountPicksCentreThenRightLeftUpDown)
{
    // Along +x the side vector is +z; width 1 and height 2 give offsets of 0.4 and 0.8.
    const cVector3f vOffsets[] = {cVector3f(0, 0, 0), cVector3f(0, 0, 0.4f), cVector3f(0, 0, -0.4f),
                                  cVector3f(0, 0.8f, 0), cVector3f(0, -0.8f, 0)};
    // The count takes the first so many entries of vOffsets. Zero casts nothing and reports a free
    // path, and a negative count or one above five casts all five.
    struct
    {
        int mlRayNum;
        size_t mlCasts;
    } cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 5}, {6, 5}, {7, 5}, {-1, 5}, {-100, 5}};
    for (const auto& c : cases)
    {
        // A new world for each case starts with an empty mvRays, and with no boxes in it no ray is
        // cut short, so the number of casts is exact.
        cRayCastBoxWorld world;
        cAINodeContainer container("c", "t", &world, cVector3f(1, 2, 1));
        cVector3f vStart(1, 0, 2), vEnd(11, 0, 2);
        EXPECT_TRUE(container.FreePath(vStart, vEnd, c.mlRayNum, 0, nullptr));
        ASSERT_EQ(world.mvRays.size(), c.mlCasts) << "ray count " << c.mlRayNum;
        for (size_t i = 0; i < world.mvRays.size(); ++i)
        {
            const cRayCastBoxWorld::Ray& ray = world.mvRays[i];
            EXPECT_NEAR((ray.mvOrigin - (vStart + vOffsets[i])).Length(), 0, 1e-6) << i;
            EXPECT_NEAR((ray.mvEnd - (vEnd + vOffsets[i])).Length(), 0, 1e-6) << i;
            // FreePath only needs to know whether something blocks, so it asks for no distance,
            // normal or point. The prefilter is requested on every ray.
            EXPECT_FALSE(ray.mbCalcDist || ray.mbCalcNormal || ray.mbCalcPoint);
            EXPECT_TRUE(ray.mbUsePrefilter);
        }
    }
}

TEST(AINodeContainerFreePath, FeetNodesRaiseTheRaysByHalfTheHeight)
{
    cRayCastBoxWorld world;
    cAINodeContainer container("c", "t", &world, cVector3f(0.5f, 2, 0.5f));
    container.SetNodeIsAtCenter(false);
    // The body is 2 high, so a node placed at the feet lifts both ends of the ray by 1, from y 0
    // to y 1.
    container.FreePath(cVector3f(0, 0, 0), cVector3f(0, 0, 5), 1, 0, nullptr);
    ASSERT_EQ(world.mvRays.size(), 1u);
    EXPECT_EQ(world.mvRays[0].mvOrigin, cVector3f(0, 1, 0));
    EXPECT_EQ(world.mvRays[0].mvEnd, cVector3f(0, 1, 5));

    // A box over the feet but under the raised centre line does not block.
    world.AddBox(cVector3f(-1, -0.5f, 2), cVector3f(1, 0.5f, 3));
    EXPECT_TRUE(container.FreePath(cVector3f(0, 0, 0), cVector3f(0, 0, 5), 1, 0, nullptr));
    // The same box and path now give the opposite answer: the ray runs at y 0, inside the box's
    // range of -0.5 to 0.5.
    container.SetNodeIsAtCenter(true);
    EXPECT_FALSE(container.FreePath(cVector3f(0, 0, 0), cVector3f(0, 0, 5), 1, 0, nullptr));
}

TEST(AINodeContainerFreePath, WithoutAPhysicsWorldEveryPathIsFree)
{
    // Without a world there is nothing to cast against, so even a request for all rays must return
    // true and not use the null pointer.
    cAINodeContainer container("c", "t", nullptr, cVector3f(1, 1, 1));
    EXPECT_TRUE(container.FreePath(cVector3f(0, 0, 0), cVector3f(5, 0, 0), -1, 0, nullptr));
}

TEST(AINodeContainerFreePath, FlagsAndBodySettingsDecideWhichBodiesBlock)
{
    enum eKind
    {
        Static,
        Dynamic,
        Character,
        Volatile,
        NoCollideCharacter,
        Inactive
    };
    // Each row gives a body kind, the ignore flags and whether the path is free. The flags do not
    // stand in for each other: a volatile body still blocks under IgnoreDynamic, and a dynamic one
    // under IgnoreStatic. The last two kinds let the path through without any flag.
    struct
    {
        eKind mKind;
        unsigned mlFlags;
        bool mbFree;
    } cases[] = {
        {Static, 0, false},
        {Static, eAIFreePathFlag_IgnoreStatic, true},
        {Static, eAIFreePathFlag_IgnoreDynamic | eAIFreePathFlag_IgnoreVolatile, false},
        {Dynamic, 0, false},
        {Dynamic, eAIFreePathFlag_IgnoreStatic, false},
        {Dynamic, eAIFreePathFlag_IgnoreDynamic, true},
        {Character, 0, false},
        {Character, eAIFreePathFlag_IgnoreDynamic, true}, // a massless character body too
        {Volatile, 0, false},
        {Volatile, eAIFreePathFlag_IgnoreVolatile, true},
        {Volatile, eAIFreePathFlag_IgnoreDynamic, false},
        {NoCollideCharacter, 0, true},
        {Inactive, 0, true},
    };
    for (const auto& c : cases)
    {
        cRayCastBoxWorld world;
        // The box spans -1 to 1 in y and z, wider than the ray offsets of a body 0.5 across, so
        // every ray from x 0 to 5 meets it. The kind alone then decides the result.
        vyrtest::cBoxBody* pBody = world.AddBox(cVector3f(2, -1, -1), cVector3f(3, 1, 1),
                                                c.mKind == Dynamic ? 10.0f : 0.0f);
        pBody->SetIsCharacter(c.mKind == Character);
        pBody->SetVolatile(c.mKind == Volatile);
        pBody->SetCollideCharacter(c.mKind != NoCollideCharacter);
        pBody->SetActive(c.mKind != Inactive);

        cAINodeContainer container("c", "t", &world, cVector3f(0.5f, 0.5f, 0.5f));
        EXPECT_EQ(
            container.FreePath(cVector3f(0, 0, 0), cVector3f(5, 0, 0), -1, c.mlFlags, nullptr),
            c.mbFree)
            << "kind " << c.mKind << " flags " << c.mlFlags;
    }
}

TEST(AINodeContainerFreePath, ExtraCallbackCanLetAHitThrough)
{
    struct Callback : public iAIFreePathCallback
    {
        // Returning true makes the hit block the path; returning false lets the ray go on to the
        // next body. Each body asked about is recorded in call order.
        bool Intersects(iPhysicsBody* apBody, cPhysicsRayParams*) override
        {
            mvBodies.push_back(apBody);
            return mbBlocks;
        }
        bool mbBlocks = false;
        std::vector<iPhysicsBody*> mvBodies;
    };

    cRayCastBoxWorld world;
    iPhysicsBody* pNear = world.AddBox(cVector3f(2, -1, -1), cVector3f(3, 1, 1));
    iPhysicsBody* pFar = world.AddBox(cVector3f(4, -1, -1), cVector3f(4.5f, 1, 1));
    cAINodeContainer container("c", "t", &world, cVector3f(0.5f, 0.5f, 0.5f));

    Callback passAll;
    EXPECT_TRUE(container.FreePath(cVector3f(0, 0, 0), cVector3f(5, 0, 0), 1, 0, &passAll));
    // Both bodies are offered, the nearer one first, because the first answer did not stop the
    // ray.
    EXPECT_EQ(passAll.mvBodies, (std::vector<iPhysicsBody*>{pNear, pFar}));

    Callback blocks;
    blocks.mbBlocks = true;
    EXPECT_FALSE(container.FreePath(cVector3f(0, 0, 0), cVector3f(5, 0, 0), 1, 0, &blocks));
    EXPECT_EQ(blocks.mvBodies.size(), 1u); // the ray stops at the first blocking hit

    // The callback is not kept for the next call.
    EXPECT_FALSE(container.FreePath(cVector3f(0, 0, 0), cVector3f(5, 0, 0), 1, 0, nullptr));
    // Still one entry, so the last call did not consult the callback of the call before it. Its
    // own null callback means that the hit blocks.
    EXPECT_EQ(blocks.mvBodies.size(), 1u);
}

//------------------------------------------------------------------
// Compile

TEST(AINodeContainerCompile, HeightDifferenceAboveTheLimitIsNeverAnEdge)
{
    // The height limit lies somewhere from 0.1 up to 0.2 and applies in both directions, as -0.2
    // shows. A NaN height must give no edge either. The nodes are 2.5 apart, within the maximum
    // edge distance of 3.0, so height is all that decides.
    struct
    {
        float mfHeight;
        bool mbEdge;
    } cases[] = {{0, true},     {0.05f, true},  {0.1f, true},
                 {0.2f, false}, {-0.2f, false}, {NAN, false}};
    for (const auto& c : cases)
    {
        cAINodeContainer container("c", "t", nullptr, cVector3f(1, 1, 1));
        container.AddNode("a", 0, cVector3f(0, 0, 0), nullptr);
        container.AddNode("b", 1, cVector3f(2.5f, c.mfHeight, 0), nullptr);
        container.Compile();
        EXPECT_EQ(container.GetNode(0)->GetEdgeNum(), c.mbEdge ? 1 : 0) << c.mfHeight;
        EXPECT_EQ(container.GetNode(1)->GetEdgeNum(), c.mbEdge ? 1 : 0) << c.mfHeight;
    }
}

TEST(AINodeContainerCompile, EdgesAreSortedThenCutToMaxEdgesAndMaxDistance)
{
    // In the first row the five nearest are 1, 2, 3.2, 3.5 and 3.7; the last three exceed 3.0 and
    // go, leaving 1 and 2. A maximum of 0 means no limit on the count, so the fourth row keeps all
    // six neighbours within 3.0. In the last row a minimum of 4 keeps 3.5, 4 and 4.2 despite their
    // distance, and only 5 goes.
    struct
    {
        const char* mpName;
        int mlMaxEdges;
        int mlMinEdges;
        std::vector<float> mvDistances; // of the neighbours, in the order added
        std::vector<float> mvKept;
    } cases[] = {
        // Five nearest, then those beyond 3.0 go unless among the two nearest.
        {"defaults", 5, 2, {3.5f, 1, 3.2f, 2, 4, 3.9f, 3.8f, 3.7f}, {1, 2}},
        {"all beyond the maximum distance", 5, 2, {3.8f, 3.1f, 3.7f, 3.2f, 3.6f}, {3.1f, 3.2f}},
        {"all near", 5, 2, {2.95f, 0.5f, 2.9f, 1, 2.8f, 1.5f, 2, 2.5f}, {0.5f, 1, 1.5f, 2, 2.5f}},
        {"no maximum",
         0,
         0,
         {4, 1, 2.9f, 2, 2.5f, 2.6f, 2.7f, 3.5f},
         {1, 2, 2.5f, 2.6f, 2.7f, 2.9f}},
        {"many kept", 0, 4, {4, 3.5f, 1, 4.2f, 5}, {1, 3.5f, 4, 4.2f}},
    };
    for (const auto& c : cases)
    {
        cAINodeContainer container("c", "t", nullptr, cVector3f(1, 1, 1));
        container.SetMaxEdges(c.mlMaxEdges);
        container.SetMinEdges(c.mlMinEdges);
        container.AddNode("centre", 0, cVector3f(0, 0, 0), nullptr);
        for (size_t i = 0; i < c.mvDistances.size(); ++i)
        {
            // Steps of 0.7 radians put up to eight neighbours in different directions without a
            // full turn, 8 * 0.7 = 5.6 being less than 2 pi. Each one's distance from the centre
            // is still the value in the table.
            float fAngle = 0.7f * float(i + 1);
            cVector3f vPos(std::cos(fAngle) * c.mvDistances[i], 0,
                           std::sin(fAngle) * c.mvDistances[i]);
            container.AddNode("n" + std::to_string(i), int(i) + 1, vPos, nullptr);
        }
        container.Compile();

        cAINode* pCentre = container.GetNode(0);
        std::vector<float> vKept;
        for (int i = 0; i < pCentre->GetEdgeNum(); ++i)
            vKept.push_back(pCentre->GetEdge(i)->mfDistance);
        // ASSERT, not EXPECT: with a different count the loop below would read past the end of
        // mvKept.
        ASSERT_EQ(vKept.size(), c.mvKept.size()) << c.mpName;
        for (size_t i = 0; i < vKept.size(); ++i)
            EXPECT_NEAR(vKept[i], c.mvKept[i], 1e-5) << c.mpName << " edge " << i;
    }
}

TEST(AINodeContainerCompile, WallsBlockEdgesAndMovingThingsDoNot)
{
    cRayCastBoxWorld world;
    // A wall between x 0 and 1 along z 0; a dynamic crate and a volatile static plank between
    // x 0 and 1 along z 2.
    world.AddBox(cVector3f(0.4f, -1, -0.5f), cVector3f(0.6f, 1, 0.5f));
    // The last argument is the mass, which makes this crate dynamic. The plank on the next line
    // has none and is only marked volatile.
    world.AddBox(cVector3f(0.3f, -1, 1.9f), cVector3f(0.4f, 1, 2.1f), 5.0f);
    world.AddBox(cVector3f(0.6f, -1, 1.9f), cVector3f(0.7f, 1, 2.1f))->SetVolatile(true);

    cAINodeContainer container("c", "t", &world, cVector3f(0.2f, 0.2f, 0.2f));
    // With no minimum and a maximum distance of 1, only direct grid neighbours can be linked. A
    // diagonal is 1.41 long, and a minimum above zero could bring one back in place of an edge the
    // wall blocks.
    container.SetMinEdges(0);
    container.SetMaxEdgeDistance(1);
    AddGrid(container, 2, 3);
    container.Compile();

    EXPECT_EQ(EdgeNames(container.GetNodeFromName("0,0")), std::vector<std::string>{"0,1"});
    EXPECT_EQ(EdgeNames(container.GetNodeFromName("1,0")), std::vector<std::string>{"1,1"});
    // Both neighbours of "0,2" are exactly 1 away, so their order is a tie; comparing as sets
    // leaves it open. "0,0" has a single edge and can be compared directly.
    std::vector<std::string> vCrossed = EdgeNames(container.GetNodeFromName("0,2"));
    EXPECT_EQ(std::set<std::string>(vCrossed.begin(), vCrossed.end()),
              (std::set<std::string>{"1,2", "0,1"}));

    // Compiling again starts from scratch.
    container.Compile();
    // One edge, not two: the second Compile replaced the edges of the first and did not add to
    // them.
    EXPECT_EQ(EdgeNames(container.GetNodeFromName("0,0")), std::vector<std::string>{"0,1"});
}

//------------------------------------------------------------------
// Node file

namespace
{
    class AINodeFileTest : public ::testing::Test
    {
    protected:
        AINodeFileTest()
        {
            // Stands between the columns x 1 and x 2 at rows z 1 and z 2, so links such as "1,1"
            // to "2,1" are blocked and the compiled edges depend on the world, not on distance
            // alone.
            mWorld.AddBox(cVector3f(1.3f, -1, 0.6f), cVector3f(1.7f, 1, 2.4f)); // a pillar
        }

        // Every call returns the same sixteen nodes without edges, over the same world. Containers
        // made this way compile to equal edges, which is what the comparisons between them rely
        // on.
        std::unique_ptr<cAINodeContainer> MakeContainer()
        {
            std::unique_ptr<cAINodeContainer> pContainer(
                new cAINodeContainer("Grunt", "Default", &mWorld, cVector3f(0.4f, 1, 0.4f)));
            AddGrid(*pContainer, 4, 4);
            return pContainer;
        }

        // Every node's edges as (target, distance), in order.
        static std::vector<std::vector<std::pair<std::string, float>>>
        AllEdges(cAINodeContainer& aContainer)
        {
            // Nodes come in index order and edges in stored order. The distances are plain floats,
            // so == on two results demands exact equality.
            std::vector<std::vector<std::pair<std::string, float>>> vAll;
            for (int i = 0; i < aContainer.GetNodeNum(); ++i)
            {
                vAll.emplace_back();
                cAINode* pNode = aContainer.GetNode(i);
                for (int e = 0; e < pNode->GetEdgeNum(); ++e)
                    vAll.back().emplace_back(pNode->GetEdge(e)->mpNode->GetName(),
                                             pNode->GetEdge(e)->mfDistance);
            }
            return vAll;
        }

        // Counts edges in each direction, so two nodes linked both ways add 2.
        int TotalEdges(cAINodeContainer& aContainer)
        {
            int lNum = 0;
            for (int i = 0; i < aContainer.GetNodeNum(); ++i)
                lNum += aContainer.GetNode(i)->GetEdgeNum();
            return lNum;
        }

        // GoogleTest creates a new fixture object for each test, so the folder, the captured log
        // and the world are never shared between tests.
        vyrtest::TempDir mDir;
        vyrtest::LogCapture mLog;
        cRayCastBoxWorld mWorld;
    };
} // namespace

TEST_F(AINodeFileTest, RoundTripKeepsEveryEdgeDistanceAndOrder)
{
    std::unique_ptr<cAINodeContainer> pCompiled = MakeContainer();
    pCompiled->Compile();
    // Makes sure there is something to save; with hardly any edges the comparisons below would
    // prove little.
    ASSERT_GT(TotalEdges(*pCompiled), 20);
    std::string sFile = mDir.File("level_Grunt.nodes");
    ASSERT_TRUE(pCompiled->SaveToFile(W(sFile)));

    // Distances are written with 20 decimals, trailing zeros kept.
    std::string sText = vyrtest::ReadFile(sFile);
    EXPECT_NE(sText.find("<AINodes>"), std::string::npos);
    EXPECT_NE(sText.find("<Node Name=\"0,0\" ID=\"0\">"), std::string::npos) << sText;
    EXPECT_NE(sText.find("<Edge Node=\"1,0\" Distance=\"1.00000000000000000000\" />"),
              std::string::npos);
    // A diagonal link is sqrt(2) long. These digits are those of the nearest float, not of the
    // more precise 1.41421356, and they are enough to read the same float back.
    EXPECT_NE(sText.find("Distance=\"1.41421353816986083984\""), std::string::npos);

    std::unique_ptr<cAINodeContainer> pLoaded = MakeContainer();
    // Compile has filled the list, so it is emptied here to make the check after loading count
    // only rays cast by LoadFromFile.
    mWorld.mvRays.clear();
    EXPECT_TRUE(pLoaded->LoadFromFile(W(sFile)));
    EXPECT_TRUE(mWorld.mvRays.empty());                  // no ray tests when loading
    EXPECT_EQ(AllEdges(*pLoaded), AllEdges(*pCompiled)); // floats compared exactly
    for (int i = 0; i < pLoaded->GetNodeNum(); ++i)
        for (int e = 0; e < pLoaded->GetNode(i)->GetEdgeNum(); ++e)
        {
            // An edge in the file has only Distance, so the squared distance must be worked out
            // from the loaded value.
            cAINodeEdge* pEdge = pLoaded->GetNode(i)->GetEdge(e);
            EXPECT_EQ(pEdge->mfSqrDistance, pEdge->mfDistance * pEdge->mfDistance);
        }
    // The grid is built by loading too.
    EXPECT_EQ(IteratedNames(*pLoaded, cVector3f(0, 0, 0), 100).size(), 16u);
}

TEST_F(AINodeFileTest, UnreadableOrForeignFilesLeaveNoEdges)
{
    std::string sFile = mDir.File("bad.nodes");
    // In order: a file cut short, plain text, a wrong root, an unknown node, an edge to an unknown
    // node, the same node twice, and a node without an ID. The fourth to sixth start with a valid
    // edge, so edges already read must be dropped too when a later entry fails.
    const char* vContents[] = {
        "<AINodes><Node Name=\"0,0\" ID=\"0\"><Edge Node=\"1,0\" Distance=\"1\" />",
        "not xml at all",
        "<OtherRoot><Node Name=\"0,0\" ID=\"0\"><Edge Node=\"1,0\" Distance=\"1\"/></Node>"
        "</OtherRoot>",
        "<AINodes><Node Name=\"0,0\" ID=\"0\"><Edge Node=\"1,0\" Distance=\"1\"/></Node>"
        "<Node Name=\"x\" ID=\"999\"><Edge Node=\"1,0\" Distance=\"1\"/></Node></AINodes>",
        "<AINodes><Node Name=\"0,0\" ID=\"0\"><Edge Node=\"1,0\" Distance=\"1\"/>"
        "<Edge Node=\"gone\" Distance=\"1\"/></Node></AINodes>",
        "<AINodes><Node Name=\"0,0\" ID=\"0\"><Edge Node=\"1,0\" Distance=\"1\"/></Node>"
        "<Node Name=\"0,0\" ID=\"0\"><Edge Node=\"0,1\" Distance=\"1\"/></Node></AINodes>",
        "<AINodes><Node Name=\"0,0\"><Edge Node=\"1,0\" Distance=\"1\"/></Node></AINodes>",
    };
    for (const char* pContent : vContents)
    {
        ASSERT_TRUE(vyrtest::WriteFile(sFile, pContent));
        std::unique_ptr<cAINodeContainer> pContainer = MakeContainer();
        pContainer->Compile(); // edges that a failed load must not leave behind
        EXPECT_FALSE(pContainer->LoadFromFile(W(sFile))) << pContent;
        EXPECT_EQ(TotalEdges(*pContainer), 0) << pContent;
    }
    EXPECT_TRUE(mLog.Contains("WARNING: Couldn't open XML file " + sFile + "\n"));

    std::unique_ptr<cAINodeContainer> pContainer = MakeContainer();
    // A file that does not exist fails in the same way as one that cannot be parsed.
    EXPECT_FALSE(pContainer->LoadFromFile(W(mDir.File("missing.nodes"))));
}

TEST_F(AINodeFileTest, NegativeOrEndlessEdgeDistancesMakeTheFileOutOfDate)
{
    // A path search took such edges for shortcuts (or never costed them).
    std::string sFile = mDir.File("bad.nodes");
    // 1e39 is above the largest float, about 3.4e38, so it turns into infinity when stored as one.
    // The valid first edge in each file shows that one bad distance rejects the whole file.
    for (const char* pDistance : {"-1", "nan", "inf", "-inf", "1e39"})
    {
        SCOPED_TRACE(pDistance);
        ASSERT_TRUE(vyrtest::WriteFile(
            sFile, std::string("<AINodes><Node Name=\"0,0\" ID=\"0\"><Edge Node=\"1,0\" "
                               "Distance=\"1\"/><Edge Node=\"0,1\" Distance=\"") +
                       pDistance + "\"/></Node></AINodes>"));
        std::unique_ptr<cAINodeContainer> pContainer = MakeContainer();
        pContainer->Compile();
        EXPECT_FALSE(pContainer->LoadFromFile(W(sFile)));
        EXPECT_EQ(TotalEdges(*pContainer), 0);
    }
    // The warning names the file, the node and the distance, so the bad entry can be found from
    // the log.
    EXPECT_TRUE(mLog.Contains("WARNING: Node file " + sFile +
                              " gives node '0,0' an edge distance of -1; it is out of date\n"));
}

TEST_F(AINodeFileTest, MissingAttributesReadAsZeroDistance)
{
    // The node has no Name and is matched by ID 100 alone, which is "1,0" in the grid. Its second
    // edge says 2.5 although the nodes are 1 apart: the value is taken from the file and not
    // measured again, and its square is 6.25.
    std::string sFile = mDir.File("partial.nodes");
    ASSERT_TRUE(vyrtest::WriteFile(
        sFile, "<AINodes><Node ID=\"100\"><Edge Node=\"0,0\" /><Edge Node=\"2,0\" "
               "Distance=\"2.5\" /></Node></AINodes>"));
    std::unique_ptr<cAINodeContainer> pContainer = MakeContainer();
    ASSERT_TRUE(pContainer->LoadFromFile(W(sFile)));
    cAINode* pNode = pContainer->GetNodeFromName("1,0");
    ASSERT_EQ(pNode->GetEdgeNum(), 2);
    EXPECT_EQ(pNode->GetEdge(0)->mfDistance, 0);
    EXPECT_EQ(pNode->GetEdge(1)->mpNode, pContainer->GetNodeFromName("2,0"));
    EXPECT_EQ(pNode->GetEdge(1)->mfSqrDistance, 6.25f);
}

TEST_F(AINodeFileTest, SaveFailureIsReportedAndKeepsTheEdges)
{
    std::unique_ptr<cAINodeContainer> pContainer = MakeContainer();
    pContainer->Compile();
    int lEdges = TotalEdges(*pContainer);
    // The folders do not exist, so the file cannot be created. The container must stay usable,
    // with all the edges it had before the attempt.
    std::string sFile = mDir.File("no/such/folder/x.nodes");
    EXPECT_FALSE(pContainer->SaveToFile(W(sFile)));
    EXPECT_TRUE(mLog.Contains("ERROR: Couldn't save XML file " + sFile + "\n"));
    EXPECT_EQ(TotalEdges(*pContainer), lEdges);
}

TEST_F(AINodeFileTest, NodeFileIsNamedAfterTheMapAndTheContainer)
{
    // The folder part is kept and only the last extension is replaced, so "a.b.map" becomes
    // "a.b_Default.nodes" and not "a_Default.nodes".
    struct
    {
        const wchar_t* mpMap;
        const char* mpName;
        const wchar_t* mpExpected;
    } cases[] = {
        {L"level01.map", "Grunt", L"level01_Grunt.nodes"},
        {L"maps/level01.map", "Grunt", L"maps/level01_Grunt.nodes"},
        {L"/data/maps/a.b.map", "Default", L"/data/maps/a.b_Default.nodes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cAINodeContainer::GetNodeFilePath(c.mpMap, c.mpName), c.mpExpected);
}

TEST_F(AINodeFileTest, CacheIsUsedOnlyWhenStrictlyNewerThanTheMap)
{
    std::string sMap = mDir.File("level.map");
    std::string sNodes = mDir.File("level_Grunt.nodes");
    ASSERT_TRUE(vyrtest::WriteFile(sMap, "map"));
    // Fixed file times take the clock out of the test; the node file's times below are chosen
    // around this one.
    SetFileTime(sMap, 1600000000);

    // Missing: compiled and written.
    std::unique_ptr<cAINodeContainer> pFirst = MakeContainer();
    pFirst->LoadOrCompile(W(sMap));
    EXPECT_TRUE(mLog.Contains("Rebuilding node connections and saving to '" + sNodes + "'\n"));
    ASSERT_TRUE(vyrtest::FileExists(sNodes));
    auto vCompiled = AllEdges(*pFirst);
    ASSERT_GT(TotalEdges(*pFirst), 0);

    // A cache whose edges differ from the compiled ones shows which way each case went.
    const char* pMarked = "<AINodes><Node Name=\"0,0\" ID=\"0\"><Edge Node=\"3,3\" "
                          "Distance=\"7\" /></Node></AINodes>";
    // One second newer is enough to load the cache. An equal time counts as out of date, just like
    // an older one, since the map may have changed within the same second.
    struct
    {
        time_t mlNodeTime;
        bool mbLoaded;
    } cases[] = {{1600000001, true}, {1600000000, false}, {1500000000, false}};
    for (const auto& c : cases)
    {
        // Written again for each case because a rebuild overwrites the file. The time must be set
        // after writing, since writing gives the file the current time.
        ASSERT_TRUE(vyrtest::WriteFile(sNodes, pMarked));
        SetFileTime(sNodes, c.mlNodeTime);
        mWorld.mvRays.clear();

        std::unique_ptr<cAINodeContainer> pContainer = MakeContainer();
        pContainer->LoadOrCompile(W(sMap));
        if (c.mbLoaded)
        {
            // Only the marked file can lead to a single edge in total. No rays and an unchanged
            // file confirm that nothing was compiled or saved.
            EXPECT_EQ(TotalEdges(*pContainer), 1) << c.mlNodeTime;
            EXPECT_TRUE(mWorld.mvRays.empty());
            EXPECT_EQ(vyrtest::ReadFile(sNodes), pMarked);
        }
        else
        {
            EXPECT_EQ(AllEdges(*pContainer), vCompiled) << c.mlNodeTime;
            EXPECT_NE(vyrtest::ReadFile(sNodes), pMarked) << "rewritten";
        }
    }
}

TEST_F(AINodeFileTest, BrokenOrStaleCacheIsRebuiltAndSaved)
{
    std::string sMap = mDir.File("level.map");
    std::string sNodes = mDir.File("level_Grunt.nodes");
    ASSERT_TRUE(vyrtest::WriteFile(sMap, "map"));
    SetFileTime(sMap, 1600000000);

    // Compiled directly, without any file, to give the edges that every rebuild below has to
    // match.
    std::unique_ptr<cAINodeContainer> pReference = MakeContainer();
    pReference->Compile();
    auto vCompiled = AllEdges(*pReference);

    const char* vContents[] = {
        "<AINodes><Node Name=\"0,0\" ID=\"0\">", // cut short
        "<AINodes><Node Name=\"old\" ID=\"4242\"><Edge Node=\"1,0\" Distance=\"1\"/></Node>"
        "</AINodes>", // a node the map no longer has
        "<AINodes><Node Name=\"0,0\" ID=\"0\"><Edge Node=\"old\" Distance=\"1\"/></Node>"
        "</AINodes>", // an edge to such a node
    };
    for (const char* pContent : vContents)
    {
        ASSERT_TRUE(vyrtest::WriteFile(sNodes, pContent));
        // Later than the map's time, so by age alone the cache would be accepted. Only its
        // contents can cause the rebuild.
        SetFileTime(sNodes, 1700000000);

        std::unique_ptr<cAINodeContainer> pContainer = MakeContainer();
        pContainer->LoadOrCompile(W(sMap));
        EXPECT_EQ(AllEdges(*pContainer), vCompiled) << pContent;

        // The rewritten file loads into the same edges.
        std::unique_ptr<cAINodeContainer> pReloaded = MakeContainer();
        EXPECT_TRUE(pReloaded->LoadFromFile(W(sNodes))) << pContent;
        EXPECT_EQ(AllEdges(*pReloaded), vCompiled) << pContent;
    }
}

TEST_F(AINodeFileTest, WorldWithoutAFileNameOnlyCompiles)
{
    // A map without a file name gives no path for a cache. Compiling must still take place, but
    // nothing may be written and the rebuilding message must not appear.
    std::unique_ptr<cAINodeContainer> pContainer = MakeContainer();
    pContainer->LoadOrCompile(L"");
    EXPECT_GT(TotalEdges(*pContainer), 0);
    EXPECT_FALSE(vyrtest::FileExists("_Grunt.nodes"));
    EXPECT_FALSE(mLog.Contains("Rebuilding"));
}
