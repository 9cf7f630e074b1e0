/*
 * Builds the engine's modules, runs the main loop and tears everything down again. The constructor
 * calls GameInit, which creates the modules through the setup object, initialises them and
 * registers them with the updater; Run then sends updater messages for fixed logic steps and for
 * drawn frames until Exit sets the shared done flag. Small helpers beside it count frames, hold
 * set-up values as text and keep script variables in a local and a global map. The timing calls go
 * through objects made in GameInit, so they depend on it having finished.
 */
#include "engine/Engine.h"

#include "ai/AI.h"
#include "engine/LowLevelEngineSetup.h"
#include "engine/Updater.h"
#include "generate/Generate.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/Gui.h"
#include "haptic/Haptic.h"
#include "impl/SDLEngineSetup.h"
#include "input/Input.h"
#include "physics/Physics.h"
#include "resources/Resources.h"
#include "scene/Scene.h"
#include "sound/Sound.h"
#include "system/LogicTimer.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/ScriptFuncs.h"
#include "system/String.h"
#include "system/System.h"
#include "system/TimedSection.h"
#include "system/Timer.h"

namespace vyr
{
    // A script variable is serialized as its name and its integer value.
    VYR_SERIALIZE_BEGIN_ROOT(cScriptVar)
    VYR_SERIALIZE_VAR(msName, eSerializeType_String)
    VYR_SERIALIZE_VAR(mlVal, eSerializeType_Int32)
    VYR_SERIALIZE_END(cScriptVar)

    namespace
    {
        const char* const kDivider = "--------------------------------------------------------\n";
        const char* const kClosingDivider =
            "--------------------------------------------------------\n\n";

        // Counts the logic steps taken while the update trace is on.
        int glClearUpdateCheck = 0;
    } // namespace

    //------------------------------------------------------------------
    // Init values, frame counter and set-up values

    cEngineInitVars::cEngineInitVars()
        : mlUpdatesPerSec(60), mlScreenWidth(800), mlScreenHeight(600), mlScreenBpp(32),
          mbFullscreen(false), mlMultisampling(0), msWindowCaption(""), mvWindowPosition(-1, -1),
          mGpuProgramFormat(eGpuProgramFormat_LastEnum), mlSoundDevice(-1),
          mbSoundUseEnvironment(false), mbSoundThreading(true), mbSoundVoiceManagement(true),
          mbSoundLowLevelLogging(false), mlSoundStreamUpdateFreq(10), mlSoundMaxChannels(32),
          mlSoundMonoSourceHint(0), mlSoundStereoSourceHint(0), mlSoundStreamBufferSize(0x80000),
          mlSoundStreamBufferCount(2), mbGrabInput(false)
    {
    }

    // The rate starts at 60 so that GetFPS and GetAvgFrameTimeInMS have a usable number before the
    // first measuring period ends.
    cFPSCounter::cFPSCounter(iLowLevelSystem* apLowLevelSystem)
        : mfFPS(60), mfUpdateRate(1), mpLowLevelSystem(apLowLevelSystem), mlFramecounter(0),
          mfFrametimestart((float)cPlatform::GetApplicationTime() / 1000.0f), mfFrametime(0)
    {
    }

    void cFPSCounter::AddFrame()
    {
        ++mlFramecounter;
        mfFrametime = (float)cPlatform::GetApplicationTime() / 1000.0f - mfFrametimestart;
        // The average is renewed once the period is over and stays put in between. With a rate of
        // 1 second, 61 frames counted over 1.02 seconds give about 59.8.
        if (mfFrametime >= mfUpdateRate)
        {
            mfFPS = (float)mlFramecounter / mfFrametime;
            mlFramecounter = 0;
            mfFrametimestart = (float)cPlatform::GetApplicationTime() / 1000.0f;
        }
    }

    void cSetupVarContainer::AddString(const tString& asName, const tString& asValue)
    {
        // insert leaves an existing entry alone, so the first value added under a name is the one
        // that stays.
        m_mapVars.insert(std::make_pair(asName, asValue));
    }

    void cSetupVarContainer::AddBool(const tString& asName, bool abValue)
    {
        AddString(asName, abValue ? "true" : "false");
    }

    void cSetupVarContainer::AddInt(const tString& asName, int alValue)
    {
        AddString(asName, cString::ToString(alValue, 0));
    }

    void cSetupVarContainer::AddFloat(const tString& asName, float afValue)
    {
        // Values are held as text whatever their type; the typed getters parse them back.
        AddString(asName, cString::ToString(afValue, 20, false));
    }

    // An unknown name gives the shared blank string, so a caller cannot tell it from a stored
    // empty value. The reference points into the container and must not outlive it.
    const tString& cSetupVarContainer::GetString(const tString& asName)
    {
        std::map<tString, tString>::iterator it = m_mapVars.find(asName);
        if (it == m_mapVars.end())
            return msBlank;
        return it->second;
    }

    bool cSetupVarContainer::GetBool(const tString& asName, bool abDefault)
    {
        const tString& sVal = GetString(asName);
        // A missing or empty value gives the default directly; the parser also receives the
        // default for text that it has to judge itself.
        return sVal.empty() ? abDefault : cString::ToBool(sVal.c_str(), abDefault);
    }

    int cSetupVarContainer::GetInt(const tString& asName, int alDefault)
    {
        const tString& sVal = GetString(asName);
        return sVal.empty() ? alDefault : cString::ToInt(sVal.c_str(), alDefault);
    }

    float cSetupVarContainer::GetFloat(const tString& asName, float afDefault)
    {
        const tString& sVal = GetString(asName);
        return sVal.empty() ? afDefault : cString::ToFloat(sVal.c_str(), afDefault);
    }

    //------------------------------------------------------------------
    // Creation and destruction

    cEngine* CreateVYREngine(eVyrAPI aApi, tFlag alFlags, cEngineInitVars* apVars)
    {
        // Failure is reported as null, so the caller has to check the result before using the
        // engine.
        if (aApi != eVyrAPI_SDL)
        {
            Error("Cannot create the engine: unknown API %d\n", (int)aApi);
            return nullptr;
        }
        // Checked here because the next step already reads mbGrabInput from the values.
        if (apVars == nullptr)
        {
            Error("Cannot create the engine without init values\n");
            return nullptr;
        }
        iLowLevelEngineSetup* pSetup = new cSDLEngineSetup(alFlags, apVars->mbGrabInput);
        // The engine takes over the setup object and deletes it in its destructor.
        return new cEngine(pSetup, alFlags, apVars);
    }

    void DestroyVYREngine(cEngine* apEngine)
    {
        // Ends the modules too, as the engine's destructor deletes them; pointers obtained from
        // the engine are dead afterwards.
        delete apEngine;
    }

    cEngine::cEngine(iLowLevelEngineSetup* apGameSetup, tFlag alFlags, cEngineInitVars* apVars)
        : mbGameIsDone(false), mfFrameTime(0), mfGameTime(0), mpGameSetup(nullptr),
          mpUpdater(nullptr), mpLogicTimer(nullptr), mpFPSCounter(nullptr), mpFrameTimer(nullptr),
          mbLimitFPS(true), mbApplicationHasInputFocus(false), mbApplicationHasMouseFocus(false),
          mbApplicationIsVisible(false), mbSleepWhenOutOfFocus(false), mpResources(nullptr),
          mpSystem(nullptr), mpInput(nullptr), mpGraphics(nullptr), mpScene(nullptr),
          mpSound(nullptr), mpPhysics(nullptr), mpAI(nullptr), mpHaptic(nullptr), mpGui(nullptr),
          mpGenerate(nullptr)
    {
        m_mapLocalVars.clear();
        m_mapGlobalVars.clear();

        // All pointers are null up to this point. The modules exist once this returns, while the
        // type names below are filled in afterwards.
        GameInit(apGameSetup, alFlags, apVars);

        mbApplicationHasInputFocus = false;
        mbApplicationHasMouseFocus = false;
        mbApplicationIsVisible = false;
        mbSleepWhenOutOfFocus = false;

        // The position in this list is the number that GetEngineTypeFromString returns, so
        // changing the order changes the meaning of those numbers: "Int" is 0 and "Bool" is 7.
        mvEngineTypes = {"Int", "Float", "Vector2", "Vector3", "Color", "String", "Enum", "Bool"};
    }

    // Works in two passes: all modules are created first and initialised second, because the Init
    // calls hand modules pointers to one another.
    void cEngine::GameInit(iLowLevelEngineSetup* apGameSetup, tFlag alFlags,
                           cEngineInitVars* apVars)
    {
        mpGameSetup = apGameSetup;

        Log("Creating Engine Modules\n");
        Log("%s", kDivider);

        Log(" Creating graphics module\n");
        // Created first because the resource, input and scene modules are given the graphics
        // pointer when they are made.
        mpGraphics = mpGameSetup->CreateGraphics();
        Log(" Creating system module\n");
        mpSystem = mpGameSetup->CreateSystem();
        Log(" Creating resource module\n");
        mpResources = mpGameSetup->CreateResources(mpGraphics);
        Log(" Creating input module\n");
        mpInput = mpGameSetup->CreateInput(mpGraphics);
        Log(" Creating sound module\n");
        mpSound = mpGameSetup->CreateSound();
        Log(" Creating physics module\n");
        mpPhysics = mpGameSetup->CreatePhysics();
        Log(" Creating ai module\n");
        mpAI = mpGameSetup->CreateAI();
        Log(" Creating gui module\n");
        mpGui = new cGui();
        Log(" Creating generate module\n");
        mpGenerate = new cGenerate();
        Log(" Creating haptic module\n");
        // No haptic module is created, so the scene gets null here and the guarded haptic steps
        // below are skipped.
        mpHaptic = nullptr;
        Log(" Creating scene module\n");
        mpScene = mpGameSetup->CreateScene(mpGraphics, mpResources, mpSound, mpPhysics, mpSystem,
                                           mpAI, mpGui, mpHaptic);

        Log("%s", kClosingDivider);

        // Resources is passed the scene, GUI and physics pointers, all of which exist by now even
        // though their own set-up has not run.
        mpResources->Init(mpGraphics, mpSystem, mpSound, mpScene, mpGui, mpPhysics);
        mpGraphics->Init(apVars->mlScreenWidth, apVars->mlScreenHeight, apVars->mlScreenBpp,
                         apVars->mbFullscreen, apVars->mlMultisampling, apVars->mGpuProgramFormat,
                         apVars->msWindowCaption, apVars->mvWindowPosition, mpResources, alFlags);
        mpSound->Init(mpResources, apVars->mlSoundDevice, apVars->mbSoundUseEnvironment,
                      apVars->mlSoundMaxChannels, apVars->mlSoundStreamUpdateFreq,
                      apVars->mbSoundThreading, apVars->mbSoundVoiceManagement,
                      apVars->mlSoundMonoSourceHint, apVars->mlSoundStereoSourceHint,
                      apVars->mlSoundStreamBufferSize, apVars->mlSoundStreamBufferCount,
                      apVars->mbSoundLowLevelLogging);
        mpPhysics->Init(mpResources);
        mpAI->Init();
        mpGui->Init(mpResources, mpGraphics, mpSound, mpScene, mpInput);
        mpGenerate->Init(mpResources, mpGraphics);
        if (mpHaptic)
            mpHaptic->Init(mpResources);

        Log("Initializing Game Module\n");
        Log("%s", kDivider);
        Log(" Adding engine updates\n");

        // The modules are registered as plain pointers and remain owned by the engine, which
        // deletes them itself.
        mpUpdater = new cUpdater(mpSystem->GetLowLevel());
        mpUpdater->AddGlobalUpdate(mpInput);
        mpUpdater->AddGlobalUpdate(mpPhysics);
        mpUpdater->AddGlobalUpdate(mpScene);
        mpUpdater->AddGlobalUpdate(mpGraphics);
        mpUpdater->AddGlobalUpdate(mpSound);
        mpUpdater->AddGlobalUpdate(mpAI);
        mpUpdater->AddGlobalUpdate(mpGui);
        mpUpdater->AddGlobalUpdate(mpResources);
        if (mpHaptic)
            mpUpdater->AddGlobalUpdate(mpHaptic);

        // Run compares the current container with this name when it decides whether to clear the
        // update log, so the two strings have to match.
        mpUpdater->AddContainer("Default");
        mpUpdater->SetContainer("Default");

        // GetStepSize, SetUpdatesPerSec and the other logic timing calls use this timer without a
        // null check, so nothing may call them earlier in the set-up.
        mpLogicTimer = mpSystem->CreateLogicTimer(apVars->mlUpdatesPerSec);

        Log(" Initializing script functions\n");
        // The script functions receive the engine itself, at a point where the modules and the
        // logic timer exist but the FPS counter and frame timer do not.
        cScriptFuncs::Init(mpGraphics, mpResources, mpSystem, mpInput, mpScene, mpSound, this);

        mbGameIsDone = false;
        mfGameTime = 0;
        mbLimitFPS = true;

        // The counter notes its start time when constructed; making it this late keeps module
        // loading out of the first measurement.
        mpFPSCounter = new cFPSCounter(mpSystem->GetLowLevel());
        mpFrameTimer = cPlatform::CreateTimer();

        Log("%s", kClosingDivider);
        Log("User Initialization\n");
        Log("%s", kDivider);
    }

    cEngine::~cEngine()
    {
        Log("%s", kClosingDivider);

        // The timers and the updater go before the modules, so the updater is gone before the
        // objects registered with it are deleted.
        delete mpLogicTimer;
        delete mpFPSCounter;
        delete mpFrameTimer;
        delete mpUpdater;

        // GUI, generator and scene were given the resource and graphics modules, so they are
        // deleted while those still exist.
        delete mpGui;
        delete mpGenerate;
        delete mpScene;
        // Kept meshes, materials and textures go while the device that made them is still up.
        if (mpResources != nullptr)
            mpResources->DestroyUnusedWorldResources();
        delete mpHaptic;
        delete mpInput;
        delete mpSound;
        delete mpGraphics;
        delete mpResources;
        delete mpPhysics;
        delete mpAI;
        // The system module goes after the others because it supplied the low-level system and the
        // logic timer.
        delete mpSystem;

        Log(" Deleting game setup provided by user\n");
        // The setup object made most of the modules and is deleted last, once none of them is
        // left.
        delete mpGameSetup;

        Log("VYR Exit was successful!\n");
    }

    //------------------------------------------------------------------
    // Main loop

    void cEngine::Run()
    {
        Log("%s", kClosingDivider);
        // Start and exit messages are broadcast to all, while the messages inside the loop go
        // through RunMessage.
        mpUpdater->BroadcastMessageToAll(eUpdateableMessage_OnStart, 0);
        // Reset after the start handlers, so the time they took lies before the timer's new start.
        mpLogicTimer->Reset();
        uint32_t lStartTime = cPlatform::GetApplicationTime();
        Log("Game Running\n");
        Log("%s", kDivider);

        mfFrameTime = 0;
        mpFrameTimer->Start();
        double fNumOfFrames = 0;
        // Starts true so that the first pass draws a frame even if no logic step is due yet.
        bool bUpdated = true;
        bool bBufferSwapPending = false;

        iLowLevelGraphics* pLowLevelGraphics = mpGraphics->GetLowLevel();

        while (!mbGameIsDone)
        {
            // Blocks the whole loop, logic and drawing alike, until the window has focus again.
            if (mbSleepWhenOutOfFocus)
                CheckIfAppInFocusElseWait();

            // Runs as many fixed steps as are due, so one drawn frame may follow several steps or
            // none. Testing the done flag too means that Exit called inside a step stops further
            // steps.
            while (mpLogicTimer->WantUpdate() && !mbGameIsDone)
            {
                // Read again for each step, so a changed update rate takes effect without
                // restarting the loop.
                float fStep = GetStepSize();
                mpUpdater->RunMessage(eUpdateableMessage_Update, fStep);
                mpUpdater->RunMessage(eUpdateableMessage_PostUpdate, fStep);

                CheckAndBroadcastFocusChange();

                if (GetUpdateLogActive())
                {
                    ++glClearUpdateCheck;
                    // At 60 steps per second this clears the trace three times a second, and only
                    // while the default container is active, so a trace from another container is
                    // kept.
                    if (glClearUpdateCheck % 20 == 0 &&
                        mpUpdater->GetCurrentContainerName() == "Default")
                        ClearUpdateLogFile();
                }

                // Game time adds up logic steps, not drawn frames, so it does not depend on the
                // frame rate.
                mfGameTime += fStep;
                bUpdated = true;
            }
            mpLogicTimer->EndUpdateLoop();

            // The previous frame is swapped only now, so the driver worked on it while the
            // logic ran.
            if (bBufferSwapPending)
            {
                VYR_TIMED_SECTION("WaitAndFinishRendering",
                                  pLowLevelGraphics->WaitAndFinishRendering());
                VYR_TIMED_SECTION("SwapBuffers", pLowLevelGraphics->SwapBuffers());
                // Sent after a real swap and not on passes where no frame was waiting.
                mpUpdater->RunMessage(eUpdateableMessage_OnPostBufferSwap, 0);
                bBufferSwapPending = false;
            }

            // With the limit on, a frame is drawn only if a logic step has run since the last one,
            // so the frame rate cannot exceed the step rate. The pending swap above has already
            // been done, so skipping here does not hold back a finished frame.
            if (mbLimitFPS && !bUpdated)
                continue;

            // Must come before OnDraw, since the draw, render and post-render steps below all use
            // the frame time it stores.
            UpdateFrameTimer();
            VYR_TIMED_SECTION("OnDraw",
                              mpUpdater->RunMessage(eUpdateableMessage_OnDraw, mfFrameTime));
            VYR_TIMED_SECTION("RenderAll", mpScene->Render(mfFrameTime, 0xFFFFFFFFu));
            VYR_TIMED_SECTION("PostRender",
                              mpUpdater->RunMessage(eUpdateableMessage_OnPostRender, mfFrameTime));
            VYR_TIMED_SECTION("FlushRender", pLowLevelGraphics->FlushRendering());

            mpFPSCounter->AddFrame();
            fNumOfFrames += 1.0;
            // Cleared after drawing, so the next frame waits for a new logic step when the limit
            // is on.
            bUpdated = false;
            // The frame has been flushed but not shown; the next pass swaps it after its logic
            // steps.
            bBufferSwapPending = true;
        }

        Log("%s", kClosingDivider);
        Log("Statistics\n");
        Log("%s", kDivider);
        double fTotalSeconds = (double)(cPlatform::GetApplicationTime() - lStartTime) / 1000.0;
        // Average over the whole run: 3600 frames in 60 seconds give 60. It is separate from the
        // FPS counter, which covers its latest period.
        Log(" Medium framerate: %f\n", fNumOfFrames / fTotalSeconds);
        Log("%s", kClosingDivider);
        Log("User Exit\n");
        Log("%s", kDivider);

        mpUpdater->BroadcastMessageToAll(eUpdateableMessage_OnExit, 0);
    }

    void cEngine::Exit()
    {
        // Just raises the flag. Run finishes the current step and the rest of that pass, then logs
        // its statistics and broadcasts OnExit.
        mbGameIsDone = true;
    }

    void cEngine::CheckIfAppInFocusElseWait()
    {
        while (!cPlatform::GetApplicationHasInputFocus())
        {
            // Waits a tenth of a second per check, so the input update below is given a matching
            // step of 0.1.
            cPlatform::Sleep(100);
            // Keeps the window's events flowing, so that focus can come back.
            mpInput->Update(0.1f);
        }
    }

    // Called after each logic step. It compares the stored state with the platform's and sends a
    // message only on a change. The flags start false, so a window that already has focus gets its
    // "got" messages after the first step.
    void cEngine::CheckAndBroadcastFocusChange()
    {
        bool bHadInputFocus = mbApplicationHasInputFocus;
        bool bHadMouseFocus = mbApplicationHasMouseFocus;
        bool bWasVisible = mbApplicationIsVisible;
        // All three flags are refreshed before any message goes out, so a handler sees the new
        // state of the others too.
        mbApplicationHasInputFocus = cPlatform::GetApplicationHasInputFocus();
        mbApplicationHasMouseFocus = cPlatform::GetApplicationHasMouseFocus();
        mbApplicationIsVisible = cPlatform::GetApplicationIsVisible();

        // Input focus, mouse focus and visibility are judged separately, so one call can send up
        // to three messages.
        if (bHadInputFocus && !mbApplicationHasInputFocus)
            mpUpdater->RunMessage(eUpdateableMessage_AppLostInputFocus, 0);
        else if (!bHadInputFocus && mbApplicationHasInputFocus)
            mpUpdater->RunMessage(eUpdateableMessage_AppGotInputFocus, 0);

        if (bHadMouseFocus && !mbApplicationHasMouseFocus)
            mpUpdater->RunMessage(eUpdateableMessage_AppLostMouseFocus, 0);
        else if (!bHadMouseFocus && mbApplicationHasMouseFocus)
            mpUpdater->RunMessage(eUpdateableMessage_AppGotMouseFocus, 0);

        if (bWasVisible && !mbApplicationIsVisible)
            mpUpdater->RunMessage(eUpdateableMessage_AppLostVisibility, 0);
        else if (!bWasVisible && mbApplicationIsVisible)
            mpUpdater->RunMessage(eUpdateableMessage_AppGotVisibility, 0);
    }

    void cEngine::UpdateFrameTimer()
    {
        // Stopped, read and restarted at once, so the time covers everything since the previous
        // call, including logic and the swap. A reading of 16667 microseconds becomes about 0.0167
        // seconds.
        mpFrameTimer->Stop();
        mfFrameTime = (float)(mpFrameTimer->GetTimeInMicroSec() * 0.000001);
        mpFrameTimer->Start();
    }

    //------------------------------------------------------------------
    // Timing

    float cEngine::GetStepSize()
    {
        return mpLogicTimer->GetStepSize();
    }

    int cEngine::GetUpdatesPerSec()
    {
        return mpLogicTimer->GetUpdatesPerSec();
    }

    void cEngine::SetUpdatesPerSec(int alUpdatesPerSec)
    {
        mpLogicTimer->SetUpdatesPerSec(alUpdatesPerSec);
    }

    void cEngine::ResetLogicTimer()
    {
        mpLogicTimer->Reset();
    }

    float cEngine::GetFPS()
    {
        return mpFPSCounter->mfFPS;
    }

    float cEngine::GetAvgFrameTimeInMS()
    {
        // Derived from the averaged rate rather than from the last frame: 50 frames per second
        // give 20 ms.
        return 1.0f / mpFPSCounter->mfFPS * 1000.0f;
    }

    void cEngine::SetFPSUpdateRate(float afSec)
    {
        // Takes effect at the next AddFrame, which compares the running period with the new
        // length; longer periods give a steadier but slower figure.
        mpFPSCounter->mfUpdateRate = afSec;
    }

    float cEngine::GetFPSUpdateRate()
    {
        return mpFPSCounter->mfUpdateRate;
    }

    //------------------------------------------------------------------
    // Engine types and variables

    int cEngine::GetEngineTypeFromString(const tString& asType)
    {
        // The comparison is case-sensitive, so "float" does not match "Float".
        for (size_t i = 0; i < mvEngineTypes.size(); ++i)
        {
            if (mvEngineTypes[i] == asType)
                return (int)i;
        }
        // An unknown name gives the number of types, 8 with the list filled in the constructor, so
        // callers must test for it before using the result as an index.
        return (int)mvEngineTypes.size();
    }

    int cEngine::GetEngineTypeFromStringW(const tWString& asType)
    {
        return GetEngineTypeFromString(cString::To8Char(asType));
    }

    // Returns the existing variable, value untouched, if the name is taken, so creating twice does
    // not reset it. Keys are lower case: "Door" and "door" are one variable, and msName keeps the
    // spelling used first.
    cScriptVar* cEngine::CreateVar(tScriptVarMap& a_mapVars, const tString& asName)
    {
        tString sKey = cString::ToLowerCase(asName);
        tScriptVarMapIt it = a_mapVars.find(sKey);
        if (it != a_mapVars.end())
            return &it->second;

        cScriptVar var;
        var.msName = asName;
        a_mapVars.insert(tScriptVarMap::value_type(sKey, var));
        it = a_mapVars.find(sKey);
        if (it == a_mapVars.end())
            FatalError("Very strange error when creating script var!\n");
        // Points at the entry inside the map, so ClearAllVariables makes the pointer invalid.
        return &it->second;
    }

    cScriptVar* cEngine::GetVar(tScriptVarMap& a_mapVars, const tString& asName)
    {
        tScriptVarMapIt it = a_mapVars.find(cString::ToLowerCase(asName));
        // Looking up does not create anything; an unknown name gives null, which the caller has to
        // check.
        if (it == a_mapVars.end())
            return nullptr;
        return &it->second;
    }

    cScriptVar* cEngine::CreateLocalVar(const tString& asName)
    {
        // Local and global variables follow the same rules in separate maps, so one name can exist
        // in both with different values.
        return CreateVar(m_mapLocalVars, asName);
    }

    cScriptVar* cEngine::GetLocalVar(const tString& asName)
    {
        return GetVar(m_mapLocalVars, asName);
    }

    cScriptVar* cEngine::CreateGlobalVar(const tString& asName)
    {
        return CreateVar(m_mapGlobalVars, asName);
    }

    cScriptVar* cEngine::GetGlobalVar(const tString& asName)
    {
        return GetVar(m_mapGlobalVars, asName);
    }

    // Empties the global map as well as the local one, so no script variable survives this call.
    void cEngine::ClearAllVariables()
    {
        m_mapLocalVars.clear();
        m_mapGlobalVars.clear();
    }
} // namespace vyr
