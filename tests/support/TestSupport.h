#pragma once
// Small helpers shared by the unit tests: throw-away folders, whole-file reads and writes, file
// times, the engine's wide strings, and counting a text in another.
#include <sys/types.h>

#include <ctime>
#include <string>

#include "system/SystemTypes.h"

namespace vyrtest
{
    // A fresh folder under the system temp folder, removed with everything in it on destruction.
    class TempDir
    {
    public:
        TempDir();
        ~TempDir();
        TempDir(const TempDir&) = delete;
        TempDir& operator=(const TempDir&) = delete;

        const std::string& Path() const { return msPath; }
        // Path of a file or folder inside this folder.
        std::string File(const std::string& asName) const { return msPath + "/" + asName; }

    private:
        std::string msPath;
    };

    // Whole file as bytes; empty when it cannot be read.
    std::string ReadFile(const std::string& asPath);
    // Writes the bytes, replacing the file; false when it cannot be written.
    bool WriteFile(const std::string& asPath, const std::string& asData);
    bool FileExists(const std::string& asPath);
    // Sets the file's access and modification times to alTime (seconds since 1970); a failure
    // fails the test.
    void SetFileTime(const std::string& asPath, time_t alTime);

    // Waits up to alTimeoutMs for a child process to end and returns its wait status; a child
    // still running then is killed, and -1 is returned. A guard against a hang in a test.
    int WaitForChildOrKill(pid_t alPid, int alTimeoutMs);

    // A path or name as the engine's wide string.
    vyr::tWString W(const std::string& asText);
    // How often asPart stands in asText, overlapping places counted.
    int CountOf(const std::string& asText, const std::string& asPart);

    // Links the folders of the generated content that the game reads from its working folder
    // (core, config, lang, fonts, gui, sounds, music, test, maps) from asContentDir into asDir,
    // but the one named asSkip. False when a link fails.
    bool LinkGameContent(const std::string& asContentDir, const std::string& asDir,
                         const std::string& asSkip = "");
} // namespace vyrtest
