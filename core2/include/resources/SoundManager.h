#pragma once
// The resource manager of sound data. Samples are shared by full path; every stream request
// loads a new data object, kept in a list of its own and deleted with its last user.
#include <list>

#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cResources;
    class cSound;
    class iSoundData;

    typedef std::list<iSoundData*> tSoundDataList;

    class cSoundManager : public iResourceManager
    {
    public:
        // Built over the resources module's file searcher, low-level resources and low-level
        // system; keeps the file formats of the sound module's device. No pointer is owned.
        cSoundManager(cSound* apSound, cResources* apResources);
        // Destroys every sound still held.
        ~cSoundManager() override;

        // Null when no file is found or the device cannot load it. The caller's channel adds
        // the user.
        iSoundData* CreateSoundData(const tString& asName, bool abStream,
                                    bool abLoopStream = false);

        // Releases one user. A stream without users is deleted; a sample stays loaded until
        // DestroyUnused or DestroyAll.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }
        void DestroyAll() override;

        // The device's extensions in its order ("WAV", "OGG").
        const tStringList& GetFileFormats() const { return mlstFileFormats; }
        const tSoundDataList& GetStreams() const { return mlstSoundData; }

        void FindStreamPath(const tString& asName, tWString& asFilePath);
        iSoundData* FindSampleData(const tString& asName, tWString& asFilePath);

    private:
        cSound* mpSound;
        cResources* mpResources;
        tStringList mlstFileFormats;
        tSoundDataList mlstSoundData;
    };
} // namespace vyr
