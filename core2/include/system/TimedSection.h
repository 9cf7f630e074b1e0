#pragma once
// The update trace of one named piece of an update or a frame: its name, where it stands and
// the time it took, written to the update log.
#include <cstdint>

#include "system/LowLevelSystem.h"
#include "system/Platform.h"

namespace vyr
{
    template <class tFunc>
    void TimedSection(const char* asName, const char* asFile, int alLine, tFunc aFunc)
    {
        LogUpdate("Updating %s in file %s at line %d\n", asName, asFile, alLine);
        const uint32_t lStart = cPlatform::GetApplicationTime();
        aFunc();
        LogUpdate(" Time spent: %d ms\n",
                  static_cast<int>(cPlatform::GetApplicationTime() - lStart));
    }
} // namespace vyr

#define VYR_TIMED_SECTION(aName, aBody)                                                            \
    ::vyr::TimedSection(aName, __FILE__, __LINE__, [&]() { aBody; })
