#include "core/KazBase.h"

#include <cstdio>

#include "core/ConfigHandler.h"
#include "core/CrashFlagGuard.h"
#include "core/CustomStory.h"
#include "core/GameStart.h"
#include "core/KazTypes.h"
#include "core/ProgressLogHandler.h"
#include "core/StartNotice.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "resources/ParticleManager.h"
#include "resources/Resources.h"
#include "resources/SoundEntityManager.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

cKazBase* gpBase = nullptr;

cKazBase::cKazBase()
    : mpEngine(nullptr), mpSettings(new cKazSettings()), mpGameDebugSet(nullptr),
      mpGameHudSet(nullptr), mpDefaultFont(nullptr), mvHudVirtualStartSize(800, 600),
      mvHudVirtualSize(800, 600), mvHudVirtualOffset(0, 0), mvHudVirtualStartPos(0, 0, 0),
      mpCustomStory(nullptr), mpConfigHandler(nullptr), mpInputHandler(nullptr),
      mpEffectHandler(nullptr), mpMapHandler(nullptr), mpMapHelper(nullptr),
      mpDebugHandler(nullptr), mpSaveHandler(nullptr), mpScriptHandler(nullptr),
      mpHelpFuncs(nullptr), mpEffectRenderer(nullptr), mpInventory(nullptr), mpPreMenu(nullptr),
      mpMainMenu(nullptr), mpPlayer(nullptr), mpMusicHandler(nullptr), mpMessageHandler(nullptr),
      mpJournal(nullptr), mpCompletionCountHandler(nullptr), mpGlobalDataHandler(nullptr),
      mpHintHandler(nullptr), mpPostEffectHandler(nullptr), mpInsanityHandler(nullptr),
      mpProgressLogHandler(nullptr), mpLoadScreenHandler(nullptr), mpCredits(nullptr),
      mpDemoEnd(nullptr), mbShowPreMenu(false), mbShowMenu(false), mbExitMenuDirectly(false),
      mpMapBeingLoaded(nullptr), mInitPhase(eKazInitPhase_None), mpStartNotice(nullptr),
      mbLanguageLoaded(false)
{
    KazRegisterTypes();
}

cKazBase::~cKazBase()
{
    ExitEngine();
    // After the engine: its updater lists the notice until it is destroyed.
    delete mpStartNotice;
    mpStartNotice = nullptr;
    for (cKazStartNotice* pNotice : mvOldStartNotices)
        delete pNotice;
    mvOldStartNotices.clear();
    delete mpCustomStory;
    mpCustomStory = nullptr;
    delete mpSettings;
    mpSettings = nullptr;
}

void cKazBase::FreeAfterFailedStart()
{
    // No Exit follows a failed start: nothing of it is saved, and all it made is freed here,
    // the modules while the engine they use still exists.
    if (!mvModules.empty())
        ExitGame();
    ExitConfig();
}

void cKazBase::ShowStartProblems()
{
    CreateStartNotice();
    if (mpSettings->MainConfigStandsIn())
    {
        FillMainConfig();
        mpSettings->AddStandIn(mpSettings->mpMainConfig);
    }
}

void cKazBase::CreateStartNotice()
{
    if (mlStartNoticesShown >= mvStartNotices.size())
        return;
    tWStringVec vLines;
    for (size_t i = mlStartNoticesShown; i < mvStartNotices.size(); ++i)
    {
        const auto& notice = mvStartNotices[i];
        vLines.push_back(mpEngine->GetResources()->Translate("StartUp", notice.first));
        if (!notice.second.empty())
            vLines.push_back(notice.second);
    }
    mlStartNoticesShown = mvStartNotices.size();
    // A later notice takes the place of the one before: that one ends and is no longer drawn.
    // The engine's updater keeps listing it, so it is deleted with the engine.
    if (mpStartNotice)
    {
        mpStartNotice->End();
        mpStartNoticeViewport->SetVisible(false);
        mvOldStartNotices.push_back(mpStartNotice);
    }
    cGuiSet* pSet = mpEngine->GetGui()->CreateSet("StartNotice", nullptr);
    pSet->SetVirtualSize(mvHudVirtualSize, -1000, 1000, mvHudVirtualOffset);
    pSet->SetDrawPriority(100);
    // A viewport of its own, made after every other one, so it is drawn over all of them.
    mpStartNoticeViewport = mpEngine->GetScene()->CreateViewport(nullptr, nullptr);
    mpStartNoticeViewport->AddGuiSet(pSet);
    mpStartNotice = new cKazStartNotice(pSet, mpDefaultFont, vLines);
    mpEngine->GetUpdater()->AddGlobalUpdate(mpStartNotice);
}

void cKazBase::InitOver()
{
    cPlatform::SetWindowCaption(msGameName);
}

void cKazBase::Run()
{
    mpEngine->Run();
}

void cKazBase::Exit()
{
    if (mpSettings->mbSaveConfig)
        SaveConfig();
    ExitGame();
    ExitConfig();
}

void cKazBase::ExitGame()
{
    // Every module leaves the base before any is deleted: a destructor that reaches another
    // module through the base finds it null, never half deleted, and neither the engine,
    // destroyed after this, nor the rest of a start that stopped reaches one.
    std::vector<iKazUpdateable*> vModules;
    vModules.swap(mvModules);
    mpInputHandler = nullptr;
    mpEffectHandler = nullptr;
    mpMapHandler = nullptr;
    mpMapHelper = nullptr;
    mpDebugHandler = nullptr;
    mpSaveHandler = nullptr;
    mpScriptHandler = nullptr;
    mpHelpFuncs = nullptr;
    mpEffectRenderer = nullptr;
    mpInventory = nullptr;
    mpPreMenu = nullptr;
    mpMainMenu = nullptr;
    mpPlayer = nullptr;
    mpMusicHandler = nullptr;
    mpMessageHandler = nullptr;
    mpJournal = nullptr;
    mpCompletionCountHandler = nullptr;
    mpGlobalDataHandler = nullptr;
    mpHintHandler = nullptr;
    mpPostEffectHandler = nullptr;
    mpInsanityHandler = nullptr;
    mpProgressLogHandler = nullptr;
    mpLoadScreenHandler = nullptr;
    mpCredits = nullptr;
    mpDemoEnd = nullptr;
    // What the world and the core ask of the tiers above them: the do-nothing answers again.
    mWorldHooks = cKazWorldHooks();
    mCoreHooks = cKazCoreHooks();

    Log(" Deleting game modules.\n");
    for (iKazUpdateable* pModule : vModules)
    {
        Log("   '%s'\n", pModule->GetName().c_str());
        delete pModule;
    }
}

bool cKazBase::StartGame(const tString& asMapFile, const tString& asMapFolder,
                         const tString& asStartPos)
{
    return mCoreHooks.mpGameStart->StartGame(asMapFile, asMapFolder, asStartPos);
}

void cKazBase::ExitConfig()
{
    delete mpConfigHandler;
    mpConfigHandler = nullptr;
    mpSettings->DeleteFiles();
}

void cKazBase::ExitEngine()
{
    KazCrashFlagGuardDisarm(nullptr);
    if (mpEngine)
        DestroyVYREngine(mpEngine);
    mpEngine = nullptr;
}

//------------------------------------------------------------------

iKazUpdateable* cKazBase::AddGlobalModule(iKazUpdateable* apModule)
{
    mpEngine->GetUpdater()->AddGlobalUpdate(apModule);
    mvModules.push_back(apModule);
    return apModule;
}

iKazUpdateable* cKazBase::AddModule(iKazUpdateable* apModule, const tString& asContainer)
{
    mpEngine->GetUpdater()->AddUpdate(asContainer, apModule);
    mvModules.push_back(apModule);
    return apModule;
}

void cKazBase::RunModuleMessage(eKazUpdateableMessage aMessage, void* apData)
{
    cKazMap* pMap = static_cast<cKazMap*>(apData);
    // By index, and the size read again: a module may add another while it is called.
    for (size_t i = 0; i < mvModules.size(); ++i)
    {
        iKazUpdateable* pModule = mvModules[i];
        switch (aMessage)
        {
        case eKazUpdateableMessage_SaveMainConfig:
            pModule->SaveMainConfig();
            break;
        case eKazUpdateableMessage_SaveUserConfig:
            pModule->SaveUserConfig();
            break;
        case eKazUpdateableMessage_LoadMainConfig:
            pModule->LoadMainConfig();
            break;
        case eKazUpdateableMessage_LoadUserConfig:
            pModule->LoadUserConfig();
            break;
        case eKazUpdateableMessage_ClearFonts:
            pModule->ClearFonts();
            break;
        case eKazUpdateableMessage_LoadFonts:
            pModule->LoadFonts();
            break;
        case eKazUpdateableMessage_OnGameStart:
            pModule->OnGameStart();
            break;
        case eKazUpdateableMessage_OnMapEnter:
            pModule->OnMapEnter(pMap);
            break;
        case eKazUpdateableMessage_OnMapLeave:
            pModule->OnMapLeave(pMap);
            break;
        case eKazUpdateableMessage_DestroyWorldEntities:
            pModule->DestroyWorldEntities(pMap);
            break;
        case eKazUpdateableMessage_CreateWorldEntities:
            pModule->CreateWorldEntities(pMap);
            break;
        default:
            return;
        }
    }
}

void cKazBase::Reset()
{
    mpEngine->GetUpdater()->BroadcastMessageToAll(eUpdateableMessage_Reset, 0);
}

void cKazBase::QuitWithError(const tWString& asMessage)
{
    msErrorMessage = asMessage;
    mbQuitWithError = true;
    if (mpEngine)
        mpEngine->Exit();
}

void cKazBase::PreloadParticleSystem(const tString& asFile)
{
    // A base with no engine (a loader's own tests and fuzz targets) preloads nothing.
    if (asFile.empty() || mpEngine == nullptr)
        return;
    mpEngine->GetResources()->GetParticleManager()->Preload(asFile);
}

void cKazBase::PreloadSound(const tString& asFile)
{
    // A base with no engine (a loader's own tests and fuzz targets) preloads nothing.
    if (asFile.empty() || mpEngine == nullptr)
        return;
    mpEngine->GetResources()->GetSoundEntityManager()->Preload(asFile);
}

//------------------------------------------------------------------

void ProgLog(int alLevel, const tWString& asMessage)
{
    if (gpBase->mpProgressLogHandler == nullptr)
        return;
    gpBase->mpProgressLogHandler->AddLog(static_cast<eKazProgressLogLevel>(alLevel), asMessage);
}

int StringToAxis(const tString& asAxis)
{
    const tString sLow = cString::ToLowerCase(asAxis);
    if (sLow == "x")
        return 0;
    if (sLow == "y")
        return 1;
    if (sLow == "z")
        return 2;
    Error("Axis '%s' does not exist!\n", asAxis.c_str());
    return 0;
}

void KazCalcGuiSetOffset(const cVector2f& avStartSize, const cVector2f& avScreenSize,
                         cVector2f& avVirtualSize, cVector2f& avOffset)
{
    const float fRatio = avScreenSize.y > 0 ? avScreenSize.x / avScreenSize.y : 0;
    if (fRatio >= 1.3323333f && avStartSize.y > 0)
    {
        // Widened by the design height, so a HUD unit stays square on every screen.
        const float fExtra = (fRatio - avStartSize.x / avStartSize.y) * avStartSize.y;
        avVirtualSize = cVector2f(avStartSize.x + fExtra, avStartSize.y);
        avOffset = cVector2f(fExtra * 0.5f, 0);
    }
    else
    {
        avVirtualSize = avStartSize;
        avOffset = cVector2f(0, 0);
    }
}

void KazCalcGuiSetScreenOffset(const cVector2f& avStartSize, cVector2f& avVirtualSize,
                               cVector2f& avOffset)
{
    const cVector2f vScreen = gpBase->mpEngine->GetGraphics()->GetLowLevel()->GetScreenSizeFloat();
    KazCalcGuiSetOffset(avStartSize, vScreen, avVirtualSize, avOffset);
}

cViewport* KazSetUpScreenGuiSet(cGuiSet* apSet, const cVector2f& avStartSize,
                                cVector2f& avVirtualSize, cVector2f& avOffset)
{
    KazCalcGuiSetScreenOffset(avStartSize, avVirtualSize, avOffset);
    apSet->SetVirtualSize(avVirtualSize, -1000, 1000, avOffset);
    apSet->SetActive(false);
    cViewport* pViewport = gpBase->mpEngine->GetScene()->CreateViewport(nullptr, nullptr);
    pViewport->SetActive(false);
    pViewport->SetVisible(false);
    pViewport->AddGuiSet(apSet);
    return pViewport;
}
