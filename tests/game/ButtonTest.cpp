// Buttons used with the real mouse button: the lamp button switches its connected lamp on and
// off and tells the connection callback each time; the gate button, which the player may not
// switch off, opens its connected gate to the top and then shows the default crosshair; a
// connected -1 still switches it off, a +1 to a button already on passes nothing on, and a
// saved button comes back as it was without telling anyone.
#include <gtest/gtest.h>

#include <memory>

#include "SwitchRoom.h"
#include "props/Prop_Button.h"
#include "props/Prop_MoveObject.h"
#include "specialprops/Prop_Lamp.h"

using namespace vyr;
using vyrtest::cSwitchRoom;

// The real clicks go down at frames 10 and 30 and up two frames later, so the second press follows
// a release. The state is sampled ten frames after each press, at 20 and 40, and the checks on
// those samples wait until the run is over.
TEST(Button, TheButtonSwitchesItsConnectedLampOnAndOff)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazProp_Button* pButton = cSwitchRoom::Prop<cKazProp_Button>("button_lamp");
    cKazProp_Lamp* pLamp = cSwitchRoom::Prop<cKazProp_Lamp>("lamp_b");
    ASSERT_NE(pButton, nullptr);
    ASSERT_NE(pLamp, nullptr);
    // "SwitchedOn" false in the map: switched off at load, without a fade.
    EXPECT_FALSE(pButton->IsSwitchedOn());
    EXPECT_FALSE(pButton->GetEffectsActive());
    EXPECT_FALSE(pLamp->IsLit());

    // Each of these starts at the opposite of what is expected, so a sample that is never taken
    // fails the test.
    bool bOnAfterFirst = false, bLitAfterFirst = false, bLitAfterSecond = true;
    eKazFocusCrosshair cross = eKazFocusCrosshair_Default;
    room.mGame.Run(60,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                           cSwitchRoom::Stand(6);
                       else if (alFrame == 10)
                       {
                           // The crosshair is asked for before the click of the same frame, while
                           // the button is still off. The gate test asks the same of a button that
                           // is on.
                           cross =
                               pButton->GetFocusCrosshair(pButton->mvBodies[0], cVector3f(0, 0, 0));
                           cSwitchRoom::Click(true);
                       }
                       else if (alFrame == 30)
                           cSwitchRoom::Click(true);
                       else if (alFrame == 12 || alFrame == 32)
                           cSwitchRoom::Click(false);
                       else if (alFrame == 20)
                       {
                           bOnAfterFirst = pButton->IsSwitchedOn();
                           bLitAfterFirst = pLamp->IsLit();
                       }
                       else if (alFrame == 40)
                           bLitAfterSecond = pLamp->IsLit();
                       return true;
                   });
    EXPECT_EQ(cross, eKazFocusCrosshair_Grab);
    EXPECT_TRUE(bOnAfterFirst);
    EXPECT_TRUE(bLitAfterFirst);
    EXPECT_FALSE(bLitAfterSecond);
    EXPECT_FALSE(pButton->IsSwitchedOn());
    const std::string sLog = room.mGame.LogText();
    // The two patterns can't match the same line: in "lamp_b -1" the minus stands between the
    // space and the 1, so "lamp_b 1" isn't found there. One match of each means one message per
    // click.
    EXPECT_EQ(vyrtest::CountOf(sLog, "switch_room: btn_lamp button_lamp lamp_b 1"), 1) << sLog;
    EXPECT_EQ(vyrtest::CountOf(sLog, "switch_room: btn_lamp button_lamp lamp_b -1"), 1) << sLog;
    room.mGame.Shutdown();
}

// One click at frame 10 opens the gate, which then has until frame 240 to reach the top. The
// second click at 250 tries to switch the button off, and frame 260 reads whether it stayed on.
TEST(Button, AOneWayButtonOpensTheGateToItsLimitAndStaysOnForThePlayer)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazProp_Button* pButton = cSwitchRoom::Prop<cKazProp_Button>("button_gate");
    cKazProp_MoveObject* pGate = cSwitchRoom::Prop<cKazProp_MoveObject>("gate_1");
    ASSERT_NE(pButton, nullptr);
    ASSERT_NE(pGate, nullptr);
    // Read before the run, because the check at the end measures the rise from here and not an
    // absolute height.
    const float fClosedY = pGate->GetMainBody()->GetLocalPosition().y;
    EXPECT_NEAR(pGate->GetMoveState(), 0, 1e-5f);

    // Grab is the crosshair of a button that can still be used, so starting with it makes the
    // Default expected later a real answer from the button.
    eKazFocusCrosshair crossOn = eKazFocusCrosshair_Grab;
    bool bStillOn = false;
    float fHalfWay = 0;
    room.mGame.Run(300,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                           cSwitchRoom::Stand(15);
                       else if (alFrame == 10 || alFrame == 250)
                           cSwitchRoom::Click(true);
                       else if (alFrame == 12 || alFrame == 252)
                           cSwitchRoom::Click(false);
                       else if (alFrame == 50)
                           fHalfWay = pGate->GetMoveState();
                       else if (alFrame == 240)
                           crossOn =
                               pButton->GetFocusCrosshair(pButton->mvBodies[0], cVector3f(0, 0, 0));
                       else if (alFrame == 260)
                           bStillOn = pButton->IsSwitchedOn();
                       return true;
                   });
    // On its way, then at the top: 2 m up, its own height.
    EXPECT_GT(fHalfWay, 0.05f);
    // Frame 50 is 40 frames after the click. The wide range only shows that the gate is moving by
    // then, neither still shut nor open at once, and doesn't pin its speed.
    EXPECT_LT(fHalfWay, 0.95f);
    // The move state goes from 0 for closed to 1 for open. Its tolerance of 0.01 matches the 0.02
    // m allowed below, since the whole way is 2 m.
    EXPECT_NEAR(pGate->GetMoveState(), 1, 0.01f);
    EXPECT_NEAR(pGate->GetMainBody()->GetLocalPosition().y - fClosedY, 2, 0.02f);
    EXPECT_FALSE(pGate->IsMoving());
    EXPECT_EQ(crossOn, eKazFocusCrosshair_Default);
    EXPECT_TRUE(bStillOn);
    // Counted over the whole run, so the second click must not report the state 1 again either.
    EXPECT_EQ(vyrtest::CountOf(room.mGame.LogText(), "btn_gate button_gate gate_1 1"), 1);
    room.mGame.Shutdown();
}

// Everything happens within frame 2 by direct calls, with no clicks. Each step starts from the
// state the step before left: on by script, off, on by connection, told again, saved while on, off
// by connection, then restored to on.
TEST(Button, ConnectionsSwitchItEitherWayAndASaveRestoresItSilently)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazProp_Button* pButton = cSwitchRoom::Prop<cKazProp_Button>("button_gate");
    cKazProp_Button* pLampButton = cSwitchRoom::Prop<cKazProp_Button>("button_lamp");
    ASSERT_NE(pButton, nullptr);
    ASSERT_NE(pLampButton, nullptr);
    std::unique_ptr<iKazEntity_SaveData> pSaved;
    // Counts over the whole log so far, so every step takes the count before it acts and keeps
    // only the difference.
    auto Count = [&](const char* asText) { return vyrtest::CountOf(room.mGame.LogText(), asText); };
    // A difference of counts is not expected to be -1, so a result still at -1 shows that its step
    // never ran.
    int lOnByConnection = -1, lRepeated = -1, lOff = -1, lRestoredLogs = -1;
    bool bOffByConnection = true, bRestored = false, bScriptOn = false;
    room.mGame.Run(20,
                   [&](int alFrame)
                   {
                       if (alFrame != 2)
                           return true;
                       // The script bypasses the player's limits and matches by pattern.
                       cSwitchRoom::Map()->RunScript("ButtonsOn()");
                       // One script call has to switch on both buttons, so both are asked.
                       bScriptOn = pButton->IsSwitchedOn() && pLampButton->IsSwitchedOn();
                       // Off again, so that the +1 below is a real change. The count is read after
                       // this call, which keeps anything it logs out of the result.
                       pButton->SetSwitchedOn(false, false);
                       int lBefore = Count("btn_gate button_gate gate_1 1\n");
                       pButton->OnConnectionStateChange(nullptr, 1);
                       lOnByConnection = Count("btn_gate button_gate gate_1 1\n") - lBefore;
                       // Already on, or a state of 0: nothing passed on.
                       lBefore = Count("btn_gate button_gate gate_1 1\n");
                       pButton->OnConnectionStateChange(nullptr, 1);
                       pButton->OnConnectionStateChange(nullptr, 0);
                       lRepeated = Count("btn_gate button_gate gate_1 1\n") - lBefore;
                       // The save is taken while the button is on and loaded after it has been
                       // switched off, so the load has something to change. The test owns the save
                       // object, which is created first and filled by the next call.
                       pSaved.reset(pButton->CreateSaveData());
                       pButton->SaveToSaveData(pSaved.get());
                       // Off for the player is not off for a connection.
                       lBefore = Count("btn_gate button_gate gate_1 -1\n");
                       pButton->OnConnectionStateChange(nullptr, -1);
                       // Holds whether the button is still on, so false is the wanted result.
                       bOffByConnection = pButton->IsSwitchedOn();
                       lOff = Count("btn_gate button_gate gate_1 -1\n") - lBefore;
                       // This pattern stops before the state and so matches both 1 and -1: the
                       // restore counts as silent only if neither was reported.
                       lBefore = Count("btn_gate button_gate gate_1 ");
                       pButton->LoadFromSaveData(pSaved.get());
                       bRestored = pButton->IsSwitchedOn();
                       lRestoredLogs = Count("btn_gate button_gate gate_1 ") - lBefore;
                       return true;
                   });
    EXPECT_TRUE(bScriptOn);
    EXPECT_EQ(lOnByConnection, 1);
    EXPECT_EQ(lRepeated, 0);
    EXPECT_FALSE(bOffByConnection);
    EXPECT_EQ(lOff, 1);
    // The restore told nobody.
    EXPECT_TRUE(bRestored);
    EXPECT_EQ(lRestoredLogs, 0);
    room.mGame.Shutdown();
}
