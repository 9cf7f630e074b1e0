#pragma once
// A flat world for the player tests, built through the booted game's engine the way a map
// gives the player its physics world: a floor, the player's body made in it and the player
// placed on it. The scene steps the world's physics every logic step.
#include <string>

#include "GameHarness.h"
#include "engine/Engine.h"
#include "physics/CollideShape.h"
#include "physics/Physics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "scene/Scene.h"
#include "scene/World.h"

namespace vyrtest
{
    class cPlayerTestWorld
    {
    public:
        // Call inside the first frame of a booted game.
        void Create()
        {
            vyr::cEngine* pEngine = gpBase->mpEngine;
            mpWorld = pEngine->GetScene()->CreateWorld("player_test");
            mpPhysics = pEngine->GetPhysics()->CreateWorld(false);
            mpPhysics->SetAccuracyLevel(vyr::ePhysicsAccuracy_Medium);
            mpPhysics->SetWorldSize(vyr::cVector3f(-300, -300, -300),
                                    vyr::cVector3f(300, 300, 300));
            mpWorld->SetPhysicsWorld(mpPhysics, true);
            AddBox(vyr::cVector3f(0, -0.5f, 0), vyr::cVector3f(80, 1, 80));

            cKazPlayer* pPlayer = gpBase->mpPlayer;
            pPlayer->Reset();
            pPlayer->CreateCharacterBody(mpPhysics);
            pPlayer->OnMapEnter(nullptr);
            Place(vyr::cVector3f(0, 0, 0));
        }

        vyr::iPhysicsBody* AddBox(const vyr::cVector3f& avCentre, const vyr::cVector3f& avSize)
        {
            vyr::iPhysicsBody* pBody =
                mpPhysics->CreateBody("box", mpPhysics->CreateBoxShape(avSize, nullptr));
            pBody->SetPosition(avCentre);
            return pBody;
        }

        void Place(const vyr::cVector3f& avFeet, float afYaw = 0)
        {
            gpBase->mpPlayer->PlaceAt(avFeet, afYaw);
        }

        // What the map handler does when the map goes.
        void Destroy()
        {
            if (mpWorld == nullptr)
                return;
            gpBase->mpPlayer->OnMapLeave(nullptr);
            gpBase->mpPlayer->DestroyWorldEntities(nullptr);
            gpBase->mpEngine->GetScene()->DestroyWorld(mpWorld);
            mpWorld = nullptr;
            mpPhysics = nullptr;
        }

        vyr::cVector3f Feet() const
        {
            return gpBase->mpPlayer->GetCharacterBody()->GetFeetPosition();
        }

        vyr::cWorld* mpWorld = nullptr;
        vyr::iPhysicsWorld* mpPhysics = nullptr;
    };

    // The in-game screen with the player's input routed, as when a map is being played.
    void StartPlayerInput();
} // namespace vyrtest
