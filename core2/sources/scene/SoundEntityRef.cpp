/*
 * Pairs a sound entity pointer with its creation count, so that the world can confirm the very
 * same entity still exists before the pointer is handed out.
 */
#include "scene/SoundEntityRef.h"

#include "scene/SoundEntity.h"
#include "scene/World.h"

namespace vyr
{
    void cSoundEntityRef::Set(cSoundEntity* apEntity)
    {
        mpEntity = apEntity;
        mlCreationCount = apEntity != nullptr ? apEntity->GetCreationCount() : -1;
    }

    cSoundEntity* cSoundEntityRef::Alive(cWorld* apWorld) const
    {
        if (mpEntity == nullptr || apWorld == nullptr ||
            !apWorld->SoundEntityExists(mpEntity, mlCreationCount))
            return nullptr;
        return mpEntity;
    }
} // namespace vyr
