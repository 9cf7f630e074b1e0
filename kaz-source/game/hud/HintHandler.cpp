#include "hud/HintHandler.h"

cKazHintHandler::cKazHintHandler() : iKazUpdateable("KazHintHandler") {}

cKazHintHandler::~cKazHintHandler() {}
