#include "system/LogWriter.h"

#include "system/String.h"

namespace vyr
{
    // Constructed before, and destroyed after, every ordinary static object of the program, so
    // that code running in other static constructors and destructors can still log.
    cLogWriter gLogWriter __attribute__((init_priority(101))) (L"vyr.log");
    cLogWriter gUpdateLogWriter __attribute__((init_priority(101))) (L"vyr_update.log");

    //-----------------------------------------------------------------------

    cLogWriter::cLogWriter(const tWString& asFileName) : mpFile(nullptr), msFileName(asFileName) {}

    cLogWriter::~cLogWriter()
    {
        if (mpFile)
            fclose(mpFile);
        mpFile = nullptr;
    }

    //-----------------------------------------------------------------------

    void cLogWriter::Write(const tString& asMessage)
    {
        if (mpFile == nullptr)
            ReopenFile();
        if (mpFile == nullptr)
            return;

        fwrite(asMessage.data(), 1, asMessage.size(), mpFile);
        // Flushed per line so the log is complete up to the last line even if the program dies.
        fflush(mpFile);
    }

    //-----------------------------------------------------------------------

    void cLogWriter::Clear()
    {
        ReopenFile();
        if (mpFile)
            fflush(mpFile);
    }

    //-----------------------------------------------------------------------

    void cLogWriter::SetFileName(const tWString& asFile)
    {
        if (msFileName == asFile)
            return;
        msFileName = asFile;
        ReopenFile();
    }

    //-----------------------------------------------------------------------

    void cLogWriter::ReopenFile()
    {
        if (mpFile)
            fclose(mpFile);
        // A name that has no 8-bit form becomes "", which fails to open like a missing folder.
        mpFile = fopen(cString::To8Char(msFileName).c_str(), "w");
    }
} // namespace vyr
