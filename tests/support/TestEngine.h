#pragma once
// The engine modules a test works in, made and wired the way the engine wires them, with only
// the parts the test asks for.
//
// Use it as a member or as a base of the fixture; describe the modules in a cTestEngineSetup
// and call Start in SetUp, Stop in TearDown (the destructor stops too):
//
//     class DoorTest : public ::testing::Test
//     {
//     protected:
//         void SetUp() override
//         {
//             vyrtest::cTestEngineSetup setup;
//             setup.mGraphics = vyrtest::eTestGraphics::Headless; // or Window, or Device
//             setup.mSound = vyrtest::eTestSound::Null;           // or OpenAL, or Device
//             setup.mPhysics = vyrtest::eTestPhysics::Real;       // or Null, or Device
//             setup.mbScene = true;
//             ASSERT_TRUE(mEngine.Start(setup)) << mEngine.Failure();
//             mEngine.Resources()->AddResourceDir(...);
//         }
//         void TearDown() override { mEngine.Stop(); }
//         vyrtest::cTestEngine mEngine;
//     };
//
// The choices:
// - system: SDL's low-level system (scripts, real timers) or one that does nothing;
// - graphics: none, a headless device owned by the engine (vertex buffers in client memory, no
//   window), the test program's one window (GLTestContext, reset before Start returns), or a
//   device of the test's own (mpGraphicsDevice, not owned); the resources' back end is SDL's
//   over that device unless the test gives its own (mpLowLevelResources);
// - sound: none, a device that plays nothing, OpenAL (its output as OpenAL Soft is configured:
//   null under the test runner, a wave file under oaltest::WaveOutput), or the test's own;
// - physics: none, the real back end, a back end that makes no worlds, or the test's own;
// - the scene and the GUI modules.
// Start makes system, graphics, physics, sound, resources, GUI and scene, then calls Init of
// resources (with every module made; physics unless mbPhysicsInResources is off), physics,
// sound (the engine's default values; threading as asked) and GUI, as the engine does. The graphics
// module is not Init'ed: a test that needs its renderers and post effects calls Graphics()->Init
// without the screen flag. Stop frees in the order the modules' users need: GUI, scene (its
// worlds), sound, resources, physics, graphics, system, the owned devices. Devices the test owns
// must outlive Stop: a fixture that holds them as members and derives from cTestEngine calls Stop
// in its own destructor.
//
// For a game test: modules over a headless device and the null sound and physics devices load
// maps and entity files without a window; Window plus OpenAL (null output) draws and plays for
// real; StartWholeEngine runs the main loop.
//
// StartWholeEngine makes the real engine instead (CreateVYREngine, its own window and main
// loop); the accessors then answer the engine's modules. SDL 1.2 has one window per process:
// a program uses either the whole engine or GLTestContext's window, not both.
//
// Fixtures written before this class derive from it and reach the modules through the
// protected members (mpSystem, mpResources, ...).
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "gui/Gui.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "physics/Physics.h"
#include "resources/Resources.h"
#include "scene/Scene.h"
#include "sound/Sound.h"
#include "system/System.h"

namespace vyr
{
    class iLowLevelGraphics;
    class iLowLevelPhysics;
    class iLowLevelResources;
    class iLowLevelSound;
} // namespace vyr

namespace vyrtest
{
    enum class eTestSystem
    {
        SDL,
        Null,
    };
    enum class eTestGraphics
    {
        None,
        Headless,
        Window,
        Device,
    };
    enum class eTestSound
    {
        None,
        Null,
        OpenAL,
        Device,
    };
    enum class eTestPhysics
    {
        None,
        Null,
        Real,
        Device,
    };

    struct cTestEngineSetup
    {
        eTestSystem mSystem = eTestSystem::SDL;

        eTestGraphics mGraphics = eTestGraphics::None;
        // The device for eTestGraphics::Device; not owned.
        vyr::iLowLevelGraphics* mpGraphicsDevice = nullptr;
        // Without it the device is there but no graphics module is made over it.
        bool mbGraphicsModule = true;

        // The resources' back end; null: SDL's over the graphics device. Not owned.
        vyr::iLowLevelResources* mpLowLevelResources = nullptr;

        eTestSound mSound = eTestSound::None;
        vyr::iLowLevelSound* mpSoundDevice = nullptr; // eTestSound::Device; not owned
        bool mbSoundThreading = true;

        eTestPhysics mPhysics = eTestPhysics::None;
        vyr::iLowLevelPhysics* mpPhysicsDevice = nullptr; // eTestPhysics::Device; not owned
        // Whether the resources (and so the map loader) are given the physics module.
        bool mbPhysicsInResources = true;
        // Materials read for their physics material only (no textures, no programs).
        bool mbPhysicsMaterialsOnly = false;

        bool mbScene = false;
        bool mbGui = false;
        // The graphics module the GUI draws with; null: the engine's own.
        vyr::cGraphics* mpGuiGraphics = nullptr;
    };

    class cTestEngine
    {
    public:
        cTestEngine();
        virtual ~cTestEngine();
        cTestEngine(const cTestEngine&) = delete;
        cTestEngine& operator=(const cTestEngine&) = delete;

        // False, with nothing left made and the reason in Failure(), when a module cannot
        // be brought up. A running engine is stopped first.
        bool Start(const cTestEngineSetup& aSetup);
        bool StartWholeEngine(const vyr::cEngineInitVars& aVars,
                              vyr::tFlag alFlags = vyr::kVyrSetup_All);
        void Stop();
        const std::string& Failure() const { return msFailure; }

        vyr::iLowLevelSystem* LowLevelSystem() const;
        vyr::iLowLevelGraphics* GraphicsDevice() const;
        vyr::iLowLevelSound* SoundDevice() const;
        vyr::cSystem* System() const;
        vyr::cGraphics* Graphics() const;
        vyr::cResources* Resources() const;
        vyr::cSound* Sound() const;
        vyr::cPhysics* Physics() const;
        vyr::cScene* Scene() const;
        vyr::cGui* Gui() const;
        // The whole engine; null unless StartWholeEngine made it.
        vyr::cEngine* Engine() const { return mpEngine; }

    protected:
        std::unique_ptr<vyr::iLowLevelSystem> mpOwnedLowLevelSystem;
        vyr::cLowLevelSystemSDL* mpLowLevelSystem = nullptr; // SDL's, when chosen
        std::unique_ptr<vyr::cSystem> mpSystem;
        std::unique_ptr<vyr::iLowLevelGraphics> mpOwnedGraphicsDevice;
        vyr::iLowLevelGraphics* mpGraphicsDevice = nullptr;
        std::unique_ptr<vyr::cLowLevelResourcesSDL> mpLowLevelResources;
        vyr::iLowLevelResources* mpResourcesBackEnd = nullptr;
        std::unique_ptr<vyr::cGraphics> mpGraphics;
        std::unique_ptr<vyr::iLowLevelPhysics> mpOwnedPhysicsDevice;
        std::unique_ptr<vyr::cPhysics> mpPhysics;
        std::unique_ptr<vyr::iLowLevelSound> mpOwnedSoundDevice;
        vyr::iLowLevelSound* mpSoundDevice = nullptr;
        std::unique_ptr<vyr::cSound> mpSound;
        std::unique_ptr<vyr::cResources> mpResources;
        std::unique_ptr<vyr::cGui> mpGui;
        std::unique_ptr<vyr::cScene> mpScene;

    private:
        vyr::cEngine* mpEngine = nullptr;
        std::string msFailure;
    };
} // namespace vyrtest
