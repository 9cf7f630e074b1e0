#include "script/ScriptHandler.h"

cKazScriptHandler::cKazScriptHandler() : iKazUpdateable("KazScriptHandler") {}

cKazScriptHandler::~cKazScriptHandler() {}
