#pragma once
// A sound placed in a world. The world creates, updates and deletes it; what it plays comes
// with the sound module. Holders keep the pair (entity, creation number) and ask the world
// whether it still exists, so a reused address is not mistaken for the old entity.
#include "scene/Entity3D.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cSoundEntity : public iEntity3D
    {
    public:
        explicit cSoundEntity(const tString& asName, bool abRemoveWhenOver = false)
            : iEntity3D(asName), mbRemoveWhenOver(abRemoveWhenOver)
        {
        }
        ~cSoundEntity() override {}

        tString GetEntityType() override { return "SoundEntity"; }

        // Nothing plays yet, so nothing stops.
        virtual bool IsStopped() { return false; }
        bool GetRemoveWhenOver() const { return mbRemoveWhenOver; }

        // Given by the world at creation.
        void SetCreationCount(int alX) { mlCreationCount = alX; }
        int GetCreationCount() const { return mlCreationCount; }

    private:
        bool mbRemoveWhenOver;
        int mlCreationCount = -1;
    };
} // namespace vyr
