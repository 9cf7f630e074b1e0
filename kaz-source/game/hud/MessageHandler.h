#pragma once
// On-screen messages. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazMessageHandler : public iKazUpdateable
{
public:
    cKazMessageHandler();
    ~cKazMessageHandler() override;
};
