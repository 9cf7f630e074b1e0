#pragma once
// Base of the keyboard and the mouse.
#include "input/InputTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iInputDevice
    {
    public:
        iInputDevice(const tString& asName, eInputDeviceType aType) : msName(asName), mType(aType)
        {
        }
        virtual ~iInputDevice() {}

        // Reads the events the back end gathered for this step.
        virtual void Update() = 0;

        const tString& GetName() const { return msName; }
        eInputDeviceType GetType() const { return mType; }

    private:
        tString msName;
        eInputDeviceType mType;
    };
} // namespace vyr
