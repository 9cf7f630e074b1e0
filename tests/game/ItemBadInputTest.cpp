// Hostile entity and instance variables for items, lamps, oil barrels and photocells: a seeded
// sweep writes entity files and a map with unreadable, huge, empty and script-breaking values,
// loads them, runs the map and uses every prop. Nothing crashes, every prop is made with
// usable values, and unreadable values are reported.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "HostileVars.h"
#include "MapTestFixture.h"
#include "core/KazBase.h"
#include "player/Player.h"
#include "specialprops/Prop_Item.h"
#include "specialprops/Prop_Lamp.h"
#include "specialprops/Prop_OilBarrel.h"
#include "specialprops/Prop_Photocell.h"

using namespace vyr;

namespace
{
    // One list serves every variable, whatever type it is read as, so a number can receive "abc"
    // and a name can receive "99999". "1e999" is beyond the range of a double, the quote and "<>&"
    // have a meaning of their own in XML, and the byte ff never occurs in valid UTF-8. Usable
    // values such as "0.5" are mixed in.
    const std::vector<std::string> kValues = {
        "",   "nan",  "1e999", "-inf",    "abc",   "\"",           "<>&",  "1 2 3",
        "-5", "0x10", "true",  "x(); Ev", "99999", "\xc3\xa9\xff", "  7 ", "0.5"};

    // One entity type with the variable names to fill. Entity variables go into the .ent file,
    // instance variables into the map's placement of that entity.
    struct cKind
    {
        const char* msType;
        // Must hold at least one entry, because the test takes an index modulo this size; types
        // without sub types therefore list a single empty string.
        std::vector<const char*> mvSubTypes;
        std::vector<const char*> mvEntityVars;
        std::vector<const char*> mvInstanceVars;
    };

    // The item sub types mix upper and lower case and include an unknown and an empty name, so the
    // type lookup is swept along with the variables.
    const cKind kKinds[] = {
        {"Item",
         {"Puzzle", "coins", "NOTE", "Diary", "Lantern", "Health", "Sanity", "LampOil", "Tinderbox",
          "HandObject", "Bogus", ""},
         {"ImageFile", "PickSound", "SubItemTypeName", "CoinAmount", "HealAmount", "OilAmount"},
         {"CustomSubItemTypeName", "NoteText", "OpenNoteInJournal", "UseNarration", "DiaryText",
          "DiaryCallback"}},
        {"Lamp",
         {""},
         {"CanBeLitByPlayer", "CanBeGrabbed", "GrabDepth", "GrabRotationOffset",
          "GrabPositionOffset", "GrabMassMul"},
         {"Lit", "ConnectedLight", "ConnectionLightAmount", "ConnectionLightUseOnColor"}},
        {"OilBarrel", {""}, {"FillSound", "EmptySound"}, {}},
        {"Photocell", {""}, {}, {"LightLevelOnLimit", "LightLevelOffLimit"}},
    };

    // The sub type is escaped here, but asVarLines is inserted as it stands and has to be finished
    // XML lines already.
    std::string EntityFile(const cKind& aKind, const char* asSubType, const std::string& asVarLines)
    {
        std::ostringstream out;
        out << "<Entity>\n <ModelData>\n  <Mesh Filename=\"fixture_item_box.dae\">\n"
            << "   <SubMesh Name=\"Box\" ID=\"1\" WorldPos=\"0 0 0\" Scale=\"1 1 1\" />\n"
            << "  </Mesh>\n  <Shapes><Shape ShapeType=\"Box\" ID=\"1\" Scale=\"0.2 0.2 0.2\" />"
            << "</Shapes>\n  <Bodies><Body Name=\"body\" ID=\"2\" Mass=\"0\" WorldPos=\"0 0 0\">"
            << "<Shape ID=\"1\" /><Children><Child ID=\"1\" /></Children></Body></Bodies>\n"
            << " </ModelData>\n <UserDefinedVariables EntityType=\"" << aKind.msType
            << "\" EntitySubType=\"" << vyrtest::HostileAttributeText(asSubType) << "\">\n"
            << asVarLines << " </UserDefinedVariables>\n</Entity>\n";
        return out.str();
    }

    class ItemBadInputTest : public vyrtest::MapTest
    {
    };
} // namespace

TEST_F(ItemBadInputTest, SeededHostileVariablesLoadRunAndAreUsedWithoutHarm)
{
    // A fixed seed with a plain modulo gives the same draws with every standard library, which the
    // standard distributions do not promise. Each draw moves the generator on, so adding a value,
    // a variable or a kind changes the picks after it.
    std::mt19937 rng(48);
    auto Pick = [&](size_t alSize) { return static_cast<size_t>(rng() % alSize); };
    std::string sEntities;
    int lCount = 0;
    for (int lRound = 0; lRound < 6; ++lRound)
    {
        for (const cKind& kind : kKinds)
        {
            const std::string sName = "sweep_" + std::to_string(lCount);
            // Drawn in a statement of its own, before the sub type, which keeps the order of the
            // draws fixed.
            const std::string sEntityVars =
                vyrtest::HostileVarLines(kind.mvEntityVars, kValues, Pick);
            mGame.Write(
                "testmaps/" + sName + ".ent",
                EntityFile(kind, kind.mvSubTypes[Pick(kind.mvSubTypes.size())], sEntityVars));
            std::ostringstream placed;
            // Six rounds of four kinds give sweep_0 to sweep_23, with IDs 100 to 123, standing one
            // unit apart along x.
            placed << "        <Entity Name=\"" << sName << "\" ID=\"" << 100 + lCount
                   << "\" Filename=\"" << sName << ".ent\" WorldPos=\"" << lCount
                   << " 1 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\">\n          <UserVariables>\n"
                   << vyrtest::HostileVarLines(kind.mvInstanceVars, kValues, Pick)
                   << "          </UserVariables>\n        </Entity>\n";
            sEntities += placed.str();
            ++lCount;
        }
    }
    AddMap("itemsweep.map", sEntities, "void OnStart()\n{\n}\n");
    BootGame();
    cKazMap* pMap = LoadMap("itemsweep.map");
    MakeCurrent(pMap);

    int lProps = 0;
    for (int i = 0; i < lCount; ++i)
    {
        // The lookup asks for props only, which is what makes the downcast valid.
        iKazProp* pProp = static_cast<iKazProp*>(
            pMap->GetEntityByName("sweep_" + std::to_string(i), eKazEntityType_Prop, -1));
        ASSERT_NE(pProp, nullptr) << i;
        ++lProps;
        // The casts choose the checks by the class really created; an oil barrel matches none of
        // them and only has to exist.
        if (auto* pItem = dynamic_cast<cKazProp_Item*>(pProp))
        {
            // Holds for "Bogus" and the empty sub type too: an unknown name must still end as a
            // type inside the enum.
            EXPECT_GE(pItem->mItemType, eKazItemType_Puzzle);
            EXPECT_LT(pItem->mItemType, eKazItemType_LastEnum);
            EXPECT_TRUE(vyrtest::Finite({pItem->mfAmount})) << i;
            // A value such as "x(); Ev" is more than a function name, so it must not survive in
            // this field.
            EXPECT_TRUE(pItem->msExtraVal.empty() || KazMapIsCallbackName(pItem->msExtraVal));
        }
        if (auto* pLamp = dynamic_cast<cKazProp_Lamp*>(pProp))
        {
            EXPECT_TRUE(vyrtest::Finite({pLamp->mfConnectionLightAmount})) << i;
        }
        if (auto* pCell = dynamic_cast<cKazProp_Photocell*>(pProp))
        {
            EXPECT_TRUE(vyrtest::Finite({pCell->mfLightLevelOnLimit})) << i;
        }
    }
    EXPECT_EQ(lProps, lCount);

    // Run and use them all; items picked up leave the map at the end of an update.
    for (int lStep = 0; lStep < 5; ++lStep)
        pMap->Update(1.0f / 60.0f);
    gpBase->mpPlayer->mlTinderboxes = 3;
    for (int i = 0; i < lCount; ++i)
    {
        iKazProp* pProp = static_cast<iKazProp*>(
            pMap->GetEntityByName("sweep_" + std::to_string(i), eKazEntityType_Prop, -1));
        // Looked up afresh and allowed to be gone, unlike in the first loop, since updates have
        // run in between and may remove props.
        if (pProp == nullptr)
            continue;
        // The text itself is not checked; building it from the swept values only has to succeed,
        // even for props that refuse interaction.
        pProp->GetFocusText();
        if (pProp->CanInteract(pProp->GetMainBody()))
            pProp->OnInteract(pProp->GetMainBody(), cVector3f(0, 0, 0));
    }
    // Lets the removals and other results of the interactions play out before the log is read.
    for (int lStep = 0; lStep < 5; ++lStep)
        pMap->Update(1.0f / 60.0f);

    const std::string sLog = NewLog();
    // These three expectations rely on the seed having drawn an unreadable value, an unknown type
    // and a non-finite number.
    EXPECT_NE(sLog.find("has the unreadable value"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("does not exist!"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("is not a finite number"), std::string::npos);
    // Fails if a log line ends in "Ev", the tail of the script-breaking value.
    EXPECT_EQ(sLog.find("Ev\n"), std::string::npos);
}
