// The game program started where no window can be opened, as a new user might start it: it
// must leave the terminal alone, say why on stderr, and end with exit code 1.
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "DemoFolder.h"
#include "TestSupport.h"

namespace
{
    struct NoDisplayCase
    {
        const char* msName;
        const char* msDisplay;     // null: unset
        const char* msVideoDriver; // null: unset
        const char* msReason;      // what stderr must say
    };

    struct Outcome
    {
        int mlStatus = -1;
        std::string msStdout;
        std::string msStderr;
        std::string msLog;
    };

    size_t CountOf(const std::string& asText, const std::string& asPart)
    {
        size_t lCount = 0;
        for (size_t lPos = asText.find(asPart); lPos != std::string::npos;
             lPos = asText.find(asPart, lPos + 1))
            ++lCount;
        return lCount;
    }

    void SetOrUnset(const char* apName, const char* apValue)
    {
        if (apValue != nullptr)
            setenv(apName, apValue, 1);
        else
            unsetenv(apName);
    }

#ifdef VYR_DEMO_PROGRAM
    // Runs the program in a folder of its own, its output to files there; -1 as status when it
    // had to be killed.
    Outcome RunDemo(const NoDisplayCase& aCase)
    {
        vyrtest::TempDir dir;
        pid_t lPid = fork();
        if (lPid == 0)
        {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (!demofolder::Enter(dir.Path()))
                _exit(127);
            int lIn = open("/dev/null", O_RDONLY);
            int lOut = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int lErr = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (lIn < 0 || lOut < 0 || lErr < 0 || dup2(lIn, 0) < 0 || dup2(lOut, 1) < 0 ||
                dup2(lErr, 2) < 0)
                _exit(127);
            SetOrUnset("DISPLAY", aCase.msDisplay);
            SetOrUnset("SDL_VIDEODRIVER", aCase.msVideoDriver);
            // A terminal a text-terminal video driver could take over.
            setenv("TERM", "xterm", 1);
            setenv("ALSOFT_DRIVERS", "null", 1);
            execl(VYR_DEMO_PROGRAM, VYR_DEMO_PROGRAM, (char*)nullptr);
            _exit(127);
        }

        Outcome outcome;
        if (lPid < 0)
            return outcome;
        // A guard against a hang only: the program ends at once.
        outcome.mlStatus = vyrtest::WaitForChildOrKill(lPid, 60000);
        outcome.msStdout = vyrtest::ReadFile(dir.File("stdout.txt"));
        outcome.msStderr = vyrtest::ReadFile(dir.File("stderr.txt"));
        outcome.msLog = vyrtest::ReadFile(demofolder::LogPath(dir.Path()));
        return outcome;
    }
#endif
} // namespace

TEST(DemoWithoutDisplayTest, LeavesTheTerminalAloneSaysWhyOnStderrAndExitsWithOne)
{
#ifndef VYR_DEMO_PROGRAM
    FAIL() << "the build did not pass the path of MorvaneDemo (VYR_DEMO_PROGRAM)";
#else
    const std::vector<NoDisplayCase> vCases = {
        {"DISPLAY not set", nullptr, nullptr, "No display could be opened: DISPLAY is not set"},
        {"DISPLAY names no X server", ":4987", nullptr,
         "No display could be opened: the X display \":4987\" named by DISPLAY could not be "
         "opened"},
        // Asked for by name, a driver is used, and its failure is named.
        {"SDL_VIDEODRIVER names a driver without OpenGL", nullptr, "dummy",
         "No display could be opened: the SDL video driver \"dummy\" named by SDL_VIDEODRIVER "
         "gave no OpenGL window"},
    };
    for (const NoDisplayCase& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        Outcome outcome = RunDemo(c);
        ASSERT_NE(outcome.mlStatus, -1) << "killed after a minute";
        ASSERT_TRUE(WIFEXITED(outcome.mlStatus))
            << "ended by signal " << WTERMSIG(outcome.mlStatus);
        EXPECT_EQ(WEXITSTATUS(outcome.mlStatus), 1) << outcome.msStderr;
        // Nothing for the terminal: no text-mode screen was drawn on it.
        EXPECT_EQ(outcome.msStdout, "");
        EXPECT_NE(outcome.msStderr.find(c.msReason), std::string::npos) << outcome.msStderr;
        // The fatal line once, with its caption once.
        EXPECT_EQ(CountOf(outcome.msStderr, "FATAL ERROR"), 1u) << outcome.msStderr;
        EXPECT_EQ(CountOf(outcome.msLog, "FATAL ERROR: "), 1u) << outcome.msLog;
    }
#endif
}
