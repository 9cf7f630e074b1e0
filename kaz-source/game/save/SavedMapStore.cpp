/*
 * Forwards the map handler's requests to the collection passed in, so the handler can use saved
 * maps through an interface; the store keeps no state.
 */
#include "save/SavedMapStore.h"

#include "save/SavedGameMap.h"

cKazSavedGameMapCollection* cKazSavedMapStore::CreateCollection()
{
    return new cKazSavedGameMapCollection();
}

void cKazSavedMapStore::DeleteCollection(cKazSavedGameMapCollection* apCollection)
{
    // The full class definition is included here, so delete runs the collection's destructor.
    delete apCollection;
}

void cKazSavedMapStore::ResetCollection(cKazSavedGameMapCollection* apCollection)
{
    apCollection->Reset();
}

bool cKazSavedMapStore::MapExists(cKazSavedGameMapCollection* apCollection,
                                  const vyr::tString& asName)
{
    return apCollection->MapExists(asName);
}

void cKazSavedMapStore::SaveMap(cKazSavedGameMapCollection* apCollection, cKazMap* apMap)
{
    apCollection->SaveMap(apMap);
}

void cKazSavedMapStore::LoadMap(cKazSavedGameMapCollection* apCollection, cKazMap* apMap)
{
    apCollection->LoadMap(apMap);
}
