/*
 * Lets the user edit a colour through four rows of slider and numeric box, all views of the
 * working copy mColor. Moving a slider writes its channel and refreshes the boxes; pressing Enter
 * in a box writes the channel and refreshes the sliders; both repaint the new swatch. The caller's
 * colour is written on Ok alone, so cancelling has nothing to undo. Its address is kept, so it
 * must outlive the pop-up.
 */
#include "gui/GuiPopUpColorPicker.h"

#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetSlider.h"
#include "gui/WidgetTextBox.h"
#include "gui/WidgetWindow.h"

namespace vyr
{
    namespace
    {
        // Returns a reference, so the same call reads a channel or assigns it. An index other than
        // 0, 1 or 2 means alpha.
        float& Channel(cColor& aColor, int alIdx)
        {
            switch (alIdx)
            {
            case 0:
                return aColor.r;
            case 1:
                return aColor.g;
            case 2:
                return aColor.b;
            default:
                return aColor.a;
            }
        }

        // Maps 0 to 1 onto the slider's 0 to 1000 and cuts off the rest: 0.2509 becomes 250. The
        // factor must agree with the maximum given in Init and the 0.001 in Slider_OnMove.
        int SliderPos(float afValue)
        {
            return static_cast<int>(afValue * 1000);
        }
    } // namespace

    cGuiPopUpColorPicker::cGuiPopUpColorPicker(cGuiSet* apSet, cGuiSkin* apSkin,
                                               const cVector3f& avPos, cColor* apColor,
                                               void* apCallbackObject, tGuiCallbackFunc apCallback)
        : iGuiPopUp(apSet, true, cVector2f(350, 250)), mOldColor(1), mColor(1),
          mpDestColor(apColor), mpNewColorFrame(nullptr), mpOldColorFrame(nullptr),
          mpOkButton(nullptr), mpCancelButton(nullptr), mpCallbackObject(apCallbackObject),
          mpCallback(apCallback)
    {
        (void)apSkin;
        (void)avPos;
        for (int i = 0; i < 4; ++i)
        {
            mvLabels[i] = nullptr;
            mvSliders[i] = nullptr;
            mvInputs[i] = nullptr;
        }
        // Without a source colour the editing starts from the value in the initialiser list.
        if (apColor != nullptr)
            mColor = *apColor;
        // The base constructor has already made mpWindow, which Init uses as the parent of its
        // widgets.
        Init();
    }

    cGuiPopUpColorPicker::~cGuiPopUpColorPicker()
    {
        if (mpSet == nullptr || mpSet->IsDestroyingSet())
            return;
        // This runs before the base destructor, so the children go while their parent window still
        // exists.
        iWidget* vWidgets[] = {mpOkButton,   mpCancelButton, mvLabels[0],     mvLabels[1],
                               mvLabels[2],  mvLabels[3],    mvSliders[0],    mvSliders[1],
                               mvSliders[2], mvSliders[3],   mvInputs[0],     mvInputs[1],
                               mvInputs[2],  mvInputs[3],    mpNewColorFrame, mpOldColorFrame};
        for (iWidget* pWidget : vWidgets)
            if (pWidget != nullptr)
                mpSet->DestroyWidget(pWidget);
    }

    void cGuiPopUpColorPicker::Init()
    {
        mpWindow->SetText(L"Color Picker");
        mpWindow->SetStatic(false);

        mpOkButton = mpSet->CreateWidgetButton(cVector3f(60, 220, 0.5f), cVector2f(70, 20), L"Ok",
                                               mpWindow, false, "");
        mpOkButton->AddCallback(eGuiMessage_ButtonPressed, this, Button_Pressed_static_gui);
        mpCancelButton = mpSet->CreateWidgetButton(cVector3f(150, 220, 0.5f), cVector2f(70, 20),
                                                   L"Cancel", mpWindow, false, "");
        mpCancelButton->AddCallback(eGuiMessage_ButtonPressed, this, Button_Pressed_static_gui);

        const wchar_t* vNames[] = {L"R", L"G", L"B", L"A"};
        for (int i = 0; i < 4; ++i)
        {
            // Rows are 30 apart: the sliders sit at y 50, 80, 110 and 140.
            const float fY = 30.0f * static_cast<float>(i);
            mvLabels[i] = mpSet->CreateWidgetLabel(cVector3f(100, 55 + fY, 0.2f), cVector2f(0, 0),
                                                   vNames[i], mpWindow, "");
            mvSliders[i] = mpSet->CreateWidgetSlider(eWidgetSliderOrientation_Horizontal,
                                                     cVector3f(125, 50 + fY, 0.2f),
                                                     cVector2f(100, 25), 1000, mpWindow, "");
            // The value is set before the callback is attached: Slider_OnMove writes to all four
            // boxes and the new swatch, which do not exist yet.
            mvSliders[i]->SetValue(SliderPos(Channel(mColor, i)), true);
            mvSliders[i]->AddCallback(eGuiMessage_SliderMove, this, Slider_OnMove_static_gui);

            mvInputs[i] = mpSet->CreateWidgetTextBox(
                cVector3f(245, 50 + fY, 0.2f), cVector2f(80, 25), tWString(), mpWindow,
                eWidgetTextBoxInputType_Numeric, 0.1f, true, "");
            // The range 0 to 1 with three decimals gives the box the same 1000 steps as the
            // slider.
            mvInputs[i]->SetLowerBound(true, 0);
            mvInputs[i]->SetUpperBound(true, 1);
            mvInputs[i]->SetDecimals(3);
            mvInputs[i]->SetNumericValue(Channel(mColor, i));
            mvInputs[i]->AddCallback(eGuiMessage_TextBoxEnter, this,
                                     Input_OnTextBoxEnter_static_gui);
        }

        // Kept unchanged from here on: it paints the old swatch and lets ClosePopUp tell whether
        // anything was edited.
        mOldColor = mColor;
        // The two swatches overlap between (35, 65) and (60, 90), where the higher z puts the new
        // colour in front. Both are painted with alpha 1, so a transparent colour still shows.
        mpNewColorFrame = mpSet->CreateWidgetFrame(cVector3f(10, 40, 0.5f), cVector2f(50, 50), true,
                                                   mpWindow, false, false, "");
        mpNewColorFrame->SetBackgroundColor(cColor(mColor.r, mColor.g, mColor.b, 1));
        mpNewColorFrame->SetDrawBackground(true);
        mpNewColorFrame->SetBackgroundZ(0);
        mpOldColorFrame = mpSet->CreateWidgetFrame(cVector3f(35, 65, 0.1f), cVector2f(50, 50), true,
                                                   mpWindow, false, false, "");
        mpOldColorFrame->SetBackgroundColor(cColor(mOldColor.r, mOldColor.g, mOldColor.b, 1));
        mpOldColorFrame->SetDrawBackground(true);
        mpOldColorFrame->SetBackgroundZ(0);
    }

    void cGuiPopUpColorPicker::UpdateInputs()
    {
        for (int i = 0; i < 4; ++i)
            mvInputs[i]->SetNumericValue(Channel(mColor, i));
    }

    void cGuiPopUpColorPicker::UpdateSliders()
    {
        for (int i = 0; i < 4; ++i)
            mvSliders[i]->SetValue(SliderPos(Channel(mColor, i)), false);
    }

    void cGuiPopUpColorPicker::UpdateNewSwatch()
    {
        mpNewColorFrame->SetBackgroundColor(cColor(mColor.r, mColor.g, mColor.b, 1));
    }

    void cGuiPopUpColorPicker::ClosePopUp()
    {
        // Pressing Ok on an unchanged colour closes without a callback. Otherwise the destination
        // is written first, so the callback already finds the new colour there.
        if (!(mColor == mOldColor))
        {
            if (mpDestColor != nullptr)
                *mpDestColor = mColor;
            if (mpCallback != nullptr && mpCallbackObject != nullptr)
                mpCallback(mpCallbackObject, nullptr, cGuiMessageData());
        }
        SelfDestruct();
    }

    bool cGuiPopUpColorPicker::Slider_OnMove(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)aData;
        for (int i = 0; i < 4; ++i)
        {
            if (apWidget != mvSliders[i])
                continue;
            // Position 250 becomes 0.25. The sliders are not refreshed from here, since the moved
            // one already shows its value.
            Channel(mColor, i) = static_cast<float>(mvSliders[i]->GetValue()) * 0.001f;
            UpdateInputs();
            UpdateNewSwatch();
        }
        return true;
    }

    bool cGuiPopUpColorPicker::Input_OnTextBoxEnter(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)aData;
        for (int i = 0; i < 4; ++i)
        {
            if (apWidget != mvInputs[i])
                continue;
            // The typed value goes straight into mColor; the slider follows with its cut-off
            // position, for example 0.5 at 500.
            Channel(mColor, i) = mvInputs[i]->GetNumericValue();
            UpdateSliders();
            UpdateNewSwatch();
        }
        return true;
    }

    bool cGuiPopUpColorPicker::Button_Pressed(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)aData;
        if (apWidget == mpOkButton)
        {
            ClosePopUp();
        }
        else if (apWidget == mpCancelButton)
        {
            // Edits live in mColor, so the caller's colour stays as it was. SelfDestruct then
            // finds the attention already returned.
            mpSet->SetAttentionWidget(mpPrevAttention);
            SelfDestruct();
        }
        return true;
    }

} // namespace vyr
