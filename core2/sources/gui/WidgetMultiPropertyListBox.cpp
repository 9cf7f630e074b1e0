/*
 * Draws list items as a table, with a header row of labels and one item property per column.
 * AddColumn keeps mvColumns and mvColumnLabels parallel, so one index serves both. The labels also
 * hold the layout: their widths and positions define the columns, and DrawItems reads cell
 * positions and clip areas from them. A width change must therefore be followed by UpdateColumns.
 */
#include "gui/WidgetMultiPropertyListBox.h"

#include <algorithm>

#include "graphics/FontData.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetLabel.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Used for the label backgrounds and for the header strip behind them, so the strip to the
        // right of the last column has the same tint.
        const cColor kHeaderColor(0.82f, 0.81f, 0.79f, 1);
    }

    cWidgetMultiPropertyListBox::cWidgetMultiPropertyListBox(cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidgetListBoxBase(apSet, apSkin), mfIconSize(15)
    {
        // Reserves one row at the top, which GetItemStartPos skips before the first item.
        mlHeaderRows = 1;
    }

    cWidgetMultiPropertyListBox::~cWidgetMultiPropertyListBox()
    {
        // The labels are destroyed one by one only while the set itself lives on.
        if (mpSet != nullptr && !mpSet->IsDestroyingSet())
            for (cWidgetLabel* pLabel : mvColumnLabels)
                mpSet->DestroyWidget(pLabel);
    }

    cWidgetLabel* cWidgetMultiPropertyListBox::GetColumnLabel(int alColumn) const
    {
        // An index out of range gives null, which SetColumnWidth relies on to ignore unknown
        // columns.
        if (alColumn < 0 || alColumn >= GetColumnNum())
            return nullptr;
        return mvColumnLabels[alColumn];
    }

    void cWidgetMultiPropertyListBox::AddColumn(const tString& asName, int alPropertyIndex,
                                                eFontAlign aAlign)
    {
        // The property index is independent of the column's place, so the first column may show
        // property 2.
        mvColumns.push_back(cSubList{asName, alPropertyIndex, aAlign});
        cWidgetLabel* pLabel =
            mpSet->CreateWidgetLabel(cVector3f(0, 0, mfBackgroundZ + 0.02f), cVector2f(-1, -1),
                                     cString::To16Char(asName), this, "");
        pLabel->SetDefaultFontSize(mvDefaultFontSize);
        pLabel->SetBackgroundColor(kHeaderColor);
        mvColumnLabels.push_back(pLabel);
        // A width of 0 falls back to the width of the header text.
        SetColumnWidth(GetColumnNum() - 1, 0);
        UpdateColumns();
    }

    void cWidgetMultiPropertyListBox::SetColumnWidth(int alColumn, float afWidth)
    {
        cWidgetLabel* pLabel = GetColumnLabel(alColumn);
        if (pLabel == nullptr)
            return;
        float fTextWidth = 0;
        if (mpDefaultFontType != nullptr)
            fTextWidth = mpDefaultFontType->GetLength(mvDefaultFontSize, pLabel->GetText().c_str());
        // A column never gets narrower than its title: asking for 30 with a title 45 wide gives
        // 45. The height is kept.
        pLabel->SetSize(cVector2f(std::max(afWidth, fTextWidth), pLabel->GetSize().y));
        UpdateColumns();
    }

    void cWidgetMultiPropertyListBox::UpdateColumns()
    {
        float fX = 0;
        for (cWidgetLabel* pLabel : mvColumnLabels)
        {
            // Columns are packed from the left without gaps: widths of 40 and 60 put the third
            // column at x 100.
            pLabel->SetPosition(cVector3f(fX, 0, 0));
            fX += pLabel->GetSize().x;
        }
    }

    void cWidgetMultiPropertyListBox::OnLoadGraphics()
    {
        iWidgetListBoxBase::OnLoadGraphics();
        mfIconSize = 15;
    }

    cVector3f cWidgetMultiPropertyListBox::GetItemStartPos()
    {
        return GetGlobalPosition() + cVector3f(0, static_cast<float>(mlHeaderRows) * GetRowHeight(),
                                               mfBackgroundZ + 0.02f);
    }

    void cWidgetMultiPropertyListBox::DrawItems(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        const cVector3f vGlobal = GetGlobalPosition();
        mpSet->DrawGfx(mpGfxBackground, vGlobal + cVector3f(0, 0, mfBackgroundZ + 0.01f),
                       cVector2f(mvSize.x, GetRowHeight()), kHeaderColor);

        std::vector<cGuiClipRegion*> vRegions;
        // One clip region per column, built once before the rows and spanning the full height of
        // the list, keeps long text out of the neighbouring column.
        for (cWidgetLabel* pLabel : mvColumnLabels)
            vRegions.push_back(apClipRegion->CreateChild(pLabel->GetGlobalPosition(),
                                                         cVector2f(pLabel->GetSize().x, mvSize.y)));

        cVector3f vPos = GetItemStartPos();
        // Up to mlMaxItems + 1 rows are drawn: with a first item of 5 and a maximum of 10, indices
        // 5 to 15 are visited if they exist.
        for (int i = mlFirstItem; i < GetItemNum() && i - mlFirstItem <= mlMaxItems; ++i)
        {
            cWidgetItem* pItem = mvItems[i];
            const bool bSelected = pItem->IsSelected();
            // The selection bar spans the list width and lies 0.01 below the cells in depth.
            if (bSelected)
                mpSet->DrawGfx(mpGfxSelection, cVector3f(vGlobal.x, vPos.y, vPos.z - 0.01f),
                               cVector2f(ListWidth(), GetRowHeight()), cColor(1, 1));

            for (size_t c = 0; c < mvColumns.size(); ++c)
            {
                cWidgetItemProperty* pProperty = pItem->GetProperty(mvColumns[c].mlPropertyIndex);
                // Skipping here is fine for clipping, as the column's region has not been set yet.
                if (pProperty == nullptr)
                    continue;
                cWidgetLabel* pLabel = mvColumnLabels[c];
                float fX = pLabel->GetGlobalPosition().x;
                if (mvColumns[c].mAlign == eFontAlign_Right)
                    fX += pLabel->GetSize().x - 10;
                // Right-aligned cells are anchored 10 units inside the right edge: a column at x
                // 100 and 60 wide anchors at 150.
                const cVector3f vCell(fX, vPos.y, vPos.z);
                mpSet->SetCurrentClipRegion(vRegions[c]);
                // Type 0 is drawn as text; other types show their image if they have one.
                if (pProperty->GetType() == 0)
                {
                    if (bSelected)
                        DrawDefaultTextHighlight(pProperty->GetText(), vCell, mvColumns[c].mAlign);
                    else
                        DrawDefaultText(pProperty->GetText(), vCell, mvColumns[c].mAlign);
                }
                else if (pProperty->GetImage() != nullptr)
                {
                    mpSet->DrawGfx(const_cast<cGuiGfxElement*>(pProperty->GetImage()), vCell,
                                   cVector2f(mfIconSize, mfIconSize), cColor(1, 1));
                }
                // Restored after each cell, so the next row's selection bar is not cut to the last
                // column.
                mpSet->SetCurrentClipRegion(apClipRegion);
            }
            vPos.y += GetRowHeight();
        }
    }
} // namespace vyr
