// Debug output, the progress log, strings, random numbers, the current map's timers and the
// local and global script variables. Variables hold text: integers in decimal, floats with 20
// decimals, read back with atoi and atof.
#include "core/DebugHandler.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "math/Math.h"
#include "script/GlobalDataHandler.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

void KazAddScriptFuncs_General(cKazScriptFuncTable& aTable)
{
    using H = cKazScriptHandler;
    aTable.Add(1, "void Print(string &in asString)", &H::Print);
    aTable.Add(2, "void AddDebugMessage(string &in asString, bool abCheckForDuplicates)",
               &H::AddDebugMessage);
    aTable.Add(3, "void ProgLog(string &in asLevel, string &in asMessage)", &H::ProgLog);
    aTable.Add(4, "bool ScriptDebugOn()", &H::ScriptDebugOn);
    aTable.Add(5, "float RandFloat(float afMin, float afMax)", &H::RandFloat);
    aTable.Add(6, "int RandInt(int alMin, int alMax)", &H::RandInt);
    aTable.Add(7, "bool StringContains(string &in asString, string &in asSubString)",
               &H::StringContains);
    // By value: a shared result string let two calls in one expression alias each other.
    aTable.Add(8, "string StringSub(string &in asString, int alStart, int alCount)", &H::StringSub);
    aTable.Add(21, "void SetGlobalVarInt(string &in asName, int alVal)", &H::SetGlobalVarInt);
    aTable.Add(22, "void SetGlobalVarFloat(string &in asName, float afVal)", &H::SetGlobalVarFloat);
    aTable.Add(23, "void SetGlobalVarString(string &in asName, string &in asVal)",
               &H::SetGlobalVarString);
    aTable.Add(24, "void AddGlobalVarInt(string &in asName, int alVal)", &H::AddGlobalVarInt);
    aTable.Add(25, "void AddGlobalVarFloat(string &in asName, float afVal)", &H::AddGlobalVarFloat);
    aTable.Add(26, "void AddGlobalVarString(string &in asName, string &in asVal)",
               &H::AddGlobalVarString);
    aTable.Add(27, "int GetGlobalVarInt(string &in asName)", &H::GetGlobalVarInt);
    aTable.Add(28, "float GetGlobalVarFloat(string &in asName)", &H::GetGlobalVarFloat);
    aTable.Add(29, "string& GetGlobalVarString(string &in asName)", &H::GetGlobalVarString);
}

//------------------------------------------------------------------
// Debug output and the progress log

void cKazScriptHandler::Print(const tString& asString)
{
    Log("%s", asString.c_str());
}

void cKazScriptHandler::AddDebugMessage(const tString& asString, bool abCheckForDuplicates)
{
    if (gpBase && gpBase->mpDebugHandler)
        gpBase->mpDebugHandler->AddMessage(cString::To16Char(asString), abCheckForDuplicates);
}

void cKazScriptHandler::ProgLog(const tString& asLevel, const tString& asMessage)
{
    const tString sLevel = cString::ToLowerCase(asLevel);
    eKazProgressLogLevel level = eKazProgressLogLevel_Low;
    if (sLevel == "medium")
        level = eKazProgressLogLevel_Medium;
    else if (sLevel == "high")
        level = eKazProgressLogLevel_High;
    if (gpBase && gpBase->mpProgressLogHandler)
        gpBase->mpProgressLogHandler->AddLog(level, asMessage);
}

bool cKazScriptHandler::ScriptDebugOn()
{
    return gpBase && gpBase->mpDebugHandler && gpBase->mpDebugHandler->mbScriptDebugOn;
}

//------------------------------------------------------------------
// Random numbers and strings

float cKazScriptHandler::RandFloat(float afMin, float afMax)
{
    return cMath::RandRectf(afMin, afMax);
}

int cKazScriptHandler::RandInt(int alMin, int alMax)
{
    // The engine's draw takes bounds in the wrong order as the range they span.
    return cMath::RandRectl(alMin, alMax);
}

bool cKazScriptHandler::StringContains(const tString& asString, const tString& asSubString)
{
    return cString::GetFirstStringPos(asString, asSubString) >= 0;
}

tString cKazScriptHandler::StringSub(const tString& asString, int alStart, int alCount)
{
    return cString::Sub(asString, alStart, alCount);
}

//------------------------------------------------------------------
// Global variables

namespace
{
    cKazScriptVar* GlobalVar(const tString& asName)
    {
        if (gpBase == nullptr || gpBase->mpGlobalDataHandler == nullptr)
            return nullptr;
        return gpBase->mpGlobalDataHandler->GetVar(asName);
    }
} // namespace

void cKazScriptHandler::SetGlobalVarInt(const tString& asName, int alVal)
{
    SetGlobalVarString(asName, cString::ToString(alVal, 0));
}

void cKazScriptHandler::SetGlobalVarFloat(const tString& asName, float afVal)
{
    SetGlobalVarString(asName, cString::ToString(afVal, 20, false));
}

void cKazScriptHandler::SetGlobalVarString(const tString& asName, const tString& asVal)
{
    if (cKazScriptVar* pVar = GlobalVar(asName))
        pVar->msVal = asVal;
}

void cKazScriptHandler::AddGlobalVarInt(const tString& asName, int alVal)
{
    if (cKazScriptVar* pVar = GlobalVar(asName))
        pVar->msVal = cString::ToString(cString::ToInt(pVar->msVal.c_str(), 0) + alVal, 0);
}

void cKazScriptHandler::AddGlobalVarFloat(const tString& asName, float afVal)
{
    if (cKazScriptVar* pVar = GlobalVar(asName))
        pVar->msVal =
            cString::ToString(cString::ToFloat(pVar->msVal.c_str(), 0) + afVal, 20, false);
}

void cKazScriptHandler::AddGlobalVarString(const tString& asName, const tString& asVal)
{
    if (cKazScriptVar* pVar = GlobalVar(asName))
        pVar->msVal += asVal;
}

int cKazScriptHandler::GetGlobalVarInt(const tString& asName)
{
    cKazScriptVar* pVar = GlobalVar(asName);
    return pVar == nullptr || pVar->msVal.empty() ? 0 : cString::ToInt(pVar->msVal.c_str(), 0);
}

float cKazScriptHandler::GetGlobalVarFloat(const tString& asName)
{
    cKazScriptVar* pVar = GlobalVar(asName);
    return pVar == nullptr || pVar->msVal.empty() ? 0.0f : cString::ToFloat(pVar->msVal.c_str(), 0);
}

tString& cKazScriptHandler::GetGlobalVarString(const tString& asName)
{
    if (cKazScriptVar* pVar = GlobalVar(asName))
        return pVar->msVal;
    static tString sNone;
    sNone.clear();
    return sNone;
}
