/*
 * Resizes a widget to the box its children span, measured afresh over all of them at each child
 * update.
 */
#include "gui/WidgetDummy.h"

#include <algorithm>

namespace vyr
{
    cWidgetDummy::cWidgetDummy(cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidget(eWidgetType_Window, apSet, apSkin)
    {
    }

    void cWidgetDummy::OnChildUpdate(iWidget* apChild)
    {
        (void)apChild;
        // Starts inside out so the first child sets both corners. Children at x 10 to 30 and 40 to
        // 45 give a width of 35.
        cVector2f vMin(9999.9f, 9999.9f);
        cVector2f vMax(-9999.9f, -9999.9f);
        for (iWidget* pChild : mlstChildren)
        {
            const cVector3f& vPos = pChild->GetLocalPosition();
            const cVector2f& vSize = pChild->GetSize();
            vMin.x = std::min(vMin.x, vPos.x);
            vMin.y = std::min(vMin.y, vPos.y);
            vMax.x = std::max(vMax.x, vPos.x + vSize.x);
            vMax.y = std::max(vMax.y, vPos.y + vSize.y);
        }
        SetSize(vMax - vMin);
    }
} // namespace vyr
