#include "hud/CompletionCountHandler.h"

cKazCompletionCountHandler::cKazCompletionCountHandler()
    : iKazUpdateable("KazCompletionCountHandler")
{
}

cKazCompletionCountHandler::~cKazCompletionCountHandler() {}
