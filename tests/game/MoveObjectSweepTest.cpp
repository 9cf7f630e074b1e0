// A seeded sweep of hostile entity-file values for the move object's numbers: every value that
// is a finite number loads as that number, everything else ("nan", "inf", words, lists, out of
// range) as the default with a warning, so no move ever starts from a non-finite placement.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "HostileVars.h"
#include "MapTestFixture.h"
#include "props/Prop_MoveObject.h"

using namespace vyr;

namespace
{
    // Ties one variable name of the entity file to the value expected when its text is no usable
    // number, and to a reader for the field it ends up in. The readers capture nothing, which is
    // what lets a lambda be stored as a plain function pointer.
    struct cVarRow
    {
        const char* msName;
        float mfDefault;
        float (*mpRead)(cKazProp_MoveObject*);
    };

    // Row order matters: the checks compare row v with the v-th text drawn for a file, so the
    // names are handed over in this order and one text is drawn for each.
    const cVarRow gvVars[] = {
        {"OpenAmount", 1, [](cKazProp_MoveObject* p) { return p->mfOpenAmount; }},
        {"OpenAcc", 1, [](cKazProp_MoveObject* p) { return p->mfOpenAcc; }},
        {"OpenSpeed", 0.8f, [](cKazProp_MoveObject* p) { return p->mfOpenSpeed; }},
        {"CloseAcc", 9, [](cKazProp_MoveObject* p) { return p->mfCloseAcc; }},
        {"CloseSpeed", 5, [](cKazProp_MoveObject* p) { return p->mfCloseSpeed; }},
        {"AutoMoveStateGoal", 0, [](cKazProp_MoveObject* p) { return p->mfAutoMoveStateGoal; }},
        {"AutoMoveAcc", 9, [](cKazProp_MoveObject* p) { return p->mfAutoMoveAcc; }},
        {"AutoMoveSpeed", 4, [](cKazProp_MoveObject* p) { return p->mfAutoMoveSpeed; }},
        {"AutoMoveSlowdownDist", 0.1f,
         [](cKazProp_MoveObject* p) { return p->mfAutoMoveSlowdownDist; }},
    };

    // Usable numbers are mixed with bad texts so that both outcomes are exercised: "1e3" has to
    // load as 1000, while "abc" has to leave the default. "1e999" looks like a number but is too
    // large for a float.
    const std::vector<std::string> gvJunk = {"nan", "inf", "-inf", "1e999", "",    " ",
                                             "abc", "1 2", "0x",   "--1",   "+",   "4.5",
                                             "-2",  "0",   "true", "0.25",  "1e3", "-1e-3"};

    class MoveObjectSweep : public vyrtest::MapTest
    {
    };
} // namespace

// Writes one gate file per round with drawn texts for its variables, loads them all in a single
// map, then compares each field with what its recorded text should give.
TEST_F(MoveObjectSweep, HostileNumbersLoadAsTheirDefaultsAndNeverAsNonFiniteNumbers)
{
    // 16 files with 9 variables each make 144 draws from 18 texts, so a text comes up about 8
    // times on average.
    const int lFiles = 16;
    // The seed is fixed and the standard defines this generator's sequence, so each run writes the
    // same files and a failure can be repeated.
    std::mt19937 rng(2718);
    std::vector<const char*> vNames;
    for (const cVarRow& row : gvVars)
        vNames.push_back(row.msName);
    std::vector<std::vector<std::string>> vTexts(lFiles);
    std::string sIndex, sEntities;
    // Makes the test's own resource folder known to the boot.
    AddMap("mosweep/placeholder.map", "", "void OnStart()\n{\n}\n");
    for (int f = 0; f < lFiles; ++f)
    {
        // Each value drawn is kept for the checks.
        auto Draw = [&](size_t alNum)
        {
            // A plain remainder rather than a standard distribution, whose results may differ
            // between libraries. The index must stay below the size of gvJunk, so the count passed
            // in has to be that of the same list.
            const size_t lPicked = rng() % alNum;
            vTexts[f].push_back(gvJunk[lPicked]);
            return lPicked;
        };
        const std::string sVars = vyrtest::HostileVarLines(vNames, gvJunk, Draw);
        const std::string sFile = "mosweep_" + std::to_string(f) + ".ent";
        // Everything but the variables is the same in each file, so a difference between two gates
        // can only come from the drawn texts.
        mGame.Write("testmaps/mosweep/" + sFile,
                    "<Entity>\n  <ModelData>\n    <Mesh Filename=\"switch_gate.dae\">\n"
                    "      <SubMesh Name=\"Gate\" ID=\"1\" WorldPos=\"0 1 0\" Scale=\"1 1 1\" />\n"
                    "    </Mesh>\n    <Shapes>\n"
                    "      <Shape ShapeType=\"Box\" ID=\"11\" Scale=\"2 2 0.2\" />\n"
                    "    </Shapes>\n    <Bodies>\n"
                    "      <Body Name=\"gate\" ID=\"21\" Mass=\"0\" WorldPos=\"0 1 0\">\n"
                    "        <Shape ID=\"11\" />\n        <Children><Child ID=\"1\" /></Children>\n"
                    "      </Body>\n    </Bodies>\n  </ModelData>\n"
                    "  <UserDefinedVariables EntityType=\"MoveObject\" EntitySubType=\"\">\n" +
                        sVars + "  </UserDefinedVariables>\n</Entity>\n");
        sIndex += "        <File Id=\"" + std::to_string(f) + "\" Path=\"" + sFile + "\" />\n";
        // The same f is used in the file index and here, so entity f is made from its own file.
        // The gates are 2 wide and stand 3 apart (number 2 at x = 6), which keeps them from
        // overlapping.
        sEntities += "        <Entity Name=\"mosweep_" + std::to_string(f) + "\" ID=\"" +
                     std::to_string(100 + f) + "\" FileIndex=\"" + std::to_string(f) +
                     "\" WorldPos=\"" + std::to_string(3 * f) +
                     " 0 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";
    }
    mGame.Write("testmaps/mosweep/mosweep.map",
                "<Level>\n  <MapData>\n    <MapContents>\n"
                "      <FileIndex_Decals NumOfFiles=\"0\" />\n"
                "      <FileIndex_Entities NumOfFiles=\"" +
                    std::to_string(lFiles) + "\">\n" + sIndex +
                    "      </FileIndex_Entities>\n"
                    "      <FileIndex_StaticObjects NumOfFiles=\"0\" />\n"
                    "      <Entities>\n" +
                    sEntities + "      </Entities>\n    </MapContents>\n  </MapData>\n</Level>\n");
    mGame.Write("testmaps/mosweep/mosweep.hps", "void OnStart()\n{\n}\n");
    BootGame();
    cKazMap* pMap = LoadMap("mosweep.map");
    ASSERT_NE(pMap, nullptr);
    for (int f = 0; f < lFiles; ++f)
    {
        SCOPED_TRACE("file " + std::to_string(f));
        // The cast gives null both for an entity that was not found and for one of another class,
        // so the one assertion covers both.
        auto* pObject = dynamic_cast<cKazProp_MoveObject*>(
            pMap->GetEntityByName("mosweep_" + std::to_string(f), eKazEntityType_Prop, -1));
        ASSERT_NE(pObject, nullptr);
        for (size_t v = 0; v < sizeof(gvVars) / sizeof(gvVars[0]); ++v)
        {
            const cVarRow& row = gvVars[v];
            // Starts at the default and is overwritten only by a text that parses as a finite
            // number: for CloseAcc "abc" leaves 9 and "-2" gives -2.
            float fExpected = row.mfDefault;
            vyrtest::ParseFiniteNumber(vTexts[f][v], &fExpected);
            const float fLoaded = row.mpRead(pObject);
            // Needed beside the comparison below: for an infinite value that tolerance is infinite
            // too, and the comparison would pass.
            EXPECT_TRUE(vyrtest::Finite({fLoaded})) << row.msName << " = '" << vTexts[f][v] << "'";
            // The tolerance grows with the value: about 0.1 at 1000, but 0.0001 near zero, which
            // still tells "-1e-3" from a default of 0.
            EXPECT_NEAR(fLoaded, fExpected, 1e-4f * (1 + std::fabs(fLoaded)))
                << row.msName << " = '" << vTexts[f][v] << "'";
        }
        // The open placement is a usable matrix whatever the file said.
        const cVector3f vOpen = pObject->GetOpenMatrix().GetTranslation();
        EXPECT_TRUE(vyrtest::Finite(vOpen));
    }
    // Looks only for the prefix that the file and entity names share, so it does not depend on
    // which texts the seed drew.
    EXPECT_NE(NewLog().find("mosweep_"), std::string::npos);
}
