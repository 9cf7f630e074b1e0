#include "system/SafeFileWriter.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "system/String.h"

namespace vyr
{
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
        Abort();
        if (msPath.empty())
            return nullptr;

        // Write next to the real file, so that a link keeps pointing at the new content and
        // the rename never crosses a file system.
        tString sTarget = msPath;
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
        msPath = sTarget;

        tString sTemplate = msPath + ".tmp-XXXXXX";
        int lFd = mkstemp(&sTemplate[0]);
        if (lFd < 0)
            return nullptr;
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

        bool bOk = fflush(mpFile) == 0 && ferror(mpFile) == 0;
        if (bOk)
            bOk = fsync(fileno(mpFile)) == 0;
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
} // namespace vyr
