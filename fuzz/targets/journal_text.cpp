// The journal's text mark-up: the input as a language entry's text (its "[br]" and UTF-8
// decoded as the language file does), wrapped by the game's font at a width the first byte
// picks, then paged as plain text (a row limit from the second byte) and as narration. Tags
// never reach a page as text and a voice file never holds a blank or a bracket.
#include <cstdlib>

#include "FuzzSupport.h"
#include "graphics/FontData.h"
#include "inventory/JournalText.h"
#include "resources/FontManager.h"
#include "resources/LanguageFile.h"
#include "resources/Resources.h"

namespace
{
    void Check(bool abX)
    {
        if (!abX)
            std::abort();
    }

    bool IsVoiceTag(const vyr::tWString& asRow)
    {
        return asRow.size() > 6 && asRow.compare(0, 6, L"[voice") == 0;
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static vyr::iFontData* const pFont = []
    {
        vyrfuzz::QuietLog();
        const vyrfuzz::cModules& modules = vyrfuzz::Modules();
        modules.mpResources->AddResourceDir(vyrfuzz::W(VYR_CONTENT_DIR "/fonts"), false, "*.*");
        return modules.mpResources->GetFontManager()->CreateFontData("game_default.fnt", 16, 32,
                                                                     255);
    }();
    if (alSize < 2)
        return 0;
    const float fWidth = 4.0f * static_cast<float>(apData[0]);
    const int lMaxRows = static_cast<int>(apData[1] % 20) - 2;
    const std::string sText(reinterpret_cast<const char*>(apData + 2), alSize - 2);
    const vyr::tWString wsText = vyr::cLanguageFile::ConvertEntryText(sText.c_str());

    for (vyr::iFontData* pWrapFont : {pFont, static_cast<vyr::iFontData*>(nullptr)})
    {
        const vyr::tWStringVec vRows = KazJournalWrapText(pWrapFont, fWidth, wsText);
        for (const cKazNotePage& page : KazJournalPlainPages(vRows, lMaxRows))
        {
            Check(page.msVoiceFile.empty());
            for (const vyr::tWString& sRow : page.mvRows)
                Check(sRow != L"[new_page]" && sRow.compare(0, 6, L"[voice") != 0);
        }
        for (const cKazNotePage& page : KazJournalNarrationPages(vRows))
        {
            Check(page.msVoiceFile.find_first_of(" []") == vyr::tString::npos);
            for (const vyr::tWString& sRow : page.mvRows)
                Check(sRow != L"[new_page]" && !IsVoiceTag(sRow));
        }
    }
    return 0;
}
