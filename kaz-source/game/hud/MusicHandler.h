#pragma once
// Music by priority. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazMusicHandler : public iKazUpdateable
{
public:
    cKazMusicHandler();
    ~cKazMusicHandler() override;
};
