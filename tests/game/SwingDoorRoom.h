#pragma once
// The door tests' rooms (test/game/doors/door_room.map, door_bad.map) started as the game's
// first map: its doors, lever and wheel by name, the stations to stand at in front of them,
// and what a test reads back (sounds made in the world, the on-screen message). Input goes
// through cGrabRoom's mouse buttons and cMouseHand's pointer.
#include <string>

#include "GrabRoom.h"
#include "hud/MessageHandler.h"
#include "physics/PhysicsJointHinge.h"
#include "props/Prop_Lever.h"
#include "props/Prop_SwingDoor.h"
#include "props/Prop_Wheel.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"

namespace vyrtest
{
    class cDoorRoom : public cRoomFixture
    {
    public:
        static ::testing::AssertionResult Boot(cGameHarness& aGame,
                                               const std::string& asMap = "door_room.map",
                                               const std::string& asStart = "PlayerStart_Doors")
        {
            return aGame.BootAtMap("test/game/doors/", asMap, asStart);
        }

        static cKazProp_SwingDoor* Door(const std::string& asName)
        {
            return Prop<cKazProp_SwingDoor>(asName);
        }
        static cKazProp_Lever* Lever(const std::string& asName)
        {
            return Prop<cKazProp_Lever>(asName);
        }
        static cKazProp_Wheel* Wheel(const std::string& asName)
        {
            return Prop<cKazProp_Wheel>(asName);
        }

        // The hinge angle of a door's only hinge, in radians.
        static float DoorAngle(const std::string& asName)
        {
            cKazProp_SwingDoor* pDoor = Door(asName);
            return pDoor && !pDoor->GetJointData().empty()
                       ? pDoor->GetJointData()[0].mpJoint->GetAngle()
                       : -100.0f;
        }

        // Stations: feet there, facing -z, the thing straight ahead at eye height.
        static void StandAtDoor(float afDoorX) { cGrabRoom::Stand(afDoorX + 0.6f, -0.5f); }
        static void StandAtLever() { cGrabRoom::Stand(-4, 0); }
        static void StandAtWheel() { cGrabRoom::Stand(-8, -0.3f); }

        // Whether the world holds a sound entity of that name now.
        static bool HasSound(const std::string& asName)
        {
            for (vyr::cSoundEntity* pSound : cGrabRoom::Map()->GetWorld()->GetSoundEntityList())
                if (pSound->GetName() == asName)
                    return true;
            return false;
        }

        static std::string Message()
        {
            std::wstring sText;
            for (const std::wstring& sRow : gpBase->mpMessageHandler->GetMessageRows())
                sText += sRow;
            return vyr::cString::To8Char(sText);
        }
    };
} // namespace vyrtest
