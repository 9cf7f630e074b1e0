// The one check for the script function names that the game pastes into call texts, and the
// quoting of the texts passed to them: a name either is a plain name or is refused with a
// warning, and a quoted text reaches the script exactly as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestSupport.h"
#include "core/KazBase.h"
#include "impl/LowLevelSystemSDL.h"
#include "system/Script.h"
#include "system/String.h"

namespace
{
    std::vector<std::string> gvRecorded;
    void Record(const std::string& asText)
    {
        gvRecorded.push_back(asText);
    }
} // namespace

TEST(ScriptCallName, PlainNamesPassAndEverythingElseIsRefusedWithAWarning)
{
    struct cCase
    {
        std::string msName;
        bool mbValid;
    };
    const cCase vCases[] = {
        {"", true},
        {"OnTimer", true},
        {"_private_2", true},
        {"a", true},
        {"CollideDoor_1", true},
        {"1stTimer", false},
        {"On Timer", false},
        {"OnTimer()", false},
        {"Evil\"); Print(\"x", false},
        {"Evil'", false},
        {"a.b", false},
        {"a::b", false},
        {"tab\there", false},
        {"new\nline", false},
        {" lead", false},
        {"trail ", false},
        {"\xc3\xa9t\xc3\xa9", false},
        {std::string("nul\0x", 5), false},
    };
    for (const cCase& c : vCases)
    {
        vyrtest::LogCapture log;
        EXPECT_EQ(KazCheckScriptFuncName(c.msName, "AddTimer"), c.mbValid) << c.msName;
        if (c.mbValid)
            EXPECT_EQ(log.Text().find("WARNING"), std::string::npos) << log.Text();
        else
            EXPECT_TRUE(log.Contains("WARNING: AddTimer: '")) << c.msName << log.Text();
    }
}

TEST(ScriptCallName, QuotedTextsReachTheScriptUnchanged)
{
    vyrtest::LogCapture log;
    vyrtest::TempDir dir;
    std::unique_ptr<vyr::cLowLevelSystemSDL> pSystem(vyr::cLowLevelSystemSDL::Create());
    ASSERT_NE(pSystem, nullptr);
    ASSERT_TRUE(
        pSystem->AddScriptFunc("void Record(string &in asText)", reinterpret_cast<void*>(&Record)));
    const std::string sPath = dir.File("call.hps");
    ASSERT_TRUE(vyrtest::WriteFile(sPath, "void Take(string &in s) { Record(s); }\n"));
    std::unique_ptr<vyr::iScript> pScript(pSystem->CreateScript("call.hps"));
    ASSERT_TRUE(pScript->CreateFromFile(vyr::cString::To16Char(sPath), nullptr));

    const std::vector<std::string> vTexts = {
        "door_1",          "",         "say \"hi\"", "back\\slash", "two\nlines", "end\\",
        "\"); Record(\"x", "cr\rhere", "%s %d",
    };
    gvRecorded.clear();
    for (const std::string& sText : vTexts)
        EXPECT_TRUE(pScript->Run("Take(" + KazScriptStringLiteral(sText) + ")")) << sText;
    EXPECT_EQ(gvRecorded, vTexts);
}
