#pragma once
// What the area kinds need of the modules above the map (the HUD). Defined in AreaCalls.cpp
// beside the module setup.
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

class cKazCommentaryIcon;

void KazAreaShowMessage(const vyr::tWString& asText);
bool KazAreaInsanityEventIsPossible();
void KazAreaStartInsanityEvent();
void KazAreaShakeScreen(float afAmount, float afTime, float afFadeInTime, float afFadeOutTime);

// The commentary effect: start the icon's recording, or stop the one playing.
void KazAreaStartCommentary(cKazCommentaryIcon* apIcon);
void KazAreaStopCommentary(cKazCommentaryIcon* apIcon);
