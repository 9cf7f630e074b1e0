#pragma once
// The update trace of one named piece of a scene or world update.
#include <cstdint>

#include "system/LowLevelSystem.h"
#include "system/Platform.h"

namespace vyr
{
    template <class tFunc>
    void SceneTimedSection(const char* asName, const char* asFile, int alLine, tFunc aFunc)
    {
        LogUpdate("Updating %s in file %s at line %d\n", asName, asFile, alLine);
        const uint32_t lStart = cPlatform::GetApplicationTime();
        aFunc();
        LogUpdate(" Time spent: %d ms\n",
                  static_cast<int>(cPlatform::GetApplicationTime() - lStart));
    }
} // namespace vyr

#define VYR_SCENE_TIMED(aName, aBody)                                                              \
    ::vyr::SceneTimedSection(aName, __FILE__, __LINE__, [&]() { aBody; })
