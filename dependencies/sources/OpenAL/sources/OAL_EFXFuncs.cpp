// The EFX side of the interface: nothing happens unless the device runs an EFX manager.
#include "OALWrapper/OAL_Device.h"
#include "OALWrapper/OAL_EFXManager.h"
#include "OALWrapper/OAL_EffectSlot.h"
#include "OALWrapper/OAL_Effect_Reverb.h"
#include "OALWrapper/OAL_Filter.h"
#include "OALWrapper/OAL_Funcs.h"
#include "OALWrapper/OAL_Source.h"
#include "OALWrapper/OAL_ScopedLock.h"

namespace
{
    // Gives null both without a device and with EFX inactive, so one null test in a caller covers
    // the two cases.
    cOAL_EFXManager* Manager()
    {
        return (gpDevice && gpDevice->IsEFXActive()) ? gpDevice->GetEFXManager() : nullptr;
    }

    // Runs aOp with the manager and the source behind the handle, holding the source's lock until
    // aOp returns. Without EFX, or when GetSource finds nothing for the handle, aOp is not run and
    // the caller gets no sign of it.
    template <typename tOp> void WithEFXSource(int alSource, tOp aOp)
    {
        cOAL_EFXManager* pManager = Manager();
        if (pManager == nullptr)
            return;
        cOAL_Source* pSource = gpDevice->GetSource(alSource);
        if (pSource == nullptr)
            return;
        cOAL_ScopedLock lock(pSource);
        aOp(pManager, pSource);
    }
} // namespace

// The manager keeps the new effect in its list and owns it, so it must be given back through
// OAL_Effect_Destroy and not deleted by the caller. Null means that EFX is off or that the effect
// could not be created.
cOAL_Effect_Reverb* OAL_Effect_Reverb_Create()
{
    cOAL_EFXManager* pManager = Manager();
    return pManager ? pManager->CreateReverbEffect() : nullptr;
}

cOAL_Filter* OAL_Filter_Create()
{
    cOAL_EFXManager* pManager = Manager();
    return pManager ? pManager->CreateFilter() : nullptr;
}

// The manager takes the effect out of the slots that hold it and then deletes it, so the pointer
// must not be used after this call.
void OAL_Effect_Destroy(cOAL_Effect* apEffect)
{
    if (cOAL_EFXManager* pManager = Manager())
        pManager->DestroyEffect(apEffect);
}

void OAL_Filter_Destroy(cOAL_Filter* apFilter)
{
    if (cOAL_EFXManager* pManager = Manager())
        pManager->DestroyFilter(apFilter);
}

// False stands for four cases: no EFX, a null effect, an index without a slot, or a refusal by
// OpenAL. As null is turned away here, this call cannot be used to empty a slot.
bool OAL_EffectSlot_AttachEffect(int alSlot, cOAL_Effect* apEffect)
{
    cOAL_EFXManager* pManager = Manager();
    if (pManager == nullptr || apEffect == nullptr)
        return false;
    cOAL_EffectSlot* pSlot = pManager->GetSlot(alSlot);
    return pSlot ? pSlot->AttachEffect(apEffect) : false;
}

// The slot brings the gain into 0 to 1 itself, so it is passed on as it came.
void OAL_EffectSlot_SetGain(int alSlot, float afGain)
{
    cOAL_EFXManager* pManager = Manager();
    if (pManager == nullptr)
        return;
    if (cOAL_EffectSlot* pSlot = pManager->GetSlot(alSlot))
        pSlot->SetGain(afGain);
}

void OAL_EffectSlot_SetAutoAdjust(int, bool) {}

// Runs one update pass on the calling thread. A manager without an updater thread depends on it:
// until a pass runs, changed parameters of an attached effect do not reach its slot.
void OAL_UpdateEffectSlots()
{
    if (cOAL_EFXManager* pManager = Manager())
        pManager->UpdateSlots();
}

// The slot index is turned into a slot by the manager while the source is locked; slot and filter
// are then set for the send in a single call.
void OAL_Source_SetAuxSend(int alSource, int alSend, int alSlot, cOAL_Filter* apFilter)
{
    WithEFXSource(alSource, [&](cOAL_EFXManager* m, cOAL_Source* p)
                  { p->SetAuxSend(alSend, m->GetSlot(alSlot), apFilter); });
}

void OAL_Source_SetAuxSendSlot(int alSource, int alSend, int alSlot)
{
    WithEFXSource(alSource, [&](cOAL_EFXManager* m, cOAL_Source* p)
                  { p->SetAuxSendSlot(alSend, m->GetSlot(alSlot)); });
}

void OAL_Source_SetAuxSendFilter(int alSource, int alSend, cOAL_Filter* apFilter)
{
    WithEFXSource(alSource,
                  [&](cOAL_EFXManager*, cOAL_Source* p) { p->SetAuxSendFilter(alSend, apFilter); });
}

void OAL_Source_SetDirectFilter(int alSource, cOAL_Filter* apFilter)
{
    WithEFXSource(alSource,
                  [&](cOAL_EFXManager*, cOAL_Source* p) { p->SetDirectFilter(apFilter); });
}

void OAL_Source_SetFiltering(int alSource, bool abEnabled, int alFlags)
{
    WithEFXSource(alSource, [&](cOAL_EFXManager*, cOAL_Source* p)
                  { p->SetFilterEnabled(abEnabled, alFlags); });
}

void OAL_Source_SetFilterType(int alSource, _eOALFilterType aType)
{
    WithEFXSource(alSource,
                  [&](cOAL_EFXManager*, cOAL_Source* p)
                  {
                      // The type is stored first and UpdateFiltering follows under the same lock,
                      // so no other holder of that lock finds the new type with the old filtering.
                      // The two gain setters below keep the same order.
                      p->SetFilterType(aType);
                      p->UpdateFiltering();
                  });
}

void OAL_Source_SetFilterGain(int alSource, float afGain)
{
    WithEFXSource(alSource,
                  [&](cOAL_EFXManager*, cOAL_Source* p)
                  {
                      p->SetFilterGain(afGain);
                      p->UpdateFiltering();
                  });
}

void OAL_Source_SetFilterGainHF(int alSource, float afGain)
{
    WithEFXSource(alSource,
                  [&](cOAL_EFXManager*, cOAL_Source* p)
                  {
                      p->SetFilterGainHF(afGain);
                      p->UpdateFiltering();
                  });
}

// Changes the type, but goes back to the earlier one if OpenAL refuses. Example: a low-pass filter
// is asked to become high-pass and the driver rejects it; GetStatus is false, so SetType runs
// again with low-pass, which also sets the status anew.
void OAL_Filter_SetType(cOAL_Filter* apFilter, _eOALFilterType aType)
{
    if (Manager() == nullptr || apFilter == nullptr)
        return;
    // Must be read before SetType, which overwrites the stored type even when the change fails.
    _eOALFilterType prevType = apFilter->GetType();
    apFilter->SetType(aType);
    if (!apFilter->GetStatus())
        apFilter->SetType(prevType);
}

void OAL_Filter_SetGain(cOAL_Filter* apFilter, float afGain)
{
    if (Manager() && apFilter)
        apFilter->SetGain(afGain);
}

void OAL_Filter_SetGainHF(cOAL_Filter* apFilter, float afGain)
{
    if (Manager() && apFilter)
        apFilter->SetGainHF(afGain);
}

// The name serves as both function suffix and method: SetDensity yields
// OAL_Effect_Reverb_SetDensity, which calls apEffect->SetDensity(afX). Ranges are enforced in
// those methods, so the wrappers test just for EFX and a null effect.
#define OAL_REVERB_SETTER(name)                                                                    \
    void OAL_Effect_Reverb_##name(cOAL_Effect_Reverb* apEffect, float afX)                         \
    {                                                                                              \
        if (Manager() && apEffect)                                                                 \
            apEffect->name(afX);                                                                   \
    }
OAL_REVERB_SETTER(SetDensity)
OAL_REVERB_SETTER(SetDiffusion)
OAL_REVERB_SETTER(SetGain)
OAL_REVERB_SETTER(SetGainHF)
OAL_REVERB_SETTER(SetGainLF)
OAL_REVERB_SETTER(SetDecayTime)
OAL_REVERB_SETTER(SetDecayHFRatio)
OAL_REVERB_SETTER(SetDecayLFRatio)
OAL_REVERB_SETTER(SetReflectionsGain)
OAL_REVERB_SETTER(SetReflectionsDelay)
OAL_REVERB_SETTER(SetLateReverbGain)
OAL_REVERB_SETTER(SetLateReverbDelay)
OAL_REVERB_SETTER(SetEchoTime)
OAL_REVERB_SETTER(SetEchoDepth)
OAL_REVERB_SETTER(SetModulationTime)
OAL_REVERB_SETTER(SetModulationDepth)
OAL_REVERB_SETTER(SetAirAbsorptionGainHF)
OAL_REVERB_SETTER(SetHFReference)
OAL_REVERB_SETTER(SetLFReference)
OAL_REVERB_SETTER(SetRoomRolloffFactor)
#undef OAL_REVERB_SETTER

void OAL_Effect_Reverb_SetReflectionsPan(cOAL_Effect_Reverb* apEffect, const float* apX)
{
    // A null apX may be passed on because SetPan ignores it; otherwise it must point to three
    // floats.
    if (Manager() && apEffect)
        apEffect->SetReflectionsPan(apX);
}

void OAL_Effect_Reverb_SetLateReverbPan(cOAL_Effect_Reverb* apEffect, const float* apX)
{
    if (Manager() && apEffect)
        apEffect->SetLateReverbPan(apX);
}

void OAL_Effect_Reverb_SetDecayHFLimit(cOAL_Effect_Reverb* apEffect, char abX)
{
    if (Manager() && apEffect)
        apEffect->SetDecayHFLimit(abX);
}
