// Sliding the drawer in the booted game with the real mouse: Interact takes it, the mouse
// pulled toward the player draws it out along its slider until the joint's limit stops it,
// Attack kicks it back in without ending the slide, and letting go gives its gravity back. A
// slide object whose body has no joint logs an error and the slide ends at once.
#include <gtest/gtest.h>

#include "GrabRoom.h"
#include "PrivateDisplay.h"
#include "physics/PhysicsJointSlider.h"
#include "player/PlayerState_Slide.h"

using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using namespace vyr;

namespace
{
    // The drawer is seen this far below the level view from its station.
    const float kfLookDown = 0.2f;
} // namespace

TEST(SlideState, TheMousePullsTheDrawerOutToItsLimitAndAttackKicksItBack)
{
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("drawer"), nullptr) << game.LogText();
    vyrtest::cMouseHand mouse;
    cVector3f vStart(0, 0, 0), vOut(0, 0, 0), vKicked(0, 0, 0);
    float fMaxZ = -100, fMaxSpeed = 0, fMaxForce = 0;
    eKazPlayerState stateHeld = eKazPlayerState_LastEnum, stateKicked = eKazPlayerState_LastEnum;
    eKazPlayerState stateAfter = eKazPlayerState_LastEnum;
    bool bGravityHeld = true, bGravityAfter = false;
    float fYawBefore = 0, fYawHeld = 1;
    game.Run(260,
             [&](int alFrame)
             {
                 cKazPlayerState_InteractSlide* pSlide =
                     static_cast<cKazPlayerState_InteractSlide*>(
                         cGrabRoom::Player()->GetStateData(eKazPlayerState_InteractSlide));
                 if (alFrame == 1)
                     mouse.Grab();
                 else if (alFrame == 2)
                     // Room for the pull: the pointer to the top (the view it turns is set again).
                     mouse.MoveTo(400, 30);
                 else if (alFrame == 4)
                     cGrabRoom::Stand(-3, 0, kfLookDown);
                 else if (alFrame == 10)
                 {
                     vStart = cGrabRoom::Pos("drawer");
                     fYawBefore = cGrabRoom::Player()->GetCamera()->GetYaw();
                     cGrabRoom::Interact(true);
                 }
                 else if (alFrame == 14)
                 {
                     stateHeld = cGrabRoom::State();
                     bGravityHeld = cGrabRoom::Body("drawer")->GetGravity();
                 }
                 else if (alFrame > 15 && alFrame <= 45)
                 {
                     // Toward the player, sideways too: only the part along the slider counts.
                     mouse.Move(2, 18);
                     fMaxSpeed = std::max(fMaxSpeed, std::fabs(pSlide->GetSpeed()));
                     fMaxForce = std::max(fMaxForce, pSlide->GetLastForce().Length());
                 }
                 else if (alFrame == 46)
                     fYawHeld = cGrabRoom::Player()->GetCamera()->GetYaw();
                 if (alFrame > 15 && alFrame < 150)
                     fMaxZ = std::max(fMaxZ, cGrabRoom::Pos("drawer").z);
                 if (alFrame == 140)
                 {
                     vOut = cGrabRoom::Pos("drawer");
                     cGrabRoom::Attack(true);
                 }
                 else if (alFrame == 142)
                 {
                     cGrabRoom::Attack(false);
                     stateKicked = cGrabRoom::State();
                 }
                 else if (alFrame == 200)
                 {
                     vKicked = cGrabRoom::Pos("drawer");
                     cGrabRoom::Interact(false);
                 }
                 else if (alFrame == 204)
                 {
                     stateAfter = cGrabRoom::State();
                     bGravityAfter = cGrabRoom::Body("drawer")->GetGravity();
                 }
                 return true;
             });
    mouse.Release();
    EXPECT_EQ(stateHeld, eKazPlayerState_InteractSlide);
    EXPECT_FALSE(bGravityHeld);
    // The view stays put while the mouse slides the drawer.
    EXPECT_FLOAT_EQ(fYawHeld, fYawBefore);
    // Out by the slider's 0.4 m and no further, along its axis only.
    EXPECT_NEAR(vOut.z, vStart.z + 0.4f, 0.05f);
    EXPECT_LT(fMaxZ, vStart.z + 0.45f);
    EXPECT_NEAR(vOut.x, vStart.x, 0.01f);
    EXPECT_NEAR(vOut.y, vStart.y, 0.02f);
    EXPECT_GT(fMaxSpeed, 0.5f);
    EXPECT_LE(fMaxSpeed, 5.0f);
    EXPECT_LE(fMaxForce, 1000.0f);
    // The kick goes along the slider away from the viewer and does not end the slide.
    EXPECT_EQ(stateKicked, eKazPlayerState_InteractSlide);
    EXPECT_LT(vKicked.z, vOut.z - 0.1f);
    EXPECT_EQ(stateAfter, eKazPlayerState_Normal);
    EXPECT_TRUE(bGravityAfter);
    game.Shutdown();
}

TEST(SlideState, ABodyWithoutAJointLogsAnErrorAndTheSlideEnds)
{
    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("loose_drawer"), nullptr) << game.LogText();
    eKazPlayerState stateAfter = eKazPlayerState_LastEnum;
    bool bEntered = false;
    game.Run(40,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     cGrabRoom::Stand(-5, 0, kfLookDown);
                 else if (alFrame == 10)
                     cGrabRoom::Interact(true);
                 else if (alFrame > 10 && alFrame < 20)
                     bEntered = bEntered || cGrabRoom::Player()
                                                    ->GetStateData(eKazPlayerState_InteractSlide)
                                                    ->GetPreviousState() == eKazPlayerState_Normal;
                 else if (alFrame == 20)
                 {
                     stateAfter = cGrabRoom::State();
                     cGrabRoom::Interact(false);
                 }
                 return true;
             });
    EXPECT_TRUE(bEntered);
    EXPECT_EQ(stateAfter, eKazPlayerState_Normal);
    EXPECT_NE(game.LogText().find("has no joint to slide on"), std::string::npos);
    EXPECT_TRUE(cGrabRoom::Body("loose_drawer")->GetGravity());
    game.Shutdown();
}
