// The enemy hearing list ("sounds/EnemySounds.dat"): the prefixes read from the document, then
// matched against sound names made from the input itself.
#include "FuzzSupport.h"
#include "impl/XmlDocumentTiny.h"
#include "map/MapHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), true);
    (void)bInit;
    const std::string sPath = vyrfuzz::WriteInput("EnemySounds.dat", apData, alSize);
    vyr::cXmlDocumentTiny doc("EnemySounds.dat");
    if (!doc.LoadDataFromFile(vyrfuzz::W(sPath)))
        return 0;
    std::vector<vyr::tString> vPrefixes;
    KazReadHearingList(&doc, vPrefixes);
    const std::string sInput(reinterpret_cast<const char*>(apData), alSize);
    for (size_t i = 0; i <= sInput.size() && i < 64; i += 7)
        KazFindHearablePrefix(vPrefixes, sInput.substr(0, i));
    for (const vyr::tString& sPrefix : vPrefixes)
        KazFindHearablePrefix(vPrefixes, sPrefix + "_x");
    return 0;
}
