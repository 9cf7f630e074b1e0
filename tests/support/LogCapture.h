#pragma once
// Sends the engine log to a throw-away file for the lifetime of the object.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "TestSupport.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyrtest
{
    class LogCapture
    {
    public:
        LogCapture() { vyr::SetLogFile(vyr::cString::To16Char(mDir.File("log.txt"))); }
        // Back to a per-process file in the temp folder, never a vyr.log in the working folder.
        ~LogCapture() { vyr::SetLogFile(vyr::cString::To16Char(IdleLogPath())); }

        static std::string IdleLogPath()
        {
            return (std::filesystem::temp_directory_path() /
                    ("vyrtest-idle-" + std::to_string(getpid()) + ".log"))
                .string();
        }

        std::string Text() const { return ReadFile(mDir.File("log.txt")); }
        bool Contains(const std::string& asText) const
        {
            return Text().find(asText) != std::string::npos;
        }

    private:
        TempDir mDir;
    };
} // namespace vyrtest
