#pragma once
// An X server of the test's own: for tests that move the shared pointer (warps, grabs), which
// tests running beside them on one display would move too. Start it before the first window
// opens; DISPLAY points at it for the object's life and is put back after.
#include <string>

#include <sys/types.h>

namespace vyrtest
{
    class cPrivateDisplay
    {
    public:
        cPrivateDisplay();
        ~cPrivateDisplay();
        cPrivateDisplay(const cPrivateDisplay&) = delete;
        cPrivateDisplay& operator=(const cPrivateDisplay&) = delete;

        // False, with the reason in Failure(), when the server did not start.
        bool Ok() const { return mlPid > 0 && !msName.empty(); }
        const std::string& Failure() const { return msFailure; }
        const std::string& Name() const { return msName; }

    private:
        pid_t mlPid = -1;
        std::string msName;
        std::string msFailure;
        std::string msPrevious;
        bool mbHadPrevious = false;
    };
} // namespace vyrtest
