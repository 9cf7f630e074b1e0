#include "menu/DemoEnd.h"

cKazDemoEnd::cKazDemoEnd() : iKazUpdateable("KazDemoEnd") {}

cKazDemoEnd::~cKazDemoEnd() {}
