// Breaking object props in the booted game: the vase thrown by the player breaks where it
// lands into its debris, with its contained item, break sound, particle system and "Break"
// callback; dropped from 2 m it breaks, from 0.3 m it does not; with breaking disabled a hard
// landing only removes it.
#include <gtest/gtest.h>

#include "GrabRoom.h"
#include "math/Math.h"
#include "scene/World.h"

using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using namespace vyr;

TEST(BreakObject, AThrownVaseBreaksIntoDebrisWithItsItemSoundAndParticles)
{
    cGameHarness game;
    cGrabRoom::Configure(game);
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("vase"), nullptr) << game.LogText();
    eKazPlayerState stateHeld = eKazPlayerState_LastEnum;
    cVector3f vLast(0, 0, 0);
    int lBrokeAt = 0;
    bool bSound = false, bPS = false;
    cVector3f vDebris(0, -100, 0), vItem(0, -100, 0);
    int lDebrisBodies = 0;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     cGrabRoom::Stand(6, 0);
                 else if (alFrame == 10)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 20)
                 {
                     stateHeld = cGrabRoom::State();
                     cGrabRoom::Attack(true);
                 }
                 else if (alFrame == 22)
                 {
                     cGrabRoom::Attack(false);
                     cGrabRoom::Interact(false);
                 }
                 if (alFrame > 22 && lBrokeAt == 0)
                 {
                     if (cGrabRoom::Object("vase"))
                         vLast = cGrabRoom::Pos("vase");
                     else
                     {
                         lBrokeAt = alFrame;
                         cWorld* pWorld = cGrabRoom::Map()->GetWorld();
                         bSound = pWorld->GetSoundEntity("vase_BreakSound") != nullptr;
                         bPS = pWorld->GetParticleSystem("vase_BreakPS") != nullptr;
                         if (cKazProp_Object* pDebris = cGrabRoom::Object("vase_broken"))
                         {
                             lDebrisBodies = pDebris->GetBodyNum();
                             vDebris = pDebris->GetBody(0)->GetLocalPosition();
                         }
                         if (cGrabRoom::Object("vase_item"))
                             vItem = cGrabRoom::Pos("vase_item");
                     }
                 }
                 return true;
             });
    EXPECT_EQ(stateHeld, eKazPlayerState_InteractGrab);
    ASSERT_GT(lBrokeAt, 0) << "the vase never broke";
    // It flew forward before it broke.
    EXPECT_LT(vLast.z, -2.0f);
    // Debris and item where the vase broke (one step of flight away at most), and still there
    // at the end.
    EXPECT_EQ(lDebrisBodies, 2);
    EXPECT_LT((vDebris - vLast).Length(), 0.6f);
    EXPECT_LT((vItem - vLast).Length(), 0.6f);
    EXPECT_NE(cGrabRoom::Object("vase_broken"), nullptr);
    EXPECT_NE(cGrabRoom::Object("vase_item"), nullptr);
    EXPECT_TRUE(bSound);
    EXPECT_TRUE(bPS);
    EXPECT_EQ(vyrtest::CountOf(game.LogText(), "grab_room: vase Break"), 1) << game.LogText();
    game.Shutdown();
}

// The impact that breaks is the vase's mass times its speed into the floor: a 2 m drop
// (6.3 m/s on 1 kg) is beyond its 4, a 0.3 m drop (2.4 m/s) is not. With breaking disabled on
// the instance the hard landing still destroys it, but leaves nothing behind.
TEST(BreakObject, DropHeightDecidesTheBreakAndDisabledBreakingLeavesNothing)
{
    const struct
    {
        float mfHeight;
        bool mbDisabled;
        bool mbGone;
        bool mbDebris;
    } vRows[] = {{2.0f, false, true, true}, {0.3f, false, false, false}, {2.0f, true, true, false}};
    for (const auto& row : vRows)
    {
        SCOPED_TRACE("height " + std::to_string(row.mfHeight) +
                     (row.mbDisabled ? " disabled" : ""));
        cGameHarness game;
        cGrabRoom::Configure(game);
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        ASSERT_NE(cGrabRoom::Object("vase"), nullptr) << game.LogText();
        game.Run(150,
                 [&](int alFrame)
                 {
                     if (alFrame == 2)
                     {
                         cGrabRoom::Object("vase")->mbDisableBreakable = row.mbDisabled;
                         iPhysicsBody* pBody = cGrabRoom::Body("vase");
                         pBody->SetMatrix(
                             cMath::MatrixTranslate(cVector3f(6, row.mfHeight + 0.15f, -3)));
                         pBody->SetLinearVelocity(cVector3f(0, 0, 0));
                     }
                     return true;
                 });
        EXPECT_EQ(cGrabRoom::Object("vase") == nullptr, row.mbGone);
        EXPECT_EQ(cGrabRoom::Object("vase_broken") != nullptr, row.mbDebris);
        EXPECT_EQ(cGrabRoom::Object("vase_item") != nullptr, row.mbDebris);
        EXPECT_EQ(vyrtest::CountOf(game.LogText(), "grab_room: vase Break"), row.mbDebris ? 1 : 0);
        game.Shutdown();
    }
}
