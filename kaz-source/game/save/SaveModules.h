#pragma once
// The game modules a save keeps, one row each: how its record is taken from the running module,
// how it is put back, and how the module is reset before a load. The rows are in the order a
// load applies them:
// - the map first: the records after it name the map's entities (the player's held body, a
//   lamp's light) and are handed the map they are restored into;
// - the hints next: the hints already given are known before anything else is restored, so
//   nothing put back after them (the player's lantern, a journal page) shows one again;
// - then the player, the inventory and the journal, the music, the effects, the global
//   variables, insanity and the load screen, which read nothing of each other.
// A save takes and a load resets in the same order; the modules read only their own state
// there, so the order matters for restoring alone. The message handler keeps nothing in a save
// and is only reset.
#include <vector>

class cKazMap;
class cKazSaveGame_SaveData;

struct cKazSaveModule
{
    const char* msName;
    // The record from the running module; null for a module a save does not keep.
    void (*mSave)(cKazSaveGame_SaveData& aData);
    // The record back into the module, in the map the load runs in.
    void (*mRestore)(cKazSaveGame_SaveData& aData, cKazMap* apMap);
    // Before a load into a running map; null for the map, which the load rebuilds itself.
    void (*mReset)();
};

const std::vector<cKazSaveModule>& KazSaveModules();
