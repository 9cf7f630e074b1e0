// The binary mesh and animation caches (".msh").
#include "FuzzSupport.h"
#include "graphics/Animation.h"
#include "graphics/Mesh.h"
#include "impl/MeshLoaderMSH.h"

// Stores the input as a file and loads it twice, as a mesh and then as an animation, whatever the
// first load gave.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    const vyrfuzz::cModules& modules = vyrfuzz::Modules();
    static vyr::cMeshLoaderMSH loader(modules.mpDevice);
    const std::string sPath = vyrfuzz::WriteInput("input.msh", apData, alSize);
    // Deleting null does nothing, so neither result needs a check.
    delete loader.LoadMesh(vyrfuzz::W(sPath), 0);
    delete loader.LoadAnimation(vyrfuzz::W(sPath));
    return 0;
}
