// The game base's own rules, without an engine: message order, HUD geometry, the feature
// check texts, profile names, the settings file and its key table, and the choice between a
// user's file and its default copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "NearMatchers.h"
#include "TestSupport.h"
#include "core/ConfigHandler.h"
#include "core/KazBase.h"
#include "resources/ConfigFile.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Notes every game message it gets, with its own name.
    class cRecordingModule : public iKazUpdateable
    {
    public:
        // Modules made with the same apOut write into one list, so the order of calls across
        // modules can be checked, not just the order within one module. The name goes to the base
        // class and comes back through GetName() in Note().
        cRecordingModule(const std::string& asName, std::vector<std::string>* apOut)
            : iKazUpdateable(asName), mpOut(apOut)
        {
        }
        void LoadMainConfig() override { Note("LoadMainConfig"); }
        void LoadUserConfig() override { Note("LoadUserConfig"); }
        void SaveMainConfig() override { Note("SaveMainConfig"); }
        void SaveUserConfig() override { Note("SaveUserConfig"); }
        void LoadFonts() override { Note("LoadFonts"); }
        void OnClearFonts() override { Note("OnClearFonts"); }
        void OnGameStart() override { Note("OnGameStart"); }
        void OnMapEnter(cKazMap* apMap) override { Note("OnMapEnter", apMap); }
        void OnMapLeave(cKazMap* apMap) override { Note("OnMapLeave", apMap); }
        void DestroyWorldEntities(cKazMap* apMap) override { Note("DestroyWorldEntities", apMap); }
        void CreateWorldEntities(cKazMap* apMap) override { Note("CreateWorldEntities", apMap); }

    private:
        // Writes "name:message" and adds "(map)" only when a map pointer came along. A map message
        // that lost its argument on the way would read "first:OnMapEnter" instead of
        // "first:OnMapEnter(map)" and fail the comparison.
        void Note(const std::string& asWhat, cKazMap* apMap = nullptr)
        {
            mpOut->push_back(GetName() + ":" + asWhat + (apMap ? "(map)" : ""));
        }
        // Borrowed from the test, not owned by the module.
        std::vector<std::string>* mpOut;
    };

    // A game base that owns nothing but what a test gives it; the modules go with it.
    struct cBareBase
    {
        cKazBase mBase;
        // The tests create the modules with new and push them into mvModules, so they are freed
        // here. The body runs before mBase itself is destroyed, so the list is still there to
        // walk.
        ~cBareBase()
        {
            for (iKazUpdateable* pModule : mBase.mvModules)
                delete pModule;
            mBase.ExitConfig();
        }
    };

    std::string Slurp(const std::string& asPath)
    {
        return vyrtest::ReadFile(asPath);
    }

} // namespace

TEST(KazBaseMessages, EveryMessageReachesEveryModuleInCreationOrder)
{
    cBareBase base;
    std::vector<std::string> vGot;
    for (const char* sName : {"first", "second", "third"})
        base.mBase.mvModules.push_back(new cRecordingModule(sName, &vGot));

    // The index into this table is the message's enum value, so the order must match
    // eKazUpdateableMessage: value 7 has to arrive as "OnMapEnter(map)". The loop below runs to
    // the enum's end, so a new message needs an entry here too.
    const std::vector<std::string> vNames = {"SaveMainConfig",
                                             "SaveUserConfig",
                                             "LoadMainConfig",
                                             "LoadUserConfig",
                                             "OnClearFonts",
                                             "LoadFonts",
                                             "OnGameStart",
                                             "OnMapEnter(map)",
                                             "OnMapLeave(map)",
                                             "DestroyWorldEntities(map)",
                                             "CreateWorldEntities(map)"};
    int lDummy = 0;
    // Only the address matters. Note() checks it against null and does not read through it, so an
    // int can stand in for a map and no world has to be loaded.
    cKazMap* pMap = reinterpret_cast<cKazMap*>(&lDummy);
    for (int i = 0; i < eKazUpdateableMessage_LastEnum; ++i)
    {
        vGot.clear();
        base.mBase.RunModuleMessage(static_cast<eKazUpdateableMessage>(i), pMap);
        const std::vector<std::string> vWant = {"first:" + vNames[i], "second:" + vNames[i],
                                                "third:" + vNames[i]};
        // Comparing whole lists checks the order and the count together: a module called twice or
        // left out fails just like a wrong order.
        EXPECT_EQ(vGot, vWant) << "message " << i;
    }
    // Value 11 lies one past the last name in the table and -1 lies before the first. Neither may
    // reach a module, so the list has to stay empty after both calls.
    vGot.clear();
    base.mBase.RunModuleMessage(static_cast<eKazUpdateableMessage>(11), pMap);
    base.mBase.RunModuleMessage(static_cast<eKazUpdateableMessage>(-1), pMap);
    EXPECT_TRUE(vGot.empty());
}

TEST(KazBaseMessages, SavingTheConfigurationSendsTheSaveMessagesInModuleOrder)
{
    // Declared before the base, so it is destroyed after it: locals go in reverse order, and the
    // folder is still there while the base shuts its configuration down.
    vyrtest::TempDir dir;
    cBareBase base;
    std::vector<std::string> vGot;
    base.mBase.mvModules.push_back(new cRecordingModule("a", &vGot));
    base.mBase.mvModules.push_back(new cRecordingModule("b", &vGot));
    base.mBase.mpSettings->mpMainConfig =
        new cConfigFile(vyrtest::W(dir.File("main_settings.cfg")));
    // Only the main configuration is set at this point. With no user configuration loaded,
    // SaveUserConfig must not be sent at all.
    base.mBase.SaveConfig();
    EXPECT_EQ(vGot, (std::vector<std::string>{"a:SaveMainConfig", "b:SaveMainConfig"}));

    vGot.clear();
    base.mBase.mpSettings->mpUserConfig =
        new cConfigFile(vyrtest::W(dir.File("user_settings.cfg")));
    base.mBase.SaveConfig();
    // Both modules get the main message before either gets the user message. The order runs by
    // message first and by module second, not "a" twice and then "b" twice.
    EXPECT_EQ(vGot, (std::vector<std::string>{"a:SaveMainConfig", "b:SaveMainConfig",
                                              "a:SaveUserConfig", "b:SaveUserConfig"}));
    // The recording modules only take notes, so these files cannot come from them; the base has to
    // write its configurations itself.
    EXPECT_TRUE(vyrtest::FileExists(dir.File("main_settings.cfg")));
    EXPECT_TRUE(vyrtest::FileExists(dir.File("user_settings.cfg")));
}

// An axis name is one letter in either case. Anything else gives 0, the same value as "x", so only
// the log line tells a bad name from a real x axis. "xy" shows that the whole string must match,
// not just its first letter.
TEST(KazBaseFunctions, StringToAxisAndEmptyPreloads)
{
    vyrtest::LogCapture log;
    EXPECT_EQ(StringToAxis("x"), 0);
    EXPECT_EQ(StringToAxis("Y"), 1);
    EXPECT_EQ(StringToAxis("z"), 2);
    EXPECT_EQ(StringToAxis("w"), 0);
    EXPECT_EQ(StringToAxis("xy"), 0);
    EXPECT_TRUE(log.Contains("ERROR: Axis 'w' does not exist!\n"));
    EXPECT_TRUE(log.Contains("ERROR: Axis 'xy' does not exist!\n"));
    EXPECT_FALSE(log.Contains("Axis 'Y'"));

    // No engine at all: an empty name must not reach a manager.
    cBareBase base;
    // These two calls have no expectation of their own; the test passes by coming back from them.
    base.mBase.PreloadSound("");
    base.mBase.PreloadParticleSystem("");
}

// The height stays at 600 and the width becomes 600 times the screen's aspect; the offset is half
// of what was added to 800. For 1920x1080 that is 600 * 1920 / 1080 = 1066.667, and (1066.667 -
// 800) / 2 = 133.333. At 5:4 the same sum would give 750, but the HUD does not shrink below 800.
TEST(KazBaseHud, WideScreensWidenTheHudByTheDesignHeight)
{
    struct Case
    {
        const char* msName;
        cVector2f mvScreen;
        cVector2f mvSize;
        cVector2f mvOffset;
    };
    const Case vCases[] = {
        {"5:4", cVector2f(1280, 1024), cVector2f(800, 600), cVector2f(0, 0)},
        {"4:3", cVector2f(1024, 768), cVector2f(800, 600), cVector2f(0, 0)},
        {"16:10", cVector2f(1280, 800), cVector2f(960, 600), cVector2f(80, 0)},
        {"16:9", cVector2f(1920, 1080), cVector2f(1066.667f, 600), cVector2f(133.333f, 0)},
        {"21:9", cVector2f(2560, 1080), cVector2f(1422.222f, 600), cVector2f(311.111f, 0)},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        cVector2f vSize, vOffset;
        KazCalcGuiSetOffset(cVector2f(800, 600), c.mvScreen, vSize, vOffset);
        // The expected sizes are rounded to three decimals, so an exact comparison would fail on
        // 16:9 and 21:9.
        EXPECT_NEAR(vSize.x, c.mvSize.x, 0.01f);
        EXPECT_NEAR(vSize.y, c.mvSize.y, 0.01f);
        EXPECT_NEAR(vOffset.x, c.mvOffset.x, 0.01f);
        EXPECT_NEAR(vOffset.y, c.mvOffset.y, 0.01f);
        // From 4:3 on, one HUD unit is as wide as it is high on the screen.
        if (c.mvScreen.x * 3 >= c.mvScreen.y * 4)
        {
            // At 16:9 both sides are 1.8: 1920 / 1066.667 and 1080 / 600. The 5:4 row is left out
            // by the condition, as 1280 * 3 = 3840 is less than 1024 * 4 = 4096; there the HUD is
            // stretched, 1.6 across against 1.707 down.
            EXPECT_NEAR(c.mvScreen.x / vSize.x, c.mvScreen.y / vSize.y, 0.01f);
        }
    }
}

TEST(KazBaseFeatures, TheFirstMissingFeatureNamesItself)
{
    // The texts are compared whole, with the line break at the end, so a change of wording in the
    // game has to be made here as well.
    const std::wstring sShader =
        L"Shader model 2 not supported! Make sure your graphic card drivers are up to date!\n";
    const std::wstring sBuffers =
        L"Not enough drawbuffers supported! Make sure your graphic card drivers are up to date!\n";
    const std::wstring sPacked = L"Packed Depth and Stencil not supported! Make sure your graphic "
                                 L"card drivers are up to date!\n";
    struct Case
    {
        int mlShader, mlBuffers, mlPacked;
        bool mbOk;
        std::wstring msError;
    };
    // Rows with several features missing pin the order of the checks: shader, then draw buffers,
    // then packed depth and stencil. {0, 0, 0} names the shader and {1, 0, 0} the buffers. The
    // rows with 3 and 4 buffers mark the limit, where four is enough.
    const Case vCases[] = {
        {1, 4, 1, true, L""},      {1, 8, 1, true, L""},       {0, 8, 1, false, sShader},
        {0, 0, 0, false, sShader}, {1, 3, 1, false, sBuffers}, {1, 0, 0, false, sBuffers},
        {1, 4, 0, false, sPacked},
    };
    for (const Case& c : vCases)
    {
        // A new string for each row, so a text left by the row before cannot pass for this one,
        // and a successful check is seen to leave it empty.
        std::wstring sError;
        EXPECT_EQ(KazCheckGraphicFeatures(c.mlShader, c.mlBuffers, c.mlPacked, sError), c.mbOk)
            << c.mlShader << " " << c.mlBuffers << " " << c.mlPacked;
        EXPECT_EQ(sError, c.msError);
    }
}

TEST(KazBaseProfiles, NamesAreFolderNamesInsideTheUserFolder)
{
    vyrtest::TempDir dir;
    vyrtest::LogCapture log;
    cBareBase base;
    // The folder path carries its own closing slash, in the same form as the "/users/" that
    // SetProfile is tested with below.
    base.mBase.mpSettings->msMainSavePath = vyrtest::W(dir.Path() + "/");

    struct Case
    {
        const wchar_t* msName;
        // What CreateProfile returns: true only when a new folder was made, so a repeated name
        // gives false although its folder exists.
        bool mbCreated;
        const char* msFolder; // made below the user folder, or null
    };
    // The rows share one folder and run in order: the second "Alice" and the plain "Bob" are
    // refused because an earlier row made them. White space is trimmed before the name is judged,
    // so "  Bob\t" becomes "Bob" and " .." is caught as "..". Empty names, names with a leading
    // dot and names with a slash make nothing.
    const Case vCases[] = {
        {L"Alice", true, "Alice"},    {L"Alice", false, "Alice"}, {L"  Bob\t", true, "Bob"},
        {L"Bob", false, "Bob"},       {L".", false, nullptr},     {L"..", false, nullptr},
        {L".hidden", false, nullptr}, {L" ..", false, nullptr},   {L"", false, nullptr},
        {L"   ", false, nullptr},     {L"a/b", false, nullptr},   {L"../up", false, nullptr},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(cString::To8Char(c.msName));
        EXPECT_EQ(base.mBase.mpSettings->CreateProfile(c.msName), c.mbCreated);
        if (c.msFolder)
        {
            EXPECT_TRUE(std::filesystem::is_directory(dir.File(c.msFolder)));
        }
    }
    // Nothing but the two profiles was made, inside or above the user folder.
    std::vector<std::string> vMade;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        vMade.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before the
    // comparison.
    std::sort(vMade.begin(), vMade.end());
    EXPECT_EQ(vMade, (std::vector<std::string>{"Alice", "Bob"}));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/../up"));
    EXPECT_TRUE(log.Contains("'..' is not a usable profile name"));

    // A folder that cannot be made is a failure, not a new profile.
    vyrtest::WriteFile(dir.File("file"), "");
    // A plain file now stands where the parent folder should be, so the creation fails whatever
    // rights the test runs with. It is written only after the folder listing above, which expects
    // nothing but the two profiles.
    base.mBase.mpSettings->msMainSavePath = vyrtest::W(dir.File("file") + "/");
    EXPECT_FALSE(base.mBase.mpSettings->CreateProfile(L"Carol"));
    EXPECT_TRUE(log.Contains("Could not create the profile folder"));
}

TEST(KazBaseProfiles, SetProfileTrimsClearsAndRefuses)
{
    vyrtest::LogCapture log;
    cBareBase base;
    // This folder need not exist: setting a profile is expected to work out the paths without a
    // folder being made first.
    base.mBase.mpSettings->msMainSavePath = L"/users/";
    base.mBase.mpSettings->SetProfile(L" Alice ");
    EXPECT_EQ(base.mBase.mpSettings->msProfileName, L"Alice");
    EXPECT_EQ(base.mBase.mpSettings->msProfilePath, L"/users/Alice/");
    EXPECT_EQ(base.mBase.mpSettings->msProfileSavePath, L"/users/Alice/");
    EXPECT_TRUE(log.Contains(" Setting profile: 'Alice' Path: '/users/Alice/'\n"));

    // A refused name does not leave the former profile in place. Alice is dropped, so later saves
    // cannot go to a profile the caller meant to leave.
    base.mBase.mpSettings->SetProfile(L"..");
    EXPECT_EQ(base.mBase.mpSettings->msProfileName, L"");
    EXPECT_EQ(base.mBase.mpSettings->msProfilePath, L"");

    // Bob is set first so that the empty name has something to clear; after ".." the fields were
    // empty already and the check would prove nothing.
    base.mBase.mpSettings->SetProfile(L"Bob");
    base.mBase.mpSettings->SetProfile(L"");
    EXPECT_EQ(base.mBase.mpSettings->msProfileName, L"");
    EXPECT_EQ(base.mBase.mpSettings->msProfilePath, L"");
    EXPECT_EQ(base.mBase.mpSettings->msProfileSavePath, L"");
    // Having no profile is a plain false, not an error, so no message is left for the player.
    EXPECT_FALSE(base.mBase.InitUserConfig());
    EXPECT_EQ(base.mBase.msErrorMessage, L"");
}

TEST(KazBaseConfigFiles, TheUsersCopyWinsOverTheDefaultCopyUnlessForced)
{
    vyrtest::TempDir dir;
    vyrtest::LogCapture log;
    cBareBase base;
    const std::string sDefault = dir.File("default.cfg");
    const std::string sUser = dir.File("user.cfg");
    // The width tells which copy was read: 800 comes from the default file and 1024 from the
    // user's.
    vyrtest::WriteFile(sDefault, "<Screen Width=\"800\" />\n");

    struct Case
    {
        const char* msName;
        const char* msUserText; // null: no user file
        bool mbForce;
        int mlWidth;
        bool mbUsedDefault;
    };
    const Case vCases[] = {
        {"no user copy", nullptr, false, 800, true},
        {"user copy", "<Screen Width=\"1024\" />\n", false, 1024, false},
        {"user copy, forced default", "<Screen Width=\"1024\" />\n", true, 800, true},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        // Each round ends with a save under the user's name, so the file is removed before the
        // next. On the first round there is nothing to remove, which std::filesystem::remove
        // reports by returning false, not as an error.
        std::filesystem::remove(sUser);
        if (c.msUserText)
            vyrtest::WriteFile(sUser, c.msUserText);
        // Starts as the opposite of the expected answer, so a load that does not write the flag
        // fails the check.
        bool bUsedDefault = !c.mbUsedDefault;
        std::wstring sError;
        cConfigFile* pFile = base.mBase.mpSettings->LoadConfigFile(
            vyrtest::W(sDefault), vyrtest::W(sUser), c.mbForce, sError, &bUsedDefault);
        // Stops the test here, since the lines below read through the pointer.
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(pFile->GetInt("Screen", "Width", 0), c.mlWidth);
        EXPECT_EQ(bUsedDefault, c.mbUsedDefault);
        // Saved under the user's name in every case; the default copy stays as shipped.
        EXPECT_EQ(pFile->GetFileName(), vyrtest::W(sUser));
        ASSERT_TRUE(pFile->Save());
        EXPECT_EQ(pFile->GetInt("Screen", "Width", 0), c.mlWidth);
        // Compared as text, so even a rewrite that kept the same values but changed the layout
        // would show.
        EXPECT_EQ(Slurp(sDefault), "<Screen Width=\"800\" />\n");
        // The loaded file belongs to the caller.
        delete pFile;
    }

    // Neither copy readable: the start-up's error text.
    std::filesystem::remove(sUser);
    std::wstring sError;
    // The last argument is left out here; a caller that does not care which copy was used need not
    // pass a flag.
    EXPECT_EQ(base.mBase.mpSettings->LoadConfigFile(vyrtest::W(dir.File("none.cfg")),
                                                    vyrtest::W(sUser), false, sError),
              nullptr);
    EXPECT_EQ(sError, L"Failed to load config file!");
}

TEST(KazBaseConfigFiles, ANewProfileGetsTheDefaultKeysWithTheCommandKeyToAttack)
{
    vyrtest::TempDir dir;
    vyrtest::LogCapture log;
    cBareBase base;
    vyrtest::WriteFile(dir.File("settings.cfg"), "<Debug UseProgLog=\"false\" />\n");
    vyrtest::WriteFile(dir.File("keys.cfg"),
                       "<Attack Primary=\"MouseButton::RightMouse\" Secondary=\"\" />\n");
    base.mBase.mpSettings->msDefaultUserSettingsFile = vyrtest::W(dir.File("settings.cfg"));
    base.mBase.mpSettings->msDefaultUserKeysFile = vyrtest::W(dir.File("keys.cfg"));
    base.mBase.mpSettings->msMainSavePath = vyrtest::W(dir.Path() + "/");
    // The folder is made first and the profile chosen second, because InitUserConfig works on the
    // chosen profile.
    ASSERT_TRUE(base.mBase.mpSettings->CreateProfile(L"New"));
    base.mBase.mpSettings->SetProfile(L"New");
    // The new profile has no key file yet, so the default keys are taken. Their second key for
    // Attack is empty and is filled with the left command key, while the right mouse button stays
    // as the first.
    ASSERT_TRUE(base.mBase.InitUserConfig());
    EXPECT_EQ(base.mBase.mpSettings->mpUserKeyConfig->GetString("Attack", "Secondary", ""),
              "Keyboard::LeftMeta");
    EXPECT_EQ(base.mBase.mpSettings->mpUserKeyConfig->GetString("Attack", "Primary", ""),
              "MouseButton::RightMouse");
    // Saved before the key file below is written by hand, so nothing from this save can land on
    // top of it.
    base.mBase.SaveConfig();

    // Its own key file is kept as it is.
    vyrtest::WriteFile(dir.File("New/user_keys.cfg"),
                       "<Attack Primary=\"Keyboard::K\" Secondary=\"Keyboard::L\" />\n");
    // A second start of the user configuration reads the profile's files afresh, and the command
    // key must not replace the player's own "Keyboard::L".
    ASSERT_TRUE(base.mBase.InitUserConfig());
    EXPECT_EQ(base.mBase.mpSettings->mpUserKeyConfig->GetString("Attack", "Secondary", ""),
              "Keyboard::L");
    // After a start, a save and another start, the shared default file still has its empty second
    // key; the added one belongs to the profile only.
    EXPECT_EQ(Slurp(dir.File("keys.cfg")),
              "<Attack Primary=\"MouseButton::RightMouse\" Secondary=\"\" />\n");
}
