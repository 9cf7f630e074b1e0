#pragma once
// One kind of sound object, read from a sound entity file: the names it may play as its main,
// start and stop sounds, and how they play.
#include "resources/ResourceBase.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cResources;
    class cSound;

    enum eSoundEntityType
    {
        eSoundEntityType_Main = 0,
        eSoundEntityType_Start = 1,
        eSoundEntityType_Stop = 2,
        eSoundEntityType_LastEnum
    };

    class cSoundEntityData : public iResourceBase
    {
    public:
        cSoundEntityData(const tString& asName, cResources* apResources, cSound* apSound);
        ~cSoundEntityData() override {}

        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

        // False, with an error line, when the file cannot be read or lacks SOUNDS or
        // PROPERTIES.
        bool CreateFromFile(const tWString& asFile);

        // With abSkipPrevious and three names or more, never the list's previous pick.
        const tString& GetRandomSoundName(eSoundEntityType aType, bool abSkipPrevious);

        // Loads every sample the entity may play; nothing for streamed data.
        void PreloadSounds();
        void PreloadSoundsOfType(eSoundEntityType aType);

        const tString& GetSoundName(eSoundEntityType aType, int alIdx) const;
        int GetSoundNum(eSoundEntityType aType) const;
        void SetSoundName(const tString& asName, eSoundEntityType aType, int alIdx);
        void AddSoundName(const tString& asName, eSoundEntityType aType);

        bool GetFadeStart() const { return mbFadeStart; }
        void SetFadeStart(bool abX) { mbFadeStart = abX; }
        bool GetFadeStop() const { return mbFadeStop; }
        void SetFadeStop(bool abX) { mbFadeStop = abX; }
        float GetVolume() const { return mfVolume; }
        void SetVolume(float afX) { mfVolume = afX; }
        float GetMaxDistance() const { return mfMaxDistance; }
        void SetMaxDistance(float afX) { mfMaxDistance = afX; }
        float GetMinDistance() const { return mfMinDistance; }
        void SetMinDistance(float afX) { mfMinDistance = afX; }
        bool GetStream() const { return mbStream; }
        void SetStream(bool abX) { mbStream = abX; }
        bool GetLoop() const { return mbLoop; }
        void SetLoop(bool abX) { mbLoop = abX; }
        bool GetUse3D() const { return mbUse3D; }
        void SetUse3D(bool abX) { mbUse3D = abX; }
        bool GetBlockable() const { return mbBlockable; }
        void SetBlockable(bool abX) { mbBlockable = abX; }
        float GetBlockVolumeMul() const { return mfBlockVolumeMul; }
        void SetBlockVolumeMul(float afX) { mfBlockVolumeMul = afX; }
        float GetRandom() const { return mfRandom; }
        void SetRandom(float afX) { mfRandom = afX; }
        float GetInterval() const { return mfInterval; }
        void SetInterval(float afX) { mfInterval = afX; }
        int GetPriority() const { return mlPriority; }
        void SetPriority(int alX) { mlPriority = alX; }

    private:
        cResources* mpResources;
        cSound* mpSound;

        tStringVec mvSoundNameVecs[eSoundEntityType_LastEnum];
        int mvPreviousIdx[eSoundEntityType_LastEnum] = {-1, -1, -1};

        bool mbFadeStart = true;
        bool mbFadeStop = true;
        float mfVolume = 1;
        float mfMaxDistance = 1;
        float mfMinDistance = 1;
        bool mbStream = true;
        bool mbLoop = true;
        bool mbUse3D = true;
        bool mbBlockable = false;
        float mfBlockVolumeMul = 0.6f;
        float mfRandom = 1;
        float mfInterval = 0;
        int mlPriority = 0;
    };
} // namespace vyr
