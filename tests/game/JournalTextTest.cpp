// An open text's pages: plain paging by row limit and "[new_page]", narrated paging by voice
// tags, tags at the edges of the text, broken by the wrap or malformed, and the word wrap with
// the game's own font (words wider than a row).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "LogCapture.h"
#include "graphics/FontData.h"
#include "inventory/Journal.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // A page as "voice|row/row/row".
    std::string Describe(const std::vector<cKazNotePage>& avPages)
    {
        // Even a page with no voice and no rows adds its "|", so two page tags in a row show up as
        // "|a ; | ; |b". A page holding one empty row reads "|" as well.
        std::string sOut;
        for (const cKazNotePage& page : avPages)
        {
            if (!sOut.empty())
                sOut += " ; ";
            sOut += page.msVoiceFile + "|";
            for (size_t i = 0; i < page.mvRows.size(); ++i)
                sOut += (i ? "/" : "") + cString::To8Char(page.mvRows[i]);
        }
        return sOut;
    }

    tWStringVec Rows(const std::vector<const wchar_t*>& avRows)
    {
        return tWStringVec(avRows.begin(), avRows.end());
    }

    // One row of the tables below: the text's rows as the wrap would leave them, and the pages
    // expected in Describe's form. Only the plain paging loop reads mlMaxRows.
    struct cPageCase
    {
        const char* msWhat;
        std::vector<const wchar_t*> mvRows;
        int mlMaxRows;
        const char* msPages;
    };
} // namespace

TEST(JournalText, PlainTextIsPagedByRowLimitAndPageTags)
{
    // The limit and the tag both end a page, but not twice in the same place: at a limit of 2 the
    // rows a, b, tag, c give "|a/b ; |c" with no empty page between. The limit of 10 keeps paging
    // by rows out of the cases about tags.
    const cPageCase vCases[] = {
        {"a limit of two", {L"a", L"b", L"c", L"d", L"e"}, 2, "|a/b ; |c/d ; |e"},
        {"the tag breaks and is not shown", {L"a", L"[new_page]", L"b"}, 10, "|a ; |b"},
        {"two tags leave an empty page",
         {L"a", L"[new_page]", L"[new_page]", L"b"},
         10,
         "|a ; | ; |b"},
        {"a tag first gives an empty first page", {L"[new_page]", L"a"}, 10, "|a"},
        {"a tag on a full page starts one page", {L"a", L"b", L"[new_page]", L"c"}, 2, "|a/b ; |c"},
        {"a tag last leaves an empty last page", {L"a", L"[new_page]"}, 10, "|a ; |"},
        {"a voice line is a blank row", {L"a", L"[voice x.ogg]", L"b"}, 10, "|a//b"},
        {"a voice line before any page is dropped", {L"[voice x.ogg]", L"a"}, 10, "|a"},
        {"an unterminated voice line is a blank row too", {L"a", L"[voice"}, 10, "|a/"},
        {"no limit: a row a page", {L"a", L"b"}, 0, "|a ; |b"},
        {"a tag with more on its row is text", {L"[new_page] x"}, 10, "|[new_page] x"},
        {"an empty text is one empty row", {L""}, 10, "|"},
        {"no rows, no pages", {}, 10, ""},
    };
    for (const cPageCase& c : vCases)
        EXPECT_EQ(Describe(KazJournalPlainPages(Rows(c.mvRows), c.mlMaxRows)), c.msPages)
            << c.msWhat;

    // 25 rows at 10 a page.
    tWStringVec vMany(25, L"row");
    const std::vector<cKazNotePage> vPages = KazJournalPlainPages(vMany, 10);
    ASSERT_EQ(vPages.size(), 3u);
    EXPECT_EQ(vPages[0].mvRows.size(), 10u);
    EXPECT_EQ(vPages[2].mvRows.size(), 5u);
}

TEST(JournalText, NarrationIsPagedByVoiceTagsAndReportsBadOnes)
{
    vyrtest::LogCapture log;
    // A tag may span two rows, so "[voice" and "long_name.ogg]" are joined and name one file. The
    // same joining makes "[voice a.ogg" take the row "one" with it, which leaves a page with no
    // voice and no rows.
    const cPageCase vCases[] = {
        {"two voices",
         {L"[voice a.ogg]", L"one", L"[voice b.ogg]", L"two"},
         0,
         "a.ogg|one ; b.ogg|two"},
        {"text before the first tag is a silent page",
         {L"intro", L"[voice a.ogg]", L"one"},
         0,
         "|intro ; a.ogg|one"},
        {"page tags are dropped",
         {L"[voice a.ogg]", L"one", L"[new_page]", L"two"},
         0,
         "a.ogg|one/two"},
        {"only page tags give no pages", {L"[new_page]", L"[new_page]"}, 0, ""},
        {"a tag split by the wrap is joined again",
         {L"[voice", L"long_name.ogg]", L"one"},
         0,
         "long_name.ogg|one"},
        {"nested brackets split away", {L"[voice [a.ogg]]", L"one"}, 0, "a.ogg|one"},
        {"an unterminated tag swallows the next row: bad, silent",
         {L"[voice a.ogg", L"one"},
         0,
         "|"},
        {"an open bracket takes one following row",
         {L"[note", L"one", L"two"},
         0,
         "|[note one/two"},
        {"a bare tag last stays text", {L"one", L"[voice"}, 0, "|one/[voice"},
        {"a tag last has an empty page", {L"one", L"[voice a.ogg]"}, 0, "|one ; a.ogg|"},
        {"two files: bad, silent", {L"[voice a.ogg b.ogg]", L"one"}, 0, "|one"},
        {"no file: bad, silent", {L"[voice]", L"one"}, 0, "|one"},
    };
    for (const cPageCase& c : vCases)
        EXPECT_EQ(Describe(KazJournalNarrationPages(Rows(c.mvRows))), c.msPages) << c.msWhat;
    // The count covers the parts inside the brackets, the word voice included, so a good tag has
    // 2. The unterminated tag joined with its next row has voice, a.ogg and one, hence 3.
    EXPECT_EQ(log.Count("Voice lines '[voice a.ogg b.ogg]' has bad syntax! Found 3 arguments!"), 1);
    EXPECT_EQ(log.Count("Voice lines '[voice]' has bad syntax! Found 1 arguments!"), 1);
    EXPECT_EQ(log.Count("Voice lines '[voice a.ogg one' has bad syntax! Found 3 arguments!"), 1);
}

TEST(JournalText, TheFontsWrapKeepsEveryWordAndGivesALongWordARowOfItsOwn)
{
    vyrtest::cGameHarness game;
    ASSERT_TRUE(game.Boot()) << game.LogText();
    cKazJournal* pJournal = gpBase->mpJournal;
    iFontData* pFont = pJournal->mScreen.mpTextFont;
    ASSERT_NE(pFont, nullptr);
    const float fWidth = pJournal->mScreen.mfNoteTextWidth;
    ASSERT_GT(fWidth, 100);
    const int lMaxRows = pJournal->mScreen.mlNoteMaxPageRows;
    ASSERT_GT(lMaxRows, 1);

    // A word far wider than a row, many short ones, a tag between them on its own line.
    const tWString sLong(200, L'w');
    tWString sText = L"start " + sLong + L" after";
    // Enough words for two full pages in any font the game ships.
    for (int i = 0; i < 200; ++i)
        sText += L" word" + cString::ToStringW(i, 0);
    sText += L"\n[new_page]\nlast";
    pJournal->LoadText(L"Header", sText);

    // The width check below means something only if this is the size the journal wraps its text
    // at.
    const cVector2f vSize(20, 20);
    tWString sJoined;
    bool bLongAlone = false;
    // The words alone overfill two pages and the tag forces one more, so fewer than three pages
    // means rows were lost or the row limit was ignored.
    ASSERT_GE(pJournal->mvNotePages.size(), 3u);
    for (size_t p = 0; p < pJournal->mvNotePages.size(); ++p)
    {
        const tWStringVec& vRows = pJournal->mvNotePages[p].mvRows;
        EXPECT_LE(static_cast<int>(vRows.size()), lMaxRows) << "page " << p;
        for (const tWString& sRow : vRows)
        {
            EXPECT_NE(sRow, L"[new_page]");
            // A word that cannot fit is not cut, so its row is the one row allowed to pass the
            // width. Equality with the whole word also proves that neither "start" nor "after"
            // shares that row.
            if (sRow == sLong)
                bLongAlone = true;
            else
                EXPECT_LE(pFont->GetLength(vSize, sRow.c_str()), fWidth) << cString::To8Char(sRow);
            // The wrap takes away the space it breaks at, so one space between rows restores the
            // text, across page breaks too.
            sJoined += (sJoined.empty() ? L"" : L" ") + sRow;
        }
    }
    EXPECT_TRUE(bLongAlone);
    // Nothing but the breaks and the tag went.
    tWString sExpected = sText.substr(0, sText.find(L"\n[new_page]")) + L" last";
    EXPECT_EQ(cString::To8Char(sJoined), cString::To8Char(sExpected));
    // The tag began the last page.
    EXPECT_EQ(pJournal->mvNotePages.back().mvRows, tWStringVec{L"last"});
    EXPECT_EQ(pJournal->msHeader, L"Header");
    EXPECT_EQ(pJournal->mlCurrentNotePage, 0);

    // A voice tag wider than a row is broken by the wrap and still names its page's voice.
    const tWString sTag = L"[voice " + tWString(80, L'v') + L".ogg]";
    // The tag's only space follows "[voice", so the wrap can break it there, and the paging has to
    // join the pieces before it can read the file name. If the tag fitted on one row, that joining
    // would go untested, hence the assert.
    ASSERT_GT(pFont->GetLength(vSize, sTag.c_str()), fWidth);
    pJournal->LoadNarrationText(L"H", sTag + L"\nspoken");
    // One page only: the text starts with the tag, so no silent page comes before it.
    ASSERT_EQ(pJournal->mvNotePages.size(), 1u);
    EXPECT_EQ(pJournal->mvNotePages[0].msVoiceFile, std::string(80, 'v') + ".ogg");
    EXPECT_EQ(pJournal->mvNotePages[0].mvRows, tWStringVec{L"spoken"});
    game.Shutdown();
}
