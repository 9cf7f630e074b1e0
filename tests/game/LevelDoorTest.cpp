// Level doors used with the real mouse button: the open door queues the change to its map and
// the game then loads it; the locked door plays its sound and shows its message at most once
// every 2 seconds until the script unlocks it; the script locks a door and gives it its sound
// and text; a locked door with only half its message text plays the sound and shows nothing.
#include <gtest/gtest.h>

#include <set>

#include "SwitchRoom.h"
#include "props/Prop_LevelDoor.h"
#include "engine/Engine.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using namespace vyr;
using vyrtest::cSwitchRoom;

namespace
{
    // The ids of the sound entries of that sound playing now, gathered over frames.
    void NoteSound(std::set<int>& aIds, const std::string& asSound)
    {
        // Entries are matched by part of their name and kept by id, so one sound seen over many
        // frames counts once and the set's size is the number of separate sounds. A sound that
        // starts and ends between two calls is missed, which is why the tests call this every
        // frame.
        for (cSoundEntry* pEntry : *gpBase->mpEngine->GetSound()->GetSoundHandler()->GetEntryList())
            if (pEntry->GetName().find(asSound) != std::string::npos)
                aIds.insert(pEntry->GetId());
    }
} // namespace

// The change is checked in two halves: what the door queued is read two frames after the press,
// and the far map's own log line then shows that the game really went there.
TEST(LevelDoor, TheOpenDoorQueuesItsMapAndTheGameGoesThere)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazProp_LevelDoor* pDoor = cSwitchRoom::Prop<cKazProp_LevelDoor>("door_out");
    ASSERT_NE(pDoor, nullptr);

    std::string sFocus;
    eKazFocusCrosshair cross = eKazFocusCrosshair_Default;
    bool bPending = false;
    std::string sFile, sPos;
    // The click comes at frame 10; the rest of the 400 frames leave the game time to carry out the
    // queued change and run the new map's start script.
    room.mGame.Run(400,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                           cSwitchRoom::Stand(0);
                       else if (alFrame == 10)
                       {
                           // Read before the click, while the player still stands looking at the
                           // door. The door itself is not touched after this frame, since the
                           // change leaves its map behind.
                           sFocus = cString::To8Char(cSwitchRoom::Player()->msFocusText);
                           cross = pDoor->GetFocusCrosshair(pDoor->mvBodies[0], cVector3f(0, 0, 0));
                           cSwitchRoom::Click(true);
                       }
                       else if (alFrame == 12)
                       {
                           cSwitchRoom::Click(false);
                           cKazMapHandler* pHandler = gpBase->mpMapHandler;
                           // The change must still be waiting at this point: the file and start
                           // position are copied now, before the game acts on them.
                           bPending = pHandler->GetMapChangePending();
                           sFile = pHandler->GetMapChangeFile();
                           sPos = pHandler->GetMapChangeStartPos();
                       }
                       return true;
                   });
    EXPECT_NE(sFocus.find("The Far Room"), std::string::npos) << sFocus;
    EXPECT_EQ(cross, eKazFocusCrosshair_LevelDoor);
    EXPECT_TRUE(bPending);
    EXPECT_EQ(sFile, "switch_far.map");
    EXPECT_EQ(sPos, "PlayerStart_Far");
    // Exactly one start line: none would mean the map was never entered, two that it was entered
    // twice.
    EXPECT_EQ(vyrtest::CountOf(room.mGame.LogText(), "switch_far: OnStart"), 1)
        << room.mGame.LogText();
    room.mGame.Shutdown();
}

// The uses fall at 0, 0.5 and 2.5 seconds, so with a 2 second delay the first and third make a
// sound and the second is silent.
TEST(LevelDoor, TheLockedDoorRattlesOnceEveryTwoSecondsUntilTheScriptUnlocksIt)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazProp_LevelDoor* pDoor = cSwitchRoom::Prop<cKazProp_LevelDoor>("door_locked");
    ASSERT_NE(pDoor, nullptr);
    ASSERT_TRUE(pDoor->GetLocked());

    std::set<int> setFirst, setAll;
    std::string sMessage, sFocus;
    eKazFocusCrosshair cross = eKazFocusCrosshair_Default;
    // Both flags start at the opposite of what is expected, so a frame that is never reached fails
    // the test.
    bool bPendingWhileLocked = true, bPendingUnlocked = false;
    // Read at frame 45, 35 steps of 1/60 s after the first use: about 2 - 0.58 = 1.42 s should be
    // left. Had the use at frame 40 started the delay again, about 1.9 s would be left, above the
    // 1.6 limit checked below.
    float fDelayAfterSecond = 0;
    room.mGame.Run(260,
                   [&](int alFrame)
                   {
                       // Runs ahead of the branches, so the copy taken at frame 20 already holds
                       // that frame's sounds.
                       NoteSound(setAll, "demo_impact");
                       if (alFrame == 1)
                           cSwitchRoom::Stand(3);
                       // Three uses: at once, half a second later, and after the 2 seconds.
                       else if (alFrame == 10 || alFrame == 40 || alFrame == 160)
                       {
                           if (alFrame == 10)
                           {
                               sFocus = cString::To8Char(cSwitchRoom::Player()->msFocusText);
                               cross =
                                   pDoor->GetFocusCrosshair(pDoor->mvBodies[0], cVector3f(0, 0, 0));
                           }
                           cSwitchRoom::Click(true);
                       }
                       else if (alFrame == 12 || alFrame == 42 || alFrame == 162)
                           cSwitchRoom::Click(false);
                       else if (alFrame == 20)
                       {
                           sMessage = cSwitchRoom::Message();
                           setFirst = setAll;
                       }
                       else if (alFrame == 45)
                           fDelayAfterSecond = pDoor->GetLockedMessageDelay();
                       else if (alFrame == 200)
                       {
                           // Taken before the unlock, after all three uses of the locked door.
                           bPendingWhileLocked = gpBase->mpMapHandler->GetMapChangePending();
                           cSwitchRoom::Map()->RunScript("UnlockDoor()");
                           // Only 40 frames after the third use, so the locked delay is still
                           // running; the unlocked door must open regardless.
                           cSwitchRoom::Click(true);
                       }
                       else if (alFrame == 202)
                       {
                           cSwitchRoom::Click(false);
                           bPendingUnlocked = gpBase->mpMapHandler->GetMapChangePending();
                           // All values are gathered by now, so the run need not use up its 260
                           // frames.
                           return false;
                       }
                       return true;
                   });
    // Still the level-door crosshair and the level's name while locked.
    EXPECT_EQ(cross, eKazFocusCrosshair_LevelDoor);
    EXPECT_NE(sFocus.find("The Far Room"), std::string::npos) << sFocus;
    EXPECT_EQ(sMessage, "The door is locked from the other side.");
    EXPECT_EQ(setFirst.size(), 1u);
    // The second use fell inside the delay: it did not start it again.
    EXPECT_LT(fDelayAfterSecond, 1.6f);
    EXPECT_GT(fDelayAfterSecond, 0);
    // One sound from the first use and one from the third.
    EXPECT_EQ(setAll.size(), 2u);
    EXPECT_FALSE(bPendingWhileLocked);
    EXPECT_TRUE(bPendingUnlocked);
    room.mGame.Shutdown();
}

// One script call locks both doors. Each is then used once, the first with half its text removed
// and the second with the script's text whole.
TEST(LevelDoor, TheScriptLocksDoorsByPatternAndAHalfMessageShowsNothing)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazProp_LevelDoor* pOut = cSwitchRoom::Prop<cKazProp_LevelDoor>("door_out");
    cKazProp_LevelDoor* pLocked = cSwitchRoom::Prop<cKazProp_LevelDoor>("door_locked");
    ASSERT_NE(pOut, nullptr);
    ASSERT_NE(pLocked, nullptr);

    std::set<int> setSounds;
    // Starts as a dash because the expected message is empty: an unread value would otherwise
    // pass.
    std::string sHalf = "-", sScripted;
    size_t lSoundsHalf = 0;
    bool bPending = true;
    room.mGame.Run(60,
                   [&](int alFrame)
                   {
                       NoteSound(setSounds, "demo_impact");
                       if (alFrame == 1)
                       {
                           // The script goes first, as it gives the doors their text; an entry
                           // cleared before it could be filled in again.
                           cSwitchRoom::Map()->RunScript("LockWithText()");
                           // The category without its entry.
                           pOut->msLockedTextEntry = "";
                           cSwitchRoom::Stand(0);
                       }
                       else if (alFrame == 10 || alFrame == 30)
                           cSwitchRoom::Click(true);
                       else if (alFrame == 12 || alFrame == 32)
                           cSwitchRoom::Click(false);
                       else if (alFrame == 20)
                       {
                           sHalf = cSwitchRoom::Message();
                           lSoundsHalf = setSounds.size();
                           // The second door is used 20 frames after the first, well inside 2
                           // seconds, and still sounds and shows its text: the delay belongs to
                           // each door, not to the player.
                           cSwitchRoom::Stand(3);
                       }
                       else if (alFrame == 40)
                       {
                           sScripted = cSwitchRoom::Message();
                           bPending = gpBase->mpMapHandler->GetMapChangePending();
                       }
                       return true;
                   });
    EXPECT_TRUE(pOut->GetLocked());
    // The door holds the name of its sound file, while the playing entries are looked up as
    // demo_impact.
    EXPECT_EQ(pOut->msLockedSound, "switch_locked.snt");
    EXPECT_EQ(sHalf, "");
    EXPECT_EQ(lSoundsHalf, 1u);
    EXPECT_EQ(sScripted, "A script has locked this door.");
    EXPECT_EQ(setSounds.size(), 2u);
    // Neither use queued a change, not even at the door that was open until the script locked it.
    EXPECT_FALSE(bPending);
    room.mGame.Shutdown();
}
