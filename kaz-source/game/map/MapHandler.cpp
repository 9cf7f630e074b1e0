/*
 * Switches the game between loaded maps and keeps the viewport, overlays, sounds and caches in
 * step with the current one. An update clears the render lists, lets a waiting map change run and
 * then steps the current map, unless a change is still waiting or updating is switched off.
 * SetCurrentMap takes the old map through its leave steps and the new one through its enter steps
 * before the viewport and overlay callback receive the new world. Starting sounds arrive through a
 * global callback, which passes those matching the hearing list on to the current map. Engine,
 * player and hooks are reached through gpBase.
 */
#include "map/MapHandler.h"

#include <malloc.h>

#include "core/ConfigHandler.h"
#include "core/DebugView.h"
#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "core/ModelCache.h"
#include "core/WorldRenderEffects.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/PostEffect.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_Bloom.h"
#include "graphics/PostEffect_ColorConvTex.h"
#include "graphics/PostEffect_ImageTrail.h"
#include "graphics/PostEffect_RadialBlur.h"
#include "gui/Gui.h"
#include "map/Map.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "scene/Scene.h"
#include "scene/SoundEntity.h"
#include "scene/Viewport.h"
#include "scene/World.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "sound/SoundEntityData.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const char* const kHearingListFile = "sounds/EnemySounds.dat";
    const int kAllSoundTypes = eSoundEntryType_World | eSoundEntryType_Gui;

    cSoundHandler* SoundHandler()
    {
        return gpBase->mpEngine->GetSound()->GetSoundHandler();
    }

} // namespace

//------------------------------------------------------------------
// Hearing list

cKazMapHandlerSoundCallback::cKazMapHandlerSoundCallback()
{
    cResources* pResources = gpBase->mpEngine->GetResources();
    iXmlDocument* pDoc = pResources->LoadXmlDocument(kHearingListFile);
    // With no document the list stays empty, so KazFindHearablePrefix returns -1 for every name
    // and OnStart broadcasts nothing.
    if (pDoc == nullptr)
    {
        Error("Couldn't load XML file '%s'!\n", kHearingListFile);
        return;
    }
    // The names are copied into the vector's own strings, so the document can be destroyed right
    // after.
    KazReadHearingList(pDoc, mvEnemyHearableSounds);
    pResources->DestroyXmlDocument(pDoc);
}

// Appends to the vector without clearing it, so a second call on the same vector adds to the
// entries already there.
void KazReadHearingList(iXmlNode* apRoot, std::vector<tString>& avPrefixes)
{
    if (apRoot == nullptr)
        return;
    cXmlNodeListIterator it = apRoot->GetChildIterator();
    while (it.HasNext())
    {
        // ToElement gives null for child nodes that are not elements, and those are skipped.
        cXmlElement* pChild = it.Next()->ToElement();
        if (pChild)
            avPrefixes.push_back(pChild->GetAttributeString("name", ""));
    }
}

// The first match in list order wins. With the prefixes "door" and "step", the name "step_wood"
// fails on index 0, then its first 4 characters equal "step" and 1 is returned. A name shorter
// than a prefix cannot match it.
int KazFindHearablePrefix(const std::vector<tString>& avPrefixes, const tString& asName)
{
    for (size_t i = 0; i < avPrefixes.size(); ++i)
    {
        const tString& sPrefix = avPrefixes[i];
        if (sPrefix.size() <= asName.size() && asName.compare(0, sPrefix.size(), sPrefix) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Runs for sound entities as they start, whether or not a map is current; without a map there is
// nobody to tell. Only the sign of the prefix index matters here, not which prefix matched.
void cKazMapHandlerSoundCallback::OnStart(cSoundEntity* apSoundEntity)
{
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    if (pMap == nullptr || apSoundEntity == nullptr || apSoundEntity->GetData() == nullptr)
        return;
    if (KazFindHearablePrefix(mvEnemyHearableSounds, apSoundEntity->GetData()->GetName()) < 0)
        return;
    pMap->BroadcastEnemySoundMessage(apSoundEntity->GetWorldPosition(), apSoundEntity->GetVolume(),
                                     apSoundEntity->GetMinDistance(),
                                     apSoundEntity->GetMaxDistance());
}

//------------------------------------------------------------------
// Overlay drawing

void cKazDebugRenderCallback::OnPostSolidDraw(cRendererCallbackFunctions* apFunctions)
{
    // SetCurrentMap fills this pointer and clears it again, so it doubles as the sign that a map
    // has been entered. SetCurrentMapOnly does not touch it, so a map named that way draws no
    // solid overlays through here.
    if (mpPhysicsWorld == nullptr)
        return;
    gpBase->mCoreHooks.mpDebugView->RenderSolid(apFunctions);
    gpBase->mpMapHandler->RenderSolid(apFunctions);
    gpBase->mpPlayer->RenderSolid(apFunctions);
    gpBase->mWorldHooks.mpRenderEffects->RenderSolid(apFunctions);
}

void cKazDebugRenderCallback::OnPostTranslucentDraw(cRendererCallbackFunctions* apFunctions)
{
    gpBase->mpPlayer->RenderTrans(apFunctions);
    gpBase->mWorldHooks.mpRenderEffects->RenderTrans(apFunctions);
}

//------------------------------------------------------------------
// Life

cKazMapHandler::cKazMapHandler() : iKazUpdateable("KazMapHandler")
{
    CreateSavedMaps();
    // Without an engine (a handler made before the game starts) there is nothing to show.
    cScene* pScene = gpBase->mpEngine->GetScene();
    cGraphics* pGraphics = gpBase->mpEngine->GetGraphics();

    mpViewport = pScene->CreateViewport(nullptr, nullptr);
    pScene->SetCurrentListener(mpViewport);

    cPostEffectComposite* pComposite = pGraphics->CreatePostEffectComposite();
    mpViewport->SetPostEffectComposite(pComposite);

    cPostEffectParams_Bloom bloom;
    // The weights add up to 1 (0.3 + 0.58 + 0.12), so a pure white pixel has intensity 1.
    bloom.mvRgbToIntensity = cVector3f(0.3f, 0.58f, 0.12f);
    bloom.mfBlurSize = 1;
    bloom.mlBlurIterations = 2;
    mpPostEffectBloom = pGraphics->CreatePostEffect(&bloom);

    cPostEffectParams_ImageTrail trail;
    trail.mfAmount = 0.3f;
    mpPostEffectImageTrail = pGraphics->CreatePostEffect(&trail);

    cPostEffectParams_RadialBlur blur;
    blur.mfSize = 0;
    blur.mfBlurStartDist = 0;
    mpPostEffectRadialBlur = pGraphics->CreatePostEffect(&blur);

    cPostEffectParams_ColorConvTex sepia;
    sepia.msTextureFile = "colorconv_sepia.tga";
    sepia.mfFadeAlpha = 0;
    mpPostEffectSepia = pGraphics->CreatePostEffect(&sepia);

    // One row per effect: its priority in the composite and whether it starts active. Only bloom
    // starts active; the others are added now and wait to be switched on.
    struct
    {
        iPostEffect* mpEffect;
        int mlPrio;
        bool mbActive;
    } vEffects[] = {{mpPostEffectBloom, 100, true},
                    {mpPostEffectImageTrail, 10, false},
                    {mpPostEffectRadialBlur, 9, false},
                    {mpPostEffectSepia, 4, false}};
    for (auto& effect : vEffects)
    {
        // An effect that could not be created stays null in its member, which is why the config
        // code tests each member too.
        if (effect.mpEffect == nullptr)
            continue;
        pComposite->AddPostEffect(effect.mpEffect, effect.mlPrio);
        effect.mpEffect->SetActive(effect.mbActive);
    }

    mpSoundCallback = new cKazMapHandlerSoundCallback();
    cSoundEntity::AddGlobalCallback(mpSoundCallback);

    // Runs last because it uses the viewport and saved-map collection made above.
    Reset();
}

cKazMapHandler::~cKazMapHandler()
{
    DeleteSavedMaps();
    // A sound entity starting after this must not reach a deleted callback.
    cSoundEntity::RemoveGlobalCallback(mpSoundCallback);
    delete mpSoundCallback;
    mpSoundCallback = nullptr;
    // Maps are deleted directly, without the leave scripts and module messages that SetCurrentMap
    // sends.
    for (cKazMap* pMap : mlstMaps)
        delete pMap;
    mlstMaps.clear();
    mpCurrentMap = nullptr;
    delete mpDataCache;
}

// The player, its camera and the GUI sets must exist by now, since they are attached to the
// viewport here and not in the constructor.
void cKazMapHandler::OnStart()
{
    mpViewport->SetCamera(gpBase->mpPlayer->GetCamera());
    mpViewport->AddGuiSet(gpBase->mpGameDebugSet);
    mpViewport->AddGuiSet(gpBase->mpGameHudSet);
    mpViewport->AddRendererCallback(&mDebugRenderCallback);
    UpdateViewportRenderProperties();
}

void cKazMapHandler::Reset()
{
    const bool bEngine = gpBase->mpEngine;
    if (bEngine)
        SoundHandler()->StopAll(kAllSoundTypes);

    // As in the destructor, no map gets a leave script or message; the current map is dropped with
    // the rest.
    for (cKazMap* pMap : mlstMaps)
        delete pMap;
    mlstMaps.clear();
    mpCurrentMap = nullptr;
    // The viewport must not keep drawing a world that went with its map.
    if (mpViewport)
        mpViewport->SetWorld(nullptr);
    mDebugRenderCallback.mpPhysicsWorld = nullptr;

    // Also clears the paused flag. If it stayed set, the next PauseSoundsAndMusic would return
    // without pausing anything.
    ResumeSoundsAndMusic();

    // LoadMap puts this folder in front of the file name, so until it is set again files are
    // opened by the name given.
    msMapFolder = "";
    mbUpdateActive = true;
    mbMapChangePending = false;

    ResetSavedMaps();
    if (bEngine && gpBase->mpHelpFuncs)
        gpBase->mpHelpFuncs->CleanupData();
    DestroyDataCache();
}

void cKazMapHandler::Update(float afTimeStep)
{
    gpBase->mWorldHooks.mpRenderEffects->ClearRenderLists();
    // Comes before the map's update: when the fade has ended, the change completes here and the
    // new map gets its first step in this same call. While the fade still runs the change stays
    // pending, and the old map is not stepped.
    CheckMapChange(afTimeStep);
    // Once a minute of play: a pass costs well under a millisecond.
    mfTimeSinceHeapRelease += afTimeStep;
    // A map change also releases the heap and zeroes the timer, so the next periodic pass comes a
    // full 60 seconds after it.
    if (mfTimeSinceHeapRelease >= 60)
        ReleaseFreeHeap();
    // Switched off while a pause message shows: the map's timers wait with its world.
    if (mpCurrentMap && !mbMapChangePending && mbUpdateActive)
        mpCurrentMap->Update(afTimeStep);
}

tString cKazMapHandler::GetCurrentMapName()
{
    return mpCurrentMap ? mpCurrentMap->msName : tString();
}

//------------------------------------------------------------------
// Map changes

cKazMap* cKazMapHandler::LoadMap(const tString& asFile, bool abLoadEntities)
{
    cKazMap* pMap = new cKazMap(FileToMapName(asFile));
    // The map joins the list only once it has loaded; a failed one is deleted here and the current
    // map is left as it was. Success does not make the map current, which is up to the caller.
    if (!pMap->LoadFromFile(msMapFolder + asFile, abLoadEntities))
    {
        Error("Could not load map '%s'!\n", (msMapFolder + asFile).c_str());
        delete pMap;
        return nullptr;
    }
    mlstMaps.push_back(pMap);
    return pMap;
}

// The old map is left but not deleted: it stays in the list until DestroyMap or Reset. Passing
// null leaves the current map and empties the viewport.
void cKazMapHandler::SetCurrentMap(cKazMap* apMap, bool abRunScript, bool abFirstTime,
                                   const tString& asStartPos)
{
    if (apMap == mpCurrentMap)
        return;
    if (mpCurrentMap)
    {
        // mpCurrentMap still points to the old map during these three calls, so code they reach
        // can ask the handler for the map being left.
        mpCurrentMap->OnLeave(abRunScript);
        gpBase->RunModuleMessage(eKazUpdateableMessage_DestroyWorldEntities, mpCurrentMap);
        gpBase->RunModuleMessage(eKazUpdateableMessage_OnMapLeave, mpCurrentMap);
    }
    mpCurrentMap = apMap;
    if (mpCurrentMap)
    {
        gpBase->RunModuleMessage(eKazUpdateableMessage_CreateWorldEntities, mpCurrentMap);
        gpBase->RunModuleMessage(eKazUpdateableMessage_OnMapEnter, mpCurrentMap);
        // The player is placed and the "_auto" checkpoint set at the same start position before
        // OnEnter, so whatever OnEnter runs finds both in place.
        mpCurrentMap->PlacePlayerAtStartPos(asStartPos);
        mpCurrentMap->SetCheckPoint("_auto", asStartPos, "");
        mpCurrentMap->OnEnter(abRunScript, abFirstTime);
        mpViewport->SetWorld(mpCurrentMap->GetWorld());
        mDebugRenderCallback.mpPhysicsWorld = mpCurrentMap->GetPhysicsWorld();
    }
    else
    {
        mpViewport->SetWorld(nullptr);
        mDebugRenderCallback.mpPhysicsWorld = nullptr;
    }
}

void cKazMapHandler::DestroyMap(cKazMap* apMap, bool abRunScript)
{
    if (apMap == nullptr)
        return;
    // Leaving first keeps mpCurrentMap, the viewport and the overlay callback from pointing at a
    // deleted map. A map that is not current is deleted without any leave steps.
    if (apMap == mpCurrentMap)
        SetCurrentMap(nullptr, abRunScript, false, "");
    mlstMaps.remove(apMap);
    delete apMap;
}

tString cKazMapHandler::FileToMapName(const tString& asFile)
{
    // Lower case makes the name comparison in CheckMapChange ignore case: asking for Cellar_01.map
    // while in cellar_01 moves the player within the map and does not reload it.
    return cString::ToLowerCase(cString::GetFileName(cString::SetFileExt(asFile, "")));
}

//------------------------------------------------------------------
// Activity, sound and settings

void cKazMapHandler::SetUpdateActive(bool abX)
{
    // Two switches work together: the flag stops Update from stepping the map, and the world is
    // deactivated separately.
    mbUpdateActive = abX;
    if (mpCurrentMap && mpCurrentMap->GetWorld())
        mpCurrentMap->GetWorld()->SetActive(abX);
}

void cKazMapHandler::PauseSoundsAndMusic()
{
    // Pauses do not nest. After two pauses in a row, one resume starts everything again, whoever
    // asked for it.
    if (mbSoundsAndMusicPaused)
        return;
    SoundHandler()->PauseAll(kAllSoundTypes);
    gpBase->mpEngine->GetSound()->GetMusicHandler()->Pause();
    mbSoundsAndMusicPaused = true;
}

void cKazMapHandler::ResumeSoundsAndMusic()
{
    if (!mbSoundsAndMusicPaused)
        return;
    SoundHandler()->ResumeAll(kAllSoundTypes);
    gpBase->mpEngine->GetSound()->GetMusicHandler()->Resume();
    mbSoundsAndMusicPaused = false;
}

// mbUpdateActive is not changed here, so if it was off, Update goes on skipping the map even
// though its world is active again.
void cKazMapHandler::OnEnterContainer(const tString&)
{
    mpViewport->SetActive(true);
    mpViewport->SetVisible(true);
    if (mpCurrentMap && mpCurrentMap->GetWorld())
        mpCurrentMap->GetWorld()->SetActive(true);
    ResumeSoundsAndMusic();
}

void cKazMapHandler::OnLeaveContainer(const tString&)
{
    mpViewport->SetActive(false);
    mpViewport->SetVisible(false);
    if (mpCurrentMap && mpCurrentMap->GetWorld())
        mpCurrentMap->GetWorld()->SetActive(false);
}

void cKazMapHandler::AppGotInputFocus()
{
    ResumeSoundsAndMusic();
}

void cKazMapHandler::AppLostInputFocus()
{
    PauseSoundsAndMusic();
}

namespace
{
    // Ties an effect member to its config key through a pointer to member, so loading and saving
    // walk one table and cannot disagree on a key.
    struct cPostEffectKey
    {
        iPostEffect* cKazMapHandler::*mpMember;
        const char* msKey;
    };
    const cPostEffectKey kPostEffectKeys[] = {
        {&cKazMapHandler::mpPostEffectBloom, "PostEffectBloom"},
        {&cKazMapHandler::mpPostEffectImageTrail, "PostEffectImageTrail"},
        {&cKazMapHandler::mpPostEffectSepia, "PostEffectSepia"},
        {&cKazMapHandler::mpPostEffectRadialBlur, "PostEffectRadialBlur"},
    };
} // namespace

void cKazMapHandler::LoadMainConfig()
{
    cConfigFile* pConfig = gpBase->mpSettings->mpMainConfig;
    // The config stores "enabled" while the effect stores "disabled", hence the negation: a
    // missing key reads as true and gives SetDisabled(false). This is separate from the active
    // state set in the constructor.
    for (const cPostEffectKey& key : kPostEffectKeys)
        if (iPostEffect* pEffect = this->*key.mpMember)
            pEffect->SetDisabled(!pConfig->GetBool("Graphics", key.msKey, true));
    if (gpBase->mpConfigHandler)
        mpViewport->GetRenderSettings()->mbUseEdgeSmooth = gpBase->mpConfigHandler->mbEdgeSmooth;
}

void cKazMapHandler::SaveMainConfig()
{
    cConfigFile* pConfig = gpBase->mpSettings->mpMainConfig;
    // An effect that was never created is skipped, which leaves its stored setting as it was.
    for (const cPostEffectKey& key : kPostEffectKeys)
        if (iPostEffect* pEffect = this->*key.mpMember)
            pConfig->SetBool("Graphics", key.msKey, !pEffect->IsDisabled());
}

void cKazMapHandler::LoadUserConfig()
{
    if (gpBase->mpSettings->mpUserConfig)
        mbShowCommentary =
            gpBase->mpSettings->mpUserConfig->GetBool("Game", "ShowCommentary", false);
}

void cKazMapHandler::SaveUserConfig()
{
    if (gpBase->mpSettings->mpUserConfig)
        gpBase->mpSettings->mpUserConfig->SetBool("Game", "ShowCommentary", mbShowCommentary);
}

void cKazMapHandler::UpdateViewportRenderProperties()
{
    if (gpBase->mpConfigHandler == nullptr)
        return;
    cRenderSettings* pSettings = mpViewport->GetRenderSettings();
    pSettings->mbRenderWorldReflection = gpBase->mpConfigHandler->mbWorldReflection;
    pSettings->mbRenderShadows = gpBase->mpConfigHandler->mbShadowsActive;
}

void cKazMapHandler::RenderSolid(cRendererCallbackFunctions* apFunctions)
{
    if (mpCurrentMap)
        mpCurrentMap->OnRenderSolid(apFunctions);
}

//------------------------------------------------------------------
// Caches

void cKazMapHandler::ReleaseFreeHeap()
{
    // The argument is the spare space to keep at the top of the heap; 0 asks for as much as
    // possible to be given back.
    malloc_trim(0);
    mfTimeSinceHeapRelease = 0;
}

void cKazMapHandler::CreateDataCache()
{
    // Dropping the old cache first lets this be called again without leaking it.
    DestroyDataCache();
    mpDataCache = new cKazModelCache();
    mpDataCache->Create();
}

void cKazMapHandler::DestroyDataCache()
{
    delete mpDataCache;
    // Clearing the pointer makes repeated calls harmless, since deleting null does nothing; Reset
    // calls this whether or not a cache exists.
    mpDataCache = nullptr;
}
