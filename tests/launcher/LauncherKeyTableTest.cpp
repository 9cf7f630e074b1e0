// The launcher reads the keys the game reads, with the same defaults: its own keys and the
// generated settings map agree with the repository's key table, and the three generated
// preset files are told apart.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "Launcher.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "resources/ConfigFile.h"

namespace
{
    // Columns of one table row, kept as text so that defaults are compared as they are spelled:
    // "1" and "1.0" would count as different.
    struct cKey
    {
        std::string msType, msDefault, msReaders;
    };

    // main_settings rows by "Section/Key".
    std::map<std::string, cKey> MainSettingsKeys()
    {
        // Each row has seven columns split at whitespace, so none may be blank or contain a space.
        // A row for section Sound and key Device lands under "Sound/Device". The shipped value is
        // read only to get past it to the readers column.
        std::ifstream in(std::string(VYR_TEST_SOURCE_DIR) +
                         "/../tools/contentgen/gamedata/config_keys.txt");
        // This does not stop the test. A missing table gives an empty map, and the callers' own
        // lookups then fail.
        EXPECT_TRUE(in.good()) << "no key table";
        std::map<std::string, cKey> mapKeys;
        std::string sLine;
        while (std::getline(in, sLine))
        {
            if (sLine.empty() || sLine[0] == '#')
                continue;
            std::istringstream fields(sLine);
            std::string sFile, sSection, sKey, sShipped;
            cKey key;
            fields >> sFile >> sSection >> sKey >> key.msType >> key.msDefault >> sShipped >>
                key.msReaders;
            // Rows for other files are dropped here. If a section and key came twice, the later
            // row would win.
            if (sFile == "main_settings")
                mapKeys[sSection + "/" + sKey] = key;
        }
        return mapKeys;
    }

    bool ReadByLauncher(const cKey& aKey)
    {
        return aKey.msReaders == "launcher" || aKey.msReaders == "both";
    }
} // namespace

// Checks the keys the launcher reads with defaults from its own constants, where nothing in the
// settings map would reveal a difference. ParallaxQuality has no constant here, so its 0 is
// written out and must be kept in step by hand.
TEST(LauncherKeyTable, OwnKeysHaveTheTablesDefaults)
{
    std::map<std::string, cKey> mapKeys = MainSettingsKeys();
    const std::pair<const char*, std::string> kOwn[] = {
        {"Main/ShowLauncher", cLauncher::kDefaultShowLauncher ? "true" : "false"},
        {"Sound/Device", std::to_string(cLauncher::kDefaultSoundDevice)},
        {"Screen/Width", std::to_string(cLauncher::kDefaultScreenWidth)},
        {"Screen/Height", std::to_string(cLauncher::kDefaultScreenHeight)},
        {"Graphics/ParallaxQuality", "0"},
    };
    for (const auto& own : kOwn)
    {
        // The presence check comes first because operator[] would otherwise add an empty entry and
        // hide that the key is missing.
        ASSERT_TRUE(mapKeys.count(own.first)) << own.first;
        EXPECT_EQ(mapKeys[own.first].msDefault, own.second) << own.first;
        EXPECT_TRUE(ReadByLauncher(mapKeys[own.first])) << own.first;
    }
}

TEST(LauncherKeyTable, ShippedMapAgreesWithTheTable)
{
    vyrtest::LogCapture log;
    std::map<std::string, cKey> mapKeys = MainSettingsKeys();
    cLauncherSettingsMap map;
    ASSERT_TRUE(
        map.Load(vyrtest::W(std::string(VYR_CONTENT_DIR) + "/launcher/launcher_settings_map.cfg")))
        << log.Text();
    // Two types are stored under another name: the sound device is an int and the language a
    // string. Resolution and Quality are left out, so such an entry with a config key of its own
    // would fail the lookup below.
    const std::map<eLauncherSettingType, std::string> kTypes = {
        {eLauncherSettingType::Int, "int"},         {eLauncherSettingType::Bool, "bool"},
        {eLauncherSettingType::Float, "float"},     {eLauncherSettingType::OpenALDevice, "int"},
        {eLauncherSettingType::Language, "string"},
    };
    int lPresets = 0;
    for (const cLauncherSetting& setting : map.GetSettings())
    {
        // Entries without a config key have nothing to compare with in the table.
        if (!setting.HasKey())
            continue;
        const std::string sKey = setting.msLevel + "/" + setting.msName;
        ASSERT_TRUE(mapKeys.count(sKey)) << sKey << " is not in the key table";
        const cKey& key = mapKeys[sKey];
        EXPECT_TRUE(ReadByLauncher(key)) << sKey;
        // The table writes "-" where there is no default, as a blank column would shift the ones
        // after it. The map leaves the default empty in that case.
        EXPECT_EQ(setting.msDefault, key.msDefault == "-" ? "" : key.msDefault) << sKey;
        ASSERT_TRUE(kTypes.count(setting.mType)) << sKey;
        EXPECT_EQ(kTypes.at(setting.mType), key.msType) << sKey;
        lPresets += setting.mbPreset ? 1 : 0;
    }
    // Without at least one preset setting, the comparison of preset files in the next test would
    // have nothing to compare.
    EXPECT_GT(lPresets, 0);
}

TEST(LauncherKeyTable, ShippedPresetsAreToldApart)
{
    vyrtest::LogCapture log;
    cLauncherSettingsMap map;
    ASSERT_TRUE(
        map.Load(vyrtest::W(std::string(VYR_CONTENT_DIR) + "/launcher/launcher_settings_map.cfg")));
    const char* kFiles[3] = {"default_main_settings_low.cfg", "default_main_settings_medium.cfg",
                             "default_main_settings_high.cfg"};
    std::vector<std::string> vContents;
    for (const char* sFile : kFiles)
    {
        vyr::cConfigFile file(vyrtest::W(std::string(VYR_CONTENT_DIR) + "/config/" + sFile));
        ASSERT_TRUE(file.Load()) << sFile;
        // Joins the file's preset values in map order. The semicolon keeps neighbours apart: 1 and
        // 10 give "1;10;" while 11 and 0 give "11;0;", which would both be "110" without it.
        std::string sValues;
        for (const cLauncherSetting& setting : map.GetSettings())
            if (setting.mbPreset)
            {
                const char* pText = file.GetCharArray(setting.msLevel, setting.msName);
                // Must stop the test, because building a std::string from a null pointer is
                // undefined.
                ASSERT_NE(pText, nullptr) << sFile << " lacks " << setting.msKey;
                sValues += std::string(pText) + ";";
            }
        vContents.push_back(sValues);
    }
    // All three pairs are needed: low differing from medium and medium from high would still allow
    // low and high to be equal.
    EXPECT_NE(vContents[0], vContents[1]);
    EXPECT_NE(vContents[1], vContents[2]);
    EXPECT_NE(vContents[0], vContents[2]);
}
