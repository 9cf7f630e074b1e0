/*
 * Defines what happens when an item of each type is picked up and when it is used. BeforeAddItem
 * runs before the item joins the list, and its result decides whether it joins at all: coins,
 * notes, diaries and tinderboxes are turned into player or journal state and return true, the
 * others return false and stay as items. OnUse then works on the item, either changing the
 * player's values and removing it, starting the use-item state, or switching equipment. The types
 * hold no data about single items; amounts, names and callback names come from the item passed in.
 * The small helpers at the top reach the game's modules through gpBase.
 */
#include "inventory/ItemType.h"

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "hud/CompletionCountHandler.h"
#include "hud/HintHandler.h"
#include "inventory/Inventory.h"
#include "inventory/Journal.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "player/PlayerState.h"
#include "resources/Resources.h"
#include "sound/SoundEntityData.h"
#include "sound/SoundHandler.h"
#include "system/String.h"

using namespace vyr;

// Shared by all diaries. It is set back before a callback runs, so one script's false does not
// carry over to the next diary.
bool cKazItemType_Diary::mbShowJournalOnPickup = true;

namespace
{
    // Can be null, which is why callers test it before use.
    cKazPlayer* Player()
    {
        return gpBase->mpPlayer;
    }

    const tWString& Text(const tString& asCat, const tString& asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate(asCat, asEntry);
    }

    // Given once: the entry is the hint's name.
    void PickUpHint(const tString& asEntry)
    {
        gpBase->mpHintHandler->Add(asEntry, Text("Hints", asEntry), 0);
    }

    // The use methods call this last, after the effect has taken place, so a refused use makes no
    // sound.
    void UseSound(const tString& asSound)
    {
        gpBase->mpHelpFuncs->PlayGuiSoundData(asSound, eSoundEntryType_Gui, 1,
                                              eSoundEntityType_Main, false, nullptr);
    }

    // Takes a pointer to member, so one helper reads whichever value the caller names, such as
    // mlNoteCompletionValue for a note.
    int CompletionValue(int cKazCompletionCountHandler::*apValue)
    {
        return gpBase->mpCompletionCountHandler->*apValue;
    }

    // Uses mpJournal without a test; both callers return early when there is no journal. It runs
    // before OpenNote or OpenDiary, so the journal is already the current container when the page
    // is chosen.
    void OpenJournalContainer()
    {
        gpBase->mpEngine->GetUpdater()->SetContainer("Journal");
        gpBase->mpJournal->mbForceInstantExit = true;
    }

    // Hands an item over to the player's use-item state and closes the inventory. Without a player
    // nothing happens and the inventory stays open.
    void StartUseItemState(cKazInventory_Item* apItem, bool abLeaveUseItemFirst)
    {
        cKazPlayer* pPlayer = Player();
        if (pPlayer == nullptr)
            return;
        // Left before mpInventoryItem is overwritten, so the old use ends with its own item still
        // in place.
        if (abLeaveUseItemFirst && pPlayer->GetCurrentState() == eKazPlayerState_UseItem)
            pPlayer->ChangeState(eKazPlayerState_Normal);
        // Stored before the state change, so the item is in place when the state is entered.
        cKazPlayerStateVars::mpInventoryItem = apItem;
        pPlayer->ChangeState(eKazPlayerState_UseItem);
        apItem->mpInventory->ExitPressed();
    }
} // namespace

iKazItemType::iKazItemType(const tString& asName, eKazItemType aType)
    : msTypeName(asName), mType(aType)
{
}

void iKazItemType::AddCompletionAmount(int alAmount)
{
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    if (pMap)
        pMap->AddCompletionAmount(alAmount, 0);
}

//------------------------------------------------------------------
// Construction: the names scripts and entity files use, stacking and the pick-up message.

cKazItemType_Puzzle::cKazItemType_Puzzle() : iKazItemType("Puzzle", eKazItemType_Puzzle) {}
cKazItemType_Coins::cKazItemType_Coins() : iKazItemType("Coins", eKazItemType_Coins) {}
cKazItemType_Note::cKazItemType_Note() : iKazItemType("Note", eKazItemType_Note)
{
    // Notes and diaries are the two types for which ItemTypeShowsPickUpMessage answers false.
    mbShowPickUpMessage = false;
}
cKazItemType_Diary::cKazItemType_Diary() : iKazItemType("Diary", eKazItemType_Diary)
{
    mbShowPickUpMessage = false;
}
cKazItemType_Lantern::cKazItemType_Lantern() : iKazItemType("Lantern", eKazItemType_Lantern) {}
cKazItemType_Health::cKazItemType_Health() : iKazItemType("Health", eKazItemType_Health)
{
    mbStackable = true;
    mlMaxCount = 99;
}
cKazItemType_Sanity::cKazItemType_Sanity() : iKazItemType("Sanity", eKazItemType_Sanity)
{
    mbStackable = true;
    mlMaxCount = 99;
}
cKazItemType_LampOil::cKazItemType_LampOil() : iKazItemType("LampOil", eKazItemType_LampOil)
{
    // One item stands for several flasks: GetCarriedOil multiplies the count by the amount, so 3
    // flasks of 25 make 75.
    mbStackable = true;
    mlMaxCount = 99;
}
cKazItemType_Tinderbox::cKazItemType_Tinderbox() : iKazItemType("Tinderbox", eKazItemType_Tinderbox)
{
    mbStackable = true;
    mlMaxCount = 99;
}
cKazItemType_HandObject::cKazItemType_HandObject()
    : iKazItemType("HandObject", eKazItemType_HandObject)
{
}

//------------------------------------------------------------------
// Pick-up

bool cKazItemType_Puzzle::BeforeAddItem(cKazInventory_Item* apItem)
{
    ProgLog(eKazProgressLogLevel_Medium,
            cString::To16Char("Picked up puzzle item " + apItem->msName));
    // Completion is counted at pick-up, not when the puzzle item is used.
    AddCompletionAmount(CompletionValue(&cKazCompletionCountHandler::mlItemCompletionValue));
    return false;
}

bool cKazItemType_Coins::BeforeAddItem(cKazInventory_Item* apItem)
{
    // The cast drops the fraction, so an amount of 2.9 gives 2 coins.
    if (Player())
        Player()->AddCoins(static_cast<int>(apItem->mfAmount));
    PickUpHint("PickCoin");
    return true;
}

bool cKazItemType_Note::BeforeAddItem(cKazInventory_Item* apItem)
{
    // Without a journal the note is still consumed, but nothing is logged or counted.
    cKazJournal* pJournal = gpBase->mpJournal;
    if (pJournal == nullptr)
        return true;
    cKazNote* pNote = pJournal->AddNote(apItem->msVal, apItem->msImageFile);
    ProgLog(eKazProgressLogLevel_Medium, cString::To16Char("Picked up note " + apItem->msVal));
    // The amount serves as a switch here, not a quantity: 0 only files the note, 1 also opens the
    // journal at it, and 2 or more passes true to OpenNote as well.
    if (apItem->mfAmount > 0)
    {
        OpenJournalContainer();
        pJournal->OpenNote(pNote, apItem->mfAmount >= 2);
    }
    AddCompletionAmount(CompletionValue(&cKazCompletionCountHandler::mlNoteCompletionValue));
    return true;
}

bool cKazItemType_Diary::BeforeAddItem(cKazInventory_Item* apItem)
{
    cKazJournal* pJournal = gpBase->mpJournal;
    if (pJournal == nullptr)
        return true;
    // Passed to AddDiary and afterwards to the script callback as its second argument.
    int lNum = 0;
    cKazDiary* pDiary = pJournal->AddDiary(apItem->msVal, apItem->msImageFile, lNum);
    ProgLog(eKazProgressLogLevel_Medium, cString::To16Char("Picked up diary " + apItem->msVal));
    // Must come before RunScript: the callback may set it to false to keep the journal closed, and
    // setting it afterwards would wipe out that answer. Without a callback it stays true and the
    // journal opens.
    mbShowJournalOnPickup = true;
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    // The callback name came from an entity file: only plain names become call texts.
    if (!apItem->msExtraVal.empty() && pMap &&
        KazCheckCallbackName(apItem->msExtraVal, "Diary callback"))
        pMap->RunScript(apItem->msExtraVal + "(" + KazScriptStringArg(apItem->msName) + "," +
                        cString::ToString(lNum, 0) + ")");
    // Read only after the script has run. When the journal stays closed the diary is still marked
    // as last read.
    if (mbShowJournalOnPickup)
    {
        OpenJournalContainer();
        pJournal->OpenDiary(pDiary, true);
    }
    else
        pJournal->SetDiaryAsLastRead(pDiary);
    AddCompletionAmount(CompletionValue(&cKazCompletionCountHandler::mlDiaryCompletionValue));
    return true;
}

bool cKazItemType_Lantern::BeforeAddItem(cKazInventory_Item*)
{
    ProgLog(eKazProgressLogLevel_Medium, L"Picked up latern");
    PickUpHint("PickLantern");
    return false;
}

bool cKazItemType_Health::BeforeAddItem(cKazInventory_Item*)
{
    PickUpHint("PickHealthPotion");
    return false;
}

bool cKazItemType_Sanity::BeforeAddItem(cKazInventory_Item*)
{
    PickUpHint("PickSanityPotion");
    return false;
}

bool cKazItemType_LampOil::BeforeAddItem(cKazInventory_Item*)
{
    PickUpHint("PickOil");
    return false;
}

// Kept as a number on the player and not as a list item, hence the true.
bool cKazItemType_Tinderbox::BeforeAddItem(cKazInventory_Item*)
{
    PickUpHint("PickTinderbox");
    if (Player())
        ++Player()->mlTinderboxes;
    return true;
}

bool cKazItemType_HandObject::BeforeAddItem(cKazInventory_Item* apItem)
{
    // The first hand object equips itself; later ones leave the equipped one alone until they are
    // used. This happens before the item is in the list.
    if (apItem->mpInventory && apItem->mpInventory->mpEquippedHandItem == nullptr)
        apItem->mpInventory->SetEquippedHandItem(apItem);
    return false;
}

//------------------------------------------------------------------
// Use

void cKazItemType_Puzzle::OnUse(cKazInventory_Item* apItem, int)
{
    StartUseItemState(apItem, true);
}

// Unlike a puzzle item, a tinderbox does not leave a running use-item state first.
void cKazItemType_Tinderbox::OnUse(cKazInventory_Item* apItem, int)
{
    StartUseItemState(apItem, false);
}

// Flips the player's lantern. The on or off state lives there and not in the item, which therefore
// goes unused and stays in the inventory.
void cKazItemType_Lantern::OnUse(cKazInventory_Item*, int)
{
    if (Player() && Player()->GetLantern())
    {
        cKazPlayerLantern* pLantern = Player()->GetLantern();
        pLantern->SetActive(!pLantern->IsActive(), true, true, true);
    }
}

void cKazItemType_Health::OnUse(cKazInventory_Item* apItem, int)
{
    cKazPlayer* pPlayer = Player();
    // At full health the potion is refused and kept. Below that the sum is capped: 90 with an
    // amount of 25 ends at 100 and the surplus 15 is lost.
    if (pPlayer == nullptr || pPlayer->GetHealth() >= 100)
        return;
    pPlayer->SetHealth(std::min(100.0f, pPlayer->GetHealth() + apItem->mfAmount));
    // Comes after the amount has been read, and the item is not touched again once it has been
    // handed to RemoveItem.
    apItem->mpInventory->RemoveItem(apItem);
    UseSound("ui_use_health");
}

void cKazItemType_Sanity::OnUse(cKazInventory_Item* apItem, int)
{
    cKazPlayer* pPlayer = Player();
    if (pPlayer == nullptr || pPlayer->GetSanity() >= 100)
        return;
    // The raw amount is passed on without the cap that health and oil apply here.
    pPlayer->AddSanity(apItem->mfAmount, true);
    apItem->mpInventory->RemoveItem(apItem);
    UseSound("ui_use_sanity");
}

void cKazItemType_LampOil::OnUse(cKazInventory_Item* apItem, int)
{
    cKazInventory* pInventory = apItem->mpInventory;
    // Tested before the oil level, so without a lantern the player gets the message even when the
    // oil is full, and the flask is kept.
    if (!pInventory->HasItemOfType(eKazItemType_Lantern))
    {
        pInventory->SetMessageText(Text("Inventory", "OilNeedsLantern"), 0);
        return;
    }
    cKazPlayer* pPlayer = Player();
    if (pPlayer == nullptr || pPlayer->GetLampOil() >= 100)
        return;
    // Capped like health: 80 with an amount of 25 gives 100, not 105.
    pPlayer->SetLampOil(std::min(100.0f, pPlayer->GetLampOil() + apItem->mfAmount));
    pInventory->RemoveItem(apItem);
    UseSound("ui_use_oil");
}

void cKazItemType_HandObject::OnUse(cKazInventory_Item* apItem, int)
{
    // Replaces whatever was equipped; the item itself stays in the list.
    apItem->mpInventory->SetEquippedHandItem(apItem);
}

// Consumed on pick-up, so never in the list.
void cKazItemType_Coins::OnUse(cKazInventory_Item*, int) {}
void cKazItemType_Note::OnUse(cKazInventory_Item*, int) {}
void cKazItemType_Diary::OnUse(cKazInventory_Item*, int) {}

tWString cKazItemType_Lantern::GetDisplayedNameAdd(cKazInventory_Item*)
{
    // A missing player or lantern counts as off. The added text starts with a space because
    // SetDescTextFromItem joins it directly to the name.
    const bool bOn = Player() && Player()->GetLantern() && Player()->GetLantern()->IsActive();
    return L" (" + Text("Inventory", bOn ? "LanternOn" : "LanternOff") + L")";
}
