// The program entry on Linux: the start-up glue's SDL_main joins the arguments and runs the
// game's vyrMain. There is no application bundle, so the working folder is left as it is.
#include "impl/SDLMain.h"

int main(int argc, char** argv)
{
    return vyr::SDL_main(argc, argv);
}
