#pragma once
// The inventory: the carried items with their ten types, stacking and the combine callbacks of
// the inventory script, the pop-up message, the dragged and the equipped item, and the
// container life cycle. The screen's drawing comes with its own work.
#include <list>
#include <vector>

#include "core/KazTypes.h"
#include "core/KazUpdateable.h"
#include "core/WorldInventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventorySlot.h"
#include "inventory/ItemType.h"
#include "math/MathTypes.h"

namespace vyr
{
    class iScript;
    class cWidgetImage;
    class iWidget;
} // namespace vyr

class cKazInventoryScreen;

class cKazInventory : public iKazUpdateable, public iKazWorldInventory
{
public:
    cKazInventory();
    ~cKazInventory() override;

    void OnStart() override {}
    void Update(float afTimeStep) override;
    // New game: items, callbacks, script and switches go.
    void Reset() override;
    void OnEnterContainer(const vyr::tString& asOldContainer) override;
    void OnLeaveContainer(const vyr::tString& asNewContainer) override;
    void OnGameStart() override;

    // What the input dispatch calls. A shown message is only hidden; otherwise closing starts.
    virtual void ExitPressed();
    virtual void OpenJournal();
    // Set by the script function that disables the inventory.
    bool IsDisabled() const { return mbDisabled; }
    // While an item message is shown.
    bool IsMessageActive() const { return mbMessageActive; }

    //------------------------------------------------------------------
    // Items

    // The stacked, added item, or null when the item was consumed or refused; apTaken tells
    // which of the two nulls it is.
    cKazInventory_Item* AddItem(const vyr::tString& asName, eKazItemType aType,
                                const vyr::tString& asSubType, const vyr::tString& asImageName,
                                float afAmount, const vyr::tString& asVal,
                                const vyr::tString& asExtraVal, bool* apTaken = nullptr);
    // One of a stack, or the whole item.
    void RemoveItem(cKazInventory_Item* apItem);
    // The whole first item of the name, whatever its count.
    void RemoveItem(const vyr::tString& asName);
    void RemoveItemOfType(eKazItemType aType);
    cKazInventory_Item* GetItem(const vyr::tString& asName);
    cKazInventory_Item* GetItemFromSubType(const vyr::tString& asSubType);
    bool HasItemOfType(eKazItemType aType) override;
    bool GetEquippedHandObject(vyr::tString* apName) override;
    bool PickUpItem(const vyr::tString& asName, eKazItemType aType, const vyr::tString& asSubType,
                    const vyr::tString& asImageName, float afAmount, const vyr::tString& asVal,
                    const vyr::tString& asExtraVal) override;
    bool ItemTypeShowsPickUpMessage(eKazItemType aType) override;
    float GetCarriedOil() override;
    vyr::cGuiGfxElement* GetCarriedItemImage(cKazInventory_Item* apItem) override;
    vyr::tString GetCarriedItemName(cKazInventory_Item* apItem) override;
    int GetItemIndex(cKazInventory_Item* apItem);
    // Any letter case; an unknown name logs and gives Puzzle.
    static eKazItemType GetItemTypeFromString(const vyr::tString& asType);
    iKazItemType* GetItemType(eKazItemType aType) const;
    void SetEquippedHandItem(cKazInventory_Item* apItem) { mpEquippedHandItem = apItem; }
    void SetPickedItem(cKazInventory_Item* apItem, const vyr::cVector2f& avOffset);
    const std::vector<cKazInventory_Item*>& GetItems() const { return mvItems; }

    //------------------------------------------------------------------
    // Combining

    // Item names and the function are refused (with a warning) unless they are plain names.
    bool AddCombineCallback(const vyr::tString& asName, const vyr::tString& asItemA,
                            const vyr::tString& asItemB, const vyr::tString& asFunction,
                            bool abAutoDestroy);
    void RemoveCombineCallback(const vyr::tString& asName);
    cKazCombineItemsCallback* GetCombineCallback(const vyr::tString& asItem1,
                                                 const vyr::tString& asItem2);
    // Lantern and lamp oil in either order pour the oil; true when that happened.
    bool CheckSpecialCombineAction(cKazInventory_Item* apItem1, cKazInventory_Item* apItem2,
                                   int alSlotIndex);
    // What dropping one item on another does: the special action, else the pair's callback
    // (removed after the call when it destroys itself); false when nothing matched.
    bool CombineItems(cKazInventory_Item* apItem1, cKazInventory_Item* apItem2, int alSlotIndex);
    // Uses the item through its type.
    void UseItem(cKazInventory_Item* apItem, int alSlotIndex);
    const std::list<cKazCombineItemsCallback*>& GetCombineCallbacks() const
    {
        return mlstCombineCallbacks;
    }

    //------------------------------------------------------------------
    // Inventory script: inventory.hps of the current map folder

    void LoadScript();
    bool RecompileScript(vyr::tString* apOutput);
    // Nothing while no script is loaded.
    void RunScript(const vyr::tString& asCommand);
    vyr::iScript* GetScript() const { return mpScript; }

    //------------------------------------------------------------------
    // Message

    // Time 0 or below: the text's reading duration.
    void SetMessageText(const vyr::tWString& asText, float afTime);
    const vyr::tWString& GetMessageText() const { return msMessageText; }

    void ResetSessionVars();

    //------------------------------------------------------------------
    // Screen: the page, its drag and its descriptions (InventoryScreen.cpp, InventorySlot.cpp)

    void OnDraw(float afFrameTime) override;
    void LoadFonts() override;
    // The module base has destroyed the fonts: the page lets go of them.
    void OnClearFonts() override;
    // Null without a GUI (a game base without an engine).
    cKazInventoryScreen* GetScreen() const { return mpScreen; }
    void SetCurrentWidget(vyr::iWidget* apWidget);
    // Two empty texts start the current description's fade-out.
    void SetDescText(const vyr::tWString& asName, const vyr::tWString& asText);
    void SetDescTextFromItem(cKazInventory_Item* apItem);
    // Called every step by the status widgets with their texts; the widget's user value picks
    // its fader.
    void MouseOverWidgetUpdate(vyr::iWidget* apWidget, const vyr::tWString& asName,
                               const vyr::tWString& asText);
    bool OilOnMouseUp(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_INVENTORY_GUI_TRAMPOLINE(cKazInventory, OilOnMouseUp)
    bool JournalMouseDown(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_INVENTORY_GUI_TRAMPOLINE(cKazInventory, JournalMouseDown)
    bool InventoryWidgetMouseEnter(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_INVENTORY_GUI_TRAMPOLINE(cKazInventory, InventoryWidgetMouseEnter)
    bool InventoryWidgetMouseLeave(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_INVENTORY_GUI_TRAMPOLINE(cKazInventory, InventoryWidgetMouseLeave)

    cKazInventoryScreen* mpScreen = nullptr;
    std::vector<cKazInventory_Slot*> mvSlots;
    // Status widgets (sanity, health, oil, tinderboxes, journal), then the slot widgets.
    std::vector<vyr::cWidgetImage*> mvWidgets;
    std::vector<cKazAlphaFader> mvWidgetFaders;
    vyr::iWidget* mpCurrentWidget = nullptr;

    float mfFadeInTime = 0.5f;
    float mfFadeOutTime = 0.5f;
    vyr::iScript* mpScript = nullptr;
    std::vector<iKazItemType*> mvItemTypes;
    std::vector<cKazInventory_Item*> mvItems;
    float mfAlpha = 0;
    bool mbActive = false;
    bool mbDisabled = false;
    bool mbOpenJournalOnExit = false;
    bool mbReturnFromJournal = false;
    std::list<cKazCombineItemsCallback*> mlstCombineCallbacks;
    vyr::tWString msDescName;
    vyr::tWString msDescText;
    vyr::tWString msPrevDescName;
    vyr::tWString msPrevDescText;
    float mfPrevDescAlpha = 0;
    vyr::tWString msMessageText;
    float mfMessageTime = 0;
    float mfMessageAlpha = 0;
    bool mbMessageActive = false;
    cKazInventory_Item* mpPickedItem = nullptr;
    vyr::cVector2f mvPickedItemOffset = vyr::cVector2f(0, 0);
    cKazInventory_Item* mpEquippedHandItem = nullptr;
    float mfTime = 0;

private:
    void DeleteItem(cKazInventory_Item* apItem);
    vyr::tString ScriptPath() const;
};
