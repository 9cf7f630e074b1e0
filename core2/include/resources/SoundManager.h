#pragma once
// The resource manager of sound data. It loads none: CreateSoundData fails with a log line,
// and the manager only takes part in the module's life cycle.
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cResources;
    class cSound;
    class iSoundData;

    class cSoundManager : public iResourceManager
    {
    public:
        // Built over the resources module's file searcher, low-level resources and low-level
        // system; keeps the file formats of the sound module's device. No pointer is owned.
        cSoundManager(cSound* apSound, cResources* apResources);
        // Destroys every sound still held.
        ~cSoundManager() override;

        // The sound data with one more user, or null with an error line.
        iSoundData* CreateSoundData(const tString& asName, bool abStream,
                                    bool abLoopStream = false);

        // Releases one user; the sound is deleted when none is left.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }

        // The device's extensions in its order ("WAV", "OGG").
        const tStringList& GetFileFormats() const { return mlstFileFormats; }

    private:
        cSound* mpSound;
        cResources* mpResources;
        tStringList mlstFileFormats;
    };
} // namespace vyr
