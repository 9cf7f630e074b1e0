#pragma once
// Owns the bitmap loaders and picks one by file extension, for loading and for saving.
#include "resources/ResourceLoaderHandler.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBitmap;
    class cGraphics;
    class cResources;

    class cBitmapLoaderHandler : public iResourceLoaderHandler
    {
    public:
        cBitmapLoaderHandler(cResources* apResources, cGraphics* apGraphics);
        virtual ~cBitmapLoaderHandler();

        // The caller owns the bitmap; its file name is set to the path's file name part.
        // Null when no loader reads the extension or the loader fails.
        cBitmap* LoadBitmap(const tWString& asFile, unsigned int alFlags);
        // False when no loader handles the extension or the loader fails.
        bool SaveBitmap(cBitmap* apBitmap, const tWString& asFile, unsigned int alFlags);

        cResources* GetResources() const { return mpResources; }
        cGraphics* GetGraphics() const { return mpGraphics; }

    protected:
        void SetupLoader(iResourceLoader* apLoader) override;

    private:
        cResources* mpResources;
        cGraphics* mpGraphics;
    };
} // namespace vyr
