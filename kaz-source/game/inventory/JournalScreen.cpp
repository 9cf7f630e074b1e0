/*
 * Fades and draws the journal's screens, one cKazJournalStateData for one state. Update moves a
 * state's own alpha towards shown or hidden and writes it to its widgets; OnDraw paints what is
 * not a widget, namely the open text and the background. Both multiply the state's alpha by the
 * journal's, so a screen fades with either. Pages, fonts and the background are shared through the
 * journal and its mScreen, while two tables give each state its image and its way back.
 */
#include "inventory/JournalScreen.h"

#include <algorithm>

#include "graphics/FontData.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/Widget.h"
#include "gui/WidgetDummy.h"
#include "inventory/Journal.h"

using namespace vyr;

namespace
{
    // Indexed by eKazJournalState, so the order must follow the enum. A new state needs its entry
    // at the same place here and in kPressExitStates; a list left too short still compiles and
    // ends in zero values.
    const char* const kBackgroundImages[eKazJournalState_LastEnum] = {
        "journal/bg_main.tga",
        "journal/bg_notes.tga",
        "journal/bg_diaries.tga",
        "journal/bg_questlog.tga",
        "",
        "",
        "",
    };
    // Narration steps back to the diary list even for a narrated note.
    const eKazJournalState kPressExitStates[eKazJournalState_LastEnum] = {
        eKazJournalState_LastEnum, eKazJournalState_Main,  eKazJournalState_Main,
        eKazJournalState_Main,     eKazJournalState_Notes, eKazJournalState_Diaries,
        eKazJournalState_Diaries,
    };

    // Both the font colour and the colour multiplier carry the alpha, and only that component
    // changes, so the widget keeps its tint.
    void SetWidgetAlpha(iWidget* apWidget, float afAlpha)
    {
        cColor col = apWidget->GetDefaultFontColor();
        col.a = afAlpha;
        apWidget->SetDefaultFontColor(col);
        cColor mul = apWidget->GetColorMul();
        mul.a = afAlpha;
        apWidget->SetColorMul(mul);
    }
} // namespace

const char* KazJournalBackgroundImage(int alState)
{
    if (alState < 0 || alState >= eKazJournalState_LastEnum)
        return "";
    return kBackgroundImages[alState];
}

// Followed repeatedly, an open note leads to the notes list, then to the main page, then to
// LastEnum. An unknown state also gives LastEnum.
eKazJournalState KazJournalPressExitState(int alState)
{
    if (alState < 0 || alState >= eKazJournalState_LastEnum)
        return eKazJournalState_LastEnum;
    return kPressExitStates[alState];
}

//------------------------------------------------------------------
// One screen

cKazJournalStateData::cKazJournalStateData(cKazJournal* apJournal, eKazJournalState aState,
                                           cGuiSet* apSet)
    : mpJournal(apJournal), mState(aState)
{
    // Without a GUI set the root stays null, so users of mpRootWidget must allow for that.
    if (apSet == nullptr)
        return;
    mpRootWidget = apSet->CreateWidgetDummy(cVector3f(0, 0, 0), nullptr);
    mpRootWidget->SetVisible(false);
}

void cKazJournalStateData::Update(float afTimeStep, bool abCurrent, float afJournalAlpha)
{
    // Fading in takes half a second and fading out a fifth: a step of 0.1 raises 0 to 0.2 but
    // lowers 1 to 0.5. The clamps keep the alpha between 0 and 1.
    if (abCurrent)
        mfAlpha = std::min(1.0f, mfAlpha + 2 * afTimeStep);
    else
        mfAlpha = std::max(0.0f, mfAlpha - 5 * afTimeStep);
    for (iWidget* pWidget : mlstSessionWidgets)
        SetWidgetAlpha(pWidget, afJournalAlpha * mfAlpha);
}

void cKazJournalStateData::OnEnter()
{
    // Only list states have a page to restore. The test is needed because KazJournalListIndex
    // answers 2 for other states as well. The page number is kept in mScreen, so a list reopens
    // where it was left.
    if (mState == eKazJournalState_Notes || mState == eKazJournalState_Diaries ||
        mState == eKazJournalState_QuestLog)
        mpJournal->SetNoteListPage(
            mpJournal->mScreen.mvCurrentListPage[KazJournalListIndex(mState)], mState);
}

void cKazJournalStateData::DestroySessionWidgets(cGuiSet* apSet)
{
    for (iWidget* pWidget : mlstSessionWidgets)
        apSet->DestroyWidget(pWidget);
    // Update writes to each widget in this list, so no destroyed one may remain in it.
    mlstSessionWidgets.clear();
}

// The highlight rises in a quarter of a second and falls in half. A null widget counts as not
// under the mouse; a destroyed one must not be left here.
void cKazJournalTextData::Update(float afTimeStep)
{
    if (mpWidget && mpWidget->GetMouseIsOver())
        mfAlpha = std::min(1.0f, mfAlpha + 4 * afTimeStep);
    else
        mfAlpha = std::max(0.0f, mfAlpha - 2 * afTimeStep);
}

void cKazJournalStateData::OnDraw(float)
{
    cKazJournal* j = mpJournal;
    cKazJournalScreenData& s = j->mScreen;
    const float fA = mfAlpha * j->GetAlpha();
    const bool bText = mState == eKazJournalState_Note || mState == eKazJournalState_Diary ||
                       mState == eKazJournalState_Narration;
    if (bText)
    {
        if (j->mvNotePages.empty())
            return;
        if (s.mpMenuFont)
            s.mpGuiSet->DrawFont(j->msHeader, s.mpMenuFont, cVector3f(400, s.mfNoteHeaderStartY, 3),
                                 s.mvNoteHeaderFontSize, cColor(1, fA), eFontAlign_Center,
                                 eGuiMaterial_FontNormal);
        const int lPage = j->mlCurrentNotePage;
        if (lPage >= 0 && lPage < static_cast<int>(j->mvNotePages.size()) && s.mpTextFont)
        {
            const tWStringVec& vRows = j->mvNotePages[static_cast<size_t>(lPage)].mvRows;
            // Centres the rows around height 300: ten rows 20 apart start at 300 - 100 = 200. The
            // left edge is found the same way from the text width around 400.
            float fY = 300 - static_cast<float>(vRows.size()) * s.mfNoteRowDist / 2;
            const float fX = 400 - s.mfNoteTextWidth / 2;
            for (const tWString& sRow : vRows)
            {
                s.mpGuiSet->DrawFont(sRow, s.mpTextFont, cVector3f(fX, fY, 3), s.mvNoteFontSize,
                                     cColor(1, fA), eFontAlign_Left, eGuiMaterial_FontNormal);
                fY += s.mfNoteRowDist;
            }
        }
    }
    // The background element is shared by all states, so only the current one draws it; a state
    // fading out still draws its text. Depth 1 against the text's 3 keeps the two apart.
    if (mState == j->GetState() && s.mpBackgroundGfx)
    {
        const cVector2f vSize = s.mpBackgroundGfx->GetImageSize();
        s.mpGuiSet->DrawGfx(s.mpBackgroundGfx, cVector3f(400 - vSize.x / 2, 300 - vSize.y / 2, 1),
                            vSize, cColor(1, fA));
    }
}
