#include "hud/MusicHandler.h"

cKazMusicHandler::cKazMusicHandler() : iKazUpdateable("KazMusicHandler") {}

cKazMusicHandler::~cKazMusicHandler() {}
