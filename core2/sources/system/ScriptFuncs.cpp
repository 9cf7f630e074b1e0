/*
 * Keeps seven namespace-level pointers, null until Init stores its arguments in them. Init only
 * copies the pointers, neither creating nor deleting the objects, and a further call replaces the
 * whole set.
 */
#include "system/ScriptFuncs.h"

namespace vyr
{
    cGraphics* gpGraphics = nullptr;
    cResources* gpResources = nullptr;
    cSystem* gpSystem = nullptr;
    cInput* gpInput = nullptr;
    cScene* gpScene = nullptr;
    cSound* gpSound = nullptr;
    cEngine* gpGame = nullptr;

    void cScriptFuncs::Init(cGraphics* apGraphics, cResources* apResources, cSystem* apSystem,
                            cInput* apInput, cScene* apScene, cSound* apSound, cEngine* apGame)
    {
        gpGraphics = apGraphics;
        gpResources = apResources;
        gpSystem = apSystem;
        gpInput = apInput;
        gpScene = apScene;
        gpSound = apSound;
        gpGame = apGame;
    }
} // namespace vyr
