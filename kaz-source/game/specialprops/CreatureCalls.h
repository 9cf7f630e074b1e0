#pragma once
// What the emotion stone asks of the HUD above it (defined in CreatureCalls.cpp beside the
// module setup). Safe without a booted game: it does nothing.
#include "system/SystemTypes.h"

// The emotion flash with the language text of the category and entry and the sound entity
// file (none when empty).
void KazCreatureStartEmotionFlash(const vyr::tString& asTextCat, const vyr::tString& asTextEntry,
                                  const vyr::tString& asSound);
