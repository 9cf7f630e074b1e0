// The commentary icon of the fixture map: made inactive with its talker and topic from its
// commentary file; switched on, its focus text names them, using it starts the recording and
// spins the sub-mesh, using it again stops it, and the spin finishes its half turn and rests;
// its record keeps the texts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AreaFixture.h"
#include "physics/PhysicsBody.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

TEST(AreaCommentaryIcon, UsingItPlaysTheRecordingAndSpinsTheIconAndUsingItAgainStopsIt)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazCommentaryIcon* pIcon = nullptr;
    bool bActiveAtLoad = true, bPlaying = false, bPlayingAfter = true;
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
                     // What the commentary switch does.
                     pIcon->SetActive(true);
                 }
                 else if (alFrame == 10)
                 {
                     sFocus = pIcon->GetFocusText();
                     pIcon->OnInteract(pIcon->GetBody(0), cVector3f(0, 0, 0));
                 }
                 else if (alFrame == 80)
                     pIcon->OnInteract(pIcon->GetBody(0), cVector3f(0, 0, 0));
                 if (alFrame == 70)
                 {
                     bPlaying = pIcon->IsPlayingSound();
                     fSpin = pIcon->GetSpinAngle();
                 }
                 else if (alFrame == 84)
                     bPlayingAfter = pIcon->IsPlayingSound();
                 else if (alFrame == 190)
                     fSpinAfterStop = pIcon->GetSpinAngle();
                 return true;
             });
    ASSERT_NE(pIcon, nullptr);
    EXPECT_FALSE(bActiveAtLoad);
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

    std::unique_ptr<cKazCommentaryIcon_SaveData> pData(
        static_cast<cKazCommentaryIcon_SaveData*>(pIcon->CreateSaveData()));
    pIcon->SaveToSaveData(pData.get());
    EXPECT_NE(pData->msFileName.find("fixture_area_icon.ent"), std::string::npos);
    EXPECT_EQ(pData->msSoundFile, "fixture_area_tone.ogg");
    game.Shutdown();
}
