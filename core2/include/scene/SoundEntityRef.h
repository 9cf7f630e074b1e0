#pragma once
// A sound entity kept by something the world does not tell when the entity goes (a joint's
// move sound, a body's scrape and roll sounds, a rope's motor sound): the pointer with the
// creation number the entity had when it was taken. A later entity may reuse the address; the
// world knows the pair only while that same entity lives.
namespace vyr
{
    class cSoundEntity;
    class cWorld;

    class cSoundEntityRef
    {
    public:
        cSoundEntityRef() = default;
        explicit cSoundEntityRef(cSoundEntity* apEntity) { Set(apEntity); }

        // Takes the entity's creation number now; null forgets.
        void Set(cSoundEntity* apEntity);
        void Reset() { Set(nullptr); }

        cSoundEntity* Get() const { return mpEntity; }
        int GetCreationCount() const { return mlCreationCount; }
        // The entity while apWorld still holds this same one; null otherwise (and for a null
        // world).
        cSoundEntity* Alive(cWorld* apWorld) const;

    private:
        cSoundEntity* mpEntity = nullptr;
        int mlCreationCount = -1;
    };
} // namespace vyr
