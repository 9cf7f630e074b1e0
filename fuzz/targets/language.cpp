// Language files.
#include "FuzzSupport.h"
#include "resources/LanguageFile.h"

// The language object is new for each input, so no entries carry over, and the two lookups run
// only when the file was added.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), true);
    (void)bInit;
    const std::string sPath = vyrfuzz::WriteInput("input.lang", apData, alSize);
    vyr::cLanguageFile language(nullptr);
    if (language.AddFromFile(sPath, false))
    {
        language.Translate("Menu", "Quit");
        language.Translate("Game", "Start");
    }
    return 0;
}
