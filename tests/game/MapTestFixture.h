#pragma once
// A booted game with a map of the fixture content loaded through cKazMap and named current by
// the game's map handler, so the map's script calls run. The test enters the map itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameHarness.h"
#include "map/Map.h"
#include "map/MapHandler.h"

namespace vyrtest
{
    class MapTest : public ::testing::Test
    {
    protected:
        void SetUp() override;
        void TearDown() override;

        // A map file (and, when asScript is not empty, its script beside it) below the test's
        // own resource folder "testmaps"; asEntities is the text of its Entities section.
        // Before BootGame, which indexes the folder.
        void AddMap(const std::string& asRel, const std::string& asEntities,
                    const std::string& asScript);
        // Boots the game once the test has written what it needs below the working folder.
        void BootGame();
        // Loads a map file through a new cKazMap (owned by the fixture), not yet current.
        cKazMap* LoadMap(const std::string& asFile, bool abExpectOk = true);
        void MakeCurrent(cKazMap* apMap);

        // Text the log gained since the last call.
        std::string NewLog();

        cGameHarness mGame;
        std::vector<std::unique_ptr<cKazMap>> mvMaps;

    private:
        size_t mlLogRead = 0;
        bool mbTestMaps = false;
    };
} // namespace vyrtest
