/*
 * Brings up engine modules, or a whole engine, for a test and takes them down again. Start turns
 * each choice in the setup into a device, builds a module over that device, and calls the Init
 * methods only once every module exists, because they take pointers to each other.
 * StartWholeEngine fills mpEngine instead. Both begin with Stop, so the separate modules and the
 * whole engine never exist side by side, and the accessors can simply prefer mpEngine when it is
 * set. Owned objects sit in unique pointers, while the plain pointers beside them also cover
 * devices that belong to someone else.
 */
#include "TestEngine.h"

#include "GLTestContext.h"
#include "HeadlessGraphics.h"
#include "NullLowLevelSystem.h"
#include "NullPhysics.h"
#include "NullSound.h"
#include "impl/LowLevelPhysicsNewton.h"
#include "impl/LowLevelSoundOpenAL.h"
#include "resources/MaterialManager.h"

namespace vyrtest
{
    using namespace vyr;

    cTestEngine::cTestEngine() = default;

    cTestEngine::~cTestEngine()
    {
        // The members' own destruction would run in reverse order of declaration, freeing the
        // resources before the sound module, and would leave mpEngine alive. Stop applies the
        // right order first, so that only empty pointers remain.
        Stop();
    }

    bool cTestEngine::Start(const cTestEngineSetup& aSetup)
    {
        Stop();
        msFailure.clear();

        if (aSetup.mSystem == eTestSystem::SDL)
        {
            mpLowLevelSystem = cLowLevelSystemSDL::Create();
            // The same object is held twice: here for ownership, and in mpLowLevelSystem with its
            // SDL type. With the null system mpLowLevelSystem stays null.
            mpOwnedLowLevelSystem.reset(mpLowLevelSystem);
            if (mpLowLevelSystem == nullptr)
            {
                msFailure = "the SDL low-level system could not be made";
                return false;
            }
        }
        else
        {
            mpOwnedLowLevelSystem = std::make_unique<cNullLowLevelSystem>();
        }
        mpSystem = std::make_unique<cSystem>(mpOwnedLowLevelSystem.get());

        switch (aSetup.mGraphics)
        {
        case eTestGraphics::None:
            break;
        case eTestGraphics::Headless:
            mpOwnedGraphicsDevice = std::make_unique<vyrtools::cHeadlessGraphics>();
            mpGraphicsDevice = mpOwnedGraphicsDevice.get();
            break;
        case eTestGraphics::Window:
            // GLTestContext keeps this device, so only the plain pointer is set and Stop merely
            // forgets it.
            mpGraphicsDevice = GLTestContext::Device();
            if (mpGraphicsDevice == nullptr)
            {
                // Stop leaves msFailure alone, so the reason set here can still be read after the
                // clean-up.
                msFailure = GLTestContext::FailureReason();
                Stop();
                return false;
            }
            GLTestContext::ResetState();
            break;
        case eTestGraphics::Device:
            mpGraphicsDevice = aSetup.mpGraphicsDevice;
            break;
        }
        mpResourcesBackEnd = aSetup.mpLowLevelResources;
        if (mpResourcesBackEnd == nullptr)
        {
            // With eTestGraphics::None the device passed here is null.
            mpLowLevelResources = std::make_unique<cLowLevelResourcesSDL>(mpGraphicsDevice);
            mpResourcesBackEnd = mpLowLevelResources.get();
        }
        // Without a device there is no graphics module, whatever mbGraphicsModule says; the scene
        // and the Init calls below then get null for it.
        if (mpGraphicsDevice != nullptr && aSetup.mbGraphicsModule)
            mpGraphics = std::make_unique<cGraphics>(mpGraphicsDevice, mpResourcesBackEnd);

        iLowLevelPhysics* pPhysicsDevice = nullptr;
        switch (aSetup.mPhysics)
        {
        case eTestPhysics::None:
            break;
        case eTestPhysics::Null:
            mpOwnedPhysicsDevice = std::make_unique<vyrtools::cNullPhysics>();
            pPhysicsDevice = mpOwnedPhysicsDevice.get();
            break;
        case eTestPhysics::Real:
            mpOwnedPhysicsDevice = std::make_unique<cLowLevelPhysicsNewton>();
            pPhysicsDevice = mpOwnedPhysicsDevice.get();
            break;
        case eTestPhysics::Device:
            pPhysicsDevice = aSetup.mpPhysicsDevice;
            break;
        }
        // The device pointer decides, not the setup's choice: eTestPhysics::Device with a null
        // mpPhysicsDevice gives no physics module. Sound works the same way below.
        if (pPhysicsDevice != nullptr)
            mpPhysics = std::make_unique<cPhysics>(pPhysicsDevice);

        switch (aSetup.mSound)
        {
        case eTestSound::None:
            break;
        case eTestSound::Null:
            mpOwnedSoundDevice = std::make_unique<vyrtools::cNullSound>();
            mpSoundDevice = mpOwnedSoundDevice.get();
            break;
        case eTestSound::OpenAL:
            mpOwnedSoundDevice = std::make_unique<cLowLevelSoundOpenAL>();
            mpSoundDevice = mpOwnedSoundDevice.get();
            break;
        case eTestSound::Device:
            mpSoundDevice = aSetup.mpSoundDevice;
            break;
        }
        if (mpSoundDevice != nullptr)
            mpSound = std::make_unique<cSound>(mpSoundDevice);

        // The resources take the device itself, so they have it even when mbGraphicsModule is off.
        mpResources = std::make_unique<cResources>(mpResourcesBackEnd, mpGraphicsDevice);
        if (aSetup.mbGui)
            mpGui = std::make_unique<cGui>();
        if (aSetup.mbScene)
            mpScene = std::make_unique<cScene>(mpGraphics.get(), mpResources.get(), mpSound.get(),
                                               mpPhysics.get(), mpSystem.get(), nullptr,
                                               mpGui.get(), nullptr);

        // Must come after the scene and the GUI are constructed, since it passes both on. The Init
        // calls of physics, sound and GUI follow it because each is handed these resources.
        mpResources->Init(mpGraphics.get(), mpSystem.get(), mpSound.get(), mpScene.get(),
                          mpGui.get(), aSetup.mbPhysicsInResources ? mpPhysics.get() : nullptr);
        if (aSetup.mbPhysicsMaterialsOnly)
            mpResources->GetMaterialManager()->SetPhysicsMaterialsOnly(true);
        if (mpPhysics != nullptr)
            mpPhysics->Init(mpResources.get());
        if (mpSound != nullptr)
            mpSound->Init(mpResources.get(), -1, false, 32, 10, aSetup.mbSoundThreading, true, 0, 0,
                          0x80000, 2, false);
        if (mpGui != nullptr)
            mpGui->Init(mpResources.get(),
                        aSetup.mpGuiGraphics != nullptr ? aSetup.mpGuiGraphics : mpGraphics.get(),
                        mpSound.get(), mpScene.get(), nullptr);
        return true;
    }

    bool cTestEngine::StartWholeEngine(const cEngineInitVars& aVars, tFlag alFlags)
    {
        Stop();
        msFailure.clear();
        // CreateVYREngine takes a pointer to variables it may change, so it gets a copy and the
        // caller's stay as they were.
        cEngineInitVars vars = aVars;
        mpEngine = CreateVYREngine(eVyrAPI_SDL, alFlags, &vars);
        if (mpEngine == nullptr)
        {
            msFailure = "CreateVYREngine failed (see the log)";
            return false;
        }
        if ((alFlags & kVyrSetup_Screen) != 0)
            PinGraphicsDriverModules();
        return true;
    }

    // Can be called at any time, also twice or before any Start: resetting an empty pointer does
    // nothing, and mpEngine is set to null once destroyed.
    void cTestEngine::Stop()
    {
        if (mpEngine != nullptr)
        {
            DestroyVYREngine(mpEngine);
            mpEngine = nullptr;
        }
        // Elements hand their images back to the resources; worlds hold sound entities and
        // bodies; sound handlers hold users of the resources' data.
        mpGui.reset();
        mpScene.reset();
        mpSound.reset();
        mpResources.reset();
        mpPhysics.reset();
        mpGraphics.reset();
        // Goes after mpResources, which was built with a pointer to this back end.
        mpLowLevelResources.reset();
        mpResourcesBackEnd = nullptr;
        mpSystem.reset();
        mpOwnedLowLevelSystem.reset();
        mpLowLevelSystem = nullptr;
        // The owned devices go after the modules built over them. A device supplied by the setup
        // or by GLTestContext is not freed here, only its pointer is cleared.
        mpOwnedSoundDevice.reset();
        mpSoundDevice = nullptr;
        mpOwnedPhysicsDevice.reset();
        mpOwnedGraphicsDevice.reset();
        mpGraphicsDevice = nullptr;
    }

    iLowLevelSystem* cTestEngine::LowLevelSystem() const
    {
        // Reads the owning pointer because mpLowLevelSystem is set for SDL's system only. Like the
        // other accessors, it answers null when nothing was made.
        return mpEngine != nullptr ? mpEngine->GetSystem()->GetLowLevel()
                                   : mpOwnedLowLevelSystem.get();
    }
    iLowLevelGraphics* cTestEngine::GraphicsDevice() const
    {
        // Uses the plain pointer, not mpOwnedGraphicsDevice, so that the window's device and the
        // test's own are answered too.
        return mpEngine != nullptr ? mpEngine->GetGraphics()->GetLowLevel() : mpGraphicsDevice;
    }
    iLowLevelSound* cTestEngine::SoundDevice() const
    {
        return mpEngine != nullptr ? mpEngine->GetSound()->GetLowLevel() : mpSoundDevice;
    }
    cSystem* cTestEngine::System() const
    {
        return mpEngine != nullptr ? mpEngine->GetSystem() : mpSystem.get();
    }
    cGraphics* cTestEngine::Graphics() const
    {
        return mpEngine != nullptr ? mpEngine->GetGraphics() : mpGraphics.get();
    }
    cResources* cTestEngine::Resources() const
    {
        return mpEngine != nullptr ? mpEngine->GetResources() : mpResources.get();
    }
    cSound* cTestEngine::Sound() const
    {
        return mpEngine != nullptr ? mpEngine->GetSound() : mpSound.get();
    }
    cPhysics* cTestEngine::Physics() const
    {
        return mpEngine != nullptr ? mpEngine->GetPhysics() : mpPhysics.get();
    }
    cScene* cTestEngine::Scene() const
    {
        return mpEngine != nullptr ? mpEngine->GetScene() : mpScene.get();
    }
    cGui* cTestEngine::Gui() const
    {
        return mpEngine != nullptr ? mpEngine->GetGui() : mpGui.get();
    }
} // namespace vyrtest
