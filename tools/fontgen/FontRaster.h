// Rasterizes a scalable font into the engine's bitmap font: one page of glyph coverage and
// the XML that places every glyph on it. The same font, size and characters give the same
// bytes every time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vyrfontgen
{
    struct GlyphBox
    {
        uint32_t mlId = 0;
        int mlX = 0, mlY = 0, mlWidth = 0, mlHeight = 0;
        int mlOffsetX = 0, mlOffsetY = 0, mlAdvance = 0;
    };

    struct BitmapFont
    {
        std::string msFace;
        int mlSize = 0;
        int mlLineHeight = 0;
        int mlBase = 0;
        int mlPageWidth = 0, mlPageHeight = 0;
        // Coverage, 0..255, top row first.
        std::vector<uint8_t> mvPage;
        std::vector<GlyphBox> mvGlyphs;
    };

    // "32-126,160-255,8217" -> the codes, in order, without repeats. False on a bad list.
    bool ParseCharList(const std::string& asList, std::vector<uint32_t>& avCodes);

    // False with a reason in asError when the font cannot be opened or a code has no glyph.
    bool Rasterize(const std::string& asFontFile, int alPixelSize, const std::string& asFace,
                   const std::vector<uint32_t>& avCodes, BitmapFont& aFont, std::string& asError);

    // The font file, naming asPageFile as its one page.
    std::string FontXml(const BitmapFont& aFont, const std::string& asPageFile);

    // The page as an uncompressed 32-bit TGA, white with the coverage as alpha, bottom row
    // first as the format's default origin wants.
    std::vector<uint8_t> PageTga(const BitmapFont& aFont);
} // namespace vyrfontgen
