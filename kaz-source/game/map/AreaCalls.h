#pragma once
// What the area kinds need of the modules above the map (the player, its states and helpers,
// the props and the HUD). Defined in AreaCalls.cpp beside the module setup.
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iCharacterBody;
    class iPhysicsBody;
    class iPhysicsMaterial;
    class cSurfaceData;
} // namespace vyr

class iKazArea;
class iKazEntity;
class cKazMap;
class cKazArea_Ladder;
class cKazCommentaryIcon;

float KazAreaPlayerSanity();
void KazAreaShowMessage(const vyr::tWString& asText);
void KazAreaStartFlashback(const vyr::tString& asFile, const vyr::tString& asCallback);
bool KazAreaInsanityEventIsPossible();
void KazAreaStartInsanityEvent();
// The blood-splat kind, head spin on, never lethal.
void KazAreaDamagePlayer(float afAmount);
void KazAreaShakeScreen(float afAmount, float afTime, float afFadeInTime, float afFadeOutTime);

// The player's current state lets the body float.
bool KazAreaAllowBuoyancy(vyr::iPhysicsBody* apBody);
// The character body is the player's.
bool KazAreaIsPlayerCharBody(vyr::iCharacterBody* apCharBody);
bool KazAreaPlayerIsInWater();
// In water with its speed multiplier, and the step sound when asStepSound is not null.
void KazAreaSetPlayerInWater(bool abInWater, float afSpeedMul, const vyr::tString* asStepSound);
// The enemy of the character body (none: nothing happens) enters the water, remembering the
// surface height and its surface data, or leaves it.
void KazAreaSetEnemyInWater(vyr::iCharacterBody* apCharBody, bool abInWater, float afSurfaceY,
                            vyr::cSurfaceData* apSurfaceData);

// The player's current state hears that a body is being caught.
void KazAreaOnAttachBodyToStickyArea(vyr::iPhysicsBody* apBody);
// The entity is a prop; its body by unique ID (null when it has none).
bool KazAreaEntityIsProp(iKazEntity* apEntity);
vyr::iPhysicsBody* KazAreaPropBodyFromID(iKazEntity* apProp, int alBodyID);
// A prop's main body, or its first; null without bodies.
vyr::iPhysicsBody* KazAreaPropMainBody(iKazEntity* apProp);

vyr::iCharacterBody* KazAreaPlayerCharBody();
// Hands the ladder and the start position to the ladder state and changes to it.
void KazAreaStartLadder(cKazArea_Ladder* apLadder, const vyr::cVector3f& avStartPos);

// The commentary effect: start the icon's recording, or stop the one playing.
void KazAreaStartCommentary(cKazCommentaryIcon* apIcon);
void KazAreaStopCommentary(cKazCommentaryIcon* apIcon);
