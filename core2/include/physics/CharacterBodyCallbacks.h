#pragma once
// The three world-query callbacks a character body owns: the vertical (ground) test, the
// horizontal (push) tests and the rays of step climbing and ground checks.
#include "physics/PhysicsWorld.h"

namespace vyr
{
    class iCharacterBody;

    // Picks the body the character rides, tells the game, and weighs down on what it stands on.
    class cCharacterBodyCollideGravity final : public iPhysicsWorldCollisionCallback
    {
    public:
        explicit cCharacterBodyCollideGravity(iCharacterBody* apCharBody) : mpCharBody(apCharBody)
        {
        }
        void OnCollision(iPhysicsBody* apBody, cCollideData* apCollideData) override;

    private:
        iCharacterBody* mpCharBody;
    };

    // Pushes light bodies and characters the character walks into.
    class cCharacterBodyCollidePush final : public iPhysicsWorldCollisionCallback
    {
    public:
        explicit cCharacterBodyCollidePush(iCharacterBody* apCharBody) : mpCharBody(apCharBody) {}
        void OnCollision(iPhysicsBody* apBody, cCollideData* apCollideData) override;

    private:
        iCharacterBody* mpCharBody;
    };

    // The nearest hit on a body that blocks characters.
    class cCharacterBodyRay final : public iPhysicsRayCallback
    {
    public:
        void Clear()
        {
            mfMinDist = 10000;
            mbCollide = false;
        }
        bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams) override;

        float mfMinDist = 10000;
        cVector3f mvNormal = cVector3f(0, 0, 0);
        bool mbCollide = false;
    };
} // namespace vyr
