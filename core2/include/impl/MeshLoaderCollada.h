#pragma once
// The loader of COLLADA meshes ("dae") and animations ("dae_anim"). The reader comes with the
// mesh module; until then every load fails with a log line.
#include "resources/MeshLoader.h"

namespace vyr
{
    class cMeshLoaderMSH;

    class cMeshLoaderCollada : public iMeshLoader
    {
    public:
        // apCacheLoader writes and reads the binary caches of what is loaded; it belongs to the
        // same handler and is not owned. abUseCache switches the caches on.
        cMeshLoaderCollada(iLowLevelGraphics* apLowLevelGraphics, cMeshLoaderMSH* apCacheLoader,
                           bool abUseCache);
        ~cMeshLoaderCollada() override;

        cMesh* LoadMesh(const tWString& asFile, unsigned int alFlags) override;
        bool SaveMesh(cMesh* apMesh, const tWString& asFile) override;
        cAnimation* LoadAnimation(const tWString& asFile) override;
        bool SaveAnimation(cAnimation* apAnimation, const tWString& asFile) override;

        cMeshLoaderMSH* GetCacheLoader() const { return mpCacheLoader; }
        bool GetUseCache() const { return mbUseCache; }

    private:
        cMeshLoaderMSH* mpCacheLoader;
        bool mbUseCache;
    };
} // namespace vyr
