/*
 * Loads meshes through the mesh loader handler and shares them through the resource table,
 * counting a user for each successful request. CreateMesh resolves the name to a supported format,
 * looks for a loaded mesh and falls back to the loader; CreateVertexBufferFromMesh borrows a mesh
 * that way to copy its geometry.
 */
#include "resources/MeshManager.h"

#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "resources/FileSearcher.h"
#include "resources/MeshLoaderHandler.h"
#include "resources/ResourceBase.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    cMeshManager::cMeshManager(cGraphics* apGraphics, cResources* apResources)
        : iResourceManager(apResources->GetFileSearcher(), apResources->GetLowLevel(),
                           apResources->GetLowLevelSystem()),
          mpGraphics(apGraphics), mpResources(apResources), mbUseFastloadMaterial(false)
    {
    }

    cMeshManager::~cMeshManager()
    {
        DestroyAll();
        Log(" Done with meshes\n");
    }

    cMesh* cMeshManager::CreateMesh(const tString& asName, unsigned int alFlags)
    {
        BeginLoad(asName);

        cMeshLoaderHandler* pHandler = mpResources->GetMeshLoaderHandler();
        const tString sName = FindFileNameWithExt(
            asName, pHandler != nullptr ? pHandler->GetSupportedTypes() : tStringVec());
        if (sName.empty())
        {
            Error("Couldn't find mesh file '%s' in any supported format!\n", asName.c_str());
            EndLoad();
            return nullptr;
        }

        tWString sPath;
        cMesh* pMesh = static_cast<cMesh*>(FindLoadedResource(sName, sPath));
        if (pMesh == nullptr && !sPath.empty())
        {
            // alFlags reach the loader alone, so a mesh that is already loaded is returned as it
            // is, whatever flags are passed.
            pMesh = pHandler != nullptr ? pHandler->LoadMesh(sPath, alFlags) : nullptr;
            if (pMesh == nullptr)
            {
                // The loader has said why.
                EndLoad();
                return nullptr;
            }
            // The table keys on the path; without one the mesh would never be shared.
            if (pMesh->GetFullPath().empty())
                pMesh->SetFullPath(sPath);
            AddResource(pMesh, true, true);
        }

        if (pMesh != nullptr)
            pMesh->IncUserCount();
        else
            Error("Couldn't load mesh '%s'\n", sName.c_str());

        EndLoad();
        return pMesh;
    }

    // The mesh is needed just for the copy: CreateMesh counts one user, and Destroy gives it back
    // whether or not a copy was made. The result is null if the mesh, its first submesh or that
    // submesh's vertex buffer is missing; otherwise the new buffer is the caller's, as this
    // manager keeps no pointer to it.
    iVertexBuffer* cMeshManager::CreateVertexBufferFromMesh(const tString& asName,
                                                            unsigned int alVtxToCopy)
    {
        cMesh* pMesh = CreateMesh(asName, 0);
        if (pMesh == nullptr)
            return nullptr;

        iVertexBuffer* pCopy = nullptr;
        cSubMesh* pSubMesh = pMesh->GetSubMesh(0);
        if (pSubMesh != nullptr && pSubMesh->GetVertexBuffer() != nullptr)
        {
            pCopy = pSubMesh->GetVertexBuffer()->CreateCopy(
                eVertexBufferType_Hardware, eVertexBufferUsageType_Static, alVtxToCopy);
        }

        // Has to follow CreateCopy, since releasing the last user may free the mesh and the buffer
        // being copied.
        Destroy(pMesh);
        return pCopy;
    }

    void cMeshManager::Destroy(iResourceBase* apResource)
    {
        ReleaseResource(apResource);
    }
} // namespace vyr
