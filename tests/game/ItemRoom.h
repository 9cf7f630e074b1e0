#pragma once
// The game started in the item fixture map, with what the item tests do through it: put an
// entity in front of the player's eyes and click it with the real mouse button, read the
// shown message.
#include <SDL.h>

#include <string>

#include "GameHarness.h"
#include "RoomFixture.h"
#include "core/KazBase.h"
#include "hud/MessageHandler.h"
#include "inventory/Inventory.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "props/Prop.h"
#include "scene/Camera.h"
#include "system/String.h"

namespace vyrtest
{
    class cItemRoom : public cRoomFixture
    {
    public:
        ::testing::AssertionResult Boot()
        {
            ::testing::AssertionResult booted =
                mGame.BootAtMap("test/game/items/", "items_a.map", "PlayerStart_Items");
            if (booted && Map() == nullptr)
                return ::testing::AssertionFailure() << "no map after booting";
            return booted;
        }

        // The prop's body one metre ahead of the eyes.
        static void PutInFront(const std::string& asName)
        {
            iKazProp* pProp = Prop(asName);
            if (pProp == nullptr || pProp->mvBodies.empty())
                return;
            vyr::cCamera* pCamera = gpBase->mpPlayer->GetCamera();
            pProp->mvBodies[0]->SetPosition(pCamera->GetPosition() + pCamera->GetForward());
        }
        static void PutAway(const std::string& asName)
        {
            if (iKazProp* pProp = Prop(asName))
                pProp->mvBodies[0]->SetPosition(vyr::cVector3f(-40, 1, -40));
        }
        static void Click(bool abDown)
        {
            cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, abDown, 400, 300);
        }
        static std::string Message()
        {
            std::string sText;
            for (const vyr::tWString& sRow : gpBase->mpMessageHandler->GetMessageRows())
                sText += (sText.empty() ? "" : " ") + vyr::cString::To8Char(sRow);
            return sText;
        }

        cGameHarness mGame;
    };
} // namespace vyrtest
