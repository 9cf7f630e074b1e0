#pragma once
// A modal pop-up for editing one colour: a slider and a numeric box per channel that follow
// each other, swatches of the new and the old colour, and Ok and Cancel. Ok writes a changed
// colour back and calls the callback; everything else reports nothing.
#include "graphics/Color.h"
#include "gui/GuiPopUp.h"

namespace vyr
{
    class cWidgetButton;
    class cWidgetFrame;
    class cWidgetLabel;
    class cWidgetSlider;
    class cWidgetTextBox;

    class cGuiPopUpColorPicker : public iGuiPopUp
    {
    public:
        // A null colour edits opaque white and writes nowhere.
        cGuiPopUpColorPicker(cGuiSet* apSet, cGuiSkin* apSkin, const cVector3f& avPos,
                             cColor* apColor, void* apCallbackObject, tGuiCallbackFunc apCallback);
        ~cGuiPopUpColorPicker() override;

        const cColor& GetColor() const { return mColor; }
        cWidgetSlider* GetSlider(int alIdx) const { return mvSliders[alIdx & 3]; }
        cWidgetTextBox* GetInput(int alIdx) const { return mvInputs[alIdx & 3]; }
        cWidgetFrame* GetNewColorFrame() const { return mpNewColorFrame; }
        cWidgetButton* GetOkButton() const { return mpOkButton; }
        cWidgetButton* GetCancelButton() const { return mpCancelButton; }

    private:
        void Init();
        void UpdateInputs();
        void UpdateSliders();
        void UpdateNewSwatch();
        void ClosePopUp();

        bool Slider_OnMove(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cGuiPopUpColorPicker, Slider_OnMove)
        bool Input_OnTextBoxEnter(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cGuiPopUpColorPicker, Input_OnTextBoxEnter)
        bool Button_Pressed(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cGuiPopUpColorPicker, Button_Pressed)

        cColor mOldColor;
        cColor mColor;
        cColor* mpDestColor;
        cWidgetFrame* mpNewColorFrame;
        cWidgetFrame* mpOldColorFrame;
        cWidgetLabel* mvLabels[4];
        cWidgetSlider* mvSliders[4];
        cWidgetTextBox* mvInputs[4];
        cWidgetButton* mpOkButton;
        cWidgetButton* mpCancelButton;
        void* mpCallbackObject;
        tGuiCallbackFunc mpCallback;
    };
} // namespace vyr
