// Carrying an object prop in the booted game with the real mouse and keys: Interact picks the
// crate up and it follows the player, the wheel changes its distance within its limits, Rotate
// with the mouse turns it instead of the view, Attack throws it and it comes to rest on the
// floor; a held crate is stopped by a wall; each way of letting go ends the grab and gives the
// crate its own mass and gravity back.
#include <gtest/gtest.h>

#include <cmath>

#include "GrabRoom.h"
#include "PrivateDisplay.h"
#include "math/Math.h"
#include "player/PlayerState_Grab.h"
#include "NoGameBase.h"

using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using namespace vyr;

namespace
{
    cKazPlayerState_InteractGrab* GrabState()
    {
        return static_cast<cKazPlayerState_InteractGrab*>(
            cGrabRoom::Player()->GetStateData(eKazPlayerState_InteractGrab));
    }

    float CamDist(const cVector3f& avPos)
    {
        return (avPos - cGrabRoom::Player()->GetCamera()->GetPosition()).Length();
    }

    // The crate back on its shelf, at rest, and the player at its station.
    void ResetCrate()
    {
        iPhysicsBody* pBody = cGrabRoom::Body("crate");
        pBody->SetMatrix(cMath::MatrixTranslate(cVector3f(0, 2.2f, -1.3f)));
        pBody->SetLinearVelocity(cVector3f(0, 0, 0));
        pBody->SetAngularVelocity(cVector3f(0, 0, 0));
        cGrabRoom::Stand(0, 0);
    }
} // namespace

TEST(GrabState, TheCrateIsCarriedMovedByTheWheelTurnedWithRotateAndThrownToRestOnTheFloor)
{
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("crate"), nullptr) << game.LogText();
    vyrtest::cMouseHand mouse;

    eKazPlayerState stateHeld = eKazPlayerState_LastEnum, stateThrown = eKazPlayerState_LastEnum;
    bool bGravityHeld = true;
    float fMassHeld = -1, fMassAfter = -1;
    cVector3f vFeetBack(0, 0, 0), vCrateBack(0, 0, 0), vCrateThrown(0, 0, 0);
    cVector3f vThrowVel(0, 0, 0), vEnd(0, 0, 0), vEndVel(1, 1, 1);
    float fDistBack = 0, fDistFar = 0, fDistNear = 0, fDepthFar = 0, fDepthNear = 0;
    float fYawBefore = 0, fYawAfter = 0;
    cMatrixf mtxBefore, mtxAfter;
    game.Run(480,
             [&](int alFrame)
             {
                 switch (alFrame)
                 {
                 case 1:
                     cGrabRoom::Stand(0, 0);
                     mouse.Grab();
                     break;
                 case 10:
                     cGrabRoom::Interact(true);
                     break;
                 case 14:
                     stateHeld = cGrabRoom::State();
                     bGravityHeld = cGrabRoom::Body("crate")->GetGravity();
                     fMassHeld = cGrabRoom::Body("crate")->GetMass();
                     cGameHarness::PushKey(eKey_S, true);
                     break;
                 case 74:
                     cGameHarness::PushKey(eKey_S, false);
                     break;
                 case 100:
                     vFeetBack = cGrabRoom::Player()->GetCharacterBody()->GetFeetPosition();
                     vCrateBack = cGrabRoom::Pos("crate");
                     fDistBack = CamDist(vCrateBack);
                     break;
                 case 102:
                 case 104:
                 case 106:
                     cGrabRoom::Wheel(true);
                     break;
                 case 140:
                     fDistFar = CamDist(cGrabRoom::Pos("crate"));
                     fDepthFar = GrabState()->GetDepth();
                     break;
                 case 142:
                 case 144:
                 case 146:
                 case 148:
                 case 150:
                 case 152:
                     cGrabRoom::Wheel(false);
                     break;
                 case 190:
                     fDistNear = CamDist(cGrabRoom::Pos("crate"));
                     fDepthNear = GrabState()->GetDepth();
                     fYawBefore = cGrabRoom::Player()->GetCamera()->GetYaw();
                     mtxBefore = cGrabRoom::Body("crate")->GetLocalMatrix();
                     cGameHarness::PushKey(eKey_R, true);
                     break;
                 case 240:
                     cGameHarness::PushKey(eKey_R, false);
                     // Out of the shelf's line before the throw.
                     cGameHarness::PushKey(eKey_D, true);
                     break;
                 case 290:
                     cGameHarness::PushKey(eKey_D, false);
                     break;
                 case 310:
                     fYawAfter = cGrabRoom::Player()->GetCamera()->GetYaw();
                     mtxAfter = cGrabRoom::Body("crate")->GetLocalMatrix();
                     cGrabRoom::Attack(true);
                     break;
                 case 312:
                     cGrabRoom::Attack(false);
                     stateThrown = cGrabRoom::State();
                     vCrateThrown = cGrabRoom::Pos("crate");
                     vThrowVel = cGrabRoom::Body("crate")->GetLinearVelocity();
                     fMassAfter = cGrabRoom::Body("crate")->GetMass();
                     break;
                 case 479:
                     vEnd = cGrabRoom::Pos("crate");
                     vEndVel = cGrabRoom::Body("crate")->GetLinearVelocity();
                     break;
                 default:
                     // Rotate held: the mouse sweeps to the right a little every frame.
                     if (alFrame > 195 && alFrame < 235)
                         mouse.Move(6, 0);
                     break;
                 }
                 return true;
             });
    mouse.Release();

    EXPECT_EQ(stateHeld, eKazPlayerState_InteractGrab);
    EXPECT_FALSE(bGravityHeld);
    // The grab's mass factor (0.1 by default) while held; the crate's own 2 kg afterwards.
    EXPECT_NEAR(fMassHeld, 0.2f, 1e-4f);
    EXPECT_NEAR(fMassAfter, 2.0f, 1e-4f);
    // A second of walking backwards: the crate left its shelf with the player, kept in the air
    // at the clicked distance (1.1 m less 0.08, plus its centre 0.2 m behind the face).
    EXPECT_GT(vFeetBack.z, 1.0f);
    EXPECT_NEAR(vCrateBack.z, vFeetBack.z - 1.22f, 0.1f);
    EXPECT_NEAR(vCrateBack.y, 2.2f, 0.1f);
    EXPECT_NEAR(fDistBack, 1.22f, 0.1f);
    // Three wheel steps up add 0.2 m each; six down stop at the crate's 0.8 m minimum.
    EXPECT_NEAR(fDepthFar, 1.62f, 1e-3f);
    EXPECT_NEAR(fDistFar, 1.82f, 0.1f);
    EXPECT_NEAR(fDepthNear, 0.8f, 1e-4f);
    EXPECT_NEAR(fDistNear, 1.0f, 0.1f);
    // Rotate held: the mouse turned the crate about the vertical, not the view.
    EXPECT_FLOAT_EQ(fYawAfter, fYawBefore);
    const float fTurn = cMath::Vector3Angle(cVector3f(mtxBefore.m[0][0], 0, mtxBefore.m[2][0]),
                                            cVector3f(mtxAfter.m[0][0], 0, mtxAfter.m[2][0]));
    EXPECT_GT(fTurn, 0.3f);
    // The throw: the grab ends, the crate flies along the view, lands and comes to rest on
    // the floor further on.
    EXPECT_EQ(stateThrown, eKazPlayerState_Normal);
    EXPECT_LT(vThrowVel.z, -3.0f);
    EXPECT_LT(vEnd.z, vCrateThrown.z - 1.0f);
    EXPECT_NEAR(vEnd.y, 0.2f, 0.05f);
    EXPECT_LT(vEndVel.Length(), 0.1f);
    game.Shutdown();
}

// Walking into the wall with the crate held: the crate is pushed by the controller but the
// wall stops it; it never passes into the wall.
TEST(GrabState, AHeldCrateIsStoppedByAWall)
{
    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("crate"), nullptr) << game.LogText();
    float fMinZ = 100;
    eKazPlayerState stateHeld = eKazPlayerState_LastEnum;
    eKazPlayerState stateEnd = eKazPlayerState_LastEnum;
    float fEndZ = 0;
    game.Run(330,
             [&](int alFrame)
             {
                 if (alFrame == 329)
                 {
                     stateEnd = cGrabRoom::State();
                     fEndZ = cGrabRoom::Pos("crate").z;
                 }
                 if (alFrame == 1)
                     cGrabRoom::Stand(0, 0);
                 else if (alFrame == 10)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 14)
                 {
                     stateHeld = cGrabRoom::State();
                     // Clear of the shelf first, then on to the wall.
                     cGameHarness::PushKey(eKey_D, true);
                 }
                 else if (alFrame == 50)
                 {
                     cGameHarness::PushKey(eKey_D, false);
                     cGameHarness::PushKey(eKey_W, true);
                 }
                 else if (alFrame > 14)
                     fMinZ = std::min(fMinZ, cGrabRoom::Pos("crate").z);
                 return true;
             });
    EXPECT_EQ(stateHeld, eKazPlayerState_InteractGrab);
    // The wall's face is at z -5.8 and its back at -6.2; the crate is 0.4 m deep. Pressed on
    // by the controller it may dig into the face, but never gets through, and rests in front.
    EXPECT_LT(fMinZ, -5.0f);
    EXPECT_GT(fMinZ, -6.0f);
    EXPECT_GT(fEndZ, -5.8f);
    EXPECT_LT(fEndZ, -5.0f);
    EXPECT_EQ(stateEnd, eKazPlayerState_InteractGrab);
    game.Shutdown();
}

// Every way a grab ends goes back to the normal state and gives the crate its gravity and mass
// back: letting go of Interact (with the speed capped), the crate carried off beyond reach, a
// sticky area taking it, and its destruction. A sticky area taking another body changes
// nothing.
TEST(GrabState, EachEndConditionEndsTheGrabAndRestoresTheBody)
{
    enum eEnd
    {
        eEnd_Release,
        eEnd_TooFar,
        eEnd_StickyOther,
        eEnd_Sticky,
        eEnd_Destroyed
    };
    const struct
    {
        eEnd mEnd;
        const char* msName;
        eKazPlayerState mExpected;
    } vRows[] = {{eEnd_Release, "release", eKazPlayerState_Normal},
                 {eEnd_TooFar, "too far", eKazPlayerState_Normal},
                 {eEnd_StickyOther, "sticky area takes another body", eKazPlayerState_InteractGrab},
                 {eEnd_Sticky, "sticky area takes the crate", eKazPlayerState_Normal},
                 {eEnd_Destroyed, "destroyed", eKazPlayerState_Normal}};
    const int lRows = sizeof(vRows) / sizeof(vRows[0]);

    cGameHarness game;
    game.SetConfigKey("config/game.cfg", "Player_Interaction", "GrabMaxLeaveLinearSpeed", "0.5");
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("crate"), nullptr) << game.LogText();
    eKazPlayerState vHeld[lRows], vAfter[lRows];
    bool vGravity[lRows], vInteracted[lRows];
    float vMass[lRows], vSpeed[lRows];
    const int lPeriod = 40;
    game.Run(lRows * lPeriod + 5,
             [&](int alFrame)
             {
                 const int lRow = (alFrame - 1) / lPeriod;
                 if (lRow >= lRows)
                     return true;
                 const int lAt = (alFrame - 1) % lPeriod;
                 iPhysicsBody* pCrate = cGrabRoom::Body("crate");
                 if (lAt == 0)
                     ResetCrate();
                 else if (lAt == 5)
                     cGrabRoom::Interact(true);
                 else if (lAt == 10)
                 {
                     vHeld[lRow] = cGrabRoom::State();
                     switch (vRows[lRow].mEnd)
                     {
                     case eEnd_Release:
                         // Swung hard just before letting go.
                         pCrate->SetLinearVelocity(cVector3f(0, 0, -4));
                         cGrabRoom::Interact(false);
                         break;
                     case eEnd_TooFar:
                         pCrate->SetMatrix(cMath::MatrixTranslate(cVector3f(0, 2.2f, -8)));
                         break;
                     case eEnd_StickyOther:
                         cGrabRoom::Player()->GetCurrentStateData()->OnAttachBodyToStickyArea(
                             cGrabRoom::Body("heavy"));
                         break;
                     case eEnd_Sticky:
                         cGrabRoom::Player()->GetCurrentStateData()->OnAttachBodyToStickyArea(
                             pCrate);
                         break;
                     case eEnd_Destroyed:
                         cGrabRoom::Map()->DestroyEntity(cGrabRoom::Object("crate"));
                         break;
                     }
                 }
                 else if (lAt == 11 && pCrate)
                     vSpeed[lRow] = pCrate->GetLinearVelocity().Length();
                 else if (lAt == 14)
                 {
                     vAfter[lRow] = cGrabRoom::State();
                     vGravity[lRow] = pCrate ? pCrate->GetGravity() : true;
                     vMass[lRow] = pCrate ? pCrate->GetMass() : 2;
                     vInteracted[lRow] = pCrate && cGrabRoom::Object("crate")->mbIsInteractedWith;
                     if (vRows[lRow].mEnd != eEnd_Release && vRows[lRow].mEnd != eEnd_Destroyed)
                         cGrabRoom::Interact(false);
                 }
                 return true;
             });
    for (int i = 0; i < lRows; ++i)
    {
        SCOPED_TRACE(vRows[i].msName);
        EXPECT_EQ(vHeld[i], eKazPlayerState_InteractGrab);
        EXPECT_EQ(vAfter[i], vRows[i].mExpected);
        const bool bHeld = vRows[i].mExpected == eKazPlayerState_InteractGrab;
        EXPECT_EQ(vGravity[i], !bHeld);
        EXPECT_NEAR(vMass[i], bHeld ? 0.2f : 2.0f, 1e-4f);
        EXPECT_EQ(vInteracted[i], bHeld);
    }
    // The release capped the swing at the configured leave speed.
    EXPECT_LE(vSpeed[eEnd_Release], 0.55f);
    EXPECT_EQ(cGrabRoom::Object("crate"), nullptr);
    EXPECT_EQ(cGrabRoom::Player()->mfInteractionMoveSpeedMul, 1);
    game.Shutdown();
}

// The slow-down of the player by the held mass, and the cut of the wanted angular speed: both
// tables from the configured limits, the edges included.
TEST(GrabState, SlowDownByMassAndAngularSpeedCutFollowTheirLimits)
{
    vyrtest::cNoGameBase base;
    cKazPlayerState_InteractGrab state(nullptr);
    state.mfMinSlowPlayerMass = 5;
    state.mfMaxSlowPlayerMass = 25;
    state.mfMinSlowPlayerMul = 0.4f;
    const struct
    {
        float mfMass, mfMul;
    } vMass[] = {{0, 1}, {4.9f, 1}, {5, 1}, {15, 0.7f}, {25, 0.4f}, {300, 0.4f}};
    for (const auto& row : vMass)
        EXPECT_NEAR(state.SlowDownMul(row.mfMass), row.mfMul, 1e-5f) << "mass " << row.mfMass;

    const struct
    {
        float mfMax;
        cVector3f mvWanted;
        float mfLength;
    } vAngular[] = {{3, cVector3f(0, 2, 0), 2},     {3, cVector3f(0, 3, 0), 3},
                    {3, cVector3f(3.01f, 0, 0), 6}, {10, cVector3f(0, 0, 10.5f), 6},
                    {10, cVector3f(0, 0, 9), 9},    {0, cVector3f(0, 0, 0), 0}};
    for (const auto& row : vAngular)
    {
        state.mfMaxAngularSpeed = row.mfMax;
        const cVector3f vCut = state.CapAngularSpeed(row.mvWanted);
        EXPECT_NEAR(vCut.Length(), row.mfLength, 1e-4f) << "max " << row.mfMax;
        if (row.mfLength > 0)
        {
            EXPECT_NEAR(cMath::Vector3Dot(vCut, row.mvWanted),
                        vCut.Length() * row.mvWanted.Length(), 1e-3f);
        }
    }
}

// A saved grab names the crate and its body and keeps the crate's own mass; restoring it takes
// the crate again at the saved distance. A record whose prop or body the map does not hold is
// an error and the player stays normal; a state that never held anything saves -1 for both.
TEST(GrabState, ASavedGrabRestoresAndARecordOfWhatIsGoneStaysNormal)
{
    {
        vyrtest::cNoGameBase base;
        cKazPlayerState_InteractGrab unused(nullptr);
        cKazPlayerState_InteractGrab_SaveData data;
        data.mlCurrentPropId = data.mlCurrentBodyId = 5;
        unused.SaveToSaveData(&data);
        EXPECT_EQ(data.mlCurrentPropId, -1);
        EXPECT_EQ(data.mlCurrentBodyId, -1);
        EXPECT_EQ(data.mvCurrentFocusPos, cVector3f(0, 0, 0));
    }

    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("crate"), nullptr) << game.LogText();
    cKazPlayerState_InteractGrab_SaveData saved;
    float fSavedMass = 0;
    bool bSavedCollide = false;
    eKazPlayerState stateRestored = eKazPlayerState_LastEnum;
    eKazPlayerState stateNoProp = eKazPlayerState_LastEnum;
    eKazPlayerState stateNoBody = eKazPlayerState_LastEnum;
    float fRestoredDepth = 0;
    bool bRestoredHeld = false;
    game.Run(80,
             [&](int alFrame)
             {
                 cKazPlayer* pPlayer = cGrabRoom::Player();
                 iPhysicsBody* pCrate = cGrabRoom::Body("crate");
                 if (alFrame == 1)
                     cGrabRoom::Stand(0, 0);
                 else if (alFrame == 10)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 20)
                 {
                     pPlayer->GetCurrentStateData()->SaveToSaveData(&saved);
                     fSavedMass = pCrate->GetMass();
                     bSavedCollide = pCrate->GetCollideCharacter();
                     pPlayer->GetCurrentStateData()->OnSaveBody(pCrate, fSavedMass, bSavedCollide);
                     cGrabRoom::Interact(false);
                 }
                 else if (alFrame == 30)
                 {
                     cKazPlayerState_InteractGrab_SaveData data = saved;
                     data.mfDepth = 1.5f;
                     pPlayer->RestoreState(cGrabRoom::Map(), eKazPlayerState_InteractGrab, &data);
                     stateRestored = cGrabRoom::State();
                     fRestoredDepth = GrabState()->GetDepth();
                     bRestoredHeld = cGrabRoom::Object("crate")->mbIsInteractedWith;
                     pPlayer->ChangeState(eKazPlayerState_Normal);

                     data.mlCurrentPropId = 999;
                     pPlayer->RestoreState(cGrabRoom::Map(), eKazPlayerState_InteractGrab, &data);
                     stateNoProp = cGrabRoom::State();

                     data = saved;
                     data.mlCurrentBodyId = 424242;
                     pPlayer->RestoreState(cGrabRoom::Map(), eKazPlayerState_InteractGrab, &data);
                     stateNoBody = cGrabRoom::State();
                 }
                 return true;
             });
    EXPECT_EQ(saved.mlCurrentPropId, cGrabRoom::Object("crate")->GetID());
    EXPECT_EQ(saved.mlCurrentBodyId, cGrabRoom::Body("crate")->GetUniqueID());
    EXPECT_NEAR(saved.mvCurrentFocusPos.z, -1.1f, 0.02f);
    EXPECT_NEAR(saved.mfDepth, 1.02f, 0.02f);
    EXPECT_EQ(saved.mlPreviousState, eKazPlayerState_Normal);
    // The crate's own mass and flag, not the held ones.
    EXPECT_FLOAT_EQ(fSavedMass, 2);
    EXPECT_TRUE(bSavedCollide);
    EXPECT_EQ(stateRestored, eKazPlayerState_InteractGrab);
    EXPECT_FLOAT_EQ(fRestoredDepth, 1.5f);
    EXPECT_TRUE(bRestoredHeld);
    EXPECT_EQ(stateNoProp, eKazPlayerState_Normal);
    EXPECT_EQ(stateNoBody, eKazPlayerState_Normal);
    const std::string sLog = game.LogText();
    EXPECT_NE(sLog.find("Could not find prop with id 999"), std::string::npos);
    EXPECT_NE(sLog.find("Could not load body with id 424242 in prop 'crate'"), std::string::npos);
    game.Shutdown();
}

// A crate let go inside the player's body does not collide with the player until it is out of
// it, and is nudged out meanwhile; one let go clear of the player collides again at once.
TEST(GrabState, ACrateLetGoInsideThePlayerCollidesWithHimOnlyOnceItIsOut)
{
    const struct
    {
        bool mbInside;
        const char* msName;
    } vRows[] = {{true, "inside"}, {false, "clear"}};
    for (const auto& row : vRows)
    {
        SCOPED_TRACE(row.msName);
        cGameHarness game;
        ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
        ASSERT_NE(cGrabRoom::Object("crate"), nullptr) << game.LogText();
        bool bCollideJustAfter = true;
        int lBackAt = 0;
        float fGapWhenBack = 0;
        game.Run(150,
                 [&](int alFrame)
                 {
                     iPhysicsBody* pCrate = cGrabRoom::Body("crate");
                     const cVector3f vPlayer =
                         cGrabRoom::Player()->GetCharacterBody()->GetPosition();
                     if (alFrame == 1)
                         cGrabRoom::Stand(0, 0);
                     else if (alFrame == 10)
                         cGrabRoom::Interact(true);
                     else if (alFrame == 20)
                     {
                         if (row.mbInside)
                             pCrate->SetMatrix(cMath::MatrixTranslate(vPlayer));
                         cGrabRoom::Interact(false);
                     }
                     else if (alFrame == 22)
                         bCollideJustAfter = pCrate->GetCollideCharacter();
                     else if (alFrame > 22 && lBackAt == 0 && pCrate->GetCollideCharacter())
                     {
                         lBackAt = alFrame;
                         const cVector3f vPos = pCrate->GetLocalPosition();
                         fGapWhenBack = std::sqrt((vPos.x - vPlayer.x) * (vPos.x - vPlayer.x) +
                                                  (vPos.z - vPlayer.z) * (vPos.z - vPlayer.z));
                     }
                     return true;
                 });
        EXPECT_NE(lBackAt, 0);
        if (row.mbInside)
        {
            EXPECT_FALSE(bCollideJustAfter);
            EXPECT_GT(lBackAt, 23);
            // The player's radius 0.3 and the crate's half width 0.2.
            EXPECT_GT(fGapWhenBack, 0.45f);
        }
        else
        {
            EXPECT_TRUE(bCollideJustAfter);
        }
        game.Shutdown();
    }
}
