/*
 * Keeps an integer value and the geometry of a draggable bar in step, in both directions: setting
 * a value places the bar, while dragging moves the bar first and ValueFromBarPosition then derives
 * the value. The orientation given at construction picks the axis for all of this, so one set of
 * code serves both layouts. The arrow buttons are widgets of their own, and their presses come
 * back through the ArrowButtonDown trampoline.
 */
#pragma once
// A horizontal or vertical slider and scroll bar: a track with an arrow button at each end
// and a draggable bar, holding an integer from 0 to a maximum. Changes made by the user are
// announced with eGuiMessage_SliderMove.
#include "gui/GuiSet.h"
#include "gui/Widget.h"

namespace vyr
{
    class cWidgetButton;

    class cWidgetSlider : public iWidget
    {
    public:
        cWidgetSlider(cGuiSet* apSet, cGuiSkin* apSkin, eWidgetSliderOrientation aOrientation);
        ~cWidgetSlider() override;

        // Pass false for abGenerateCallback when the slider merely mirrors state held elsewhere,
        // so that no callback answers the caller's own change.
        void SetValue(int alValue, bool abGenerateCallback = true);
        int GetValue() const { return mlValue; }
        void SetMaxValue(int alMax);
        int GetMaxValue() const { return mlMaxValue; }
        void SetBarValueSize(int alSize);
        int GetBarValueSize() const { return mlBarValueSize; }
        // Stores the step without a range check and leaves the value and the bar alone.
        void SetButtonValueAdd(int alAdd) { mlButtonValueAdd = alAdd; }
        int GetButtonValueAdd() const { return mlButtonValueAdd; }
        void SetBarClickValueAdd(int alAdd) { mlBarClickValueAdd = alAdd; }
        int GetBarClickValueAdd() const { return mlBarClickValueAdd; }

        void UpdateBarProperties();
        const cVector3f& GetBarPosition() const { return mvBarPos; }
        const cVector2f& GetBarSize() const { return mvBarSize; }
        float GetValueStep() const { return mfValueStep; }
        // The mask folds the index into 0..1 instead of rejecting it: 2 gives button 0 and 3 gives
        // button 1.
        cWidgetButton* GetArrowButton(int alIdx) const { return mvButtons[alIdx & 1]; }

        VYR_GUI_TRAMPOLINE(cWidgetSlider, ArrowButtonDown)

    protected:
        void OnLoadGraphics() override;
        void OnChangeSize() override;
        void OnChangePosition() override;
        void OnInit() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        bool OnMouseMove(const cGuiMessageData& aData) override;
        bool OnMouseDown(const cGuiMessageData& aData) override;
        bool OnMouseUp(const cGuiMessageData& aData) override;
        bool OnMouseDoubleClick(const cGuiMessageData& aData) override;
        bool OnMouseEnter(const cGuiMessageData& aData) override;
        bool OnMouseLeave(const cGuiMessageData& aData) override;
        bool OnLostFocus(const cGuiMessageData& aData) override;

    private:
        bool ArrowButtonDown(iWidget* apWidget, const cGuiMessageData& aData);
        // Overloaded because the bar's position is a cVector3f while its size is a cVector2f.
        float Axis(const cVector2f& avV) const;
        float Axis(const cVector3f& avV) const;
        // Changes the vector passed in, so it needs one that can be written.
        void SetAxis(cVector3f& avV, float afX) const;
        void ClampBarAndMoveRect();
        void ValueFromBarPosition();

        eWidgetSliderOrientation mOrientation;
        bool mbPressed;
        float mfButtonSize;
        int mlValue;
        int mlMaxValue;
        int mlButtonValueAdd;
        int mlBarClickValueAdd;
        int mlBarValueSize;
        float mfValueStep;
        cVector3f mvBarPos;
        cVector2f mvBarSize;
        float mfSlideSize;
        cRect2f mBarRect;
        float mfMaxPos;
        float mfMinPos;
        cVector2f mvRelMousePos;
        cWidgetButton* mvButtons[2];

        cGuiGfxElement* mpGfxButtonBackground;
        cGuiGfxElement* mvGfxBorders[4];
        cGuiGfxElement* mvGfxCorners[4];
        cGuiGfxElement* mpGfxArrowUp;
        cGuiGfxElement* mpGfxArrowDown;
        cGuiGfxElement* mpGfxBackground;
    };
} // namespace vyr
