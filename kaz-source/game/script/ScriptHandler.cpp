/*
 * Registers the script functions while the handler is being constructed, and holds two checks that
 * the function bodies share. The function table supplies the entries in order, and AddFunc adapts
 * each declaration before passing it to the low-level system. Without that system an error is
 * logged and nothing is registered.
 */
#include "script/ScriptHandler.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "script/ScriptFuncTable.h"
#include "system/LowLevelSystem.h"
#include "system/System.h"

using namespace vyr;

namespace
{
    iLowLevelSystem* EngineLowLevelSystem()
    {
        // Null on a bare base without an engine, as a benchmark holds.
        if (gpBase->mpEngine == nullptr)
            return nullptr;
        return gpBase->mpEngine->GetSystem()->GetLowLevel();
    }
} // namespace

cKazScriptHandler::cKazScriptHandler() : cKazScriptHandler(EngineLowLevelSystem()) {}

cKazScriptHandler::cKazScriptHandler(iLowLevelSystem* apLowLevelSystem)
    : iKazUpdateable("KazScriptHandler"), mpLowLevelSystem(apLowLevelSystem)
{
    InitScriptFunctions();
}

cKazScriptHandler::~cKazScriptHandler() {}

void cKazScriptHandler::InitScriptFunctions()
{
    if (mpLowLevelSystem == nullptr)
    {
        Error("No script engine: script functions not registered\n");
        return;
    }
    // The table is needed only during registration; the engine receives the texts and pointers
    // from it one by one.
    cKazScriptFuncTable table;
    KazAddAllScriptFuncs(table);
    for (const cKazScriptFuncEntry& entry : table.GetSorted())
        AddFunc(entry.msDeclaration, entry.mpFunc);
}

void cKazScriptHandler::AddFunc(const tString& asDeclaration, void* apFunc)
{
    mpLowLevelSystem->AddScriptFunc(cKazScriptFuncTable::EngineDeclaration(asDeclaration), apFunc);
}

cKazMap* cKazScriptHandler::GetCurrentMapFor(const char* asFunction)
{
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    if (pMap == nullptr)
        Warning("%s(..) failed! No map was set!\n", asFunction);
    return pMap;
}

bool cKazScriptHandler::CheckCallbackName(const tString& asName, const char* asFunction)
{
    // The empty name is let through first because it means no callback. "OnOpen" passes as a plain
    // name, while "OnOpen()" is refused for its parentheses.
    if (asName.empty() || KazMapIsCallbackName(asName))
        return true;
    Warning("%s: '%s' is not a script function name; ignored\n", asFunction, asName.c_str());
    return false;
}
