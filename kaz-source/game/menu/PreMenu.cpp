#include "menu/PreMenu.h"

cKazPreMenu::cKazPreMenu() : iKazUpdateable("KazPreMenu") {}

cKazPreMenu::~cKazPreMenu() {}
