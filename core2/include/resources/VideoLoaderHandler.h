#pragma once
// Owns the video loaders and picks one by file extension.
#include "resources/ResourceLoaderHandler.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cResources;
    class iLowLevelGraphics;
    class iVideoStream;

    class cVideoLoaderHandler : public iResourceLoaderHandler
    {
    public:
        // apLowLevelGraphics is the graphics module's device, handed to every loader added.
        // None of the pointers is owned.
        cVideoLoaderHandler(cResources* apResources, cGraphics* apGraphics,
                            iLowLevelGraphics* apLowLevelGraphics);
        virtual ~cVideoLoaderHandler();

        // The caller owns the video. Null when no loader reads the extension or it fails.
        iVideoStream* LoadVideo(const tWString& asFile);

        cResources* GetResources() const { return mpResources; }
        cGraphics* GetGraphics() const { return mpGraphics; }

    protected:
        void SetupLoader(iResourceLoader* apLoader) override;

    private:
        cResources* mpResources;
        cGraphics* mpGraphics;
        iLowLevelGraphics* mpLowLevelGraphics;
    };
} // namespace vyr
