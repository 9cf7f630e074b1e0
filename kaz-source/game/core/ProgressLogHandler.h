#pragma once
// The play-test record of what the player did and when. Its behaviour comes with its own
// work; for now it takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

enum eKazProgressLogLevel
{
    eKazProgressLogLevel_Low,
    eKazProgressLogLevel_Medium,
    eKazProgressLogLevel_High
};

class cKazProgressLogHandler : public iKazUpdateable
{
public:
    cKazProgressLogHandler();
    ~cKazProgressLogHandler() override;

    void AddLog(eKazProgressLogLevel aLevel, const vyr::tWString& asText);
};
