// Spawned particle files (".sps"): the input read through the nesting check and the XML
// document, then the field settings taken from its root; a field that is accepted must be
// small enough to build.
#include <cstdlib>

#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "impl/XmlDocumentTiny.h"
#include "player/PlayerHelper_SpawnPS.h"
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
    const std::string sPath = vyrfuzz::WriteInput("fuzz.sps", apData, alSize);
    if (!vyr::cXmlNesting::FileWithin(vyrfuzz::W(sPath)))
        return 0;
    vyr::cXmlDocumentTiny doc("fuzz.sps");
    if (!doc.CreateFromFile(vyrfuzz::W(sPath)))
        return 0;
    // No player: the helper is never asked for one.
    cKazPlayerSpawnPS helper(nullptr);
    if (helper.ReadSettings(&doc, "fuzz.sps") && !(helper.mfDensity > 0 && helper.mfRadius > 0 &&
                                                   2 * helper.mfRadius * helper.mfDensity <= 64))
        std::abort();
    return 0;
}
