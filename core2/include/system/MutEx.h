#pragma once
// Mutual exclusion lock handed out by cPlatform::CreateMutEx.

namespace vyr
{
    class iMutex
    {
    public:
        virtual ~iMutex() {}
        // Both return false when the lock could not be taken or given back.
        virtual bool Lock() = 0;
        virtual bool Unlock() = 0;
    };
} // namespace vyr
