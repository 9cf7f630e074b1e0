/*
 * Starts an Xvfb child, learns its display number through a pipe and points DISPLAY at it; the
 * destructor restores the variable and then ends the child. A failed start leaves its reason in
 * msFailure and does not change DISPLAY.
 */
#include "PrivateDisplay.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "TestSupport.h"

namespace vyrtest
{
    cPrivateDisplay::cPrivateDisplay()
    {
        int vPipe[2];
        if (pipe(vPipe) != 0)
        {
            msFailure = std::string("pipe: ") + std::strerror(errno);
            return;
        }
        mlPid = fork();
        if (mlPid == 0)
        {
            // Ends the server when the test process dies without running the destructor; the
            // setting survives the exec.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(vPipe[0]);
            // The server picks a free number and writes it to the pipe once it listens.
            const std::string sFd = std::to_string(vPipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", sFd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", "-noreset", (char*)nullptr);
            // Reached only when the exec fails. Leaving closes the pipe, so the parent reads end
            // of file and reports the failure.
            _exit(127);
        }
        // While the parent held this end open, a dead child would give no end of file and the poll
        // would run its full 20 seconds.
        close(vPipe[1]);
        if (mlPid < 0)
        {
            msFailure = std::string("fork: ") + std::strerror(errno);
            close(vPipe[0]);
            return;
        }
        std::string sNumber;
        pollfd poll_fd = {vPipe[0], POLLIN, 0};
        while (poll(&poll_fd, 1, 20000) > 0)
        {
            char c;
            if (read(vPipe[0], &c, 1) != 1 || c == '\n')
                break;
            sNumber += c;
        }
        close(vPipe[0]);
        if (sNumber.empty())
        {
            msFailure = "Xvfb did not start (is it installed?)";
            return;
        }
        msName = ":" + sNumber;
        if (const char* sPrev = std::getenv("DISPLAY"))
        {
            mbHadPrevious = true;
            msPrevious = sPrev;
        }
        setenv("DISPLAY", msName.c_str(), 1);
    }

    cPrivateDisplay::~cPrivateDisplay()
    {
        if (!msName.empty())
        {
            if (mbHadPrevious)
                setenv("DISPLAY", msPrevious.c_str(), 1);
            else
                unsetenv("DISPLAY");
        }
        // The check matters: kill with -1, the result of a failed fork, would signal every process
        // it may.
        if (mlPid > 0)
        {
            kill(mlPid, SIGTERM);
            WaitForChildOrKill(mlPid, 5000);
        }
    }
} // namespace vyrtest
