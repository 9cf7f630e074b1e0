/*
 * Declares one function pointer for each Effects Extension call, all generated from a single list
 * macro. The list is expanded with a small helper macro that says what to make of each entry, so
 * the pointers' types and names are written down once. LoadEntryPoints has to succeed before code
 * calls through these pointers, because the extension's functions are looked up while the program
 * runs and may not be there.
 */
#pragma once
// The Effects Extension's entry points, fetched at run time with alGetProcAddress. They live
// in a namespace so they never clash with the library's own exported symbols.
#include <AL/al.h>
#include <AL/efx.h>

namespace oal_efx
{
// Each entry gives the pointer type first and the function name second, and X is whatever macro
// the user of the list passes in. A new entry point is added here, and every expansion of the list
// then picks it up. Each line but the last must end in a backslash, or the list is cut off at that
// point.
#define OAL_EFX_ENTRY_POINTS(X)                                                                    \
    X(LPALGENAUXILIARYEFFECTSLOTS, alGenAuxiliaryEffectSlots)                                      \
    X(LPALDELETEAUXILIARYEFFECTSLOTS, alDeleteAuxiliaryEffectSlots)                                \
    X(LPALISAUXILIARYEFFECTSLOT, alIsAuxiliaryEffectSlot)                                          \
    X(LPALAUXILIARYEFFECTSLOTI, alAuxiliaryEffectSloti)                                            \
    X(LPALAUXILIARYEFFECTSLOTIV, alAuxiliaryEffectSlotiv)                                          \
    X(LPALAUXILIARYEFFECTSLOTF, alAuxiliaryEffectSlotf)                                            \
    X(LPALAUXILIARYEFFECTSLOTFV, alAuxiliaryEffectSlotfv)                                          \
    X(LPALGETAUXILIARYEFFECTSLOTI, alGetAuxiliaryEffectSloti)                                      \
    X(LPALGETAUXILIARYEFFECTSLOTIV, alGetAuxiliaryEffectSlotiv)                                    \
    X(LPALGETAUXILIARYEFFECTSLOTF, alGetAuxiliaryEffectSlotf)                                      \
    X(LPALGETAUXILIARYEFFECTSLOTFV, alGetAuxiliaryEffectSlotfv)                                    \
    X(LPALGENEFFECTS, alGenEffects)                                                                \
    X(LPALDELETEEFFECTS, alDeleteEffects)                                                          \
    X(LPALISEFFECT, alIsEffect)                                                                    \
    X(LPALEFFECTI, alEffecti)                                                                      \
    X(LPALEFFECTIV, alEffectiv)                                                                    \
    X(LPALEFFECTF, alEffectf)                                                                      \
    X(LPALEFFECTFV, alEffectfv)                                                                    \
    X(LPALGETEFFECTI, alGetEffecti)                                                                \
    X(LPALGETEFFECTIV, alGetEffectiv)                                                              \
    X(LPALGETEFFECTF, alGetEffectf)                                                                \
    X(LPALGETEFFECTFV, alGetEffectfv)                                                              \
    X(LPALGENFILTERS, alGenFilters)                                                                \
    X(LPALDELETEFILTERS, alDeleteFilters)                                                          \
    X(LPALISFILTER, alIsFilter)                                                                    \
    X(LPALFILTERI, alFilteri)                                                                      \
    X(LPALFILTERIV, alFilteriv)                                                                    \
    X(LPALFILTERF, alFilterf)                                                                      \
    X(LPALFILTERFV, alFilterfv)                                                                    \
    X(LPALGETFILTERI, alGetFilteri)                                                                \
    X(LPALGETFILTERIV, alGetFilteriv)                                                              \
    X(LPALGETFILTERF, alGetFilterf)                                                                \
    X(LPALGETFILTERFV, alGetFilterfv)

// Turns one entry into a declaration: X(LPALGENEFFECTS, alGenEffects) becomes extern
// LPALGENEFFECTS alGenEffects. It carries its own semicolon, which is why neither the list nor the
// line that expands it has one. Being extern, each pointer still needs exactly one definition in a
// source file.
#define OAL_EFX_DECLARE(type, name) extern type name;
    // Expanded inside the namespace, so the full name is for example oal_efx::alGenEffects. The
    // helper macro is dropped right after, which keeps it from leaking into files that include
    // this header.
    OAL_EFX_ENTRY_POINTS(OAL_EFX_DECLARE)
#undef OAL_EFX_DECLARE

    // Fills every entry point; false when one is missing.
    bool LoadEntryPoints();
} // namespace oal_efx
