// The built game program started as a player starts it, for the starts that end before the game
// runs: the crash flag must stay behind only when the start crashed, never when it ended with
// a message (no display, no OpenGL window) or was stopped by a signal, or the next start
// would throw the player's settings away. And a main settings file that cannot be read no
// longer stops the start.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GameHarness.h"

using vyrtest::cGameHarness;

namespace
{
    // The program in the harness's working folder (its HOME there too), stderr to a file.
    pid_t StartProgram(const cGameHarness& aGame, const std::function<void()>& aEnvironment)
    {
        const std::string sErr = aGame.File("stderr.txt");
        pid_t lPid = fork();
        if (lPid == 0)
        {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            int lErr = open(sErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int lIn = open("/dev/null", O_RDONLY);
            if (chdir(aGame.Dir().c_str()) != 0 || lErr < 0 || lIn < 0 || dup2(lErr, 2) < 0 ||
                dup2(lIn, 0) < 0)
                _exit(127);
            setenv("ALSOFT_DRIVERS", "null", 1);
            aEnvironment();
            execl(VYR_DEMO_PROGRAM, VYR_DEMO_PROGRAM, (char*)nullptr);
            _exit(127);
        }
        return lPid;
    }

    // Polls for at most a minute; false on time-out or when the program ended first.
    bool WaitFor(pid_t alPid, const std::function<bool()>& aCondition)
    {
        for (int i = 0; i < 60000; ++i)
        {
            if (aCondition())
                return true;
            int lStatus = 0;
            if (waitpid(alPid, &lStatus, WNOHANG) == alPid)
                return false;
            usleep(1000);
        }
        return false;
    }

    // Stops the program while the flag is up and the game does not run yet (trying again when
    // the start was quicker than the look, as it is on a busy machine), gives it the signal and
    // lets it go on: the signal lands inside the start. The program's end status, or -1 when no
    // start could be caught.
    int SignalDuringStart(int alSignal)
    {
        for (int lTry = 0; lTry < 40; ++lTry)
        {
            cGameHarness game;
            std::filesystem::create_directories(game.UserFolder());
            const std::string sFlag = game.UserFolder() + "crash_flag";
            pid_t lPid = StartProgram(game, [] {});
            if (lPid < 0)
                return -1;
            const bool bRaised = WaitFor(lPid, [&] { return vyrtest::FileExists(sFlag); });
            kill(lPid, SIGSTOP);
            // The look below must see the program as it stopped, not a moment later.
            int lStopped = 0;
            if (bRaised && (waitpid(lPid, &lStopped, WUNTRACED) != lPid || !WIFSTOPPED(lStopped)))
                continue; // it ended on its own before the stop
            // Once the game runs, a stop signal ends it as its window's close does: that is
            // another case (the unreadable settings test), not a signal inside the start.
            const bool bRunning = game.LogText().find("Game Running\n") != std::string::npos;
            if (!bRaised || !vyrtest::FileExists(sFlag) || bRunning)
            {
                kill(lPid, SIGKILL);
                waitpid(lPid, nullptr, 0);
                continue;
            }
            kill(lPid, alSignal);
            kill(lPid, SIGCONT);
            const int lStatus = vyrtest::WaitForChildOrKill(lPid, 60000);
            const bool bFlagLeft = vyrtest::FileExists(sFlag);
            // The status with the flag in a spare bit.
            return bFlagLeft ? (lStatus | 0x100000) : lStatus;
        }
        return -1;
    }
} // namespace

TEST(CrashFlagStart, AStartThatEndsWithAMessageLeavesNoFlag)
{
    struct Case
    {
        const char* msName;
        const char* msDisplay;     // null: unset
        const char* msVideoDriver; // null: unset
        const char* msStderr;
    };
    const char* pDisplay = getenv("DISPLAY");
    ASSERT_NE(pDisplay, nullptr) << "this test opens windows: set DISPLAY";
    const std::string sDisplay = pDisplay;
    const std::vector<Case> vCases = {
        {"no DISPLAY", nullptr, nullptr, "DISPLAY is not set"},
        {"no X server", ":4987", nullptr, "could not be opened"},
        {"a display without an OpenGL window", sDisplay.c_str(), "dummy", "gave no OpenGL window"},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        cGameHarness game;
        std::filesystem::create_directories(game.UserFolder());
        const std::string sSettings = "<Screen Width=\"640\" Height=\"480\" />\n";
        vyrtest::WriteFile(game.UserFolder() + "main_settings.cfg", sSettings);
        pid_t lPid = StartProgram(game,
                                  [&]
                                  {
                                      if (c.msDisplay)
                                          setenv("DISPLAY", c.msDisplay, 1);
                                      else
                                          unsetenv("DISPLAY");
                                      if (c.msVideoDriver)
                                          setenv("SDL_VIDEODRIVER", c.msVideoDriver, 1);
                                      else
                                          unsetenv("SDL_VIDEODRIVER");
                                  });
        ASSERT_GT(lPid, 0);
        const int lStatus = vyrtest::WaitForChildOrKill(lPid, 60000);
        ASSERT_TRUE(WIFEXITED(lStatus)) << "status " << lStatus;
        EXPECT_EQ(WEXITSTATUS(lStatus), 1);
        const std::string sErr = vyrtest::ReadFile(game.File("stderr.txt"));
        EXPECT_NE(sErr.find(c.msStderr), std::string::npos) << sErr;
        EXPECT_FALSE(vyrtest::FileExists(game.UserFolder() + "crash_flag"));
        EXPECT_EQ(vyrtest::ReadFile(game.UserFolder() + "main_settings.cfg"), sSettings);
    }
}

TEST(CrashFlagStart, OnlyACrashLeavesTheFlagAStopSignalDoesNot)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "this test opens windows: set DISPLAY";
    struct Case
    {
        const char* msName;
        int mlSignal;
        bool mbFlagLeft;
    };
    const std::vector<Case> vCases = {
        {"SIGTERM", SIGTERM, false},
        {"SIGINT", SIGINT, false},
        {"SIGHUP", SIGHUP, false},
        {"a crash", SIGSEGV, true},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        const int lResult = SignalDuringStart(c.mlSignal);
        ASSERT_NE(lResult, -1) << "the start never was caught with its flag up";
        EXPECT_EQ((lResult & 0x100000) != 0, c.mbFlagLeft);
        const int lStatus = lResult & ~0x100000;
        if (!c.mbFlagLeft)
        {
            // Ended by the signal, as it would have been without the flag.
            ASSERT_TRUE(WIFSIGNALED(lStatus)) << "status " << lStatus;
            EXPECT_EQ(WTERMSIG(lStatus), c.mlSignal);
        }
    }
}

TEST(CrashFlagStart, AnUnreadableMainSettingsFileNoLongerStopsTheStart)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "this test opens windows: set DISPLAY";
    cGameHarness game;
    std::filesystem::create_directories(game.UserFolder());
    const std::string sFile = game.UserFolder() + "main_settings.cfg";
    vyrtest::WriteFile(sFile, "<Main ShowPreMenu=\"fal");
    // Under the address sanitizer the program's own leak check at its exit reports the GL
    // driver's allocations, made from a module unloaded by then that no suppression can name,
    // and would turn the clean exit looked for here into a failure. The game's own leaks are
    // looked for by the tests that run it in their process.
    pid_t lPid = StartProgram(game,
                              []
                              {
                                  const char* sAsan = getenv("ASAN_OPTIONS");
                                  const std::string sOptions =
                                      std::string(sAsan ? sAsan : "") + ":detect_leaks=0";
                                  setenv("ASAN_OPTIONS", sOptions.c_str(), 1);
                              });
    ASSERT_GT(lPid, 0);
    const bool bRunning =
        WaitFor(lPid, [&] { return game.LogText().find("Game Running\n") != std::string::npos; });
    if (!bRunning)
        kill(lPid, SIGKILL);
    ASSERT_TRUE(bRunning) << vyrtest::ReadFile(game.File("stderr.txt")) << game.LogText();
    // A stop signal once the game runs ends it as its window's close does.
    kill(lPid, SIGTERM);
    const int lStatus = vyrtest::WaitForChildOrKill(lPid, 60000);
    ASSERT_TRUE(WIFEXITED(lStatus)) << "status " << lStatus;
    EXPECT_EQ(WEXITSTATUS(lStatus), 0);
    EXPECT_EQ(vyrtest::ReadFile(sFile + ".bad"), "<Main ShowPreMenu=\"fal");
    EXPECT_NE(game.LogText().find("could not be read; kept as"), std::string::npos);
    EXPECT_EQ(vyrtest::ReadFile(game.File("stderr.txt")).find("Failed to load config file!"),
              std::string::npos);
}
