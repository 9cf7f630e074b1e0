#pragma once
// One cell of the inventory's item grid: it shows the carried item at its index, starts a
// drag when pressed on an item, combines the dragged item with its own when released on,
// uses its item on a double click and describes what is under the mouse.
#include "gui/GuiTypes.h"

namespace vyr
{
    class cGuiGfxElement;
    class cWidgetImage;
    class iWidget;
} // namespace vyr

class cKazInventory;
class cKazInventory_Item;

// The engine's trampoline for GUI callbacks, for the inventory's classes.
#define KAZ_INVENTORY_GUI_TRAMPOLINE(ClassName, Name)                                              \
    static bool Name##_static_gui(void* apObject, vyr::iWidget* apWidget,                          \
                                  const vyr::cGuiMessageData& aData)                               \
    {                                                                                              \
        return static_cast<ClassName*>(apObject)->Name(apWidget, aData);                           \
    }

class cKazInventory_Slot
{
public:
    // Gives the widget its background, size and handlers. A slot size of (-1, -1) in the
    // layout takes this widget's size, which the later slots then use.
    cKazInventory_Slot(cKazInventory* apInventory, vyr::cWidgetImage* apWidget, int alIndex);
    // The elements belong to the GUI, the widget to the set.
    ~cKazInventory_Slot() {}

    // The item at the slot's index, or null past the end of the list.
    cKazInventory_Item* GetItem() const;
    vyr::cWidgetImage* GetWidget() const { return mpWidget; }
    int GetIndex() const { return mlIndex; }
    float GetHighlightAlpha() const { return mfHighlightAlpha; }

    bool OnMouseDown(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_INVENTORY_GUI_TRAMPOLINE(cKazInventory_Slot, OnMouseDown)
    bool OnMouseUp(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_INVENTORY_GUI_TRAMPOLINE(cKazInventory_Slot, OnMouseUp)
    bool OnMouseDoubleClick(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_INVENTORY_GUI_TRAMPOLINE(cKazInventory_Slot, OnMouseDoubleClick)
    bool OnMouseEnter(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_INVENTORY_GUI_TRAMPOLINE(cKazInventory_Slot, OnMouseEnter)
    bool OnMouseLeave(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_INVENTORY_GUI_TRAMPOLINE(cKazInventory_Slot, OnMouseLeave)
    bool OnUpdate(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_INVENTORY_GUI_TRAMPOLINE(cKazInventory_Slot, OnUpdate)
    // In InventoryDraw.cpp with the other widgets' drawing.
    bool OnDraw(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_INVENTORY_GUI_TRAMPOLINE(cKazInventory_Slot, OnDraw)

private:
    cKazInventory* mpInventory;
    vyr::cWidgetImage* mpWidget;
    int mlIndex;
    float mfHighlightAlpha;
    // Made from the layout's slot images; nothing draws them, the highlight being the
    // brightened item.
    vyr::cGuiGfxElement* mpSlotImage = nullptr;
    vyr::cGuiGfxElement* mpMouseOverImage = nullptr;
};
