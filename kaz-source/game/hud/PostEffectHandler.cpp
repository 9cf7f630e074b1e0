#include "hud/PostEffectHandler.h"

cKazPostEffectHandler::cKazPostEffectHandler() : iKazUpdateable("KazPostEffectHandler") {}

cKazPostEffectHandler::~cKazPostEffectHandler() {}
