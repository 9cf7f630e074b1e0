#include "impl/MeshLoaderCollada.h"

#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    cMeshLoaderCollada::cMeshLoaderCollada(iLowLevelGraphics* apLowLevelGraphics,
                                           cMeshLoaderMSH* apCacheLoader, bool abUseCache)
        : iMeshLoader(apLowLevelGraphics), mpCacheLoader(apCacheLoader), mbUseCache(abUseCache)
    {
        AddSupportedExtension("dae");
        AddSupportedExtension("dae_anim");
    }

    cMeshLoaderCollada::~cMeshLoaderCollada() {}

    cMesh* cMeshLoaderCollada::LoadMesh(const tWString& asFile, unsigned int alFlags)
    {
        (void)alFlags;
        Error("Can't load COLLADA mesh '%s': COLLADA files are not supported in this build\n",
              cString::To8Char(asFile).c_str());
        return nullptr;
    }

    bool cMeshLoaderCollada::SaveMesh(cMesh* apMesh, const tWString& asFile)
    {
        (void)apMesh;
        (void)asFile;
        // COLLADA files are only ever read.
        return false;
    }

    cAnimation* cMeshLoaderCollada::LoadAnimation(const tWString& asFile)
    {
        Error("Can't load COLLADA animation '%s': COLLADA files are not supported in this "
              "build\n",
              cString::To8Char(asFile).c_str());
        return nullptr;
    }

    bool cMeshLoaderCollada::SaveAnimation(cAnimation* apAnimation, const tWString& asFile)
    {
        (void)apAnimation;
        (void)asFile;
        return false;
    }
} // namespace vyr
