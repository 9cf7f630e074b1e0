#pragma once
// The clickable label of one tab: sized to its text (and icon room); a click puts its tab on
// top, scrolling the label row first when the label is cut off at the right.
#include "gui/Widget.h"

namespace vyr
{
    class cWidgetTab;

    class cWidgetTabLabel : public iWidget
    {
    public:
        cWidgetTabLabel(cGuiSet* apSet, cGuiSkin* apSkin);

        void SetTab(cWidgetTab* apTab) { mpTab = apTab; }
        cWidgetTab* GetTab() const { return mpTab; }
        void SetIcon(cGuiGfxElement* apIcon) { mpIcon = apIcon; }
        cGuiGfxElement* GetIcon() const { return mpIcon; }
        // Re-measures the label.
        void UpdateSize() { OnChangeText(); }

    protected:
        void OnChangeText() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        bool OnMouseDown(const cGuiMessageData& aData) override;
        void OnLoadGraphics() override {}

    private:
        cWidgetTab* mpTab;
        cGuiGfxElement* mpIcon;
    };
} // namespace vyr
