// What a map does with scripts and files that are not as they should be: a script that does
// not compile ends the game cleanly with its message, a missing script or map file is told,
// two maps of one file name keep their own scripts, and names from files or scripts never
// become script text of their own.
#include <gtest/gtest.h>

#include "TextSearch.h"
#include "MapTestFixture.h"
#include "core/KazBase.h"
#include "map/Area_Script.h"
#include "map/Entity.h"
#include "physics/PhysicsBody.h"
#include "system/Script.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::MapTest;

namespace
{
    using vyrtest::Has;

    const char* kStart = "<Area Name=\"Start\" ID=\"1\" AreaType=\"PlayerStart\" "
                         "WorldPos=\"0 0 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";
} // namespace

TEST_F(MapTest, AScriptThatDoesNotCompileEndsTheGameWithItsErrorLines)
{
    AddMap("broken/broken.map", kStart,
           "void OnStart()\n{\n    Print(\"never\\n\")\n}\nvoid OnEnter() { UnknownCall(); }\n");
    BootGame();
    cKazMap* pMap = LoadMap("broken.map", false);

    EXPECT_EQ(pMap->GetScript(), nullptr);
    EXPECT_EQ(pMap->GetWorld(), nullptr);
    EXPECT_EQ(gpBase->mpMapBeingLoaded, nullptr);
    EXPECT_TRUE(gpBase->mbQuitWithError);
    const std::string sMessage = cString::To8Char(gpBase->msErrorMessage);
    EXPECT_EQ(sMessage.find("Could not load script file 'broken.hps'!\n"), 0u) << sMessage;
    // Only the compiler's error lines follow, each indented by one blank.
    EXPECT_TRUE(Has(sMessage, "\n ")) << sMessage;
    EXPECT_TRUE(Has(sMessage, "ERR")) << sMessage;
    EXPECT_FALSE(Has(sMessage, "INFO")) << sMessage;
    EXPECT_TRUE(Has(NewLog(), "Could not load script file 'broken.hps'!"));

    // The main loop the game asked to stop ends at once; the harness ends like vyrMain.
    mGame.Run(5);
}

TEST_F(MapTest, MissingScriptAndMissingMapFilesAreTold)
{
    AddMap("plain/noscript.map", kStart, "");
    BootGame();

    cKazMap* pPlain = LoadMap("noscript.map");
    ASSERT_NE(pPlain->GetWorld(), nullptr);
    EXPECT_EQ(pPlain->GetScript(), nullptr);
    EXPECT_TRUE(Has(NewLog(), "Script file noscript.hps does not exist!"));
    MakeCurrent(pPlain);
    pPlain->OnEnter(true, true);
    pPlain->RunScript("OnStart()");
    pPlain->AddTimer("t", 0, "OnTimer");
    pPlain->Update(0.1f);
    tString sOutput;
    EXPECT_TRUE(pPlain->RecompileScript(&sOutput));
    EXPECT_FALSE(gpBase->mbQuitWithError);

    cKazMap* pMissing = LoadMap("nothere.map", false);
    EXPECT_EQ(pMissing->GetWorld(), nullptr);
    EXPECT_TRUE(gpBase->mbQuitWithError);
    EXPECT_EQ(cString::To8Char(gpBase->msErrorMessage),
              "Could not load world file 'nothere.map'\n");
}

TEST_F(MapTest, TwoMapsOfOneFileNameInTwoFoldersKeepTheirOwnScripts)
{
    const std::string sScript = "void OnStart() { Print(\"start %s\\n\"); }\n";
    char sOne[128], sTwo[128];
    snprintf(sOne, sizeof(sOne), sScript.c_str(), "one");
    snprintf(sTwo, sizeof(sTwo), sScript.c_str(), "two");
    AddMap("story_one/maps/same.map", kStart, sOne);
    AddMap("story_two/maps/same.map", kStart, sTwo);
    BootGame();

    cKazMap* pOne = LoadMap("testmaps/story_one/maps/same.map");
    cKazMap* pTwo = LoadMap("testmaps/story_two/maps/same.map");
    ASSERT_NE(pOne->GetScript(), nullptr);
    ASSERT_NE(pTwo->GetScript(), nullptr);
    EXPECT_NE(pOne->GetScript(), pTwo->GetScript());
    EXPECT_TRUE(Has(cString::To8Char(pTwo->GetScript()->GetFullPath()), "story_two"));

    MakeCurrent(pTwo);
    pTwo->OnEnter(true, true);
    MakeCurrent(pOne);
    pOne->OnEnter(true, true);
    const std::string sLog = NewLog();
    ASSERT_TRUE(Has(sLog, "start two"));
    ASSERT_TRUE(Has(sLog, "start one"));
    EXPECT_LT(sLog.find("start two"), sLog.find("start one"));
}

TEST_F(MapTest, NamesFromFilesAndScriptsNeverBecomeScriptTextOfTheirOwn)
{
    // The interact callback and an area name come from the map file; the callback name is
    // not a function name, the area's name holds quotes.
    AddMap("hostile/hostile.map",
           std::string(kStart) +
               "<Area Name=\"Trap\" ID=\"2\" AreaType=\"Script\" WorldPos=\"0 1 0\" "
               "Rotation=\"0 0 0\" Scale=\"2 2 2\">\n<UserVariables>\n"
               "<Var Name=\"PlayerInteractCallback\" Value=\"Cb(&quot;x&quot;); Print(&quot;"
               "pwned&quot;)\" />\n</UserVariables>\n</Area>\n"
               "<Area Name=\"Q&quot;); Print(&quot;pwned\" ID=\"3\" AreaType=\"Script\" "
               "WorldPos=\"0 1 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n",
           "void Cb(string &in asA) { Print(\"Cb [\" + asA + \"]\\n\"); }\n"
           "void Collide(string &in asA, string &in asB, int alS) "
           "{ Print(\"Collide [\" + asA + \"] [\" + asB + \"]\\n\"); }\n");
    BootGame();
    cKazMap* pMap = LoadMap("hostile.map");
    MakeCurrent(pMap);
    NewLog();

    iKazEntity* pTrap = pMap->GetEntityByName("Trap", eKazEntityType_Area, -1);
    ASSERT_NE(pTrap, nullptr);
    pTrap->RunInteractCallbackFunc();
    std::string sLog = NewLog();
    EXPECT_FALSE(Has(sLog, "Cb [x]"));
    // Only the error line names it.
    EXPECT_EQ(sLog.find("pwned"), sLog.rfind("pwned")) << sLog;
    EXPECT_TRUE(Has(sLog, "is not a script function name")) << sLog;

    // A quoted name reaches the script as the text it is.
    iKazEntity* pQuoted = pMap->GetEntityByID(3, eKazEntityType_Area, -1);
    ASSERT_NE(pQuoted, nullptr);
    pTrap->AddCollideCallback(pQuoted, "Collide", false, 0);
    pMap->Update(0.01f);
    sLog = NewLog();
    EXPECT_TRUE(Has(sLog, "Collide [Trap] [Q\"); Print(\"pwned]")) << sLog;
    EXPECT_FALSE(Has(sLog, "\npwned"));

    // Timer functions named by a script are checked the same way.
    pMap->AddTimer("evil", 0, "Cb(\"t\"); Print");
    pMap->AddTimer("good", 0, "Cb");
    pMap->Update(0.01f);
    sLog = NewLog();
    EXPECT_TRUE(Has(sLog, "Cb [good]"));
    EXPECT_FALSE(Has(sLog, "Cb [t]"));
    EXPECT_EQ(pMap->GetTimer("evil"), nullptr);
}

TEST(MapCallbackName, OnlyIdentifiersPass)
{
    struct
    {
        const char* msName;
        bool mbOk;
    } vCases[] = {{"OnStart", true}, {"_a1", true},       {"a", true},    {"", false},
                  {"1a", false},     {"a b", false},      {"a(", false},  {"a;b", false},
                  {"a\"", false},    {"\xc3\xa9", false}, {"a.b", false}, {"A_Z_09", true}};
    for (const auto& c : vCases)
        EXPECT_EQ(KazMapIsCallbackName(c.msName), c.mbOk) << c.msName;

    EXPECT_EQ(KazScriptStringArg("plain"), "\"plain\"");
    EXPECT_EQ(KazScriptStringArg("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
}

TEST_F(MapTest, RecompilingReadsTheScriptAgainAndABrokenOneOnlyFails)
{
    AddMap("again/again.map", kStart, "void OnStart() { Print(\"version 1\\n\"); }\n");
    BootGame();
    cKazMap* pMap = LoadMap("again.map");
    MakeCurrent(pMap);

    mGame.Write("testmaps/again/again.hps", "void OnStart() { Print(\"version 2\\n\"); }\n");
    tString sOutput;
    EXPECT_TRUE(pMap->RecompileScript(&sOutput));
    pMap->RunScript("OnStart()");
    EXPECT_TRUE(Has(NewLog(), "version 2"));

    mGame.Write("testmaps/again/again.hps", "void OnStart() { Print(\"version 3\\n\") }\n");
    sOutput.clear();
    EXPECT_FALSE(pMap->RecompileScript(&sOutput));
    EXPECT_TRUE(Has(sOutput, "ERR")) << sOutput;
    EXPECT_EQ(pMap->GetScript(), nullptr);
    pMap->RunScript("OnStart()");
    EXPECT_FALSE(Has(NewLog(), "version"));
    EXPECT_FALSE(gpBase->mbQuitWithError);
}
