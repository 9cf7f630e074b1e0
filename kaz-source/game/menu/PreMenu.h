#pragma once
// The intro screens before the main menu. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazPreMenu : public iKazUpdateable
{
public:
    cKazPreMenu();
    ~cKazPreMenu() override;

    // Until the intro screens exist: they take the input when their container is entered,
    // and a button goes on to the main menu at once.
    void OnEnterContainer(const vyr::tString& asOldContainer) override;
    virtual void ButtonPressed();
};
