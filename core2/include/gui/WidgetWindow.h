#pragma once
// A movable top-level panel: a framed rectangle with a label bar showing the title, an
// optional close button, dragging by the label bar, an active look while it or a widget in
// it has the focus, and closing by Escape.
#include "gui/Widget.h"

namespace vyr
{
    class cWidgetButton;

    // Creation flag: a close button in the upper right corner.
    constexpr unsigned int kWidgetWindowFlag_CloseButton = 1;

    class cWidgetWindow : public iWidget
    {
    public:
        cWidgetWindow(cGuiSet* apSet, cGuiSkin* apSkin, unsigned int alFlags);
        ~cWidgetWindow() override;

        void SetStatic(bool abX);
        bool GetStatic() const { return mbStatic; }
        bool IsActive() const { return mbActive; }
        bool IsMoving() const { return mbMoving; }
        cWidgetButton* GetCloseButton() const { return mpCloseButton; }
        // The label bar in set coordinates.
        cRect2f GetLabelRect();
        // Forgets a saved attention widget that is being destroyed.
        void ForgetPrevAttention(iWidget* apWidget);

        VYR_GUI_TRAMPOLINE(cWidgetWindow, ButtonPressed)

        bool mbHideOnClose;
        bool mbCloseOnEscape;

    protected:
        void OnAttachChild(iWidget* apChild) override;
        void OnLoadGraphics() override;
        void OnInit() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        bool OnMouseMove(const cGuiMessageData& aData) override;
        bool OnMouseDown(const cGuiMessageData& aData) override;
        bool OnMouseUp(const cGuiMessageData& aData) override;
        bool OnMouseEnter(const cGuiMessageData& aData) override;
        bool OnMouseLeave(const cGuiMessageData& aData) override;
        bool OnGotFocus(const cGuiMessageData& aData) override;
        void OnChildGotFocus(iWidget* apChild, const cGuiMessageData& aData) override;
        bool OnLostFocus(const cGuiMessageData& aData) override;
        void OnChildLostFocus(iWidget* apChild, const cGuiMessageData& aData) override;
        bool OnKeyPress(const cGuiMessageData& aData) override;

    private:
        bool ButtonPressed(iWidget* apWidget, const cGuiMessageData& aData);
        float LabelFontHeight() const;

        cGuiSkinFont* mpLabelFont;
        cWidgetButton* mpCloseButton;
        cGuiGfxElement* mpGfxBackground;
        cGuiGfxElement* mpGfxLabel;
        cGuiGfxElement* mvGfxBorders[4];
        cGuiGfxElement* mvGfxCorners[4];
        cGuiGfxElement* mpGfxButtonCross;
        cVector3f mvLabelTextOffset;
        unsigned int mlFlags;
        bool mbStatic;
        bool mbActive;
        cVector3f mvRelMousePos;
        bool mbMoving;
        iWidget* mpPrevAttention;
        float mfButtonSize;
        bool mbBordersOutside;
    };
} // namespace vyr
