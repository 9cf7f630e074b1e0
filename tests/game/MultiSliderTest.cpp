// The multi-slider, whose loader the game does not register: the test registers it under its
// own type name and creates sliders in the switch room. Three states on a slider from 0 to 1
// lie at 0, 0.5 and 1; the first comes on its own, passing 0.45 makes state 1 current with the
// callback, and a released slider pulls itself back to its state; the script sticks it at the
// last state within its play and frees it; the player's click starts the slide state and frees
// a slider that interaction unsticks. Bad input: no slider joint, a negative number of states,
// a stuck state outside the states, a callback that is no plain name.
#include <gtest/gtest.h>

#include "SwitchRoom.h"
#include "engine/Engine.h"
#include "math/Math.h"
#include "physics/PhysicsJointSlider.h"
#include "props/Prop_MultiSlider.h"
#include "resources/Resources.h"

using namespace vyr;
using vyrtest::cSwitchRoom;

namespace
{
    // Once per boot: the resources own the loader until the engine goes.
    void RegisterLoader()
    {
        gpBase->mpEngine->GetResources()->AddEntityLoader(
            new cKazPropLoader_MultiSlider("MultiSlider"), false);
    }

    cKazProp_MultiSlider* Spawn(const std::string& asName, const std::string& asFile,
                                const cVector3f& avPos)
    {
        cKazMap* pMap = cSwitchRoom::Map();
        pMap->SetLatestEntity(nullptr);
        pMap->CreateEntity(asName, asFile, cMath::MatrixTranslate(avPos), cVector3f(1, 1, 1));
        return dynamic_cast<cKazProp_MultiSlider*>(pMap->GetLatestEntity());
    }

    // Moves the knob along the slider's x pin to that distance from its start.
    void SlideTo(cKazProp_MultiSlider* apSlider, const cVector3f& avStart, float afDist)
    {
        apSlider->mvBodies[0]->SetPosition(avStart + cVector3f(afDist, 0, 0));
        apSlider->mvBodies[0]->SetLinearVelocity(cVector3f(0, 0, 0));
    }
} // namespace

TEST(MultiSlider, StatesSnapCallTheScriptAndPullTheReleasedSliderBack)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    RegisterLoader();
    const cVector3f vStart(-20, 1.5f, -3);
    cKazProp_MultiSlider* pSlider = nullptr;
    int lStateAtStart = -2, lStateAt45 = -2;
    float fPulledTo = -1, fStuckMin = -1, fStuckMax = -1, fFreeMin = -1, fFreeMax = -1;
    float fFirstMin = -1, fFirstMax = -1;
    int lStuckByScript = -2;
    room.mGame.Run(300,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                           pSlider = Spawn("slider_1", "switch_slider.ent", vStart);
                       if (pSlider == nullptr)
                           return false;
                       if (alFrame == 10)
                       {
                           lStateAtStart = pSlider->GetCurrentState();
                           cSwitchRoom::Map()->RunScript(
                               "SetMultiSliderCallback(\"slider_1\", \"OnSlider\");");
                           SlideTo(pSlider, vStart, 0.45f);
                       }
                       else if (alFrame == 12)
                           lStateAt45 = pSlider->GetCurrentState();
                       else if (alFrame == 150)
                       {
                           fPulledTo = pSlider->GetSliderJoint()->GetDistance();
                           // A callback run from inside a script call would nest scripts.
                           pSlider->msChangeStateCallback = "";
                           cSwitchRoom::Map()->RunScript("SliderScript()");
                           lStuckByScript = pSlider->GetStuckState();
                           fStuckMin = pSlider->GetSliderJoint()->GetMinDistance();
                           fStuckMax = pSlider->GetSliderJoint()->GetMaxDistance();
                           pSlider->SetStuckState(-1, false);
                           fFreeMin = pSlider->GetSliderJoint()->GetMinDistance();
                           fFreeMax = pSlider->GetSliderJoint()->GetMaxDistance();
                           pSlider->msChangeStateCallback = "OnSlider";
                           pSlider->SetStuckState(0, true);
                           fFirstMin = pSlider->GetSliderJoint()->GetMinDistance();
                           fFirstMax = pSlider->GetSliderJoint()->GetMaxDistance();
                       }
                       return true;
                   });
    ASSERT_NE(pSlider, nullptr) << room.mGame.LogText();
    ASSERT_EQ(pSlider->GetStates().size(), 3u);
    EXPECT_NEAR(pSlider->GetStates()[0].mfPosition, 0, 1e-5f);
    EXPECT_NEAR(pSlider->GetStates()[1].mfPosition, 0.5f, 1e-5f);
    EXPECT_NEAR(pSlider->GetStates()[2].mfPosition, 1, 1e-5f);
    EXPECT_EQ(lStateAtStart, 0);
    EXPECT_EQ(lStateAt45, 1);
    EXPECT_NEAR(fPulledTo, 0.5f, 0.02f);
    // Stuck at the last state: no play above it; at the first, none below.
    EXPECT_EQ(lStuckByScript, 2);
    EXPECT_NEAR(fStuckMin, 0.95f, 1e-5f);
    EXPECT_NEAR(fStuckMax, 1, 1e-5f);
    EXPECT_NEAR(fFreeMin, 0, 1e-5f);
    EXPECT_NEAR(fFreeMax, 1, 1e-5f);
    EXPECT_NEAR(fFirstMin, 0, 1e-5f);
    EXPECT_NEAR(fFirstMax, 0.05f, 1e-5f);
    const std::string sLog = room.mGame.LogText();
    EXPECT_EQ(vyrtest::CountOf(sLog, "switch_room: slider slider_1 1\n"), 1) << sLog;
    // State 0 came first before the callback was set, then again by the stuck state.
    EXPECT_EQ(vyrtest::CountOf(sLog, "switch_room: slider slider_1 0\n"), 1) << sLog;
    room.mGame.Shutdown();
}

TEST(MultiSlider, TheClickStartsTheSlideStateAndFreesAnUnstickableSlider)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    RegisterLoader();
    cKazProp_MultiSlider* pSlider = nullptr;
    eKazPlayerState state = eKazPlayerState_Normal;
    int lStuckBefore = -2;
    room.mGame.Run(40,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                           cSwitchRoom::Stand(-6);
                       else if (alFrame == 5)
                       {
                           cVector3f vEye = cSwitchRoom::Player()->GetCamera()->GetPosition();
                           // Stuck at state 1 its knob sits 0.5 m along x: then 1 m ahead
                           // of the eyes.
                           pSlider = Spawn("slider_2", "switch_slider.ent",
                                           vEye + cVector3f(-0.5f, 0, -1));
                           if (pSlider)
                           {
                               pSlider->SetStuckState(1, false);
                               pSlider->mbInteractionDisablesStuck = true;
                           }
                       }
                       if (alFrame < 5)
                           return true;
                       if (pSlider == nullptr)
                           return false;
                       if (alFrame == 15)
                       {
                           lStuckBefore = pSlider->GetStuckState();
                           cSwitchRoom::Click(true);
                       }
                       else if (alFrame == 19)
                           state = cSwitchRoom::Player()->GetCurrentState();
                       return true;
                   });
    ASSERT_NE(pSlider, nullptr);
    EXPECT_EQ(lStuckBefore, 1);
    EXPECT_EQ(state, eKazPlayerState_InteractSlide);
    EXPECT_EQ(pSlider->GetStuckState(), -1);
    room.mGame.Shutdown();
}

TEST(MultiSlider, BadInput)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    RegisterLoader();
    cKazProp_MultiSlider *pNoJoint = nullptr, *pNegative = nullptr, *pGood = nullptr;
    bool bNoJointInteract = true;
    room.mGame.Run(20,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                       {
                           pNoJoint = Spawn("slider_nojoint", "switch_slider_nojoint.ent",
                                            cVector3f(-20, 1, 3));
                           pNegative = Spawn("slider_negative", "switch_slider_negative.ent",
                                             cVector3f(-20, 1, 6));
                           pGood = Spawn("slider_1", "switch_slider.ent", cVector3f(-20, 1, 9));
                       }
                       else if (alFrame == 5 && pNoJoint)
                       {
                           // Inert: no joint, no states, nothing to slide.
                           bNoJointInteract = pNoJoint->CanInteract(pNoJoint->mvBodies[0]);
                           pNoJoint->OnInteract(pNoJoint->mvBodies[0], cVector3f(0, 0, 0));
                           pNoJoint->SetStuckState(0, true);
                       }
                       return true;
                   });
    ASSERT_NE(pNoJoint, nullptr);
    ASSERT_NE(pNegative, nullptr);
    ASSERT_NE(pGood, nullptr);
    const std::string sLog = room.mGame.LogText();
    EXPECT_NE(sLog.find("MultiSlider 'slider_nojoint' has no slider as its first joint"),
              std::string::npos)
        << sLog;
    EXPECT_FALSE(bNoJointInteract);
    EXPECT_EQ(pNoJoint->GetStuckState(), -1);
    EXPECT_EQ(cSwitchRoom::Player()->GetCurrentState(), eKazPlayerState_Normal);
    EXPECT_NE(sLog.find("MultiSlider 'slider_negative' has fewer than 2 states!"),
              std::string::npos);
    EXPECT_TRUE(pNegative->GetStates().empty());
    EXPECT_EQ(pNegative->GetCurrentState(), -1);

    struct
    {
        int mlState;
        bool mbTaken;
    } vStuck[] = {{3, false}, {-2, false}, {2, true}, {-1, true}};
    for (const auto& c : vStuck)
    {
        const int lBefore = pGood->GetStuckState();
        pGood->SetStuckState(c.mlState, false);
        EXPECT_EQ(pGood->GetStuckState(), c.mbTaken ? c.mlState : lBefore) << c.mlState;
    }
    EXPECT_NE(room.mGame.LogText().find("MultiSlider 'slider_1' has no state 3"),
              std::string::npos);

    // A callback that would be script source is refused; the slider keeps none.
    cSwitchRoom::Map()->RunScript("BadSliderCallback()");
    EXPECT_EQ(pGood->msChangeStateCallback, "");
    room.mGame.Shutdown();
}
