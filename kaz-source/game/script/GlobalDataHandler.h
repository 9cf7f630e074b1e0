#pragma once
// The global script and its variables. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazGlobalDataHandler : public iKazUpdateable
{
public:
    cKazGlobalDataHandler();
    ~cKazGlobalDataHandler() override;
};
