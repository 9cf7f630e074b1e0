// The game's generated font drawn on screen: each glyph of a known string, drawn one font
// pixel to one screen pixel, shows the coverage its page holds for it, and different letters
// hold different shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "graphics/FontData.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "resources/FontManager.h"
#include "resources/Resources.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::GLTestContext;

namespace
{
    // Page pixels for the rectangle, with y counted from the top row; xoff and yoff place it from
    // the pen and the top of the line, and adv moves the pen on. All are whole pixels, so drawn
    // and stored glyphs can be compared one for one.
    struct cPageGlyph
    {
        int x = 0, y = 0, w = 0, h = 0, xoff = 0, yoff = 0, adv = 0;
    };

    // The font file's glyphs and its page's alpha, read as the generator wrote them.
    struct cFontFiles
    {
        // Stays 0 when the .fnt file is missing or has no match, which the test asserts against
        // first.
        int mlLineHeight = 0;
        // Keyed by character code; a repeated id keeps the last glyph read.
        std::map<int, cPageGlyph> mapGlyphs;
        int mlPageW = 0, mlPageH = 0;
        // The whole .tga file with its 18-byte header, not just the pixels.
        std::vector<unsigned char> mvPage;

        // Takes top-down coordinates and flips the row. On a 256x256 page, pixel (2, 0) lies in
        // stored row 255, so its alpha is at 18 + (255 * 256 + 2) * 4 + 3 = 261149. The index is
        // not range checked: callers stay inside the page, and the page must be loaded.
        int Alpha(int alX, int alY) const
        {
            // Bottom row first, BGRA.
            return mvPage[18 + (static_cast<size_t>(mlPageH - 1 - alY) * mlPageW + alX) * 4 + 3];
        }
    };

    // A file that can't be opened gives an empty string, not an error. Binary mode keeps newline
    // translation from altering the page's bytes.
    std::string ReadFile(const std::string& asPath)
    {
        std::ifstream in(asPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Failures leave zero sizes and an empty map for the caller to assert on.
    cFontFiles ReadFont(const std::string& asFolder, const std::string& asName)
    {
        cFontFiles font;
        const std::string sFnt = ReadFile(asFolder + "/" + asName + ".fnt");
        std::smatch m;
        if (std::regex_search(sFnt, m, std::regex("lineHeight=\"(\\d+)\"")))
            font.mlLineHeight = std::atoi(m[1].str().c_str());
        // Matches only this attribute order with single spaces. It is a named object because the
        // iterator below keeps a pointer to it.
        const std::regex charRe("<char id=\"(\\d+)\" x=\"(\\d+)\" y=\"(\\d+)\" width=\"(\\d+)\" "
                                "height=\"(\\d+)\" xoffset=\"(-?\\d+)\" yoffset=\"(-?\\d+)\" "
                                "xadvance=\"(\\d+)\"");
        for (auto it = std::sregex_iterator(sFnt.begin(), sFnt.end(), charRe);
             it != std::sregex_iterator(); ++it)
        {
            const std::smatch& c = *it;
            cPageGlyph g;
            g.x = std::atoi(c[2].str().c_str());
            g.y = std::atoi(c[3].str().c_str());
            g.w = std::atoi(c[4].str().c_str());
            g.h = std::atoi(c[5].str().c_str());
            g.xoff = std::atoi(c[6].str().c_str());
            g.yoff = std::atoi(c[7].str().c_str());
            g.adv = std::atoi(c[8].str().c_str());
            font.mapGlyphs[std::atoi(c[1].str().c_str())] = g;
        }
        const std::string sPage = ReadFile(asFolder + "/" + asName + ".tga");
        font.mvPage.assign(sPage.begin(), sPage.end());
        // Sizes are stored low byte first: bytes 0 and 1 give 256. A file without pixels keeps
        // both at 0.
        if (font.mvPage.size() > 18)
        {
            font.mlPageW = font.mvPage[12] | (font.mvPage[13] << 8);
            font.mlPageH = font.mvPage[14] | (font.mvPage[15] << 8);
        }
        return font;
    }

    class GameFontRenderTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override
        {
            GuiFixture::SetUp();
            // An ASSERT in a called function returns from that function only, so each step has to
            // check before using what the last one made.
            if (HasFatalFailure())
                return;
            // True draws on the GL device; the recording device would leave no pixels to read
            // back.
            SetUpSet(true);
            if (HasFatalFailure())
                return;
            // The pointer's picture could cover pixels the test compares.
            mpSet->SetDrawMouse(false);
            // One virtual unit to one screen pixel.
            mpSet->SetVirtualSize(cVector2f(GLTestContext::kWidth, GLTestContext::kHeight), -1000,
                                  1000);
        }
    };

    TEST_F(GameFontRenderTest, EachGlyphDrawnShowsItsPageCoverage)
    {
        const std::string sFolder = std::string(VYR_CONTENT_DIR) + "/fonts";
        const cFontFiles files = ReadFont(sFolder, "game_default");
        ASSERT_GT(files.mlLineHeight, 0);
        ASSERT_GT(files.mlPageW, 0);
        ASSERT_TRUE(mpResources->AddResourceDir(cString::To16Char(sFolder), false, "*.*"));
        iFontData* pFont =
            mpResources->GetFontManager()->CreateFontData("game_default.fnt", 0, 32, 255);
        ASSERT_NE(pFont, nullptr);

        // Size = line height: font pixels land on screen pixels.
        const std::wstring sText = L"Ag%Wj8";
        const float fSize = static_cast<float>(files.mlLineHeight);
        const int lX0 = 40, lY0 = 60;
        mpDevice->SetClearColor(cColor(0, 0, 0, 1));
        // White text over opaque black leaves the coverage itself in the red channel, so red can
        // be compared with the page's alpha.
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Depth);
        mpSet->DrawFont(sText, pFont, cVector3f(lX0, lY0, 0), cVector2f(fSize, fSize),
                        cColor(1, 1));
        mpGui->OnDraw(1.0f / 60);
        mpSet->Render(nullptr);
        // The drawing must be finished before pixels are read back.
        mpDevice->FlushRendering();

        int lPen = lX0;
        std::vector<std::vector<int>> vShapes;
        for (wchar_t c : sText)
        {
            SCOPED_TRACE(static_cast<char>(c));
            ASSERT_TRUE(files.mapGlyphs.count(c));
            const cPageGlyph& g = files.mapGlyphs.at(c);
            long lInk = 0;
            // Row by row, so pixel (x, y) is at y * g.w + x.
            std::vector<int> vShape;
            for (int y = 0; y < g.h; ++y)
                for (int x = 0; x < g.w; ++x)
                {
                    vShape.push_back(files.Alpha(g.x + x, g.y + y));
                    lInk += vShape.back();
                }
            // The screen holds the page's shape, give or take the filtering's pixel: the least
            // difference over a pixel's shift is a small share of the ink.
            long lBest = -1;
            // Nine shifts are tried, and each moves the whole glyph, so a distorted shape can't
            // match piece by piece.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    long lDiff = 0;
                    for (int y = 0; y < g.h; ++y)
                        for (int x = 0; x < g.w; ++x)
                            lDiff += std::abs(GLTestContext::ReadPixel(lPen + g.xoff + x + dx,
                                                                       lY0 + g.yoff + y + dy)
                                                  .r -
                                              vShape[static_cast<size_t>(y) * g.w + x]);
                    // Sums are never negative, so -1 can mark that no shift has been measured yet.
                    lBest = lBest < 0 ? lDiff : std::min(lBest, lDiff);
                }
            // A blank page glyph would prove nothing. With ink of 3000 the best difference must
            // stay below 1000; an undrawn glyph on black would differ by the full 3000.
            ASSERT_GT(lInk, 0);
            EXPECT_LT(lBest, lInk / 3) << "drawn glyph differs from its page";
            vShapes.push_back(vShape);
            // Each position builds on the advances before it, so a wrong advance shows up in the
            // glyphs that follow.
            lPen += g.adv;
        }
        // Six glyphs make 15 pairs. This catches a font whose characters all share one fallback
        // picture, which would pass the comparison above.
        for (size_t i = 0; i < vShapes.size(); ++i)
            for (size_t j = i + 1; j < vShapes.size(); ++j)
                EXPECT_NE(vShapes[i], vShapes[j]) << i << " and " << j;
        mpGui->OnPostBufferSwap();
    }
} // namespace
