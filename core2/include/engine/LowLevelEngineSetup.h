#pragma once
// The factory interface of a platform: it makes the back ends and, through them, the engine
// modules. The engine object deletes the modules it gets before it deletes the setup.

namespace vyr
{
    class cAI;
    class cGraphics;
    class cGui;
    class cHaptic;
    class cInput;
    class cPhysics;
    class cResources;
    class cScene;
    class cSound;
    class cSystem;

    class iLowLevelEngineSetup
    {
    public:
        // Deletes the back ends.
        virtual ~iLowLevelEngineSetup() {}

        // Every factory hands the new module to the caller.
        virtual cInput* CreateInput(cGraphics* apGraphics) = 0;
        virtual cSystem* CreateSystem() = 0;
        virtual cGraphics* CreateGraphics() = 0;
        virtual cResources* CreateResources(cGraphics* apGraphics) = 0;
        virtual cScene* CreateScene(cGraphics* apGraphics, cResources* apResources, cSound* apSound,
                                    cPhysics* apPhysics, cSystem* apSystem, cAI* apAI, cGui* apGui,
                                    cHaptic* apHaptic) = 0;
        virtual cSound* CreateSound() = 0;
        virtual cPhysics* CreatePhysics() = 0;
        virtual cAI* CreateAI() = 0;
        virtual cHaptic* CreateHaptic() = 0;
    };
} // namespace vyr
