// Light description files, found through the file searcher.
#include "FuzzSupport.h"
#include "scene/LightPoint.h"
#include "scene/LightSpot.h"

// Loads the same file as a spot light and then as a point light, both made anew for each input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    // Runs before Modules(), so the name already exists when the folder is indexed.
    static const bool bInit = (vyrfuzz::WriteInput("input.lnt", nullptr, 0), true);
    (void)bInit;
    const vyrfuzz::cModules& modules = vyrfuzz::Modules();
    vyrfuzz::WriteInput("input.lnt", apData, alSize);
    vyr::cLightSpot spot("spot", modules.mpResources);
    spot.LoadXMLProperties("input.lnt");
    vyr::cLightPoint point("point", modules.mpResources);
    point.LoadXMLProperties("input.lnt");
    return 0;
}
