/*
 * Holds one OpenAL effect object and the mutex that guards its parameters. The constructor makes
 * both and leaves in mbStatus whether the effect is usable, which a creator must test since
 * construction itself reports nothing.
 */
#include "OALWrapper/OAL_Effect.h"

#include "OALWrapper/OAL_EFX.h"
#include "OALWrapper/OAL_Helper.h"

using namespace oal_efx;

cOAL_Effect::cOAL_Effect()
{
    mpMutex = SDL_CreateMutex();
    mbStatus = CreateLowLevelID();
}

cOAL_Effect::~cOAL_Effect()
{
    DestroyLowLevelID();
    if (mpMutex)
        SDL_DestroyMutex(mpMutex);
}

void cOAL_Effect::Lock()
{
    if (mpMutex)
        SDL_mutexP(mpMutex);
}

void cOAL_Effect::Unlock()
{
    if (mpMutex)
        SDL_mutexV(mpMutex);
}

bool cOAL_Effect::CreateLowLevelID()
{
    ClearALErrors();
    alGenEffects(1, &mlEffectId);
    if (OAL_ALFailed("alGenEffects ( 1, &mlEffectId );", "cOAL_Effect::CreateLowLevelID"))
        return false;
    return IsValidObject();
}

bool cOAL_Effect::DestroyLowLevelID()
{
    // Without a valid effect there is nothing to delete, and that counts as success.
    if (!IsValidObject())
        return true;
    ClearALErrors();
    alDeleteEffects(1, &mlEffectId);
    return !OAL_ALFailed("alDeleteEffects( 1, &mlEffectId )", "cOAL_Effect::DestroyLowLevelID");
}

bool cOAL_Effect::IsValidObject()
{
    ClearALErrors();
    return alIsEffect(mlEffectId) == AL_TRUE;
}
