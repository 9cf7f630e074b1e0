/*
 * Holds the name, path, user count and last-used time common to resources, and logs the end of
 * those whose load was logged.
 */
#include "resources/ResourceBase.h"

#include <ctime>

#include "system/LowLevelSystem.h"

namespace vyr
{
    bool iResourceBase::mbLogCreateAndDelete = false;

    static uint32_t CurrentTimeInSeconds()
    {
        return static_cast<uint32_t>(time(nullptr));
    }

    iResourceBase::iResourceBase(const tString& asName, const tWString& asFullPath,
                                 uint32_t alHandle)
        : msName(asName), mlHandle(alHandle), mlLastUsedTime(CurrentTimeInSeconds()),
          mlUserCount(0), mbLogged(false), msFullPath(asFullPath)
    {
    }

    iResourceBase::~iResourceBase()
    {
        // Only resources whose load was logged report their end, so the log stays paired.
        if (mbLogged && mbLogCreateAndDelete)
            Log("  Destroyed resource '%s'\n", msName.c_str());
    }

    void iResourceBase::IncUserCount()
    {
        ++mlUserCount;
        // The stamp is in whole seconds. The constructor sets it too, so a resource that nobody
        // has used yet still has a valid time.
        mlLastUsedTime = CurrentTimeInSeconds();
    }
} // namespace vyr
