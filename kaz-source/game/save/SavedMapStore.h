#pragma once
// The saved-map collections the map handler holds, made and used for it by the save module.
// One lives for the program: the map handler's collection outlives the save handler.
#include "core/WorldSavedMaps.h"

class cKazSavedMapStore final : public iKazWorldSavedMaps
{
public:
    cKazSavedGameMapCollection* CreateCollection() override;
    void DeleteCollection(cKazSavedGameMapCollection* apCollection) override;
    void ResetCollection(cKazSavedGameMapCollection* apCollection) override;

    bool MapExists(cKazSavedGameMapCollection* apCollection, const vyr::tString& asName) override;
    void SaveMap(cKazSavedGameMapCollection* apCollection, cKazMap* apMap) override;
    void LoadMap(cKazSavedGameMapCollection* apCollection, cKazMap* apMap) override;
};
