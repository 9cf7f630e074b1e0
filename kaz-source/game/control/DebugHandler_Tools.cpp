// cKazDebugHandler: the debug handler's tools for working on a level while the game runs:
// translations and scripts reloaded, the map reloaded, the change-map save test, maps chosen in a
// file picker and map batches, the script output window, and the dynamic box tree's dump and
// rebuild.
#include "core/ConfigHandler.h"
#include "control/DebugContainerCheck.h"
#include "control/DebugHandler.h"
#include "control/DebugMapBatch.h"
#include "core/KazBase.h"
#include "core/ModelCache.h"
#include "engine/Engine.h"
#include "gui/GuiPopUpFilePicker.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetWindow.h"
#include "graphics/FontData.h"
#include "resources/ConfigFile.h"
#include "resources/FileSearcher.h"
#include "resources/ParticleManager.h"
#include "resources/Resources.h"
#include "resources/SoundEntityManager.h"
#include "resources/SoundManager.h"
#include "scene/RenderableContainer_DynBoxTree.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const wchar_t* const kChangeMapTestFile = L"_debug_test_change_map.save";

    // Before any map was picked the pickers open in the working folder, the game's data.
    tWString PickerFolder(const tWString& asFolder)
    {
        // LoadWorldFromFilePicker stores the folder that ends up here, and a batch file pick
        // leaves it unchanged.
        return asFolder.empty() ? cPlatform::GetWorkingDir() : asFolder;
    }

    cResources* Resources()
    {
        return gpBase->mpEngine->GetResources();
    }

    // The batch names the game start would fail on: it ends the game for a missing map.
    bool MapFileExists(const tString& asFile)
    {
        // The resource search goes first, by the name alone. Failing that, the disk is asked
        // twice: with the start map folder in front, then with the name as it stands, relative to
        // the working folder. The folder is joined without adding a slash, so msStartMapFolder has
        // to end in one: "maps/" and "a.map" give "maps/a.map".
        if (!Resources()->GetFileSearcher()->GetFilePath(asFile).empty())
            return true;
        return cPlatform::FileExists(cString::To16Char(gpBase->msStartMapFolder + asFile)) ||
               cPlatform::FileExists(cString::To16Char(asFile));
    }
} // namespace

//------------------------------------------------------------------
// Translations and scripts

void cKazDebugHandler::ReloadTranslations()
{
    Resources()->ClearTranslations();
    // The player's language: a "Game" section of the main settings names it first, then the
    // settings' own start language, then the main init file's default.
    tString sLanguage = gpBase->mpConfigHandler ? gpBase->mpConfigHandler->msStartLanguage : "";
    // The value found so far goes in as the default, so a missing "StartLanguage" entry leaves the
    // start language standing.
    sLanguage = gpBase->mpSettings->mpMainConfig->GetString("Game", "StartLanguage", sLanguage);
    if (sLanguage.empty())
        sLanguage = gpBase->mpSettings->msDefaultGameLanguage;
    gpBase->LoadLanguage(sLanguage, true);
}

bool cKazDebugHandler::RecompileScript()
{
    // The order is tied to the index RecompileOneScript takes: 0 is the map's script, 1 the
    // inventory's, 2 the global one. A title moved here alone would label another script's errors.
    const wchar_t* const kTitles[] = {L"Map", L"Inventory", L"Global"};
    tString sOutput;
    // The first failure ends the loop, so the window shows one script's output and the later
    // scripts are not tried. A failure at index 1 leaves script 0 already recompiled and script 2
    // untouched.
    for (int i = 0; i < 3; ++i)
    {
        if (!RecompileOneScript(i, &sOutput))
        {
            ShowScriptOutputWindow(kTitles[i], sOutput);
            return false;
        }
    }
    return true;
}

bool cKazDebugHandler::PressRecompileScript(iWidget*, const cGuiMessageData&)
{
    // Translations are read again only when all three scripts compiled. The press counts as
    // handled either way, since the failure has its own window.
    if (RecompileScript())
        ReloadTranslations();
    return true;
}

//------------------------------------------------------------------
// Map reloads

void cKazDebugHandler::ReloadMap()
{
    // Everything that can refuse the reload comes before Reset. A script error therefore returns
    // with the current map still running, though the resource folders and translations have been
    // reloaded by then.
    Resources()->LoadResourceDirsFile(gpBase->mpSettings->msResourcesFile);
    ReloadTranslations();
    if (!RecompileScript())
    {
        Log("Map reload stopped: a script does not compile.\n");
        return;
    }

    // Pose and map name describe the running game, so both are taken before Reset. Without a
    // current map there is nothing to start again, and the function leaves before resetting
    // anything.
    cPlayerPose pose;
    const bool bPose = GetPlayerPose(pose);
    const tString sMapFile = CurrentMapFile();
    if (sMapFile.empty())
        return;
    Log("-------- Reloading map '%s'\n", sMapFile.c_str());

    gpBase->Reset();
    // Changed sound and particle files are read again.
    Resources()->GetSoundManager()->DestroyUnused(0);
    // These calls belong between Reset and StartGame: earlier, the running map could still be
    // using the entries, and later, the new map would already have asked for them.
    Resources()->GetParticleManager()->DestroyUnused(0);
    Resources()->GetSoundEntityManager()->DestroyUnused(0);

    // The empty folder and start position let the game starter choose them from the story, the
    // profile or the main init file.
    gpBase->StartGame(sMapFile, "", "");
    // The old pose goes in last, because StartGame puts the map in place with its own start
    // position. When no pose could be read, that start position stays.
    if (mbReloadFromCurrentPosition && bPose)
        SetPlayerPose(pose);
}

void cKazDebugHandler::QuickReloadMap()
{
    // The cache has to span the whole reload: created while the old map is still there, destroyed
    // after the new one is loaded. Destroying it before StartGame would defeat the quick reload.
    // When ReloadMap gives up early, the cache is still destroyed here.
    cKazModelCache cache;
    cache.Create();
    ReloadMap();
    cache.Destroy();
}

void cKazDebugHandler::TestChangeMapSave()
{
    DrawLoadScreen();
    cPlayerPose pose;
    // Read before the save and reload, and put back afterwards under the same setting that
    // ReloadMap obeys.
    const bool bPose = GetPlayerPose(pose);
    cKazModelCache cache;
    cache.Create();
    SaveAndReloadCurrentMap(kChangeMapTestFile);
    cache.Destroy();
    if (mbReloadFromCurrentPosition && bPose)
        SetPlayerPose(pose);
}

bool cKazDebugHandler::PressLevelReload(iWidget*, const cGuiMessageData&)
{
    ReloadMap();
    return true;
}

bool cKazDebugHandler::PressQuickLevelReload(iWidget*, const cGuiMessageData&)
{
    QuickReloadMap();
    return true;
}

bool cKazDebugHandler::PressTestChangeMapSave(iWidget*, const cGuiMessageData&)
{
    TestChangeMapSave();
    return true;
}

//------------------------------------------------------------------
// Maps from a file picker and map batches

bool cKazDebugHandler::PressLoadWorld(iWidget*, const cGuiMessageData&)
{
    // Both pickers share this vector, and the choice arrives later through the callback. Clearing
    // it keeps an earlier pick from being taken for a new one.
    mvPickedFiles.clear();
    cGuiPopUpFilePicker* pPicker =
        mpGuiSet->CreatePopUpLoadFilePicker(mvPickedFiles, false, PickerFolder(msFilePickerFolder),
                                            false, this, LoadWorldFromFilePicker_static_gui);
    const int lCategory = pPicker->AddCategory(L"Scenes", L"*.map");
    pPicker->AddFilter(lCategory, L"*.dae");
    return true;
}

bool cKazDebugHandler::LoadWorldFromFilePicker(iWidget*, const cGuiMessageData&)
{
    // With nothing picked the running game is left alone.
    if (mvPickedFiles.empty())
        return true;
    const tWString& sFile = mvPickedFiles[0];
    // The path is split in two: the folder is kept for the next picker, and just the bare file
    // name goes to StartGame.
    msFilePickerFolder = cString::GetFilePathW(sFile);
    gpBase->Reset();
    gpBase->StartGame(cString::To8Char(cString::GetFileNameW(sFile)), "", "");
    return true;
}

bool cKazDebugHandler::PressBatchLoad(iWidget*, const cGuiMessageData&)
{
    mvPickedFiles.clear();
    cGuiPopUpFilePicker* pPicker =
        mpGuiSet->CreatePopUpLoadFilePicker(mvPickedFiles, false, PickerFolder(msFilePickerFolder),
                                            false, this, PressLoadBatchLoadFile_static_gui);
    pPicker->AddCategory(L"MapBatch", L"*.mapbatch");
    return true;
}

bool cKazDebugHandler::PressLoadBatchLoadFile(iWidget*, const cGuiMessageData&)
{
    // Picking a batch only fills the list; the maps themselves are started by StartNextBatchMap.
    if (!mvPickedFiles.empty())
        LoadBatchLoadFile(mvPickedFiles[0]);
    return true;
}

void cKazDebugHandler::LoadBatchLoadFile(const tWString& asPath)
{
    // The new names replace what was left of an earlier batch. A file that cannot be read gives no
    // names, so it empties the list as well.
    const tStringVec vNames = KazReadMapBatchFile(asPath);
    mlstBatchMaps.assign(vNames.begin(), vNames.end());
    Log("Map batch '%s': %d maps to load.\n", cString::To8Char(asPath).c_str(),
        static_cast<int>(mlstBatchMaps.size()));
}

void cKazDebugHandler::StartNextBatchMap()
{
    // A name the game start cannot load would end the game: it is logged and passed by.
    tString sMap;
    // An empty sMap means "still looking", which works because the batch reader refuses empty
    // names. With a, b and c listed and a and b missing, two warnings are logged, c is loaded and
    // the list ends empty.
    while (!mlstBatchMaps.empty() && sMap.empty())
    {
        sMap = mlstBatchMaps.front();
        mlstBatchMaps.pop_front();
        if (!MapFileExists(sMap))
        {
            Warning("Map batch: map '%s' not found; going on with the next.\n", sMap.c_str());
            sMap.clear();
        }
    }
    // The list was empty or held no map that exists; the running game has not been reset yet.
    if (sMap.empty())
        return;

    Log("Map batch: loading '%s', %d left.\n", sMap.c_str(),
        static_cast<int>(mlstBatchMaps.size()));
    // Like the quick reload, the cache is held across Reset and StartGame.
    cKazModelCache cache;
    cache.Create();
    gpBase->Reset();
    gpBase->StartGame(sMap, "", "");
    cache.Destroy();
}

//------------------------------------------------------------------
// Script output window

void cKazDebugHandler::CreateScriptOutputWindow()
{
    // The window is built once and stays hidden; ShowScriptOutputWindow fills and shows it.
    // Without the debug menu the pointers are not set here, which the other functions test for.
    if (!LoadDebugMenu() || mpGuiSet == nullptr)
        return;
    // Half the window's 700 units are taken off the middle to centre it: a virtual width of 800
    // puts it from 50 to 750. The close button is centred likewise, 295 + 110 + 295 = 700.
    const float fW = mpGuiSet->GetVirtualSize().x;
    mpScriptOutputWindow = mpGuiSet->CreateWidgetWindow(0, cVector3f(fW / 2 - 350, 50, 10),
                                                        cVector2f(700, 550), L"Script output");
    mpScriptOutputFrame = mpGuiSet->CreateWidgetFrame(cVector3f(10, 30, 1), cVector2f(680, 470),
                                                      true, mpScriptOutputWindow, true, true);
    cWidgetButton* pClose = mpGuiSet->CreateWidgetButton(cVector3f(295, 510, 1), cVector2f(110, 30),
                                                         L"Close Window", mpScriptOutputWindow);
    pClose->AddCallback(eGuiMessage_ButtonPressed, this, PressCloseScriptOutput_static_gui);
    mpScriptOutputWindow->SetVisible(false);
    mpScriptOutputWindow->SetEnabled(false);
}

void cKazDebugHandler::ShowScriptOutputWindow(const tWString& asTitle, const tString& asOutput)
{
    // Logged before the window is tested, so the output is kept even when there is no window to
    // show it.
    Log("Script output for %s:\n%s\n", cString::To8Char(asTitle).c_str(), asOutput.c_str());
    if (mpScriptOutputWindow == nullptr)
        return;
    CreateScriptOutputWindowText(cString::To16Char(asOutput));
    mpScriptOutputWindow->SetText(L"Script output for " + asTitle);
    mpScriptOutputWindow->SetEnabled(true);
    mpScriptOutputWindow->SetVisible(true);
}

void cKazDebugHandler::CreateScriptOutputWindowText(const tWString& asText)
{
    if (!LoadDebugMenu() || mpScriptOutputFrame == nullptr)
        return;
    // The labels of the last output go first. Their list is then cleared, or the next call would
    // destroy the same widgets again.
    for (iWidget* pLabel : mlstScriptOutputLabels)
        mpGuiSet->DestroyWidget(pLabel);
    mlstScriptOutputLabels.clear();

    tWStringVec vLines;
    const tWString sSeparators = L"\n";
    // Lines are split at the line feed alone, so blanks inside a message stay in their line.
    cString::GetStringVecW(asText, vLines, &sSeparators);
    iFontData* pFont =
        mpGuiSet->GetSkin() ? mpGuiSet->GetSkin()->GetFont(eGuiSkinFont_Default)->mpFont : nullptr;
    float fY = 10;
    for (const tWString& sLine : vLines)
    {
        // Measured at the size the label gets below; the two must change together. Without a font
        // the width is 0.
        const float fWidth = pFont ? pFont->GetLength(cVector2f(14, 14), sLine.c_str()) : 0;
        cWidgetLabel* pLabel = mpGuiSet->CreateWidgetLabel(
            cVector3f(5, fY, 1), cVector2f(fWidth, 16), sLine, mpScriptOutputFrame);
        pLabel->SetDefaultFontSize(cVector2f(14, 14));
        mlstScriptOutputLabels.push_back(pLabel);
        // Each line sits 16 below the one before: the first at 10, the third at 42.
        fY += 16;
    }
}

bool cKazDebugHandler::PressCloseScriptOutput(iWidget*, const cGuiMessageData&)
{
    // Closing just hides the window; its labels stay until the next output replaces them.
    mpScriptOutputWindow->SetVisible(false);
    mpScriptOutputWindow->SetEnabled(false);
    return true;
}

//------------------------------------------------------------------
// Dynamic box tree

int cKazDebugHandler::DrawDynamicContainerDebugInfo()
{
    cWorld* pWorld = CurrentWorld();
    // Without a world -1 is returned in place of the check's result.
    if (pWorld == nullptr)
        return -1;
    return KazDumpAndCheckContainer(pWorld->GetRenderableContainer(eWorldContainerType_Dynamic));
}

bool cKazDebugHandler::PressPrinfContDebugInfo(iWidget*, const cGuiMessageData&)
{
    DrawDynamicContainerDebugInfo();
    return true;
}

bool cKazDebugHandler::PressRebuildDynCont(iWidget*, const cGuiMessageData&)
{
    Log("---------------- REBUILDING DYNAMIC --------------------\n");
    cWorld* pWorld = CurrentWorld();
    // The cast is unchecked: it relies on the world's dynamic container being a box tree, and
    // another container type there would make the call undefined.
    if (pWorld)
        static_cast<cRenderableContainer_DynBoxTree*>(
            pWorld->GetRenderableContainer(eWorldContainerType_Dynamic))
            ->RebuildNodes();
    return true;
}
