#pragma once
// The booted game with the Grunt's or the lurker's fixture map loaded, current and entered (its
// script's OnStart run), the player's body standing in it, and logic steps of 1/60 s that update
// the map's entities and then the world.
#include <functional>
#include <string>

#include "MapTestFixture.h"
#include "core/KazBase.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPathfinder.h"
#include "enemies/Enemy_Grunt.h"
#include "enemies/Enemy_WaterLurker.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "scene/World.h"

namespace vyrtest
{
    class GruntRoom : public MapTest
    {
    protected:
        static constexpr float kStep = 1.0f / 60.0f;

        void TearDown() override
        {
            if (gpBase && gpBase->mpPlayer && gpBase->mpPlayer->GetCharacterBody())
                gpBase->mpPlayer->DestroyWorldEntities(nullptr);
            MapTest::TearDown();
        }

        // Boots (seeding the random numbers), loads the map, makes it current, puts the player
        // at the feet position and enters the map with its script.
        cKazMap* Enter(const std::string& asMap, const vyr::cVector3f& avPlayerFeet)
        {
            BootGame();
            vyr::cMath::Randomize(1234);
            mpMap = LoadMap(asMap);
            MakeCurrent(mpMap);
            gpBase->mpPlayer->CreateCharacterBody(mpMap->GetPhysicsWorld());
            PlacePlayer(avPlayerFeet);
            mpMap->OnEnter(true, true);
            return mpMap;
        }

        cKazEnemy_Grunt* Grunt(const char* asName = "grunt")
        {
            return dynamic_cast<cKazEnemy_Grunt*>(
                mpMap->GetEntityByName(asName, eKazEntityType_Enemy, -1));
        }
        cKazEnemy_WaterLurker* Lurker(const char* asName = "lurker")
        {
            return dynamic_cast<cKazEnemy_WaterLurker*>(
                mpMap->GetEntityByName(asName, eKazEntityType_Enemy, -1));
        }

        static void PlacePlayer(const vyr::cVector3f& avFeet)
        {
            gpBase->mpPlayer->PlaceAt(avFeet, 0);
        }
        // The enemy's feet at the point, turned to face the player.
        static void PlaceFacingPlayer(iKazEnemy* apEnemy, const vyr::cVector3f& avFeet)
        {
            vyr::iCharacterBody* pBody = apEnemy->GetCharacterBody();
            pBody->SetFeetPosition(avFeet, false);
            const vyr::cVector3f vPlayer = gpBase->mpPlayer->GetCharacterBody()->GetPosition();
            pBody->SetYaw(-vyr::cMath::GetAngleFromPoints2D(vyr::cVector2f(avFeet.x, avFeet.z),
                                                            vyr::cVector2f(vPlayer.x, vPlayer.z)));
            pBody->UpdateMoveMatrix();
        }

        // Steps until aDone answers true (checked after each step); the steps taken, or -1
        // when alMax ran out.
        int StepUntil(int alMax, const std::function<bool()>& aDone)
        {
            for (int i = 1; i <= alMax; ++i)
            {
                Step();
                if (aDone())
                    return i;
            }
            return -1;
        }
        void Steps(int alCount)
        {
            for (int i = 0; i < alCount; ++i)
                Step();
        }
        void Step()
        {
            mpMap->Update(kStep);
            mpMap->GetWorld()->Update(kStep);
        }

        // Runs a line of the map's script.
        void Script(const std::string& asLine) { mpMap->RunScript(asLine); }

        static float PlayerHealth() { return gpBase->mpPlayer->GetHealth(); }

        cKazMap* mpMap = nullptr;
    };
} // namespace vyrtest
