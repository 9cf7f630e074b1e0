#pragma once
// The item list of list and combo boxes, carried as a second base class. It owns its items;
// the carrying widget re-lays itself out in UpdateProperties after every change of the list.
// An item's index is always its position: removing an item renumbers the ones after it, so
// a later add never repeats an index and selections keep pointing at the right rows.
#include <vector>

#include "gui/WidgetItem.h"

namespace vyr
{
    class iWidgetItemContainer
    {
    public:
        iWidgetItemContainer() = default;
        iWidgetItemContainer(const iWidgetItemContainer&) = delete;
        iWidgetItemContainer& operator=(const iWidgetItemContainer&) = delete;

        cWidgetItem* AddItem(const tWString& asText);
        cWidgetItem* AddItem();
        cWidgetItem* AddItem(const tString& asText);
        int GetItemNum() const { return static_cast<int>(mvItems.size()); }
        // Null outside the list.
        cWidgetItem* GetItem(int alIndex) const;
        void SetItemText(int alIndex, const tWString& asText);
        tWString GetItemText(int alIndex) const;
        bool HasItem(const tWString& asText) const;
        bool HasItem(const tString& asText) const;
        // The first item with the text.
        void RemoveItem(const tWString& asText);
        void RemoveItem(int alIndex);
        void ClearItems();

        virtual void AddItemToSelection(cWidgetItem* apItem) { (void)apItem; }
        virtual void RemoveItemFromSelection(cWidgetItem* apItem) { (void)apItem; }
        virtual void UpdateProperties() = 0;

    protected:
        ~iWidgetItemContainer();
        // Before UpdateProperties, after the item at the position is gone and the ones after
        // it moved up one.
        virtual void OnItemRemoved(int alPosition) { (void)alPosition; }

        std::vector<cWidgetItem*> mvItems;

    private:
        void RemoveAt(int alPosition);
    };
} // namespace vyr
