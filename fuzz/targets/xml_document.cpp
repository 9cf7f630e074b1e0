// The engine's XML document over TinyXML (what materials, particle systems and other content
// readers parse through).
#include "FuzzSupport.h"
#include "impl/XmlDocumentTiny.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), true);
    (void)bInit;
    const std::string sPath = vyrfuzz::WriteInput("input.xml", apData, alSize);
    vyr::cXmlDocumentTiny doc("");
    doc.CreateFromFile(vyrfuzz::W(sPath));
    return 0;
}
