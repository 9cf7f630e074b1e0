#include "save/ModuleSaveData.h"

#include <set>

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

VYR_SERIALIZE_BEGIN_ROOT(cKazMusicHandler_SaveData)
VYR_SERIALIZE_END(cKazMusicHandler_SaveData)
VYR_SERIALIZE_BEGIN_ROOT(cKazEffectHandler_SaveData)
VYR_SERIALIZE_END(cKazEffectHandler_SaveData)
VYR_SERIALIZE_BEGIN_ROOT(cKazHintHandler_SaveData)
VYR_SERIALIZE_END(cKazHintHandler_SaveData)
VYR_SERIALIZE_BEGIN_ROOT(cKazInsanityHandler_SaveData)
VYR_SERIALIZE_END(cKazInsanityHandler_SaveData)

void cKazGlobalDataHandler_SaveData::FromGlobalDataHandler(cKazGlobalDataHandler* apHandler)
{
    for (const auto& var : apHandler->GetVarMap())
        mlstVars.mlstList.push_back(var.second);
}

void cKazGlobalDataHandler_SaveData::ToGlobalDataHandler(cKazMap* apMap,
                                                         cKazGlobalDataHandler* apHandler)
{
    (void)apMap;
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

void cKazLoadScreenHandler_SaveData::ToLoadScreenHandler(cKazMap* apMap,
                                                         cKazLoadScreenHandler* apHandler)
{
    (void)apMap;
    apHandler->msLoadTextCat = msLoadTextCat;
    apHandler->msLoadTextEntry = msLoadTextEntry;
    apHandler->msLoadTextImage = msLoadTextImage;
    apHandler->mlTextRandomNum = mlTextRandomNum;
    apHandler->mlPrevTextNumBitFlags = mlPrevTextNumBitFlags;
}
