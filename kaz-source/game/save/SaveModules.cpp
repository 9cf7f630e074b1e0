/*
 * Builds the one table through which a save takes, restores and resets the game's modules. A row
 * ties a part of the save record to a live handler reached through gpBase: one function fills the
 * part from the handler, one writes it back for a given map, one resets the handler. The map row
 * saves whatever map the map handler has as current, but restores into the map it is handed.
 */
#include "save/SaveModules.h"

#include "core/KazBase.h"
#include "hud/EffectHandler.h"
#include "hud/HintHandler.h"
#include "hud/InsanityHandler.h"
#include "hud/LoadScreenHandler.h"
#include "hud/MessageHandler.h"
#include "hud/MusicHandler.h"
#include "inventory/Inventory.h"
#include "inventory/Journal.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "save/SaveGameData.h"
#include "script/GlobalDataHandler.h"

typedef cKazSaveGame_SaveData tData;

// Whoever walks the rows must test a function pointer for null before calling it: the map row has
// no reset, and the messages row has nothing but a reset.
const std::vector<cKazSaveModule>& KazSaveModules()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lambdas capture nothing, which lets them convert to the plain function pointers
    // of a row, and they read gpBase when called, not when the table is built. A new row must
    // stand where its restore may run, since position sets the order.
    static const std::vector<cKazSaveModule> vModules = {
        {"map", [](tData& d) { d.mMap.FromMap(gpBase->mpMapHandler->GetCurrentMap()); },
         [](tData& d, cKazMap* apMap) { d.mMap.ToMap(apMap); }, nullptr},
        {"hints", [](tData& d) { d.mHintHandler.FromHintHandler(gpBase->mpHintHandler); },
         [](tData& d, cKazMap* apMap)
         { d.mHintHandler.ToHintHandler(apMap, gpBase->mpHintHandler); },
         []() { gpBase->mpHintHandler->Reset(); }},
        {"player", [](tData& d) { d.mPlayer.FromPlayer(gpBase->mpPlayer); },
         [](tData& d, cKazMap* apMap) { d.mPlayer.ToPlayer(apMap, gpBase->mpPlayer); },
         []() { gpBase->mpPlayer->Reset(); }},
        {"inventory", [](tData& d) { d.mInventory.FromInventory(gpBase->mpInventory); },
         [](tData& d, cKazMap* apMap) { d.mInventory.ToInventory(apMap, gpBase->mpInventory); },
         []() { gpBase->mpInventory->Reset(); }},
        {"journal", [](tData& d) { d.mJournal.FromJournal(gpBase->mpJournal); },
         [](tData& d, cKazMap* apMap) { d.mJournal.ToJournal(apMap, gpBase->mpJournal); },
         []() { gpBase->mpJournal->Reset(); }},
        {"music", [](tData& d) { d.mMusicHandler.FromMusicHandler(gpBase->mpMusicHandler); },
         [](tData& d, cKazMap* apMap)
         { d.mMusicHandler.ToMusicHandler(apMap, gpBase->mpMusicHandler); },
         []() { gpBase->mpMusicHandler->Reset(); }},
        {"messages", nullptr, nullptr, []() { gpBase->mpMessageHandler->Reset(); }},
        {"effects", [](tData& d) { d.mEffectHandler.FromEffectHandler(gpBase->mpEffectHandler); },
         [](tData& d, cKazMap* apMap)
         { d.mEffectHandler.ToEffectHandler(apMap, gpBase->mpEffectHandler); },
         []() { gpBase->mpEffectHandler->Reset(); }},
        {"global variables",
         [](tData& d) { d.mGlobalDataHandler.FromGlobalDataHandler(gpBase->mpGlobalDataHandler); },
         [](tData& d, cKazMap* apMap)
         { d.mGlobalDataHandler.ToGlobalDataHandler(apMap, gpBase->mpGlobalDataHandler); },
         []() { gpBase->mpGlobalDataHandler->Reset(); }},
        {"insanity",
         [](tData& d) { d.mInsanityHandler.FromInsanityHandler(gpBase->mpInsanityHandler); },
         [](tData& d, cKazMap* apMap)
         { d.mInsanityHandler.ToInsanityHandler(apMap, gpBase->mpInsanityHandler); },
         []() { gpBase->mpInsanityHandler->Reset(); }},
        {"load screen",
         [](tData& d) { d.mLoadScreenHandler.FromLoadScreenHandler(gpBase->mpLoadScreenHandler); },
         [](tData& d, cKazMap* apMap)
         { d.mLoadScreenHandler.ToLoadScreenHandler(apMap, gpBase->mpLoadScreenHandler); },
         []() { gpBase->mpLoadScreenHandler->Reset(); }},
    };
    return vModules;
}
