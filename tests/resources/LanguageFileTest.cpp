/*
 * Checks how cLanguageFile turns language XML into lookup texts. The fixture writes two small
 * files that overlap in one category. The tests load them through AddFromFile, in a fixed order
 * where the order matters, and then read the result back through Translate. Side effects are
 * observed from outside: folder registrations through a recording adder, warnings and errors
 * through a log capture whose place in a test decides which messages it sees. The plain tests at
 * the end of the fixture-based ones call the static ConvertEntryText directly, without any file.
 */
#include <gtest/gtest.h>

#include "HiddenDepthXml.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "resources/LanguageFile.h"

using namespace vyr;

namespace
{
    // One recorded AddResourceDir call. The recorder fills it by position from a braced list, so
    // the field order must stay that of the method's parameters.
    struct cDirCall
    {
        tWString msDir;
        bool mbAddSubDirs;
        tString msMask;
    };

    // Stands in for the real folder registry: it keeps the arguments in call order and reports
    // success, so a test can check what was asked for without touching any folders.
    class cRecordingDirAdder : public iResourceDirAdder
    {
    public:
        bool AddResourceDir(const tWString& asDir, bool abAddSubDirs,
                            const tString& asMask) override
        {
            mvCalls.push_back({asDir, abAddSubDirs, asMask});
            return true;
        }
        std::vector<cDirCall> mvCalls;
    };

    // Each odd element here has a test relying on it: five Directory elements of which two have no
    // usable path, a repeated "Start", an empty entry, an entry without a name, a category without
    // a name, and an entry under an unknown element. Adding or removing a Directory changes the
    // count of 3 that the folder test expects.
    const char* kFileA = "<LANGUAGE>\n"
                         "  <RESOURCES>\n"
                         "    <Directory Path=\"/extra\"/>\n"
                         "    <Directory Path=\"\\win\" AddSubDirs=\"FALSE\"/>\n"
                         "    <Directory Path=\"plain\" AddSubDirs=\"1\"/>\n"
                         "    <Directory Path=\"\"/>\n"
                         "    <Directory AddSubDirs=\"true\"/>\n"
                         "  </RESOURCES>\n"
                         "  <CATEGORY Name=\"Menu\">\n"
                         "    <Entry Name=\"Start\">Begin</Entry>\n"
                         "    <Entry Name=\"Start\">Duplicate in the same file</Entry>\n"
                         "    <Entry Name=\"Empty\"></Entry>\n"
                         "    <Entry Name=\"Lines\">First line[br]Second   line\n"
                         "        continued  here</Entry>\n"
                         "    <Entry Name=\"Cafe\">Caf\xC3\xA9 &amp; Caf[u233]</Entry>\n"
                         "    <Entry>No name</Entry>\n"
                         "  </CATEGORY>\n"
                         "  <CATEGORY><Entry Name=\"Orphan\">x</Entry></CATEGORY>\n"
                         "  <Other><Entry Name=\"Start\">ignored</Entry></Other>\n"
                         "</LANGUAGE>\n";

    // Shares the "Menu" category and its "Start" entry with the first file but adds "Quit" and
    // "Hud", so it shows merging entry by entry. It has no RESOURCES element, which the warning
    // test depends on.
    const char* kFileB = "<LANGUAGE>\n"
                         "  <CATEGORY Name=\"Menu\">\n"
                         "    <Entry Name=\"Start\">Go</Entry>\n"
                         "    <Entry Name=\"Quit\">Leave</Entry>\n"
                         "  </CATEGORY>\n"
                         "  <CATEGORY Name=\"Hud\"><Entry Name=\"Hp\">Health</Entry></CATEGORY>\n"
                         "</LANGUAGE>\n";

    class LanguageFileTest : public ::testing::Test
    {
    protected:
        // GoogleTest builds a new fixture for each test, so the files are written anew and the
        // adder starts with no calls. A failed ASSERT here keeps the test body from running.
        void SetUp() override
        {
            msFileA = mDir.File("a.lang");
            msFileB = mDir.File("b.lang");
            ASSERT_TRUE(vyrtest::WriteFile(msFileA, kFileA));
            ASSERT_TRUE(vyrtest::WriteFile(msFileB, kFileB));
        }

        vyrtest::TempDir mDir;
        std::string msFileA, msFileB;
        cRecordingDirAdder mAdder;
    };
} // namespace

TEST_F(LanguageFileTest, FilesAddUpAndTheFirstDefinitionWins)
{
    cLanguageFile lang(&mAdder);
    // The order decides the result: "Start" is "Begin" in this file and "Go" in the next, and the
    // earlier one stays. The false flag means the Directory elements are not passed on, even
    // though an adder is set.
    ASSERT_TRUE(lang.AddFromFile(msFileA, false));
    ASSERT_TRUE(lang.AddFromFile(msFileB, false));

    EXPECT_EQ(lang.Translate("Menu", "Start"), L"Begin");
    EXPECT_EQ(lang.Translate("Menu", "Quit"), L"Leave");
    EXPECT_EQ(lang.Translate("Hud", "Hp"), L"Health");
    EXPECT_TRUE(mAdder.mvCalls.empty());
}

TEST_F(LanguageFileTest, EntryTextIsCondensedAndConverted)
{
    // Capturing starts before the load, so the empty log at the end covers both the loading and
    // the lookups. That is what tells an entry with empty text from a missing one, as both give an
    // empty string.
    vyrtest::LogCapture log;
    cLanguageFile lang(nullptr);
    ASSERT_TRUE(lang.AddFromFile(msFileA, false));

    // The line break and indentation inside the XML text shrink to one space, while [br] becomes a
    // real newline that the condensing leaves alone.
    EXPECT_EQ(lang.Translate("Menu", "Lines"), L"First line\nSecond line continued here");
    EXPECT_EQ(lang.Translate("Menu", "Cafe"), L"Caf\u00e9 & Caf\u00e9");
    // Found, with no warning, but empty.
    EXPECT_EQ(lang.Translate("Menu", "Empty"), L"");
    EXPECT_EQ(log.Text(), "");
}

TEST_F(LanguageFileTest, MissingLookupsWarnAndGiveTheEmptyText)
{
    cLanguageFile lang(nullptr);
    ASSERT_TRUE(lang.AddFromFile(msFileA, false));

    // Started after the load so that the text compared below holds just the two lookup warnings.
    vyrtest::LogCapture log;
    const tWString& wsEntry = lang.Translate("Menu", "start");
    const tWString& wsCategory = lang.Translate("menu", "Start");
    EXPECT_TRUE(wsEntry.empty());
    EXPECT_TRUE(wsCategory.empty());
    // Names are matched with their letter case. An unknown category gives one warning about the
    // category and none about the entry. The comparison is exact, so further lookups must come
    // after it, as the two below do.
    EXPECT_EQ(log.Text(), "WARNING: Could not find language file entry 'start'\n"
                          "WARNING: Could not find language file category 'menu'\n");
    // Elements without a name and unknown elements add nothing.
    EXPECT_TRUE(lang.Translate("", "Orphan").empty());
    EXPECT_TRUE(lang.Translate("Other", "Start").empty());
}

TEST_F(LanguageFileTest, ResourceFoldersAreRegisteredWhenAsked)
{
    cLanguageFile lang(&mAdder);
    ASSERT_TRUE(lang.AddFromFile(msFileA, true));

    // Five Directory elements give three calls, because an empty or absent Path is skipped. This
    // must be an ASSERT, since the indexing below needs the three elements to exist. One leading
    // slash or backslash is gone from the recorded paths.
    ASSERT_EQ(mAdder.mvCalls.size(), 3u);
    EXPECT_EQ(mAdder.mvCalls[0].msDir, L"extra");
    EXPECT_TRUE(mAdder.mvCalls[0].mbAddSubDirs);
    EXPECT_EQ(mAdder.mvCalls[0].msMask, "*.*");
    EXPECT_EQ(mAdder.mvCalls[1].msDir, L"win");
    EXPECT_FALSE(mAdder.mvCalls[1].mbAddSubDirs);
    // Only "true" in any letter case, or no attribute, means true.
    EXPECT_EQ(mAdder.mvCalls[2].msDir, L"plain");
    EXPECT_FALSE(mAdder.mvCalls[2].mbAddSubDirs);
}

TEST_F(LanguageFileTest, MissingResourcesElementWarnsButReadsTheTexts)
{
    vyrtest::LogCapture log;
    cLanguageFile lang(&mAdder);
    // With the flag set the missing element is worth a warning, but the load still succeeds and
    // the categories are read.
    ASSERT_TRUE(lang.AddFromFile(msFileB, true));
    EXPECT_TRUE(log.Contains("WARNING: No resources element found in '" + msFileB + "'\n"))
        << log.Text();
    EXPECT_EQ(lang.Translate("Menu", "Start"), L"Go");
    EXPECT_TRUE(mAdder.mvCalls.empty());
}

TEST_F(LanguageFileTest, UnreadableFilesFailAndKeepEarlierTexts)
{
    const std::string sBroken = mDir.File("broken.lang");
    // The "New" category holds a complete entry before the markup breaks off, so a loader that
    // stored texts while parsing would leave "X" behind. The last check of the test rules that
    // out.
    ASSERT_TRUE(vyrtest::WriteFile(
        sBroken, "<LANGUAGE><CATEGORY Name=\"New\"><Entry Name=\"X\">y</Entry>\n<CATEGORY>"));

    cLanguageFile lang(nullptr);
    ASSERT_TRUE(lang.AddFromFile(msFileB, false));

    vyrtest::LogCapture log;
    const std::string sMissing = mDir.File("missing.lang");
    EXPECT_FALSE(lang.AddFromFile(sMissing, false));
    EXPECT_FALSE(lang.AddFromFile(sBroken, false));
    EXPECT_TRUE(log.Contains("ERROR: Couldn't load language file '" + sMissing + "'\n"));
    EXPECT_TRUE(log.Contains("ERROR: Couldn't load language file '" + sBroken + "'\n"));

    EXPECT_EQ(lang.Translate("Menu", "Quit"), L"Leave");
    EXPECT_TRUE(lang.Translate("New", "X").empty());
}

//----------------------------------------------------------------------

TEST(LanguageFileText, BracketTagsAndUtf8)
{
    // Numbers in [u...] are decimal code points: 233 is 0xE9 and 8364 is 0x20AC. Brackets that
    // form no known tag stay as written, and in "[[br]" the first bracket is kept while the second
    // still opens a tag.
    const std::pair<const char*, const wchar_t*> vCases[] = {
        {"Line one[br]Line two", L"Line one\nLine two"},
        {"Caf[u233]", L"Caf\u00e9"},
        {"Caf\xC3\xA9", L"Caf\u00e9"},
        {"\xC2\xA9 [u8364]", L"\u00a9 \u20ac"},
        {"[b]old", L"[b]old"},
        {"a [ b", L"a [ b"},
        {"[[br]", L"[\n"},
        {"open [br", L"open [br"},
        {"[u65][br][u66]", L"A\nB"},
        {"[0123456789abcdefg]", L"[0123456789abcdefg]"},
        {"", L""},
    };
    for (const auto& test : vCases)
        EXPECT_EQ(cLanguageFile::ConvertEntryText(test.first), tWString(test.second)) << test.first;

    // A [u] without digits gives character 0. The expected string needs its explicit length of 2,
    // because building it from the literal alone would stop at that zero.
    EXPECT_EQ(cLanguageFile::ConvertEntryText("x[u]"), tWString(L"x\0", 2));
    EXPECT_EQ(cLanguageFile::ConvertEntryText(nullptr), tWString());
}

TEST(LanguageFileText, TrailingLeadByteStaysInsideTheText)
{
    // A two-byte sequence cut short by the end of the text: the terminator is not its partner.
    const std::string sText = "ab\xC3";
    // The lone byte 0xC3 is kept as the character with that same value.
    EXPECT_EQ(cLanguageFile::ConvertEntryText(sText.c_str()), tWString(L"ab\u00c3"));
}

TEST_F(LanguageFileTest, TagShapesThatHidTheirDepthAreRefusedAndKeepEarlierTexts)
{
    cLanguageFile lang(nullptr);
    ASSERT_TRUE(lang.AddFromFile(msFileB, false));
    const std::string sHostile = mDir.File("hostile.lang");
    for (const vyrtest::cHiddenDepthXml& c : vyrtest::HiddenDepthXml())
    {
        SCOPED_TRACE(c.mpWhat);
        ASSERT_TRUE(vyrtest::WriteFile(sHostile, c.msText));
        // Declared inside the loop so that the messages of an earlier case cannot satisfy the
        // checks of a later one, as the file name is the same throughout.
        vyrtest::LogCapture log;
        EXPECT_FALSE(lang.AddFromFile(sHostile, false));
        EXPECT_TRUE(log.Contains("ERROR: Couldn't load language file '" + sHostile + "'\n"))
            << log.Text();
        EXPECT_TRUE(log.Contains("WARNING: XML file '" + sHostile + "' nests its elements "))
            << log.Text();
    }
    EXPECT_EQ(lang.Translate("Menu", "Quit"), L"Leave");
}
