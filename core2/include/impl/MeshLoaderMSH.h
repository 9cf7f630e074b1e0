#pragma once
// The loader of the binary mesh ("msh") and animation ("anm") cache files. Reading and
// writing the format comes with the mesh module; until then every call fails with a log line.
#include "resources/MeshLoader.h"

namespace vyr
{
    class cMeshLoaderMSH : public iMeshLoader
    {
    public:
        explicit cMeshLoaderMSH(iLowLevelGraphics* apLowLevelGraphics);
        ~cMeshLoaderMSH() override;

        cMesh* LoadMesh(const tWString& asFile, unsigned int alFlags) override;
        bool SaveMesh(cMesh* apMesh, const tWString& asFile) override;
        cAnimation* LoadAnimation(const tWString& asFile) override;
        bool SaveAnimation(cAnimation* apAnimation, const tWString& asFile) override;
    };
} // namespace vyr
