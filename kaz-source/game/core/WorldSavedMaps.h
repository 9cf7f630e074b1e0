#pragma once
// What the world asks of the save module: the saved-map collection the map handler holds (the
// state of the maps the player left), made, emptied, deleted and used on a map change.
// Implemented by cKazSavedMapStore.
#include "system/SystemTypes.h"

class cKazMap;
class cKazSavedGameMapCollection;

class iKazWorldSavedMaps
{
public:
    virtual ~iKazWorldSavedMaps() = default;

    virtual cKazSavedGameMapCollection* CreateCollection() = 0;
    virtual void DeleteCollection(cKazSavedGameMapCollection* apCollection) = 0;
    virtual void ResetCollection(cKazSavedGameMapCollection* apCollection) = 0;

    virtual bool MapExists(cKazSavedGameMapCollection* apCollection,
                           const vyr::tString& asName) = 0;
    // The map's state into the collection as it is left, and back into it as it is entered.
    virtual void SaveMap(cKazSavedGameMapCollection* apCollection, cKazMap* apMap) = 0;
    virtual void LoadMap(cKazSavedGameMapCollection* apCollection, cKazMap* apMap) = 0;
};
