#pragma once
// The area fixture map played through the booted game: the loaders of the kinds the game does
// not register at start-up are registered under the map's type names, the map is made current
// by the game's map handler with the player at its start, and the player's input is routed.
// Each lane of the map holds one kind; a test puts the player at the lane's foot facing it
// (-z) and then drives the player with real key and mouse events. The crates are the prop
// tests' plain fixture props.
#include <SDL.h>

#include <string>

#include "GameHarness.h"
#include "PlayerTestWorld.h"
#include "PropTestTypes.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "map/Area.h"
#include "map/Area_Ladder.h"
#include "map/Area_Sticky.h"
#include "map/CommentaryIcon.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "resources/Resources.h"

namespace vyrtest
{
    // Lane x of each kind, as the content generator lays them out.
    enum eAreaLane
    {
        eAreaLane_Sign = 0,
        eAreaLane_Examine = 6,
        eAreaLane_Slime = 12,
        eAreaLane_Flashback = 18,
        eAreaLane_Insanity = 24,
        eAreaLane_Liquid = 30,
        eAreaLane_Ladder = 36,
        eAreaLane_Sticky = 42,
        eAreaLane_Rope = 48,
        eAreaLane_Icon = 54,
    };

    // Call from the first frame of a booted game.
    inline cKazMap* EnterAreaFixture()
    {
        vyr::cResources* pResources = gpBase->mpEngine->GetResources();
        pResources->AddAreaLoader(new cKazAreaLoader_Ladder("Ladder"), false);
        pResources->AddAreaLoader(new cKazAreaLoader_Sticky("Sticky"), false);
        pResources->AddEntityLoader(new cKazCommentaryIconLoader("CommentaryIcon"), false);
        pResources->AddEntityLoader(new cFixturePropLoader(), false);
        StartPlayerInput();
        cKazMapHandler* pHandler = gpBase->mpMapHandler;
        pHandler->msMapFolder = "test/game/areas/";
        cKazMap* pMap = pHandler->LoadMap("areas.map", true);
        if (pMap)
            pHandler->SetCurrentMap(pMap, true, true, "PlayerStart_Areas");
        return pMap;
    }

    // The player's feet at the foot of a lane, facing along -z.
    inline void PlaceInLane(int alLane, float afZ = 0)
    {
        gpBase->mpPlayer->PlaceAt(vyr::cVector3f(static_cast<float>(alLane), 0, afZ), 0);
    }

    inline iKazEntity* AreaByName(cKazMap* apMap, const std::string& asName)
    {
        return apMap->GetEntityByName(asName, eKazEntityType_LastEnum, -1);
    }

    // Boots the game at the small test map, the way a level is started.
    inline ::testing::AssertionResult BootForAreas(cGameHarness& aGame)
    {
        return aGame.BootAtMap("test/game/", "test_a.map", "PlayerStart_A");
    }
} // namespace vyrtest
