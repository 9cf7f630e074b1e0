// The map light driven by the fixture lamp ("room_light", its own colour 0.1 0.2 0.3, half the
// lamp's 1 0.8 0.5 added while the lamp is lit): it follows the lamp switched by the script
// function also while the lamp is inactive and so not updated itself, and after a saved game
// of the same map is loaded, which deletes the map's entities and connections and makes both
// again, the recreated lamp drives it once, not twice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ItemRoom.h"
#include "PlayerTestWorld.h"
#include "control/DebugHandler.h"
#include "scene/Light.h"
#include "scene/World.h"
#include "specialprops/Prop_Lamp.h"

using namespace vyr;
using vyrtest::cItemRoom;

namespace
{
    const cColor kRoomOwn(0.1f, 0.2f, 0.3f, 1);
    // Half of 1 0.8 0.5 is 0.5 0.4 0.25, which gives 0.6 0.6 0.55. Alpha stays 1, as the lamp adds
    // nothing to it.
    const cColor kRoomLit(0.1f + 0.5f, 0.2f + 0.4f, 0.3f + 0.25f, 1);

    iLight* RoomLight()
    {
        // Looked up on each call and not kept, since loading a save deletes the map's entities and
        // a stored pointer would dangle. The lamp is fetched the same way below.
        return cItemRoom::Map()->GetWorld()->GetLight("room_light");
    }

    cKazProp_Lamp* Lamp()
    {
        return static_cast<cKazProp_Lamp*>(cItemRoom::Prop("lamp_1"));
    }

    void SetLampLit(bool abLit)
    {
        // Goes through the script by the lamp's name, so the same call reaches the recreated lamp
        // after a load. For true the text is SetLampLit("lamp_1", true, false);
        cItemRoom::Map()->RunScript(std::string("SetLampLit(\"lamp_1\", ") +
                                    (abLit ? "true" : "false") + ", false);");
    }

    ::testing::AssertionResult ColorNear(const cColor& aGot, const cColor& aWant)
    {
        // Far smaller than the gap between the two colours, at least 0.25 in red, green and blue,
        // so no colour can match both.
        const float kTol = 0.01f;
        if (std::abs(aGot.r - aWant.r) < kTol && std::abs(aGot.g - aWant.g) < kTol &&
            std::abs(aGot.b - aWant.b) < kTol && std::abs(aGot.a - aWant.a) < kTol)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << aGot.r << " " << aGot.g << " " << aGot.b << " " << aGot.a << ", not " << aWant.r
               << " " << aWant.g << " " << aWant.b << " " << aWant.a;
    }

    // A key pressed by a step, let go two frames later.
    int glKeyDown = -1;
    void PressKey(eKey aKey)
    {
        vyrtest::cGameHarness::PushKey(aKey, true);
        // Holds one key only. RunLampSteps sends the release, so a step should press no more than
        // one.
        glKeyDown = aKey;
    }

    // The room light's colour in the last frame before the next step; steps run alEach frames
    // apart.
    struct cLampStep
    {
        const char* msWhat;
        // Run in the first frame of the step; mWant is compared by the test after the whole run.
        // Steps build on each other, so their order is part of the test.
        std::function<void()> mDo;
        cColor mWant;
    };

    // With alEach 10, frame 27 gives i = 1 and lStep = 7: the second step began in frame 20 and
    // its colour is read in frame 29.
    std::vector<cColor> RunLampSteps(cItemRoom& aGame, const std::vector<cLampStep>& avSteps,
                                     int alEach)
    {
        // A red of -1 matches no expected colour, so a step whose light was never read fails.
        std::vector<cColor> vGot(avSteps.size(), cColor(-1, -1));
        const int kStart = 10, kEach = alEach;
        aGame.mGame.Run(kStart + static_cast<int>(avSteps.size()) * kEach,
                        [&](int alFrame)
                        {
                            // The first ten frames pass untouched, so the map has been updated a
                            // few times before step one.
                            if (alFrame < kStart)
                                return true;
                            const size_t i = static_cast<size_t>((alFrame - kStart) / kEach);
                            const int lStep = (alFrame - kStart) % kEach;
                            if (i >= avSteps.size())
                                return true;
                            // The three branches exclude each other, so alEach must be greater
                            // than 3: at 3 the key release would take the frame in which the
                            // colour is read. If the light is missing in that frame, the entry
                            // keeps its -1.
                            if (lStep == 0)
                                avSteps[i].mDo();
                            else if (lStep == 2 && glKeyDown >= 0)
                            {
                                vyrtest::cGameHarness::PushKey(static_cast<eKey>(glKeyDown), false);
                                glKeyDown = -1;
                            }
                            else if (lStep == kEach - 1 && RoomLight())
                                vGot[i] = RoomLight()->GetDiffuseColor();
                            return true;
                        });
        return vGot;
    }
} // namespace

TEST(LampLightConnection, TheMapLightFollowsItsLampAlsoWhileTheLampIsInactive)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    ASSERT_NE(Lamp(), nullptr);
    ASSERT_NE(RoomLight(), nullptr);

    // Setting the lamp inactive must not change the light by itself. The next two steps then
    // switch it while inactive, once each way, so a light that only followed an updated lamp would
    // fail there.
    const std::vector<cLampStep> vSteps = {
        {"unlit", [] {}, kRoomOwn},
        {"lit", [] { SetLampLit(true); }, kRoomLit},
        {"inactive, still lit", [] { Lamp()->SetActive(false); }, kRoomLit},
        {"inactive and put out", [] { SetLampLit(false); }, kRoomOwn},
        {"inactive and lit again", [] { SetLampLit(true); }, kRoomLit},
        {"active and put out",
         []
         {
             Lamp()->SetActive(true);
             SetLampLit(false);
         },
         kRoomOwn},
    };
    const std::vector<cColor> vGot = RunLampSteps(game, vSteps, 10);
    for (size_t i = 0; i < vSteps.size(); ++i)
        EXPECT_TRUE(ColorNear(vGot[i], vSteps[i].mWant)) << vSteps[i].msWhat;
    EXPECT_EQ(game.mGame.LogText().find("does not exist"), std::string::npos);
    game.mGame.Shutdown();
}

TEST(LampLightConnection, ALoadedSaveOfTheSameMapDrivesTheLightFromTheRecreatedLampOnce)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    // Set before the run, as the steps save with F4 and load with F5.
    gpBase->mpDebugHandler->mbAllowQuickSave = true;

    const cKazProp_Lamp* pLampAfter = nullptr;
    // The lamp is put out between save and load, so a lit room after F5 can only come from the
    // saved state. The last step tells one connection from two: red is 0.1 + 0.5 = 0.6 when driven
    // once, but 1.1 if the lamp's half were added twice.
    const std::vector<cLampStep> vSteps = {
        {"lit", [] { SetLampLit(true); }, kRoomLit},
        {"saved lit", [] { PressKey(eKey_F4); }, kRoomLit},
        {"put out after the save", [] { SetLampLit(false); }, kRoomOwn},
        {"loaded", [] { PressKey(eKey_F5); }, kRoomLit},
        {"recreated lamp put out",
         [&]
         {
             // Taken one step after the load, so it is the recreated lamp. It is only checked for
             // null later and never followed.
             pLampAfter = Lamp();
             SetLampLit(false);
         },
         kRoomOwn},
        {"recreated lamp lit", [] { SetLampLit(true); }, kRoomLit},
    };
    // Forty frames per step leave room for saving and loading: F5 goes down in frame 130, up in
    // 132, and the colour is read in 169.
    const std::vector<cColor> vGot = RunLampSteps(game, vSteps, 40);
    for (size_t i = 0; i < vSteps.size(); ++i)
        EXPECT_TRUE(ColorNear(vGot[i], vSteps[i].mWant)) << vSteps[i].msWhat;
    // Confirms that the load really ran, so the colours of the last steps belong to the recreated
    // lamp.
    EXPECT_NE(game.mGame.LogText().find("LOADING SAVE GAME!"), std::string::npos);
    EXPECT_NE(pLampAfter, nullptr);
    game.mGame.Shutdown();
}
