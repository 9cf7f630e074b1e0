// The font rasterizer: character lists read or refused, glyphs that are shapes of their own
// placed apart on one page, metrics that fit the line, and the same bytes on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "FontRaster.h"

using namespace vyrfontgen;

namespace
{
    // The rasterizer opens this font from disk, so a machine without it fails the tests that
    // expect glyphs.
    const char* const kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The two ranges give 95 + 96 = 191 codes. A failure is recorded but does not stop the caller,
    // which then works on the font as the failed call left it.
    BitmapFont Latin1(int alSize)
    {
        std::vector<uint32_t> vCodes;
        EXPECT_TRUE(ParseCharList("32-126,160-255", vCodes));
        BitmapFont font;
        std::string sError;
        EXPECT_TRUE(Rasterize(kSans, alSize, "Sans", vCodes, font, sError)) << sError;
        return font;
    }

    std::vector<uint8_t> Coverage(const BitmapFont& aFont, const GlyphBox& aBox)
    {
        // Rows are copied out tightly packed, without the glyph's place on the page, so equal
        // shapes compare equal wherever they were placed.
        std::vector<uint8_t> vOut;
        for (int y = 0; y < aBox.mlHeight; ++y)
            for (int x = 0; x < aBox.mlWidth; ++x)
                vOut.push_back(aFont.mvPage[static_cast<size_t>(aBox.mlY + y) * aFont.mlPageWidth +
                                            aBox.mlX + x]);
        return vOut;
    }

    const GlyphBox& Glyph(const BitmapFont& aFont, char aChar)
    {
        // Going through unsigned char matters where char is signed: byte 0xE9 would otherwise
        // become -23 and then 0xFFFFFFE9 instead of 233. The returned reference points into aFont
        // and lasts only as long as it does.
        for (const GlyphBox& box : aFont.mvGlyphs)
            if (box.mlId == static_cast<uint32_t>(static_cast<unsigned char>(aChar)))
                return box;
        static GlyphBox none;
        ADD_FAILURE() << "no glyph for " << aChar;
        return none;
    }
} // namespace

TEST(FontRasterTest, CharListsAreReadOrRefused)
{
    // Codes keep the order in which they first appear and repeats are dropped: "65-67,66,10" gives
    // 65, 66, 67, 10, neither sorted nor with 66 twice. A backward range, an empty last item and a
    // code above 65535 each refuse the whole list.
    struct
    {
        const char* msList;
        bool mbOk;
        std::vector<uint32_t> mvCodes;
    } cases[] = {
        {"65", true, {65}},     {"65-67,66,10", true, {65, 66, 67, 10}},
        {"8230", true, {8230}}, {"", false, {}},
        {"67-65", false, {}},   {"65,", false, {}},
        {"-5", false, {}},      {"a-b", false, {}},
        {"65536", false, {}},   {"99999999999999999999", false, {}},
    };
    for (const auto& c : cases)
    {
        std::vector<uint32_t> vCodes;
        EXPECT_EQ(ParseCharList(c.msList, vCodes), c.mbOk) << c.msList;
        // After a refusal the contents of vCodes are left unchecked.
        if (c.mbOk)
        {
            EXPECT_EQ(vCodes, c.mvCodes) << c.msList;
        }
    }
}

TEST(FontRasterTest, GlyphsAreDistinctShapesApartOnAPowerOfTwoPage)
{
    const BitmapFont font = Latin1(24);
    ASSERT_EQ(font.mvGlyphs.size(), 95u + 96u);
    // n & (n - 1) clears the lowest set bit, so only a power of two gives 0: 256 & 255 is 0, but
    // 320 & 319 is 256.
    EXPECT_EQ(font.mlPageWidth & (font.mlPageWidth - 1), 0);
    EXPECT_EQ(font.mlPageHeight & (font.mlPageHeight - 1), 0);
    EXPECT_GT(font.mlLineHeight, font.mlBase);

    // No two glyphs share a page pixel, and every glyph lies on the page.
    std::vector<int> vOwner(font.mvPage.size(), -1);
    for (size_t i = 0; i < font.mvGlyphs.size(); ++i)
    {
        const GlyphBox& box = font.mvGlyphs[i];
        // These four must be assertions: the loops below index vOwner by the box, and a box off
        // the page would write outside it.
        ASSERT_GE(box.mlX, 0);
        ASSERT_GE(box.mlY, 0);
        ASSERT_LE(box.mlX + box.mlWidth, font.mlPageWidth);
        ASSERT_LE(box.mlY + box.mlHeight, font.mlPageHeight);
        for (int y = box.mlY; y < box.mlY + box.mlHeight; ++y)
            for (int x = box.mlX; x < box.mlX + box.mlWidth; ++x)
            {
                // A reference, so the pixel is claimed right after the check. On an overlap the
                // later glyph takes it over.
                int& lOwner = vOwner[static_cast<size_t>(y) * font.mlPageWidth + x];
                EXPECT_EQ(lOwner, -1) << "glyphs " << lOwner << " and " << i << " overlap";
                lOwner = static_cast<int>(i);
            }
        // Drawn parts stay inside the line.
        if (box.mlWidth > 1)
        {
            // Boxes at most one pixel wide are exempt. At the bottom, one pixel beyond the line
            // height is tolerated.
            EXPECT_GE(box.mlOffsetY, 0) << box.mlId;
            EXPECT_LE(box.mlOffsetY + box.mlHeight, font.mlLineHeight + 1) << box.mlId;
        }
    }

    // insert reports false when an equal coverage is already in the set, so look-alikes such as
    // 'O', 'o' and '0' must differ in at least one pixel or in box size.
    std::set<std::vector<uint8_t>> setShapes;
    for (char c : std::string("AaBbOo0QgjWMil,.;:"))
        EXPECT_TRUE(setShapes.insert(Coverage(font, Glyph(font, c))).second) << c;
    // A ring has a hole: the middle of 'O' is clear while its sides are inked.
    const GlyphBox& o = Glyph(font, 'O');
    const std::vector<uint8_t> vO = Coverage(font, o);
    // In a box 18 wide, column 9 of the middle row must be empty, and one of columns 0 to 5 must
    // be covered above 200 of 255.
    const int lMid = o.mlHeight / 2;
    EXPECT_EQ(vO[static_cast<size_t>(lMid) * o.mlWidth + o.mlWidth / 2], 0);
    uint8_t lLeftSide = 0;
    for (int x = 0; x < o.mlWidth / 3; ++x)
        lLeftSide = std::max(lLeftSide, vO[static_cast<size_t>(lMid) * o.mlWidth + x]);
    EXPECT_GT(lLeftSide, 200);
    EXPECT_GT(Glyph(font, 'W').mlAdvance, Glyph(font, 'i').mlAdvance + 5);
    EXPECT_GT(Glyph(font, ' ').mlAdvance, 0);
    // Letters sit on one base line: 'x' and 'g' start below the cap height.
    EXPECT_EQ(Glyph(font, 'x').mlOffsetY + Glyph(font, 'x').mlHeight,
              Glyph(font, 'A').mlOffsetY + Glyph(font, 'A').mlHeight);
    // Offset plus height is the bottom edge, so the descender of 'g' must reach lower than the
    // foot of 'A'.
    EXPECT_GT(Glyph(font, 'g').mlOffsetY + Glyph(font, 'g').mlHeight,
              Glyph(font, 'A').mlOffsetY + Glyph(font, 'A').mlHeight);
}

TEST(FontRasterTest, FilesAreTheSameOnEveryRunAndReadBackAsPlaced)
{
    // Two separate rasterizations, so the comparison covers glyph placement as well as the writing
    // of both files.
    const BitmapFont a = Latin1(24), b = Latin1(24);
    EXPECT_EQ(FontXml(a, "p.tga"), FontXml(b, "p.tga"));
    const std::vector<uint8_t> vTga = PageTga(a);
    EXPECT_EQ(vTga, PageTga(b));

    // An 18-byte TGA header, then four bytes per pixel with nothing after them. This also keeps
    // the indexing below in bounds.
    ASSERT_EQ(vTga.size(), 18u + 4u * a.mlPageWidth * a.mlPageHeight);
    EXPECT_EQ(vTga[2], 2);
    // Sizes are stored low byte first: a width of 256 is the bytes 0 and 1.
    EXPECT_EQ(vTga[12] | (vTga[13] << 8), a.mlPageWidth);
    EXPECT_EQ(vTga[14] | (vTga[15] << 8), a.mlPageHeight);
    EXPECT_EQ(vTga[16], 32);
    // Bottom row first: the page's top-left pixel is the last row's first in the file.
    for (int y : {0, a.mlPageHeight / 3, a.mlPageHeight - 1})
        for (int x = 0; x < a.mlPageWidth; ++x)
        {
            // On a 256 by 256 page the top-left pixel is at 18 + 255 * 256 * 4 = 261138, and the
            // bottom row starts at 18.
            const size_t lAt = 18 + (static_cast<size_t>(a.mlPageHeight - 1 - y) * a.mlPageWidth +
                                     static_cast<size_t>(x)) *
                                        4;
            // Coverage is carried by the alpha byte, the fourth of each pixel, while the first
            // colour byte stays 255 even where nothing is drawn.
            ASSERT_EQ(vTga[lAt + 3], a.mvPage[static_cast<size_t>(y) * a.mlPageWidth + x]);
            ASSERT_EQ(vTga[lAt], 255);
        }

    const std::string sXml = FontXml(a, "p.tga");
    EXPECT_NE(sXml.find("<common lineHeight=\"" + std::to_string(a.mlLineHeight) + "\" base=\"" +
                        std::to_string(a.mlBase) + "\" pages=\"1\"/>"),
              std::string::npos);
    EXPECT_NE(sXml.find("<page id=\"0\" file=\"p.tga\"/>"), std::string::npos);
    const GlyphBox& w = Glyph(a, 'W');
    // The fixed text takes 87 characters and seven ints at most 77 more, so the line fits.
    char sLine[200];
    std::snprintf(sLine, sizeof(sLine),
                  "<char id=\"87\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" xoffset=\"%d\" "
                  "yoffset=\"%d\" xadvance=\"%d\" page=\"0\"/>",
                  w.mlX, w.mlY, w.mlWidth, w.mlHeight, w.mlOffsetX, w.mlOffsetY, w.mlAdvance);
    EXPECT_NE(sXml.find(sLine), std::string::npos) << sLine;
}

TEST(FontRasterTest, BadFontsSizesAndMissingGlyphsFail)
{
    std::vector<uint32_t> vLatin;
    ASSERT_TRUE(ParseCharList("65-70", vLatin));
    struct
    {
        const char* msFile;
        int mlSize;
        // One code without a glyph fails the whole call, even though 65 beside it can be drawn.
        std::vector<uint32_t> mvCodes;
    } cases[] = {
        {"/nonexistent/font.ttf", 24, vLatin},
        {"/etc/hostname", 24, vLatin},
        {kSans, 0, vLatin},
        {kSans, 100000, vLatin},
        // A CJK ideograph: the font has none.
        {kSans, 24, {65, 0x4E00}},
    };
    for (const auto& c : cases)
    {
        BitmapFont font;
        std::string sError;
        EXPECT_FALSE(Rasterize(c.msFile, c.mlSize, "Sans", c.mvCodes, font, sError))
            << c.msFile << " " << c.mlSize;
        EXPECT_FALSE(sError.empty());
    }
}
