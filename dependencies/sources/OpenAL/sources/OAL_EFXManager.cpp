/*
 * Brings up EFX and owns the slots, effects and filters made through it. Initialize loads the
 * entry points, finds out how many slots OpenAL grants, builds the slot objects and the two lists,
 * and starts the optional updater thread last. That thread, or the caller through UpdateSlots,
 * locks each slot in turn and lets it pass on a changed effect. Destroy stops the thread before it
 * frees anything the thread could read. A null container marks a manager that is not up, and the
 * create and destroy methods then do nothing.
 */
#include "OALWrapper/OAL_EFXManager.h"

#include <SDL/SDL_timer.h>

#include "OALWrapper/OAL_EFX.h"
#include "OALWrapper/OAL_EffectSlot.h"
#include "OALWrapper/OAL_Effect_Reverb.h"
#include "OALWrapper/OAL_Filter.h"
#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_LoggerObject.h"
#include "OALWrapper/OAL_ScopedLock.h"

using namespace oal_efx;

namespace
{
    // Also the size of the probe array in Initialize, so the loop there must stop at it: a hint of
    // 300 tries at most 256 slots.
    const int kMaxProbedSlots = 256;

    // The text goes in as an argument to "%s", so a percent sign in it is printed and not read as
    // a format.
    void Log(eOAL_LogVerbose aLevel, eOAL_LogMsg aType, const char* asText)
    {
        iOAL_LoggerObject::LogMsg("", aLevel, aType, "%s", asText);
    }
} // namespace

// Both ways to return false, missing entry points and not a single slot, come before the
// containers are allocated, so a failed start leaves nothing to free.
bool cOAL_EFXManager::Initialize(int alNumSlotsHint, int alNumSends, bool abUseThreading,
                                 int alSlotUpdateFreq)
{
    ClearALErrors("cOAL_EFXManager::Initialize");
    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "Initializing EFX Manager...\n");
    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "Initializing function pointers...\n");
    if (!LoadEntryPoints())
    {
        Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Error, "Failed initializing function pointers\n");
        return false;
    }
    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "Done\n");

    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "Calculating max slots...\n");
    ALuint lTempSlot[kMaxProbedSlots];
    mlNumSlots = 0;
    // Counts slots by creating them until OpenAL refuses, the hint is met or the array is full.
    // With a hint of 8 and a driver that grants 4, the fifth call fails and the loop ends with
    // mlNumSlots at 4, leaving the failed entry out of the count.
    while (mlNumSlots < alNumSlotsHint && mlNumSlots < kMaxProbedSlots)
    {
        alGenAuxiliaryEffectSlots(1, &lTempSlot[mlNumSlots]);
        if (OAL_ALFailed("alGenAuxiliaryEffectSlots(1,&lTempSlot[mlNumSlots])",
                         "cOAL_EFXManager::Initialize"))
            break;
        Log(eOAL_LogVerbose_High, eOAL_LogMsg_Info, "Effect Slot Object successfully created\n");
        ++mlNumSlots;
    }
    if (mlNumSlots == 0)
    {
        Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Error,
            "Error creating Slots. Failed to initialize EFX.\n");
        return false;
    }
    iOAL_LoggerObject::LogMsg("", eOAL_LogVerbose_Medium, eOAL_LogMsg_Info,
                              "Created %d Low Level Effect Slots, %d hinted\n", mlNumSlots,
                              alNumSlotsHint);
    // The probe slots are given back because each cOAL_EffectSlot generates its own below; if they
    // were kept, they would use up the supply just measured.
    alDeleteAuxiliaryEffectSlots(mlNumSlots, lTempSlot);
    OAL_ALFailed("alDeleteAuxiliaryEffectSlots ( mlNumSlots, lTempSlot )",
                 "cOAL_EFXManager::Initialize");

    mlNumSends = alNumSends;
    // A rate of 0 cannot drive a thread: the caller then updates the slots itself.
    mbUsingThread = abUseThreading && alSlotUpdateFreq > 0;
    // Turns updates per second into whole milliseconds: a rate of 30 gives 33, and a rate above
    // 1000 gives 0.
    if (mbUsingThread)
        mlThreadWaitTime = 1000 / alSlotUpdateFreq;

    mpvSlots = new std::vector<cOAL_EffectSlot*>();
    mpvSlots->reserve(mlNumSlots);
    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "Creating High Level Effect Slots\n");
    // The thread choice has to be settled before this loop, since the slot constructor asks the
    // manager for it to decide whether to make a mutex. The index handed over is the slot's place
    // in the vector.
    for (int i = 0; i < mlNumSlots; ++i)
        mpvSlots->push_back(new cOAL_EffectSlot(this, i));
    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "Done creating Effect Slots\n");

    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "Creating Filter and Effect containers\n");
    mplstEffectList = new std::list<cOAL_Effect*>();
    mplstFilterList = new std::list<cOAL_Filter*>();
    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "Done creating containers\n");

    if (mbUsingThread)
    {
        Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "Launching Slot updater thread...\n");
        // Set before the thread exists, because its loop tests the flag at once and would end
        // straight away if it were still false.
        mbUpdaterRunning = true;
        mpUpdaterThread = SDL_CreateThread(SlotUpdaterThread, this);
        if (mpUpdaterThread == nullptr)
            mbUpdaterRunning = false;
    }
    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "EFX succesfully initialized.\n");
    return true;
}

// Clears the flag and waits for the thread to leave its loop, which can take the rest of a pass
// plus one full delay. Without a thread it returns at once, so it can be called again.
void cOAL_EFXManager::StopUpdaterThread()
{
    if (mpUpdaterThread == nullptr)
        return;
    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "Stopping Slot updater...\n");
    mbUpdaterRunning = false;
    SDL_WaitThread(mpUpdaterThread, nullptr);
    mpUpdaterThread = nullptr;
}

void cOAL_EFXManager::Destroy()
{
    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Command, "Destroying EFX Manager...\n");
    // Has to come first: the updater walks the slot vector and reads the effects that are deleted
    // below.
    StopUpdaterThread();
    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "Destroying Effect Slots...\n");
    if (mpvSlots)
    {
        for (cOAL_EffectSlot* pSlot : *mpvSlots)
        {
            // Mutes and empties the slot while its OpenAL object still exists. Slots go before
            // effects, so no slot is left holding a deleted effect.
            pSlot->Reset();
            delete pSlot;
        }
        delete mpvSlots;
        mpvSlots = nullptr;
    }
    mlNumSlots = 0;
    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "Destroying Effects...\n");
    if (mplstEffectList)
    {
        for (cOAL_Effect* pEffect : *mplstEffectList)
            delete pEffect;
        delete mplstEffectList;
        // Null makes later create and destroy calls return early and lets Destroy run twice
        // without a second delete.
        mplstEffectList = nullptr;
    }
    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "Destroying Filters...\n");
    if (mplstFilterList)
    {
        for (cOAL_Filter* pFilter : *mplstFilterList)
            delete pFilter;
        delete mplstFilterList;
        mplstFilterList = nullptr;
    }
    mbUsingThread = false;
    Log(eOAL_LogVerbose_Medium, eOAL_LogMsg_Info, "EFX Manager successfully destroyed\n");
}

// Takes the slot's lock here and the effect's lock inside Update. Code that needs both should keep
// this order, or it could deadlock with the updater.
void cOAL_EFXManager::UpdateSlots()
{
    if (mpvSlots)
        for (cOAL_EffectSlot* pSlot : *mpvSlots)
        {
            cOAL_ScopedLock lock(pSlot);
            pSlot->Update();
        }
    ++mlUpdatePasses;
}

// Puts the effect into the first empty slot that accepts it and returns that slot's index, or -1
// if none does.
int cOAL_EFXManager::UseEffect(cOAL_Effect* apEffect)
{
    if (apEffect == nullptr || mpvSlots == nullptr)
        return -1;
    for (cOAL_EffectSlot* pSlot : *mpvSlots)
    {
        if (pSlot->GetEffect() != nullptr)
            continue;
        if (pSlot->AttachEffect(apEffect))
            return pSlot->GetIndex();
        // AttachEffect keeps the pointer even when OpenAL refuses it, so without this reset
        // GetEffect would go on reporting the slot as taken.
        pSlot->Reset();
    }
    return -1;
}

// The false argument lets the reverb try the EAX kind first and fall back to the standard one. An
// effect that got neither is deleted here and never enters the list.
cOAL_Effect_Reverb* cOAL_EFXManager::CreateReverbEffect()
{
    if (mplstEffectList == nullptr)
        return nullptr;
    cOAL_Effect_Reverb* pReverb = new cOAL_Effect_Reverb(false);
    if (!pReverb->GetStatus())
    {
        delete pReverb;
        return nullptr;
    }
    mplstEffectList->push_back(pReverb);
    return pReverb;
}

cOAL_Filter* cOAL_EFXManager::CreateFilter()
{
    if (mplstFilterList == nullptr)
        return nullptr;
    cOAL_Filter* pFilter = new cOAL_Filter();
    if (!pFilter->GetStatus())
    {
        delete pFilter;
        return nullptr;
    }
    mplstFilterList->push_back(pFilter);
    return pFilter;
}

void cOAL_EFXManager::DestroyEffect(cOAL_Effect* apEffect)
{
    if (apEffect == nullptr || mplstEffectList == nullptr)
        return;
    // A slot left pointing at a freed effect would be read by the slot updater.
    if (mpvSlots)
        for (cOAL_EffectSlot* pSlot : *mpvSlots)
            if (pSlot->GetEffect() == apEffect)
                pSlot->AttachEffect(nullptr);
    // Taken off the list before the delete, or Destroy would delete it again. The effect must come
    // from this manager and be passed once, as the delete happens whether or not the list held it.
    mplstEffectList->remove(apEffect);
    delete apEffect;
}

void cOAL_EFXManager::DestroyFilter(cOAL_Filter* apFilter)
{
    if (apFilter == nullptr || mplstFilterList == nullptr)
        return;
    mplstFilterList->remove(apFilter);
    delete apFilter;
}

// The wait is read once at the start, so a change to mlThreadWaitTime has no effect on a running
// thread. The flag is tested between passes, so a pass that has begun is completed.
int cOAL_EFXManager::SlotUpdaterThread(void* apData)
{
    cOAL_EFXManager* pManager = static_cast<cOAL_EFXManager*>(apData);
    int lWait = pManager->mlThreadWaitTime;
    while (pManager->mbUpdaterRunning)
    {
        pManager->UpdateSlots();
        SDL_Delay(lWait);
    }
    return 0;
}
