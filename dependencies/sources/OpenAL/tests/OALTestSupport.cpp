/*
 * Prepares and tears down the environment each wrapper test runs in, and gives the tests ways to
 * wait for voices and to read back logs and recordings. The base set-up makes a temporary
 * directory, points HOME at it and opens the log there, and its tear-down closes the wrapper. On
 * top of that, one fixture selects the null output and the other writes a configuration for the
 * wave-file output. Both set one process-wide flag, from which the wave fixture tells whether it
 * must run its test again in a new process. Environment and configuration have to be in place
 * before the test calls OAL_Init.
 */
#include "OALTestSupport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "OALWrapper/OAL_LoggerObject.h"

namespace oaltest
{
    namespace
    {
        // Set once any test of this process has let OpenAL read its configuration.
        bool gbOpenALUsed = false;

        void Sleep(int alMs)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(alMs));
        }
    } // namespace

    void OALTest::SetUp()
    {
        msDir = MakeTempDir("test");
        ASSERT_FALSE(msDir.empty());
        // HOME has to change before logging is set up, because LogPath expects the log inside
        // msDir.
        setenv("HOME", msDir.c_str(), 1);
        OAL_SetupLogging(true, eOAL_LogOutput_File, eOAL_LogVerbose_High, "OAL.log");
    }

    void OALTest::TearDown()
    {
        // Closing comes first so that the shutdown messages still reach the log. Tests that have
        // already called OAL_Close come through here as well.
        OAL_Close();
        OAL_SetupLogging(false, eOAL_LogOutput_File, eOAL_LogVerbose_Low, "OAL.log");
    }

    cOAL_Init_Params OALTest::Params(bool abThread, int alSources) const
    {
        cOAL_Init_Params params;
        params.msDeviceName = "";
        params.mlMajorVersionReq = 1;
        params.mlMinorVersionReq = 0;
        params.mlOutputFreq = 22050;
        params.mbUseThread = abThread;
        params.mlUpdateFreq = 100;
        params.mlNumSourcesHint = alSources;
        params.mbVoiceManagement = true;
        params.mlStreamingBufferSize = 4096;
        params.mlStreamingBufferCount = 4;
        return params;
    }

    // Widens byte by byte without decoding, so it suits ASCII paths.
    std::wstring OALTest::W(const std::string& asPath)
    {
        return std::wstring(asPath.begin(), asPath.end());
    }

    std::string OALTest::LogPath() const
    {
        return msDir + "/OAL.log_1.log";
    }

    std::string OALTest::LogText() const
    {
        std::vector<unsigned char> v = ReadBytes(LogPath());
        return std::string(v.begin(), v.end());
    }

    // Never calls OAL_Update, so a stream only gets to its end here if the updater thread refills
    // it. Without that thread, use PumpUntilStopped.
    bool OALTest::WaitUntilStopped(int alHandle, double afGuardSeconds)
    {
        auto tEnd = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<int>(afGuardSeconds * 1000));
        while (OAL_Source_IsPlaying(alHandle))
        {
            if (std::chrono::steady_clock::now() > tEnd)
                return false;
            Sleep(10);
        }
        return true;
    }

    bool OALTest::PumpUntilStopped(int alHandle, double afGuardSeconds)
    {
        auto tEnd = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<int>(afGuardSeconds * 1000));
        while (OAL_Source_IsPlaying(alHandle))
        {
            if (std::chrono::steady_clock::now() > tEnd)
                return false;
            OAL_Update();
            Sleep(5);
        }
        return true;
    }

    void NullOutput::SetUp()
    {
        OALTest::SetUp();
        // Tests run by hand get the null output too.
        setenv("ALSOFT_DRIVERS", "null", 0);
        gbOpenALUsed = true;
    }

    void WaveOutput::SetUp()
    {
        if (gbOpenALUsed)
        {
            mbDelegated = true;
            const ::testing::TestInfo* pInfo =
                ::testing::UnitTest::GetInstance()->current_test_info();
            std::string sFilter =
                std::string("--gtest_filter=") + pInfo->test_suite_name() + "." + pInfo->name();
            // Sends out pending output first, so that it appears ahead of what the child prints.
            fflush(nullptr);
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0)
            {
                // Runs this same executable with a filter for the one test. The new process image
                // starts with gbOpenALUsed false and therefore takes the path below.
                execl("/proc/self/exe", "test_openal", sFilter.c_str(),
                      static_cast<char*>(nullptr));
                // Reached only if execl fails. The non-zero status makes the parent's check fail,
                // and _exit skips the exit handlers inherited from the parent.
                _exit(127);
            }
            int lStatus = 0;
            waitpid(pid, &lStatus, 0);
            EXPECT_TRUE(WIFEXITED(lStatus) && WEXITSTATUS(lStatus) == 0)
                << "the test failed in its own process";
            return;
        }
        gbOpenALUsed = true;
        OALTest::SetUp();
        msWave = Path("out.wav");
        std::string sConf = Path("alsoft.conf");
        FILE* pConf = fopen(sConf.c_str(), "w");
        ASSERT_NE(pConf, nullptr);
        fprintf(pConf,
                "[general]\ndrivers=wave\nchannels=%s\nsample-type=int16\nfrequency=%d\n"
                "[wave]\nfile=%s\n",
                mlWaveChannels == 2 ? "stereo" : "mono", kRate, msWave.c_str());
        fclose(pConf);
        // ALSOFT_DRIVERS takes precedence over the drivers entry in the file, so a leftover "null"
        // would suppress the recording.
        unsetenv("ALSOFT_DRIVERS");
        setenv("ALSOFT_CONF", sConf.c_str(), 1);
    }

    cOAL_Init_Params WaveOutput::WaveParams(bool abThread) const
    {
        cOAL_Init_Params params = Params(abThread, 16);
        params.mlOutputFreq = kRate;
        return params;
    }

    long WaveOutput::FileBytes() const
    {
        struct stat st;
        // A file that does not exist yet counts as 0 bytes, so waiting can begin before the writer
        // has created it.
        return stat(msWave.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
    }

    void WaveOutput::WaitMixed(double afSeconds) const
    {
        // What is on disk lags the mixer by at most the writer's stdio buffer.
        long lTarget =
            FileBytes() + static_cast<long>(afSeconds * kRate * 2 * mlWaveChannels) + 8192;
        // For 0.5 s in mono the target is 22050 + 8192 = 30242 bytes beyond the current size.
        // After 30 s the wait ends without reporting anything.
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (FileBytes() < lTarget && std::chrono::steady_clock::now() < tEnd)
            Sleep(5);
    }

    double WaveOutput::MixedSeconds() const
    {
        return static_cast<double>(FileBytes()) / (kRate * 2 * mlWaveChannels);
    }

    cWave WaveOutput::Recording() const
    {
        cWave wave;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(ReadWave(msWave, wave)) << msWave;
        EXPECT_EQ(wave.mlRate, kRate);
        return wave;
    }
} // namespace oaltest
