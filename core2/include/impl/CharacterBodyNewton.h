#pragma once
// The character body of a kit-backed world. Everything it does is engine-side; it exists so the
// world type names what it makes.
#include "physics/CharacterBody.h"

namespace vyr
{
    class cCharacterBodyNewton final : public iCharacterBody
    {
    public:
        cCharacterBodyNewton(const tString& asName, iPhysicsWorld* apWorld,
                             const cVector3f& avSize);
        ~cCharacterBodyNewton() override;
    };
} // namespace vyr
