#pragma once
// The GL device the display benchmarks run on: one window for the whole program.
#include <SDL.h>

#include "impl/LowLevelGraphicsSDL.h"
#include "impl/SDLDisplay.h"

namespace vyrbench
{
    // Opens the device on first use; null, then and on every later call, when SDL video or
    // the device cannot start (no display).
    inline vyr::cLowLevelGraphicsSDL* OpenBenchDevice(int alWidth, int alHeight)
    {
        static vyr::cLowLevelGraphicsSDL* pDevice = nullptr;
        static bool bTried = false;
        if (bTried)
            return pDevice;
        bTried = true;

        if (vyr::InitSDLWithDisplay(SDL_INIT_VIDEO) != 0)
            return nullptr;
        pDevice = new vyr::cLowLevelGraphicsSDL();
        if (!pDevice->Init(alWidth, alHeight, 32, 0, 0, vyr::eGpuProgramFormat_GLSL, "bench",
                           vyr::cVector2l(0, 0)))
        {
            delete pDevice;
            pDevice = nullptr;
        }
        return pDevice;
    }
} // namespace vyrbench
