#pragma once
// The main menu. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazMainMenu : public iKazUpdateable
{
public:
    cKazMainMenu();
    ~cKazMainMenu() override;
};
