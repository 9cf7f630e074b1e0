#include "menu/MainMenu.h"

cKazMainMenu::cKazMainMenu() : iKazUpdateable("KazMainMenu") {}

cKazMainMenu::~cKazMainMenu() {}
