#pragma once
// The completion count. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazCompletionCountHandler : public iKazUpdateable
{
public:
    cKazCompletionCountHandler();
    ~cKazCompletionCountHandler() override;
};
