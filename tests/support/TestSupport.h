#pragma once
// Small helpers shared by the unit tests: throw-away folders and whole-file reads.
#include <string>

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
} // namespace vyrtest
