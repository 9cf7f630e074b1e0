#include "hud/EffectHandler.h"

cKazEffectHandler::cKazEffectHandler() : iKazUpdateable("KazEffectHandler") {}

cKazEffectHandler::~cKazEffectHandler() {}
