/*
 * Implements the file, folder, process and text helpers with standard streams, std::filesystem and
 * POSIX calls. They share no state; apart from SetFileTime and TempDir's constructor, they report
 * failure through their results or ignore it.
 */
#include "TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "system/String.h"

namespace vyrtest
{
    TempDir::TempDir()
    {
        std::string sTemplate =
            (std::filesystem::temp_directory_path() / "vyrtest-XXXXXX").string();
        // mkdtemp writes the final name over the X's in sTemplate and returns a pointer into it,
        // so the name is copied to msPath before sTemplate goes.
        char* pPath = mkdtemp(sTemplate.data());
        if (pPath == nullptr)
        {
            std::perror("mkdtemp");
            // With an empty msPath, File would name paths directly under the root folder, so the
            // program ends instead.
            std::abort();
        }
        msPath = pPath;
    }

    TempDir::~TempDir()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(msPath, ec);
    }

    std::string ReadFile(const std::string& asPath)
    {
        std::ifstream file(asPath, std::ios::binary);
        // An empty file gives the same result; FileExists tells the two apart.
        if (!file)
            return "";
        std::ostringstream data;
        data << file.rdbuf();
        return data.str();
    }

    bool WriteFile(const std::string& asPath, const std::string& asData)
    {
        std::ofstream file(asPath, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        file.write(asData.data(), static_cast<std::streamsize>(asData.size()));
        return static_cast<bool>(file);
    }

    bool FileExists(const std::string& asPath)
    {
        std::error_code ec;
        return std::filesystem::exists(asPath, ec);
    }

    void SetFileTime(const std::string& asPath, time_t alTime)
    {
        struct timeval vTimes[2];
        vTimes[0].tv_sec = alTime;
        vTimes[0].tv_usec = 0;
        vTimes[1] = vTimes[0];
        // ASSERT_EQ leaves only this function, so the caller runs on after a failure.
        ASSERT_EQ(utimes(asPath.c_str(), vTimes), 0) << asPath;
    }

    vyr::tWString W(const std::string& asText)
    {
        return vyr::cString::To16Char(asText);
    }

    int CountOf(const std::string& asText, const std::string& asPart)
    {
        int lCount = 0;
        // Moving on by one place, not by the length of asPart, counts overlaps: "aa" in "aaa" is
        // found at 0 and 1, giving 2.
        for (size_t lPos = asText.find(asPart); lPos != std::string::npos;
             lPos = asText.find(asPart, lPos + 1))
            ++lCount;
        return lCount;
    }

    int WaitForChildOrKill(pid_t alPid, int alTimeoutMs)
    {
        int lStatus = 0;
        // Polls every 20 ms, so a timeout of 50 gives three polls, at 0, 20 and 40. A timeout of 0
        // kills the child without a poll.
        for (int lWaited = 0; lWaited < alTimeoutMs; lWaited += 20)
        {
            if (waitpid(alPid, &lStatus, WNOHANG) == alPid)
                return lStatus;
            usleep(20 * 1000);
        }
        kill(alPid, SIGKILL);
        // Reaps the killed child, which would otherwise stay behind as a zombie.
        waitpid(alPid, nullptr, 0);
        return -1;
    }

    bool LinkGameContent(const std::string& asContentDir, const std::string& asDir,
                         const std::string& asSkip)
    {
        for (const char* sFolder :
             {"core", "config", "lang", "fonts", "gui", "sounds", "music", "test", "maps"})
        {
            if (asSkip == sFolder)
                continue;
            const std::string sTarget = asContentDir + "/" + sFolder;
            const std::string sLink = asDir + "/" + sFolder;
            // symlink does not check that the target exists, but fails when the link's name is
            // taken. A relative asContentDir would be resolved from asDir, not from the working
            // folder. Links made before a failure stay.
            if (symlink(sTarget.c_str(), sLink.c_str()) != 0)
                return false;
        }
        return true;
    }
} // namespace vyrtest
