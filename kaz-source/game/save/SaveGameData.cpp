/*
 * Registers the fields of the whole save record with the serialiser, which reads and writes them
 * by these entries.
 */
#include "save/SaveGameData.h"

#include "save/SavedGameMap.h"

using namespace vyr;

// mpSavedMaps is the one entry held by pointer, so it may be null; the others are part of the
// record itself and exist in each one.
VYR_SERIALIZE_BEGIN_ROOT(cKazSaveGame_SaveData)
VYR_SERIALIZE_VAR(msMapFolder, eSerializeType_String)
VYR_SERIALIZE_VAR(mMap, eSerializeType_Class)
VYR_SERIALIZE_VAR(mInventory, eSerializeType_Class)
VYR_SERIALIZE_VAR(mJournal, eSerializeType_Class)
VYR_SERIALIZE_VAR(mPlayer, eSerializeType_Class)
VYR_SERIALIZE_VAR(mMusicHandler, eSerializeType_Class)
VYR_SERIALIZE_VAR(mEffectHandler, eSerializeType_Class)
VYR_SERIALIZE_VAR(mGlobalDataHandler, eSerializeType_Class)
VYR_SERIALIZE_VAR(mHintHandler, eSerializeType_Class)
VYR_SERIALIZE_VAR(mInsanityHandler, eSerializeType_Class)
VYR_SERIALIZE_VAR(mLoadScreenHandler, eSerializeType_Class)
VYR_SERIALIZE_VAR(mpSavedMaps, eSerializeType_ClassPointer)
VYR_SERIALIZE_END(cKazSaveGame_SaveData)

// Out of line: the registration above stays linked wherever the record is made.
cKazSaveGame_SaveData::~cKazSaveGame_SaveData() {}
