#pragma once
// The query room (test/game/test_q) loaded in a booted game with the fixture prop loader
// registered, and made the map the game's map handler names current, so the map helper's
// queries and the map's script calls see it.
#include "MapTestFixture.h"
#include "PropTestTypes.h"
#include "map/Map.h"

namespace vyrtest
{
    class QueryRoomTest : public MapTest
    {
    protected:
        cKazMap* LoadRoom()
        {
            BootGame();
            gpBase->mpEngine->GetResources()->AddEntityLoader(new cFixturePropLoader(), false);
            cKazMap* pMap = LoadMap("test_q.map");
            MakeCurrent(pMap);
            return pMap;
        }
        static cFixtureProp* Prop(cKazMap* apMap, const vyr::tString& asName)
        {
            return dynamic_cast<cFixtureProp*>(
                apMap->GetEntityByName(asName, eKazEntityType_Prop, -1));
        }
        static iKazEntity* Entity(cKazMap* apMap, const vyr::tString& asName)
        {
            return apMap->GetEntityByName(asName, eKazEntityType_LastEnum, -1);
        }
    };
} // namespace vyrtest
