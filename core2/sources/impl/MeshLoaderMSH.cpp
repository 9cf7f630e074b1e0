#include "impl/MeshLoaderMSH.h"

#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    cMeshLoaderMSH::cMeshLoaderMSH(iLowLevelGraphics* apLowLevelGraphics)
        : iMeshLoader(apLowLevelGraphics)
    {
        AddSupportedExtension("msh");
        AddSupportedExtension("anm");
    }

    cMeshLoaderMSH::~cMeshLoaderMSH() {}

    cMesh* cMeshLoaderMSH::LoadMesh(const tWString& asFile, unsigned int alFlags)
    {
        (void)alFlags;
        Error("Can't load mesh cache '%s': cache files are not supported in this build\n",
              cString::To8Char(asFile).c_str());
        return nullptr;
    }

    bool cMeshLoaderMSH::SaveMesh(cMesh* apMesh, const tWString& asFile)
    {
        (void)apMesh;
        Error("Can't save mesh cache '%s': cache files are not supported in this build\n",
              cString::To8Char(asFile).c_str());
        return false;
    }

    cAnimation* cMeshLoaderMSH::LoadAnimation(const tWString& asFile)
    {
        Error("Can't load animation cache '%s': cache files are not supported in this build\n",
              cString::To8Char(asFile).c_str());
        return nullptr;
    }

    bool cMeshLoaderMSH::SaveAnimation(cAnimation* apAnimation, const tWString& asFile)
    {
        (void)apAnimation;
        Error("Can't save animation cache '%s': cache files are not supported in this build\n",
              cString::To8Char(asFile).c_str());
        return false;
    }
} // namespace vyr
