/*
 * Turns a translated text into pages in two steps: KazJournalWrapText makes rows, then either the
 * plain or the narration function groups them into pages. The functions keep no state and work
 * only on their arguments. Tags are recognised on whole rows after wrapping, so a tag in the
 * middle of a row is treated as ordinary text.
 */
#include "inventory/JournalText.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "inventory/Journal.h"
#include "resources/Resources.h"
#include "sound/Sound.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const wchar_t kNewPage[] = L"[new_page]";

    bool IsVoiceStart(const tWString& asRow)
    {
        // A row shorter than six characters, even an empty one, simply compares unequal.
        return asRow.compare(0, 6, L"[voice") == 0;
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
    // Empty lines are kept: "a\n\nb" gives "a", "" and "b". An empty text gives one empty row, so
    // the page functions still make a page from it.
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

// With a limit of 2, the rows a, b, c become the pages (a, b) and (c). With 0 the limit is reached
// before every row, so each text row opens its own page.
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
            // The tag itself is never shown. A tag in first place just opens the first page, while
            // two in a row leave an empty page between them.
            if (bNewPageTag)
                continue;
        }
        vPages.back().mvRows.push_back(sRow);
        ++lRows;
    }
    return vPages;
}

// "[voice intro.ogg]" gives "voice" and "intro.ogg". A file name containing a blank would yield
// three parts and be refused by KazJournalNarrationPages.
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
            // The wrap drops the blank it breaks at, so one is put back: "[voice" and "intro.ogg]"
            // become "[voice intro.ogg]". The index then skips the row just used.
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
        // Text before the first voice tag gets a page of its own without a voice.
        if (vPages.empty() || bVoice)
            vPages.push_back(cKazNotePage());
        if (!bVoice)
        {
            vPages.back().mvRows.push_back(sRow);
            continue;
        }
        const tWStringVec vParts = KazJournalVoiceTagParts(sRow);
        // The page already exists here, so the rows after a malformed tag are still shown, only
        // without sound.
        if (vParts.size() == 2)
            vPages.back().msVoiceFile = cString::To8Char(vParts[1]);
        else
            Error("Voice lines '%s' has bad syntax! Found %d arguments!\n",
                  cString::To8Char(sRow).c_str(), static_cast<int>(vParts.size()));
    }
    return vPages;
}
