#include "map/MapHandler.h"

cKazMapHandler::cKazMapHandler() : iKazUpdateable("KazMapHandler") {}

cKazMapHandler::~cKazMapHandler() {}
