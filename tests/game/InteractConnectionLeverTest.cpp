// A real lever driving a move object through an interact connection: the script ties the door
// room's lever to a gate for the lever's upper limit only, while held; the player pushes the
// handle up with the mouse to that limit and the gate rises to its own limit. Letting go
// brings the lever back to the middle, which the connection ignores.
#include <gtest/gtest.h>

#include "PrivateDisplay.h"
#include "SwingDoorRoom.h"
#include "math/Math.h"
#include "props/Prop_MoveObject.h"

using vyrtest::cDoorRoom;
using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using namespace vyr;

TEST(InteractConnectionLever, ThePlayerPushesTheLeverToItsLimitAndTheGateRises)
{
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazProp_Lever* pLever = cDoorRoom::Lever("lever_1");
    ASSERT_NE(pLever, nullptr) << game.LogText();
    // A gate of its own: the room's gate follows the room's wheel every step.
    cKazMap* pMap = cGrabRoom::Map();
    pMap->SetLatestEntity(nullptr);
    pMap->CreateEntity("lever_gate_1", "switch_gate.ent",
                       cMath::MatrixTranslate(cVector3f(30, 0.05f, -10)), cVector3f(1, 1, 1));
    auto* pGate = dynamic_cast<cKazProp_MoveObject*>(pMap->GetLatestEntity());
    ASSERT_NE(pGate, nullptr) << game.LogText();
    vyrtest::cMouseHand mouse;

    int lLeverAtLimit = -2, lLeverBack = -2;
    float fGateBeforeLimit = -1, fGateAtRelease = -1;
    game.Run(400,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     cGrabRoom::Map()->RunScript(
                         "InteractConnectPropWithMoveObject(\"lever_gate\", "
                         "\"lever_1\", \"lever_gate_1\", true, false, 1);");
                     mouse.Grab();
                 }
                 else if (alFrame == 2)
                     mouse.MoveTo(400, 580);
                 else if (alFrame == 4)
                     cDoorRoom::StandAtLever();
                 else if (alFrame == 10)
                 {
                     fGateBeforeLimit = pGate->GetMoveState();
                     cGrabRoom::Interact(true);
                 }
                 // Up the screen pushes the handle toward its upper limit, then holds it there.
                 if (alFrame > 15 && alFrame <= 45)
                     mouse.Move(0, -8);
                 else if (alFrame > 45 && alFrame <= 110)
                     mouse.Move(0, alFrame % 2 ? -3 : 1);
                 if (alFrame == 110)
                 {
                     lLeverAtLimit = pLever->GetState();
                     cGrabRoom::Interact(false);
                 }
                 else if (alFrame == 200)
                 {
                     fGateAtRelease = pGate->GetMoveState();
                     lLeverBack = pLever->GetState();
                 }
                 return true;
             });
    mouse.Release();
    EXPECT_EQ(fGateBeforeLimit, 0);
    EXPECT_EQ(lLeverAtLimit, 1);
    EXPECT_EQ(lLeverBack, 0);
    // Raised to its limit and left there: the middle state is no limit of the connection.
    EXPECT_NEAR(fGateAtRelease, 1, 0.01f);
    EXPECT_NEAR(pGate->GetMoveState(), 1, 0.01f);
    EXPECT_FALSE(pGate->IsMoving());
    game.Shutdown();
}
