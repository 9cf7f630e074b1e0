/*
 * Picks the loader for a video file and has it open the stream. SetupLoader gives video loaders
 * the low-level graphics, and LoadVideo then chooses one by file and returns null when none fits.
 */
#include "resources/VideoLoaderHandler.h"

#include "graphics/VideoStream.h"
#include "resources/VideoLoader.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    cVideoLoaderHandler::cVideoLoaderHandler(cResources* apResources, cGraphics* apGraphics,
                                             iLowLevelGraphics* apLowLevelGraphics)
        : mpResources(apResources), mpGraphics(apGraphics), mpLowLevelGraphics(apLowLevelGraphics)
    {
    }

    cVideoLoaderHandler::~cVideoLoaderHandler() {}

    void cVideoLoaderHandler::SetupLoader(iResourceLoader* apLoader)
    {
        // The cast gives null for a loader of another kind, which is then left without graphics
        // and is refused later in LoadVideo.
        iVideoLoader* pLoader = dynamic_cast<iVideoLoader*>(apLoader);
        if (pLoader != nullptr)
            pLoader->SetLowLevelGraphics(mpLowLevelGraphics);
    }

    iVideoStream* cVideoLoaderHandler::LoadVideo(const tWString& asFile)
    {
        iResourceLoader* pFound = GetLoaderForFile(asFile);
        if (pFound == nullptr)
            return nullptr;

        // Only video loaders belong here; anything else added by mistake is never called.
        iVideoLoader* pLoader = dynamic_cast<iVideoLoader*>(pFound);
        if (pLoader == nullptr)
        {
            Error("Loader for '%s' is not a video loader!\n", cString::To8Char(asFile).c_str());
            return nullptr;
        }
        return pLoader->LoadVideo(asFile);
    }
} // namespace vyr
