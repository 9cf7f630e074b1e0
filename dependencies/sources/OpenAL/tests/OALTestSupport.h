#pragma once
// Fixtures of the wrapper's tests: a throw-away HOME with the wrapper log in it, the null
// output, and the wave-file output recorded for checks after OAL_Close.
#include <string>

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "OALWrapper/OAL_Funcs.h"

namespace oaltest
{
    class OALTest : public ::testing::Test
    {
    protected:
        void SetUp() override;
        void TearDown() override;

        // Threading off unless asked: tests drive the refill with OAL_Update.
        cOAL_Init_Params Params(bool abThread = false, int alSources = 32) const;
        static bool Start(cOAL_Init_Params aParams) { return OAL_Init(aParams); }
        std::string Path(const std::string& asName) const { return msDir + "/" + asName; }
        static std::wstring W(const std::string& asPath);
        std::string LogPath() const;
        std::string LogText() const;
        // Waits (polling, 10 ms steps) until the voice stops playing; false on the guard.
        static bool WaitUntilStopped(int alHandle, double afGuardSeconds = 20);
        // Refill passes on the caller's thread until the voice stops; false on the guard.
        static bool PumpUntilStopped(int alHandle, double afGuardSeconds = 20);

        std::string msDir;
    };

    // OpenAL Soft's null output (ALSOFT_DRIVERS=null, as the test command sets it).
    class NullOutput : public OALTest
    {
    protected:
        void SetUp() override;
    };

    // OpenAL Soft's wave-file output, 16-bit at kRate, mono unless a test sets
    // mlWaveChannels to 2 before SetUp. OpenAL reads its configuration
    // once per process, so a test that finds OpenAL already used in this process runs again
    // in a fresh one and reports that run's result; its body starts with
    // "if (Delegated()) return;".
    class WaveOutput : public OALTest
    {
    protected:
        static constexpr int kRate = 22050;
        void SetUp() override;
        bool Delegated() const { return mbDelegated; }
        cOAL_Init_Params WaveParams(bool abThread = true) const;
        // Waits until the file holds at least afSeconds more of mixed output than now.
        void WaitMixed(double afSeconds) const;
        // Seconds of output in the file so far (what the writer has flushed).
        double MixedSeconds() const;
        // Call after OAL_Close.
        cWave Recording() const;

        std::string msWave;
        int mlWaveChannels = 1;

    private:
        long FileBytes() const;
        bool mbDelegated = false;
    };
} // namespace oaltest
