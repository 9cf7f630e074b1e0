/*
 * Reads and writes bitmaps through whichever registered loader handles the given file. Loaders are
 * kept under their general type, so both directions cast the one they find to a bitmap loader
 * before using it. SetupLoader gives bitmap loaders the low-level graphics.
 */
#include "resources/BitmapLoaderHandler.h"

#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "resources/BitmapLoader.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Only bitmap loaders belong here; anything else added by mistake is never called.
        iBitmapLoader* ToBitmapLoader(iResourceLoader* apLoader)
        {
            // The cast gives null for a loader of another kind, and each caller tests for that.
            return dynamic_cast<iBitmapLoader*>(apLoader);
        }
    } // namespace

    cBitmapLoaderHandler::cBitmapLoaderHandler(cResources* apResources, cGraphics* apGraphics)
        : mpResources(apResources), mpGraphics(apGraphics)
    {
    }

    cBitmapLoaderHandler::~cBitmapLoaderHandler() {}

    void cBitmapLoaderHandler::SetupLoader(iResourceLoader* apLoader)
    {
        // Loaders of other kinds, and handlers without graphics, are passed over without an error.
        iBitmapLoader* pLoader = ToBitmapLoader(apLoader);
        if (pLoader != nullptr && mpGraphics != nullptr)
            pLoader->SetLowLevelGraphics(mpGraphics->GetLowLevel());
    }

    // Returns null if no loader takes the file, if the loader is of the wrong kind, or if loading
    // fails. Only the wrong kind is logged here.
    cBitmap* cBitmapLoaderHandler::LoadBitmap(const tWString& asFile, unsigned int alFlags)
    {
        iResourceLoader* pFound = GetLoaderForFile(asFile);
        if (pFound == nullptr)
            return nullptr;
        iBitmapLoader* pLoader = ToBitmapLoader(pFound);
        if (pLoader == nullptr)
        {
            Error("Loader for '%s' is not a bitmap loader!\n", cString::To8Char(asFile).c_str());
            return nullptr;
        }

        cBitmap* pBitmap = pLoader->LoadBitmap(asFile, alFlags);
        // The name is set here for all formats, and only when there is a bitmap to carry it.
        if (pBitmap)
            pBitmap->SetFileName(cString::GetFileNameW(asFile));
        return pBitmap;
    }

    bool cBitmapLoaderHandler::SaveBitmap(cBitmap* apBitmap, const tWString& asFile,
                                          unsigned int alFlags)
    {
        // The target file name selects the loader, and with it the format written.
        iResourceLoader* pFound = GetLoaderForFile(asFile);
        if (pFound == nullptr)
            return false;
        iBitmapLoader* pLoader = ToBitmapLoader(pFound);
        if (pLoader == nullptr)
        {
            Error("Loader for '%s' is not a bitmap loader!\n", cString::To8Char(asFile).c_str());
            return false;
        }
        return pLoader->SaveBitmap(apBitmap, asFile, alFlags);
    }
} // namespace vyr
