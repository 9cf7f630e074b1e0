// Particle system files.
#include "FuzzSupport.h"
#include "scene/ParticleSystem.h"

// Stores the input as a file and loads it into a particle system data object that lasts for this
// one call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    const vyrfuzz::cModules& modules = vyrfuzz::Modules();
    const std::string sPath = vyrfuzz::WriteInput("input.ps", apData, alSize);
    vyr::cParticleSystemData data("input", modules.mpResources, modules.mpGraphics);
    data.LoadFromFile(vyrfuzz::W(sPath));
    return 0;
}
