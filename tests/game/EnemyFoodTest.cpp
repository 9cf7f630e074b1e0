// Food in the booted game: the lurker's feeding pool (test/game/grunt/lurker_food.map). The food
// box waits on a shelf on the dry platform, out of the lurker's height band, and draws nothing;
// the player picks it up with Interact and throws it into the pool with Attack; the lurker swims
// to it, eats it bite by bite until it is gone, and goes home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GrabRoom.h"
#include "GruntStartRoom.h"
#include "enemies/Enemy_WaterLurker.h"
#include "physics/CharacterBody.h"

using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using namespace vyr;

namespace
{
    cKazEnemy_WaterLurker* Lurker()
    {
        return vyrtest::MapEnemy<cKazEnemy_WaterLurker>("lurker");
    }
} // namespace

TEST(EnemyFood, FoodThrownIntoThePoolIsSwumToAndEatenUpThenTheLurkerGoesHome)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootGruntMap(game, "lurker_food.map", "PlayerStart_Food", false))
        << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("food"), nullptr) << game.LogText();
    ASSERT_NE(Lurker(), nullptr);
    EXPECT_TRUE(cGrabRoom::Object("food")->mbIsFood);

    const int kThrowAt = 372;
    std::vector<int> vStates;
    std::vector<float> vFoodHealth;
    bool bIdleWhileOnShelf = true;
    eKazPlayerState stateHeld = eKazPlayerState_LastEnum;
    eKazPlayerState stateThrown = eKazPlayerState_LastEnum;
    cVector3f vLanded(0, -100, 0);
    int lGoneAt = -1, lHomeAt = -1;
    game.Run(45 * 60,
             [&](int alFrame)
             {
                 cKazEnemy_WaterLurker* pLurker = Lurker();
                 const int lState = pLurker->GetCurrentState();
                 if (lState != eKazEnemyState_LastEnum &&
                     (vStates.empty() || vStates.back() != lState))
                     vStates.push_back(lState);
                 cKazProp_Object* pFood = cGrabRoom::Object("food");
                 if (pFood && (vFoodHealth.empty() || vFoodHealth.back() != pFood->GetHealth()))
                     vFoodHealth.push_back(pFood->GetHealth());

                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     cGrabRoom::Player()->PlaceAt(cVector3f(8, 1, -3.2f), 0);
                     cGrabRoom::Player()->GetCamera()->SetPitch(0);
                 }
                 // Five seconds on the shelf, a metre and more above the lurker's feet.
                 else if (alFrame < 300 && lState != eKazEnemyState_Idle)
                     bIdleWhileOnShelf = false;
                 else if (alFrame == 300)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 304)
                 {
                     stateHeld = cGrabRoom::State();
                     // Out of the shelf's line before the throw.
                     cGameHarness::PushKey(eKey_D, true);
                 }
                 else if (alFrame == 340)
                     cGameHarness::PushKey(eKey_D, false);
                 else if (alFrame == kThrowAt)
                     cGrabRoom::Attack(true);
                 else if (alFrame == kThrowAt + 2)
                 {
                     cGrabRoom::Attack(false);
                     stateThrown = cGrabRoom::State();
                 }
                 else if (alFrame == kThrowAt + 150 && pFood)
                     vLanded = pFood->GetBody(0)->GetLocalPosition();

                 if (lGoneAt < 0 && alFrame > kThrowAt && pFood == nullptr)
                     lGoneAt = alFrame;
                 if (lGoneAt > 0 && lHomeAt < 0 && lState == eKazEnemyState_GoHome)
                     lHomeAt = alFrame;
                 return lHomeAt < 0;
             });

    std::string sSeen;
    for (int s : vStates)
        sSeen += cString::To8Char(KazEnemyStateName(s)) + " ";
    EXPECT_TRUE(bIdleWhileOnShelf) << sSeen;
    EXPECT_EQ(stateHeld, eKazPlayerState_InteractGrab);
    EXPECT_EQ(stateThrown, eKazPlayerState_Normal);
    // In the pool, off the platform's north edge at z = -5, on the low floor.
    EXPECT_LT(vLanded.z, -5.2f);
    EXPECT_GT(vLanded.z, -14.0f);
    EXPECT_LT(vLanded.y, 0.5f);
    const std::vector<int> vWant = {eKazEnemyState_Idle, eKazEnemyState_Search, eKazEnemyState_Eat,
                                    eKazEnemyState_GoHome};
    EXPECT_EQ(vStates, vWant) << sSeen;
    // Bites of 5 from its 20: gone with the fourth, and the lurker finds no more.
    const std::vector<float> vHealthWant = {20, 15, 10, 5};
    EXPECT_EQ(vFoodHealth, vHealthWant);
    EXPECT_GT(lGoneAt, 0);
    EXPECT_GT(lHomeAt, lGoneAt);
    game.Shutdown();
}
