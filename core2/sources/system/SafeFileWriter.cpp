/*
 * Writes a file by filling a temporary one beside it and renaming that over the target once the
 * content is complete. Open creates and locks the temporary file and hands out its stream, the
 * caller writes to it, and Commit flushes, closes and renames; Abort, which the destructor also
 * calls, deletes what was not committed. A non-empty msTempPath marks a temporary file still to be
 * removed. IsTempName and RemoveAbandonedTemp serve clean-up: they recognise leftovers by name and
 * delete those whose writer is gone.
 */
#include "system/SafeFileWriter.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/String.h"

namespace vyr
{
    namespace
    {
        const char kTempMark[] = ".tmp-";
        // What mkstemp puts in place of the template's Xs.
        const size_t kTempRandomChars = 6;
        // A temporary file written to this recently may belong to a writer between creating
        // it and taking its lock.
        const time_t kAbandonedAfterSeconds = 2;

        bool IsTempChar(char c)
        {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        }
    } // namespace

    cSafeFileWriter::cSafeFileWriter(const tWString& asPath)
        : msPath(cString::To8Char(asPath)), mpFile(nullptr)
    {
    }

    cSafeFileWriter::~cSafeFileWriter()
    {
        Abort();
    }

    FILE* cSafeFileWriter::Open()
    {
        // A second Open drops the uncommitted file of the first.
        Abort();
        if (msPath.empty())
            return nullptr;

        // Write next to the real file, so that a link keeps pointing at the new content and
        // the rename never crosses a file system.
        tString sTarget = msPath;
        // Used for a new target; an existing one passes on its own permission bits below, since
        // mkstemp creates files with owner-only access.
        mode_t mode = 0644;
        struct stat linkStat;
        if (lstat(msPath.c_str(), &linkStat) == 0)
        {
            if (S_ISLNK(linkStat.st_mode))
            {
                char sReal[PATH_MAX];
                if (realpath(msPath.c_str(), sReal) != nullptr)
                    sTarget = sReal;
            }
            struct stat fileStat;
            if (stat(sTarget.c_str(), &fileStat) == 0)
                mode = fileStat.st_mode & 07777;
        }
        // Commit renames onto this path, so it must be the resolved one: renaming onto the link
        // would replace the link itself.
        msPath = sTarget;

        tString sTemplate = msPath + kTempMark + tString(kTempRandomChars, 'X');
        int lFd = mkstemp(&sTemplate[0]);
        if (lFd < 0)
            return nullptr;
        // Held until the file is closed, by Commit, Abort or the process's end.
        flock(lFd, LOCK_EX | LOCK_NB);
        fchmod(lFd, mode);

        mpFile = fdopen(lFd, "wb");
        if (mpFile == nullptr)
        {
            close(lFd);
            unlink(sTemplate.c_str());
            return nullptr;
        }
        msTempPath = sTemplate;
        return mpFile;
    }

    bool cSafeFileWriter::Commit()
    {
        if (mpFile == nullptr)
            return false;

        // fsync covers only what has reached the kernel, so the stream's buffer has to be flushed
        // first.
        bool bOk = fflush(mpFile) == 0 && ferror(mpFile) == 0;
        if (bOk)
            bOk = fsync(fileno(mpFile)) == 0;
        // fclose stands before && so that it runs even after an earlier failure.
        bOk = (fclose(mpFile) == 0) && bOk;
        mpFile = nullptr;

        if (bOk)
            bOk = rename(msTempPath.c_str(), msPath.c_str()) == 0;
        if (bOk == false)
            unlink(msTempPath.c_str());
        msTempPath.clear();
        return bOk;
    }

    void cSafeFileWriter::Abort()
    {
        if (mpFile != nullptr)
        {
            fclose(mpFile);
            mpFile = nullptr;
        }
        if (msTempPath.empty() == false)
        {
            unlink(msTempPath.c_str());
            msTempPath.clear();
        }
    }

    bool cSafeFileWriter::IsTempName(const tString& asName, tString* apTarget)
    {
        const size_t lMark = sizeof(kTempMark) - 1;
        if (asName.size() <= lMark + kTempRandomChars)
            return false;
        // For "a.txt.tmp-Ab12Cd" this is 16 - 6 - 5 = 5, leaving "a.txt" as the target. The size
        // check above guarantees a target of at least one character.
        const size_t lTargetEnd = asName.size() - kTempRandomChars - lMark;
        if (asName.compare(lTargetEnd, lMark, kTempMark) != 0)
            return false;
        for (size_t i = lTargetEnd + lMark; i < asName.size(); ++i)
            if (!IsTempChar(asName[i]))
                return false;
        if (apTarget)
            *apTarget = asName.substr(0, lTargetEnd);
        return true;
    }

    bool cSafeFileWriter::RemoveAbandonedTemp(const tString& asPath)
    {
        const int lFd = open(asPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (lFd < 0)
            return false;
        struct stat fileStat;
        // The lock is tried last and without waiting; it fails while a writer still holds its own.
        bool bRemove = fstat(lFd, &fileStat) == 0 && S_ISREG(fileStat.st_mode) &&
                       time(nullptr) - fileStat.st_mtime >= kAbandonedAfterSeconds &&
                       flock(lFd, LOCK_EX | LOCK_NB) == 0;
        if (bRemove)
            bRemove = unlink(asPath.c_str()) == 0;
        close(lFd);
        return bRemove;
    }
} // namespace vyr
