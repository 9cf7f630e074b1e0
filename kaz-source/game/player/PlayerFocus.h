#pragma once
// What the crosshair points at: the closest body along a ray, and the game entity a physics
// body belongs to.
#include "math/MathTypes.h"

namespace vyr
{
    class iPhysicsBody;
    class iPhysicsWorld;
} // namespace vyr

class iKazEntity;

// The entity the game stored in the body's user data; null for none or no body.
iKazEntity* KazEntityOfBody(vyr::iPhysicsBody* apBody);

// The closest body the ray from avStart to avEnd hits, characters skipped; false when none.
// The distance is from avStart.
bool KazClosestBodyOnRay(vyr::iPhysicsWorld* apWorld, const vyr::cVector3f& avStart,
                         const vyr::cVector3f& avEnd, float* apDist, vyr::iPhysicsBody** apBody);
