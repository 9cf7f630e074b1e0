/*
 * Checks a store of named text variables from three sides: filling it from an XML element, writing
 * typed values into it, and reading them back as types. Writers turn each value into text, and
 * readers parse that text on request, so the tests compare both the stored string and the parsed
 * result. Each test builds its own store and shares no state with the others.
 */
#include <gtest/gtest.h>

#include "resources/ResourceVarsObject.h"
#include "resources/XmlDocument.h"

using namespace vyr;

namespace
{
    // A null name or value leaves the attribute out altogether, so the tests can tell a missing
    // attribute from an empty one.
    void AddVar(cXmlElement* apList, const char* apName, const char* apValue)
    {
        cXmlElement* pVar = apList->CreateChildElement("Var");
        if (apName)
            pVar->SetAttribute("Name", apName);
        if (apValue)
            pVar->SetAttribute("Value", apValue);
    }
} // namespace

TEST(ResourceVarsObject, LoadVariablesReplacesAllAndTheFirstOfANameWins)
{
    cXmlElement list("UserVariables", nullptr);
    AddVar(&list, "Speed", "1.5");
    AddVar(&list, "Speed", "9");
    AddVar(&list, nullptr, "anonymous");
    AddVar(&list, "NoValue", nullptr);
    // The tag is not "Var", yet the variable is expected below: the load goes by the child's
    // attributes, not its tag.
    list.CreateChildElement("Other")->SetAttribute("Name", "ByOtherTag");

    cResourceVarsObject vars;
    // Present before the load, so that its absence afterwards shows that loading clears the store
    // first.
    vars.AddVarInt("Old", 1);
    vars.LoadVariables(&list);

    EXPECT_EQ(vars.GetUserVariable("Old"), nullptr);
    ASSERT_NE(vars.GetUserVariable("Speed"), nullptr);
    EXPECT_EQ(*vars.GetUserVariable("Speed"), "1.5");
    ASSERT_NE(vars.GetUserVariable(""), nullptr);
    EXPECT_EQ(*vars.GetUserVariable(""), "anonymous");
    // A missing Value is stored as empty text. The name exists, so the default "def" is not used.
    EXPECT_EQ(vars.GetVarString("NoValue", "def"), "");
    EXPECT_NE(vars.GetUserVariable("ByOtherTag"), nullptr);
    EXPECT_EQ(vars.GetUserVariable("speed"), nullptr);

    // A writer replaces the stored text, whereas within one load the first entry stays: "1.5"
    // becomes "3" here.
    vars.AddVarFloat("Speed", 3);
    EXPECT_EQ(*vars.GetUserVariable("Speed"), "3");

    cXmlElement empty("UserVariables", nullptr);
    vars.LoadVariables(&empty);
    EXPECT_TRUE(vars.GetVarMap().empty());
}

TEST(ResourceVarsObject, WritersStoreTextTheReadersParse)
{
    cResourceVarsObject vars;
    vars.AddVarString("S", "text");
    vars.AddVarBool("B", true);
    vars.AddVarInt("I", -12);
    vars.AddVarFloat("Half", 0.5f);
    vars.AddVarFloat("Two", 2.0f);
    vars.AddVarVector2f("V2", cVector2f(1, -0.5f));
    vars.AddVarVector3f("V3", cVector3f(1, 2.5f, -3));
    vars.AddVarColor("C", cColor(1, 0.5f, 0, 0.25f));

    // A single float is written without trailing zeros (2.0f gives "2"), but vector and color
    // parts have six decimals and three spaces between them.
    const std::pair<const char*, const char*> vStored[] = {
        {"S", "text"},
        {"B", "true"},
        {"I", "-12"},
        {"Half", "0.5"},
        {"Two", "2"},
        {"V2", "1.000000   -0.500000"},
        {"V3", "1.000000   2.500000   -3.000000"},
        {"C", "1.000000   0.500000   0.000000   0.250000"},
    };
    for (const auto& stored : vStored)
    {
        ASSERT_NE(vars.GetUserVariable(stored.first), nullptr) << stored.first;
        EXPECT_EQ(*vars.GetUserVariable(stored.first), stored.second) << stored.first;
    }

    EXPECT_EQ(vars.GetVarString("S", ""), "text");
    EXPECT_TRUE(vars.GetVarBool("B", false));
    EXPECT_EQ(vars.GetVarInt("I", 0), -12);
    EXPECT_FLOAT_EQ(vars.GetVarFloat("Half", 0), 0.5f);
    EXPECT_EQ(vars.GetVarVector2f("V2", cVector2f(0)), cVector2f(1, -0.5f));
    EXPECT_EQ(vars.GetVarVector3f("V3", cVector3f(0)), cVector3f(1, 2.5f, -3));
    EXPECT_EQ(vars.GetVarColor("C", cColor()), cColor(1, 0.5f, 0, 0.25f));
}

TEST(ResourceVarsObject, ReadersGiveTheDefaultOnlyForAbsentNames)
{
    cResourceVarsObject vars;
    vars.SetUserVariable("Upper", "TRUE");
    vars.SetUserVariable("One", "1");
    vars.SetUserVariable("Num", "12abc");
    vars.SetUserVariable("Word", "abc");
    vars.SetUserVariable("Pair", "1 2");

    EXPECT_TRUE(vars.GetVarBool("Upper", false));
    // Only the absence of the name brings in the default. "1" is present but does not read as
    // true, so the result is false although the default is true.
    EXPECT_FALSE(vars.GetVarBool("One", true));
    EXPECT_TRUE(vars.GetVarBool("Absent", true));
    // Leading digits are enough: "12abc" gives 12. Text with no leading number gives 0, not the
    // default 5.
    EXPECT_EQ(vars.GetVarInt("Num", 5), 12);
    EXPECT_EQ(vars.GetVarInt("Word", 5), 0);
    EXPECT_EQ(vars.GetVarInt("Absent", 5), 5);
    EXPECT_FLOAT_EQ(vars.GetVarFloat("Word", 5), 0.0f);
    EXPECT_EQ(vars.GetVarString("Absent", "def"), "def");

    const cVector3f vDefault(7, 8, 9);
    // Too few numbers also give the whole default: "1 2" fills a 2D vector, but neither a 3D
    // vector nor a color, and no part of it is mixed in.
    EXPECT_EQ(vars.GetVarVector3f("Pair", vDefault), vDefault);
    EXPECT_EQ(vars.GetVarVector2f("Pair", cVector2f(0)), cVector2f(1, 2));
    EXPECT_EQ(vars.GetVarColor("Pair", cColor(0.5f)), cColor(0.5f));
}
