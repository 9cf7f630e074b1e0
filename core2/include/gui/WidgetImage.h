#pragma once
// One graphic element stretched over the widget and tinted by its colour multiplier. The
// widget does not own the element.
#include "gui/Widget.h"

namespace vyr
{
    class cWidgetImage : public iWidget
    {
    public:
        cWidgetImage(cGuiSet* apSet, cGuiSkin* apSkin);

        void SetImage(cGuiGfxElement* apImage) { mpImage = apImage; }
        cGuiGfxElement* GetImage() const { return mpImage; }

    protected:
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        bool OnMouseMove(const cGuiMessageData& aData) override;
        bool OnMouseDown(const cGuiMessageData& aData) override;
        bool OnMouseUp(const cGuiMessageData& aData) override;
        bool OnMouseEnter(const cGuiMessageData& aData) override;
        bool OnMouseLeave(const cGuiMessageData& aData) override;

    private:
        cGuiGfxElement* mpImage;
    };
} // namespace vyr
