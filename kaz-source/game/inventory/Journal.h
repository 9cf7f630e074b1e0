#pragma once
// The journal screen. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazJournal : public iKazUpdateable
{
public:
    cKazJournal();
    ~cKazJournal() override;
};
