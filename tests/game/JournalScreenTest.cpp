// The journal played as a player does: the journal key over the game, clicks on its labels,
// rows and page arrows, the back key; its screens checked by the window's pixels, at 4:3 and
// at 16:9. A narrated diary plays its voice files page by page and closes when the last ends.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ItemRoom.h"
#include "MenuDriver.h"
#include "PlayerTestWorld.h"
#include "TheoraFixture.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/GuiSet.h"
#include "gui/Widget.h"
#include "core/HelpFuncs.h"
#include "hud/HintHandler.h"
#include "inventory/Inventory.h"
#include "inventory/Journal.h"
#include "sound/Sound.h"
#include "sound/SoundChannel.h"
#include "sound/SoundHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;

namespace
{
    // The generated pictures' colours (tools/contentgen/journalscreen.py).
    const int kNotesPage[3] = {40, 70, 40};
    const int kLetterImage[3] = {60, 30, 70};
    const int kForward[3] = {40, 210, 60};
    const int kBackward[3] = {230, 150, 30};

    cKazJournal* Journal()
    {
        return gpBase->mpJournal;
    }

    bool Settled(eKazJournalState aState)
    {
        return cMenuDriver::Container() == "Journal" && Journal()->GetState() == aState &&
               Journal()->GetAlpha() >= 1 &&
               Journal()->mScreen.mvStateData[static_cast<size_t>(aState)]->mfAlpha >= 1;
    }

    // The pixel at a point of the journal's 800 x 600 design, read from the last frame.
    struct cSample
    {
        int r = -1, g = -1, b = -1;
    };
    cSample At(const vyrtest::cFrame& aFrame, float afX, float afY)
    {
        cGuiSet* pSet = Journal()->mScreen.mpGuiSet;
        const cVector2f vScreen =
            gpBase->mpEngine->GetGraphics()->GetLowLevel()->GetScreenSizeFloat();
        const int lX = static_cast<int>((afX + pSet->GetVirtualOffset().x) * vScreen.x /
                                        pSet->GetVirtualSize().x);
        const int lY = static_cast<int>((afY + pSet->GetVirtualOffset().y) * vScreen.y /
                                        pSet->GetVirtualSize().y);
        const unsigned char* p = aFrame.At(lX, lY);
        return {p[0], p[1], p[2]};
    }
    bool Near(const cSample& aSample, const int* apColour)
    {
        return std::abs(aSample.r - apColour[0]) <= 12 && std::abs(aSample.g - apColour[1]) <= 12 &&
               std::abs(aSample.b - apColour[2]) <= 12;
    }
    std::string Str(const cSample& s)
    {
        return std::to_string(s.r) + "," + std::to_string(s.g) + "," + std::to_string(s.b);
    }

    // A label of a screen by its text.
    iWidget* Label(eKazJournalState aState, const tWString& asText)
    {
        for (iWidget* pWidget :
             Journal()->mScreen.mvStateData[static_cast<size_t>(aState)]->mlstSessionWidgets)
            if (pWidget->GetText() == asText && pWidget->IsVisible())
                return pWidget;
        return nullptr;
    }
    iWidget* Forward(eKazJournalState aState)
    {
        return Journal()->mScreen.mvForwardArrows[static_cast<size_t>(aState)];
    }
    iWidget* Backward(eKazJournalState aState)
    {
        return Journal()->mScreen.mvBackwardArrows[static_cast<size_t>(aState)];
    }
    // A point inside an arrow's triangle, up and left of the middle where a click leaves the
    // mouse pointer.
    cVector2f ArrowMiddle(iWidget* apArrow)
    {
        const cVector3f& v = apArrow->GetGlobalPosition();
        return cVector2f(v.x + 20, v.y + 20);
    }

    // Started this step: the entry is there until the handler's next step reaps it, however
    // quickly a short sound ends on a busy machine.
    bool SoundStarted(const std::string& asPart)
    {
        cSoundHandler* pSound = gpBase->mpEngine->GetSound()->GetSoundHandler();
        for (cSoundEntry* pEntry : *pSound->GetEntryList())
            if (pEntry->GetName().find(asPart) != std::string::npos)
                return true;
        return false;
    }

    bool SoundPlaying(const std::string& asPart)
    {
        cSoundHandler* pSound = gpBase->mpEngine->GetSound()->GetSoundHandler();
        for (cSoundEntry* pEntry : *pSound->GetEntryList())
            if (pEntry->GetName().find(asPart) != std::string::npos && pEntry->GetChannel() &&
                pEntry->GetChannel()->IsPlaying())
                return true;
        return false;
    }

    void SetScreen(cGameHarness& aGame, int alW, int alH)
    {
        aGame.SetConfigKey("config/default_main_settings.cfg", "Screen", "Width",
                           std::to_string(alW));
        aGame.SetConfigKey("config/default_main_settings.cfg", "Screen", "Height",
                           std::to_string(alH));
    }
} // namespace

class JournalScreenSizes : public testing::TestWithParam<std::pair<int, int>>
{
};

TEST_P(JournalScreenSizes, TheNotesListPagesAndATwoPageNoteTurnsByItsArrows)
{
    vyrtest::cItemRoom game;
    SetScreen(game.mGame, GetParam().first, GetParam().second);
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    const tWString sNotes = cMenuDriver::Tr("Journal", "Notes");
    const tWString sLetter = cMenuDriver::Tr("Journal", "Note_fixture_letter_Name");

    cMenuDriver driver;
    driver.Do(
        []
        {
            vyrtest::StartPlayerInput();
            // Thirteen notes: the list's second page holds only the newest.
            for (int i = 0; i < 13; ++i)
                Journal()->AddNote("fixture_letter", "journal_fixture_letter.tga");
        });
    driver.Wait(3);
    driver.Key(eKey_J);
    driver.WaitUntil([] { return Settled(eKazJournalState_Main); }, "the journal's main screen");
    driver.Click([&] { return Label(eKazJournalState_Main, sNotes); }, "the Notes label");
    driver.WaitUntil([] { return Settled(eKazJournalState_Notes); }, "the notes list");
    driver.Do(
        []
        {
            const vyrtest::cFrame frame = cGameHarness::ReadFrame();
            EXPECT_EQ(Journal()->mScreen.mvCurrentListPage[0], 1);
            // The notes page, the newest note's icon on the first row, only the back arrow.
            EXPECT_TRUE(Near(At(frame, 170, 300), kNotesPage)) << Str(At(frame, 170, 300));
            EXPECT_TRUE(Near(At(frame, 235, 112), kLetterImage)) << Str(At(frame, 235, 112));
            EXPECT_TRUE(Near(At(frame, 235, 142), kNotesPage)) << Str(At(frame, 235, 142));
            const cVector2f vBack = ArrowMiddle(Backward(eKazJournalState_Notes));
            const cVector2f vForth = ArrowMiddle(Forward(eKazJournalState_Notes));
            EXPECT_TRUE(Near(At(frame, vBack.x, vBack.y), kBackward))
                << Str(At(frame, vBack.x, vBack.y));
            EXPECT_TRUE(Near(At(frame, vForth.x, vForth.y), kNotesPage))
                << Str(At(frame, vForth.x, vForth.y));
        });
    driver.Click([] { return Backward(eKazJournalState_Notes); }, "the list's back arrow");
    driver.WaitUntil([] { return Journal()->mScreen.mvCurrentListPage[0] == 0; },
                     "the list's first page");
    driver.Wait(2);
    driver.Do(
        []
        {
            const vyrtest::cFrame frame = cGameHarness::ReadFrame();
            // Twelve rows now, the last at y 430; the arrows swapped.
            EXPECT_TRUE(Near(At(frame, 235, 442), kLetterImage)) << Str(At(frame, 235, 442));
            const cVector2f vBack = ArrowMiddle(Backward(eKazJournalState_Notes));
            const cVector2f vForth = ArrowMiddle(Forward(eKazJournalState_Notes));
            EXPECT_TRUE(Near(At(frame, vForth.x, vForth.y), kForward))
                << Str(At(frame, vForth.x, vForth.y));
            EXPECT_FALSE(Near(At(frame, vBack.x, vBack.y), kBackward));
        });
    driver.Click([] { return Forward(eKazJournalState_Notes); }, "the list's forward arrow");
    driver.WaitUntil([] { return Journal()->mScreen.mvCurrentListPage[0] == 1; },
                     "the list's second page again");
    driver.Click([&] { return Label(eKazJournalState_Notes, sLetter); }, "the newest note");
    driver.WaitUntil([] { return Settled(eKazJournalState_Note); }, "the open note");
    driver.Do(
        []
        {
            const vyrtest::cFrame frame = cGameHarness::ReadFrame();
            EXPECT_EQ(Journal()->mlLastReadTextEntry, 12);
            ASSERT_EQ(Journal()->mvNotePages.size(), 2u);
            EXPECT_EQ(Journal()->mlCurrentNotePage, 0);
            // The note's own large image behind it, only the forward arrow.
            const cVector2f vBack = ArrowMiddle(Backward(eKazJournalState_Note));
            const cVector2f vForth = ArrowMiddle(Forward(eKazJournalState_Note));
            EXPECT_TRUE(Near(At(frame, 170, 300), kLetterImage)) << Str(At(frame, 170, 300));
            EXPECT_TRUE(Near(At(frame, vForth.x, vForth.y), kForward))
                << Str(At(frame, vForth.x, vForth.y));
            EXPECT_TRUE(Near(At(frame, vBack.x, vBack.y), kLetterImage))
                << Str(At(frame, vBack.x, vBack.y));
            // The page's one row is white text around the middle of the screen.
            int lWhite = 0;
            for (float x = 180; x < 420; x += 1)
                for (float y = 288; y < 308; y += 1)
                {
                    const cSample s = At(frame, x, y);
                    lWhite += s.r > 200 && s.g > 200 && s.b > 200;
                }
            EXPECT_GT(lWhite, 20);
        });
    // The page and close sounds are short and play in real time while a busy machine may take
    // seconds a frame: each is looked for in the frame its page turns or the journal closes.
    bool bPageSound = false, bCloseSound = false;
    driver.Click([] { return Forward(eKazJournalState_Note); }, "the note's forward arrow");
    driver.WaitUntil(
        [&]
        {
            if (Journal()->mlCurrentNotePage != 1)
                return false;
            bPageSound = SoundStarted("journal_page");
            return true;
        },
        "the note's second page");
    driver.Do([&] { EXPECT_TRUE(bPageSound); });
    driver.Wait(2);
    driver.Do(
        []
        {
            const vyrtest::cFrame frame = cGameHarness::ReadFrame();
            const cVector2f vBack = ArrowMiddle(Backward(eKazJournalState_Note));
            const cVector2f vForth = ArrowMiddle(Forward(eKazJournalState_Note));
            EXPECT_TRUE(Near(At(frame, vBack.x, vBack.y), kBackward))
                << Str(At(frame, vBack.x, vBack.y));
            EXPECT_TRUE(Near(At(frame, vForth.x, vForth.y), kLetterImage))
                << Str(At(frame, vForth.x, vForth.y));
        });
    // Back steps out screen by screen, then closes.
    driver.Key(eKey_Escape);
    driver.WaitUntil([] { return Journal()->GetState() == eKazJournalState_Notes; },
                     "back on the list");
    driver.Key(eKey_Escape);
    driver.WaitUntil([] { return Journal()->GetState() == eKazJournalState_Main; },
                     "back on the main screen");
    // Closed within the frames of a key press, as the close sound starts.
    driver.Do([] { cGameHarness::PushKey(eKey_Escape, true); });
    driver.WaitUntil(
        [&]
        {
            if (Journal()->IsOpen())
                return false;
            bCloseSound = SoundStarted("journal_close");
            return true;
        },
        "the journal closing", 3);
    driver.Do([] { cGameHarness::PushKey(eKey_Escape, false); });
    driver.Do([&] { EXPECT_TRUE(bCloseSound); });
    driver.WaitUntil([] { return cMenuDriver::Container() == "Default"; }, "the game again");
    EXPECT_TRUE(driver.Run(game.mGame, 2000));
    game.mGame.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Screens, JournalScreenSizes,
                         testing::Values(std::make_pair(800, 600), std::make_pair(1280, 720)));

TEST(JournalScreen, ANarratedDiaryPlaysItsVoicesPageByPageThenCloses)
{
    vyrtest::cItemRoom game;
    // The voices the fixture diary's tags name: the first long, the second short. Voices play
    // in real time while a busy machine may take seconds a frame, so the first outlasts any
    // wait and the second is looked at in the very frame its page turns.
    ASSERT_TRUE(vyrtest::WriteVorbisOgg(game.mGame.File("config/journal_fixture_voice_a.ogg"), 90));
    ASSERT_TRUE(
        vyrtest::WriteVorbisOgg(game.mGame.File("config/journal_fixture_voice_b.ogg"), 6.0f));
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();

    cMenuDriver driver;
    driver.Do(
        []
        {
            vyrtest::StartPlayerInput();
            // As a diary picked up and shown at once.
            int lNum = 0;
            cKazDiary* pDiary =
                Journal()->AddDiary("fixture_tape", "journal_fixture_tape.tga", lNum);
            gpBase->mpEngine->GetUpdater()->SetContainer("Journal");
            Journal()->mbForceInstantExit = true;
            Journal()->OpenDiary(pDiary, true);
        });
    driver.WaitUntil([] { return Settled(eKazJournalState_Narration); }, "the narration");
    driver.Do(
        []
        {
            ASSERT_EQ(Journal()->mvNotePages.size(), 2u);
            EXPECT_EQ(Journal()->mvNotePages[0].msVoiceFile, "journal_fixture_voice_a.ogg");
            EXPECT_EQ(Journal()->mlCurrentNotePage, 0);
            EXPECT_TRUE(SoundPlaying("journal_fixture_voice_a"));
            EXPECT_FALSE(SoundPlaying("journal_fixture_voice_b"));
        });
    // A click anywhere turns the page before the long voice ends.
    driver.Do([] { cGameHarness::PushMouseMotion(400, 300, 0, 0); });
    driver.Do([] { cGameHarness::PushMouseButton(1, true, 400, 300); });
    driver.Do([] { cGameHarness::PushMouseButton(1, false, 400, 300); });
    bool bSecondVoice = false;
    bool bOpenOnSecondPage = false;
    driver.WaitUntil(
        [&]
        {
            if (Journal()->mlCurrentNotePage != 1)
                return false;
            bSecondVoice = SoundPlaying("journal_fixture_voice_b");
            bOpenOnSecondPage = Journal()->IsOpen();
            return true;
        },
        "the second page");
    driver.Do(
        [&]
        {
            EXPECT_TRUE(bSecondVoice);
            EXPECT_TRUE(bOpenOnSecondPage);
        });
    // The short voice ends: opened straight on the text, the journal closes.
    driver.WaitUntil([] { return !Journal()->IsOpen(); }, "the journal closing", 20000);
    driver.WaitUntil([] { return cMenuDriver::Container() == "Default"; }, "the game again");
    EXPECT_TRUE(driver.Run(game.mGame, 25000));
    EXPECT_EQ(game.mGame.LogText().find("bad syntax"), std::string::npos);
    game.mGame.Shutdown();
}

TEST(JournalScreen, TheBackAndShortcutKeysLeaveAsTheJournalWasOpened)
{
    vyrtest::cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    const tWString sNotes = cMenuDriver::Tr("Journal", "Notes");
    std::set<std::string>* pHints = &gpBase->mpHintHandler->mlstHintsGiven;

    cMenuDriver driver;
    driver.Do([] { vyrtest::StartPlayerInput(); });
    driver.Wait(3);
    // The quest log key opens straight on the empty log; back closes at once with the hint.
    driver.Key(eKey_M);
    driver.WaitUntil([] { return Settled(eKazJournalState_QuestLog); }, "the quest log");
    driver.Do(
        [&]
        {
            EXPECT_NE(Label(eKazJournalState_QuestLog, cMenuDriver::Tr("Journal", "QuestsEmpty")),
                      nullptr);
            // An empty list has no arrows.
            EXPECT_FALSE(Forward(eKazJournalState_QuestLog)->IsVisible());
            EXPECT_FALSE(Backward(eKazJournalState_QuestLog)->IsVisible());
            EXPECT_EQ(pHints->count("RecentlyReadText"), 0u);
        });
    driver.Key(eKey_Escape);
    driver.Do(
        [&]
        {
            EXPECT_FALSE(Journal()->IsOpen());
            EXPECT_EQ(Journal()->GetState(), eKazJournalState_QuestLog);
            EXPECT_EQ(pHints->count("RecentlyReadText"), 1u);
            // The hint names the key the last text opens with, as it is bound now.
            const tWString sKey = gpBase->mpHelpFuncs->ParseStringCommand(L"ButRecentText");
            const tWString sHint = gpBase->mpHintHandler->GetHintText();
            EXPECT_FALSE(sKey.empty());
            EXPECT_NE(sHint.find(sKey), tWString::npos) << cString::To8Char(sHint);
            EXPECT_EQ(sHint.find(L'$'), tWString::npos) << cString::To8Char(sHint);
            EXPECT_EQ(sHint.find(L"BAD"), tWString::npos) << cString::To8Char(sHint);
        });
    driver.WaitUntil([] { return cMenuDriver::Container() == "Default"; },
                     "the game after the quest log");

    // Opened normally, the inventory key closes it from a list without stepping back, and
    // keys pressed while it fades out change nothing.
    driver.Key(eKey_J);
    driver.WaitUntil([] { return Settled(eKazJournalState_Main); }, "the main screen");
    driver.Click([&] { return Label(eKazJournalState_Main, sNotes); }, "the Notes label");
    driver.WaitUntil([] { return Settled(eKazJournalState_Notes); }, "the notes list");
    driver.Do(
        [] {
            EXPECT_NE(Label(eKazJournalState_Notes, cMenuDriver::Tr("Journal", "NotesEmpty")),
                      nullptr);
        });
    driver.Key(eKey_Tab);
    driver.Do(
        []
        {
            EXPECT_FALSE(Journal()->IsOpen());
            EXPECT_EQ(Journal()->GetState(), eKazJournalState_Notes);
        });
    driver.Key(eKey_Escape);
    driver.Do([] { EXPECT_EQ(Journal()->GetState(), eKazJournalState_Notes); });
    driver.WaitUntil([] { return cMenuDriver::Container() == "Default"; },
                     "the game after the list");

    // From the inventory: back on the main screen closes it, without the hint, and returns to
    // the inventory.
    driver.Do([&] { pHints->clear(); });
    driver.Key(eKey_Tab);
    driver.WaitUntil([] { return cMenuDriver::Container() == "Inventory"; }, "the inventory");
    driver.Wait(40);
    driver.Key(eKey_J);
    driver.WaitUntil([] { return Settled(eKazJournalState_Main); }, "the journal over it");
    driver.Do([] { EXPECT_TRUE(Journal()->mbOpenedFromInventory); });
    driver.Key(eKey_Escape);
    driver.WaitUntil([] { return cMenuDriver::Container() == "Inventory"; }, "the inventory again");
    driver.Do(
        [&]
        {
            EXPECT_EQ(pHints->count("RecentlyReadText"), 0u);
            EXPECT_FALSE(Journal()->mbOpenedFromInventory);
        });
    EXPECT_TRUE(driver.Run(game.mGame, 3000));
    game.mGame.Shutdown();
}

TEST(JournalScreen, ListsPageTheirRowsAndARowOpensItsOwnRecord)
{
    vyrtest::cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazDiary* pOther = nullptr;

    cMenuDriver driver;
    driver.Do(
        [&]
        {
            vyrtest::StartPlayerInput();
            // Two series whose diaries sit at the same index.
            int lNum = 0;
            Journal()->AddDiary("fixture_tape", "journal_fixture_tape.tga", lNum);
            pOther = Journal()->AddDiary("fixture_other", "journal_fixture_tape.tga", lNum);
            // Oldest first: a long quest, two short ones, a completed one.
            Journal()->AddQuestNote("long", "fixture_long");
            Journal()->AddQuestNote("short_a", "fixture_short");
            Journal()->AddQuestNote("short_b", "fixture_short");
            Journal()->AddQuestNote("done", "fixture_short");
            Journal()->DisableQuestNote("done");
        });
    driver.Wait(3);
    driver.Key(eKey_J);
    driver.WaitUntil([] { return Settled(eKazJournalState_Main); }, "the main screen");
    driver.Do(
        []
        {
            // Newest first: the short quests fill the first page past y 200, so the long one
            // starts the next page and runs past its bottom rather than break again.
            const std::vector<cKazJournal_ListPage>& vPages = Journal()->mScreen.mvListPages[2];
            ASSERT_EQ(vPages.size(), 2u);
            ASSERT_EQ(vPages[0].mvEntries.size(), 2u);
            ASSERT_EQ(vPages[1].mvEntries.size(), 1u);
            const std::vector<iWidget*>& vLong = vPages[1].mvEntries[0].mvWidgets;
            EXPECT_GT(vLong.size(), 18u);
            EXPECT_EQ(vLong[0]->GetText(), L"-");
            EXPECT_EQ(vLong[1]->GetGlobalPosition().y, 100);
            EXPECT_GT(vLong.back()->GetGlobalPosition().y, 450);
            // The log opens on the page of the oldest open quests.
            EXPECT_EQ(Journal()->mScreen.mvCurrentListPage[2], 1);
        });
    driver.Click([] { return Label(eKazJournalState_Main, cMenuDriver::Tr("Journal", "Diaries")); },
                 "the Diaries label");
    driver.WaitUntil([] { return Settled(eKazJournalState_Diaries); }, "the diary list");
    driver.Click(
        [&]() -> iWidget*
        {
            for (iWidget* pWidget :
                 Journal()->mScreen.mvStateData[eKazJournalState_Diaries]->mlstSessionWidgets)
            {
                auto* pData = static_cast<cKazJournalTextData*>(pWidget->GetUserData());
                if (pData && pData->mpUserData == pOther)
                    return pWidget;
            }
            return nullptr;
        },
        "the second series' diary");
    driver.WaitUntil([] { return Settled(eKazJournalState_Diary); }, "the open diary");
    driver.Do(
        []
        {
            EXPECT_EQ(Journal()->mlLastReadTextCat, 1);
            EXPECT_EQ(Journal()->mlLastReadTextEntry, 0);
        });
    driver.Key(eKey_Escape);
    driver.WaitUntil([] { return Journal()->GetState() == eKazJournalState_Diaries; },
                     "back on the diary list");
    EXPECT_TRUE(driver.Run(game.mGame, 2000));
    game.mGame.Shutdown();
}

TEST(JournalScreen, TheGameViewStaysBehindTheJournalWhileItIsOpen)
{
    // The demo level's first room is lit; the item fixture room is dark.
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowMenu", "false");
    ASSERT_TRUE(game.Boot()) << game.LogText();
    // Mean brightness of a strip left of the journal's page, in the 800 x 600 design.
    auto Strip = []
    {
        const vyrtest::cFrame frame = cGameHarness::ReadFrame();
        float fSum = 0;
        int lCount = 0;
        for (float x = 20; x < 140; x += 4)
            for (float y = 100; y < 500; y += 4, ++lCount)
            {
                const cSample s = At(frame, x, y);
                fSum += (s.r + s.g + s.b) / 3.0f;
            }
        return fSum / static_cast<float>(lCount);
    };
    float fGame = 0, fJournal = 0;

    cMenuDriver driver;
    driver.Do([] { vyrtest::StartPlayerInput(); });
    driver.Wait(10);
    driver.Do([&] { fGame = Strip(); });
    driver.Key(eKey_J);
    driver.WaitUntil([] { return Settled(eKazJournalState_Main); }, "the main screen");
    driver.Do(
        [&]
        {
            fJournal = Strip();
            EXPECT_NE(Journal()->mScreen.mpScreenBlurGfx, nullptr);
        });
    driver.Key(eKey_Escape);
    driver.WaitUntil([] { return cMenuDriver::Container() == "Default"; }, "the game again");
    driver.Do([] { EXPECT_EQ(Journal()->mScreen.mpScreenTexture, nullptr); });
    EXPECT_TRUE(driver.Run(game, 2000));
    EXPECT_GT(fGame, 8) << "the fixture view should not be black";
    EXPECT_GT(fJournal, 0.3f * fGame) << fGame;
    game.Shutdown();
}
