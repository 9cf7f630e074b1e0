#pragma once
// The main menu. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazMainMenu : public iKazUpdateable
{
public:
    cKazMainMenu();
    ~cKazMainMenu() override;

    // Until the menu windows exist: the menu takes the input when its container is entered,
    // and Exit on it ends the game.
    void OnEnterContainer(const vyr::tString& asOldContainer) override;
    virtual void ExitPressed();
};
