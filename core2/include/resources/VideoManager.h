#pragma once
// The resource manager of videos. Videos are not shared: every CreateVideo loads a new one,
// counts no user, and each lives until Destroy or the manager's end. The manager advances
// every video it holds on each update.
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cVideoLoaderHandler;
    class iVideoStream;

    class cVideoManager : public iResourceManager
    {
    public:
        // apVideoLoaderHandler loads the files the searcher finds. None of the pointers is
        // owned.
        cVideoManager(cVideoLoaderHandler* apVideoLoaderHandler, cFileSearcher* apFileSearcher,
                      iLowLevelResources* apLowLevelResources, iLowLevelSystem* apLowLevelSystem);
        // Deletes every video still held.
        ~cVideoManager();

        // A new video loaded from the file the searcher finds for asName; null with an error
        // line when there is no such file or it cannot be loaded.
        iVideoStream* CreateVideo(const tString& asName);

        // Removes the video and deletes it at once, whatever its user count; null is ignored.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override;
        // Runs Update(afTimeStep) on every video held.
        void Update(float afTimeStep) override;

    private:
        cVideoLoaderHandler* mpVideoLoaderHandler;
    };
} // namespace vyr
