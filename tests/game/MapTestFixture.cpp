/*
 * Writes map files and a resource entry into the harness's folder, boots the game, loads maps the
 * fixture owns and hands out the log piece by piece. Files have to be written before the boot.
 * Teardown goes in order: the handler drops the current map, the maps are destroyed, then the game
 * shuts down.
 */
#include "MapTestFixture.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;

namespace vyrtest
{

    void MapTest::SetUp() {}

    void MapTest::TearDown()
    {
        // The handler lets go of a map of ours before the map goes.
        if (gpBase && gpBase->mpMapHandler)
            for (const std::unique_ptr<cKazMap>& pMap : mvMaps)
                if (gpBase->mpMapHandler->GetCurrentMap() == pMap.get())
                    gpBase->mpMapHandler->SetCurrentMapOnly(nullptr);
        mvMaps.clear();
        mGame.Shutdown();
    }

    void MapTest::AddMap(const std::string& asRel, const std::string& asEntities,
                         const std::string& asScript)
    {
        if (!mbTestMaps)
        {
            // Set on the first call, so later calls add maps without inserting the directory line
            // again.
            mbTestMaps = true;
            const std::string sCfg = mGame.File("config/resources.cfg");
            std::string sText = ReadFile(sCfg);
            const size_t lEnd = sText.find("</Resources>");
            ASSERT_NE(lEnd, std::string::npos);
            sText.insert(lEnd, "  <Directory Path=\"/testmaps\" AddSubDirs=\"true\" />\n");
            ASSERT_TRUE(WriteFile(sCfg, sText));
        }
        mGame.Write("testmaps/" + asRel,
                    "<Level>\n  <MapData>\n    <MapContents>\n"
                    "      <FileIndex_Decals NumOfFiles=\"0\" />\n"
                    "      <FileIndex_Entities NumOfFiles=\"0\" />\n"
                    "      <FileIndex_StaticObjects NumOfFiles=\"0\" />\n"
                    "      <Entities>\n" +
                        asEntities +
                        "      </Entities>\n    </MapContents>\n  </MapData>\n</Level>\n");
        // "again/again.map" gets its script at "again/again.hps"; an empty text writes no script
        // file.
        if (!asScript.empty())
            mGame.Write("testmaps/" + cString::SetFileExt(asRel, "hps"), asScript);
    }

    void MapTest::BootGame()
    {
        ASSERT_TRUE(mGame.Boot());
        // Moves the read mark past the boot's output.
        NewLog();
    }

    void MapTest::MakeCurrent(cKazMap* apMap)
    {
        gpBase->mpMapHandler->SetCurrentMapOnly(apMap);
    }

    cKazMap* MapTest::LoadMap(const std::string& asFile, bool abExpectOk)
    {
        // Folders and extension are dropped, so "testmaps/story_one/maps/same.map" and its
        // story_two twin are both named "same".
        const tString sName =
            cString::ToLowerCase(cString::SetFileExt(cString::GetFileName(asFile), ""));
        mvMaps.emplace_back(new cKazMap(sName));
        cKazMap* pMap = mvMaps.back().get();
        const bool bOk = pMap->LoadFromFile(asFile, true);
        // A failed map still stays in mvMaps and is returned, so a test can inspect it.
        EXPECT_EQ(bOk, abExpectOk) << asFile;
        return pMap;
    }

    std::string MapTest::NewLog()
    {
        const std::string sLog = mGame.LogText();
        // A log shorter than the mark is read from its start: with the mark at 500 and 120
        // characters now, substr(500) would throw.
        if (sLog.size() < mlLogRead)
            mlLogRead = 0;
        std::string sNew = sLog.substr(mlLogRead);
        mlLogRead = sLog.size();
        return sNew;
    }
} // namespace vyrtest
