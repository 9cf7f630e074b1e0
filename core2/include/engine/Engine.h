#pragma once
// The engine object: creates, initialises and deletes every engine module in fixed orders and
// runs the fixed-step main loop.
#include <map>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "system/SerializeClass.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAI;
    class cGenerate;
    class cGraphics;
    class cGui;
    class cHaptic;
    class cInput;
    class cLogicTimer;
    class cPhysics;
    class cResources;
    class cScene;
    class cSound;
    class cSystem;
    class cUpdater;
    class iLowLevelEngineSetup;
    class iLowLevelSystem;
    class iTimer;

    enum eVyrAPI
    {
        eVyrAPI_SDL = 0,
        eVyrAPI_LastEnum
    };

    // Creation flags. The game passes them all; bit 0 opens the screen, bit 3 alone starts
    // SDL's video without it.
    constexpr tFlag kVyrSetup_Screen = 0x1u;
    constexpr tFlag kVyrSetup_Video = 0x8u;
    constexpr tFlag kVyrSetup_All = 0xFFFFFFFFu;

    // The start-up values, read only while the engine is created.
    class cEngineInitVars
    {
    public:
        cEngineInitVars();

        int mlUpdatesPerSec;
        int mlScreenWidth;
        int mlScreenHeight;
        int mlScreenBpp;
        bool mbFullscreen;
        int mlMultisampling;
        tString msWindowCaption;
        cVector2l mvWindowPosition;
        eGpuProgramFormat mGpuProgramFormat;
        int mlSoundDevice;
        bool mbSoundUseEnvironment;
        bool mbSoundThreading;
        bool mbSoundVoiceManagement;
        bool mbSoundLowLevelLogging;
        int mlSoundStreamUpdateFreq;
        int mlSoundMaxChannels;
        int mlSoundMonoSourceHint;
        int mlSoundStereoSourceHint;
        int mlSoundStreamBufferSize;
        int mlSoundStreamBufferCount;
        // Whether the input back end may grab the pointer and keyboard; off for tests and
        // headless runs, which share their display.
        bool mbGrabInput;
    };

    // A named integer of the engine's variable maps; saved with the game.
    class cScriptVar : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cScriptVar)

        cScriptVar() : mlVal(0) {}

        tString msName;
        int mlVal;
    };

    typedef std::map<tString, cScriptVar> tScriptVarMap;
    typedef tScriptVarMap::iterator tScriptVarMapIt;

    // Frames per second, recomputed every update-rate seconds of application time.
    class cFPSCounter
    {
    public:
        explicit cFPSCounter(iLowLevelSystem* apLowLevelSystem);

        void AddFrame();

        float mfFPS;
        float mfUpdateRate;

    private:
        iLowLevelSystem* mpLowLevelSystem;
        int mlFramecounter;
        float mfFrametimestart;
        float mfFrametime;
    };

    // String-keyed set-up values.
    class cSetupVarContainer
    {
    public:
        cSetupVarContainer() {}

        // An existing value of the name is kept.
        void AddString(const tString& asName, const tString& asValue);
        void AddBool(const tString& asName, bool abValue);
        void AddInt(const tString& asName, int alValue);
        void AddFloat(const tString& asName, float afValue);

        // The empty string for a name not present.
        const tString& GetString(const tString& asName);
        bool GetBool(const tString& asName, bool abDefault);
        int GetInt(const tString& asName, int alDefault);
        float GetFloat(const tString& asName, float afDefault);

    private:
        std::map<tString, tString> m_mapVars;
        tString msBlank;
    };

    class cEngine
    {
    public:
        // Takes ownership of the setup and creates, initialises and wires every module.
        cEngine(iLowLevelEngineSetup* apGameSetup, tFlag alFlags, cEngineInitVars* apVars);
        // Deletes the modules, then the setup.
        ~cEngine();

        cEngine(const cEngine&) = delete;
        cEngine& operator=(const cEngine&) = delete;

        // The main loop; returns once Exit has been called.
        void Run();
        // The loop ends at its next test.
        void Exit();

        float GetStepSize();
        int GetUpdatesPerSec();
        // Also resets the logic timer.
        void SetUpdatesPerSec(int alUpdatesPerSec);
        void ResetLogicTimer();

        float GetFPS();
        float GetAvgFrameTimeInMS();
        void SetFPSUpdateRate(float afSec);
        float GetFPSUpdateRate();

        // The sum of all logic steps run so far, in seconds.
        double GetGameTime() const { return mfGameTime; }
        // Seconds between the last two drawn frames.
        float GetFrameTime() const { return mfFrameTime; }

        void SetLimitFPS(bool abX) { mbLimitFPS = abX; }
        bool GetLimitFPS() const { return mbLimitFPS; }
        void SetSleepWhenOutOfFocus(bool abX) { mbSleepWhenOutOfFocus = abX; }
        bool GetSleepWhenOutOfFocus() const { return mbSleepWhenOutOfFocus; }

        // 0 to 7 for "Int", "Float", "Vector2", "Vector3", "Color", "String", "Enum", "Bool"
        // (exact, case-sensitive); 8 for any other name.
        int GetEngineTypeFromString(const tString& asType);
        int GetEngineTypeFromStringW(const tWString& asType);

        // Variables are stored under the lower-cased name; a new one keeps the name as written.
        cScriptVar* CreateLocalVar(const tString& asName);
        cScriptVar* GetLocalVar(const tString& asName);
        tScriptVarMap* GetLocalVarMap() { return &m_mapLocalVars; }
        cScriptVar* CreateGlobalVar(const tString& asName);
        cScriptVar* GetGlobalVar(const tString& asName);
        tScriptVarMap* GetGlobalVarMap() { return &m_mapGlobalVars; }
        void ClearAllVariables();

        cGraphics* GetGraphics() const { return mpGraphics; }
        cSystem* GetSystem() const { return mpSystem; }
        cResources* GetResources() const { return mpResources; }
        cInput* GetInput() const { return mpInput; }
        cSound* GetSound() const { return mpSound; }
        cPhysics* GetPhysics() const { return mpPhysics; }
        cAI* GetAI() const { return mpAI; }
        cGui* GetGui() const { return mpGui; }
        cGenerate* GetGenerate() const { return mpGenerate; }
        cScene* GetScene() const { return mpScene; }
        cHaptic* GetHaptic() const { return mpHaptic; }
        cUpdater* GetUpdater() const { return mpUpdater; }

    private:
        void GameInit(iLowLevelEngineSetup* apGameSetup, tFlag alFlags, cEngineInitVars* apVars);
        void CheckIfAppInFocusElseWait();
        void CheckAndBroadcastFocusChange();
        void UpdateFrameTimer();
        cScriptVar* CreateVar(tScriptVarMap& a_mapVars, const tString& asName);
        cScriptVar* GetVar(tScriptVarMap& a_mapVars, const tString& asName);

        bool mbGameIsDone;
        float mfFrameTime;
        double mfGameTime;

        iLowLevelEngineSetup* mpGameSetup;
        cUpdater* mpUpdater;
        cLogicTimer* mpLogicTimer;
        cFPSCounter* mpFPSCounter;
        iTimer* mpFrameTimer;

        bool mbLimitFPS;

        tScriptVarMap m_mapLocalVars;
        tScriptVarMap m_mapGlobalVars;

        bool mbApplicationHasInputFocus;
        bool mbApplicationHasMouseFocus;
        bool mbApplicationIsVisible;
        bool mbSleepWhenOutOfFocus;

        tStringVec mvEngineTypes;

        cResources* mpResources;
        cSystem* mpSystem;
        cInput* mpInput;
        cGraphics* mpGraphics;
        cScene* mpScene;
        cSound* mpSound;
        cPhysics* mpPhysics;
        cAI* mpAI;
        cHaptic* mpHaptic;
        cGui* mpGui;
        cGenerate* mpGenerate;
    };

    // Null, with an error line, for an API other than eVyrAPI_SDL.
    cEngine* CreateVYREngine(eVyrAPI aApi, tFlag alFlags, cEngineInitVars* apVars);
    // Null is ignored.
    void DestroyVYREngine(cEngine* apEngine);
} // namespace vyr
