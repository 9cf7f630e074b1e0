#pragma once
// A plain-text log file that is opened lazily and flushed after every write.
#include <cstdio>

#include "system/SystemTypes.h"

namespace vyr
{
    class cLogWriter
    {
    public:
        // Stores the name; the file is opened by the first write.
        cLogWriter(const tWString& asFileName);
        ~cLogWriter();

        cLogWriter(const cLogWriter&) = delete;
        cLogWriter& operator=(const cLogWriter&) = delete;

        // Writes the text and flushes it. When no file can be opened the text is dropped; the
        // next write tries again.
        void Write(const tString& asMessage);
        // Empties the file by reopening it.
        void Clear();
        // A different name closes the current file and creates or empties the new one at once.
        void SetFileName(const tWString& asFile);
        // Closes the open file, if any, and opens the file name for writing, truncating it.
        void ReopenFile();

    private:
        FILE* mpFile;
        tWString msFileName;
    };

    // The main log ("vyr.log") and the update trace ("vyr_update.log").
    extern cLogWriter gLogWriter;
    extern cLogWriter gUpdateLogWriter;
} // namespace vyr
