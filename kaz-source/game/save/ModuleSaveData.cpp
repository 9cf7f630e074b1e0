/*
 * Carries the global script variables, the load screen's text state and the hint names between
 * their handlers and serializable records. Saving appends to the record's lists, so it expects an
 * empty record. Restoring differs by module: the variables are written over those already in the
 * handler, the load screen fields are simply assigned, and both hint lists are emptied before they
 * are filled.
 */
#include "save/ModuleSaveData.h"

#include <set>

#include "hud/HintHandler.h"
#include "hud/LoadScreenHandler.h"
#include "script/GlobalDataHandler.h"

using namespace vyr;

VYR_SERIALIZE_BEGIN_ROOT(cKazGlobalDataHandler_SaveData)
VYR_SERIALIZE_CONTAINER(mlstVars, eSerializeType_Class)
VYR_SERIALIZE_END(cKazGlobalDataHandler_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cKazLoadScreenHandler_SaveData)
VYR_SERIALIZE_VAR(msLoadTextCat, eSerializeType_String)
VYR_SERIALIZE_VAR(msLoadTextEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(msLoadTextImage, eSerializeType_String)
VYR_SERIALIZE_VAR(mlTextRandomNum, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlPrevTextNumBitFlags, eSerializeType_Int32)
VYR_SERIALIZE_END(cKazLoadScreenHandler_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cKazHintHandler_Hint_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_END(cKazHintHandler_Hint_SaveData)
VYR_SERIALIZE_BEGIN_ROOT(cKazHintHandler_SaveData)
VYR_SERIALIZE_CONTAINER(mlstHintsGiven, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstHintsBlocked, eSerializeType_Class)
VYR_SERIALIZE_END(cKazHintHandler_SaveData)

void cKazGlobalDataHandler_SaveData::FromGlobalDataHandler(cKazGlobalDataHandler* apHandler)
{
    // Only the mapped value is stored; the variable carries its own name, which the restore uses
    // to find it again.
    for (const auto& var : apHandler->GetVarMap())
        mlstVars.mlstList.push_back(var.second);
}

void cKazGlobalDataHandler_SaveData::ToGlobalDataHandler(cKazMap*, cKazGlobalDataHandler* apHandler)
{
    // insert reports true only for a name not seen before, so the first entry wins: "door" = "1"
    // followed by "door" = "2" leaves "1". Nothing is cleared, so a variable absent from the
    // record is not touched here.
    std::set<tString> setDone;
    for (const cKazScriptVar& var : mlstVars.mlstList)
        if (setDone.insert(var.msName).second)
            apHandler->GetVar(var.msName)->msVal = var.msVal;
}

void cKazLoadScreenHandler_SaveData::FromLoadScreenHandler(cKazLoadScreenHandler* apHandler)
{
    msLoadTextCat = apHandler->msLoadTextCat;
    msLoadTextEntry = apHandler->msLoadTextEntry;
    msLoadTextImage = apHandler->msLoadTextImage;
    mlTextRandomNum = apHandler->mlTextRandomNum;
    mlPrevTextNumBitFlags = apHandler->mlPrevTextNumBitFlags;
}

void cKazLoadScreenHandler_SaveData::ToLoadScreenHandler(cKazMap*, cKazLoadScreenHandler* apHandler)
{
    // All five fields are overwritten, so a default record empties the three strings and sets both
    // numbers to 0.
    apHandler->msLoadTextCat = msLoadTextCat;
    apHandler->msLoadTextEntry = msLoadTextEntry;
    apHandler->msLoadTextImage = msLoadTextImage;
    apHandler->mlTextRandomNum = mlTextRandomNum;
    apHandler->mlPrevTextNumBitFlags = mlPrevTextNumBitFlags;
}

void cKazHintHandler_SaveData::FromHintHandler(cKazHintHandler* apHandler)
{
    // The list is serialized as class objects, so each bare name is wrapped in a one-field record.
    for (const tString& sName : apHandler->mlstHintsGiven)
    {
        mlstHintsGiven.mlstList.emplace_back();
        mlstHintsGiven.mlstList.back().msName = sName;
    }
    for (const tString& sName : apHandler->mlstHintsBlocked)
    {
        mlstHintsBlocked.mlstList.emplace_back();
        mlstHintsBlocked.mlstList.back().msName = sName;
    }
}

void cKazHintHandler_SaveData::ToHintHandler(cKazMap*, cKazHintHandler* apHandler)
{
    // Cleared first so that the result is exactly the saved names, without hints given before the
    // load.
    apHandler->mlstHintsGiven.clear();
    for (const cKazHintHandler_Hint_SaveData& hint : mlstHintsGiven.mlstList)
        apHandler->mlstHintsGiven.insert(hint.msName);
    // Handled apart from the given hints: a name saved in both lists returns to both.
    apHandler->mlstHintsBlocked.clear();
    for (const cKazHintHandler_Hint_SaveData& hint : mlstHintsBlocked.mlstList)
        apHandler->mlstHintsBlocked.insert(hint.msName);
}
