#pragma once
// The player's helpers, all of them: the HUD effect here, each other helper in its own pair.
#include "graphics/Color.h"
#include "gui/GuiTypes.h"
#include "player/PlayerHelper.h"

class cKazPlayerHudEffect : public iKazPlayerHelper
{
public:
    explicit cKazPlayerHudEffect(cKazPlayer* apPlayer)
        : iKazPlayerHelper(apPlayer, "KazPlayerHudEffect")
    {
    }
    void Reset() override
    {
        mlSplashes = 0;
        mbFlashActive = false;
    }
    void AddDamageSplash(eKazDamageType aType)
    {
        (void)aType;
        mlSplashes += 2;
    }
    void Flash(const vyr::cColor& aColor, vyr::eGuiMaterial aMaterial, float afInTime,
               float afOutTime)
    {
        (void)aColor, (void)aMaterial, (void)afInTime, (void)afOutTime;
        mbFlashActive = true;
    }

    int mlSplashes = 0;
    bool mbFlashActive = false;
};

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
