#pragma once
// One binding of an action: a key or a mouse button that triggers it.
#include "system/SystemTypes.h"

namespace vyr
{
    class iSubAction
    {
    public:
        virtual ~iSubAction() {}

        // Hook for bindings that keep state of their own.
        virtual void UpdateLogic(float afTimeStep) { (void)afTimeStep; }
        // Whether the bound input is held now.
        virtual bool IsTriggerd() = 0;
        // 1 while triggered, else 0.
        virtual double GetValue() = 0;
        // The input's stored name, e.g. "Space" or "LeftMouse".
        virtual tString GetInputName() = 0;
        // "Keyboard" or "MouseButton".
        virtual tString GetInputType() = 0;

        void Update(float afTimeStep) { UpdateLogic(afTimeStep); }
    };
} // namespace vyr
