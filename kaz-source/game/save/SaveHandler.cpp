#include "save/SaveHandler.h"

cKazSaveHandler::cKazSaveHandler() : iKazUpdateable("KazSaveHandler") {}

cKazSaveHandler::~cKazSaveHandler() {}
