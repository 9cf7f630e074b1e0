#pragma once
// Owns the mesh and animation loaders and picks one by file extension.
#include "resources/ResourceLoaderHandler.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAnimation;
    class cMesh;
    class cResources;
    class cScene;

    class cMeshLoaderHandler : public iResourceLoaderHandler
    {
    public:
        // Neither pointer is owned.
        cMeshLoaderHandler(cResources* apResources, cScene* apScene);
        virtual ~cMeshLoaderHandler();

        // The caller owns what is loaded. Null (or false) when no loader reads the extension
        // or the loader fails.
        cMesh* LoadMesh(const tWString& asFile, unsigned int alFlags);
        bool SaveMesh(cMesh* apMesh, const tWString& asFile);
        cAnimation* LoadAnimation(const tWString& asFile);

        cResources* GetResources() const { return mpResources; }
        cScene* GetScene() const { return mpScene; }

    protected:
        // Hands the loader the resources module's material, mesh and animation managers.
        void SetupLoader(iResourceLoader* apLoader) override;

    private:
        cResources* mpResources;
        cScene* mpScene;
    };
} // namespace vyr
