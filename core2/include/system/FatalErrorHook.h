#pragma once
// Run by FatalError after its line is logged and before the program ends: the program's chance
// to undo what only a crash should leave behind. Null for none.
namespace vyr
{
    typedef void (*tFatalErrorHook)();
    void SetFatalErrorHook(tFatalErrorHook apHook);
} // namespace vyr
