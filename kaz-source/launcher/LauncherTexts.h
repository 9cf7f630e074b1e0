#pragma once
// The window's texts: the language files loaded in their fallback order, and every label of
// the window looked up from them.
#include <map>

#include "system/SystemTypes.h"

namespace vyr
{
    class cLanguageFile;
}

class cLauncherTexts
{
public:
    cLauncherTexts() = default;
    ~cLauncherTexts();
    cLauncherTexts(const cLauncherTexts&) = delete;
    cLauncherTexts& operator=(const cLauncherTexts&) = delete;

    // The language's game file, its "base_" file, then the default game and base files when
    // they are other files; a file that cannot be read is logged and skipped, the first file to
    // define an entry wins. Returns the files that were read, in order.
    vyr::tStringVec LoadLanguage(const vyr::tString& asLanguageFile,
                                 const vyr::tString& asGameFolder, const vyr::tString& asBaseFolder,
                                 const vyr::tString& asDefaultGame,
                                 const vyr::tString& asDefaultBase);

    // UTF-8; empty (logged by the language file) when the entry is missing or nothing loaded.
    vyr::tString Translate(const vyr::tString& asEntry, const vyr::tString& asCategory);

    // Every window label ("tabGeneral", "lblQuality", ...) from the current language.
    void UpdateLabels();
    const std::map<vyr::tString, vyr::tString>& GetLabels() const { return m_mapLabels; }
    vyr::tString Label(const vyr::tString& asKey) const;

private:
    vyr::cLanguageFile* mpLangFile = nullptr;
    std::map<vyr::tString, vyr::tString> m_mapLabels;
};
