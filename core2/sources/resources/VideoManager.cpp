/*
 * Opens video streams by name, keeps them in the resource table and advances them each time Update
 * runs. CreateVideo finds the file, lets the loader handler open it and registers the result. It
 * does not look for a video that is already loaded, so each call opens the file again.
 */
#include "resources/VideoManager.h"

#include "graphics/VideoStream.h"
#include "resources/FileSearcher.h"
#include "resources/VideoLoaderHandler.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    cVideoManager::cVideoManager(cVideoLoaderHandler* apVideoLoaderHandler,
                                 cFileSearcher* apFileSearcher,
                                 iLowLevelResources* apLowLevelResources,
                                 iLowLevelSystem* apLowLevelSystem)
        : iResourceManager(apFileSearcher, apLowLevelResources, apLowLevelSystem),
          mpVideoLoaderHandler(apVideoLoaderHandler)
    {
    }

    cVideoManager::~cVideoManager()
    {
        DestroyAll();
    }

    iVideoStream* cVideoManager::CreateVideo(const tString& asName)
    {
        BeginLoad(asName);

        tWString sPath;
        if (mpFileSearcher != nullptr)
            sPath = mpFileSearcher->GetFilePath(asName);
        if (sPath.empty())
        {
            Error("Video file '%s' could not be found!\n", asName.c_str());
            // Each early return has to close the load that BeginLoad opened.
            EndLoad();
            return nullptr;
        }

        iVideoStream* pVideo = nullptr;
        if (mpVideoLoaderHandler != nullptr)
            pVideo = mpVideoLoaderHandler->LoadVideo(sPath);
        if (pVideo == nullptr)
        {
            Error("Could not load video '%s'\n", asName.c_str());
            EndLoad();
            return nullptr;
        }

        // The path is set before AddResource, so the video already carries it when it is
        // registered.
        pVideo->SetFullPath(sPath);
        AddResource(pVideo, true, true);

        EndLoad();
        return pVideo;
    }

    // Deletes at once without looking at a user count, so the caller must be the last to use the
    // video.
    void cVideoManager::Destroy(iResourceBase* apResource)
    {
        DeleteResource(apResource);
    }

    // Does nothing: a video stays whole until Destroy or DestroyAll.
    void cVideoManager::Unload(iResourceBase* apResource)
    {
        (void)apResource;
    }

    void cVideoManager::Update(float afTimeStep)
    {
        // Only CreateVideo fills the table, so every entry is a video.
        for (tResourceBaseMapIt it = m_mapResources.begin(); it != m_mapResources.end(); ++it)
            static_cast<iVideoStream*>(it->second)->Update(afTimeStep);
    }
} // namespace vyr
