// The debug handler without a running game: its messages, its switches in the user settings,
// the map batch text and the names a batch may hand on, and the texture format names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestSupport.h"
#include "control/DebugHandler.h"
#include "control/DebugMapBatch.h"
#include "core/KazBase.h"
#include "resources/ConfigFile.h"

using namespace vyr;

namespace
{
    // gpBase for the length of a test: a bare base, with no engine and no game.
    struct cBareBase
    {
        // The body runs after mBase is constructed, so gpBase never points at a half-built base.
        cBareBase() { gpBase = &mBase; }
        // Runs before mBase is destroyed, so gpBase is already null while the base tears itself
        // down.
        ~cBareBase() { gpBase = nullptr; }
        cKazBase mBase;
    };

    // A bare base holding only a user settings file.
    struct cUserSettingsBase : cBareBase
    {
        // The file has to be written before this object is made, because Load reads it here. The
        // cBareBase part is complete by then, so gpBase is set as well.
        explicit cUserSettingsBase(const std::string& asFile)
        {
            mBase.mpSettings->mpUserConfig = new cConfigFile(vyrtest::W(asFile));
            mBase.mpSettings->mpUserConfig->Load();
        }
        // Runs before ~cBareBase and the destruction of mBase. The pointer is cleared after the
        // delete so that mBase is not torn down holding a dangling one.
        ~cUserSettingsBase()
        {
            delete mBase.mpSettings->mpUserConfig;
            mBase.mpSettings->mpUserConfig = nullptr;
        }
    };
} // namespace

TEST(DebugHandler, MessagesAreKeptNewestFirstWithDuplicatesCheckedOnRequest)
{
    // Declared before the handler, so it is destroyed after it and gpBase stays set for the
    // handler's whole life.
    cBareBase base;
    cKazDebugHandler handler;
    handler.AddMessage(L"dropped", false);
    EXPECT_TRUE(handler.GetMessages().empty()) << "kept while messages are off";

    handler.mbShowDebugMessages = true;
    handler.AddMessage(L"a", true);
    // With true the text is checked against the kept messages, so this second "a" is dropped and
    // the size stays 1.
    handler.AddMessage(L"a", true);
    EXPECT_EQ(handler.GetMessages().size(), 1u);
    // Same length, other characters: not a duplicate.
    handler.AddMessage(L"b", true);
    // With false the check is skipped: "a" goes in again at the front, giving a, b, a.
    handler.AddMessage(L"a", false);
    ASSERT_EQ(handler.GetMessages().size(), 3u);
    EXPECT_EQ(handler.GetMessages().front().msText, L"a");
    EXPECT_FLOAT_EQ(handler.GetMessages().front().mfCount, 4);

    // Three messages are already held, so 101 more make 104. The cap of 100 drops the four oldest
    // from the back: the first three and m0, which leaves m100 down to m1.
    for (int i = 0; i < 101; ++i)
        handler.AddMessage(L"m" + std::to_wstring(i), false);
    ASSERT_EQ(handler.GetMessages().size(), 100u);
    EXPECT_EQ(handler.GetMessages().front().msText, L"m100");
    EXPECT_EQ(handler.GetMessages().back().msText, L"m1");

    // Takes 3.9 off the count of 4 each message starts with. About 0.1 is left, so all 100 survive
    // until the next update uses it up.
    handler.Update(3.9f);
    EXPECT_EQ(handler.GetMessages().size(), 100u);
    handler.Update(0.1f);
    EXPECT_TRUE(handler.GetMessages().empty()) << "a message lives 4 seconds";
}

TEST(DebugHandler, SwitchesComeFromTheUserSettingsAndAllowQuickSaveIsNeverWritten)
{
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("user_settings.cfg");
    vyrtest::WriteFile(sFile, "<Debug AllowQuickSave=\"true\" ShowFPS=\"false\" "
                              "ScriptDebugOn=\"true\" />\n");
    cUserSettingsBase base(sFile);
    cKazDebugHandler handler;
    EXPECT_FALSE(handler.mbShowFPS) << "on before the settings were read";

    handler.LoadUserConfig();
    // Written keys, then the defaults of missing ones.
    EXPECT_TRUE(handler.mbAllowQuickSave);
    EXPECT_TRUE(handler.GetAllowQuickSave());
    EXPECT_FALSE(handler.mbShowFPS);
    EXPECT_TRUE(handler.mbScriptDebugOn);
    EXPECT_TRUE(handler.mbShowSoundPlaying);
    EXPECT_TRUE(handler.mbShowPlayerInfo);
    EXPECT_TRUE(handler.mbShowEntityInfo);
    EXPECT_TRUE(handler.mbShowDebugMessages);
    EXPECT_TRUE(handler.mbReloadFromCurrentPosition);
    EXPECT_FALSE(handler.mbInspectionMode);
    EXPECT_FALSE(handler.mbDrawPhysics);
    EXPECT_FALSE(handler.mbDisableFlashBacks);
    // No toolbar without the debug menu.
    EXPECT_EQ(handler.GetDebugWindow(), nullptr);
    EXPECT_EQ(handler.GetStartPosBox(), nullptr);

    handler.mbDrawPhysics = true;
    // The handler's switch and the stored key are set to opposite values, so a save that wrote
    // this switch would turn the key false and show up below.
    handler.mbAllowQuickSave = false;
    gpBase->mpSettings->mpUserConfig->SetBool("Debug", "AllowQuickSave", true);
    handler.SaveUserConfig();
    // The fallback passed to GetBool is false, so true can only come from a key that is really
    // stored.
    EXPECT_TRUE(gpBase->mpSettings->mpUserConfig->GetBool("Debug", "DrawPhysics", false));
    EXPECT_TRUE(gpBase->mpSettings->mpUserConfig->GetBool("Debug", "AllowQuickSave", false))
        << "the handler wrote AllowQuickSave";
    // This key was not in the file. The handler held it as true by default, and saving wrote that
    // default out.
    EXPECT_TRUE(gpBase->mpSettings->mpUserConfig->GetBool("Debug", "ShowSoundPlaying", false));
}

TEST(DebugMapBatch, TheTextSplitsAtBlanksLineEndsTabsAndCommas)
{
    struct cCase
    {
        const char* msText;
        std::vector<std::string> mvNames;
    };
    // Separators in a row, or at either end, yield no empty names: "a.map,,b.map" gives two names,
    // and text made only of separators gives none.
    const cCase vCases[] = {
        {"a.map, b.map\nc.map\n", {"a.map", "b.map", "c.map"}},
        {"a.map,,b.map", {"a.map", "b.map"}},
        {"\r\n\t a.map\r\n", {"a.map"}},
        {"", {}},
        {" ,\n,\t", {}},
    };
    for (const cCase& c : vCases)
        EXPECT_EQ(KazSplitMapBatch(c.msText), c.mvNames) << "'" << c.msText << "'";
}

TEST(DebugMapBatch, OnlyRelativeFileNamesBelowTheMapFolderPass)
{
    struct cCase
    {
        std::string msName;
        bool mbSafe;
    };
    // Two dots are refused as a whole path part but pass inside a name, as in "a..b.map". Empty
    // parts, backslashes, colons, control characters and non-ASCII bytes are refused too, and 255
    // characters is the longest name accepted.
    const cCase vCases[] = {
        {"test_a.map", true},
        {"levels/cellar_01.map", true},
        {"a..b.map", true},
        {"../test_a.map", false},
        {"levels/../../x.map", false},
        {"./x.map", false},
        {"/etc/passwd", false},
        {"levels//x.map", false},
        {"levels/", false},
        {"a\\b.map", false},
        {"c:x.map", false},
        {std::string("a\x01.map"), false},
        {std::string("caf\xc3\xa9.map"), false},
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
        {"", false},
    };
    for (const cCase& c : vCases)
        EXPECT_EQ(KazMapBatchNameIsSafe(c.msName), c.mbSafe) << "'" << c.msName << "'";
}

TEST(DebugMapBatch, AFileGivesItsSafeNamesAndLogsTheOthers)
{
    vyrtest::TempDir dir;
    vyrtest::LogCapture log;
    const std::string sFile = dir.File("list.mapbatch");
    vyrtest::WriteFile(sFile, "one.map ../two.map\nthree.map");
    // The refused name does not end the reading: "three.map" after it is still returned. The log
    // counts names from 1 across the whole file, so "../two.map" is name 2.
    EXPECT_EQ(KazReadMapBatchFile(vyrtest::W(sFile)),
              (std::vector<std::string>{"one.map", "three.map"}));
    EXPECT_TRUE(log.Contains("name 2 is not a map file name; skipped."));

    // A file that can't be read gives an empty list and a log line, the same result to the caller
    // as a file without names.
    EXPECT_TRUE(KazReadMapBatchFile(vyrtest::W(dir.File("missing.mapbatch"))).empty());
    EXPECT_TRUE(log.Contains("could not be read"));
}

TEST(DebugHandler, TexturePixelFormatsHaveTheirNamesAndOthersAreUnknown)
{
    // The named formats end at 25, so 26 and -1 test just past both ends of the range. Format 0 is
    // inside it, yet has the same name as the out-of-range values.
    EXPECT_STREQ(KazDebugPixelFormatName(0), L"Unknown");
    EXPECT_STREQ(KazDebugPixelFormatName(3), L"LuminanceALpha");
    EXPECT_STREQ(KazDebugPixelFormatName(12), L"DXT5");
    EXPECT_STREQ(KazDebugPixelFormatName(25), L"RGBA32");
    EXPECT_STREQ(KazDebugPixelFormatName(26), L"Unknown");
    EXPECT_STREQ(KazDebugPixelFormatName(-1), L"Unknown");
}
