// Key handling, typing and pasting of the text box.
#include <algorithm>

#include "graphics/FontData.h"
#include "gui/GuiClipboard.h"
#include "gui/GuiGfxElement.h"
#include "gui/WidgetTextBox.h"
#include "input/InputTypes.h"

namespace vyr
{
    // Swaps the characters from alLo up to, but not including, alHi for asWith and hands the whole
    // new string to SetText. Both ends are first forced into the text, and alHi is never below
    // alLo, so with five characters a call for 3 to 9 replaces 3 to 5. Equal ends make it a plain
    // insert. It leaves setting the marker and mbTextChanged to the caller.
    void cWidgetTextBox::ReplaceRange(int alLo, int alHi, const tWString& asWith)
    {
        const int lLength = static_cast<int>(msText.size());
        alLo = std::min(std::max(alLo, 0), lLength);
        alHi = std::min(std::max(alHi, alLo), lLength);
        tWString sText = msText;
        sText.replace(alLo, alHi - alLo, asWith);
        SetText(sText);
    }

    bool cWidgetTextBox::OnKeyPress(const cGuiMessageData& aData)
    {
        // A box that cannot be edited still swallows the key, while one without a marker (negative
        // position) reports it as unhandled.
        if (!mbCanEdit)
            return true;
        if (mlMarkerCharPos < 0)
            return false;
        if (mpGfxMarker != nullptr)
            mpGfxMarker->SetAnimationTime(0);
        ClampToText();

        const eKey key = aData.mKeyPress.mKey;
        const int lMod = aData.mKeyPress.mlModifier;
        const int lLength = static_cast<int>(msText.size());
        const bool bSelection = mlSelectedTextEnd >= 0;

        // Enter is tested before the Ctrl branch, so it reaches OnEnter whatever modifiers are
        // held.
        if (key == eKey_Return || key == eKey_KP_Enter)
            return OnEnter(aData);

        if (lMod & eKeyModifier_Ctrl)
        {
            const int lLo = SelectionLo();
            const int lHi = SelectionHi();
            switch (key)
            {
            case eKey_A:
                // mlSelectedTextEnd is the fixed end of a selection and the marker is the moving
                // end; -1 means nothing is selected. Selecting all therefore anchors at 0 and puts
                // the marker after the last character.
                mlSelectedTextEnd = 0;
                mlMarkerCharPos = lLength;
                return true;
            case eKey_C:
                if (bSelection)
                    cGuiClipboard::Get()->CopyText(msText.substr(lLo, lHi - lLo));
                return true;
            case eKey_X:
                if (bSelection)
                {
                    cGuiClipboard::Get()->CopyText(msText.substr(lLo, lHi - lLo));
                    // The range was read into lLo and lHi beforehand, because dropping the anchor
                    // here loses one end of it.
                    mlSelectedTextEnd = -1;
                    ReplaceRange(lLo, lHi, tWString());
                    SetMarkerPos(lLo);
                    mbTextChanged = true;
                }
                return true;
            case eKey_V:
                Paste();
                return true;
            default:
                // Other Ctrl combinations are left unhandled and never get as far as TypeChar, so
                // they insert nothing.
                return false;
            }
        }

        const bool bShift = (lMod & eKeyModifier_Shift) != 0;
        switch (key)
        {
        case eKey_Left:
        case eKey_Right:
            if (bShift)
            {
                // Only the first shifted move sets the anchor; later ones just move the marker.
                // From marker 3, Shift+Right twice gives anchor 3 and marker 5.
                if (!bSelection)
                    mlSelectedTextEnd = mlMarkerCharPos;
            }
            else
            {
                mlSelectedTextEnd = -1;
            }
            SetMarkerPos(mlMarkerCharPos + (key == eKey_Left ? -1 : 1));
            return true;
        case eKey_Home:
        case eKey_End:
            if (bShift)
            {
                if (!bSelection)
                    mlSelectedTextEnd = mlMarkerCharPos;
            }
            else
            {
                mlSelectedTextEnd = -1;
            }
            SetMarkerPos(key == eKey_Home ? 0 : lLength);
            return true;
        // With a selection both keys do the same and remove it. Without one, in "abcd" with the
        // marker at 2, Backspace removes "b" and leaves the marker at 1, while Delete removes "c"
        // and leaves it at 2.
        case eKey_BackSpace:
        case eKey_Delete:
            if (bSelection)
            {
                const int lLo = SelectionLo();
                const int lHi = SelectionHi();
                mlSelectedTextEnd = -1;
                ReplaceRange(lLo, lHi, tWString());
                SetMarkerPos(lLo);
                mbTextChanged = true;
            }
            else if (key == eKey_BackSpace)
            {
                if (mlMarkerCharPos > 0)
                {
                    // The position is copied so that the steps below do not depend on what SetText
                    // does to the marker.
                    const int lMarker = mlMarkerCharPos;
                    ReplaceRange(lMarker - 1, lMarker, tWString());
                    SetMarkerPos(lMarker - 1);
                    mbTextChanged = true;
                }
            }
            else if (mlMarkerCharPos < lLength)
            {
                const int lMarker = mlMarkerCharPos;
                ReplaceRange(lMarker, lMarker + 1, tWString());
                SetMarkerPos(lMarker);
                mbTextChanged = true;
            }
            return true;
        default:
            TypeChar(static_cast<wchar_t>(aData.mKeyPress.mlUnicode));
            return true;
        }
    }

    void cWidgetTextBox::TypeChar(wchar_t alChar)
    {
        // The order matters: illegal characters go first, numeric boxes then follow their own
        // rules, and only other boxes need a glyph in the font here.
        if (IsIllegalChar(alChar))
            return;
        if (mInputType == eWidgetTextBoxInputType_Numeric)
        {
            TypeNumericChar(alChar);
            return;
        }
        if (!FontHasGlyph(alChar))
            return;

        // One character takes the place of the selection, so replacing a non-empty one cannot
        // lengthen the text. The length limit is tested only after this branch.
        if (mlSelectedTextEnd >= 0)
        {
            const int lLo = SelectionLo();
            const int lHi = SelectionHi();
            mlSelectedTextEnd = -1;
            ReplaceRange(lLo, lHi, tWString(1, alChar));
            SetMarkerPos(lLo + 1);
            mbTextChanged = true;
            return;
        }
        if (mlMaxCharacters != -1 && static_cast<int>(msText.size()) >= mlMaxCharacters)
            return;
        const int lMarker = mlMarkerCharPos;
        ReplaceRange(lMarker, lMarker, tWString(1, alChar));
        SetMarkerPos(lMarker + 1);
        mbTextChanged = true;
    }

    void cWidgetTextBox::Paste()
    {
        tWString sPaste = cGuiClipboard::Get()->LoadText();
        if (WidgetConsiderSomeCharsIllegal())
            sPaste.erase(std::remove_if(sPaste.begin(), sPaste.end(),
                                        [this](wchar_t c) { return IsIllegalChar(c); }),
                         sPaste.end());
        mbTextChanged = true;

        const int lLength = static_cast<int>(msText.size());
        const int lPaste = static_cast<int>(sPaste.size());
        if (mlSelectedTextEnd >= 0)
        {
            const int lLo = SelectionLo();
            const int lHi = SelectionHi();
            const int lSelected = lHi - lLo;
            // A paste that does not fit is dropped whole, not cut short. With a limit of 10, 8
            // characters and 3 of them selected, pasting 6 would give 11 and is refused, while 5
            // gives exactly 10. A paste no longer than the selection passes even if the text is
            // already over the limit.
            if (mlMaxCharacters >= 0 && lPaste > lSelected &&
                lLength + lPaste - lSelected > mlMaxCharacters)
                return;
            mlSelectedTextEnd = -1;
            ReplaceRange(lLo, lHi, sPaste);
            SetMarkerPos(lLo + lPaste);
            return;
        }
        if (mlMaxCharacters != -1 && lLength + lPaste > mlMaxCharacters)
            return;
        const int lMarker = mlMarkerCharPos;
        ReplaceRange(lMarker, lMarker, sPaste);
        SetMarkerPos(lMarker + lPaste);
    }
} // namespace vyr
