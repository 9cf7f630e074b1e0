// The text box driven by keys, mouse and a test clipboard: editing, selection, limits, the
// marker kept inside the text, confirming, and the numeric input type.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "graphics/FontData.h"
#include "gui/GuiClipboard.h"
#include "gui/GuiGfxElement.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetTextBox.h"

using namespace vyr;
using vyrtest::CallbackCounter;

namespace
{
    class TestClipboard : public iGuiClipboard
    {
    public:
        void CopyText(const tWString& asText) override { msText = asText; }
        tWString LoadText() override { return msText; }
        tWString msText;
    };

    class TextBoxTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override
        {
            SetUpSetWithoutMouse();
            if (HasFatalFailure())
                return;
            cGuiClipboard::Set(&mClipboard);
        }
        void TearDown() override
        {
            cGuiClipboard::Set(nullptr);
            GuiFixture::TearDown();
        }

        // A focused, editing box at (100, 100), 300 wide.
        cWidgetTextBox* MakeBox(const tWString& asText, float afWidth = 300,
                                eWidgetTextBoxInputType aType = eWidgetTextBoxInputType_Normal,
                                bool abButtons = false)
        {
            cWidgetTextBox* pBox =
                mpSet->CreateWidgetTextBox(cVector3f(100, 100, 0), cVector2f(afWidth, 20), asText,
                                           nullptr, aType, 0.1f, abButtons);
            pBox->AddCallback(eGuiMessage_TextBoxEnter, &mEnter, CallbackCounter::Count);
            mpSet->SetFocusedWidget(pBox);
            pBox->SetMarkerPos(static_cast<int>(asText.size()));
            return pBox;
        }

        bool Send(eKey aKey, int alChar = 0, int alMod = 0)
        {
            return mpGui->SendKeyPress(cKeyPress(aKey, alChar, alMod));
        }
        void Type(const tWString& asText)
        {
            for (wchar_t c : asText)
            {
                const eKey key =
                    (c >= L'a' && c <= L'z') ? static_cast<eKey>(eKey_A + (c - L'a')) : eKey_None;
                Send(key, c);
            }
        }

        TestClipboard mClipboard;
        CallbackCounter mEnter;
    };

    TEST_F(TextBoxTest, EditingScript)
    {
        cWidgetTextBox* pBox = MakeBox(L"");
        Type(L"hello world");
        EXPECT_EQ(pBox->GetText(), L"hello world");
        EXPECT_EQ(pBox->GetMarkerPos(), 11);
        EXPECT_TRUE(pBox->GetTextChanged());

        // Shift+Left twice from the end, then Delete removes the two characters.
        Send(eKey_Left, 0, eKeyModifier_Shift);
        Send(eKey_Left, 0, eKeyModifier_Shift);
        EXPECT_EQ(pBox->GetSelectionStart(), 11);
        EXPECT_EQ(pBox->GetMarkerPos(), 9);
        EXPECT_EQ(pBox->GetSelectedText(), L"ld");
        Send(eKey_Delete);
        EXPECT_EQ(pBox->GetText(), L"hello wor");
        EXPECT_EQ(pBox->GetMarkerPos(), 9);
        EXPECT_EQ(pBox->GetSelectionStart(), -1);

        // Delete at the end and BackSpace at 0 change nothing.
        Send(eKey_Delete);
        Send(eKey_Home);
        Send(eKey_BackSpace);
        EXPECT_EQ(pBox->GetText(), L"hello wor");
        EXPECT_EQ(pBox->GetMarkerPos(), 0);

        // Delete in front, BackSpace behind, typing in the middle.
        Send(eKey_Delete);
        Send(eKey_End);
        Send(eKey_BackSpace);
        Send(eKey_Left);
        Type(L"X");
        EXPECT_EQ(pBox->GetText(), L"ello wXo");
        EXPECT_EQ(pBox->GetMarkerPos(), 7);

        // Shift+Home selects to the start; a typed character replaces the selection.
        Send(eKey_Home, 0, eKeyModifier_Shift);
        EXPECT_EQ(pBox->GetSelectedText(), L"ello wX");
        Type(L"j");
        EXPECT_EQ(pBox->GetText(), L"jo");
        EXPECT_EQ(pBox->GetMarkerPos(), 1);

        // Ctrl+A selects all; a plain arrow drops the selection.
        Send(eKey_A, 'a', eKeyModifier_Ctrl);
        EXPECT_EQ(pBox->GetSelectedText(), L"jo");
        Send(eKey_Left);
        EXPECT_EQ(pBox->GetSelectionStart(), -1);
        EXPECT_EQ(pBox->GetMarkerPos(), 1);
    }

    TEST_F(TextBoxTest, CtrlShortcutsAndReadOnly)
    {
        cWidgetTextBox* pBox = MakeBox(L"abc");
        // Ctrl with a key other than A, C, X, V is left to the set; word jumps do not exist.
        EXPECT_FALSE(Send(eKey_Z, 'z', eKeyModifier_Ctrl));
        EXPECT_FALSE(Send(eKey_Left, 0, eKeyModifier_Ctrl));
        EXPECT_EQ(pBox->GetMarkerPos(), 3);
        EXPECT_TRUE(Send(eKey_A, 'a', eKeyModifier_Ctrl));

        // Read-only: every key is taken and nothing changes.
        pBox->SetCanEdit(false);
        EXPECT_TRUE(Send(eKey_Delete));
        Type(L"q");
        EXPECT_EQ(pBox->GetText(), L"abc");
        EXPECT_EQ(pBox->GetPointerGfx(), mpSkin->GetGfx(eGuiSkinGfx_PointerNormal));

        // Not editing (no marker): keys pass on.
        pBox->SetCanEdit(true);
        mpSet->SetFocusedWidget(nullptr);
        mpSet->SetFocusedWidget(pBox);
        EXPECT_EQ(pBox->GetMarkerPos(), -1);
        EXPECT_FALSE(Send(eKey_Delete));
        EXPECT_EQ(pBox->GetText(), L"abc");
    }

    TEST_F(TextBoxTest, ClipboardCutCopyPaste)
    {
        cWidgetTextBox* pBox = MakeBox(L"one two");
        pBox->SetSelectedText(4, 3);
        Send(eKey_C, 'c', eKeyModifier_Ctrl);
        EXPECT_EQ(mClipboard.msText, L"two");
        EXPECT_EQ(pBox->GetText(), L"one two");

        Send(eKey_X, 'x', eKeyModifier_Ctrl);
        EXPECT_EQ(pBox->GetText(), L"one ");
        EXPECT_EQ(pBox->GetMarkerPos(), 4);
        Send(eKey_Home);
        Send(eKey_V, 'v', eKeyModifier_Ctrl);
        EXPECT_EQ(pBox->GetText(), L"twoone ");
        EXPECT_EQ(pBox->GetMarkerPos(), 3);

        // Illegal characters are dropped from the pasted text.
        pBox->SetIllegalChars(L"!");
        mClipboard.msText = L"a!b";
        Send(eKey_V, 'v', eKeyModifier_Ctrl);
        EXPECT_EQ(pBox->GetText(), L"twoabone ");

        // Over the limit a paste is refused whole, with or without a selection.
        pBox->SetMaxTextLength(10);
        mClipboard.msText = L"xyz";
        Send(eKey_V, 'v', eKeyModifier_Ctrl);
        EXPECT_EQ(pBox->GetText(), L"twoabone ");
        pBox->SetSelectedText(0, 1);
        Send(eKey_V, 'v', eKeyModifier_Ctrl);
        EXPECT_EQ(pBox->GetText(), L"twoabone ");
        pBox->SetSelectedText(0, 2);
        Send(eKey_V, 'v', eKeyModifier_Ctrl);
        EXPECT_EQ(pBox->GetText(), L"xyzoabone ");

        // An empty paste removes a selection and counts as an edit.
        cWidgetTextBox* pOther = MakeBox(L"abcd");
        pOther->SetSelectedText(1, 2);
        mClipboard.msText.clear();
        Send(eKey_V, 'v', eKeyModifier_Ctrl);
        EXPECT_EQ(pOther->GetText(), L"ad");
        EXPECT_TRUE(pOther->GetTextChanged());
    }

    TEST_F(TextBoxTest, LengthLimitAndIllegalCharacters)
    {
        cWidgetTextBox* pBox = MakeBox(L"abcde");
        pBox->SetMaxTextLength(5);
        Type(L"f");
        EXPECT_EQ(pBox->GetText(), L"abcde");
        pBox->SetSelectedText(1, 2);
        Type(L"z");
        EXPECT_EQ(pBox->GetText(), L"azde");

        cWidgetTextBox* pCodes = MakeBox(L"");
        pCodes->SetIllegalChars(L"/");
        pCodes->SetLegalCharCodeLimitEnabled(true);
        pCodes->SetLegalCharCodeMinLimit(L'a');
        pCodes->SetLegalCharCodeMaxLimit(L'z');
        Type(L"a/B-c");
        EXPECT_EQ(pCodes->GetText(), L"ac");
        EXPECT_TRUE(pCodes->IsIllegalChar(L'/'));
        EXPECT_FALSE(pCodes->IsIllegalChar(L'q'));
    }

    // The marker never leaves the text: an empty box, a shortened text and a smaller
    // maximum all leave a marker at which an edit is in range.
    TEST_F(TextBoxTest, MarkerStaysInsideText)
    {
        cWidgetTextBox* pEmpty = MakeBox(L"");
        // Neither end moves it out: before the first character the box would stop editing.
        for (eKey key : {eKey_Left, eKey_BackSpace, eKey_Right})
        {
            Send(key);
            EXPECT_EQ(pEmpty->GetMarkerPos(), 0) << key;
        }
        Type(L"k");
        EXPECT_EQ(pEmpty->GetText(), L"k");
        EXPECT_EQ(pEmpty->GetMarkerPos(), 1);

        cWidgetTextBox* pShort = MakeBox(L"abcdef");
        pShort->SetSelectedText(2, -1);
        pShort->SetText(L"ab");
        EXPECT_LE(pShort->GetMarkerPos(), 2);
        EXPECT_LE(pShort->GetSelectionStart(), 2);
        Send(eKey_Delete);
        Type(L"c");
        EXPECT_EQ(pShort->GetText(), L"abc");

        // A marker at the new maximum stays at it.
        cWidgetTextBox* pCut = MakeBox(L"abcdef");
        pCut->SetMaxTextLength(3);
        EXPECT_EQ(pCut->GetText(), L"abc");
        EXPECT_EQ(pCut->GetMarkerPos(), 3);
        Send(eKey_BackSpace);
        EXPECT_EQ(pCut->GetText(), L"ab");

        // A maximum of 0 keeps the box editing, empty.
        pCut->SetMaxTextLength(0);
        EXPECT_EQ(pCut->GetText(), L"");
        EXPECT_EQ(pCut->GetMarkerPos(), 0);
        Type(L"x");
        Send(eKey_Right);
        Send(eKey_BackSpace);
        EXPECT_EQ(pCut->GetText(), L"");
        EXPECT_EQ(pCut->GetMarkerPos(), 0);
        pCut->SetMaxTextLength(-1);
        Type(L"x");
        EXPECT_EQ(pCut->GetText(), L"x");
    }

    TEST_F(TextBoxTest, EnterAndLostFocus)
    {
        cWidgetTextBox* pBox = MakeBox(L"ab");
        EXPECT_TRUE(Send(eKey_Return));
        EXPECT_EQ(mEnter.mlCount, 0);
        Type(L"c");
        Send(eKey_KP_Enter);
        EXPECT_EQ(mEnter.mlCount, 1);
        Send(eKey_Return);
        EXPECT_EQ(mEnter.mlCount, 1);
        pBox->SetAlwaysSendEnter(true);
        Send(eKey_Return);
        EXPECT_EQ(mEnter.mlCount, 2);

        // Losing the focus confirms and ends editing; switched off it only ends editing.
        pBox->SetAlwaysSendEnter(false);
        Type(L"d");
        mpSet->SetFocusedWidget(nullptr);
        EXPECT_EQ(mEnter.mlCount, 3);
        EXPECT_EQ(pBox->GetMarkerPos(), -1);
        EXPECT_FALSE(Send(eKey_Return));

        pBox->SetEnterOnLostFocus(false);
        mpSet->SetFocusedWidget(pBox);
        pBox->SetMarkerPos(0);
        Type(L"e");
        mpSet->SetFocusedWidget(nullptr);
        EXPECT_EQ(mEnter.mlCount, 3);
        EXPECT_EQ(pBox->GetText(), L"eabcd");
    }

    TEST_F(TextBoxTest, MouseClicksDragAndWords)
    {
        cWidgetTextBox* pBox =
            mpSet->CreateWidgetTextBox(cVector3f(100, 100, 0), cVector2f(300, 20), L"alpha beta");
        const cVector3f vOrigin = pBox->GetGlobalPosition();
        const float fY = vOrigin.y + 8;
        iFontData* pFont = pBox->GetDefaultFontType();
        ASSERT_NE(pFont, nullptr);
        const cVector2f vFontSize = pBox->GetDefaultFontSize();
        const float fCorner = mpSkin->GetGfx(eGuiSkinGfx_FrameCornerLU)->GetImageSize().x;
        // The x of the middle of character i.
        auto CharX = [&](int i)
        {
            const tWString sText = pBox->GetText();
            const float fBefore = pFont->GetLength(vFontSize, sText.substr(0, i).c_str());
            const float fChar = pFont->GetLength(vFontSize, sText.substr(i, 1).c_str());
            return vOrigin.x + fCorner + fBefore + 0.5f * fChar;
        };

        // The first click into an unfocused box selects everything; the second places the
        // marker.
        Click(CharX(2), fY);
        EXPECT_EQ(pBox->GetSelectionStart(), 0);
        EXPECT_EQ(pBox->GetMarkerPos(), 10);
        Click(CharX(2), fY);
        EXPECT_EQ(pBox->GetSelectionStart(), -1);
        EXPECT_EQ(pBox->GetMarkerPos(), 2);

        // A drag selects what it passes over and holds the set's attention meanwhile.
        MoveTo(CharX(1), fY);
        Press();
        EXPECT_EQ(mpSet->GetAttentionWidget(), pBox);
        MoveTo(CharX(7), fY);
        Release();
        EXPECT_NE(mpSet->GetAttentionWidget(), pBox);
        EXPECT_EQ(pBox->GetSelectedText(), L"lpha b");

        // Double click on the second word selects it; on the blank nothing.
        cGuiMessageData data;
        data.mvPos = cVector2f(CharX(7), fY);
        data.mlVal = eGuiMouseButton_Left;
        pBox->ProcessMessage(eGuiMessage_MouseDoubleClick, data);
        EXPECT_EQ(pBox->GetSelectedText(), L"beta");
        Send(eKey_Left);
        data.mvPos = cVector2f(CharX(5), fY);
        pBox->ProcessMessage(eGuiMessage_MouseDoubleClick, data);
        EXPECT_EQ(pBox->GetMarkerPos(), 5);
        EXPECT_EQ(pBox->GetSelectionStart(), -1);
    }

    TEST_F(TextBoxTest, ViewScrollsToKeepMarkerVisible)
    {
        cWidgetTextBox* pBox = MakeBox(L"", 80);
        pBox->SetText(L"abcdefghijklmnopqrstuvwxyz");
        iFontData* pFont = pBox->GetDefaultFontType();
        ASSERT_NE(pFont, nullptr);
        const tWString sText = pBox->GetText();
        Send(eKey_End);
        const int lFirst = pBox->GetFirstVisibleChar();
        EXPECT_GT(lFirst, 0);
        // Everything from the first visible character to the marker fits.
        EXPECT_LE(pFont->GetLength(pBox->GetDefaultFontSize(), sText.substr(lFirst).c_str()),
                  pBox->GetTextAreaWidth());
        EXPECT_EQ(pBox->GetFirstVisibleChar() + pBox->GetVisibleCharSize(), 26);

        // Moving left of the first visible character makes the marker's the first visible.
        for (int i = pBox->GetMarkerPos(); i > lFirst - 1; --i)
            Send(eKey_Left);
        EXPECT_EQ(pBox->GetFirstVisibleChar(), lFirst - 1);
        Send(eKey_Home);
        EXPECT_EQ(pBox->GetFirstVisibleChar(), 0);

        // Drawing an empty or scrolled box queues without fault.
        mpSet->DrawAll(0);
        mpGui->OnPostBufferSwap();
    }

    //------------------------------------------------------------------
    // Numeric input type

    TEST_F(TextBoxTest, NumericReadingRoundingAndBounds)
    {
        cWidgetTextBox* pBox = MakeBox(L"1.23456", 100, eWidgetTextBoxInputType_Numeric, false);
        EXPECT_FLOAT_EQ(pBox->GetNumericValue(), 1.235f);
        pBox->SetDecimals(0);
        pBox->SetText(L"1.23456 ");
        EXPECT_FLOAT_EQ(pBox->GetNumericValue(), 1.0f);
        pBox->SetText(L"abc");
        EXPECT_FLOAT_EQ(pBox->GetNumericValue(), 0.0f);

        pBox->SetDecimals(-1);
        pBox->SetUpperBound(true, 1);
        pBox->SetLowerBound(true, -2);
        pBox->SetNumericValue(1.5f);
        EXPECT_EQ(pBox->GetText(), L"1");
        pBox->SetNumericValue(-7);
        EXPECT_EQ(pBox->GetText(), L"-2");
        pBox->SetNumericValue(0.25f);
        EXPECT_EQ(pBox->GetText(), L"0.25");

        // Another input type ignores the numeric setter.
        cWidgetTextBox* pText = MakeBox(L"x");
        pText->SetNumericValue(3);
        EXPECT_EQ(pText->GetText(), L"x");
    }

    TEST_F(TextBoxTest, NumericTypingRules)
    {
        struct Case
        {
            const wchar_t* msStart;
            int mlSelStart; // -1: none
            int mlMarker;
            wchar_t mlTyped;
            const wchar_t* msResult;
            bool mbChanged;
        };
        const Case cases[] = {
            {L"12", -1, 2, L'3', L"123", true},  {L"12", -1, 2, L'a', L"12", false},
            {L"12", -1, 2, L'-', L"12", true},   {L"12", -1, 0, L'-', L"-12", true},
            {L"-12", -1, 0, L'-', L"-12", true}, {L"1.5", -1, 3, L'.', L"1.5", false},
            {L"15", -1, 1, L'.', L"1.5", true},  {L"1.5", 1, 2, L'.', L"1.5", true},
            {L"1.5", 1, 3, L'.', L"1.", true},   {L"1.5", 0, 1, L'.', L"1.5", true},
            {L"1.5", 0, 3, L'-', L"-", true},    {L"1.5", 1, 3, L'-', L"1.5", true},
            {L"1.5", 0, 3, L'7', L"7", true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(cString::To8Char(c.msStart) + " + " +
                         cString::To8Char(tWString(1, c.mlTyped)));
            cWidgetTextBox* pBox = MakeBox(c.msStart, 100, eWidgetTextBoxInputType_Numeric);
            pBox->SetMarkerPos(c.mlMarker);
            if (c.mlSelStart >= 0)
                pBox->SetSelectedText(c.mlSelStart, c.mlMarker - c.mlSelStart);
            Type(tWString(1, c.mlTyped));
            EXPECT_EQ(pBox->GetText(), tWString(c.msResult));
            EXPECT_EQ(pBox->GetTextChanged(), c.mbChanged);
            EXPECT_EQ(pBox->GetSelectionStart(), -1);
            mpSet->DestroyWidget(pBox);
        }
        // With no decimals a point is never typed.
        cWidgetTextBox* pInt = MakeBox(L"4", 100, eWidgetTextBoxInputType_Numeric);
        pInt->SetDecimals(0);
        Type(L".");
        EXPECT_EQ(pInt->GetText(), L"4");
    }

    TEST_F(TextBoxTest, NumericButtonsStepAndRepeat)
    {
        cWidgetTextBox* pBox = MakeBox(L"", 100, eWidgetTextBoxInputType_Numeric, true);
        ASSERT_NE(pBox->GetUpButton(), nullptr);
        ASSERT_NE(pBox->GetDownButton(), nullptr);
        EXPECT_EQ(pBox->GetText(), L"0");
        EXPECT_TRUE(pBox->GetTextChanged());
        EXPECT_EQ(pBox->GetUpButton()->GetText(), L"+");

        pBox->SetUpperBound(true, 1);
        pBox->SetNumericValue(0.95f);
        mEnter.mlCount = 0;
        // One up step reaches the bound and confirms; the next one changes nothing.
        pBox->ProcessMessage(eGuiMessage_ValueUp, cGuiMessageData());
        EXPECT_EQ(pBox->GetText(), L"1");
        EXPECT_EQ(mEnter.mlCount, 1);
        pBox->ProcessMessage(eGuiMessage_ValueUp, cGuiMessageData());
        EXPECT_EQ(mEnter.mlCount, 1);
        pBox->ProcessMessage(eGuiMessage_ValueDown, cGuiMessageData());
        EXPECT_EQ(pBox->GetText(), L"0.9");

        // A short click on "-" steps once on release.
        const cVector3f vDown = pBox->GetDownButton()->GetGlobalPosition();
        Click(vDown.x + 5, vDown.y + 5);
        EXPECT_EQ(pBox->GetText(), L"0.8");

        // Held for one second: one step per third of a second, none at the release.
        MoveTo(vDown.x + 5, vDown.y + 5);
        Press();
        for (int i = 0; i < 10; ++i)
            Step(0.1f);
        Release();
        EXPECT_EQ(pBox->GetText(), L"0.6");

        // Read-only disables both buttons; destroying the box takes them along.
        pBox->SetCanEdit(false);
        EXPECT_FALSE(pBox->GetUpButton()->IsEnabled());
        const size_t lBefore = mpSet->GetWidgets().size();
        mpSet->DestroyWidget(pBox);
        EXPECT_EQ(mpSet->GetWidgets().size(), lBefore - 3);
    }
} // namespace
