#include "resources/SoundManager.h"

#include "resources/ResourceBase.h"
#include "resources/Resources.h"
#include "sound/LowLevelSound.h"
#include "sound/Sound.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    cSoundManager::cSoundManager(cSound* apSound, cResources* apResources)
        : iResourceManager(apResources->GetFileSearcher(), apResources->GetLowLevel(),
                           apResources->GetLowLevelSystem()),
          mpSound(apSound), mpResources(apResources)
    {
        if (mpSound != nullptr && mpSound->GetLowLevel() != nullptr)
            mpSound->GetLowLevel()->GetSupportedFormats(mlstFileFormats);
    }

    cSoundManager::~cSoundManager()
    {
        DestroyAll();
        Log(" Done with sounds\n");
    }

    iSoundData* cSoundManager::CreateSoundData(const tString& asName, bool abStream,
                                               bool abLoopStream)
    {
        (void)abStream;
        (void)abLoopStream;
        Error("Couldn't create sound data '%s': sounds are not supported in this build\n",
              asName.c_str());
        return nullptr;
    }

    void cSoundManager::Destroy(iResourceBase* apResource)
    {
        ReleaseResource(apResource);
    }
} // namespace vyr
