#include "menu/MainMenu.h"

#include "core/InputHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "menu/MainMenu.h"

using namespace vyr;

cKazMainMenu::cKazMainMenu() : iKazUpdateable("KazMainMenu") {}

cKazMainMenu::~cKazMainMenu() {}

void cKazMainMenu::OnEnterContainer(const tString& asOldContainer)
{
    (void)asOldContainer;
    gpBase->mpInputHandler->ChangeState(eKazInputState_MainMenu);
}

void cKazMainMenu::ExitPressed()
{
    gpBase->mpEngine->Exit();
}
