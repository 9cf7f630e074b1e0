#pragma once
// Hints shown once. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazHintHandler : public iKazUpdateable
{
public:
    cKazHintHandler();
    ~cKazHintHandler() override;
};
