#pragma once
// The wrapper's side of the Effects Extension: slots, effects, filters and the slot updater.
#include <atomic>
#include <list>
#include <vector>

#include <SDL/SDL_thread.h>

#include "OAL_Types.h"

class cOAL_EFXManager
{
public:
    bool Initialize(int alNumSlotsHint, int alNumSends, bool abUseThreading, int alSlotUpdateFreq);
    void Destroy();
    // Stops and joins the slot updater; the locks stay in use until Destroy.
    void StopUpdaterThread();

    void UpdateSlots();
    int UseEffect(cOAL_Effect* apEffect);
    cOAL_Effect_Reverb* CreateReverbEffect();
    cOAL_Filter* CreateFilter();
    void DestroyEffect(cOAL_Effect* apEffect);
    void DestroyFilter(cOAL_Filter* apFilter);

    static int SlotUpdaterThread(void* apData);

    int GetNumSlots() const { return mlNumSlots; }
    int GetNumSends() const { return mlNumSends; }
    cOAL_EffectSlot* GetSlot(int alIdx) const
    {
        return (alIdx >= 0 && alIdx < mlNumSlots) ? (*mpvSlots)[alIdx] : nullptr;
    }
    // Threading is on for the slots: their locks exist and are taken.
    bool UsesThread() const { return mbUsingThread; }
    int GetUpdaterWait() const { return mlThreadWaitTime; }
    long GetUpdatePasses() const { return mlUpdatePasses; }
    size_t GetNumEffects() const { return mplstEffectList ? mplstEffectList->size() : 0; }
    size_t GetNumFilters() const { return mplstFilterList ? mplstFilterList->size() : 0; }

private:
    int mlNumSlots = 0;
    int mlNumSends = 0;
    std::vector<cOAL_EffectSlot*>* mpvSlots = nullptr;
    std::list<cOAL_Effect*>* mplstEffectList = nullptr;
    std::list<cOAL_Filter*>* mplstFilterList = nullptr;
    bool mbUsingThread = false;
    // The slot updater's own run flag, apart from the lock switch above.
    std::atomic<bool> mbUpdaterRunning{false};
    std::atomic<long> mlUpdatePasses{0};
    SDL_Thread* mpUpdaterThread = nullptr;
    int mlThreadWaitTime = 0;
};
