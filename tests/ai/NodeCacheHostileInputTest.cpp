// Seeded damage to the two AI caches beside a map, the container's edge file (".nodes") and the
// generator's node file (".ainodes"), read through the real loaders. Whatever the file says,
// loading returns, what it keeps is usable (edges to known nodes with real distances, finite
// node positions) and a path search over it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <utime.h>

#include "HiddenDepthXml.h"
#include "RayCastBoxWorld.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "XmlMutation.h"
#include "ai/AINodeContainer.h"
#include "ai/AINodeGenerator.h"
#include "ai/AStar.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::SetFileTime;
using vyrtest::W;

namespace
{
    // One bad component is enough to fail: isfinite is false for NaN and for both infinities.
    bool Finite(const cVector3f& avV)
    {
        return std::isfinite(avV.x) && std::isfinite(avV.y) && std::isfinite(avV.z);
    }

    // Nodes per side of the square grid, so 25 in all, with coordinates from 0 to 4.
    const int kSide = 5;

    // gtest builds a new fixture for each test, so the folder, the captured log and the world are
    // not shared between tests. Within one test they live through all the seeds.
    class NodeCacheHostileInputTest : public ::testing::Test
    {
    protected:
        NodeCacheHostileInputTest()
        {
            // It stands between columns 1 and 2 and covers rows 1 and 2, so the straight line from
            // node "1,1" to "2,1" runs through it.
            mWorld.AddBox(cVector3f(1.3f, -1, 0.6f), cVector3f(1.7f, 1, 2.4f)); // a pillar
        }

        // Nodes one unit apart at y 0, named "x,z", ID 100 x + z.
        std::unique_ptr<cAINodeContainer> MakeContainer()
        {
            // The container comes back with nodes but no edges; the caller compiles or loads
            // those. Names and IDs are the same on each call (x 3, z 2 gives "3,2" and 302), so an
            // edge file saved from one container fits the next.
            std::unique_ptr<cAINodeContainer> pContainer(
                new cAINodeContainer("Grunt", "Default", &mWorld, cVector3f(0.4f, 1, 0.4f)));
            for (int z = 0; z < kSide; ++z)
                for (int x = 0; x < kSide; ++x)
                    pContainer->AddNode(std::to_string(x) + "," + std::to_string(z), 100 * x + z,
                                        cVector3f(float(x), 0, float(z)), nullptr);
            return pContainer;
        }

        // Every edge leads to a node of the container over a real distance, and a search
        // across the grid ends with a path of the container's nodes.
        void CheckUsable(cAINodeContainer& aContainer, const std::string& asWhat)
        {
            // Edge targets are looked up here by address before anything reads through them. The
            // ASSERTs below leave only this helper, so callers must test HasFatalFailure() to stop
            // their own loop.
            std::set<cAINode*> setNodes;
            for (int i = 0; i < aContainer.GetNodeNum(); ++i)
                setNodes.insert(aContainer.GetNode(i));
            for (int i = 0; i < aContainer.GetNodeNum(); ++i)
            {
                cAINode* pNode = aContainer.GetNode(i);
                for (int e = 0; e < pNode->GetEdgeNum(); ++e)
                {
                    const cAINodeEdge* pEdge = pNode->GetEdge(e);
                    ASSERT_TRUE(setNodes.count(pEdge->mpNode) == 1) << asWhat;
                    // NaN and infinity fail isfinite, negative lengths the second test. Zero
                    // passes, since two nodes may lie on the same spot.
                    ASSERT_TRUE(std::isfinite(pEdge->mfDistance) && pEdge->mfDistance >= 0)
                        << asWhat << " distance " << pEdge->mfDistance;
                }
            }

            // The world outlives each mutant, so its ray list is emptied here rather than carried
            // from one search to the next.
            mWorld.mvRays.clear();
            cAStarHandler astar(&aContainer);
            tAINodeList lstPath;
            // Start and goal are at one height, which lets the direct way be tried, but the line
            // from (0, 0.1) to (4, 3.9) is at z 1.335 when x is 1.3, inside the pillar. The result
            // is ignored because damaged edges may leave no route; an empty path passes the checks
            // below.
            astar.GetPath(cVector3f(0, 0, 0.1f), cVector3f(kSide - 1, 0, kSide - 1.1f), &lstPath);
            // A path that visits no node twice cannot be longer than the node count, so a loop in
            // the parent chain would show up here.
            ASSERT_LE(lstPath.size(), setNodes.size()) << asWhat;
            for (cAINode* pNode : lstPath)
                ASSERT_TRUE(setNodes.count(pNode) == 1) << asWhat;
        }

        vyrtest::TempDir mDir;
        vyrtest::LogCapture mLog;
        vyrtest::cRayCastBoxWorld mWorld;
    };
} // namespace

TEST_F(NodeCacheHostileInputTest, DamagedEdgeFilesLoadOrLeaveNoEdges)
{
    // The mutator needs a sound file to start from, so one container is compiled and saved first.
    std::unique_ptr<cAINodeContainer> pCompiled = MakeContainer();
    pCompiled->Compile();
    const std::string sValidFile = mDir.File("valid.nodes");
    ASSERT_TRUE(pCompiled->SaveToFile(W(sValidFile)));
    vyrtest::cXmlMutator mutator(vyrtest::ReadFile(sValidFile));

    const std::string sFile = mDir.File("damaged.nodes");
    int lLoaded = 0;
    // Fixed seeds give 250 mutants that can be made again; msWhat names the damage in a failure
    // message.
    for (uint32_t lSeed = 7000; lSeed < 7250; ++lSeed)
    {
        const vyrtest::cXmlMutant mutant = mutator.Make(lSeed);
        ASSERT_TRUE(vyrtest::WriteFile(sFile, mutant.msText));
        std::unique_ptr<cAINodeContainer> pContainer = MakeContainer();
        const bool bLoaded = pContainer->LoadFromFile(W(sFile));
        lLoaded += bLoaded ? 1 : 0;
        if (!bLoaded)
        {
            // Loading is all or nothing: a refused file must not leave behind edges it had already
            // read.
            for (int i = 0; i < pContainer->GetNodeNum(); ++i)
                ASSERT_EQ(0, pContainer->GetNode(i)->GetEdgeNum()) << mutant.msWhat;
        }
        CheckUsable(*pContainer, mutant.msWhat);
        if (HasFatalFailure())
            return;
    }
    // Without at least one accepted mutant, the loop would have checked only containers with no
    // edges.
    EXPECT_GT(lLoaded, 0);
}

TEST_F(NodeCacheHostileInputTest, DamagedEdgeCacheIsReadOrRebuiltBesideTheMap)
{
    std::unique_ptr<cAINodeContainer> pCompiled = MakeContainer();
    pCompiled->Compile();
    const std::string sMap = mDir.File("level.map");
    ASSERT_TRUE(vyrtest::WriteFile(sMap, "map"));
    // The map is dated 1000000 and the cache 2000000 below, so the cache is the newer of the two.
    // Writing a file resets its time, hence the new stamp after each mutant.
    SetFileTime(sMap, 1000000);
    const tWString sNodeFile = cAINodeContainer::GetNodeFilePath(W(sMap), "Grunt");
    ASSERT_TRUE(pCompiled->SaveToFile(sNodeFile));
    vyrtest::cXmlMutator mutator(vyrtest::ReadFile(cString::To8Char(sNodeFile)));

    for (uint32_t lSeed = 7500; lSeed < 7580; ++lSeed)
    {
        const vyrtest::cXmlMutant mutant = mutator.Make(lSeed);
        ASSERT_TRUE(vyrtest::WriteFile(cString::To8Char(sNodeFile), mutant.msText));
        SetFileTime(cString::To8Char(sNodeFile), 2000000);
        std::unique_ptr<cAINodeContainer> pContainer = MakeContainer();
        // Whether the file was read or the edges were compiled anew is not asked; either outcome
        // has to pass CheckUsable.
        pContainer->LoadOrCompile(W(sMap));
        CheckUsable(*pContainer, mutant.msWhat);
        if (HasFatalFailure())
            return;
    }
}

TEST_F(NodeCacheHostileInputTest, DamagedNodeFilesReplaceTheListOnlyWithFiniteNodes)
{
    // Written by hand in the generator's format. IDs are x * 5 + z, from 0 to 24 (x 3, z 2 gives
    // 17), so none equals the marker -7 used below.
    std::string sValid = "<AiNodes>\n";
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x)
            sValid += "  <Node Pos=\"" + std::to_string(x) + " 0.5 " + std::to_string(z) +
                      "\" Name=\"n" + std::to_string(x) + "_" + std::to_string(z) + "\" ID=\"" +
                      std::to_string(x * kSide + z) + "\" />\n";
    sValid += "</AiNodes>\n";
    vyrtest::cXmlMutator mutator(sValid);

    const std::string sMap = mDir.File("world.map");
    ASSERT_TRUE(vyrtest::WriteFile(sMap, "map"));
    SetFileTime(sMap, 1000000);
    const std::string sCache = cString::To8Char(cAINodeGenerator::GetCacheFilePath(W(sMap)));
    cAINodeGeneratorParams params;
    params.msNodeType = "Default";

    int lReplaced = 0;
    for (uint32_t lSeed = 8000; lSeed < 8250; ++lSeed)
    {
        const vyrtest::cXmlMutant mutant = mutator.Make(lSeed);
        ASSERT_TRUE(vyrtest::WriteFile(sCache, mutant.msText));
        SetFileTime(sCache, 2000000);

        // A list the file replaces only when it loads.
        tTempAiNodeList lstNodes;
        lstNodes.push_back(cTempAiNode(cVector3f(0, 0, 0), "mine", -7));
        cAINodeGenerator generator;
        generator.Generate(nullptr, W(sMap), &lstNodes, &params);
        // The marker node in front means the list was left alone. An empty list counts as
        // replaced, because an untouched one still holds the marker.
        const bool bReplaced = lstNodes.empty() || lstNodes.front().mlID != -7;
        lReplaced += bReplaced ? 1 : 0;

        cAINodeContainer container("Grunt", "Default", &mWorld, cVector3f(0.4f, 1, 0.4f));
        for (const cTempAiNode& node : lstNodes)
        {
            // Checked before the node goes into the container, since Compile() works out edges
            // from these positions.
            ASSERT_TRUE(Finite(node.mvPos)) << mutant.msWhat;
            container.AddNode(node.msName, node.mlID, node.mvPos, nullptr);
        }
        container.Compile();
        CheckUsable(container, mutant.msWhat);
        if (HasFatalFailure())
            return;
    }
    // Shows that some mutants did get through the loader, so the finite check also saw nodes from
    // a file.
    EXPECT_GT(lReplaced, 0);
}

TEST_F(NodeCacheHostileInputTest, DeeplyNestedCachesAreRefusedBeforeTheyAreParsed)
{
    // Both overflowed the stack of the recursive XML reader.
    const std::string sMap = mDir.File("deep.map");
    ASSERT_TRUE(vyrtest::WriteFile(sMap, "map"));
    SetFileTime(sMap, 1000000);
    // Two shapes of the same depth: one with its end tags, one that stops with the elements still
    // open.
    for (bool bClosed : {true, false})
    {
        SCOPED_TRACE(bClosed ? "closed" : "left open");
        const std::string sNodes =
            cString::To8Char(cAINodeContainer::GetNodeFilePath(W(sMap), "Grunt"));
        // LoadFromFile is given no map to compare with, so this file needs no set time, unlike the
        // generator's cache below.
        ASSERT_TRUE(
            vyrtest::WriteFile(sNodes, vyrtest::DeeplyNestedXml("AINodes", 200000, bClosed)));
        std::unique_ptr<cAINodeContainer> pContainer = MakeContainer();
        EXPECT_FALSE(pContainer->LoadFromFile(W(sNodes)));

        const std::string sCache = cString::To8Char(cAINodeGenerator::GetCacheFilePath(W(sMap)));
        ASSERT_TRUE(
            vyrtest::WriteFile(sCache, vyrtest::DeeplyNestedXml("AiNodes", 200000, bClosed)));
        SetFileTime(sCache, 2000000);
        tTempAiNodeList lstNodes;
        cAINodeGeneratorParams params;
        cAINodeGenerator generator;
        generator.Generate(nullptr, W(sMap), &lstNodes, &params);
        // The list starts empty, so any node in it would have come out of Generate() despite the
        // refused cache.
        EXPECT_TRUE(lstNodes.empty());
    }
    EXPECT_TRUE(mLog.Contains("its elements nest too deeply\n"));
}

TEST_F(NodeCacheHostileInputTest, TagShapesThatHidTheirDepthAreRefusedToo)
{
    const std::string sMap = mDir.File("hidden.map");
    ASSERT_TRUE(vyrtest::WriteFile(sMap, "map"));
    SetFileTime(sMap, 1000000);
    const std::string sNodes =
        cString::To8Char(cAINodeContainer::GetNodeFilePath(W(sMap), "Grunt"));
    const std::string sCache = cString::To8Char(cAINodeGenerator::GetCacheFilePath(W(sMap)));
    for (const vyrtest::cHiddenDepthXml& c : vyrtest::HiddenDepthXml())
    {
        SCOPED_TRACE(c.mpWhat);
        // A capture for each shape, so a message logged for an earlier one cannot satisfy these
        // checks.
        vyrtest::LogCapture log;
        ASSERT_TRUE(vyrtest::WriteFile(sNodes, c.msText));
        std::unique_ptr<cAINodeContainer> pContainer = MakeContainer();
        EXPECT_FALSE(pContainer->LoadFromFile(W(sNodes)));
        // The full path and reason are matched because a false result alone could also come from
        // some other parse error.
        EXPECT_TRUE(log.Contains("WARNING: Couldn't open XML file " + sNodes +
                                 ": its elements nest too deeply\n"))
            << log.Text();

        ASSERT_TRUE(vyrtest::WriteFile(sCache, c.msText));
        SetFileTime(sCache, 2000000);
        tTempAiNodeList lstNodes;
        cAINodeGeneratorParams params;
        cAINodeGenerator generator;
        generator.Generate(nullptr, W(sMap), &lstNodes, &params);
        EXPECT_TRUE(log.Contains("WARNING: Couldn't open XML file " + sCache +
                                 ": its elements nest too deeply\n"))
            << log.Text();
        // The generator's cache must bring a second warning too; it is matched only up to the
        // point where the details begin.
        EXPECT_TRUE(log.Contains("WARNING: XML file '" + sCache + "' nests its elements "))
            << log.Text();
    }
}
