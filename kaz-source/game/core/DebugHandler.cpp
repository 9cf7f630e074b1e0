#include "core/DebugHandler.h"

cKazDebugHandler::cKazDebugHandler() : iKazUpdateable("KazDebugHandler") {}

cKazDebugHandler::~cKazDebugHandler() {}
