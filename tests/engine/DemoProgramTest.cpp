// The game program as a whole: started under the test's display, it must open its window, run
// its loop and end cleanly however it is told to quit.
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "DemoFolder.h"
#include "TestSupport.h"
#include "impl/SDLEngineSetup.h"

// After gtest: Xlib defines None, which gtest uses as a name.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

using namespace vyr;

TEST(ProgramEntryTest, BuildsTheCommandLineFromTheArgumentsAfterTheProgramName)
{
    struct Case
    {
        std::vector<const char*> mvArgs;
        std::string msLine;
    };
    const std::vector<Case> vCases = {
        {{"game"}, ""},
        {{"game", "config/main_init.cfg"}, "config/main_init.cfg"},
        {{"game", "a", "-nobinreloc", "b"}, "a b"},
        {{"game", "-nobinreloc", "a", "b"}, "a b"},
        {{"game", "a", "-nobinreloc"}, "a"},
        {{"game", "-nobinreloc"}, ""},
        {{"game", "x-nobinreloc", "-nobinrelocs"}, "x-nobinreloc -nobinrelocs"},
        {{"game", "my file.cfg", "two"}, "my file.cfg two"},
    };
    for (const Case& c : vCases)
    {
        EXPECT_EQ(BuildCommandLine((int)c.mvArgs.size(), c.mvArgs.data()), c.msLine)
            << "arguments after \"" << c.mvArgs[0] << "\": " << c.mvArgs.size() - 1;
    }
}

namespace
{
    // Other programs open and close windows on the same display while this one walks them;
    // a window gone between listing and asking must not end the test (Xlib's default
    // handler exits the process).
    int IgnoreXError(Display*, XErrorEvent*)
    {
        return 0;
    }

    // A connection to the test's display, to find and poke the game's window.
    class XDisplay
    {
    public:
        XDisplay() : mpDisplay(XOpenDisplay(nullptr)) { XSetErrorHandler(IgnoreXError); }
        ~XDisplay()
        {
            if (mpDisplay)
                XCloseDisplay(mpDisplay);
        }
        Display* Get() const { return mpDisplay; }

        // The top-level window whose _NET_WM_PID is alPid; 0 when there is none yet.
        Window FindWindowOfProcess(pid_t alPid)
        {
            Atom pidAtom = XInternAtom(mpDisplay, "_NET_WM_PID", False);
            Window root = DefaultRootWindow(mpDisplay);
            Window rootOut = 0, parent = 0;
            Window* pChildren = nullptr;
            unsigned int lCount = 0;
            Window found = 0;
            if (!XQueryTree(mpDisplay, root, &rootOut, &parent, &pChildren, &lCount))
                return 0;
            for (unsigned int i = 0; i < lCount && found == 0; ++i)
            {
                Atom type = 0;
                int lFormat = 0;
                unsigned long lItems = 0, lAfter = 0;
                unsigned char* pData = nullptr;
                if (XGetWindowProperty(mpDisplay, pChildren[i], pidAtom, 0, 1, False, XA_CARDINAL,
                                       &type, &lFormat, &lItems, &lAfter, &pData) == Success &&
                    pData != nullptr && lItems == 1 && lFormat == 32)
                {
                    if ((pid_t)(*(unsigned long*)pData) == alPid)
                        found = pChildren[i];
                }
                if (pData)
                    XFree(pData);
            }
            if (pChildren)
                XFree(pChildren);
            return found;
        }

        // What the window manager sends when the close button is pressed.
        void SendClose(Window aWindow)
        {
            XEvent event = {};
            event.xclient.type = ClientMessage;
            event.xclient.window = aWindow;
            event.xclient.message_type = XInternAtom(mpDisplay, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = (long)XInternAtom(mpDisplay, "WM_DELETE_WINDOW", False);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(mpDisplay, aWindow, False, NoEventMask, &event);
            XFlush(mpDisplay);
        }

        // Escape pressed and held.
        void SendEscapeDown(Window aWindow)
        {
            XEvent event = {};
            event.xkey.type = KeyPress;
            event.xkey.display = mpDisplay;
            event.xkey.window = aWindow;
            event.xkey.root = DefaultRootWindow(mpDisplay);
            event.xkey.subwindow = None;
            event.xkey.time = CurrentTime;
            event.xkey.same_screen = True;
            event.xkey.keycode = XKeysymToKeycode(mpDisplay, XK_Escape);
            XSendEvent(mpDisplay, aWindow, True, KeyPressMask, &event);
            XFlush(mpDisplay);
        }

    private:
        Display* mpDisplay;
    };

    // The program, started in its own working folder on the game's content.
    class DemoProcess
    {
    public:
        explicit DemoProcess(const std::string& asSoundDriver) : mlPid(-1), mlStatus(0)
        {
            mlPid = fork();
            if (mlPid == 0)
            {
                // Never outlive a test that dies.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                // The game's content and a user folder of its own.
                if (!demofolder::Enter(mDir.Path()))
                    _exit(127);
                setenv("ALSOFT_DRIVERS", asSoundDriver.c_str(), 1);
                execl(VYR_DEMO_PROGRAM, VYR_DEMO_PROGRAM, (char*)nullptr);
                _exit(127);
            }
        }
        ~DemoProcess()
        {
            if (mlPid > 0 && !mbReaped)
            {
                kill(mlPid, SIGKILL);
                waitpid(mlPid, &mlStatus, 0);
            }
        }

        pid_t Pid() const { return mlPid; }
        std::string Log() const { return vyrtest::ReadFile(demofolder::LogPath(mDir.Path())); }

        // Polls every 20 ms for at most alTimeoutMs.
        bool WaitFor(const std::function<bool()>& aCondition, int alTimeoutMs)
        {
            for (int lWaited = 0; lWaited < alTimeoutMs; lWaited += 20)
            {
                if (aCondition())
                    return true;
                if (!mbReaped && waitpid(mlPid, &mlStatus, WNOHANG) == mlPid)
                    mbReaped = true;
                if (mbReaped)
                    return aCondition();
                usleep(20 * 1000);
            }
            return aCondition();
        }

        // True once the program has ended; its status is then in ExitStatus().
        bool WaitForExit(int alTimeoutMs)
        {
            WaitFor([this]() { return mbReaped; }, alTimeoutMs);
            return mbReaped;
        }
        int ExitStatus() const { return mlStatus; }

    private:
        vyrtest::TempDir mDir;
        pid_t mlPid;
        int mlStatus;
        bool mbReaped = false;
    };

    struct QuitCase
    {
        const char* msName;
        const char* msSoundDriver;
        std::function<void(XDisplay&, Window, pid_t)> mQuit;
    };

    const int kStartTimeoutMs = 30000;
    const int kExitTimeoutMs = 30000;
} // namespace

TEST(DemoProgramTest, OpensItsWindowRunsAndExitsCleanlyWhenToldTo)
{
#ifndef VYR_DEMO_PROGRAM
    FAIL() << "the build did not pass the path of MorvaneDemo (VYR_DEMO_PROGRAM)";
#else
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "this test opens windows: set DISPLAY";
    XDisplay display;
    ASSERT_NE(display.Get(), nullptr) << "cannot open the display";

    const std::vector<QuitCase> vCases = {
        {"window closed", "null", [](XDisplay& d, Window w, pid_t) { d.SendClose(w); }},
        // Escape on the intro and title screens moves on or does nothing, never quits: the
        // game must still run a second later, and then closes with its window.
        {"Escape pressed, then the window closed", "null",
         [](XDisplay& d, Window w, pid_t p)
         {
             d.SendEscapeDown(w);
             usleep(1000 * 1000);
             int lStatus = 0;
             EXPECT_EQ(waitpid(p, &lStatus, WNOHANG), 0) << "Escape ended the game";
             d.SendClose(w);
         }},
        {"SIGTERM", "null", [](XDisplay&, Window, pid_t p) { kill(p, SIGTERM); }},
        // No sound device opens: the game goes on without sound.
        {"SIGINT, no sound device", "no-such-driver",
         [](XDisplay&, Window, pid_t p) { kill(p, SIGINT); }},
    };
    for (const QuitCase& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        DemoProcess demo(c.msSoundDriver);
        ASSERT_GT(demo.Pid(), 0);

        Window window = 0;
        bool bRunning = demo.WaitFor(
            [&]()
            {
                window = display.FindWindowOfProcess(demo.Pid());
                return window != 0 && demo.Log().find("Game Running\n") != std::string::npos;
            },
            kStartTimeoutMs);
        ASSERT_TRUE(bRunning) << "no window or no main loop\n--- log ---\n" << demo.Log();

        c.mQuit(display, window, demo.Pid());
        ASSERT_TRUE(demo.WaitForExit(kExitTimeoutMs)) << "still running after the quit";
        ASSERT_TRUE(WIFEXITED(demo.ExitStatus()))
            << "ended by signal " << WTERMSIG(demo.ExitStatus());
        EXPECT_EQ(WEXITSTATUS(demo.ExitStatus()), 0);

        std::string sLog = demo.Log();
        size_t lStats = sLog.find("Statistics\n");
        size_t lUserExit = sLog.find("User Exit\n");
        size_t lDone = sLog.find("VYR Exit was successful!\n");
        EXPECT_NE(lStats, std::string::npos) << sLog;
        EXPECT_NE(lUserExit, std::string::npos) << sLog;
        EXPECT_NE(lDone, std::string::npos) << sLog;
        EXPECT_LT(lStats, lUserExit);
        EXPECT_LT(lUserExit, lDone);
        EXPECT_EQ(sLog.find("FATAL ERROR"), std::string::npos) << sLog;
        // With its core content found, the only error a start may log is the missing device.
        std::string sErrors;
        for (size_t lPos = sLog.find("ERROR: "); lPos != std::string::npos;
             lPos = sLog.find("ERROR: ", lPos + 1))
        {
            const std::string sLine = sLog.substr(lPos, sLog.find('\n', lPos) - lPos);
            if (sLine.find("continuing without sound") == std::string::npos)
                sErrors += sLine + "\n";
        }
        EXPECT_EQ(sErrors, "");
        if (std::string(c.msSoundDriver) != "null")
        {
            EXPECT_NE(sLog.find("continuing without sound"), std::string::npos) << sLog;
        }
    }
#endif
}
