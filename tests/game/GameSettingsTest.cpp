// The main settings holder: its defaults agree with the repository's key table, and values no
// engine or file name can take are limited with a warning while the file stays readable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestSupport.h"
#include "core/ConfigHandler.h"
#include "core/KazBase.h"
#include "resources/ConfigFile.h"

using namespace vyr;

namespace
{
    // One row of the key table with each column kept as text, because the type column only decides
    // later how a default is compared.
    struct cKeyRow
    {
        // The order matches the order in which KeyTable extracts the columns. A default of "-"
        // takes the key out of the comparison of defaults, but the key still counts as listed.
        std::string msFile, msSection, msKey, msType, msDefault, msShipped, msReaders;
    };

    // Returns the rows whose first column is asFile, in table order. A table that can't be opened
    // fails the test but still returns an empty list, so callers go on and need their own check
    // that something was compared.
    std::vector<cKeyRow> KeyTable(const std::string& asFile)
    {
        // Built on the source folder fixed at compile time, so the test finds the table whatever
        // working folder it is started in.
        std::ifstream in(std::string(VYR_TEST_SOURCE_DIR) +
                         "/../tools/contentgen/gamedata/config_keys.txt");
        EXPECT_TRUE(in.good()) << "no key table";
        std::vector<cKeyRow> vRows;
        std::string sLine;
        while (std::getline(in, sLine))
        {
            if (sLine.empty() || sLine[0] == '#')
                continue;
            // Extraction splits at any run of blanks, so columns may be aligned freely but no
            // value may hold a space. A short row leaves its last fields empty.
            std::istringstream fields(sLine);
            cKeyRow row;
            fields >> row.msFile >> row.msSection >> row.msKey >> row.msType >> row.msDefault >>
                row.msShipped >> row.msReaders;
            if (row.msFile == asFile)
                vRows.push_back(row);
        }
        return vRows;
    }

    // gpBase for the length of a test: a bare base holding only a main settings file.
    struct cSettingsBase
    {
        explicit cSettingsBase(const std::string& asFile)
        {
            // The file object is only made here; reading it is left to the test, so a test can
            // also work with a file that doesn't exist.
            mBase.mpSettings->mpMainConfig = new cConfigFile(vyrtest::W(asFile));
            gpBase = &mBase;
        }
        ~cSettingsBase()
        {
            // Cleared before the base is taken down, so the global never points at a base that is
            // going away. mBase itself is destroyed only after this body has run.
            gpBase = nullptr;
            mBase.ExitConfig();
        }
        cKazBase mBase;
    };

    // The engine's current values, written by the holder from the running engine.
    bool WrittenFromTheEngine(const std::string& asKey)
    {
        // Matched by key name alone, whatever the section. These values depend on an engine, and
        // this base has none to compare with.
        for (const char* sKey : {"Gamma", "GBufferType", "NumOfGBufferTextures", "Volume",
                                 "LimitFPS", "SleepWhenOutOfFocus"})
            if (asKey == sKey)
                return true;
        return false;
    }
} // namespace

TEST(KazSettings, AnEmptyFileGivesTheTablesDefaults)
{
    // Declared first so that it is destroyed last, after the log capture and the base whose
    // settings file lies in it.
    vyrtest::TempDir dir;
    vyrtest::LogCapture log;
    vyrtest::WriteFile(dir.File("main_settings.cfg"), "<Main />\n");
    cSettingsBase base(dir.File("main_settings.cfg"));
    ASSERT_TRUE(base.mBase.mpSettings->mpMainConfig->Load());

    cKazConfigHandler handler;
    handler.LoadFrom(base.mBase.mpSettings->mpMainConfig, "english.lang", true);
    EXPECT_EQ(handler.mlScreenWidth, 800);
    EXPECT_EQ(handler.mlScreenHeight, 600);
    EXPECT_EQ(handler.mlSoundDevice, -1);
    EXPECT_EQ(handler.mlSoundMaxChannels, 32);
    EXPECT_EQ(handler.mlSoundStreamBuffers, 4);
    EXPECT_EQ(handler.mlSoundStreamBufferSize, 262144);
    EXPECT_EQ(handler.msScreenShotExt, "jpg");
    EXPECT_EQ(handler.msStartLanguage, "english.lang");
    EXPECT_FALSE(handler.mbLoadDebugMenu);
    EXPECT_FALSE(handler.mbFastPhysicsLoad || handler.mbFastStaticLoad || handler.mbFastEntityLoad);
    EXPECT_FALSE(log.Contains("WARNING"));

    // Every key the holder writes back carries the table's default.
    handler.SaveMainConfig();
    cConfigFile* pFile = base.mBase.mpSettings->mpMainConfig;
    int lChecked = 0;
    for (const cKeyRow& row : KeyTable("main_settings"))
    {
        // A null here means that the holder didn't write the key, so there is no value to hold
        // against the table.
        const char* pValue = pFile->GetCharArray(row.msSection, row.msKey);
        if (pValue == nullptr || row.msDefault == "-" || WrittenFromTheEngine(row.msKey))
            continue;
        ++lChecked;
        SCOPED_TRACE(row.msSection + "/" + row.msKey);
        // Floats are compared as numbers, since "1" and "1.0" are the same setting in different
        // spellings. The other types must match the table's text exactly.
        if (row.msType == "float")
            EXPECT_FLOAT_EQ(std::strtof(pValue, nullptr),
                            std::strtof(row.msDefault.c_str(), nullptr));
        else
            EXPECT_EQ(std::string(pValue), row.msDefault);
    }
    // Without this, an empty table or a loop that skipped every row would pass with nothing
    // compared.
    EXPECT_GT(lChecked, 0);

    // And every key it writes is a key of the table.
    ASSERT_TRUE(pFile->Save());
    // The saved text is split by hand because the config object can only be asked for keys already
    // known, and an unlisted key is what is looked for. A line <Screen Width="800" /> gives the
    // section "Screen" and the key "Width"; the closing "/>" has no '=' and is passed over.
    std::istringstream saved(vyrtest::ReadFile(dir.File("main_settings.cfg")));
    const std::vector<cKeyRow> vRows = KeyTable("main_settings");
    std::string sLine;
    while (std::getline(saved, sLine))
    {
        std::istringstream parts(sLine);
        std::string sSection, sPart;
        parts >> sSection;
        sSection = sSection.substr(1);
        while (parts >> sPart)
        {
            const size_t lEq = sPart.find('=');
            if (lEq == std::string::npos)
                continue;
            const std::string sKey = sPart.substr(0, lEq);
            bool bListed = false;
            for (const cKeyRow& row : vRows)
                bListed = bListed || (row.msSection == sSection && row.msKey == sKey);
            EXPECT_TRUE(bListed) << sSection << "/" << sKey << " is not in the key table";
        }
    }
}

TEST(KazSettings, ValuesOutOfRangeAreLimitedWithAWarningAndTheFileStaysReadable)
{
    struct Case
    {
        const char* msSection;
        const char* msKey;
        const char* msValue;
        // Null means that the case must load without any warning.
        const char* msWarning;
        // Run twice per case: on the values first loaded, and on those read back from the saved
        // file.
        std::function<bool(const cKazConfigHandler&)> mCheck;
    };
    // A value that is too small falls back to the default, not to the nearest allowed one: width 0
    // gives 800 although 1 is accepted. One that is too large is cut to the upper limit: width
    // 100000 gives 16384 and 1000000000 channels give 1024. NaN has a row of its own because it
    // compares false with every limit.
    const std::vector<Case> vCases = {
        {"Screen", "Width", "0", "Screen/Width = 0",
         [](const cKazConfigHandler& h) { return h.mlScreenWidth == 800; }},
        {"Screen", "Width", "-1024", "Screen/Width = -1024",
         [](const cKazConfigHandler& h) { return h.mlScreenWidth == 800; }},
        {"Screen", "Height", "-1", "Screen/Height = -1",
         [](const cKazConfigHandler& h) { return h.mlScreenHeight == 600; }},
        {"Screen", "Width", "100000", "Screen/Width = 100000",
         [](const cKazConfigHandler& h) { return h.mlScreenWidth == 16384; }},
        {"Sound", "StreamBufferSize", "0", "Sound/StreamBufferSize = 0",
         [](const cKazConfigHandler& h) { return h.mlSoundStreamBufferSize == 262144; }},
        {"Sound", "MaxChannels", "1000000000", "Sound/MaxChannels = 1000000000",
         [](const cKazConfigHandler& h) { return h.mlSoundMaxChannels == 1024; }},
        {"Sound", "MaxChannels", "0", "Sound/MaxChannels = 0",
         [](const cKazConfigHandler& h) { return h.mlSoundMaxChannels == 32; }},
        {"Sound", "StreamBuffers", "0", "Sound/StreamBuffers = 0",
         [](const cKazConfigHandler& h) { return h.mlSoundStreamBuffers == 4; }},
        {"Main", "ScreenShotExt", "../../x", "ScreenShotExt '../../x'",
         [](const cKazConfigHandler& h) { return h.msScreenShotExt == "jpg"; }},
        {"Main", "ScreenShotExt", "png/evil", "ScreenShotExt 'png/evil'",
         [](const cKazConfigHandler& h) { return h.msScreenShotExt == "jpg"; }},
        {"Main", "ScreenShotExt", "", "ScreenShotExt ''",
         [](const cKazConfigHandler& h) { return h.msScreenShotExt == "jpg"; }},
        {"Graphics", "TextureFilter", "7", "Graphics/TextureFilter = 7",
         [](const cKazConfigHandler& h) { return h.mlTextureFilter == 2; }},
        {"Graphics", "TextureAnisotropy", "nan", "TextureAnisotropy",
         [](const cKazConfigHandler& h) { return h.mfTextureAnisotropy == 1.0f; }},
        // Values in range pass unchanged and quietly.
        {"Main", "ScreenShotExt", "png", nullptr,
         [](const cKazConfigHandler& h) { return h.msScreenShotExt == "png"; }},
        {"Screen", "Width", "1", nullptr,
         [](const cKazConfigHandler& h) { return h.mlScreenWidth == 1; }},
        {"Sound", "StreamBufferSize", "4096", nullptr,
         [](const cKazConfigHandler& h) { return h.mlSoundStreamBufferSize == 4096; }},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(std::string(c.msSection) + "/" + c.msKey + " = " + c.msValue);
        vyrtest::TempDir dir;
        vyrtest::LogCapture log;
        const std::string sPath = dir.File("main_settings.cfg");
        // The file holds just this one key, so everything else takes its default, and a quiet case
        // also shows that the defaults raise no warning.
        vyrtest::WriteFile(sPath, std::string("<") + c.msSection + " " + c.msKey + "=\"" +
                                      c.msValue + "\" />\n");
        cSettingsBase base(sPath);
        ASSERT_TRUE(base.mBase.mpSettings->mpMainConfig->Load());
        cKazConfigHandler handler;
        handler.LoadFrom(base.mBase.mpSettings->mpMainConfig, "english.lang", false);
        EXPECT_TRUE(c.mCheck(handler));
        if (c.msWarning)
        {
            EXPECT_TRUE(log.Contains("WARNING: Main setting ") && log.Contains(c.msWarning))
                << log.Text();
        }
        else
        {
            EXPECT_FALSE(log.Contains("WARNING")) << log.Text();
        }

        // Written back and read again: the same sane values, no new warning.
        handler.SaveMainConfig();
        // SaveMainConfig only puts the values into the config object; this call writes them to
        // disk.
        ASSERT_TRUE(base.mBase.mpSettings->mpMainConfig->Save());
        // A second object reads the disk, so values still in the first one's memory can't hide a
        // bad write.
        cConfigFile again(vyrtest::W(sPath));
        ASSERT_TRUE(again.Load());
        cKazConfigHandler reread;
        // The first capture may already hold the expected warning, so the second load is judged by
        // its own.
        vyrtest::LogCapture log2;
        reread.LoadFrom(&again, "english.lang", false);
        EXPECT_TRUE(c.mCheck(reread));
        EXPECT_FALSE(log2.Contains("WARNING")) << log2.Text();
    }
}

TEST(KazSettings, TheFirstStartFlagIsRaisedBySavingOnAFirstStartOnly)
{
    vyrtest::TempDir dir;
    vyrtest::LogCapture log;
    cSettingsBase base(dir.File("main_settings.cfg"));
    // Has to be set before the flag is checked or the settings are saved, as both go by this path.
    base.mBase.mpSettings->msFirstStartFlagFile = vyrtest::W(dir.File("first_start_flag"));

    cKazConfigHandler handler;
    // No flag file yet, so the check gives false and its negation marks a first start.
    handler.LoadFrom(base.mBase.mpSettings->mpMainConfig, "",
                     !base.mBase.mpSettings->CheckFirstStartFlag());
    EXPECT_TRUE(handler.mbFirstStart);
    // Loading alone leaves no flag, so a run that ends before saving counts as a first start
    // again.
    EXPECT_FALSE(vyrtest::FileExists(dir.File("first_start_flag")));
    handler.SaveMainConfig();
    EXPECT_TRUE(vyrtest::FileExists(dir.File("first_start_flag")));

    // A fresh handler on the same base stands for the next run: the flag now exists, the check
    // gives true and the first start is over.
    cKazConfigHandler next;
    next.LoadFrom(base.mBase.mpSettings->mpMainConfig, "",
                  !base.mBase.mpSettings->CheckFirstStartFlag());
    EXPECT_FALSE(next.mbFirstStart);
}
