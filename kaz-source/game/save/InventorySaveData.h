#pragma once
// What the player carries and has read, in a saved game: the inventory's items, the item in
// hand and the combine callbacks; the journal's notes, diaries, quest notes and last-read text.
#include "core/KazTypes.h"
#include "system/Container.h"
#include "system/SerializeClass.h"

class cKazMap;
class cKazInventory;
class cKazInventory_Item;
class cKazJournal;

class cKazInventory_Item_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazInventory_Item_SaveData)

    void FromItem(cKazInventory_Item* apItem);

    vyr::tString msName;
    int mlType = 0;
    vyr::tString msSubType;
    vyr::tString msVal;
    vyr::tString msExtraVal;
    // As the item holds it, "graphics/item/" in front.
    vyr::tString msImageFile;
    float mfAmount = 0;
    int mlCount = 0;
    vyr::tString msGameNameEntry;
    vyr::tString msGameDescEntry;
};

class cKazInventory_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazInventory_SaveData)

    void FromInventory(cKazInventory* apInventory);
    // Onto a reset inventory (no items, no combine callbacks).
    void ToInventory(cKazMap* apMap, cKazInventory* apInventory);

    bool mbDisabled = false;
    // Position in mvItems; -1 for none.
    int mlEquippedHandItem = -1;
    vyr::cContainerVec<cKazInventory_Item_SaveData> mvItems;
    vyr::cContainerVec<cKazCombineItemsCallback> mvCombineCallbacks;
};

class cKazJournal_DiaryCont_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazJournal_DiaryCont_SaveData)

    vyr::tString msType;
    vyr::cContainerVec<cKazDiary> mvDiaries;
};

class cKazJournal_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazJournal_SaveData)

    void FromJournal(cKazJournal* apJournal);
    // Fills the journal's lists with new records; nothing is looked up or shown.
    void ToJournal(cKazMap* apMap, cKazJournal* apJournal);

    int mlLastReadTextCat = -1;
    int mlLastReadTextEntry = -1;
    int mlLastReadTextType = -1;
    vyr::cContainerVec<cKazNote> mvNotes;
    vyr::cContainerVec<cKazJournal_DiaryCont_SaveData> mvDiaryConts;
    vyr::cContainerVec<cKazQuestNote> mvQuestNotes;
};
