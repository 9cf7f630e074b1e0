#include "core/HelpFuncs.h"

cKazHelpFuncs::cKazHelpFuncs() : iKazUpdateable("KazHelpFuncs") {}

cKazHelpFuncs::~cKazHelpFuncs() {}
