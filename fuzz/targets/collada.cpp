// COLLADA documents, built into meshes and animations (no cache written).
#include "FuzzSupport.h"
#include "graphics/Animation.h"
#include "graphics/Mesh.h"
#include "impl/MeshLoaderCollada.h"

// Both loads read the same file through one loader that is kept between inputs, and each result is
// deleted at once, which does nothing when it is null.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    const vyrfuzz::cModules& modules = vyrfuzz::Modules();
    static vyr::cMeshLoaderCollada loader(modules.mpDevice, nullptr, false);
    const std::string sPath = vyrfuzz::WriteInput("input.dae", apData, alSize);
    delete loader.LoadMesh(vyrfuzz::W(sPath), 0);
    delete loader.LoadAnimation(vyrfuzz::W(sPath));
    return 0;
}
