// The check every script function makes of a callback name before storing it: a plain name
// or the empty name passes, anything else is refused with a warning naming the function.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "script/ScriptHandler.h"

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
        EXPECT_EQ(cKazScriptHandler::CheckCallbackName(c.msName, "AddTimer"), c.mbValid)
            << c.msName;
        if (c.mbValid)
            EXPECT_EQ(log.Text().find("WARNING"), std::string::npos) << log.Text();
        else
            EXPECT_TRUE(log.Contains("WARNING: AddTimer: '")) << c.msName << log.Text();
    }
}
