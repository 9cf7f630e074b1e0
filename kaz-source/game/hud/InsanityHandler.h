#pragma once
// Insanity events at low sanity. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazInsanityHandler : public iKazUpdateable
{
public:
    cKazInsanityHandler();
    ~cKazInsanityHandler() override;
};
