/*
 * Runs the AI node generator against worlds built from boxes and checks the node list it fills. A
 * run casts vertical rays down a grid to place nodes above static surfaces, then short side rays
 * that push nodes off static walls, and saves the result to an .ainodes file beside the map. A
 * later run reads that file back if it is newer than the map and valid. The box world records its
 * rays in order, so tests can tell which stage ran, and a temporary directory and a log capture
 * cover the file handling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "RayCastBoxWorld.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "ai/AI.h"
#include "ai/AINodeGenerator.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cRayCastBoxWorld;
using vyrtest::SetFileTime;
using vyrtest::W;

namespace
{
    // Grid coordinate of a generated position: 0.4 steps from 0.4.
    int Line(float afX)
    {
        // Rounds rather than truncates, so a float just under a grid line still lands on it: 0.4
        // gives 0, 1.2 gives 2 and 3.6 gives 8.
        return int(std::lround(afX / 0.4f)) - 1;
    }

    // GoogleTest builds a new fixture object for each TEST_F, so no world, log or node list
    // carries over between tests. Loops inside one test do share these members, which is why they
    // use a local node list per case.
    class AINodeGeneratorTest : public ::testing::Test
    {
    protected:
        // A 4 x 4 floor with its top at y 0.
        void AddFloor(float afTop = 0)
        {
            // The slab is one unit thick, so with the default top the world's lowest point is y
            // -1, where the vertical rays end.
            mWorld.AddBox(cVector3f(0, afTop - 1, 0), cVector3f(4, afTop, 4));
        }

        vyrtest::TempDir mDir;
        vyrtest::LogCapture mLog;
        cRayCastBoxWorld mWorld;
        cAINodeGenerator mGenerator;
        cAINodeGeneratorParams mParams;
        // Both input and output: a generating run keeps the nodes already in the list and adds its
        // own after them.
        tTempAiNodeList mlstNodes;
    };
} // namespace

// The other tests lean on these values: nodes expected at y 0.1, pushes that end 0.4 from a wall
// and 9 lines across a floor 4 wide all follow from them.
TEST(AINodeGeneratorParams, Defaults)
{
    cAINodeGeneratorParams params;
    EXPECT_EQ(params.msNodeType, "node");
    EXPECT_FLOAT_EQ(params.mfHeightFromGround, 0.1f);
    EXPECT_FLOAT_EQ(params.mfMinWallDist, 0.4f);
    // Far wider than the test worlds, so unless a test narrows the limits, the bounds of the
    // bodies decide where the grid lies.
    EXPECT_EQ(params.mvMinPos, cVector3f(-10000, -10000, -10000));
    EXPECT_EQ(params.mvMaxPos, cVector3f(10000, 10000, 10000));
    EXPECT_FLOAT_EQ(params.mfGridSize, 0.4f);
}

TEST_F(AINodeGeneratorTest, FloorWithAWallGetsOneNodePerGridPointPushedOffTheWall)
{
    AddFloor();
    // A thin wall between the grid lines x 2.8 and 3.2, along the whole floor.
    mWorld.AddBox(cVector3f(2.9f, 0, 0), cVector3f(3.0f, 2, 4));
    // A crate above one grid point: dynamic bodies leave no node.
    mWorld.AddBox(cVector3f(0.3f, 1, 0.3f), cVector3f(0.5f, 1.5f, 0.5f), 5.0f);

    // The last AddBox argument makes a body dynamic when it is above zero. The crate covers the
    // grid point at 0.4, 0.4, yet the ray there must still find the floor below it.
    mGenerator.Generate(&mWorld, L"", &mlstNodes, &mParams);

    // Bounds 0..4 along x and z: lines 0.4 .. 3.6, one grid size inside, both ends included.
    ASSERT_EQ(mlstNodes.size(), 81u);
    std::map<std::pair<int, int>, int> mapCount;
    int lExpectedID = 0;
    for (const cTempAiNode& node : mlstNodes)
    {
        EXPECT_EQ(node.mlID, lExpectedID++);
        EXPECT_EQ(node.msName, "");
        EXPECT_NEAR(node.mvPos.y, 0.1f, 1e-5); // 0.1 above the floor, none on the wall top
        // Counts by z because the wall only pushes along x, so z stays on its grid line. The
        // second half of the key is constant.
        ++mapCount[{Line(node.mvPos.z), 0}];

        // Pushed 0.4 clear of the wall: x 2.8 moves 0.3 to -x, x 3.2 moves 0.2 to +x.
        float fX = node.mvPos.x;
        if (fX > 2.45f && fX < 3.5f)
            EXPECT_TRUE(std::fabs(fX - 2.5f) < 1e-4f || std::fabs(fX - 3.4f) < 1e-4f) << fX;
        else
            EXPECT_NEAR(fX, 0.4f * float(Line(fX) + 1), 1e-4) << fX;
    }
    for (int z = 0; z < 9; ++z)
        EXPECT_EQ((mapCount[{z, 0}]), 9) << "line " << z;

    // Ray use: vertical rays ask for the point only, wall rays for distance and point.
    ASSERT_GE(mWorld.mvRays.size(), 81u + 4 * 81u);
    // Index 0 is the first vertical ray and index 81 the first side ray, which holds only while
    // all 81 grid rays are cast before any wall check.
    const cRayCastBoxWorld::Ray& down = mWorld.mvRays[0];
    EXPECT_EQ(down.mvOrigin, cVector3f(0.4f, 2, 0.4f)); // top of all bodies
    EXPECT_EQ(down.mvEnd, cVector3f(0.4f, -1, 0.4f));
    EXPECT_FALSE(down.mbCalcDist || down.mbCalcNormal || down.mbUsePrefilter);
    EXPECT_TRUE(down.mbCalcPoint);
    const cRayCastBoxWorld::Ray& side = mWorld.mvRays[81];
    EXPECT_TRUE(side.mbCalcDist && side.mbCalcPoint);
    EXPECT_FALSE(side.mbCalcNormal || side.mbUsePrefilter);
    // The side ray is exactly as long as the default minimum wall distance, so a wall further away
    // is never hit.
    EXPECT_NEAR((side.mvEnd - side.mvOrigin).Length(), 0.4f, 1e-6);
}

TEST_F(AINodeGeneratorTest, EveryStaticSurfaceUnderAPointGetsANode)
{
    AddFloor(0);
    mWorld.AddBox(cVector3f(0, 2.8f, 0), cVector3f(4, 3, 4)); // a second floor above
    mParams.mfMinWallDist = 0;

    mGenerator.Generate(&mWorld, L"", &mlstNodes, &mParams);
    // One vertical ray gives a node for each static surface it crosses, not just for the first
    // hit, so 81 rays give 162 nodes.
    ASSERT_EQ(mlstNodes.size(), 2u * 81u);
    int lLower = 0, lUpper = 0;
    for (const cTempAiNode& node : mlstNodes)
    {
        if (std::fabs(node.mvPos.y - 0.1f) < 1e-5f)
            ++lLower;
        else if (std::fabs(node.mvPos.y - 3.1f) < 1e-5f)
            ++lUpper;
    }
    // A node at any other height raises neither counter, so the two counts together with the total
    // prove that every node sits 0.1 above one of the floors.
    EXPECT_EQ(lLower, 81);
    EXPECT_EQ(lUpper, 81);
}

TEST_F(AINodeGeneratorTest, ParamsLimitTheRayGrid)
{
    AddFloor();
    mParams.mvMinPos = cVector3f(1.0f, -10, 2.0f);
    mParams.mvMaxPos = cVector3f(2.0f, 10, 2.0f);
    mParams.mfGridSize = 0.5f;
    // The limits are used as they are, with no inset of one grid size, and equal minimum and
    // maximum z still give one line.
    mGenerator.Generate(&mWorld, L"", &mlstNodes, &mParams);

    // x from 1.0 to 2.0 in steps of 0.5, z at 2.0 only.
    std::vector<cVector3f> vPositions;
    for (const cTempAiNode& node : mlstNodes)
        vPositions.push_back(node.mvPos);
    // Exact comparison works because steps of 0.5 have no rounding error in a float. It also fixes
    // the order, with x rising.
    EXPECT_EQ(vPositions,
              (std::vector<cVector3f>{cVector3f(1.0f, 0.1f, 2), cVector3f(1.5f, 0.1f, 2),
                                      cVector3f(2.0f, 0.1f, 2)}));
}

TEST_F(AINodeGeneratorTest, WallPushMovesRecordedNodesAwayFromEachSide)
{
    struct
    {
        const char* mpSide;
        cVector3f mvWallMin, mvWallMax;
        cVector3f mvMoved;
    } cases[] = {
        {"+x", cVector3f(5.1f, 0, 0), cVector3f(6, 2, 10), cVector3f(4.7f, 0.5f, 5)},
        {"-x", cVector3f(4, 0, 0), cVector3f(4.9f, 2, 10), cVector3f(5.3f, 0.5f, 5)},
        {"+z", cVector3f(0, 0, 5.1f), cVector3f(10, 2, 6), cVector3f(5, 0.5f, 4.7f)},
        {"-z", cVector3f(0, 0, 4), cVector3f(10, 2, 4.9f), cVector3f(5, 0.5f, 5.3f)},
        {"far", cVector3f(5.5f, 0, 0), cVector3f(6, 2, 10), cVector3f(5, 0.5f, 5)},
    };
    for (const auto& c : cases)
    {
        cRayCastBoxWorld world;
        world.AddBox(c.mvWallMin, c.mvWallMax);
        tTempAiNodeList lstNodes;
        // With no grid nodes, this one entry is all the wall push has to work on. In the +x case
        // the wall is 0.1 away, so the node moves 0.3 back, from 5 to 4.7.
        lstNodes.push_back(cTempAiNode(cVector3f(5, 0.5f, 5), "recorded", 7));
        cAINodeGeneratorParams params;
        params.mvMinPos = cVector3f(1000, 1000, 1000); // no grid rays at all

        cAINodeGenerator generator;
        generator.Generate(&world, L"", &lstNodes, &params);
        ASSERT_EQ(lstNodes.size(), 1u) << c.mpSide;
        const cTempAiNode& node = lstNodes.front();
        EXPECT_NEAR((node.mvPos - c.mvMoved).Length(), 0, 1e-5) << c.mpSide;
        // The push changes only the position; the name and ID from the map must survive it.
        EXPECT_EQ(node.msName, "recorded");
        EXPECT_EQ(node.mlID, 7);
    }

    // A dynamic wall does not push.
    cRayCastBoxWorld world;
    world.AddBox(cVector3f(5.1f, 0, 0), cVector3f(6, 2, 10), 4.0f);
    tTempAiNodeList lstNodes;
    lstNodes.push_back(cTempAiNode(cVector3f(5, 0.5f, 5), "recorded", 7));
    cAINodeGeneratorParams params;
    params.mvMinPos = cVector3f(1000, 1000, 1000);
    cAINodeGenerator generator;
    generator.Generate(&world, L"", &lstNodes, &params);
    // Compared exactly, unlike the cases above, since a node that isn't pushed keeps its position
    // bit for bit.
    EXPECT_EQ(lstNodes.front().mvPos, cVector3f(5, 0.5f, 5));
}

TEST_F(AINodeGeneratorTest, CacheRoundTripGivesWhatAFreshRunGave)
{
    AddFloor();
    mWorld.AddBox(cVector3f(2.9f, 0, 0), cVector3f(3.0f, 2, 4));
    std::string sMap = mDir.File("level.map");
    std::string sCache = mDir.File("level.ainodes");
    ASSERT_TRUE(vyrtest::WriteFile(sMap, "map"));
    // A map time far in the past makes the cache written by the first run newer, so the second run
    // accepts it.
    SetFileTime(sMap, 1600000000);

    mlstNodes.push_back(cTempAiNode(cVector3f(2.8f, 0.1f, 1), "door", 12));
    mGenerator.Generate(&mWorld, W(sMap), &mlstNodes, &mParams);
    ASSERT_TRUE(vyrtest::FileExists(sCache));
    ASSERT_EQ(mlstNodes.size(), 82u);
    // Positions with 20 decimals each; the map's node, pushed off the wall, comes first.
    std::string sText = vyrtest::ReadFile(sCache);
    EXPECT_NE(sText.find("<AiNodes>"), std::string::npos);
    // So many decimals write out the float's stored value, not a rounded one, which lets the
    // reloaded positions be compared with EXPECT_EQ below.
    size_t lDoor = sText.find("<Node Pos=\"2.50000000000000000000 0.10000000149011611938 "
                              "1.00000000000000000000\" Name=\"door\" ID=\"12\" />");
    // Generated IDs start at 0 even though the list already held a node with ID 12.
    size_t lFirst = sText.find("<Node Pos=\"0.40000000596046447754 0.10000000149011611938 "
                               "0.40000000596046447754\" Name=\"\" ID=\"0\" />");
    EXPECT_NE(lDoor, std::string::npos) << sText.substr(0, 400);
    EXPECT_NE(lFirst, std::string::npos) << sText.substr(0, 400);
    EXPECT_LT(lDoor, lFirst);

    // The map's own node of the type is in the cache too, and a cached run replaces the
    // list rather than adding the nodes a second time.
    tTempAiNodeList lstCached;
    lstCached.push_back(cTempAiNode(cVector3f(2.8f, 0.1f, 1), "door", 12));
    // Emptied so that any ray found after the second run would prove it had scanned the world
    // instead of reading the cache.
    mWorld.mvRays.clear();
    cAINodeGenerator second;
    second.Generate(&mWorld, W(sMap), &lstCached, &mParams);
    EXPECT_TRUE(mWorld.mvRays.empty());
    // Must stop the test on a mismatch, because the loop below advances both iterators but checks
    // only the first for its end.
    ASSERT_EQ(lstCached.size(), mlstNodes.size());
    for (auto itA = mlstNodes.begin(), itB = lstCached.begin(); itA != mlstNodes.end();
         ++itA, ++itB)
    {
        EXPECT_EQ(itA->mvPos, itB->mvPos);
        EXPECT_EQ(itA->msName, itB->msName);
        EXPECT_EQ(itA->mlID, itB->mlID);
    }
    EXPECT_EQ(lstCached.front().msName, "door");
    EXPECT_NEAR(lstCached.front().mvPos.x, 2.5f, 1e-5); // pushed off the wall before saving
}

TEST_F(AINodeGeneratorTest, OldOrBrokenCacheIsRegenerated)
{
    AddFloor();
    std::string sMap = mDir.File("level.map");
    std::string sCache = mDir.File("level.ainodes");
    ASSERT_TRUE(vyrtest::WriteFile(sMap, "map"));
    SetFileTime(sMap, 1600000000);

    // In order: a cache exactly as old as the map, which doesn't count as newer; a newer one whose
    // root element isn't closed; and a newer one with the wrong root. The node named "old" shows
    // whether any of it survived.
    struct
    {
        const char* mpContent;
        time_t mlTime;
    } cases[] = {
        {"<AiNodes><Node Pos=\"1 2 3\" Name=\"old\" ID=\"5\" /></AiNodes>", 1600000000},
        {"<AiNodes><Node Pos=\"1 2 3\" Name=\"old\" ID=\"5\" />", 1700000000},
        {"<Other><Node Pos=\"1 2 3\" Name=\"old\" ID=\"5\" /></Other>", 1700000000},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(vyrtest::WriteFile(sCache, c.mpContent));
        SetFileTime(sCache, c.mlTime);
        tTempAiNodeList lstNodes;
        cAINodeGenerator generator;
        generator.Generate(&mWorld, W(sMap), &lstNodes, &mParams);
        EXPECT_EQ(lstNodes.size(), 81u) << c.mpContent;
        EXPECT_EQ(vyrtest::ReadFile(sCache).find("old"), std::string::npos) << "rewritten";
    }
    EXPECT_TRUE(mLog.Contains("WARNING: Couldn't open XML file " + sCache + "\n"));

    // A newer cache with missing attributes reads their defaults.
    ASSERT_TRUE(vyrtest::WriteFile(sCache, "<AiNodes><Node /><Node Pos=\"1 2\" Name=\"n\" />"
                                           "</AiNodes>"));
    SetFileTime(sCache, 1700000000);
    tTempAiNodeList lstNodes;
    mGenerator.Generate(&mWorld, W(sMap), &lstNodes, &mParams);
    ASSERT_EQ(lstNodes.size(), 2u);
    for (const cTempAiNode& node : lstNodes)
    {
        // A position with two numbers instead of three falls back to zero as a whole; the 1 and 2
        // are not kept.
        EXPECT_EQ(node.mvPos, cVector3f(0, 0, 0));
        EXPECT_EQ(node.mlID, -1);
    }
    EXPECT_EQ(lstNodes.back().msName, "n");
}

TEST_F(AINodeGeneratorTest, CacheWithANodeAtNoRealPositionIsRegenerated)
{
    // Such nodes used to join the list and make every distance to them NaN or inf.
    AddFloor();
    std::string sMap = mDir.File("level.map");
    std::string sCache = mDir.File("level.ainodes");
    ASSERT_TRUE(vyrtest::WriteFile(sMap, "map"));
    SetFileTime(sMap, 1600000000);
    // The last value looks finite, but 3.5e38 is above the largest float, about 3.4e38, so it must
    // be rejected too.
    for (const char* pPos : {"nan 0 0", "1 inf 2", "1 2 -inf", "1 2 3.5e38"})
    {
        SCOPED_TRACE(pPos);
        ASSERT_TRUE(vyrtest::WriteFile(sCache, std::string("<AiNodes><Node Pos=\"1 0 1\" "
                                                           "Name=\"ok\" ID=\"1\" /><Node Pos=\"") +
                                                   pPos + "\" Name=\"old\" ID=\"5\" /></AiNodes>"));
        SetFileTime(sCache, 1700000000);
        tTempAiNodeList lstNodes;
        cAINodeGenerator generator;
        generator.Generate(&mWorld, W(sMap), &lstNodes, &mParams);
        // One bad node discards the whole file: if the valid "ok" node had been kept, the count
        // would be 82.
        EXPECT_EQ(lstNodes.size(), 81u);
        EXPECT_EQ(vyrtest::ReadFile(sCache).find("old"), std::string::npos) << "rewritten";
    }
    EXPECT_TRUE(mLog.Contains("WARNING: Node file " + sCache +
                              " has a node at a position that is not a number\n"));
}

TEST_F(AINodeGeneratorTest, BadInputGeneratesNothingAndDoesNotHang)
{
    AddFloor();
    // A step of zero would never advance along a grid line and a negative one would move away from
    // its end, so the size has to be checked before the scan. The last case has a valid size,
    // leaving the world as the only thing missing.
    struct
    {
        const char* mpName;
        float mfGridSize;
        bool mbPhysics;
    } cases[] = {{"zero grid", 0, true},
                 {"negative grid", -0.4f, true},
                 {"NaN grid", NAN, true},
                 {"infinite grid", INFINITY, true},
                 {"no physics world", 0.4f, false}};
    for (const auto& c : cases)
    {
        mParams.mfGridSize = c.mfGridSize;
        tTempAiNodeList lstNodes;
        mGenerator.Generate(c.mbPhysics ? &mWorld : nullptr, L"", &lstNodes, &mParams);
        EXPECT_TRUE(lstNodes.empty()) << c.mpName;
    }
    EXPECT_TRUE(mLog.Contains("grid size"));
    EXPECT_TRUE(mLog.Contains("no physics world"));

    // An empty world has no bounds to scan.
    cRayCastBoxWorld empty;
    // The loop left its last grid size in the shared parameters; a valid one is set so that only
    // the empty world can explain the empty list.
    mParams.mfGridSize = 0.4f;
    tTempAiNodeList lstNodes;
    mGenerator.Generate(&empty, L"", &lstNodes, &mParams);
    EXPECT_TRUE(lstNodes.empty());
    EXPECT_TRUE(empty.mvRays.empty());
}

TEST_F(AINodeGeneratorTest, SaveFailureIsAnError)
{
    AddFloor();
    // The directory "missing" is never created, so the cache can't be written there.
    std::string sMap = mDir.File("missing/level.map");
    tTempAiNodeList lstNodes;
    mGenerator.Generate(&mWorld, W(sMap), &lstNodes, &mParams);
    // A failed save is only logged; the caller still gets the full node list.
    EXPECT_EQ(lstNodes.size(), 81u);
    EXPECT_TRUE(mLog.Contains("ERROR: Couldn't save XML file " +
                              mDir.File("missing/level.ainodes") + "\n"));
}

TEST(AIModule, IsTheNamedUpdateableOwningTheGenerator)
{
    cAI ai;
    ai.Init();
    ai.Update(1.0f / 60);
    ai.Reset();
    EXPECT_EQ(ai.GetName(), "VYR_AI");
    // Checked after Reset, so the generator has to outlive a reset of the module.
    EXPECT_NE(ai.GetNodeGenerator(), nullptr);
}
