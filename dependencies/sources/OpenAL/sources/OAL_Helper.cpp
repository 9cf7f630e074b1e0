/*
 * Turns OpenAL's error state into yes/no answers and printable names, converts text between byte
 * and wide strings, opens files by wide path and passes engine error messages to a replaceable
 * handler. Each check reads the pending AL or ALC code, which also clears it in OpenAL, and keeps
 * a copy in a shared atomic that the string functions without arguments name later. Those atomics
 * hold the last code read by any thread, so a name fetched that way belongs to the latest check,
 * not to a given caller.
 */
#include "OALWrapper/OAL_Helper.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <cstdarg>
#include <cstdio>

#include "OALWrapper/OAL_LoggerObject.h"

std::atomic<int> geALErrorState{0};
std::atomic<int> geALCErrorState{0};

namespace
{
    // ALC errors are kept per device, so the device is reached through the current context. The
    // result is null when no context is current, and callers must test for that.
    ALCdevice* CurrentDevice()
    {
        ALCcontext* pContext = alcGetCurrentContext();
        return pContext ? alcGetContextsDevice(pContext) : nullptr;
    }

    void DefaultEngineError(const char* asText)
    {
        fprintf(stderr, "ERROR: %s", asText);
    }

    // Never null: OAL_SetEngineErrorFunc replaces a null with the default, so OAL_EngineError can
    // call it without a test.
    std::atomic<tOAL_EngineErrorFunc> gpEngineError{DefaultEngineError};
} // namespace

void ClearALErrors(const std::string&)
{
    alGetError();
}

bool OAL_GetALError()
{
    int lErr = alGetError();
    geALErrorState = lErr;
    return lErr != AL_NO_ERROR;
}

bool CheckALErrors(const std::string&, const std::string&)
{
    return OAL_GetALError();
}

std::string OAL_GetALErrorString()
{
    return OAL_GetALErrorString(geALErrorState);
}

std::string OAL_GetALErrorString(int alCode)
{
    switch (alCode)
    {
    case AL_INVALID_NAME:
        return "AL_INVALID_NAME";
    case AL_INVALID_ENUM:
        return "AL_INVALID_ENUM";
    case AL_INVALID_VALUE:
        return "AL_INVALID_VALUE";
    case AL_INVALID_OPERATION:
        return "AL_INVALID_OPERATION";
    default:
        // Out of memory included: the log has always named it so.
        return "AL_NO_ERROR";
    }
}

void ClearALCErrors(const std::string&)
{
    if (ALCdevice* pDevice = CurrentDevice())
        alcGetError(pDevice);
}

bool OAL_GetALCError()
{
    // Without a current device this reports no error and leaves geALCErrorState as the last
    // completed check set it.
    ALCdevice* pDevice = CurrentDevice();
    if (pDevice == nullptr)
        return false;
    int lErr = alcGetError(pDevice);
    geALCErrorState = lErr;
    return lErr != ALC_NO_ERROR;
}

bool CheckALCErrors(const std::string&)
{
    return OAL_GetALCError();
}

std::string OAL_GetALCErrorString()
{
    return OAL_GetALCErrorString(geALCErrorState);
}

std::string OAL_GetALCErrorString(int alCode)
{
    switch (alCode)
    {
    case ALC_INVALID_DEVICE:
        return "ALC_INVALID_DEVICE";
    case ALC_INVALID_CONTEXT:
        return "ALC_INVALID_CONTEXT";
    case ALC_INVALID_ENUM:
        return "ALC_INVALID_ENUM";
    case ALC_INVALID_VALUE:
        return "ALC_INVALID_VALUE";
    case ALC_OUT_OF_MEMORY:
        return "ALC_OUT_OF_MEMORY";
    default:
        return "ALC_NO_ERROR";
    }
}

// The name comes from the code this thread read, not from the shared global, which another
// thread may have written in between.
bool OAL_ALFailed(const char* asCall, const char* asContext)
{
    int lErr = alGetError();
    geALErrorState = lErr;
    if (lErr == AL_NO_ERROR)
        return false;
    if (iOAL_LoggerObject::IsLogEnabled())
        iOAL_LoggerObject::LogMsg("", eOAL_LogVerbose_None, eOAL_LogMsg_Error, "%s: %s raised %s\n",
                                  asCall, asContext, OAL_GetALErrorString(lErr).c_str());
    return true;
}

bool OAL_ALCFailed(const char* asCall, const char* asContext)
{
    ALCdevice* pDevice = CurrentDevice();
    if (pDevice == nullptr)
        return false;
    int lErr = alcGetError(pDevice);
    geALCErrorState = lErr;
    if (lErr == ALC_NO_ERROR)
        return false;
    if (iOAL_LoggerObject::IsLogEnabled())
        iOAL_LoggerObject::LogMsg("", eOAL_LogVerbose_None, eOAL_LogMsg_Error, "%s: %s raised %s\n",
                                  asCall, asContext, OAL_GetALCErrorString(lErr).c_str());
    return true;
}

std::string OAL_To8Char(const std::wstring& asText)
{
    std::string sOut;
    sOut.reserve(asText.size());
    for (wchar_t c : asText)
        sOut += static_cast<char>(c);
    return sOut;
}

std::wstring OAL_To16Char(const std::string& asText)
{
    std::wstring sOut;
    sOut.reserve(asText.size());
    // Going through unsigned char stops sign extension where char is signed: byte 0xE9 becomes
    // 0x00E9, not a huge or negative value, and OAL_To8Char turns it back into the same byte.
    for (char c : asText)
        sOut += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return sOut;
}

std::wstring OAL_GetExtension(const std::wstring& asPath)
{
    // The last dot counts: "a.tar.ogg" gives "ogg", without the dot, and "a." gives an empty
    // string.
    size_t lPos = asPath.find_last_of(L'.');
    return lPos == std::wstring::npos ? std::wstring() : asPath.substr(lPos + 1);
}

FILE* OAL_OpenFile(const std::wstring& asPath, const char* asMode)
{
    return fopen(OAL_To8Char(asPath).c_str(), asMode);
}

void OAL_SetEngineErrorFunc(tOAL_EngineErrorFunc apFunc)
{
    gpEngineError = apFunc ? apFunc : DefaultEngineError;
}

void OAL_EngineError(const char* asFormat, ...)
{
    char vText[4096];
    va_list args;
    va_start(args, asFormat);
    // Text past 4095 characters is cut. The buffer lives on this stack frame, so a handler that
    // keeps the text must copy it.
    vsnprintf(vText, sizeof(vText), asFormat, args);
    va_end(args);
    gpEngineError.load()(vText);
}
