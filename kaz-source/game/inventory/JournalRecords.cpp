/*
 * Frees the diaries a series owns and builds image names from a base name and a suffix.
 */
#include "inventory/JournalRecords.h"

using namespace vyr;

cKazDiaryContainer::~cKazDiaryContainer()
{
    for (cKazDiary* pDiary : mvDiaries)
        delete pDiary;
}

tString KazJournalImageName(const tString& asFile, const char* asSuffix)
{
    // Only a dot in the file part starts the extension.
    const size_t lSlash = asFile.find_last_of("/\\");
    const size_t lDot = asFile.find_last_of('.');
    // "img.v2/cellar" has its only dot before the slash, so it becomes "img.v2/cellar_icon".
    if (lDot == tString::npos || (lSlash != tString::npos && lDot < lSlash))
        return asFile + asSuffix;
    return asFile.substr(0, lDot) + asSuffix + asFile.substr(lDot);
}
