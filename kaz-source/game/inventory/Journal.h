#pragma once
// The journal: the notes, diaries and quest notes of the game with the last read text, and the
// module that shows them. The screens come with their own work; the content is here.
#include <vector>

#include "core/KazUpdateable.h"
#include "inventory/Journal_ListPage.h"
#include "inventory/JournalRecords.h"
#include "inventory/JournalScreen.h"
#include "inventory/JournalText.h"

class cKazJournal : public iKazUpdateable
{
public:
    cKazJournal();
    ~cKazJournal() override;

    // New game or load: every record goes, and the last read text with them.
    void Reset() override;

    // What the input dispatch calls.
    // With false one page back, with true closed.
    virtual void ExitPressed(bool abClose);
    // Reopens the last read note or diary directly, not narrated; nothing without one.
    virtual void OpenLastReadText();
    // The page to show (eKazJournalState); 3 is the one QuestLog opens.
    virtual void ChangeState(int alState);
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

    //------------------------------------------------------------------
    // Screens (Journal_States.cpp, Journal_Widgets.cpp, Journal_OpenText.cpp)

    void OnStart() override {}
    void OnDraw(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void OnEnterContainer(const vyr::tString& asOldContainer) override;
    void OnLeaveContainer(const vyr::tString& asNewContainer) override;
    void LoadFonts() override;
    void Exit();
    bool IsOpen() const { return mbOpen; }
    float GetAlpha() const { return mfAlpha; }
    eKazJournalState GetState() const { return mState; }

    // Plain and narrated layout of an open text, then its first page.
    void LoadText(const vyr::tWString& asHeader, const vyr::tWString& asText);
    void LoadNarrationText(const vyr::tWString& asHeader, const vyr::tWString& asText);
    void SetNotePage(int alPage);
    void SetNoteListPage(int alPage, eKazJournalState aState);
    void SetStateBackgroundGfx(const vyr::tString& asFile);

    bool mbOpenedFromInventory = false;
    cKazJournalScreenData mScreen;
    vyr::tWString msHeader;
    std::vector<cKazNotePage> mvNotePages;
    int mlCurrentNotePage = 0;

private:
    void ClearContent();
    void InitScreen();
    void DestroyScreen();
    void ResetScreen();
    void ResetSessionVars();
    void ShowText(const vyr::tString& asNameEntry, const vyr::tString& asTextEntry,
                  const vyr::tString& asImageFile, eKazJournalState aState, bool abNarration);
    void CreateBackground();
    void DestroyBackground();
    void CreateGui();
    void DestroyGui();
    void CreateMainGui();
    void CreateNotesGui();
    void CreateDiariesGui();
    void CreateQuestNotesGui();
    // A list's header, and the line that says it is empty when it is.
    void CreateListHeader(eKazJournalState aState, const vyr::tString& asHeader,
                          const vyr::tString& asEmpty, bool abEmpty, float afEmptyX,
                          vyr::iWidget* apRoot);
    // One name-and-icon row of the notes or diaries list, on a new page when this one is full.
    vyr::cWidgetLabel* AddListRow(std::vector<cKazJournal_ListPage>& avPages, float& afY,
                                  eKazJournalState aState, int alIndex,
                                  const vyr::tString& asNameEntry, const vyr::tString& asIconFile,
                                  const vyr::cVector3f& avIconOffset, vyr::iWidget* apRoot);
    void CreateOpenNoteGui();
    void SetupNavigationWidgets(eKazJournalState aState, int alForward, int alBackward,
                                vyr::iWidget* apRoot);
    void SetupLabel(vyr::cWidgetLabel* apLabel, const vyr::cVector2f& avFontSize, int alValue,
                    eKazJournalState aState, vyr::iFontData* apFont, vyr::eFontAlign aAlign);
    void SetupImage(vyr::iWidget* apImage, int alValue, eKazJournalState aState);
    void FadeOutVoice();

    bool MainMenuTextClick(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_JOURNAL_GUI_TRAMPOLINE(cKazJournal, MainMenuTextClick)
    bool NoteTextClick(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_JOURNAL_GUI_TRAMPOLINE(cKazJournal, NoteTextClick)
    bool DiaryTextClick(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_JOURNAL_GUI_TRAMPOLINE(cKazJournal, DiaryTextClick)
    bool NoteArrowClick(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_JOURNAL_GUI_TRAMPOLINE(cKazJournal, NoteArrowClick)
    bool NoteBackClick(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_JOURNAL_GUI_TRAMPOLINE(cKazJournal, NoteBackClick)
    bool NoteClickFrameClick(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_JOURNAL_GUI_TRAMPOLINE(cKazJournal, NoteClickFrameClick)
    bool MainMenuTextOnDraw(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_JOURNAL_GUI_TRAMPOLINE(cKazJournal, MainMenuTextOnDraw)
    bool ListTextOnDraw(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_JOURNAL_GUI_TRAMPOLINE(cKazJournal, ListTextOnDraw)
    bool ImageButtonOnDraw(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_JOURNAL_GUI_TRAMPOLINE(cKazJournal, ImageButtonOnDraw)

    bool mbOpen = false;
    float mfAlpha = 0;
    float mfTime = 0;
    eKazJournalState mState = eKazJournalState_Main;
};
