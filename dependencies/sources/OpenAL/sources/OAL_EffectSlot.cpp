/*
 * Wraps one auxiliary effect slot and the effect plugged into it. OpenAL copies an effect's
 * parameters into the slot when it is attached, so later changes to the effect are not heard by
 * themselves. AttachEffect makes the first copy, and Update attaches the same effect again
 * whenever it reports a change.
 */
#include "OALWrapper/OAL_EffectSlot.h"

#include "OALWrapper/OAL_EFX.h"
#include "OALWrapper/OAL_EFXManager.h"
#include "OALWrapper/OAL_Effect.h"
#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_ScopedLock.h"

using namespace oal_efx;

cOAL_EffectSlot::cOAL_EffectSlot(cOAL_EFXManager* apManager, int alIndex)
    : mlIndex(alIndex), mpManager(apManager)
{
    // The mutex is made just for a manager with an updater thread; otherwise it is not created
    // here and Lock and Unlock do nothing.
    if (mpManager->UsesThread())
        mpMutex = SDL_CreateMutex();
    mbStatus = CreateLowLevelID();
}

cOAL_EffectSlot::~cOAL_EffectSlot()
{
    if (mpMutex)
        SDL_DestroyMutex(mpMutex);
    DestroyLowLevelID();
}

void cOAL_EffectSlot::Lock()
{
    if (mpMutex && mpManager->UsesThread())
        SDL_mutexP(mpMutex);
}

void cOAL_EffectSlot::Unlock()
{
    if (mpMutex && mpManager->UsesThread())
        SDL_mutexV(mpMutex);
}

bool cOAL_EffectSlot::CreateLowLevelID()
{
    ClearALErrors();
    alGenAuxiliaryEffectSlots(1, &mlObjectId);
    if (OAL_ALFailed("alGenAuxiliaryEffectSlots(1,&mlObjectId)",
                     "cOAL_EffectSlot::CreateLowLevelID"))
        return false;
    return IsValidObject();
}

bool cOAL_EffectSlot::DestroyLowLevelID()
{
    ClearALErrors();
    alDeleteAuxiliaryEffectSlots(1, &mlObjectId);
    if (OAL_ALFailed("alDeleteAuxiliaryEffectSlots(1,&mlObjectId)",
                     "cOAL_EffectSlot::DestroyLowLevelID"))
        return false;
    return !IsValidObject();
}

bool cOAL_EffectSlot::IsValidObject()
{
    ClearALErrors();
    return alIsAuxiliaryEffectSlot(mlObjectId) == AL_TRUE;
}

void cOAL_EffectSlot::SetGain(float afGain)
{
    // Written as a negated test so that NaN also ends up as 0. For the rest, -0.2 becomes 0 and
    // 1.5 becomes 1.
    if (!(afGain > 0))
        afGain = 0;
    else if (afGain > 1)
        afGain = 1;
    ClearALErrors();
    alAuxiliaryEffectSlotf(mlObjectId, AL_EFFECTSLOT_GAIN, afGain);
    OAL_ALFailed("alAuxiliaryEffectSlotf (mlObjectId, AL_EFFECTSLOT_GAIN, afGain)",
                 "cOAL_EffectSlot::SetGain");
}

// A null effect empties the slot by sending AL_EFFECT_NULL. The lock keeps the updater from using
// the effect pointer while it is being exchanged.
bool cOAL_EffectSlot::AttachEffect(cOAL_Effect* apEffect)
{
    cOAL_ScopedLock lock(this);
    mpEffect = apEffect;
    ClearALErrors();
    alAuxiliaryEffectSloti(mlObjectId, AL_EFFECTSLOT_EFFECT,
                           mpEffect ? static_cast<ALint>(mpEffect->GetEffectID()) : AL_EFFECT_NULL);
    bool bFailed = OAL_ALFailed("alAuxiliaryEffectSloti (mlObjectId, AL_EFFECTSLOT_EFFECT, "
                                "((mpEffect == NULL)? AL_EFFECT_NULL : mpEffect->GetEffectID()) )",
                                "cOAL_EffectSlot::AttachEffect");
    return !bFailed;
}

void cOAL_EffectSlot::Reset()
{
    SetGain(0);
    AttachEffect(nullptr);
}

void cOAL_EffectSlot::SetAutoAdjust(bool abAuto)
{
    ClearALErrors();
    alAuxiliaryEffectSloti(mlObjectId, AL_EFFECTSLOT_AUXILIARY_SEND_AUTO,
                           abAuto ? AL_TRUE : AL_FALSE);
    OAL_ALFailed("alAuxiliaryEffectSloti (mlObjectId, AL_EFFECTSLOT_AUXILIARY_SEND_AUTO, "
                 "(ALboolean) abAuto)",
                 "cOAL_EffectSlot::SetAutoAdjust");
}

// The caller must hold the slot's lock, as UpdateSlots does, so that mpEffect stays the same
// between the null test and its use.
void cOAL_EffectSlot::Update()
{
    if (mpEffect == nullptr)
        return;
    // Keeps the reverb setters out from the test of the flag until it is cleared. A setter that
    // waits here marks the effect again afterwards, so its change is picked up by the next pass.
    cOAL_ScopedLock lock(mpEffect);
    if (mpEffect->NeedsUpdate())
    {
        ClearALErrors();
        alAuxiliaryEffectSloti(mlObjectId, AL_EFFECTSLOT_EFFECT,
                               static_cast<ALint>(mpEffect->GetEffectID()));
        OAL_ALFailed("alAuxiliaryEffectSloti(mlObjectId, AL_EFFECTSLOT_EFFECT, "
                     "mpEffect->GetEffectID())",
                     "cOAL_EffectSlot::Update");
        mpEffect->SetUpdated();
    }
}
