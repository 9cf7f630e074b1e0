#pragma once
// A booted game playing a small fixture map for the player helpers' tests: two start nodes,
// whatever lights the test puts in, a floor in the map's physics world, the player's body and
// helpers made for the map (what the map handler does on a map change) and its input routed.
// Frames run through the main loop with real key and mouse events.
#include <functional>
#include <string>

#include "MapTestFixture.h"
#include "PlayerTestWorld.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

namespace vyrtest
{
    class PlayerHelperRoom : public MapTest
    {
    protected:
        static constexpr const char* kStarts =
            "<Area Name=\"Start\" ID=\"1\" AreaType=\"PlayerStart\" "
            "WorldPos=\"0 0 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n"
            "<Area Name=\"Far\" ID=\"2\" AreaType=\"PlayerStart\" "
            "WorldPos=\"6 0 -4\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";

        // Writes the map (the start nodes plus asEntities), boots, loads and enters it.
        cKazMap* Enter(const std::string& asEntities, const std::string& asScript = "")
        {
            AddMap("helpers/helpers.map", std::string(kStarts) + asEntities, asScript);
            BootGame();
            mpMap = LoadMap("helpers.map");
            MakeCurrent(mpMap);
            return mpMap;
        }

        // Inside the first frame: the player's entities in the map, a floor, the player at the
        // start node and its input on.
        void SetUpPlayer()
        {
            cKazPlayer* pPlayer = gpBase->mpPlayer;
            pPlayer->Reset();
            pPlayer->CreateWorldEntities(mpMap);
            pPlayer->OnMapEnter(mpMap);
            vyr::iPhysicsWorld* pPhysics = mpMap->GetPhysicsWorld();
            mpFloor = pPhysics->CreateBody(
                "floor", pPhysics->CreateBoxShape(vyr::cVector3f(60, 1, 60), nullptr));
            mpFloor->SetPosition(vyr::cVector3f(0, -0.5f, 0));
            pPlayer->PlaceAt(vyr::cVector3f(0, 0, 0), 0);
            StartPlayerInput();
        }

        // Runs alFrames frames (the first sets the player up); aOnFrame as cGameHarness::Run.
        void Play(int alFrames, const std::function<bool(int)>& aOnFrame)
        {
            mGame.Run(alFrames,
                      [&](int alFrame)
                      {
                          if (alFrame == 1)
                              SetUpPlayer();
                          return aOnFrame ? aOnFrame(alFrame) : true;
                      });
        }

        // Sound entries now playing from the named file.
        static int SoundsPlaying(const std::string& asFile)
        {
            int lCount = 0;
            for (vyr::cSoundEntry* pSound :
                 *gpBase->mpEngine->GetSound()->GetSoundHandler()->GetEntryList())
                lCount += pSound->GetName() == asFile ? 1 : 0;
            return lCount;
        }

        cKazMap* mpMap = nullptr;
        vyr::iPhysicsBody* mpFloor = nullptr;
    };
} // namespace vyrtest
