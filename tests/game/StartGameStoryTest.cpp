// Custom stories read from their settings file, the active story's save folder, and the
// choice of start map, folder and position when a new game starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameHarness.h"
#include "core/CustomStory.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

// Writes one folder per kind of story, then loads them through CreateFromPath and compares the
// return value, the text added to the log and the fields filled in. A refused story can still
// carry fields, so those are checked for failures too.
TEST(StartGameStory, SettingsFileTable)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    // No MapsFolder is given for this story, so its map has to lie in "maps/", the folder used by
    // default.
    game.Write("stories/full/maps/start.map", "<Level />\n");
    game.Write("stories/full/custom_story_settings.cfg",
               "<Main Name=\"Deep\" Author=\"Ann\" ImgFile=\"pic.jpg\" StartMap=\"start.map\" "
               "StartPos=\"Door_2\" ExtraLangFilePrefix=\"more_\" />\n");
    game.Write("stories/folder/levels/a.map", "<Level />\n");
    game.Write("stories/folder/custom_story_settings.cfg",
               "<Main MapsFolder=\"levels\" StartMap=\"a.map\" />\n");
    // The settings can be read but name no start map, so the load fails after the name "Half" has
    // been stored.
    game.Write("stories/nostart/custom_story_settings.cfg", "<Main Name=\"Half\" />\n");
    game.Write("stories/wrongmap/custom_story_settings.cfg",
               "<Main StartMap=\"gone.map\" Author=\"Bo\" />\n");
    // The folder must exist with some file in it: a folder that is not there at all, like
    // "stories/none" below, fails without a log line.
    game.Write("stories/nosettings/readme.txt", "x\n");
    // The tag is cut off, so the XML does not parse and the result is the same error as for a
    // missing settings file.
    game.Write("stories/broken/custom_story_settings.cfg", "<Main Name=\n");
    // The named map exists, but outside the story's own folder.
    game.Write("stories/outside/custom_story_settings.cfg",
               "<Main MapsFolder=\"../full/maps\" StartMap=\"start.map\" />\n");
    // From "stories/startout/maps/" this path climbs to "stories/full/maps/start.map", which
    // exists, so the story is refused for where the map lies and not for a missing file.
    game.Write("stories/startout/custom_story_settings.cfg",
               "<Main StartMap=\"../../full/maps/start.map\" />\n");

    struct cCase
    {
        // Relative to the harness's folder. One row ends in a slash, and its map folder must still
        // come out as "stories/folder/levels/" with no doubled slash.
        const char* msFolder;
        bool mbValid;
        const char* msLogged; // the error text of the log line, or "" for none
        // Expected even when the load fails. Settings that were read give the file's name or
        // "Unnamed story"; settings that could not be read leave it empty.
        const wchar_t* msName;
        const wchar_t* msAuthor;
        // Only the end is compared, since the front depends on where the harness keeps its files.
        // An empty string matches any folder, so those rows check nothing here.
        const char* msMapFolderEnd;
    } vCases[] = {
        {"stories/full", true, "", L"Deep", L"Ann", "stories/full/maps/"},
        {"stories/folder/", true, "", L"Unnamed story", L"Unknown author",
         "stories/folder/levels/"},
        {"stories/nostart", false, "could not find start map", L"Half", L"Unknown author",
         "stories/nostart/maps/"},
        {"stories/wrongmap", false, "could not find start map", L"Unnamed story", L"Bo",
         "stories/wrongmap/maps/"},
        {"stories/nosettings", false,
         "could not find custom_story_settings.cfg file or it was invalid", L"", L"", ""},
        {"stories/broken", false, "could not find custom_story_settings.cfg file or it was invalid",
         L"", L"", ""},
        {"stories/outside", false, "its map folder or start map is outside the story folder",
         L"Unnamed story", L"Unknown author", "stories/outside/../full/maps/"},
        {"stories/startout", false, "its map folder or start map is outside the story folder",
         L"Unnamed story", L"Unknown author", "stories/startout/maps/"},
        {"stories/none", false, "", L"", L"", ""},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msFolder);
        // The log keeps growing over the rows, so its length is noted first and only the text
        // added by this load is searched.
        const size_t lLogBefore = game.LogText().size();
        cKazCustomStorySettings story;
        EXPECT_EQ(story.CreateFromPath(cString::To16Char(game.File(c.msFolder))), c.mbValid);
        const std::string sLog = game.LogText().substr(lLogBefore);
        if (*c.msLogged)
            EXPECT_NE(sLog.find(std::string("Error creating custom story from path \"") +
                                game.File(c.msFolder) + "\" : " + c.msLogged + ".\n"),
                      std::string::npos)
                << sLog;
        else
            EXPECT_EQ(sLog.find("Error creating custom story"), std::string::npos) << sLog;
        EXPECT_EQ(story.msName, c.msName);
        EXPECT_EQ(story.msAuthor, c.msAuthor);
        const std::string sEnd = c.msMapFolderEnd;
        // The size is tested first: with a folder shorter than the expected end the unsigned
        // subtraction would wrap round and compare would throw.
        EXPECT_EQ(story.msMapFolder.size() >= sEnd.size() &&
                      story.msMapFolder.compare(story.msMapFolder.size() - sEnd.size(), sEnd.size(),
                                                sEnd) == 0,
                  true)
            << story.msMapFolder;
    }

    cKazCustomStorySettings full;
    ASSERT_TRUE(full.CreateFromPath(cString::To16Char(game.File("stories/full"))));
    EXPECT_EQ(full.msStartMap, "start.map");
    EXPECT_EQ(full.msStartPos, "Door_2");
    EXPECT_EQ(full.msImgFile, "pic.jpg");
    EXPECT_EQ(full.msExtraLangFilePrefix, "more_");
    // This one does not come from the story's file but from the game's default language setting.
    EXPECT_EQ(full.msDefaultExtraLangFile, gpBase->mpSettings->msDefaultGameLanguage);
    // The path was passed without a closing slash; the stored folder has one.
    EXPECT_EQ(cString::To8Char(full.msFolder), game.File("stories/full") + "/");
    game.Shutdown();
}

TEST(StartGameStory, TheActiveStoryIsACopyWithItsOwnSaveFolder)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    game.Write("elsewhere/MyStory/maps/start.map", "<Level />\n");
    game.Write("elsewhere/MyStory/custom_story_settings.cfg", "<Main StartMap=\"start.map\" />\n");
    // Fixed paths make the expected save folder predictable. Both start out equal, as they are
    // while no story is active.
    gpBase->mpSettings->msProfilePath = L"/profiles/Player/";
    gpBase->mpSettings->msProfileSavePath = gpBase->mpSettings->msProfilePath;

    cKazCustomStorySettings story;
    ASSERT_TRUE(story.CreateFromPath(cString::To16Char(game.File("elsewhere/MyStory"))));
    // Has to come before SetActive: with no active story there is nothing to start, and the call
    // returns false.
    EXPECT_FALSE(gpBase->StartCustomStory());
    ASSERT_TRUE(story.SetActive());
    ASSERT_NE(gpBase->mpCustomStory, nullptr);
    // The game holds an object of its own, not the local one that SetActive was called on.
    EXPECT_NE(gpBase->mpCustomStory, &story);
    EXPECT_EQ(gpBase->mpCustomStory->msStartMap, "start.map");
    // The profile path, then "custom/", then the last part of the story's folder, "MyStory". The
    // settings give no Name, so it cannot come from there.
    EXPECT_EQ(gpBase->mpSettings->msProfileSavePath, L"/profiles/Player/custom/MyStory/");
    // The active object again changes nothing.
    EXPECT_FALSE(gpBase->SetCustomStory(gpBase->mpCustomStory));
    EXPECT_NE(gpBase->mpCustomStory, nullptr);

    // Null ends the active story and puts the save path back to the plain profile path.
    EXPECT_TRUE(gpBase->SetCustomStory(nullptr));
    EXPECT_EQ(gpBase->mpCustomStory, nullptr);
    EXPECT_EQ(gpBase->mpSettings->msProfileSavePath, L"/profiles/Player/");
    game.Shutdown();
}

// The start map: the argument, else the active story's, else the profile's Map settings, else
// the main init file's StartMap.
TEST(StartGameStory, TheStartMapComesFromTheFirstPlaceThatNamesOne)
{
    // The rows build on each other: the profile row shows that the profile beats the init file,
    // and the argument row keeps that profile setting and shows that StartGame's argument beats
    // it.
    struct cCase
    {
        const char* msName;
        const char* msUserFile; // the profile's Map/File, or "" for none
        const char* msArgFile;  // StartGame's argument
        // The map's name has no ".map" ending, unlike the file names in the two fields above.
        const char* msMap;      // the map the game is in
        const char* msCheckPos; // the start position used
    } vCases[] = {
        {"init file", "", "", "test_b", "PlayerStart_B"},
        {"profile setting", "test_a.map", "", "test_a", "PlayerStart_A"},
        {"argument", "test_a.map", "test_b.map", "test_b", "PlayerStart_B"},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        cGameHarness game;
        // Written before the boot, because the boot itself starts the first game and picks the
        // map. The position is set along with the file, so the check below also shows that both
        // come from the same place.
        if (*c.msUserFile)
        {
            game.SetConfigKey("config/default_user_settings.cfg", "Map", "File", c.msUserFile);
            game.SetConfigKey("config/default_user_settings.cfg", "Map", "StartPos",
                              "PlayerStart_A");
        }
        // The same boot for all rows, with test_b as its map. In the rows with a profile setting
        // the game still comes up in test_a.
        ASSERT_TRUE(game.BootAtMap("test/game/", "test_b.map", "PlayerStart_B"))
            << cString::To8Char(gpBase->msErrorMessage);
        // A second start on top of the running game: the argument row is in test_a by now and must
        // move to test_b, leaving no trace of the first map in the count below.
        if (*c.msArgFile)
            gpBase->StartGame(c.msArgFile, "", "PlayerStart_B");
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        ASSERT_NE(pMap, nullptr);
        EXPECT_EQ(pMap->msName, c.msMap);
        EXPECT_EQ(pMap->msCheckPointStartPos, c.msCheckPos);
        // A new game leaves one map loaded.
        EXPECT_EQ(gpBase->mpMapHandler->GetMaps().size(), 1u);
        game.Shutdown();
    }
}
