// The player on a ladder of the area fixture map, driven by real input: an Interact click on
// the focused ladder attaches the player, holding forward climbs with step sounds and walks
// off onto the platform at the top; backward, a jump or a click takes the player off; the
// lantern is out on the ladder and lit again after; the state comes back from its record.
#include <gtest/gtest.h>

#include <memory>

#include "AreaRoom.h"
#include "core/ItemTypeEnum.h"
#include "core/KazBase.h"
#include "inventory/Inventory.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "player/PlayerHelpers.h"
#include "player/PlayerState_Ladder.h"
#include "scene/Camera.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    cKazPlayerState_Ladder* LadderState()
    {
        // The cast is unchecked: it relies on the player keeping a cKazPlayerState_Ladder under
        // this enum value. The pointer is fetched anew on each call, through gpBase, so a game
        // must be booted.
        return static_cast<cKazPlayerState_Ladder*>(
            gpBase->mpPlayer->GetStateData(eKazPlayerState_Ladder));
    }

    // Meant to be called in every frame of a run: alAt = 10 presses in frame 10 and releases in
    // frame 12, and other frames do nothing.
    void Click(int alFrame, int alAt)
    {
        if (alFrame == alAt)
            cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300);
        else if (alFrame == alAt + 2)
            cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300);
    }
} // namespace

// The frame callback only gathers values into locals and the checks follow after the run, because
// a gtest ASSERT returns without a value and so cannot stand in a lambda that returns bool.
TEST(Ladder, AClickAttachesForwardClimbsWithStepsAndThePlayerWalksOffAtTheTop)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cKazMap* pMap = nullptr;
    iKazEntity* pFocus = nullptr;
    eKazPlayerState stateAfterClick = eKazPlayerState_LastEnum;
    // Zero means "not seen yet" for these frame numbers. Each later stage waits for the one before
    // it and latches once, so the order attach, climb, top, off is enforced by the conditions
    // below.
    int lAttachFrame = 0, lClimbFrame = 0, lTopFrame = 0, lOffFrame = 0;
    int lSoundsAtClimb = 0, lUpSounds = 0;
    float fYawLimit = 0, fFeetOff = 0;
    std::string sAttachSound, sTopSound;
    game.Run(
        420,
        [&](int alFrame)
        {
            cKazPlayerState_Ladder* pState = LadderState();
            if (alFrame == 1)
                pMap = vyrtest::EnterAreaFixture();
            else if (alFrame == 3)
                vyrtest::PlaceInLane(vyrtest::eAreaLane_Ladder, -0.8f);
            else if (alFrame == 10)
                pFocus = pPlayer->mpEntityInFocus;
            // Comes after the focus was read, so in frame 10 pFocus is what the player looked at
            // before the press went in.
            Click(alFrame, 10);
            if (alFrame == 14)
            {
                // Frame 14 is two frames after the button went up. It serves as the nominal start
                // of the attach movement, so the 30 frames expected below are counted from here
                // and not from the exact frame of attaching.
                stateAfterClick = pPlayer->GetCurrentState();
                sAttachSound = pState->msLastSound;
                lAttachFrame = alFrame;
            }
            if (lAttachFrame && !lClimbFrame && pState->GetPhase() == 1)
            {
                // Phase 1 is the climbing phase, seen here for the first time. Forward is pressed
                // only now, so the attach movement runs without any key held.
                lClimbFrame = alFrame;
                lSoundsAtClimb = pState->mlSoundsPlayed;
                // The limit is an absolute yaw, so the current yaw is taken off to get the room
                // left to turn to one side, 120 degrees.
                fYawLimit = pPlayer->GetCamera()->GetYawLimits().y - pPlayer->GetCamera()->GetYaw();
                cGameHarness::PushKey(eKey_W, true);
            }
            // The name is cleared once counted. Otherwise the same step would be counted again in
            // each frame until another sound replaced it.
            if (lClimbFrame && !lTopFrame && pState->GetPhase() == 1 &&
                pState->msLastSound == "player_ladder_fixture_up")
                ++lUpSounds, pState->msLastSound.clear();
            if (lClimbFrame && !lTopFrame && pState->GetPhase() == 2)
            {
                // Phase 2 is the leaving movement at the top. The sound is read in the first frame
                // that shows it, before a later one can take its place.
                lTopFrame = alFrame;
                sTopSound = pState->msLastSound;
            }
            if (lTopFrame && !lOffFrame && pPlayer->GetCurrentState() == eKazPlayerState_Normal)
            {
                // Forward stays held through the whole leaving movement and is let go only when
                // the normal state is back.
                lOffFrame = alFrame;
                cGameHarness::PushKey(eKey_W, false);
            }
            // Sixty frames let the body come to rest. If the player leaves too late for this frame
            // to be reached, fFeetOff stays 0 and the check against 3.0 fails.
            if (lOffFrame && alFrame == lOffFrame + 60)
                fFeetOff = pPlayer->GetCharacterBody()->GetFeetPosition().y;
            return true;
        });
    // Must hold before the map is searched for the ladder area in the next check.
    ASSERT_NE(pMap, nullptr);
    EXPECT_EQ(pFocus, vyrtest::AreaByName(pMap, "LadderArea"));
    EXPECT_EQ(stateAfterClick, eKazPlayerState_Ladder);
    EXPECT_EQ(sAttachSound, "player_ladder_fixture_attach");
    // From below the top the attach movement takes half a second.
    EXPECT_NEAR(lClimbFrame - lAttachFrame, 30, 4);
    EXPECT_NEAR(fYawLimit, cMath::ToRad(120), 0.01f);
    // About 3 m at 1.5 m/s with a step sound every 0.5 m.
    EXPECT_GE(lUpSounds, 4);
    // Six steps is the plain sum, 3 / 0.5. The range allows for where the climb starts and where
    // phase 2 takes over.
    EXPECT_LE(lUpSounds, 7);
    EXPECT_GT(LadderState()->mlSoundsPlayed, lSoundsAtClimb);
    EXPECT_EQ(sTopSound, "player_ladder_fixture_dettach");
    // Has to stop the test here: with lOffFrame still 0 the difference below would be negative and
    // pass its upper bound.
    ASSERT_GT(lOffFrame, 0);
    EXPECT_LE(lOffFrame - lTopFrame, 120);
    // On the platform, not back on the floor.
    EXPECT_NEAR(fFeetOff, 3.0f, 0.15f);
    // The view is free again.
    EXPECT_EQ(pPlayer->GetCamera()->GetYawLimits().x, 0.0f);
    EXPECT_EQ(pPlayer->GetCamera()->GetYawLimits().y, 0.0f);
    // The checks above still read the player, its camera and the ladder state, so the game is shut
    // down last.
    game.Shutdown();
}

// Each way off runs in a freshly booted game, so no lantern, key or ladder state carries over from
// one case to the next.
TEST(Ladder, BackwardOntoTheFloorAJumpOrAClickTakeThePlayerOffAndRelightTheLantern)
{
    struct
    {
        // Printed with a failed check to tell which case it was.
        const char* msHow;
        // Not read when mbClick is true, which is why the click case can hold eKey_LastEnum.
        eKey mKey;
        bool mbClick;
    } vCases[] = {
        {"backward to the floor", eKey_S, false},
        {"jump", eKey_Space, false},
        {"interact click", eKey_LastEnum, true},
    };
    for (const auto& c : vCases)
    {
        cGameHarness game;
        ASSERT_TRUE(vyrtest::BootForAreas(game));
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        // Both start as true, the value the checks reject, so a run that never reached frame 60
        // cannot pass.
        bool bLanternOnLadder = true, bMenusOnLadder = true;
        eKazPlayerState onLadder = eKazPlayerState_LastEnum;
        int lLeaveFrame = 0, lOffFrame = 0;
        game.Run(200,
                 [&](int alFrame)
                 {
                     if (alFrame == 1)
                         vyrtest::EnterAreaFixture();
                     else if (alFrame == 3)
                     {
                         vyrtest::PlaceInLane(vyrtest::eAreaLane_Ladder, -0.8f);
                         // The lantern lights only with its item and some oil.
                         gpBase->mpInventory->AddItem("lantern", eKazItemType_Lantern, "",
                                                      "item_lantern.tga", 0, "", "");
                         pPlayer->SetLampOil(50);
                         // Lit before the click in frame 10, so finding it out in frame 60 shows a
                         // change made since then.
                         pPlayer->GetLantern()->SetActive(true, false, false, false);
                     }
                     Click(alFrame, 10);
                     if (alFrame == 60)
                     {
                         // By frame 60 the half second of attaching is over. The three values are
                         // read before the key or button goes in, so they describe the player
                         // still on the ladder.
                         onLadder = pPlayer->GetCurrentState();
                         bLanternOnLadder = pPlayer->GetLantern()->IsActive();
                         bMenusOnLadder = pPlayer->AllowPlayerMenus();
                         lLeaveFrame = alFrame;
                         if (c.mbClick)
                             cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300);
                         else
                             cGameHarness::PushKey(c.mKey, true);
                     }
                     if (alFrame == 64)
                     {
                         if (c.mbClick)
                             cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300);
                         else
                             cGameHarness::PushKey(c.mKey, false);
                     }
                     // lLeaveFrame keeps a normal state seen before frame 60 from counting as the
                     // way off.
                     if (lLeaveFrame && !lOffFrame &&
                         pPlayer->GetCurrentState() == eKazPlayerState_Normal)
                         lOffFrame = alFrame;
                     return true;
                 });
        EXPECT_EQ(onLadder, eKazPlayerState_Ladder) << c.msHow;
        EXPECT_FALSE(bLanternOnLadder) << c.msHow;
        EXPECT_FALSE(bMenusOnLadder) << c.msHow;
        // As above, a zero would slip through the next check: 0 - 60 is below 20.
        ASSERT_GT(lOffFrame, 0) << c.msHow;
        EXPECT_LE(lOffFrame - lLeaveFrame, 20) << c.msHow;
        // Read after the whole run, not in the frame of leaving, so the lantern has had time to be
        // lit again.
        EXPECT_TRUE(pPlayer->GetLantern()->IsActive()) << c.msHow;
        EXPECT_TRUE(pPlayer->GetCharacterBody()->GravityIsActive()) << c.msHow;
        game.Shutdown();
    }
}

// Save, leave and restore all happen inside one frame, with no update between them, so what is
// read back is the direct result of RestoreState.
TEST(Ladder, TheStateComesBackFromItsRecordOnTheSameLadder)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cKazMap* pMap = nullptr;
    std::unique_ptr<cKazPlayerState_Ladder_SaveData> pData;
    eKazPlayerState restored = eKazPlayerState_LastEnum;
    int lPhaseBack = -1;
    game.Run(80,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     pMap = vyrtest::EnterAreaFixture();
                 else if (alFrame == 3)
                     vyrtest::PlaceInLane(vyrtest::eAreaLane_Ladder, -0.8f);
                 Click(alFrame, 10);
                 if (alFrame == 60)
                 {
                     // pData owns the new record. It is declared outside the callback because the
                     // checks after the run still read it.
                     pData.reset(static_cast<cKazPlayerState_Ladder_SaveData*>(
                         LadderState()->CreateSaveData()));
                     LadderState()->SaveToSaveData(pData.get());
                     // The order matters: the record is filled while on the ladder, then the
                     // player leaves it and the shared state variables are cleared, so the restore
                     // has to work from the record and the map it is given.
                     pPlayer->ChangeState(eKazPlayerState_Normal);
                     cKazPlayerStateVars::Clear();
                     pPlayer->RestoreState(pMap, eKazPlayerState_Ladder, pData.get());
                     restored = pPlayer->GetCurrentState();
                     lPhaseBack = LadderState()->GetPhase();
                 }
                 return true;
             });
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->Serialize_GetTopClass(), "cKazPlayerState_Ladder_SaveData");
    EXPECT_EQ(pData->mlLadderID, 16);
    // The record's mlState holds the same number that GetPhase returns, so 1 here and 1 after the
    // restore mean climbing both times.
    EXPECT_EQ(pData->mlState, 1);
    EXPECT_EQ(restored, eKazPlayerState_Ladder);
    EXPECT_EQ(lPhaseBack, 1);
    // The record holds an ID and no pointer, so this shows that the ID led back to the same
    // entity.
    EXPECT_EQ(LadderState()->GetLadder(), vyrtest::AreaByName(pMap, "LadderArea"));
    game.Shutdown();
}
