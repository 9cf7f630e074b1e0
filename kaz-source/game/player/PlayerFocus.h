#pragma once
// The game entity a physics body belongs to. What the crosshair points at is the map helper's
// closest-entity query (map/MapHelper.h).
namespace vyr
{
    class iPhysicsBody;
} // namespace vyr

class iKazEntity;

// The entity the game stored in the body's user data; null for none or no body.
iKazEntity* KazEntityOfBody(vyr::iPhysicsBody* apBody);
