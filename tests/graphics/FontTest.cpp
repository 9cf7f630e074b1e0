/*
 * Measures and wraps text with a font of fixed advances, then loads fonts from TrueType and bitmap
 * font files and checks their glyphs. The fixed font needs neither GL nor files, so its lengths
 * can be worked out by hand; loaded fonts are compared with what SDL_ttf reports for the same file
 * or with numbers written into a generated font file. One table of wrap cases serves both kinds,
 * because its limits are measured with the font under test. A loaded font comes from NewFont and
 * has to be dropped before the image manager that holds its images.
 */
#include <gtest/gtest.h>

#include <IL/il.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "ImageFixtures.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "TextureTestUtil.h"
#include "graphics/Bitmap.h"
#include "graphics/FontData.h"
#include "graphics/FrameBitmap.h"
#include "graphics/FrameSubImage.h"
#include "graphics/FrameTexture.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "impl/BitmapLoaderDevilMisc.h"
#include "impl/SDLFontData.h"
#include "impl/SDLTexture.h"
#include "resources/BitmapLoader.h"
#include "resources/BitmapLoaderHandler.h"
#include "resources/ImageManager.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const char* const kDejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Glyphs for the codes alFirst to alLast that all advance afAdvance font units.
    class cFixedAdvanceFont : public iFontData
    {
    public:
        cFixedAdvanceFont(unsigned short alFirst, unsigned short alLast, float afAdvance)
            : iFontData("fixed", nullptr)
        {
            // A glyph's place in mvGlyphs is its code minus mlFirstChar, so the loop adds them in
            // code order without gaps. The counter is an int because an unsigned short could never
            // pass an alLast of 65535.
            mlFirstChar = alFirst;
            mlLastChar = alLast;
            for (int i = alFirst; i <= alLast; ++i)
                AddGlyph(new cGlyph(nullptr, cVector2f(0, 0), cVector2f(afAdvance, 1), afAdvance));
        }
        bool CreateFromFontFile(const tWString&, int, unsigned short, unsigned short) override
        {
            return false;
        }
        bool CreateFromBitmapFile(const tWString&) override { return false; }

        void RemoveGlyph(wchar_t alChar)
        {
            // For 'z' in a font that starts at 32 this is 122 - 32 = 90. The index is not checked,
            // so alChar must lie in the font's range. The entry is set to null and not erased,
            // because erasing would shift the glyphs after it to wrong codes.
            size_t lIdx = static_cast<size_t>(alChar - mlFirstChar);
            delete mvGlyphs[lIdx];
            mvGlyphs[lIdx] = nullptr;
        }
    };

    //------------------------------------------------------------------
    // Word wrap cases, run against any font. The row limit is the measured length of
    // maxText, so the same rows come out whatever the font's widths are.

    struct WrapCase
    {
        const char* name;
        std::wstring text;
        std::wstring maxText;
        std::vector<std::wstring> rows;
    };

    const std::vector<WrapCase>& WrapCases()
    {
        // With 10 per character the first case has a limit of 70: "one two" is exactly 70 and
        // stays, while adding " three" would make 130, so the row ends and the blank between them
        // is dropped. A word longer than the limit is not split: abcdefgh is 80 against a limit of
        // 30 and still fills one row, with no empty row before or after it.
        static const std::vector<WrapCase> vCases = {
            {"BreaksAtTheLastBlankThatFits", L"one two three", L"one two", {L"one two", L"three"}},
            {"EveryWordAlone", L"one two three", L"three", {L"one", L"two", L"three"}},
            {"EmptyTextIsOneEmptyRow", L"", L"x", {L""}},
            {"DoubleNewlineGivesAnEmptyRow", L"a\n\nb", L"aaaa", {L"a", L"", L"b"}},
            {"TrailingNewlineEndsWithAnEmptyRow", L"a\n", L"aaaa", {L"a", L""}},
            {"TextWithoutBreaksStaysWhole", L"abcdefghijklmnop", L"a", {L"abcdefghijklmnop"}},
            {"TooLongFirstWordKeepsEveryCharacter", L"abcdefgh ij", L"abc", {L"abcdefgh", L"ij"}},
            {"TooLongWordAfterNewline", L"ab\nabcdefgh ij", L"abc", {L"ab", L"abcdefgh", L"ij"}},
            {"TooLongWordsOnly", L"abcdefgh ijklmnop", L"abc", {L"abcdefgh", L"ijklmnop"}},
            {"TooLongWordBeforeNewline", L"abcdefgh\nij", L"abc", {L"abcdefgh", L"ij"}},
            {"TooLongWordInTheMiddle", L"ab cdefghijk lm", L"abc", {L"ab", L"cdefghijk", L"lm"}},
        };
        return vCases;
    }

    void ExpectWrapCases(const iFontData& aFont, const cVector2f& avSize)
    {
        for (const WrapCase& c : WrapCases())
        {
            SCOPED_TRACE(c.name);
            // Measured at the same size that is passed to the wrap, so limit and rows share one
            // scale.
            float fMax = aFont.GetLength(avSize, c.maxText.c_str());
            // Rows are appended to what the vector holds.
            tWStringVec vRows = {L"earlier"};
            aFont.GetWordWrapRows(fMax, 1000, avSize, c.text, &vRows);

            tWStringVec vExpected = {L"earlier"};
            vExpected.insert(vExpected.end(), c.rows.begin(), c.rows.end());
            EXPECT_EQ(vRows, vExpected);
        }
    }

    //------------------------------------------------------------------
    // Measuring and wrapping

    TEST(FontMeasureTest, LengthSumsTheAdvancesOfTheGlyphsItHas)
    {
        // Printable ASCII, every glyph 0.5 font units wide.
        cFixedAdvanceFont font(32, 126, 0.5f);
        // Leaves a hole inside the range, unlike the codes below 32 and above 126, which have no
        // entry at all.
        font.RemoveGlyph(L'z');

        // A length is the sum of the advances times size.x: three letters of 0.5 at size 10 give
        // 15. In L"aza" the hole adds nothing, leaving 10. L"\x10061" counts with its low 16 bits,
        // 0x0061, and is measured as one 'a'. The literal with \x01 is split because the hex
        // escape would otherwise take the following b as another digit.
        struct
        {
            const char* name;
            const wchar_t* text;
            cVector2f size;
            float length;
        } cases[] = {
            {"ThreeLetters", L"abc", cVector2f(10, 10), 15},
            {"OnlySizeXCounts", L"abc", cVector2f(10, 99), 15},
            {"BelowTheFirstCharacter",
             L"a\x01"
             L"b",
             cVector2f(10, 10), 10},
            {"AboveTheLastCharacter", L"a\x7f", cVector2f(10, 10), 5},
            {"EmptyGlyphEntry", L"aza", cVector2f(10, 10), 10},
            {"CodesCompareAsSixteenBits", L"\x10061", cVector2f(10, 10), 5},
            {"NullText", nullptr, cVector2f(10, 10), 0},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            EXPECT_FLOAT_EQ(font.GetLength(c.size, c.text), c.length);
        }
    }

    TEST(FontMeasureTest, FormattedLengthMeasuresTheFormattedText)
    {
        cFixedAdvanceFont font(32, 126, 0.5f);
        cVector2f vSize(10, 10);

        EXPECT_FLOAT_EQ(font.GetLengthFmt(vSize, L"%d", 42), font.GetLength(vSize, L"42"));
        // The result is "ab=7", four characters of 5 each.
        EXPECT_FLOAT_EQ(font.GetLengthFmt(vSize, L"%ls=%d", L"ab", 7), 20);
        EXPECT_FLOAT_EQ(font.GetLengthFmt(vSize, nullptr), 0);

        // The buffer holds 254 characters and its terminator; longer results are cut.
        std::wstring sLong(300, L'x');
        // 300 characters are cut to 254, so the length is 1270 and not 1500.
        EXPECT_FLOAT_EQ(font.GetLengthFmt(vSize, L"%ls", sLong.c_str()), 254 * 5);
    }

    TEST(FontMeasureTest, WordWrapRows)
    {
        // Every character 10 wide at size 1: "one" and "two" are 30, "three" 50, a blank 10.
        cFixedAdvanceFont font(32, 126, 10);
        ExpectWrapCases(font, cVector2f(1, 1));

        // The row limit is compared with '>': a row exactly as long as the limit stays whole.
        tWStringVec vRows;
        // "one two" is 70 and fits in 75; with the blank and "three" it would be 130.
        font.GetWordWrapRows(75, 0, cVector2f(1, 1), L"one two three", &vRows);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(vRows, (tWStringVec{L"one two", L"three"}));
        vRows.clear();
        // One unit short of 70 is enough to push "two" to its own row.
        font.GetWordWrapRows(69, 0, cVector2f(1, 1), L"one two", &vRows);
        EXPECT_EQ(vRows, (tWStringVec{L"one", L"two"}));
        vRows.clear();
        font.GetWordWrapRows(70, 0, cVector2f(1, 1), L"one two", &vRows);
        EXPECT_EQ(vRows, (tWStringVec{L"one two"}));
    }

    TEST(FontMeasureTest, GlyphMetricsAreScaledToFontUnits)
    {
        cFixedAdvanceFont font(32, 32, 0);
        // Without a GUI the glyph still gets an element, which owns its (missing) image.
        std::unique_ptr<cGlyph> pGlyph(
            font.CreateGlyph(nullptr, cVector2l(2, 4), cVector2l(8, 12), cVector2l(16, 16), 10));
        // The arguments after the image are offset, size, font size and advance. Offset and size
        // are divided by the font size axis by axis, the advance by its x: 2 / 16 = 0.125 and 10 /
        // 16 = 0.625.
        EXPECT_FLOAT_EQ(pGlyph->mvOffset.x, 2.0f / 16);
        EXPECT_FLOAT_EQ(pGlyph->mvOffset.y, 4.0f / 16);
        EXPECT_FLOAT_EQ(pGlyph->mvSize.x, 8.0f / 16);
        EXPECT_FLOAT_EQ(pGlyph->mvSize.y, 12.0f / 16);
        EXPECT_FLOAT_EQ(pGlyph->mfAdvance, 10.0f / 16);
        ASSERT_NE(pGlyph->mpGuiGfx, nullptr);
        EXPECT_EQ(pGlyph->mpGuiGfx->GetImageCount(), 0);

        // A zero font size (a broken font file) gives zero metrics, not infinities.
        std::unique_ptr<cGlyph> pZero(
            font.CreateGlyph(nullptr, cVector2l(2, 4), cVector2l(8, 12), cVector2l(0, 16), 10));
        // Just the x size is zero, so width and advance become 0 while the height keeps 12 / 16 =
        // 0.75; one bad axis does not spoil the other.
        EXPECT_EQ(pZero->mfAdvance, 0);
        EXPECT_EQ(pZero->mvSize.x, 0);
        EXPECT_FLOAT_EQ(pZero->mvSize.y, 12.0f / 16);
    }

    //------------------------------------------------------------------
    // Fonts loaded into the atlas

    class FontLoadTest : public vyrtest::GLTest
    {
    protected:
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            mpHandler = std::make_unique<cBitmapLoaderHandler>(nullptr, nullptr);
            mpHandler->AddLoader(new cBitmapLoaderDevilMisc());
            mpImages = std::make_unique<cImageManager>(mpDevice, mpHandler.get(), nullptr, nullptr,
                                                       nullptr);
        }

        void TearDown() override
        {
            // The font's glyphs release their images through mpImages, so the font has to go
            // first.
            mpFont.reset();
            mpImages.reset();
            mpHandler.reset();
        }

        // Replaces the fixture's font and returns a pointer that mpFont still owns, good until the
        // next NewFont or mpFont.reset(). The image manager, loader handler and GUI are set here,
        // before the caller loads anything.
        cSDLFontData* NewFont(const tString& asName)
        {
            mpFont = std::make_unique<cSDLFontData>(asName, mpDevice);
            mpFont->SetImageManager(mpImages.get());
            mpFont->SetBitmapLoaderHandler(mpHandler.get());
            mpFont->SetGui(&mGui);
            return mpFont.get();
        }

        cGui mGui;
        std::unique_ptr<cBitmapLoaderHandler> mpHandler;
        std::unique_ptr<cImageManager> mpImages;
        std::unique_ptr<cSDLFontData> mpFont;
        vyrtest::TempDir mDir;
    };

    // Pixel box and advance of one glyph as SDL_ttf reports them. X runs right from the pen
    // position and Y up from the baseline, so minY is negative for letters that hang below it.
    struct TtfMetrics
    {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    };

    TtfMetrics MetricsOf(TTF_Font* apFont, unsigned short aChar)
    {
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failed
        // call the caller gets whatever m holds, which starts as zeros.
        TtfMetrics m;
        EXPECT_EQ(TTF_GlyphMetrics(apFont, aChar, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance),
                  0);
        return m;
    }

    // The font file with every outline glyph given an impossible contour count, so that
    // FreeType refuses to load them; empty glyphs (the blanks) stay readable.
    std::string WithBrokenOutlines(std::string aFont)
    {
        // TrueType numbers are big-endian. The bytes go through uint8_t because a signed char
        // above 0x7f would be sign-extended. Neither helper checks its offset against the end of
        // the file.
        auto U16 = [&](size_t o)
        { return static_cast<uint32_t>((uint8_t(aFont[o]) << 8) | uint8_t(aFont[o + 1])); };
        auto U32 = [&](size_t o) { return (U16(o) << 16) | U16(o + 2); };

        size_t lHead = 0, lMaxp = 0, lLoca = 0, lGlyf = 0;
        for (uint32_t i = 0; i < U16(4); ++i)
        {
            // The table directory follows a 12 byte header and has 16 bytes per table: tag,
            // checksum, offset and length, four bytes each. The third entry is at 12 + 16 * 2 = 44
            // and its offset field at 52.
            size_t lEntry = 12 + 16 * i;
            std::string sTag = aFont.substr(lEntry, 4);
            size_t lOffset = U32(lEntry + 8);
            if (sTag == "head")
                lHead = lOffset;
            else if (sTag == "maxp")
                lMaxp = lOffset;
            else if (sTag == "loca")
                lLoca = lOffset;
            else if (sTag == "glyf")
                lGlyf = lOffset;
        }
        // Zero means 16-bit loca entries that hold half the byte offset, so a stored 100 stands
        // for byte 200; otherwise the entries are 32-bit and hold the offset itself.
        bool bLongOffsets = U16(lHead + 50) != 0;
        uint32_t lGlyphs = U16(lMaxp + 4);
        for (uint32_t g = 0; g < lGlyphs; ++g)
        {
            uint32_t lStart = bLongOffsets ? U32(lLoca + 4 * g) : 2 * U16(lLoca + 2 * g);
            // Entry g + 1 exists for the last glyph too, as loca has one entry more than there are
            // glyphs.
            uint32_t lEnd = bLongOffsets ? U32(lLoca + 4 * g + 4) : 2 * U16(lLoca + 2 * g + 2);
            // A glyph without an outline has equal start and end. It has no bytes of its own to
            // change, and a write would land in a neighbour.
            if (lEnd > lStart)
            {
                // The outline begins with a signed 16-bit contour count. 0x7fff is 32767, far more
                // than the glyph's data can hold; with the top bit set the count would be negative
                // and mark a composite glyph instead.
                aFont[lGlyf + lStart] = '\x7f';
                aFont[lGlyf + lStart + 1] = '\xff';
            }
        }
        return aFont;
    }

    TEST_F(FontLoadTest, TrueTypeGlyphsCarryTheFontsMetrics)
    {
        cSDLFontData* pFont = NewFont("dejavusans.ttf");
        ASSERT_TRUE(pFont->CreateFromFontFile(cString::To16Char(kDejaVuPath), 16, 32, 255));

        // A second, independent handle at the same size supplies the expected numbers.
        TTF_Font* pTtf = TTF_OpenFont(kDejaVuPath, 16);
        ASSERT_NE(pTtf, nullptr);

        EXPECT_EQ(pFont->GetGlyphCount(), 224);
        EXPECT_EQ(pFont->GetFirstChar(), 32);
        EXPECT_EQ(pFont->GetLastChar(), 255);
        EXPECT_EQ(pFont->GetHeight(), static_cast<float>(TTF_FontHeight(pTtf)));
        EXPECT_EQ(pFont->GetSizeRatio(), cVector2f(1, 1));
        EXPECT_EQ(pFont->GetFullPath(), cString::To16Char(kDejaVuPath));

        for (int lChar = 33; lChar <= 126; ++lChar)
        {
            SCOPED_TRACE(lChar);
            TtfMetrics m = MetricsOf(pTtf, static_cast<unsigned short>(lChar));
            cGlyph* pGlyph = pFont->GetGlyphOfChar(static_cast<wchar_t>(lChar));
            ASSERT_NE(pGlyph, nullptr);
            // GetGlyph takes the index and not the code: 'A' is at 65 - 32 = 33.
            EXPECT_EQ(pFont->GetGlyph(lChar - 32), pGlyph);
            EXPECT_FLOAT_EQ(pGlyph->mfAdvance, m.advance / 16.0f);
            EXPECT_FLOAT_EQ(pGlyph->mvSize.x, (m.maxX - m.minX) / 16.0f);
            EXPECT_FLOAT_EQ(pGlyph->mvSize.y, (m.maxY - m.minY) / 16.0f);
            EXPECT_FLOAT_EQ(pGlyph->mvOffset.x, m.minX / 16.0f);
            EXPECT_FLOAT_EQ(pGlyph->mvOffset.y, (16 - m.maxY) / 16.0f);

            cGuiGfxElement* pGfx = pGlyph->mpGuiGfx;
            ASSERT_NE(pGfx, nullptr);
            cFrameSubImage* pImage = pGfx->GetImage(0);
            ASSERT_NE(pImage, nullptr);
            EXPECT_EQ(pImage->GetSize(), cVector2l(m.maxX - m.minX, m.maxY - m.minY));
            EXPECT_EQ(pGfx->GetImageSize(), cVector2f(m.maxX - m.minX, m.maxY - m.minY));
            EXPECT_NE(pGfx->GetTexture(0), nullptr);
            EXPECT_EQ(pGfx->GetTexture(0), pImage->GetTexture());
            EXPECT_EQ(pGfx->GetVertex(0).col.a, 1);
        }

        // Blanks have nothing to draw but still move the pen.
        for (wchar_t lBlank : {L' ', L'\xa0'})
        {
            cGlyph* pGlyph = pFont->GetGlyphOfChar(lBlank);
            ASSERT_NE(pGlyph, nullptr);
            EXPECT_FLOAT_EQ(pGlyph->mfAdvance, MetricsOf(pTtf, lBlank).advance / 16.0f);
            EXPECT_EQ(pGlyph->mpGuiGfx->GetImage(0), nullptr);
        }
        TTF_CloseFont(pTtf);
    }

    TEST_F(FontLoadTest, TrueTypeGlyphImagesHoldTheCoverageAsAlpha)
    {
        cSDLFontData* pFont = NewFont("dejavusans.ttf");
        ASSERT_TRUE(pFont->CreateFromFontFile(cString::To16Char(kDejaVuPath), 16, 'A', 'B'));

        cFrameSubImage* pImage = pFont->GetGlyphOfChar(L'A')->mpGuiGfx->GetImage(0);
        ASSERT_NE(pImage, nullptr);
        ASSERT_NE(pImage->GetFrameBitmap(), nullptr);
        cBitmap* pAtlas = pImage->GetFrameBitmap()->GetBitmap();
        // The glyph is one part of a larger frame, so the loops run over its rectangle in frame
        // coordinates.
        const cRect2l& rect = pImage->GetRect();

        int lMaxAlpha = 0, lMinAlpha = 255;
        for (int y = rect.y; y < rect.y + rect.h; ++y)
        {
            for (int x = rect.x; x < rect.x + rect.w; ++x)
            {
                // Four bytes per pixel, and rows as wide as the whole frame, not the glyph: in a
                // frame 512 wide, pixel (3, 2) starts at byte (2 * 512 + 3) * 4 = 4108.
                const unsigned char* pPix =
                    pAtlas->GetData(0, 0)->mpData + (y * pAtlas->GetWidth() + x) * 4;
                ASSERT_EQ(pPix[3], pPix[0]) << x << "," << y;
                ASSERT_EQ(pPix[1], pPix[0]) << x << "," << y;
                lMaxAlpha = std::max<int>(lMaxAlpha, pPix[3]);
                lMinAlpha = std::min<int>(lMinAlpha, pPix[3]);
            }
        }
        // Anti-aliased strokes need not reach 255, so the bound is looser. The box around an A has
        // uncovered corners, which give the 0.
        EXPECT_GT(lMaxAlpha, 200);
        EXPECT_EQ(lMinAlpha, 0);
    }

    TEST_F(FontLoadTest, TrueTypeFontMeasuresAndWrapsText)
    {
        cSDLFontData* pFont = NewFont("dejavusans.ttf");
        ASSERT_TRUE(pFont->CreateFromFontFile(cString::To16Char(kDejaVuPath), 16, 32, 255));

        TTF_Font* pTtf = TTF_OpenFont(kDejaVuPath, 16);
        ASSERT_NE(pTtf, nullptr);
        // The expected length is the plain sum of the advances, without kerning.
        int lPixels = MetricsOf(pTtf, 'a').advance + MetricsOf(pTtf, 'b').advance +
                      MetricsOf(pTtf, 'c').advance;
        TTF_CloseFont(pTtf);

        // At the loaded size one font unit is one pixel per 16.
        EXPECT_FLOAT_EQ(pFont->GetLength(cVector2f(16, 16), L"abc"), static_cast<float>(lPixels));
        // Codes 1 and 31 lie below the first loaded character and add nothing. The literal is
        // split so that b and c are not read as part of the hex escape.
        EXPECT_FLOAT_EQ(pFont->GetLength(cVector2f(16, 16), L"a\x01\x1f"
                                                            L"bc"),
                        static_cast<float>(lPixels));
        EXPECT_FLOAT_EQ(pFont->GetLengthFmt(cVector2f(16, 16), L"%ls", L"abc"),
                        static_cast<float>(lPixels));

        ExpectWrapCases(*pFont, cVector2f(16, 16));
    }

    TEST_F(FontLoadTest, DeletingAFontReleasesItsGlyphImages)
    {
        cSDLFontData* pFont = NewFont("dejavusans.ttf");
        ASSERT_TRUE(pFont->CreateFromFontFile(cString::To16Char(kDejaVuPath), 16, 32, 255));
        ASSERT_FALSE(mpImages->GetFrameBitmapList().empty());
        // The handle has to be read now, because the frame is gone after the reset.
        int lHandle = mpImages->GetFrameBitmapList().front()->GetHandle();

        mpFont.reset();
        // The last image of the frame took the frame and its texture with it.
        EXPECT_TRUE(mpImages->GetFrameBitmapList().empty());
        EXPECT_EQ(mpImages->GetFrameTexture(lHandle), nullptr);
    }

    TEST_F(FontLoadTest, TrueTypeGlyphTooLargeForTheAtlasKeepsItsAdvance)
    {
        vyrtest::LogCapture log;
        cSDLFontData* pFont = NewFont("dejavusans.ttf");
        // A 600 pixel W is wider than a 512 pixel frame can hold.
        ASSERT_TRUE(pFont->CreateFromFontFile(cString::To16Char(kDejaVuPath), 600, 'W', 'W'));

        TTF_Font* pTtf = TTF_OpenFont(kDejaVuPath, 600);
        ASSERT_NE(pTtf, nullptr);
        TtfMetrics m = MetricsOf(pTtf, 'W');
        TTF_CloseFont(pTtf);
        // Makes sure the installed font really is too wide here; otherwise the missing image below
        // would mean nothing.
        ASSERT_GT(m.maxX - m.minX, 510);

        cGlyph* pGlyph = pFont->GetGlyphOfChar(L'W');
        ASSERT_NE(pGlyph, nullptr);
        // The load still succeeds and the glyph exists; it lacks just its picture, so text around
        // it keeps its spacing.
        EXPECT_EQ(pGlyph->mpGuiGfx->GetImage(0), nullptr);
        EXPECT_FLOAT_EQ(pGlyph->mfAdvance, m.advance / 600.0f);
        EXPECT_TRUE(log.Contains("ERROR: Couldn't create image for bitmap\n")) << log.Text();
    }

    TEST_F(FontLoadTest, TrueTypeGlyphsThatCannotBeReadAreLeftOut)
    {
        std::string sBroken = mDir.File("broken.ttf");
        ASSERT_TRUE(
            vyrtest::WriteFile(sBroken, WithBrokenOutlines(vyrtest::ReadFile(kDejaVuPath))));

        vyrtest::LogCapture log;
        cSDLFontData* pFont = NewFont("broken.ttf");
        ASSERT_TRUE(pFont->CreateFromFontFile(cString::To16Char(sBroken), 16, 32, 126));

        // Codes 32 to 126 make 95 entries, and the unreadable ones keep theirs as null. Without
        // the blank that leaves the 94 glyphs of the warning.
        EXPECT_EQ(pFont->GetGlyphCount(), 95);
        EXPECT_EQ(pFont->GetGlyphOfChar(L'A'), nullptr);
        cGlyph* pBlank = pFont->GetGlyphOfChar(L' ');
        ASSERT_NE(pBlank, nullptr);
        EXPECT_GT(pBlank->mfAdvance, 0);
        // Both letters are missing and add nothing, so the length is one blank: its advance in
        // font units times 16.
        EXPECT_FLOAT_EQ(pFont->GetLength(cVector2f(16, 16), L"A A"), pBlank->mfAdvance * 16);
        EXPECT_TRUE(
            log.Contains("WARNING: Font '" + sBroken + "': 94 glyphs could not be rendered"))
            << log.Text();
    }

    TEST_F(FontLoadTest, TrueTypeFileThatDoesNotOpenFails)
    {
        vyrtest::LogCapture log;
        std::string sPath = mDir.File("nothere.ttf");
        cSDLFontData* pFont = NewFont("nothere.ttf");
        EXPECT_FALSE(pFont->CreateFromFontFile(cString::To16Char(sPath), 16, 32, 255));
        EXPECT_TRUE(log.Contains("ERROR: Error when opening '" + sPath + "': ")) << log.Text();
    }

    //------------------------------------------------------------------
    // Bitmap fonts

    // A grey page of 64 x 32 whose pixel (x, y) is x * 4 + y.
    unsigned char PageGrey(int x, int y)
    {
        // The cast wraps modulo 256: pixel (2, 3) is 11, but (63, 31) would be 283 and becomes 27.
        // The page writer and the texel check both call this, so they wrap alike.
        return static_cast<unsigned char>(x * 4 + y);
    }

    void WriteGreyPage(const std::string& asPath)
    {
        std::vector<unsigned char> vPixels;
        // Rows are the outer loop, so the bytes lie in the order of the later y * 64 + x lookup.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                vPixels.push_back(PageGrey(x, y));
        // A failed ASSERT here leaves this helper, not the test that called it.
        ASSERT_TRUE(vyrtest::SaveWithDevil(asPath, 64, 32, IL_LUMINANCE, IL_UNSIGNED_BYTE, 1,
                                           vPixels.data()));
    }

    // Builds a bitmap font file from ready-made XML parts. An empty asCommon leaves the element
    // out, which one failure case uses. The char count is 9 whatever is passed; tests give one,
    // two or seven entries and still expect a load, so that number must not matter to the loader.
    std::string FntFile(const std::string& asCommon, const std::string& asPages,
                        const std::string& asChars)
    {
        return "<?xml version=\"1.0\"?>\n<font>\n"
               "  <info face=\"Test\" size=\"32\"/>\n" +
               asCommon + "\n  <pages>" + asPages + "</pages>\n  <chars count=\"9\">\n" + asChars +
               "  </chars>\n</font>\n";
    }

    // One glyph entry in page pixels: rectangle, offset and advance. No value is checked, so tests
    // can pass ids and pages that do not exist.
    std::string Char(int alId, int alX, int alY, int alW, int alH, int alXOff, int alYOff,
                     int alAdvance, int alPage = 0)
    {
        return "    <char id=\"" + std::to_string(alId) + "\" x=\"" + std::to_string(alX) +
               "\" y=\"" + std::to_string(alY) + "\" width=\"" + std::to_string(alW) +
               "\" height=\"" + std::to_string(alH) + "\" xoffset=\"" + std::to_string(alXOff) +
               "\" yoffset=\"" + std::to_string(alYOff) + "\" xadvance=\"" +
               std::to_string(alAdvance) + "\" page=\"" + std::to_string(alPage) +
               "\" chnl=\"15\"/>\n";
    }

    // lineHeight becomes the font's height and the divisor of the metrics; base over lineHeight is
    // the x size ratio, 26 / 32 = 0.8125.
    const char* const kCommon = "  <common lineHeight=\"32\" base=\"26\" scaleW=\"64\" />";
    const char* const kGreyPage = "<page id=\"0\" file=\"page.tga\"/>";

    TEST_F(FontLoadTest, BitmapFontFromAGreyPage)
    {
        WriteGreyPage(mDir.File("page.tga"));
        std::string sFnt = mDir.File("grey.fnt");
        ASSERT_TRUE(vyrtest::WriteFile(
            sFnt, FntFile(kCommon, kGreyPage,
                          Char(65, 2, 3, 10, 12, 1, 4, 16) + Char(66, 20, 0, 8, 16, -2, 0, 13))));

        cSDLFontData* pFont = NewFont("grey.fnt");
        ASSERT_TRUE(pFont->CreateFromBitmapFile(cString::To16Char(sFnt)));

        // A bitmap font's table starts at code 0 and runs to the highest accepted id, so it has 66
        // + 1 = 67 entries, with nulls for codes that have no char element.
        EXPECT_EQ(pFont->GetFirstChar(), 0);
        EXPECT_EQ(pFont->GetLastChar(), 66);
        EXPECT_EQ(pFont->GetGlyphCount(), 67);
        EXPECT_EQ(pFont->GetGlyph(64), nullptr);
        EXPECT_EQ(pFont->GetHeight(), 32);
        EXPECT_FLOAT_EQ(pFont->GetSizeRatio().x, 26.0f / 32);
        EXPECT_FLOAT_EQ(pFont->GetSizeRatio().y, 1);

        // Every metric ends up divided by the line height.
        cGlyph* pA = pFont->GetGlyphOfChar(L'A');
        ASSERT_NE(pA, nullptr);
        EXPECT_FLOAT_EQ(pA->mfAdvance, 0.5f);
        EXPECT_FLOAT_EQ(pA->mvSize.x, 10.0f / 32);
        EXPECT_FLOAT_EQ(pA->mvSize.y, 12.0f / 32);
        EXPECT_FLOAT_EQ(pA->mvOffset.x, 1.0f / 32);
        EXPECT_FLOAT_EQ(pA->mvOffset.y, 4.0f / 32);
        // (16 + 13) / 32 font units at size 32 give the page pixels back: 29.
        EXPECT_FLOAT_EQ(pFont->GetLength(cVector2f(32, 32), L"AB"), 16 + 13);

        cFrameSubImage* pImage = pA->mpGuiGfx->GetImage(0);
        ASSERT_NE(pImage, nullptr);
        // The rectangle is the one from the file: the page serves as its own frame and is not
        // packed into an atlas, so there is no frame bitmap either.
        EXPECT_EQ(pImage->GetRect(), cRect2l(2, 3, 10, 12));
        EXPECT_EQ(pImage->GetFrameSize(), cVector2l(64, 32));
        EXPECT_EQ(pImage->GetFrameBitmap(), nullptr);

        // Both glyphs show the one page texture, which holds the grey values as alpha.
        iTexture* pPage = pA->mpGuiGfx->GetTexture(0);
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pFont->GetGlyphOfChar(L'B')->mpGuiGfx->GetTexture(0), pPage);
        EXPECT_EQ(pPage->GetPixelFormat(), ePixelFormat_Alpha);
        std::vector<vyrtest::Rgba> vTexels =
            vyrtest::ReadTexels(pPage, static_cast<cSDLTexture*>(pPage)->GetTextureHandle());
        ASSERT_EQ(vTexels.size(), 64u * 32u);
        // Steps of 7 and 9 sample 5 rows and 8 columns, 40 texels, including the last column.
        for (int y = 0; y < 32; y += 7)
            for (int x = 0; x < 64; x += 9)
                EXPECT_EQ(vTexels[y * 64 + x].a, PageGrey(x, y)) << x << "," << y;

        // The page frame goes with the last glyph that shows it.
        int lHandle = pImage->GetFrameHandle();
        // The frame must exist before the font is dropped, or the null afterwards would prove
        // nothing. The handle is copied first because pImage cannot be used after the reset.
        ASSERT_NE(mpImages->GetFrameTexture(lHandle), nullptr);
        mpFont.reset();
        EXPECT_EQ(mpImages->GetFrameTexture(lHandle), nullptr);
    }

    TEST_F(FontLoadTest, BitmapFontSkipsBadGlyphEntries)
    {
        WriteGreyPage(mDir.File("page.tga"));
        std::string sFnt = mDir.File("bad.fnt");
        // Three ids that cannot be codes, two entries for 66 on pages that are not there, and 65
        // twice. 65536 is the first id past 16 bits.
        ASSERT_TRUE(vyrtest::WriteFile(
            sFnt, FntFile(kCommon, kGreyPage,
                          Char(-1, 0, 0, 4, 4, 0, 0, 8) + Char(2000000000, 0, 0, 4, 4, 0, 0, 8) +
                              Char(65536, 0, 0, 4, 4, 0, 0, 8) + Char(66, 0, 0, 4, 4, 0, 0, 8, 1) +
                              Char(66, 0, 0, 4, 4, 0, 0, 8, -1) + Char(65, 0, 0, 4, 4, 0, 0, 8) +
                              Char(65, 8, 0, 6, 6, 0, 0, 24))));

        vyrtest::LogCapture log;
        cSDLFontData* pFont = NewFont("bad.fnt");
        ASSERT_TRUE(pFont->CreateFromBitmapFile(cString::To16Char(sFnt)));

        // Ids beyond 16 bits do not size the table; 66 does.
        EXPECT_EQ(pFont->GetGlyphCount(), 67);
        // Id 66 is valid and extends the table, but both its entries name a missing page, so the
        // slot stays null.
        EXPECT_EQ(pFont->GetGlyphOfChar(L'B'), nullptr);
        // The later entry of an id wins.
        cGlyph* pA = pFont->GetGlyphOfChar(L'A');
        ASSERT_NE(pA, nullptr);
        // 24 / 32 = 0.75 belongs to the second entry; the first would give 8 / 32 = 0.25.
        EXPECT_FLOAT_EQ(pA->mfAdvance, 24.0f / 32);
        EXPECT_EQ(pA->mpGuiGfx->GetImage(0)->GetRect(), cRect2l(8, 0, 6, 6));

        for (const char* sId : {"-1", "2000000000", "65536"})
        {
            EXPECT_TRUE(log.Contains("WARNING: Font '" + sFnt +
                                     "' contain glyph with invalid id: " + sId +
                                     ". Skipping loading of it!\n"))
                << sId << "\n"
                << log.Text();
        }
        EXPECT_TRUE(log.Contains("glyph 66 on page 1 that does not exist")) << log.Text();
        EXPECT_TRUE(log.Contains("glyph 66 on page -1 that does not exist")) << log.Text();
    }

    TEST_F(FontLoadTest, BitmapFontFailures)
    {
        WriteGreyPage(mDir.File("page.tga"));
        std::string sChar = Char(65, 0, 0, 4, 4, 0, 0, 8);
        // The line height divides the metrics, so zero and negative values have to fail; without a
        // common element it reads as 0. NotXml ends inside a tag, and MissingPage names a file
        // that was never written. NoFile checks just the return value, as its log text is empty.
        struct
        {
            const char* name;
            std::string file; // empty: no file at all
            std::string logLine;
        } cases[] = {
            {"ZeroLineHeight", FntFile("<common lineHeight=\"0\" base=\"26\"/>", kGreyPage, sChar),
             "has an invalid line height: 0"},
            {"NegativeLineHeight",
             FntFile("<common lineHeight=\"-5\" base=\"26\"/>", kGreyPage, sChar),
             "has an invalid line height: -5"},
            {"NoCommonElement", FntFile("", kGreyPage, sChar), "has an invalid line height: 0"},
            {"NotXml", "<font><common lineHeight=\"32\"",
             "ERROR: Couldn't load angle code font file '"},
            {"MissingPage", FntFile(kCommon, "<page id=\"0\" file=\"gone.tga\"/>", sChar),
             "ERROR: Couldn't load bitmap " + mDir.File("gone.tga") + " for FNT file '"},
            {"NoFile", "", ""},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            // A file name per case, so NoFile cannot pick up the file of an earlier case.
            std::string sFnt = mDir.File(std::string(c.name) + ".fnt");
            if (!c.file.empty())
            {
                ASSERT_TRUE(vyrtest::WriteFile(sFnt, c.file));
            }

            // A new capture per case keeps an earlier message from satisfying a later check.
            vyrtest::LogCapture log;
            // This also deletes the font of the previous case. The name can stay the same, as the
            // load goes by the path.
            cSDLFontData* pFont = NewFont("f.fnt");
            EXPECT_FALSE(pFont->CreateFromBitmapFile(cString::To16Char(sFnt)));
            if (!c.logLine.empty())
            {
                EXPECT_TRUE(log.Contains(c.logLine)) << log.Text();
            }
        }
    }

    // Reads any ".lum" name as a 4 x 2 grey image, as a loader that keeps grey pages grey would.
    class cLuminanceLoader : public iBitmapLoader
    {
    public:
        // The extension is what ties this loader to "page.lum"; the test's page name has to match
        // it.
        cLuminanceLoader() { AddSupportedExtension("lum"); }
        cBitmap* LoadBitmap(const tWString&, unsigned int) override
        {
            // The path is ignored, so no page file has to exist. The new bitmap is handed to the
            // caller as a raw pointer.
            cBitmap* pBitmap = new cBitmap();
            unsigned char* pData =
                pBitmap->CreateData(cVector3l(4, 2, 1), ePixelFormat_Luminance, 0, 0);
            // Eight pixels from 0 to 7 * 30 = 210, which still fits a byte.
            for (int i = 0; i < 8; ++i)
                pData[i] = static_cast<unsigned char>(i * 30);
            return pBitmap;
        }
        bool SaveBitmap(cBitmap*, const tWString&, unsigned int) override { return false; }
    };

    TEST_F(FontLoadTest, LuminancePageBecomesWhiteWithTheGreyAsAlpha)
    {
        // Has to be added before the load, which needs it for the page.
        mpHandler->AddLoader(new cLuminanceLoader());
        std::string sFnt = mDir.File("lum.fnt");
        ASSERT_TRUE(vyrtest::WriteFile(
            sFnt, FntFile(kCommon, "<page file=\"page.lum\"/>", Char(65, 0, 0, 4, 2, 0, 0, 8))));

        // The page element above has no id, and a glyph on page 0 still finds it.
        cSDLFontData* pFont = NewFont("lum.fnt");
        ASSERT_TRUE(pFont->CreateFromBitmapFile(cString::To16Char(sFnt)));

        iTexture* pPage = pFont->GetGlyphOfChar(L'A')->mpGuiGfx->GetTexture(0);
        ASSERT_NE(pPage, nullptr);
        // The TGA page in the grey page test ends as plain alpha, while this one keeps two
        // channels.
        EXPECT_EQ(pPage->GetPixelFormat(), ePixelFormat_LuminanceAlpha);
        std::vector<vyrtest::Rgba> vTexels =
            vyrtest::ReadTexels(pPage, static_cast<cSDLTexture*>(pPage)->GetTextureHandle());
        ASSERT_EQ(vTexels.size(), 8u);
        // GL hands luminance back in the red channel.
        for (int i = 0; i < 8; ++i)
        {
            // Red is the same for dark and bright pixels; the grey is found in alpha alone, such
            // as 90 for pixel 3.
            EXPECT_EQ(vTexels[i].r, 255) << i;
            EXPECT_EQ(vTexels[i].a, i * 30) << i;
        }
    }
} // namespace
