// The intro screens' definition files: after the nesting check and the parse, every section
// and text element is read with its defaults for what is missing or malformed.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "impl/XmlDocumentTiny.h"
#include "menu/PreMenuDefinition.h"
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
    const std::string sPath = vyrfuzz::WriteInput("premenu.cfg", apData, alSize);
    if (!vyr::cXmlNesting::FileWithin(vyrfuzz::W(sPath)))
        return 0;
    vyr::cXmlDocumentTiny doc("premenu.cfg");
    if (!doc.CreateFromFile(vyrfuzz::W(sPath)))
        return 0;
    std::vector<cKazPreMenuSection*> vSections;
    KazLoadPreMenuSections(&doc, vSections);
    for (cKazPreMenuSection* pSection : vSections)
    {
        // What the screen asks of a section without a GUI to draw in.
        (void)pSection->HasTextElements();
        for (cKazPreMenuTextElement* pText : pSection->mvTextElements)
            (void)pText->CreateLabel(nullptr);
        (void)pSection->CreateBackground(nullptr, nullptr);
        delete pSection;
    }
    return 0;
}
