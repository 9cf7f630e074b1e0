#pragma once
// The game's application object. This is the least game base: it creates the engine from the
// default init values, opens the window, runs the main loop until the window is closed or
// Escape is pressed, and shuts down. The full start-up (init file, user folders, settings,
// game modules) replaces it piece by piece.
#include <vector>

#include "system/SystemTypes.h"

namespace vyr
{
    class cEngine;
    class iUpdateable;
} // namespace vyr

class cKazBase
{
public:
    cKazBase();
    // Destroys the engine when one was created.
    ~cKazBase();

    cKazBase(const cKazBase&) = delete;
    cKazBase& operator=(const cKazBase&) = delete;

    // False with msErrorMessage set (or empty) at the first failure.
    bool Init(const vyr::tString& asCommandLine);
    // The engine's main loop.
    void Run();
    // Deletes the game modules in creation order.
    void Exit();

    vyr::cEngine* mpEngine;
    vyr::tString msGameName;
    vyr::tWString msErrorMessage;
    vyr::tWString msInitFile;

    // Every game module, in creation order; owned.
    std::vector<vyr::iUpdateable*> mvModules;

private:
    bool InitEngine();
    void InitGame();
    vyr::iUpdateable* AddGlobalModule(vyr::iUpdateable* apModule);
};

extern cKazBase* gpBase;
