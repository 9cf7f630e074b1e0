#pragma once
// One tab of a tab frame: covers the frame, owns its label and its page; widgets attached to
// the tab go into the page.
#include "gui/Widget.h"

namespace vyr
{
    class cWidgetFrame;
    class cWidgetTabFrame;
    class cWidgetTabLabel;

    class cWidgetTab : public iWidget
    {
    public:
        explicit cWidgetTab(cWidgetTabFrame* apFrame);
        // Destroys the label and the page unless the set is going away.
        ~cWidgetTab() override;

        void SetOnTop(bool abX);
        bool IsOnTop() const { return mbOnTop; }
        void SetLabelPosX(float afX);
        void SetIcon(cGuiGfxElement* apIcon);
        cWidgetTabLabel* GetLabel() const { return mpLabel; }
        cWidgetFrame* GetPage() const { return mpPage; }
        cWidgetTabFrame* GetTabFrame() const { return mpFrame; }

        void AttachChild(iWidget* apChild) override;
        void RemoveChild(iWidget* apChild) override;
        bool PointIsInside(const cVector2f& avPoint, bool abOnlyClipped) override;

    protected:
        void OnChangeText() override;
        void OnChangeSize() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        void OnInit() override;
        void OnLoadGraphics() override {}

    private:
        cWidgetTabFrame* mpFrame;
        bool mbOnTop;
        cWidgetTabLabel* mpLabel;
        cWidgetFrame* mpPage;
    };
} // namespace vyr
