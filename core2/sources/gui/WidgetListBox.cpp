#include "gui/WidgetListBox.h"

#include "gui/GuiSet.h"

namespace vyr
{
    void cWidgetListBox::DrawItems(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        cVector3f vPos = GetItemStartPos() + cVector3f(3, 0, mfBackgroundZ + 0.1f);
        const cVector2f vRowSize(mvSize.x, mvDefaultFontSize.y);
        // One partly visible row more than fits; the clip region cuts it.
        for (int i = mlFirstItem; i < GetItemNum() && i - mlFirstItem <= mlMaxItems; ++i)
        {
            cWidgetItem* pItem = mvItems[i];
            const cVector3f vBack = vPos + cVector3f(-3, 0, -0.01f);
            if (!pItem->IsEnabled())
                mpSet->DrawGfx(mpGfxBackground, vBack, vRowSize, cColor(0.82f, 0.81f, 0.79f, 1));
            if (pItem->IsSelected())
            {
                mpSet->DrawGfx(mpGfxSelection, vBack, vRowSize, cColor(1, 1));
                DrawDefaultTextHighlight(pItem->GetText(), vPos, eFontAlign_Left);
            }
            else
            {
                DrawDefaultText(pItem->GetText(), vPos, eFontAlign_Left);
            }
            vPos.y += GetRowHeight();
        }
    }
} // namespace vyr
