#pragma once
// A rigid body of a physics world. It is an entity: its local matrix is the body's pose, its
// active flag switches it in the simulation, and other entities can hang on it.
#include "math/MathTypes.h"
#include "scene/Entity3D.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iCollideShape;
    class iPhysicsWorld;

    class iPhysicsBody : public iEntity3D
    {
    public:
        // Neither the world nor the shape is owned.
        iPhysicsBody(const tString& asName, iPhysicsWorld* apWorld, iCollideShape* apShape)
            : iEntity3D(asName), mpWorld(apWorld), mpShape(apShape), mbCollideCharacter(true),
              mbIsCharacter(false), mbVolatile(false), mbBlocksSound(false)
        {
        }
        ~iPhysicsBody() override {}

        iPhysicsWorld* GetWorld() const { return mpWorld; }
        iCollideShape* GetShape() const { return mpShape; }

        // 0 for a static body.
        virtual float GetMass() = 0;
        virtual void SetLinearVelocity(const cVector3f& avVel) = 0;
        virtual void SetAngularVelocity(const cVector3f& avVel) = 0;
        // Wakes a sleeping body.
        virtual void Enable() = 0;

        // The body blocks characters.
        bool GetCollideCharacter() const { return mbCollideCharacter; }
        void SetCollideCharacter(bool abX) { mbCollideCharacter = abX; }
        // Set on the bodies of character bodies.
        bool IsCharacter() const { return mbIsCharacter; }
        void SetIsCharacter(bool abX) { mbIsCharacter = abX; }
        // Kept for the game.
        bool IsVolatile() const { return mbVolatile; }
        void SetVolatile(bool abX) { mbVolatile = abX; }
        // Only such bodies muffle the sounds behind them.
        bool GetBlocksSound() const { return mbBlocksSound; }
        void SetBlocksSound(bool abX) { mbBlocksSound = abX; }

    protected:
        iPhysicsWorld* mpWorld;
        iCollideShape* mpShape;

        bool mbCollideCharacter;
        bool mbIsCharacter;
        bool mbVolatile;
        bool mbBlocksSound;
    };
} // namespace vyr
