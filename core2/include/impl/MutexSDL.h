/*
 * Wraps one SDL mutex handle per object behind the engine's mutex interface; copying is deleted so
 * two objects never share a handle.
 */
#pragma once
// Mutex over SDL's mutexes.
#include "system/MutEx.h"

struct SDL_mutex;

namespace vyr
{
    class cMutexSDL : public iMutex
    {
    public:
        cMutexSDL();
        ~cMutexSDL();
        cMutexSDL(const cMutexSDL&) = delete;
        cMutexSDL& operator=(const cMutexSDL&) = delete;

        bool Lock() override;
        bool Unlock() override;

    private:
        SDL_mutex* mpMutex;
    };
} // namespace vyr
