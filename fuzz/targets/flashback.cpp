// Flashback files (".flash"): the input read through the nesting check and the XML document,
// then the voice lines taken from its "Voices" element.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "impl/XmlDocumentTiny.h"
#include "player/PlayerHelper_Flashback.h"
#include "system/XmlNesting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = []
    {
        vyrfuzz::QuietLog();
        vyrfuzz::BareBase();
        return true;
    }();
    (void)bInit;
    const std::string sPath = vyrfuzz::WriteInput("fuzz.flash", apData, alSize);
    if (!vyr::cXmlNesting::FileWithin(vyrfuzz::W(sPath)))
        return 0;
    vyr::cXmlDocumentTiny doc("fuzz.flash");
    if (!doc.CreateFromFile(vyrfuzz::W(sPath)))
        return 0;
    std::vector<cKazFlashbackVoice> vVoices;
    cKazPlayerFlashback::ReadVoices(&doc, vVoices);
    return 0;
}
