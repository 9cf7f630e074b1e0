/*
 * Acts as a window onto children that may extend past its rectangle. Attaching, removing or
 * changing a child reaches the frame through its child hooks, and the extent of the contents is
 * kept as a maximum position. Slider movement comes back through a callback, while
 * ScrollToPosition offers the same control to code. Two flags carry pending scroll bar work and
 * slider movement between these calls.
 */
#pragma once
// A rectangle that clips its children to itself, can draw a skin frame around it and a
// coloured background inside, and scrolls its contents with scroll bars that appear only
// when the children do not fit.
#include "gui/Widget.h"

namespace vyr
{
    class cWidgetSlider;

    class cWidgetFrame : public iWidget
    {
    public:
        // The two flags choose the directions that get a scroll bar; no setter changes that choice
        // later.
        cWidgetFrame(cGuiSet* apSet, cGuiSkin* apSkin, bool abHScrollBar, bool abVScrollBar);
        ~cWidgetFrame() override;

        // This and the three setters after it only store a value, so they cause no new layout.
        void SetDrawFrame(bool abX) { mbDrawFrame = abX; }
        void SetDrawBackground(bool abX) { mbDrawBackground = abX; }
        void SetBackgroundZ(float afZ) { mfBackgroundZ = afZ; }
        void SetBackgroundColor(const cColor& aColor) { mBackgroundColor = aColor; }
        void ScrollToPosition(const cVector2f& avPos);
        cWidgetSlider* GetHorizontalSlider() const { return mpHorizontalSlider; }
        cWidgetSlider* GetVerticalSlider() const { return mpVerticalSlider; }
        // Refers to the live member, which can change as children do; copy it to compare against
        // an earlier extent.
        const cVector3f& GetContentMax() const { return mvContentMax; }

        VYR_GUI_TRAMPOLINE(cWidgetFrame, OnSliderMove)

    protected:
        void OnAttachChild(iWidget* apChild) override;
        void OnRemoveChild(iWidget* apChild) override;
        void OnLoadGraphics() override;
        void OnChangeSize() override;
        void OnChildUpdate(iWidget* apChild) override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        void OnDrawAfterClip(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        void OnUpdate(float afTimeStep) override;
        bool OnMouseMove(const cGuiMessageData& aData) override;
        bool OnMouseDown(const cGuiMessageData& aData) override;
        bool OnMouseUp(const cGuiMessageData& aData) override;
        bool OnMouseEnter(const cGuiMessageData& aData) override;
        bool OnMouseLeave(const cGuiMessageData& aData) override;

    private:
        bool OnSliderMove(iWidget* apWidget, const cGuiMessageData& aData);
        // Serves both directions, with abVertical choosing the axis. It is given the other slider
        // and its need as well, because two bars shown together have to share the frame's edges.
        void UpdateScrollBar(cWidgetSlider* apSlider, cWidgetSlider* apOther, bool abNeed,
                             bool abOtherNeed, float afContentMax, float afSize, float afScroll,
                             bool abVertical);

        bool mbDrawFrame;
        bool mbDrawBackground;
        float mfBackgroundZ;
        cColor mBackgroundColor;
        cGuiGfxElement* mpGfxBackground;
        cGuiGfxElement* mvGfxBorders[4];
        cGuiGfxElement* mvGfxCorners[4];
        cVector3f mvContentMax;
        cWidgetSlider* mpHorizontalSlider;
        cWidgetSlider* mpVerticalSlider;
        bool mbUpdateScrollBars;
        bool mbSliderMoved;
    };
} // namespace vyr
