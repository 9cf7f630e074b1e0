/*
 * Wraps an SDL mutex that lives as long as the object; Lock and Unlock return false if it could
 * not be created or SDL reports an error.
 */
#include "impl/MutexSDL.h"

#include <SDL.h>

namespace vyr
{
    cMutexSDL::cMutexSDL() : mpMutex(SDL_CreateMutex()) {}

    cMutexSDL::~cMutexSDL()
    {
        if (mpMutex != nullptr)
            SDL_DestroyMutex(mpMutex);
    }

    bool cMutexSDL::Lock()
    {
        return mpMutex != nullptr && SDL_mutexP(mpMutex) != -1;
    }

    bool cMutexSDL::Unlock()
    {
        return mpMutex != nullptr && SDL_mutexV(mpMutex) != -1;
    }
} // namespace vyr
