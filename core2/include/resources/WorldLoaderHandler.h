#pragma once
// Owns the world (map file) loaders and picks one by file extension.
#include "resources/ResourceLoader.h"
#include "resources/ResourceLoaderHandler.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cPhysics;
    class cResources;
    class cScene;
    class cWorld;

    class iWorldLoader : public iResourceLoader
    {
    public:
        iWorldLoader()
            : mpScene(nullptr), mpGraphics(nullptr), mpResources(nullptr), mpPhysics(nullptr)
        {
        }
        virtual ~iWorldLoader() {}

        // The world made through the scene and filled from the file, or null.
        virtual cWorld* LoadWorld(const tWString& asFile, unsigned int alFlags) = 0;

        // Filled by the handler when the loader is added; none is owned.
        void SetModules(cScene* apScene, cGraphics* apGraphics, cResources* apResources,
                        cPhysics* apPhysics)
        {
            mpScene = apScene;
            mpGraphics = apGraphics;
            mpResources = apResources;
            mpPhysics = apPhysics;
        }

    protected:
        cScene* mpScene;
        cGraphics* mpGraphics;
        cResources* mpResources;
        cPhysics* mpPhysics;
    };

    class cWorldLoaderHandler : public iResourceLoaderHandler
    {
    public:
        // No pointer is owned; all four are handed to every loader added.
        cWorldLoaderHandler(cResources* apResources, cGraphics* apGraphics, cScene* apScene,
                            cPhysics* apPhysics);
        virtual ~cWorldLoaderHandler();

        // Null when no loader reads the extension or the loader fails.
        cWorld* LoadWorld(const tWString& asFile, unsigned int alFlags);

    protected:
        void SetupLoader(iResourceLoader* apLoader) override;

    private:
        cResources* mpResources;
        cGraphics* mpGraphics;
        cScene* mpScene;
        cPhysics* mpPhysics;
    };
} // namespace vyr
