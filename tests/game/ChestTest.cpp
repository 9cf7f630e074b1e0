// The chest used with the real mouse buttons: its price in the focus text, the question with
// the price and the player's coins, a no that changes nothing, a yes that takes the coins and
// springs the lid open and logs, counts and sounds it; then no more interaction. As bad input:
// a price above the coins held gets the notice only; a chest without a hinge locks and opens
// in name only; a negative price costs nothing. Connections lock and unlock it without coins
// and a save keeps its state and price.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "SwitchRoom.h"
#include "physics/PhysicsJointHinge.h"
#include "props/Prop_Chest.h"
#include "engine/Engine.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using namespace vyr;
using vyrtest::cSwitchRoom;

namespace
{
    // Filled by the frame callback and checked after the run. Apart from the texts and the sound
    // set, the fields start at values the test doesn't expect (unlocked, paused, -1 coins, the
    // grab crosshair, interaction allowed), so a step that never ran can't pass for a good result.
    struct cChestRun
    {
        std::string msFocus, msQuestion, msAfterNo, msFocusOpen;
        bool mbLockedAfterNo = false, mbPausedAfterNo = true;
        int mlCoinsAfterNo = -1;
        eKazFocusCrosshair mCrossOpen = eKazFocusCrosshair_Grab;
        bool mbInteractOpen = true;
        // Ids in a set, because the callback meets the same entry in frame after frame: one sound
        // seen in fifty frames still counts once.
        std::set<int> msetGuiSounds;
    };
} // namespace

TEST(Chest, ThePlayerPaysItsPriceAfterTheQuestionAndTheLidSpringsOpen)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazProp_Chest* pChest = cSwitchRoom::Prop<cKazProp_Chest>("chest_1");
    ASSERT_NE(pChest, nullptr);
    // These asserts come before the joint is touched: index 0 below needs exactly one entry, and
    // the static_cast to a hinge isn't checked at run time.
    ASSERT_TRUE(pChest->GetLocked());
    ASSERT_EQ(pChest->GetJointData().size(), 1u);
    auto* pHinge = static_cast<iPhysicsJointHinge*>(pChest->GetJointData()[0].mpJoint);
    EXPECT_NEAR(pChest->GetJointData()[0].mfMax, 80 * 3.14159265f / 180, 1e-4f);
    // Held shut within 2 degrees.
    EXPECT_NEAR(pHinge->GetMaxAngle(), 0.0349066f, 1e-5f);

    cChestRun run;
    // A script by frame number: each press is released two frames later (10 and 12, 20 and 22, 30
    // and 32, 40 and 42). The order of the cases doesn't matter, only their numbers do.
    room.mGame.Run(300,
                   [&](int alFrame)
                   {
                       // Looked through in each frame, before the step of that frame, so the sound
                       // is caught whichever frame it starts in.
                       for (cSoundEntry* pEntry :
                            *gpBase->mpEngine->GetSound()->GetSoundHandler()->GetEntryList())
                           if (pEntry->GetType() == eSoundEntryType_Gui &&
                               pEntry->GetName().find("demo_impact") != std::string::npos)
                               run.msetGuiSounds.insert(pEntry->GetId());
                       switch (alFrame)
                       {
                       case 1:
                           cSwitchRoom::Stand(9);
                           // AddCoins takes a difference, so this ends at exactly 7 whatever was
                           // held: 3 coins get 4 more, 10 coins get -3.
                           cSwitchRoom::Player()->AddCoins(7 - cSwitchRoom::Player()->GetCoins());
                           break;
                       case 10:
                           run.msFocus = cString::To8Char(cSwitchRoom::Player()->msFocusText);
                           cSwitchRoom::Click(true);
                           break;
                       case 20:
                           // Read before the right click below answers the question.
                           run.msQuestion = cSwitchRoom::PauseText();
                           // No.
                           cSwitchRoom::RightClick(true);
                           break;
                       case 30:
                           // All three results of the no are taken before the click below, which
                           // asks the question a second time for the yes at frame 40.
                           run.mbLockedAfterNo = pChest->GetLocked();
                           run.mlCoinsAfterNo = cSwitchRoom::Player()->GetCoins();
                           run.mbPausedAfterNo = gpBase->mpMessageHandler->IsPauseMessageActive();
                           cSwitchRoom::Click(true);
                           break;
                       case 40:
                           // Yes.
                           cSwitchRoom::Click(true);
                           break;
                       case 250:
                           // 210 frames after the yes, which leaves the lid time to swing up
                           // before its angle is checked at the end of the run.
                           run.msFocusOpen = cString::To8Char(cSwitchRoom::Player()->msFocusText);
                           run.mCrossOpen =
                               pChest->GetFocusCrosshair(pChest->mvBodies[0], cVector3f(0, 0, 0));
                           // Called directly on the chest's first body, so the refusal is the
                           // chest's own answer and doesn't depend on what the player has in
                           // focus.
                           run.mbInteractOpen =
                               pChest->OnInteract(pChest->mvBodies[0], cVector3f(0, 0, 0));
                           break;
                       case 12:
                       case 32:
                       case 42:
                           cSwitchRoom::Click(false);
                           break;
                       case 22:
                           cSwitchRoom::RightClick(false);
                           break;
                       }
                       return true;
                   });
    EXPECT_EQ(run.msFocus, "Locked. Costs 5 Thalers to open.");
    EXPECT_EQ(run.msQuestion, "This chest costs 5 Thalers to open. You have 7 Do you want to pay?");
    EXPECT_TRUE(run.mbLockedAfterNo);
    EXPECT_EQ(run.mlCoinsAfterNo, 7);
    EXPECT_FALSE(run.mbPausedAfterNo);

    EXPECT_FALSE(pChest->GetLocked());
    // The 7 coins less the price of 5, taken once although the question was asked twice.
    EXPECT_EQ(cSwitchRoom::Player()->GetCoins(), 2);
    // Driven open and held within 2 degrees of fully open.
    EXPECT_NEAR(pHinge->GetMinAngle(), pChest->GetJointData()[0].mfMax - 0.0349066f, 1e-5f);
    // The limit above only says where the lid may be; this measures where it is. The full angle is
    // 80 degrees, about 1.396 radians, so the lid must have passed about 1.296, or 74 degrees.
    EXPECT_GT(pHinge->GetAngle(), pChest->GetJointData()[0].mfMax - 0.1f);
    EXPECT_EQ(run.msFocusOpen, "");
    EXPECT_EQ(run.mCrossOpen, eKazFocusCrosshair_Default);
    EXPECT_FALSE(run.mbInteractOpen);
    // One id over the whole run: neither the two questions nor the no added an impact sound of
    // their own.
    EXPECT_EQ(run.msetGuiSounds.size(), 1u);
    room.mGame.Shutdown();
}

TEST(Chest, BadInput)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazProp_Chest* pChest = cSwitchRoom::Prop<cKazProp_Chest>("chest_1");
    cKazProp_Chest* pNoHinge = cSwitchRoom::Prop<cKazProp_Chest>("chest_nohinge");
    ASSERT_NE(pChest, nullptr);
    ASSERT_NE(pNoHinge, nullptr);
    // Copied right after booting, so the messages looked for in it come from loading the map and
    // not from the calls made further down.
    const std::string sLoadLog = room.mGame.LogText();
    EXPECT_NE(sLoadLog.find("Chest 'chest_nohinge' has no hinge"), std::string::npos);

    std::string sNotice;
    bool bPaused = false, bPausedAfter = true;
    room.mGame.Run(60,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                       {
                           cSwitchRoom::Stand(9);
                           // One coin short of the price of 5.
                           cSwitchRoom::Player()->AddCoins(4 - cSwitchRoom::Player()->GetCoins());
                       }
                       else if (alFrame == 10 || alFrame == 30)
                           cSwitchRoom::Click(true);
                       else if (alFrame == 12 || alFrame == 32)
                           cSwitchRoom::Click(false);
                       else if (alFrame == 20)
                       {
                           // Both are read between the first click, which brings the notice up,
                           // and the second at frame 30, which closes it.
                           sNotice = cSwitchRoom::PauseText();
                           bPaused = gpBase->mpMessageHandler->IsPauseMessageActive();
                       }
                       else if (alFrame == 40)
                           bPausedAfter = gpBase->mpMessageHandler->IsPauseMessageActive();
                       return true;
                   });
    // A price above the coins held: the notice, closed by the next click, and nothing else.
    EXPECT_EQ(sNotice, "This chest costs 5 Thalers to open. You have 4 You do not have enough "
                       "Thalers.");
    EXPECT_TRUE(bPaused);
    EXPECT_FALSE(bPausedAfter);
    EXPECT_TRUE(pChest->GetLocked());
    EXPECT_EQ(cSwitchRoom::Player()->GetCoins(), 4);

    // Without a hinge only the flag changes, either way.
    EXPECT_TRUE(pNoHinge->GetJointData().empty());
    // A negative state unlocks and a positive one locks; the next test unlocks with 0.
    pNoHinge->OnConnectionStateChange(nullptr, -1);
    EXPECT_FALSE(pNoHinge->GetLocked());
    pNoHinge->OnConnectionStateChange(nullptr, 1);
    EXPECT_TRUE(pNoHinge->GetLocked());
    // A negative price would pay the player: it is refused and costs nothing.
    EXPECT_NE(sLoadLog.find("Chest 'chest_nohinge' has the negative price -3"), std::string::npos);
    // The price of -3 is stored as 0, not merely ignored when paying.
    EXPECT_EQ(pNoHinge->mlCoinsNeeded, 0);
    room.mGame.Shutdown();
}

TEST(Chest, ConnectionsLockAndUnlockWithoutCoinsAndASaveKeepsStateAndPrice)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazProp_Chest* pChest = cSwitchRoom::Prop<cKazProp_Chest>("chest_1");
    ASSERT_NE(pChest, nullptr);
    auto* pHinge = static_cast<iPhysicsJointHinge*>(pChest->GetJointData()[0].mpJoint);
    // The purse is left as booted, since only a change in it would matter here.
    const int lCoins = cSwitchRoom::Player()->GetCoins();

    pChest->OnConnectionStateChange(nullptr, 0);
    EXPECT_FALSE(pChest->GetLocked());
    EXPECT_EQ(cSwitchRoom::Player()->GetCoins(), lCoins);
    // No frame has run since the call: the hinge's limit moves to the full angle at once, without
    // waiting for the lid.
    EXPECT_NEAR(pHinge->GetMaxAngle(), pChest->GetJointData()[0].mfMax, 1e-5f);

    // The test owns the save data that CreateSaveData returns. This record is filled while the
    // chest is open, before the next call locks it, so the two records hold opposite states.
    std::unique_ptr<iKazEntity_SaveData> pOpen(pChest->CreateSaveData());
    pChest->SaveToSaveData(pOpen.get());
    pChest->OnConnectionStateChange(nullptr, 1);
    EXPECT_TRUE(pChest->GetLocked());
    EXPECT_NEAR(pHinge->GetMaxAngle(), 0.0349066f, 1e-5f);
    std::unique_ptr<iKazEntity_SaveData> pLocked(pChest->CreateSaveData());
    pChest->SaveToSaveData(pLocked.get());

    // Changed after both records were written, so the 5 expected below can only come from the
    // loaded data.
    pChest->mlCoinsNeeded = 99;
    pChest->LoadFromSaveData(pOpen.get());
    EXPECT_FALSE(pChest->GetLocked());
    EXPECT_EQ(pChest->mlCoinsNeeded, 5);
    // Loaded over the open chest, so the state is restored in both directions: locked to open
    // above, open to locked here.
    pChest->LoadFromSaveData(pLocked.get());
    EXPECT_TRUE(pChest->GetLocked());
    EXPECT_EQ(static_cast<cKazProp_Chest_SaveData*>(pLocked.get())->Serialize_GetTopClass(),
              "cKazProp_Chest_SaveData");
    room.mGame.Shutdown();
}
