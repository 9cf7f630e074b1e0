/*
 * Filters, formats and writes log lines to a file or the console. LogMsg packs its arguments for
 * LogV, which drops the message while logging is off or its level is above the limit, then joins
 * type prefix, context and text for Write. The switches are atomics read without a lock, while the
 * mutex guards the file name and the writing to the file.
 */
#include "OALWrapper/OAL_LoggerObject.h"

#include <cstdio>
#include <cstdlib>

#include "OALWrapper/OAL_Helper.h"

std::atomic<bool> iOAL_LoggerObject::mbLogEnabled{false};
std::atomic<eOAL_LogOutput> iOAL_LoggerObject::mLogOutput{eOAL_LogOutput_File};
std::atomic<eOAL_LogVerbose> iOAL_LoggerObject::mLogVerboseLevel{eOAL_LogVerbose_Low};
// Built during static initialisation. OAL_To16Char lives in another source file but uses no
// globals, so the order in which the two files are initialised does not matter.
std::wstring iOAL_LoggerObject::msLogFile = iOAL_LoggerObject::BuildLogFilename("OAL.log");
std::mutex iOAL_LoggerObject::mFileMutex;

namespace
{
    const char* Prefix(eOAL_LogMsg aType)
    {
        switch (aType)
        {
        case eOAL_LogMsg_Command:
            return "[COMMAND] ";
        case eOAL_LogMsg_Info:
            return "[INFO] ";
        case eOAL_LogMsg_Error:
            return "[ERROR] ";
        default:
            return "";
        }
    }
} // namespace

void iOAL_LoggerObject::LogV(const char* asContext, eOAL_LogVerbose aLevel, eOAL_LogMsg aType,
                             const char* asFormat, va_list aArgs)
{
    if (!mbLogEnabled || aLevel > mLogVerboseLevel || asFormat == nullptr)
        return;
    // vsnprintf never writes past the buffer: longer messages are cut.
    char vText[kMaxMessage];
    vsnprintf(vText, sizeof(vText), asFormat, aArgs);
    std::string sLine = Prefix(aType);
    sLine += asContext;
    sLine += vText;
    Write(sLine);
}

void iOAL_LoggerObject::LogMsg(const std::string& asContext, eOAL_LogVerbose aLevel,
                               eOAL_LogMsg aType, const char* asFormat, ...)
{
    va_list args;
    va_start(args, asFormat);
    LogV(asContext.c_str(), aLevel, aType, asFormat, args);
    va_end(args);
}

void iOAL_LoggerObject::Write(const std::string& asText)
{
    if (!mbLogEnabled)
        return;
    if (mLogOutput == eOAL_LogOutput_File)
    {
        // Held for the whole line, so that lines of two threads never interleave.
        std::lock_guard<std::mutex> lock(mFileMutex);
        // Opening and closing for each line flushes it before the call returns, and lets a new
        // file name apply from the next line.
        FILE* pFile = OAL_OpenFile(msLogFile, "a");
        if (pFile == nullptr)
            return;
        fwrite(asText.data(), 1, asText.size(), pFile);
        fclose(pFile);
    }
    else if (mLogOutput == eOAL_LogOutput_Console)
    {
        fputs(asText.c_str(), stdout);
        fflush(stdout);
    }
}

void iOAL_LoggerObject::SetLogFilename(const std::string& asName)
{
    std::wstring sFile = BuildLogFilename(asName);
    std::lock_guard<std::mutex> lock(mFileMutex);
    msLogFile = sFile;
}

std::wstring iOAL_LoggerObject::GetLogFilename()
{
    // The returned copy is made before the lock is released, so SetLogFilename cannot change the
    // string halfway through.
    std::lock_guard<std::mutex> lock(mFileMutex);
    return msLogFile;
}

std::wstring iOAL_LoggerObject::BuildLogFilename(const std::string& asName)
{
    // Without HOME the log goes to the working folder.
    const char* pHome = getenv("HOME");
    std::string sHome = (pHome && pHome[0]) ? pHome : ".";
    char vSuffix[32];
    snprintf(vSuffix, sizeof(vSuffix), "_%d.log", 1);
    // With HOME set to "/h", the name "OAL.log" gives "/h/OAL.log_1.log".
    return OAL_To16Char(sHome) + L"/" + OAL_To16Char(asName) + OAL_To16Char(vSuffix);
}
