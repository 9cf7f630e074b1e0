// Kept apart from the setup so that only a program that has a vyrMain pulls it in.
#include "impl/SDLMain.h"

#include "impl/SDLEngineSetup.h"

namespace vyr
{
    int SDL_main(int argc, char** argv)
    {
        return vyrMain(BuildCommandLine(argc, argv));
    }
} // namespace vyr
