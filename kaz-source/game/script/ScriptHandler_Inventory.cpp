// cKazScriptHandler: messages, the journal's notes, diaries and quests, hints, and the inventory's
// items with the combine and use-item callbacks. They belong to the script handler's table
// (positions 103 and 106 to 128).
#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "engine/Engine.h"
#include "hud/CompletionCountHandler.h"
#include "hud/HintHandler.h"
#include "hud/MessageHandler.h"
#include "inventory/Inventory.h"
#include "inventory/Journal.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "props/Prop.h"
#include "resources/Resources.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"
#include "specialprops/Prop_Item.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

// Binds and implements the script functions that show messages and hints, fill the journal and
// manage the player's items. Text for messages, hints and the inventory arrives as a category and
// an entry and is translated here, while the journal is given the entry names themselves. Combine
// callbacks are kept by the inventory and use-item callbacks by the current map, so the latter
// need a map to be set. Without a map the functions that depend on it skip that part of their
// work: a quest can still be completed, but no completion amount is credited.
void KazAddScriptFuncs_Journal(cKazScriptFuncTable& aTable)
{
    using H = cKazScriptHandler;
    // The numbers go from 103 to 106 because 104 and 105 are taken by the death screen functions,
    // which are registered with the player's.
    aTable.Add(103,
               "void SetMessage(string &in asTextCategory, string &in asTextEntry, float afTime)",
               &H::SetMessage);
    aTable.Add(106, "void AddNote(string &in asNameAndTextEntry, string &in asImage)", &H::AddNote);
    aTable.Add(107, "void AddDiary(string &in asNameAndTextEntry, string &in asImage)",
               &H::AddDiary);
    aTable.Add(108, "void ReturnOpenJournal(bool abOpenJournal)", &H::ReturnOpenJournal);
    aTable.Add(109, "void AddQuest(string &in asName, string &in asNameAndTextEntry)",
               &H::AddQuest);
    aTable.Add(110, "void CompleteQuest(string &in asName, string &in asNameAndTextEntry)",
               &H::CompleteQuest);
    aTable.Add(111, "bool QuestIsCompleted(string &in asName)", &H::QuestIsCompleted);
    aTable.Add(112, "bool QuestIsAdded(string &in asName)", &H::QuestIsAdded);
    aTable.Add(113, "void SetNumberOfQuestsInMap(int alNumberOfQuests)",
               &H::SetNumberOfQuestsInMap);
    aTable.Add(114,
               "void GiveHint(string &in asName, string &in asMessageCat, string &in "
               "asMessageEntry, float afTimeShown)",
               &H::GiveHint);
    aTable.Add(115, "void RemoveHint(string &in asName)", &H::RemoveHint);
    aTable.Add(116, "void BlockHint(string &in asName)", &H::BlockHint);
    aTable.Add(117, "void UnBlockHint(string &in asName)", &H::UnBlockHint);
    aTable.Add(118, "void ExitInventory()", &H::ExitInventory);
    aTable.Add(119, "void SetInventoryDisabled(bool abX)", &H::SetInventoryDisabled);
    aTable.Add(120,
               "void SetInventoryMessage(string &in asTextCategory, string &in asTextEntry, "
               "float afTime)",
               &H::SetInventoryMessage);
    aTable.Add(121,
               "void GiveItem(string &in asName, string &in asType, string &in asSubTypeName, "
               "string &in asImageName, float afAmount)",
               &H::GiveItem);
    aTable.Add(122, "void GiveItemFromFile(string& asName, string& asFileName)",
               &H::GiveItemFromFile);
    aTable.Add(123, "void RemoveItem(string &in asName)", &H::RemoveItem);
    aTable.Add(124, "bool HasItem(string &in asName)", &H::HasItem);
    aTable.Add(125,
               "void AddCombineCallback(string &in asName, string &in asItemA, string &in "
               "asItemB, string &in asFunction, bool abAutoDestroy)",
               &H::AddCombineCallback);
    aTable.Add(126, "void RemoveCombineCallback(string &in asName)", &H::RemoveCombineCallback);
    aTable.Add(127,
               "void AddUseItemCallback(string &in asName, string &in asItem, string &in "
               "asEntity, string &in asFunction, bool abAutoDestroy)",
               &H::AddUseItemCallback);
    aTable.Add(128, "void RemoveUseItemCallback(string &in asName)", &H::RemoveUseItemCallback);
}

namespace
{
    // Looks up the translated text for a category and an entry. The callers hand the returned
    // reference straight to a handler and don't keep it.
    const tWString& Text(const tString& asCat, const tString& asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate(asCat, asEntry);
    }

    // The result can be null, so each caller tests it before use.
    cKazMap* CurrentMap()
    {
        return gpBase->mpMapHandler->GetCurrentMap();
    }

    void LogHigh(const tString& asText)
    {
        gpBase->mpProgressLogHandler->AddLog(eKazProgressLogLevel_High, asText);
    }
} // namespace

//------------------------------------------------------------------
// Message and journal

void cKazScriptHandler::SetMessage(const tString& asTextCategory, const tString& asTextEntry,
                                   float afTime)
{
    gpBase->mpMessageHandler->SetMessage(Text(asTextCategory, asTextEntry), afTime);
}

void cKazScriptHandler::AddNote(const tString& asNameAndTextEntry, const tString& asImage)
{
    gpBase->mpJournal->AddNote(asNameAndTextEntry, asImage);
}

void cKazScriptHandler::AddDiary(const tString& asNameAndTextEntry, const tString& asImage)
{
    // The journal's AddDiary takes a number as its third argument. The script function has no use
    // for it, so the variable is dropped after the call.
    int lNum = 0;
    gpBase->mpJournal->AddDiary(asNameAndTextEntry, asImage, lNum);
}

void cKazScriptHandler::ReturnOpenJournal(bool abOpenJournal)
{
    // This is a static member of the diary item type, so the choice applies to diary pickups in
    // general and not to one diary. It stays in force after the call that set it.
    cKazItemType_Diary::mbShowJournalOnPickup = abOpenJournal;
}

void cKazScriptHandler::AddQuest(const tString& asName, const tString& asNameAndTextEntry)
{
    // If the journal answers false, nothing was added and the function ends here, so the player
    // sees neither a hint nor a message and the log gets no entry.
    if (!gpBase->mpJournal->AddQuestNote(asName, asNameAndTextEntry))
        return;
    LogHigh("Added Memento " + asName);
    // The hint has a fixed name, so all quests share one hint and don't get one each.
    gpBase->mpHintHandler->Add("QuestAdded", Text("Hints", "QuestAdded"), 0);
    gpBase->mpMessageHandler->StarQuestAddedMessage();
}

void cKazScriptHandler::CompleteQuest(const tString& asName, const tString& asNameAndTextEntry)
{
    // Adds the note first, so a quest that was never added still has a note that can be marked as
    // done. The result is ignored because an already existing note serves just as well.
    gpBase->mpJournal->AddQuestNote(asName, asNameAndTextEntry);
    // Only a true answer leads on to the log and the completion amount. This keeps a call that
    // disabled nothing from being credited.
    if (!gpBase->mpJournal->DisableQuestNote(asName))
        return;
    LogHigh("Completed Quest " + asName);
    cKazMap* pMap = CurrentMap();
    // The map and the completion handler are both optional at this point. If either is null only
    // the credit is left out; the quest is already disabled and logged.
    if (pMap && gpBase->mpCompletionCountHandler)
        pMap->AddCompletionAmount(gpBase->mpCompletionCountHandler->mlQuestCompletionValue, 6.0f);
}

// Completed means that the note exists and is no longer active. A quest that was never added
// therefore gives false, just like one that is still open.
bool cKazScriptHandler::QuestIsCompleted(const tString& asName)
{
    cKazQuestNote* pQuest = gpBase->mpJournal->GetQuestNote(asName);
    return pQuest && !pQuest->mbActive;
}

// Asks only whether the note exists, active or not, so a completed quest still counts as added.
bool cKazScriptHandler::QuestIsAdded(const tString& asName)
{
    return gpBase->mpJournal->GetQuestNote(asName) != nullptr;
}

void cKazScriptHandler::SetNumberOfQuestsInMap(int alNumberOfQuests)
{
    // Overwrites the map's number and doesn't add to it. Without a map the value is not kept for a
    // later one.
    if (cKazMap* pMap = CurrentMap())
        pMap->mlNumberOfQuests = alNumberOfQuests;
}

//------------------------------------------------------------------
// Hints

void cKazScriptHandler::GiveHint(const tString& asName, const tString& asMessageCat,
                                 const tString& asMessageEntry, float afTimeShown)
{
    // The text is translated at the moment of the call, so the hint handler gets the finished text
    // and not the category and entry. The name is what RemoveHint, BlockHint and UnBlockHint later
    // use to refer to it.
    gpBase->mpHintHandler->Add(asName, Text(asMessageCat, asMessageEntry), afTimeShown);
}

void cKazScriptHandler::RemoveHint(const tString& asName)
{
    gpBase->mpHintHandler->Remove(asName);
}

void cKazScriptHandler::BlockHint(const tString& asName)
{
    gpBase->mpHintHandler->Block(asName);
}

void cKazScriptHandler::UnBlockHint(const tString& asName)
{
    gpBase->mpHintHandler->UnBlock(asName);
}

//------------------------------------------------------------------
// Inventory

void cKazScriptHandler::ExitInventory()
{
    // The exit is passed on only while the inventory has the input, so a script may call this at
    // any time without sending an exit to an inventory that isn't open. The handler is tested for
    // null before its state is read.
    if (gpBase->mpInputHandler && gpBase->mpInputHandler->GetState() == eKazInputState_Inventory)
        gpBase->mpInventory->ExitPressed();
}

void cKazScriptHandler::SetInventoryDisabled(bool abX)
{
    // Sets the flag and nothing else. To leave an inventory that is already open, a script also
    // calls ExitInventory.
    gpBase->mpInventory->mbDisabled = abX;
}

void cKazScriptHandler::SetInventoryMessage(const tString& asTextCategory,
                                            const tString& asTextEntry, float afTime)
{
    gpBase->mpInventory->SetMessageText(Text(asTextCategory, asTextEntry), afTime);
}

void cKazScriptHandler::GiveItem(const tString& asName, const tString& asType,
                                 const tString& asSubTypeName, const tString& asImageName,
                                 float afAmount)
{
    const eKazItemType type = cKazInventory::GetItemTypeFromString(asType);
    gpBase->mpInventory->AddItem(asName, type, asSubTypeName, asImageName, afAmount, "", "");
}

// Gives an item whose type, subtype, image and amount are defined in an entity file. The entity is
// created in the current map just long enough to read these values, then destroyed. Without a map
// there is nowhere to create it, so no item is given.
void cKazScriptHandler::GiveItemFromFile(const tString& asName, const tString& asFileName)
{
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr)
        return;
    // Clears the latest entity so that a later non-null result can only come from the creation
    // below. Otherwise a failed creation would leave an older entity in place, which would then be
    // taken for the new one and destroyed.
    pMap->SetLatestEntity(nullptr);
    // Position and scale don't matter for an entity that is removed again at once, so it gets
    // neutral ones.
    pMap->CreateEntity(asName, asFileName, cMatrixf::Identity, cVector3f(1, 1, 1));
    iKazEntity* pEntity = pMap->GetLatestEntity();
    if (pEntity == nullptr)
        return;
    // The entity type has to be tested first, because the cast to iKazProp and the question for
    // the prop type are valid only for a prop. Something other than an item gives nothing to the
    // player.
    if (pEntity->GetEntityType() == eKazEntityType_Prop &&
        static_cast<iKazProp*>(pEntity)->GetPropType() == eKazPropType_Item)
    {
        cKazProp_Item* pItem = static_cast<cKazProp_Item*>(pEntity);
        // The values are read from the entity, so this must come before it is destroyed.
        gpBase->mpInventory->AddItem(asName, pItem->mItemType, pItem->msSubItemTypeName,
                                     pItem->msImageName, pItem->mfAmount, "", "");
    }
    // Runs for every entity that was created, item or not, so that a wrong file doesn't leave a
    // stray object in the map.
    pMap->DestroyEntity(pEntity);
}

void cKazScriptHandler::RemoveItem(const tString& asName)
{
    gpBase->mpInventory->RemoveItem(asName);
}

bool cKazScriptHandler::HasItem(const tString& asName)
{
    return gpBase->mpInventory->GetItem(asName) != nullptr;
}

void cKazScriptHandler::AddCombineCallback(const tString& asName, const tString& asItemA,
                                           const tString& asItemB, const tString& asFunction,
                                           bool abAutoDestroy)
{
    // A refused function name means that no callback is registered at all.
    if (!CheckCallbackName(asFunction, "AddCombineCallback"))
        return;
    // Goes to the inventory and needs no map, unlike AddUseItemCallback.
    gpBase->mpInventory->AddCombineCallback(asName, asItemA, asItemB, asFunction, abAutoDestroy);
}

void cKazScriptHandler::RemoveCombineCallback(const tString& asName)
{
    gpBase->mpInventory->RemoveCombineCallback(asName);
}

void cKazScriptHandler::AddUseItemCallback(const tString& asName, const tString& asItem,
                                           const tString& asEntity, const tString& asFunction,
                                           bool abAutoDestroy)
{
    if (!CheckCallbackName(asFunction, "AddUseItemCallback"))
        return;
    // The callback is stored in the map that is current now. Without one it is dropped and not
    // saved for the next map.
    if (cKazMap* pMap = CurrentMap())
        pMap->AddUseItemCallback(asName, asItem, asEntity, asFunction, abAutoDestroy);
}

void cKazScriptHandler::RemoveUseItemCallback(const tString& asName)
{
    // Looks only in the current map, so a callback that was added while another map was current
    // isn't reached from here.
    if (cKazMap* pMap = CurrentMap())
        pMap->RemoveUseItemCallback(asName);
}
