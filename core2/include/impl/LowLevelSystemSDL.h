#pragma once
// The system back end on SDL platforms: owns the one script engine and writes the log header.
#include "system/LowLevelSystem.h"

namespace AngelScript
{
    class asIScriptEngine;
} // namespace AngelScript

namespace vyr
{
    class cScriptOutput;

    class cLowLevelSystemSDL : public iLowLevelSystem
    {
    public:
        // Null, after the error line, when the script engine cannot be started: the system is
        // of no use without it, so the caller fails the start-up.
        static cLowLevelSystemSDL* Create();
        // The same for a given script library version (major * 10000 + minor * 100 + patch).
        static cLowLevelSystemSDL* Create(unsigned int alScriptLibVersion);

        ~cLowLevelSystemSDL() override;

        cLowLevelSystemSDL(const cLowLevelSystemSDL&) = delete;
        cLowLevelSystemSDL& operator=(const cLowLevelSystemSDL&) = delete;

        // Scripts get handles 0, 1, 2, ... in creation order.
        iScript* CreateScript(const tString& asName) override;
        bool AddScriptFunc(const tString& asFuncDecl, void* apFunc) override;
        bool AddScriptVar(const tString& asVarDecl, void* apVar) override;

    private:
        explicit cLowLevelSystemSDL(unsigned int alScriptLibVersion);

        AngelScript::asIScriptEngine* mpScriptEngine;
        cScriptOutput* mpScriptOutput;
        int mlHandleCount;
    };
} // namespace vyr
