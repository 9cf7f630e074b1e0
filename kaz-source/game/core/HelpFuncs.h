#pragma once
// Small services every module uses: text reading times, key-name commands, GUI sounds, direct
// drawing. Its behaviour comes with its own work; for now it takes part in the module order, the
// messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazHelpFuncs : public iKazUpdateable
{
public:
    cKazHelpFuncs();
    ~cKazHelpFuncs() override;
};
