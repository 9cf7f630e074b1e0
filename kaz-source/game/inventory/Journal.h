#pragma once
// The journal: the notes, diaries and quest notes of the game with the last read text, and the
// module that shows them. The screens come with their own work; the content is here.
#include <vector>

#include "core/KazUpdateable.h"
#include "inventory/JournalRecords.h"

class cKazJournal : public iKazUpdateable
{
public:
    cKazJournal();
    ~cKazJournal() override;

    // New game or load: every record goes, and the last read text with them.
    void Reset() override;

    // What the input dispatch calls.
    // With false one page back, with true closed.
    virtual void ExitPressed(bool abClose) { (void)abClose; }
    // Reopens the last read note or diary directly, not narrated; nothing without one.
    virtual void OpenLastReadText();
    // The page to show; 3 is the one QuestLog opens.
    virtual void ChangeState(int alState) { (void)alState; }
    void SetOpenedDirectly(bool abX) { mbForceInstantExit = abX; }
    bool GetOpenedDirectly() const { return mbForceInstantExit; }

    //------------------------------------------------------------------
    // Content

    // Never null; notes of the same name are all kept.
    cKazNote* AddNote(const vyr::tString& asName, const vyr::tString& asImageFile);
    // Never null; alNum receives the diary's 1-based place in its series.
    cKazDiary* AddDiary(const vyr::tString& asSeries, const vyr::tString& asImageFile, int& alNum);
    cKazDiaryContainer* CreateDiaryContainer(const vyr::tString& asSeries);
    // False, changing nothing, when a quest of the name exists (active or not).
    bool AddQuestNote(const vyr::tString& asName, const vyr::tString& asEntry);
    // True when an active quest became inactive; logs an unknown name.
    bool DisableQuestNote(const vyr::tString& asName);
    cKazQuestNote* GetQuestNote(const vyr::tString& asName);

    // Record the text as last read; the screens show it.
    void SetDiaryAsLastRead(cKazDiary* apDiary);
    virtual void OpenNote(cKazNote* apNote, bool abNarration);
    virtual void OpenDiary(cKazDiary* apDiary, bool abNarration);

    // Set when the journal was opened directly on one text or page: back closes it at once.
    bool mbForceInstantExit = false;

    // The save handler reads and rebuilds these, in this order.
    int mlLastReadTextCat = -1;
    int mlLastReadTextEntry = -1;
    // 0 a note, 1 a diary, -1 none.
    int mlLastReadTextType = -1;
    std::vector<cKazNote*> mvNotes;
    std::vector<cKazDiaryContainer*> mvDiaryConts;
    std::vector<cKazQuestNote*> mvQuestNotes;

private:
    void ClearContent();
};
