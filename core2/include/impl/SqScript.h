#pragma once
// Scripts over AngelScript: each script compiles into a module of its own inside the one
// engine of the low-level system, so scripts never share global variables.
#include "system/Script.h"

namespace AngelScript
{
    class asIScriptEngine;
    class asIScriptContext;
    class asIScriptModule;
    struct asSMessageInfo;
} // namespace AngelScript

namespace vyr
{
    // Collects the script compiler's messages; the engine's message callback.
    class cScriptOutput
    {
    public:
        // Appends "section (row, col) : TYPE : message\n"; TYPE is "ERR ", "WARN" or "INFO".
        void AddMessage(const AngelScript::asSMessageInfo* apMsg);
        // Writes the text to the log, verbatim, in pieces of at most 500 characters. The last
        // piece stays collected; callers Clear afterwards.
        void Display();
        void Clear() { msMessage.clear(); }

        const tString& GetText() const { return msMessage; }

    private:
        tString msMessage;
    };

    class cSqScript : public iScript
    {
    public:
        // Engine and output belong to the low-level system and must outlive the script.
        cSqScript(const tString& asName, AngelScript::asIScriptEngine* apScriptEngine,
                  cScriptOutput* apScriptOutput, int alHandle);
        ~cSqScript() override;

        cSqScript(const cSqScript&) = delete;
        cSqScript& operator=(const cSqScript&) = delete;

        // A new build replaces whatever the script held before. On failure the compiler's
        // messages go to the log between BEGIN and END lines.
        bool CreateFromFile(const tWString& asFileName, tString* apOutput) override;
        int GetFuncHandle(const tString& asFunc) override;
        void AddArg(const tString& asArg) override;

        // asScript is a statement such as "OnStart()", compiled in this script's module.
        bool Run(const tString& asScript) override;
        bool Run(int alHandle) override;

    private:
        // Leaves the context ready for the next run however the last one ended.
        // The script's own context, or a new one for a run started while it is running (a
        // registered function calling back into the script).
        AngelScript::asIScriptContext* RunContext();
        bool FinishRun(AngelScript::asIScriptContext* apContext, int alResult);

        AngelScript::asIScriptEngine* mpScriptEngine;
        cScriptOutput* mpScriptOutput;
        AngelScript::asIScriptContext* mpContext;
        AngelScript::asIScriptModule* mpModule;
        int mlHandle;
        tString msModuleName;
    };
} // namespace vyr
