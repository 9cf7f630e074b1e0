#pragma once
// What the lower folders ask of the input handler (control/InputHandler.h implements it): a
// change of input state, the invert-mouse setting and the name of an action's key.
#include "core/InputStates.h"
#include "system/SystemTypes.h"

class iKazInputControl
{
public:
    virtual ~iKazInputControl() = default;

    virtual void ChangeState(eKazInputState aState) = 0;
    virtual bool GetInvertMouse() const = 0;
    virtual vyr::tWString GetInputName(const vyr::tString& asActionName) = 0;
};
