#pragma once
// The crash flag is meant to survive only a start that crashed. These keep it from surviving a
// start that ended any other way: a fatal error that told the player why, or a stop signal
// (Ctrl-C, a closed terminal, kill) that arrived while the engine started.
#include "system/SystemTypes.h"

namespace vyr
{
    class cEngine;
}

// Called after the flag file asFile is written: from then on a fatal error or a stop signal
// removes it.
void KazCrashFlagGuardArm(const vyr::tWString& asFile);
// Called when the flag is lowered. From then on SIGTERM and SIGINT ask apEngine to end its main
// loop, as the window system's quit does; null (the engine is gone) lets them end the program.
void KazCrashFlagGuardDisarm(vyr::cEngine* apEngine);
