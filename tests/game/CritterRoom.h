#pragma once
// The game started in the creature fixture map "critters_a" (a bug and spiders on a floor),
// or, after a change of map, in "critters_b" (emotion stones, characters and their follow
// area) with the stone and character loaders the game leaves unregistered added first.
#include <string>

#include "ItemRoom.h"
#include "engine/Engine.h"
#include "math/Math.h"
#include "resources/Resources.h"
#include "specialprops/Prop_EmotionStone.h"
#include "specialprops/Prop_NPC.h"

namespace vyrtest
{
    class cCritterRoom : public cRoomFixture
    {
    public:
        ::testing::AssertionResult Boot()
        {
            ::testing::AssertionResult booted =
                mGame.BootAtMap("test/game/critters/", "critters_a.map", "PlayerStart_Critters");
            if (!booted)
                return booted;
            if (Map() == nullptr)
                return ::testing::AssertionFailure() << "no map after booting";
            // The critters steer with random numbers: the same ones in every run.
            vyr::cMath::Randomize(51);
            return booted;
        }

        // Boots, adds the two loaders and asks for "critters_b"; the change happens in Run.
        ::testing::AssertionResult BootIntoStonesAndCharacters()
        {
            ::testing::AssertionResult booted = Boot();
            if (!booted)
                return booted;
            vyr::cResources* pResources = gpBase->mpEngine->GetResources();
            pResources->AddEntityLoader(new cKazPropLoader_EmotionStone("EmotionStone"), false);
            pResources->AddEntityLoader(new cKazPropLoader_NPC("NPC"), false);
            gpBase->mpMapHandler->ChangeMap("critters_b", "PlayerStart_Critters", "", "");
            return booted;
        }

        static bool AtMap(const std::string& asName)
        {
            return Map() && Map()->GetName() == asName &&
                   !gpBase->mpMapHandler->GetMapChangePending();
        }

        cGameHarness mGame;
    };
} // namespace vyrtest
