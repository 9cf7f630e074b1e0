#pragma once
// The engine's script-function module. It only records the engine's modules; every script
// function is registered by the game through iLowLevelSystem::AddScriptFunc.

namespace vyr
{
    class cGraphics;
    class cResources;
    class cSystem;
    class cInput;
    class cScene;
    class cSound;
    class cEngine;

    class cScriptFuncs
    {
    public:
        cScriptFuncs() = delete;

        // Stores the seven pointers process-wide; registers nothing.
        static void Init(cGraphics* apGraphics, cResources* apResources, cSystem* apSystem,
                         cInput* apInput, cScene* apScene, cSound* apSound, cEngine* apGame);
    };

    extern cGraphics* gpGraphics;
    extern cResources* gpResources;
    extern cSystem* gpSystem;
    extern cInput* gpInput;
    extern cScene* gpScene;
    extern cSound* gpSound;
    extern cEngine* gpGame;
} // namespace vyr
