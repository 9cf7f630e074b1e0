#pragma once
// An action binding to one mouse button, read from the input module's mouse each time.
#include "input/InputTypes.h"
#include "input/SubAction.h"

namespace vyr
{
    class cInput;

    class cActionMouseButton : public iSubAction
    {
    public:
        cActionMouseButton(cInput* apInput, eMouseButton aButton)
            : mpInput(apInput), mButton(aButton)
        {
        }

        bool IsTriggerd() override;
        double GetValue() override;
        tString GetInputName() override;
        tString GetInputType() override { return "MouseButton"; }

        eMouseButton GetButton() const { return mButton; }

    private:
        cInput* mpInput;
        eMouseButton mButton;
    };
} // namespace vyr
