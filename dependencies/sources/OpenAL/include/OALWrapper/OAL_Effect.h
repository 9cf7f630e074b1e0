#pragma once
// Base of the EFX effects: an OpenAL effect name, a lock and the needs-update flag that the
// slot updater reads.
#include <SDL/SDL_mutex.h>

#include "OAL_LowLevelObject.h"

class cOAL_Effect : public iOAL_LowLevelObject
{
public:
    cOAL_Effect();
    virtual ~cOAL_Effect();

    void Lock();
    void Unlock();
    uint32_t GetEffectID() const { return mlEffectId; }
    // Read and cleared under the effect's lock.
    bool NeedsUpdate() const { return mbNeedsUpdate; }
    void SetUpdated() { mbNeedsUpdate = false; }

    bool CreateLowLevelID() override;
    bool DestroyLowLevelID() override;
    void SaveObjectState() override {}
    void RestoreObjectState() override {}
    bool IsValidObject() override;

protected:
    uint32_t mlEffectId = 0;
    bool mbNeedsUpdate = true;
    SDL_mutex* mpMutex = nullptr;
};
