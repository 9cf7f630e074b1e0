/*
 * Copies the live inventory and journal into plain records that can be serialized, and builds them
 * up again from those records. The From functions read the live objects and store copies, so a
 * filled record holds no pointers into the game. The To functions go the other way and allocate
 * new objects for the lists. Links between objects are kept as positions, which is why the order
 * of the items has to survive the round trip. Most lists are appended to when saving, so each From
 * call expects a freshly made record.
 */
#include "save/InventorySaveData.h"

#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/Journal.h"

using namespace vyr;

VYR_SERIALIZE_BEGIN_ROOT(cKazInventory_Item_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(mlType, eSerializeType_Int32)
VYR_SERIALIZE_VAR(msSubType, eSerializeType_String)
VYR_SERIALIZE_VAR(msVal, eSerializeType_String)
VYR_SERIALIZE_VAR(msExtraVal, eSerializeType_String)
VYR_SERIALIZE_VAR(msImageFile, eSerializeType_String)
VYR_SERIALIZE_VAR(mfAmount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mlCount, eSerializeType_Int32)
VYR_SERIALIZE_VAR(msGameNameEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(msGameDescEntry, eSerializeType_String)
VYR_SERIALIZE_END(cKazInventory_Item_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cKazInventory_SaveData)
VYR_SERIALIZE_VAR(mbDisabled, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlEquippedHandItem, eSerializeType_Int32)
VYR_SERIALIZE_CONTAINER(mvItems, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvCombineCallbacks, eSerializeType_Class)
VYR_SERIALIZE_END(cKazInventory_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cKazJournal_DiaryCont_SaveData)
VYR_SERIALIZE_VAR(msType, eSerializeType_String)
VYR_SERIALIZE_CONTAINER(mvDiaries, eSerializeType_Class)
VYR_SERIALIZE_END(cKazJournal_DiaryCont_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cKazJournal_SaveData)
VYR_SERIALIZE_VAR(mlLastReadTextCat, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlLastReadTextEntry, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlLastReadTextType, eSerializeType_Int32)
VYR_SERIALIZE_CONTAINER(mvNotes, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvDiaryConts, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvQuestNotes, eSerializeType_Class)
VYR_SERIALIZE_END(cKazJournal_SaveData)

namespace
{
    // Folder prefix that ToInventory cuts off before it hands an image name to AddItem.
    const tString kItemImageFolder = "graphics/item/";
} // namespace

//------------------------------------------------------------------
// Inventory

void cKazInventory_Item_SaveData::FromItem(cKazInventory_Item* apItem)
{
    msName = apItem->msName;
    // The enum goes into the record as its number, so renumbering eKazItemType would change what
    // existing records restore to.
    mlType = static_cast<int>(apItem->GetType());
    msSubType = apItem->msSubType;
    msVal = apItem->msVal;
    msExtraVal = apItem->msExtraVal;
    msImageFile = apItem->msImageFile;
    mfAmount = apItem->mfAmount;
    mlCount = apItem->mlCount;
    msGameNameEntry = apItem->msGameNameEntry;
    msGameDescEntry = apItem->msGameDescEntry;
}

void cKazInventory_SaveData::FromInventory(cKazInventory* apInventory)
{
    mbDisabled = apInventory->mbDisabled;
    // A pointer means nothing after a load, so the item in hand is stored as its position: the
    // third item gives 2, an empty hand gives -1.
    mlEquippedHandItem = apInventory->mpEquippedHandItem
                             ? apInventory->GetItemIndex(apInventory->mpEquippedHandItem)
                             : -1;
    const std::vector<cKazInventory_Item*>& vItems = apInventory->GetItems();
    // Sized first and then filled by index, so record i describes item i and the position stored
    // above stays valid for this list.
    mvItems.mvVector.resize(vItems.size());
    for (size_t i = 0; i < vItems.size(); ++i)
        mvItems.mvVector[i].FromItem(vItems[i]);
    for (cKazCombineItemsCallback* pCallback : apInventory->GetCombineCallbacks())
        mvCombineCallbacks.mvVector.push_back(*pCallback);
}

// The items must come back before the hand is set, because the saved position is looked up in the
// rebuilt list. It counts from the start of that list, so items left from before would shift it:
// with two old items in front, a saved 1 would pick one of those.
void cKazInventory_SaveData::ToInventory(cKazMap*, cKazInventory* apInventory)
{
    apInventory->mbDisabled = mbDisabled;
    for (const cKazInventory_Item_SaveData& record : mvItems.mvVector)
    {
        // "graphics/item/lamp.tga" is passed on as "lamp.tga". A name without the prefix, even one
        // shorter than it or empty, compares unequal and goes through unchanged.
        tString sImage = record.msImageFile;
        if (sImage.compare(0, kItemImageFolder.size(), kItemImageFolder) == 0)
            sImage = sImage.substr(kItemImageFolder.size());
        // The type's pick-up hook runs again, as a pick-up would run it.
        cKazInventory_Item* pItem = apInventory->AddItem(
            record.msName, static_cast<eKazItemType>(record.mlType), record.msSubType, sImage,
            record.mfAmount, record.msVal, record.msExtraVal);
        // Without an item to write to, the rest of this record is skipped and the loop goes on
        // with the next one.
        if (pItem == nullptr)
            continue;
        // AddItem takes no parameter for these three, so they are set on the new item afterwards;
        // the saved count replaces whatever count AddItem left.
        pItem->msGameNameEntry = record.msGameNameEntry;
        pItem->msGameDescEntry = record.msGameDescEntry;
        pItem->mlCount = record.mlCount;
    }

    const std::vector<cKazInventory_Item*>& vItems = apInventory->GetItems();
    // With three items, 0 to 2 select one; -1 or 3 and above leave the hand empty instead of
    // reading outside the list.
    const bool bInList = mlEquippedHandItem >= 0 && mlEquippedHandItem < (int)vItems.size();
    apInventory->SetEquippedHandItem(bInList ? vItems[mlEquippedHandItem] : nullptr);

    // The list holds pointers, so each callback gets its own heap copy that outlives this record.
    for (const cKazCombineItemsCallback& callback : mvCombineCallbacks.mvVector)
        apInventory->mlstCombineCallbacks.push_back(new cKazCombineItemsCallback(callback));
}

//------------------------------------------------------------------
// Journal

void cKazJournal_SaveData::FromJournal(cKazJournal* apJournal)
{
    mlLastReadTextCat = apJournal->mlLastReadTextCat;
    mlLastReadTextEntry = apJournal->mlLastReadTextEntry;
    mlLastReadTextType = apJournal->mlLastReadTextType;
    for (cKazNote* pNote : apJournal->mvNotes)
        mvNotes.mvVector.push_back(*pNote);
    // Containers nest their diaries, so each one is gathered in a local record first and then
    // copied into the list whole, with the order of both levels kept.
    for (cKazDiaryContainer* pCont : apJournal->mvDiaryConts)
    {
        cKazJournal_DiaryCont_SaveData record;
        record.msType = pCont->msType;
        for (cKazDiary* pDiary : pCont->mvDiaries)
            record.mvDiaries.mvVector.push_back(*pDiary);
        mvDiaryConts.mvVector.push_back(record);
    }
    for (cKazQuestNote* pQuest : apJournal->mvQuestNotes)
        mvQuestNotes.mvVector.push_back(*pQuest);
}

void cKazJournal_SaveData::ToJournal(cKazMap*, cKazJournal* apJournal)
{
    apJournal->mlLastReadTextCat = mlLastReadTextCat;
    apJournal->mlLastReadTextEntry = mlLastReadTextEntry;
    apJournal->mlLastReadTextType = mlLastReadTextType;

    // The journal was reset; anything still listed would be lost, not kept twice.
    for (cKazNote* pNote : apJournal->mvNotes)
        delete pNote;
    // The vector holds raw pointers, so clearing it frees nothing; the notes have to be deleted
    // first. The same order applies to the two lists below.
    apJournal->mvNotes.clear();
    for (cKazDiaryContainer* pCont : apJournal->mvDiaryConts)
        delete pCont;
    apJournal->mvDiaryConts.clear();
    for (cKazQuestNote* pQuest : apJournal->mvQuestNotes)
        delete pQuest;
    apJournal->mvQuestNotes.clear();

    for (const cKazNote& note : mvNotes.mvVector)
        apJournal->mvNotes.push_back(new cKazNote(note));
    for (const cKazJournal_DiaryCont_SaveData& record : mvDiaryConts.mvVector)
    {
        // The type is given at construction, and the diaries are copied in before the container
        // joins the journal.
        cKazDiaryContainer* pCont = new cKazDiaryContainer(record.msType);
        for (const cKazDiary& diary : record.mvDiaries.mvVector)
            pCont->mvDiaries.push_back(new cKazDiary(diary));
        apJournal->mvDiaryConts.push_back(pCont);
    }
    for (const cKazQuestNote& quest : mvQuestNotes.mvVector)
        apJournal->mvQuestNotes.push_back(new cKazQuestNote(quest));
}
