// The wrapper log: levels, prefixes, length, the file under HOME, and the error names.
#include <AL/al.h>
#include <AL/alc.h>
#include <cstdlib>

#include "OALTestSupport.h"
#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_LoggerObject.h"

using namespace oaltest;

namespace
{
    // Adds nothing to the base. It gives these tests a suite name and the base's log and path
    // helpers.
    class WrapperLog : public NullOutput
    {
    };
} // namespace

TEST_F(WrapperLog, LevelsAndPrefixes)
{
    struct Case
    {
        // The level set up for the log, then the level of the message. A message above the
        // configured level is dropped: High under Low is lost, while None under Low is written.
        eOAL_LogVerbose mConfigured, mLevel;
        eOAL_LogMsg mType;
        const char* msExpected; // null: dropped
    };
    // The last row casts a number outside the enum, which must be written like plain text, with no
    // prefix.
    const Case vCases[] = {
        {eOAL_LogVerbose_Low, eOAL_LogVerbose_High, eOAL_LogMsg_Info, nullptr},
        {eOAL_LogVerbose_Low, eOAL_LogVerbose_None, eOAL_LogMsg_Error, "[ERROR] Done\n"},
        {eOAL_LogVerbose_Low, eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "[INFO] Done\n"},
        {eOAL_LogVerbose_High, eOAL_LogVerbose_High, eOAL_LogMsg_Command, "[COMMAND] Done\n"},
        {eOAL_LogVerbose_High, eOAL_LogVerbose_Medium, eOAL_LogMsg_Text, "Done\n"},
        {eOAL_LogVerbose_High, eOAL_LogVerbose_Medium, static_cast<eOAL_LogMsg>(9), "Done\n"},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msExpected ? c.msExpected : "(dropped)");
        // Setting up removes the old file, so each case reads back only its own line and can
        // compare the whole log.
        OAL_SetupLogging(true, eOAL_LogOutput_File, c.mConfigured, "OAL.log");
        OAL_Log(c.mLevel, c.mType, "Done\n");
        EXPECT_EQ(LogText(), c.msExpected ? c.msExpected : "");
    }
    // A null format only has to be survived here, as the setup on the next line removes the file
    // before the log is read.
    OAL_Log(eOAL_LogVerbose_None, eOAL_LogMsg_Text, nullptr);
    OAL_SetupLogging(false, eOAL_LogOutput_File, eOAL_LogVerbose_High, "OAL.log");
    OAL_Log(eOAL_LogVerbose_None, eOAL_LogMsg_Error, "lost\n");
    // Write takes no level or type, but it must still obey the switch that turned logging off.
    iOAL_LoggerObject::Write("lost too\n");
    EXPECT_EQ(LogText(), "");
}

TEST_F(WrapperLog, LongMessagesAreCutNotOverrun)
{
    std::string sLong(5000, 'x');
    OAL_Log(eOAL_LogVerbose_None, eOAL_LogMsg_Info, "%s", sLong.c_str());
    // The limit counts the formatted text and not the prefix: 7 characters of prefix and 2047 of
    // the 5000 are kept, 2054 in all.
    EXPECT_EQ(LogText(), "[INFO] " + std::string(2047, 'x'));
}

TEST_F(WrapperLog, FileNameUnderHomeAndCleanStart)
{
    setenv("HOME", "/Users/a", 1);
    // Only the name is built, so the folder need not exist. The suffix comes after the whole given
    // name, extension included.
    EXPECT_EQ(iOAL_LoggerObject::BuildLogFilename("OAL.log"), L"/Users/a/OAL.log_1.log");
    // Back to the test's own folder, or the messages below would go to the path set above.
    setenv("HOME", msDir.c_str(), 1);

    OAL_Log(eOAL_LogVerbose_None, eOAL_LogMsg_Text, "old run\n");
    ASSERT_EQ(LogText(), "old run\n");
    // Even with logging off, setting up removes the old file.
    OAL_SetupLogging(false, eOAL_LogOutput_File, eOAL_LogVerbose_High, "OAL.log");
    EXPECT_TRUE(ReadBytes(LogPath()).empty());
    // ReadBytes gives an empty result for an empty file as well as a missing one, so opening it is
    // what proves the file is gone.
    FILE* pOld = fopen(LogPath().c_str(), "rb");
    EXPECT_EQ(pOld, nullptr);

    // Another name is another file; the console output writes no file.
    OAL_SetupLogging(true, eOAL_LogOutput_File, eOAL_LogVerbose_High, "Sound.log");
    OAL_Log(eOAL_LogVerbose_None, eOAL_LogMsg_Text, "mine\n");
    EXPECT_EQ(ReadBytes(Path("Sound.log_1.log")).size(), 5u);
    OAL_SetupLogging(true, eOAL_LogOutput_Console, eOAL_LogVerbose_High, "OAL.log");
    // Capture begins after the setup, so the text compared is that of the one message.
    testing::internal::CaptureStdout();
    OAL_Log(eOAL_LogVerbose_None, eOAL_LogMsg_Info, "on screen\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[INFO] on screen\n");
    EXPECT_TRUE(ReadBytes(LogPath()).empty());
}

TEST_F(WrapperLog, ErrorNames)
{
    struct Case
    {
        int mlCode;
        const char* msAL;
        const char* msALC;
    };
    // The two interfaces give the same number different names: 0xA004 is an invalid operation in
    // AL but an invalid value in ALC. A number outside both sets, such as 0x1234, reads as no
    // error.
    const Case vCases[] = {
        {0, "AL_NO_ERROR", "ALC_NO_ERROR"},
        {0xA001, "AL_INVALID_NAME", "ALC_INVALID_DEVICE"},
        {0xA002, "AL_INVALID_ENUM", "ALC_INVALID_CONTEXT"},
        {0xA003, "AL_INVALID_VALUE", "ALC_INVALID_ENUM"},
        {0xA004, "AL_INVALID_OPERATION", "ALC_INVALID_VALUE"},
        {0xA005, "AL_NO_ERROR", "ALC_OUT_OF_MEMORY"},
        {0x1234, "AL_NO_ERROR", "ALC_NO_ERROR"},
    };
    for (const Case& c : vCases)
    {
        // The name functions read these globals, so the codes can be set directly and no device is
        // needed.
        geALErrorState = c.mlCode;
        geALCErrorState = c.mlCode;
        EXPECT_EQ(OAL_GetALErrorString(), c.msAL) << c.mlCode;
        EXPECT_EQ(OAL_GetALCErrorString(), c.msALC) << c.mlCode;
    }
}

TEST_F(WrapperLog, ALCErrorsWithoutAContextAreNotSeen)
{
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The state is global and ErrorNames leaves 0x1234 in it, so it is cleared before the check.
    geALCErrorState = 0;
    // An ALC error on no device, with no context current: nothing reads it.
    alcGetIntegerv(nullptr, 0x7777, 1, nullptr);
    EXPECT_FALSE(OAL_ALCFailed("alcGetIntegerv", "test"));
    EXPECT_EQ(geALCErrorState, 0);
    EXPECT_EQ(LogText(), "");

    // With a device, a failed AL call writes the error line with its call and context.
    ASSERT_TRUE(Start(Params()));
    // Set up again to remove what starting the device logged, leaving only the error line to
    // compare.
    OAL_SetupLogging(true, eOAL_LogOutput_File, eOAL_LogVerbose_Low, "OAL.log");
    // No source was generated with this name, so OpenAL raises AL_INVALID_NAME. OAL_ALFailed then
    // has to report it, store it in geALErrorState and log it.
    alSourcePlay(0x7FFFFFF);
    EXPECT_TRUE(OAL_ALFailed("alSourcePlay(mlObjectId)", "cOAL_Source::LowLevelPlay"));
    EXPECT_EQ(geALErrorState, AL_INVALID_NAME);
    EXPECT_EQ(
        LogText(),
        "[ERROR] alSourcePlay(mlObjectId): cOAL_Source::LowLevelPlay raised AL_INVALID_NAME\n");
}
