/*
 * Creates the engine, runs its main loop and takes everything down again, all through one global
 * base object. vyrMain makes that object, Init creates the engine and then registers the quit
 * handler with the engine's updater, and Run stays in the main loop until the engine is told to
 * exit. Exit deletes the modules while the engine still exists, and the destructor destroys the
 * engine afterwards, so Exit has to come before the delete.
 */
#include "KazBase.h"

#include "engine/Engine.h"
#include "engine/Updateable.h"
#include "engine/Updater.h"
#include "impl/SDLMain.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/LowLevelInput.h"
#include "system/LowLevelSystem.h"
#include "system/MemoryManager.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

cKazBase* gpBase = nullptr;

namespace
{
    // Ends the main loop on Escape or when the window system asks the program to quit
    // (the window's close button, SIGINT, SIGTERM).
    class cKazQuitHandler : public iUpdateable
    {
    public:
        explicit cKazQuitHandler(cEngine* apEngine)
            : iUpdateable("KazQuitHandler"), mpEngine(apEngine)
        {
        }

        void Update(float afTimeStep) override
        {
            (void)afTimeStep;
            cInput* pInput = mpEngine->GetInput();
            if (pInput->GetKeyboard()->KeyIsDown(eKey_Escape) ||
                pInput->GetLowLevel()->GetQuitRequested())
                mpEngine->Exit();
        }

    private:
        // Borrowed from the base, which deletes this handler before it destroys the engine.
        cEngine* mpEngine;
    };
} // namespace

cKazBase::cKazBase() : mpEngine(nullptr) {}

cKazBase::~cKazBase()
{
    if (mpEngine)
        DestroyVYREngine(mpEngine);
}

bool cKazBase::Init(const tString& asCommandLine)
{
    // The command line names the main init file.
    msInitFile =
        cString::To16Char(asCommandLine.empty() ? tString("config/main_init.cfg") : asCommandLine);
    // Set before InitEngine, which builds the window caption from it: the window opens as "Morvane
    // Loading..." and becomes "Morvane" once Init is done.
    msGameName = "Morvane";

    if (!InitEngine())
        return false;
    // Needs the engine's updater, so it may run only after InitEngine has succeeded.
    InitGame();

    cPlatform::SetWindowCaption(msGameName);
    return true;
}

bool cKazBase::InitEngine()
{
    cEngineInitVars vars;
    vars.msWindowCaption = msGameName + " Loading...";
    vars.mbGrabInput = true;
    mpEngine = CreateVYREngine(eVyrAPI_SDL, kVyrSetup_All, &vars);
    if (mpEngine == nullptr)
    {
        msErrorMessage = L"Could not create the engine!";
        return false;
    }
    return true;
}

void cKazBase::InitGame()
{
    AddGlobalModule(new cKazQuitHandler(mpEngine));
}

iUpdateable* cKazBase::AddGlobalModule(iUpdateable* apModule)
{
    mpEngine->GetUpdater()->AddGlobalUpdate(apModule);
    // The updater gets the pointer for its updates, while this list is what Exit deletes from.
    mvModules.push_back(apModule);
    return apModule;
}

void cKazBase::Run()
{
    mpEngine->Run();
}

void cKazBase::Exit()
{
    Log(" Deleting game modules.\n");
    for (iUpdateable* pModule : mvModules)
    {
        Log("   '%s'\n", pModule->GetName().c_str());
        delete pModule;
    }
    // Emptied so that no deleted pointer stays behind and a second call deletes nothing.
    mvModules.clear();
}

int vyrMain(const tString& asCommandLine)
{
    gpBase = new cKazBase();

    if (gpBase->Init(asCommandLine))
    {
        gpBase->Run();
        gpBase->Exit();
    }
    else
    {
        if (gpBase->msErrorMessage.empty())
            gpBase->msErrorMessage = L"Error occured";
        // Shown literally, never as a format.
        cPlatform::CreateMessageBox(eMsgBoxType_Critical, L"Error!", L"%ls",
                                    gpBase->msErrorMessage.c_str());
    }

    // Also reached after a failed start, when mpEngine may be null; the destructor checks for
    // that.
    delete gpBase;
    gpBase = nullptr;

    cMemoryManager::LogResults();
    return 0;
}
