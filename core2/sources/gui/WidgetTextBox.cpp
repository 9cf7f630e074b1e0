/*
 * Keeps one line of text with a marker, a selection and a horizontally scrolled view, and draws
 * the part that fits. mlMarkerCharPos and mlSelectedTextEnd are the two ends of the selection, in
 * either order, and -1 means there is none. mlFirstVisibleChar and mlVisibleCharSize describe the
 * view and are refreshed by OnChangeText, which must run after any change to the text, the font
 * size or the available width. Mouse handlers turn a point into a character index and move the
 * marker through SetMarkerPos, which also scrolls. OnEnter reports a finished edit, and losing
 * focus can trigger it.
 */
#include "gui/WidgetTextBox.h"

#include <algorithm>

#include "graphics/FontData.h"
#include "gui/GuiClipboard.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetButton.h"
#include "input/InputTypes.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Missing graphics count as zero size, so the box can still be measured without a skin.
        cVector2f GfxSize(cGuiGfxElement* apGfx)
        {
            return apGfx != nullptr ? apGfx->GetImageSize() : cVector2f(0, 0);
        }
    } // namespace

    cWidgetTextBox::cWidgetTextBox(cGuiSet* apSet, cGuiSkin* apSkin, eWidgetTextBoxInputType aType)
        : iWidget(eWidgetType_TextBox, apSet, apSkin), mpPrevAttention(nullptr), mbSelecting(false),
          mlMarkerCharPos(-1), mlSelectedTextEnd(-1), mlFirstVisibleChar(0), mlVisibleCharSize(0),
          mfMaxTextSize(0), mlMaxCharacters(-1), mfMaxTextSizeNeg(0), mbCanEdit(true),
          mInputType(aType), mbUpDownButtonsWanted(false), mfNumericStep(0.5f), mfNumericValue(0),
          mbNumericValueStale(true), mbLowerBoundEnabled(false), mfLowerBound(0),
          mbUpperBoundEnabled(false), mfUpperBound(0), mlDecimals(-1),
          mbLegalCharCodeLimitEnabled(false), mlLegalCharCodeMax(0), mlLegalCharCodeMin(0),
          mbTextChanged(false), mbAlwaysSendEnter(false), mbEnterOnLostFocus(true),
          mpUpButton(nullptr), mpDownButton(nullptr), mpGfxMarker(nullptr),
          mpGfxSelectedTextBack(nullptr), mpGfxBackground(nullptr), mbJustFocused(false)
    {
        // OnLoadGraphics leaves these arrays alone when there is no skin, and the size calculation
        // reads them, so they are cleared first.
        for (int i = 0; i < 4; ++i)
            mvGfxBorders[i] = mvGfxCorners[i] = nullptr;
        LoadGraphics();
        if (mpSkin != nullptr)
            mpPointerGfx = mpSkin->GetGfx(eGuiSkinGfx_PointerText);
    }

    cWidgetTextBox::~cWidgetTextBox()
    {
        // The buttons are destroyed here only when the set itself is staying alive.
        if (mpSet != nullptr && !mpSet->IsDestroyingSet())
        {
            if (mpUpButton != nullptr)
                mpSet->DestroyWidget(mpUpButton);
            if (mpDownButton != nullptr)
                mpSet->DestroyWidget(mpDownButton);
        }
    }

    //------------------------------------------------------------------
    // Marker, selection and limits

    void cWidgetTextBox::SetMarkerPos(int alPos)
    {
        // Always inside the text, also when it is empty, so that an edit at the marker is
        // never out of range.
        const int lLength = static_cast<int>(msText.size());
        mlMarkerCharPos = std::min(std::max(alPos, 0), lLength);

        // The marker is past the right end of the view, so the view is moved to end at the marker.
        // With characters 10 wide, room for 35 and the marker at 10 in a text of 10, the backward
        // search stops at index 6, where the width reaches 40; starting at 7 shows the last three
        // characters.
        if (mlFirstVisibleChar + mlVisibleCharSize < mlMarkerCharPos)
        {
            if (lLength < 2)
                mlFirstVisibleChar = 0;
            else
                mlFirstVisibleChar = GetFirstCharInSize(mlMarkerCharPos, mfMaxTextSize, 0) + 1;
            OnChangeText();
        }
        else if (mlMarkerCharPos < mlFirstVisibleChar)
        {
            // A marker left of the view becomes the new first character, and the visible count has
            // to be measured again from there.
            mlFirstVisibleChar = mlMarkerCharPos;
            OnChangeText();
        }
    }

    // The fixed end goes to alStart and the marker to the far end, so the view scrolls to show the
    // end of the selection. In "hello", start 1 and length 2 put the ends at 1 and 3 and select
    // "el". A negative length selects up to the end of the text.
    void cWidgetTextBox::SetSelectedText(int alStart, int alLength)
    {
        const int lLength = static_cast<int>(msText.size());
        mlSelectedTextEnd = std::min(std::max(alStart, 0), lLength);
        if (alLength < 0)
            SetMarkerPos(lLength);
        else
            SetMarkerPos(mlSelectedTextEnd + alLength);
    }

    tWString cWidgetTextBox::GetSelectedText() const
    {
        // Either end at -1 means there is no selection. Checking this first also keeps a negative
        // start out of substr.
        if (mlSelectedTextEnd < 0 || mlMarkerCharPos < 0)
            return tWString();
        return msText.substr(SelectionLo(), SelectionHi() - SelectionLo());
    }

    // The marker may lie on either side of the other end, depending on the direction of the drag,
    // so users of the range sort the two first.
    int cWidgetTextBox::SelectionLo() const
    {
        return std::min(mlMarkerCharPos, mlSelectedTextEnd);
    }
    int cWidgetTextBox::SelectionHi() const
    {
        return std::max(mlMarkerCharPos, mlSelectedTextEnd);
    }

    // A negative length means no limit, while 0 is a real limit that empties the text.
    void cWidgetTextBox::SetMaxTextLength(int alLength)
    {
        if (alLength == mlMaxCharacters)
            return;
        mlMaxCharacters = alLength;
        if (mlMaxCharacters >= 0 && static_cast<int>(msText.size()) > mlMaxCharacters)
            SetText(msText.substr(0, mlMaxCharacters));
        // A marker at the new maximum is after the last character and stays valid.
        ClampToText();
        // Cutting the text can push both ends onto the same position; that empty selection is
        // dropped.
        if (mlSelectedTextEnd >= 0 && mlSelectedTextEnd == mlMarkerCharPos)
            mlSelectedTextEnd = -1;
        OnChangeText();
    }

    void cWidgetTextBox::ClampToText()
    {
        // A marker or selection end may sit after the last character, never beyond it.
        const int lLength = static_cast<int>(msText.size());
        if (mlMarkerCharPos > lLength)
            mlMarkerCharPos = lLength;
        if (mlSelectedTextEnd > lLength)
            mlSelectedTextEnd = lLength;
        // A selection needs the marker as its other end, so it cannot remain without one.
        if (mlMarkerCharPos < 0)
            mlSelectedTextEnd = -1;
        // The first visible index may equal the length, which is still a valid start for substr
        // and gives an empty string.
        mlFirstVisibleChar = std::min(std::max(mlFirstVisibleChar, 0), lLength);
    }

    void cWidgetTextBox::SetCanEdit(bool abX)
    {
        mbCanEdit = abX;
        // The pointer graphic follows the editing state, and the up and down buttons are switched
        // with it where they exist.
        if (mpSkin != nullptr)
            mpPointerGfx =
                mpSkin->GetGfx(abX ? eGuiSkinGfx_PointerText : eGuiSkinGfx_PointerNormal);
        if (mpUpButton != nullptr)
            mpUpButton->SetEnabled(abX);
        if (mpDownButton != nullptr)
            mpDownButton->SetEnabled(abX);
    }

    // The list of forbidden characters is checked first and applies even inside the permitted code
    // range. Both ends of that range are themselves permitted.
    bool cWidgetTextBox::IsIllegalChar(wchar_t alChar) const
    {
        if (msIllegalChars.find(alChar) != tWString::npos)
            return true;
        if (mbLegalCharCodeLimitEnabled)
        {
            const int32_t lCode = static_cast<int32_t>(alChar);
            return lCode > static_cast<int32_t>(mlLegalCharCodeMax) ||
                   lCode < static_cast<int32_t>(mlLegalCharCodeMin);
        }
        return false;
    }

    // Lets a caller skip testing single characters when neither kind of restriction is set.
    bool cWidgetTextBox::WidgetConsiderSomeCharsIllegal() const
    {
        return !msIllegalChars.empty() || mbLegalCharCodeLimitEnabled;
    }

    void cWidgetTextBox::SetMaxTextSizeNeg(float afX)
    {
        mfMaxTextSizeNeg = afX;
        // The usable text width is derived in OnChangeSize, so it has to be computed again.
        OnChangeSize();
    }

    void cWidgetTextBox::SetDefaultFontSize(const cVector2f& avSize)
    {
        mvDefaultFontSize = avSize;
        // Both the box's height and the measured character widths depend on the font size.
        OnChangeSize();
    }

    cVector2f cWidgetTextBox::GetBackgroundSize() const
    {
        return cVector2f(mvSize.x - GfxSize(mvGfxCorners[0]).x - GfxSize(mvGfxCorners[1]).x,
                         mvSize.y - GfxSize(mvGfxCorners[0]).y - GfxSize(mvGfxCorners[2]).y);
    }

    //------------------------------------------------------------------
    // Measuring

    float cWidgetTextBox::CharWidth(wchar_t alChar) const
    {
        // Characters without a glyph, or a box without a font, measure zero and therefore take no
        // room in the sums below.
        if (mpDefaultFontType == nullptr)
            return 0;
        cGlyph* pGlyph = mpDefaultFontType->GetGlyphOfChar(alChar);
        return pGlyph != nullptr ? pGlyph->mfAdvance * mvDefaultFontSize.x : 0;
    }

    bool cWidgetTextBox::FontHasGlyph(wchar_t alChar) const
    {
        // The font compares 16-bit codes: a wider code has no glyph here.
        if (mpDefaultFontType == nullptr || alChar < 0 || alChar > 0xffff)
            return false;
        return mpDefaultFontType->GetGlyphOfChar(alChar) != nullptr;
    }

    // Returns the index of the first character that reaches the limit, which is one past the last
    // that fits. With characters 10 wide and a limit of 35, the sum reaches 40 at index 3, so
    // characters 0 to 2 fit. If the limit is never reached, the text length is returned.
    int cWidgetTextBox::GetLastCharInSize(int alStartPos, float afMaxSize, float afLengthAdd) const
    {
        const int lLength = static_cast<int>(msText.size());
        if (alStartPos >= lLength)
            return lLength;
        float fLength = 0;
        for (int i = std::max(alStartPos, 0); i < lLength; ++i)
        {
            fLength += CharWidth(msText[i]);
            if (fLength + afLengthAdd >= afMaxSize)
                return i;
        }
        return lLength;
    }

    // The same measurement walking to the left. The start may equal the text length, the marker's
    // place after the last character; that position adds no width. Returns 0 when the beginning is
    // reached before the limit.
    int cWidgetTextBox::GetFirstCharInSize(int alStartPos, float afMaxSize, float afLengthAdd) const
    {
        const int lLength = static_cast<int>(msText.size());
        float fLength = 0;
        for (int i = std::min(alStartPos, lLength); i >= 0; --i)
        {
            if (i < lLength)
                fLength += CharWidth(msText[i]);
            if (fLength + afLengthAdd >= afMaxSize)
                return i;
        }
        return 0;
    }

    float cWidgetTextBox::CharToLocalPos(int alChar) const
    {
        // A position at or before the first visible character gives -2, just left of the text
        // origin. OnDraw relies on this to show the marker in front of the first character and
        // clamps it to 0 for the selection.
        if (alChar > 0 && alChar > mlFirstVisibleChar && mpDefaultFontType != nullptr)
        {
            const int lEnd = std::min(alChar, static_cast<int>(msText.size()));
            float fLength = 0;
            for (int i = mlFirstVisibleChar; i < lEnd; ++i)
                fLength += CharWidth(msText[i]);
            return fLength;
        }
        return -2;
    }

    int cWidgetTextBox::WorldToCharPos(const cVector2f& avWorldPos)
    {
        const cVector3f vLocal = WorldToLocalPosition(cVector3f(avWorldPos.x, avWorldPos.y, 0));
        // With a corner 5 wide, a click at local x 22 gives 22 - 5 + 3 = 20. For characters 10
        // wide, 10 + 3 is below 20 and 20 + 3 is not, so the result is index 1 when the view
        // starts at 0. The offsets make a click on the last few units of a character land after
        // it.
        const float fX = vLocal.x - GfxSize(mvGfxCorners[0]).x + 3;
        if (fX > 0)
            return GetLastCharInSize(mlFirstVisibleChar, fX, 3);
        return mlFirstVisibleChar;
    }

    //------------------------------------------------------------------
    // Layout and text

    void cWidgetTextBox::OnLoadGraphics()
    {
        if (mpSkin == nullptr)
            return;
        mpGfxMarker = mpSkin->GetGfx(eGuiSkinGfx_TextBoxMarker);
        mpGfxSelectedTextBack = mpSkin->GetGfx(eGuiSkinGfx_TextBoxSelectedTextBack);
        mpGfxBackground = mpSkin->GetGfx(eGuiSkinGfx_TextBoxBackground);
        // Depends on the four border and the four corner enumerators each being consecutive in the
        // skin's enum.
        for (int i = 0; i < 4; ++i)
        {
            mvGfxBorders[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_FrameBorderRight + i));
            mvGfxCorners[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_FrameCornerLU + i));
        }
        // The layout uses the sizes of the graphics just loaded.
        OnChangeSize();
    }

    void cWidgetTextBox::OnChangeSize()
    {
        // The height follows the font; the right border's height is what the skin sizes by.
        mvSize.y =
            GfxSize(mvGfxBorders[0]).y + GfxSize(mvGfxBorders[2]).y + mvDefaultFontSize.y + 4;
        // Room left for text: a box 200 wide with side borders of 4 and no extra reduction has 200
        // - 4 - 4 - 6 = 186. An up button 16 wide in a numeric box lowers that to 170.
        mfMaxTextSize = mvSize.x - GfxSize(mvGfxBorders[0]).x - GfxSize(mvGfxBorders[1]).x - 6 -
                        mfMaxTextSizeNeg;
        if (mInputType == eWidgetTextBoxInputType_Numeric && mpUpButton != nullptr)
            mfMaxTextSize -= mpUpButton->GetSize().x;
        // The visible character count depends on the width just computed, so this must come last.
        OnChangeText();
    }

    void cWidgetTextBox::OnChangeText()
    {
        // Text may have become shorter, so the indices are brought back into range before the view
        // is measured from mlFirstVisibleChar.
        ClampToText();
        if (msText.empty())
            mlVisibleCharSize = 0;
        else
            mlVisibleCharSize = std::max(
                GetLastCharInSize(mlFirstVisibleChar, mfMaxTextSize, 0) - mlFirstVisibleChar, 0);

        // The nested call finds the text within the limit and does not cut again, so this goes one
        // level deep.
        if (mlMaxCharacters >= 0 && static_cast<int>(msText.size()) > mlMaxCharacters)
        {
            // SetText runs this again on the cut text, which clamps marker and view.
            SetText(msText.substr(0, mlMaxCharacters));
        }
        // The cached number belongs to the old text and is only marked here, not parsed.
        if (mInputType == eWidgetTextBoxInputType_Numeric)
            mbNumericValueStale = true;
    }

    //------------------------------------------------------------------
    // Drawing

    void cWidgetTextBox::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        const cVector3f vGlobal = GetGlobalPosition();
        const cVector3f vOrigin = vGlobal + cVector3f(GfxSize(mvGfxCorners[0]).x + 3,
                                                      GfxSize(mvGfxCorners[0]).y + 2, 0.2f);

        cColor textColor = mDefaultFontColor;
        // A disabled box takes its colour from the skin's disabled font when there is one;
        // otherwise the default colour stays.
        if (!IsEnabled() && mpSkin != nullptr && mpSkin->GetFont(eGuiSkinFont_Disabled) != nullptr)
            textColor = mpSkin->GetFont(eGuiSkinFont_Disabled)->mColor;

        // The stored view is limited to the current length again before drawing, since substr
        // throws when its start lies beyond the end.
        const int lLength = static_cast<int>(msText.size());
        const int lFirst = std::min(mlFirstVisibleChar, lLength);
        const int lCount = std::min(mlVisibleCharSize, lLength - lFirst);
        DrawDefaultText(msText.substr(lFirst, lCount), vOrigin, eFontAlign_Left, textColor);

        if (mlMarkerCharPos >= 0)
        {
            const float fMarkerX = CharToLocalPos(mlMarkerCharPos);
            mpSet->DrawGfx(mpGfxMarker, vOrigin + cVector3f(fMarkerX, 0, 0.1f),
                           cVector2f(2, mvDefaultFontSize.y), cColor(1, 1));

            if (mlSelectedTextEnd >= 0)
            {
                // Only the part of the selection inside the view is redrawn as highlighted text;
                // the ends themselves may be scrolled out on either side.
                const int lStart = std::max(SelectionLo(), lFirst);
                const int lEnd = std::min(SelectionHi(), lFirst + lCount);
                const float fSelX = CharToLocalPos(mlSelectedTextEnd);
                // The bar is kept within the text area: the -2 from CharToLocalPos becomes 0, and
                // an end beyond the view stops at mfMaxTextSize.
                const float fLeft = std::max(std::min(fSelX, fMarkerX), 0.0f);
                const float fRight = std::min(std::max(fSelX, fMarkerX), mfMaxTextSize);
                // The small depth steps set the order: the bar lies at 0.01 above the text origin,
                // the highlighted text at 0.02 and the marker at 0.1.
                mpSet->DrawGfx(mpGfxSelectedTextBack, vOrigin + cVector3f(fLeft, 0, 0.01f),
                               cVector2f(fRight - fLeft, mvDefaultFontSize.y), cColor(1, 1));
                if (lEnd > lStart)
                    DrawDefaultTextHighlight(msText.substr(lStart, lEnd - lStart),
                                             vOrigin + cVector3f(fLeft, 0, 0.02f), eFontAlign_Left);
            }
        }

        DrawBordersAndCorners(mpGfxBackground, mvGfxBorders, mvGfxCorners, vGlobal, mvSize, false);
    }

    //------------------------------------------------------------------
    // Mouse and focus

    bool cWidgetTextBox::OnMouseDown(const cGuiMessageData& aData)
    {
        // Returning false leaves the press unhandled, so a read-only box starts no selection.
        if ((aData.mlVal & eGuiMouseButton_Left) == 0 || !mbCanEdit)
            return false;
        SetMarkerPos(WorldToCharPos(aData.mvPos));
        // A press sets just the marker. The other end is fixed by OnMouseMove once the pointer
        // reaches another character, so a plain click selects nothing.
        mlSelectedTextEnd = -1;
        mbSelecting = true;
        // The previous attention widget is remembered for OnMouseUp, which gives attention back
        // when the drag ends.
        mpPrevAttention = mpSet->GetAttentionWidget();
        mpSet->SetAttentionWidget(this);
        return true;
    }

    bool cWidgetTextBox::OnMouseMove(const cGuiMessageData& aData)
    {
        if (mbSelecting)
        {
            const int lPos = WorldToCharPos(aData.mvPos);
            if (lPos != mlMarkerCharPos)
            {
                // The first real move fixes the other end where the press was. This must happen
                // before SetMarkerPos, which overwrites that position.
                if (mlSelectedTextEnd == -1)
                    mlSelectedTextEnd = mlMarkerCharPos;
                SetMarkerPos(lPos);
            }
        }
        return true;
    }

    bool cWidgetTextBox::OnMouseUp(const cGuiMessageData& aData)
    {
        if ((aData.mlVal & eGuiMouseButton_Left) == 0 || !mbCanEdit)
            return true;
        // With the flag set, a release without a drag, or one back at the fixed end, selects the
        // whole text: in "hello" the marker goes to 5 and the other end to 0. A real drag keeps
        // its own range.
        if (mbJustFocused)
        {
            if (mlSelectedTextEnd == -1 || WorldToCharPos(aData.mvPos) == mlSelectedTextEnd)
            {
                SetMarkerPos(static_cast<int>(msText.size()));
                mlSelectedTextEnd = 0;
            }
            mbJustFocused = false;
        }
        // Focus handlers may change the marker and selection, as OnLostFocus and OnGotTabFocus do,
        // so both are saved before the focus call and restored after it.
        const int lMarker = mlMarkerCharPos;
        const int lSelection = mlSelectedTextEnd;
        mbSelecting = false;
        mpSet->SetAttentionWidget(mpPrevAttention);
        mpPrevAttention = nullptr;
        mpSet->SetFocusedWidget(this);
        // OnGotFocus sets this flag; clearing it after the focus call keeps it from affecting the
        // next release.
        mbJustFocused = false;
        SetMarkerPos(lMarker);
        mlSelectedTextEnd = lSelection;
        // The restored selection end did not pass through a range check, and the text may have
        // changed during the focus call.
        ClampToText();
        return true;
    }

    bool cWidgetTextBox::OnMouseDoubleClick(const cGuiMessageData& aData)
    {
        if ((aData.mlVal & eGuiMouseButton_Left) == 0 || !mbCanEdit)
            return true;
        SetMarkerPos(WorldToCharPos(aData.mvPos));
        const int lLength = static_cast<int>(msText.size());
        // A double click on a space only moves the marker, as there is no word to select.
        if (mlMarkerCharPos < lLength && msText[mlMarkerCharPos] == L' ')
            return true;

        // Searches left for the space before the word; without one the word begins at 0. In "one
        // two" with the marker at 5, the space at 3 gives a start of 4.
        mlSelectedTextEnd = 0;
        for (int i = mlMarkerCharPos; i >= 1; --i)
        {
            // The marker may sit after the last character, so the index is checked before the text
            // is read.
            if (i < lLength && msText[i] == L' ')
            {
                mlSelectedTextEnd = i + 1;
                break;
            }
        }
        if (mlMarkerCharPos < lLength)
        {
            // Searches right for the end of the word, which is the text length if no space
            // follows. In "one two" a marker at 1 finds the space at 3 and selects "one"; a marker
            // at 5 runs to 7 and selects "two".
            int lPos = lLength;
            for (int i = mlMarkerCharPos; i < lLength; ++i)
            {
                if (msText[i] == L' ')
                {
                    // A space that is the very last character is included in the selection.
                    lPos = (i == lLength - 1) ? lLength : i;
                    break;
                }
            }
            SetMarkerPos(lPos);
        }
        mbSelecting = false;
        ClampToText();
        return true;
    }

    bool cWidgetTextBox::OnMouseEnter(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool cWidgetTextBox::OnMouseLeave(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    bool cWidgetTextBox::OnGotFocus(const cGuiMessageData& aData)
    {
        (void)aData;
        // Tells OnMouseUp that the box has just been entered, so a simple click can select
        // everything.
        mbJustFocused = true;
        return true;
    }

    bool cWidgetTextBox::OnGotTabFocus(const cGuiMessageData& aData)
    {
        (void)aData;
        // Entering by tab selects the whole text, with the marker at its end. The view is not
        // scrolled, because the marker is set directly and not through SetMarkerPos.
        mlMarkerCharPos = static_cast<int>(msText.size());
        mlSelectedTextEnd = 0;
        ClampToText();
        // The text is already selected, so a later click should place the marker normally.
        mbJustFocused = false;
        return true;
    }

    bool cWidgetTextBox::OnLostFocus(const cGuiMessageData& aData)
    {
        // The edit is finished before the marker and selection are cleared, so the handler of the
        // enter message still finds them as they were.
        if (mbEnterOnLostFocus)
            OnEnter(aData);
        mbSelecting = false;
        mlMarkerCharPos = -1;
        mlSelectedTextEnd = -1;
        return false;
    }

    bool cWidgetTextBox::OnEnter(const cGuiMessageData& aData)
    {
        if (mInputType == eWidgetTextBoxInputType_Numeric)
        {
            // Rewrites the text from its numeric value, so the box shows it with the chosen number
            // of decimals.
            SetText(cString::ToStringW(GetNumericValue(), GetDecimals(), true));
            // Changing the text marks the number as stale in OnChangeText, so the flag is reset
            // afterwards; the text was just made from that value.
            mbNumericValueStale = false;
        }
        // Without a change nothing is sent unless mbAlwaysSendEnter is set, so merely passing
        // through the box stays silent.
        if (mbTextChanged || mbAlwaysSendEnter)
        {
            // Cleared before the message goes out, so a handler that causes another enter, for
            // instance by moving the focus, does not report the same edit twice.
            mbTextChanged = false;
            return ProcessMessage(eGuiMessage_TextBoxEnter, aData, false, false);
        }
        return true;
    }
} // namespace vyr
