#pragma once
// The one object a save file holds: every part of the running game a save keeps, in the order
// of the file, and the snapshots of the maps left earlier.
#include "save/InventorySaveData.h"
#include "save/ModuleSaveData.h"
#include "save/PlayerSaveData.h"
#include "save/SavedMap.h"
#include "system/SerializeClass.h"

class cKazSavedGameMapCollection;

class cKazSaveGame_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazSaveGame_SaveData)

    cKazSaveGame_SaveData() {}
    // Never deletes the collection behind mpSavedMaps: a save points it at the map handler's,
    // a load hands the one read from the file to the map handler.
    ~cKazSaveGame_SaveData() override;
    cKazSaveGame_SaveData(const cKazSaveGame_SaveData&) = delete;
    cKazSaveGame_SaveData& operator=(const cKazSaveGame_SaveData&) = delete;

    vyr::tString msMapFolder;
    cKazSavedMap mMap;
    cKazInventory_SaveData mInventory;
    cKazJournal_SaveData mJournal;
    cKazPlayer_SaveData mPlayer;
    cKazMusicHandler_SaveData mMusicHandler;
    cKazEffectHandler_SaveData mEffectHandler;
    cKazGlobalDataHandler_SaveData mGlobalDataHandler;
    cKazHintHandler_SaveData mHintHandler;
    cKazInsanityHandler_SaveData mInsanityHandler;
    cKazLoadScreenHandler_SaveData mLoadScreenHandler;
    cKazSavedGameMapCollection* mpSavedMaps = nullptr;
};
