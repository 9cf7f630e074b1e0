// The flashback and insanity areas of the fixture map, up to the calls they make: walking into
// the flashback box starts its flashback once and switches the area off, a restore's tiny
// update does not fire it; walking into the insanity box starts an event when the handler
// allows one, and none while the player stays outside however low the sanity.
#include <gtest/gtest.h>

#include "AreaRoom.h"
#include "hud/InsanityHandler.h"
#include "map/Area_Flashback.h"
#include "map/Area_Insanity.h"
#include "physics/CharacterBody.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    const char* const kFlashbackStart =
        "Player flashback 'fixture_memory.flash' started, callback 'OnFlashbackOver'";
} // namespace

TEST(AreaFlashback, WalkingInStartsTheFlashbackOnceAndSwitchesTheAreaOff)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazMap* pMap = nullptr;
    iKazEntity* pArea = nullptr;
    int lStartFrame = 0, lEnterFrame = 0, lStartsAfterTinyStep = -1;
    game.Run(240,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     pMap = vyrtest::EnterAreaFixture();
                     pArea = vyrtest::AreaByName(pMap, "FlashbackArea");
                     vyrtest::PlaceInLane(vyrtest::eAreaLane_Flashback, -0.5f);
                 }
                 else if (alFrame == 30)
                 {
                     // A standing player inside, given only the restore's single tiny update.
                     pArea->SetActive(true);
                     gpBase->mpPlayer->PlaceAt(cVector3f(vyrtest::eAreaLane_Flashback, 0, -3), 0);
                     pArea->UpdateLogic(0.001f);
                     lStartsAfterTinyStep = vyrtest::CountOf(game.LogText(), kFlashbackStart);
                     vyrtest::PlaceInLane(vyrtest::eAreaLane_Flashback, -0.5f);
                 }
                 else if (alFrame == 60)
                     cGameHarness::PushKey(eKey_W, true);
                 else if (alFrame == 110)
                     cGameHarness::PushKey(eKey_W, false);
                 if (alFrame > 60 && !lEnterFrame && gpBase->mpPlayer->GetCharacterBody() &&
                     gpBase->mpPlayer->GetCharacterBody()->GetFeetPosition().z < -1.7f)
                     lEnterFrame = alFrame;
                 if (!lStartFrame && game.LogText().find(kFlashbackStart) != std::string::npos)
                     lStartFrame = alFrame;
                 return true;
             });
    ASSERT_NE(pArea, nullptr);
    EXPECT_EQ(lStartsAfterTinyStep, 0);
    ASSERT_GT(lEnterFrame, 0);
    ASSERT_GT(lStartFrame, 0);
    // Tested ten times a second.
    EXPECT_LE(lStartFrame - lEnterFrame, 8);
    EXPECT_EQ(vyrtest::CountOf(game.LogText(), kFlashbackStart), 1);
    EXPECT_FALSE(pArea->IsActive());
    game.Shutdown();
}

TEST(AreaInsanity, AnEventStartsOnlyWithThePlayerInsideAndTheAreaThenSwitchesOff)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazInsanityHandler* pHandler = gpBase->mpInsanityHandler;
    cKazMap* pMap = nullptr;
    iKazEntity* pArea = nullptr;
    bool bEventOutside = true, bActiveOutside = false, bEventInside = false;
    game.Run(400,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     pMap = vyrtest::EnterAreaFixture();
                     pArea = vyrtest::AreaByName(pMap, "InsanityArea");
                     vyrtest::PlaceInLane(vyrtest::eAreaLane_Insanity, 2);
                     gpBase->mpPlayer->SetSanity(5);
                 }
                 // The handler's own wait is not what is tested here.
                 if (!pHandler->EventIsActive())
                     pHandler->mfNewEventCount = 0;
                 if (alFrame == 240)
                 {
                     bEventOutside = pHandler->EventIsActive();
                     bActiveOutside = pArea->IsActive();
                     vyrtest::PlaceInLane(vyrtest::eAreaLane_Insanity, -3);
                 }
                 if (alFrame > 240 && pHandler->EventIsActive())
                     bEventInside = true;
                 return true;
             });
    ASSERT_NE(pArea, nullptr);
    ASSERT_GT(pHandler->GetEventNum(), 0);
    EXPECT_FALSE(bEventOutside);
    EXPECT_TRUE(bActiveOutside);
    // Tests every 1 to 3 s; the area has "AutoDisable".
    EXPECT_TRUE(bEventInside);
    EXPECT_FALSE(pArea->IsActive());
    game.Shutdown();
}
