#pragma once
// The holding tests' room (test/game/grab/grab_room.map) started as the game's first map, with
// the player's input routed: stations to stand at, the room's props by name, and the mouse and
// keys a player uses to hold things. Mouse motion is made by warping the pointer, so a test
// that moves the mouse runs on a display of its own (cPrivateDisplay) with the input grabbed.
#include <SDL.h>

#include <string>

#include "GameHarness.h"
#include "RoomFixture.h"
#include "PlayerTestWorld.h"
#include "core/KazBase.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "props/Prop_Object.h"
#include "scene/Camera.h"
#include "system/String.h"

namespace vyrtest
{
    class cGrabRoom : public cRoomFixture
    {
    public:
        // Boots the game in the room.
        static ::testing::AssertionResult Boot(cGameHarness& aGame)
        {
            return aGame.BootAtMap("test/game/grab/", "grab_room.map", "PlayerStart_Grab");
        }

        static cKazProp_Object* Object(const std::string& asName)
        {
            cKazMap* pMap = Map();
            return pMap ? dynamic_cast<cKazProp_Object*>(
                              pMap->GetEntityByName(asName, eKazEntityType_Prop, -1))
                        : nullptr;
        }
        static vyr::iPhysicsBody* Body(const std::string& asName)
        {
            iKazProp* pProp = Prop(asName);
            return pProp && pProp->GetBodyNum() > 0 ? pProp->GetBody(0) : nullptr;
        }
        static vyr::cVector3f Pos(const std::string& asName)
        {
            vyr::iPhysicsBody* pBody = Body(asName);
            return pBody ? pBody->GetLocalPosition() : vyr::cVector3f(0, -100, 0);
        }

        // Where a test starts: feet there, facing -z, looking down by afPitchDown radians.
        static void Stand(float afX, float afZ, float afPitchDown = 0)
        {
            StartPlayerInput();
            Player()->PlaceAt(vyr::cVector3f(afX, 0, afZ), 0);
            Player()->GetCamera()->SetPitch(-afPitchDown);
        }

        static void Interact(bool abDown)
        {
            cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, abDown, 400, 300);
        }
        static void Attack(bool abDown)
        {
            cGameHarness::PushMouseButton(SDL_BUTTON_RIGHT, abDown, 400, 300);
        }
        static void Wheel(bool abUp)
        {
            const int lButton = abUp ? SDL_BUTTON_WHEELUP : SDL_BUTTON_WHEELDOWN;
            cGameHarness::PushMouseButton(lButton, true, 400, 300);
            cGameHarness::PushMouseButton(lButton, false, 400, 300);
        }
        static eKazPlayerState State() { return Player()->GetCurrentState(); }
    };

    // Moves the grabbed pointer by a step each call, as a hand on the mouse would.
    class cMouseHand
    {
    public:
        void Grab()
        {
            SDL_WM_GrabInput(SDL_GRAB_ON);
            Centre();
        }
        void Release() { SDL_WM_GrabInput(SDL_GRAB_OFF); }
        void Centre()
        {
            mlX = 400;
            mlY = 300;
            SDL_WarpMouse(static_cast<Uint16>(mlX), static_cast<Uint16>(mlY));
        }
        void MoveTo(int alX, int alY)
        {
            mlX = alX;
            mlY = alY;
            SDL_WarpMouse(static_cast<Uint16>(mlX), static_cast<Uint16>(mlY));
        }
        void Move(int alDX, int alDY)
        {
            mlX += alDX;
            mlY += alDY;
            SDL_WarpMouse(static_cast<Uint16>(mlX), static_cast<Uint16>(mlY));
        }
        // Where the last warp put the pointer.
        int X() const { return mlX; }
        int Y() const { return mlY; }

    private:
        int mlX = 400;
        int mlY = 300;
    };
} // namespace vyrtest
