// The program's start and end: vyrMain, and the start-up run through the base's steps from the
// top level, which alone sees the modules and the loaders.
#include "GameMain.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "hud/LoadScreenHandler.h"
#include "impl/SDLMain.h"
#include "system/MemoryManager.h"
#include "system/Platform.h"

using namespace vyr;

bool KazStartUp(cKazBase* apBase, const tString& asCommandLine)
{
    auto Failed = [apBase]
    {
        apBase->FreeAfterFailedStart();
        return false;
    };
    apBase->mInitPhase = eKazInitPhase_InitFile;
    if (!apBase->ParseCommandLine(asCommandLine) || !apBase->InitApp())
        return Failed();
    apBase->mInitPhase = eKazInitPhase_Settings;
    if (!apBase->InitMainConfig())
        return Failed();
    apBase->mInitPhase = eKazInitPhase_Engine;
    if (!apBase->InitEngine())
        return Failed();
    apBase->mInitPhase = eKazInitPhase_Features;
    if (!apBase->CheckFeatureSupport())
        return Failed();
    apBase->mInitPhase = eKazInitPhase_Modules;
    KazInitGame(apBase);
    if (!KazStartFirstScreen(apBase))
        return Failed();
    apBase->ShowStartProblems();
    apBase->InitOver();
    apBase->mInitPhase = eKazInitPhase_Done;
    return true;
}

void KazInitGame(cKazBase* apBase)
{
    apBase->InitGameSets();
    KazCreateModules(apBase);
    apBase->Reset();
    KazAddLoaders(apBase->mpEngine->GetResources());
    apBase->RunModuleMessage(eKazUpdateableMessage_LoadFonts);
    apBase->RunModuleMessage(eKazUpdateableMessage_LoadMainConfig);
}

bool KazStartFirstScreen(cKazBase* apBase)
{
    cUpdater* pUpdater = apBase->mpEngine->GetUpdater();
    if (apBase->mbShowMenu && apBase->mbShowPreMenu)
    {
        pUpdater->SetContainer("PreMenu");
        return true;
    }
    if (apBase->mbShowMenu)
    {
        apBase->mpLoadScreenHandler->DrawMenuScreen();
        pUpdater->SetContainer("MainMenu");
        return true;
    }
    // No menus: the default profile's game at once, in the profile's or the init file's map.
    apBase->mpSettings->CreateProfile(apBase->mpSettings->msDefaultProfileName);
    apBase->mpSettings->SetProfile(apBase->mpSettings->msDefaultProfileName);
    if (!apBase->InitUserConfig())
        return false;
    return apBase->StartGame("", "", "");
}

int vyrMain(const tString& asCommandLine)
{
    gpBase = new cKazBase();

    int lResult = 0;
    if (KazStartUp(gpBase, asCommandLine))
    {
        gpBase->Run();
        gpBase->Exit();
        if (gpBase->mbQuitWithError)
        {
            cPlatform::CreateMessageBox(eMsgBoxType_Critical, L"Error!", L"%ls",
                                        gpBase->msErrorMessage.c_str());
            lResult = 1;
        }
    }
    else
    {
        if (gpBase->msErrorMessage.empty())
            gpBase->msErrorMessage = L"Error occured";
        // Shown literally, never as a format.
        cPlatform::CreateMessageBox(eMsgBoxType_Critical, L"Error!", L"%ls",
                                    gpBase->msErrorMessage.c_str());
        // A start that stopped is no success to whoever started the program.
        lResult = 1;
    }

    delete gpBase;
    gpBase = nullptr;

    cMemoryManager::LogResults();
    return lResult;
}
