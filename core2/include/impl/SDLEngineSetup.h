#pragma once
// The engine setup of SDL platforms: initialises SDL, owns the low-level back ends and makes
// the engine modules over them.
#include "engine/LowLevelEngineSetup.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cLowLevelSystemSDL;
    class cLowLevelGraphicsSDL;
    class cLowLevelInputSDL;
    class cLowLevelResourcesSDL;
    class cLowLevelSoundOpenAL;
    class cLowLevelPhysicsNewton;
    class iLowLevelHaptic;

    class cSDLEngineSetup : public iLowLevelEngineSetup
    {
    public:
        // Bit 0 or bit 3 of alFlags starts SDL's video as well as its timer; a video start
        // that fails ends the program. A script engine that cannot be made ends it too: the
        // system is of no use without one. abGrabInput lets the input back end grab.
        explicit cSDLEngineSetup(tFlag alFlags, bool abGrabInput = false);
        // Deletes the back ends (physics, sound, input, resources, system, graphics), then
        // shuts SDL down.
        ~cSDLEngineSetup() override;

        cSDLEngineSetup(const cSDLEngineSetup&) = delete;
        cSDLEngineSetup& operator=(const cSDLEngineSetup&) = delete;

        cInput* CreateInput(cGraphics* apGraphics) override;
        cSystem* CreateSystem() override;
        cGraphics* CreateGraphics() override;
        cResources* CreateResources(cGraphics* apGraphics) override;
        cScene* CreateScene(cGraphics* apGraphics, cResources* apResources, cSound* apSound,
                            cPhysics* apPhysics, cSystem* apSystem, cAI* apAI, cGui* apGui,
                            cHaptic* apHaptic) override;
        cSound* CreateSound() override;
        cPhysics* CreatePhysics() override;
        cAI* CreateAI() override;
        // Never called: there is no haptic device.
        cHaptic* CreateHaptic() override;

    private:
        cLowLevelSystemSDL* mpLowLevelSystem;
        cLowLevelGraphicsSDL* mpLowLevelGraphics;
        cLowLevelInputSDL* mpLowLevelInput;
        cLowLevelResourcesSDL* mpLowLevelResources;
        cLowLevelSoundOpenAL* mpLowLevelSound;
        cLowLevelPhysicsNewton* mpLowLevelPhysics;
        iLowLevelHaptic* mpLowLevelHaptic;
    };

    // The program's command line: the arguments after the program name joined by single
    // blanks, leaving out every argument that is exactly "-nobinreloc".
    tString BuildCommandLine(int argc, const char* const* argv);
} // namespace vyr
