#pragma once
// A video resource: decodes its file frame by frame in step with the engine clock and copies
// the current frame into a texture on request, from where the GUI or a material shows it.
#include "resources/ResourceBase.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iTexture;

    class iVideoStream : public iResourceBase
    {
    public:
        iVideoStream(const tString& asName, const tWString& asFullPath)
            : iResourceBase(asName, asFullPath, 0)
        {
        }
        virtual ~iVideoStream() {}

        // Videos are never reloaded or unloaded; the video manager deletes them.
        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

        // Advances the play clock by afTimeStep seconds and decodes the frames that fell due.
        virtual void Update(float afTimeStep) = 0;

        virtual void Play() = 0;
        // Stops and rewinds to the first frame.
        virtual void Stop() = 0;
        // A paused video keeps its clock and decodes nothing.
        virtual void Pause(bool abX) = 0;
        virtual bool IsPaused() = 0;

        // A looping video rewinds and goes on at its end; otherwise it rewinds and stops.
        virtual void SetLoop(bool abX) = 0;
        virtual bool IsLooping() = 0;

        // Uploads the latest decoded frame, when there is one not yet copied, to level 0 of
        // the texture, which must hold at least the picture size.
        virtual void CopyToTexture(iTexture* apTexture) = 0;

        // The file the video plays; empty until loaded.
        const tWString& GetFilePath() const { return msFilePath; }

    protected:
        tWString msFilePath;
    };
} // namespace vyr
