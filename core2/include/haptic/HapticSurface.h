#pragma once
// How a haptic shape feels to the touch; made and owned by the device.
#include "haptic/HapticTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iHapticSurface
    {
    public:
        iHapticSurface(const tString& asName, eHapticSurfaceType aType)
            : msName(asName), mType(aType)
        {
        }
        virtual ~iHapticSurface() {}

        const tString& GetName() const { return msName; }
        eHapticSurfaceType GetType() const { return mType; }

    private:
        tString msName;
        eHapticSurfaceType mType;
    };
} // namespace vyr
