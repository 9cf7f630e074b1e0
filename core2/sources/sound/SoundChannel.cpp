/*
 * Ties a channel to its sound data through a user count and adds priorities without overflow.
 */
#include "sound/SoundChannel.h"

#include <climits>

#include "resources/SoundManager.h"
#include "sound/SoundData.h"

namespace vyr
{
    int AddSoundPriorities(int alA, int alB)
    {
        // The sum is formed in 64 bits and clamped, so INT_MAX plus 10 stays INT_MAX.
        const long long lSum = static_cast<long long>(alA) + alB;
        return lSum > INT_MAX ? INT_MAX : lSum < INT_MIN ? INT_MIN : static_cast<int>(lSum);
    }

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
        // With the pointer cleared, a second call does nothing.
        mpData = nullptr;
    }
} // namespace vyr
