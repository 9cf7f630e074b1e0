#pragma once
// An open note or diary as pages of rows. Texts carry two tags, each on a row of its own:
// "[new_page]" breaks a plain text's page, "[voice file]" starts a narrated page that plays
// the file. A plain text is paged by a row limit too; a narrated one only by its voice tags.
#include <vector>

#include "system/SystemTypes.h"

namespace vyr
{
    class iFontData;
}

struct cKazNotePage
{
    // Empty for a page without voice.
    vyr::tString msVoiceFile;
    vyr::tWStringVec mvRows;
};

// The rows of a text wrapped at afWidth, measured at size (20, 20). Breaks only at blanks and
// line breaks, dropping the character it breaks at; a word wider than a row has a row of its
// own. Without a font only line breaks split it.
vyr::tWStringVec KazJournalWrapText(vyr::iFontData* apFont, float afWidth,
                                    const vyr::tWString& asText);

// Plain pages: at most alMaxPageRows rows a page (0 or less: one row a page), a
// "[new_page]" row breaks the page, a "[voice" row is an empty row (dropped before any page).
std::vector<cKazNotePage> KazJournalPlainPages(const vyr::tWStringVec& avRows, int alMaxPageRows);

// Narrated pages: a tag broken by the wrap is rejoined with the next row, every voice tag
// starts a page with its file, "[new_page]" rows are dropped. A voice tag that does not split
// into "voice" and one file name is logged; its page stays silent.
std::vector<cKazNotePage> KazJournalNarrationPages(const vyr::tWStringVec& avRows);

// The parts of a voice tag split at blanks and brackets, empty parts dropped.
vyr::tWStringVec KazJournalVoiceTagParts(const vyr::tWString& asRow);
