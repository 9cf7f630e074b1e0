/*
 * Chooses a world loader by file and runs it. SetupLoader passes the scene, graphics, resources
 * and physics to world loaders, which need them before LoadWorld is called.
 */
#include "resources/WorldLoaderHandler.h"

#include "resources/Resources.h"

namespace vyr
{
    cWorldLoaderHandler::cWorldLoaderHandler(cResources* apResources, cGraphics* apGraphics,
                                             cScene* apScene, cPhysics* apPhysics)
        : mpResources(apResources), mpGraphics(apGraphics), mpScene(apScene), mpPhysics(apPhysics)
    {
    }

    cWorldLoaderHandler::~cWorldLoaderHandler() {}

    void cWorldLoaderHandler::SetupLoader(iResourceLoader* apLoader)
    {
        iWorldLoader* pLoader = dynamic_cast<iWorldLoader*>(apLoader);
        if (pLoader != nullptr)
            pLoader->SetModules(mpScene, mpGraphics, mpResources, mpPhysics);
    }

    cWorld* cWorldLoaderHandler::LoadWorld(const tWString& asFile, unsigned int alFlags)
    {
        iWorldLoader* pLoader = dynamic_cast<iWorldLoader*>(GetLoaderForFile(asFile));
        if (pLoader == nullptr)
            return nullptr;
        cWorld* pWorld = pLoader->LoadWorld(asFile, alFlags);
        // Told after every load attempt, even one that returned no world; when no loader fits the
        // file, nothing was started and this is not reached.
        if (mpResources != nullptr)
            mpResources->WorldLoadEnded();
        return pWorld;
    }
} // namespace vyr
