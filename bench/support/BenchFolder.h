#pragma once
// The throw-away folder of a whole benchmark program: its log and the files it writes go
// there, under the temporary folder the tests use ($TMPDIR), never straight into /tmp.
#include <string>

#include "TestSupport.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyrbench
{
    // Made on first use; removed with everything in it when the program ends.
    inline const vyrtest::TempDir& BenchFolder()
    {
        static vyrtest::TempDir gDir;
        return gDir;
    }

    // Sends the engine log to a file of that name in BenchFolder().
    inline void LogToBenchFolder(const std::string& asName = "vyr.log")
    {
        vyr::SetLogFile(vyr::cString::To16Char(BenchFolder().File(asName)));
    }
} // namespace vyrbench
