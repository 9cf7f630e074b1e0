// The colour picker: sliders and numeric boxes that follow each other, and what Ok, Cancel
// and an unchanged colour report.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/GuiPopUpColorPicker.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetSlider.h"
#include "gui/WidgetTextBox.h"

using namespace vyr;
using vyrtest::CallbackCounter;

namespace
{
    class ColorPickerTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override { SetUpSetWithoutMouse(); }

        void ClickWidget(iWidget* apWidget)
        {
            const cVector3f vPos = apWidget->GetGlobalPosition();
            Click(vPos.x + apWidget->GetSize().x * 0.5f, vPos.y + apWidget->GetSize().y * 0.5f);
        }

        // Replaces a box's text by typing, then confirms with Return.
        void TypeInto(cWidgetTextBox* apBox, const tWString& asText)
        {
            mpSet->SetFocusedWidget(apBox);
            apBox->SetSelectedText(0, -1);
            for (wchar_t c : asText)
                mpGui->SendKeyPress(cKeyPress(eKey_None, c, 0));
            mpGui->SendKeyPress(cKeyPress(eKey_Return, 0, 0));
        }

        CallbackCounter mResult;
    };

    TEST_F(ColorPickerTest, SlidersAndBoxesFollowEachOtherAndOkWritesBack)
    {
        cColor color(0.2f, 0.4f, 0.6f, 1);
        cGuiPopUpColorPicker* pPicker = mpSet->CreatePopUpColorPicker(
            &color, cVector3f(0, 0, 0), &mResult, CallbackCounter::Count);
        EXPECT_EQ(pPicker->GetSlider(0)->GetValue(), 200);
        EXPECT_FLOAT_EQ(pPicker->GetInput(2)->GetNumericValue(), 0.6f);

        pPicker->GetSlider(0)->SetValue(500, true);
        EXPECT_FLOAT_EQ(pPicker->GetColor().r, 0.5f);
        EXPECT_FLOAT_EQ(pPicker->GetInput(0)->GetNumericValue(), 0.5f);
        EXPECT_EQ(pPicker->GetInput(0)->GetText(), L"0.5");

        CallbackCounter moved;
        pPicker->GetSlider(1)->AddCallback(eGuiMessage_SliderMove, &moved, CallbackCounter::Count);
        TypeInto(pPicker->GetInput(1), L"0.25");
        EXPECT_FLOAT_EQ(pPicker->GetColor().g, 0.25f);
        EXPECT_EQ(pPicker->GetSlider(1)->GetValue(), 250);
        EXPECT_EQ(moved.mlCount, 0);
        // The swatch shows the new colour, always opaque.
        mpSet->DrawAll(0);
        mpGui->OnPostBufferSwap();

        ClickWidget(pPicker->GetOkButton());
        EXPECT_EQ(mResult.mlCount, 1);
        EXPECT_FLOAT_EQ(color.r, 0.5f);
        EXPECT_FLOAT_EQ(color.g, 0.25f);
        EXPECT_FLOAT_EQ(color.b, 0.6f);
        Step();
        EXPECT_EQ(mpSet->GetAttentionWidget(), nullptr);
    }

    TEST_F(ColorPickerTest, UnchangedCancelledOrNullColourReportsRight)
    {
        // Ok with no change, and with a channel set back to its old value: nothing.
        cColor color(0.2f, 0.4f, 0.6f, 0.8f);
        cGuiPopUpColorPicker* pPicker = mpSet->CreatePopUpColorPicker(
            &color, cVector3f(0, 0, 0), &mResult, CallbackCounter::Count);
        pPicker->GetSlider(2)->SetValue(100, true);
        TypeInto(pPicker->GetInput(2), L"0.6");
        ClickWidget(pPicker->GetOkButton());
        EXPECT_EQ(mResult.mlCount, 0);
        EXPECT_FLOAT_EQ(color.b, 0.6f);
        Step();

        // Cancel after a change: nothing written, nothing called.
        pPicker = mpSet->CreatePopUpColorPicker(&color, cVector3f(0, 0, 0), &mResult,
                                                CallbackCounter::Count);
        pPicker->GetSlider(0)->SetValue(900, true);
        ClickWidget(pPicker->GetCancelButton());
        EXPECT_EQ(mResult.mlCount, 0);
        EXPECT_FLOAT_EQ(color.r, 0.2f);
        Step();

        // Only alpha changed: reported on Ok.
        pPicker = mpSet->CreatePopUpColorPicker(&color, cVector3f(0, 0, 0), &mResult,
                                                CallbackCounter::Count);
        pPicker->GetSlider(3)->SetValue(300, true);
        ClickWidget(pPicker->GetOkButton());
        EXPECT_EQ(mResult.mlCount, 1);
        EXPECT_FLOAT_EQ(color.a, 0.3f);
        Step();

        // No colour: opaque white is edited, the callback runs, nothing is written.
        pPicker = mpSet->CreatePopUpColorPicker(nullptr, cVector3f(0, 0, 0), &mResult,
                                                CallbackCounter::Count);
        EXPECT_EQ(pPicker->GetSlider(3)->GetValue(), 1000);
        pPicker->GetSlider(1)->SetValue(0, true);
        ClickWidget(pPicker->GetOkButton());
        EXPECT_EQ(mResult.mlCount, 2);
        Step();
        EXPECT_FLOAT_EQ(color.g, 0.4f);
    }
} // namespace
