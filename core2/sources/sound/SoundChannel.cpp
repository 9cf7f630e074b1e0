#include "sound/SoundChannel.h"

#include "resources/SoundManager.h"
#include "sound/SoundData.h"

namespace vyr
{
    iSoundChannel::iSoundChannel(iSoundData* apData, cSoundManager* apSoundManager)
        : mpData(apData), mpSoundManager(apSoundManager)
    {
        if (mpData)
            mpData->IncUserCount();
    }

    void iSoundChannel::DestroyData()
    {
        if (mpData == nullptr)
            return;
        if (mpSoundManager)
            mpSoundManager->Destroy(mpData);
        else
            mpData->DecUserCount();
        mpData = nullptr;
    }
} // namespace vyr
