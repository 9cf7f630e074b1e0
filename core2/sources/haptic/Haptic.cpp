/*
 * Starts the haptic device and passes the frame updates on to it, all behind the static mbIsUsed
 * switch. The switch is off at first and has to be turned on before Init, which otherwise returns
 * without touching the device.
 */
#include "haptic/Haptic.h"

#include "haptic/LowLevelHaptic.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    bool cHaptic::mbIsUsed = false;

    cHaptic::cHaptic(iLowLevelHaptic* apLowLevelHaptic)
        : iUpdateable("VYR_Haptic"), mpLowLevelHaptic(apLowLevelHaptic)
    {
    }

    // Only logs; the low level device is not deleted here and stays with its owner.
    cHaptic::~cHaptic()
    {
        Log("Exiting Haptic Module\n");
        Log("--------------------------------------------------------\n");
        Log("--------------------------------------------------------\n\n");
    }

    void cHaptic::Init(cResources* apResources)
    {
        if (!mbIsUsed)
            return;
        Log("Initializing Haptic Module\n");
        Log("--------------------------------------------------------\n");
        // A device that does not start switches haptics off for good.
        if (mpLowLevelHaptic == nullptr || !mpLowLevelHaptic->Init(apResources))
            mbIsUsed = false;
        Log("--------------------------------------------------------\n\n");
    }

    void cHaptic::Update(float afTimeStep)
    {
        if (mbIsUsed && mpLowLevelHaptic)
            mpLowLevelHaptic->Update(afTimeStep);
    }
} // namespace vyr
