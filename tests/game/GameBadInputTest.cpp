// The game program given broken or missing files: each start stops with a message naming what
// is wrong and exit code 1, never a crash, and leaves no crash flag behind.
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
    // mlStatus is the raw wait status, to be read with the W macros. It stays at -1 if the program
    // could not be forked.
    struct cOutcome
    {
        int mlStatus = -1;
        std::string msStderr;
    };

    // The built program in the harness's working folder, with its HOME; killed after a minute.
    cOutcome RunProgram(const cGameHarness& aGame, const std::string& asArg)
    {
        cOutcome outcome;
        const std::string sErr = aGame.File("stderr.txt");
        pid_t lPid = fork();
        if (lPid == 0)
        {
            // If the test itself dies, the kernel kills the program too, so a hanging start is not
            // left behind. The setting survives the exec.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // Opened before the chdir, so the path means the same file here as in the parent,
            // which reads it later.
            int lErr = open(sErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // 127 differs from the exit code 1 the test expects, so a failed setup cannot pass for
            // a proper stop. _exit() leaves without running the exit handlers and flushing the
            // buffers copied from the test process.
            if (chdir(aGame.Dir().c_str()) != 0 || lErr < 0 || dup2(lErr, 2) < 0)
                _exit(127);
            // OpenAL Soft then plays to no device, so the start does not depend on the machine's
            // sound.
            setenv("ALSOFT_DRIVERS", "null", 1);
            // An empty argument is left out altogether, and the program then takes
            // config/main_init.cfg, as the messages of those cases show.
            if (asArg.empty())
                execl(VYR_DEMO_PROGRAM, VYR_DEMO_PROGRAM, (char*)nullptr);
            else
                execl(VYR_DEMO_PROGRAM, VYR_DEMO_PROGRAM, asArg.c_str(), (char*)nullptr);
            // Reached when execl() fails, since it does not return otherwise.
            _exit(127);
        }
        if (lPid < 0)
            return outcome;
        outcome.mlStatus = vyrtest::WaitForChildOrKill(lPid, 60000);
        // Read after the wait, when the program has ended and its messages are complete.
        outcome.msStderr = vyrtest::ReadFile(sErr);
        return outcome;
    }

    // One way to spoil the start: mBreak changes the harness's files before the program runs, and
    // the other fields say how to start it and what it has to report.
    struct cBadInputCase
    {
        const char* msName;
        std::function<void(cGameHarness&)> mBreak;
        const char* msArg;
        const char* msMessage; // on stderr after "Error!: "
        // Null for the cases where the main init file could not be used. That file names the user
        // folder, so no log there is checked.
        const char* msLogLine; // in the user folder's log, or null
    };
} // namespace

TEST(GameBadInput, EachBrokenFileStopsTheStartWithItsMessageAndExitCodeOne)
{
    const std::vector<cBadInputCase> vCases = {
        {"missing main init file", [](cGameHarness&) {}, "config/none.cfg",
         "Could not load main init file: config/none.cfg", nullptr},
        {"malformed main init file",
         [](cGameHarness& g) { g.Write("config/main_init.cfg", "<Directories MainSaveFolder=\""); },
         "", "Could not load main init file: config/main_init.cfg", nullptr},
        {"main init file of another kind",
         [](cGameHarness& g) { g.Write("config/main_init.cfg", "\x89PNG\r\n\x1a\n\x00\x01"); }, "",
         "Could not load main init file: config/main_init.cfg", nullptr},
        {"user folder that is a path",
         [](cGameHarness& g)
         { g.SetConfigKey("config/main_init.cfg", "Directories", "MainSaveFolder", "../../x"); },
         "", "Invalid MainSaveFolder in main init file: config/main_init.cfg", nullptr},
        {"malformed default main settings",
         [](cGameHarness& g) { g.Write("config/default_main_settings.cfg", "<Main <Screen"); }, "",
         "Failed to load config file!", "default_main_settings.cfg"},
        {"missing game configuration",
         [](cGameHarness& g) { std::filesystem::remove(g.File("config/game.cfg")); }, "",
         "Failed to load game config file!", "config/game.cfg"},
        {"missing menu configuration",
         [](cGameHarness& g) { std::filesystem::remove(g.File("config/menu.cfg")); }, "",
         "Failed to load menu config file!", "config/menu.cfg"},
        {"malformed demo configuration",
         [](cGameHarness& g) { g.Write("config/demo.cfg", "<Demo"); }, "",
         "Failed to load demo config file!", "config/demo.cfg"},
        {"missing resource folder list",
         [](cGameHarness& g) { std::filesystem::remove(g.File("config/resources.cfg")); }, "",
         "Could not load resource folder list: config/resources.cfg",
         "ERROR: Could not load the resource folder list 'config/resources.cfg'"},
        {"no language file anywhere",
         [](cGameHarness& g) {
             // Points the game at a folder that does not exist. The expected message shows the
             // path made from it: nolang/ plus english.lang.
             g.SetConfigKey("config/main_init.cfg", "Directories", "GameLanguageFolder", "nolang/");
         },
         "", "Could not load language file: nolang/english.lang",
         "ERROR: Could not load language file 'nolang/english.lang'"},
        {"malformed default key bindings, no menus",
         [](cGameHarness& g)
         {
             // The menus are turned off as well, so that the start itself goes on to read the key
             // bindings.
             g.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowMenu", "false");
             g.Write("config/default_user_keys.cfg", "<Attack Primary=");
         },
         "", "Failed to load config file!", "default_user_keys.cfg"},
    };
    for (const cBadInputCase& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        // A new harness for each case keeps one case's broken files from reaching the next.
        cGameHarness game;
        c.mBreak(game);
        const cOutcome outcome = RunProgram(game, c.msArg);
        // Has to come before the W macros, which mean something for a real wait status alone. A
        // failed ASSERT here or below ends the whole test, so the remaining cases are not run.
        ASSERT_NE(outcome.mlStatus, -1) << "still running after a minute";
        ASSERT_TRUE(WIFEXITED(outcome.mlStatus))
            << "ended by signal " << WTERMSIG(outcome.mlStatus);
        EXPECT_EQ(WEXITSTATUS(outcome.mlStatus), 1) << outcome.msStderr;
        EXPECT_NE(outcome.msStderr.find(std::string("Error!: ") + c.msMessage), std::string::npos)
            << outcome.msStderr;
        // The flag is for crashes. A start that stops with its message must not leave one, or the
        // next start would find signs of a crash that did not happen.
        EXPECT_FALSE(vyrtest::FileExists(game.UserFolder() + "crash_flag"));
        if (c.msLogLine)
        {
            const std::string sLog = game.LogText();
            EXPECT_NE(sLog.find(c.msLogLine), std::string::npos) << sLog;
            // The cause has to be in the log as an ordinary error line, without the text of a
            // fatal error.
            EXPECT_EQ(sLog.find("FATAL ERROR"), std::string::npos) << sLog;
        }
    }
}
