#pragma once
// Replaces a file only once its new content is complete: the content goes to a temporary
// file in the same folder (<target>.tmp-XXXXXX), which is flushed to disk and renamed over the
// target. A crash, a full disk or a failed write leaves the old file as it was. The temporary
// file is held under an exclusive lock while it is written, so a process killed mid-write
// leaves one that nobody holds, and a file another process is writing can be told from it.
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

        // True when asName (a file name without its folder) is a temporary file of this
        // writer's form; the name of the file it was to replace goes to apTarget.
        static bool IsTempName(const tString& asName, tString* apTarget);
        // Removes the temporary file at asPath when no writer holds it and it has not been
        // written to for a while (a writer that has just created it may not hold it yet).
        // True when it was removed.
        static bool RemoveAbandonedTemp(const tString& asPath);

    private:
        tString msPath;
        tString msTempPath;
        FILE* mpFile;
    };
} // namespace vyr
