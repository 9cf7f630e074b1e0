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
        LogCapture() : msPrevious(ActivePath())
        {
            ActivePath() = mDir.File("log.txt");
            vyr::SetLogFile(vyr::cString::To16Char(ActivePath()));
        }
        // Back to the capture that was active before, or to a per-process file in the temp
        // folder, never a vyr.log in the working folder.
        ~LogCapture()
        {
            ActivePath() = msPrevious;
            vyr::SetLogFile(vyr::cString::To16Char(CurrentLogPath()));
        }

        // Where the log should go when nobody else redirects it: the innermost capture alive,
        // else the idle file. Code that sends the log elsewhere for a moment returns it here.
        static std::string CurrentLogPath()
        {
            return ActivePath().empty() ? IdleLogPath() : ActivePath();
        }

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
        // How often the text stands in the log, e.g. a whole line with its newline.
        int Count(const std::string& asText) const { return CountOf(Text(), asText); }

    private:
        static std::string& ActivePath()
        {
            static std::string sPath;
            return sPath;
        }

        TempDir mDir;
        std::string msPrevious;
    };
} // namespace vyrtest
