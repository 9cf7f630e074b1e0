#include "core/ProgressLogHandler.h"

cKazProgressLogHandler::cKazProgressLogHandler() : iKazUpdateable("KazProgressLogHandler") {}

cKazProgressLogHandler::~cKazProgressLogHandler() {}

void cKazProgressLogHandler::AddLog(eKazProgressLogLevel aLevel, const vyr::tWString& asText)
{
    (void)aLevel;
    (void)asText;
}
