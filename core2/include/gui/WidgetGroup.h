#pragma once
// A group box: a skin frame with a title label set into its upper border.
#include "gui/Widget.h"

namespace vyr
{
    class cWidgetLabel;

    class cWidgetGroup : public iWidget
    {
    public:
        cWidgetGroup(cGuiSet* apSet, cGuiSkin* apSkin);
        ~cWidgetGroup() override;

        void SetDefaultFontSize(const cVector2f& avSize) override;
        cWidgetLabel* GetLabel() const { return mpLabel; }

    protected:
        void OnLoadGraphics() override;
        void OnChangeText() override;
        void OnInit() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;

    private:
        cWidgetLabel* mpLabel;
        cGuiGfxElement* mpGfxBackground;
        cGuiGfxElement* mvGfxBorders[4];
        cGuiGfxElement* mvGfxCorners[4];
        float mfHeaderOffset;
        bool mbSplitUpperBorder;
    };
} // namespace vyr
