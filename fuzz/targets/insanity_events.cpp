// The game's insanity events files: the input read through the nesting check and the XML
// document into a handler, then every event that loaded started and run for some steps and
// drawn, and a random start among them.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "hud/InsanityHandler.h"
#include "impl/XmlDocumentTiny.h"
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
    const std::string sPath = vyrfuzz::WriteInput("events.xml", apData, alSize);
    if (!vyr::cXmlNesting::FileWithin(vyrfuzz::W(sPath)))
        return 0;
    vyr::cXmlDocumentTiny doc("events.xml");
    if (!doc.CreateFromFile(vyrfuzz::W(sPath)))
        return 0;

    // No game on the base: the player's sanity reads as full and the events run without a world.
    cKazInsanityHandler handler;
    handler.LoadEventsFromElement(&doc);
    for (int i = 0; i < handler.GetEventNum(); ++i)
    {
        handler.StartEvent(i);
        for (int lStep = 0; lStep < 50 && handler.EventIsActive(); ++lStep)
        {
            handler.Update(0.1f);
            handler.OnDraw(0.1f);
        }
        handler.Reset();
    }
    handler.StartEvent();
    handler.Update(0.1f);
    handler.Reset();
    return 0;
}
