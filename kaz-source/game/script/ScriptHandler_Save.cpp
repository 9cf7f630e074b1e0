// cKazScriptHandler: saving from a level script, and forgetting the maps left earlier (positions 32
// and 35).
#include "core/KazBase.h"
#include "map/MapHandler.h"
#include "save/SaveHandler.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"

using namespace vyr;

void KazAddScriptFuncs_Save(cKazScriptFuncTable& aTable)
{
    using H = cKazScriptHandler;
    aTable.Add(32, "void AutoSave()", &H::AutoSave);
    aTable.Add(35, "void ClearSavedMaps()", &H::ClearSavedMaps);
}

// Written before the call returns; a failure is logged and told to the player by the handler.
void cKazScriptHandler::AutoSave()
{
    gpBase->mpSaveHandler->AutoSave();
}

// Every map left earlier loads fresh from its file on the next visit.
void cKazScriptHandler::ClearSavedMaps()
{
    gpBase->mpMapHandler->ClearSaveMapCollection();
}
