// Commentary files (".comment"): the input read through the nesting check and the XML
// document, its talker, topic and recording taken onto an icon without a map, and the focus
// text made of them.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "impl/XmlDocumentTiny.h"
#include "map/CommentaryIcon.h"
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
    const std::string sPath = vyrfuzz::WriteInput("fuzz.comment", apData, alSize);
    if (!vyr::cXmlNesting::FileWithin(vyrfuzz::W(sPath)))
        return 0;
    vyr::cXmlDocumentTiny doc("fuzz.comment");
    if (!doc.CreateFromFile(vyrfuzz::W(sPath)))
        return 0;
    cKazCommentaryIcon icon("fuzz", 1, nullptr);
    icon.ReadCommentary(&doc);
    icon.GetFocusText();
    return 0;
}
