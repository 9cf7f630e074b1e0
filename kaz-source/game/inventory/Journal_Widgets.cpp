// cKazJournal: its screens built and removed, the clicks on them and the highlights under
// the mouse.
#include "inventory/Journal.h"

#include <cmath>

#include "core/KazBase.h"
#include "core/HelpFuncs.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/Widget.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetImage.h"
#include "gui/WidgetLabel.h"
#include "resources/Resources.h"

using namespace vyr;

namespace
{
    // List rows start here on each page and follow at kListRowStep, so they stand at 100, 130, 160
    // and so on.
    const float kListStartY = 100;
    const float kListRowStep = 30;

    // Looks the entry up in the "Journal" category; without an engine the text is empty.
    tWString Tr(const tString& asEntry)
    {
        if (gpBase->mpEngine == nullptr)
            return tWString();
        return gpBase->mpEngine->GetResources()->Translate("Journal", asEntry);
    }

    void PlayGuiSound(const char* asName)
    {
        if (gpBase->mpHelpFuncs)
            gpBase->mpHelpFuncs->PlayGuiSoundData(asName, eSoundEntryType_Gui, 1,
                                                  eSoundEntityType_Main, false, nullptr);
    }

    // Swings between 0.3 and 1 about every 2.5 seconds. The sine plus one lies in 0 to 2, times
    // 0.35 gives 0 to 0.7, and 0.3 is added; at time 0 the result is 0.65.
    float Pulse(float afTime)
    {
        return (std::sin(2.5f * afTime) + 1) * 0.7f * 0.5f + 0.3f;
    }
} // namespace

//------------------------------------------------------------------
// Building and removing the screens

void cKazJournal::CreateGui()
{
    if (mScreen.mpGuiSet == nullptr)
        return;
    CreateMainGui();
    CreateNotesGui();
    CreateDiariesGui();
    CreateOpenNoteGui();
    CreateQuestNotesGui();
    // Comes last, when the builders have filled the screens, so that one call shows the main root
    // and hides the rest.
    ChangeState(eKazJournalState_Main);
}

// Undoes CreateGui when the container is left. The state objects themselves stay for the next
// opening; only what was made for this visit goes.
void cKazJournal::DestroyGui()
{
    if (mScreen.mpGuiSet == nullptr)
        return;
    for (cKazJournalStateData* pData : mScreen.mvStateData)
        pData->DestroySessionWidgets(mScreen.mpGuiSet);
    // The widgets point to these objects through their user data, so the widgets are removed
    // first.
    for (iKazJournalWidgetData* pData : mScreen.mlstWidgetData)
        delete pData;
    mScreen.mlstWidgetData.clear();
    // Pages and arrow slots hold bare pointers to widgets that are now gone, so they are emptied
    // as well.
    for (std::vector<cKazJournal_ListPage>& vPages : mScreen.mvListPages)
        vPages.clear();
    for (size_t i = 0; i < mScreen.mvForwardArrows.size(); ++i)
    {
        mScreen.mvForwardArrows[i] = nullptr;
        mScreen.mvBackwardArrows[i] = nullptr;
    }
    SetStateBackgroundGfx("");
}

// Gives a label its look and ties it to the journal. The user value tells the click handlers which
// item was hit, and a null font falls back to the menu font.
void cKazJournal::SetupLabel(cWidgetLabel* apLabel, const cVector2f& avFontSize, int alValue,
                             eKazJournalState aState, iFontData* apFont, eFontAlign aAlign)
{
    apLabel->SetDefaultFontColor(cColor(1, 1));
    apLabel->SetDefaultFontSize(avFontSize);
    apLabel->SetTextAlign(aAlign);
    apLabel->SetUserValue(alValue);
    apLabel->SetDefaultFontType(apFont ? apFont : mScreen.mpMenuFont);
    // Registers the label with its state, whose DestroySessionWidgets call removes it when the
    // journal closes.
    mScreen.mvStateData[static_cast<size_t>(aState)]->AddSessionWidget(apLabel);
    // The data object is reached in two ways: the draw callbacks find it through the label, and
    // mlstWidgetData owns it and lets Update advance it.
    cKazJournalTextData* pData = new cKazJournalTextData(apLabel);
    apLabel->SetUserData(pData);
    mScreen.mlstWidgetData.push_back(pData);
}

// Does for an image what SetupLabel does for a label, without the font settings. The draw callback
// for image buttons draws nothing for a widget that lacks this data.
void cKazJournal::SetupImage(iWidget* apImage, int alValue, eKazJournalState aState)
{
    apImage->SetUserValue(alValue);
    mScreen.mvStateData[static_cast<size_t>(aState)]->AddSessionWidget(apImage);
    cKazJournalTextData* pData = new cKazJournalTextData(apImage);
    apImage->SetUserData(pData);
    mScreen.mlstWidgetData.push_back(pData);
}

void cKazJournal::CreateMainGui()
{
    struct cItem
    {
        const char* msEntry;
        float mfY;
        bool mbBack;
    };
    // The order matters: lValue counts through this table, and MainMenuTextClick picks the action
    // by that number, so "Notes" is 0 and "MainBack" is 3. A new row needs its own case there.
    const cItem vItems[] = {
        {"Notes", 200, false},
        {"Diaries", 250, false},
        {"Quest Log", 300, false},
        {"MainBack", mScreen.mfBackButtonY, true},
    };
    iWidget* pRoot = mScreen.mvStateData[eKazJournalState_Main]->mpRootWidget;
    int lValue = 0;
    for (const cItem& item : vItems)
    {
        // A box at 300 with a width of 200 has its middle at 400, the centre line that the
        // navigation widgets use too.
        cWidgetLabel* pLabel = mScreen.mpGuiSet->CreateWidgetLabel(
            cVector3f(300, item.mfY, 3), cVector2f(200, 25), Tr(item.msEntry), pRoot);
        SetupLabel(pLabel, item.mbBack ? mScreen.mvBackButtonFontSize : cVector2f(30, 30), lValue++,
                   eKazJournalState_Main, mScreen.mpMenuFont, eFontAlign_Center);
        pLabel->AddCallback(eGuiMessage_MouseDown, this, MainMenuTextClick_static_gui);
        pLabel->AddCallback(eGuiMessage_Draw, this, MainMenuTextOnDraw_static_gui);
    }
}

void cKazJournal::CreateListHeader(eKazJournalState aState, const tString& asHeader,
                                   const tString& asEmpty, bool abEmpty, float afEmptyX,
                                   iWidget* apRoot)
{
    cGuiSet* pSet = mScreen.mpGuiSet;
    cWidgetLabel* pHeader = pSet->CreateWidgetLabel(cVector3f(250, mScreen.mfListHeaderY, 3),
                                                    cVector2f(300, 32), Tr(asHeader), apRoot);
    SetupLabel(pHeader, cVector2f(28, 28), 0, aState, mScreen.mpMenuFont, eFontAlign_Center);
    // The second label is made only when the list has nothing to show. Neither label gets a
    // callback, so their user value of 0 has no effect.
    if (!abEmpty)
        return;
    cWidgetLabel* pEmpty = pSet->CreateWidgetLabel(cVector3f(afEmptyX, 270, 3), cVector2f(300, 24),
                                                   Tr(asEmpty), apRoot);
    SetupLabel(pEmpty, cVector2f(24, 24), 0, aState, mScreen.mpTextFont, eFontAlign_Center);
}

// Adds one row of label and icon to the last page and returns the label, so that the caller can
// attach its own click handler. The caller must have pushed a first page, and it keeps afY between
// calls.
cWidgetLabel* cKazJournal::AddListRow(std::vector<cKazJournal_ListPage>& avPages, float& afY,
                                      eKazJournalState aState, int alIndex,
                                      const tString& asNameEntry, const tString& asIconFile,
                                      const cVector3f& avIconOffset, iWidget* apRoot)
{
    // The test comes before the row is placed, and a row exactly at the maximum still fits. With a
    // maximum of 400, rows at 100 to 400 make eleven on a page, and the twelfth starts a new page
    // at 100.
    if (afY > mScreen.mfListMaxY)
    {
        avPages.push_back(cKazJournal_ListPage());
        afY = kListStartY;
    }
    cGuiSet* pSet = mScreen.mpGuiSet;
    cKazJournal_ListEntry entry;
    cWidgetLabel* pLabel = pSet->CreateWidgetLabel(cVector3f(250, afY, 3), cVector2f(300, 24),
                                                   Tr(asNameEntry), apRoot);
    SetupLabel(pLabel, cVector2f(24, 24), alIndex, aState, mScreen.mpTextFont, eFontAlign_Left);
    pLabel->AddCallback(eGuiMessage_Draw, this, ListTextOnDraw_static_gui);
    // The icon offset gives x, depth and a small shift in y, to which the row's position is added.
    // Notes use x 225, so an icon 20 wide ends 5 before the label at 250.
    cWidgetImage* pIcon =
        pSet->CreateWidgetImage(asIconFile, avIconOffset + cVector3f(0, afY, 0), cVector2f(20, 20),
                                eGuiMaterial_Alpha, false, apRoot);
    SetupImage(pIcon, alIndex, aState);
    // Label and icon share an entry, so SetNoteListPage shows and hides them together with their
    // page.
    entry.mvWidgets.push_back(pLabel);
    entry.mvWidgets.push_back(pIcon);
    avPages.back().mvEntries.push_back(entry);
    afY += kListRowStep;
    return pLabel;
}

void cKazJournal::CreateNotesGui()
{
    std::vector<cKazJournal_ListPage>& vPages = mScreen.mvListPages[0];
    vPages.clear();
    iWidget* pRoot = mScreen.mvStateData[eKazJournalState_Notes]->mpRootWidget;
    CreateListHeader(eKazJournalState_Notes, "Notes", "NotesEmpty", mvNotes.empty(), 250, pRoot);
    if (!mvNotes.empty())
    {
        vPages.push_back(cKazJournal_ListPage());
        float fY = kListStartY;
        for (size_t i = 0; i < mvNotes.size(); ++i)
        {
            // The index in mvNotes becomes the label's user value, and NoteTextClick uses it to
            // find the note again. The order of mvNotes therefore has to hold while these widgets
            // exist.
            cWidgetLabel* pLabel = AddListRow(
                vPages, fY, eKazJournalState_Notes, static_cast<int>(i), mvNotes[i]->msNameEntry,
                mvNotes[i]->msIconFile, cVector3f(225, 2, 2.95f), pRoot);
            pLabel->AddCallback(eGuiMessage_MouseDown, this, NoteTextClick_static_gui);
        }
    }
    // The values 2 and 3 make NoteArrowClick turn pages of the list; 0 and 1 turn those of an open
    // note.
    SetupNavigationWidgets(eKazJournalState_Notes, 2, 3, pRoot);
    // The last page becomes the current one. An empty list gives -1, which SetNoteListPage treats
    // as no page and answers by switching off both arrows.
    mScreen.mvCurrentListPage[0] = static_cast<int>(vPages.size()) - 1;
}

void cKazJournal::CreateDiariesGui()
{
    std::vector<cKazJournal_ListPage>& vPages = mScreen.mvListPages[1];
    vPages.clear();
    iWidget* pRoot = mScreen.mvStateData[eKazJournalState_Diaries]->mpRootWidget;
    CreateListHeader(eKazJournalState_Diaries, "Diaries", "DiariesEmpty", mvDiaryConts.empty(), 250,
                     pRoot);
    if (!mvDiaryConts.empty())
    {
        vPages.push_back(cKazJournal_ListPage());
        float fY = kListStartY;
        for (cKazDiaryContainer* pCont : mvDiaryConts)
            for (size_t i = 0; i < pCont->mvDiaries.size(); ++i)
            {
                cKazDiary* pDiary = pCont->mvDiaries[i];
                cWidgetLabel* pLabel = AddListRow(vPages, fY, eKazJournalState_Diaries,
                                                  static_cast<int>(i), pDiary->msNameEntry,
                                                  pDiary->msIconFile, cVector3f(227, 0, 2), pRoot);
                // The index starts again in each container: with three and two diaries the values
                // are 0, 1, 2, 0, 1. The label therefore carries the diary itself. AddListRow has
                // already set the user data through SetupLabel, so the cast has an object to work
                // on.
                static_cast<cKazJournalTextData*>(pLabel->GetUserData())->mpUserData = pDiary;
                pLabel->AddCallback(eGuiMessage_MouseDown, this, DiaryTextClick_static_gui);
            }
    }
    SetupNavigationWidgets(eKazJournalState_Diaries, 2, 3, pRoot);
    mScreen.mvCurrentListPage[1] = static_cast<int>(vPages.size()) - 1;
}

void cKazJournal::CreateQuestNotesGui()
{
    std::vector<cKazJournal_ListPage>& vPages = mScreen.mvListPages[2];
    vPages.clear();
    iWidget* pRoot = mScreen.mvStateData[eKazJournalState_QuestLog]->mpRootWidget;
    cGuiSet* pSet = mScreen.mpGuiSet;
    // Inactive quests are left out below, so the list counts as empty when none is active, even if
    // mvQuestNotes has entries.
    bool bAnyActive = false;
    for (cKazQuestNote* pQuest : mvQuestNotes)
        bAnyActive = bAnyActive || pQuest->mbActive;
    CreateListHeader(eKazJournalState_QuestLog, "Quest Log", "QuestsEmpty", !bAnyActive, 150,
                     pRoot);
    if (bAnyActive)
    {
        vPages.push_back(cKazJournal_ListPage());
        float fY = kListStartY;
        // Newest first.
        for (int q = static_cast<int>(mvQuestNotes.size()) - 1; q >= 0; --q)
        {
            cKazQuestNote* pQuest = mvQuestNotes[static_cast<size_t>(q)];
            if (!pQuest->mbActive)
                continue;
            tWStringVec vRows;
            // Wraps the text at a width of 500, the same as the row labels below, with the same
            // font size of 19. Without a font nothing can be measured, and the text stays in one
            // row.
            if (mScreen.mpTextFont)
                mScreen.mpTextFont->GetWordWrapRows(500, 19, cVector2f(19, 19),
                                                    Tr(pQuest->msTextEntry), &vRows);
            else
                vRows.push_back(Tr(pQuest->msTextEntry));
            // The row count decides whether the last row still fits. With a maximum of 400, a
            // quest of six rows at 300 would end at 300 + 21 * 5 = 405, so it moves to a new page;
            // five rows end at 384 and stay.
            const float fRows = static_cast<float>(vRows.size());
            // A long quest never leaves a page near its top.
            if (fY > 200 && fY + 21 * (fRows - 1) > mScreen.mfListMaxY)
            {
                vPages.push_back(cKazJournal_ListPage());
                fY = kListStartY;
            }
            cKazJournal_ListEntry entry;
            cWidgetLabel* pBullet =
                pSet->CreateWidgetLabel(cVector3f(135, fY, 2), cVector2f(12, 24), L"-", pRoot);
            SetupLabel(pBullet, cVector2f(19, 19), q, eKazJournalState_QuestLog, mScreen.mpTextFont,
                       eFontAlign_Left);
            // The bullet and all text rows go into one entry, so a quest is shown or hidden as a
            // whole.
            entry.mvWidgets.push_back(pBullet);
            for (const tWString& sRow : vRows)
            {
                cWidgetLabel* pRow =
                    pSet->CreateWidgetLabel(cVector3f(150, fY, 3), cVector2f(500, 24), sRow, pRoot);
                SetupLabel(pRow, cVector2f(19, 19), q, eKazJournalState_QuestLog,
                           mScreen.mpTextFont, eFontAlign_Left);
                entry.mvWidgets.push_back(pRow);
                fY += 21;
            }
            vPages.back().mvEntries.push_back(entry);
            // A gap follows the last row. A quest of three rows at 100 uses 100, 121 and 142,
            // which leaves fY at 163, and the next quest starts at 193.
            fY += kListRowStep;
        }
    }
    SetupNavigationWidgets(eKazJournalState_QuestLog, 2, 3, pRoot);
    mScreen.mvCurrentListPage[2] = static_cast<int>(vPages.size()) - 1;
}

// Builds just the controls around an open text: arrows and a return button for notes and diaries,
// and a click area over the whole set for narration.
void cKazJournal::CreateOpenNoteGui()
{
    SetupNavigationWidgets(eKazJournalState_Note, 0, 1,
                           mScreen.mvStateData[eKazJournalState_Note]->mpRootWidget);
    SetupNavigationWidgets(eKazJournalState_Diary, 0, 1,
                           mScreen.mvStateData[eKazJournalState_Diary]->mpRootWidget);
    // Any click turns a narrated page or leaves.
    cKazJournalStateData* pNarration = mScreen.mvStateData[eKazJournalState_Narration];
    cWidgetFrame* pFrame =
        mScreen.mpGuiSet->CreateWidgetFrame(mScreen.mvGuiSetOrigin, mScreen.mvGuiSetSize, false,
                                            pNarration->mpRootWidget, false, false);
    pFrame->AddCallback(eGuiMessage_MouseDown, this, NoteClickFrameClick_static_gui);
    // The frame has no highlight and so needs no text data, but it must still be registered to be
    // removed in DestroyGui.
    pNarration->AddSessionWidget(pFrame);
}

// Builds the two arrows and the way back for one state. alForward and alBackward become the
// arrows' user values, by which NoteArrowClick tells them apart.
void cKazJournal::SetupNavigationWidgets(eKazJournalState aState, int alForward, int alBackward,
                                         iWidget* apRoot)
{
    cKazJournalScreenData& s = mScreen;
    cGuiSet* pSet = s.mpGuiSet;
    const float fW = s.mfNoteTextWidth;
    // Puts the arrows one row below a full page: with a start of 100, 14 rows and a distance of
    // 20, they stand at 100 + 15 * 20 = 400.
    const float fArrowY =
        s.mfNoteTextStartY + static_cast<float>(s.mlNoteMaxPageRows + 1) * s.mfNoteRowDist;
    const size_t lState = static_cast<size_t>(aState);

    // Each arrow sits 80 inside its edge of a text column centred on 400. With a text width of 400
    // the column runs from 200 to 600, so the forward arrow, 65 wide, covers 455 to 520 and the
    // backward one starts at 280.
    cWidgetImage* pForward = pSet->CreateWidgetImage(
        "journal/note_forward.tga", cVector3f(400 + fW / 2 - 65 - 80, fArrowY, 3),
        cVector2f(65, 46), eGuiMaterial_Alpha, false, apRoot);
    pForward->AddCallback(eGuiMessage_Draw, this, ImageButtonOnDraw_static_gui);
    pForward->AddCallback(eGuiMessage_MouseDown, this, NoteArrowClick_static_gui);
    SetupImage(pForward, alForward, aState);
    // The slot is indexed by state, so SetNoteListPage can find the arrows of the list it is
    // given.
    s.mvForwardArrows[lState] = pForward;

    if (aState == eKazJournalState_Note || aState == eKazJournalState_Diary)
    {
        cWidgetImage* pReturn =
            pSet->CreateWidgetImage("journal/note_return.tga", cVector3f(0, 0, 3),
                                    cVector2f(-1, -1), eGuiMaterial_Alpha, false, apRoot);
        // The position depends on the image's width, so it is set after creation, once the size
        // can be read: a width of 100 gives x 350.
        pReturn->SetPosition(cVector3f(400 - pReturn->GetSize().x / 2, s.mfBackButtonY, 3));
        pReturn->AddCallback(eGuiMessage_Draw, this, ImageButtonOnDraw_static_gui);
        pReturn->AddCallback(eGuiMessage_MouseDown, this, NoteBackClick_static_gui);
        SetupImage(pReturn, 0, aState);
    }
    else
    {
        cWidgetLabel* pBack = pSet->CreateWidgetLabel(cVector3f(350, s.mfBackButtonY, 3),
                                                      cVector2f(100, 24), Tr("MainBack"), apRoot);
        // The user value -1 is a filler, as NoteBackClick does not look at the widget.
        SetupLabel(pBack, s.mvBackButtonFontSize, -1, aState, s.mpMenuFont, eFontAlign_Center);
        pBack->AddCallback(eGuiMessage_MouseDown, this, NoteBackClick_static_gui);
        pBack->AddCallback(eGuiMessage_Draw, this, ListTextOnDraw_static_gui);
    }

    cWidgetImage* pBackward = pSet->CreateWidgetImage(
        "journal/note_backward.tga", cVector3f(400 - fW / 2 + 80, fArrowY, 3), cVector2f(65, 46),
        eGuiMaterial_Alpha, false, apRoot);
    pBackward->AddCallback(eGuiMessage_Draw, this, ImageButtonOnDraw_static_gui);
    pBackward->AddCallback(eGuiMessage_MouseDown, this, NoteArrowClick_static_gui);
    SetupImage(pBackward, alBackward, aState);
    s.mvBackwardArrows[lState] = pBackward;
}

// Shows one page of a list and adjusts its arrows. Of three pages, page 0 offers forward, page 1
// both ways and page 2 backward.
void cKazJournal::SetNoteListPage(int alPage, eKazJournalState aState)
{
    const int lList = KazJournalListIndex(aState);
    std::vector<cKazJournal_ListPage>& vPages = mScreen.mvListPages[lList];
    mScreen.mvCurrentListPage[lList] = alPage;
    iWidget* pForward = mScreen.mvForwardArrows[static_cast<size_t>(aState)];
    iWidget* pBackward = mScreen.mvBackwardArrows[static_cast<size_t>(aState)];
    const bool bValid = alPage >= 0 && alPage < static_cast<int>(vPages.size());
    // With an invalid page the pages keep their visibility, and both arrows are switched off
    // below.
    if (bValid)
        for (size_t i = 0; i < vPages.size(); ++i)
            vPages[i].SetVisible(static_cast<int>(i) == alPage);
    const bool bBack = bValid && alPage != 0;
    const bool bForth = bValid && alPage < static_cast<int>(vPages.size()) - 1;
    if (pBackward)
    {
        // Hidden and disabled go together at both ends of the list, as NoteArrowClick adds or
        // subtracts one without checking the range itself.
        pBackward->SetVisible(bBack);
        pBackward->SetEnabled(bBack);
    }
    if (pForward)
    {
        pForward->SetVisible(bForth);
        pForward->SetEnabled(bForth);
    }
}

//------------------------------------------------------------------
// Clicks

bool cKazJournal::MainMenuTextClick(iWidget* apWidget, const cGuiMessageData&)
{
    switch (apWidget->GetUserValue())
    {
    case 0:
        ChangeState(eKazJournalState_Notes);
        break;
    case 1:
        ChangeState(eKazJournalState_Diaries);
        break;
    case 2:
        ChangeState(eKazJournalState_QuestLog);
        break;
    // Takes the same way as the other back buttons, so a forced instant exit applies here too.
    case 3:
        ExitPressed(false);
        break;
    default:
        break;
    }
    return true;
}

bool cKazJournal::NoteTextClick(iWidget* apWidget, const cGuiMessageData&)
{
    const int lIndex = apWidget->GetUserValue();
    // The user value is checked against the notes held now, not those present when the row was
    // built; a value out of range opens nothing.
    if (lIndex >= 0 && lIndex < static_cast<int>(mvNotes.size()))
        OpenNote(mvNotes[static_cast<size_t>(lIndex)], false);
    return true;
}

bool cKazJournal::DiaryTextClick(iWidget* apWidget, const cGuiMessageData&)
{
    cKazJournalTextData* pData = static_cast<cKazJournalTextData*>(apWidget->GetUserData());
    // The cast back is unchecked, so this handler may only be attached to labels whose mpUserData
    // holds a cKazDiary, as CreateDiariesGui does.
    if (pData && pData->mpUserData)
        OpenDiary(static_cast<cKazDiary*>(pData->mpUserData), false);
    return true;
}

bool cKazJournal::NoteArrowClick(iWidget* apWidget, const cGuiMessageData&)
{
    // The list index matters for the values 2 and 3 alone; the arrows of an open note work on
    // mlCurrentNotePage.
    const int lList = KazJournalListIndex(mState);
    switch (apWidget->GetUserValue())
    {
    case 0:
        SetNotePage(mlCurrentNotePage + 1);
        break;
    case 1:
        SetNotePage(mlCurrentNotePage - 1);
        break;
    case 2:
        SetNoteListPage(mScreen.mvCurrentListPage[lList] + 1, mState);
        break;
    case 3:
        SetNoteListPage(mScreen.mvCurrentListPage[lList] - 1, mState);
        break;
    default:
        break;
    }
    PlayGuiSound("journal_page");
    return true;
}

// Which screen comes next is not decided here: ExitPressed asks KazJournalPressExitState, or
// closes at once under mbForceInstantExit.
bool cKazJournal::NoteBackClick(iWidget*, const cGuiMessageData&)
{
    ExitPressed(false);
    return true;
}

// In the narration state ExitPressed first turns the remaining pages, so one handler covers both
// turning and leaving.
bool cKazJournal::NoteClickFrameClick(iWidget*, const cGuiMessageData&)
{
    ExitPressed(false);
    return true;
}

//------------------------------------------------------------------
// Highlights under the mouse

bool cKazJournal::ImageButtonOnDraw(iWidget* apWidget, const cGuiMessageData&)
{
    cKazJournalTextData* pData = static_cast<cKazJournalTextData*>(apWidget->GetUserData());
    cGuiGfxElement* pGfx = static_cast<cWidgetImage*>(apWidget)->GetImage();
    // The data's alpha is the strength of the highlight. At zero nothing is drawn, which leaves
    // the plain button.
    if (pData == nullptr || pData->mfAlpha <= 0 || pGfx == nullptr)
        return true;
    const float p = Pulse(mfTime);
    const float a = p * apWidget->GetColorMul().a * pData->mfAlpha;
    // The glow grows as it fades: at pulse 1 it is 1 larger than the image, at pulse 0.3 it is 0.7
    // * 16 + 1 = 12.2 larger.
    const float g = (1 - p) * 16 + 1;
    const cVector3f vPos = apWidget->GetGlobalPosition();
    const cVector2f vImage = pGfx->GetImageSize();
    // Moving back by half the growth keeps the glow centred on the image, and one less in depth
    // puts it behind the button.
    mScreen.mpGuiSet->DrawGfx(pGfx, cVector3f(vPos.x - g / 2, vPos.y - g / 2, vPos.z - 1),
                              cVector2f(vImage.x + g, vImage.y + g), cColor(1, 0, 0, a));
    return true;
}

bool cKazJournal::MainMenuTextOnDraw(iWidget* apWidget, const cGuiMessageData&)
{
    cKazJournalTextData* pData = static_cast<cKazJournalTextData*>(apWidget->GetUserData());
    if (pData == nullptr || pData->mfAlpha <= 0 || mScreen.mpMenuFont == nullptr)
        return true;
    const float p = Pulse(mfTime);
    const float a = p * apWidget->GetDefaultFontColor().a * pData->mfAlpha;
    // The same pulse as for images with a smaller swing, as it is added to the font width: from 1
    // up to 4.5.
    const float g = (1 - p) * 5 + 1;
    const cVector3f vPos = apWidget->GetGlobalPosition();
    const cVector2f vFont = apWidget->GetDefaultFontSize();
    mScreen.mpGuiSet->DrawFont(
        apWidget->GetText(), mScreen.mpMenuFont,
        cVector3f(vPos.x - g / 2 + apWidget->GetSize().x / 2, vPos.y - 2, vPos.z - 1),
        cVector2f(vFont.x + g, vFont.y + 4), cColor(1, 0, 0, a), eFontAlign_Center,
        eGuiMaterial_FontNormal);
    return true;
}

// Serves the list rows, which are aligned left, and the back label below the lists, which is
// centred. A label with another alignment gets no highlight.
bool cKazJournal::ListTextOnDraw(iWidget* apWidget, const cGuiMessageData&)
{
    cKazJournalTextData* pData = static_cast<cKazJournalTextData*>(apWidget->GetUserData());
    iFontData* pFont = apWidget->GetDefaultFontType();
    if (pData == nullptr || pData->mfAlpha <= 0 || pFont == nullptr)
        return true;
    const float p = Pulse(mfTime);
    const float a = p * apWidget->GetDefaultFontColor().a * pData->mfAlpha;
    const float g = (1 - p) * 5 + 1;
    const cVector3f vPos = apWidget->GetGlobalPosition();
    const cVector2f vFont = apWidget->GetDefaultFontSize();
    const cVector2f vBig(vFont.x + g, vFont.y + 4);
    const eFontAlign align = static_cast<cWidgetLabel*>(apWidget)->GetTextAlign();
    if (align == eFontAlign_Center)
        mScreen.mpGuiSet->DrawFont(
            apWidget->GetText(), pFont,
            cVector3f(vPos.x - g / 2 + apWidget->GetSize().x / 2, vPos.y - 2, vPos.z - 1), vBig,
            cColor(1, 0, 0, a), eFontAlign_Center, eGuiMaterial_FontNormal);
    else if (align == eFontAlign_Left)
    {
        // Left-aligned text grows to the right only, so both widths are measured and the larger
        // text is moved left by half the difference: 230 against 200 gives 15.
        const float fL1 = pFont->GetLength(vBig, apWidget->GetText().c_str());
        const float fL0 = pFont->GetLength(vFont, apWidget->GetText().c_str());
        mScreen.mpGuiSet->DrawFont(
            apWidget->GetText(), pFont, cVector3f(vPos.x - (fL1 - fL0) / 2, vPos.y - 2, vPos.z - 1),
            vBig, cColor(1, 0, 0, a), eFontAlign_Left, eGuiMaterial_FontNormal);
    }
    return true;
}
