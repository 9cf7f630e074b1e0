#pragma once
// The journal's diary series; the note, diary and quest records are the shared saved types.
// Only language entries and image names are stored, never texts.
#include <vector>

#include "core/KazTypes.h"

class cKazDiaryContainer
{
public:
    explicit cKazDiaryContainer(const vyr::tString& asType) : msType(asType) {}
    ~cKazDiaryContainer();
    cKazDiaryContainer(const cKazDiaryContainer&) = delete;
    cKazDiaryContainer& operator=(const cKazDiaryContainer&) = delete;

    vyr::tString msType;
    std::vector<cKazDiary*> mvDiaries;
};

// The icon and large image names of a note or diary: "_icon" and "_large" put before the
// extension of the file part.
vyr::tString KazJournalImageName(const vyr::tString& asFile, const char* asSuffix);
