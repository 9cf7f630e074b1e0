#pragma once
// A compiled script file whose functions the game runs by name or by handle.
#include "resources/ResourceBase.h"

namespace vyr
{
    class iScript : public iResourceBase
    {
    public:
        explicit iScript(const tString& asName) : iResourceBase(asName, L"", 0) {}
        virtual ~iScript() {}

        // Scripts are never reloaded or unloaded behind the game's back.
        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

        // Loads and compiles the file. When apOutput is given it receives the compiler's
        // messages, whether the build succeeded or not.
        virtual bool CreateFromFile(const tWString& asFileName, tString* apOutput) = 0;
        // Negative when the script has no function of that name.
        virtual int GetFuncHandle(const tString& asFunc) = 0;
        virtual void AddArg(const tString& asArg) = 0;

        // Both return true only when the script ran to its end: a missing function, a
        // statement that does not compile, a script exception or a suspended run give false.
        virtual bool Run(const tString& asScript) = 0;
        virtual bool Run(int alHandle) = 0;
    };
} // namespace vyr
