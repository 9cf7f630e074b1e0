#pragma once
// The player's helpers, all of them, each in its own pair.
#include "player/PlayerHelper_HudEffect.h"
#include "player/PlayerHands.h"
#include "player/PlayerHelper_Death.h"
#include "player/PlayerHelper_Flashback.h"
#include "player/PlayerHelper_Hurt.h"
#include "player/PlayerHelper_InDarkness.h"
#include "player/PlayerHelper_InsanityCollapse.h"
#include "player/PlayerHelper_Lantern.h"
#include "player/PlayerHelper_LightLevel.h"
#include "player/PlayerHelper_Sanity.h"
#include "player/PlayerHelper_SpawnPS.h"
