#pragma once
// Debug switches and on-screen debug messages. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazDebugHandler : public iKazUpdateable
{
public:
    cKazDebugHandler();
    ~cKazDebugHandler() override;
};
