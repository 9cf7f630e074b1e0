#pragma once
// The wrapper's own log, apart from the engine log.
#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string>

#include "OAL_Types.h"

class iOAL_LoggerObject
{
public:
    static void LogMsg(const std::string& asContext, eOAL_LogVerbose aLevel, eOAL_LogMsg aType,
                       const char* asFormat, ...) __attribute__((format(printf, 4, 5)));
    static void Write(const std::string& asText);
    static void SetLogFilename(const std::string& asName);
    static std::wstring BuildLogFilename(const std::string& asName);

    static void SetLogEnabled(bool abX) { mbLogEnabled = abX; }
    static void SetLogOutput(eOAL_LogOutput aX) { mLogOutput = aX; }
    static void SetLogVerbose(eOAL_LogVerbose aX) { mLogVerboseLevel = aX; }
    static bool IsLogEnabled() { return mbLogEnabled; }
    static eOAL_LogVerbose GetLogVerbose() { return mLogVerboseLevel; }
    static std::wstring GetLogFilename();

    // The longest formatted message, terminator included; longer ones are cut.
    static const int kMaxMessage = 2048;

    // Formats and writes one line; shared by LogMsg and OAL_Log.
    static void LogV(const char* asPrefixContext, eOAL_LogVerbose aLevel, eOAL_LogMsg aType,
                     const char* asFormat, va_list aArgs);

private:
    // The updater threads log too: the switches are atomic, and the file name (which
    // OAL_SetupLogging may change at any time) is read and set under its lock.
    static std::atomic<bool> mbLogEnabled;
    static std::atomic<eOAL_LogOutput> mLogOutput;
    static std::atomic<eOAL_LogVerbose> mLogVerboseLevel;
    static std::wstring msLogFile;
    static std::mutex mFileMutex;
};
