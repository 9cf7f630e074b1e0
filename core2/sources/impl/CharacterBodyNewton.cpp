/*
 * Hands name, world and size on to iCharacterBody; construction and destruction do nothing further
 * here.
 */
#include "impl/CharacterBodyNewton.h"

namespace vyr
{
    cCharacterBodyNewton::cCharacterBodyNewton(const tString& asName, iPhysicsWorld* apWorld,
                                               const cVector3f& avSize)
        : iCharacterBody(asName, apWorld, avSize)
    {
    }

    cCharacterBodyNewton::~cCharacterBodyNewton() {}
} // namespace vyr
