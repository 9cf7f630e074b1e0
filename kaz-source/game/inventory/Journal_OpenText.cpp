// cKazJournal: the open note or diary, its pages turned with their voices.
#include "inventory/Journal.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "gui/Widget.h"
#include "inventory/JournalText.h"
#include "resources/Resources.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Null without an engine or sound system; both callers then skip playing and fading.
    cSoundHandler* SoundHandler()
    {
        if (gpBase->mpEngine == nullptr || !gpBase->mpEngine->GetSound())
            return nullptr;
        return gpBase->mpEngine->GetSound()->GetSoundHandler();
    }

    void ShowArrow(iWidget* apArrow, bool abX)
    {
        // The arrow slots start out null, so a state without arrows is accepted.
        if (apArrow == nullptr)
            return;
        apArrow->SetVisible(abX);
        apArrow->SetEnabled(abX);
    }
} // namespace

void cKazJournal::ShowText(const tString& asNameEntry, const tString& asTextEntry,
                           const tString& asImageFile, eKazJournalState aState, bool abNarration)
{
    // The state comes first because SetNotePage, called while the text is loaded, looks at mState
    // to choose between playing a voice and setting the arrows.
    ChangeState(abNarration ? eKazJournalState_Narration : aState);
    tWString sHeader, sText;
    if (gpBase->mpEngine)
    {
        cResources* pResources = gpBase->mpEngine->GetResources();
        sHeader = pResources->Translate("Journal", asNameEntry);
        sText = pResources->Translate("Journal", asTextEntry);
    }
    if (abNarration)
        LoadNarrationText(sHeader, sText);
    else
        LoadText(sHeader, sText);
    SetStateBackgroundGfx(asImageFile);
}

void cKazJournal::LoadText(const tWString& asHeader, const tWString& asText)
{
    msHeader = asHeader;
    // Font, width and row limit are read now and not again, so they must be loaded before a text
    // is opened. While the row limit is still its initial 0, each row becomes a page.
    mvNotePages = KazJournalPlainPages(
        KazJournalWrapText(mScreen.mpTextFont, mScreen.mfNoteTextWidth, asText),
        mScreen.mlNoteMaxPageRows);
    SetNotePage(0);
}

// No row limit applies here. Selecting page 0 also starts that page's voice.
void cKazJournal::LoadNarrationText(const tWString& asHeader, const tWString& asText)
{
    msHeader = asHeader;
    mvNotePages = KazJournalNarrationPages(
        KazJournalWrapText(mScreen.mpTextFont, mScreen.mfNoteTextWidth, asText));
    SetNotePage(0);
}

void cKazJournal::SetNotePage(int alPage)
{
    mlCurrentNotePage = alPage;
    if (mState == eKazJournalState_Narration)
    {
        if (alPage < 0 || alPage >= static_cast<int>(mvNotePages.size()))
            return;
        // The old voice is released first, so a page without a file ends with no voice entry
        // instead of keeping the previous one.
        FadeOutVoice();
        cSoundHandler* pSound = SoundHandler();
        const tString& sVoice = mvNotePages[static_cast<size_t>(alPage)].msVoiceFile;
        if (pSound && !sVoice.empty())
            mScreen.mpVoiceEntry =
                pSound->PlayGuiStream(sVoice, false, 1, cVector3f(0, 0, 1), eSoundEntryType_Gui);
        if (mScreen.mpVoiceEntry)
            mScreen.mlVoiceEntryId = mScreen.mpVoiceEntry->GetId();
        return;
    }
    // With three pages the last index is 2: page 0 shows only the forward arrow, page 1 both, page
    // 2 only the backward one. With no pages it is -1 and page 0 shows neither.
    const int lLast = static_cast<int>(mvNotePages.size()) - 1;
    ShowArrow(mScreen.mvBackwardArrows[static_cast<size_t>(mState)], alPage != 0);
    ShowArrow(mScreen.mvForwardArrows[static_cast<size_t>(mState)], alPage < lLast);
}

void cKazJournal::FadeOutVoice()
{
    cSoundHandler* pSound = SoundHandler();
    // The entry may have ended by itself since it was started, so the handler checks pointer and
    // id together before it is touched.
    if (pSound && mScreen.mpVoiceEntry &&
        pSound->IsValid(mScreen.mpVoiceEntry, mScreen.mlVoiceEntryId))
        mScreen.mpVoiceEntry->FadeOut(3);
    // Forgotten even when nothing could be faded, so a second call does nothing.
    mScreen.mpVoiceEntry = nullptr;
    mScreen.mlVoiceEntryId = -1;
}
