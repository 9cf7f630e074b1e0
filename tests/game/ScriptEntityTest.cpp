// What the script functions meet in a current map: entities found by name and by "*" pattern
// with their type tests and messages, and the map's timers and local variables driven from
// the map's own script.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "EntityTestTypes.h"
#include "GameHarness.h"
#include "map/Area.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "script/ScriptHandler.h"

using namespace vyr;
using vyrtest::cTestEntity;

namespace
{
    // The map's player start takes ID 1, the script areas take 2 and 3 and the props count from
    // 10, so no two IDs meet. No look-up below expects "Start" back, not even "*" with any type.
    const char* kStart = "<Area Name=\"Start\" ID=\"1\" AreaType=\"PlayerStart\" "
                         "WorldPos=\"0 0 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";

    // The name goes into the XML as it stands, without escaping, so it must not hold quotes, "<"
    // or "&". Each call needs an ID of its own within the map.
    std::string ScriptArea(const std::string& asName, int alID)
    {
        return "<Area Name=\"" + asName + "\" ID=\"" + std::to_string(alID) +
               "\" AreaType=\"Script\" WorldPos=\"0 1 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";
    }

    // The list's order is kept, so comparing the result with an expected vector checks the order
    // of the look-up as well as its contents.
    std::vector<std::string> Names(const std::list<iKazEntity*>& alstEntities)
    {
        std::vector<std::string> vNames;
        for (iKazEntity* pEntity : alstEntities)
            vNames.push_back(pEntity->GetName());
        return vNames;
    }

    // A booted game with one map loaded through cKazMap and named current by the game's map
    // handler, with the game's script functions as registered at start-up.
    class ScriptEntityTest : public ::testing::Test
    {
    protected:
        // Takes things down in reverse of how LoadLampMap set them up: the handler lets go of the
        // map, the map is destroyed, and only then does the game shut down, so the map's
        // destructor still runs with the engine up.
        void TearDown() override
        {
            // The handler holds a plain pointer, which would dangle after the reset below. The
            // tests for null cover a test that ended before the game or the map existed.
            if (gpBase && gpBase->mpMapHandler && mpMap)
                gpBase->mpMapHandler->SetCurrentMapOnly(nullptr);
            mpMap.reset();
            mGame.Shutdown();
        }

        // Two script areas from the map file, then five props in this order.
        cKazMap* LoadLampMap(const std::string& asScript = "")
        {
            // The map's directory has to be in the resource configuration before Boot, since
            // LoadFromFile later names "lamps.map" without a path. If the file had no
            // "</Resources>", find would give npos and insert would throw.
            const std::string sCfg = mGame.File("config/resources.cfg");
            std::string sText = vyrtest::ReadFile(sCfg);
            sText.insert(sText.find("</Resources>"),
                         "  <Directory Path=\"/scriptmaps\" AddSubDirs=\"false\" />\n");
            EXPECT_TRUE(vyrtest::WriteFile(sCfg, sText));
            mGame.Write("scriptmaps/lamps.map",
                        "<Level>\n  <MapData>\n    <MapContents>\n"
                        "      <FileIndex_Decals NumOfFiles=\"0\" />\n"
                        "      <FileIndex_Entities NumOfFiles=\"0\" />\n"
                        "      <FileIndex_StaticObjects NumOfFiles=\"0\" />\n"
                        "      <Entities>\n" +
                            std::string(kStart) + ScriptArea("lamp_area", 2) +
                            ScriptArea("room_area", 3) +
                            "      </Entities>\n    </MapContents>\n  </MapData>\n</Level>\n");
            // With no script text no script file is written, so the map is loaded without one.
            if (!asScript.empty())
                mGame.Write("scriptmaps/lamps.hps", asScript);
            EXPECT_TRUE(mGame.Boot());
            // Checked right after start-up, before other text: each script function must have been
            // registered without an error.
            EXPECT_EQ(mGame.LogText().find("Couldn't add func"), std::string::npos);

            mpMap = std::make_unique<cKazMap>("lamps");
            EXPECT_TRUE(mpMap->LoadFromFile("lamps.map", true));
            // The order of this list is the order in which the pattern look-ups are expected to
            // return the props, after the two areas that came from the file.
            int lID = 10;
            for (const char* sName : {"lamp_1", "lamp_room_2", "room_lamp_3", "Lamp_big", "door_1"})
                mpMap->AddEntity(new cTestEntity(sName, lID++, mpMap.get()));
            MakeCurrent(mpMap.get());
            // The result is dropped on purpose: the call moves the read mark past the text of
            // booting and loading, so a test's first NewLog holds only what the test itself
            // caused.
            NewLog();
            return mpMap.get();
        }

        void MakeCurrent(cKazMap* apMap) { gpBase->mpMapHandler->SetCurrentMapOnly(apMap); }

        // Text the log gained since the last call.
        std::string NewLog()
        {
            const std::string sLog = mGame.LogText();
            // With the mark at 100 and a log of 130 characters the last 30 are returned. A log
            // shorter than the mark must have been started afresh, so it is returned whole instead
            // of letting substr throw.
            std::string sNew = sLog.size() >= mlLogRead ? sLog.substr(mlLogRead) : sLog;
            mlLogRead = sLog.size();
            return sNew;
        }

        // Declared before mpMap and so destroyed after it, which keeps the game alive for the map
        // even without TearDown.
        vyrtest::cGameHarness mGame;
        std::unique_ptr<cKazMap> mpMap;
        // Length of the log at the last NewLog call.
        size_t mlLogRead = 0;
    };
} // namespace

TEST_F(ScriptEntityTest, PatternsMatchEveryPieceCaseSensitivelyInMapOrder)
{
    LoadLampMap();
    // As a type, the enum's end value stands for any type; a subtype of -1 likewise leaves the
    // subtype untested.
    const int kAny = eKazEntityType_LastEnum;
    struct cCase
    {
        const char* msPattern;
        int mlType;
        int mlSubType;
        std::vector<std::string> mvFound;
    };
    // The pieces between stars may lie anywhere in the name and in any order: "lamp*" also finds
    // "room_lamp_3", and "*room*lamp" finds "lamp_room_2" although its lamp comes first. "**" has
    // no piece to look for, so every name passes. "lamp*" leaves out "Lamp_big" because case
    // counts here.
    const std::vector<cCase> vCases = {
        {"lamp*", eKazEntityType_Prop, -1, {"lamp_1", "lamp_room_2", "room_lamp_3"}},
        {"*_1", eKazEntityType_Prop, -1, {"lamp_1", "door_1"}},
        {"*room*lamp", eKazEntityType_Prop, -1, {"lamp_room_2", "room_lamp_3"}},
        {"*lamp*room*", eKazEntityType_Prop, -1, {"lamp_room_2", "room_lamp_3"}},
        {"Lamp*", eKazEntityType_Prop, -1, {"Lamp_big"}},
        {"*",
         eKazEntityType_Prop,
         -1,
         {"lamp_1", "lamp_room_2", "room_lamp_3", "Lamp_big", "door_1"}},
        {"**", eKazEntityType_Area, -1, {"lamp_area", "room_area"}},
        {"lamp*", eKazEntityType_Area, eKazAreaType_Script, {"lamp_area"}},
        {"lamp*", eKazEntityType_Area, eKazAreaType_Sticky, {}},
        {"*",
         kAny,
         -1,
         {"lamp_area", "room_area", "lamp_1", "lamp_room_2", "room_lamp_3", "Lamp_big", "door_1"}},
        {"candle*", kAny, -1, {}},
        // Without a star the name is one entity's, in any case, with the type test.
        {"LAMP_1", eKazEntityType_Prop, -1, {"lamp_1"}},
        {"lamp_1", eKazEntityType_Area, -1, {}},
        {"ghost", kAny, -1, {}},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msPattern);
        std::list<iKazEntity*> lstFound;
        const bool bFound = cKazScriptHandler::GetEntities(
            c.msPattern, lstFound, static_cast<eKazEntityType>(c.mlType), c.mlSubType);
        EXPECT_EQ(bFound, !c.mvFound.empty());
        EXPECT_EQ(Names(lstFound), c.mvFound);
        // Read in every round, so a warning from one case cannot satisfy the next.
        const std::string sLog = NewLog();
        // Three outcomes: a hit logs no warning, a pattern without a hit is named alone, and a
        // plain name without a hit is told together with the type and subtype asked for.
        if (!c.mvFound.empty())
            EXPECT_EQ(sLog.find("WARNING"), std::string::npos) << sLog;
        else if (std::string(c.msPattern).find('*') != std::string::npos)
            EXPECT_NE(sLog.find("WARNING: Could not find any entities with string '" +
                                std::string(c.msPattern) + "'\n"),
                      std::string::npos)
                << sLog;
        else
            EXPECT_NE(sLog.find("WARNING: Entity '" + std::string(c.msPattern) + "' with type " +
                                std::to_string(c.mlType) + " and subtype " +
                                std::to_string(c.mlSubType) + " does not exist!\n"),
                      std::string::npos)
                << sLog;
    }
}

TEST_F(ScriptEntityTest, OneNameIsFoundInAnyCaseAndAWrongTypeIsTold)
{
    cKazMap* pMap = LoadLampMap();
    // The reference pointer comes from the map itself. The log check that follows rules out that
    // both sides are null, since a miss logs a warning.
    EXPECT_EQ(cKazScriptHandler::GetEntity("LAMP_1", eKazEntityType_Prop, -1),
              pMap->GetEntityByName("lamp_1", eKazEntityType_Prop, -1));
    EXPECT_EQ(NewLog().find("WARNING"), std::string::npos);

    struct cCase
    {
        const char* msName;
        int mlType;
        int mlSubType;
        const char* msLogged;
    };
    // Unlike GetEntities, this look-up tells an entity of the wrong type apart from a name that is
    // not there, with a message for each.
    const cCase vCases[] = {
        {"lamp_area", eKazEntityType_Prop, 1,
         "WARNING: Entity 'lamp_area' is not correct type! (0 1)\n"},
        {"door_1", eKazEntityType_Area, eKazAreaType_Sticky,
         "WARNING: Entity 'door_1' is not correct type! (1 4)\n"},
        {"ghost", eKazEntityType_LastEnum, -1, "WARNING: Entity 'ghost' does not exist!\n"},
        // A star is an ordinary character here.
        {"lamp*", eKazEntityType_Prop, -1, "WARNING: Entity 'lamp*' does not exist!\n"},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        EXPECT_EQ(cKazScriptHandler::GetEntity(c.msName, static_cast<eKazEntityType>(c.mlType),
                                               c.mlSubType),
                  nullptr);
        const std::string sLog = NewLog();
        EXPECT_NE(sLog.find(c.msLogged), std::string::npos) << sLog;
    }

    // Without a current map both look-ups say so.
    MakeCurrent(nullptr);
    std::list<iKazEntity*> lstFound;
    EXPECT_EQ(cKazScriptHandler::GetEntity("lamp_1", eKazEntityType_Prop, -1), nullptr);
    EXPECT_FALSE(cKazScriptHandler::GetEntities("lamp*", lstFound, eKazEntityType_Prop, -1));
    EXPECT_TRUE(lstFound.empty());
    // One read after both look-ups, so it holds the errors of both; a second NewLog in between
    // would take the first one away.
    const std::string sLog = NewLog();
    EXPECT_NE(sLog.find("ERROR: GetEntity(..) failed! No map was set!\n"), std::string::npos)
        << sLog;
    EXPECT_NE(sLog.find("ERROR: GetEntities(..) failed! No map was set!\n"), std::string::npos)
        << sLog;
}

TEST_F(ScriptEntityTest, TheMapScriptKeepsTimersAndLocalVariablesOnItsMap)
{
    cKazMap* pMap = LoadLampMap(R"hps(
void OnStart()
{
    SetLocalVarFloat("Half", 1.5f);
    SetLocalVarInt("HalfAsInt", GetLocalVarInt("Half"));
    AddLocalVarInt("New", 3);
    AddLocalVarFloat("Sum", 0.25f);
    AddLocalVarFloat("Sum", 0.5f);
    SetLocalVarString("Word", "lamp");
    AddLocalVarString("Word", "_1");
    SetLocalVarString("word", "other");
    SetLocalVarString("Back", GetLocalVarString("Word") + "|" + GetLocalVarFloat("Sum"));
    SetLocalVarInt("Letters", GetLocalVarInt("Word"));

    AddTimer("Short", 0.5f, "OnTimer");
    AddTimer("Long", 5.0f, "OnTimer");
    AddTimer("Gone", 1.0f, "OnTimer");
    RemoveTimer("Gone");
    AddTimer("Bad", 0.1f, "OnTimer(); Print(\"injected\")");
    SetLocalVarString("Left", "" + GetTimerTimeLeft("Long") + "," + GetTimerTimeLeft("Gone")
                              + "," + GetTimerTimeLeft("None"));
}
void OnEnter() {}
void OnTimer(string &in asTimer)
{
    Print("timer ran: " + asTimer + "\n");
    AddLocalVarString("Ran", asTimer + ";");
}
)hps");
    // This runs the script's OnStart: LoadLampMap has already emptied the log, yet the refusal of
    // the "Bad" timer is found in the text read next.
    pMap->OnEnter(true, true);
    std::string sLog = NewLog();

    // Variables are stored as text, which is what the checks compare. GetVar's result is used
    // without a null check, so ask only for names the script has set.
    auto Var = [pMap](const char* asName) { return pMap->GetVar(asName)->msVal; };
    // A float is stored with 20 decimals. Reading "1.5000..." as an int gives 1, adding 3 to the
    // unset "New" gives 3, and 0.25 + 0.5 gives 0.75.
    EXPECT_EQ(Var("Half"), "1.50000000000000000000");
    EXPECT_EQ(Var("HalfAsInt"), "1");
    EXPECT_EQ(Var("New"), "3");
    EXPECT_EQ(Var("Sum"), "0.75000000000000000000");
    EXPECT_EQ(Var("Word"), "lamp_1");
    EXPECT_EQ(Var("word"), "other");
    // The script joins the float it read back, not the stored text, hence the short "0.75".
    EXPECT_EQ(Var("Back"), "lamp_1|0.75");
    // Text that is no number, here "lamp_1", reads as 0.
    EXPECT_EQ(Var("Letters"), "0");
    // "Long" still has its full 5 seconds; a removed timer and one never added both report 0.
    EXPECT_EQ(Var("Left"), "5,0,0");
    // The global variables are another table.
    EXPECT_EQ(cKazScriptHandler::GetGlobalVarString("Word"), "");

    EXPECT_NE(sLog.find("WARNING: AddTimer: 'OnTimer(); Print(\"injected\")' is not a script "
                        "function name; ignored\n"),
              std::string::npos)
        << sLog;
    EXPECT_EQ(pMap->GetTimer("Bad"), nullptr);
    EXPECT_EQ(pMap->GetTimer("Gone"), nullptr);
    ASSERT_NE(pMap->GetTimer("Short"), nullptr);
    EXPECT_FLOAT_EQ(cKazScriptHandler::GetTimerTimeLeft("Short"), 0.5f);

    // Ten steps of 0.1 s make one second. "Short" is due at 0.5 s and must run just once, "Long"
    // goes from 5 to 4, and "Bad", due at 0.1 s, would have printed by now had it been stored.
    for (int i = 0; i < 10; ++i)
        pMap->Update(0.1f);
    sLog = NewLog();
    EXPECT_EQ(Var("Ran"), "Short;");
    EXPECT_NE(sLog.find("timer ran: Short\n"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("injected"), std::string::npos) << sLog;
    // The tolerance allows for the rounding of ten subtractions of 0.1f.
    EXPECT_NEAR(cKazScriptHandler::GetTimerTimeLeft("Long"), 4.0f, 1e-4);
    mGame.Run(2);
}

TEST_F(ScriptEntityTest, ForcesInLocalCoordinatesTurnWithTheBody)
{
    cKazMap* pMap = LoadLampMap();
    iPhysicsWorld* pPhysics = pMap->GetPhysicsWorld();
    ASSERT_NE(pPhysics, nullptr);
    iPhysicsBody* pBody =
        pPhysics->CreateBody("turned", pPhysics->CreateBoxShape(cVector3f(1, 1, 1), nullptr));
    // A quarter turn about y, away from the origin: the translation must not leak in.
    cMatrixf mtxTurn = cMath::MatrixRotateY(cMath::ToRad(90));
    mtxTurn.SetTranslation(cVector3f(5, 6, 7));
    pBody->SetMatrix(mtxTurn);

    // The y part lies along the turning axis and stays 2, while the x part of 1 swings over to the
    // z axis.
    const cVector3f vForce(1, 2, 0);
    const cVector3f vTurned = cMath::MatrixMul(mtxTurn.GetRotation(), vForce);
    for (const char* sLocal : {"local", "LOCAL", "Local"})
    {
        const cVector3f v = cKazScriptHandler::VecToCoordSystem(pBody, vForce, sLocal);
        EXPECT_NEAR(v.x, vTurned.x, 1e-5) << sLocal;
        EXPECT_NEAR(v.y, vTurned.y, 1e-5) << sLocal;
        EXPECT_NEAR(v.z, vTurned.z, 1e-5) << sLocal;
    }
    // Guards the comparison above: with a z of about 1 in size the expected vector really differs
    // from the unturned force, whose z is 0.
    EXPECT_GT(std::fabs(vTurned.z), 0.9f);
    // Only the whole word "local" turns the force; "locale" shows that a matching beginning is not
    // enough. The vector comes back untouched, so it is compared exactly.
    for (const char* sOther : {"world", "", "locale"})
    {
        const cVector3f v = cKazScriptHandler::VecToCoordSystem(pBody, vForce, sOther);
        EXPECT_EQ(v, vForce) << sOther;
    }
    // The test made this body itself, so it removes it while the map and its physics world still
    // exist.
    pPhysics->DestroyBody(pBody);
}
