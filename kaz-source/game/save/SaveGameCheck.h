#pragma once
// What a save file read into its record must pass before the running game is touched. The file
// comes from outside: it may name folders and files to load, and names that end up in script
// call texts.
#include <vector>

#include "system/SerializeClass.h"
#include "system/SystemTypes.h"

class cKazSaveGame_SaveData;
class cKazPlayer_SaveData;

// A map folder the game knows and a map file inside it: the folder one of avKnownFolders
// (exactly), the file name that folder followed by a relative name ending in ".map" with no
// ".." part, no back slash and no control character.
bool KazCheckSaveMapFile(const vyr::tString& asFolder, const vyr::tString& asFileName,
                         const std::vector<vyr::tString>& avKnownFolders, vyr::tString* apReason);

// Every name in the record and everything below it: fields whose name holds "Callback" or
// "Func" are script function names or empty; entity names (a record's msName) and the names of
// entities and items that callbacks refer to are made of [A-Za-z0-9_.-]; entity file names
// are relative without "..". False with the first offending field in apReason.
bool KazCheckSaveNames(vyr::iSerializable* apRecord, vyr::tString* apReason);

// The player's own: a state a save keeps with a record of that state's class (or none), the
// files it loads by name inside the game's folders, the hands' state one they have and their
// hand object and animation plain names.
bool KazCheckSavePlayer(cKazPlayer_SaveData* apPlayer, vyr::tString* apReason);

// The map file, the player and every name, as above.
bool KazCheckSaveGame(cKazSaveGame_SaveData* apData,
                      const std::vector<vyr::tString>& avKnownFolders, vyr::tString* apReason);
