#include "resources/WorldLoaderVyrMap.h"

#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    cWorldLoaderVyrMap::cWorldLoaderVyrMap()
    {
        AddSupportedExtension("map");
    }

    cWorldLoaderVyrMap::~cWorldLoaderVyrMap() {}

    cWorld* cWorldLoaderVyrMap::LoadWorld(const tWString& asFile, unsigned int alFlags)
    {
        (void)alFlags;
        Error("Can't load map '%s': maps are not supported in this build\n",
              cString::To8Char(asFile).c_str());
        return nullptr;
    }
} // namespace vyr
