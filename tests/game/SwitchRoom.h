#pragma once
// The switch tests' room (test/game/switches/switch_room.map) started as the game's first map:
// a station every 3 m along x with its fixture 1.2 m ahead, the room's props by name, and the
// mouse buttons a player uses on them (left interacts and answers yes, right answers no).
#include <SDL.h>

#include <string>

#include "GameHarness.h"
#include "RoomFixture.h"
#include "PlayerTestWorld.h"
#include "core/KazBase.h"
#include "hud/MessageHandler.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "props/Prop.h"
#include "scene/Camera.h"
#include "system/String.h"

namespace vyrtest
{
    class cSwitchRoom : public cRoomFixture
    {
    public:
        ::testing::AssertionResult Boot()
        {
            ::testing::AssertionResult booted =
                mGame.BootAtMap("test/game/switches/", "switch_room.map", "PlayerStart_Switches");
            if (booted && Map() == nullptr)
                return ::testing::AssertionFailure() << "no map after booting";
            return booted;
        }

        // Feet at the station of the fixture at x, facing it (-z), with player input on.
        static void Stand(float afX)
        {
            StartPlayerInput();
            Player()->PlaceAt(vyr::cVector3f(afX, 0, 0), 0);
            Player()->GetCamera()->SetPitch(0);
        }
        static void Click(bool abDown)
        {
            cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, abDown, 400, 300);
        }
        static void RightClick(bool abDown)
        {
            cGameHarness::PushMouseButton(SDL_BUTTON_RIGHT, abDown, 400, 300);
        }
        static std::string Message()
        {
            std::string sText;
            for (const vyr::tWString& sRow : gpBase->mpMessageHandler->GetMessageRows())
                sText += (sText.empty() ? "" : " ") + vyr::cString::To8Char(sRow);
            return sText;
        }
        static std::string PauseText()
        {
            std::string sText;
            for (const vyr::tWString& sRow : gpBase->mpMessageHandler->GetPauseRows())
                if (!sRow.empty())
                    sText += (sText.empty() ? "" : " ") + vyr::cString::To8Char(sRow);
            return sText;
        }

        cGameHarness mGame;
    };
} // namespace vyrtest
