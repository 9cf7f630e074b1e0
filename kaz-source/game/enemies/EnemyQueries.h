#pragma once
// The map and player queries the enemies ask each step. In the current map the map helper
// answers sight and light, as it does for the player: a shadow-casting spot light behind a wall
// gives no light, and the player's own lantern never counts. A world that is no current map
// (an enemy built for itself) is asked directly.
#include "math/MathTypes.h"
#include "player/PlayerTypes.h"

namespace vyr
{
    class cWorld;
    class iCharacterBody;
    class iCollideShape;
} // namespace vyr

class cKazPlayer;

// True when no body that collides, other than character bodies, lies on the line.
bool KazEnemyLineOfSight(vyr::cWorld* apWorld, const vyr::cVector3f& avStart,
                         const vyr::cVector3f& avEnd);

// The summed light of the world's visible lights at the point, the player's lantern left out:
// each point or spot light its largest colour channel times max(0, 1 - distance / radius), a
// box light holding the point its largest channel. Not clamped.
float KazEnemyLightLevelAtPos(vyr::cWorld* apWorld, const vyr::cVector3f& avPos);

// The player, null outside a game.
cKazPlayer* KazEnemyPlayer();
vyr::iCharacterBody* KazEnemyPlayerBody();
bool KazEnemyPlayerIsDead();
bool KazEnemyPlayerLanternLit();
bool KazEnemyPlayerCrouching();
// The player body's horizontal speed, in units per second.
float KazEnemyPlayerSpeed();

// Damage from a shape: hits the player's body and other characters' bodies (when asked) that
// the shape at the matrix touches; true when something was hit.
bool KazEnemyShapeDamage(vyr::cWorld* apWorld, vyr::iCollideShape* apShape,
                         const vyr::cMatrixf& a_mtxTransform, vyr::iCharacterBody* apSelf,
                         float afMinDamage, float afMaxDamage, float afForce, int alStrength,
                         eKazDamageType aDamageType, bool abHitOtherCharacters, bool abHitPlayer,
                         bool abLethal);
