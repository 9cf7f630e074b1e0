#pragma once
// The engine log calls and the low-level system back end interface.
#include "system/SystemTypes.h"

// Lets -Wformat check the arguments of the log calls against their format.
#define VYR_PRINTF_FORMAT(fmtIdx, firstArg) __attribute__((format(printf, fmtIdx, firstArg)))

namespace vyr
{
    //------------------------------------------------------------------
    // Engine log

    // Each call formats one message (cut to 4095 bytes) and writes it to its log, flushing at
    // once. Nothing is added to the text: callers end their lines with "\n". A null format
    // writes nothing.
    //
    // Which call a failure gets:
    // - Warning: the engine goes on and the caller still gets what it asked for, perhaps in
    //   part: a value that is not usable is replaced by its default or kept as it was, an
    //   extra part is skipped, a cache that cannot be read is made again, something optional
    //   is missing.
    // - Error: what was asked for did not happen: a file not found, read or saved, an object
    //   not made, a call refused. The call returns its failure value (false, null) and what
    //   was there before is left as it was.
    // - FatalError: the program cannot go on at all (no window, no script engine).
    void Log(const char* fmt, ...) VYR_PRINTF_FORMAT(1, 2);
    // "WARNING: " followed by the text.
    void Warning(const char* fmt, ...) VYR_PRINTF_FORMAT(1, 2);
    // "ERROR: " followed by the text.
    void Error(const char* fmt, ...) VYR_PRINTF_FORMAT(1, 2);
    // How many Error lines were logged so far: a loader compares it before and after a step to
    // know whether that step failed somewhere.
    unsigned long GetErrorCount();
    // Logs "FATAL ERROR: " and the text, shuts SDL down, shows the line in a critical message
    // box and ends the program with exit code 1.
    [[noreturn]] void FatalError(const char* fmt, ...) VYR_PRINTF_FORMAT(1, 2);
    // Writes to the update trace, only while it is active.
    void LogUpdate(const char* fmt, ...) VYR_PRINTF_FORMAT(1, 2);

    // Redirect the main log and the update trace. A new name closes the old file (its content
    // stays) and creates or empties the new one at once; the current name changes nothing.
    void SetLogFile(const tWString& asFile);
    void SetUpdateLogFile(const tWString& asFile);
    // Empties the update trace; only while it is active.
    void ClearUpdateLogFile();
    void SetUpdateLogActive(bool abX);
    bool GetUpdateLogActive();

    //------------------------------------------------------------------
    // Low-level system back end

    class iScript;

    // The platform's system back end; the engine setup owns it and cSystem hands it out. It
    // hosts the one script engine.
    class iLowLevelSystem
    {
    public:
        virtual ~iLowLevelSystem() {}

        // A new, empty script; the caller owns it.
        virtual iScript* CreateScript(const tString& asName) = 0;
        // Exposes a C++ function to every script. The declaration is script text such as
        // "void SetEntityActive(string &in asName, bool abActive)"; string parameters arrive
        // as const tString&. False, with an error line, when the engine rejects it; after a
        // rejected declaration the engine refuses to build any script.
        virtual bool AddScriptFunc(const tString& asFuncDecl, void* apFunc) = 0;
        // Exposes a C++ variable at the address, e.g. "int gCounter". False, with an error
        // line, when the engine rejects it.
        virtual bool AddScriptVar(const tString& asVarDecl, void* apVar) = 0;
    };

    // The build's text ID: date and time as 14 digits.
    const char* GetBuildID_VYR2_0();
} // namespace vyr
