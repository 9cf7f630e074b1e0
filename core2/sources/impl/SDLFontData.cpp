/*
 * Fills a font's glyph table either from a TrueType file, rendered character by character with
 * SDL_ttf, or from an XML bitmap font whose page images are cut into glyphs. Both ways give up the
 * old glyphs first, set the height and size ratio, and build their entries with CreateGlyph from
 * an image, an offset, a size and an advance. A single bad glyph is counted or skipped and the
 * load goes on, while a font or page that can't be loaded makes the creation return false.
 */
#include "impl/SDLFontData.h"

#include <cstdio>
#include <vector>

#include <tinyxml.h>

#include "graphics/Bitmap.h"
#include "graphics/FrameTexture.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Texture.h"
#include "resources/BitmapLoaderHandler.h"
#include "resources/ImageManager.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    namespace
    {
        // Glyph ids are character codes, which are 16 bits: anything above is no character
        // and must not size the glyph table.
        constexpr int kMaxBitmapGlyphId = 0xFFFF;

        // Hands ToInt a default of 0. Callers have to live with that value: a line height of 0 is
        // refused, whereas 0 is an ordinary id or page.
        int AttrInt(const TiXmlElement* apElem, const char* asName)
        {
            return cString::ToInt(apElem->Attribute(asName), 0);
        }
    } // namespace

    cSDLFontData::cSDLFontData(const tString& asName, iLowLevelGraphics* apLowLevelGraphics)
        : iFontData(asName, apLowLevelGraphics)
    {
    }

    cSDLFontData::~cSDLFontData() {}

    //------------------------------------------------------------------
    // TrueType

    bool cSDLFontData::CreateFromFontFile(const tWString& asFileName, int alSize,
                                          unsigned short alFirstChar, unsigned short alLastChar)
    {
        // The old glyphs are given up before the new file is opened, so a failed load doesn't
        // bring them back.
        STLDeleteAll(mvGlyphs);
        SetFullPath(asFileName);
        mlFirstChar = alFirstChar;
        mlLastChar = alLastChar;
        mvSizeRatio = cVector2f(1, 1);

        tString sPath = cString::To8Char(asFileName);
        TTF_Font* pFont = TTF_OpenFont(sPath.c_str(), alSize);
        if (pFont == nullptr)
        {
            Error("Error when opening '%s': %s\n", sPath.c_str(), TTF_GetError());
            return false;
        }

        int lFailures = 0;
        // The counter is an int because alLastChar may be 65535: an unsigned short would wrap to 0
        // and the loop would never end. Each code gets its AddGlyph call in ascending order, also
        // when RenderGlyph returned null.
        for (int lChar = alFirstChar; lChar <= alLastChar; ++lChar)
            AddGlyph(RenderGlyph(pFont, static_cast<unsigned short>(lChar), alSize, &lFailures));

        if (lFailures > 0)
            Warning("Font '%s': %d glyphs could not be rendered\n", sPath.c_str(), lFailures);

        // Read before the font is closed, since pFont can't be used afterwards.
        mfHeight = static_cast<float>(TTF_FontHeight(pFont));
        TTF_CloseFont(pFont);
        return true;
    }

    // Lets SDL_ttf draw the character in white, copies it into an RGBA bitmap with the coverage as
    // alpha, and has the image manager make an image of that. Failed metrics give null. Later
    // failures still give a glyph, without an image, so the advance is kept and the text after it
    // stays in place. A failing character adds one to apFailures, however it fails.
    cGlyph* cSDLFontData::RenderGlyph(TTF_Font* apFont, unsigned short aChar, int alFontSize,
                                      int* apFailures)
    {
        int lMinX = 0, lMaxX = 0, lMinY = 0, lMaxY = 0, lAdvance = 0;
        if (TTF_GlyphMetrics(apFont, aChar, &lMinX, &lMaxX, &lMinY, &lMaxY, &lAdvance) != 0)
        {
            ++*apFailures;
            return nullptr;
        }

        const int lW = lMaxX - lMinX;
        const int lH = lMaxY - lMinY;
        // lMaxY is the glyph's top measured up from the baseline, while the offset counts down:
        // with size 20 and lMaxY 15 the glyph starts 5 pixels down.
        const cVector2l vOffset(lMinX, alFontSize - lMaxY);
        const cVector2l vFontSize(alFontSize, alFontSize);

        // A blank has nothing to draw; it only moves the pen.
        if (lW <= 0 || lH <= 0)
            return CreateGlyph(nullptr, vOffset, cVector2l(0, 0), vFontSize, lAdvance);

        SDL_Color white = {255, 255, 255, 0};
        SDL_Surface* pGlyphSurface = TTF_RenderGlyph_Blended(apFont, aChar, white);
        // Made only when the rendering worked, so the one null test below covers both failures.
        // The masks put red in the lowest byte, which on a little-endian machine gives the R, G,
        // B, A byte order that the copy loop reads.
        SDL_Surface* pSurface = pGlyphSurface == nullptr
                                    ? nullptr
                                    : SDL_CreateRGBSurface(SDL_SWSURFACE, lW, lH, 32, 0x000000FF,
                                                           0x0000FF00, 0x00FF0000, 0xFF000000);
        if (pSurface == nullptr)
        {
            // When only the second surface failed, the rendered one still has to be freed.
            if (pGlyphSurface != nullptr)
                SDL_FreeSurface(pGlyphSurface);
            ++*apFailures;
            return CreateGlyph(nullptr, vOffset, cVector2l(lW, lH), vFontSize, lAdvance);
        }

        // Blending white onto the cleared surface leaves the coverage as grey on black.
        SDL_SetAlpha(pSurface, 0, 0);
        // SDL_SRCALPHA makes the blit weigh the white by the glyph's alpha instead of copying it:
        // an alpha of 128 leaves about 128 in each colour channel.
        SDL_SetAlpha(pGlyphSurface, SDL_SRCALPHA, 0);
        SDL_UpperBlit(pGlyphSurface, nullptr, pSurface, nullptr);
        SDL_SetAlpha(pGlyphSurface, 0, 0);

        cBitmap* pBitmap = new cBitmap();
        unsigned char* pDest = pBitmap->CreateData(cVector3l(lW, lH, 1), ePixelFormat_RGBA, 0, 0);
        pBitmap->SetNumChannels(4);

        // SDL allows direct access to the pixels of some surfaces only between lock and unlock.
        SDL_LockSurface(pSurface);
        for (int y = 0; y < lH; ++y)
        {
            // SDL may pad its rows, so the source moves on by pitch, while the output is packed: a
            // glyph 5 pixels wide takes 20 bytes per output row.
            const unsigned char* pRow =
                static_cast<const unsigned char*>(pSurface->pixels) + y * pSurface->pitch;
            unsigned char* pOut = pDest + static_cast<size_t>(y) * lW * 4;
            for (int x = 0; x < lW; ++x)
            {
                pOut[x * 4 + 0] = pRow[x * 4 + 0];
                pOut[x * 4 + 1] = pRow[x * 4 + 1];
                pOut[x * 4 + 2] = pRow[x * 4 + 2];
                // Coverage becomes alpha.
                pOut[x * 4 + 3] = pRow[x * 4 + 0];
            }
        }
        SDL_UnlockSurface(pSurface);
        SDL_FreeSurface(pSurface);

        cFrameSubImage* pImage =
            mpImageManager != nullptr ? mpImageManager->CreateFromBitmap("", pBitmap, -1) : nullptr;
        if (pImage == nullptr)
        {
            // The glyph still takes its place in the text; it just draws nothing.
            Error("Couldn't create image for bitmap\n");
            ++*apFailures;
        }

        cGlyph* pGlyph = CreateGlyph(pImage, vOffset, cVector2l(lW, lH), vFontSize, lAdvance);

        // The bitmap still belongs to this method after the image manager has read it, whether or
        // not an image came out.
        delete pBitmap;
        SDL_FreeSurface(pGlyphSurface);
        return pGlyph;
    }

    //------------------------------------------------------------------
    // Bitmap fonts

    bool cSDLFontData::CreateFromBitmapFile(const tWString& asFileName)
    {
        // The load runs in passes: check the line height, size the table by the highest id, turn
        // the pages into textures, and only then cut the chars out of them. Chars refer to both
        // the table and the pages, so that pass has to be last.
        STLDeleteAll(mvGlyphs);
        SetFullPath(asFileName);
        const tString sPath = cString::To8Char(asFileName);
        const tWString sFolder = cString::GetFilePathW(asFileName);

        TiXmlDocument xmlDoc;
        const eXmlFileResult result = cXmlFile::Load(asFileName, xmlDoc);
        // A file that can't be opened gets no message from this method; one that opened but failed
        // to load does.
        if (result == eXmlFileResult::NotOpened)
            return false;
        if (result != eXmlFileResult::Loaded)
        {
            Error("Couldn't load angle code font file '%s'\n", sPath.c_str());
            return false;
        }

        // Missing elements become null pointers instead of errors here. Without "common" the line
        // height is 0 and the font is refused; without "chars" or "pages" the load can still
        // succeed, but with no glyphs.
        const TiXmlElement* pRoot = xmlDoc.RootElement();
        const TiXmlElement* pCommon =
            pRoot != nullptr ? pRoot->FirstChildElement("common") : nullptr;
        const TiXmlElement* pChars = pRoot != nullptr ? pRoot->FirstChildElement("chars") : nullptr;
        const TiXmlElement* pPages = pRoot != nullptr ? pRoot->FirstChildElement("pages") : nullptr;

        // Every metric is divided by the line height.
        const int lLineHeight = pCommon != nullptr ? AttrInt(pCommon, "lineHeight") : 0;
        const int lBase = pCommon != nullptr ? AttrInt(pCommon, "base") : 0;
        if (lLineHeight <= 0)
        {
            Error("Font '%s' has an invalid line height: %d\n", sPath.c_str(), lLineHeight);
            return false;
        }
        mfHeight = static_cast<float>(lLineHeight);
        // A base of 24 in a line height of 32 gives a ratio of 0.75.
        mvSizeRatio = cVector2f(static_cast<float>(lBase) / static_cast<float>(lLineHeight), 1);

        // Starts at -1 so that a font without usable ids gets a table of lMaxId + 1 = 0 slots.
        // With 65 and 90 as the only ids there are 91 slots, and those without a char stay null.
        int lMaxId = -1;
        if (pChars != nullptr)
        {
            for (const TiXmlElement* pChar = pChars->FirstChildElement("char"); pChar != nullptr;
                 pChar = pChar->NextSiblingElement("char"))
            {
                int lId = AttrInt(pChar, "id");
                // An id above the limit is passed over here and then skipped with a warning in the
                // last pass, where it lies outside the table.
                if (lId > lMaxId && lId <= kMaxBitmapGlyphId)
                    lMaxId = lId;
            }
        }
        mlFirstChar = 0;
        mlLastChar = static_cast<unsigned short>(lMaxId);
        mvGlyphs.assign(static_cast<size_t>(lMaxId + 1), nullptr);

        // Tested once, so the loops below can use all three without asking again.
        if (mpImageManager == nullptr || mpBitmapLoaderHandler == nullptr ||
            mpLowLevelGraphics == nullptr)
        {
            Error("Font '%s' has no image manager, bitmap loader or graphics to load pages with\n",
                  sPath.c_str());
            return false;
        }

        // Filled in the order of the page elements. A char's "page" value is used as a position in
        // this list; the id of the page element itself isn't read.
        std::vector<cFrameTexture*> vPages;
        if (pPages != nullptr)
        {
            for (const TiXmlElement* pPage = pPages->FirstChildElement("page"); pPage != nullptr;
                 pPage = pPage->NextSiblingElement("page"))
            {
                const char* pFileAttr = pPage->Attribute("file");
                // The page image is looked for in the folder of the font file.
                tWString sPagePath = cString::SetFilePathW(
                    cString::To16Char(pFileAttr != nullptr ? pFileAttr : ""), sFolder);
                tString sPagePath8 = cString::To8Char(sPagePath);

                cBitmap* pBitmap = mpBitmapLoaderHandler->LoadBitmap(sPagePath, 0);
                if (pBitmap == nullptr)
                {
                    Error("Couldn't load bitmap %s for FNT file '%s'\n", sPagePath8.c_str(),
                          sPath.c_str());
                    return false;
                }

                // A grey page is coverage: white with the grey as alpha.
                if (pBitmap->GetPixelFormat() == ePixelFormat_Luminance)
                {
                    pBitmap->SetPixelFormat(ePixelFormat_Alpha);
                    cBitmap* pLumAlpha = new cBitmap();
                    pLumAlpha->CreateData(pBitmap->GetSize(), ePixelFormat_LuminanceAlpha, 0, 0);
                    pLumAlpha->Blit(pBitmap, cVector3l(0, 0, 0), pBitmap->GetSize(),
                                    cVector3l(0, 0, 0));
                    // The converted copy takes over the pointer, so the single delete after the
                    // texture is made frees whichever bitmap is current.
                    delete pBitmap;
                    pBitmap = pLumAlpha;
                }

                iTexture* pTexture =
                    mpLowLevelGraphics->CreateTexture("", eTextureType_2D, eTextureUsage_Normal);
                bool bTextureMade = pTexture != nullptr && pTexture->CreateFromBitmap(pBitmap);
                delete pBitmap;
                if (!bTextureMade)
                {
                    // Deleting null does nothing, so this serves both a texture that was never
                    // made and one that couldn't be filled.
                    delete pTexture;
                    Error("Couldn't create texture of page %s for FNT file '%s'\n",
                          sPagePath8.c_str(), sPath.c_str());
                    return false;
                }

                vPages.push_back(mpImageManager->CreateCustomFrame(pTexture));
            }
        }

        if (pChars != nullptr)
        {
            for (const TiXmlElement* pChar = pChars->FirstChildElement("char"); pChar != nullptr;
                 pChar = pChar->NextSiblingElement("char"))
            {
                int lId = AttrInt(pChar, "id");
                // The table was sized from these same elements, so only negative ids and ids above
                // kMaxBitmapGlyphId end up here.
                if (lId < 0 || static_cast<size_t>(lId) >= mvGlyphs.size())
                {
                    Warning("Font '%s' contain glyph with invalid id: %d. Skipping loading of "
                            "it!\n",
                            sPath.c_str(), lId);
                    continue;
                }

                int lPage = AttrInt(pChar, "page");
                if (lPage < 0 || static_cast<size_t>(lPage) >= vPages.size())
                {
                    Warning("Font '%s' has glyph %d on page %d that does not exist. Skipping "
                            "loading of it!\n",
                            sPath.c_str(), lId, lPage);
                    continue;
                }

                cVector2l vPos(AttrInt(pChar, "x"), AttrInt(pChar, "y"));
                cVector2l vSize(AttrInt(pChar, "width"), AttrInt(pChar, "height"));
                cFrameSubImage* pImage = vPages[lPage]->CreateCustomImage(vPos, vSize);
                // The slot keeps what it had: null, or the glyph of an earlier char with this id.
                if (pImage == nullptr)
                    continue;

                cGlyph* pGlyph = CreateGlyph(
                    pImage, cVector2l(AttrInt(pChar, "xoffset"), AttrInt(pChar, "yoffset")), vSize,
                    cVector2l(lBase, lLineHeight), AttrInt(pChar, "xadvance"));

                // A later char of the same id wins.
                delete mvGlyphs[lId];
                mvGlyphs[lId] = pGlyph;
            }
        }

        return true;
    }
} // namespace vyr
