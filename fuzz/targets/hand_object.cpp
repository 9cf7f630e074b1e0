// Hand object files (".ho"): the input read through the nesting check and the XML document,
// then turned into a hand object of its kind by the hands, with its settings read.
#include <cstdlib>

#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "impl/XmlDocumentTiny.h"
#include "player/HandObject.h"
#include "player/PlayerHands.h"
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
    const std::string sPath = vyrfuzz::WriteInput("fuzz.ho", apData, alSize);
    if (!vyr::cXmlNesting::FileWithin(vyrfuzz::W(sPath)))
        return 0;
    vyr::cXmlDocumentTiny doc("fuzz.ho");
    if (!doc.CreateFromFile(vyrfuzz::W(sPath)))
        return 0;
    // No player: the hands register no loaders and the objects get no entities.
    cKazPlayerHands hands(nullptr);
    if (iKazHandObject* pObject = hands.LoadHandObjectFromElement(&doc, "fuzz", "fuzz.ho"))
    {
        // With the hands idle-less (no state) an action is refused.
        if (pObject->DoAction(eKazPlayerAction_Attack, true))
            std::abort();
        pObject->Reset();
    }
    return 0;
}
