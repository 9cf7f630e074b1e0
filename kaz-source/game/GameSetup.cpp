// The game's top level: the only place that sees every folder, so the module order and the
// loader registrations are written here once.
#include "core/KazBase.h"
#include "core/ModuleSetup.h"
#include "core/CompletionValues.h"
#include "control/DebugHandler.h"
#include "core/HelpFuncs.h"
#include "control/InputHandler.h"
#include "control/CoreQueries.h"
#include "control/GameStarter.h"
#include "core/ProgressLogHandler.h"
#include "hud/CompletionCountHandler.h"
#include "hud/GameCompletionValues.h"
#include "hud/EffectHandler.h"
#include "hud/EffectRenderer.h"
#include "hud/HintHandler.h"
#include "hud/InsanityHandler.h"
#include "hud/LoadScreenHandler.h"
#include "hud/MessageHandler.h"
#include "hud/MusicHandler.h"
#include "hud/PostEffectHandler.h"
#include "inventory/Inventory.h"
#include "inventory/Journal.h"
#include "map/MapHandler.h"
#include "map/MapHelper.h"
#include "menu/DemoEnd.h"
#include "menu/MainMenu.h"
#include "menu/PreMenu.h"
#include "player/Player.h"
#include "save/SaveHandler.h"
#include "save/SavedMapStore.h"
#include "script/GlobalDataHandler.h"
#include "script/ScriptHandler.h"
#include "enemies/Enemy_Grunt.h"
#include "enemies/Enemy_WaterLurker.h"
#include "map/AreaNodes.h"
#include "map/Area_Examine.h"
#include "map/Area_Flashback.h"
#include "map/Area_Insanity.h"
#include "map/Area_Liquid.h"
#include "map/Area_Script.h"
#include "map/Area_Sign.h"
#include "map/Area_SlimeDamage.h"
#include "map/Rope.h"
#include "map/StaticProp.h"
#include "props/Prop_Button.h"
#include "props/Prop_Chest.h"
#include "props/Prop_LevelDoor.h"
#include "props/Prop_Lever.h"
#include "props/Prop_MoveObject.h"
#include "props/Prop_Object.h"
#include "props/Prop_SwingDoor.h"
#include "props/Prop_Wheel.h"
#include "specialprops/Prop_Critter_Bug.h"
#include "specialprops/Prop_Critter_Spider.h"
#include "specialprops/Prop_Item.h"
#include "specialprops/Prop_Lamp.h"
#include "specialprops/Prop_OilBarrel.h"
#include "specialprops/Prop_Photocell.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

// Each module goes through the same three steps: it is created, handed to the base, which
// registers it and returns the same pointer, and cast back to its own class for the member. The
// cast is unchecked, so the class in the cast must match the class after new. Modules added with
// AddGlobalModule belong to no container, while AddModule takes the name of one.
void KazCreateModules(cKazBase* apBase)
{
    apBase->mpInputHandler =
        static_cast<cKazInputHandler*>(apBase->AddGlobalModule(new cKazInputHandler()));
    // A second view of the input handler just made, not another object. It holds only as long as
    // that module lives, and it must be set after mpInputHandler has its value.
    apBase->mpInputControl = apBase->mpInputHandler;
    apBase->mpHelpFuncs = static_cast<cKazHelpFuncs*>(apBase->AddGlobalModule(new cKazHelpFuncs()));
    apBase->mpSaveHandler =
        static_cast<cKazSaveHandler*>(apBase->AddGlobalModule(new cKazSaveHandler()));
    // Before the map handler, which makes its collection at once; outlives every module.
    static cKazSavedMapStore savedMapStore;
    // The base receives a bare address, so the store has to be static: a plain local would be gone
    // when this function returns. It is built on the first call only, and a second call would hand
    // out the same store with whatever it then holds.
    apBase->mpWorldSavedMaps = &savedMapStore;
    apBase->mpScriptHandler =
        static_cast<cKazScriptHandler*>(apBase->AddGlobalModule(new cKazScriptHandler()));
    apBase->mpProgressLogHandler =
        static_cast<cKazProgressLogHandler*>(apBase->AddGlobalModule(new cKazProgressLogHandler()));
    // From here on modules are registered under a container name. The five before it are global.
    apBase->mpMapHandler =
        static_cast<cKazMapHandler*>(apBase->AddModule(new cKazMapHandler(), "Default"));
    apBase->mpMapHelper =
        static_cast<cKazMapHelper*>(apBase->AddModule(new cKazMapHelper(), "Default"));
    apBase->mpPlayer = static_cast<cKazPlayer*>(apBase->AddModule(new cKazPlayer(), "Default"));
    // The player again, reached through a narrower member, so that code in the core can use it
    // without knowing the player's class.
    apBase->mpPlayerBodySave = apBase->mpPlayer;
    apBase->mpInsanityHandler =
        static_cast<cKazInsanityHandler*>(apBase->AddModule(new cKazInsanityHandler(), "Default"));
    apBase->mpDebugHandler =
        static_cast<cKazDebugHandler*>(apBase->AddModule(new cKazDebugHandler(), "Default"));
    apBase->mpDebugView = apBase->mpDebugHandler;
    apBase->mpEffectRenderer =
        static_cast<cKazEffectRenderer*>(apBase->AddModule(new cKazEffectRenderer(), "Default"));
    apBase->mpMusicHandler =
        static_cast<cKazMusicHandler*>(apBase->AddModule(new cKazMusicHandler(), "Default"));
    apBase->mpMessageHandler =
        static_cast<cKazMessageHandler*>(apBase->AddModule(new cKazMessageHandler(), "Default"));
    apBase->mpEffectHandler =
        static_cast<cKazEffectHandler*>(apBase->AddModule(new cKazEffectHandler(), "Default"));
    apBase->mpCompletionCountHandler = static_cast<cKazCompletionCountHandler*>(
        apBase->AddModule(new cKazCompletionCountHandler(), "Default"));
    // Static for the same reason as the map store: KazSetCompletionValues is given the address,
    // and the object must still exist when the values are asked for after this function has ended.
    static cKazGameCompletionValues completionValues;
    KazSetCompletionValues(&completionValues);
    // The core's questions about the map, the player and the frame, answered from above.
    static cKazCoreQueries coreQueries;
    // One object fills three members, each of which sees a different interface of it. As it is
    // static, the base must not delete it through any of them.
    apBase->mpBackgroundScreen = &coreQueries;
    apBase->mpProgressLogState = &coreQueries;
    apBase->mpModelCacheSource = &coreQueries;
    // This one is likewise a static object that is lent to the base and is not registered as a
    // module, so it gets no module messages.
    static cKazGameStarter gameStarter;
    apBase->mpGameStart = &gameStarter;
    apBase->mpGlobalDataHandler = static_cast<cKazGlobalDataHandler*>(
        apBase->AddModule(new cKazGlobalDataHandler(), "Default"));
    apBase->mpHintHandler =
        static_cast<cKazHintHandler*>(apBase->AddModule(new cKazHintHandler(), "Default"));
    apBase->mpPostEffectHandler = static_cast<cKazPostEffectHandler*>(
        apBase->AddModule(new cKazPostEffectHandler(), "Default"));
    // The container names of the two menus must stay spelled as in KazStartFirstScreen, which
    // selects "PreMenu" or "MainMenu" by the same text.
    apBase->mpPreMenu = static_cast<cKazPreMenu*>(apBase->AddModule(new cKazPreMenu(), "PreMenu"));
    apBase->mpMainMenu =
        static_cast<cKazMainMenu*>(apBase->AddModule(new cKazMainMenu(), "MainMenu"));
    apBase->mpInventory =
        static_cast<cKazInventory*>(apBase->AddModule(new cKazInventory(), "Inventory"));
    apBase->mpJournal = static_cast<cKazJournal*>(apBase->AddModule(new cKazJournal(), "Journal"));
    apBase->mpDemoEnd = static_cast<cKazDemoEnd*>(apBase->AddModule(new cKazDemoEnd(), "DemoEnd"));
    // The last of the 24 modules: 5 global ones, 13 in "Default" and 6 in containers of their own.
    // KazStartFirstScreen uses this handler without a null check, so the modules must exist before
    // the first screen is started.
    apBase->mpLoadScreenHandler = static_cast<cKazLoadScreenHandler*>(
        apBase->AddModule(new cKazLoadScreenHandler(), "LoadScreen"));

    // What the world asks of the tiers above it.
    apBase->mpWorldMessages = apBase->mpMessageHandler;
    // These lines create nothing and only copy pointers from the members filled above, converted
    // to the interfaces the world uses. They therefore have to stay behind the creation of the
    // modules: moved up, a line would copy the member's earlier value. A module replaced later
    // would also need its copy here set again.
    apBase->mpWorldInsanity = apBase->mpInsanityHandler;
    apBase->mpWorldEffects = apBase->mpEffectHandler;
    apBase->mpWorldRenderEffects = apBase->mpEffectRenderer;
    apBase->mpWorldHints = apBase->mpHintHandler;
    apBase->mpWorldPostEffects = apBase->mpPostEffectHandler;
    apBase->mpWorldCompletion = apBase->mpCompletionCountHandler;
    apBase->mpWorldGlobalData = apBase->mpGlobalDataHandler;
    apBase->mpWorldMusic = apBase->mpMusicHandler;
    apBase->mpWorldInventory = apBase->mpInventory;
    apBase->mpWorldLoadScreen = apBase->mpLoadScreenHandler;
}

// Gives the resources one loader object for each type. The string is the name the loader is
// registered under and need not follow the class name: cKazPropLoader_Critter_Bug, for example, is
// known as "CritterBug". A new prop, enemy or area class needs its line here as well as its
// include above.
void KazAddLoaders(cResources* apResources)
{
    apResources->AddEntityLoader(new cKazStaticPropLoader("StaticProp"), false);
    apResources->AddEntityLoader(new cKazPropLoader_Object("Object"), false);
    apResources->AddEntityLoader(new cKazPropLoader_SwingDoor("SwingDoor"), false);
    apResources->AddEntityLoader(new cKazPropLoader_Lever("Lever"), false);
    apResources->AddEntityLoader(new cKazPropLoader_Wheel("Wheel"), false);
    apResources->AddEntityLoader(new cKazPropLoader_Lamp("Lamp"), false);
    apResources->AddEntityLoader(new cKazPropLoader_Photocell("Photocell"), false);
    apResources->AddEntityLoader(new cKazPropLoader_MoveObject("MoveObject"), false);
    apResources->AddEntityLoader(new cKazPropLoader_Item("Item"), false);
    apResources->AddEntityLoader(new cKazPropLoader_Chest("Chest"), false);
    apResources->AddEntityLoader(new cKazPropLoader_LevelDoor("LevelDoor"), false);
    apResources->AddEntityLoader(new cKazPropLoader_Button("Button"), false);
    apResources->AddEntityLoader(new cKazPropLoader_OilBarrel("OilBarrel"), false);
    apResources->AddEntityLoader(new cKazPropLoader_Critter_Bug("CritterBug"), false);
    apResources->AddEntityLoader(new cKazPropLoader_Critter_Spider("CritterSpider"), false);
    // Enemies share the entity registration with the props and are told apart by the "Enemy_"
    // prefix in their names.
    apResources->AddEntityLoader(new cKazEnemyLoader_Grunt("Enemy_Grunt"), false);
    apResources->AddEntityLoader(new cKazEnemyLoader_WaterLurker("Enemy_WaterLurker"), false);

    // Areas are registered through a separate call. The first three loaders are for plain nodes,
    // and the rope is registered as an area too, although it has its own loader class.
    apResources->AddAreaLoader(new cKazAreaNodeLoader_PlayerStart("PlayerStart"), false);
    apResources->AddAreaLoader(new cKazAreaNodeLoader_PathNode("PathNode"), false);
    apResources->AddAreaLoader(new cKazAreaNodeLoader_PosNode("PosNode"), false);
    apResources->AddAreaLoader(new cKazAreaLoader_Script("Script"), false);
    apResources->AddAreaLoader(new cKazAreaLoader_Flashback("Flashback"), false);
    apResources->AddAreaLoader(new cKazAreaLoader_Liquid("Liquid"), false);
    apResources->AddAreaLoader(new cKazAreaLoader_Insanity("Insanity"), false);
    apResources->AddAreaLoader(new cKazAreaLoader_Examine("Examine"), false);
    apResources->AddAreaLoader(new cKazAreaLoader_Sign("Sign"), false);
    apResources->AddAreaLoader(new cKazAreaLoader_SlimeDamage("SlimeDamage"), false);
    apResources->AddAreaLoader(new cKazAreaRopeLoader("Rope"), false);
}

// Picks one of three starts from two flags and returns true at once for both menu cases. Only the
// direct game start can fail.
bool KazStartFirstScreen(cKazBase* apBase)
{
    cUpdater* pUpdater = apBase->mpEngine->GetUpdater();
    // The pre-menu needs both flags. With mbShowMenu false and mbShowPreMenu true, this test and
    // the next one fail, and the game starts directly.
    if (apBase->mbShowMenu && apBase->mbShowPreMenu)
    {
        pUpdater->SetContainer("PreMenu");
        return true;
    }
    if (apBase->mbShowMenu)
    {
        // The menu screen is drawn before the switch to the main menu's container, while the
        // previous container is still the current one.
        apBase->mpLoadScreenHandler->DrawMenuScreen();
        pUpdater->SetContainer("MainMenu");
        return true;
    }
    // No menus: the default profile's game at once, in the profile's or the init file's map.
    apBase->mpSettings->CreateProfile(apBase->mpSettings->msDefaultProfileName);
    // The profile is created first, then selected under the same name, and only then is the user
    // config set up. Keep this order, since each step builds on the one before.
    apBase->mpSettings->SetProfile(apBase->mpSettings->msDefaultProfileName);
    if (!apBase->InitUserConfig())
        return false;
    // The result of the game start becomes the result of the whole step, so a game that cannot
    // start makes KazStartUp free what it made and report failure.
    return apBase->StartGame("", "", "");
}
