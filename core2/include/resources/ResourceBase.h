#pragma once
// A named, user-counted object loaded from a file and shared through its manager.
#include <cstdint>

#include "system/SystemTypes.h"

namespace vyr
{
    class iResourceBase
    {
    public:
        // alHandle is kept as it is; the framework never reads it.
        iResourceBase(const tString& asName, const tWString& asFullPath, uint32_t alHandle);
        virtual ~iResourceBase();

        iResourceBase(const iResourceBase&) = delete;
        iResourceBase& operator=(const iResourceBase&) = delete;

        virtual bool Reload() = 0;
        virtual void Unload() = 0;
        virtual void Destroy() = 0;

        // The manager's table keys on the path as it was when the resource was added, so set
        // it before adding and leave it alone while the resource is in a table.
        void SetFullPath(const tWString& asPath) { msFullPath = asPath; }
        // For loaders that read a resource from a cache under another name than its source's.
        void SetName(const tString& asName) { msName = asName; }

        // One more user; also marks the resource as just used.
        void IncUserCount();
        void DecUserCount()
        {
            if (mlUserCount > 0)
                --mlUserCount;
        }

        const tString& GetName() const { return msName; }
        const tWString& GetFullPath() const { return msFullPath; }
        uint32_t GetHandle() const { return mlHandle; }
        uint32_t GetUserCount() const { return mlUserCount; }
        bool HasUsers() const { return mlUserCount > 0; }
        // Calendar time in seconds of the construction or the last IncUserCount.
        uint32_t GetLastUsedTime() const { return mlLastUsedTime; }

        // When on, managers log each load and logged resources log their destruction.
        static bool mbLogCreateAndDelete;

    protected:
        tString msName;
        uint32_t mlHandle;
        uint32_t mlLastUsedTime;
        uint32_t mlUserCount;
        bool mbLogged;
        tWString msFullPath;

        // The manager marks the resources whose load it logged.
        friend class iResourceManager;
    };
} // namespace vyr
