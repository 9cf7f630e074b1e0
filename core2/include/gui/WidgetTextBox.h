/*
 * Tracks a marker, a second selection edge and a window of visible characters as indices into the
 * widget's text, so each must be brought back into range when the text gets shorter. Typing and
 * pasting are both bound by the character rules and the length limit, and ReplaceRange swaps a
 * span of the text for new characters. In numeric mode a number is held beside the text, with a
 * flag for when it no longer matches.
 */
#pragma once
// A single-line text field: shows the part of its text that fits, a marker and a selection,
// edits with keys, mouse and the clipboard, refuses illegal characters and over-long text,
// and announces a confirmed change with eGuiMessage_TextBoxEnter. The numeric input type
// keeps a bounded, rounded number with optional "+" and "-" buttons.
#include "gui/Widget.h"

namespace vyr
{
    class cWidgetButton;

    enum eWidgetTextBoxInputType
    {
        eWidgetTextBoxInputType_Normal = 0,
        eWidgetTextBoxInputType_Numeric = 1,
    };

    class cWidgetTextBox : public iWidget
    {
    public:
        // The input type is fixed here: the class has a getter for it but no setter.
        cWidgetTextBox(cGuiSet* apSet, cGuiSkin* apSkin, eWidgetTextBoxInputType aType);
        // Destroys the up and down buttons unless the set is going away.
        ~cWidgetTextBox() override;

        // Kept within 0..text length.
        void SetMarkerPos(int alPos);
        int GetMarkerPos() const { return mlMarkerCharPos; }
        // A length of -1 selects to the end.
        void SetSelectedText(int alStart, int alLength);
        // Returns the selection edge opposite the marker, although the member behind it is called
        // an end. It can lie on either side of the marker, so do not take it for the lower index.
        int GetSelectionStart() const { return mlSelectedTextEnd; }
        tWString GetSelectedText() const;
        int GetFirstVisibleChar() const { return mlFirstVisibleChar; }
        int GetVisibleCharSize() const { return mlVisibleCharSize; }
        // A width, not a number of characters; the limit on the character count is
        // mlMaxCharacters.
        float GetTextAreaWidth() const { return mfMaxTextSize; }

        // -1: no limit.
        void SetMaxTextLength(int alLength);
        int GetMaxTextLength() const { return mlMaxCharacters; }
        void SetCanEdit(bool abX);
        bool GetCanEdit() const { return mbCanEdit; }
        // Replaces the whole set and only stores it: text already in the box is not checked again
        // by this call.
        void SetIllegalChars(const tWString& asChars) { msIllegalChars = asChars; }
        const tWString& GetIllegalChars() const { return msIllegalChars; }
        // The switch and the two limits are stored separately and can be set in any order. No
        // setter compares the limits, so the caller must keep the minimum at or below the maximum.
        void SetLegalCharCodeLimitEnabled(bool abX) { mbLegalCharCodeLimitEnabled = abX; }
        void SetLegalCharCodeMinLimit(wchar_t alX) { mlLegalCharCodeMin = alX; }
        void SetLegalCharCodeMaxLimit(wchar_t alX) { mlLegalCharCodeMax = alX; }
        bool IsIllegalChar(wchar_t alChar) const;
        bool WidgetConsiderSomeCharsIllegal() const;
        void SetAlwaysSendEnter(bool abX) { mbAlwaysSendEnter = abX; }
        void SetEnterOnLostFocus(bool abX) { mbEnterOnLostFocus = abX; }
        bool GetTextChanged() const { return mbTextChanged; }
        void SetMaxTextSizeNeg(float afX);
        void SetDefaultFontSize(const cVector2f& avSize) override;
        cVector2f GetBackgroundSize() const;

        // Takes a world position, while CharToLocalPos gives a local one. The results of the two
        // cannot be compared without converting between those spaces.
        int WorldToCharPos(const cVector2f& avWorldPos);
        float CharToLocalPos(int alChar) const;
        int GetLastCharInSize(int alStartPos, float afMaxSize, float afLengthAdd) const;
        int GetFirstCharInSize(int alStartPos, float afMaxSize, float afLengthAdd) const;

        bool OnEnter(const cGuiMessageData& aData);

        // Numeric mode
        eWidgetTextBoxInputType GetInputType() const { return mInputType; }
        void SetNumericValue(float afValue);
        // Not const, unlike most getters here, because the held number may first have to be
        // brought up to date with the text.
        float GetNumericValue();
        int GetDecimals() const;
        // Stores the count only; the text is not formatted again by this call.
        void SetDecimals(int alX) { mlDecimals = alX; }
        void SetLowerBound(bool abEnabled, float afX);
        void SetUpperBound(bool abEnabled, float afX);
        void SetNumericStep(float afX) { mfNumericStep = afX; }
        // Records the wish and nothing more: this call neither makes nor removes buttons.
        void SetUpDownButtonsWanted(bool abX) { mbUpDownButtonsWanted = abX; }
        cWidgetButton* GetUpButton() const { return mpUpButton; }
        cWidgetButton* GetDownButton() const { return mpDownButton; }

        // One value shared by all text boxes, so a change reaches beyond a single widget.
        static int mlDefaultDecimals;

    protected:
        void OnLoadGraphics() override;
        void OnChangeSize() override;
        void OnChangeText() override;
        void OnInit() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        bool OnMouseMove(const cGuiMessageData& aData) override;
        bool OnMouseDown(const cGuiMessageData& aData) override;
        bool OnMouseUp(const cGuiMessageData& aData) override;
        bool OnMouseDoubleClick(const cGuiMessageData& aData) override;
        bool OnMouseEnter(const cGuiMessageData& aData) override;
        bool OnMouseLeave(const cGuiMessageData& aData) override;
        bool OnGotFocus(const cGuiMessageData& aData) override;
        bool OnGotTabFocus(const cGuiMessageData& aData) override;
        bool OnLostFocus(const cGuiMessageData& aData) override;
        bool OnKeyPress(const cGuiMessageData& aData) override;

    private:
        float CharWidth(wchar_t alChar) const;
        bool FontHasGlyph(wchar_t alChar) const;
        // Keeps marker, selection start and the view inside the text.
        void ClampToText();
        void TypeChar(wchar_t alChar);
        void TypeNumericChar(wchar_t alChar);
        void Paste();
        void ReplaceRange(int alLo, int alHi, const tWString& asWith);
        // These two put the selection edges in order: a marker at 2 with the other edge at 5 gives
        // 2 and 5, and so does a marker at 5 with the other edge at 2.
        int SelectionLo() const;
        int SelectionHi() const;

        bool ButtonPressed(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cWidgetTextBox, ButtonPressed)
        bool Widget_OnValueUp(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cWidgetTextBox, Widget_OnValueUp)
        bool Widget_OnValueDown(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cWidgetTextBox, Widget_OnValueDown)

        iWidget* mpPrevAttention;
        bool mbSelecting;
        int mlMarkerCharPos;
        int mlSelectedTextEnd;
        int mlFirstVisibleChar;
        int mlVisibleCharSize;
        float mfMaxTextSize;
        int mlMaxCharacters;
        float mfMaxTextSizeNeg;
        bool mbCanEdit;
        eWidgetTextBoxInputType mInputType;

        bool mbUpDownButtonsWanted;
        float mfNumericStep;
        float mfNumericValue;
        // Set when mfNumericValue may no longer match the text, so code that changes the text by a
        // new path has to keep this flag right as well.
        bool mbNumericValueStale;
        // Each bound has its own switch because any number, zero and negatives included, can be a
        // real bound, which leaves no value free to mean "none".
        bool mbLowerBoundEnabled;
        float mfLowerBound;
        bool mbUpperBoundEnabled;
        float mfUpperBound;
        int mlDecimals;

        tWString msIllegalChars;
        bool mbLegalCharCodeLimitEnabled;
        wchar_t mlLegalCharCodeMax;
        wchar_t mlLegalCharCodeMin;
        bool mbTextChanged;
        bool mbAlwaysSendEnter;
        bool mbEnterOnLostFocus;

        cWidgetButton* mpUpButton;
        cWidgetButton* mpDownButton;

        cGuiGfxElement* mpGfxMarker;
        cGuiGfxElement* mpGfxSelectedTextBack;
        cGuiGfxElement* mpGfxBackground;
        cGuiGfxElement* mvGfxBorders[4];
        cGuiGfxElement* mvGfxCorners[4];

        bool mbJustFocused;
    };
} // namespace vyr
