#pragma once
// OpenAL error checks and the small conversions the wrapper needs.
#include <atomic>
#include <cstdio>
#include <string>

// The last AL and ALC error codes read, shared by every thread.
extern std::atomic<int> geALErrorState;
extern std::atomic<int> geALCErrorState;

void ClearALErrors(const std::string& asContext = "");
bool OAL_GetALError();
bool CheckALErrors(const std::string& asCall = "", const std::string& asContext = "");
std::string OAL_GetALErrorString();
std::string OAL_GetALErrorString(int alCode);

void ClearALCErrors(const std::string& asContext = "");
bool OAL_GetALCError();
bool CheckALCErrors(const std::string& asContext = "");
std::string OAL_GetALCErrorString();
std::string OAL_GetALCErrorString(int alCode);

// Reads the error state after one call and, when it is set, writes the error line
// "<call>: <context> raised <name>". True when an error was set.
bool OAL_ALFailed(const char* asCall, const char* asContext);
bool OAL_ALCFailed(const char* asCall, const char* asContext);

// Byte <-> wide text, one code unit each way (paths and log lines are 8-bit).
std::string OAL_To8Char(const std::wstring& asText);
std::wstring OAL_To16Char(const std::string& asText);
// The text after the last '.', empty when there is none.
std::wstring OAL_GetExtension(const std::wstring& asPath);
FILE* OAL_OpenFile(const std::wstring& asPath, const char* asMode);

// Reports to the engine's error log. The wrapper knows nothing of the engine: the engine's
// sound back end installs its own reporter; until then the text goes to standard error.
typedef void (*tOAL_EngineErrorFunc)(const char* asText);
void OAL_SetEngineErrorFunc(tOAL_EngineErrorFunc apFunc);
void OAL_EngineError(const char* asFormat, ...) __attribute__((format(printf, 1, 2)));
