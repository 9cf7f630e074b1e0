#include "TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vyrtest
{
    TempDir::TempDir()
    {
        std::string sTemplate =
            (std::filesystem::temp_directory_path() / "vyrtest-XXXXXX").string();
        char* pPath = mkdtemp(sTemplate.data());
        if (pPath == nullptr)
        {
            std::perror("mkdtemp");
            std::abort();
        }
        msPath = pPath;
    }

    TempDir::~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(msPath, ec);
    }

    std::string ReadFile(const std::string& asPath)
    {
        std::ifstream file(asPath, std::ios::binary);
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
} // namespace vyrtest
