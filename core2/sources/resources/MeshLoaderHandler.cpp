/*
 * Connects mesh files to the loaders registered for their extensions. Each new mesh loader is
 * given the material, mesh and animation managers in SetupLoader, and the load and save calls then
 * pick a loader by file extension and pass the work on. If no mesh loader fits, they return null
 * or false.
 */
#include "resources/MeshLoaderHandler.h"

#include "resources/MeshLoader.h"
#include "resources/Resources.h"

namespace vyr
{
    cMeshLoaderHandler::cMeshLoaderHandler(cResources* apResources, cScene* apScene)
        : mpResources(apResources), mpScene(apScene)
    {
    }

    cMeshLoaderHandler::~cMeshLoaderHandler() {}

    void cMeshLoaderHandler::SetupLoader(iResourceLoader* apLoader)
    {
        // The cast gives null both for a null pointer and for a loader of another kind, so one
        // test covers the two; such loaders are left without managers.
        iMeshLoader* pLoader = dynamic_cast<iMeshLoader*>(apLoader);
        if (pLoader == nullptr || mpResources == nullptr)
            return;
        pLoader->SetManagers(mpResources->GetMaterialManager(), mpResources->GetMeshManager(),
                             mpResources->GetAnimationManager());
    }

    cMesh* cMeshLoaderHandler::LoadMesh(const tWString& asFile, unsigned int alFlags)
    {
        iMeshLoader* pLoader = dynamic_cast<iMeshLoader*>(GetLoaderForFile(asFile));
        if (pLoader == nullptr)
            return nullptr;
        return pLoader->LoadMesh(asFile, alFlags);
    }

    bool cMeshLoaderHandler::SaveMesh(cMesh* apMesh, const tWString& asFile)
    {
        iMeshLoader* pLoader = dynamic_cast<iMeshLoader*>(GetLoaderForFile(asFile));
        if (pLoader == nullptr)
            return false;
        return pLoader->SaveMesh(apMesh, asFile);
    }

    cAnimation* cMeshLoaderHandler::LoadAnimation(const tWString& asFile)
    {
        iMeshLoader* pLoader = dynamic_cast<iMeshLoader*>(GetLoaderForFile(asFile));
        if (pLoader == nullptr)
            return nullptr;
        return pLoader->LoadAnimation(asFile);
    }
} // namespace vyr
