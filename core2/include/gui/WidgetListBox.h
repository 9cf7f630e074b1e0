#pragma once
// A list box showing one text per row.
#include "gui/WidgetListBoxBase.h"

namespace vyr
{
    class cWidgetListBox : public iWidgetListBoxBase
    {
    public:
        cWidgetListBox(cGuiSet* apSet, cGuiSkin* apSkin) : iWidgetListBoxBase(apSet, apSkin) {}

    protected:
        void DrawItems(float afTimeStep, cGuiClipRegion* apClipRegion) override;
    };
} // namespace vyr
