#pragma once
// Save file names: AutoSave_<entry>_<year>_<month>_<day>_<hour>_<minute>_<second>_<counter>.sav.
// Pruning and the newest-save search go by the date and counter written in the name, never by
// file system times, and only names of exactly this form count as the game's own saves.
#include "system/Platform.h"
#include "system/SystemTypes.h"

// The text part 2 of a save name is made of: the display-name entry with everything outside
// [A-Za-z0-9-] dropped, "NULL" when nothing is left.
vyr::tString KazSaveNameEntry(const vyr::tString& asDisplayNameEntry);

// The name for a save made at aDate (month counted from 0) with the counter alCount.
vyr::tWString KazMakeSaveName(const vyr::tWString& asPrefix, const vyr::tString& asEntry,
                              const vyr::cDate& aDate, int alCount);

// One of the game's own save names, read back.
class cKazSaveNameInfo
{
public:
    vyr::tString msEntry;
    // year, month (1 to 12), day, hour, minute, second, counter: the order saves sort in.
    int mvTime[7] = {};
};

// True for names of exactly the form above (prefix "AutoSave", plain decimal numbers, ".sav").
bool KazParseSaveName(const vyr::tWString& asName, cKazSaveNameInfo* apInfo);

// True when save a was made before save b (by the time in the names, then by name).
bool KazSaveNameOlder(const vyr::tWString& asA, const cKazSaveNameInfo& aA,
                      const vyr::tWString& asB, const cKazSaveNameInfo& aB);

// The game's own saves of a folder, oldest first.
vyr::tWStringVec KazListOwnSaves(const vyr::tWString& asFolder);

// The counter of a name made within the same second as the last one: 0 for a new second,
// else one more, back to 0 after 99.
int KazNextSaveCounter(const vyr::cDate& aLast, const vyr::cDate& aNow, int alLastCount);
