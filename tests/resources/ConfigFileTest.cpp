/*
 * Checks how cConfigFile reads sections of attributes, converts them to types, changes them and
 * writes them back. The fixture writes one settings file into a temporary folder and loads it anew
 * for each of its tests, while the plain tests make their own paths and files so that they can
 * break them or leave them out. Two rules run through the cases: a default answers for a missing
 * key but not for odd text, and a failed load leaves the settings held before it untouched.
 */
#include <gtest/gtest.h>

#include "HiddenDepthXml.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "resources/ConfigFile.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::W;

namespace
{
    // The file has no single root element, and "Screen" appears twice with different widths.
    // Several values have the wrong number of parts or trailing letters on purpose, to show what
    // each getter does with them.
    const char* kSettings =
        "<Main Language=\"english.lang\" Flag=\"TRUE\" One=\"1\" Yes=\"yes\"/>\n"
        "<Screen Width=\"1024\" Height=\"12abc\" Depth=\"abc\"\n"
        "        Gamma=\"1.25\" Pos2=\"1 2 3\" Pos2Comma=\"1,2\" Pos3=\"4 5 6\"\n"
        "        Size=\"800 600\" Size3=\"1 2 3\" Tint=\"1 0.5 0 1\"\n"
        "        Tint3=\"1 0 0\" Name=\"Caf\xE9\"/>\n"
        "<Screen Width=\"1\"/>\n";

    class ConfigFileTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            msFile = mDir.File("settings.cfg");
            ASSERT_TRUE(vyrtest::WriteFile(msFile, kSettings));
            // Made here and not as a plain member because the constructor needs the path. If the
            // write above fails, the pointer stays null and the delete in TearDown does nothing.
            mpConfig = new cConfigFile(W(msFile));
            ASSERT_TRUE(mpConfig->Load());
        }
        void TearDown() override { delete mpConfig; }

        vyrtest::TempDir mDir;
        std::string msFile;
        cConfigFile* mpConfig = nullptr;
    };
} // namespace

TEST_F(ConfigFileTest, SectionsAndKeysMatchWithLetterCase)
{
    // The first "Screen" element answers: 1024, and not the 1 of the second. The two lines below
    // miss by letter case alone and get the default 800.
    EXPECT_EQ(mpConfig->GetInt("Screen", "Width", 800), 1024);
    EXPECT_EQ(mpConfig->GetInt("screen", "Width", 800), 800);
    EXPECT_EQ(mpConfig->GetInt("Screen", "width", 800), 800);
    EXPECT_EQ(mpConfig->GetString("Main", "Language", ""), "english.lang");
    EXPECT_EQ(mpConfig->GetString("Main", "Missing", "def"), "def");
    // This getter takes no default, so a caller has to be ready for null.
    EXPECT_EQ(mpConfig->GetCharArray("Nowhere", "Width"), nullptr);
}

TEST_F(ConfigFileTest, TypedGettersConvertPresentTextAndDefaultOnlyWhenMissing)
{
    cConfigFile& cfg = *mpConfig;
    EXPECT_TRUE(cfg.GetBool("Main", "Flag", false));
    // Text that is present but is not "true" in some letter case reads as false. The default of
    // true shows that "1" and "yes" were converted and not treated as missing.
    EXPECT_FALSE(cfg.GetBool("Main", "One", true));
    EXPECT_FALSE(cfg.GetBool("Main", "Yes", true));
    EXPECT_TRUE(cfg.GetBool("Main", "Missing", true));

    // Leading digits count and the rest is dropped, so "12abc" gives 12. "abc" has no digits and
    // gives 0, not the default 7, because the key exists.
    EXPECT_EQ(cfg.GetInt("Screen", "Height", 7), 12);
    EXPECT_EQ(cfg.GetInt("Screen", "Depth", 7), 0);
    EXPECT_FLOAT_EQ(cfg.GetFloat("Screen", "Gamma", 0), 1.25f);
    EXPECT_FLOAT_EQ(cfg.GetFloat("Screen", "Missing", 2.5f), 2.5f);

    const cVector2f vDef2(-1, -1);
    // The number of parts has to match the type. "1 2 3" has three parts for a vector of two, so
    // the default comes back, while "1,2" shows that a comma separates as well as a space.
    EXPECT_EQ(cfg.GetVector2f("Screen", "Pos2", vDef2), vDef2);
    EXPECT_EQ(cfg.GetVector2f("Screen", "Pos2Comma", vDef2), cVector2f(1, 2));
    EXPECT_EQ(cfg.GetVector3f("Screen", "Pos3", cVector3f(0)), cVector3f(4, 5, 6));
    EXPECT_EQ(cfg.GetVector2l("Screen", "Size", cVector2l(0)), cVector2l(800, 600));
    EXPECT_EQ(cfg.GetVector2l("Screen", "Size3", cVector2l(-1)), cVector2l(-1));
    EXPECT_EQ(cfg.GetVector3l("Screen", "Size3", cVector3l(0)), cVector3l(1, 2, 3));
    EXPECT_EQ(cfg.GetColor("Screen", "Tint", cColor()), cColor(1, 0.5f, 0, 1));
    // A colour needs all four parts; three do not get an alpha filled in, and the default is
    // returned.
    EXPECT_EQ(cfg.GetColor("Screen", "Tint3", cColor(0.25f)), cColor(0.25f));
}

TEST_F(ConfigFileTest, WideStringsPassBytesAsCharacterCodes)
{
    // The byte E9 in the file becomes character code 233, which is é. No UTF-8 decoding takes
    // place.
    EXPECT_EQ(mpConfig->GetStringW("Screen", "Name", L""), tWString(L"Caf\u00e9"));
    EXPECT_EQ(mpConfig->GetStringW("Screen", "Missing", L"d\u00e9f"), tWString(L"d\u00e9f"));
    // A default with a character above 255 has no 8-bit form and comes back empty.
    EXPECT_EQ(mpConfig->GetStringW("Screen", "Missing", L"\u20ac"), tWString());
}

TEST_F(ConfigFileTest, SettersWriteTheirTextForms)
{
    cConfigFile& cfg = *mpConfig;
    cfg.SetFloat("New", "F", 1.5f);
    cfg.SetInt("New", "I", -3);
    cfg.SetBool("New", "T", true);
    cfg.SetBool("New", "N", false);
    cfg.SetVector2f("New", "V2", cVector2f(1, 2));
    cfg.SetVector3f("New", "V3", cVector3f(0.5f, -1, 0));
    cfg.SetVector2l("New", "L2", cVector2l(800, 600));
    cfg.SetVector3l("New", "L3", cVector3l(1, 2, 3));

    // Single floats are written with six decimals and float vectors with twenty. The sample values
    // are exact in binary, so their text can be compared as a whole.
    const std::pair<const char*, const char*> vExpected[] = {
        {"F", "1.500000"},
        {"I", "-3"},
        {"T", "true"},
        {"N", "false"},
        {"V2", "1.00000000000000000000 2.00000000000000000000"},
        {"V3", "0.50000000000000000000 -1.00000000000000000000 0.00000000000000000000"},
        {"L2", "800 600"},
        {"L3", "1 2 3"},
    };
    for (const auto& expected : vExpected)
        EXPECT_STREQ(cfg.GetCharArray("New", expected.first), expected.second) << expected.first;

    EXPECT_EQ(cfg.GetVector3f("New", "V3", cVector3f(9)), cVector3f(0.5f, -1, 0));
    EXPECT_EQ(cfg.GetVector2l("New", "L2", cVector2l(0)), cVector2l(800, 600));
}

TEST_F(ConfigFileTest, SaveKeepsOrderAppendsNewSectionsAndReplacesInPlace)
{
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("order.cfg");
    // The key z stands before a, and section B before A, so that sorting by name would show up in
    // the saved text.
    ASSERT_TRUE(vyrtest::WriteFile(sFile, "<B z=\"1\" a=\"2\"/>\n<A k=\"3\"/>\n"));
    cConfigFile cfg(W(sFile));
    ASSERT_TRUE(cfg.Load());

    cfg.SetString("B", "z", "changed");
    cfg.SetString("B", "m", "new");
    cfg.SetString("C", "x", "added");
    ASSERT_TRUE(cfg.Save());

    EXPECT_EQ(vyrtest::ReadFile(sFile), "<B z=\"changed\" a=\"2\" m=\"new\" />\n"
                                        "<A k=\"3\" />\n"
                                        "<C x=\"added\" />\n");

    // A second object reads the file back, so the values come from disk and not from the memory of
    // cfg.
    cConfigFile reread(W(sFile));
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetString("B", "z", ""), "changed");
    EXPECT_EQ(reread.GetString("C", "x", ""), "added");
}

TEST(ConfigFile, LoadOfAMissingFileLogsAndKeepsDefaults)
{
    vyrtest::LogCapture log;
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("absent.cfg");
    cConfigFile cfg(W(sFile));
    EXPECT_FALSE(cfg.Load());
    EXPECT_TRUE(log.Contains("ERROR: Unable to open config file '" + sFile +
                             "'! Invalid filepointer returned!\n"))
        << log.Text();
    EXPECT_EQ(cfg.GetInt("Main", "X", 5), 5);
}

TEST(ConfigFile, MalformedFileLogsAndKeepsTheHeldSettings)
{
    vyrtest::LogCapture log;
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("broken.cfg");
    ASSERT_TRUE(vyrtest::WriteFile(sFile, "<Main A=\"1\"/>\n"));
    cConfigFile cfg(W(sFile));
    ASSERT_TRUE(cfg.Load());

    // The first element is well formed and sets A to 2; the second lacks its closing quote. The
    // final value of 1 proves that nothing from a file that breaks halfway is taken over.
    ASSERT_TRUE(vyrtest::WriteFile(sFile, "<Main A=\"2\"/>\n<Screen Width=\"1024\n"));
    EXPECT_FALSE(cfg.Load());
    EXPECT_TRUE(log.Contains("ERROR: Unable to parse config file '" + sFile + "'")) << log.Text();
    EXPECT_EQ(cfg.GetInt("Main", "A", 0), 1);
}

TEST(ConfigFile, SaveIntoAMissingFolderFails)
{
    vyrtest::LogCapture log;
    cConfigFile cfg(L"/nonexistent/folder/user.cfg");
    cfg.SetInt("Main", "X", 1);
    EXPECT_FALSE(cfg.Save());
    EXPECT_TRUE(log.Contains("ERROR: Unable to save config file '/nonexistent/folder/user.cfg'! "
                             "Invalid filepointer returned!\n"))
        << log.Text();
}

TEST(ConfigFile, PathWithoutAnEightBitFormCanNeitherLoadNorSave)
{
    vyrtest::LogCapture log;
    // The euro sign is code 8364, beyond the 255 that fits in 8 bits, so no path can be made from
    // it.
    cConfigFile cfg(L"/tmp/\u20ac.cfg");
    EXPECT_FALSE(cfg.Load());
    EXPECT_FALSE(cfg.Save());
}

TEST(ConfigFile, TagShapesThatHidTheirDepthAreRefusedAndKeepTheHeldSettings)
{
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("settings.cfg");
    ASSERT_TRUE(vyrtest::WriteFile(sFile, "<Main A=\"1\"/>\n"));
    cConfigFile cfg(W(sFile));
    ASSERT_TRUE(cfg.Load());
    for (const vyrtest::cHiddenDepthXml& c : vyrtest::HiddenDepthXml())
    {
        SCOPED_TRACE(c.mpWhat);
        // A good element comes first in each file, so A would become 2 if anything were taken
        // before the refusal.
        ASSERT_TRUE(vyrtest::WriteFile(sFile, "<Main A=\"2\"/>" + c.msText));
        // A new capture in each round keeps the message of one case from satisfying the check of
        // the next.
        vyrtest::LogCapture log;
        EXPECT_FALSE(cfg.Load());
        EXPECT_TRUE(log.Contains("ERROR: Unable to parse config file '" + sFile +
                                 "': elements nest deeper than 1000\n"))
            << log.Text();
        EXPECT_EQ(cfg.GetInt("Main", "A", 0), 1);
    }
}
