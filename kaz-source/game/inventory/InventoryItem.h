/*
 * Keeps an item's identity, values, picture and texts in open fields beside a few getters; the
 * item owns its picture, and the destructor gives it up.
 */
#pragma once
// One carried item; the inventory owns it.
#include "core/ItemTypeEnum.h"
#include "core/KazTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGuiGfxElement;
}

class cKazInventory;

class cKazInventory_Item
{
public:
    cKazInventory_Item(const vyr::tString& asName, eKazItemType aType,
                       const vyr::tString& asSubType, cKazInventory* apInventory);
    // Hands the image back to the GUI.
    ~cKazInventory_Item();

    // A copy would hold the same mpImage, and both destructors would then destroy it.
    cKazInventory_Item(const cKazInventory_Item&) = delete;
    cKazInventory_Item& operator=(const cKazInventory_Item&) = delete;

    const vyr::tString& GetName() const { return msName; }
    eKazItemType GetType() const { return mType; }
    const vyr::tString& GetSubType() const { return msSubType; }
    vyr::cGuiGfxElement* GetImage() const { return mpImage; }

    cKazInventory* mpInventory;
    vyr::tString msName;
    eKazItemType mType;
    vyr::tString msSubType;
    vyr::tString msVal;
    vyr::tString msExtraVal;
    // Null until set from outside; the destructor skips a null one.
    vyr::cGuiGfxElement* mpImage = nullptr;
    vyr::tString msImageFile;
    int mlCount = 1;
    float mfAmount = 1;
    vyr::tString msGameNameEntry;
    vyr::tString msGameDescEntry;
};
