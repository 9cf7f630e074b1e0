#pragma once
// A sound placed in a world. Sound entities come with the sound module; so far this is only
// the entity others attach and place.
#include "scene/Entity3D.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cSoundEntity : public iEntity3D
    {
    public:
        explicit cSoundEntity(const tString& asName) : iEntity3D(asName) {}
        ~cSoundEntity() override {}

        tString GetEntityType() override { return "SoundEntity"; }
    };
} // namespace vyr
