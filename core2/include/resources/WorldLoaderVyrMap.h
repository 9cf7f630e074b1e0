#pragma once
// The loader of the engine's map files ("map"). It reads no map: every load fails with a log
// line.
#include "resources/WorldLoaderHandler.h"

namespace vyr
{
    class cWorldLoaderVyrMap : public iWorldLoader
    {
    public:
        cWorldLoaderVyrMap();
        ~cWorldLoaderVyrMap() override;

        cWorld* LoadWorld(const tWString& asFile, unsigned int alFlags) override;
    };
} // namespace vyr
