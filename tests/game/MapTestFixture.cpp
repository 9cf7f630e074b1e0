#include "MapTestFixture.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;

namespace vyrtest
{
    namespace
    {
        // What the fixture scripts call, until the game's script functions are registered.
        void ScriptPrint(const std::string& asText)
        {
            Log("%s", asText.c_str());
        }

        void ScriptRemoveTimer(const std::string& asName)
        {
            cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
            if (pMap)
                pMap->RemoveTimer(asName);
        }

        void ScriptAddTimer(const std::string& asName, float afTime, const std::string& asFunc)
        {
            cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
            if (pMap)
                pMap->AddTimer(asName, afTime, asFunc);
        }
    } // namespace

    void MapTest::SetUp() {}

    void MapTest::TearDown()
    {
        if (mpCurrent)
            mpCurrent->mpMap = nullptr;
        mvMaps.clear();
        if (gpBase && mpGameHandler)
            gpBase->mpMapHandler = mpGameHandler;
        mpGameHandler = nullptr;
        mGame.Shutdown();
        mpCurrent.reset();
    }

    void MapTest::AddMap(const std::string& asRel, const std::string& asEntities,
                         const std::string& asScript)
    {
        if (!mbTestMaps)
        {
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
        if (!asScript.empty())
            mGame.Write("testmaps/" + cString::SetFileExt(asRel, "hps"), asScript);
    }

    void MapTest::BootGame()
    {
        ASSERT_TRUE(mGame.Boot());
        iLowLevelSystem* pSystem = gpBase->mpEngine->GetSystem()->GetLowLevel();
        ASSERT_TRUE(pSystem->AddScriptFunc("void Print(string &in)",
                                           reinterpret_cast<void*>(&ScriptPrint)));
        ASSERT_TRUE(pSystem->AddScriptFunc("void AddTimer(string &in, float, string &in)",
                                           reinterpret_cast<void*>(&ScriptAddTimer)));
        ASSERT_TRUE(pSystem->AddScriptFunc("void RemoveTimer(string &in)",
                                           reinterpret_cast<void*>(&ScriptRemoveTimer)));
        mpGameHandler = gpBase->mpMapHandler;
        mpCurrent.reset(new cCurrentMapHandler());
        gpBase->mpMapHandler = mpCurrent.get();
        NewLog();
    }

    cKazMap* MapTest::LoadMap(const std::string& asFile, bool abExpectOk)
    {
        const tString sName =
            cString::ToLowerCase(cString::SetFileExt(cString::GetFileName(asFile), ""));
        mvMaps.emplace_back(new cKazMap(sName));
        cKazMap* pMap = mvMaps.back().get();
        const bool bOk = pMap->LoadFromFile(asFile, true);
        EXPECT_EQ(bOk, abExpectOk) << asFile;
        return pMap;
    }

    std::string MapTest::NewLog()
    {
        const std::string sLog = mGame.LogText();
        if (sLog.size() < mlLogRead)
            mlLogRead = 0;
        std::string sNew = sLog.substr(mlLogRead);
        mlLogRead = sLog.size();
        return sNew;
    }
} // namespace vyrtest
