#pragma once
// The program entry of SDL platforms. The game defines vyrMain; its main() calls SDL_main.
#include "system/SystemTypes.h"

// The game's entry, called with the joined command line; its result is the exit code.
int vyrMain(const vyr::tString& asCommandLine);

namespace vyr
{
    // Builds the command line (BuildCommandLine) and returns vyrMain's result.
    int SDL_main(int argc, char** argv);
} // namespace vyr
