// The AI node cache beside the map file is read only when it is strictly newer than the map.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <utime.h>

#include "LogCapture.h"
#include "TestSupport.h"
#include "ai/AINodeContainer.h"
#include "scene/World.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Sets both the access and the modification time, in whole seconds. The fatal assertion only
    // ends this helper, so a failed utime is reported while the calling test runs on.
    void SetFileTime(const std::string& asPath, time_t alTime)
    {
        utimbuf times{alTime, alTime};
        ASSERT_EQ(utime(asPath.c_str(), &times), 0) << asPath;
    }

    // A world of the map file with a row of nodes, and its container "Grunt".
    cAINodeContainer* MakeContainer(cWorld& aWorld, const std::string& asMap)
    {
        // The map path has to be set before the container is created, because the cache is
        // expected beside the map under a joined name: level.map and Grunt give level_Grunt.nodes.
        aWorld.SetFileName(cString::To16Char(asMap));
        for (int i = 0; i < 4; ++i)
            aWorld.AddAINode("n" + std::to_string(i), i, "Default", cVector3f(float(i), 0, 0));
        return aWorld.CreateAINodeContainer("Grunt", "Default", cVector3f(0.5f, 1.8f, 0.5f), false,
                                            1, 3, 2.5f, 0.2f);
    }
} // namespace

TEST(WorldNodeCache, CacheIsReadOnlyWhenStrictlyNewerThanTheMap)
{
    struct sCase
    {
        const char* msName;
        int mlCacheAge; // seconds after the map
        bool mbRebuilt;
    };
    const sCase vCases[] = {
        {"older", -60, true},
        {"same second", 0, true},
        {"one second newer", 1, false},
    };
    for (const sCase& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        vyrtest::TempDir dir;
        const std::string sMap = dir.File("level.map");
        const std::string sCache = dir.File("level_Grunt.nodes");
        ASSERT_TRUE(vyrtest::WriteFile(sMap, "map"));
        {
            // This world exists only to write the cache file. Its scope ends before the file times
            // are set, so nothing it does can change them afterwards.
            cWorld first("w", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr);
            ASSERT_NE(MakeContainer(first, sMap), nullptr);
        }
        ASSERT_TRUE(vyrtest::FileExists(sCache));
        // A fixed base time keeps the three ages exact, whatever the clock said when the files
        // were written.
        const time_t lMapTime = 1600000000;
        SetFileTime(sMap, lMapTime);
        SetFileTime(sCache, lMapTime + c.mlCacheAge);

        // Capturing starts after the first world has built its cache, so a rebuild message found
        // here can come only from the second world.
        vyrtest::LogCapture log;
        cWorld world("w", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        cAINodeContainer* pContainer = MakeContainer(world, sMap);
        ASSERT_NE(pContainer, nullptr);
        EXPECT_EQ(log.Contains("Rebuilding node connections and saving to '" + sCache + "'\n"),
                  c.mbRebuilt)
            << log.Text();
        // Four nodes are expected on both paths, so the log line alone tells a rebuild from a
        // read.
        EXPECT_EQ(pContainer->GetNodeNum(), 4);
    }
}
