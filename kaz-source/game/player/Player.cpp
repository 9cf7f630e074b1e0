#include "player/Player.h"

cKazPlayer::cKazPlayer() : iKazUpdateable("KazPlayer") {}

cKazPlayer::~cKazPlayer() {}
