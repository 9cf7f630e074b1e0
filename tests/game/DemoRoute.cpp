/*
 * Boots the game, leads it from the intro screens into a demo room, and gives the demo's tests the
 * hands and eyes they need: walking, aiming, clicking, reading frames and searching the log.
 * Functions that take a menu driver only queue steps, and nothing queued happens until Run plays
 * the steps in order. Values that pass from one step to a later one therefore live in shared
 * pointers, and the mouse hand, which steps hold by reference, must outlive the run. The plain
 * readers, such as PlayerFeet or SceneBrightness, answer at once, so they belong inside a step.
 */
#include "DemoRoute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "control/InputHandler.h"
#include "hud/MessageHandler.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetLabel.h"
#include "menu/PreMenu.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "scene/Camera.h"
#include "scene/MeshEntity.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "system/String.h"

using namespace vyr;

namespace vyrtest
{
    ::testing::AssertionResult cDemoRoute::Begin(const std::string& asStart, bool abTakeView)
    {
        // Failures up to the boot are returned here, before any step is queued. Success means only
        // that the game booted and the steps were queued; whether the menus were passed shows when
        // Run plays them.
        if (!display.Ok())
            return ::testing::AssertionFailure() << display.Failure();
        game.SetStartMap("maps/demo/", "demo_cellar.map", asStart);
        ::testing::AssertionResult booted = game.Boot();
        if (!booted)
            return booted;
        // The intro screens end in the brightness section, which waits for Continue.
        menu.WaitForBrightnessSection();
        menu.Do([] { KeepFrame("01_brightness"); });
        // The button is looked up when the step runs, not while the route is being queued.
        menu.Click([] { return (iWidget*)gpBase->mpPreMenu->GetContinueButton(); }, "Continue");
        menu.WaitUntil([] { return cMenuDriver::Container() == "MainMenu"; }, "the main menu");
        menu.MakeAndChooseProfile("Tester");
        menu.Do([] { KeepFrame("02_main_menu"); });
        menu.StartNewGame();
        menu.WaitUntil([] { return cMenuDriver::Container() == "Default"; }, "the game");
        menu.Do(
            []
            {
                // An ASSERT in a step leaves only that step's lambda. Here it keeps the file name
                // from being read through a null map.
                cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
                ASSERT_NE(pMap, nullptr);
                EXPECT_EQ(pMap->GetFileName(), "maps/demo/demo_cellar.map");
                EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_Game);
            });
        // Let the fade-in end, then take the pointer. Grabbing jumps it, and the jump reaches
        // the view with the next warp: warp once in place, then look north and level again.
        menu.Wait(90);
        // Without the view taken, the pointer stays ungrabbed and the camera stays as the start
        // set it, which a test of the first view depends on. Such a route cannot go on to aim
        // until it has grabbed the mouse itself.
        if (!abTakeView)
            return ::testing::AssertionSuccess();
        menu.Do([this] { mouse.Grab(); });
        menu.Wait(2);
        menu.Do([this] { mouse.Move(0, 0); });
        menu.Wait(5);
        LookNorth(menu, mouse);
        return ::testing::AssertionSuccess();
    }

    // Called before Begin by the routes that use it, so that it is already set when Begin queues
    // its own waits.
    void cDemoRoute::Cheaply()
    {
        menu.WaitsUndrawn();
        menu.SayWaits();
    }

    bool cDemoRoute::Run(int alMaxFrames)
    {
        return menu.Run(game, alMaxFrames);
    }

    // Reads the log as it stands at the call, so it belongs after Run. An empty string means that
    // no line held the word in capitals; otherwise the whole lines come back, and a failed
    // comparison prints them.
    std::string cDemoRoute::ErrorLines() const
    {
        std::istringstream in(game.LogText());
        std::string sLine, sErrors;
        while (std::getline(in, sLine))
            if (sLine.find("ERROR") != std::string::npos)
                sErrors += sLine + "\n";
        return sErrors;
    }

    std::string cDemoRoute::MissingTexts() const
    {
        std::istringstream in(game.LogText());
        std::string sLine, sMissing;
        while (std::getline(in, sLine))
            if (sLine.find("Could not find language file") != std::string::npos)
                sMissing += sLine + "\n";
        return sMissing;
    }

    // The place is checked when the step runs, with more room along z (0.5) than along x (0.3).
    // The player must also be back in the normal state, not still holding or reading something.
    void cDemoRoute::ExpectAtStart(float afX, float afZ)
    {
        menu.Do(
            [afX, afZ]
            {
                const cVector3f vFeet = PlayerFeet();
                EXPECT_NEAR(vFeet.x, afX, 0.3f);
                EXPECT_NEAR(vFeet.z, afZ, 0.5f);
                EXPECT_EQ(gpBase->mpPlayer->GetCurrentState(), eKazPlayerState_Normal);
            });
    }

    // The room's steps are queued behind Begin's and played by the one Run. If Begin fails, aPlay
    // is not called, and if Run fails, the log is not checked.
    void PlayRoomAlone(const std::string& asStart, const std::function<void(cDemoRoute&)>& aPlay)
    {
        cDemoRoute route;
        route.Cheaply();
        ASSERT_TRUE(route.Begin(asStart));
        aPlay(route);
        ASSERT_TRUE(route.Run());
        EXPECT_EQ(route.ErrorLines(), "");
        EXPECT_EQ(route.MissingTexts(), "");
    }

    // The step's name becomes the file name, so two steps of the same name share one picture. It
    // takes a frame of its own, apart from one the caller has read.
    void KeepFrame(const std::string& asStep)
    {
        const std::filesystem::path dir =
            std::filesystem::path(VYR_TEST_BINARY_DIR) / "demo_playthrough";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(cGameHarness::ReadFrame().SavePpm((dir / (asStep + ".ppm")).string()))
            << asStep;
    }

    cVector3f PlayerFeet()
    {
        iCharacterBody* pBody = gpBase->mpPlayer->GetCharacterBody();
        // With no body the origin stands in, so a walk to z = -4.8 goes on waiting rather than
        // ending at once.
        return pBody ? pBody->GetPosition() : cVector3f(0, 0, 0);
    }

    ::iKazEntity* DemoEntity(const char* asName)
    {
        // Null while no map is loaded, which is why ShowEntity asserts on the result before using
        // it.
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        return pMap ? pMap->GetEntityByName(asName, eKazEntityType_LastEnum, -1) : nullptr;
    }

    cSilhouette Silhouette(const cFrame& aShown, const cFrame& aHidden, int alX0, int alY0,
                           int alX1, int alY1, int alLevel)
    {
        cSilhouette out;
        double vSum[3] = {0, 0, 0};
        int lBrightGrey = 0;
        // The box starts inside out, its left and top at the far edges, so that the first changed
        // pixel pulls them in.
        out.mlX0 = alX1;
        out.mlY0 = alY1;
        for (int y = std::max(0, alY0); y < std::min(aShown.mlH, alY1); ++y)
            for (int x = std::max(0, alX0); x < std::min(aShown.mlW, alX1); ++x)
            {
                const unsigned char* a = aShown.At(x, y);
                const unsigned char* b = aHidden.At(x, y);
                // The three channels' differences are summed and must exceed the level. At level
                // 15 a change of 5, 5, 5 does not count, while 6, 5, 5 does.
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <=
                    alLevel)
                    continue;
                ++out.mlCount;
                out.mlX0 = std::min(out.mlX0, x);
                out.mlY0 = std::min(out.mlY0, y);
                // Right and bottom lie one past the last changed pixel: changes in columns 10 to
                // 19 give 10 and 20, a width of 10.
                out.mlX1 = std::max(out.mlX1, x + 1);
                out.mlY1 = std::max(out.mlY1, y + 1);
                for (int c = 0; c < 3; ++c)
                    vSum[c] += a[c];
                const int lHi = std::max({a[0], a[1], a[2]});
                const int lLo = std::min({a[0], a[1], a[2]});
                // Bright grey means channels within 8 of each other and a mean above 110: 120,
                // 118, 115 counts, while 140, 120, 90 is too coloured.
                lBrightGrey += lHi - lLo <= 8 && (a[0] + a[1] + a[2]) / 3 > 110 ? 1 : 0;
            }
        // With nothing changed, the inside-out box is cleared and the divisions by the count below
        // are not reached.
        if (out.mlCount == 0)
        {
            out.mlX0 = out.mlX1 = out.mlY0 = out.mlY1 = 0;
            return out;
        }
        for (int c = 0; c < 3; ++c)
            out.mvMean[c] = static_cast<float>(vSum[c] / out.mlCount);
        out.mfBrightGreyShare = static_cast<float>(lBrightGrey) / out.mlCount;
        return out;
    }

    tWString ShownText()
    {
        tWString sShown;
        // Rows are joined by single spaces, so a text broken over two rows can be compared as one
        // sentence.
        for (const tWString& sRow : gpBase->mpMessageHandler->GetMessageRows())
            sShown += (sShown.empty() ? L"" : L" ") + sRow;
        return sShown;
    }

    // Presence in the world's list is what counts; the sound's own state is not asked. A map must
    // be loaded.
    bool SoundPlaying(const std::string& asName)
    {
        cWorld* pWorld = gpBase->mpMapHandler->GetCurrentMap()->GetWorld();
        for (cSoundEntity* pSound : pWorld->GetSoundEntityList())
            if (pSound->GetName() == asName)
                return true;
        return false;
    }

    float SceneBrightness(const cFrame& aFrame)
    {
        double fSum = 0;
        int lCount = 0;
        // Leaves out the top fifth and samples every second pixel both ways. For 800 x 600 that is
        // 240 rows of 400 samples from row 120 down.
        for (int y = aFrame.mlH / 5; y < aFrame.mlH; y += 2)
            for (int x = 0; x < aFrame.mlW; x += 2, ++lCount)
            {
                const unsigned char* p = aFrame.At(x, y);
                fSum += (p[0] + p[1] + p[2]) / 3.0;
            }
        return lCount ? static_cast<float>(fSum / lCount) : 0;
    }

    // The value arrives only when the queued step runs, so a comparison with it has to be made in
    // a later step or after Run.
    void ReadBrightnessAt(cMenuDriver& aMenu, cMouseHand& aMouse, const cVector3f& avPoint,
                          std::shared_ptr<float> apInto, const std::string& asStep)
    {
        LookAt(aMenu, aMouse, avPoint);
        aMenu.Wait(10);
        aMenu.Do(
            [apInto, asStep]
            {
                *apInto = SceneBrightness(cGameHarness::ReadFrame());
                KeepFrame(asStep);
            });
    }

    void CompareWithout(cMenuDriver& aMenu, const std::string& asStep,
                        std::function<void(bool)> aShow,
                        std::function<void(const cFrame&, const cFrame&)> aCheck)
    {
        auto pShown = std::make_shared<cFrame>();
        aMenu.Do(
            [asStep, aShow, pShown]
            {
                *pShown = cGameHarness::ReadFrame();
                KeepFrame(asStep);
                aShow(false);
            });
        // Gives the game time to draw a frame without the thing before the second reading.
        aMenu.Wait(3);
        aMenu.Do(
            [asStep, aShow, aCheck, pShown]
            {
                const cFrame hidden = cGameHarness::ReadFrame();
                KeepFrame(asStep + "_hidden");
                // Shown again before the check, so that a check that ends early cannot leave it
                // hidden.
                aShow(true);
                aCheck(*pShown, hidden);
            });
        // Lets it be drawn again, as the next comparison may start straight after this one.
        aMenu.Wait(3);
    }

    std::function<void(bool)> ShowEntity(const std::string& asName)
    {
        return [asName](bool abShow)
        {
            ::iKazEntity* pEntity = DemoEntity(asName.c_str());
            ASSERT_NE(pEntity, nullptr) << asName;
            ASSERT_NE(pEntity->GetMeshEntity(), nullptr) << asName;
            pEntity->GetMeshEntity()->SetVisible(abShow);
        };
    }

    void HoldKeyUntil(cMenuDriver& aMenu, eKey aKey, std::function<bool()> aThere,
                      const std::string& asWhere, int alFrames)
    {
        aMenu.Do([aKey] { cGameHarness::PushKey(aKey, true); });
        aMenu.WaitUntil(aThere, asWhere, alFrames);
        // The key stays down across the steps between, so its release has to be queued after the
        // wait.
        aMenu.Do([aKey] { cGameHarness::PushKey(aKey, false); });
        aMenu.Wait(30);
    }

    void WalkNorthTo(cMenuDriver& aMenu, float afZ, const std::string& asWhere)
    {
        // North is towards negative z, and W walks the way the view faces, so look north first. A
        // player already past the line ends the wait at once and is not walked back.
        HoldKeyUntil(
            aMenu, eKey_W, [afZ] { return PlayerFeet().z <= afZ; }, asWhere);
    }

    void StrafeToX(cMenuDriver& aMenu, float afX, const std::string& asWhere)
    {
        // Which way is decided when the step runs, from where the player is then.
        auto bRight = std::make_shared<bool>(true);
        aMenu.Do(
            [afX, bRight]
            {
                *bRight = PlayerFeet().x < afX;
                cGameHarness::PushKey(*bRight ? eKey_D : eKey_A, true);
            });
        aMenu.WaitUntil([afX, bRight]
                        { return *bRight ? PlayerFeet().x >= afX : PlayerFeet().x <= afX; },
                        asWhere, 600);
        aMenu.Do(
            []
            {
                // Both keys are let go, which covers whichever one was pressed.
                cGameHarness::PushKey(eKey_D, false);
                cGameHarness::PushKey(eKey_A, false);
            });
        aMenu.Wait(30);
    }

    void ClickAhead(cMenuDriver& aMenu)
    {
        aMenu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300); });
        aMenu.Wait(3);
        aMenu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300); });
        aMenu.Wait(10);
    }

    void AnglesTo(const cVector3f& avPoint, float& afYaw, float& afPitch)
    {
        const cVector3f vTo = avPoint - gpBase->mpPlayer->GetCamera()->GetPosition();
        // Yaw 0 faces negative z and grows to the left: a point straight to the right, at positive
        // x, gives minus a quarter turn. A higher point gives a positive pitch.
        afYaw = std::atan2(-vTo.x, -vTo.z);
        afPitch = std::atan2(vTo.y, std::sqrt(vTo.x * vTo.x + vTo.z * vTo.z));
    }

    float WrapAngle(float afAngle)
    {
        // Brings an angle within half a turn of zero, so the view turns the short way: from yaw -3
        // to 3 the difference of 6 becomes about -0.28.
        return std::remainder(afAngle, 2 * static_cast<float>(M_PI));
    }

    void TurnViewWithMouse(cMenuDriver& aMenu, cMouseHand& aMouse,
                           std::function<void(float&, float&)> aGoal, const cAim& aAim)
    {
        // The view follows a move over the next frames, so each move is let settle before
        // the view is looked at again.
        auto lSettle = std::make_shared<int>(0);
        aMenu.WaitUntil(
            [&aMouse, aGoal, aAim, lSettle]
            {
                // The count starts at 0, so the first look is immediate. After a move with a
                // settle of 5, four calls pass and the fifth looks again.
                if (--*lSettle > 0)
                    return false;
                float fYaw = 0, fPitch = 0;
                // The goal is asked afresh at each look, so aiming at a point allows for a camera
                // that has moved meanwhile.
                aGoal(fYaw, fPitch);
                cCamera* pCamera = gpBase->mpPlayer->GetCamera();
                const float fYawErr = WrapAngle(fYaw - pCamera->GetYaw());
                const float fPitchErr = fPitch - pCamera->GetPitch();
                if (std::fabs(fYawErr) < aAim.mfYawTolerance &&
                    std::fabs(fPitchErr) < aAim.mfPitchTolerance)
                    return true;
                // A pixel turns the view by two over the screen's size in that direction.
                const int lDX = static_cast<int>(std::lround(-fYawErr * 400));
                const int lDY = static_cast<int>(std::lround(-fPitchErr * 300));
                // Each move is held to 100 pixels. A yaw error of 0.1 asks for 40 pixels to the
                // right; an error of 1 asks for 400 and is worked off over several moves.
                aMouse.Move(std::max(-100, std::min(100, lDX)), std::max(-100, std::min(100, lDY)));
                *lSettle = aAim.mlSettleFrames;
                return false;
            },
            aAim.msWhat, aAim.mlGuardFrames);
    }

    void AimWithMouse(cMenuDriver& aMenu, cMouseHand& aMouse,
                      std::function<void(float&, float&)> aGoal)
    {
        TurnViewWithMouse(aMenu, aMouse, aGoal, cAim());
        aMenu.Wait(3);
    }

    void LookNorth(cMenuDriver& aMenu, cMouseHand& aMouse)
    {
        AimWithMouse(aMenu, aMouse, [](float& afYaw, float& afPitch) { afYaw = afPitch = 0; });
    }

    void LookAt(cMenuDriver& aMenu, cMouseHand& aMouse, const cVector3f& avPoint)
    {
        AimWithMouse(aMenu, aMouse,
                     [avPoint](float& afYaw, float& afPitch)
                     { AnglesTo(avPoint, afYaw, afPitch); });
    }

    void PushAwayWithMouse(cMenuDriver& aMenu, cMouseHand& aMouse)
    {
        // The button stays down until the last steps, so what is grabbed is held throughout. The
        // hand drops to near the bottom edge first to have room to push upwards.
        aMenu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300); });
        aMenu.Wait(4);
        aMenu.Do([&aMouse] { aMouse.MoveTo(400, 580); });
        aMenu.Wait(10);
        for (int i = 0; i < 30; ++i)
            aMenu.Do([&aMouse] { aMouse.Move(0, -10); });
        // Forward 3 and back 1 in turn: the thirty moves add only 30 pixels to the 300 before
        // them, but keep the hand in motion.
        for (int i = 0; i < 30; ++i)
            aMenu.Do([&aMouse, i] { aMouse.Move(0, i % 2 ? -3 : 1); });
        aMenu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300); });
        aMenu.Wait(20);
    }
} // namespace vyrtest
