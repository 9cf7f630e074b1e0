#include "hud/EffectRenderer.h"

cKazEffectRenderer::cKazEffectRenderer() : iKazUpdateable("KazEffectRenderer") {}

cKazEffectRenderer::~cKazEffectRenderer() {}
