// Flashbacks in the booted game: a flashback file's voices play after the start time with
// the player slowed, the level callback runs when they are done, a second request waits for
// six seconds after the first; files without voices end at once, and broken or missing files
// give their log lines.
#include <gtest/gtest.h>

#include "PlayerHelperRoom.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_PlayVoice.h"
#include "player/PlayerHelpers.h"

using namespace vyr;

namespace
{
    const char* kScript = "void OnFlashbackDone() { Print(\"flashback done\\n\"); }\n"
                          "void OnEmptyDone() { Print(\"empty done\\n\"); }\n";

    class FlashbackTest : public vyrtest::PlayerHelperRoom
    {
    protected:
        cKazPlayerFlashback* Flashback() { return gpBase->mpPlayer->GetFlashback(); }
    };
} // namespace

TEST_F(FlashbackTest, AFileVoicesPlayThenTheCallbackRunsAndTheQueuedOneWaits)
{
    Enter("", kScript);
    float fMoveMulEarly = 0, fMoveMulLate = 0, fMoveMulAfter = 0;
    int lVoiceHeard = -1, lEndedAt = -1, lSecondAt = -1;
    size_t lQueued = 0;
    Play(720,
         [&](int alFrame)
         {
             cKazPlayer* pPlayer = gpBase->mpPlayer;
             if (alFrame == 2)
             {
                 Flashback()->Start("flashbacks/flashback_two.txt", "OnFlashbackDone");
                 Flashback()->Start("flashback_empty", "OnEmptyDone");
                 lQueued = Flashback()->mlstQueue.size();
             }
             else if (alFrame == 20)
                 fMoveMulEarly = pPlayer->mfEventMoveSpeedMul;
             else if (alFrame == 60)
                 fMoveMulLate = pPlayer->mfEventMoveSpeedMul;
             if (lVoiceHeard < 0 && !gpBase->mpEffectHandler->GetPlayVoice()->VoiceDonePlaying())
                 lVoiceHeard = alFrame;
             if (lEndedAt < 0 && lVoiceHeard > 0 && !Flashback()->IsActive())
             {
                 lEndedAt = alFrame;
                 fMoveMulAfter = pPlayer->mfEventMoveSpeedMul;
             }
             if (lSecondAt < 0 && lEndedAt > 0 && Flashback()->IsActive())
                 lSecondAt = alFrame;
             return true;
         });
    const std::string sLog = NewLog();
    EXPECT_EQ(lQueued, 1u);
    EXPECT_FLOAT_EQ(fMoveMulEarly, 1);
    EXPECT_FLOAT_EQ(fMoveMulLate, 0.6f);
    // The voices are queued from the file 1.5 s after the start.
    ASSERT_GT(lVoiceHeard, 0);
    EXPECT_NEAR(lVoiceHeard / 60.0f, 1.5f, 0.1f);
    ASSERT_GT(lEndedAt, lVoiceHeard);
    EXPECT_FLOAT_EQ(fMoveMulAfter, 1);
    EXPECT_NE(sLog.find("flashback done"), std::string::npos) << sLog;
    ASSERT_GT(lSecondAt, 0);
    EXPECT_NEAR((lSecondAt - lEndedAt) / 60.0f, 6, 0.1f);
}

// The file readers: the extension is made "flash"; no Voices element and broken or missing
// files log and add nothing.
TEST_F(FlashbackTest, FilesWithoutVoicesAndBrokenOrMissingFilesLogAndAddNothing)
{
    Enter("");
    struct cCase
    {
        const char* mpFile;
        bool mbOk;
        const char* mpLog;
    } const cases[] = {
        {"flashback_two", true, ""},
        {"flashback_empty.ogg", true, ""},
        {"flashback_novoices", false,
         "Could not find voice element in flashback file "
         "'flashback_novoices.flash'"},
        {"flashback_broken", false, "Could not load flashback file: 'flashback_broken.flash'"},
        {"no_such_flashback", false, "Could not load flashback file: 'no_such_flashback.flash'"},
    };
    mGame.Run(2, {});
    cKazEffect_PlayVoice* pVoice = gpBase->mpEffectHandler->GetPlayVoice();
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.mpFile);
        pVoice->StopVoices(100);
        pVoice->Reset();
        NewLog();
        EXPECT_EQ(Flashback()->LoadAndPlayFlashbackFile(c.mpFile), c.mbOk);
        const std::string sLog = NewLog();
        if (*c.mpLog)
        {
            EXPECT_NE(sLog.find(c.mpLog), std::string::npos) << sLog;
        }
        EXPECT_EQ(pVoice->VoiceDonePlaying(), std::string(c.mpFile) != "flashback_two");
    }
}
