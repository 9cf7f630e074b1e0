/*
 * Hands out animations by name and shares those already loaded. A name is first resolved to a file
 * of a supported type, then looked up among the loaded resources, and only a miss has the mesh
 * loader handler read the file. Each successful request adds a user to the animation.
 */
#include "resources/AnimationManager.h"

#include "graphics/Animation.h"
#include "resources/FileSearcher.h"
#include "resources/MeshLoaderHandler.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    cAnimationManager::cAnimationManager(cGraphics* apGraphics, cResources* apResources)
        : iResourceManager(apResources->GetFileSearcher(), apResources->GetLowLevel(),
                           apResources->GetLowLevelSystem()),
          mpGraphics(apGraphics), mpResources(apResources)
    {
    }

    cAnimationManager::~cAnimationManager()
    {
        DestroyAll();
        Log(" Done with animations\n");
    }

    // Returns null on failure, after logging an error. Each way out has to pass EndLoad to match
    // BeginLoad.
    cAnimation* cAnimationManager::CreateAnimation(const tString& asName)
    {
        BeginLoad(asName);

        cMeshLoaderHandler* pHandler = mpResources->GetMeshLoaderHandler();
        const tString sName = FindFileNameWithExt(
            asName, pHandler != nullptr ? pHandler->GetSupportedTypes() : tStringVec());
        if (sName.empty())
        {
            Error("Couldn't find animation file '%s' in any supported format!\n", asName.c_str());
            EndLoad();
            return nullptr;
        }

        tWString sPath;
        cAnimation* pAnimation = static_cast<cAnimation*>(FindLoadedResource(sName, sPath));
        // The lookup also fills in the path, which the load needs; an empty one skips loading and
        // ends in the error below.
        if (pAnimation == nullptr && !sPath.empty() && pHandler != nullptr)
        {
            pAnimation = pHandler->LoadAnimation(sPath);
            if (pAnimation != nullptr)
            {
                // The table keys on the path; without one the animation would never be shared.
                if (pAnimation->GetFullPath().empty())
                    pAnimation->SetFullPath(sPath);
                AddResource(pAnimation);
            }
        }

        // Counts for fresh and shared animations alike: two requests for one file return the same
        // object with two more users.
        if (pAnimation != nullptr)
            pAnimation->IncUserCount();
        else
            Error("Couldn't create animation '%s'\n", sName.c_str());

        EndLoad();
        return pAnimation;
    }

    void cAnimationManager::Destroy(iResourceBase* apResource)
    {
        ReleaseResource(apResource);
    }
} // namespace vyr
