#pragma once
// A force the device plays on the user's hand; made and owned by the device.
#include "haptic/HapticTypes.h"

namespace vyr
{
    class iHapticForce
    {
    public:
        explicit iHapticForce(eHapticForceType aType) : mType(aType) {}
        virtual ~iHapticForce() {}

        virtual void SetActive(bool abX) = 0;
        virtual bool IsActive() = 0;
        // Seconds the force plays once activated; 0 or less plays until stopped.
        virtual void SetTimeControl(bool abLoop, float afTime, float afIdleTime, float afFadeInTime,
                                    float afFadeOutTime) = 0;

        eHapticForceType GetType() const { return mType; }

    private:
        eHapticForceType mType;
    };
} // namespace vyr
