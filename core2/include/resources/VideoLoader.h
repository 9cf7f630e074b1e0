#pragma once
// The base of the video file-format loaders.
#include "resources/ResourceLoader.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iLowLevelGraphics;
    class iVideoStream;

    class iVideoLoader : public iResourceLoader
    {
    public:
        iVideoLoader() : mpLowLevelGraphics(nullptr) {}
        virtual ~iVideoLoader() {}

        // The caller owns the video; null when the file cannot be read as a video.
        virtual iVideoStream* LoadVideo(const tWString& asFile) = 0;

        // Handed over by the video loader handler when the loader is added; not owned.
        void SetLowLevelGraphics(iLowLevelGraphics* apLowLevelGraphics)
        {
            mpLowLevelGraphics = apLowLevelGraphics;
        }
        iLowLevelGraphics* GetLowLevelGraphics() const { return mpLowLevelGraphics; }

    protected:
        iLowLevelGraphics* mpLowLevelGraphics;
    };
} // namespace vyr
