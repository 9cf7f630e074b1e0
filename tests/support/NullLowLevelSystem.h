#pragma once
// A low-level system that does nothing, for classes that only store the pointer.
// Keep it in step with iLowLevelSystem as that interface grows.
#include "system/LowLevelSystem.h"

namespace vyrtest
{
    class cNullLowLevelSystem : public vyr::iLowLevelSystem
    {
    public:
        vyr::iScript* CreateScript(const vyr::tString&) override { return nullptr; }
        bool AddScriptFunc(const vyr::tString&, void*) override { return false; }
        bool AddScriptVar(const vyr::tString&, void*) override { return false; }
    };
} // namespace vyrtest
