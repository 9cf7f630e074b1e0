#include "inventory/JournalText.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/Widget.h"
#include "inventory/Journal.h"
#include "resources/Resources.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const wchar_t kNewPage[] = L"[new_page]";

    bool IsVoiceStart(const tWString& asRow)
    {
        return asRow.compare(0, 6, L"[voice") == 0;
    }

    cSoundHandler* SoundHandler()
    {
        if (gpBase == nullptr || gpBase->mpEngine == nullptr || !gpBase->mpEngine->GetSound())
            return nullptr;
        return gpBase->mpEngine->GetSound()->GetSoundHandler();
    }

    void ShowArrow(iWidget* apArrow, bool abX)
    {
        if (apArrow == nullptr)
            return;
        apArrow->SetVisible(abX);
        apArrow->SetEnabled(abX);
    }
} // namespace

//------------------------------------------------------------------
// Layout

tWStringVec KazJournalWrapText(iFontData* apFont, float afWidth, const tWString& asText)
{
    tWStringVec vRows;
    if (apFont)
    {
        apFont->GetWordWrapRows(afWidth, 20, cVector2f(20, 20), asText, &vRows);
        return vRows;
    }
    size_t lStart = 0;
    for (;;)
    {
        const size_t lEnd = asText.find(L'\n', lStart);
        vRows.push_back(
            asText.substr(lStart, lEnd == tWString::npos ? tWString::npos : lEnd - lStart));
        if (lEnd == tWString::npos)
            break;
        lStart = lEnd + 1;
    }
    return vRows;
}

std::vector<cKazNotePage> KazJournalPlainPages(const tWStringVec& avRows, int alMaxPageRows)
{
    std::vector<cKazNotePage> vPages;
    int lRows = 0;
    for (const tWString& sRow : avRows)
    {
        if (IsVoiceStart(sRow))
        {
            // A voice line keeps its place in a plain text as a blank row.
            if (!vPages.empty())
            {
                vPages.back().mvRows.push_back(L"");
                ++lRows;
            }
            continue;
        }
        const bool bNewPageTag = sRow == kNewPage;
        if (vPages.empty() || lRows >= alMaxPageRows || bNewPageTag)
        {
            vPages.push_back(cKazNotePage());
            lRows = 0;
            if (bNewPageTag)
                continue;
        }
        vPages.back().mvRows.push_back(sRow);
        ++lRows;
    }
    return vPages;
}

tWStringVec KazJournalVoiceTagParts(const tWString& asRow)
{
    tWStringVec vParts;
    tWString sPart;
    for (wchar_t c : asRow)
    {
        if (c == L' ' || c == L'[' || c == L']')
        {
            if (!sPart.empty())
                vParts.push_back(sPart);
            sPart.clear();
        }
        else
            sPart += c;
    }
    if (!sPart.empty())
        vParts.push_back(sPart);
    return vParts;
}

std::vector<cKazNotePage> KazJournalNarrationPages(const tWStringVec& avRows)
{
    // The wrap may break a long tag; one following row is joined back to it.
    tWStringVec vRows;
    for (size_t i = 0; i < avRows.size(); ++i)
    {
        const tWString& sRow = avRows[i];
        if (!sRow.empty() && sRow[0] == L'[' && sRow.back() != L']' && i + 1 < avRows.size())
        {
            vRows.push_back(sRow + L" " + avRows[i + 1]);
            ++i;
        }
        else
            vRows.push_back(sRow);
    }

    std::vector<cKazNotePage> vPages;
    for (const tWString& sRow : vRows)
    {
        const bool bVoice = sRow.size() > 6 && IsVoiceStart(sRow);
        if (sRow == kNewPage)
            continue;
        if (vPages.empty() || bVoice)
            vPages.push_back(cKazNotePage());
        if (!bVoice)
        {
            vPages.back().mvRows.push_back(sRow);
            continue;
        }
        const tWStringVec vParts = KazJournalVoiceTagParts(sRow);
        if (vParts.size() == 2)
            vPages.back().msVoiceFile = cString::To8Char(vParts[1]);
        else
            Error("Voice lines '%s' has bad syntax! Found %d arguments!\n",
                  cString::To8Char(sRow).c_str(), static_cast<int>(vParts.size()));
    }
    return vPages;
}

//------------------------------------------------------------------
// The open text

void cKazJournal::ShowText(const tString& asNameEntry, const tString& asTextEntry,
                           const tString& asImageFile, eKazJournalState aState, bool abNarration)
{
    ChangeState(abNarration ? eKazJournalState_Narration : aState);
    tWString sHeader, sText;
    if (gpBase && gpBase->mpEngine)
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
    mvNotePages = KazJournalPlainPages(
        KazJournalWrapText(mScreen.mpTextFont, mScreen.mfNoteTextWidth, asText),
        mScreen.mlNoteMaxPageRows);
    SetNotePage(0);
}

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
    const int lLast = static_cast<int>(mvNotePages.size()) - 1;
    ShowArrow(mScreen.mvBackwardArrows[static_cast<size_t>(mState)], alPage != 0);
    ShowArrow(mScreen.mvForwardArrows[static_cast<size_t>(mState)], alPage < lLast);
}

void cKazJournal::FadeOutVoice()
{
    cSoundHandler* pSound = SoundHandler();
    if (pSound && mScreen.mpVoiceEntry &&
        pSound->IsValid(mScreen.mpVoiceEntry, mScreen.mlVoiceEntryId))
        mScreen.mpVoiceEntry->FadeOut(3);
    mScreen.mpVoiceEntry = nullptr;
    mScreen.mlVoiceEntryId = -1;
}
