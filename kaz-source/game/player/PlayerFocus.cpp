/*
 * Casts a body's user data, which must hold an iKazEntity pointer.
 */
#include "player/PlayerFocus.h"

#include "physics/PhysicsBody.h"

using namespace vyr;

iKazEntity* KazEntityOfBody(iPhysicsBody* apBody)
{
    return apBody ? static_cast<iKazEntity*>(apBody->GetUserData()) : nullptr;
}
