#pragma once
// A horizontal menu bar as wide as its parent; its items open sub-menus on a click.
#include "gui/WidgetMenu.h"

namespace vyr
{
    class cWidgetMainMenu : public iWidgetMenu
    {
    public:
        cWidgetMainMenu(cGuiSet* apSet, cGuiSkin* apSkin);

        void Hide() override;
        void OnChildMenuHide() override;
        void UpdateMenuItemsPos(cWidgetMenuItem* apItem) override;
        void UpdateMenuItemsSize(cWidgetMenuItem* apItem) override;

    protected:
        void OnLoadGraphics() override;
        void OnInit() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        void OnUpdate(float afTimeStep) override;

    private:
        float mfSeparation;
        float mfVPadding;
        float mfTextPadding;
        cGuiGfxElement* mpGfxBackground;
    };
} // namespace vyr
