#pragma once
// Ray, line-of-sight and light queries on the current map. Its behaviour comes with its own work;
// for now it takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazMapHelper : public iKazUpdateable
{
public:
    cKazMapHelper();
    ~cKazMapHelper() override;
};
