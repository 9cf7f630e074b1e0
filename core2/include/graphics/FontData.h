#pragma once
// A font: one glyph per character code of a contiguous range, each glyph an atlas image in a
// GUI graphic element, with metrics scaled so that the font's nominal height is 1. Text is
// measured and broken into rows here; the GUI draws it glyph by glyph.
#include <vector>

#include "math/MathTypes.h"
#include "resources/ResourceBase.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBitmapLoaderHandler;
    class cFrameSubImage;
    class cGui;
    class cGuiGfxElement;
    class cImageManager;
    class iLowLevelGraphics;

    class cGlyph
    {
    public:
        // Takes ownership of apGfx (may be null).
        cGlyph(cGuiGfxElement* apGfx, const cVector2f& avOffset, const cVector2f& avSize,
               float afAdvance);
        ~cGlyph();

        cGlyph(const cGlyph&) = delete;
        cGlyph& operator=(const cGlyph&) = delete;

        cGuiGfxElement* mpGuiGfx;
        // From the pen position to the glyph's top-left corner, in font units.
        cVector2f mvOffset;
        cVector2f mvSize;
        // How far the pen moves after the glyph, in font units.
        float mfAdvance;
    };

    typedef std::vector<cGlyph*> tGlyphVec;
    typedef tGlyphVec::iterator tGlyphVecIt;

    class iFontData : public iResourceBase
    {
    public:
        iFontData(const tString& asName, iLowLevelGraphics* apLowLevelGraphics);
        // Deletes every glyph, which releases the glyph images.
        virtual ~iFontData();

        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

        // A TrueType file rendered at alSize pixels, glyphs for the codes alFirstChar to
        // alLastChar.
        virtual bool CreateFromFontFile(const tWString& asFileName, int alSize,
                                        unsigned short alFirstChar, unsigned short alLastChar) = 0;
        // A ".fnt" description with its page images.
        virtual bool CreateFromBitmapFile(const tWString& asFileName) = 0;

        // Where glyph images are packed, where page images are loaded from and where the glyph
        // elements come from. The font manager sets them before loading; none is owned.
        void SetImageManager(cImageManager* apImageManager) { mpImageManager = apImageManager; }
        void SetBitmapLoaderHandler(cBitmapLoaderHandler* apHandler)
        {
            mpBitmapLoaderHandler = apHandler;
        }
        void SetGui(cGui* apGui) { mpGui = apGui; }

        // A glyph showing apImage (taken over; may be null), with the pixel metrics converted
        // to font units: divided by avFontSize and multiplied by the size ratio.
        cGlyph* CreateGlyph(cFrameSubImage* apImage, const cVector2l& avOffset,
                            const cVector2l& avSize, const cVector2l& avFontSize, int alAdvance);
        // Appends to the table: the glyph of code first character + index. Null is allowed.
        void AddGlyph(cGlyph* apGlyph) { mvGlyphs.push_back(apGlyph); }

        // The sum of avSize.x times the advance of each character up to the terminating 0.
        // Characters without a glyph add nothing.
        float GetLength(const cVector2f& avSize, const wchar_t* asText) const;
        // The same for a wide printf format; at most 254 characters are measured. 0 for a null
        // format.
        float GetLengthFmt(const cVector2f& avSize, const wchar_t* asFmt, ...) const;

        // Appends the rows of asText to apRowVec, breaking at blanks and newlines so that a row
        // measured at avSize is at most afLength long; a word longer than that has a row of
        // its own. The blank or newline at a break belongs to no row, and every newline ends a
        // row. afFontHeight is not used.
        void GetWordWrapRows(float afLength, float afFontHeight, cVector2f avSize,
                             const tWString& asText, tWStringVec* apRowVec) const;

        // The glyph of a character code, compared as 16 bits; null when the font has none.
        cGlyph* GetGlyphOfChar(wchar_t alChar) const;
        // The glyph at a table index; null outside the table.
        cGlyph* GetGlyph(int alIndex) const;
        int GetGlyphCount() const { return static_cast<int>(mvGlyphs.size()); }

        unsigned short GetFirstChar() const { return mlFirstChar; }
        unsigned short GetLastChar() const { return mlLastChar; }
        // Line height in pixels.
        float GetHeight() const { return mfHeight; }
        const cVector2f& GetSizeRatio() const { return mvSizeRatio; }

        iLowLevelGraphics* GetLowLevelGraphics() const { return mpLowLevelGraphics; }
        cImageManager* GetImageManager() const { return mpImageManager; }
        cBitmapLoaderHandler* GetBitmapLoaderHandler() const { return mpBitmapLoaderHandler; }
        cGui* GetGui() const { return mpGui; }

    protected:
        // Length of at most alCount characters of asText, stopping early at a 0.
        float GetLengthOfRange(const cVector2f& avSize, const wchar_t* asText,
                               size_t alCount) const;

        iLowLevelGraphics* mpLowLevelGraphics;
        cImageManager* mpImageManager;
        cBitmapLoaderHandler* mpBitmapLoaderHandler;
        cGui* mpGui;

        tGlyphVec mvGlyphs;

        float mfHeight;
        unsigned short mlFirstChar;
        unsigned short mlLastChar;
        cVector2f mvSizeRatio;
    };
} // namespace vyr
