// The journal's content: notes and diaries with their entries and image names, diary series,
// quests added and completed, the last read text and its reopening, and the reset.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "NoGameBase.h"
#include "inventory/Journal.h"

namespace
{
    struct cImageCase
    {
        const char* msFile;
        const char* msIcon;
        const char* msLarge;
    };
} // namespace

TEST(JournalModel, NotesAndDiariesTakeTheirEntriesAndImageNames)
{
    const cImageCase vCases[] = {
        {"x.tga", "x_icon.tga", "x_large.tga"},
        {"x", "x_icon", "x_large"},
        {"graphics/item/note.paper.tga", "graphics/item/note.paper_icon.tga",
         "graphics/item/note.paper_large.tga"},
        // A dot in a folder name is no extension.
        {"my.folder/note", "my.folder/note_icon", "my.folder/note_large"},
        {"", "_icon", "_large"},
    };
    vyrtest::cNoGameBase base;
    cKazJournal journal;
    for (const cImageCase& c : vCases)
    {
        cKazNote* pNote = journal.AddNote("n", c.msFile);
        EXPECT_EQ(pNote->msIconFile, c.msIcon) << c.msFile;
        EXPECT_EQ(pNote->msImageFile, c.msLarge) << c.msFile;
    }
    // The same name twice gives two notes.
    ASSERT_EQ(journal.mvNotes.size(), 5u);
    EXPECT_EQ(journal.mvNotes[0]->msNameEntry, "Note_n_Name");
    EXPECT_EQ(journal.mvNotes[1]->msTextEntry, "Note_n_Text");

    // Series a, b, a: two series, numbered within each.
    int lNum = 0;
    cKazDiary* pA1 = journal.AddDiary("a", "d.tga", lNum);
    EXPECT_EQ(lNum, 1);
    journal.AddDiary("b", "d.tga", lNum);
    EXPECT_EQ(lNum, 1);
    cKazDiary* pA2 = journal.AddDiary("a", "d.tga", lNum);
    EXPECT_EQ(lNum, 2);
    ASSERT_EQ(journal.mvDiaryConts.size(), 2u);
    EXPECT_EQ(journal.mvDiaryConts[0]->msType, "a");
    EXPECT_EQ(journal.mvDiaryConts[0]->mvDiaries.size(), 2u);
    EXPECT_EQ(pA1->msNameEntry, "Diary_a_Name1");
    EXPECT_EQ(pA2->msTextEntry, "Diary_a_Text2");
    EXPECT_EQ(pA2->msIconFile, "d_icon.tga");
}

TEST(JournalModel, QuestsAreAddedOnceAndCompletedOnce)
{
    vyrtest::LogCapture log;
    vyrtest::cNoGameBase base;
    cKazJournal journal;
    EXPECT_TRUE(journal.AddQuestNote("q", "Entry"));
    EXPECT_FALSE(journal.AddQuestNote("q", "Other"));
    ASSERT_EQ(journal.mvQuestNotes.size(), 1u);
    EXPECT_EQ(journal.mvQuestNotes[0]->msNameEntry, "Quest_Entry_Name");
    EXPECT_EQ(journal.mvQuestNotes[0]->msTextEntry, "Quest_Entry_Text");
    EXPECT_TRUE(journal.mvQuestNotes[0]->mbActive);

    EXPECT_TRUE(journal.DisableQuestNote("q"));
    EXPECT_FALSE(journal.DisableQuestNote("q"));
    // A completed quest stays completed when added again.
    EXPECT_FALSE(journal.AddQuestNote("q", "Entry"));
    EXPECT_FALSE(journal.GetQuestNote("q")->mbActive);

    EXPECT_FALSE(journal.DisableQuestNote("missing"));
    EXPECT_EQ(log.Count("Quest 'missing' does not exist!"), 1);
    EXPECT_EQ(journal.GetQuestNote("missing"), nullptr);
}

TEST(JournalModel, TheLastReadTextIsRecordedReopenedAndResetAway)
{
    vyrtest::cNoGameBase base;
    cKazJournal journal;
    for (const char* sName : {"a", "b", "c"})
        journal.AddNote(sName, "n.tga");
    int lNum = 0;
    journal.AddDiary("s", "d.tga", lNum);
    cKazDiary* pSecond = journal.AddDiary("s", "d.tga", lNum);

    journal.OpenNote(journal.mvNotes[2], false);
    EXPECT_EQ(journal.mlLastReadTextType, 0);
    EXPECT_EQ(journal.mlLastReadTextCat, -1);
    EXPECT_EQ(journal.mlLastReadTextEntry, 2);

    journal.SetDiaryAsLastRead(pSecond);
    EXPECT_EQ(journal.mlLastReadTextType, 1);
    EXPECT_EQ(journal.mlLastReadTextCat, 0);
    EXPECT_EQ(journal.mlLastReadTextEntry, 1);

    // A record that is not in the journal leaves no entry.
    cKazNote stranger;
    journal.OpenNote(&stranger, false);
    EXPECT_EQ(journal.mlLastReadTextEntry, -1);

    // Reopening sets the instant exit; an out-of-range record does nothing.
    journal.SetDiaryAsLastRead(pSecond);
    journal.OpenLastReadText();
    EXPECT_TRUE(journal.mbForceInstantExit);
    journal.mbForceInstantExit = false;
    journal.mlLastReadTextCat = 5;
    journal.OpenLastReadText();
    EXPECT_FALSE(journal.mbForceInstantExit);

    journal.Reset();
    EXPECT_TRUE(journal.mvNotes.empty());
    EXPECT_TRUE(journal.mvDiaryConts.empty());
    EXPECT_TRUE(journal.mvQuestNotes.empty());
    EXPECT_EQ(journal.mlLastReadTextType, -1);
    EXPECT_EQ(journal.mlLastReadTextEntry, -1);
    journal.OpenLastReadText();
    EXPECT_FALSE(journal.mbForceInstantExit);
}
