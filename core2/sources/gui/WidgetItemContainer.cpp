#include "gui/WidgetItemContainer.h"

#include "system/String.h"

namespace vyr
{
    cWidgetItem::cWidgetItem(iWidgetItemContainer* apContainer)
        : mpContainer(apContainer), mlIndex(0), mbEnabled(true), mbSelected(false),
          mpUserData(nullptr)
    {
    }

    cWidgetItem::~cWidgetItem()
    {
        STLDeleteAll(mvProperties);
    }

    void cWidgetItem::SetSelected(bool abX)
    {
        if (mbSelected == abX)
            return;
        mbSelected = abX;
        if (mpContainer == nullptr)
            return;
        if (abX)
            mpContainer->AddItemToSelection(this);
        else
            mpContainer->RemoveItemFromSelection(this);
    }

    void cWidgetItem::AddProperty(const cGuiGfxElement* apImage)
    {
        mvProperties.push_back(new cWidgetItemProperty(apImage));
    }

    void cWidgetItem::AddProperty(const tWString& asText)
    {
        mvProperties.push_back(new cWidgetItemProperty(asText));
    }

    cWidgetItemProperty* cWidgetItem::GetProperty(int alIndex) const
    {
        if (alIndex < 0 || alIndex >= GetPropertyNum())
            return nullptr;
        return mvProperties[alIndex];
    }

    //------------------------------------------------------------------

    iWidgetItemContainer::~iWidgetItemContainer()
    {
        STLDeleteAll(mvItems);
    }

    cWidgetItem* iWidgetItemContainer::AddItem(const tWString& asText)
    {
        cWidgetItem* pItem = new cWidgetItem(this);
        pItem->SetIndex(GetItemNum());
        pItem->SetText(asText);
        mvItems.push_back(pItem);
        UpdateProperties();
        return pItem;
    }

    cWidgetItem* iWidgetItemContainer::AddItem()
    {
        return AddItem(tWString());
    }

    cWidgetItem* iWidgetItemContainer::AddItem(const tString& asText)
    {
        return AddItem(cString::To16Char(asText));
    }

    cWidgetItem* iWidgetItemContainer::GetItem(int alIndex) const
    {
        if (alIndex < 0 || alIndex >= GetItemNum())
            return nullptr;
        return mvItems[alIndex];
    }

    void iWidgetItemContainer::SetItemText(int alIndex, const tWString& asText)
    {
        if (cWidgetItem* pItem = GetItem(alIndex))
            pItem->SetText(asText);
    }

    tWString iWidgetItemContainer::GetItemText(int alIndex) const
    {
        cWidgetItem* pItem = GetItem(alIndex);
        return pItem != nullptr ? pItem->GetText() : tWString();
    }

    bool iWidgetItemContainer::HasItem(const tWString& asText) const
    {
        for (cWidgetItem* pItem : mvItems)
            if (pItem->GetText() == asText)
                return true;
        return false;
    }

    bool iWidgetItemContainer::HasItem(const tString& asText) const
    {
        return HasItem(cString::To16Char(asText));
    }

    void iWidgetItemContainer::RemoveAt(int alPosition)
    {
        delete mvItems[alPosition];
        mvItems.erase(mvItems.begin() + alPosition);
        for (int i = alPosition; i < GetItemNum(); ++i)
            mvItems[i]->SetIndex(i);
        OnItemRemoved(alPosition);
    }

    void iWidgetItemContainer::RemoveItem(const tWString& asText)
    {
        for (int i = 0; i < GetItemNum(); ++i)
        {
            if (mvItems[i]->GetText() == asText)
            {
                RemoveAt(i);
                break;
            }
        }
        UpdateProperties();
    }

    void iWidgetItemContainer::RemoveItem(int alIndex)
    {
        if (alIndex >= 0 && alIndex < GetItemNum())
            RemoveAt(alIndex);
        UpdateProperties();
    }

    void iWidgetItemContainer::ClearItems()
    {
        STLDeleteAll(mvItems);
        UpdateProperties();
    }
} // namespace vyr
