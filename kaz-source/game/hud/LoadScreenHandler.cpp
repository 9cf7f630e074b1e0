#include "hud/LoadScreenHandler.h"

cKazLoadScreenHandler::cKazLoadScreenHandler() : iKazUpdateable("KazLoadScreenHandler") {}

cKazLoadScreenHandler::~cKazLoadScreenHandler() {}

void cKazLoadScreenHandler::DrawMenuScreen() {}
