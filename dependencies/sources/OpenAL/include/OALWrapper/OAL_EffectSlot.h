#pragma once
// One auxiliary effect slot and the effect attached to it.
#include <SDL/SDL_mutex.h>

#include "OAL_LowLevelObject.h"
#include "OAL_Types.h"

class cOAL_EffectSlot final : public iOAL_LowLevelObject
{
public:
    cOAL_EffectSlot(cOAL_EFXManager* apManager, int alIndex);
    ~cOAL_EffectSlot();

    void Lock();
    void Unlock();
    void SetGain(float afGain);
    bool AttachEffect(cOAL_Effect* apEffect);
    void Reset();
    void SetAutoAdjust(bool abAuto);
    // Re-attaches a changed effect; the caller holds the slot's lock.
    void Update();

    bool CreateLowLevelID() override;
    bool DestroyLowLevelID() override;
    void SaveObjectState() override {}
    void RestoreObjectState() override {}
    bool IsValidObject() override;

    int GetIndex() const { return mlIndex; }
    cOAL_Effect* GetEffect() const { return mpEffect; }

private:
    int mlIndex;
    cOAL_Effect* mpEffect = nullptr;
    cOAL_EFXManager* mpManager;
    SDL_mutex* mpMutex = nullptr;
};
