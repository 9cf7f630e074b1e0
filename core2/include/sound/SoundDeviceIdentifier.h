#pragma once
// One entry of the output device list.
#include "system/SystemTypes.h"

namespace vyr
{
    class iSoundDeviceIdentifier
    {
    public:
        // The index in the full device list.
        virtual int GetID() = 0;
        virtual tString GetName() = 0;
        virtual bool IsDefault() = 0;

        // The lists delete their entries through this type.
        virtual ~iSoundDeviceIdentifier() {}
    };
} // namespace vyr
