#pragma once
// A loaded sound file: a sample shared by path, or a stream opened per request.
#include "resources/ResourceBase.h"

namespace vyr
{
    class iSoundChannel;
    class cSoundManager;

    class iSoundData : public iResourceBase
    {
    public:
        iSoundData(const tString& asName, bool abStream)
            : iResourceBase(asName, tWString(), 0), mbStream(abStream), mbLoopStream(false),
              mpSoundManger(nullptr)
        {
        }
        ~iSoundData() override {}

        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

        virtual bool CreateFromFile(const tWString& asFile) = 0;
        // Null when no voice is free.
        virtual iSoundChannel* CreateChannel(int alPriority) = 0;
        virtual bool IsStereo() = 0;

        bool IsStream() const { return mbStream; }
        void SetLoopStream(bool abX) { mbLoopStream = abX; }
        bool GetLoopStream() const { return mbLoopStream; }

        void SetSoundManager(cSoundManager* apManager) { mpSoundManger = apManager; }
        cSoundManager* GetSoundManager() const { return mpSoundManger; }

    protected:
        bool mbStream;
        bool mbLoopStream;
        cSoundManager* mpSoundManger;
    };
} // namespace vyr
