#include "hud/MessageHandler.h"

cKazMessageHandler::cKazMessageHandler() : iKazUpdateable("KazMessageHandler") {}

cKazMessageHandler::~cKazMessageHandler() {}
