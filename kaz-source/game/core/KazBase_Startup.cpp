// cKazBase: the game base's start-up steps: the main init file and user folders, the engine with
// the settings as its start values, the graphics features the renderer needs, and the game layer's
// sets, font and containers.
#include "core/KazBase.h"

#include <cstdio>

#include "core/ConfigHandler.h"
#include "core/CrashFlagGuard.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Renderer.h"
#include "graphics/RendererDeferred.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "physics/Physics.h"
#include "resources/ConfigFile.h"
#include "resources/FontManager.h"
#include "resources/MaterialManager.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "scene/Light.h"
#include "sound/LowLevelSound.h"
#include "sound/Sound.h"
#include "sound/SoundDeviceIdentifier.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

// Takes the program from its command line to a running engine with the HUD sets ready for the
// modules. ParseCommandLine picks the init file, InitApp reads file names and folders from it, and
// InitEngine turns the loaded main settings into a live engine, so InitMainConfig has to run
// between the last two. CheckFeatureSupport and InitGameSets use mpEngine without a test and come
// after it. A step that fails returns false with its reason in msErrorMessage. A flag file exists
// while InitEngine works, and the next start reads it to detect a start that died there.
bool cKazBase::ParseCommandLine(const tString& asCommandLine)
{
    // The whole command line is taken as the init file's path, with no splitting into options.
    mpSettings->msInitFile = cString::To16Char(asCommandLine);
    if (mpSettings->msInitFile.empty())
        mpSettings->msInitFile = L"config/main_init.cfg";
    return true;
}

// Only an unreadable init file or a bad save folder name fails here. A missing key just leaves its
// setting empty, and shows up later in the step that uses it.
bool cKazBase::InitApp()
{
    cConfigFile* pInitCfg = new cConfigFile(mpSettings->msInitFile);
    if (!pInitCfg->Load())
    {
        delete pInitCfg;
        msErrorMessage = L"Could not load main init file: " + mpSettings->msInitFile;
        return false;
    }

    mpSettings->msMainSaveFolder = pInitCfg->GetStringW("Directories", "MainSaveFolder", L"");
    mpSettings->msDefaultUserSettingsFile =
        pInitCfg->GetStringW("ConfigFiles", "DefaultUserSettings", L"");
    mpSettings->msDefaultUserKeysFile = pInitCfg->GetStringW("ConfigFiles", "DefaultUserKeys", L"");
    mpSettings->msDefaultMainSettingsFile =
        pInitCfg->GetStringW("ConfigFiles", "DefaultMainSettings", L"");
    mpSettings->msGameConfigFile = pInitCfg->GetStringW("ConfigFiles", "Game", L"");
    mpSettings->msMenuConfigFile = pInitCfg->GetStringW("ConfigFiles", "Menu", L"");
    mpSettings->msPreMenuConfigFile = pInitCfg->GetStringW("ConfigFiles", "PreMenu", L"");
    mpSettings->msDemoConfigFile = pInitCfg->GetStringW("ConfigFiles", "Demo", L"");
    mpSettings->msResourcesFile = pInitCfg->GetString("ConfigFiles", "Resources", "");
    mpSettings->msMaterialsFile = pInitCfg->GetString("ConfigFiles", "Materials", "");
    mpSettings->msDefaultBaseLanguage =
        pInitCfg->GetString("ConfigFiles", "DefaultBaseLanguage", "");
    mpSettings->msDefaultGameLanguage =
        pInitCfg->GetString("ConfigFiles", "DefaultGameLanguage", "");
    mpSettings->msBaseLanguageFolder = pInitCfg->GetString("Directories", "BaseLanguageFolder", "");
    mpSettings->msGameLanguageFolder = pInitCfg->GetString("Directories", "GameLanguageFolder", "");
    mpSettings->msCustomStoryPath = pInitCfg->GetString("Directories", "CustomStoryPath", "");
    msGameName = pInitCfg->GetString("Variables", "GameName", "");
    msStartMapFile = pInitCfg->GetString("StartMap", "File", "");
    msStartMapFolder = pInitCfg->GetString("StartMap", "Folder", "");
    msStartMapPos = pInitCfg->GetString("StartMap", "Pos", "");
    delete pInitCfg;

    // One folder inside the game's folder: a path here would make folders anywhere.
    tWString sCleanFolder;
    // The name must come back from KazCleanProfileName unchanged. One that would need cleaning is
    // refused rather than replaced, so the saves never land in a folder other than the one
    // configured. An empty name skips the check.
    if (!mpSettings->msMainSaveFolder.empty() &&
        (!KazCleanProfileName(mpSettings->msMainSaveFolder, sCleanFolder) ||
         sCleanFolder != mpSettings->msMainSaveFolder))
    {
        Error("MainSaveFolder '%s' of '%s' is not a folder name\n",
              cString::To8Char(mpSettings->msMainSaveFolder).c_str(),
              cString::To8Char(mpSettings->msInitFile).c_str());
        msErrorMessage = L"Invalid MainSaveFolder in main init file: " + mpSettings->msInitFile;
        return false;
    }

    const tWString sHome = cPlatform::GetSystemSpecialPath(eSystemPath_UserHome);
    // Listed from parent to child, since each folder is made inside the one before it. Folders
    // already there are left alone, and a failed creation is not reported here.
    const tWString vLevels[] = {
        L"Library", L"Library/Application Support", L"Library/Application Support/Kestrane",
        L"Library/Application Support/Kestrane/Morvane/",
        L"Library/Application Support/Kestrane/Morvane/" + mpSettings->msMainSaveFolder + L"/"};
    for (const tWString& sLevel : vLevels)
    {
        if (!cPlatform::FolderExists(sHome + sLevel))
            cPlatform::CreateFolder(sHome + sLevel);
    }

    // The same path as the last level above; its closing slash lets file names be appended
    // directly.
    mpSettings->msMainSavePath = sHome + L"Library/Application Support/Kestrane/Morvane/" +
                                 mpSettings->msMainSaveFolder + L"/";
    mpSettings->msCrashFlagFile = mpSettings->msMainSavePath + L"crash_flag";
    mpSettings->msFirstStartFlagFile = mpSettings->msMainSavePath + L"first_start_flag";

    // The logs lie in the save folder, so they can be set only once it has been made. The folder
    // name error above is therefore reported before this log file is in use.
    SetLogFile(mpSettings->msMainSavePath + L"vyr.log");
    SetUpdateLogFile(mpSettings->msMainSavePath + L"vyr_update.log");
    return true;
}

//------------------------------------------------------------------

void cKazBase::RaiseCrashFlag()
{
    // Armed before the file exists: a stop signal between the two would leave the flag behind.
    KazCrashFlagGuardArm(mpSettings->msCrashFlagFile);
    // The file stays empty because only its existence is tested. If it cannot be opened, the start
    // goes on without a flag, and a crash would then go unnoticed by the next start.
    FILE* pFile = cPlatform::OpenFile(mpSettings->msCrashFlagFile, L"w");
    if (pFile)
        fclose(pFile);
}

// InitMainConfig asks this before InitEngine raises the flag for the current start. Asked during
// InitEngine, it would report the running start itself.
bool cKazBase::CheckCrashFlag()
{
    return cPlatform::FileExists(mpSettings->msCrashFlagFile);
}

// InitEngine calls this on each of its return paths, failures included, so that a start which ends
// with an error message is not taken for a crash next time. After a failed engine creation
// mpEngine is null here.
void cKazBase::LowerCrashFlag()
{
    KazCrashFlagGuardDisarm(mpEngine);
    cPlatform::RemoveFile(mpSettings->msCrashFlagFile);
}

// Needs mpConfigHandler and the main settings file, both from InitMainConfig. Failing to create
// the engine, load the resource folders or load the game's language ends the start; missing
// surface data is only logged.
bool cKazBase::InitEngine()
{
    RaiseCrashFlag();
    cKazConfigHandler* pCfg = mpConfigHandler;

    cEngineInitVars vars;
    vars.mlUpdatesPerSec = 60;
    vars.mlScreenWidth = pCfg->mlScreenWidth;
    vars.mlScreenHeight = pCfg->mlScreenHeight;
    vars.mbFullscreen = pCfg->mbFullScreen;
    vars.mlScreenBpp = 32;
    vars.mlMultisampling = 0;
    vars.msWindowCaption = msGameName + " Loading...";
    vars.mvWindowPosition = cVector2l(-1, -1);
    vars.mGpuProgramFormat = static_cast<eGpuProgramFormat>(2);
    vars.mlSoundDevice = pCfg->mlSoundDevice;
    vars.mbSoundUseEnvironment = false;
    vars.mbSoundThreading = true;
    vars.mbSoundVoiceManagement = true;
    vars.mbSoundLowLevelLogging = false;
    vars.mlSoundStreamUpdateFreq = 10;
    vars.mlSoundMaxChannels = pCfg->mlSoundMaxChannels;
    vars.mlSoundMonoSourceHint = 0;
    vars.mlSoundStereoSourceHint = 0;
    vars.mlSoundStreamBufferSize = pCfg->mlSoundStreamBufferSize;
    vars.mlSoundStreamBufferCount = pCfg->mlSoundStreamBuffers;
    vars.mbGrabInput = true;

    // These are static members, so they can be set before any renderer exists. They are set ahead
    // of CreateVYREngine so that the values are in place while the engine is being built.
    iRenderer::mShadowMapQuality = pCfg->mlShadowQuality;
    iRenderer::mShadowMapResolution = static_cast<eShadowMapResolution>(pCfg->mlShadowResolution);
    iRenderer::mParallaxQuality = pCfg->mlParallaxQuality;
    iRenderer::mbParallaxEnabled = pCfg->mbParallaxEnabled;
    iRenderer::mbRefractionEnabled = pCfg->mbRefraction;
    // A setting of 0 gives a divisor of 2, a buffer of half size; any other value gives 1, the
    // full size.
    cRendererDeferred::mlSSAOBufferSizeDiv = pCfg->mlSSAOResolution == 0 ? 2 : 1;
    cRendererDeferred::mlSSAONumOfSamples = pCfg->mlSSAOSamples;
    cRendererDeferred::mbSSAOLoaded = pCfg->mbSSAOActive;
    // The G-buffer values are read straight from the main settings file, with 0 and 3 used when
    // the keys are missing.
    cRendererDeferred::mGBufferType =
        mpSettings->mpMainConfig->GetInt("Graphics", "GBufferType", 0);
    cRendererDeferred::mlNumOfGBufferTextures =
        mpSettings->mpMainConfig->GetInt("Graphics", "NumOfGBufferTextures", 3);
    cRendererDeferred::mbEdgeSmoothLoaded = pCfg->mbEdgeSmooth;

    mpEngine = CreateVYREngine(eVyrAPI_SDL, kVyrSetup_All, &vars);
    if (mpEngine == nullptr)
    {
        LowerCrashFlag();
        msErrorMessage = L"Could not create the engine!";
        return false;
    }

    // From here on the settings go through the engine's own objects, so they can be applied only
    // after its creation.
    iLowLevelGraphics* pLowGfx = mpEngine->GetGraphics()->GetLowLevel();
    pLowGfx->SetVsyncActive(pCfg->mbVsync);
    pLowGfx->SetGammaCorrection(mpSettings->mpMainConfig->GetFloat("Graphics", "Gamma", 1.0f));

    mpEngine->SetLimitFPS(mpSettings->mpMainConfig->GetBool("Engine", "LimitFPS", false));
    mpEngine->SetSleepWhenOutOfFocus(
        mpSettings->mpMainConfig->GetBool("Engine", "SleepWhenOutOfFocus", true));

    cResources* pResources = mpEngine->GetResources();
    cMaterialManager* pMatManager = pResources->GetMaterialManager();
    pMatManager->SetTextureSizeLevel(static_cast<unsigned int>(pCfg->mlTextureQuality));
    pMatManager->SetTextureFilter(static_cast<eTextureFilter>(pCfg->mlTextureFilter));
    pMatManager->SetTextureAnisotropy(pCfg->mfTextureAnisotropy);

    mpEngine->GetSound()->GetLowLevel()->SetVolume(
        mpSettings->mpMainConfig->GetFloat("Sound", "Volume", 1.0f));

    // Without its folders the game would start and fail at the first file it looks for.
    if (!pResources->LoadResourceDirsFile(mpSettings->msResourcesFile))
    {
        Error("Could not load the resource folder list '%s'\n",
              mpSettings->msResourcesFile.c_str());
        // The engine already exists at this point. It stays in mpEngine, and the base's destructor
        // destroys it.
        LowerCrashFlag();
        msErrorMessage = L"Could not load resource folder list: " +
                         cString::To16Char(mpSettings->msResourcesFile);
        return false;
    }
    if (!mpEngine->GetPhysics()->LoadSurfaceData(mpSettings->msMaterialsFile))
        Error("Could not load the surface data '%s'\n", mpSettings->msMaterialsFile.c_str());

    // Comes after the resource folders are loaded, because LoadLanguage looks for files through
    // them. Its return value only tells whether the language changed, so success is read from
    // mbLanguageLoaded instead.
    LoadLanguage(mpSettings->mpMainConfig->GetString("Main", "StartLanguage",
                                                     mpSettings->msDefaultGameLanguage),
                 false);
    if (!mbLanguageLoaded)
    {
        LowerCrashFlag();
        // Rebuilds the path LoadLanguage tried first for the game's texts, extension included: a
        // StartLanguage of "english" is reported as "english.lang" in the game language folder.
        msErrorMessage =
            L"Could not load language file: " +
            cString::To16Char(
                mpSettings->msGameLanguageFolder +
                cString::SetFileExt(mpSettings->mpMainConfig->GetString(
                                        "Main", "StartLanguage", mpSettings->msDefaultGameLanguage),
                                    "lang"));
        return false;
    }

    pResources->GetMeshManager()->SetFastloadMaterial("fastload_material.mat");

    // The flag covers everything up to here, not just the engine's creation: a crash while reading
    // folders or languages also makes the next start use default main settings.
    LowerCrashFlag();

    iSoundDeviceIdentifier* pDevice = mpEngine->GetSound()->GetLowLevel()->GetCurrentSoundDevice();
    // The device in use may differ from the one asked for, so its ID replaces the handler's value.
    // With no current device the configured value is kept.
    if (pDevice)
        pCfg->mlSoundDevice = pDevice->GetID();
    return true;
}

// Works on plain numbers, so it can be called without a graphics device. Checks run in a fixed
// order and only the first failure is reported: values of 1, 3 and 0 give the draw buffer text,
// not the depth and stencil one. With 1, 4 and 1 it returns true and leaves asError as it was.
bool KazCheckGraphicFeatures(int alShaderModel2, int alMaxDrawBuffers, int alPackedDepthStencil,
                             tWString& asError)
{
    if (alShaderModel2 == 0)
    {
        asError = L"Shader model 2 not supported! Make sure your graphic card drivers are up to "
                  L"date!\n";
        return false;
    }
    // At least 4: the G-buffer is written in one pass.
    if (alMaxDrawBuffers <= 3)
    {
        asError = L"Not enough drawbuffers supported! Make sure your graphic card drivers are up "
                  L"to date!\n";
        return false;
    }
    if (alPackedDepthStencil == 0)
    {
        asError = L"Packed Depth and Stencil not supported! Make sure your graphic card drivers "
                  L"are up to date!\n";
        return false;
    }
    return true;
}

// Needs the engine from InitEngine, since the capabilities come from its live graphics device. A
// missing feature's text goes straight into msErrorMessage.
bool cKazBase::CheckFeatureSupport()
{
    iLowLevelGraphics* pLowGfx = mpEngine->GetGraphics()->GetLowLevel();
    return KazCheckGraphicFeatures(
        pLowGfx->GetCaps(eGraphicCaps_ShaderModel_2), pLowGfx->GetCaps(eGraphicCaps_MaxDrawBuffers),
        pLowGfx->GetCaps(eGraphicCaps_PackedDepthStencil), msErrorMessage);
}

//------------------------------------------------------------------

void cKazBase::InitGameSets()
{
    Log("- DEMO VERSION -\n");

    // The HUD is laid out for 800 by 600. On a 16:9 screen the virtual width grows to about 1067
    // at the same height, which makes the horizontal offset about 133.
    mvHudVirtualStartSize = cVector2f(800, 600);
    KazCalcGuiSetScreenOffset(mvHudVirtualStartSize, mvHudVirtualSize, mvHudVirtualOffset);
    // The negated offset is the screen's top left corner in HUD coordinates, about -133 across on
    // a 16:9 screen, while 0 remains the left edge of the 800 wide design area.
    mvHudVirtualStartPos = cVector3f(-mvHudVirtualOffset.x, -mvHudVirtualOffset.y, 0);

    cGui* pGui = mpEngine->GetGui();
    mpGameHudSet = pGui->CreateSet("GameHud", nullptr);
    // Uses the size and offset computed above, so both must be ready before the set is made. The
    // range from -1000 to 1000 is the depth available to HUD elements.
    mpGameHudSet->SetVirtualSize(mvHudVirtualSize, -1000, 1000, mvHudVirtualOffset);
    mpGameDebugSet = pGui->CreateSet("GameDebug", nullptr);
    // Different priorities give the two sets a fixed drawing order relative to each other.
    mpGameDebugSet->SetDrawPriority(1);
    mpGameHudSet->SetDrawPriority(0);

    // The font is found through the resource folders, which InitEngine has loaded by now.
    mpDefaultFont =
        mpEngine->GetResources()->GetFontManager()->CreateFontData("font_default.fnt", 16, 32, 255);

    // The containers are made before the modules, because AddModule places a module in one by its
    // name. A name changed here must be changed where the module is added too.
    cUpdater* pUpdater = mpEngine->GetUpdater();
    for (const char* sContainer :
         {"PreMenu", "MainMenu", "Inventory", "Journal", "Credits", "LoadScreen", "DemoEnd"})
        pUpdater->AddContainer(sContainer);
}
