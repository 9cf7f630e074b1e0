/*
 * Turns a font file into a bitmap font: one page of glyph coverage plus a box for each character.
 * ParseCharList makes the list of codes, Rasterize renders them with FreeType and packs them into
 * the page, and FontXml and PageTga then write the filled BitmapFont out as text and as image
 * bytes. The last two only read the font, so Rasterize must have returned true first. Functions
 * that can fail return false, and Rasterize also sets a message.
 */
#include "FontRaster.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vyrfontgen
{
    namespace
    {
        // Clear pixels around every glyph, so that filtering never reads a neighbour's edge.
        constexpr int kPadding = 2;
        constexpr int kPageWidth = 512;
        constexpr uint32_t kMaxCode = 0xFFFF;

        // One rendered glyph waiting for its place on the page. The coverage holds width times
        // height bytes, top row first, with no gap between rows.
        struct Raster
        {
            GlyphBox mBox;
            std::vector<uint8_t> mvCoverage;
        };

        // FreeType gives these metrics in 1/64 pixel, so adding 32 before the shift rounds to the
        // nearest pixel: 95 gives 1 and 100 gives 2.
        int RoundedPixels(FT_Pos alValue)
        {
            return static_cast<int>((alValue + 32) >> 6);
        }

        bool ParseCode(const std::string& asText, uint32_t& alCode)
        {
            // Digits only, so signs and spaces are refused. Six digits at most keeps the value far
            // below the range of unsigned long, so strtoul cannot overflow.
            if (asText.empty() || asText.find_first_not_of("0123456789") != std::string::npos ||
                asText.size() > 6)
                return false;
            unsigned long lValue = std::strtoul(asText.c_str(), nullptr, 10);
            if (lValue > kMaxCode)
                return false;
            alCode = static_cast<uint32_t>(lValue);
            return true;
        }

        // Returns the value itself when it is already a power of two: 300 gives 512, and 512 gives
        // 512.
        int PowerOfTwoAtLeast(int alValue)
        {
            int lResult = 1;
            while (lResult < alValue)
                lResult <<= 1;
            return lResult;
        }
    } // namespace

    // Reads decimal codes and inclusive ranges split by commas. "65,32-34,33" gives 65, 32, 33,
    // 34: order is kept and a repeated code is dropped. On failure avCodes may hold the codes read
    // so far.
    bool ParseCharList(const std::string& asList, std::vector<uint32_t>& avCodes)
    {
        avCodes.clear();
        std::set<uint32_t> setSeen;
        size_t lStart = 0;
        // The test includes the end of the string so that an empty last part is still parsed and
        // refused: "65," fails, and so does an empty list.
        while (lStart <= asList.size())
        {
            size_t lEnd = asList.find(',', lStart);
            if (lEnd == std::string::npos)
                lEnd = asList.size();
            const std::string sPart = asList.substr(lStart, lEnd - lStart);
            const size_t lDash = sPart.find('-');
            uint32_t lFirst = 0, lLast = 0;
            if (lDash == std::string::npos)
            {
                if (!ParseCode(sPart, lFirst))
                    return false;
                lLast = lFirst;
            }
            else if (!ParseCode(sPart.substr(0, lDash), lFirst) ||
                     !ParseCode(sPart.substr(lDash + 1), lLast) || lLast < lFirst)
            {
                return false;
            }
            for (uint32_t lCode = lFirst; lCode <= lLast; ++lCode)
                if (setSeen.insert(lCode).second)
                    avCodes.push_back(lCode);
            lStart = lEnd + 1;
        }
        return !avCodes.empty();
    }

    // Works in two passes: render every glyph into its own Raster, then place them all, since the
    // page height is known only after placing. Use aFont only when the result is true, because a
    // failure while placing comes after it was reset.
    bool Rasterize(const std::string& asFontFile, int alPixelSize, const std::string& asFace,
                   const std::vector<uint32_t>& avCodes, BitmapFont& aFont, std::string& asError)
    {
        if (alPixelSize < 4 || alPixelSize > 256)
        {
            asError = "pixel size " + std::to_string(alPixelSize) + " is out of 4..256";
            return false;
        }
        FT_Library pLibrary = nullptr;
        if (FT_Init_FreeType(&pLibrary) != 0)
        {
            asError = "cannot start FreeType";
            return false;
        }
        FT_Face pFace = nullptr;
        if (FT_New_Face(pLibrary, asFontFile.c_str(), 0, &pFace) != 0)
        {
            FT_Done_FreeType(pLibrary);
            asError = "cannot open the font " + asFontFile;
            return false;
        }

        // The size must be set before any glyph is loaded. From here on errors go through bOk, so
        // that the face and the library are released at one place below.
        bool bOk = FT_Set_Pixel_Sizes(pFace, 0, static_cast<FT_UInt>(alPixelSize)) == 0;
        if (!bOk)
            asError = "the font has no size " + std::to_string(alPixelSize);

        std::vector<Raster> vRasters;
        for (size_t i = 0; bOk && i < avCodes.size(); ++i)
        {
            const uint32_t lCode = avCodes[i];
            const FT_UInt lIndex = FT_Get_Char_Index(pFace, lCode);
            // Index 0 is FreeType's missing glyph. It is treated as an error, so the font never
            // gets a placeholder box for a character it lacks.
            if (lIndex == 0 || FT_Load_Glyph(pFace, lIndex, FT_LOAD_RENDER) != 0)
            {
                asError = "the font has no glyph for character " + std::to_string(lCode);
                bOk = false;
                break;
            }
            const FT_GlyphSlot pSlot = pFace->glyph;
            const FT_Bitmap& bitmap = pSlot->bitmap;
            Raster raster;
            raster.mBox.mlId = lCode;
            raster.mBox.mlAdvance = RoundedPixels(pSlot->advance.x);
            if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
            {
                // A blank still needs an image to advance with: one clear pixel.
                raster.mBox.mlWidth = raster.mBox.mlHeight = 1;
                raster.mvCoverage.assign(1, 0);
            }
            else
            {
                raster.mBox.mlWidth = static_cast<int>(bitmap.width);
                raster.mBox.mlHeight = static_cast<int>(bitmap.rows);
                raster.mBox.mlOffsetX = pSlot->bitmap_left;
                // Converts from FreeType's height above the baseline to a distance down from the
                // top of the line: with an ascender of 20 and a bitmap top of 15, the glyph starts
                // 5 pixels down.
                raster.mBox.mlOffsetY =
                    RoundedPixels(pFace->size->metrics.ascender) - pSlot->bitmap_top;
                raster.mvCoverage.resize(static_cast<size_t>(bitmap.width) * bitmap.rows);
                // Copied row by row because pitch, the step between rows, can be larger than the
                // width. The copy is needed at all because the next FT_Load_Glyph reuses the slot.
                for (unsigned y = 0; y < bitmap.rows; ++y)
                {
                    const unsigned char* pRow =
                        bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
                    std::copy(pRow, pRow + bitmap.width,
                              raster.mvCoverage.begin() + static_cast<ptrdiff_t>(y) * bitmap.width);
                }
            }
            vRasters.push_back(std::move(raster));
        }

        if (bOk)
        {
            // Starts from a fresh value because glyphs are appended later. The metrics must be
            // read before FT_Done_Face frees them.
            aFont = BitmapFont();
            aFont.msFace = asFace;
            aFont.mlSize = alPixelSize;
            aFont.mlBase = RoundedPixels(pFace->size->metrics.ascender);
            aFont.mlLineHeight = RoundedPixels(pFace->size->metrics.height);
        }
        FT_Done_Face(pFace);
        FT_Done_FreeType(pLibrary);
        if (!bOk)
            return false;

        // Shelves, in character order.
        int lX = kPadding, lY = kPadding, lShelf = 0;
        for (Raster& raster : vRasters)
        {
            // Such a glyph would not fit even on an empty shelf. The widest allowed is 508 pixels,
            // 512 less the padding on both sides.
            if (raster.mBox.mlWidth + 2 * kPadding > kPageWidth)
            {
                asError = "a glyph is wider than the page";
                return false;
            }
            // Opens a new shelf below the tallest glyph of the current one. At x 480 a glyph 30
            // wide still fits, as 480 + 30 + 2 is 512; at 481 it wraps.
            if (lX + raster.mBox.mlWidth + kPadding > kPageWidth)
            {
                lX = kPadding;
                lY += lShelf + kPadding;
                lShelf = 0;
            }
            raster.mBox.mlX = lX;
            raster.mBox.mlY = lY;
            lX += raster.mBox.mlWidth + kPadding;
            lShelf = std::max(lShelf, raster.mBox.mlHeight);
        }
        aFont.mlPageWidth = kPageWidth;
        // The last shelf is never closed by the loop, so its height is added here: a shelf at 32
        // that is 25 high needs 59 rows and gets 64.
        aFont.mlPageHeight = PowerOfTwoAtLeast(lY + lShelf + kPadding);
        aFont.mvPage.assign(static_cast<size_t>(aFont.mlPageWidth) * aFont.mlPageHeight, 0);
        for (const Raster& raster : vRasters)
        {
            const GlyphBox& box = raster.mBox;
            for (int y = 0; y < box.mlHeight; ++y)
                std::copy(raster.mvCoverage.begin() + static_cast<ptrdiff_t>(y) * box.mlWidth,
                          raster.mvCoverage.begin() + static_cast<ptrdiff_t>(y + 1) * box.mlWidth,
                          aFont.mvPage.begin() +
                              static_cast<ptrdiff_t>(box.mlY + y) * aFont.mlPageWidth + box.mlX);
            aFont.mvGlyphs.push_back(box);
        }
        return true;
    }

    std::string FontXml(const BitmapFont& aFont, const std::string& asPageFile)
    {
        std::string sOut = "<?xml version=\"1.0\"?>\n<font>\n";
        char sLine[256];
        std::snprintf(sLine, sizeof(sLine), "  <info face=\"%s\" size=\"%d\"/>\n",
                      aFont.msFace.c_str(), aFont.mlSize);
        sOut += sLine;
        std::snprintf(sLine, sizeof(sLine),
                      "  <common lineHeight=\"%d\" base=\"%d\" pages=\"1\"/>\n", aFont.mlLineHeight,
                      aFont.mlBase);
        sOut += sLine;
        sOut += "  <pages>\n    <page id=\"0\" file=\"" + asPageFile + "\"/>\n  </pages>\n";
        sOut += "  <chars count=\"" + std::to_string(aFont.mvGlyphs.size()) + "\">\n";
        for (const GlyphBox& box : aFont.mvGlyphs)
        {
            // Eight numbers of at most 11 characters and about 90 characters of fixed text stay
            // within the 256 bytes of sLine.
            std::snprintf(sLine, sizeof(sLine),
                          "    <char id=\"%u\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" "
                          "xoffset=\"%d\" yoffset=\"%d\" xadvance=\"%d\" page=\"0\"/>\n",
                          box.mlId, box.mlX, box.mlY, box.mlWidth, box.mlHeight, box.mlOffsetX,
                          box.mlOffsetY, box.mlAdvance);
            sOut += sLine;
        }
        sOut += "  </chars>\n</font>\n";
        return sOut;
    }

    std::vector<uint8_t> PageTga(const BitmapFont& aFont)
    {
        const int lW = aFont.mlPageWidth, lH = aFont.mlPageHeight;
        // The 18-byte TGA header: uncompressed true colour, sizes with the low byte first (512
        // becomes 0, 2), 32 bits per pixel, 8 of them alpha.
        std::vector<uint8_t> vOut = {0,
                                     0,
                                     2,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     static_cast<uint8_t>(lW & 0xFF),
                                     static_cast<uint8_t>(lW >> 8),
                                     static_cast<uint8_t>(lH & 0xFF),
                                     static_cast<uint8_t>(lH >> 8),
                                     32,
                                     8};
        vOut.reserve(vOut.size() + static_cast<size_t>(lW) * lH * 4);
        // The header's last byte leaves the origin at the bottom left, so rows go out from the
        // bottom up, while mvPage and the glyph boxes count from the top.
        for (int y = lH - 1; y >= 0; --y)
            for (int x = 0; x < lW; ++x)
            {
                const uint8_t lCoverage = aFont.mvPage[static_cast<size_t>(y) * lW + x];
                // Colour is white everywhere and only alpha carries the shape, so filtering at a
                // glyph's edge blends in no dark colour.
                vOut.insert(vOut.end(), {255, 255, 255, lCoverage});
            }
        return vOut;
    }
} // namespace vyrfontgen
