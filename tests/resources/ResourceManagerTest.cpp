/*
 * Tests the base resource manager through a small concrete manager and resources that report their
 * own deletion. Create finds or loads a resource by full path and adds a user; Destroy gives one
 * back, and the last one frees the resource unless a world is being unloaded and the manager keeps
 * unused ones. The tests cover the path table, user counts, trimming and shut-down, resources kept
 * between world loads, and the log lines with their timing. The log switch, the clock override and
 * the world-unload brackets are shared by all managers, so each test has to leave them as it found
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <unordered_map>

#include "LogCapture.h"
#include "TestSupport.h"
#include "resources/FileSearcher.h"
#include "resources/ResourceBase.h"
#include "resources/ResourceManager.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Appends its name to a list on deletion, so tests can check what was freed, in which order
    // and how often. The list may be null; otherwise it has to outlive the resource.
    class cTestResource : public iResourceBase
    {
    public:
        cTestResource(const tString& asName, const tWString& asPath, tStringVec* apDeleted)
            : iResourceBase(asName, asPath, 0), mpDeleted(apDeleted)
        {
        }
        ~cTestResource() override
        {
            if (mpDeleted != nullptr)
                mpDeleted->push_back(GetName());
        }

        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

        // IncUserCount stamps the current time, so a test that wants a fixed time has to call this
        // after adding users.
        void SetLastUsedTime(uint32_t alTime) { mlLastUsedTime = alTime; }

    private:
        tStringVec* mpDeleted;
    };

    // A manager written the way every concrete one is: Create through the load bracket,
    // Destroy by the base's release helper.
    class cTestManager : public iResourceManager
    {
    public:
        // The searcher may be null for tests that add their resources by hand and never call
        // Create.
        explicit cTestManager(cFileSearcher* apSearcher)
            : iResourceManager(apSearcher, nullptr, nullptr)
        {
        }
        // Has to happen in this class. DestroyAll ends up in the virtual Destroy, and the deleted
        // resources write to mvDeleted; by the time the base's destructor runs, both are gone.
        ~cTestManager() override { DestroyAll(); }

        // FindLoadedResource has three outcomes: a loaded resource, null with a path for a file
        // not loaded yet, and null with an empty path when no file was found. Only the second one
        // loads. All of them reach the single EndLoad, as an early return would leave the bracket
        // open.
        cTestResource* Create(const tString& asName)
        {
            BeginLoad(asName);
            tWString sPath;
            iResourceBase* pResource = FindLoadedResource(asName, sPath);
            if (pResource == nullptr && !sPath.empty())
            {
                ++mlLoads;
                // Runs inside the open bracket and before the resource is added, so a test can
                // move the clock or start a nested load at the point where a real manager would
                // read its file.
                if (mpOnLoad)
                    mpOnLoad();
                pResource = new cTestResource(asName, sPath, &mvDeleted);
                AddResource(pResource);
            }
            // Common to new and found resources: a new one goes from 0 to 1, a shared one gets one
            // more.
            if (pResource != nullptr)
                pResource->IncUserCount();
            else
                Error("Couldn't create test resource '%s'\n", asName.c_str());
            EndLoad();
            return static_cast<cTestResource*>(pResource);
        }

        // Takes one user away and frees the resource when none is left, except for what is kept
        // during a world's unload. Null is accepted.
        void Destroy(iResourceBase* apResource) override { ReleaseResource(apResource); }
        void Unload(iResourceBase*) override {}

        // Resources in iteration order; also checks that the keys ascend.
        std::vector<iResourceBase*> Resources()
        {
            std::vector<iResourceBase*> vResult;
            uint32_t lLastKey = 0;
            cResourceBaseIterator it = GetResourceBaseIterator();
            while (it.HasNext())
            {
                iResourceBase* pResource = it.Next();
                uint32_t lKey = cString::GetHashW(pResource->GetFullPath());
                // Equal neighbours are allowed, since two different paths can share a key.
                EXPECT_GE(lKey, lLastKey);
                lLastKey = lKey;
                vResult.push_back(pResource);
            }
            return vResult;
        }

        using iResourceManager::BeginLoad;
        using iResourceManager::EndLoad;

        // Counts the resources really built, so a Create answered from the table leaves it
        // unchanged.
        int mlLoads = 0;
        std::function<void()> mpOnLoad;
        tStringVec mvDeleted;
    };

    class ResourceManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            namespace fs = std::filesystem;
            // The folders have to exist before the files are written, and the files before the
            // searcher indexes them. The files' content is of no importance, as the test manager
            // doesn't read it.
            fs::create_directories(mDir.File("a"));
            fs::create_directories(mDir.File("b"));
            vyrtest::WriteFile(mDir.File("wall.dds"), "x");
            vyrtest::WriteFile(mDir.File("a/x.ent"), "x");
            vyrtest::WriteFile(mDir.File("b/x.ent"), "x");
            vyrtest::WriteFile(mDir.File("floor.mat"), "x");
            mSearcher.AddDirectory(cString::To16Char(mDir.Path()), "*.*", true);
        }
        void TearDown() override
        {
            // Both settings are static and would otherwise carry over into whichever test runs
            // next.
            iResourceBase::mbLogCreateAndDelete = false;
            cPlatform::SetApplicationTimeOverride(false, 0);
        }

        vyrtest::TempDir mDir;
        cFileSearcher mSearcher;
    };

    // Two distinct paths with the same table key, found by hashing many names.
    bool FindHashCollision(tWString& asA, tWString& asB)
    {
        std::unordered_map<uint32_t, tWString> mapSeen;
        mapSeen.reserve(1 << 18);
        for (int i = 0; i < (1 << 21); ++i)
        {
            tWString sPath = L"/data/res_" + std::to_wstring(i) + L".dds";
            uint32_t lHash = cString::GetHashW(sPath);
            auto it = mapSeen.find(lHash);
            if (it != mapSeen.end())
            {
                asA = it->second;
                asB = sPath;
                return true;
            }
            // Reached only for a key not seen before, so the map holds one path per key and the
            // first match ends the search.
            mapSeen.emplace(lHash, sPath);
        }
        return false;
    }
} // namespace

TEST_F(ResourceManagerTest, CreateSharesOneResourcePerFullPathAndCountsUsers)
{
    vyrtest::LogCapture log;
    cTestManager manager(&mSearcher);

    cTestResource* pWall = manager.Create("wall.dds");
    ASSERT_NE(pWall, nullptr);
    EXPECT_EQ(pWall->GetFullPath(), mSearcher.GetFilePath("wall.dds"));
    EXPECT_EQ(pWall->GetUserCount(), 1u);

    // Another spelling of the same file reaches the same resource.
    EXPECT_EQ(manager.Create("WALL.dds"), pWall);
    // There is no folder "sub". The file is found by its name, and a folder that doesn't match
    // does not rule it out.
    EXPECT_EQ(manager.Create("sub/wall.dds"), pWall);
    EXPECT_EQ(pWall->GetUserCount(), 3u);
    EXPECT_EQ(manager.mlLoads, 1);

    manager.Destroy(pWall);
    EXPECT_EQ(pWall->GetUserCount(), 2u);
    manager.Destroy(pWall);
    // Three users less two: the resource has one left and must still be in the table.
    EXPECT_TRUE(manager.mvDeleted.empty());
    EXPECT_EQ(manager.GetResource(mSearcher.GetFilePath("wall.dds")), pWall);

    manager.Destroy(pWall);
    // The name is the one from the first Create. The other spellings shared the resource without
    // renaming it.
    EXPECT_EQ(manager.mvDeleted, tStringVec{"wall.dds"});
    manager.Destroy(nullptr);
    EXPECT_EQ(manager.GetResource(mSearcher.GetFilePath("wall.dds")), nullptr);
    EXPECT_TRUE(manager.Resources().empty());

    // Loaded again after deletion, as a fresh resource.
    cTestResource* pAgain = manager.Create("wall.dds");
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetUserCount(), 1u);
    EXPECT_EQ(manager.mlLoads, 2);

    EXPECT_EQ(manager.Create("missing.dds"), nullptr);
    EXPECT_TRUE(log.Contains("ERROR: Couldn't create test resource 'missing.dds'\n"));
    // Just the reloaded wall: a failed Create adds nothing to the table.
    EXPECT_EQ(manager.Resources().size(), 1u);
}

TEST_F(ResourceManagerTest, FindLoadedResourceReportsPathOnlyForNewFiles)
{
    cTestManager manager(&mSearcher);
    // The path and the count start with values no lookup should give back, which shows that both
    // are written even when nothing is found.
    tWString sPath = L"stale";
    int lMatches = -1;

    EXPECT_EQ(manager.FindLoadedResource("nothing.dds", sPath, &lMatches), nullptr);
    EXPECT_TRUE(sPath.empty());
    EXPECT_EQ(lMatches, 0);

    // The folder in the name ranks the two x.ent files.
    EXPECT_EQ(manager.FindLoadedResource("b/x.ent", sPath, &lMatches), nullptr);
    EXPECT_EQ(sPath, mSearcher.GetFilePath("b/x.ent"));
    EXPECT_NE(sPath, mSearcher.GetFilePath("a/x.ent"));
    // Two files are called x.ent, but the folder settles which is meant, so one match is reported.
    EXPECT_EQ(lMatches, 1);

    cTestResource* pEnt = manager.Create("b/x.ent");
    sPath = L"stale";
    EXPECT_EQ(manager.FindLoadedResource("b/x.ent", sPath), pEnt);
    // An empty path next to a resource means there is nothing to load. A path left over from an
    // earlier call must not survive, or callers couldn't tell the cases apart.
    EXPECT_TRUE(sPath.empty());
    // a/x.ent is another file, so not loaded yet.
    EXPECT_EQ(manager.FindLoadedResource("a/x.ent", sPath), nullptr);
    EXPECT_FALSE(sPath.empty());
}

TEST_F(ResourceManagerTest, TableKeepsResourcesSharingAKeyApart)
{
    tWString sA, sB;
    // Without a real collision the rest would prove nothing, so the test stops here if none was
    // found.
    ASSERT_TRUE(FindHashCollision(sA, sB));
    ASSERT_EQ(cString::GetHashW(sA), cString::GetHashW(sB));

    // Declared before the manager, whose destructor deletes pB and so still writes to this list.
    tStringVec vDeleted;
    cTestManager manager(nullptr);
    auto* pA = new cTestResource("a", sA, &vDeleted);
    auto* pB = new cTestResource("b", sB, &vDeleted);
    manager.AddResource(pA);
    manager.AddResource(pB);

    EXPECT_EQ(manager.GetResource(sA), pA);
    EXPECT_EQ(manager.GetResource(sB), pB);
    // The lookup compares the exact path; ignoring case belongs to the file search.
    EXPECT_EQ(manager.GetResource(cString::ToUpperCaseW(sA)), nullptr);
    EXPECT_EQ(manager.GetResource(L"/data/other.dds"), nullptr);

    // Removing takes out exactly that pointer, whatever its place among the key's entries.
    manager.RemoveResource(pA);
    EXPECT_EQ(manager.GetResource(sA), nullptr);
    EXPECT_EQ(manager.GetResource(sB), pB);
    // Removing a resource that is no longer in the table does nothing, and leaves the other entry
    // of the same key alone.
    manager.RemoveResource(pA);
    EXPECT_EQ(manager.Resources(), std::vector<iResourceBase*>{pB});
    EXPECT_TRUE(vDeleted.empty());
    // RemoveResource just takes the pointer out of the table, so the resource is the caller's to
    // delete.
    delete pA;
}

TEST_F(ResourceManagerTest, RemoveFindsAResourceWhosePathChangedInTheTable)
{
    tStringVec vDeleted;
    cTestManager manager(nullptr);
    auto* pRes = new cTestResource("r", L"/data/before.dds", &vDeleted);
    manager.AddResource(pRes);
    // The table filed the resource under the key of the old path. A removal that looked under the
    // new key alone would miss it and leave a pointer to a deleted resource behind.
    pRes->SetFullPath(L"/data/after.dds");

    manager.Destroy(pRes);

    EXPECT_EQ(vDeleted, tStringVec{"r"});
    EXPECT_TRUE(manager.Resources().empty());
}

TEST_F(ResourceManagerTest, DestroyUnusedKeepsUsedAndRecentResources)
{
    // One resource: its users, its time of last use, and whether it should outlast the trim.
    struct cRes
    {
        uint32_t mlUsers;
        uint32_t mlTime;
        bool mbSurvives;
    };
    struct cCase
    {
        const char* msWhat;
        int mlMaxToKeep;
        std::vector<cRes> mvRes;
    };
    // Resources are ranked by user count and then by time, and the first mlMaxToKeep keep their
    // places; used ones stay beyond that. With two places and {0,100}, {2,1}, {1,50}, {0,99}, the
    // two used ones fill both, so even time 100 goes. With {1,1}, {0,2}, {0,7}, {0,3}, one place
    // is left and time 7 gets it.
    const cCase vCases[] = {
        {"most recent fill the places",
         2,
         {{0, 5, true}, {0, 1, false}, {0, 4, true}, {0, 2, false}, {0, 3, false}}},
        {"as many as the table holds", 3, {{0, 1, true}, {0, 2, true}, {0, 3, true}}},
        {"more than the table holds", 7, {{0, 1, true}, {0, 2, true}}},
        {"zero deletes every unused one", 0, {{0, 9, false}, {1, 1, true}, {0, 8, false}}},
        {"negative keeps nothing unused", -3, {{0, 9, false}, {2, 1, true}}},
        {"used ones take places before recent ones",
         1,
         {{0, 9, false}, {1, 1, true}, {0, 8, false}}},
        {"used ones survive past the places",
         1,
         {{3, 1, true}, {1, 2, true}, {2, 3, true}, {0, 4, false}}},
        {"user count ranks before time",
         2,
         {{0, 100, false}, {2, 1, true}, {1, 50, true}, {0, 99, false}}},
        {"the unused place goes to the most recent",
         2,
         {{1, 1, true}, {0, 2, false}, {0, 7, true}, {0, 3, false}}},
    };

    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msWhat);
        tStringVec vDeleted;
        cTestManager manager(nullptr);
        tStringVec vExpectDeleted, vExpectKept;
        for (size_t i = 0; i < c.mvRes.size(); ++i)
        {
            tString sName = "res" + std::to_string(i);
            auto* pRes =
                new cTestResource(sName, cString::To16Char("/data/" + sName + ".snd"), &vDeleted);
            for (uint32_t u = 0; u < c.mvRes[i].mlUsers; ++u)
                pRes->IncUserCount();
            // After the loop above, because each added user would overwrite the time with the
            // current one.
            pRes->SetLastUsedTime(c.mvRes[i].mlTime);
            manager.AddResource(pRes);
            (c.mvRes[i].mbSurvives ? vExpectKept : vExpectDeleted).push_back(sName);
        }

        manager.DestroyUnused(c.mlMaxToKeep);

        // The order of deletion isn't under test. The expected names are built in index order,
        // which equals sorted order for up to ten resources; in a longer case "res10" would sort
        // before "res2".
        std::sort(vDeleted.begin(), vDeleted.end());
        EXPECT_EQ(vDeleted, vExpectDeleted);
        tStringVec vKept;
        for (iResourceBase* pRes : manager.Resources())
            vKept.push_back(pRes->GetName());
        // The manager iterates by path key, so the kept names also need sorting before they can be
        // compared.
        std::sort(vKept.begin(), vKept.end());
        EXPECT_EQ(vKept, vExpectKept);
    }
}

TEST_F(ResourceManagerTest, DestroyAllDeletesResourcesWithUsers)
{
    cTestManager manager(&mSearcher);
    manager.Create("wall.dds");
    // Gives the wall a second user. It must still be deleted exactly once, which the full list
    // below checks.
    manager.Create("wall.dds");
    manager.Create("floor.mat");
    manager.Create("a/x.ent");

    manager.DestroyAll();

    std::sort(manager.mvDeleted.begin(), manager.mvDeleted.end());
    EXPECT_EQ(manager.mvDeleted, (tStringVec{"a/x.ent", "floor.mat", "wall.dds"}));
    EXPECT_TRUE(manager.Resources().empty());
}

namespace
{
    // Brackets a world's destruction for the scope, as the scene does.
    struct cWorldUnload
    {
        cWorldUnload() { iResourceManager::BeginWorldUnload(); }
        ~cWorldUnload() { iResourceManager::EndWorldUnload(); }
    };
} // namespace

TEST_F(ResourceManagerTest, WhatADestroyedWorldLeavesUnusedIsFoundAgainByTheNextLoads)
{
    cTestManager manager(&mSearcher);
    // Keeping is chosen per manager; without this call the last Destroy frees even inside the
    // bracket.
    manager.SetKeepsUnusedAcrossLoads(true);
    cTestResource* pWall = manager.Create("wall.dds");
    cTestResource* pFloor = manager.Create("floor.mat");
    cTestResource* pEnt = manager.Create("a/x.ent");
    {
        cWorldUnload unload;
        manager.Destroy(pWall);
        manager.Destroy(pFloor);
    }
    // Both resources are down to no users but still in the table, where the next Create can find
    // them.
    EXPECT_TRUE(manager.mvDeleted.empty());
    EXPECT_EQ(manager.GetKeptCount(), 2);

    // Outside a world's destruction the last user still frees at once.
    manager.Destroy(pEnt);
    EXPECT_EQ(manager.mvDeleted, tStringVec{"a/x.ent"});

    // The next load takes the wall up again without loading it.
    EXPECT_EQ(manager.Create("wall.dds"), pWall);
    EXPECT_EQ(pWall->GetUserCount(), 1u);
    // The three loads are wall, floor and x.ent from the start; taking the wall up again added
    // none.
    EXPECT_EQ(manager.mlLoads, 3);
    // The floor survives that load without a user and goes at the end of the next.
    manager.CountWorldLoad(1);
    EXPECT_EQ(manager.GetKeptCount(), 1);
    EXPECT_EQ(manager.mvDeleted, tStringVec{"a/x.ent"});
    manager.CountWorldLoad(1);
    EXPECT_EQ(manager.mvDeleted, (tStringVec{"a/x.ent", "floor.mat"}));
    EXPECT_EQ(manager.GetResource(mSearcher.GetFilePath("floor.mat")), nullptr);
    EXPECT_EQ(manager.GetKeptCount(), 0);

    // Taken up again, the wall is an ordinary resource: its last user outside a world's
    // destruction frees it.
    manager.Destroy(pWall);
    EXPECT_EQ(manager.mvDeleted, (tStringVec{"a/x.ent", "floor.mat", "wall.dds"}));
    EXPECT_TRUE(manager.Resources().empty());
}

TEST_F(ResourceManagerTest, KeptResourcesGoAfterTheLoadsAskedForOrOnRequest)
{
    // Loads ended without a user after which a kept resource is freed, per setting.
    for (int lLoadsKept : {0, 1, 3})
    {
        SCOPED_TRACE(lLoadsKept);
        cTestManager manager(&mSearcher);
        manager.SetKeepsUnusedAcrossLoads(true);
        cTestResource* pWall = manager.Create("wall.dds");
        {
            cWorldUnload unload;
            manager.Destroy(pWall);
        }
        for (int i = 0; i < lLoadsKept; ++i)
            manager.CountWorldLoad(lLoadsKept);
        EXPECT_TRUE(manager.mvDeleted.empty());
        manager.CountWorldLoad(lLoadsKept);
        EXPECT_EQ(manager.mvDeleted, tStringVec{"wall.dds"});
    }

    cTestManager manager(&mSearcher);
    manager.SetKeepsUnusedAcrossLoads(true);
    cTestResource* pWall = manager.Create("wall.dds");
    cTestResource* pFloor = manager.Create("floor.mat");
    manager.Create("a/x.ent");
    {
        cWorldUnload outer;
        cWorldUnload inner; // brackets nest
        manager.Destroy(pWall);
        manager.Destroy(pFloor);
    }
    // Gives the floor a user again, which takes it off the kept list before the request below.
    manager.Create("floor.mat");
    // The request frees the kept resources nobody took up, nothing else.
    manager.DestroyKeptResources();
    EXPECT_EQ(manager.mvDeleted, tStringVec{"wall.dds"});
    EXPECT_EQ(manager.GetKeptCount(), 0);
    // The floor, taken up again, and x.ent, which had its user all along.
    EXPECT_EQ(manager.Resources().size(), 2u);

    // A kept resource freed another way leaves the kept list too.
    {
        cWorldUnload unload;
        manager.Destroy(pFloor);
    }
    EXPECT_EQ(manager.GetKeptCount(), 1);
    // Frees the floor by the ordinary trim instead of the kept list's own way. An entry left in
    // the list would point to a deleted resource.
    manager.DestroyUnused(0);
    EXPECT_EQ(manager.GetKeptCount(), 0);
    // With a setting of 0 this would free whatever is still listed, so the unchanged list of
    // deletions shows that the floor isn't freed a second time.
    manager.CountWorldLoad(0);
    EXPECT_EQ(manager.mvDeleted, (tStringVec{"wall.dds", "floor.mat"}));
}

TEST_F(ResourceManagerTest, WithoutKeepingOrFromMemoryTheLastUserFreesInAWorldsDestruction)
{
    cTestManager manager(&mSearcher);
    // Two managers meet the same bracket: this one doesn't keep anything, and the other keeps but
    // holds a resource without a path.
    cTestResource* pWall = manager.Create("wall.dds");
    cTestManager keeping(&mSearcher);
    keeping.SetKeepsUnusedAcrossLoads(true);
    // Made from memory: the next load could never find it by its path.
    auto* pMemory = new cTestResource("memory", L"", &keeping.mvDeleted);
    keeping.AddResource(pMemory);
    pMemory->IncUserCount();
    {
        cWorldUnload unload;
        manager.Destroy(pWall);
        keeping.Destroy(pMemory);
    }
    EXPECT_EQ(manager.mvDeleted, tStringVec{"wall.dds"});
    EXPECT_EQ(keeping.mvDeleted, tStringVec{"memory"});
    EXPECT_EQ(keeping.GetKeptCount(), 0);

    // The managers' shut-down frees kept resources with the rest.
    cTestResource* pFloor = keeping.Create("floor.mat");
    {
        cWorldUnload unload;
        keeping.Destroy(pFloor);
    }
    // The floor has no user at this point and is merely kept, yet it must go as well and appear
    // just once.
    keeping.DestroyAll();
    EXPECT_EQ(keeping.mvDeleted, (tStringVec{"memory", "floor.mat"}));
    EXPECT_TRUE(keeping.Resources().empty());
}

// A Destroy that forgets the table must not hang the shut-down.
TEST_F(ResourceManagerTest, DestroyAllEndsWhenDestroyLeavesTheTable)
{
    // Its Destroy only notes the call: no user is given back and nothing leaves the table, so a
    // loop waiting for the table to empty through Destroy alone would not end.
    class cForgetfulManager : public iResourceManager
    {
    public:
        cForgetfulManager() : iResourceManager(nullptr, nullptr, nullptr) {}
        void Destroy(iResourceBase* apResource) override { mvDestroyed.push_back(apResource); }
        void Unload(iResourceBase*) override {}
        std::vector<iResourceBase*> mvDestroyed;
    };

    vyrtest::LogCapture log;
    // Lives on the stack, so nothing may delete it. This works because this manager's Destroy
    // doesn't.
    cTestResource res("kept", L"/data/kept.dds", nullptr);
    res.IncUserCount();
    cForgetfulManager manager;
    manager.AddResource(&res);

    manager.DestroyAll();

    EXPECT_EQ(manager.mvDestroyed, std::vector<iResourceBase*>{&res});
    // Destroy here doesn't touch the count, so it was DestroyAll that brought it down from 1.
    EXPECT_EQ(res.GetUserCount(), 0u);
    EXPECT_EQ(manager.GetResource(L"/data/kept.dds"), nullptr);
    EXPECT_TRUE(log.Contains("ERROR: Resource "));
}

TEST_F(ResourceManagerTest, NestedLoadsLogTheirTimesIndented)
{
    vyrtest::LogCapture log;
    // Has to be on before the loads, since a resource loaded silently is also destroyed silently.
    iResourceBase::mbLogCreateAndDelete = true;
    cTestManager materials(&mSearcher);
    cTestManager textures(&mSearcher);

    // The material loads its texture while its own bracket is open.
    cPlatform::SetApplicationTimeOverride(true, 1000);
    // The clock stands still unless it is set. The outer load runs from 1000 to 1040 and logs 40
    // ms, including the nested one, which runs from 1010 to 1025 and logs 15 ms.
    materials.mpOnLoad = [&]()
    {
        cPlatform::SetApplicationTimeOverride(true, 1010);
        textures.mpOnLoad = []() { cPlatform::SetApplicationTimeOverride(true, 1025); };
        textures.Create("wall.dds");
        cPlatform::SetApplicationTimeOverride(true, 1040);
    };
    materials.Create("floor.mat");

    // The inner line comes first because its load ends first, and it is indented by four spaces
    // instead of two because two brackets were open.
    EXPECT_EQ(log.Text(), "    Loaded resource wall.dds in 15 ms\n"
                          "  Loaded resource floor.mat in 40 ms\n");
    EXPECT_EQ(iResourceManager::GetTabs(), "");

    materials.DestroyAll();
    EXPECT_TRUE(log.Contains("  Destroyed resource 'floor.mat'\n"));
}

TEST_F(ResourceManagerTest, LoadAndDestroyLinesFollowTheSwitch)
{
    vyrtest::LogCapture log;
    cPlatform::SetApplicationTimeOverride(true, 500);
    cTestManager manager(&mSearcher);

    // Switched off at load: nothing at load, and nothing at destruction either.
    cTestResource* pWall = manager.Create("wall.dds");
    iResourceBase::mbLogCreateAndDelete = true;
    // Silent although the switch is on by now: whether a destruction is logged also depends on
    // whether the load was.
    manager.Destroy(pWall);

    // A resource added without logging stays silent too.
    auto* pQuiet = new cTestResource("quiet", L"/mem/quiet", nullptr);
    // The second argument turns logging off for this resource, and the third puts it in the table.
    manager.AddResource(pQuiet, false, true);
    manager.Destroy(pQuiet);

    // Logged, but the switch is off again at destruction.
    pWall = manager.Create("wall.dds");
    iResourceBase::mbLogCreateAndDelete = false;
    manager.Destroy(pWall);

    // The whole text is compared, so this one line from the second wall load is all that may be
    // logged. The clock is fixed at 500, hence 0 ms.
    EXPECT_EQ(log.Text(), "  Loaded resource wall.dds in 0 ms\n");
}

TEST_F(ResourceManagerTest, ResourceOutsideTheTableIsLoggedButNotFound)
{
    vyrtest::LogCapture log;
    iResourceBase::mbLogCreateAndDelete = true;
    cTestManager manager(nullptr);
    cTestResource stream("music.ogg", L"/data/music.ogg", nullptr);

    manager.BeginLoad("music.ogg");
    // The false keeps the resource out of the table. That matters here beyond the lookup: the
    // manager's destructor deletes what the table holds, and this object is on the stack.
    manager.AddResource(&stream, true, false);
    manager.EndLoad();

    EXPECT_EQ(manager.GetResource(L"/data/music.ogg"), nullptr);
    // The number is left out of the comparison because this test runs on the real clock.
    EXPECT_TRUE(log.Contains("  Loaded resource music.ogg in "));
}

TEST(ResourceBaseTest, UserCountAndUseTime)
{
    cTestResource res("r", L"/p", nullptr);
    EXPECT_EQ(res.GetUserCount(), 0u);
    EXPECT_FALSE(res.HasUsers());
    // Taking a user away at zero leaves the count at 0; an unsigned count that wrapped round would
    // make the resource look heavily used.
    res.DecUserCount();
    EXPECT_EQ(res.GetUserCount(), 0u);

    // Set to zero first, so that a time at or after lBefore can only come from IncUserCount.
    res.SetLastUsedTime(0);
    uint32_t lBefore = static_cast<uint32_t>(time(nullptr));
    res.IncUserCount();
    EXPECT_GE(res.GetLastUsedTime(), lBefore);
    EXPECT_TRUE(res.HasUsers());
}

TEST(ResourceManagerNames, HasFileExtAgreesWithTheFileExtension)
{
    // The expected value comes from GetFileExt instead of being written out, so the two functions
    // are held to each other. The names cover the doubtful spots: empty names, a dot at the start
    // or end, dots in folder names, and both kinds of slash.
    for (const char* pName :
         {"", "a", "a.", "a.b", ".b", "crate.ent", "folder.d/crate", "folder.d/crate.ent",
          "folder.d\\crate", "c:\\x.y\\z.", "dir/", "dir.x/", "a.b.c", "/abs/path/file.dds"})
    {
        SCOPED_TRACE(pName);
        EXPECT_EQ(!cString::GetFileExt(pName).empty(), iResourceManager::HasFileExt(pName));
    }
}
