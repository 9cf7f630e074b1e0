#include "script/GlobalDataHandler.h"

cKazGlobalDataHandler::cKazGlobalDataHandler() : iKazUpdateable("KazGlobalDataHandler") {}

cKazGlobalDataHandler::~cKazGlobalDataHandler() {}
