#include "gui/WidgetListBoxBase.h"

#include <algorithm>

#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetSlider.h"
#include "input/InputTypes.h"

namespace vyr
{
    iWidgetListBoxBase::iWidgetListBoxBase(cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidget(eWidgetType_ListBox, apSet, apSkin), mfBackgroundZ(-0.5f), mfSliderWidth(0),
          mlFirstItem(0), mlMaxItems(1), mlCursorPos(0), mlPrevCursorPos(0), mlRangeAnchor(-1),
          mlClickCount(0), mpGfxBackground(nullptr), mpGfxCursor(nullptr), mpGfxSelection(nullptr),
          mpSlider(nullptr), mbAllowMultiSelect(false), mbClearing(false), mlItemCount(0),
          mlHeaderRows(0)
    {
        mbClipsGraphics = true;
        for (int i = 0; i < 4; ++i)
            mvGfxBorders[i] = mvGfxCorners[i] = nullptr;
        if (mpSkin != nullptr)
            mfSliderWidth = mpSkin->GetAttribute(eGuiSkinAttribute_ListBoxSliderWidth).x;
    }

    iWidgetListBoxBase::~iWidgetListBoxBase()
    {
        if (mpSlider != nullptr && mpSet != nullptr && !mpSet->IsDestroyingSet())
            mpSet->DestroyWidget(mpSlider);
    }

    //------------------------------------------------------------------
    // Selection and cursor

    int iWidgetListBoxBase::GetSelectedItem() const
    {
        return mlstSelection.empty() ? -1 : mlstSelection.back();
    }

    int iWidgetListBoxBase::GetMultiSelection(int alIdx) const
    {
        if (alIdx < 0 || alIdx >= GetMultiSelectionNum())
            return -1;
        auto it = mlstSelection.begin();
        std::advance(it, alIdx);
        return *it;
    }

    void iWidgetListBoxBase::SetCursorPos(int alPos, bool abScrollToCursor, bool abClamp)
    {
        const int lCount = GetItemNum();
        if (abClamp)
        {
            if (alPos < 0)
                alPos = 0;
            if (alPos >= lCount)
                alPos = lCount - 1;
        }
        else if (alPos < 0 || alPos >= lCount)
        {
            alPos = -1;
        }
        mlPrevCursorPos = mlCursorPos;
        mlCursorPos = alPos;

        if (!abScrollToCursor)
            return;
        if (mlCursorPos >= mlFirstItem + mlMaxItems)
        {
            mlFirstItem = mlCursorPos - mlMaxItems + 1;
            if (mpSlider != nullptr)
                mpSlider->SetValue(mlFirstItem);
        }
        if (mlCursorPos >= 0 && mlCursorPos < mlFirstItem)
        {
            mlFirstItem = mlCursorPos;
            if (mpSlider != nullptr)
                mpSlider->SetValue(mlCursorPos);
        }
    }

    void iWidgetListBoxBase::SetSelectedItem(int alIndex, bool abMoveCursor, bool abSendMessage,
                                             eListBoxSelectType aType, bool abClearSelection)
    {
        if (abClearSelection || !mbAllowMultiSelect)
            ClearSelection();
        if (abMoveCursor)
            SetCursorPos(alIndex, true, true);

        cWidgetItem* pItem = GetItem(alIndex);
        if (mbAllowMultiSelect)
        {
            switch (aType)
            {
            case eListBoxSelectType_Select:
                if (pItem != nullptr)
                    pItem->SetSelected(true);
                break;
            case eListBoxSelectType_Toggle:
                if (pItem != nullptr)
                    pItem->SetSelected(!pItem->IsSelected());
                break;
            case eListBoxSelectType_RangeFromPrevious:
                SelectRange(mlPrevCursorPos, alIndex);
                break;
            case eListBoxSelectType_RangeFromAnchor:
                SelectRange(mlRangeAnchor, alIndex);
                break;
            }
        }
        else if (pItem != nullptr)
        {
            pItem->SetSelected(true);
        }

        if (abSendMessage)
        {
            cGuiMessageData data;
            data.mlVal = alIndex;
            ProcessMessage(eGuiMessage_SelectionChange, data);
        }
    }

    void iWidgetListBoxBase::SelectRange(int alFrom, int alTo)
    {
        // Positions outside the list hold no item: walking them would only cost time.
        const int lCount = GetItemNum();
        alFrom = std::min(std::max(alFrom, -1), lCount);
        alTo = std::min(std::max(alTo, -1), lCount);
        const int lStep = alFrom <= alTo ? 1 : -1;
        for (int i = alFrom;; i += lStep)
        {
            if (cWidgetItem* pItem = GetItem(i))
                pItem->SetSelected(true);
            if (i == alTo)
                break;
        }
    }

    void iWidgetListBoxBase::ClearSelection()
    {
        mbClearing = true;
        for (int lIndex : mlstSelection)
            if (cWidgetItem* pItem = GetItem(lIndex))
                pItem->SetSelected(false);
        mlstSelection.clear();
        mbClearing = false;
    }

    void iWidgetListBoxBase::AddItemToSelection(cWidgetItem* apItem)
    {
        mlstSelection.push_back(apItem->GetIndex());
    }

    void iWidgetListBoxBase::RemoveItemFromSelection(cWidgetItem* apItem)
    {
        if (mbClearing)
            return;
        mlstSelection.remove(apItem->GetIndex());
    }

    void iWidgetListBoxBase::OnItemRemoved(int alPosition)
    {
        // The rows after the removed one moved up: so do their selection entries, the cursor
        // and the anchor.
        mlstSelection.remove(alPosition);
        for (int& lIndex : mlstSelection)
            if (lIndex > alPosition)
                --lIndex;
        if (mlCursorPos > alPosition)
            --mlCursorPos;
        else if (mlCursorPos == alPosition && mlCursorPos >= GetItemNum())
            mlCursorPos = GetItemNum() - 1;
        if (mlPrevCursorPos > alPosition)
            --mlPrevCursorPos;
        if (mlRangeAnchor > alPosition)
            --mlRangeAnchor;
        else if (mlRangeAnchor == alPosition)
            mlRangeAnchor = -1;
    }

    void iWidgetListBoxBase::UpdateProperties()
    {
        mlItemCount = GetItemNum();
        mlMaxItems = RowsIn(mvSize.y, GetRowHeight());
        if (mpSlider == nullptr)
            return;

        if (mlMaxItems < mlItemCount)
        {
            mpSlider->SetBarValueSize(mlMaxItems);
            mpSlider->SetMaxValue(mlItemCount - mlMaxItems);
        }
        else
        {
            mpSlider->SetMaxValue(0);
            mpSlider->SetBarValueSize(1);
        }
        mpSlider->SetButtonValueAdd(1);
        mpSlider->SetBarClickValueAdd(mlMaxItems - 1);

        const int lCount = mlItemCount;
        mlstSelection.remove_if([lCount](int lIndex) { return lIndex >= lCount; });
        if (mlCursorPos >= lCount)
            mlCursorPos = lCount - 1;

        mpSlider->SetValue(GetSelectedItem());
        if (mlItemCount == 0)
            SetCursorPos(0, true, true);
    }

    bool iWidgetListBoxBase::MoveSlider(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)apWidget;
        mlFirstItem = aData.mlVal;
        return true;
    }

    //------------------------------------------------------------------
    // Layout and drawing

    cVector3f iWidgetListBoxBase::GetItemStartPos()
    {
        return GetGlobalPosition() + cVector3f(0, 2, 0.01f);
    }

    void iWidgetListBoxBase::OnLoadGraphics()
    {
        if (mpSkin == nullptr)
            return;
        mpGfxBackground = mpSkin->GetGfx(eGuiSkinGfx_ListBoxBackground);
        if (mpGfxCursor == nullptr && mpGui != nullptr)
            mpGfxCursor = mpGui->CreateGfxFilledRect(cColor(0.3f, 0.4f), eGuiMaterial_Alpha);
        mpGfxSelection = mpSkin->GetGfx(eGuiSkinGfx_TextBoxSelectedTextBack);
        for (int i = 0; i < 4; ++i)
        {
            mvGfxBorders[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_FrameBorderRight + i));
            mvGfxCorners[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_FrameCornerLU + i));
        }
    }

    void iWidgetListBoxBase::OnInit()
    {
        mpSlider = mpSet->CreateWidgetSlider(eWidgetSliderOrientation_Vertical, cVector3f(0, 0, 0),
                                             cVector2f(0, 0), 0, this, "");
        mpSlider->AddCallback(eGuiMessage_SliderMove, this, MoveSlider_static_gui);
        OnChangeSize();
    }

    void iWidgetListBoxBase::OnChangeSize()
    {
        if (mpSlider != nullptr)
        {
            mpSlider->SetSize(cVector2f(mfSliderWidth, mvSize.y));
            mpSlider->SetPosition(cVector3f(mvSize.x - mfSliderWidth, 0, 0.2f));
        }
        UpdateProperties();
    }

    void iWidgetListBoxBase::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        const cVector3f vGlobal = GetGlobalPosition();
        mpSet->DrawGfx(mpGfxBackground, vGlobal + cVector3f(0, 0, mfBackgroundZ), mvSize,
                       cColor(1, 1));
        const cVector2f vLU =
            mvGfxCorners[0] != nullptr ? mvGfxCorners[0]->GetActiveSize() : cVector2f(0, 0);
        const cVector2f vRD =
            mvGfxCorners[2] != nullptr ? mvGfxCorners[2]->GetActiveSize() : cVector2f(0, 0);
        DrawBordersAndCorners(nullptr, mvGfxBorders, mvGfxCorners,
                              vGlobal - cVector3f(vLU.x, vLU.y, 0), mvSize + vLU + vRD, false);
    }

    void iWidgetListBoxBase::OnDrawAfterClip(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        cGuiClipRegion* pChild =
            apClipRegion->CreateChild(GetGlobalPosition(), cVector2f(ListWidth(), mvSize.y));
        mpSet->SetCurrentClipRegion(pChild);
        DrawItems(afTimeStep, pChild);

        if (HasFocus() && mlCursorPos >= mlFirstItem && mpGfxCursor != nullptr)
        {
            const float fFontHeight = mvDefaultFontSize.y;
            const cVector3f vPos =
                GetItemStartPos() +
                cVector3f(-1, static_cast<float>(mlCursorPos - mlFirstItem) * GetRowHeight(), 0);
            mpSet->DrawGfx(mpGfxCursor, vPos, cVector2f(ListWidth(), 1), cColor(1, 1));
            mpSet->DrawGfx(mpGfxCursor, vPos + cVector3f(0, fFontHeight, 0),
                           cVector2f(ListWidth(), 1), cColor(1, 1));
            mpSet->DrawGfx(mpGfxCursor, vPos, cVector2f(1, fFontHeight), cColor(1, 1));
            mpSet->DrawGfx(mpGfxCursor, vPos + cVector3f(ListWidth(), 0, 0),
                           cVector2f(1, fFontHeight), cColor(1, 1));
        }
        mpSet->SetCurrentClipRegion(apClipRegion);
    }

    //------------------------------------------------------------------
    // Input

    bool iWidgetListBoxBase::OnMouseMove(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool iWidgetListBoxBase::OnMouseDown(const cGuiMessageData& aData)
    {
        if (aData.mlVal == eGuiMouseButton_WheelUp || aData.mlVal == eGuiMouseButton_WheelDown)
        {
            if (mpSlider != nullptr)
                mpSlider->SetValue(mpSlider->GetValue() +
                                   (aData.mlVal == eGuiMouseButton_WheelUp ? -5 : 5));
            return true;
        }

        const cVector3f vLocal = WorldToLocalPosition(cVector3f(aData.mvPos.x, aData.mvPos.y, 0));
        if (vLocal.y - 2 < 0)
            return false;
        int lRow = RowsIn(vLocal.y - 2, GetRowHeight()) - mlHeaderRows;
        if (lRow < 0)
            return false;
        lRow += mlFirstItem;
        SetCursorPos(lRow, true, false);

        const int lMod = aData.mKeyPress.mlModifier;
        const bool bCtrl = (lMod & eKeyModifier_Ctrl) != 0;
        eListBoxSelectType type;
        if (lMod & eKeyModifier_Shift)
        {
            type = eListBoxSelectType_RangeFromAnchor;
        }
        else
        {
            mlRangeAnchor = mlCursorPos;
            type = bCtrl ? eListBoxSelectType_Toggle : eListBoxSelectType_Select;
        }

        if (mlPrevCursorPos == lRow)
            ++mlClickCount;
        else
            mlClickCount = 1;

        cWidgetItem* pCursorItem = GetItem(mlCursorPos);
        const bool bOnlyThisSelected = GetMultiSelectionNum() == 1 && pCursorItem != nullptr &&
                                       GetSelectedItem() == mlCursorPos &&
                                       pCursorItem->IsSelected();
        if (!bOnlyThisSelected)
            SetSelectedItem(mlCursorPos, false, true, type, !bCtrl);
        return true;
    }

    bool iWidgetListBoxBase::OnMouseUp(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool iWidgetListBoxBase::OnMouseDoubleClick(const cGuiMessageData& aData)
    {
        const cVector3f vLocal = WorldToLocalPosition(cVector3f(aData.mvPos.x, aData.mvPos.y, 0));
        const float fSliderWidth = mpSlider != nullptr ? mpSlider->GetSize().x : 0;
        if (vLocal.x > mvSize.x - fSliderWidth)
            return false;
        if (mlCursorPos != -1 && mlClickCount > 1)
        {
            mlClickCount = 0;
            ProcessMessage(eGuiMessage_SelectionDoubleClick, aData);
        }
        return true;
    }

    bool iWidgetListBoxBase::OnMouseEnter(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    bool iWidgetListBoxBase::OnMouseLeave(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    bool iWidgetListBoxBase::OnKeyPress(const cGuiMessageData& aData)
    {
        const eKey key = aData.mKeyPress.mKey;
        const int lMod = aData.mKeyPress.mlModifier;
        const bool bCtrl = (lMod & eKeyModifier_Ctrl) != 0;
        const bool bShift = (lMod & eKeyModifier_Shift) != 0;
        if (key == eKey_Up || key == eKey_Down)
        {
            SetCursorPos(mlCursorPos + (key == eKey_Up ? -1 : 1), true, true);
            if (!bCtrl && !bShift)
            {
                mlRangeAnchor = mlCursorPos;
                SetSelectedItem(mlCursorPos, false, true, eListBoxSelectType_Select, true);
            }
            else if (bShift)
            {
                SetSelectedItem(mlCursorPos, false, true, eListBoxSelectType_RangeFromAnchor,
                                !bCtrl);
            }
            return true;
        }
        if (key == eKey_Space)
        {
            SetSelectedItem(mlCursorPos, false, true,
                            bCtrl ? eListBoxSelectType_Toggle : eListBoxSelectType_Select, !bCtrl);
            return true;
        }
        return false;
    }
} // namespace vyr
