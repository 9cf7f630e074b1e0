/*
 * Keeps the player's items, the script callbacks for combining them, and the state of the
 * inventory screen while it opens and closes. Items enter through AddItem, where their type object
 * may stack, consume or refuse them, and using or combining them goes on to that type or to the
 * inventory script. Opening happens in OnEnterContainer; closing only clears mbActive, after which
 * Update fades the screen out and then switches to the game or the journal. The items, callbacks,
 * slots, type objects and screen are owned here and freed with the inventory. Without a GUI or a
 * scene there is no screen, so its uses are guarded.
 */
#include "inventory/Inventory.h"

#include <algorithm>
#include <cctype>

#include "core/HelpFuncs.h"
#include "core/InputActions.h"
#include "core/InputActions.h"
#include "core/InputControl.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/WidgetImage.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_PlayVoice.h"
#include "hud/HintHandler.h"
#include "hud/MessageHandler.h"
#include "hud/ScreenEffects.h"
#include "input/Input.h"
#include "inventory/InventoryScreen.h"
#include "inventory/Journal.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "resources/Resources.h"
#include "resources/ScriptManager.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"
#include "system/Script.h"

using namespace vyr;

namespace
{
    // World sounds go down to this while the inventory (or the journal after it) is open.
    const int kInventoryVolumeLayer = 3;

    // Null when the engine has no sound, so callers test the result first.
    cSoundHandler* SoundHandler()
    {
        if (!gpBase->mpEngine->GetSound())
            return nullptr;
        return gpBase->mpEngine->GetSound()->GetSoundHandler();
    }

    cKazEffect_PlayVoice* Voices()
    {
        return gpBase->mpEffectHandler->GetPlayVoice();
    }

    void ShowHudMessage(const tString& asCat, const tString& asEntry)
    {
        gpBase->mpMessageHandler->SetMessage(
            gpBase->mpEngine->GetResources()->Translate(asCat, asEntry), 0);
    }
} // namespace

cKazInventory::cKazInventory() : iKazUpdateable("KazInventory")
{
    // Stored at their values; created in this order.
    mvItemTypes.assign(eKazItemType_LastEnum, nullptr);
    iKazItemType* vTypes[] = {new cKazItemType_Puzzle(),  new cKazItemType_HandObject(),
                              new cKazItemType_Note(),    new cKazItemType_Diary(),
                              new cKazItemType_Coins(),   new cKazItemType_Lantern(),
                              new cKazItemType_Health(),  new cKazItemType_Sanity(),
                              new cKazItemType_LampOil(), new cKazItemType_Tinderbox()};
    // The table is indexed by type value, so the creation order above doesn't matter for lookups.
    // A value without an object keeps its null.
    for (iKazItemType* pType : vTypes)
        mvItemTypes[pType->mType] = pType;

    mvWidgetFaders.assign(5, cKazAlphaFader{0, false, 1, 1});
    if (gpBase->mpEngine->GetGui() && gpBase->mpEngine->GetScene())
    {
        mpScreen = new cKazInventoryScreen(this);
        // The fade times are copied from the layout because Update also works without a screen. A
        // time of 0 or less makes the fade instant there.
        mfFadeInTime = mpScreen->Layout().mfFadeInTime;
        mfFadeOutTime = mpScreen->Layout().mfFadeOutTime;
    }
    mfTime = 0;
}

cKazInventory::~cKazInventory()
{
    for (cKazInventory_Item* pItem : mvItems)
        delete pItem;
    for (cKazCombineItemsCallback* pCallback : mlstCombineCallbacks)
        delete pCallback;
    for (cKazInventory_Slot* pSlot : mvSlots)
        delete pSlot;
    delete mpScreen;
    for (iKazItemType* pType : mvItemTypes)
        delete pType;
    if (mpScript)
        gpBase->mpEngine->GetResources()->GetScriptManager()->Destroy(mpScript);
}

//------------------------------------------------------------------
// Items

iKazItemType* cKazInventory::GetItemType(eKazItemType aType) const
{
    // The value may come from a cast or a failed lookup, so it is checked against the table's
    // range first. A null result means that the type is unknown.
    if (aType < 0 || aType >= eKazItemType_LastEnum)
        return nullptr;
    return mvItemTypes[aType];
}

// The returned item and apTaken answer different questions. Null with apTaken true means that the
// type used up the pickup without keeping an item; null with apTaken false means that it was
// refused, and the caller should leave it in the world.
cKazInventory_Item* cKazInventory::AddItem(const tString& asName, eKazItemType aType,
                                           const tString& asSubType, const tString& asImageName,
                                           float afAmount, const tString& asVal,
                                           const tString& asExtraVal, bool* apTaken)
{
    if (apTaken)
        *apTaken = false;
    iKazItemType* pType = GetItemType(aType);
    if (pType == nullptr)
    {
        Error("Item type %d does not exist! Not adding item '%s'!\n", static_cast<int>(aType),
              asName.c_str());
        return nullptr;
    }
    if (pType->GetHasMaxAmount())
    {
        ShowHudMessage("Inventory", "TooManyItemsOfSort");
        return nullptr;
    }

    if (pType->mbStackable)
    {
        // Stacks are found by subtype alone. The existing item keeps its own name, amount and
        // values, and only its count goes up. With a maximum of 10, a stack of 9 takes one more
        // and a stack of 10 refuses it.
        cKazInventory_Item* pStack = GetItemFromSubType(asSubType);
        if (pStack)
        {
            if (pStack->mlCount >= pType->mlMaxCount)
            {
                ShowHudMessage("Inventory", "TooManyItemsOfSort");
                return nullptr;
            }
            ++pStack->mlCount;
            if (apTaken)
                *apTaken = true;
            return pStack;
        }
    }

    cKazInventory_Item* pItem = new cKazInventory_Item(asName, aType, asSubType, this);
    pItem->msGameNameEntry = "ItemName_" + asSubType;
    pItem->msGameDescEntry = "ItemDesc_" + asSubType;
    pItem->mfAmount = afAmount;
    pItem->msImageFile = "graphics/item/" + asImageName;
    pItem->msVal = asVal;
    pItem->msExtraVal = asExtraVal;

    // The type sees the filled-in item before it is listed. When it returns true it has dealt with
    // the pickup itself, so the temporary item is freed and counts as taken.
    if (pType->BeforeAddItem(pItem))
    {
        if (apTaken)
            *apTaken = true;
        delete pItem;
        return nullptr;
    }

    cGui* pGui = gpBase->mpEngine->GetGui();
    pItem->mpImage =
        pGui ? pGui->CreateGfxImage(pItem->msImageFile, eGuiMaterial_Alpha, cColor(1, 1), true)
             : nullptr;
    // An item without a picture is not kept, which also means that nothing can be added when there
    // is no GUI. The item is not in the list yet, so deleting it here leaves no pointer behind.
    if (pItem->mpImage == nullptr)
    {
        Error("Could not create image '%s'! Not adding item '%s'!\n", asImageName.c_str(),
              asName.c_str());
        delete pItem;
        return nullptr;
    }
    if (apTaken)
        *apTaken = true;
    mvItems.push_back(pItem);
    return pItem;
}

void cKazInventory::DeleteItem(cKazInventory_Item* apItem)
{
    // The picked and equipped pointers are cleared before the item is freed, as they would dangle
    // otherwise. This happens even when the item turns out not to be in the list.
    if (mpPickedItem == apItem)
        mpPickedItem = nullptr;
    if (mpEquippedHandItem == apItem)
        mpEquippedHandItem = nullptr;
    auto it = std::find(mvItems.begin(), mvItems.end(), apItem);
    // Only listed items are owned, so an unknown pointer is left alone. The search compares
    // addresses and never reads through the pointer.
    if (it == mvItems.end())
        return;
    mvItems.erase(it);
    delete apItem;
}

// Takes one piece off a stack and deletes the item when none is left; items that don't stack go at
// once. The type is read from the item first, so the pointer must still be valid.
void cKazInventory::RemoveItem(cKazInventory_Item* apItem)
{
    if (apItem == nullptr)
        return;
    iKazItemType* pType = GetItemType(apItem->mType);
    if (pType && pType->mbStackable)
    {
        // A pointer not in the list is only looked at here, never freed.
        if (std::find(mvItems.begin(), mvItems.end(), apItem) != mvItems.end() &&
            --apItem->mlCount > 0)
            return;
    }
    DeleteItem(apItem);
}

void cKazInventory::RemoveItem(const tString& asName)
{
    cKazInventory_Item* pItem = GetItem(asName);
    if (pItem == nullptr)
    {
        Warning("Item '%s' could not be found when trying to remove it!\n", asName.c_str());
        return;
    }
    // Removing by name deletes the whole item, whatever its stack count, unlike removal by
    // pointer.
    DeleteItem(pItem);
}

void cKazInventory::RemoveItemOfType(eKazItemType aType)
{
    for (cKazInventory_Item* pItem : mvItems)
        if (pItem->mType == aType)
        {
            // Removes one piece of the first match only. The return must follow directly, because
            // the removal may erase from the list that this loop is walking.
            RemoveItem(pItem);
            return;
        }
}

cKazInventory_Item* cKazInventory::GetItem(const tString& asName)
{
    for (cKazInventory_Item* pItem : mvItems)
        if (pItem->msName == asName)
            return pItem;
    return nullptr;
}

// Returns the first match in the order of adding. AddItem relies on it to find the stack for a new
// piece.
cKazInventory_Item* cKazInventory::GetItemFromSubType(const tString& asSubType)
{
    for (cKazInventory_Item* pItem : mvItems)
        if (pItem->msSubType == asSubType)
            return pItem;
    return nullptr;
}

bool cKazInventory::HasItemOfType(eKazItemType aType)
{
    for (cKazInventory_Item* pItem : mvItems)
        if (pItem->mType == aType)
            return true;
    return false;
}

int cKazInventory::GetItemIndex(cKazInventory_Item* apItem)
{
    auto it = std::find(mvItems.begin(), mvItems.end(), apItem);
    // The index is the position in the order of adding, so it shifts when an earlier item is
    // removed. A result of -1 means that the item is not held.
    return it == mvItems.end() ? -1 : static_cast<int>(it - mvItems.begin());
}

eKazItemType cKazInventory::GetItemTypeFromString(const tString& asType)
{
    return KazItemTypeFromString(asType);
}

void cKazInventory::SetPickedItem(cKazInventory_Item* apItem, const cVector2f& avOffset)
{
    mpPickedItem = apItem;
    mvPickedItemOffset = avOffset;
}

//------------------------------------------------------------------
// Combining

bool cKazInventory::AddCombineCallback(const tString& asName, const tString& asItemA,
                                       const tString& asItemB, const tString& asFunction,
                                       bool abAutoDestroy)
{
    // The function becomes a call text; the item names are quoted arguments of it.
    if (!KazCheckCallbackName(asFunction, "Inventory combination callback"))
        return false;
    cKazCombineItemsCallback* pCallback = new cKazCombineItemsCallback();
    pCallback->msName = asName;
    pCallback->msItemA = asItemA;
    pCallback->msItemB = asItemB;
    pCallback->msFunction = asFunction;
    pCallback->mbAutoDestroy = abAutoDestroy;
    mlstCombineCallbacks.push_back(pCallback);
    return true;
}

void cKazInventory::RemoveCombineCallback(const tString& asName)
{
    // Only the first callback with the name is removed, so entries that share a name need one call
    // each.
    for (auto it = mlstCombineCallbacks.begin(); it != mlstCombineCallbacks.end(); ++it)
        if ((*it)->msName == asName)
        {
            delete *it;
            mlstCombineCallbacks.erase(it);
            return;
        }
    Warning("Inventory combination callback '%s' could not be found!\n", asName.c_str());
}

// The order of the two items doesn't matter. If several callbacks fit the same pair, the one added
// first wins.
cKazCombineItemsCallback* cKazInventory::GetCombineCallback(const tString& asItem1,
                                                            const tString& asItem2)
{
    for (cKazCombineItemsCallback* pCallback : mlstCombineCallbacks)
        if ((pCallback->msItemA == asItem1 && pCallback->msItemB == asItem2) ||
            (pCallback->msItemA == asItem2 && pCallback->msItemB == asItem1))
            return pCallback;
    return nullptr;
}

bool cKazInventory::CheckSpecialCombineAction(cKazInventory_Item* apItem1,
                                              cKazInventory_Item* apItem2, int alSlotIndex)
{
    // CombineItems calls this before its own null test, so missing items are handled here too.
    if (apItem1 == nullptr || apItem2 == nullptr)
        return false;
    cKazInventory_Item* pOil = nullptr;
    if (apItem1->mType == eKazItemType_Lantern && apItem2->mType == eKazItemType_LampOil)
        pOil = apItem2;
    else if (apItem2->mType == eKazItemType_Lantern && apItem1->mType == eKazItemType_LampOil)
        pOil = apItem1;
    if (pOil == nullptr)
        return false;
    // Dropping oil on the lantern, or the lantern on oil, is the same as using the oil. No script
    // callback is needed for this pair.
    mvItemTypes[eKazItemType_LampOil]->OnUse(pOil, alSlotIndex);
    return true;
}

// The built-in lantern and oil pair comes first, so a script callback for two such items is not
// reached. The result tells whether anything handled the pair.
bool cKazInventory::CombineItems(cKazInventory_Item* apItem1, cKazInventory_Item* apItem2,
                                 int alSlotIndex)
{
    if (CheckSpecialCombineAction(apItem1, apItem2, alSlotIndex))
        return true;
    if (apItem1 == nullptr || apItem2 == nullptr)
        return false;
    cKazCombineItemsCallback* pCallback = GetCombineCallback(apItem1->msName, apItem2->msName);
    if (pCallback == nullptr)
        return false;
    // Copied because the script call below may remove and free this callback, after which its
    // fields can't be read.
    const tString sName = pCallback->msName;
    const bool bAutoDestroy = pCallback->mbAutoDestroy;
    // Built before the call: the script may remove the callback.
    RunScript(pCallback->msFunction + "(" + KazScriptStringArg(pCallback->msItemA) + ", " +
              KazScriptStringArg(pCallback->msItemB) + ")");
    if (bAutoDestroy)
    {
        // The list is searched again instead of trusting the old pointer. The address is compared
        // first, so a freed callback is never read, and the name tells it apart from a new
        // callback that was created at the same address.
        for (auto it = mlstCombineCallbacks.begin(); it != mlstCombineCallbacks.end(); ++it)
            if (*it == pCallback && (*it)->msName == sName)
            {
                delete *it;
                mlstCombineCallbacks.erase(it);
                break;
            }
    }
    return true;
}

void cKazInventory::UseItem(cKazInventory_Item* apItem, int alSlotIndex)
{
    // The lookup compares addresses only, so a pointer to an item that was already deleted is
    // ignored without being read.
    if (apItem == nullptr || GetItemIndex(apItem) < 0)
        return;
    mvItemTypes[apItem->mType]->OnUse(apItem, alSlotIndex);
}

//------------------------------------------------------------------
// Inventory script

tString cKazInventory::ScriptPath() const
{
    tString sFolder = gpBase->mpMapHandler->msMapFolder;
    return sFolder + "inventory.hps";
}

// Replaces the script with the one in the current map folder. If it can't be created the pointer
// is null, and RunScript then does nothing.
void cKazInventory::LoadScript()
{
    cScriptManager* pManager = gpBase->mpEngine->GetResources()->GetScriptManager();
    if (mpScript)
        pManager->Destroy(mpScript);
    mpScript = nullptr;
    const tString sPath = ScriptPath();
    mpScript = pManager->CreateScript(sPath, nullptr);
    if (mpScript == nullptr)
        Error("Inventory script '%s' not found!\n", sPath.c_str());
}

bool cKazInventory::RecompileScript(tString* apOutput)
{
    cScriptManager* pManager = gpBase->mpEngine->GetResources()->GetScriptManager();
    // The old script is destroyed before the new one is built. A failed build therefore leaves the
    // inventory without a script until a later load succeeds, and its messages go to apOutput.
    if (mpScript)
        pManager->Destroy(mpScript);
    mpScript = pManager->CreateScript(ScriptPath(), apOutput);
    return mpScript != nullptr;
}

void cKazInventory::RunScript(const tString& asCommand)
{
    if (mpScript)
        mpScript->Run(asCommand);
}

//------------------------------------------------------------------
// Message and life cycle

void cKazInventory::SetMessageText(const tWString& asText, float afTime)
{
    msMessageText = gpBase->mpHelpFuncs->ParseString(asText);
    // A time of 0 or less asks for a duration that fits the text. It is worked out from the parsed
    // text, which is what the player reads.
    if (afTime <= 0)
        afTime = gpBase->mpHelpFuncs->GetStringDuration(msMessageText);
    mfMessageTime = afTime;
    // The message starts invisible and Update fades it in at 3.5 per second, so it is fully shown
    // after about 0.29 seconds.
    mfMessageAlpha = 0;
    mbMessageActive = true;
}

// Clears what belongs to one opening of the screen: descriptions, message, picked item and current
// widget. Items, callbacks and the script stay. It runs on each opening and as part of Reset.
void cKazInventory::ResetSessionVars()
{
    mfPrevDescAlpha = 0;
    mbMessageActive = false;
    msDescName.clear();
    msDescText.clear();
    msMessageText.clear();
    mpPickedItem = nullptr;
    mpCurrentWidget = nullptr;
    if (mpScreen)
        mpScreen->Draw().ResetSession();
    mfMessageTime = 0;
    mfMessageAlpha = 0;
}

void cKazInventory::Reset()
{
    mfAlpha = 0;
    mbActive = false;
    mbDisabled = false;
    mbOpenJournalOnExit = false;
    mbReturnFromJournal = false;
    mbMessageActive = false;
    // Together with the picked item, which ResetSessionVars clears, this drops the outside
    // pointers to items before the items are deleted below.
    mpEquippedHandItem = nullptr;
    ResetSessionVars();
    if (mpScript)
        gpBase->mpEngine->GetResources()->GetScriptManager()->Destroy(mpScript);
    mpScript = nullptr;
    for (cKazInventory_Item* pItem : mvItems)
        delete pItem;
    mvItems.clear();
    for (cKazCombineItemsCallback* pCallback : mlstCombineCallbacks)
        delete pCallback;
    mlstCombineCallbacks.clear();
}

void cKazInventory::OnGameStart()
{
    // The script has to be loaded first, since RunScript ignores calls while there is none.
    LoadScript();
    RunScript("OnGameStart()");
}

void cKazInventory::OnEnterContainer(const tString&)
{
    if (mpScreen)
        mpScreen->CreateBackground();
    mbActive = true;
    gpBase->mCoreHooks.mpInputControl->ChangeState(eKazInputState_Inventory);
    if (mpScreen)
        mpScreen->SetShown(true);
    if (gpBase->mpMapHandler->GetSoundsAndMusicPaused())
        gpBase->mpMapHandler->ResumeSoundsAndMusic();
    // The faders are shared by all openings, so they start over here and don't carry on from the
    // last visit.
    for (cKazAlphaFader& fader : mvWidgetFaders)
        fader.Reset();
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    if (pMap && pMap->GetPhysicsWorld())
        pMap->GetPhysicsWorld()->FadeoutAllLoopSounds(1);
    gpBase->mpPlayer->StopTerrorSound();
    // Coming back from the journal, the voices are still paused and the world volume is still
    // lowered, because OnLeaveContainer left them that way. Only an opening from the game has to
    // do both.
    if (!mbReturnFromJournal)
    {
        // The voice lines wait for the game; the journal keeps them waiting.
        if (cKazEffect_PlayVoice* pVoices = Voices())
            pVoices->PauseCurrentVoices();
        if (cSoundHandler* pSound = SoundHandler())
            pSound->FadeGlobalVolume(0.5f, 0.5f, eSoundEntryType_World, kInventoryVolumeLayer,
                                     false);
    }
    ResetSessionVars();
}

void cKazInventory::OnLeaveContainer(const tString&)
{
    // On the way to the journal the voices stay paused and the world sounds stay low. The volume
    // is restored on the same layer that lowered it.
    if (!mbOpenJournalOnExit)
    {
        if (cKazEffect_PlayVoice* pVoices = Voices())
            pVoices->UnpauseCurrentVoices();
        if (cSoundHandler* pSound = SoundHandler())
            pSound->FadeGlobalVolume(1, 0.5f, eSoundEntryType_World, kInventoryVolumeLayer, false);
    }
    if (mpScreen)
        mpScreen->SetShown(false);
    // Cleared only after the test above, which depends on it, so that the next visit starts as a
    // plain one.
    mbOpenJournalOnExit = false;
    mbReturnFromJournal = false;
    if (mpScreen)
        mpScreen->DestroyBackground();
}

void cKazInventory::Update(float afTimeStep)
{
    cInput* pInput = gpBase->mpEngine->GetInput();
    // An item is held only as long as the left button is down. Letting go drops the pointer, and
    // the item itself stays in the list.
    if (pInput && !pInput->IsTriggerd(eKazAction_LeftClick))
        mpPickedItem = nullptr;

    if (mbActive)
    {
        if (mfAlpha < 1)
        {
            // With a fade time of 0.5 and a step of 0.1 the alpha grows by 0.2 per update. A time
            // of 0 adds the full 1 at once.
            mfAlpha += mfFadeInTime > 0 ? afTimeStep / mfFadeInTime : 1;
            if (mfAlpha > 1)
            {
                mfAlpha = 1;
                mbReturnFromJournal = false;
            }
        }
    }
    else
    {
        mfAlpha -= mfFadeOutTime > 0 ? afTimeStep / mfFadeOutTime : 1;
        // The test is below 0, not at 0, so the screen is switched only in the update after the
        // alpha has passed its end. The inventory stays the current container for the whole fade
        // out.
        if (mfAlpha < 0)
        {
            mfAlpha = 0;
            cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
            if (mbOpenJournalOnExit)
            {
                // Tells the journal where it was opened from before the container changes. The
                // input state goes back to the game only on the other path.
                gpBase->mpJournal->mbOpenedFromInventory = true;
                pUpdater->SetContainer("Journal");
            }
            else
            {
                pUpdater->SetContainer("Default");
                gpBase->mCoreHooks.mpInputControl->ChangeState(eKazInputState_Game);
            }
        }
    }
    for (cKazAlphaFader& fader : mvWidgetFaders)
        fader.Update(afTimeStep);
    mfTime += afTimeStep;
    // The previous description fades out at a fixed rate of 2.2 per second, so a fully visible one
    // is gone after about 0.45 seconds.
    if (mfPrevDescAlpha > 0)
        mfPrevDescAlpha = std::max(0.0f, mfPrevDescAlpha - 2.2f * afTimeStep);
    if (mbMessageActive)
        mfMessageAlpha = std::min(1.0f, mfMessageAlpha + 3.5f * afTimeStep);
    else if (mfMessageAlpha > 0)
        mfMessageAlpha = std::max(0.0f, mfMessageAlpha - 1.5f * afTimeStep);
    for (cWidgetImage* pWidget : mvWidgets)
    {
        cColor col = pWidget->GetColorMul();
        // Only the alpha is replaced, so the widgets fade with the screen and keep their own
        // colours.
        col.a = mfAlpha;
        pWidget->SetColorMul(col);
    }
    gpBase->mpHintHandler->UpdateHintText(afTimeStep);
    // Steps the flash from here so that it goes on while the inventory is open, for instance after
    // a sanity item was used.
    if (gpBase->mpEffectHandler->GetSanityGainFlash())
        gpBase->mpEffectHandler->GetSanityGainFlash()->Update(afTimeStep);
}

void cKazInventory::ExitPressed()
{
    // Once the fade out has begun, further presses are ignored.
    if (!mbActive)
        return;
    // An open message takes the first press. It only hides the message, and the next press closes
    // the inventory.
    if (mbMessageActive)
    {
        mbMessageActive = false;
        return;
    }
    // Input, mouse pointer and GUI focus are taken away at once, so nothing can be clicked during
    // the fade out. Update sets the next input state when the fade has ended.
    gpBase->mCoreHooks.mpInputControl->ChangeState(eKazInputState_None);
    if (mpScreen)
        mpScreen->SetDrawMouse(false);
    if (gpBase->mpEngine->GetGui())
        gpBase->mpEngine->GetGui()->SetFocus(nullptr);
    mbActive = false;
    mbReturnFromJournal = false;
}

void cKazInventory::OpenJournal()
{
    if (!mbActive)
        return;
    ExitPressed();
    // Update reads this flag at the end of the fade to choose the journal over the game, and
    // OnLeaveContainer reads it to leave voices and volume as they are.
    mbOpenJournalOnExit = true;
}
