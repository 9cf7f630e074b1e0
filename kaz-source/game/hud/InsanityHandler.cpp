#include "hud/InsanityHandler.h"

cKazInsanityHandler::cKazInsanityHandler() : iKazUpdateable("KazInsanityHandler") {}

cKazInsanityHandler::~cKazInsanityHandler() {}
