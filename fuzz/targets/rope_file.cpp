// Rope files (".rope"): the input read through the nesting check and the XML document, its
// root's eleven settings taken onto a rope without a map, and the drawing's segment count for
// a rope of the settings' segment length.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "impl/XmlDocumentTiny.h"
#include "map/Rope.h"
#include "resources/ResourceVarsObject.h"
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
    const std::string sPath = vyrfuzz::WriteInput("fuzz.rope", apData, alSize);
    if (!vyr::cXmlNesting::FileWithin(vyrfuzz::W(sPath)))
        return 0;
    vyr::cXmlDocumentTiny doc("fuzz.rope");
    if (!doc.CreateFromFile(vyrfuzz::W(sPath)))
        return 0;
    vyr::cResourceVarsObject vars;
    cKazRope rope("fuzz", 1, nullptr);
    rope.ReadSettings(&doc, &vars);
    cKazRope::SegmentCount(rope.mfSegmentLength, 3, 2);
    return 0;
}
