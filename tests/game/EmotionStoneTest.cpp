// The emotion stones of the fixture map, their loader added by the test (the game leaves it
// unregistered): the focus text and grab crosshair, a real click that starts the flash with
// the stone's text and sound, and stones with missing variables, each flashing at every
// touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CritterRoom.h"
#include "PlayerTestWorld.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_EmotionFlash.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using namespace vyr;
using vyrtest::cCritterRoom;
using vyrtest::cItemRoom;

namespace
{
    // Looked up at each call, so a test needs no pointer from before the game has booted.
    cKazEffect_EmotionFlash* Flash()
    {
        return gpBase->mpEffectHandler->GetEmotionFlash();
    }

    // Counts sound entries by a piece of their name, so it tells how many are there now, not how
    // many were ever started.
    int StoneSoundsPlaying()
    {
        int lCount = 0;
        for (cSoundEntry* pSound : *gpBase->mpEngine->GetSound()->GetSoundHandler()->GetEntryList())
            lCount += pSound->GetName().find("demo_impact") != std::string::npos ? 1 : 0;
        return lCount;
    }

    // Joins the rows with nothing between them, and gives an empty string when the flash has no
    // rows.
    std::string FlashText()
    {
        std::string sText;
        for (const tWString& sRow : Flash()->mvTextRows)
            sText += cString::To8Char(sRow);
        return sText;
    }
} // namespace

// Runs as a small timeline inside the frame callback: wait for the map, stand before the stone,
// read the focus, click, then read the flash. The callback only records; the checks come after the
// run.
TEST(EmotionStone, AClickStartsTheFlashWithItsTextAndSound)
{
    cCritterRoom game;
    ASSERT_TRUE(game.BootIntoStonesAndCharacters()) << game.mGame.LogText();
    int lReady = 0, lFlashes = 0, lSoundsAtFirst = 0;
    std::string sFocusText, sText;
    eKazFocusCrosshair cross = eKazFocusCrosshair_Default;
    bool bWasActive = false;
    // Returning false ends the run. Waiting for the map may take until frame 600, which leaves
    // enough of the 700 frames for the 40 that follow.
    game.mGame.Run(700,
                   [&](int alFrame)
                   {
                       // Zero means the map has not come up yet. If it never does, this stays zero
                       // and the assert after the run fails with the log.
                       if (lReady == 0)
                       {
                           if (!cCritterRoom::AtMap("critters_b"))
                               return alFrame < 600;
                           lReady = alFrame;
                           vyrtest::StartPlayerInput();
                           return true;
                       }
                       // Frames are counted from the map's arrival, so the timeline does not
                       // depend on load time: ready at frame 100 means the click goes down at 112
                       // and up at 114.
                       const int lAt = alFrame - lReady;
                       iKazProp* pStone = cItemRoom::Prop("stone_full");
                       if (lAt == 5)
                           cItemRoom::PutInFront("stone_full");
                       else if (lAt == 12)
                       {
                           // The focus text and crosshair are read before the button goes down in
                           // the same frame, so they belong to the untouched stone.
                           sFocusText = cString::To8Char(gpBase->mpPlayer->msFocusText);
                           cross =
                               pStone->GetFocusCrosshair(pStone->mvBodies[0], cVector3f(0, 0, 0));
                           cItemRoom::Click(true);
                       }
                       else if (lAt == 14)
                           cItemRoom::Click(false);
                       else if (lAt == 20)
                           sText = FlashText();
                       // Keeps the highest count seen, since the sound may be over before the run
                       // ends.
                       lSoundsAtFirst = std::max(lSoundsAtFirst, StoneSoundsPlaying());
                       // Counts only the change from inactive to active, so a flash that lasts
                       // many frames counts once and a second start after an end would show as 2.
                       if (Flash()->mbActive && !bWasActive)
                           ++lFlashes;
                       bWasActive = Flash()->mbActive;
                       return lAt < 40;
                   });
    ASSERT_GT(lReady, 0) << game.mGame.LogText();
    EXPECT_EQ(cross, eKazFocusCrosshair_Grab);
    // The description with the interact key's name put in.
    EXPECT_EQ(sFocusText.rfind("Press ", 0), 0u) << sFocusText;
    EXPECT_NE(sFocusText.find(" to touch the stone."), std::string::npos) << sFocusText;
    EXPECT_EQ(sFocusText.find('$'), std::string::npos) << sFocusText;
    EXPECT_EQ(sText, "I remember it all...");
    EXPECT_GE(lSoundsAtFirst, 1);
    EXPECT_EQ(lFlashes, 1);
    game.mGame.Shutdown();
}

// A focus text needs both of its variables; a stone without a sound flashes silently; a stone
// without any variables says so when it loads and still flashes, with no text.
TEST(EmotionStone, MissingVariablesGiveNoFocusTextNoSoundAndALogLine)
{
    cCritterRoom game;
    ASSERT_TRUE(game.BootIntoStonesAndCharacters()) << game.mGame.LogText();
    bool bReady = false;
    game.mGame.Run(600,
                   [&](int)
                   {
                       bReady = cCritterRoom::AtMap("critters_b");
                       return !bReady;
                   });
    ASSERT_TRUE(bReady) << game.mGame.LogText();
    // Taken before any stone is touched, so a line found in it was written during boot or loading.
    const std::string sLog = game.mGame.LogText();
    struct
    {
        // The entity name, followed by what is expected of that stone.
        const char* msStone;
        bool mbFocusText, mbSound, mbFlashText, mbLogLine;
    } vCases[] = {
        {"stone_full", true, true, true, false},
        {"stone_desc_cat", false, false, true, false},
        {"stone_silent", false, false, true, false},
        {"stone_bare", false, false, false, true},
    };
    // No frame runs inside this loop, so all that is checked after a touch must have happened
    // within OnInteract itself.
    for (const auto& c : vCases)
    {
        cKazProp_EmotionStone* pStone = cCritterRoom::Prop<cKazProp_EmotionStone>(c.msStone);
        ASSERT_NE(pStone, nullptr) << c.msStone;
        EXPECT_EQ(pStone->GetPropType(), eKazPropType_EmotionStone);
        EXPECT_TRUE(pStone->CanInteract(pStone->mvBodies[0])) << c.msStone;
        EXPECT_EQ(!pStone->GetFocusText().empty(), c.mbFocusText) << c.msStone;
        EXPECT_EQ(sLog.find("Emotion stone '" + std::string(c.msStone) + "' has no flash text") !=
                      std::string::npos,
                  c.mbLogLine)
            << c.msStone;

        // Each touch flashes again: a stone is never used up.
        for (int i = 0; i < 2; ++i)
        {
            // Sounds of earlier touches may still be playing, so a touch is judged by whether the
            // count rises, not by the count itself.
            const int lSoundsBefore = StoneSoundsPlaying();
            // Cleared by hand so that the active flag seen after the touch can only come from this
            // touch.
            Flash()->mbActive = false;
            EXPECT_TRUE(pStone->OnInteract(pStone->mvBodies[0], cVector3f(0, 0, 0)));
            EXPECT_TRUE(Flash()->mbActive) << c.msStone;
            EXPECT_EQ(StoneSoundsPlaying() > lSoundsBefore, c.mbSound) << c.msStone;
            // The order of the cases matters here: the bare stone comes after stones that left
            // text in the rows, so it passes only if its own flash empties them.
            EXPECT_EQ(!FlashText().empty(), c.mbFlashText) << c.msStone;
        }
    }
    game.mGame.Shutdown();
}
