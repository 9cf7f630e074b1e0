/*
 * Joins a box drawn by the widget itself with a separate label widget into one two-state control.
 * Clicks on the box come in through the widget's own mouse handlers and clicks on the label
 * through two callbacks, and both routes work on the same checked and pressed flags.
 */
#pragma once
// A box graphic with a label beside it; a click on either toggles it and announces the
// change with eGuiMessage_CheckChange.
#include "gui/Widget.h"

namespace vyr
{
    class cWidgetLabel;

    class cWidgetCheckBox : public iWidget
    {
    public:
        cWidgetCheckBox(cGuiSet* apSet, cGuiSkin* apSkin);
        ~cWidgetCheckBox() override;

        // The change is announced by default. Pass false when only mirroring a value held
        // elsewhere, so that listeners do not treat it as user input.
        void SetChecked(bool abX, bool abGenerateCallback = true);
        bool IsChecked() const { return mbChecked; }
        cWidgetLabel* GetLabel() const { return mpLabel; }

        void SetDefaultFontType(iFontData* apFont) override;
        void SetDefaultFontColor(const cColor& aColor) override;
        void SetDefaultFontSize(const cVector2f& avSize) override;

        // The macro takes the handler's name, so renaming a handler means changing this line too.
        VYR_GUI_TRAMPOLINE(cWidgetCheckBox, Label_MouseDown)
        VYR_GUI_TRAMPOLINE(cWidgetCheckBox, Label_MouseUp)

    protected:
        void OnLoadGraphics() override;
        void OnChangeSize() override;
        void OnChangeText() override;
        void OnInit() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        bool OnMouseMove(const cGuiMessageData& aData) override;
        bool OnMouseDown(const cGuiMessageData& aData) override;
        bool OnMouseUp(const cGuiMessageData& aData) override;
        bool OnMouseEnter(const cGuiMessageData& aData) override;
        bool OnMouseLeave(const cGuiMessageData& aData) override;

    private:
        void UpdateLabel();
        bool Label_MouseDown(iWidget* apWidget, const cGuiMessageData& aData);
        bool Label_MouseUp(iWidget* apWidget, const cGuiMessageData& aData);
        float BoxWidth() const;

        bool mbChecked;
        bool mbPressed;
        cGuiGfxElement* mvGfxBox[4];
        cVector2f mvBoxSize;
        cWidgetLabel* mpLabel;
    };
} // namespace vyr
