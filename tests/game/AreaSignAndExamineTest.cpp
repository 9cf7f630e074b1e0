// The sign and examine areas of the fixture map with the player's real focus and Interact
// click: a sign shows its text when looked at and a click changes nothing; examining shows its
// description (the insane one below the sanity threshold) and holds its sound back for half a
// second; both records bring back their texts.
#include <gtest/gtest.h>

#include <memory>

#include "AreaRoom.h"
#include "hud/MessageHandler.h"
#include "map/Area_Examine.h"
#include "map/Area_Sign.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    tString Message()
    {
        tString sText;
        for (const tWString& sRow : gpBase->mpMessageHandler->GetMessageRows())
            sText += cString::To8Char(sRow);
        return sText;
    }
} // namespace

TEST(AreaSignAndExamine, LookingAtTheSignShowsItsTextAndAClickChangesNothing)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cKazMap* pMap = nullptr;
    iKazEntity* pFocus = nullptr;
    tWString sFocus;
    eKazPlayerState stateAfter = eKazPlayerState_LastEnum;
    tString sMessage = "x";
    game.Run(40,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     pMap = vyrtest::EnterAreaFixture();
                 else if (alFrame == 3)
                     vyrtest::PlaceInLane(vyrtest::eAreaLane_Sign, -0.5f);
                 else if (alFrame == 15)
                 {
                     pFocus = pPlayer->mpEntityInFocus;
                     sFocus = pPlayer->msFocusText;
                     cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300);
                 }
                 else if (alFrame == 17)
                     cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300);
                 else if (alFrame == 30)
                 {
                     stateAfter = pPlayer->GetCurrentState();
                     sMessage = Message();
                 }
                 return true;
             });
    ASSERT_NE(pMap, nullptr);
    EXPECT_EQ(pFocus, vyrtest::AreaByName(pMap, "SignArea"));
    EXPECT_EQ(cString::To8Char(sFocus), "Mind the lanes.");
    EXPECT_EQ(stateAfter, eKazPlayerState_Normal);
    EXPECT_EQ(sMessage, "");

    // The record keeps the text.
    cKazArea_Sign* pSign = static_cast<cKazArea_Sign*>(vyrtest::AreaByName(pMap, "SignArea"));
    std::unique_ptr<cKazArea_Sign_SaveData> pData(
        static_cast<cKazArea_Sign_SaveData*>(pSign->CreateSaveData()));
    pSign->SaveToSaveData(pData.get());
    {
        // Gone before the map it names.
        cKazArea_Sign back("SignArea", 99, pMap);
        back.LoadFromSaveData(pData.get());
        EXPECT_EQ(cString::To8Char(back.GetFocusText()), "Mind the lanes.");
    }
    game.Shutdown();
}

TEST(AreaSignAndExamine, ExamineShowsItsDescriptionTheInsaneOneWhenLowAndHoldsItsSoundBack)
{
    struct
    {
        float mfSanity;
        const char* msText;
    } vCases[] = {
        {100, "A plain wooden box."},
        // At the threshold counts as sane.
        {30, "A plain wooden box."},
        {10, "The box is breathing."},
    };
    for (const auto& c : vCases)
    {
        cGameHarness game;
        ASSERT_TRUE(vyrtest::BootForAreas(game));
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        cKazArea_Examine* pArea = nullptr;
        tString sMessage;
        float fCountAfterFirst = 0, fCountAfterSecond = 0;
        game.Run(70,
                 [&](int alFrame)
                 {
                     if (alFrame == 1)
                     {
                         cKazMap* pMap = vyrtest::EnterAreaFixture();
                         pArea = static_cast<cKazArea_Examine*>(
                             vyrtest::AreaByName(pMap, "ExamineArea"));
                         pPlayer->SetSanity(c.mfSanity);
                     }
                     else if (alFrame == 3)
                         vyrtest::PlaceInLane(vyrtest::eAreaLane_Examine, 0);
                     for (int lAt : {15, 27})
                     {
                         if (alFrame == lAt)
                             cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300);
                         else if (alFrame == lAt + 2)
                             cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300);
                     }
                     if (alFrame == 20)
                     {
                         sMessage = Message();
                         fCountAfterFirst = pArea->mfSoundCount;
                     }
                     else if (alFrame == 32)
                         fCountAfterSecond = pArea->mfSoundCount;
                     return true;
                 });
        ASSERT_NE(pArea, nullptr);
        EXPECT_EQ(sMessage, c.msText) << c.mfSanity;
        // Each use restarts the half second; 0.2 s after the first the count had not run out.
        EXPECT_GT(fCountAfterFirst, 0.3f) << c.mfSanity;
        EXPECT_GT(fCountAfterSecond, 0.4f) << c.mfSanity;
        game.Shutdown();
    }
}
