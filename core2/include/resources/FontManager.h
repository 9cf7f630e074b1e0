#pragma once
// The resource manager of fonts: shares a font between users by its lower-cased name and picks
// the loader by the file's extension (TrueType "ttf" or bitmap-font "fnt").
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBitmapLoaderHandler;
    class cGui;
    class cImageManager;
    class iFontData;
    class iLowLevelGraphics;

    class cFontManager : public iResourceManager
    {
    public:
        // apLowLevelGraphics makes the font objects and page textures, apImageManager packs the
        // glyphs, apBitmapLoaderHandler loads bitmap-font pages and apGui makes the glyph
        // elements. None of the pointers is owned.
        cFontManager(iLowLevelGraphics* apLowLevelGraphics, cGui* apGui,
                     cImageManager* apImageManager, cBitmapLoaderHandler* apBitmapLoaderHandler,
                     cFileSearcher* apFileSearcher, iLowLevelResources* apLowLevelResources,
                     iLowLevelSystem* apLowLevelSystem);
        // Destroys every font still held.
        ~cFontManager();

        // The font of that file with one more user, or null with an error line. alSize and the
        // character range only matter for TrueType files and for the first load.
        iFontData* CreateFontData(const tString& asName, int alSize = 16,
                                  unsigned short alFirstChar = 32, unsigned short alLastChar = 255);

        // Takes one user away; at none the font is removed and deleted.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }

    private:
        iLowLevelGraphics* mpLowLevelGraphics;
        cGui* mpGui;
        cImageManager* mpImageManager;
        cBitmapLoaderHandler* mpBitmapLoaderHandler;
    };
} // namespace vyr
