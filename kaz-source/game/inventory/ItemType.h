#pragma once
// The ten item types: whether a pick-up is refused, what a pick-up and a use do, and what is
// added to the shown name. The inventory keeps one object of each, indexed by its value.
#include "core/ItemTypeEnum.h"
#include "system/SystemTypes.h"

class cKazInventory_Item;

class iKazItemType
{
public:
    iKazItemType(const vyr::tString& asName, eKazItemType aType);
    virtual ~iKazItemType() {}

    virtual bool GetHasMaxAmount() { return false; }
    virtual void OnUse(cKazInventory_Item* apItem, int alSlotIndex) = 0;
    virtual vyr::tWString GetDisplayedNameAdd(cKazInventory_Item* /*apItem*/) { return L""; }
    // True: the item was consumed and is not added.
    virtual bool BeforeAddItem(cKazInventory_Item* /*apItem*/) { return false; }

    // Adds to the current map's completion count at once; nothing without a map.
    void AddCompletionAmount(int alAmount);

    bool mbStackable = false;
    int mlMaxCount = 0;
    bool mbShowPickUpMessage = true;
    vyr::tString msTypeName;
    eKazItemType mType;
};

#define KAZ_ITEM_TYPE_CLASS(Name)                                                                  \
    class cKazItemType_##Name : public iKazItemType                                                \
    {                                                                                              \
    public:                                                                                        \
        cKazItemType_##Name();                                                                     \
        void OnUse(cKazInventory_Item* apItem, int alSlotIndex) override;                          \
        bool BeforeAddItem(cKazInventory_Item* apItem) override;                                   \
    };

KAZ_ITEM_TYPE_CLASS(Puzzle)
KAZ_ITEM_TYPE_CLASS(Coins)
KAZ_ITEM_TYPE_CLASS(Note)
KAZ_ITEM_TYPE_CLASS(Health)
KAZ_ITEM_TYPE_CLASS(Sanity)
KAZ_ITEM_TYPE_CLASS(LampOil)
KAZ_ITEM_TYPE_CLASS(HandObject)
#undef KAZ_ITEM_TYPE_CLASS

class cKazItemType_Diary : public iKazItemType
{
public:
    cKazItemType_Diary();
    void OnUse(cKazInventory_Item* apItem, int alSlotIndex) override;
    bool BeforeAddItem(cKazInventory_Item* apItem) override;

    // The pick-up callback's answer; set true before it runs.
    static bool mbShowJournalOnPickup;
};

class cKazItemType_Lantern : public iKazItemType
{
public:
    cKazItemType_Lantern();
    void OnUse(cKazInventory_Item* apItem, int alSlotIndex) override;
    bool BeforeAddItem(cKazInventory_Item* apItem) override;
    vyr::tWString GetDisplayedNameAdd(cKazInventory_Item* apItem) override;
};

class cKazItemType_Tinderbox : public iKazItemType
{
public:
    cKazItemType_Tinderbox();
    bool GetHasMaxAmount() override { return false; }
    void OnUse(cKazInventory_Item* apItem, int alSlotIndex) override;
    bool BeforeAddItem(cKazInventory_Item* apItem) override;
};
