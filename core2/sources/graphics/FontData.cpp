/*
 * Turns character images into glyphs with size-independent metrics, then uses those metrics to
 * measure and wrap text. CreateGlyph divides pixel values by the font size, and GetGlyphOfChar
 * finds a glyph through the range from mlFirstChar to mlLastChar. The measuring methods all end in
 * GetLengthOfRange, which scales the stored advances by the wanted text size. GetWordWrapRows
 * calls the same method, so wrapped rows and measured lengths agree. The font owns the glyphs in
 * mvGlyphs, and a glyph owns its GUI element.
 */
#include "graphics/FontData.h"

#include <cstdarg>
#include <cwchar>

#include "graphics/Color.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"

namespace vyr
{
    //------------------------------------------------------------------
    // cGlyph

    cGlyph::cGlyph(cGuiGfxElement* apGfx, const cVector2f& avOffset, const cVector2f& avSize,
                   float afAdvance)
        : mpGuiGfx(apGfx), mvOffset(avOffset), mvSize(avSize), mfAdvance(afAdvance)
    {
    }

    cGlyph::~cGlyph()
    {
        // The element is deleted with the glyph, so no two glyphs may be given the same one.
        delete mpGuiGfx;
    }

    //------------------------------------------------------------------
    // iFontData

    iFontData::iFontData(const tString& asName, iLowLevelGraphics* apLowLevelGraphics)
        : iResourceBase(asName, tWString(), 0), mpLowLevelGraphics(apLowLevelGraphics),
          mpImageManager(nullptr), mpBitmapLoaderHandler(nullptr), mpGui(nullptr), mfHeight(0),
          mlFirstChar(0), mlLastChar(0), mvSizeRatio(1, 1)
    {
    }

    iFontData::~iFontData()
    {
        STLDeleteAll(mvGlyphs);
    }

    // Builds a glyph but does not add it to mvGlyphs; the caller has to store or delete it.
    // Metrics become fractions of the font size times mvSizeRatio: with a font size of 16x16 and a
    // ratio of 1, an 8x12 image gets the size 0.5x0.75, and an advance of 8 becomes 0.5.
    cGlyph* iFontData::CreateGlyph(cFrameSubImage* apImage, const cVector2l& avOffset,
                                   const cVector2l& avSize, const cVector2l& avFontSize,
                                   int alAdvance)
    {
        cGuiGfxElement* pGfx = nullptr;
        if (mpGui != nullptr)
        {
            pGfx = mpGui->CreateGfxFilledRect(cColor(1, 1), eGuiMaterial_FontNormal, false);
        }
        else
        {
            // Without a GUI the element still owns the image, so that it is released.
            pGfx = new cGuiGfxElement(nullptr);
            pGfx->SetColor(cColor(1, 1));
        }
        if (apImage != nullptr)
            pGfx->AddImage(apImage);

        // A zero font size (a broken font file) gives zero metrics instead of infinities.
        auto Scale = [](int alValue, int alFontSize, float afRatio)
        {
            if (alFontSize == 0)
                return 0.0f;
            return static_cast<float>(alValue) / static_cast<float>(alFontSize) * afRatio;
        };

        cVector2f vSize(Scale(avSize.x, avFontSize.x, mvSizeRatio.x),
                        Scale(avSize.y, avFontSize.y, mvSizeRatio.y));
        cVector2f vOffset(Scale(avOffset.x, avFontSize.x, mvSizeRatio.x),
                          Scale(avOffset.y, avFontSize.y, mvSizeRatio.y));
        float fAdvance = Scale(alAdvance, avFontSize.x, mvSizeRatio.x);

        return new cGlyph(pGfx, vOffset, vSize, fAdvance);
    }

    //------------------------------------------------------------------
    // Measuring

    cGlyph* iFontData::GetGlyphOfChar(wchar_t alChar) const
    {
        unsigned short lChar = static_cast<unsigned short>(alChar);
        // Both ends of the range belong to the font. The index is relative to mlFirstChar, so with
        // a first character of 32, 'A' (65) is entry 33.
        if (lChar < mlFirstChar || lChar > mlLastChar)
            return nullptr;
        size_t lIdx = static_cast<size_t>(lChar - mlFirstChar);
        if (lIdx >= mvGlyphs.size())
            return nullptr;
        return mvGlyphs[lIdx];
    }

    cGlyph* iFontData::GetGlyph(int alIndex) const
    {
        if (alIndex < 0 || static_cast<size_t>(alIndex) >= mvGlyphs.size())
            return nullptr;
        return mvGlyphs[alIndex];
    }

    // Sums advances up to alCount characters or the terminator, whichever comes first. A character
    // without a glyph adds nothing. An advance of 0.5 at an avSize.x of 20 adds 10.
    float iFontData::GetLengthOfRange(const cVector2f& avSize, const wchar_t* asText,
                                      size_t alCount) const
    {
        float fLength = 0;
        for (size_t i = 0; i < alCount && asText[i] != 0; ++i)
        {
            cGlyph* pGlyph = GetGlyphOfChar(asText[i]);
            if (pGlyph != nullptr)
                fLength += avSize.x * pGlyph->mfAdvance;
        }
        return fLength;
    }

    float iFontData::GetLength(const cVector2f& avSize, const wchar_t* asText) const
    {
        if (asText == nullptr)
            return 0;
        return GetLengthOfRange(avSize, asText, static_cast<size_t>(-1));
    }

    float iFontData::GetLengthFmt(const cVector2f& avSize, const wchar_t* asFmt, ...) const
    {
        if (asFmt == nullptr)
            return 0;

        // The limit counts the terminator; the buffer stays terminated even when the text is
        // cut or the format fails.
        wchar_t sText[256] = {0};
        va_list ap;
        va_start(ap, asFmt);
        vswprintf(sText, 255, asFmt, ap);
        va_end(ap);
        sText[255] = 0;

        return GetLength(avSize, sText);
    }

    //------------------------------------------------------------------
    // Word wrap

    void iFontData::GetWordWrapRows(float afLength, float afFontHeight, cVector2f avSize,
                                    const tWString& asText, tWStringVec* apRowVec) const
    {
        (void)afFontHeight;
        // Rows are added behind whatever apRowVec already holds. First the break positions are
        // collected, then the text is cut at them. With every character 1 wide and a limit of 4,
        // "aa bb cc" breaks at 2 and 5 and gives "aa", "bb" and "cc".
        if (apRowVec == nullptr)
            return;

        const wchar_t* pText = asText.c_str();
        const size_t lLength = asText.size();

        // Row start, and the last blank or newline seen. A candidate before the row start
        // (nothing yet, or the break that began this row) is no place to break this row.
        size_t lRowStart = 0;
        size_t lLastBreak = 0;
        bool bHasLastBreak = false;
        std::vector<size_t> vBreaks;

        for (size_t j = 0; j < lLength; ++j)
        {
            wchar_t lChar = pText[j];
            if (lChar != L' ' && lChar != L'\n')
                continue;

            // The blank at j is left out of the measure, so a row that fits exactly up to the
            // blank stays whole.
            float fRowLength = GetLengthOfRange(avSize, pText + lRowStart, j - lRowStart);
            if (fRowLength > afLength)
            {
                if (bHasLastBreak && lLastBreak >= lRowStart)
                {
                    vBreaks.push_back(lLastBreak);
                    lRowStart = lLastBreak + 1;
                }
                else if (lChar != L'\n')
                {
                    // One word longer than the row: it keeps a row of its own.
                    vBreaks.push_back(j);
                    lRowStart = j + 1;
                }
            }

            // A newline always ends the row, even one just shortened above, so a single pass can
            // record two breaks.
            if (lChar == L'\n')
            {
                vBreaks.push_back(j);
                lRowStart = j + 1;
            }

            lLastBreak = j;
            bHasLastBreak = true;
        }

        // No blank follows the last word, so the loop never measured it; the rest is checked here.
        float fRestLength = GetLengthOfRange(avSize, pText + lRowStart, lLength - lRowStart);
        if (fRestLength > afLength && bHasLastBreak && lLastBreak >= lRowStart)
            vBreaks.push_back(lLastBreak);

        if (vBreaks.empty())
        {
            // Text without a break, empty text included, comes out as one row.
            apRowVec->push_back(asText);
            return;
        }

        size_t lPos = 0;
        for (size_t i = 0; i < vBreaks.size(); ++i)
        {
            apRowVec->push_back(asText.substr(lPos, vBreaks[i] - lPos));
            // The character at the break is dropped, so two newlines in a row give an empty row
            // between them.
            lPos = vBreaks[i] + 1;
        }
        apRowVec->push_back(asText.substr(lPos));
    }
} // namespace vyr
