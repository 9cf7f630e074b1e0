#include "haptic/Haptic.h"

#include "system/LowLevelSystem.h"

namespace vyr
{
    bool cHaptic::mbIsUsed = false;

    cHaptic::cHaptic(iLowLevelHaptic* apLowLevelHaptic)
        : iUpdateable("VYR_Haptic"), mpLowLevelHaptic(apLowLevelHaptic)
    {
    }

    cHaptic::~cHaptic()
    {
        Log("Exiting Haptic Module\n");
        Log("--------------------------------------------------------\n");
        Log("--------------------------------------------------------\n\n");
    }

    void cHaptic::Init(cResources* apResources)
    {
        (void)apResources;
        // The device's own set-up comes with a device class; there is none on this platform.
        if (!mbIsUsed)
            return;
        Log("Initializing Haptic Module\n");
        Log("--------------------------------------------------------\n");
        mbIsUsed = false;
        Log("--------------------------------------------------------\n\n");
    }

    void cHaptic::Update(float afTimeStep)
    {
        (void)afTimeStep;
    }
} // namespace vyr
