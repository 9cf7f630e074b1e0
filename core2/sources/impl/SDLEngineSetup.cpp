/*
 * Brings up SDL and the low level backends, then builds the engine's high level modules on top of
 * them. The constructor makes the backends in the order they depend on each other, and the Create
 * methods pass those same pointers into new objects for the caller. Deleting the backends stays
 * the job of the destructor, which shuts SDL down at the end.
 */
#include "impl/SDLEngineSetup.h"

#include <SDL.h>

#include "ai/AI.h"
#include "graphics/Graphics.h"
#include "haptic/Haptic.h"
#include "impl/LowLevelGraphicsSDL.h"
#include "impl/LowLevelInputSDL.h"
#include "impl/LowLevelPhysicsNewton.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSoundOpenAL.h"
#include "impl/LowLevelSystemSDL.h"
#include "impl/SDLDisplay.h"
#include "input/Input.h"
#include "physics/Physics.h"
#include "resources/Resources.h"
#include "scene/Scene.h"
#include "sound/Sound.h"
#include "system/LowLevelSystem.h"
#include "system/System.h"

namespace vyr
{
    cSDLEngineSetup::cSDLEngineSetup(tFlag alFlags, bool abGrabInput)
        : mpLowLevelSystem(nullptr), mpLowLevelGraphics(nullptr), mpLowLevelInput(nullptr),
          mpLowLevelResources(nullptr), mpLowLevelSound(nullptr), mpLowLevelPhysics(nullptr),
          mpLowLevelHaptic(nullptr)
    {
        // Either bit 0x1 or bit 0x8 asks for video: flags of 0x6 start the timer alone, while 0x9
        // goes through InitSDLWithDisplay.
        if ((alFlags & 0x1u) == 0 && (alFlags & 0x8u) == 0)
        {
            SDL_Init(SDL_INIT_TIMER);
        }
        else if (InitSDLWithDisplay(SDL_INIT_TIMER | SDL_INIT_VIDEO) < 0)
        {
            // Comes right after the failed start, while SDL_GetError still holds the text that
            // belongs to it.
            ReportDisplayFailure();
            FatalError("Error Initializing Display: %s", SDL_GetError());
        }

        mpLowLevelSystem = cLowLevelSystemSDL::Create();
        if (mpLowLevelSystem == nullptr)
            FatalError("The script engine could not be started; cannot go on!\n");
        mpLowLevelGraphics = new cLowLevelGraphicsSDL();
        mpLowLevelInput = new cLowLevelInputSDL(abGrabInput);
        // Is handed the graphics backend, which therefore has to be created first.
        mpLowLevelResources = new cLowLevelResourcesSDL(mpLowLevelGraphics);
        mpLowLevelSound = new cLowLevelSoundOpenAL();
        mpLowLevelPhysics = new cLowLevelPhysicsNewton();
        // There is no haptic backend in this setup; CreateHaptic passes the null on.
        mpLowLevelHaptic = nullptr;
    }

    cSDLEngineSetup::~cSDLEngineSetup()
    {
        Log("- Deleting lowlevel stuff.\n");

        Log("  Physics\n");
        delete mpLowLevelPhysics;
        Log("  Sound\n");
        delete mpLowLevelSound;
        Log("  Input\n");
        delete mpLowLevelInput;
        Log("  Resources\n");
        delete mpLowLevelResources;
        Log("  System\n");
        delete mpLowLevelSystem;
        Log("  Graphics\n");
        delete mpLowLevelGraphics;
        Log("  Haptic\n");

        // Last of all, when no backend is left that could still call into SDL.
        SDL_Quit();
    }

    cInput* cSDLEngineSetup::CreateInput(cGraphics* apGraphics)
    {
        (void)apGraphics;
        return new cInput(mpLowLevelInput);
    }

    cSystem* cSDLEngineSetup::CreateSystem()
    {
        return new cSystem(mpLowLevelSystem);
    }

    cGraphics* cSDLEngineSetup::CreateGraphics()
    {
        return new cGraphics(mpLowLevelGraphics, mpLowLevelResources);
    }

    cResources* cSDLEngineSetup::CreateResources(cGraphics* apGraphics)
    {
        (void)apGraphics;
        // The resources are given the low level graphics directly, so the high level object passed
        // in isn't needed.
        return new cResources(mpLowLevelResources, mpLowLevelGraphics);
    }

    cScene* cSDLEngineSetup::CreateScene(cGraphics* apGraphics, cResources* apResources,
                                         cSound* apSound, cPhysics* apPhysics, cSystem* apSystem,
                                         cAI* apAI, cGui* apGui, cHaptic* apHaptic)
    {
        return new cScene(apGraphics, apResources, apSound, apPhysics, apSystem, apAI, apGui,
                          apHaptic);
    }

    cSound* cSDLEngineSetup::CreateSound()
    {
        return new cSound(mpLowLevelSound);
    }

    cPhysics* cSDLEngineSetup::CreatePhysics()
    {
        return new cPhysics(mpLowLevelPhysics);
    }

    cAI* cSDLEngineSetup::CreateAI()
    {
        return new cAI();
    }

    cHaptic* cSDLEngineSetup::CreateHaptic()
    {
        return new cHaptic(mpLowLevelHaptic);
    }

    // Joins the arguments with single spaces, leaving out the program name: "game", "-nobinreloc",
    // "a", "b" gives "a b".
    tString BuildCommandLine(int argc, const char* const* argv)
    {
        tString sCommandLine;
        for (int i = 1; i < argc; ++i)
        {
            // The null test has to stand first, because a string can't be built from a null
            // pointer.
            if (argv[i] == nullptr || tString(argv[i]) == "-nobinreloc")
                continue;
            // Looks at the result rather than at i, so a skipped first argument leaves no leading
            // space.
            if (!sCommandLine.empty())
                sCommandLine += " ";
            sCommandLine += argv[i];
        }
        return sCommandLine;
    }
} // namespace vyr
