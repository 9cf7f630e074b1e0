#pragma once
// The font data of the engine: TrueType files rendered glyph by glyph through SDL_ttf and
// packed into the image atlas, and ".fnt" bitmap fonts whose page images become custom atlas
// frames.
#include <SDL_ttf.h>

#include "graphics/FontData.h"

namespace vyr
{
    class cSDLFontData : public iFontData
    {
    public:
        cSDLFontData(const tString& asName, iLowLevelGraphics* apLowLevelGraphics);
        ~cSDLFontData();

        bool CreateFromFontFile(const tWString& asFileName, int alSize, unsigned short alFirstChar,
                                unsigned short alLastChar) override;
        bool CreateFromBitmapFile(const tWString& asFileName) override;

    private:
        // Null when the font cannot give the glyph's metrics. A glyph that has metrics but no
        // pixels, or whose image cannot be made, gets no image and keeps its advance.
        cGlyph* RenderGlyph(TTF_Font* apFont, unsigned short aChar, int alFontSize,
                            int* apFailures);
    };
} // namespace vyr
