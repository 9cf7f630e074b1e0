/*
 * Removes a flag file when a stop signal or fatal error ends the start, and later turns stop
 * signals into a request to the engine. Arming stores the path, installs handlers where the
 * default action stood and hooks fatal errors. Disarming leaves the file alone and points SIGTERM
 * and SIGINT at the engine. Handlers and callers share the path, the armed flag and the engine
 * pointer.
 */
#include "core/CrashFlagGuard.h"

#include <csignal>
#include <cstring>

#include <unistd.h>

#include "engine/Engine.h"
#include "system/FatalErrorHook.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Read by a signal handler: a fixed buffer, filled before the handler can run.
    char gsFlagPath[4096];
    volatile sig_atomic_t gbArmed = 0;
    cEngine* volatile gpRunningEngine = nullptr;

    const int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
    bool gvInstalled[3] = {false, false, false};

    void RemoveFlag()
    {
        if (gbArmed)
        {
            gbArmed = 0;
            unlink(gsFlagPath);
        }
    }

    void OnStopSignal(int alSignal)
    {
        if (gbArmed)
            RemoveFlag();
        else if (alSignal != SIGHUP && gpRunningEngine != nullptr)
        {
            gpRunningEngine->Exit();
            return;
        }
        // With the default action back, the raised signal ends the program as that signal would
        // have, once this handler returns.
        signal(alSignal, SIG_DFL);
        raise(alSignal);
    }

    void InstallStopHandlers()
    {
        for (int i = 0; i < 3; ++i)
        {
            if (gvInstalled[i])
                continue;
            struct sigaction old;
            if (sigaction(kStopSignals[i], nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
                continue; // ignored (nohup) or someone else's: left alone
            struct sigaction action;
            std::memset(&action, 0, sizeof(action));
            action.sa_handler = &OnStopSignal;
            sigemptyset(&action.sa_mask);
            gvInstalled[i] = sigaction(kStopSignals[i], &action, nullptr) == 0;
        }
    }
} // namespace

void KazCrashFlagGuardArm(const tWString& asFile)
{
    const tString sPath = cString::To8Char(asFile);
    // The terminator must fit too: 4095 bytes pass, 4096 leave the guard unarmed.
    if (sPath.size() >= sizeof(gsFlagPath))
        return;
    std::memcpy(gsFlagPath, sPath.c_str(), sPath.size() + 1);
    InstallStopHandlers();
    SetFatalErrorHook(&RemoveFlag);
    // Raised last, so a handler cannot act on a path that is only partly copied.
    gbArmed = 1;
}

void KazCrashFlagGuardDisarm(cEngine* apEngine)
{
    gbArmed = 0;
    gpRunningEngine = apEngine;
    // Nothing quits the main loop on a hang-up; it ends the program as it did before.
    if (gvInstalled[2])
    {
        signal(SIGHUP, SIG_DFL);
        gvInstalled[2] = false;
    }
}
