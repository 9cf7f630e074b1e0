#include "menu/PreMenu.h"

#include "core/InputHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "menu/MainMenu.h"

using namespace vyr;

cKazPreMenu::cKazPreMenu() : iKazUpdateable("KazPreMenu") {}

cKazPreMenu::~cKazPreMenu() {}

void cKazPreMenu::OnEnterContainer(const tString& asOldContainer)
{
    (void)asOldContainer;
    gpBase->mpInputHandler->ChangeState(eKazInputState_PreMenu);
}

void cKazPreMenu::ButtonPressed()
{
    gpBase->mpMainMenu->ExitPressed();
}
