#pragma once
// Replaces a file only once its new content is complete: the content goes to a temporary
// file in the same folder, which is flushed to disk and renamed over the target. A crash, a
// full disk or a failed write leaves the old file as it was.
#include <cstdio>

#include "system/SystemTypes.h"

namespace vyr
{
    class cSafeFileWriter
    {
    public:
        explicit cSafeFileWriter(const tWString& asPath);
        // Removes the temporary file when Commit was not reached.
        ~cSafeFileWriter();

        cSafeFileWriter(const cSafeFileWriter&) = delete;
        cSafeFileWriter& operator=(const cSafeFileWriter&) = delete;

        // Creates the temporary file; null when the path is empty, not representable in 8 bits
        // or its folder cannot be written. Write to the returned stream, do not close it.
        FILE* Open();
        // Flushes, syncs and closes the temporary file and renames it over the target. False
        // (with the target untouched and the temporary file removed) when any step fails.
        bool Commit();
        // Drops the new content; the target stays as it was.
        void Abort();

    private:
        tString msPath;
        tString msTempPath;
        FILE* mpFile;
    };
} // namespace vyr
