// cKazScriptHandler: debug output, the progress log, strings, random numbers, the current map's
// timers and the local and global script variables. Variables hold text: integers in decimal,
// floats with 20 decimals, read back with atoi and atof.
#include "control/DebugHandler.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "map/Map.h"
#include "math/Math.h"
#include "script/GlobalDataHandler.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

// Binds numbered script functions to static members of cKazScriptHandler and implements them,
// largely as thin forwards to the debug handler, the progress log, the maths and string helpers
// and the current map. Timers and local variables belong to the current map, which is looked up
// afresh on every call, while global variables come from the global data handler. Both kinds of
// variable take the same path: a name is resolved to a cKazScriptVar pointer, and a shared helper
// converts or changes its text. The helpers accept null, so a failed look-up turns a write into
// nothing and a read into zero or empty text.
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
    aTable.Add(9, "void AddTimer(string &in asName, float afTime, string &in asFunction)",
               &H::AddTimer);
    aTable.Add(10, "void RemoveTimer(string &in asName)", &H::RemoveTimer);
    aTable.Add(11, "float GetTimerTimeLeft(string &in asName)", &H::GetTimerTimeLeft);
    aTable.Add(12, "void SetLocalVarInt(string &in asName, int alVal)", &H::SetLocalVarInt);
    aTable.Add(13, "void SetLocalVarFloat(string &in asName, float afVal)", &H::SetLocalVarFloat);
    aTable.Add(14, "void SetLocalVarString(string &in asName, string &in asVal)",
               &H::SetLocalVarString);
    aTable.Add(15, "void AddLocalVarInt(string &in asName, int alVal)", &H::AddLocalVarInt);
    aTable.Add(16, "void AddLocalVarFloat(string &in asName, float afVal)", &H::AddLocalVarFloat);
    aTable.Add(17, "void AddLocalVarString(string &in asName, string &in asVal)",
               &H::AddLocalVarString);
    aTable.Add(18, "int GetLocalVarInt(string &in asName)", &H::GetLocalVarInt);
    aTable.Add(19, "float GetLocalVarFloat(string &in asName)", &H::GetLocalVarFloat);
    // Declared with string& because the script gets the variable's own text, not a copy as with
    // StringSub.
    aTable.Add(20, "string& GetLocalVarString(string &in asName)", &H::GetLocalVarString);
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
    // The script's text is passed as an argument to "%s", so a percent sign in it is printed and
    // not read as a format.
    Log("%s", asString.c_str());
}

void cKazScriptHandler::AddDebugMessage(const tString& asString, bool abCheckForDuplicates)
{
    gpBase->mpDebugHandler->AddMessage(cString::To16Char(asString), abCheckForDuplicates);
}

// The level is matched without regard to case, so "High" and "HIGH" are the same. Text other than
// "medium" or "high", a misspelling included, is logged as low.
void cKazScriptHandler::ProgLog(const tString& asLevel, const tString& asMessage)
{
    const tString sLevel = cString::ToLowerCase(asLevel);
    eKazProgressLogLevel level = eKazProgressLogLevel_Low;
    if (sLevel == "medium")
        level = eKazProgressLogLevel_Medium;
    else if (sLevel == "high")
        level = eKazProgressLogLevel_High;
    gpBase->mpProgressLogHandler->AddLog(level, asMessage);
}

bool cKazScriptHandler::ScriptDebugOn()
{
    // Read from the debug handler on each call, so a script sees a change of the switch at its
    // next question.
    return gpBase->mpDebugHandler->mbScriptDebugOn;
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
    // A match at the very start has position 0, so the test has to include zero: "door" in
    // "door_1" is found at 0. A negative position means the text does not occur.
    return cString::GetFirstStringPos(asString, asSubString) >= 0;
}

tString cKazScriptHandler::StringSub(const tString& asString, int alStart, int alCount)
{
    return cString::Sub(asString, alStart, alCount);
}

//------------------------------------------------------------------
// Timers of the current map

void cKazScriptHandler::AddTimer(const tString& asName, float afTime, const tString& asFunction)
{
    // The callback name is checked before the map is looked up, so a refused name leaves the
    // timers as they were.
    if (!CheckCallbackName(asFunction, "AddTimer"))
        return;
    if (cKazMap* pMap = GetCurrentMapFor("AddTimer"))
        pMap->AddTimer(asName, afTime, asFunction);
}

void cKazScriptHandler::RemoveTimer(const tString& asName)
{
    if (cKazMap* pMap = GetCurrentMapFor("RemoveTimer"))
        pMap->RemoveTimer(asName);
}

// Gives 0 when no map is current, when no timer has this name and when the timer's count is itself
// 0. A script can't tell these cases apart from the result alone.
float cKazScriptHandler::GetTimerTimeLeft(const tString& asName)
{
    cKazMap* pMap = GetCurrentMapFor("GetTimerTimeLeft");
    if (pMap == nullptr)
        return 0;
    cKazEventTimer* pTimer = pMap->GetTimer(asName);
    return pTimer ? pTimer->mfCount : 0;
}

//------------------------------------------------------------------
// Variable text, shared by the local and the global functions

namespace
{
    // Replaces the text whatever kind of value it held before, since a variable has no type of its
    // own. A null variable is skipped, here and in the helpers below, which spares the callers
    // their own check.
    void SetVarInt(cKazScriptVar* apVar, int alVal)
    {
        if (apVar)
            apVar->msVal = cString::ToString(alVal, 0);
    }
    void SetVarFloat(cKazScriptVar* apVar, float afVal)
    {
        // The many decimals keep small fractions that a shorter text would round away before the
        // next read.
        if (apVar)
            apVar->msVal = cString::ToString(afVal, 20, false);
    }
    void SetVarString(cKazScriptVar* apVar, const tString& asVal)
    {
        if (apVar)
            apVar->msVal = asVal;
    }
    // Reads the text as an integer, adds and writes the sum back, so "12" plus 5 becomes "17".
    // Empty text counts as 0, which makes the first addition work on a variable that was never
    // set. A fraction is lost on the way: "2.9" is read as 2, and adding 1 leaves "3".
    void AddVarInt(cKazScriptVar* apVar, int alVal)
    {
        if (apVar)
            SetVarInt(apVar, cString::ToInt(apVar->msVal.c_str(), 0) + alVal);
    }
    // The float counterpart of AddVarInt. It also takes a variable that was set as an integer: "3"
    // plus 0.5 is stored as 3.5, and from then on an integer read gives 3 again.
    void AddVarFloat(cKazScriptVar* apVar, float afVal)
    {
        if (apVar)
            SetVarFloat(apVar, cString::ToFloat(apVar->msVal.c_str(), 0) + afVal);
    }
    // Joins text and does no arithmetic, even if both sides look like numbers: a variable set to 5
    // with "1" added reads as 51.
    void AddVarString(cKazScriptVar* apVar, const tString& asVal)
    {
        if (apVar)
            apVar->msVal += asVal;
    }
    // Null and empty text both read as 0, so a script can ask for a variable before anything was
    // stored in it. Reading stops at the first character that isn't part of an integer, so a
    // stored 2.9 gives 2.
    int VarInt(const cKazScriptVar* apVar)
    {
        return apVar == nullptr || apVar->msVal.empty() ? 0
                                                        : cString::ToInt(apVar->msVal.c_str(), 0);
    }
    // Follows the same rules as VarInt but keeps the fraction. Text that doesn't begin with a
    // number reads as 0.
    float VarFloat(const cKazScriptVar* apVar)
    {
        return apVar == nullptr || apVar->msVal.empty() ? 0.0f
                                                        : cString::ToFloat(apVar->msVal.c_str(), 0);
    }
    // What a getter hands out when there is no variable: empty on every call, even after a
    // script assigned to the reference it got.
    tString& NoVarText()
    {
        // Static because the getters return a reference, which must outlive the call. The local
        // and the global getter share this one string, so references handed out for different
        // missing names all point to the same text.
        static tString sNone;
        sNone.clear();
        return sNone;
    }

    // Finds a variable in the current map. asFunction is the script function's name, which
    // GetCurrentMapFor takes along with the request. The result is null without a map, and the
    // callers pass it on to helpers that allow for that.
    cKazScriptVar* LocalVar(const tString& asName, const char* asFunction)
    {
        cKazMap* pMap = cKazScriptHandler::GetCurrentMapFor(asFunction);
        return pMap ? pMap->GetVar(asName) : nullptr;
    }

    // Needs no current map, unlike LocalVar, so a missing map doesn't stop a script from reaching
    // the global variables.
    cKazScriptVar* GlobalVar(const tString& asName)
    {
        return gpBase->mpGlobalDataHandler->GetVar(asName);
    }
} // namespace

//------------------------------------------------------------------
// Local variables of the current map

void cKazScriptHandler::SetLocalVarInt(const tString& asName, int alVal)
{
    SetVarInt(LocalVar(asName, "SetLocalVarInt"), alVal);
}

void cKazScriptHandler::SetLocalVarFloat(const tString& asName, float afVal)
{
    SetVarFloat(LocalVar(asName, "SetLocalVarFloat"), afVal);
}

void cKazScriptHandler::SetLocalVarString(const tString& asName, const tString& asVal)
{
    SetVarString(LocalVar(asName, "SetLocalVarString"), asVal);
}

void cKazScriptHandler::AddLocalVarInt(const tString& asName, int alVal)
{
    AddVarInt(LocalVar(asName, "AddLocalVarInt"), alVal);
}

void cKazScriptHandler::AddLocalVarFloat(const tString& asName, float afVal)
{
    AddVarFloat(LocalVar(asName, "AddLocalVarFloat"), afVal);
}

void cKazScriptHandler::AddLocalVarString(const tString& asName, const tString& asVal)
{
    AddVarString(LocalVar(asName, "AddLocalVarString"), asVal);
}

int cKazScriptHandler::GetLocalVarInt(const tString& asName)
{
    return VarInt(LocalVar(asName, "GetLocalVarInt"));
}

float cKazScriptHandler::GetLocalVarFloat(const tString& asName)
{
    return VarFloat(LocalVar(asName, "GetLocalVarFloat"));
}

// Returns a reference to the stored text itself, so an assignment through it changes the variable
// without a call to SetLocalVarString. Without a variable the caller gets the shared empty string,
// and what it writes there is gone at the next such call.
tString& cKazScriptHandler::GetLocalVarString(const tString& asName)
{
    cKazScriptVar* pVar = LocalVar(asName, "GetLocalVarString");
    return pVar ? pVar->msVal : NoVarText();
}

//------------------------------------------------------------------
// Global variables

void cKazScriptHandler::SetGlobalVarInt(const tString& asName, int alVal)
{
    SetVarInt(GlobalVar(asName), alVal);
}

void cKazScriptHandler::SetGlobalVarFloat(const tString& asName, float afVal)
{
    SetVarFloat(GlobalVar(asName), afVal);
}

void cKazScriptHandler::SetGlobalVarString(const tString& asName, const tString& asVal)
{
    SetVarString(GlobalVar(asName), asVal);
}

void cKazScriptHandler::AddGlobalVarInt(const tString& asName, int alVal)
{
    AddVarInt(GlobalVar(asName), alVal);
}

void cKazScriptHandler::AddGlobalVarFloat(const tString& asName, float afVal)
{
    AddVarFloat(GlobalVar(asName), afVal);
}

void cKazScriptHandler::AddGlobalVarString(const tString& asName, const tString& asVal)
{
    AddVarString(GlobalVar(asName), asVal);
}

int cKazScriptHandler::GetGlobalVarInt(const tString& asName)
{
    return VarInt(GlobalVar(asName));
}

float cKazScriptHandler::GetGlobalVarFloat(const tString& asName)
{
    return VarFloat(GlobalVar(asName));
}

// Works as GetLocalVarString does: the reference leads to the live text of the global variable, or
// to the shared empty string if there is none.
tString& cKazScriptHandler::GetGlobalVarString(const tString& asName)
{
    cKazScriptVar* pVar = GlobalVar(asName);
    return pVar ? pVar->msVal : NoVarText();
}
