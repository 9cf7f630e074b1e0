#pragma once
// The script functions that levels call. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazScriptHandler : public iKazUpdateable
{
public:
    cKazScriptHandler();
    ~cKazScriptHandler() override;
};
