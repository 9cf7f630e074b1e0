#pragma once
// An action binding to one key, read from the input module's keyboard each time.
#include "input/InputTypes.h"
#include "input/SubAction.h"

namespace vyr
{
    class cInput;

    class cActionKeyboard : public iSubAction
    {
    public:
        cActionKeyboard(cInput* apInput, eKey aKey) : mpInput(apInput), mKey(aKey) {}

        bool IsTriggerd() override;
        double GetValue() override;
        tString GetInputName() override;
        tString GetInputType() override { return "Keyboard"; }

        eKey GetKey() const { return mKey; }

    private:
        cInput* mpInput;
        eKey mKey;
    };
} // namespace vyr
