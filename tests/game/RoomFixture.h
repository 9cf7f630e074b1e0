#pragma once
// What every room a test boots into gives it: the map being played, a prop of it by name and
// kind, and the player.
#include <string>

#include "core/KazBase.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "props/Prop.h"

namespace vyrtest
{
    class cRoomFixture
    {
    public:
        static cKazMap* Map() { return gpBase->mpMapHandler->GetCurrentMap(); }
        static cKazPlayer* Player() { return gpBase->mpPlayer; }
        // Null when no map is current or its entity of that name is no T.
        template <class T = iKazProp> static T* Prop(const std::string& asName)
        {
            cKazMap* pMap = Map();
            return pMap ? dynamic_cast<T*>(pMap->GetEntityByName(asName, eKazEntityType_Prop, -1))
                        : nullptr;
        }
    };
} // namespace vyrtest
