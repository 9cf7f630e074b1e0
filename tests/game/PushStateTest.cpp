// Pushing the heavy box in the booted game with the real mouse and keys: walking into it does
// not move it, but held Interact and walking pushes it ahead while the player follows; the
// view is kept in a window round where the push began and is free again afterwards.
#include <gtest/gtest.h>

#include "GrabRoom.h"
#include "math/Math.h"
#include "player/PlayerState_Push.h"

using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using namespace vyr;

TEST(PushState, WalkingPushesTheHeavyBoxOnlyInThePushState)
{
    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("heavy"), nullptr) << game.LogText();
    cCamera* pCam = nullptr;
    cVector3f vStart(0, 0, 0), vAfterWalk(0, 0, 0), vPushStart(0, 0, 0), vPushed(0, 0, 0);
    cVector3f vFeetStart(0, 0, 0), vFeetPushed(0, 0, 0), vPushDir(0, 0, 0);
    cVector2f vYawDuring(0, 0), vYawAfter(1, 1), vPitchBefore(0, 0), vPitchAfter(0, 0);
    eKazPlayerState stateDuring = eKazPlayerState_LastEnum, stateAfter = eKazPlayerState_LastEnum;
    bool bNormalizeDuring = true, bNormalizeAfter = false;
    game.Run(360,
             [&](int alFrame)
             {
                 pCam = cGrabRoom::Player()->GetCamera();
                 iCharacterBody* pChar = cGrabRoom::Player()->GetCharacterBody();
                 switch (alFrame)
                 {
                 case 1:
                     cGrabRoom::Stand(3, 0);
                     break;
                 case 5:
                     vStart = cGrabRoom::Pos("heavy");
                     cGameHarness::PushKey(eKey_W, true);
                     break;
                 case 95:
                     cGameHarness::PushKey(eKey_W, false);
                     break;
                 case 130:
                     vAfterWalk = cGrabRoom::Pos("heavy");
                     cGrabRoom::Stand(3, vAfterWalk.z + 1.2f);
                     vPitchBefore = pCam->GetPitchLimits();
                     break;
                 case 135:
                     vPushStart = cGrabRoom::Pos("heavy");
                     vFeetStart = pChar->GetFeetPosition();
                     cGrabRoom::Interact(true);
                     break;
                 case 138:
                     cGameHarness::PushKey(eKey_W, true);
                     break;
                 case 250:
                     stateDuring = cGrabRoom::State();
                     vYawDuring = pCam->GetYawLimits();
                     bNormalizeDuring = pChar->GetNormalizeDiagonal();
                     vPushDir = static_cast<cKazPlayerState_InteractPush*>(
                                    cGrabRoom::Player()->GetCurrentStateData())
                                    ->GetPushDir();
                     break;
                 case 258:
                     vPushed = cGrabRoom::Pos("heavy");
                     vFeetPushed = pChar->GetFeetPosition();
                     cGameHarness::PushKey(eKey_W, false);
                     cGrabRoom::Interact(false);
                     break;
                 case 262:
                     stateAfter = cGrabRoom::State();
                     vYawAfter = pCam->GetYawLimits();
                     vPitchAfter = pCam->GetPitchLimits();
                     bNormalizeAfter = pChar->GetNormalizeDiagonal();
                     break;
                 }
                 return true;
             });
    // 40 kg is beyond what the body pushes on its own.
    EXPECT_LT((vAfterWalk - vStart).Length(), 0.1f);
    EXPECT_EQ(stateDuring, eKazPlayerState_InteractPush);
    EXPECT_LT(vPushed.z, vPushStart.z - 0.8f);
    EXPECT_NEAR(vPushed.x, vPushStart.x, 0.1f);
    EXPECT_LT(vFeetPushed.z, vFeetStart.z - 0.8f);
    EXPECT_NEAR(vPushDir.z, -1, 1e-3f);
    // The view kept within 60 degrees of the start while pushing, and free afterwards, with
    // the pitch limits as they were.
    EXPECT_NEAR(vYawDuring.y - vYawDuring.x, 2 * cMath::ToRad(60), 1e-4f);
    EXPECT_FALSE(bNormalizeDuring);
    EXPECT_EQ(stateAfter, eKazPlayerState_Normal);
    EXPECT_EQ(vYawAfter, cVector2f(0, 0));
    EXPECT_EQ(vPitchAfter, vPitchBefore);
    EXPECT_TRUE(bNormalizeAfter);
    game.Shutdown();
}

// Walking away from the box with Interact still held ends the push once the box is out of
// reach; a shove without movement in the last step ends it with no impulse; a jump is ignored.
TEST(PushState, DistanceAndAStillShoveEndThePushAndJumpIsIgnored)
{
    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("heavy"), nullptr) << game.LogText();
    eKazPlayerState stateHeld = eKazPlayerState_LastEnum, stateFar = eKazPlayerState_LastEnum;
    eKazPlayerState stateShoved = eKazPlayerState_LastEnum;
    float fMaxFeetY = 0;
    cVector3f vShoveVel(1, 1, 1);
    game.Run(260,
             [&](int alFrame)
             {
                 iCharacterBody* pChar = cGrabRoom::Player()->GetCharacterBody();
                 if (alFrame == 1)
                     cGrabRoom::Stand(3, 0);
                 else if (alFrame == 5)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 10)
                 {
                     stateHeld = cGrabRoom::State();
                     cGameHarness::PushKey(eKey_Space, true);
                 }
                 else if (alFrame == 12)
                     cGameHarness::PushKey(eKey_Space, false);
                 else if (alFrame > 12 && alFrame < 60)
                     fMaxFeetY = std::max(fMaxFeetY, pChar->GetFeetPosition().y);
                 else if (alFrame == 60)
                     // Carried off by something else, out of the player's reach.
                     cGrabRoom::Player()->PlaceAt(cVector3f(3, 0, 3), 0);
                 else if (alFrame == 64)
                 {
                     stateFar = cGrabRoom::State();
                     cGrabRoom::Interact(false);
                     cGrabRoom::Stand(3, cGrabRoom::Pos("heavy").z + 1.2f);
                 }
                 else if (alFrame == 150)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 200)
                     cGrabRoom::Attack(true);
                 else if (alFrame == 202)
                 {
                     cGrabRoom::Attack(false);
                     stateShoved = cGrabRoom::State();
                     vShoveVel = cGrabRoom::Body("heavy")->GetLinearVelocity();
                     cGrabRoom::Interact(false);
                 }
                 return true;
             });
    EXPECT_EQ(stateHeld, eKazPlayerState_InteractPush);
    EXPECT_LT(fMaxFeetY, 0.02f);
    EXPECT_EQ(stateFar, eKazPlayerState_Normal);
    EXPECT_EQ(stateShoved, eKazPlayerState_Normal);
    EXPECT_LT(vShoveVel.Length(), 0.05f);
    game.Shutdown();
}
