#pragma once
// The game's one application object, reached everywhere through gpBase. It owns the engine,
// its settings (the configuration files among them) and every game module. The game's top level
// runs the start-up through the base's public steps (KazStartUp in GameMain.h); Run runs the
// engine's main loop and Exit the shut-down. Modules reach each other only through its members.
//
// How long each member lives; game code tests only what may be null within its window:
// - gpBase itself exists whenever game code runs, from vyrMain's start to its end (in a test,
//   the harness's base or the test's own), so it is never tested for null; only a
//   destructor of something a test may keep past its base (a map, the inventory page) does.
// - From construction: the hook slots (never null: a do-nothing object before the game's top
//   level puts its own in, and again after ExitGame), the settings object mpSettings with its
//   paths and names, the HUD geometry.
// - mpEngine: from InitEngine to the base's destruction, after ExitGame.
// - The configuration files in mpSettings: from InitMainConfig / InitUserConfig to
//   ExitConfig.
// - mpGameHudSet, mpGameDebugSet, mpDefaultFont: from InitGameSets; the engine owns them.
// - The game modules, mpInputHandler to mpDemoEnd: from KazInitGame, where KazCreateModules
//   makes them in one order, to ExitGame. A module's constructor reaches only modules
//   made before it. ExitGame takes every module out of the base before it deletes any, so a
//   module's destructor finds the others null, never deleted: only destructors test them.
//   mpCredits is the one module made later, by the game that has credits; callers test it.
// - Map-bound things, mpMapBeingLoaded and the map handler's current map: only while a map
//   loads or is current; callers test them.
// - The player, a map's own tables, the inventory page, the journal, the save handler, the
//   enemies and the insanity events are also built by tests and fuzz targets on a bare base
//   (vyrtest::cNoGameBase, vyrfuzz::BareBase); their code tests for a missing engine or module.
#include <utility>
#include <vector>

#include "core/CoreHooks.h"
#include "core/KazUpdateable.h"
#include "core/Settings.h"
#include "core/WorldHooks.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cConfigFile;
    class cEngine;
    class cGuiSet;
    class cViewport;
    class iFontData;
} // namespace vyr

class cKazConfigHandler;
class cKazStartNotice;
class cKazCustomStorySettings;
class cKazInputHandler;
class cKazEffectHandler;
class cKazMapHandler;
class cKazMapHelper;
class cKazDebugHandler;
class cKazSaveHandler;
class cKazScriptHandler;
class cKazHelpFuncs;
class cKazEffectRenderer;
class cKazInventory;
class cKazPreMenu;
class cKazMainMenu;
class cKazPlayer;
class cKazMusicHandler;
class cKazMessageHandler;
class cKazJournal;
class cKazCompletionCountHandler;
class cKazGlobalDataHandler;
class cKazHintHandler;
class cKazPostEffectHandler;
class cKazInsanityHandler;
class cKazProgressLogHandler;
class cKazLoadScreenHandler;
class cKazCredits;
class cKazDemoEnd;

// Where the start-up stopped, for callers that need more than the error text.
enum eKazInitPhase
{
    eKazInitPhase_None,
    eKazInitPhase_InitFile,
    eKazInitPhase_Settings,
    eKazInitPhase_Engine,
    eKazInitPhase_Features,
    eKazInitPhase_Modules,
    eKazInitPhase_Done
};

class cKazBase
{
public:
    cKazBase();
    // Destroys the engine, the custom story and the settings; the modules and files went with
    // Exit.
    ~cKazBase();

    cKazBase(const cKazBase&) = delete;
    cKazBase& operator=(const cKazBase&) = delete;

    void Run();
    void Exit();

    void InitOver();
    void ExitGame();
    void ExitConfig();
    void ExitEngine();

    iKazUpdateable* AddGlobalModule(iKazUpdateable* apModule);
    iKazUpdateable* AddModule(iKazUpdateable* apModule, const vyr::tString& asContainer);
    // Calls the message's operation on every module in creation order; apData is the map of
    // the map messages. Values outside the enumeration call nothing.
    void RunModuleMessage(eKazUpdateableMessage aMessage, void* apData = nullptr);
    // The engine's Reset to every updateable of every container.
    void Reset();

    // Ends the running game as a failed start-up ends: the main loop stops, and the program
    // shows the message in a critical message box and exits with code 1.
    void QuitWithError(const vyr::tWString& asMessage);
    bool mbQuitWithError = false;

    void PreloadParticleSystem(const vyr::tString& asFile);
    void PreloadSound(const vyr::tString& asFile);

    // Main init file and user folders.
    bool ParseCommandLine(const vyr::tString& asCommandLine);
    bool InitApp();

    // Engine start-up and the graphics features the renderer needs.
    bool InitEngine();
    bool CheckFeatureSupport();
    void RaiseCrashFlag();
    bool CheckCrashFlag();
    void LowerCrashFlag();

    // The base's part of the game layer, before the modules are made: the HUD's size, the
    // "GameHud" and "GameDebug" sets, the default font and the modules' update containers.
    void InitGameSets();
    // After the first screen: tells the player on screen of the start's problems, and keeps
    // defaults standing in for the user's main settings from being saved over them unchanged.
    void ShowStartProblems();
    // After a failed start step, what the start made before it stopped: modules and settings.
    void FreeAfterFailedStart();

    // Takes ownership of the story (null for none); false when it is already the active one.
    bool SetCustomStory(cKazCustomStorySettings* apSettings);
    bool StartCustomStory();
    // A new game: empty arguments fall back to the story, the user settings, then the main
    // init file's start map.
    bool StartGame(const vyr::tString& asMapFile, const vyr::tString& asMapFolder,
                   const vyr::tString& asStartPos);

    // The settings' loads and saves with the modules' keys, and the language.
    bool InitMainConfig();
    // The current profile's files; false when no profile is set or they cannot be loaded.
    bool InitUserConfig();
    void SaveConfig();
    // Writes the handler's, the modules' and the base's keys into the main settings object.
    void FillMainConfig();
    bool LoadLanguage(const vyr::tString& asLanguageFile, bool abForce);

    vyr::cEngine* mpEngine;
    // From construction to destruction; the files in it from their load to ExitConfig.
    cKazSettings* mpSettings;

    vyr::cGuiSet* mpGameDebugSet;
    vyr::cGuiSet* mpGameHudSet;
    vyr::iFontData* mpDefaultFont;

    vyr::cVector2f mvHudVirtualStartSize;
    vyr::cVector2f mvHudVirtualSize;
    vyr::cVector2f mvHudVirtualOffset;
    vyr::cVector3f mvHudVirtualStartPos;

    cKazCustomStorySettings* mpCustomStory;
    cKazConfigHandler* mpConfigHandler;

    cKazInputHandler* mpInputHandler;
    cKazEffectHandler* mpEffectHandler;
    cKazMapHandler* mpMapHandler;
    cKazMapHelper* mpMapHelper;
    cKazDebugHandler* mpDebugHandler;
    cKazSaveHandler* mpSaveHandler;
    cKazScriptHandler* mpScriptHandler;
    cKazHelpFuncs* mpHelpFuncs;
    cKazEffectRenderer* mpEffectRenderer;
    cKazInventory* mpInventory;
    cKazPreMenu* mpPreMenu;
    cKazMainMenu* mpMainMenu;
    cKazPlayer* mpPlayer;
    cKazMusicHandler* mpMusicHandler;
    cKazMessageHandler* mpMessageHandler;
    cKazJournal* mpJournal;
    cKazCompletionCountHandler* mpCompletionCountHandler;
    cKazGlobalDataHandler* mpGlobalDataHandler;
    cKazHintHandler* mpHintHandler;
    cKazPostEffectHandler* mpPostEffectHandler;
    cKazInsanityHandler* mpInsanityHandler;
    cKazProgressLogHandler* mpProgressLogHandler;
    cKazLoadScreenHandler* mpLoadScreenHandler;
    cKazCredits* mpCredits;
    cKazDemoEnd* mpDemoEnd;

    // What the world and the core ask of the tiers above them; never null.
    cKazWorldHooks mWorldHooks;
    cKazCoreHooks mCoreHooks;

    vyr::tString msGameName;
    vyr::tWString msErrorMessage;

    bool mbShowPreMenu;
    bool mbShowMenu;

    vyr::tString msStartMapFile;
    vyr::tString msStartMapFolder;
    vyr::tString msStartMapPos;

    bool mbExitMenuDirectly;

    cKazMap* mpMapBeingLoaded;

    // Every game module in creation order; owned.
    std::vector<iKazUpdateable*> mvModules;

    // The step the start-up reached; eKazInitPhase_Done after a full start-up.
    eKazInitPhase mInitPhase;

    // Start-up problems the player is told about on screen: (language entry, extra line).
    std::vector<std::pair<vyr::tString, vyr::tWString>> mvStartNotices;
    cKazStartNotice* mpStartNotice;

private:
    // Shows the notices of mvStartNotices not shown yet over the current screen, in place of
    // an earlier notice.
    void CreateStartNotice();

    // Language files missing from every folder of the chain end the start-up.
    bool mbLanguageLoaded;
    // Entries of mvStartNotices already shown, and the viewport of the last notice.
    size_t mlStartNoticesShown = 0;
    vyr::cViewport* mpStartNoticeViewport = nullptr;
    std::vector<cKazStartNotice*> mvOldStartNotices;
};

extern cKazBase* gpBase;

// The graphics features the deferred renderer needs, from the device's capability values:
// false with the first missing one's text.
bool KazCheckGraphicFeatures(int alShaderModel2, int alMaxDrawBuffers, int alPackedDepthStencil,
                             vyr::tWString& asError);

void ProgLog(int alLevel, const vyr::tWString& asMessage);

// 0 for "x", 1 for "y", 2 for "z" in any letter case; anything else is logged and gives 0.
int StringToAxis(const vyr::tString& asAxis);

// Widens a GUI set's virtual size for screens wider than 4:3, keeping the design height and
// its proportions; the extra width is centred by the offset.
void KazCalcGuiSetOffset(const vyr::cVector2f& avStartSize, const vyr::cVector2f& avScreenSize,
                         vyr::cVector2f& avVirtualSize, vyr::cVector2f& avOffset);
// The same for the graphics device's current screen size.
void KazCalcGuiSetScreenOffset(const vyr::cVector2f& avStartSize, vyr::cVector2f& avVirtualSize,
                               vyr::cVector2f& avOffset);
// A screen's GUI set fitted to the screen that way from avStartSize, drawn by a viewport of
// its own; set and viewport start inactive and hidden. The viewport.
vyr::cViewport* KazSetUpScreenGuiSet(vyr::cGuiSet* apSet, const vyr::cVector2f& avStartSize,
                                     vyr::cVector2f& avVirtualSize, vyr::cVector2f& avOffset);
