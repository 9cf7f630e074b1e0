// COLLADA structure caches (".dae_cache"), read back into the loader's records.
#include "FuzzSupport.h"
#include "impl/MeshLoaderCollada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    const vyrfuzz::cModules& modules = vyrfuzz::Modules();
    static vyr::cMeshLoaderCollada loader(modules.mpDevice, nullptr, false);
    const std::string sPath = vyrfuzz::WriteInput("input.dae_cache", apData, alSize);
    vyr::tColladaImageVec vImages;
    vyr::tColladaTextureVec vTextures;
    vyr::tColladaMaterialVec vMaterials;
    vyr::tColladaLightVec vLights;
    vyr::tColladaGeometryVec vGeometries;
    vyr::tColladaControllerVec vControllers;
    vyr::tColladaAnimationVec vAnimations;
    vyr::cColladaScene scene;
    loader.LoadStructures(vyrfuzz::W(sPath), &vImages, &vTextures, &vMaterials, &vLights,
                          &vGeometries, &vControllers, &vAnimations, &scene);
    // The scene owns its nodes through a plain list: they are freed by hand, as the loader's
    // callers do.
    vyr::cMeshLoaderCollada::ClearScene(scene);
    return 0;
}
