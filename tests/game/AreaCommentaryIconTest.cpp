// The commentary icon of the fixture map: made inactive with its talker and topic from its
// commentary file; with commentary switched on, the player looking at it sees a focus text
// naming them, pressing Interact starts the recording and spins the sub-mesh, pressing it
// again stops it, and the spin finishes its half turn and rests; its record keeps the texts.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>

#include "AreaRoom.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_PlayCommentary.h"
#include "physics/PhysicsBody.h"
#include "scene/Camera.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    // The eyes turned down onto the icon's body, from where the player stands.
    void LookAtIcon(cKazCommentaryIcon* apIcon)
    {
        cCamera* pCamera = gpBase->mpPlayer->GetCamera();
        const cVector3f vTo = apIcon->GetBody(0)->GetWorldPosition() - pCamera->GetPosition();
        pCamera->SetPitch(std::atan2(vTo.y, std::sqrt(vTo.x * vTo.x + vTo.z * vTo.z)));
    }

    // The Interact button.
    void Press(bool abDown)
    {
        cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, abDown, 400, 300);
    }
} // namespace

// The commentary switch turns the icon on; the player looks at it, sees its focus text and
// presses Interact to start the recording and again to stop it.
TEST(AreaCommentaryIcon, UsingItPlaysTheRecordingAndSpinsTheIconAndUsingItAgainStopsIt)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazCommentaryIcon* pIcon = nullptr;
    bool bActiveAtLoad = true, bActiveOn = false, bPlayingBefore = true, bPlaying = false,
         bPlayingAfter = true;
    tWString sFocus;
    float fSpin = 0, fSpinAfterStop = -1;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     cKazMap* pMap = vyrtest::EnterAreaFixture();
                     pIcon = static_cast<cKazCommentaryIcon*>(pMap->GetEntityByName(
                         "CommentaryIcon_1", eKazEntityType_CommentaryIcon, -1));
                     bActiveAtLoad = pIcon->IsActive();
                     gpBase->mpMapHandler->SetShowCommentary(true);
                 }
                 else if (alFrame == 3)
                 {
                     bActiveOn = pIcon->IsActive();
                     vyrtest::PlaceInLane(vyrtest::eAreaLane_Icon, -0.8f);
                 }
                 else if (alFrame == 5)
                     LookAtIcon(pIcon);
                 else if (alFrame == 9)
                 {
                     sFocus = gpBase->mpPlayer->msFocusText;
                     bPlayingBefore = pIcon->IsPlayingSound();
                     Press(true);
                 }
                 else if (alFrame == 12 || alFrame == 83)
                     Press(false);
                 else if (alFrame == 80)
                     Press(true);
                 if (alFrame == 70)
                 {
                     bPlaying = pIcon->IsPlayingSound() &&
                                gpBase->mpEffectHandler->GetPlayCommentary()->mbActive;
                     fSpin = pIcon->GetSpinAngle();
                 }
                 else if (alFrame == 86)
                     bPlayingAfter = pIcon->IsPlayingSound() ||
                                     gpBase->mpEffectHandler->GetPlayCommentary()->mbActive;
                 else if (alFrame == 190)
                     fSpinAfterStop = pIcon->GetSpinAngle();
                 return true;
             });
    ASSERT_NE(pIcon, nullptr);
    EXPECT_FALSE(bActiveAtLoad);
    EXPECT_TRUE(bActiveOn);
    EXPECT_FALSE(bPlayingBefore);
    ASSERT_EQ(pIcon->GetBodyNum(), 1);
    EXPECT_EQ(pIcon->GetBody(0)->GetUserData(), pIcon);
    EXPECT_TRUE(pIcon->GetBody(0)->IsActive());
    EXPECT_EQ(cString::To8Char(sFocus), "Ada Lorne\n\"Lanes\"");
    EXPECT_TRUE(bPlaying);
    // About a second at 2.5 radians a second.
    EXPECT_GT(fSpin, 2.0f);
    EXPECT_FALSE(bPlayingAfter);
    EXPECT_EQ(fSpinAfterStop, 0.0f);
    const std::string sLog = game.LogText();
    EXPECT_EQ(vyrtest::CountOf(sLog, "Commentary 'Lanes' by 'Ada Lorne' started from icon 24"), 1);
    EXPECT_EQ(vyrtest::CountOf(sLog, "Commentary stopped from icon 24"), 1);
    EXPECT_EQ(sLog.find("ERROR"), std::string::npos) << sLog;

    std::unique_ptr<cKazCommentaryIcon_SaveData> pData(
        static_cast<cKazCommentaryIcon_SaveData*>(pIcon->CreateSaveData()));
    pIcon->SaveToSaveData(pData.get());
    EXPECT_NE(pData->msFileName.find("fixture_area_icon.ent"), std::string::npos);
    EXPECT_EQ(pData->msSoundFile, "fixture_area_talk.ogg");
    game.Shutdown();
}
