// Beam files, found through the file searcher as the game finds them.
#include "FuzzSupport.h"
#include "scene/Beam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::WriteInput("input.beam", nullptr, 0), true);
    (void)bInit;
    const vyrfuzz::cModules& modules = vyrfuzz::Modules();
    vyrfuzz::WriteInput("input.beam", apData, alSize);
    vyr::cBeam beam("beam", modules.mpResources, modules.mpGraphics);
    beam.LoadXMLProperties("input");
    return 0;
}
