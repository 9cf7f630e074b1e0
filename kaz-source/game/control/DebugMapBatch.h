#pragma once
// Map batch files: a text list of map file names that the debug tools load one after another.
#include "system/SystemTypes.h"

// The names of a batch text in file order, split at blanks, line ends, tabs and commas; empty
// pieces are dropped.
vyr::tStringVec KazSplitMapBatch(const vyr::tString& asText);

// True when a batch name may be handed to the map loader: a relative file name below the map
// folder, at most 255 bytes of printable ASCII, no ".." or "." step, no back slash and no
// leading or doubled slash.
bool KazMapBatchNameIsSafe(const vyr::tString& asName);

// The file's safe names in order; every name refused is logged with its place. A missing or
// empty file gives no names (logged).
vyr::tStringVec KazReadMapBatchFile(const vyr::tWString& asPath);
