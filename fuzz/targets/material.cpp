// Material files, read as physics-only (no material type needs a GL context).
#include "FuzzSupport.h"
#include "graphics/Material.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    const vyrfuzz::cModules& modules = vyrfuzz::Modules();
    const std::string sPath = vyrfuzz::WriteInput("input.mat", apData, alSize);
    vyr::cMaterialManager* pManager = modules.mpResources->GetMaterialManager();
    vyr::cMaterial* pMaterial = pManager->LoadFromFile("input.mat", vyrfuzz::W(sPath));
    if (pMaterial != nullptr)
        delete pMaterial;
    return 0;
}
