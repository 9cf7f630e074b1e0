/*
 * Hands out shared fonts by name. A font already in the resource table gains a user and is
 * returned; otherwise the graphics layer makes an empty one, which is given its helpers and filled
 * by the loader its extension selects. It enters the table only once filled, and each return after
 * BeginLoad calls EndLoad first.
 */
#include "resources/FontManager.h"

#include "graphics/FontData.h"
#include "graphics/LowLevelGraphics.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    cFontManager::cFontManager(iLowLevelGraphics* apLowLevelGraphics, cGui* apGui,
                               cImageManager* apImageManager,
                               cBitmapLoaderHandler* apBitmapLoaderHandler,
                               cFileSearcher* apFileSearcher,
                               iLowLevelResources* apLowLevelResources,
                               iLowLevelSystem* apLowLevelSystem)
        : iResourceManager(apFileSearcher, apLowLevelResources, apLowLevelSystem),
          mpLowLevelGraphics(apLowLevelGraphics), mpGui(apGui), mpImageManager(apImageManager),
          mpBitmapLoaderHandler(apBitmapLoaderHandler)
    {
    }

    cFontManager::~cFontManager()
    {
        // Done here rather than left to the base destructor, when this class's members and
        // overrides would already be gone.
        DestroyAll();
        Log(" Done with fonts\n");
    }

    iFontData* cFontManager::CreateFontData(const tString& asName, int alSize,
                                            unsigned short alFirstChar, unsigned short alLastChar)
    {
        tString sName = cString::ToLowerCase(asName);
        BeginLoad(asName);

        tWString sPath;
        // Neither size nor character range takes part in the look-up: asking for size 24 after the
        // same file was loaded at 12 returns the size 12 font.
        iFontData* pFont = static_cast<iFontData*>(FindLoadedResource(sName, sPath));
        if (pFont != nullptr)
        {
            pFont->IncUserCount();
            EndLoad();
            return pFont;
        }

        // An empty path after a failed look-up means the file was not found.
        if (sPath.empty())
        {
            Error("Couldn't create font '%s'\n", sName.c_str());
            EndLoad();
            return nullptr;
        }

        pFont = mpLowLevelGraphics != nullptr ? mpLowLevelGraphics->CreateFontData(sName) : nullptr;
        if (pFont == nullptr)
        {
            Error("Couldn't create font '%s'\n", sName.c_str());
            EndLoad();
            return nullptr;
        }
        pFont->SetImageManager(mpImageManager);
        pFont->SetBitmapLoaderHandler(mpBitmapLoaderHandler);
        pFont->SetGui(mpGui);

        tString sExt = cString::ToLowerCase(cString::GetFileExt(sName));
        bool bSuccess = false;
        if (sExt == "ttf")
        {
            bSuccess = pFont->CreateFromFontFile(sPath, alSize, alFirstChar, alLastChar);
        }
        else if (sExt == "fnt")
        {
            // A bitmap font takes nothing from the caller's size and range.
            bSuccess = pFont->CreateFromBitmapFile(sPath);
        }
        else
        {
            Error("Font '%s' has an unkown extension!\n", asName.c_str());
        }

        if (!bSuccess)
        {
            // The font is not in the table yet, so it is deleted directly.
            delete pFont;
            EndLoad();
            return nullptr;
        }

        AddResource(pFont, true, true);
        pFont->IncUserCount();
        EndLoad();
        return pFont;
    }

    void cFontManager::Destroy(iResourceBase* apResource)
    {
        ReleaseResource(apResource);
    }
} // namespace vyr
