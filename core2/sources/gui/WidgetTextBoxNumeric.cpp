// The numeric input type of the text box: reading, rounding, bounds, typing rules and the
// "+" and "-" buttons.
#include <algorithm>
#include <cmath>

#include "graphics/FontData.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetTextBox.h"
#include "system/String.h"

namespace vyr
{
    // Shared by all text boxes, and used by those whose own mlDecimals is negative.
    int cWidgetTextBox::mlDefaultDecimals = 3;

    int cWidgetTextBox::GetDecimals() const
    {
        return mlDecimals >= 0 ? mlDecimals : mlDefaultDecimals;
    }

    // Only stores the bound. The current value is left as it is until SetNumericValue next applies
    // the bounds.
    void cWidgetTextBox::SetLowerBound(bool abEnabled, float afX)
    {
        mbLowerBoundEnabled = abEnabled;
        mfLowerBound = afX;
    }

    void cWidgetTextBox::SetUpperBound(bool abEnabled, float afX)
    {
        mbUpperBoundEnabled = abEnabled;
        mfUpperBound = afX;
    }

    // Parses the text only when the cached value is marked stale, then keeps the result for later
    // calls. Text that is not a number falls back to the 0 passed to ToFloat.
    float cWidgetTextBox::GetNumericValue()
    {
        if (!mbNumericValueStale)
            return mfNumericValue;
        mbNumericValueStale = false;
        float fValue = cString::ToFloat(cString::To8Char(msText).c_str(), 0);
        const float fPow = static_cast<float>(std::pow(10.0, GetDecimals()));
        // Adding half a unit of the last decimal before the floor rounds to nearest, with halves
        // going up. With 3 decimals, 1.2344 becomes 1234.9 after scaling, then 1234, then 1.234.
        // With 0 decimals, 2.5 gives 3 and -2.5 gives -2.
        fValue = std::floor((fValue + 0.5f / fPow) * fPow) / fPow;
        mfNumericValue = fValue;
        return mfNumericValue;
    }

    void cWidgetTextBox::SetNumericValue(float afValue)
    {
        if (mInputType != eWidgetTextBoxInputType_Numeric)
            return;
        // The upper bound is applied last, so it wins if the two cross: a lower bound of 5 and an
        // upper of 3 give 3.
        if (mbLowerBoundEnabled)
            afValue = std::max(mfLowerBound, afValue);
        if (mbUpperBoundEnabled)
            afValue = std::min(mfUpperBound, afValue);
        // Compared after clamping, so a step beyond a bound that is already reached changes
        // nothing and does not flag the text as changed.
        if (afValue == mfNumericValue)
            return;
        mfNumericValue = afValue;
        mbTextChanged = true;
        SetText(cString::ToStringW(afValue, GetDecimals(), true));
        // Cleared after SetText so that the next GetNumericValue returns the value stored above
        // and does not parse the rounded text again.
        mbNumericValueStale = false;
    }

    // Takes digits, a minus sign and a decimal point and ignores the rest. Whether a sign or point
    // is accepted depends on where it would land in the text.
    void cWidgetTextBox::TypeNumericChar(wchar_t alChar)
    {
        const bool bDigit = alChar >= L'0' && alChar <= L'9';
        const bool bMinus = alChar == L'-' && FontHasGlyph(alChar);
        const bool bPoint = alChar == L'.' && FontHasGlyph(alChar);
        if (!bDigit && !bMinus && !bPoint)
            return;

        if (mlSelectedTextEnd >= 0)
        {
            const int lLo = SelectionLo();
            const int lHi = SelectionHi();
            bool bReplace = bDigit;
            if (bMinus)
                bReplace = lLo == 0;
            else if (bPoint)
            {
                const size_t lPoint = msText.find(L'.');
                // A point may replace the selection if the text has none, or if its only point
                // lies inside the selection. In "12.5" with "2." selected, typing a point gives
                // "1.5"; with only "1" selected it is refused.
                bReplace = lPoint == tWString::npos ||
                           (msText.find(L'.', lPoint + 1) == tWString::npos &&
                            static_cast<int>(lPoint) >= lLo && static_cast<int>(lPoint) < lHi);
            }
            mlSelectedTextEnd = -1;
            if (bReplace)
                ReplaceRange(lLo, lHi, tWString(1, alChar));
            SetMarkerPos(lLo + 1);
            mbTextChanged = true;
            return;
        }

        const int lMarker = mlMarkerCharPos;
        if (bMinus)
        {
            // A minus goes in only at the very start, and only if the text does not begin with one
            // already.
            if (lMarker == 0 && (msText.empty() || msText[0] != L'-'))
            {
                ReplaceRange(0, 0, L"-");
                SetMarkerPos(1);
            }
            mbTextChanged = true;
            return;
        }
        if (bPoint && (mlDecimals == 0 || msText.find(L'.') != tWString::npos))
            return;
        ReplaceRange(lMarker, lMarker, tWString(1, alChar));
        SetMarkerPos(lMarker + 1);
        mbTextChanged = true;
    }

    void cWidgetTextBox::OnInit()
    {
        if (mInputType != eWidgetTextBoxInputType_Numeric || !mbUpDownButtonsWanted)
            return;
        AddCallback(eGuiMessage_ValueUp, this, Widget_OnValueUp_static_gui);
        AddCallback(eGuiMessage_ValueDown, this, Widget_OnValueDown_static_gui);
        for (int i = 0; i < 2; ++i)
        {
            // The two buttons are stacked at the right edge, 10 units wide and high, with their
            // tops at 1 and 11.
            cWidgetButton* pButton =
                mpSet->CreateWidgetButton(cVector3f(mvSize.x - 10, i * 10.0f + 1, 0.1f),
                                          cVector2f(10, 10), tWString(), this, false, "");
            pButton->SetDefaultFontSize(cVector2f(12, 12));
            pButton->SetRepeatActive(true);
            pButton->SetRepeatFreq(3);
            pButton->AddCallback(eGuiMessage_ButtonPressed, this, ButtonPressed_static_gui);
            (i == 0 ? mpUpButton : mpDownButton) = pButton;
        }
        mpUpButton->SetText(L"+");
        mpDownButton->SetText(L"-");
        // SetNumericValue returns early when the value is unchanged. Starting from -1 makes 0
        // count as a change, so the box gets its first text.
        mfNumericValue = -1;
        SetNumericValue(0);
    }

    // Reads the current text as a number, adds or subtracts the step, and then calls OnEnter just
    // as the Enter key does. With "2.5" and a step of 0.5, the up button gives 3.
    bool cWidgetTextBox::ButtonPressed(iWidget* apWidget, const cGuiMessageData& aData)
    {
        if (!IsEnabled())
            return false;
        float fStep = 0;
        // The null test matters because both button pointers may be null when the buttons were not
        // wanted, and a null sender would then match.
        if (apWidget != nullptr && apWidget == mpUpButton)
            fStep = mfNumericStep;
        else if (apWidget != nullptr && apWidget == mpDownButton)
            fStep = -mfNumericStep;
        else
            return true;
        if (fStep == 0)
            return true;
        SetNumericValue(GetNumericValue() + fStep);
        return OnEnter(aData);
    }

    // Passes itself off as a press of the "+" button, so both ways of stepping share bounds,
    // rounding and the OnEnter call. The message counts as handled even if the box is disabled.
    bool cWidgetTextBox::Widget_OnValueUp(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)apWidget;
        (void)aData;
        ButtonPressed(mpUpButton, cGuiMessageData());
        return true;
    }

    bool cWidgetTextBox::Widget_OnValueDown(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)apWidget;
        (void)aData;
        ButtonPressed(mpDownButton, cGuiMessageData());
        return true;
    }

} // namespace vyr
