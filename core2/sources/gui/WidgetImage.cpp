#include "gui/WidgetImage.h"

#include "gui/GuiSet.h"

namespace vyr
{
    cWidgetImage::cWidgetImage(cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidget(eWidgetType_Image, apSet, apSkin), mpImage(nullptr)
    {
    }

    void cWidgetImage::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        if (mpImage != nullptr)
            mpSet->DrawGfx(mpImage, GetGlobalPosition(), mvSize, mColorMul);
    }

    bool cWidgetImage::OnMouseMove(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool cWidgetImage::OnMouseDown(const cGuiMessageData& aData)
    {
        // The wheel passes through to the widgets behind.
        return aData.mlVal != eGuiMouseButton_WheelUp && aData.mlVal != eGuiMouseButton_WheelDown;
    }

    bool cWidgetImage::OnMouseUp(const cGuiMessageData& aData)
    {
        return aData.mlVal != eGuiMouseButton_WheelUp && aData.mlVal != eGuiMouseButton_WheelDown;
    }

    bool cWidgetImage::OnMouseEnter(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    bool cWidgetImage::OnMouseLeave(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }
} // namespace vyr
