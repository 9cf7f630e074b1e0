// The object prop: the kind its entity file's sub-type names, its reach and crosshair by kind,
// what a static object answers with and without an interact callback, stuck joints, effects
// that switch at once with fade times of 0, and a seeded sweep of hostile entity-file values
// that must load as their defaults (with a warning) instead of reaching the physics.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "GrabRoom.h"
#include "HostileVars.h"
#include "MapTestFixture.h"
#include "NoGameBase.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "math/Math.h"
#include "physics/PhysicsJointSlider.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"

using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using namespace vyr;

TEST(ObjectProp, TheSubTypeTextNamesTheKindInAnyCaseAndAnUnknownOneIsAGrabObject)
{
    // Declaration order matters: the base sets gpBase before the loader is built, and locals are
    // destroyed in reverse, so the loader is gone before gpBase goes back to null, and the capture
    // outlives both.
    vyrtest::LogCapture log;
    vyrtest::cNoGameBase base;
    cKazPropLoader_Object loader("Object");
    // The loader is asked directly, with no entity file involved. mbError marks the texts that
    // must be reported; they still yield a usable kind, Grab, so an error is expected along with a
    // result and not instead of one. The empty text counts as unknown too.
    const struct
    {
        const char* msText;
        eKazObjectType mType;
        bool mbError;
    } vRows[] = {{"static", eKazObjectType_Static, false}, {"Grab", eKazObjectType_Grab, false},
                 {"PUSH", eKazObjectType_Push, false},     {"sLiDe", eKazObjectType_Slide, false},
                 {"box", eKazObjectType_Grab, true},       {"", eKazObjectType_Grab, true}};
    for (const auto& row : vRows)
    {
        // The capture keeps growing over the rows, so this count is compared as a difference:
        // "box" takes it from 0 to 1 and the empty text from 1 to 2, each a step of 1.
        const int lBefore = log.Count("does not exist");
        EXPECT_EQ(loader.GetObjectType(row.msText), row.mType) << row.msText;
        // No difference is needed here, because the quoted text is unlike that of any other row.
        // The closing quote is part of the search, so the empty row looks for two quotes side by
        // side and does not match the line about 'box'.
        EXPECT_EQ(log.Count("Object type '" + std::string(row.msText) + "'"), row.mbError ? 1 : 0);
        EXPECT_EQ(log.Count("does not exist") - lBefore, row.mbError ? 1 : 0) << row.msText;
    }
}

// In the room: each kind's reach (its own or the configured default), its crosshair, and what
// Interact on a static post does with and without a callback.
TEST(ObjectProp, ReachCrosshairAndStaticInteractionFollowTheKind)
{
    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("crate"), nullptr) << game.LogText();
    // The crosshair column is an int so that the plain 0 of "post" can stand beside the
    // enumerators. The two posts share kind and reach and differ only in the crosshair, which is
    // how the callback shows before anything is pressed.
    const struct
    {
        const char* msName;
        eKazObjectType mType;
        float mfReach;
        int mlCrosshair;
    } vRows[] = {{"crate", eKazObjectType_Grab, 2.5f, eKazFocusCrosshair_Grab},
                 {"heavy", eKazObjectType_Push, 1.6f, eKazFocusCrosshair_Push},
                 {"drawer", eKazObjectType_Slide, 1.8f, eKazFocusCrosshair_Grab},
                 {"post", eKazObjectType_Static, 2.0f, 0},
                 {"post_called", eKazObjectType_Static, 2.0f, eKazFocusCrosshair_Grab}};
    for (const auto& row : vRows)
    {
        // The checks below print no name of their own; the trace adds the object's name to
        // whichever of them fails.
        SCOPED_TRACE(row.msName);
        cKazProp_Object* pObject = cGrabRoom::Object(row.msName);
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(pObject->GetObjectType(), row.mType);
        EXPECT_FLOAT_EQ(pObject->GetMaxFocusDistance(), row.mfReach);
        EXPECT_EQ(pObject->GetFocusCrosshair(pObject->GetBody(0), cVector3f(0, 0, 0)),
                  row.mlCrosshair);
        // True for the crate alone: the drawer shows the grab crosshair as well, but its kind is
        // Slide, so the kind decides here and not the crosshair.
        EXPECT_EQ(pObject->ShowOutlinesOnConnectedBodies(), row.mType == eKazObjectType_Grab);
    }

    // Interact on the posts: the plain one is not interacted with; the called one runs its
    // callback and starts no state of its own.
    eKazPlayerState statePost = eKazPlayerState_LastEnum;
    // The player stands at x 9, interacts from frame 10 to 12, moves to x 11 at frame 30 and
    // interacts again from 40 to 42. The state is read while the interaction is still held,
    // because a state begun by it could already be over after the release.
    game.Run(60,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     cGrabRoom::Stand(9, 0);
                 else if (alFrame == 10 || alFrame == 40)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 12 || alFrame == 42)
                 {
                     // Frame 42 overwrites what frame 12 stored, so the value checked after the
                     // run is the one taken at the second stop. The start value LastEnum is no
                     // real state and would fail the check if neither frame came.
                     statePost = cGrabRoom::State();
                     cGrabRoom::Interact(false);
                 }
                 else if (alFrame == 30)
                     cGrabRoom::Stand(11, 0);
                 return true;
             });
    EXPECT_EQ(statePost, eKazPlayerState_Normal);
    EXPECT_EQ(vyrtest::CountOf(game.LogText(), "grab_room: interact post_called"), 1)
        << game.LogText();
    // The newline ends the name. Without it the search would also match the "post_called" line and
    // count 1.
    EXPECT_EQ(vyrtest::CountOf(game.LogText(), "grab_room: interact post\n"), 0);
    game.Shutdown();
}

// The drawer's slider (0 to 0.4 m) stuck at either end keeps only the 0.1 degree band there
// (in metres), free again gives the loaded limits back, and the same state twice changes
// nothing; the glow's effects go off and on within the first update with fade times of 0.
TEST(ObjectProp, StuckStatesNarrowTheJointAndZeroFadeEffectsSwitchAtOnce)
{
    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazProp_Object* pDrawer = cGrabRoom::Object("drawer");
    ASSERT_NE(pDrawer, nullptr) << game.LogText();
    ASSERT_EQ(pDrawer->mvJoints.size(), 1u);
    // The cast is unchecked. It relies on the fixture room giving the drawer a slider as its
    // single joint; the assertion above covers the number of joints but not their type.
    iPhysicsJointSlider* pSlider = static_cast<iPhysicsJointSlider*>(pDrawer->mvJoints[0]);
    // 0.1 degree is about 0.001745 rad, and the same number is used as metres on a slider. Stuck
    // at the far end therefore means 0.398255 to 0.4, and at the near end 0 to 0.001745.
    const float fBand = cMath::ToRad(0.1f);
    const struct
    {
        int mlState;
        float mfMin, mfMax;
    } vRows[] = {{1, 0.4f - fBand, 0.4f}, {1, 0.4f - fBand, 0.4f}, {0, 0, 0.4f},
                 {-1, 0, fBand},          {7, 0, fBand},           {0, 0, 0.4f}};
    // The rows run in order on one joint, so each starts from the limits the last one left. The
    // two 0 rows follow a far and a near end, which shows that both limits come back. State 7 must
    // read back as 7 while the limits equal those of the -1 before it. The tolerance of 1e-5 is
    // far smaller than the band, so a missing band would be noticed.
    for (const auto& row : vRows)
    {
        pDrawer->SetStuckState(row.mlState);
        EXPECT_EQ(pDrawer->GetStuckState(), row.mlState);
        EXPECT_NEAR(pSlider->GetMinDistance(), row.mfMin, 1e-5f) << "state " << row.mlState;
        EXPECT_NEAR(pSlider->GetMaxDistance(), row.mfMax, 1e-5f) << "state " << row.mlState;
    }

    cKazProp_Object* pGlow = cGrabRoom::Object("glow");
    ASSERT_NE(pGlow, nullptr);
    ASSERT_EQ(pGlow->mvLights.size(), 1u);
    // The alphas and colours start away from the values expected later, so a frame that never ran
    // cannot pass for a switch that worked.
    float fOffAlpha = -1, fOnAlpha = -1, fOffRadius = -1;
    cColor offColour(1, 1, 1, 1), onColour(0, 0);
    // Each switch is made in one frame and read in the next, which leaves a single update between
    // them. Frame 2 must read the off values before it switches the effects on again.
    game.Run(6,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     pGlow->SetEffectsActive(false, true);
                 else if (alFrame == 2)
                 {
                     fOffAlpha = pGlow->GetEffectsAlpha();
                     offColour = pGlow->mvLights[0]->GetDiffuseColor();
                     fOffRadius = pGlow->mvLights[0]->GetRadius();
                     pGlow->SetEffectsActive(true, true);
                 }
                 else if (alFrame == 3)
                 {
                     fOnAlpha = pGlow->GetEffectsAlpha();
                     onColour = pGlow->mvLights[0]->GetDiffuseColor();
                 }
                 return true;
             });
    EXPECT_FLOAT_EQ(fOffAlpha, 0);
    EXPECT_NEAR(offColour.r, 0, 1e-3f);
    EXPECT_NEAR(offColour.a, 0, 1e-3f);
    // A fade step found by dividing by a time of 0 would be infinite or not a number, and could
    // reach the radius even when the colour looks right.
    EXPECT_TRUE(std::isfinite(fOffRadius));
    EXPECT_FLOAT_EQ(fOnAlpha, 1);
    // Red 1 and green 0.5 differ on purpose: the light must return to its own colour, and not
    // merely to full white.
    EXPECT_NEAR(onColour.r, 1, 1e-3f);
    EXPECT_NEAR(onColour.g, 0.5f, 1e-3f);
    game.Shutdown();
}

//------------------------------------------------------------------
// Hostile entity files

namespace
{
    // The kind selects the rule by which Expected reads a text; the same text can be valid for one
    // kind and junk for another.
    enum eVarKind
    {
        eVarKind_Float,
        eVarKind_Bool,
        eVarKind_Vector
    };

    // Ties a variable's name in the entity file to its default and to the place where the loaded
    // value ends up. Everything is compared as a float, so a bool is 0 or 1 and a vector is
    // represented by its x.
    struct cVarRow
    {
        const char* msName;
        eVarKind mKind;
        float mfDefault;
        // The loaded value (a vector's x).
        float (*mpRead)(cKazProp_Object*);
    };

    // The position in this table is also the index into the drawn texts, so names, draws and
    // checks must all follow this order. The defaults must match those the loader falls back to.
    const cVarRow gvVars[] = {
        {"LifeLength", eVarKind_Float, 0, [](cKazProp_Object* p) { return p->mfLifeLength; }},
        {"BreakMinEnergy", eVarKind_Float, 1000,
         [](cKazProp_Object* p) { return p->mfBreakMinEnergy; }},
        {"BreakImpulse", eVarKind_Float, 3, [](cKazProp_Object* p) { return p->mfBreakImpulse; }},
        {"HitDamageAmount", eVarKind_Float, 5,
         [](cKazProp_Object* p) { return p->mfHitDamageAmount; }},
        {"MinHitDamageSpeed", eVarKind_Float, 3.5f,
         [](cKazProp_Object* p) { return p->mfMinHitDamageSpeed; }},
        {"BreakActive", eVarKind_Bool, 0,
         [](cKazProp_Object* p) { return p->mbBreakActive ? 1.0f : 0.0f; }},
        {"IsFood", eVarKind_Bool, 0, [](cKazProp_Object* p) { return p->mbIsFood ? 1.0f : 0.0f; }},
        {"GrabDepth", eVarKind_Float, 1.5f,
         [](cKazProp_Object* p) { return p->GetGrabData()->mfDepth; }},
        {"GrabMinDepth", eVarKind_Float, 1,
         [](cKazProp_Object* p) { return p->GetGrabData()->mfMinDepth; }},
        {"GrabMaxDepth", eVarKind_Float, 2,
         [](cKazProp_Object* p) { return p->GetGrabData()->mfMaxDepth; }},
        {"GrabThrowImpulse", eVarKind_Float, 10,
         [](cKazProp_Object* p) { return p->GetGrabData()->mfThrowImpulse; }},
        {"GrabMassMul", eVarKind_Float, 0.1f,
         [](cKazProp_Object* p) { return p->GetGrabData()->mfMassMul; }},
        {"GrabUseRotation", eVarKind_Bool, 1,
         [](cKazProp_Object* p) { return p->GetGrabData()->mbUseRotation ? 1.0f : 0.0f; }},
        {"GrabPositionOffset", eVarKind_Vector, 0,
         [](cKazProp_Object* p) { return p->GetGrabData()->mvPositionOffset.x; }},
        {"GrabRotationOffset", eVarKind_Vector, 0,
         [](cKazProp_Object* p) { return p->GetGrabData()->mvRotationOffset.x; }},
    };

    // One list serves every kind: "4.5" is a good float but a bad bool, "true" the reverse, and "1
    // 2 3" fits only a vector. "-2" is a valid float even for lengths and impulses, since only
    // finiteness is demanded and not a sensible range.
    const std::vector<std::string> gvJunk = {
        "nan", "inf",  "-inf",  "1e999",       "",         " ",   "abc", "1 2", "1 2 3 4",
        "0x",  "TRUE", "yes",   "nan nan nan", "1e40 0 0", "--1", "+",   "4.5", "-2",
        "0",   "true", "false", "1 2 3",       "0.5 -1 2"};

    // What a value text must load as.
    float Expected(const cVarRow& aRow, const std::string& asText, float afScale)
    {
        float fValue = 0;
        switch (aRow.mKind)
        {
        case eVarKind_Float:
            // fValue counts only when the parse succeeds; a refused text gives the row's default,
            // not a leftover or a 0.
            return vyrtest::ParseFiniteNumber(asText, &fValue) ? fValue : aRow.mfDefault;
        case eVarKind_Bool:
        {
            // Lower case makes "TRUE" equal to "true", while "yes", "0" and the empty text fall to
            // the default, which is 1 for GrabUseRotation and 0 for the other bools. The cast to
            // unsigned char is needed because tolower is undefined for negative values other than
            // EOF.
            std::string sLower;
            for (char c : asText)
                sLower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return sLower == "true" ? 1.0f : sLower == "false" ? 0.0f : aRow.mfDefault;
        }
        case eVarKind_Vector:
        {
            std::vector<std::string> vParts;
            std::string sPart;
            // The added blank closes the last part, which would otherwise be lost. Empty parts are
            // dropped, so a text of blanks gives no parts at all.
            for (char c : asText + " ")
            {
                if (c == ' ')
                {
                    if (!sPart.empty())
                        vParts.push_back(sPart);
                    sPart.clear();
                }
                else
                    sPart += c;
            }
            float vValues[3];
            // Exactly three parts are required, so "1 2" and "1 2 3 4" both fail. The loop stops
            // at the first bad number, and vValues is read only while bOk holds, so its unset
            // elements are never used.
            bool bOk = vParts.size() == 3;
            for (size_t i = 0; bOk && i < 3; ++i)
                bOk = vyrtest::ParseFiniteNumber(vParts[i], &vValues[i]);
            // For the rotation offset "1 2 3" gives 1 * 0.01745, for the position offset plain 1.
            // The default is not scaled, which makes no difference while both vector defaults are
            // 0.
            return bOk ? vValues[0] * afScale : aRow.mfDefault;
        }
        }
        return aRow.mfDefault;
    }

    class ObjectPropSweep : public vyrtest::MapTest
    {
    };
} // namespace

TEST_F(ObjectPropSweep, HostileEntityValuesLoadAsTheirDefaultsAndNeverAsNonFiniteNumbers)
{
    const int lFiles = 24;
    // The fixed seed and the plain modulo below give the same texts on every platform, as the
    // standard fixes this generator's output but not that of its distributions. A failing file can
    // thus be reproduced.
    std::mt19937 rng(4321);
    std::vector<const char*> vNames;
    for (const cVarRow& row : gvVars)
        vNames.push_back(row.msName);
    // Indexed by file and then by variable, in the order of gvVars. This holds only if one text is
    // drawn for each name, in the order the names are passed.
    std::vector<std::vector<std::string>> vTexts(lFiles);
    std::string sIndex, sEntities;
    AddMap("objsweep/placeholder.map", "", "void OnStart()\n{\n}\n");
    for (int f = 0; f < lFiles; ++f)
    {
        // Each value drawn is kept for the checks.
        auto Draw = [&](size_t alNum)
        {
            // The index is returned as well as recorded, so the text written to the file and the
            // text remembered for the check are the same.
            const size_t lPicked = rng() % alNum;
            vTexts[f].push_back(gvJunk[lPicked]);
            return lPicked;
        };
        const std::string sVars = vyrtest::HostileVarLines(vNames, gvJunk, Draw);
        const std::string sFile = "sweep_" + std::to_string(f) + ".ent";
        // Apart from its variables the entity is ordinary: one mesh, one box and one body of mass
        // 2. A failure to load can then be put down to the drawn values.
        mGame.Write("testmaps/objsweep/" + sFile,
                    "<Entity>\n  <ModelData>\n    <Mesh Filename=\"grab_crate.dae\">\n"
                    "      <SubMesh Name=\"Crate\" ID=\"1\" WorldPos=\"0 0 0\" Scale=\"1 1 1\" />\n"
                    "    </Mesh>\n    <Shapes>\n"
                    "      <Shape ShapeType=\"Box\" ID=\"1\" Scale=\"0.4 0.4 0.4\" />\n"
                    "    </Shapes>\n    <Bodies>\n"
                    "      <Body Name=\"body\" ID=\"2\" Mass=\"2\" WorldPos=\"0 0 0\">\n"
                    "        <Shape ID=\"1\" />\n        <Children><Child ID=\"1\" /></Children>\n"
                    "      </Body>\n    </Bodies>\n  </ModelData>\n"
                    "  <UserDefinedVariables EntityType=\"Object\" EntitySubType=\"Grab\">\n" +
                        sVars + "  </UserDefinedVariables>\n</Entity>\n");
        // The file's Id here and the entity's FileIndex below must be the same number, or an
        // entity would be checked against another file's texts. The x position is the file number
        // too, which keeps the 0.4 boxes a metre apart.
        sIndex += "        <File Id=\"" + std::to_string(f) + "\" Path=\"" + sFile + "\" />\n";
        sEntities += "        <Entity Name=\"sweep_" + std::to_string(f) + "\" ID=\"" +
                     std::to_string(100 + f) + "\" FileIndex=\"" + std::to_string(f) +
                     "\" WorldPos=\"" + std::to_string(f) +
                     " 1 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";
    }
    mGame.Write("testmaps/objsweep/objsweep.map",
                "<Level>\n  <MapData>\n    <MapContents>\n"
                "      <FileIndex_Decals NumOfFiles=\"0\" />\n"
                "      <FileIndex_Entities NumOfFiles=\"" +
                    std::to_string(lFiles) + "\">\n" + sIndex +
                    "      </FileIndex_Entities>\n"
                    "      <FileIndex_StaticObjects NumOfFiles=\"0\" />\n"
                    "      <Entities>\n" +
                    sEntities + "      </Entities>\n    </MapContents>\n  </MapData>\n</Level>\n");
    mGame.Write("testmaps/objsweep/objsweep.hps", "void OnStart()\n{\n}\n");
    BootGame();
    cKazMap* pMap = LoadMap("objsweep.map");
    for (int f = 0; f < lFiles; ++f)
    {
        SCOPED_TRACE("file " + std::to_string(f));
        // A missing entity and one of another type both come out as null, so one assertion covers
        // the two.
        cKazProp_Object* pObject = dynamic_cast<cKazProp_Object*>(
            pMap->GetEntityByName("sweep_" + std::to_string(f), eKazEntityType_Prop, -1));
        ASSERT_NE(pObject, nullptr);
        for (size_t v = 0; v < sizeof(gvVars) / sizeof(gvVars[0]); ++v)
        {
            const cVarRow& row = gvVars[v];
            // The rotation offset is written in degrees and kept in radians; the other variables
            // are compared as written.
            const float fScale =
                std::string(row.msName) == "GrabRotationOffset" ? cMath::ToRad(1) : 1;
            const float fLoaded = row.mpRead(pObject);
            // Finiteness needs its own check because the tolerance below is built from the loaded
            // value: an infinite value would make it infinite, and the comparison would pass.
            EXPECT_TRUE(vyrtest::Finite({fLoaded})) << row.msName << " = '" << vTexts[f][v] << "'";
            // The tolerance grows with the value: 1e-4 around 0, about 0.1 around 1000.
            EXPECT_NEAR(fLoaded, Expected(row, vTexts[f][v], fScale),
                        1e-4f * (1 + std::fabs(fLoaded)))
                << row.msName << " = '" << vTexts[f][v] << "'";
        }
    }
    // Asks only that some message names a sweep file or entity; the warnings are not counted per
    // variable.
    EXPECT_NE(NewLog().find("sweep_"), std::string::npos);
}

// An insanity-vision post stays hidden while the player is sane; at low sanity it appears only
// once the player looks away from it (never in view), and not more than once in 2 seconds.
TEST(ObjectProp, AnInsanityVisionAppearsAtLowSanityOnlyOutOfView)
{
    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazProp_Object* pPost = cGrabRoom::Object("post");
    ASSERT_NE(pPost, nullptr) << game.LogText();
    // Each flag starts as the opposite of what is expected, so a step that never ran fails its
    // check.
    bool bSane = true, bInView = true, bAway = false, bMeshAway = false;
    // Each of the three phases lasts about 150 frames, 2.5 seconds at 60 frames a second. That is
    // longer than the 2 second interval, so a vision that is due has time to appear before the
    // flag is read.
    game.Run(450,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     cGrabRoom::Stand(9, 0);
                     // The room's post is an ordinary static object, so it is turned into a vision
                     // by hand: the limit is set to 30 and the post is hidden to begin with.
                     pPost->mbIsInsanityVision = true;
                     pPost->mfVisionMaxSanity = 30;
                     pPost->SetInsanityVisionVisability(false);
                 }
                 else if (alFrame == 150)
                 {
                     // Read before the sanity drops to 10, below the limit of 30, so this flag
                     // belongs wholly to the sane phase.
                     bSane = pPost->mbInsanityVisionActive;
                     cGrabRoom::Player()->SetSanity(10);
                 }
                 else if (alFrame == 300)
                 {
                     // The player has not moved since frame 1, so only the low sanity is new here
                     // and must not be enough by itself.
                     bInView = pPost->mbInsanityVisionActive;
                     // Turned round, the post behind him.
                     cGrabRoom::Player()->PlaceAt(cVector3f(9, 0, 0), 3.14159f);
                 }
                 else if (alFrame == 449)
                 {
                     bAway = pPost->mbInsanityVisionActive;
                     // The flag alone would not prove that anything can be seen, so the mesh must
                     // be visible as well.
                     bMeshAway = pPost->GetMeshEntity()->IsVisible();
                 }
                 return true;
             });
    EXPECT_FALSE(bSane);
    EXPECT_FALSE(bInView);
    EXPECT_TRUE(bAway);
    EXPECT_TRUE(bMeshAway);
    game.Shutdown();
}
